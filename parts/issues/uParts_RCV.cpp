/*
 * Shows the issues of one part, event, schedule entry, object or project in a grid and keeps their
 * total cost. The mode given at construction picks the columns, and later the filter that GetData
 * adds to a shared SELECT. The type, reason and cost cells are worked out row by row from the
 * loaded data, and the detail note reuses the same calculation. The total is taken from the loaded
 * rows once the last has arrived, and the host learns of it through OnSumChanged. Edits go through
 * modal windows whose result tells the host which row to find on its next load.
 */
#include "issues/uParts_RCV.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "issues/uParts_RC_EDI.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "registers/RegisterList.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "util/Quantity.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// GetData appends a WHERE and then kStatementOrder to this text, so it ends in a line break and
// its aliases, R above all, are used by those parts. The left joins keep an issue that has no
// event, object or user. The coalesce is needed because joining text with NULL gives NULL: a part
// without a symbol would lose its name too.
const QString kIssuesSelect =
    u"select  R.*,m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna,  "
    "e.name as r_ev, \nc.nazwa ||' [ '|| coalesce(C.symbol, '') ||' ]'as czesc, \n"
    "u1.nazwisko ||' '||  u1.imie as po\nfrom czesci_r  R\n"
    " left join maszyny M on M.id = R.id_m\n left join czesci C on C.id = R.id_c\n"
    " left join EV E on E.id = R.id_ev\nleft join kp_users U1 on u1.id = r.ido\n"_s;
// The statement gives the rows in the list's first order: a long list shows
// its first screen before its last row is read.
const QString kStatementOrder = u"order by R.data"_s;
const QString kMoney = u"# ##0.00"_s;

// The trim drops blanks at the ends, so the amount can follow a label directly.
QString money(double value)
{
    return myStr->MyFormatFloat(kMoney, value).trimmed();
}

// Takes a physical row, the numbering the calculated columns get, not the position in the sorted
// grid. A value that does not convert to a number counts as 0.
double number(const fb::DataSet& ds, int row, const QString& field)
{
    return ds.physicalValue(row, ds.fieldIndex(field)).toDouble();
}

} // namespace

// The columns are all added to RDO before MakeView, which builds the grid from it, and DSA is used
// only after that call. The alias set here has to match the one in kIssuesSelect.
TParts_RCV::TParts_RCV(int mode, QWidget* basep, QObject* parent)
    : QObject(parent), base_panel(basep), mymode(mode), RDO(std::make_unique<TKVXC_DataObject>()),
      RView(std::make_unique<TKVXC_DataViewSimple>())
{
    TKVXC_DataObject& o = *RDO;
    o.Q_table = u"czesci_r"_s;
    o.Q_alias = u"R"_s;
    o.DefaultSortField = u"data asc"_s;
    // The part, event, schedule and project lists show the part; the
    // register's list is of one part and the object's of its issues to anything.
    const bool ofOneHost = mode == EventMode || mode == ScheduleMode || mode == ProjectMode;
    const QString hiddenThere = ofOneHost ? u"H"_s : QString();
    o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    if (mode != PartMode) o.AddString(u"czesc"_s, u"Część^L387"_s, QString(), 350, 0, 0);
    o.AddCalcString(u"styp"_s, u"Typ^L209"_s, hiddenThere, 100, 0, 0);
    // The register's page beside its filters is the narrowest: its reason and
    // object leave room for the quantity on a 1024 x 768 screen.
    const int textWidth = mode == PartMode ? 160 : 200;
    o.AddCalcString(u"srna"_s, u"Rozchód na^L390"_s, hiddenThere, textWidth, 0, 0);
    if (mode != ObjectMode) o.AddString(u"maszyna"_s, u"Obiekt^L220"_s, hiddenThere, textWidth, 0, 0);
    o.AddDateTime(u"data"_s, u"czas^L22 "_s, QString(), 128);
    o.AddFloat(u"ile"_s, u"ilość^L388"_s, QString(), 60, u"0.##"_s);
    o.AddFloat(u"cena"_s, u"cena^L389"_s, QString(), 80, kMoney);
    o.AddCalcString(u"skoszt"_s, u"koszt^L379"_s, u"R"_s, 80, 0, 0);
    o.AddString(u"po"_s, u"Dodał^L531"_s, QString(), 200, 0, 0);

    TKVXC_DataViewSimple& v = *RView;
    v.base_panel = basep;
    v.DataO = RDO.get();
    v.OnActionEvent = [this](int) { dbClick(); };
    v.MakeView();
    // styp, srna and skoszt are not in kIssuesSelect; their cells are filled by rc_calc through
    // this binding. A new calculated column needs a branch there as well.
    v.DSA->BindCalcEvent(
        1, [this](const fb::DataSet& ds, int row, const QString& field) { return rc_calc(ds, row, field); });
    suma_rc_str = slangf(u"Suma^L498"_s) + u": "_s + money(0);
}

TParts_RCV::~TParts_RCV()
{
    // The view holds a plain pointer to RDO and callbacks into this object, so it goes first,
    // while both still exist.
    RView.reset();
}

TKVXC_DSA& TParts_RCV::dsa() const
{
    return *RView->DSA;
}

fb::DataSet& TParts_RCV::GetDataSet() const
{
    return *dsa().FDS;
}

// The texts still carry their language marker; a caller passes them through slangf before showing
// them. Case 4 is the same kind as ProjectIssue.
QString TParts_RCV::TypeText(int typ)
{
    switch (typ) {
    case 0:
        return u"R. wewnętrzny^L445"_s;
    case 1:
        return u"Historia^L305"_s;
    case 2:
        return u"Harmonogram^L306"_s;
    case 3:
        return u"Inwentaryzacja^L368"_s;
    case 4:
        return u"Projekty^L790"_s;
    default:
        return {};
    }
}

QString TParts_RCV::IssuedTo(const fb::DataSet& ds, int physicalRow)
{
    const int typ = int(number(ds, physicalRow, u"typ"_s));
    // Kinds 0, 3 and 4 carry their reason in the issue row itself. Kinds 1 and 2, and an unknown
    // one, take the name from the joined event, which is empty when the issue has none.
    const bool ownText = typ == 0 || typ == 3 || typ == 4;
    return ds.physicalValue(physicalRow, ds.fieldIndex(ownText ? u"rpodmiot"_s : u"r_ev"_s)).toString();
}

QVariant TParts_RCV::rc_calc(const fb::DataSet& ds, int physicalRow, const QString& field) const
{
    const int typ = int(number(ds, physicalRow, u"typ"_s));
    if (field.compare(u"styp", Qt::CaseInsensitive) == 0) {
        const QString text = TypeText(typ);
        return text.isEmpty() ? QString() : slangf(text);
    }
    if (field.compare(u"srna", Qt::CaseInsensitive) == 0) return IssuedTo(ds, physicalRow);
    // The cost is never stored: 2.5 pieces at 4.00 give 10.00 here, and sumUp multiplies the same
    // two fields again for the total.
    if (field.compare(u"skoszt", Qt::CaseInsensitive) == 0)
        return money(number(ds, physicalRow, u"ile"_s) * number(ds, physicalRow, u"cena"_s));
    return {};
}

// Replaces the list with the issues of host record idd. The grid stays disabled from closing the
// old rows until the new ones are sorted and the wanted row is found. Each named parameter written
// into the condition needs its entry in params, so the two are always extended together.
void TParts_RCV::GetData(int idd, int find_id)
{
    QString condition;
    QList<std::pair<QString, QVariant>> params;
    switch (mymode) {
    case PartMode:
        condition = u"where R.id_c = :id_c \n"_s;
        params.append({u"id_c"_s, idd});
        if (tenable) {
            // Both ends of the period belong to it: an issue booked exactly at tstart or tstop is
            // listed.
            condition += u"and r.data>= :day  and r.data <= :day2 \n"_s;
            params.append({u"day"_s, tstart.toQDateTime()});
            params.append({u"day2"_s, tstop.toQDateTime()});
        }
        break;
    case EventMode:
    case ScheduleMode:
        condition = u"where R.id_ev = :id_ev \n"_s;
        params.append({u"id_ev"_s, idd});
        break;
    case ObjectMode:
        // The server's clock: every workstation sees the same 100 days.
        condition = u"where R.id_m = :id_m \nand r.data>= current_timestamp-100\n"_s;
        params.append({u"id_m"_s, idd});
        break;
    case ProjectMode:
        condition = u"where R.id_p = :id_p \n"_s;
        params.append({u"id_p"_s, idd});
        break;
    default:
        break;
    }
    // A load still reading the rows of the one before sums only its own.
    disconnect(m_summing);

    TKVXC_DSA& a = dsa();
    fb::DataSet& ds = GetDataSet();
    a.Disable(1);
    ds.close();
    ds.setSelectSql(kIssuesSelect + condition + kStatementOrder);
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
    TKXDBGrid* grid = RView->dbgrid;
    // When the grid's order is the one the statement already gives, the local sort is dropped
    // before opening and rows can show as they arrive. Otherwise the rows are sorted after
    // opening, which needs all of them.
    const bool inStatementOrder = register_list::StatementOrdersBy(ds.selectSql(), grid->OrderFields());
    if (inStatementOrder) ds.clearSort();
    OpenListOrTell(*RDO, ds);
    if (!inStatementOrder) RView->LSort();
    // IED_Action's 0 (nothing done) and -1 (deleted) are not ids, so they look for no row.
    if (find_id > 0) a.LocateId(1, find_id);
    a.Enable(1, true);
    isrecords = !ds.isEmpty();
    if (!ds.fetching()) {
        sumUp();
        return;
    }
    // A long list is summed when its last row has come: the sum is of the
    // rows the list shows, never of a second read that a write between the
    // two would make disagree.
    suma_rc = 0;
    suma_rc_str = slangf(u"Suma^L498"_s) + u": …"_s;
    if (OnSumChanged) OnSumChanged();
    // The connection fires once and is kept in m_summing, so that the next GetData can cut it if
    // this load has not finished by then.
    m_summing = connect(&ds, &fb::DataSet::fetchFinished, this, &TParts_RCV::sumUp, Qt::SingleShotConnection);
}

// Runs straight from GetData for a short list, or on fetchFinished for a long one. Products are
// added unrounded and only the total is formatted: three issues of 0.3 at 0.42 make 0.378, so the
// total may differ slightly from the sum of the costs shown in the rows.
void TParts_RCV::sumUp()
{
    const fb::DataSet& ds = GetDataSet();
    const int ile = ds.fieldIndex(u"ile"_s), cena = ds.fieldIndex(u"cena"_s);
    suma_rc = 0;
    for (int row = 0; row < ds.rowCount(); ++row)
        suma_rc += ds.value(row, ile).toDouble() * ds.value(row, cena).toDouble();
    isrecords = !ds.isEmpty();
    suma_rc_str = slangf(u"Suma^L498"_s) + u": "_s + money(suma_rc);
    if (OnSumChanged) OnSumChanged();
}

QString TParts_RCV::NoteText() const
{
    const TKVXC_DSA& a = dsa();
    if (a.NoVisibleRecord(1)) return {};
    const fb::DataSet& ds = GetDataSet();
    // recNo follows the grid's order, while number and rc_calc expect a physical row, so it is
    // converted once here.
    const int row = ds.physicalRow(ds.recNo());
    const auto text = [&](const QString& field) {
        return ds.physicalValue(row, ds.fieldIndex(field)).toString();
    };
    const double ile = number(ds, row, u"ile"_s);
    const QDateTime when = ds.physicalValue(row, ds.fieldIndex(u"data"_s)).toDateTime();
    const struct {
        QString label;
        QString value;
        bool gap;
    } lines[] = {
        {slangf(u"część^L387"_s), text(u"czesc"_s), true},
        {u"typ"_s, rc_calc(ds, row, u"styp"_s).toString(), false},
        {u"na"_s, rc_calc(ds, row, u"srna"_s).toString(), false},
        {slangf(u"obiekt^L220"_s), text(u"maszyna"_s), true},
        {slangf(u"ile^L388"_s), QString::number(std::llround(ile)), false},
        {slangf(u"cena^L389"_s), money(number(ds, row, u"cena"_s)), false},
        {slangf(u"koszt^L379"_s), rc_calc(ds, row, u"skoszt"_s).toString(), false},
        {slangf(u"data^L22"_s), when.toString(u"yyyy-MM-dd hh:mm:ss"_s), false},
        {slangf(u"dodał^L531"_s), text(u"po"_s), false},
    };
    // Labels and values are escaped, so a "<" in a part's name appears as text and is not read as
    // markup. A line with gap set is followed by an empty one.
    QString note = u"<br>"_s;
    for (const auto& l : lines)
        note += MiniHtml::Escape(l.label) + u"<ind=\"80\">"_s + MiniHtml::Escape(l.value) +
                (l.gap ? u"<br><br>"_s : u"<br>"_s);
    return note;
}

void TParts_RCV::dbClick()
{
    const QString note = NoteText();
    if (!note.isEmpty()) KVX->D->OK_Note(note);
}

bool TParts_RCV::CanAdd() const
{
    // The object's list only shows.
    return mymode != ObjectMode;
}

// Returns the id of the issue written, -1 after a delete and 0 when nothing was done.
int TParts_RCV::IED_Action(int typ, int command, int id_c, int id_m, int id_ev, const QString& cstr,
                           const QString& mstr, const QString& evstr)
{
    // The object's list only shows.
    if (mymode != PartMode && mymode != EventMode && mymode != ScheduleMode && mymode != ProjectMode)
        return 0;
    TKVXC_DSA& a = dsa();
    const bool row = !a.NoVisibleRecord(1);
    if (command == Edit) {
        if (!row) return 0;
        // The row's own kind replaces the one the host passed, so editing does not depend on what
        // the host has selected.
        typ = a.FBNI(1, u"typ"_s);
    }
    if (command == Delete) {
        // The stock stays as it is: the user corrects it in the part if need be.
        return row && a.RecordDelete(1, u"czesc"_s) ? -1 : 0;
    }
    if (command != Add && command != Edit) return 0;
    // The part's list adds and edits in the single editor, with the part fixed by id_c. On an
    // empty list an add passes id 0. The other modes use the picker to add, as it takes several
    // parts at once.
    if (mymode == PartMode) return runEditor(row ? a.ID(1) : 0, command, typ, id_c, 0, cstr);
    if (command == Add) return runPicker(typ, id_m, id_ev, cstr, mstr, evstr);
    return runEditor(a.ID(1), 1, typ, 0, 1, QString());
}

int TParts_RCV::runPicker(int typ, int id_m, int id_ev, const QString& cstr, const QString& mstr,
                          const QString& evstr)
{
    // A project's id comes in id_ev: it is the project's issue, to no event.
    const bool project = typ == ProjectIssue;
    // The names are the picker's Q_PROPERTY names given as strings, so renaming one there must be
    // repeated here. For a project with id 17 in id_ev, the picker gets id_ev 0, id_p 17 and cstr
    // as rpodmiot.
    const LaunchResult r = orvo_wf->W.windows.Launch(ModuleWindow::TPARTS_RC_Get, BuildStep::FormBuild,
                                                     {{"id_m", id_m},
                                                      {"id_ev", project ? 0 : id_ev},
                                                      {"id_p", project ? id_ev : 0},
                                                      {"rpodmiot", project ? cstr : QString()},
                                                      {"mstr", mstr},
                                                      {"evstr", evstr},
                                                      {"typ", typ}},
                                                     {"last_id"});
    // Lines written before a refusal count too when the picker was then
    // cancelled: the host finds the last of them.
    return r.number("last_id");
}

// The fields are set before exec, which blocks until the editor closes. Only Tag 10 counts as
// saved; any other way of closing gives 0, whatever idd_out holds.
int TParts_RCV::runEditor(int idd, int mode, int typ, int id_c, int r_mode, const QString& cstr)
{
    TParts_RC_EDI editor(base_panel ? base_panel->window() : nullptr);
    editor.idd = idd;
    editor.mode = mode;
    editor.typ = typ;
    editor.id_c = id_c;
    editor.r_mode = r_mode;
    if (mode == 0) editor.MultiEdit_czesc->writevstring(cstr);
    editor.exec();
    return editor.Tag == 10 ? editor.idd_out : 0;
}

// The list is created without a QObject parent, so the returned unique_ptr is its only owner.
void RegisterIssueList()
{
    orvo_wf->W.MakeIssueList = [](int mode, QWidget* panel) -> std::unique_ptr<TEmbeddedIssueList> {
        return std::make_unique<TParts_RCV>(mode, panel);
    };
}

// The subtraction is done by the database on the stored value: with 10 in stock, issues of 3 and 2
// from two workstations leave 5, where writing back a quantity read earlier could lose one of
// them. The parameters are set by position, so :q must stay before :idc in the statement.
void LowerStock(fb::Query& q, int part, double quantity)
{
    q.close();
    // The table's trigger keeps the difference at four decimals.
    q.setSql(u"UPDATE czesci SET ile = ile - :q WHERE id = :idc"_s);
    q.setParam(0, RoundQuantity(quantity));
    q.setParam(1, part);
    q.execute();
}
