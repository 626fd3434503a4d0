/*
 * Plain records held by value in fixed arrays, with no behaviour beyond range-checked lookup. A
 * station number is the key that ties them together: the same index reads the station's settings
 * in cfg_sv, its counters and status in SVData and its current order in SVDataCrr. From cfg_sv the
 * path goes on through the stored model number to cfg_model, which holds the settings shared by
 * the stations of that model. Code that shows or evaluates a station therefore starts at station()
 * or modelOf(), tests for nullptr, and then reads the fields directly.
 */
#pragma once

// The production-data link's data model: the station, model, assistant and
// group tables of the MES add-on and its global settings. Every table holds
// rows 0..N (row 0 spare where the numbering starts at 1) and is all zeros,
// false and empty until a loader fills it. "single" fields are float;
// date-times are days since 1899-12-30 in a double.
//
// Numbers read from the configuration (station, model, assistant, group) reach
// a row only through MesRow, which gives nullptr outside the table: a stored
// number out of range is skipped rather than read past the end.

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <memory>

// The row i of a table or of an array inside a record, nullptr outside it.
template <class T, std::size_t N> T* MesRow(std::array<T, N>& table, qint64 i)
{
    // The signed 64-bit index is compared before the cast to size_t; cast first, -1 would turn
    // into a huge positive number. For a table of 513 rows, 512 gives the last row and 513 and -1
    // give nullptr. Row 0 counts as inside, so a result that is not null does not prove that the
    // number is 1 or more.
    return i >= 0 && i < qint64(N) ? &table[std::size_t(i)] : nullptr;
}
// Chosen for a const table, such as the ones station() and modelOf() see, so that a read-only view
// of the data cannot hand out a writable row.
template <class T, std::size_t N> const T* MesRow(const std::array<T, N>& table, qint64 i)
{
    return i >= 0 && i < qint64(N) ? &table[std::size_t(i)] : nullptr;
}

inline constexpr int MesStations = 512;    // rows 0..512, stations from 1
// Lower than MesStations: rows 501..512 exist and MesRow reaches them, but a loop bounded by this
// constant does not visit them.
inline constexpr int MesStationLoop = 500; // whole-table loops run over 1..500
inline constexpr int MesModels = 100;
inline constexpr int MesAssistants = 512;
inline constexpr int MesGroups = 200;
inline constexpr int MesSuperGroups = 12;
inline constexpr int MesStatusRDefs = 400;
inline constexpr int MesKbDefs = 200;

struct TMasterCFG {
    qint32 max_sv = 0;
    qint32 max_sva = 0;
    qint32 max_gk = 0;
    QString stopka;
    QString firma;
    qint32 port_bazowy = 0;
    QString karta1, karta2, karta3;
    quint8 schemat_zmian = 0;
    qint32 mail_mode = 0;
    QString integretor;
    QString projekt_desc;
    QString script;
    bool script_use = false;
    bool orvo_use = false;
    bool orvo_plexa = false;
    QString orvo_path;
    bool csv_use = false;
    QString csv_path;
    bool spec_cpk = false;
    qint32 task_sort = 0;
    float kwh_co2 = 0;
};

struct TSLocalSVCFG {
    bool use_ic = false;
    bool use_mail = false;
    quint8 tex_mode = 0;
    QString tex_mode_str;
    qint32 tex_id = 0;
    quint8 market_mode = 0;
    QString market_mode_str;
    qint32 market_id = 0;
};

struct Tcfg_status_r_def {
    bool use = false;
    qint32 id = 0;
    quint8 sbase = 0;
    QString aName;
    QString sBaseName;
};

struct Tcfg_kb_r_def {
    bool use = false;
    qint32 id = 0;
    QString aName;
};

struct Tcfg_m_Filtry {
    qint32 top_on = 0, top_off = 0, tblokada = 0;
};

struct Tcfg_m_time_mp {
    // Source of the cycle time in the texts: 0 the machine's signal, 1 the model's time_tt, 2 the
    // order's occ. Other values leave the text empty.
    quint8 time_mode = 0;
    // Cycle time in seconds, shown when time_mode is 1.
    float time_tt = 0;
    quint8 mp_mode = 0;
    qint32 mp_krotnosc = 0;
    qint32 mp_time = 0;
    // Code 0..4 for preformance_name: 2, 4, 12 or 30 minutes, or by the cycle time.
    quint8 podstawa_wydajnosci = 0;
    quint8 podstawa_wydajnosci_metoda = 0;
    qint32 podstawa_wydajnosci_px = 0;
    bool czas_cyklu_on_off = false;
    bool ic_use = false;
    quint8 ic_set_mode = 0;
    bool ic_as_pakiet = false;
    qint32 ic_min = 0;
    qint32 ic_limit = 0;
    qint32 motogodziny_mode = 0;
};

struct Tcfg_m_Cykl {
    bool asystent_only = false;
    bool krotnosc_op_disable = false;
    // At 2 the order carries its own number of operations, and TaskParams then adds a line for it.
    quint8 operacja_mode = 0;
    qint32 operacja_cop = 0;
    // How the multiplicity is made up: 0 a fixed 1, 1 the model's krotnosc_kx, 2 the order's
    // krotnosc, 3 the order's value times the configured factor. With 2 on the order and 4 here,
    // mode 3 is shown as "2 x 4 [cfg]".
    quint8 krotnosc_mode = 0;
    float krotnosc_kx = 0;
    qint32 krotnosc_precyzja = 0;
    QString krotnosc_nazwa, krotnosc_szt;
    bool licz_jak_nie_praca = false;
    bool manual_product = false;
    bool manual_product_correct = false;
    qint32 procent_hpb = 0;
};

// The highest slot number, not the count: arrays sized with it take + 1 and hold 25 entries.
// TSVCounters writes 25 as a literal for its status_R arrays, so a change here does not reach
// them.
inline constexpr int MesStatusRSlots = 24; // extended status slots 0..24

struct Tcfg_m_Status {
    quint8 tryb = 0;
    quint8 trybT1 = 0;
    bool useSR = false;
    bool Inputcontroll = false;
    quint8 sr_count = 0;
    // This and the sr_ arrays below it are parallel: one index describes one slot in all of them,
    // so entries have to be moved or cleared together.
    std::array<QString, MesStatusRSlots + 1> sr_name;
    std::array<qint32, MesStatusRSlots + 1> sr_base{};
    std::array<QString, MesStatusRSlots + 1> sr_base_name;
    std::array<QString, MesStatusRSlots + 1> sr_base_name_sh;
    std::array<qint32, MesStatusRSlots + 1> sr_id{};
    std::array<qint32, MesStatusRSlots + 1> sr_input{};
    qint32 sr_pplanowany = 0;
    qint32 sr_praca = 0;
    bool pt_use = false;
    qint32 pt1_mode = 0, pt2_mode = 0;
    QString pt1_name, pt2_name;
    quint8 autostart_mode = 0;
    qint32 autostart_cycle = 0;
    qint32 autostart_time = 0;
    bool app_comment = false;
    bool hpb_pp = false;
};

struct Tcfg_m_braki {
    bool use = false;
    bool use_po = false;
    quint8 braki_mode = 0;
    quint8 odpad_mode = 0;
    bool odpad_use = false;
    qint32 odpad_k_nr = 0;
    qint32 korekta_target = 0;
    bool use_p1 = false;
    bool use_waga = false;
    bool use_kshift = false;
    bool use_ktask = false;
    qint32 kb_pozycji = 0;
    // Parallel to kb_name, with 21 entries each; both have to be filled at the same index.
    std::array<qint32, 21> kb_id{};
    std::array<QString, 21> kb_name;
    bool use_spc = false;
};

// The flags decide which of an order's parameters are shown. VTaskParams tests p_krotnosc and
// p_occ before it adds those rows, while TaskParams writes multiplicity and cycle whatever these
// two say.
struct Tcfg_m_task {
    quint8 use_mode = 0;
    quint8 mode = 0;
    quint8 gen_mode = 0;
    bool zamowienie = false;
    bool task_anysv = false;
    bool p_krotnosc = false;
    bool p_occ = false;
    bool tool = false;
    bool tool_nr = false;
    bool p_gramatura = false;
    bool p_optkrotnosc = false;
    bool p_pakiet = false;
    bool p_nr_detalu = false;
    // Label from the configuration that takes the place of a phrase, so it is free text and
    // TaskParams escapes it before putting it into mini-HTML.
    QString p_nr_detalu_name;
    bool p_nr_code = false;
    QString p_nr_code_name;
    bool p_operacje = false;
    bool p_dui = false;
    bool k_occ = false, k_gram = false, k_target = false, k_krotnosc = false;
    bool k_use = false;
    bool suspend = false;
    bool menager_lock_edit = false;
    bool fp = false;
    bool use_csv = false;
    bool simple_prog = false;
};

struct Tcfg_m_ev {
    bool so_awaria = false;
    qint32 so_awaria_t = 0;
    bool so_pnp = false;
    qint32 so_pnp_t = 0;
    bool wznowienie = false;
    qint32 wznowienie_t = 0;
    bool task_procent = false;
    qint32 task_procent_p = 0;
};

struct Tcfg_m_oee {
    // At 3 the allowed time comes from the order: modep brings out its opt_p and modeu its opt_u,
    // both shown in minutes.
    quint8 modep = 0;
    quint8 modeu = 0;
    qint32 tpz = 0, tpu = 0;
    bool use_cv = false;
    qint32 level1 = 0, level2 = 0;
    bool mp_notloss = false;
    bool pt1_notloss = false;
};

// The market link and the external tool list link share one shape.
struct Tcfg_m_market {
    bool use = false;
    // In the market link, 2 means that the order names its own list, and TaskParams then shows
    // market_lista if it is not 0. Tcfg_m_toolex is an alias and no type of its own, so a field
    // added here appears in both links and overloads cannot tell them apart.
    quint8 mode = 0;
    qint32 id = 0;
};
using Tcfg_m_toolex = Tcfg_m_market;

struct Tcfg_m_andon {
    bool use = false;
    quint8 mode = 0;
    bool use_logistic = false;
    bool use_u1 = false;
    // Replaces the standard name of call state 4, as u2_name does for state 5; left empty, the
    // phrase from the list is used.
    QString u1_name;
    bool use_u2 = false;
    QString u2_name;
    qint32 pz1 = 0, pz2 = 0;
};

struct Tcfg_m_inspekcja_r {
    QString name;
    quint8 clist = 0;
    quint8 cnd = 0;
    quint8 res = 0;
};

struct Tcfg_m_inspekcja {
    bool use = false;
    // Inspection events carry the index of a row here in p1. Valid are 0..12; with another number
    // the event text keeps its heading and shows empty quotes for the name.
    std::array<Tcfg_m_inspekcja_r, 13> icfg;
    QString jkey;
};

struct Tcfg_m_clist {
    bool use = false;
    std::array<QString, 8> name;
    std::array<quint8, 8> mode{};
};

struct TCFGModel {
    QString nazwa;
    bool use = false;
    // Code 0..4 for model_mode_name.
    qint32 tryb = 0;
    Tcfg_m_Filtry filtry;
    Tcfg_m_time_mp Time_mp;
    Tcfg_m_Cykl cykl;
    Tcfg_m_Status status;
    Tcfg_m_braki braki;
    Tcfg_m_task task;
    Tcfg_m_ev evp;
    Tcfg_m_oee oee;
    Tcfg_m_market market;
    Tcfg_m_toolex toolex;
    Tcfg_m_andon andon;
    bool uoperator_use = false;
    bool xxulider_use = false;
    bool uur_use = false;
    bool usetup_use = false;
    quint8 t1_aktywny_kolor = 0;
    bool t1_not_lamp = false;
    bool t1_hide_cykl = false;
    QString t1_cykl_name;
    Tcfg_m_inspekcja inspekcja;
    std::array<Tcfg_m_clist, 3> clist;
    qint32 test1 = 0, test2 = 0, test3 = 0;
    QString str1;
};

struct TCFGSV_FCFG {
    qint32 tryb = 0;
    bool disable_counters = false;
    // At 1 TaskParams stops after the ID, the multiplicity and the cycle time; the order's other
    // parameters are left out.
    quint8 task_use_mode = 0;
    bool use_task = false;
    bool use_task_target = false;
    bool use_braki = false;
    bool use_braki_kb = false;
    bool use_odpad = false;
    bool use_material = false;
    bool use_kwh = false;
    bool use_wydajnosc_cc = false;
    bool use_market = false;
    bool use_andon = false;
    bool use_andon_u1_or_u2 = false;
    bool use_onoff = false;
    bool use_takt = false;
    bool use_power_asystent = false;
    bool wiev_product = false;
    bool use_manual_product = false;
    bool use_manual_product_correct = false;
};

struct Tcfg_sv_in {
    qint32 koncentrator = 0;
    qint32 koncentrator2 = 0;
    qint32 weG = 0;
    // Marks the main input as negated, which MiniconfigInfo adds as a word after the input number.
    bool not_weG = false;
    qint32 weA = 0, weB = 0, weC = 0, weD = 0;
    bool not_weABCD = false;
    qint32 an1 = 0, an2 = 0, an3 = 0, an4 = 0, an5 = 0, anR = 0;
    qint32 pt1 = 0, pt2 = 0;
    bool pt1n = false, pt2n = false;
};

// Values a station can set in place of its model's. For krotnosc_kx TaskParams takes 0 as "not
// set" and falls back to the model, so a factor of 0 cannot be expressed here.
struct Tcfg_sv_moverload {
    qint32 top_on = 0, top_off = 0, tblokada = 0;
    qint32 operacja_cop = 0;
    float krotnosc_kx = 0;
    float time_tt = 0;
    qint32 mp_krotnosc = 0;
    qint32 mp_time = 0;
    qint32 azc = 0;
};

struct TAsTrendR {
    quint8 mode = 0;
    bool use = false;
    qint32 nrsv = 0;
    qint32 nras = 0;
};

struct Tcfg_sv_mail {
    quint8 mode = 0;
    quint8 lista = 0;
};

struct Tcfg_sv_orvo {
    bool use = false;
    qint32 mid = 0;
    bool motogodziny = false;
    bool za_comments = false;
    bool za_status = false;
    bool za_andon = false;
    bool panel_za = false;
};

struct TCFGSV {
    // Row number in cfg_model. The default 0 is a row that exists, so a station without a model
    // resolves to the spare row and its empty settings, not to nullptr.
    qint32 model = 0;
    TCFGSV_FCFG FC;
    bool use = false;
    QString nazwa;
    QString opis;
    QString nazwaA;
    quint8 kategoria = 0;
    Tcfg_sv_in we;
    Tcfg_sv_moverload modelov;
    bool icon_use = false;
    quint8 icon_nr = 0;
    bool use_a_kwh = false;
    bool use_a_defect = false;
    std::array<TAsTrendR, 3> ast; // trends 1 and 2; index 0 unused
    bool mail_use = false;
    bool mail_onoff = false;
    std::array<Tcfg_sv_mail, 4> mail;
    Tcfg_sv_orvo orvo;
    qint32 kontener_as = 0;
    quint8 sgnr = 0;
};

struct TcfgAS_onoff {
    bool use = false;
    QString name;
};

struct TcfgAS {
    bool use = false;
    qint32 sv = 0;
    // Code 0..8 for asystent_typ. An unfilled row holds 0, which is a real type, so the type name
    // alone does not show that the assistant is in use.
    qint32 mode = 0;
    QString nazwa;
    qint32 koncentrator = 0;
    qint32 weG = 0;
    bool not_weG = false;
    qint32 top_on = 0, top_off = 0, tblokada = 0;
    bool sql = false;
    float kx = 0;
    float pkwh = 0;
    bool kwin_use = false;
    qint32 kwin_time = 0;
    bool kb_use = false;
    qint32 kb_nr = 0;
    bool btarget = false, bkrotnosc = false;
    qint32 kb_kx = 0;
    quint8 pc_mode = 0;
    float pc_gx = 0;
    std::array<TcfgAS_onoff, 2> onoff;
    bool onoff_rw = false;
    qint32 st_nr = 0;
    quint8 st_imode = 0;
};

struct TcfgGrupaSV {
    qint32 id = 0;
    QString nazwa;
    quint8 kategoria = 0;
    bool brk = false;
};

struct TcfgGrupa {
    bool use = false;
    QString nazwa;
    std::array<TcfgGrupaSV, 201> lsv;
    bool plan_use = false;
    QString plan_key;
    QString plan_color_str;
};

struct TcfgGrupaSG {
    QString nazwa;
    std::array<quint16, MesStations + 1> lsv{};
    qint32 lc = 0;
};

struct TSVCounters {
    std::array<qint32, 13> status_times{};
    // The counts are quint16 and wrap from 65535 to 0, unlike the 32-bit times beside them.
    std::array<quint16, 11> status_counts{};
    std::array<qint32, 25> status_R_times{};
    std::array<quint16, 25> status_R_counts{};
    std::array<qint32, 15> dt_i{};
    std::array<quint16, 5> dt_w{};
    std::array<double, 5> dt_d{};
    std::array<float, 10> dt_s{};
};

struct TSVDT {
    // Differences between these fields are in days: 0.5 is 12 hours, or 43200 seconds after
    // multiplying by 86400.
    double tev = 0, tevoff = 0, tevstatus = 0, olddata = 0, tevzlecenie_end = 0, tevptn = 0, tevandon = 0,
           tevalert = 0, tev_ostatnia_awaria = 0, tevpower = 0, tev_cpakiet = 0, tev_rezerwa3 = 0,
           tev_rezerwa4 = 0;
};

struct TSVDataRec {
    quint8 NrStatus = 0;
    quint8 NrStatusR = 0;
    std::array<TSVCounters, 7> ct;
    // Indexed from 0, while the market's own components k are indexed from 1: component 3 has its
    // level in markets[2] and its alarm in k[3]. Looked up through MesRow with nrk - 1, component
    // 0 becomes -1 and gives nullptr.
    std::array<qint32, 10> markets{}; // levels of market components 1..10
    TSVCounters delta, b24_delta;
    TSVDT svDT;
    // Call state 0..5, the number that Andon_namev turns into a name; 4 and 5 can be renamed in
    // the model.
    quint8 Andon_status = 0;
    qint32 wydajnosc = 0, CzasCyklu = 0, lp_przezbrajanie = 0, lp_ustawianie = 0;
    quint8 flag_end_task = 0, inspection_status = 0, flag_r2 = 0, flag_r3 = 0;
    bool tool_instal = false, isPower = false, rb3 = false, fb4 = false;
    qint32 last_aw_time = 0, last_tool_id = 0, ir3 = 0, ir4 = 0, orvo1 = 0, orvo2 = 0, AndonUserId = 0;
};

struct TMesTaskRec {
    qint32 id = 0;
    QString id_ean;
    double change = 0;
    qint32 sv = 0;
    QString nazwa;
    double plan_end_time = 0;
    QString product_name, product_name_r;
    qint32 product_id = 0;
    quint8 product_mode = 0;
    QString snote;
    qint32 tool_id = 0;
    QString tool_name, tool_name_r;
    // The _start fields keep the value the order began with, next to the one in force now.
    // TaskParams shows both when they differ, so a change made to the running order must leave the
    // _start field alone.
    qint32 target = 0, target_start = 0;
    float krotnosc = 0;
    qint32 operacje = 0;
    float krotnosc_start = 0;
    float occ = 0, occ_start = 0;
    qint32 owyd = 0;
    float pakiet = 0;
    float gramatura = 0, gramatura_start = 0;
    qint32 opt_p = 0, opt_u = 0, opt_kr = 0;
    // In hundredths: 250 is shown as 2.50.
    qint32 dui = 0;
    QString detal_nr, program_nr;
    qint32 id_kp = 0;
    QString technologia;
    // 0 means that the order has no list; the same holds for toolex_lista.
    qint32 market_lista = 0;
    QString market_lista_name;
    qint32 toolex_lista = 0;
    QString toolex_lista_name;
    qint32 id_opp = 0;
    bool ki_use = false;
    // At 0 the order was not resumed as far as the texts go: neither this number nor resume_dt is
    // shown.
    qint32 resume_no = 0;
    double resume_dt = 0;
    quint8 status = 0;
    double start = 0, stop = 0;
    bool spc = false;
};

struct TSVDataCrrUR {
    qint32 id = 0;
    double change = 0;
    QString asStr;
};

struct TSVDataCrr {
    std::array<TSVDataCrrUR, 4> UUser;
    TMesTaskRec Task;
};

struct TSVCyklParams {
    float czas_cyklu = 0;
    qint32 czas_mp = 0;
    qint32 podstawa_wydajnosc = 0;
    float kx = 0;
    qint32 op = 0;
    QString simple_info;
    qint32 ccyklum = 0;
    qint32 czas_np = 0;
    qint32 czas_nu = 0;
};

// Indexing by station number itself, without subtracting 1, is what lets one nrsv address every
// table built on this type.
template <class T> using MesStationTable = std::array<T, MesStations + 1>;

// The link's tables, one process-wide instance (mesBase) made at start-up.
struct TMesBase {
    TMasterCFG masterCFG;
    quint8 application_mode = 0;
    MesStationTable<TSLocalSVCFG> LocalSVCFG;
    std::array<Tcfg_status_r_def, MesStatusRDefs + 1> Cfg_StatusR_def;
    std::array<Tcfg_kb_r_def, MesKbDefs + 1> Cfg_KB_def;
    std::array<TCFGModel, MesModels + 1> cfg_model;
    MesStationTable<TCFGSV> cfg_sv;
    std::array<TcfgAS, MesAssistants + 1> cfg_as;
    std::array<TcfgGrupa, MesGroups + 1> cfg_grupa;
    std::array<TcfgGrupaSG, MesSuperGroups + 1> cfg_grupaSG;
    // Each row holds nine TSVCounters (seven in ct, then delta and b24_delta), which over 513 rows
    // comes to more than a megabyte. TMesBase therefore belongs on the heap, where mesBase keeps
    // it, and not on a thread's stack.
    MesStationTable<TSVDataRec> SVData;
    MesStationTable<QString> svData_last_aw_comment;
    MesStationTable<QString> svData_last_andon_comment;
    MesStationTable<TSVDataCrr> SVDataCrr;
    MesStationTable<TSVCyklParams> SVCyklParams;
    QString sql_wait_reports_text;
    QString sql_time_reports_text;

    // The station's configuration and the model it names; nullptr when either
    // number lies outside its table.
    const TCFGSV* station(qint64 nrsv) const { return MesRow(cfg_sv, nrsv); }
    // Neither lookup tests the use flags, so the result says only that the rows exist. A caller
    // that needs a configured station has to check use itself.
    const TCFGModel* modelOf(qint64 nrsv) const;
};

// The functions that read the tables dereference this pointer without a null test, so it has to be
// set before the first of them runs.
extern std::unique_ptr<TMesBase> mesBase;
