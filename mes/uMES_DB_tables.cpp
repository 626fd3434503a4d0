/*
 * Copies station settings, current orders, users and markets from the database into the in-memory
 * tables of mesBase and Market_tools, and inserts waiting tasks. GetSV is the central step: it
 * reads a station's row, has the cycle parameters calculated from it, then adjusts the
 * multiplicity and adds the list names. GetAllMarkets works from ids that GetLocalSVSets and GetSV
 * have stored, so it needs both to have run first. The reads return before changing a table when
 * the query fails, so the earlier data stays.
 */
#include "MesDbRead.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "uMARKET_tool.h"
#include "uMES_DB.h"
#include "uMES_DB_TUTable.h"
#include "uMES_Status.h"
#include "util/DateTimeValue.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// How a station takes its tool list and its market, in the station lists.
void linkModeText(quint8 mode, QString& text)
{
    // The labels say that the station does not handle the list, takes it by machine, or takes it
    // by product. A mode of 3 or more leaves text as it was.
    static const QString names[] = {u"Nie obsługuje"_s, u"do maszyny"_s, u"do produktu"_s};
    if (mode < 3) text = names[mode];
}

QString userName(int id)
{
    // The user table may not exist yet; the name is then empty instead of the call failing.
    return MES_DB_TUTable ? MES_DB_TUTable->FindUserAsString(id) : QString();
}

void readUser(TSVDataCrrUR& u, const MesRecord& r, const QString& idColumn, const QString& changeColumn)
{
    u.id = r.i(idColumn);
    u.change = r.dt(changeColumn);
    u.asStr = userName(u.id);
}

// A station that takes no orders works on none: whatever the row holds.
void resetOrder(TMesTaskRec& t)
{
    // Taken once so that change and resume_dt hold exactly the same moment.
    const double now = TDateTime::now().days();
    // Id 0 is what marks "no order" for the calculation of the cycle parameters.
    t.id = 0;
    t.change = now;
    t.nazwa = t.product_name = t.product_name_r = t.tool_name = t.tool_name_r = QString();
    t.detal_nr = t.program_nr = t.snote = QString();
    t.product_id = t.tool_id = t.target = t.target_start = 0;
    t.krotnosc = t.krotnosc_start = t.pakiet = t.gramatura = 0;
    t.opt_p = t.opt_u = t.opt_kr = t.toolex_lista = t.market_lista = t.resume_no = 0;
    // Operations and cycle times fall back to 1 instead of 0 because they are counts and factors
    // in the cycle calculation.
    t.operacje = 1;
    t.occ = t.occ_start = 1.0f;
    t.ki_use = t.spc = false;
    t.resume_dt = now;
}

void readOrder(TMesTaskRec& t, const MesRecord& r)
{
    t.id = r.i(u"task_id"_s);
    t.change = r.dt(u"task_change"_s);
    t.nazwa = r.s(u"task_name"_s);
    t.product_name = r.s(u"task_p_name"_s);
    t.product_name_r = r.s(u"task_p_name_r"_s);
    t.product_id = r.i(u"task_p_id"_s);
    t.tool_id = r.i(u"task_tool_id"_s);
    t.tool_name = r.s(u"task_tool_name"_s);
    t.tool_name_r = r.s(u"task_tool_name_r"_s);
    t.target = r.i(u"task_target"_s);
    t.target_start = r.i(u"task_target_start"_s);
    t.krotnosc = float(r.f(u"task_kr"_s));
    t.snote = r.s(u"task_snote"_s);
    // Any non-zero number sets this flag, and likewise ki_use below, whereas the switches of
    // sv_cfg must be exactly 1.
    t.spc = r.i(u"task_spcu"_s) != 0;
    t.krotnosc_start = float(r.f(u"task_kr_start"_s));
    t.operacje = r.i(u"task_op"_s);
    t.occ = float(r.f(u"task_occ"_s));
    t.occ_start = float(r.f(u"task_occ_start"_s));
    t.pakiet = float(r.f(u"task_pakiet"_s));
    t.gramatura = float(r.f(u"task_gram"_s));
    t.opt_p = r.i(u"task_opt_p"_s);
    t.opt_u = r.i(u"task_opt_u"_s);
    t.opt_kr = r.i(u"task_opt_kr"_s);
    t.ki_use = r.i(u"task_ki_use"_s) != 0;
    t.toolex_lista = r.i(u"task_texp_list"_s);
    t.market_lista = r.i(u"task_market_list"_s);
    t.resume_no = r.i(u"task_resume_no"_s);
    t.resume_dt = r.dt(u"task_resume_dt"_s);
    t.detal_nr = r.s(u"task_detail_nr"_s);
    t.program_nr = r.s(u"task_code_nr"_s);
    t.dui = r.i(u"task_dui"_s);
}

} // namespace

int TMES_CLient_DB::InsertTaskIntoTW(const TMesTaskRec& tr, quint8 mode)
{
    // Without a connection the result is -1 and no message appears; a failed insert also gives a
    // negative result, but shows one.
    if (!IBQ) return -1;
    const QString sql =
        u" insert into TASK_WAITING ( ID_OPP, SV, STATUS, MODE, TORDER, TUSED, THIDE, TPLAN, NAME, PRODUCT, "
        u"PRODUCT_M, \n"
        u" PRODUCT_ID, SNOTE, OP_ID, TOOL_ID, TARGET, KR,OP, OCC, OWYD, PAKIET, GRAM, OPT_P, OPT_U, OPT_KR, "
        u"DETAIL_NR, CODE_NR,TECHNOLOGY) \n"
        u" values ( 0, :SV, 0, :MODE, 0, 0, 0, :TPLAN, :NAME, :PRODUCT, :PRODUCT_M, :PRODUCT_ID,  \n"
        u" :SNOTE, :OP_ID, :TOOL_ID, :TARGET, :KR,:OP, :OCC, :OWYD, :PAKIET, :GRAM, :OPT_P, :OPT_U, :OPT_KR, "
        u":DETAIL_NR, :CODE_NR,:TECHNOLOGY)  "_s;
    // The values are matched to the placeholders by position, so this list must keep the order of
    // the names in the values clause, from :SV to :TECHNOLOGY. A new column needs its placeholder
    // and its value at the same place. OP_ID is filled from KVX->USR->CU.id and not from tr.
    const int id = myFib->InsertReturningID(*IBQ, sql,
                                            {tr.sv,
                                             mode,
                                             TDateTime(tr.plan_end_time).toQDateTime(),
                                             tr.nazwa,
                                             tr.product_name,
                                             tr.product_mode,
                                             tr.product_id,
                                             tr.snote,
                                             KVX->USR->CU.id,
                                             tr.tool_id,
                                             tr.target,
                                             tr.krotnosc,
                                             tr.operacje,
                                             tr.occ,
                                             tr.owyd,
                                             tr.pakiet,
                                             tr.gramatura,
                                             tr.opt_p,
                                             tr.opt_u,
                                             tr.opt_kr,
                                             tr.detal_nr,
                                             tr.program_nr,
                                             tr.technologia});
    if (id < 0) myFib->ShowSaveFailure();
    return id;
}

bool TMES_CRR_DB::GetLocalSVSets()
{
    if (!IBQ) return false;
    const auto rows = MesReadRows(*IBQ, u"select id, e_ic, e_mail, te_id, mk_id from sv_cfg"_s, {});
    if (!rows) return false;
    for (const MesRecord& r : *rows) {
        const int id = r.i(u"id"_s);
        TSLocalSVCFG* local = id == 0 ? nullptr : MesRow(mesBase->LocalSVCFG, id);
        if (!local) continue; // row 0 is spare; a number beyond the table names no station
        // Only the value 1 switches these on; 0 and any other number count as off.
        local->use_ic = r.i(u"e_ic"_s) == 1;
        local->use_mail = r.i(u"e_mail"_s) == 1;
        local->tex_id = r.i(u"te_id"_s);
        local->market_id = r.i(u"mk_id"_s);
        // The ids come from the row but the modes from the station's model. A station without a
        // model gets its new ids and keeps the modes and labels it had.
        if (const TCFGModel* m = mesBase->modelOf(id)) {
            local->tex_mode = m->toolex.mode;
            linkModeText(local->tex_mode, local->tex_mode_str);
            local->market_mode = m->market.mode;
            linkModeText(local->market_mode, local->market_mode_str);
        }
    }
    return true;
}

void TMES_CRR_DB::GetAllMarkets()
{
    for (int n = 1; n <= MesStationLoop; ++n) {
        const TCFGModel* m = mesBase->modelOf(n);
        if (!mesBase->cfg_sv[size_t(n)].use || !m) continue;
        int id = 0;
        // Mode 1 takes the market set for the station, mode 2 the one named by its current order.
        // In other modes the loop moves on and the stored market is not touched.
        if (m->market.mode == 1)
            id = mesBase->LocalSVCFG[size_t(n)].market_id;
        else if (m->market.mode == 2)
            id = mesBase->SVDataCrr[size_t(n)].Task.market_lista;
        else
            continue;
        // An id of 0 means that no market is chosen, for example an order with market_lista 0 in
        // mode 2. The market is then marked unused without a query; its name and components stay
        // in memory, so readers must check use first.
        if (id != 0) {
            GetMarketByID(n, id);
        } else {
            TMarketCrr& market = Market_tools->market_crr[size_t(n)];
            market.id = 0;
            market.use = false;
        }
    }
}

bool TMES_CRR_DB::GetMarketByID(int nrsv, int idd)
{
    TMarketCrr* market = Market_tools ? MesRow(Market_tools->market_crr, nrsv) : nullptr;
    if (!IBQ || !market) return false;
    const auto rows = MesReadRows(*IBQ, u"select * from markets where id = :id "_s, {idd}, 1);
    if (!rows) return false;
    // A query that finds no row is not a failure: the empty record is copied over the old market,
    // so a deleted market does not live on in memory.
    const MesRecord r = rows->isEmpty() ? MesRecord() : rows->first();
    market->id = r.i(u"id"_s);
    market->use = market->id != 0;
    market->name = r.s(u"name"_s);
    for (int n = 1; n <= TMarket_tools::Components; ++n) {
        // The column names are built from the component number: component 2 is read from k2name,
        // k2start, k2a and k2p.
        const QString k = u"k"_s + QString::number(n);
        Tmarket_rec& c = market->k[size_t(n)];
        c.name = r.s(k + u"name"_s);
        // A component counts as used when it has a name, whatever its amounts are.
        c.use = !c.name.isEmpty();
        c.start = r.i(k + u"start"_s);
        c.alarm = r.i(k + u"a"_s);
        c.onCycle = r.i(k + u"p"_s);
    }
    return true;
}

void TMES_CRR_DB::GetAllSV()
{
    // Station numbers start at 1. The result of GetSV is ignored, so one station that cannot be
    // read keeps its old data and the others are still refreshed.
    for (int n = 1; n <= MesStationLoop; ++n)
        if (mesBase->cfg_sv[size_t(n)].use) GetSV(n);
}

bool TMES_CRR_DB::GetSV(int nrsv)
{
    const TCFGModel* m = mesBase->modelOf(nrsv);
    if (!IBQ || !m) return false;
    const auto rows = MesReadRows(*IBQ, u"select * from sv_crr where id = :id "_s, {nrsv}, 1);
    if (!rows) return false;
    // A station without a row goes on with an empty record, so that the previous order and users
    // do not remain.
    const MesRecord r = rows->isEmpty() ? MesRecord() : rows->first();

    TSVDataCrr& crr = mesBase->SVDataCrr[size_t(nrsv)];
    // When the model has no operator, slot 0 loses its id and name, whatever the row holds. Slots
    // 2 and 3 below are read for every model, and slot 1 is not written here.
    if (m->uoperator_use) {
        readUser(crr.UUser[0], r, u"uop_id"_s, u"uop_change"_s);
    } else {
        crr.UUser[0].id = 0;
        crr.UUser[0].asStr.clear();
    }
    readUser(crr.UUser[2], r, u"uur_id"_s, u"uur_change"_s);
    readUser(crr.UUser[3], r, u"usetup_id"_s, u"usetup_change"_s);
    TMesTaskRec& task = crr.Task;
    // This must come before Calc, which reads the order from the same Task.
    if (m->task.use_mode == 2)
        resetOrder(task);
    else
        readOrder(task, r);

    // The cycle parameters see the multiplicity as read.
    if (MesTool) MesTool->SVPAramsCalc.Calc(nrsv);
    // From here on only the displayed order changes, since the cycle parameters are already set.
    // With 4 read from the row and a krotnosc_kx of 2, mode 0 stores 1 and mode 1 stores 2; other
    // modes keep the 4.
    if (m->cykl.krotnosc_mode == 0) task.krotnosc = task.krotnosc_start = 1.0f;
    if (m->cykl.krotnosc_mode == 1) task.krotnosc = task.krotnosc_start = m->cykl.krotnosc_kx;

    if (task.toolex_lista != 0)
        task.toolex_lista_name = myFib->GetString(*IBQ, task.toolex_lista, u"TOOLEX_G"_s, u"name"_s);
    if (task.market_lista != 0)
        task.market_lista_name = myFib->GetString(*IBQ, task.market_lista, u"MARKETS"_s, u"name"_s);
    ibq_TT->rollback(); // the name reads leave their transaction open
    return true;
}
