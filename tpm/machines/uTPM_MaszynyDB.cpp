/*
 * Lists the machines marked for TPM, narrowed by three filters and a text search, and derives from
 * the list what the TPM windows need to know about the current machine and the listed group.
 * create() has to run first, since it makes the data object and the view that the other methods
 * dereference. Filter changes and typing end in Get_Data(), which opens the list and hands the
 * same conditions to makeGroup(), so that list and group agree. A cursor move calls the owner,
 * which fills MDB through header_and_datac(); photos follow in the timer handler.
 */
#include "machines/uTPM_MaszynyDB.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "tool/uTPM_tool.h"

#include <QLineEdit>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDictDepartment = 5;
constexpr int kDictLine = 7;
constexpr int kDictIndex = 8;
constexpr int kDictState = 42;

// The list's default order (symbol descending) as the statement gives it;
// the id settles machines of one symbol, so that the group read apart from
// the list has the list's order.
const QString kStatementOrder = u"order by M.symbol desc, M.id desc"_s;

// 1 gives A and 4 gives D ('A' + 4 - 1). A machine without a class, or with a number outside 1 to
// 4, gets an empty cell.
QString abcLetter(int abc)
{
    return abc >= 1 && abc <= 4 ? QString(QChar(u'A' + abc - 1)) : QString();
}

} // namespace

TTPM_MaszynyDB::TTPM_MaszynyDB() = default;

TTPM_MaszynyDB::~TTPM_MaszynyDB()
{
    // The view goes first, while the data object it points to and the members its handlers use are
    // still alive.
    MView.reset();
}

// The three filters and the edit may each be null; the matching condition is then left out of the
// list. Presets are applied before the signals are connected, so that they cannot start a reload
// through these handlers while the view does not exist yet.
void TTPM_MaszynyDB::create(int, QWidget* basep, TMultiFiltr* Mfw, TMultiFiltr* mfi, TMultiFiltr* mfl,
                            QLineEdit* Edit)
{
    base_panel = basep;
    MultiFiltr_w = Mfw;
    MultiFiltr_i = mfi;
    MultiFiltr_l = mfl;
    Edit1 = Edit;

    // A TPM terminal may take the shop-floor terminal's filter presets.
    if (TPMtool && TPMtool->terminalMode() && orvo_set->tpm_f123) {
        const struct {
            TMultiFiltr* mf;
            quint8 mode;
            int id;
            const QString& name;
        } presets[] = {{Mfw, orvo_set->tm_f1_mode, orvo_set->tm_f1_id, orvo_set->tm_f1_name},
                       {mfi, orvo_set->tm_f2_mode, orvo_set->tm_f2_id, orvo_set->tm_f2_name},
                       {mfl, orvo_set->tm_f3_mode, orvo_set->tm_f3_id, orvo_set->tm_f3_name}};
        // A preset counts only when mode, name and id are all set; with an id but an empty name
        // the filter stays as it was.
        for (const auto& p : presets)
            if (p.mf && p.mode != 0 && !p.name.isEmpty() && p.id != 0)
                p.mf->ustaw_filtr(p.mode, p.name, p.id);
    }

    // Made here, on the main database as it is now.
    MDO = std::make_unique<TKVXC_DataObject>();
    MView = std::make_unique<TKVXC_DataViewSimple>();
    TKVXC_DataObject& o = *MDO;
    o.Q_table = u"maszyny"_s;
    o.Q_alias = u"E"_s;
    // Get_Data() compares the grid's order with this text to recognise the list's own order.
    // Whoever changes it has to change kStatementOrder to the same order.
    o.DefaultSortField = u"symbol DESC"_s;
    o.AddString(u"symbol"_s, u"Oznaczenie^L261"_s, u"SLFPX"_s, 80, 0, 0);
    o.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 200, 0, 0);
    o.AddInteger(u"id"_s, u"id"_s, u"S"_s, 40);
    o.AddString(u"stname"_s, u"STAN"_s, u"SLFPX"_s, 180, 0, 0);
    // This column and sabc are not in the statement; calcfields() derives them from wydzial and
    // abc.
    o.AddCalcString(u"swydzial"_s, u"Wydział^L267"_s, u"S"_s, 150, 0, 0);
    o.AddCalcString(u"sabc"_s, u"ABC"_s, QString(), 20, 0, 0);
    o.AddString(u"opis"_s, u"Opis^L270"_s, u"SXPLF"_s, 300, 0, 0);
    o.AddString(u"symbol2"_s, u"Symbol^L262"_s, u"SLFPX"_s, 100, 0, 0);
    o.AddString(u"n_ewid"_s, u"Nr. ewidencyjny^L263"_s, u"SLFX"_s, 100, 0, 0);
    o.AddString(u"n_fab"_s, u"Nr. fabryczny^L265"_s, u"SLFX"_s, 100, 0, 0);

    TKVXC_DataViewSimple& v = *MView;
    v.base_panel = basep;
    v.DataO = MDO.get();
    v.lines_count = 2;
    v.OnDSAfterScroll = [this](fb::DataSet&) { ds1_scroll(); };
    v.OnDSAAfterScrollTimer = [this] { ds1_timer(); };
    v.MakeView();
    v.dbgrid->FitTitle(u"symbol"_s);
    v.DSA->BindCalcEvent(1, [this](const fb::DataSet& ds, int row, const QString& field) {
        return calcfields(ds, row, field);
    });

    const struct {
        TMultiFiltr* mf;
        int dict;
    } filters[] = {{Mfw, kDictDepartment}, {mfi, kDictIndex}, {mfl, kDictLine}};
    // The handlers capture f by value, because the array is gone once create() returns.
    for (const auto& f : filters) {
        if (!f.mf) continue;
        connect(f.mf, &TMultiFiltr::OnB1Click, this, [this, f] { pick(f.dict, f.mf); });
        connect(f.mf, &TMultiFiltr::OnB2Click, this, [this] { Get_Data(true, 0); });
    }
    // Each change of the text reloads the list, a change made by code, such as clear(), included.
    if (Edit) connect(Edit, &QLineEdit::textChanged, this, [this] { Get_Data(true, 0); });
}

// This class does not delete the photo views. It keeps them in QPointers, which become null when
// Qt deletes a view, and ds1_timer() checks for that.
void TTPM_MaszynyDB::FotoViewReadOlnyCreate(QWidget* p1, QWidget* p2)
{
    int n = 1;
    for (auto* photo : {&Foto1, &Foto2}) {
        QWidget* p = n == 1 ? p1 : p2;
        auto* view = new TKVXC_DataViewPhoto(p, p);
        view->foto_table = u"maszyny"_s;
        // The panel is chosen before n is raised here, so the first pass joins p1 with fid1 and
        // the second p2 with fid2.
        view->foto_field = u"fid%1"_s.arg(n++);
        view->ReadOnly = true;
        view->MakeView();
        *photo = view;
    }
}

void TTPM_MaszynyDB::pick(int dict, TMultiFiltr* mf)
{
    // A result of 0 leaves the list and its current machine untouched.
    if (KVX->DIC->ToMultiFiltr(dict, mf) != 0) Get_Data(true, 0);
}

fb::DataSet& TTPM_MaszynyDB::dataset() const
{
    return *MView->DSA->FDS;
}

// Works on physical row numbers, which is why it reads through physicalValue() and not through the
// current row. A field it does not know gets an invalid QVariant.
QVariant TTPM_MaszynyDB::calcfields(const fb::DataSet& ds, int physicalRow, const QString& field) const
{
    if (field.compare(u"sabc", Qt::CaseInsensitive) == 0)
        return abcLetter(ds.physicalValue(physicalRow, ds.fieldIndex(u"abc"_s)).toInt());
    if (field.compare(u"swydzial", Qt::CaseInsensitive) == 0)
        return ds.physicalValue(physicalRow, ds.fieldIndex(u"wydzial"_s)).toString();
    return {};
}

int TTPM_MaszynyDB::Get_Data(bool, int find_id)
{
    // This condition is always present, so every later piece can begin with "and". Conditions and
    // parameters are added in pairs; a value is therefore set only for a name the statement
    // contains.
    QStringList where{u"where M.tpm=1"_s};
    QList<std::pair<QString, QVariant>> params;
    if (MultiFiltr_w && MultiFiltr_w->filtr_on()) {
        where << u"and M.id_w= :id_w"_s;
        params.append({u"id_w"_s, MultiFiltr_w->idd});
    }
    if (MultiFiltr_i && MultiFiltr_i->filtr_on()) {
        where << u"and m.id  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s;
        params.append({u"ids"_s, MultiFiltr_i->idd});
    }
    if (MultiFiltr_l && MultiFiltr_l->filtr_on()) {
        where << u"and M.id_lp= :id_lp"_s;
        params.append({u"id_lp"_s, MultiFiltr_l->idd});
    }
    const QString text = Edit1 ? Edit1->text() : QString();
    // One parameter serves both places, and the typed text is bound rather than pasted into the
    // SQL, so a quote in it does no harm to the syntax. Typing "ab" finds symbol "XAB1" as well as
    // a name with "Ab" in it.
    if (!text.isEmpty()) {
        where << u"and ("_s << u" upper(M.symbol)  containing upper(:fsymbol)"_s
              << u"or upper(M.nazwa) containing upper(:fsymbol)"_s << u")"_s;
        params.append({u"fsymbol"_s, text});
    }
    // In the list's own order the statement gives the rows (through the
    // index MASZYNY_SYMBOL): the first screen shows as soon as its rows are
    // read and the rest follow from the event loop. Any other order the user
    // chose is sorted in memory over the whole list.
    const bool inStatementOrder =
        MView->dbgrid->OrderFields().simplified().compare(MDO->DefaultSortField, Qt::CaseInsensitive) == 0;
    // The comparison ignores case and extra blanks, so "SYMBOL  desc" still counts as the default.
    // In any other order the statement simply ends with an empty line.
    const QString order = inStatementOrder ? kStatementOrder : QString();

    TKVXC_DSA& dsa = *MView->DSA;
    fb::DataSet& ds = dataset();
    ds.close();
    // The version column is read along for changeStatus(), which checks the loaded row before
    // writing. The left joins keep machines that have no department or no state.
    ds.setSelectSql((QStringList{u"select M.*, "_s + LoadedRowCheck::VersionColumn(u"M"_s) + u", "_s,
                                 u"s3.fraza as wydzial, s3.kod as kodw, s4.fraza as stname "_s,
                                 u"from maszyny M"_s, u"left join kp_dict S3 on s3.id = m.id_w"_s,
                                 u"left join kp_dict S4 on s4.id = m.tpms"_s} +
                     where + QStringList{order})
                        .join(u'\n'));
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
    // Opening, sorting, grouping and positioning all happen before Enable(), so a handler that
    // runs from there finds the new group together with the new current row.
    dsa.Disable(1);
    // A sort left from an earlier order would rearrange rows that the statement already delivers
    // in order.
    if (inStatementOrder) ds.clearSort();
    const bool opened = OpenListOrTell(*MDO, ds);
    if (opened && !inStatementOrder) MView->LSort();
    // Called even when opening failed, since it also empties the group of the previous list.
    makeGroup(opened, where, params);
    if (ds.active() && !ds.isEmpty()) {
        ds.first();
        // Passing the previous id keeps the user on the same machine across a reload; with 0 the
        // first machine becomes current.
        if (find_id != 0) ds.locate(u"id"_s, find_id);
    }
    dsa.Enable(1, true);
    return ds.active() ? ds.rowCount() : 0;
}

// Takes the group from the rows in memory when they suffice, otherwise from a second query. With
// the limit of 500: a finished list of 120 rows gives these 120; a list still being read with 640
// rows gives the first 500; one still being read with 120 rows goes to the query.
void TTPM_MaszynyDB::makeGroup(bool opened, const QStringList& where,
                               const QList<std::pair<QString, QVariant>>& params)
{
    MDB.id_list.clear();
    QStringList ids;
    // Fills both lists in one place, so that MDB.id_list and id_list_str hold the same machines in
    // the same order.
    const auto add = [&](int id, const QString& nazwa, const QString& symbol) {
        MDB.id_list.append({id, nazwa + u"  ["_s + symbol + u"]"_s});
        ids << QString::number(id);
    };
    const fb::DataSet& ds = dataset();
    if (!opened) {
        // No list, no group.
    } else if (!ds.fetching() || ds.rowCount() >= kGroupLimit) {
        const int idColumn = ds.fieldIndex(u"id"_s);
        const int nameColumn = ds.fieldIndex(u"nazwa"_s);
        const int symbolColumn = ds.fieldIndex(u"symbol"_s);
        for (int r = 0; r < std::min(ds.rowCount(), kGroupLimit); ++r)
            add(ds.value(r, idColumn).toInt(), ds.value(r, nameColumn).toString(),
                ds.value(r, symbolColumn).toString());
    } else {
        // The list has not read its group's rows yet: the statement's first
        // rows are the list's first, since it gives them in the list's order.
        fb::Query& q = TPMtool->Q();
        // The conditions and parameters are those of the list, and the order is the one it was
        // opened with; without that the first 500 rows here could be other machines than the first
        // 500 shown.
        const auto r = TransactionRule::Run(
            *q.transaction(), TransactionRule::Access::Read, TransactionRule::OnError::RollBack, [&] {
                q.setSql((QStringList{u"select M.id, M.nazwa, M.symbol from maszyny M"_s} + where +
                          QStringList{kStatementOrder, u"rows :group_limit"_s})
                             .join(u'\n'));
                for (const auto& [name, value] : params)
                    q.setParam(name, value);
                q.setParam(u"group_limit"_s, kGroupLimit);
                q.execute();
                for (; !q.eof(); q.next())
                    add(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString());
            });
        // changeStatus() takes its query from TPMtool in the same way, so the cursor is closed and
        // the transaction ended before leaving. Nothing was written, so the rollback loses
        // nothing.
        q.close();
        q.transaction()->rollback();
        // After an error part of the rows may have been added already. An empty group is preferred
        // to one that silently lacks machines.
        if (!r.ok()) {
            MDB.id_list.clear();
            ids.clear();
        }
    }
    MDB.id_list_count = int(MDB.id_list.size());
    // For example "12,7,31"; an empty string when there is no group.
    id_list_str = ids.join(u',');
}

// 0 stands for "no machine", both for a closed and for an empty list; changeStatus() relies on it.
int TTPM_MaszynyDB::id() const
{
    const fb::DataSet& ds = dataset();
    return ds.active() && !ds.isEmpty() ? int(ds.field(u"id"_s).asInteger()) : 0;
}

QString TTPM_MaszynyDB::namestr() const
{
    const fb::DataSet& ds = dataset();
    if (!ds.active() || ds.isEmpty()) return {};
    return ds.field(u"nazwa"_s).asString() + u" [ "_s + ds.field(u"symbol"_s).asString() + u" ]"_s;
}

// Without a current row the helpers below give empty text and 0, so the fields set here keep
// nothing of the previous machine. The group and the month (rok, mc) are left alone: makeGroup()
// and the panel set those.
QString TTPM_MaszynyDB::header_and_datac()
{
    const fb::DataSet& ds = dataset();
    const bool row = ds.active() && !ds.isEmpty();
    const auto s = [&](const char* f) { return row ? ds.field(QLatin1String(f)).asString() : QString(); };
    const auto i = [&](const char* f) { return row ? int(ds.field(QLatin1String(f)).asInteger()) : 0; };
    MDB.id = i("id");
    MDB.nazwa = row ? s("nazwa") + u"  [ "_s + s("symbol") + u" ]"_s : QString();
    MDB.opis = s("opis");
    MDB.wydzia = s("wydzial");
    MDB.id_ppr = i("tpmppr");
    MDB.id_kkd = i("tpmdid");
    MDB.id_kkw = i("tpmwid");
    MDB.id_kkm = i("tpmmid");
    MDB.f1id = i("tpmf1");
    MDB.f2id = i("tpmf2");
    MDB.f3id = i("tpmf3");
    MDB.f1c = s("tpmf1c");
    MDB.f2c = s("tpmf2c");
    MDB.f3c = s("tpmf3c");
    MDB.z2off = i("tpm2off") != 0;
    MDB.z3off = i("tpm3off") != 0;
    // The index equals the hazard number, so za[0] stays unused.
    for (int n = 1; n <= 8; ++n)
        MDB.za[size_t(n)] = row && ds.field(u"z%1"_s.arg(n)).asInteger() != 0;
    MDB.safetystr = s("uwagib");
    if (!row) return {};
    // The texts are escaped because the result is markup: a name such as "A<B" would otherwise be
    // read as the start of a tag.
    return u"<font size=\"14\">"_s + MiniHtml::Escape(s("nazwa")) + u"</font>   <font size=\"20\">["_s +
           MiniHtml::Escape(s("symbol")) + u"]</font><br>"_s + MiniHtml::Escape(s("opis"));
}

// Returns false with nothing written when there is no machine, when the row check cannot be set
// up, or when the user picks nothing or the state the machine already has.
bool TTPM_MaszynyDB::changeStatus()
{
    fb::DataSet& ds = dataset();
    const int mid = id();
    if (mid == 0) return false;
    const int current = int(ds.field(u"tpms"_s).asInteger());
    // The row's version is taken before the dictionary opens, so that the check covers the time
    // the user spends choosing.
    LoadedRowCheck loaded(u"maszyny"_s);
    if (!loaded.LoadedFrom(ds, mid)) return false;
    const int chosen = KVX->DIC->GetId(kDictState);
    if (chosen == 0 || chosen == current) return false;
    const QString name = KVX->DIC->RET.Return_Field;

    TTPM_cmt_set cs;
    cs.mode = quint8(TpmCommentType::StateChange);
    cs.m_id = mid;
    cs.st = true;
    cs.note = u"Zmiana stanu na: "_s + name;
    fb::Query& q = TPMtool->Q();
    // The state and its comment land together or not at all; a machine whose
    // state another workstation changed since the list was read is not overwritten.
    const auto r = TransactionRule::Run(
        *q.transaction(), TransactionRule::Access::Write, TransactionRule::OnError::RollBack, [&] {
            // The text stops before any where clause; limiting it to the loaded row is left to
            // loaded.Update(). InsertCMT() gets the same query and thus works in the same
            // transaction.
            loaded.Update(q, u"UPDATE maszyny set  tpms=:ws_id, tpmst=:ws_time   "_s, [&] {
                q.setParam(u"ws_id"_s, chosen);
                q.setParam(u"ws_time"_s, WallClockNow());
            });
            TTPMtool::InsertCMT(q, cs);
        });
    if (r.error) {
        // The list is reloaded after a failure too, so the user sees the state now stored before
        // trying again.
        ShowMessage(MessageKind::Warning, u"Stanu nie zmieniono.<br>"_s + SaveFailureReason(*r.error));
        Get_Data(true, mid);
        return false;
    }
    Get_Data(true, mid);
    return true;
}

// Draws the set hazards without gaps: with only 2 and 5 set they start at x = 1 and x = 85. All
// eight need 1 + 8 * 84 = 673 pixels, the width a null image is given here; an image passed in
// keeps its size. It reads MDB, so header_and_datac() must have run for the current row.
void TTPM_MaszynyDB::draw_safety_icon(QImage& image) const
{
    if (image.isNull()) image = QImage(hazardImageSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    int x = 1;
    for (int n = 1; n <= 8; ++n) {
        if (!MDB.za[size_t(n)]) continue;
        if (ORVOS_Res) ORVOS_Res->DrawZagrozenieBmp(n, x, 0, p);
        x += kHazardStep;
    }
}

void TTPM_MaszynyDB::ds1_scroll()
{
    // Calling an empty std::function throws, so the check lets an owner leave the callback unset.
    if (OnDSAfterScroll) OnDSAfterScroll();
}

// Without a row both ids become 0 and are still passed on to the views. The owner's callback comes
// last, when fid1 and fid2 already belong to the current machine.
void TTPM_MaszynyDB::ds1_timer()
{
    const fb::DataSet& ds = dataset();
    const bool row = ds.active() && !ds.isEmpty();
    fid1 = row ? int(ds.field(u"fid1"_s).asInteger()) : 0;
    fid2 = row ? int(ds.field(u"fid2"_s).asInteger()) : 0;
    if (Foto1) Foto1->ViewImage(true, fid1);
    if (Foto2) Foto2->ViewImage(true, fid2);
    if (OnDSAfterTimer) OnDSAfterTimer();
}
