// The mapping of the configuration text into the link's tables: section by
// section, each key with its default, and the fields derived from them.

#include "MesDbRead.h"
#include "uMES_BASE.h"
#include "uMES_DB_CFG.h"
#include "uMES_Status.h"
#include "uMes_shift.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The keys of one section, read as the add-on's ini reader reads them.
class SectionReader {
public:
    SectionReader(const IniFile& ini, const QString& section) : m_ini(ini), m_section(section) {}

    int i(const QString& key, int def) const { return m_ini.readInteger(m_section, key, def); }
    // A byte field keeps the low 8 bits of the number.
    quint8 u8(const QString& key, int def) const { return quint8(i(key, def) & 0xFF); }
    bool b(const QString& key, bool def) const { return m_ini.readBool(m_section, key, def); }
    // Decimals with '.' only, as the add-on writes them.
    float f(const QString& key, double def) const
    {
        bool ok = false;
        // Read without a default, so a missing key and an unreadable number both fail the
        // conversion and end in def: "0.5" gives 0.5, while "0,5" gives the default.
        const double v = m_ini.readString(m_section, key).toDouble(&ok);
        return float(ok ? v : def);
    }
    QString s(const QString& key, const QString& def = {}) const
    {
        return m_ini.readString(m_section, key, def);
    }

private:
    // Held by reference, so the ini must outlive the reader. The section name is copied, since
    // callers pass temporaries.
    const IniFile& m_ini;
    QString m_section;
};

QString numbered(const QString& prefix, int n)
{
    // Builds the numbered keys and section names: "id" and 3 give "id3", "M" and 12 give "M12".
    return prefix + QString::number(n);
}

TMesBase& base()
{
    // mesBase must be set before LoadAllData runs, as the loaders write through this reference.
    return *mesBase;
}

void loadGlobal(const IniFile& ini)
{
    // Has to run before the stations are loaded, because loadStation reads orvo_use from here.
    TMasterCFG& c = base().masterCFG;
    const SectionReader r(ini, u"gbl"_s);
    c.stopka = r.s(u"stopka"_s);
    c.firma = r.s(u"fma"_s);
    c.port_bazowy = r.i(u"tcp"_s, 7500);
    c.karta1 = r.s(u"ki1"_s, u"karta 1"_s);
    c.karta2 = r.s(u"ki2"_s, u"karta 2"_s);
    c.karta3 = r.s(u"ki3"_s, u"karta 3"_s);
    c.integretor = r.s(u"p_dev"_s);
    c.projekt_desc = r.s(u"p_desc"_s);
    c.orvo_use = r.b(u"orvou"_s, false);
    c.orvo_plexa = r.b(u"orvoplexa"_s, true);
    c.orvo_path = r.s(u"orvop"_s);
    // Use without a path is turned off, whatever the key says. ConnectORVO then returns true
    // without linking, and loadStation leaves orvo.use false for every station.
    if (c.orvo_path.isEmpty()) c.orvo_use = false;
    c.schemat_zmian = r.u8(u"shift"_s, 0);
    // The shift object may not exist yet; the scheme number is then only kept in masterCFG.
    if (mes_shift) mes_shift->SetDef(c.schemat_zmian);
    c.spec_cpk = r.b(u"spec_cpk"_s, false);
    c.task_sort = r.i(u"zsort"_s, 0);
    c.kwh_co2 = r.f(u"co2"_s, 0.68);
}

void loadStatusDefinitions(const IniFile& ini)
{
    // Slots are numbered from 1, like their keys, and an id of 0 defines nothing. The models copy
    // names and bases from this table, so it has to be filled before loadModels.
    const SectionReader r(ini, u"dsr"_s);
    for (int n = 1; n <= MesStatusRDefs; ++n) {
        const int id = r.i(numbered(u"id"_s, n), 0);
        if (id == 0) continue;
        Tcfg_status_r_def& d = base().Cfg_StatusR_def[size_t(n)];
        d.use = true;
        d.id = id;
        d.sbase = r.u8(numbered(u"sb"_s, n), 0);
        // Without MesTool the base name stays empty, while the number in sbase is kept.
        d.sBaseName = MesTool ? MesTool->Status.GetName(d.sbase, true) : QString();
        d.aName = r.s(numbered(u"n"_s, n));
    }
}

void loadDefectClasses(const IniFile& ini)
{
    // Read before the models as well, because loadDefectSlots copies the class names into each of
    // them.
    const SectionReader r(ini, u"dkb"_s);
    for (int n = 1; n <= MesKbDefs; ++n) {
        const int id = r.i(numbered(u"id"_s, n), 0);
        if (id == 0) continue;
        Tcfg_kb_r_def& d = base().Cfg_KB_def[size_t(n)];
        d.use = true;
        d.id = id;
        d.aName = r.s(numbered(u"n"_s, n));
    }
}

const Tcfg_status_r_def* statusDefinition(int id)
{
    // Searches by id, not by slot number: id 40 may well sit in slot 2. If two slots carry the
    // same id, the lower slot wins; an id not defined gives null.
    for (int n = 1; n <= MesStatusRDefs; ++n) {
        const Tcfg_status_r_def& d = base().Cfg_StatusR_def[size_t(n)];
        if (d.use && d.id == id) return &d;
    }
    return nullptr;
}

const Tcfg_kb_r_def* defectClass(int id)
{
    for (int n = 1; n <= MesKbDefs; ++n) {
        const Tcfg_kb_r_def& d = base().Cfg_KB_def[size_t(n)];
        if (d.use && d.id == id) return &d;
    }
    return nullptr;
}

void loadExtendedStatuses(const SectionReader& r, Tcfg_m_Status& st)
{
    int count = 0;
    // The slots run from 0 to MesStatusRSlots inclusive, so the arrays need one entry more than
    // that constant.
    for (int q = 0; q <= MesStatusRSlots; ++q) {
        const int id = r.i(numbered(u"sri"_s, q), 0);
        const int input = r.i(numbered(u"srin"_s, q), 0);
        const size_t slot = size_t(q);
        if (id == 0) {
            // Only the id marks a slot as empty; the name, base and input fields are not cleared,
            // so readers must test sr_id first.
            st.sr_id[slot] = 0;
            continue;
        }
        // Counts the filled slots and is not the last index: ids in slots 0 and 3 alone give
        // sr_count 2, so a loop that stops at the count would miss slot 3.
        ++count;
        // An id with no definition still takes its slot and is counted, with empty names and base
        // 0.
        const Tcfg_status_r_def* d = statusDefinition(id);
        st.sr_id[slot] = id;
        st.sr_name[slot] = d ? d->aName : QString();
        st.sr_base_name[slot] = d ? d->sBaseName : QString();
        st.sr_base[slot] = d ? d->sbase : 0;
        // Looks up the prefix from sr_base, so it must follow the line that sets it.
        st.sr_base_name_sh[slot] = MesTool ? MesTool->Status.GetPrefix(st.sr_base[slot]) : QString();
        st.sr_input[slot] = input;
    }
    st.sr_count = quint8(count);
}

void loadDefectSlots(const SectionReader& r, Tcfg_m_braki& br)
{
    int count = 0;
    for (int q = 0; q <= 19; ++q) {
        const int id = r.i(numbered(u"kbid"_s, q), 0);
        const size_t slot = size_t(q);
        // Stored before the test, so a slot that lost its key is reset to 0. As with the extended
        // statuses, kb_pozycji counts the filled slots, gaps left out, and an unknown class is
        // kept with an empty name.
        br.kb_id[slot] = id;
        if (id == 0) continue;
        ++count;
        const Tcfg_kb_r_def* d = defectClass(id);
        br.kb_name[slot] = d ? d->aName : QString();
    }
    br.kb_pozycji = count;
}

void loadMachineModel(const SectionReader& r, TCFGModel& m)
{
    // The blocks below depend on their order: the task block derives flags from the time and cycle
    // settings, so Time_mp and cykl must be complete before it.
    m.filtry.top_on = r.i(u"fton"_s, 0);
    m.filtry.top_off = r.i(u"ftof"_s, 0);
    m.filtry.tblokada = r.i(u"ftb"_s, 0);

    Tcfg_m_time_mp& t = m.Time_mp;
    t.time_mode = r.u8(u"timemode"_s, 0);
    t.time_tt = r.f(u"timett"_s, 1.0);
    t.mp_mode = r.u8(u"mpmode"_s, 0);
    t.mp_krotnosc = r.i(u"mpk"_s, 1);
    t.mp_time = r.i(u"mptime"_s, 1);
    t.motogodziny_mode = r.i(u"mtg"_s, 0);
    t.podstawa_wydajnosci = r.u8(u"pwyd"_s, 1);
    // Follows time_mode and has no key of its own. Mode 0 sets this flag and clears ic_as_pakiet;
    // any other mode does the reverse.
    t.czas_cyklu_on_off = t.time_mode == 0;
    t.podstawa_wydajnosci_metoda = r.u8(u"ppwyd"_s, 0);
    t.podstawa_wydajnosci_px = r.i(u"pxtime"_s, 0);
    t.ic_use = r.b(u"ice"_s, false);
    t.ic_set_mode = 0;
    t.ic_as_pakiet = t.time_mode != 0;
    t.ic_min = r.i(u"icmin"_s, 30);
    t.ic_limit = r.i(u"iclim"_s, 5);

    Tcfg_m_Cykl& c = m.cykl;
    c.krotnosc_op_disable = r.b(u"kodis"_s, false);
    // With kodis set, the mode keys are not even read and neutral values are forced. The task
    // block then finds both modes at 0, so p_krotnosc and p_operacje come out false.
    if (c.krotnosc_op_disable) {
        c.operacja_mode = 0;
        c.licz_jak_nie_praca = false;
        c.krotnosc_mode = 0;
        c.krotnosc_kx = 1.0f;
        c.asystent_only = false;
    } else {
        c.asystent_only = r.b(u"kras"_s, false);
        c.operacja_mode = r.u8(u"opmode"_s, 0);
        c.operacja_cop = r.i(u"opcop"_s, 1);
        c.licz_jak_nie_praca = r.b(u"licznp"_s, false);
        c.krotnosc_mode = r.u8(u"krmode"_s, 0);
        c.krotnosc_kx = r.f(u"krkx"_s, 1.0);
        c.krotnosc_precyzja = r.i(u"krprec"_s, 0);
    }
    // Read outside the branch on purpose of its use in deriveStationFlags, where manual product
    // can keep wiev_product on although the counters are disabled.
    c.manual_product = r.b(u"kr_man"_s, false);
    c.manual_product_correct = r.b(u"kr_man_c"_s, false);
    c.procent_hpb = r.i(u"hpb"_s, 95);

    Tcfg_m_Status& st = m.status;
    st.hpb_pp = r.b(u"hpbpp"_s, false);
    st.tryb = r.u8(u"stmode"_s, 0);
    // The two flags overlap: tryb 2, 8 and 10 set only useSR, 3 to 5 only Inputcontroll, 6 and 7
    // both, and 0, 1 and 9 neither.
    st.useSR = st.tryb == 2 || st.tryb == 6 || st.tryb == 7 || st.tryb == 8 || st.tryb == 10;
    st.Inputcontroll = st.tryb >= 3 && st.tryb <= 7;
    st.app_comment = r.b(u"stcmt"_s, false);
    st.pt1_mode = r.i(u"pt1"_s, 0);
    st.pt1_name = r.s(u"pt1n"_s, u"Pt1"_s);
    st.pt2_mode = r.i(u"pt2"_s, 0);
    st.pt2_name = r.s(u"pt2n"_s, u"Pt2"_s);
    // One input with a non-zero mode is enough; the names play no part.
    st.pt_use = st.pt1_mode != 0 || st.pt2_mode != 0;
    st.sr_pplanowany = r.i(u"srpp"_s, 0);
    st.sr_praca = r.i(u"srwk"_s, 0);
    st.autostart_mode = r.u8(u"sazm"_s, 0);
    st.autostart_cycle = r.i(u"sazc"_s, 5);
    st.autostart_time = r.i(u"sazct"_s, 60);
    loadExtendedStatuses(r, st);

    m.uoperator_use = r.b(u"uuop"_s, true);
    m.uur_use = r.b(u"uuur"_s, false);
    m.usetup_use = r.b(u"uuset"_s, false);

    Tcfg_m_braki& br = m.braki;
    br.braki_mode = r.u8(u"brakm"_s, 2);
    br.odpad_mode = r.u8(u"brako"_s, 0);
    br.odpad_k_nr = r.i(u"brakonr"_s, 0);
    br.korekta_target = r.i(u"brakt"_s, 0);
    br.use_p1 = r.b(u"brakp1"_s, false);
    br.use_waga = r.b(u"brakw"_s, false);
    br.use_kshift = r.b(u"brakks"_s, false);
    br.use_ktask = r.b(u"brakkz"_s, false);
    // With no keys at all braki_mode is 2 and odpad_mode 0, so use and use_po are true and
    // odpad_use is false. With braki_mode 1, use_po needs odpad_mode 2.
    br.use = br.braki_mode != 0 || br.odpad_mode != 0;
    br.odpad_use = br.odpad_mode != 0;
    br.use_po = br.braki_mode > 1 || br.odpad_mode == 2;
    loadDefectSlots(r, br);
    br.use_spc = r.b(u"spc"_s, true);

    Tcfg_m_task& tk = m.task;
    tk.use_mode = r.u8(u"tumode"_s, 0);
    // The keys below count only for use_mode 0. With any other value they are left unread, and
    // deriveStationFlags keeps use_task off.
    if (tk.use_mode == 0) {
        tk.mode = r.u8(u"tkmode"_s, 0);
        tk.gen_mode = r.u8(u"tkgen"_s, 0);
        tk.zamowienie = r.b(u"tktarget"_s, true);
        tk.tool = r.b(u"tktool"_s, true);
        tk.tool_nr = r.b(u"tkntool"_s, true);
        tk.task_anysv = r.b(u"tkmdz"_s, false);
        tk.p_gramatura = r.b(u"tkgr"_s, false);
        tk.p_pakiet = r.b(u"tkpak"_s, true);
        tk.p_optkrotnosc = r.b(u"tkok"_s, false);
        tk.p_nr_detalu = r.b(u"tknd"_s, false);
        tk.p_nr_detalu_name = r.s(u"tknnd"_s, u"Numer detalu"_s);
        tk.p_nr_code = r.b(u"tkcode"_s, false);
        tk.p_nr_code_name = r.s(u"tkncode"_s, u"Numer programu"_s);
        // These three have no keys; they repeat choices made above. For example krmode 2 or 3 sets
        // p_krotnosc, and timemode 2 sets p_occ even without manual product.
        tk.p_krotnosc = c.krotnosc_mode == 2 || c.krotnosc_mode == 3;
        tk.p_occ = t.time_mode == 2 || c.manual_product;
        tk.p_operacje = c.operacja_mode == 2;
        tk.p_dui = r.b(u"tdui"_s, false);
        tk.k_occ = r.b(u"tkcocc"_s, true);
        tk.k_gram = r.b(u"tkcgram"_s, true);
        tk.k_target = r.b(u"tkczam"_s, true);
        tk.k_krotnosc = r.b(u"tkckr"_s, true);
        tk.suspend = r.b(u"tksuspend"_s, true);
        tk.menager_lock_edit = r.b(u"tkdm"_s, false);
        // True when at least one of the four checks is on, which is also the outcome when their
        // keys are missing.
        tk.k_use = tk.k_occ || tk.k_gram || tk.k_target || tk.k_krotnosc;
        tk.fp = r.b(u"tfp"_s, true);
        tk.use_csv = r.b(u"tcsv"_s, false);
        tk.simple_prog = r.b(u"sipr"_s, false);
    }

    Tcfg_m_oee& o = m.oee;
    o.modep = r.u8(u"oeep"_s, 0);
    o.tpz = r.i(u"oeetp"_s, 30);
    o.modeu = r.u8(u"oeeu"_s, 0);
    o.tpu = r.i(u"oeetu"_s, 10);
    o.use_cv = r.b(u"oeecv"_s, false);
    o.level1 = r.i(u"oeel1"_s, 40);
    o.level2 = r.i(u"oeel2"_s, 60);
    o.mp_notloss = r.b(u"oeenlmp"_s, false);
    o.pt1_notloss = r.b(u"oeenlpt"_s, false);

    Tcfg_m_ev& e = m.evp;
    e.so_awaria = r.b(u"evp_sat"_s, false);
    e.so_awaria_t = r.i(u"evp_sat_t"_s, 60);
    e.so_pnp = r.b(u"evp_spnt"_s, false);
    e.so_pnp_t = r.i(u"evp_spnt_t"_s, 60);
    e.wznowienie = r.b(u"evp_wz"_s, false);
    e.wznowienie_t = r.i(u"evp_wz_t"_s, 10);
    e.task_procent = r.b(u"evp_kz"_s, true);
    e.task_procent_p = r.i(u"evp_kzt"_s, 95);

    Tcfg_m_andon& a = m.andon;
    a.mode = r.u8(u"an_mode"_s, 1);
    // A missing an_mode reads as 1, so andon is on unless the text sets it to 0. Market and toolex
    // below default to 0 and start off.
    a.use = a.mode != 0;
    a.use_logistic = r.b(u"an_l"_s, true);
    a.use_u1 = r.b(u"an_u1"_s, false);
    a.use_u2 = r.b(u"an_u2"_s, false);
    a.u1_name = r.s(u"an_u1n"_s, u"U1"_s);
    a.u2_name = r.s(u"an_u2n"_s, u"U2"_s);
    a.pz1 = r.i(u"an_pz1"_s, 0);
    a.pz2 = r.i(u"an_pz2"_s, 1);

    m.market.mode = r.u8(u"marketm"_s, 0);
    m.market.use = m.market.mode != 0;
    m.market.id = r.i(u"marketid"_s, 0);
    m.toolex.mode = r.u8(u"texm"_s, 0);
    m.toolex.use = m.toolex.mode != 0;

    m.inspekcja.use = r.b(u"ins_u"_s, false);
    // The keys count from 1 and the array from 0: isnn1 goes to icfg[0], isnn12 to icfg[11].
    for (int k = 1; k <= 12; ++k) {
        Tcfg_m_inspekcja_r& slot = m.inspekcja.icfg[size_t(k - 1)];
        slot.name = r.s(numbered(u"isnn"_s, k));
        slot.clist = r.u8(numbered(u"isnf"_s, k), 0);
        slot.cnd = r.u8(numbered(u"isnw"_s, k), 0);
        slot.res = r.u8(numbered(u"isnr"_s, k), 0);
    }
    // The list number comes first in the key, then the item: "cl1nn1" fills clist[0].name[0] and
    // "cl3nn8" fills clist[2].name[7].
    for (int k = 1; k <= 8; ++k)
        for (int l = 0; l < 3; ++l)
            m.clist[size_t(l)].name[size_t(k - 1)] = r.s(u"cl%1nn%2"_s.arg(l + 1).arg(k));
    m.inspekcja.jkey.clear();
}

void loadAggregateModel(const SectionReader& r, TCFGModel& m)
{
    m.filtry.top_on = r.i(u"fton"_s, 0);
    m.filtry.top_off = r.i(u"ftof"_s, 0);
    m.filtry.tblokada = r.i(u"ftb"_s, 0);
    m.Time_mp.time_mode = r.u8(u"timemode"_s, 0);
    m.Time_mp.time_tt = r.f(u"timett"_s, 1.0);
    // mp_mode and status.tryb are fixed at 0 for this kind of model, whatever the text holds; its
    // own status mode is read into trybT1.
    m.Time_mp.mp_mode = 0;
    m.Time_mp.mp_time = r.i(u"mptime"_s, 1);
    m.status.tryb = 0;
    m.status.trybT1 = r.u8(u"stmodeT1"_s, 0);
    m.t1_aktywny_kolor = r.u8(u"actcolor"_s, 0);
    m.t1_not_lamp = r.b(u"lampt1"_s, false);
    m.t1_hide_cykl = r.b(u"t1ch"_s, false);
    m.t1_cykl_name = r.s(u"t1cn"_s, u"Cykli"_s);
}

void loadModels(const IniFile& ini)
{
    for (int n = 1; n <= MesModels; ++n) {
        const SectionReader r(ini, numbered(u"M"_s, n));
        TCFGModel& m = base().cfg_model[size_t(n)];
        const QString name = r.s(u"name"_s);
        // The name decides whether a model exists. mode has not been read yet at this point, so
        // the test on tryb below sees the value from before this load.
        if (name.isEmpty()) {
            // An event container keeps its definition when its name goes.
            if (m.tryb != 2) {
                m.nazwa.clear();
                m.use = false;
            }
            continue;
        }
        m.nazwa = name;
        m.use = true;
        m.tryb = r.i(u"mode"_s, 0);
        // Only modes 0 and 1 have settings to read. Any other mode takes just its name, use flag
        // and tryb from the section.
        if (m.tryb == 0) loadMachineModel(r, m);
        if (m.tryb == 1) loadAggregateModel(r, m);
    }
}

void loadStation(const SectionReader& r, TCFGSV& sv)
{
    sv.use = r.b(u"use"_s, false);
    sv.model = r.i(u"model"_s, 0);
    sv.kategoria = r.u8(u"kat"_s, 0);
    // The mark becomes part of the stored name, so whatever copies nazwa, such as the group
    // members, carries it too.
    const QString prefix = sv.kategoria == 1 ? u"# "_s : QString();
    sv.nazwa = prefix + r.s(u"name"_s);
    sv.nazwaA = r.s(u"namea"_s);
    // The short name is cut from the full one, mark included: "Prasa" gives "Pra", but in category
    // 1 "# Prasa" gives "# P".
    if (sv.nazwaA.isEmpty()) sv.nazwaA = sv.nazwa.left(3);
    sv.opis = r.s(u"opis"_s);

    Tcfg_sv_in& we = sv.we;
    we.koncentrator = r.i(u"ingk"_s, 1);
    we.koncentrator2 = r.i(u"ingk2"_s, 0);
    we.weG = r.i(u"ing"_s, 0);
    we.not_weG = r.b(u"ingn"_s, false);
    we.not_weABCD = r.b(u"instn"_s, false);
    we.weA = r.i(u"ina"_s, 0);
    we.weB = r.i(u"inb"_s, 0);
    we.weC = r.i(u"inc"_s, 0);
    we.weD = r.i(u"ind"_s, 0);
    we.pt1 = r.i(u"ipt1"_s, 0);
    we.pt2 = r.i(u"ipt2"_s, 0);
    we.pt1n = r.b(u"ipt1n"_s, false);
    we.pt2n = r.b(u"ipt2n"_s, false);
    we.an1 = r.i(u"ain1"_s, 0);
    we.an2 = r.i(u"ain2"_s, 0);
    we.an3 = r.i(u"ain3"_s, 0);
    we.an4 = r.i(u"ain4"_s, 0);
    we.an5 = r.i(u"ain5"_s, 0);
    we.anR = r.i(u"ainR"_s, 0);

    // The key works in reverse: 0 or no key at all means that the icon is used.
    sv.icon_use = r.i(u"mico"_s, 0) == 0;
    sv.icon_nr = r.u8(u"miconr"_s, 0);
    // The assistants mark them again.
    sv.use_a_kwh = false;
    sv.use_a_defect = false;
    for (int t = 1; t <= 2; ++t) {
        // The trend number stands inside the key, as in "ast1m" and "ast2sv", and ast is indexed
        // by the same number from 1.
        TAsTrendR& trend = sv.ast[size_t(t)];
        trend.mode = r.u8(u"ast%1m"_s.arg(t), 0);
        trend.use = trend.mode != 0;
        trend.nrsv = r.i(u"ast%1sv"_s.arg(t), 0);
        trend.nras = r.i(u"ast%1as"_s.arg(t), 0);
    }
    sv.mail_use = r.b(u"mailu"_s, false);
    sv.mail_onoff = r.b(u"mailon"_s, false);
    for (int k = 1; k <= 4; ++k) {
        sv.mail[size_t(k - 1)].mode = r.u8(numbered(u"maila"_s, k), 0);
        sv.mail[size_t(k - 1)].lista = r.u8(numbered(u"mailg"_s, k), 1);
    }
    // These keys have the names used in the model sections but different defaults: a missing one
    // reads as 0 here, where the model takes 1 for timett, mptime and krkx and 5 for sazc.
    Tcfg_sv_moverload& ov = sv.modelov;
    ov.top_on = r.i(u"fton"_s, 0);
    ov.top_off = r.i(u"ftof"_s, 0);
    ov.tblokada = r.i(u"ftb"_s, 0);
    ov.time_tt = r.f(u"timett"_s, 0);
    ov.mp_time = r.i(u"mptime"_s, 0);
    ov.krotnosc_kx = r.f(u"krkx"_s, 0);
    ov.azc = r.i(u"sazc"_s, 0);
    sv.orvo.mid = r.i(u"orvoid"_s, 0);
    // Needs both a machine id and the global switch, which loadGlobal has already cleared if no
    // path was given.
    sv.orvo.use = sv.orvo.mid != 0 && base().masterCFG.orvo_use;
    sv.orvo.motogodziny = r.b(u"orvomg"_s, false);
    sv.orvo.za_status = r.b(u"orvozas"_s, false);
    sv.orvo.za_andon = r.b(u"orvozaa"_s, false);
    sv.orvo.panel_za = r.b(u"orvopaz"_s, false);
    sv.kontener_as = r.i(u"kas"_s, 0);
    sv.sgnr = r.u8(u"sgnr"_s, 0);
}

// An assistant in use marks what its station counts; a station number
// outside the table marks nothing.
void markStation(const TcfgAS& as)
{
    // MesRow gives null for a number outside the table, so the pointer is tested before any mark
    // is set.
    TCFGSV* sv = MesRow(base().cfg_sv, as.sv);
    if (!as.use || !sv) return;
    if (as.mode == 0 || as.mode == 1) sv->use_a_defect = true;
    if (as.mode == 2) sv->use_a_kwh = true;
    if (as.mode == 4) sv->FC.use_takt = true;
    // Mode 7 sets two marks, this one and use_power_asystent. Modes 3 and 5 set none.
    if (as.mode == 6 || as.mode == 7) sv->FC.use_onoff = true;
    if (as.mode == 7) sv->FC.use_power_asystent = true;
}

void loadAssistant(const SectionReader& r, TcfgAS& as)
{
    as.use = r.b(u"use"_s, false);
    as.nazwa = r.s(u"name"_s);
    as.sv = r.i(u"asv"_s, 0);
    as.mode = r.i(u"mode"_s, 0);
    as.top_on = r.i(u"fton"_s, 0);
    as.top_off = r.i(u"ftof"_s, 0);
    as.tblokada = r.i(u"ftb"_s, 0);
    as.onoff[0].use = r.b(u"on0"_s, false);
    as.onoff[0].name = r.s(u"on0n"_s, u"Wyłaczenie"_s);
    as.onoff[1].use = r.b(u"on1"_s, true);
    as.onoff[1].name = r.s(u"on1n"_s, u"Załączenie"_s);
    as.onoff_rw = r.b(u"onrw"_s, false);
    // use, sv and mode must be read by now, as markStation goes by these three. The stations must
    // be loaded before the assistants, or loadStation would wipe the kwh and defect marks again.
    markStation(as);
    as.koncentrator = r.i(u"ingk"_s, 1);
    as.weG = r.i(u"ing"_s, 0);
    as.not_weG = r.b(u"ingn"_s, false);
    as.pkwh = r.f(u"kwhp"_s, 1.0);
    as.kwin_use = r.b(u"kwinuse"_s, false);
    as.kwin_time = r.i(u"kwint"_s, 60);
    as.kb_use = r.b(u"bkuse"_s, false);
    as.kb_nr = r.i(u"bknr"_s, 0);
    as.btarget = r.b(u"bkt"_s, false);
    as.bkrotnosc = r.b(u"bkk"_s, false);
    as.kb_kx = r.i(u"bkx"_s, 1);
    // A stored 0 counts as 1, the same as a missing key; a negative number is kept.
    if (as.kb_kx == 0) as.kb_kx = 1;
    as.pc_gx = r.f(u"p_gx"_s, 1.0);
    as.pc_mode = r.u8(u"p_mode"_s, 0);
    as.st_nr = r.i(u"ssnr"_s, 1);
    as.st_imode = r.u8(u"ssimode"_s, 0);
}

// Members take slots 1 to 200, so lsv needs 201 entries; raising this limit means enlarging the
// array as well.
inline constexpr int MesGroupMembers = 200;

// Members from listax, break flags from listab. An item that is no station
// number is skipped, a flag the list lacks reads as none, members past 200 are
// left out; each is a warning of the load.
void loadGroupMembers(const SectionReader& r, int n, TcfgGrupa& g, QStringList& warnings)
{
    const QString listax = r.s(u"listax"_s);
    if (listax.isEmpty()) return;
    const QStringList items = listax.split(u',');
    const QString listab = r.s(u"listab"_s);
    // Splitting an empty text would give one empty item, so an empty listab is turned into no
    // flags at all.
    const QStringList flags = listab.isEmpty() ? QStringList() : listab.split(u',');
    int member = 0;
    // Flags go by the position in the list, not by the member number. With listax "5,x,7" and
    // listab "1,0,1", station 5 becomes member 1, "x" is skipped, and 7 becomes member 2 with the
    // third flag, so both have brk set.
    for (qsizetype i = 0; i < items.size(); ++i) {
        bool ok = false;
        const int id = items[i].trimmed().toInt(&ok);
        if (!ok || id < 1 || id > MesStations) {
            warnings << u"G%1: pozycja „%2” listy listax nie jest numerem nadzorcy (1..%3) – pominięta"_s.arg(
                QString::number(n), items[i], QString::number(MesStations));
            continue;
        }
        // Tested after the number check, so skipped items do not use up the 200 places. The break
        // makes this a single warning, however many items follow.
        if (member == MesGroupMembers) {
            warnings << u"G%1: więcej niż %2 nadzorców – pozostali pominięci"_s.arg(n).arg(MesGroupMembers);
            break;
        }
        const bool hasFlag = i < flags.size();
        // A group without any listab is normal and gives no warning; only a list that is too short
        // does.
        if (!hasFlag && !listab.isEmpty())
            warnings << u"G%1: lista listab krótsza niż listax – nadzorca %2 bez znacznika"_s.arg(n).arg(id);
        TcfgGrupaSV& m = g.lsv[size_t(++member)];
        // Name and category are copied, not referenced, so the stations must be loaded before the
        // groups, and a station changed later does not show here until the next load.
        const TCFGSV* sv = base().station(id);
        m.id = id;
        m.nazwa = sv ? sv->nazwa : QString();
        m.kategoria = sv ? sv->kategoria : 0;
        m.brk = hasFlag && flags[i] == u"1"_s;
    }
}

void loadGroups(const IniFile& ini, QStringList& warnings)
{
    for (int n = 1; n <= 100; ++n) {
        const SectionReader r(ini, numbered(u"G"_s, n));
        TcfgGrupa& g = base().cfg_grupa[size_t(n)];
        // The group's own fields are read whether it is in use or not; the members only when it
        // is.
        g.use = r.b(u"use"_s, false);
        g.nazwa = r.s(u"name"_s);
        g.plan_use = r.b(u"puse"_s, false);
        g.plan_key = r.s(u"pkey"_s);
        g.plan_color_str = r.s(u"pcolor"_s, u"clWhite"_s);
        // No member of an earlier load stays.
        g.lsv.fill(TcfgGrupaSV{});
        if (g.use) loadGroupMembers(r, n, g, warnings);
    }
}

void loadSuperGroups(const IniFile& ini)
{
    // Slot 0 is no real group; it holds the text for the case where none is chosen.
    base().cfg_grupaSG[0].nazwa = u"Nie wybrano grupy"_s;
    for (int g = 1; g <= MesSuperGroups; ++g) {
        TcfgGrupaSG& sg = base().cfg_grupaSG[size_t(g)];
        // A group without a name is called after its section, for example "SG3".
        sg.nazwa = SectionReader(ini, numbered(u"SG"_s, g)).s(u"name"_s, numbered(u"SG"_s, g));
        sg.lsv.fill(0);
        sg.lc = 0;
        for (int s = 1; s <= MesStations; ++s) {
            const TCFGSV& sv = base().cfg_sv[size_t(s)];
            const TCFGModel* m = base().modelOf(s);
            // lc is both the count and the next free index, so members fill lsv from 0, unlike the
            // ordinary groups, in rising station order. A station with sgnr 0 joins none, as the
            // groups start at 1.
            if (sv.use && sv.sgnr == g && m && m->task.mode == 2) sg.lsv[size_t(sg.lc++)] = quint16(s);
        }
    }
}

void deriveStationFlags()
{
    // Runs after everything else because it joins three sources: the station's model, the station
    // itself and the marks its assistants left.
    for (int s = 1; s <= base().masterCFG.max_sv; ++s) {
        TCFGSV& sv = base().cfg_sv[size_t(s)];
        const TCFGModel* m = base().modelOf(s);
        // A station without a model has nothing to derive from, so its FC fields are left as they
        // are.
        if (!m) continue;
        TCFGSV_FCFG& fc = sv.FC;
        fc.use_manual_product = m->cykl.manual_product;
        fc.use_manual_product_correct = m->cykl.manual_product_correct;
        fc.tryb = m->tryb;
        fc.disable_counters = m->cykl.krotnosc_op_disable;
        fc.task_use_mode = m->task.use_mode;
        fc.use_wydajnosc_cc = !fc.disable_counters;
        // The test on tryb matters because task settings are read for machine models only;
        // use_mode alone would not tell the other kinds apart.
        fc.use_task = m->tryb == 0 && m->task.use_mode == 0;
        // A target needs something that counts pieces. With counters disabled and no manual
        // product it is false, even if the model has zamowienie set.
        fc.use_task_target =
            fc.use_task && m->task.zamowienie && (!fc.disable_counters || fc.use_manual_product);
        fc.use_braki = m->braki.use;
        fc.use_braki_kb = m->braki.braki_mode == 3;
        fc.use_odpad = m->braki.odpad_use;
        // Comes from the station, not the model: an assistant in use with mode 2 set it through
        // markStation.
        fc.use_kwh = sv.use_a_kwh;
        fc.use_material = m->task.p_gramatura;
        fc.use_market = m->market.mode != 0;
        fc.wiev_product = !fc.disable_counters || fc.use_manual_product;
    }
}

} // namespace

void TKMES_CFG_Set::LoadAllData()
{
    // The order of the loaders is part of the result. Global settings and definitions come first,
    // because stations and models look into them; assistants follow the stations they mark; groups
    // copy station names; super groups need both stations and models; the derived flags come last.
    // Moving a step ahead of its source would copy values from before this load.
    LoadWarnings.clear();
    TMasterCFG& c = base().masterCFG;
    // The limits are constants, not keys, and are set first because the station loop below and
    // deriveStationFlags run up to max_sv.
    c.max_sv = 500;
    c.max_gk = 8;
    c.max_sva = 500;
    loadGlobal(masterini);
    loadStatusDefinitions(masterini);
    loadDefectClasses(masterini);
    loadModels(masterini);
    for (int n = 1; n <= c.max_sv; ++n)
        loadStation(SectionReader(masterini, numbered(u"V"_s, n)), base().cfg_sv[size_t(n)]);
    for (int n = 1; n <= MesAssistants; ++n)
        loadAssistant(SectionReader(masterini, numbered(u"AS"_s, n)), base().cfg_as[size_t(n)]);
    loadGroups(masterini, LoadWarnings);
    loadSuperGroups(masterini);
    deriveStationFlags();
    // Logged once the mapping is complete; the list also stays in LoadWarnings until the next load
    // clears it.
    for (const QString& w : LoadWarnings)
        qCWarning(lcMes).noquote() << "Konfiguracja MES:" << w;
}
