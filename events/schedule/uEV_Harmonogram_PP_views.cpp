/*
 * Builds and fills the list views around a planned order and writes the states of its task items.
 * Each view is made once by a create method, which lays out the columns and, for most views, keeps
 * a plain pointer to the view's DSA; the matching load method then swaps in a statement with its
 * parameters and reopens the list. Status changes from the menu run in short transactions of their
 * own and are followed by a reload, while the temporary task list and the closing of an order run
 * on queries passed in. id_coev and cp_temp_id are the state these steps share, and both have to
 * be set by the caller beforehand.
 */
#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Windows.h"
#include "launchers/uORVOS_Window_EV.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "registers/RegisterList.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// Shared by cp_all_end and CloseWithTasks, and bound by position in both. It has no condition on
// the old status, so a cancelled item (2) becomes done (1) as well.
const QString kAllTasksDone = u"update ev_dp d set d.status=1 where d.id_ev=:idd"_s;

// Status names of a task item: planned, done, cancelled.
constexpr int kTaskStatusPhrase[] = {600, 383, 603};

// The columns must be in the model before this call, and the callers touch view.DSA only after it,
// when they bind handlers or keep its pointer.
void makeView(TKVXC_DataViewSimple& view, TKVXC_DataObject& model, Panel* panel)
{
    view.base_panel = panel;
    view.DataO = &model;
    view.MakeView();
}

// A double click on a row opens the event information window of its id.
void openInfoOnDoubleClick(TKVXC_DataViewSimple& view)
{
    // The handler holds a plain pointer to the view that stores it, so the view has to stay at its
    // address while it is in use.
    TKVXC_DataViewSimple* v = &view;
    view.OnActionEvent = [v](int nr) {
        if (nr == 1 && !v->DSA->NoRecord(1)) orvo_wf->W.EV.info(v->DSA->ID(1));
    };
}

// Reloads a view on its statement; `lock` leaves its row events held for a
// caller that walks it itself.
void loadView(TKVXC_DataViewSimple& view, TKVXC_DataObject& model, const QString& sql,
              const QList<std::pair<QString, QVariant>>& params, bool lock = false)
{
    TKVXC_DSA& dsa = *view.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // Held once however often a locked view is reloaded, so one Enable frees it.
    if (dsa.A[1].disabled == 0) dsa.Disable(1);
    // The list is closed before its statement changes, and the parameters follow the statement
    // because their names belong to it.
    ds.close();
    ds.setSelectSql(sql);
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
    OpenListOrTell(model, ds);
    // Row events are released only after the list has been opened again, so handlers do not run in
    // the middle of a reload.
    if (!lock) dsa.Enable(1, false);
}

// One write on a query of the main database's own; the database's reason
// when it refused.
std::optional<fb::DbError> writeOwn(const QString& sql, const QVariantList& values)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    // The transaction lives only for this call, so a write is finished before the view is
    // reloaded. The values go to the parameters in the order they appear in the statement:
    // {chosen, item} fills :ss and then :id.
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    return RunStatement(q, Access::Write, OnError::RollBack, sql, values).error;
}

void tellRefusal(const std::optional<fb::DbError>& refusal)
{
    if (refusal) ShowMessage(MessageKind::Warning, SaveFailureText(*refusal));
}

} // namespace

QString TaskStatusText(int status)
{
    // A status outside 0 to 2 gives an empty text instead of reading past the phrase table.
    return status >= 0 && status < int(std::size(kTaskStatusPhrase)) ? slang(kTaskStatusPhrase[status])
                                                                     : QString();
}

void TEV_Harmonogram_PP::view_cp_create(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, Panel* panel_dv)
{
    CPDO.Q_table = u"EV_DP"_s;
    CPDO.Q_alias = u"EC"_s;
    CPDO.AddInteger(u"id"_s, u"id"_s, u"H"_s, 30);
    CPDO.AddCalcString(u"sStatus"_s, u"Status^L259"_s, u"S"_s, 95, 0, 0);
    CPDO.AddString(u"kategoria"_s, u"kategoria^L338"_s, u"S"_s, 150, 0, 0);
    CPDO.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"S"_s, 300, 0, 0);
    CPDO.AddString(u"uwagi"_s, u"Uwagi^L352"_s, QString(), 350, 0, 0);
    makeView(CPDV, CPDO, panel_dv);
    // The text is worked out from the raw status column of the row being asked for, not of the
    // current row, since the grid asks for many rows. Other calculated fields get an empty value.
    CPDV.DSA->BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        if (field.compare(u"sStatus"_s, Qt::CaseInsensitive) != 0) return {};
        return TaskStatusText(ds.physicalValue(row, ds.fieldIndex(u"status"_s)).toInt());
    });
    // A borrowed pointer: the view keeps the ownership, so this is valid only as long as the view
    // exists.
    cp_DSA_ref = CPDV.DSA.get();
}

void TEV_Harmonogram_PP::view_cp_getData(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int idd,
                                         int idd_kat, bool lock)
{
    QString sql = u"select EC.*, S.fraza as kategoria from EV_DP EC  Left Join kp_dict S on s.id= EC.id_w \n"
                  u"where EC.id_ev = :idt2 \n"_s;
    QList<std::pair<QString, QVariant>> params{{u"idt2"_s, idd}};
    // The condition and its parameter are added together, so the statement has no unbound :idk
    // when every category is wanted.
    if (idd_kat != 0) {
        sql += u"and EC.id_w = :idk\n"_s;
        params.append({u"idk"_s, idd_kat});
    }
    sql += u" order by upper (nazwa)"_s;
    loadView(CPDV, CPDO, sql, params, lock);
}

void TEV_Harmonogram_PP::cp_status_popup(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int)
{
    TKVXC_DSA& dsa = *CPDV.DSA;
    TTagPUPTable menu;
    // The order of the entries matters: positions 0, 1 and 2 are written to the database as the
    // status itself, in the same order as kTaskStatusPhrase. Position 3 is the command that
    // finishes the whole list.
    KVX->D->TagPUAdd(menu, slang(600), 44, true);
    KVX->D->TagPUAdd(menu, slang(383), 67, true);
    KVX->D->TagPUAdd(menu, slang(603), 67, true);
    KVX->D->TagPUAdd(menu, slang(604), 67, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    if (chosen < 0 || chosen > 3) return;
    // Taken before the write and the reload, because the reload loses the current row. Without a
    // row the single-item choices write nothing, while finishing the whole list still works.
    const int item = dsa.NoRecord(1) ? 0 : dsa.ID(1);
    if (chosen == 3)
        tellRefusal(cp_all_end(id_coev));
    else if (item != 0)
        tellRefusal(writeOwn(u"UPDATE ev_dp set status= :ss \nWHERE id = :id"_s, {chosen, item}));
    // Reloaded even after a refusal, so the view shows what the database really holds.
    cp_all_end_view(CPDV, CPDO, item);
}

std::optional<fb::DbError> TEV_Harmonogram_PP::cp_all_end(int idd) const
{
    return writeOwn(kAllTasksDone, {idd});
}

std::optional<fb::DbError> TEV_Harmonogram_PP::CloseWithTasks(fb::Query& q, int id, qint64 version)
{
    LoadedRowCheck order(u"EV"_s);
    // The check is given the id and the row version the list had read, which is why the update
    // below carries no where clause of its own.
    order.Loaded(id, version);
    const auto close = [&] {
        // The order first: one held by another workstation stops here.
        order.Update(q, u"update ev set ok=1, p_status=:st, timeb=timea, timee=timea, gorder=:go"_s, [&] {
            q.setParam(u"st"_s, PlannedStatus::Finished);
            q.setParam(u"go"_s, EventOrder::PlannedClosed);
        });
        q.setSql(kAllTasksDone);
        q.setParam(0, id);
        q.execute();
    };
    // The result is empty on success. A failure in either statement undoes both, so an order is
    // not left closed with open tasks.
    return Run(*q.transaction(), Access::Write, OnError::RollBack, close).error;
}

void TEV_Harmonogram_PP::cp_all_end_view(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int idd)
{
    // Category 0 reloads the full list, so a category filter from an earlier load is dropped here.
    // id_coev must already name the list on display, since the load method does not set it.
    view_cp_getData(CPDV, CPDO, id_coev, 0, false);
    CPDV.DSA->LocateId(1, idd);
}

void TEV_Harmonogram_PP::cp_all_menuend(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int idd)
{
    tellRefusal(cp_all_end(id_coev));
    cp_all_end_view(CPDV, CPDO, idd);
}

void TEV_Harmonogram_PP::cp_temp_load(fb::Query& ibq, fb::Query& ibq2, int idp) const
{
    struct Item {
        QVariant id_w, nazwa, uwagi;
    };
    // The items are collected in memory first, so the reading is over before ibq2 starts to write.
    QList<Item> items;
    Run(*ibq.transaction(), Access::Read, OnError::RollBack, [&] {
        ibq.setSql(u"select C.* from ev_dp c where c.id_ev=:idp "_s);
        ibq.setParam(u"idp"_s, idp);
        ibq.execute();
        for (; !ibq.eof(); ibq.next())
            items.append({ibq.value(u"ID_W"_s), ibq.value(u"NAZWA"_s), ibq.value(u"UWAGI"_s)});
    });
    // Ends the read transaction if it is still open, so it does not stay behind while the copies
    // are inserted one by one, each in its own write.
    if (ibq.transaction()->active()) ibq.transaction()->rollback();
    // The copies start planned, whatever became of the source's items; a copy
    // the database refuses is left out.
    for (const Item& item : items)
        RunStatement(ibq2, Access::Write, OnError::RollBack,
                     u"insert into EV_DP ( ID_EV, ID_W, STATUS, NAZWA, UWAGI)   values ( :id_temp, :ID_W, 0, "
                     u":NAZWA, :UWAGI)"_s,
                     {cp_temp_id, item.id_w, item.nazwa, item.uwagi});
}

void TEV_Harmonogram_PP::cp_temp_remove(fb::Query& ibq) const
{
    RunStatement(ibq, Access::Write, OnError::RollBack, u"delete from ev_dp c where c.id_ev = :id_temp"_s,
                 {cp_temp_id});
}

void TEV_Harmonogram_PP::cp_temp_rename(fb::Query& ibq, int new_id) const
{
    // The rows are moved, not copied: after a successful write the temporary list is empty and
    // needs no cp_temp_remove.
    RunStatement(ibq, Access::Write, OnError::RollBack,
                 u"update ev_dp d set d.id_ev=:nid where d.id_ev=:id_temp"_s, {new_id, cp_temp_id});
}

void TEV_Harmonogram_PP::view_har_create(TKVXC_DataViewSimple& HRDV, TKVXC_DataObject& HRDO, Panel* panel_dv)
{
    HRDO.Q_table = u"EV"_s;
    HRDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    HRDO.AddDate(u"timea"_s, u"Data^L22"_s, QString(), 90);
    HRDO.AddString(u"name"_s, u"Zadanie^L529"_s, QString(), 300, 0, 0);
    HRDO.AddString(u"po"_s, u"Odpowiedzialny^L578"_s, QString(), 160, 0, 0);
    makeView(HRDV, HRDO, panel_dv);
    openInfoOnDoubleClick(HRDV);
    vh_DSA_ref = HRDV.DSA.get();
}

void TEV_Harmonogram_PP::view_har_getData(TKVXC_DataViewSimple& HRDV, TKVXC_DataObject& HRDO, int id_m,
                                          TDateTime)
{
    // The date argument has no influence here: the object's open orders are listed whatever their
    // date, the latest first.
    loadView(HRDV, HRDO,
             u"select H.*, u1.nazwisko ||' '||  u1.imie as po from EV H \n"
             u"left join kp_users U1 on u1.id = h.id_po\n"
             u"where h.id_m=:id_m  and h.mode =7 and h.p_status=0 and h.p_podmiot=0 \n"
             u"order by h.timeA desc "_s,
             {{u"id_m"_s, id_m}});
}

void TEV_Harmonogram_PP::view_har_zz_create(TKVXC_DataViewSimple& HRZZDV, TKVXC_DataObject& HRZZDO,
                                            Panel* panel_dv)
{
    HRZZDO.Q_table = u"EV"_s;
    HRZZDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    HRZZDO.AddDate(u"timea"_s, u"Data^L22"_s, QString(), 90);
    HRZZDO.AddString(u"maszyna"_s, u"Obiekt^L220"_s, QString(), 200, 0, 0);
    HRZZDO.AddString(u"name"_s, u"Zadanie^L529"_s, QString(), 200, 0, 0);
    HRZZDO.AddString(u"po"_s, u"Odpowiedzialny^L578"_s, QString(), 160, 0, 0);
    makeView(HRZZDV, HRZZDO, panel_dv);
    openInfoOnDoubleClick(HRZZDV);
    zz_DSA_ref = HRZZDV.DSA.get();
}

void TEV_Harmonogram_PP::view_har_zz_getData(TKVXC_DataViewSimple& HRZZDV, TKVXC_DataObject& HRZZDO,
                                             TDateTime start_date)
{
    // Seven days to each side, with both ends included in the statement: a start on the 15th looks
    // from the 8th to the 22nd.
    const QDateTime from = TDateTime(start_date.days() - 7).toQDateTime();
    const QDateTime to = TDateTime(start_date.days() + 7).toQDateTime();
    loadView(HRZZDV, HRZZDO,
             u"select H.*, u1.nazwisko ||' '||  u1.imie as po, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna "
             u"from EV H \n"
             u"left join kp_users U1 on u1.id = h.id_po\n"
             u"left join maszyny M on M.id = H.id_m\n"
             u"where  h.mode =7 and  h.p_status=0 \n"
             u"and (h.timea >= :t1) and (h.timea <= :t2) \n"
             u"order by h.timeA desc "_s,
             {{u"t1"_s, from}, {u"t2"_s, to}});
}

void TEV_Harmonogram_PP::view_har_pp_create(TKVXC_DataViewSimple& HRppDV, TKVXC_DataObject& HRppDO,
                                            Panel* panel_dv)
{
    HRppDO.Q_table = u"EV_PLANP"_s;
    HRppDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    HRppDO.AddDateTime(u"odd"_s, u"od^L68"_s, QString(), 90);
    HRppDO.AddDateTime(u"dod"_s, u"do^L69"_s, QString(), 90);
    HRppDO.AddString(u"maszyna"_s, u"Nazwa^L210"_s, QString(), 250, 0, 0);
    HRppDO.AddString(u"opis"_s, u"Postój^L627"_s, QString(), 250, 0, 0);
    // No double-click handler is attached, unlike in the two views above: these rows come from
    // EV_PLANP, and their ids are not the EV ids the information window takes.
    makeView(HRppDV, HRppDO, panel_dv);
}

void TEV_Harmonogram_PP::view_har_pp_getData(TKVXC_DataViewSimple& HRppDV, TKVXC_DataObject& HRppDO, int id_m)
{
    // An order without its object keeps what the view showed.
    if (id_m == 0) return;
    // The comparison with now is strict, so a stop that has already begun is not listed.
    loadView(HRppDV, HRppDO,
             u"select WT.* ,m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna from  EV_PLANP WT\n"
             u" left join maszyny M on M.id = WT.id_m\n"
             u"where WT.odd > :odd and WT.id_m = :id_m"_s,
             {{u"odd"_s, TDateTime::now().toQDateTime()}, {u"id_m"_s, id_m}});
}

void TEV_Harmonogram_PP::FotoViewCreate(TKVXC_DSA& DSA, Panel* p1, Panel* p2, TEV_FotoEditEvent ev)
{
    const auto make = [&](Panel* panel, const QString& field) {
        // The panel's window owns the view through the panel.
        auto* photo = new TKVXC_DataViewPhoto(panel, panel);
        // The source list, table and field are set before MakeView, the same order as for the
        // other views.
        photo->DSA = &DSA;
        photo->dsa_nr = 1;
        photo->foto_table = u"ev"_s;
        photo->foto_field = field;
        photo->OnAfterEdit = ev;
        photo->MakeView();
        return photo;
    };
    // The guarded pointers turn null when the panel's window deletes the photos, which is what
    // FotoViewView tests before it draws.
    Foto1 = make(p1, u"id_f1"_s);
    Foto2 = make(p2, u"id_f2"_s);
}

void TEV_Harmonogram_PP::FotoViewView()
{
    for (const QPointer<TKVXC_DataViewPhoto>& photo : {Foto1, Foto2})
        if (photo) photo->ViewImage(false, 0);
}
