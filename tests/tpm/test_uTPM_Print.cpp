// The printed TPM cards read back from their PDFs: the pictures of the task
// rows, the boxes to tick, the card graphic, the diagnostic card's procedure
// and the header of a card without tasks or without a machine.

#include "PdfText.h"
#include "PhotoDatabases.h"
#include "PrintoutCheck.h"
#include "TpmFixture.h"
#include "TpmWindows.h"
#include "WholeTexts.h"
#include "card/uTPM_CardJson.h"
#include "core/uKVX_FotoID.h"
#include "entry/uTPM_WF.h"
#include "print/uTPM_Print_DM.h"
#include "print/uTPM_Print_View.h"
#include "reports/uKVXC_FRX.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_Print {

// Prints TPM cards to a PDF and checks the text and pictures read back from it. Card turns a list
// of tasks into the JSON a machine carries in md.jsconfig, and a print call on TPM_Print_DM ends
// in its Show hook, which the fixture replaces with one that saves the report. printed and icons
// then read that file. Each print overwrites the same PDF, so its checks must run before the next
// print. The last test swaps the hook again to see which report the entry layer reaches.
struct Task {
    QString name;
    int kind = 0, timing = 0;
    bool hazard = false;
};

// Builds the JSON of a card. The optional settings function gets the default card settings and may
// change them before they are written; without one the defaults go in.
QString Card(const QList<Task>& tasks, const std::function<void(TTPM_card_set&)>& settings = {})
{
    QJsonObject o;
    int n = 0;
    for (const Task& t : tasks) {
        TTPM_Card_rec_rec r;
        r.nazwa = t.name;
        r.kto = u"Operator"_s;
        r.opis = u"Opis "_s + t.name;
        r.rodzaj = quint8(t.kind);
        r.kiedy = quint8(t.timing);
        r.bhp = t.hazard;
        // Rows are numbered from 1, and n ends as their count, which WriteCardSet needs: two tasks
        // give rows 1 and 2 and a count of 2.
        TpmJson::WriteRow(o, ++n, r);
    }
    TTPM_card_set set;
    if (settings) settings(set);
    TpmJson::WriteCardSet(o, set, n);
    return TpmJson::Text(o);
}

// The images drawn on the PDF's pages as "width x height", one per drawing.
QStringList PdfImages(const QString& path)
{
    // Needs the pdfimages program on the machine that runs the tests.
    QProcess tool;
    tool.start(u"pdfimages"_s, {u"-list"_s, path});
    // If the program cannot be started or takes longer than a minute, the list comes back empty.
    if (!tool.waitForFinished(60000)) return {};
    QStringList sizes;
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.simplified().split(u' ');
        // In a row such as "1 0 image 20 20" the third field is the type and the next two are the
        // size, giving "20x20". The heading rows do not match, and the mask of a transparent
        // picture has another type, so it is not counted a second time.
        if (f.size() > 4 && f[2] == u"image") sizes << f[3] + u"x"_s + f[4];
    }
    return sizes;
}

class TpmPrints : public TpmDatabase {
protected:
    void SetUp() override
    {
        TpmDatabase::SetUp();
        orvo_set->stopka1 = u"Zakład Północ"_s;
        orvo_set->nazwa_firmy = u"Kelmar"_s;
        // Takes the place of the preview window, so a print call returns without waiting for a
        // user.
        CreateTpmPrints().Show = [this](TfrxReport& r, const QString& caption) {
            ++shown;
            this->caption = caption;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
        };
        md.id = 1;
        md.nazwa = u"Prasa  [ P1 ]"_s;
        // The apostrophes are there on purpose: the empty-card test checks that they come out as
        // written.
        md.opis = u"Prasa krawędziowa 'B'"_s;
        md.wydzia = u"Tłocznia"_s;
    }
    void TearDown() override
    {
        // The hook set in SetUp captures this fixture, so the preview is put back before the
        // fixture goes away.
        TPM_Print_DM->Show = [](TfrxReport& r, const QString& c) { TTPM_Print_DM::big_view(c, r); };
        TpmDatabase::TearDown();
    }
    QString pdf() const { return dir.filePath(u"karta.pdf"_s); }
    QString printed() const { return PdfPageTexts(pdf()).join(u' '); }
    // Counts the small task pictures by their size; a card graphic such as the 60 by 40 photo
    // below does not match.
    int icons() const { return int(PdfImages(pdf()).count(u"20x20"_s)); }

    QTemporaryDir dir;
    int shown = 0;
    QString caption;
    TTPM_MaszynyDB_Mdata md;
};

TEST_F(TpmPrints, DayCardDrawsOnlyThePicturesATaskHasAndThreeBoxesPerTask)
{
    // Kind, timing and hazard each bring one picture when they are set, so the cases expect 1, 3
    // and 0.
    const struct {
        const char* name;
        Task task;
        int icons;
    } cases[] = {
        {"kind only, timing 0", {u"Smarowanie"_s, 5, 0, false}, 1},
        {"kind, timing and hazard", {u"Dokręcanie"_s, 6, 3, true}, 3},
        {"nothing", {u"Inne"_s, 0, 0, false}, 0},
    };
    for (const auto& c : cases) {
        md.jsconfig = Card({c.task});
        TPM_Print_DM->view_print_card_day_manual(md);
        const QString text = printed();
        EXPECT_EQ(icons(), c.icons) << c.name;
        // One box for each of the three shifts, whatever pictures the task has.
        EXPECT_EQ(text.count(u"☐"_s), 3) << c.name;
        EXPECT_TRUE(PdfTextHas(text, c.task.name)) << c.name;
    }
    EXPECT_EQ(caption, u"karta kontrolna TPM"_s);
    const QString text = printed();
    for (const QString& s : {u"Manualna karta kontrolna DZ"_s, u"Kelmar"_s, u"Prasa [ P1 ]"_s, u"Tłocznia"_s,
                             u"Zmiana 3"_s, u"Potwierdzenie"_s, u"Zakład Północ"_s, u"1 z 1"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << s.toStdString();
    // The timing picture is the timing kind + 8; none for 0.
    EXPECT_EQ(TTPM_Print_DM::RowPicture(u"Picturekk"_s, 1, 0, 0), 0);
    // Timing 6 gives picture 6 + 8 = 14.
    EXPECT_EQ(TTPM_Print_DM::RowPicture(u"Picturekk"_s, 1, 6, 0), 14);
    EXPECT_EQ(TTPM_Print_DM::RowPicture(u"Picturexx"_s, 16, 0, 0), 0);
}

TEST_F(TpmPrints, AnEmptyCardOrNoMachinePrintsTheHeaderOnly)
{
    md.jsconfig.clear();
    TPM_Print_DM->view_print_card_day_manual(md);
    QString text = printed();
    EXPECT_TRUE(PdfTextHas(text, u"Manualna karta kontrolna DZ"_s));
    EXPECT_TRUE(PdfTextHas(text, u"Prasa krawędziowa 'B'"_s)); // a quote prints as written
    EXPECT_EQ(text.count(u"☐"_s), 0);

    // A machine that was never filled in: the header shows the placeholder and id 0, while the
    // task still prints because it comes from jsconfig.
    TTPM_MaszynyDB_Mdata none;
    none.jsconfig = Card({{u"Czyszczenie"_s, 3, 1, false}});
    TPM_Print_DM->view_print_card_info(none, 1);
    text = printed();
    EXPECT_TRUE(PdfTextHas(text, u"Tu po powiązaniu karty z objektem pojawią się jego dane"_s));
    EXPECT_TRUE(PdfTextHas(text, u"ID: 0"_s));
    EXPECT_TRUE(PdfTextHas(text, u"Czyszczenie"_s));
    EXPECT_TRUE(PdfTextHas(text, u"Czynność niebezpieczna"_s)); // the legend
}

TEST_F(TpmPrints, MonthCardHas31DaysOfThreeShiftsFourWeeksAndTheMonth)
{
    TPM_Print_DM->view_print_card_mc_manual(md);
    const QString text = printed();
    // 93 shift boxes, 4 weekly and 1 monthly make 98. The card always has 31 days, and it prints
    // without any tasks set in md.
    EXPECT_EQ(text.count(u"☐"_s), 31 * 3 + 4 + 1);
    for (const QString& s : {u"Manualna karta kontrolna MC"_s, u"Tydzień"_s, u"Dnia"_s, u"ogólne"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << s.toStdString();
}

TEST_F(TpmPrints, TheInfoCardShowsItsGraphicOnlyWhenItIsUsed)
{
    // The photo databases have to be there before the image is stored, and must stay until the
    // last card is printed.
    PhotoDatabases photos;
    // The unusual size is what identifies this picture among the others in the PDF.
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const int photo = KVX->FotoID->InsUpdFromImage(red, 0);
    ASSERT_GT(photo, 0);
    // The photo id is set in both passes and only foto_use changes, so the flag alone decides
    // whether the graphic prints.
    for (bool used : {false, true}) {
        md.jsconfig = Card({{u"Kontrola"_s, 1, 0, false}}, [&](TTPM_card_set& s) {
            s.foto_id = photo;
            s.foto_use = used;
            s.uwagi_use = true;
            s.uwagi_caption = u"Uwagi dodatkowe"_s;
            // Square brackets mark an expression in report text; a user's note containing them
            // must not be evaluated.
            s.uwagi = u"Sprawdzić [s_id] przed zmianą"_s;
        });
        TPM_Print_DM->view_print_card_info(md, 2);
        EXPECT_EQ(PdfImages(pdf()).count(u"60x40"_s), used ? 1 : 0) << used;
        const QString text = printed();
        EXPECT_TRUE(PdfTextHas(text, u"Sprawdzić [s_id] przed zmianą"_s)); // printed as written
        EXPECT_TRUE(PdfTextHas(text, u"Uwagi dodatkowe"_s));
    }
    EXPECT_EQ(caption, u"karta informacyjna dla karty kontrolnej TPM"_s);
}

TEST_F(TpmPrints, ThePprCardTakesTheMachinesListFromFourCharacters)
{
    QJsonObject o;
    o.insert(u"urc"_s, 1);
    o.insert(u"pa1"_s, u"Brak ciśnienia"_s);
    o.insert(u"pb1"_s, u"Nieszczelność"_s);
    o.insert(u"pc1"_s, u"Wymienić uszczelkę"_s);
    o.insert(u"me1"_s, u"Procedura karty"_s);
    o.insert(u"me2"_s, u"Kod E12"_s);
    md.jsconfig = TpmJson::Text(o);
    // With three characters in CLISTA the card's own procedure prints; with four the machine's
    // list takes its place.
    for (const auto& [clista, shown] : {std::pair{u"abc"_s, u"Procedura karty"_s}, {u"abcd"_s, u"abcd"_s}}) {
        // Update or insert keeps a single row for machine 1, the id in md, so the second pass
        // replaces the first pass's list.
        script(u"UPDATE OR INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, CLISTA) VALUES (1, 'Prasa', 'P1', '%1') "
               u"MATCHING (ID);"_s.arg(clista));
        TPM_Print_DM->view_print_card_ppr(md);
        const QString text = printed();
        EXPECT_TRUE(PdfTextHas(text, shown)) << clista.toStdString();
        EXPECT_TRUE(PdfTextHas(text, u"Wymienić uszczelkę"_s));
        EXPECT_TRUE(PdfTextHas(text, u"Kod E12"_s));
    }
    // The PDF is still that of the last pass, where the machine's list must have replaced the
    // card's procedure and not joined it.
    EXPECT_FALSE(PdfTextHas(printed(), u"Procedura karty"_s));
}

TEST_F(TpmPrints, TheEntryLayerPrintsThroughThePreviewWhichFits)
{
    CreateTpmWF();
    SetTpmPrintHooks(*tpmwf);
    TTPM_Print_View view;
    view.BuildForm(u"karta kontrolna TPM"_s, u"kdm_km"_s);
    view.SetReport(TPM_Print_DM->frxReport_kmc.get());
    // A fixed paragraph gives the preview something to show, so no card has to be printed for the
    // layout check.
    TPM_Print_DM->frxReport_kmc->SetScript([](const TfrxReport&) { return u"<p>x</p>"_s; });
    view.show();
    ExpectWholeTexts(view);
    view.close();
    // Code 42 reaches the month card; code 31 the weekly info card.
    int seen = 0;
    // Holds references to locals of this test; TearDown puts the usual hook back afterwards.
    TPM_Print_DM->Show = [&](TfrxReport& r, const QString&) {
        ++seen;
        // Compares addresses: it must be this very report object, not another with the same
        // content.
        EXPECT_EQ(&r, TPM_Print_DM->frxReport_kmc.get());
    };
    tpmwf->buttonActioon(42, md);
    EXPECT_EQ(seen, 1);
    TPM_Print_DM->Show = [&](TfrxReport& r, const QString&) {
        ++seen;
        // Period 1 reads "co tydzień", so the variable must be "cykl co tydzień", which tells the
        // weekly card from the others.
        EXPECT_EQ(r.Variable(u"s_karta2"_s), u"cykl "_s + TTPMtool::period_str(1));
    };
    tpmwf->buttonActioon(31, md);
    EXPECT_EQ(seen, 2);
    tpmwf->reports = {};
}

} // namespace test_uTPM_Print
