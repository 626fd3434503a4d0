/*
 * Shows a list of events in a given panel, with columns, calculated texts and cell colours chosen
 * by the mode passed to the constructor. The Get_ methods pick a statement and its parameters and
 * go through reload, which opens the list, sorts it, refreshes the bound memo and returns the row
 * count. Scrolling refreshes the memo too, and an action on the list opens the read-only window
 * for the current event. The calculating and drawing callbacks read rows by physical number, so
 * they never move the current row.
 */
#include "views/uORVOS_EVV.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/grid/UKXDBGrid.h"
#include "record/DaysToDate.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "startup/uORVOS_Res.h"
#include "views/EventListOpen.h"
#include "views/uEV_Info.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Ends in a line break so that a where clause can follow directly. The left join keeps events with
// no responsible user; po is null for them, and also when either part of the name is null.
const QString kEventsOfObject = u"select H.*, u1.nazwisko ||' '||  u1.imie as po from EV H \n"
                                "left join kp_users U1 on u1.id = h.id_po\n"_s;
// A card id that no check has: a list for no card stays empty.
constexpr int kNoCard = 1111111111;

// Takes a physical row, not a displayed one; after sorting the two can differ. A null field gives
// 0.
int intAt(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(field)).toInt();
}

} // namespace

TORVOS_EVV::TORVOS_EVV(int mode, QWidget* basep, QObject* parent)
    : QObject(parent), base_panel(basep), mymode(mode), EVDO(std::make_unique<TKVXC_DataObject>()),
      EVPView(std::make_unique<TKVXC_DataViewSimple>())
{
    TKVXC_DataObject& o = *EVDO;
    o.Q_table = u"EV"_s;
    o.Q_alias = u"H"_s;
    // The view keeps the order of its statements: the reactive events and the
    // planned work around today newest first, the rest by date.
    o.DefaultSortField = (mode == 0 || mode == 1) ? u"timea DESC"_s : u"timea"_s;
    // Without loaded resources the icon column gets a null image list.
    const ImageList* kinds = ORVOS_Res ? &ORVOS_Res->ImageList_evm : nullptr;
    const auto kindIcon = [&] { o.AddIntegerIco(u"mode"_s, QString(), QString(), kinds, 32); };
    const auto responsible = [&] { o.AddString(u"po"_s, u"Odpowiedzialny^L578"_s, QString(), 160, 0, 0); };
    // A mode with no case here, such as 4, gets a view without columns.
    switch (mode) {
    case 0:
        o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
        kindIcon();
        // Calculated columns are not in the statement: calculated fills them by name. It ignores
        // case, so sstatus here and sStatus in mode 1 reach the same branch.
        o.AddCalcString(u"cTYP"_s, u"TYP"_s, QString(), 130, 0, 0);
        o.AddBoolean(u"ok"_s, u"ok"_s, QString(), 0);
        o.AddCalcString(u"sstatus"_s, u"Status^L259"_s, u"S"_s, 95, 0, 0);
        o.AddDateTime(u"timea"_s, u"czas zgłoszenia^L533"_s, QString(), 90);
        o.AddDateTime(u"timeb"_s, u"czas rozpoczęcia^L534"_s, QString(), 90);
        o.AddDateTime(u"timee"_s, u"czas zakończenia^L535"_s, QString(), 90);
        o.AddString(u"name"_s, u"zdarzenie^L530"_s, QString(), 200, 0, 0);
        o.AddBoolean(u"pp"_s, u"PP"_s, QString(), 0);
        o.AddBoolean(u"fp"_s, u"FP"_s, QString(), 0);
        responsible();
        break;
    // Modes 1 and 6 share these columns and differ in the days and the order that Get_Mode0 asks
    // for.
    case 1:
    case 6:
        o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
        kindIcon();
        o.AddBoolean(u"ok"_s, u"ok"_s, QString(), 0);
        o.AddDate(u"timea"_s, u"Data^L22"_s, QString(), 90);
        o.AddCalcString(u"sZA"_s, u"Day"_s, QString(), 80, 0, 0);
        o.AddCalcString(u"sStatus"_s, u"Status^L259"_s, u"P"_s, 90, 0, 0);
        o.AddString(u"name"_s, u"Zadanie^L529"_s, QString(), 200, 0, 0);
        responsible();
        break;
    case 2:
        o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
        o.AddBoolean(u"ok"_s, u"ok"_s, QString(), 0);
        o.AddDate(u"timea"_s, u"Plan"_s, QString(), 70);
        o.AddDate(u"timee"_s, u"Data^L22"_s, QString(), 70);
        o.AddString(u"name"_s, u"zdarzenie^L530"_s, QString(), 200, 0, 0);
        o.AddString(u"uwagiW"_s, u"Wynik^L628"_s, QString(), 200, 0, 0);
        responsible();
        break;
    case 3:
        o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
        o.AddBoolean(u"ok"_s, u"ok"_s, QString(), 0);
        o.AddDate(u"timea"_s, u"Data^L22"_s, QString(), 70);
        o.AddString(u"name"_s, u"Zadanie^L529"_s, QString(), 200, 0, 0);
        // The tool_ columns exist only in the statement of Get_Tools, so mode 3 has to be filled
        // through it.
        o.AddString(u"tool_symbol"_s, u"symbol"_s, QString(), 80, 0, 0);
        o.AddString(u"tool_nazwa"_s, u"nazwa"_s, QString(), 180, 0, 0);
        o.AddInteger(u"tool_id"_s, u"tid"_s, u"H"_s, 30);
        responsible();
        break;
    // There is no id column here, yet openInfo still finds the id, because the statements select
    // H.*.
    case 5:
        kindIcon();
        o.AddBoolean(u"p_status"_s, u"ok"_s, QString(), 0);
        o.AddDate(u"timea"_s, u"Data^L22"_s, QString(), 90);
        o.AddCalcString(u"sZA"_s, u"Day"_s, QString(), 70, 0, 0);
        o.AddString(u"name"_s, u"Zadanie^L529"_s, QString(), 200, 0, 0);
        break;
    default:
        break;
    }

    TKVXC_DataViewSimple& v = *EVPView;
    v.base_panel = basep;
    v.DataO = EVDO.get();
    v.lines_count = (mode == 2 || mode == 3) ? 1 : 2;
    // The callbacks capture this, so the view must not outlive this object.
    v.OnDSAfterScroll = [this](fb::DataSet&) { showMemo(); };
    v.OnActionEvent = [this](int) { openInfo(); };
    // The data source and the grid are used only after MakeView has run.
    v.MakeView();
    v.DSA->BindCalcEvent(1, [this](const fb::DataSet& ds, int row, const QString& field) {
        return calculated(ds, row, field);
    });
    v.dbgrid->setOnDrawColumnCell([this](TKXDBGrid&, TXDrawCell& cell) {
        const fb::DataSet& ds = GetDataset();
        const QString field = cell.Column ? cell.Column->FieldName.toLower() : QString();
        // cell.Row counts displayed rows and is turned into a physical one. Outside the loaded
        // rows it becomes -1, and no colour is taken from data.
        const int row = cell.Row >= 0 && cell.Row < ds.rowCount() ? ds.physicalRow(cell.Row) : -1;
        if (row >= 0) {
            if (field == u"sza" && mymode != 0 && mymode != 2 && mymode != 3) {
                // A minus sign in the day text is what marks a task as overdue. The text is empty
                // unless the task is still planned, so finished work keeps the plain colours.
                const bool overdue = ds.physicalValue(row, ds.fieldIndex(field)).toString().contains(u'-');
                cell.FontColor = ToQColor(overdue ? clWhite : clBlack);
                cell.BrushColor = ToQColor(overdue ? TColor(0x0000FF) : clWhite);
            } else if (field == u"ok" || (field == u"p_status" && mymode == 5)) {
                // In mode 5 this column shows p_status itself, so any status other than 0 gets the
                // first colour.
                cell.BrushColor = ToQColor(intAt(ds, row, field) != 0 ? 0xA4FFA4 : 0xA4A4FF);
            } else if (field == u"sstatus" && mymode == 0) {
                // Only failures and defects are coloured by their state; other kinds keep the
                // grid's colours.
                const int kind = intAt(ds, row, u"mode"_s);
                if (kind == EventKind::Failure || kind == EventKind::Defect) {
                    cell.FontColor = ToQColor(clBlack);
                    cell.BrushColor = ToQColor(TORVOOS_EV_Tools::StanColor(intAt(ds, row, u"state"_s)));
                }
            }
        }
        // The selection comes last so that it overrides the colours set above, with a paler
        // background when the grid has no focus.
        if (!cell.Selected) return;
        cell.FontColor = ToQColor(cell.Focused ? clWhite : clBlack);
        cell.BrushColor = ToQColor(cell.Focused ? TColor(0xFF0000) : TColor(0xFFCCCC));
    });
}

TORVOS_EVV::~TORVOS_EVV()
{
    // The view holds a plain pointer to EVDO and callbacks into this object, so it goes first,
    // whatever the order of the members.
    EVPView.reset();
}

// Gives the text of a calculated column for one row; an unknown field name gives an invalid value.
QVariant TORVOS_EVV::calculated(const fb::DataSet& ds, int physicalRow, const QString& field) const
{
    const int kind = intAt(ds, physicalRow, u"mode"_s);
    if (field.compare(u"cTYP", Qt::CaseInsensitive) == 0) return evtools->ModeAsString(kind);
    const int status = intAt(ds, physicalRow, u"p_status"_s);
    // Mode 0 builds the status from kind, state and ok, while the other modes translate p_status
    // alone.
    if (field.compare(u"sStatus", Qt::CaseInsensitive) == 0) {
        if (mymode != 0) return evtools->PMStateStr(status);
        return evtools->ReactiveStateStr(kind, intAt(ds, physicalRow, u"state"_s),
                                         intAt(ds, physicalRow, u"ok"_s) > 0);
    }
    if (field.compare(u"sZA", Qt::CaseInsensitive) == 0) {
        // Days are counted only for work still planned and with a date.
        if (status != PlannedStatus::Planned) return QString();
        const QVariant when = ds.physicalValue(physicalRow, ds.fieldIndex(u"timea"_s));
        if (!when.isValid() || when.isNull()) return QString();
        return DaysToDateText(TDateTime::fromQDateTime(when.toDateTime()), now(), DaysToDateFormat::Days());
    }
    return {};
}

// Loads one object's events for modes 0, 1 and 6. In any other mode it returns 0 and leaves the
// list as it was.
int TORVOS_EVV::Get_Mode0(int idm)
{
    switch (mymode) {
    case 0:
        // The limit is midnight, ev_day days back: with ev_day 30, on 31 March it is 1 March
        // 00:00. There is no upper limit, so later events are listed too.
        return reload(kEventsOfObject + u"where h.id_m=:id_m  and h.mode in (0,1,2,3,4,5 ) \n"
                                        "and h.timeA>= :evday\norder by h.timeA desc "_s,
                      {{u"id_m"_s, idm}, {u"evday"_s, now().dateOnly().toQDateTime().addDays(-ev_day)}});
    case 1:
        // Adding a number to a timestamp adds days and keeps the time of day, so both limits move
        // with the clock: 100 days either way here, 10 back and 31 ahead in mode 6.
        return reload(kEventsOfObject + u"where h.id_m=:id_m  and h.mode in (7,8 ) \n"
                                        "and h.timeA>= current_timestamp-100 and h.timeA<= "
                                        "current_timestamp+100\norder by h.timeA desc "_s,
                      {{u"id_m"_s, idm}});
    case 6:
        return reload(kEventsOfObject + u"where h.id_m=:id_m  and h.mode in (7,8 ) \n"
                                        "and h.timeA>= current_timestamp-10 and h.timeA<= "
                                        "current_timestamp+31\norder by h.timeA asc "_s,
                      {{u"id_m"_s, idm}});
    default:
        return 0;
    }
}

int TORVOS_EVV::Get_Mode5(int idm, int rok)
{
    // The year is matched against the stored rok, not worked out from timeA.
    return reload(kEventsOfObject + u"where h.id_m=:id_m  and h.mode in (7,8 ) \nand h.rok=:rok\n"
                                    "order by h.timeA asc "_s,
                  {{u"id_m"_s, idm}, {u"rok"_s, rok}});
}

int TORVOS_EVV::Get_Pomiarowe(int idd)
{
    // With id 0 the query would list any event that stores 0 in id_op, hence the substitute id.
    return reload(
        u"select  H.*, u1.nazwisko ||' '||  u1.imie as po from ev H\n"
        "left join kp_users U1 on u1.id = h.id_po\nwhere  H.id_op = :id_op\norder by h.timeA asc "_s,
        {{u"id_op"_s, idd == 0 ? kNoCard : idd}});
}

// A tool id lists that tool's events of every kind; 0 lists the events of mode 9 for all tools.
// The dates count only when fc is set.
int TORVOS_EVV::Get_Tools(int idd, bool fc, TDateTime tstart, TDateTime tstop)
{
    QString sql = u"select H.*, u1.nazwisko ||' '||  u1.imie as po, \n"
                  "ST.nazwa as tool_nazwa,ST.symbol as tool_symbol, st.id as tool_id from ev H\n"
                  "left join kp_users U1 on u1.id = h.id_po\nleft join tools ST on ST.id = h.id_t\n"_s;
    QList<std::pair<QString, QVariant>> params;
    if (idd != 0) {
        sql += u"where  H.id_t = :id_t\n"_s;
        params.append({u"id_t"_s, idd});
    } else {
        sql += u"where  h.mode=9\n"_s;
    }
    // Both branches above have written a where, so this part can start with and. Both limits are
    // inclusive and compared with their time of day: a tstop of 31 May 00:00 ends the list at that
    // moment, before an event at 08:00.
    if (fc) {
        sql += u"and H.TimeA>= :day  and H.TimeA<= :day2 \n"_s;
        params.append({u"day"_s, tstart.toQDateTime()});
        params.append({u"day2"_s, tstop.toQDateTime()});
    }
    return reload(sql + u"order by H.TimeA asc "_s, params);
}

// Scroll events are held back during the open, so the memo is refreshed here by hand. The count is
// complete because OpenEventList has fetched all the rows; a refused read gives 0.
int TORVOS_EVV::reload(const QString& sql, const QList<std::pair<QString, QVariant>>& params)
{
    const bool opened = OpenEventList(*EVDO, GetDSA(), sql, params);
    EVPView->LSort();
    showMemo();
    return opened ? GetDataset().rowCount() : 0;
}

fb::DataSet& TORVOS_EVV::GetDataset() const
{
    return *EVPView->DSA->FDS;
}

TKVXC_DSA& TORVOS_EVV::GetDSA() const
{
    return *EVPView->DSA;
}

// Binds the text box that follows the current row; null unbinds it. The statements in use must
// return memo_f.
void TORVOS_EVV::MemoBind(QPlainTextEdit* m, const QString& memo_f)
{
    memo = m;
    memo_field = memo_f;
    if (m) m->setReadOnly(true);
    showMemo();
}

void TORVOS_EVV::showMemo()
{
    if (!memo) return;
    const fb::DataSet& ds = GetDataset();
    // With no open list or no rows the box is cleared, so no text of an earlier row stays behind.
    memo->setPlainText(ds.active() && !ds.isEmpty() ? ds.field(memo_field).asString() : QString());
}

void TORVOS_EVV::openInfo()
{
    const fb::DataSet& ds = GetDataset();
    if (!ds.active() || ds.isEmpty()) return;
    const int id = int(ds.field(u"id"_s).asInteger());
    if (id == 0) return;
    // The id has to be set before exec, because the window loads its event when first shown. exec
    // returns once it is closed, so it can live on the stack.
    TEV_Info info(base_panel ? base_panel->window() : nullptr);
    info.idd = id;
    info.exec();
}
