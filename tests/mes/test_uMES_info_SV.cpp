// The station configuration listing and its viewer.

#include "FileBytes.h"
#include "MesDatabase.h"
#include "MesFixture.h"
#include "ModalDriver.h"
#include "QStringPrinting.h"
#include "WholeTexts.h"
#include "uMES_DB_CFG.h"
#include "uMES_info_FORM.h"
#include "uMES_info_SV.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Loads a configuration from INI text and compares the listing of a station as one string.
class MesListing : public MesFixture {
protected:
    void load(const QString& text)
    {
        store.masterini.setText(text);
        store.LoadAllData();
    }
    // Takes just the station number, so the listing comes from the shared configuration that
    // load() filled, not from the store member. The join leaves no newline after the last line.
    static QString listing(int nrsv)
    {
        QStringList sl;
        SV_info_To_SL(nrsv, sl);
        return sl.join(u'\n');
    }

    TKMES_CFG_Set store;
};

namespace {

// A machine station with a model of every section's kind of line: an
// assistant, extended statuses read from inputs, defect classes, an
// inspection and a check list, and a micro-stop time of its own.
const QString kMachine =
    u"[gbl]\n[dsr]\nid1=101\nsb1=3\nn1=Czyszczenie\n[dkb]\nid1=7\nn1=Rysa\n"
    u"[M1]\nname=Prasa\nstmode=7\nsri0=101\nsrin0=2\nbrakm=3\nkbid0=7\nins_u=1\nisnn1=Smarowanie\nisnf1=1\n"
    u"cl1nn1=Olej\n"
    u"[V1]\nuse=1\nmodel=1\nname=Prasa 1\nopis=hala A\nina=3\ninb=4\ninc=5\nind=6\nmptime=20\n"
    u"[AS1]\nuse=1\nasv=1\nmode=2\nname=Licznik energii\nkwhp=0.5\nfton=3\n"_s;

// Builds the expected opening lines for station 2 with an empty description; the number is fixed
// in the text. The short name is the first three letters of the station name, so "Linia" gives
// "Lin". The multi-argument arg() fills the places in one pass, so a percent sign inside a name is
// not substituted again.
QString header(const QString& station, const QString& model, const QString& kind)
{
    return u"// Ustawienia nadzorcy SV 2\nnazwa nadzorcy  \"%1\"\nnazwa krótka (andon)  \"%2\"\n"
           u"krótki opis  \"\"\nkategoria  \"Maszyna główna\"\nmodel z którego dziedziczy nadzorca  \"%3\"\n"
           u"tryb pracy modelu  \"%4\"\n"_s.arg(station, station.left(3), model, kind);
}

} // namespace

TEST_F(MesListing, AMachineListsEverySection)
{
    load(kMachine);
    const QByteArray golden =
        readAll(QFileInfo(QStringLiteral(ORVO_MES_FIXTURE)).path() + u"/mes_listing_machine.txt"_s);
    // Stops on an empty golden text, so that case is reported apart from a listing mismatch.
    ASSERT_FALSE(golden.isEmpty());
    // The golden text ends with a newline that the joined listing lacks, hence the one added here.
    EXPECT_EQ(listing(1) + u'\n', QString::fromUtf8(golden));
}

TEST_F(MesListing, AnAggregateListsItsInputsAndAssistantsAndOtherKindsTheHeader)
{
    // The on-delay of 4 comes from the model and the off-delay of 2 from the station, so the
    // second alone carries the note that it overrides the model. ingk2=3 gives the function inputs
    // a hub of their own, and ingn=1 marks the main input as negated.
    load(u"[M1]\nname=Agregat\nmode=1\nfton=4\n[M2]\nname=Wyspa\nmode=4\n"
         u"[V2]\nuse=1\nmodel=1\nname=Linia\ningk2=3\ning=9\ningn=1\nftof=2\n"
         u"[AS5]\nuse=1\nasv=2\nmode=3\nname=Takt\np_gx=2.5\n[AS6]\nuse=1\nasv=2\nmode=8\nssnr=4\n"_s);
    EXPECT_EQ(
        listing(2),
        header(u"Linia"_s, u"Agregat"_s, u"[ 1 ] Agregat"_s) +
            u"\n// \n\n// wejście główne i fitry\nKoncentrator nr  \"1\"\n"
            u"Koncentrator dla wejść funkcyjnych nr  \"3  !!\"\nWejście główne  \"9 zanegowane\"\n"
            u"filtr opóźnienia załączenia:  \"4 sec.\"\n"
            u"filtr opóźnienia wyłączenia:  \"2 sec.  nadpisuje czas z modelu\"\n"
            u"filtr blokady:  \"0 sec.  filtr wyłączony\"\n\n// Asystent nr5   Takt\ntryb  \"Liczy "
            u"produkt\"\n"
            u"Koncentrator nr  \"1\"\nWejście   \"0\"\nkrotność  \"gx:2.5\"\n\n// Asystent nr6   \n"
            u"tryb  \"Steruje statusem\"\nKoncentrator nr  \"1\"\nWejście   \"0\"\nstatus R  \"4\"\n\n"_s);

    load(u"[M1]\nname=Wyspa\nmode=4\n[V2]\nuse=1\nmodel=1\nname=Andon\n"_s);
    // A model of this kind lists nothing past the header but a blank line.
    EXPECT_EQ(listing(2), header(u"Andon"_s, u"Wyspa"_s, u"[ 4 ] Wyspa andon"_s) + u"\n"_s);
    // A station number out of range gives an empty listing.
    EXPECT_EQ(listing(600), QString());
}

TEST_F(MesListing, ExtendedStatusesShowTheirInputOnlyWhenInputsDriveThem)
{
    const struct {
        int mode;
        QString line;
    } cases[] = {
        {7, u"  01 101  #213                                 \"Czyszczenie\" {1}"_s},
        {6, u"  01 101  #213                                 \"Czyszczenie\" {1}"_s},
        {2, u"  01 101  #213                                 \"Czyszczenie\""_s},
    };
    for (const auto& c : cases) {
        load(u"[dsr]\nid1=101\nsb1=3\nn1=Czyszczenie\n[M1]\nname=Prasa\nsri0=101\nsrin0=2\nstmode="_s +
             QString::number(c.mode) + u"\n[V1]\nuse=1\nmodel=1\n"_s);
        // Compares whole lines on purpose. The line expected for mode 2 is the start of the line
        // for modes 6 and 7, so a plain substring search would pass even if the input were still
        // shown.
        EXPECT_TRUE(listing(1).split(u'\n').contains(c.line)) << c.mode << "\n" << qPrintable(listing(1));
    }
    load(u"[M1]\nname=Prasa\nstmode=3\n[V1]\nuse=1\nmodel=1\n"_s);
    // In mode 3 the section heading itself must be missing, not just its rows.
    EXPECT_FALSE(listing(1).contains(u"status rozszerzony:"_s));
}

TEST_F(MesListing, OnlyNamedInspectionSlotsOneToTwelveAreListed)
{
    load(u"[M1]\nname=Prasa\nins_u=1\nisnn3=Kontrola\nisnw3=2\nisnr3=3\n[V1]\nuse=1\nmodel=1\n"_s);
    // Index 12, counted from 0, is the thirteenth slot. It is named directly in the loaded model
    // to show that a name alone does not get a slot past the twelfth listed.
    model(1).inspekcja.icfg[12].name = u"poza listą"_s;
    const QString text = listing(1);
    EXPECT_TRUE(text.contains(u"03 \"Kontrola\"                                 W: Po X cykli       L: ------"
                              u"           R: 8h               \n"_s))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(u"poza listą"_s));
    // Slot 1 is within range but has no name, so it must not appear.
    EXPECT_FALSE(text.contains(u"01 \""_s));
}

// The viewer on a configuration loaded from the test MES database.
class MesViewer : public MesDatabaseFixture {};

TEST_F(MesViewer, ShowsTheMapTheWholeListingAndCopiesIt)
{
    // The row has to be written before LoadConfig reads it. Station 2 is switched off and placed
    // after station 3, and the script has two lines ended by CRLF.
    run(u"update cfg_cfg set ini = :b, script_use = 1, script = :s where id = 1"_s,
        {QByteArray(
             "[gbl]\r\nfma=Zakład\r\n[M1]\r\nname=Prasa\r\n[V1]\r\nuse=1\r\nmodel=1\r\nname=Prasa 1\r\n"
             "[V3]\r\nuse=1\r\nmodel=1\r\nname=Prasa 3\r\n[V2]\r\nuse=0\r\n"),
         QByteArray("on start\r\nbeep")});
    ASSERT_TRUE(connect());
    ASSERT_TRUE(MES_CFG_Set->LoadConfig());

    TMES_info_FORM window;
    window.AddSv(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectWholeTexts(window);
    // The station passed to AddSv is already listed when the window opens, before a button is
    // pressed.
    EXPECT_TRUE(window.SE1->toPlainText().startsWith(u"// Ustawienia nadzorcy SV 1\n"_s));

    QTest::mouseClick(window.XiButton1, Qt::LeftButton);
    // The five top items are the sections gbl, M1, V1, V3 and V2, so index 2 is V1. Its three keys
    // become child items in the order they were written.
    ASSERT_EQ(window.TreeView1->topLevelItemCount(), 5);
    const QTreeWidgetItem* station = window.TreeView1->topLevelItem(2);
    EXPECT_EQ(station->text(0), u"V1"_s);
    ASSERT_EQ(station->childCount(), 3);
    EXPECT_EQ(station->child(2)->text(0), u"name=Prasa 1"_s);

    QStringList expected;
    // Station 2 has use=0 and is left out. The loop counts on SV_info_To_SL adding to the list, so
    // station 1's lines stay in front of station 3's, each block closed by a rule of 67 signs.
    for (const int n : {1, 3}) {
        SV_info_To_SL(n, expected);
        expected << QString(67, u'=');
    }
    QTest::mouseClick(window.XiButton3, Qt::LeftButton);
    EXPECT_EQ(window.SE1->toPlainText(), expected.join(u'\n'));

    window.CheckBox1->setChecked(true);
    window.CheckBox2->setChecked(true);
    // The second press must replace the text: the expected list still holds the stations once, now
    // followed by the script and the map.
    QTest::mouseClick(window.XiButton3, Qt::LeftButton);
    expected << u"===== SCRIPT  =============="_s << u"on start"_s << u"beep"_s
             << u"===== Mapa =============="_s << MES_CFG_Set->mastermap;
    EXPECT_EQ(window.SE1->toPlainText(), expected.join(u'\n'));

    QTest::mouseClick(window.XiButton2, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), window.SE1->toPlainText());
}

// The link opens the viewer for one station and waits until it is closed.
TEST_F(MesListing, ViewConfigShowsTheStationModally)
{
    load(u"[M1]\nname=Prasa\n[V4]\nuse=1\nmodel=1\nname=Prasa 4\n"_s);
    QString shown;
    // The handler has to be set up before ViewConfig, which does not return while the window is
    // open. It copies the text out and then rejects the dialog, which lets the call below finish.
    ModalDriver::whenModal<TMES_info_FORM>([&](TMES_info_FORM* w) {
        ExpectWholeTexts(*w);
        shown = w->SE1->toPlainText();
        w->reject();
    });
    MES_info->ViewConfig(4);
    EXPECT_EQ(shown, listing(4));
}
