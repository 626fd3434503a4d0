/*
 * Checks how codes from the configuration and the event log become readable texts, and how an
 * order's parameters become a list for display. Some names are fixed Polish texts, others come
 * from the numbered phrases, which show as "#" and their number because the fixture loads no
 * phrase file. Several texts depend on the station's model, so those tests first put a station on
 * a model and then fill the model's fields.
 */
#include "MesFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using CodeNames = MesFixture;
using OrderTexts = MesFixture;

TEST_F(CodeNames, CodesNameTheirListEntriesAndNothingOutside)
{
    TMES_Config_Info& i = *MES_info;
    // With true the code itself is put in brackets before the name.
    EXPECT_EQ(i.model_mode_name(3, true), "[ 3 ] Kontener dla asystenta energii");
    EXPECT_EQ(i.model_mode_name(0, false), "Maszyna");
    EXPECT_TRUE(i.model_mode_name(5, false).isEmpty());
    EXPECT_EQ(i.inspekcja_warunek(4), "??");
    EXPECT_TRUE(i.inspekcja_lista(4).isEmpty());
    EXPECT_EQ(i.asystent_typ(8), "Steruje statusem");
    EXPECT_TRUE(i.asystent_typ(-1).isEmpty());
    EXPECT_EQ(i.sv_kategoria(2), "urządzenie pomocnicze");
    EXPECT_EQ(i.preformance_name(4), "w/g czasu cyklu");
    EXPECT_EQ(i.RangeName(5), "#385");
    EXPECT_TRUE(i.RangeName(6).isEmpty());
    mesBase->cfg_as[7].mode = 2;
    // Takes the assistant's number and looks up its mode, while asystent_typ takes the mode
    // directly.
    EXPECT_EQ(i.asystent_typ_as(7), "Liczy kWh");
    EXPECT_TRUE(i.asystent_typ_as(513).isEmpty());
}

TEST_F(CodeNames, AndonCallsTakeTheModelsOwnNamesForTheExtraCalls)
{
    TCFGModel& m = stationOnModel(4, 2);
    EXPECT_EQ(MES_info->Andon_namev(1, 4, 2), "#391");
    // The third argument picks the lead-in: 0 gives phrase 396, 1 gives 397 and 2 the bare name.
    // Call 4 falls back to phrase 394 until the model names it.
    EXPECT_EQ(MES_info->Andon_namev(4, 4, 0), "#396 #394");
    m.andon.u1_name = "Wózek";
    EXPECT_EQ(MES_info->Andon_namev(4, 4, 1), "#397 Wózek");
    EXPECT_TRUE(MES_info->Andon_namev(6, 4, 2).isEmpty());
    // This variant takes the call from the station's current data instead of an argument.
    mesBase->SVData[4].Andon_status = 4;
    EXPECT_EQ(MES_info->Andon_name_sv(4, 2), "Wózek");
}

TEST_F(CodeNames, EventModesDescribeOneLine)
{
    TCFGModel& m = stationOnModel(6, 1);
    m.inspekcja.icfg[2].name = "Kontrola wymiarów";
    const auto mode = [](int mode, int p1, int p2, float v1, float v2, bool br) {
        return MES_info->GetModeName(mode, 6, 0, 1, p1, p2, v1, v2, br);
    };
    EXPECT_EQ(mode(80, 2, 0, 0, 0, false), "Koniec inspekcji \"Kontrola wymiarów\"");
    // With br set, a carriage return takes the place of the space before the name.
    EXPECT_EQ(mode(80, 2, 0, 0, 0, true), "Koniec inspekcji\r\"Kontrola wymiarów\"");
    EXPECT_EQ(mode(84, 40, 0, 0, 0, false), "Inspekcja AKTYWNA \"\""); // a slot past 12 has no name
    EXPECT_TRUE(mode(5, 0, 0, 0, 0, false).isEmpty());
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(mode(1, 3725, 1, 0, 0, false), "#671 #211 [A]  [01:02:05]");
    EXPECT_EQ(mode(31, 0, 0, 0, 0, false), "ANDON #396 #391");
    // The second value is printed first: from 2.25 to 1.50.
    EXPECT_EQ(mode(43, 0, 0, 1.5f, 2.25f, false), "#682 z 2.25 s. na 1.50 s.");
    EXPECT_EQ(mode(61, 3, 4, 0, 0, false), "#644 #6913 + 4");
}

TEST_F(OrderTexts, PlaceholdersAreReplacedIgnoringCaseLongestFirst)
{
    // Were $tool replaced first, $TOOLID would end as "#431ID". $TXEID is no placeholder and stays
    // as written.
    EXPECT_EQ(MES_info->TaskParNames("$TOOLID/$ToolN/$tool/$TXEID/$txen"), "#429/#430/#431/$TXEID/#434");
}

TEST_F(OrderTexts, TaskParamsListsWhatTheModelUses)
{
    TCFGModel& m = stationOnModel(8, 3);
    sv(8).FC.use_task_target = true;
    m.task.tool = true;
    m.cykl.krotnosc_mode = 2;
    TMesTaskRec p;
    p.id = 42;
    p.target = 1500;
    p.target_start = 1200;
    p.tool_id = 7;
    // A placeholder inside a value must survive, so replacement may not run over inserted values;
    // the brackets must be escaped.
    p.tool_name = "Matryca $target <A>";
    p.krotnosc = 2;
    p.krotnosc_start = 4;
    p.occ = 0;
    const QString si = "<ind=\"130\">";
    EXPECT_EQ(MES_info->TaskParams(p, 8, false), "ID" + si + "42<br>#420" + si + "1 500  [start 1 200]<br>" +
                                                     "#431" + si + "Matryca $target &lt;A&gt;<br>#430" + si +
                                                     "<br>#429" + si + "7<br>#422" + si +
                                                     "2  [start 4 ]<br>#423" + si + "signal  [cfg]<br>");
}

TEST_F(OrderTexts, TheWideIndentServesOneCall)
{
    stationOnModel(8, 3);
    TMesTaskRec p;
    MES_info->big_ind = true;
    EXPECT_TRUE(MES_info->TaskParams(p, 8, false).startsWith("ID<ind=\"250\">0<br>"));
    // The call itself resets the flag, so the next list is back at an indent of 130.
    EXPECT_FALSE(MES_info->big_ind);
    EXPECT_TRUE(MES_info->TaskParams(p, 8, false).startsWith("ID<ind=\"130\">0<br>"));
    EXPECT_TRUE(MES_info->TaskParams(p, 8, true).startsWith("ID</td><td>0<br>"));
}

TEST(MesPhraseSource, AddOnPhrasesComeFromItsOwnFileElseShowTheirNumber)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath("lang.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The lang_file key under [mes] names the phrase file, looked for in the same folder; use=0
    // under [lang] does not switch it off.
    ini.write("[lang]\nuse=0\n[mes]\nlang_file=mes_pl.ini\n");
    ini.close();
    QFile phrases(dir.filePath("mes_pl.ini"));
    ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
    phrases.write("[txt]\n420=Zamówienie\n");
    phrases.close();
    const TMesPhrases source(MesPhraseFileName(dir.path()));
    EXPECT_EQ(source.fraza(420), "Zamówienie");
    EXPECT_EQ(source.fraza(421), "#421");
    // A folder that does not exist is no error: each phrase shows its number.
    EXPECT_EQ(TMesPhrases(MesPhraseFileName(QDir::tempPath() + "/none")).fraza(420), "#420");
}
