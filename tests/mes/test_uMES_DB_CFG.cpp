// The MES configuration store: the mapping of the configuration text into
// the link's tables, and its load and save on the test MES database.

#include "FileBytes.h"
#include "MesDatabase.h"
#include "MesFixture.h"
#include "MessageRecorder.h"
#include "QStringPrinting.h"
#include "uMES_DB_CFG.h"
#include "uMes_shift.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Runs the mapping without any database: each test hands a text to its own store and looks at the
// shared tables it fills.
class MesConfigMapping : public MesFixture {
protected:
    void SetUp() override
    {
        MesFixture::SetUp();
        // Needed because a load also passes the shift scheme on to mes_shift. It is created after
        // the shared tables and released before them.
        mes_shift = std::make_unique<TMes_shift>();
    }
    void TearDown() override
    {
        mes_shift.reset();
        MesFixture::TearDown();
    }
    // Maps a configuration text as a load from the database would.
    void load(const QString& text)
    {
        // The store and the tables live through the whole test, so a second call behaves like a
        // reload over the values of the first.
        store.masterini.setText(text);
        store.LoadAllData();
    }
    static const TMasterCFG& cfg() { return mesBase->masterCFG; }

    TKMES_CFG_Set store;
};

TEST_F(MesConfigMapping, AnEmptyTextGivesEveryDefault)
{
    load(QString());
    // The default is 500 stations, although the table has rows up to 512.
    EXPECT_EQ(cfg().max_sv, 500);
    EXPECT_EQ(cfg().port_bazowy, 7500);
    EXPECT_EQ(cfg().kwh_co2, 0.68f);
    EXPECT_TRUE(cfg().orvo_plexa);
    EXPECT_FALSE(cfg().orvo_use);
    EXPECT_EQ(cfg().karta3, u"karta 3"_s);
    EXPECT_FALSE(model(1).use);
    EXPECT_EQ(sv(500).we.koncentrator, 1);
    EXPECT_EQ(sv(500).mail[3].lista, 1);
    EXPECT_TRUE(sv(500).icon_use);
    const TcfgAS& as = mesBase->cfg_as[512];
    EXPECT_TRUE(as.onoff[1].use);
    EXPECT_EQ(as.onoff[0].name, u"Wyłaczenie"_s);
    EXPECT_EQ(as.kb_kx, 1);
    EXPECT_EQ(as.pc_gx, 1.0f);
    EXPECT_EQ(mesBase->cfg_grupa[1].plan_color_str, u"clWhite"_s);
    // Group 0 stands for no group and has a fixed text; the others are named "SG" and their
    // number.
    EXPECT_EQ(mesBase->cfg_grupaSG[0].nazwa, u"Nie wybrano grupy"_s);
    EXPECT_EQ(mesBase->cfg_grupaSG[12].nazwa, u"SG12"_s);
}

// Values read as the add-on's ini reader reads them.
TEST_F(MesConfigMapping, GlobalValuesReadAsTheAddOnsIniReaderReadsThem)
{
    // Port: 0x1F is 31, 75a is no number and gives the default, -3 is kept. CO2: "x" and a decimal
    // comma give 0.68. Shift: cut to 8 bits, so 258 becomes 258 - 256 = 2 and -1 becomes 255. The
    // orvo switch takes any of the values 1 and 2 as on, but stays off with an empty path.
    const struct {
        const char* text;
        int port;
        float co2;
        quint8 shift;
        bool orvo;
    } cases[] = {
        {"tcp=0x1F\nco2=0.5\nshift=1\norvou=1\norvop=srv:/orvo/\n", 31, 0.5f, 1, true},
        {"tcp=75a\nco2=x\nshift=258\norvou=2\norvop=srv:/orvo/\n", 7500, 0.68f, 2, true},
        {"tcp=-3\nco2=0,5\nshift=-1\norvou=1\norvop=\n", -3, 0.68f, 255, false},
    };
    for (const auto& c : cases) {
        load(u"[gbl]\n"_s + QString::fromUtf8(c.text));
        EXPECT_EQ(cfg().port_bazowy, c.port) << c.text;
        EXPECT_EQ(cfg().kwh_co2, c.co2) << c.text;
        EXPECT_EQ(cfg().schemat_zmian, c.shift) << c.text;
        // The same reduced number must reach the shift object, or the two would disagree on the
        // scheme.
        EXPECT_EQ(mes_shift->def_nr, c.shift) << c.text;
        EXPECT_EQ(cfg().orvo_use, c.orvo) << c.text;
    }
}

TEST_F(MesConfigMapping, EachModelKindReadsItsOwnKeys)
{
    load(u"[M1]\nname=Agregat\nmode=1\nmpmode=2\nstmode=3\ntimett=2.5\nt1cn=Takty\nbrakm=0\n"
         u"[M2]\nname=Prasa\nkodis=1\nkrkx=3\nkrmode=1\nopmode=2\n"
         u"[M3]\nname=Tokarka\ntumode=1\ntkmode=2\nstmode=7\nkbid0=4\n"_s);
    // Mode 1 makes this model an aggregate, so mpmode=2 and stmode=3 stay without effect while
    // timett and t1cn are read.
    EXPECT_EQ(model(1).Time_mp.mp_mode, 0);
    EXPECT_EQ(model(1).status.tryb, 0);
    EXPECT_EQ(model(1).Time_mp.time_tt, 2.5f);
    EXPECT_EQ(model(1).t1_cykl_name, u"Takty"_s);
    EXPECT_EQ(model(1).braki.braki_mode, 0); // a machine key: not read for an aggregate

    // With kodis=1 the cycle keys are passed over: krkx=3 leaves the factor at 1, and krmode and
    // opmode leave their modes at 0.
    EXPECT_EQ(model(2).cykl.krotnosc_kx, 1.0f);
    EXPECT_EQ(model(2).cykl.krotnosc_mode, 0);
    EXPECT_EQ(model(2).cykl.operacja_mode, 0);
    // The text has no brakm for this model; 2 is the default of a machine.
    EXPECT_EQ(model(2).braki.braki_mode, 2);

    EXPECT_EQ(model(3).task.use_mode, 1);
    EXPECT_EQ(model(3).task.mode, 0); // order keys are read only when orders are used
    // The one value stmode=7 switches on both flags.
    EXPECT_TRUE(model(3).status.useSR);
    EXPECT_TRUE(model(3).status.Inputcontroll);
    EXPECT_EQ(model(3).braki.kb_id[0], 4);
    // Counts the positions that were given, here kbid0 alone.
    EXPECT_EQ(model(3).braki.kb_pozycji, 1);
}

TEST_F(MesConfigMapping, AModelWhoseNameGoesIsUndefinedUnlessItIsAnEventContainer)
{
    load(u"[M1]\nname=Maszyna\n[M2]\nname=Kontener\nmode=2\n"_s);
    ASSERT_TRUE(model(1).use);
    ASSERT_TRUE(model(2).use);
    // The second text has no name for model 1 and no section at all for model 2. Model 1 loses its
    // use and its name, while the container keeps both from the first load.
    load(u"[M1]\nmode=0\n"_s);
    EXPECT_FALSE(model(1).use);
    EXPECT_EQ(model(1).nazwa, QString());
    EXPECT_TRUE(model(2).use);
    EXPECT_EQ(model(2).nazwa, u"Kontener"_s);
}

TEST_F(MesConfigMapping, ExtendedStatusSlotsTakeTheirDefinitions)
{
    // Filled before the load to show what an emptied slot clears and what it leaves.
    model(1).status.sr_id[1] = 9;
    model(1).status.sr_name[1] = u"z poprzedniego odczytu"_s;
    // Slot 0 points to definition 101 in [dsr], slot 1 is emptied with 0, and slot 2 asks for 555,
    // which is not defined.
    load(
        u"[dsr]\nid1=101\nsb1=7\nn1=Przegląd\n[M1]\nname=Prasa\nstmode=2\nsri0=101\nsrin0=3\nsri1=0\nsri2=555\n"_s);
    const Tcfg_m_Status& st = model(1).status;
    EXPECT_EQ(st.sr_id[0], 101);
    EXPECT_EQ(st.sr_name[0], u"Przegląd"_s);
    EXPECT_EQ(st.sr_base[0], 7);
    EXPECT_EQ(st.sr_base_name[0], MesTool->Status.GetName(13, false)); // every status above 5 simply
    EXPECT_EQ(st.sr_input[0], 3);
    // An id of 0 clears the id, but the name from before remains. Whoever reads the slots must go
    // by the id, not by the name.
    EXPECT_EQ(st.sr_id[1], 0);
    EXPECT_EQ(st.sr_name[1], u"z poprzedniego odczytu"_s);
    EXPECT_EQ(st.sr_name[2], QString()); // no such definition
    // Slots 0 and 2 count and the emptied slot 1 does not, so this is no upper limit for the slot
    // index.
    EXPECT_EQ(st.sr_count, 2);
}

TEST_F(MesConfigMapping, StationNamesCarryTheirCategory)
{
    load(u"[V1]\nuse=1\nname=Xenon\nkat=1\n[V2]\nname=Prasa\n[V3]\nname=Prasa\nnamea=PR\nkat=1\n"_s);
    // Category 1 puts "# " before the name.
    EXPECT_EQ(sv(1).nazwa, u"# Xenon"_s);
    // Without a short name the first three characters of the finished name are taken, prefix
    // included: "# Xenon" gives "# X" and "Prasa" gives "Pra".
    EXPECT_EQ(sv(1).nazwaA, u"# X"_s);
    EXPECT_EQ(sv(2).nazwaA, u"Pra"_s);
    // A short name that is given stays as it is, without the prefix, even in category 1.
    EXPECT_EQ(sv(3).nazwaA, u"PR"_s);
}

TEST_F(MesConfigMapping, GroupMembersSkipWhatIsNoStationAndSayIt)
{
    const QString stations = u"[V3]\nname=Trzy\n[V5]\nname=Pięć\nkat=2\n"_s;
    // The two lists run in step: in "3,x,5" with "1,0,1" the x drops out together with its 0, so
    // station 5 still gets the last 1. A mark list that is too short leaves the rest false and
    // gives one warning, an empty one gives none. In the fourth case 0, 600, -2 and 513 each give
    // a warning and 512 is still accepted.
    const struct {
        QString listax, listab;
        std::vector<std::pair<int, bool>> members;
        int warnings;
    } cases[] = {
        {u"3,5"_s, u"1,0"_s, {{3, true}, {5, false}}, 0},
        {u"3,x,5"_s, u"1,0,1"_s, {{3, true}, {5, true}}, 1},
        {u"3,5"_s, u"1"_s, {{3, true}, {5, false}}, 1},
        {u"0,3,600,-2,512,513"_s, QString(), {{3, false}, {512, false}}, 4},
        {u"3,5"_s, QString(), {{3, false}, {5, false}}, 0},
    };
    for (const auto& c : cases) {
        load(stations + u"[G1]\nuse=1\nlistax="_s + c.listax + u"\nlistab="_s + c.listab + u"\n"_s);
        const TcfgGrupa& g = mesBase->cfg_grupa[1];
        for (size_t i = 0; i < c.members.size(); ++i) {
            // Members are stored from index 1, so the first expected member is compared with
            // lsv[1].
            EXPECT_EQ(g.lsv[i + 1].id, c.members[i].first) << qPrintable(c.listax) << " " << i;
            EXPECT_EQ(g.lsv[i + 1].brk, c.members[i].second) << qPrintable(c.listax) << " " << i;
        }
        EXPECT_EQ(store.LoadWarnings.size(), c.warnings) << qPrintable(c.listax + u" / "_s + c.listab);
    }
    // Still the result of the last case above. Name and category are copied from the station's
    // section into the group.
    EXPECT_EQ(mesBase->cfg_grupa[1].lsv[2].nazwa, u"Pięć"_s);
    EXPECT_EQ(mesBase->cfg_grupa[1].lsv[2].kategoria, 2);

    QStringList many;
    // Five more than the 200 members a group takes: the first 200 stay, and the surplus gives one
    // warning in all, not one each.
    for (int i = 1; i <= 205; ++i)
        many << QString::number(i);
    load(u"[G2]\nuse=1\nlistax="_s + many.join(u',') + u"\n"_s);
    EXPECT_EQ(mesBase->cfg_grupa[2].lsv[200].id, 200);
    EXPECT_EQ(store.LoadWarnings.size(), 1);
}

// Each load lists a group's members anew: none of an earlier load stays.
TEST_F(MesConfigMapping, AGroupHoldsOnlyTheMembersOfItsLastLoad)
{
    const struct {
        QString group;
        std::vector<int> members;
    } cases[] = {
        {u"use=1\nlistax=2\n"_s, {2}},
        {u"use=1\nlistax=\n"_s, {}},
        {u"use=0\nlistax=1,2,3\n"_s, {}},
    };
    for (const auto& c : cases) {
        // Fills three marked slots, the first with a station name, so that anything left by the
        // second load would show.
        load(u"[V1]\nname=Jeden\n[G1]\nuse=1\nlistax=1,2,3\nlistab=1,1,1\n"_s);
        load(u"[V1]\nname=Jeden\n[G1]\n"_s + c.group);
        const TcfgGrupa& g = mesBase->cfg_grupa[1];
        for (size_t i = 1; i <= 3; ++i) {
            // Slots past the expected members must be back at 0. With "listax=2" slot 1 becomes 2
            // and slots 2 and 3 are emptied.
            const int id = i <= c.members.size() ? c.members[i - 1] : 0;
            EXPECT_EQ(g.lsv[i].id, id) << qPrintable(c.group) << " " << i;
            EXPECT_FALSE(g.lsv[i].brk) << qPrintable(c.group) << " " << i;
            // Station 2 has no section and so no name; "Jeden" showing here would be left from the
            // first load.
            EXPECT_EQ(g.lsv[i].nazwa, QString()) << qPrintable(c.group) << " " << i;
        }
    }
}

TEST_F(MesConfigMapping, SuperGroupsListTheirStationsAfreshOnEachLoad)
{
    const QString models = u"[M1]\nname=Lista\ntkmode=2\n[M2]\nname=Ręcznie\n"_s;
    // The sections stand in the order 4, 2, 6, yet the list comes out by station number. Station 6
    // is left out because its model lacks tkmode=2.
    load(models +
         u"[V4]\nuse=1\nmodel=1\nsgnr=3\n[V2]\nuse=1\nmodel=1\nsgnr=3\n[V6]\nuse=1\nmodel=2\nsgnr=3\n"_s);
    const TcfgGrupaSG& sg = mesBase->cfg_grupaSG[3];
    EXPECT_EQ(sg.lc, 2);
    // This list starts at index 0, unlike the members of an ordinary group.
    EXPECT_EQ(sg.lsv[0], 2);
    EXPECT_EQ(sg.lsv[1], 4);
    EXPECT_EQ(sg.lsv[2], 0);

    // The models stay and all stations go, so the count and the slots must be cleared even for a
    // super-group nobody names any more.
    load(models); // the stations left the super-group
    EXPECT_EQ(sg.lc, 0);
    EXPECT_EQ(sg.lsv[0], 0);
}

// Assistants mark their stations; a station number outside the table marks
// nothing. The marks of takt, on/off and power assistants are never taken
// back by a load.
TEST_F(MesConfigMapping, AssistantsMarkTheirStations)
{
    const QString station = u"[M1]\nname=Prasa\n[V2]\nuse=1\nmodel=1\n"_s;
    // Assistant 3 names station 900, past the table, which must do no harm. Assistant 4 is not in
    // use, so its mode marks nothing.
    load(station +
         u"[AS1]\nuse=1\nasv=2\nmode=2\n[AS2]\nuse=1\nasv=2\nmode=7\n[AS3]\nuse=1\nasv=900\nmode=7\n"
         u"[AS4]\nuse=0\nasv=2\nmode=0\nbkx=0\n"_s);
    EXPECT_TRUE(sv(2).use_a_kwh);
    EXPECT_TRUE(sv(2).FC.use_kwh);
    EXPECT_TRUE(sv(2).FC.use_onoff);
    EXPECT_TRUE(sv(2).FC.use_power_asystent);
    EXPECT_FALSE(sv(2).use_a_defect);
    // The text says bkx=0, but the factor becomes 1, the same as the default.
    EXPECT_EQ(mesBase->cfg_as[4].kb_kx, 1);

    // Loads the same station without assistants: use_a_kwh is worked out anew and falls back,
    // while use_onoff keeps its mark.
    load(station);
    EXPECT_FALSE(sv(2).use_a_kwh);
    EXPECT_TRUE(sv(2).FC.use_onoff);
}

TEST_F(MesConfigMapping, StationFlagsFollowTheirModel)
{
    // The station sections hold just use and model, so each flag checked below is derived from the
    // model's keys during the load.
    load(u"[M1]\nname=Prasa\ntkgr=1\nmarketm=2\nbrakm=3\n[M2]\nname=Licznik\nkodis=1\nkr_man=1\n"
         u"[V1]\nuse=1\nmodel=1\n[V2]\nuse=1\nmodel=2\n"_s);
    EXPECT_TRUE(sv(1).FC.use_task);
    EXPECT_TRUE(sv(1).FC.use_task_target);
    EXPECT_TRUE(sv(1).FC.use_material);
    EXPECT_TRUE(sv(1).FC.use_market);
    EXPECT_TRUE(sv(1).FC.use_braki_kb);
    EXPECT_TRUE(sv(2).FC.disable_counters);
    // Follows from kodis=1 on the model, like the disabled counters above.
    EXPECT_FALSE(sv(2).FC.use_wydajnosc_cc);
    EXPECT_TRUE(sv(2).FC.wiev_product); // products added by hand still show
}

TEST(MesSaveStamp, TheDateAloneAtExactlyMidnight)
{
    // A single second after midnight already brings the time back, so a reader of the stamp must
    // accept both forms.
    EXPECT_EQ(MesSaveStamp(QDateTime(QDate(2026, 3, 9), QTime(0, 0))), u"2026-03-09"_s);
    EXPECT_EQ(MesSaveStamp(QDateTime(QDate(2026, 3, 9), QTime(0, 0, 1))), u"2026-03-09 00:00:01"_s);
    EXPECT_EQ(MesSaveStamp(QDateTime(QDate(2026, 12, 31), QTime(23, 5, 7))), u"2026-12-31 23:05:07"_s);
}

// Connects before each test and works on the one configuration row with id 1, whose text is
// written and read as raw bytes.
class MesConfigStore : public MesDatabaseFixture {
protected:
    void SetUp() override
    {
        MesDatabaseFixture::SetUp();
        ASSERT_TRUE(connect());
    }
    // Goes past the configuration store, so after a load it acts like a save made by someone else.
    // Binding the bytes as a parameter keeps marks and line ends exact.
    void storeText(const QByteArray& bytes) { run(u"update cfg_cfg set ini = :b where id = 1"_s, {bytes}); }
    // Gives what the database holds, which can differ from the text kept in memory by the store.
    QByteArray storedText()
    {
        return TempDatabase::firstValue(other(), u"select ini from cfg_cfg where id = 1"_s).toByteArray();
    }

    MessageRecorder messages;
};

// Bytes as the add-on writes them: its byte-order mark, CR LF, Polish text,
// comments and blank lines all come back as they were, only the stamp changes.
TEST_F(MesConfigStore, ALoadAndSaveKeepEveryByteButTheStamp)
{
    // A hex escape takes in every hex digit after it, so text placed right after \xBF must not
    // begin with a digit or a letter from a to f.
    const QByteArray before =
        "\xEF\xBB\xBF; konfiguracja hali\r\n[gbl]\r\nfma=Zakład Łódź\r\ntcp=7600\r\n\r\n"
        "[idata]\r\nstime=2025-01-02 03:04:05\r\nver=PRO2.7.3\r\n\r\n[V1]\r\nuse=1\r\n"
        "name=Żuraw\r\n";
    storeText(before);
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    EXPECT_EQ(mesBase->masterCFG.firma, u"Zakład Łódź"_s);
    // The size counts stored bytes, not characters: the three bytes of the mark and both bytes of
    // each Polish letter are included.
    EXPECT_EQ(MES_CFG_Set->inisize, before.size());
    EXPECT_EQ(MES_CFG_Set->QuickInfo, u"size: %1    lastSave: 2025-01-02 03:04:05"_s.arg(before.size()));

    ASSERT_TRUE(MES_CFG_Set->K_SaveConfig());
    const QByteArray after = storedText();
    // Built from the original by changing the save time and the program version, so any other
    // altered byte makes the comparison fail. The time is taken from lastDataStr, which keeps the
    // test independent of the clock.
    QByteArray expected = before;
    expected.replace("stime=2025-01-02 03:04:05", "stime=" + MES_CFG_Set->lastDataStr.toUtf8());
    expected.replace("ver=PRO2.7.3", "ver=PRO2.7.4");
    EXPECT_EQ(after, expected);
    // The stored text still equals the loaded one, so the save goes through without a message.
    EXPECT_TRUE(messages.shown.empty());

    // Saved again without a new load: checked against its own save.
    EXPECT_TRUE(MES_CFG_Set->K_SaveConfig());
}

// A line an older save left in the code page reads in the code page and is
// saved as UTF-8; every other line reads and saves as it was.
TEST_F(MesConfigStore, OneLineInTheCodePageSpoilsNoOtherLine)
{
    // The byte 0xFF never occurs in valid UTF-8, so the name in [V2] cannot be read that way,
    // while the Polish names before it can.
    const QByteArray before =
        "\xEF\xBB\xBF[gbl]\r\nfma=Zakład Łódź\r\n[idata]\r\nstime=2025-01-02 03:04:05\r\n"
        "ver=PRO2.7.3\r\n[V1]\r\nname=Żuraw\r\n[V2]\r\nname=X\xFF\r\n";
    storeText(before);
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    EXPECT_EQ(mesBase->masterCFG.firma, u"Zakład Łódź"_s);
    EXPECT_EQ(sv(1).nazwa, u"Żuraw"_s);
    EXPECT_EQ(sv(2).nazwa, u"X\u02D9"_s); // 0xFF in the code page

    ASSERT_TRUE(MES_CFG_Set->K_SaveConfig());
    QByteArray expected = before;
    expected.replace("stime=2025-01-02 03:04:05", "stime=" + MES_CFG_Set->lastDataStr.toUtf8());
    expected.replace("ver=PRO2.7.3", "ver=PRO2.7.4");
    // The saved line holds the same character in UTF-8, the two bytes CB 99 in place of FF.
    expected.replace("X\xFF", u"X\u02D9"_s.toUtf8());
    EXPECT_EQ(storedText(), expected);
    EXPECT_EQ(mesBase->masterCFG.firma, u"Zakład Łódź"_s);
}

TEST_F(MesConfigStore, ATextWithoutItsMarkReadsAndTheScriptComesWithIt)
{
    // No byte-order mark and bare line feeds: both must be accepted on reading.
    storeText("[gbl]\ntcp=7700\n");
    run(u"update cfg_cfg set script_use = 1, script = :s where id = 1"_s,
        {QByteArray("\xEF\xBB\xBFlinia 1\r\nlinia 2\r\n")});
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    EXPECT_EQ(mesBase->masterCFG.port_bazowy, 7700);
    // Without a stime key the time of the last save shows as three dashes.
    EXPECT_EQ(MES_CFG_Set->lastDataStr, u"---"_s);
    EXPECT_TRUE(mesBase->masterCFG.script_use);
    // The mark at the start and the final line break are taken off; the break between the lines
    // keeps its CR LF.
    EXPECT_EQ(mesBase->masterCFG.script, u"linia 1\r\nlinia 2"_s);
}

// Another workstation saved after this one loaded: the save is refused with
// the reason and what the other stored stays.
TEST_F(MesConfigStore, ASaveNeverWritesOverAnotherWorkstationsSave)
{
    storeText("[gbl]\ntcp=7600\n");
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    // Changes the row behind the back of the loaded store. The save compares the row with what it
    // loaded and must find the difference.
    storeText("[gbl]\ntcp=7800\n");
    // A local edit that is still unsaved, so the refused save has something to lose or to write by
    // mistake.
    MES_CFG_Set->masterini.writeString(u"gbl"_s, u"tcp"_s, u"7601"_s);
    EXPECT_FALSE(MES_CFG_Set->K_SaveConfig());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << qPrintable(messages.shown[0].second);
    // Neither 7601 nor a new stamp may have reached the row.
    EXPECT_EQ(storedText(), QByteArray("[gbl]\ntcp=7800\n"));
    EXPECT_EQ(mesBase->masterCFG.port_bazowy, 7600); // the refused text was not mapped
}

// Nothing read is nothing to save over: the defaults of an unread text
// never replace the stored configuration.
TEST_F(MesConfigStore, AFailedReadRefusesTheSave)
{
    storeText("[gbl]\ntcp=7600\n");
    // With the row gone the load has nothing to read, and no earlier load exists in this test.
    run(u"delete from cfg_cfg where id = 1"_s);
    EXPECT_FALSE(MES_CFG_Set->LoadConfig());
    EXPECT_FALSE(MES_CFG_Set->cfgLoaded);
    EXPECT_TRUE(MES_CFG_Set->LoadFailure().has_value());
    // A failed first load still maps the defaults, so the tables are usable although cfgLoaded
    // stays false.
    EXPECT_EQ(mesBase->masterCFG.port_bazowy, 7500);
    // The row is put back before the save, so the refusal can come just from the failed load and
    // not from a missing row.
    run(u"insert into cfg_cfg (id, ini) values (1, :b)"_s, {QByteArray("[gbl]\ntcp=7600\n")});
    EXPECT_FALSE(MES_CFG_Set->K_SaveConfig());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"konfiguracja nie została odczytana z bazy MES"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(storedText(), QByteArray("[gbl]\ntcp=7600\n"));
}

// A reload that fails (the row gone, the connection lost) keeps what the last
// good load mapped and the text it read, and says why.
TEST_F(MesConfigStore, AFailedReloadKeepsWhatTheLastLoadRead)
{
    const QByteArray text("[gbl]\ntcp=7600\n[V1]\nuse=1\nname=Prasa\n");
    storeText(text);
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    EXPECT_FALSE(MES_CFG_Set->LoadFailure().has_value());
    // Used after each kind of failure; the argument names the case in the test output. It checks
    // the mapped tables, the ini text and mastermap, because all three must stay with the last
    // good load.
    const auto expectKept = [&](const char* what) {
        EXPECT_TRUE(MES_CFG_Set->LoadFailure().has_value()) << what;
        // Stays true next to a recorded failure: it tells that a configuration is held, not that
        // the latest read succeeded.
        EXPECT_TRUE(MES_CFG_Set->cfgLoaded) << what;
        EXPECT_EQ(mesBase->masterCFG.port_bazowy, 7600) << what;
        EXPECT_TRUE(sv(1).use) << what;
        EXPECT_EQ(sv(1).nazwa, u"Prasa"_s) << what;
        EXPECT_EQ(MES_CFG_Set->masterini.readString(u"V1"_s, u"name"_s), u"Prasa"_s) << what;
        EXPECT_TRUE(MES_CFG_Set->mastermap.contains(u"tcp=7600"_s)) << what;
    };

    run(u"delete from cfg_cfg where id = 1"_s);
    EXPECT_FALSE(MES_CFG_Set->LoadConfig());
    expectKept("row gone");
    // The message names the table, so a missing row can be told from a lost connection.
    EXPECT_TRUE(MES_CFG_Set->LoadFailure()->message().contains(u"CFG_CFG"_s))
        << qPrintable(MES_CFG_Set->LoadFailure()->message());

    run(u"insert into cfg_cfg (id, ini) values (1, :b)"_s, {text});
    // A good load in between, so the second failure starts from a loaded state again.
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    MES_DB_Provider->MesDataBase()->disconnect();
    EXPECT_FALSE(MES_CFG_Set->LoadConfig());
    expectKept("connection lost");
    // A lost connection is reported by its own error kind, which a caller can test without reading
    // the text.
    EXPECT_EQ(MES_CFG_Set->LoadFailure()->kind(), fb::ErrorKind::Connect)
        << qPrintable(MES_CFG_Set->LoadFailure()->message());
}

TEST_F(MesConfigStore, LogRowsNameTheStationAndTheUser)
{
    // The second argument is the user; 0 is stored as user 30001. With 2 as the first argument the
    // row gets mode 1 and the text "Station REload".
    ASSERT_TRUE(MES_CFG_Set->SaveCfgLog(2, 0));
    // With 0 as the first argument this text goes into the row, so it has to be set before the
    // call.
    MES_CFG_Set->log_sesji = u"start sesji"_s;
    ASSERT_TRUE(MES_CFG_Set->SaveCfgLog(0, 17));
    EXPECT_EQ(TempDatabase::rows(other(), u"select idu, ix, mode, ch, cname from cfg_log order by id"_s),
              (QStringList{u"30001|0|1|Station REload|"_s + QSysInfo::machineHostName(),
                           u"17|0|0|start sesji|"_s + QSysInfo::machineHostName()}));

    MES_DB_Provider->MesDataBase()->disconnect();
    // A log row that cannot be written is reported by the result and by SaveFailure().
    EXPECT_FALSE(MES_CFG_Set->SaveCfgLog(1, 5));
    EXPECT_TRUE(MES_CFG_Set->SaveFailure().has_value());
}

TEST_F(MesConfigStore, ASectionCopiedAndTheTextWrittenToAFile)
{
    storeText("[M1]\nname=Prasa\nfton=5\n[M2]\nname=Stara\nmode=2\nopis=zostaje\n");
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());
    // Merges rather than replaces: name takes the value from M1 in its old place, mode and opis
    // stay because M1 lacks them, and fton is added at the end.
    MES_CFG_Set->cloneSection(u"M1"_s, u"M2"_s);
    EXPECT_EQ(MES_CFG_Set->masterini.sectionLines(u"M2"_s),
              (QStringList{u"name=Prasa"_s, u"mode=2"_s, u"opis=zostaje"_s, u"fton=5"_s}));
    // The text copy in mastermap must follow the change made to the sections.
    EXPECT_TRUE(MES_CFG_Set->mastermap.contains(u"fton=5"_s));
    // Copying works in memory; the database keeps the old text until a save.
    EXPECT_EQ(storedText(), QByteArray("[M1]\nname=Prasa\nfton=5\n[M2]\nname=Stara\nmode=2\nopis=zostaje\n"));

    const QString file = inst.path(u"kopia.ini"_s);
    ASSERT_TRUE(MES_CFG_Set->SaveToFile(file));
    // The file gets the byte-order mark and CR LF line ends, although the stored text had neither.
    EXPECT_TRUE(readAll(file).startsWith("\xEF\xBB\xBF[M1]\r\nname=Prasa\r\n"));
}
