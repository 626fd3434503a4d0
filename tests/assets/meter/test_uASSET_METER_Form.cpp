// The instrument register on a real database: search by id with the side grid
// and its object link, the task page's buttons, the two printouts with the
// card's bar code, and the import of cards from the clipboard.

#include "MeterFixture.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "ShownRegister.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "launchers/uORVOS_Window.h"
#include "look/grid/StringGrid.h"
#include "meter/uASSET_METER_Form.h"
#include "meter/uASSET_METER_Har_Edit.h"
#include "meter/uASSET_METER_Import.h"
#include "register/uASSET_QInfo.h"
#include "reports/uKVXC_FRX.h"
#include "uORVOS_WF.h"
#include "views/uORVOS_EVV.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownMeters = ShownRegister<TASSET_METER_Form>;

// Nine captions, in the same cell order that MeterSheet fills below. A column added to one has to
// be added to the other, or the cells slide under the wrong caption.
const QString kMeterCaptions =
    u"Nazwa\tSymbol\tNr fab.\tNr ewid.\tRok\tZakres\tJm\tDokładność\tWarunki\r\n"_s;

// A sheet of cards, each line a name and a year, the other cells empty.
QString MeterSheet(const QStringList& names, bool withCaptions = true)
{
    // Without the captions the first card's line becomes the first line of the sheet, which is how
    // the last test gets a clipboard of a single line.
    QString text = withCaptions ? kMeterCaptions : QString();
    // The name "Nowy 1" gives the cells Nowy 1, S-Nowy 1, two empty ones, 2019, 0-10, V, 0,1 and
    // an empty last one: nine, as many as the captions.
    for (const QString& name : names)
        text += name + u"\tS-"_s + name + u"\t\t\t2019\t0-10\tV\t0,1\t\r\n"_s;
    return text;
}

// The card (or list) printout of a register as a PDF's text and its bar code.
struct Printed {
    // The same pages read twice: pages is searched for wording, while laidOut is read with the
    // layout flag and serves to tell whether a heading stayed on one line.
    QStringList pages, laidOut;
    // Stays null when the report has no picture named barcode, which the list printout's test
    // relies on.
    QImage barcode;
};

} // namespace

// Adds printing to the card fixture. A test shows a register, calls print and gets the finished
// document back as text, so the checks cover what reaches the PDF and not only what the report was
// given.
class MeterRegister : public MeterCards {
protected:
    // Prints `which` from r and reads what came out.
    Printed print(TASSET_METER_Form& r, TASSET_METER_Form::Printout which)
    {
        Printed out;
        // The report is caught here instead of being shown. The handler runs during the click on
        // the print button, so out is filled when that click returns.
        r.ShowReport = [&](TfrxReport& report) {
            const QString path = dir.filePath(u"druk.pdf"_s);
            // A failed ASSERT leaves only this lambda, not the test. The page lists then stay
            // empty, which is why both callers assert on pages before they read the text.
            ASSERT_TRUE(SaveCheckedPdf(report, path));
            out.pages = PdfPageTexts(path);
            out.laidOut = PdfPageTexts(path, true);
            if (const TfrxPictureView* p = report.FindPicture(u"barcode"_s)) out.barcode = p->picture;
        };
        // The menu holds up the click that opens it, so its answer must be registered first. The
        // enum value serves as the index into the menu's captions, so Printout and the menu have
        // to keep the same order.
        ModalDriver::whenModal<QMenu>(
            [which](QMenu* menu) { ClickMenuItem(menu, MenuCaptions(menu).value(int(which))); });
        click(r.DV.fbutton_action_print);
        return out;
    }
    // Holds druk.pdf for the length of one test. A second print in the same test writes to the
    // same name, after the first one's texts have already been read.
    QTemporaryDir dir;
};

// Three cards are made and the middle one is searched for, so neither an unfiltered list nor a
// filter that keeps the first or last row can pass.
TEST_F(MeterRegister, SearchByIdShowsExactlyThatCardWithItsSideGridAndItsObjectLink)
{
    const int file = insert(u"insert into zasoby (nazwa, path) values ('Świadectwo', 'sw/1.pdf')"_s, {});
    card(u"Suwmiarka"_s);
    const int gauge = card(u"Manometr"_s, {{u"symbol"_s, u"MN-2"_s},
                                           {u"id_m"_s, press},
                                           {u"nr_fab"_s, u"F-77"_s},
                                           {u"data_nk"_s, QDate(2027, 4, 1)},
                                           {u"id_file"_s, file}});
    card(u"Multimetr"_s);
    // The calculator below is given the id by a click on one digit button, so an id of two digits
    // could not be entered this way.
    ASSERT_LT(gauge, 10);

    ShownMeters r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Opomiarowanie"_s);
    EXPECT_EQ(r.w.DV.DSA->FDS->rowCount(), 3);
    // Every logged-in user changes and prints the cards, no right flag needed.
    for (TXiButton* b : {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit, r.w.DV.fbutton_action_delete,
                         r.w.DV.fbutton_action_print})
        EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());

    // Registered before the two clicks below, since the calculator is modal and the click that
    // opens it returns only when it is closed.
    ModalDriver::whenModal<TKVX_D_CALC>([gauge](CalculatorWindow* c) {
        QTest::mouseClick(ButtonCaptioned(c, QString::number(gauge)), Qt::LeftButton);
        QTest::mouseClick(c->okButton(), Qt::LeftButton);
    });
    click(r.w.findChild<QAbstractButton*>(u"fbutton_findbox"_s));
    click(r.w.findChild<QAbstractButton*>(u"ffb_button_sf_id"_s));
    // An ASSERT, because the side grid values below mean nothing unless this card is the one
    // listed.
    ASSERT_EQ(r.column(u"NAZWA"_s), QStringList{u"Manometr"_s});

    EXPECT_EQ(r.sideValue(slang(262)), u"MN-2"_s);
    EXPECT_EQ(r.sideValue(slang(265)), u"F-77"_s);
    EXPECT_EQ(r.sideValue(slang(807)), u"2027-04-01"_s);
    // The card stores only the id of the row in zasoby; the side grid has to show that row's name,
    // not its id or path.
    EXPECT_EQ(r.sideValue(u"File"_s), u"Świadectwo"_s);
    // Stays 0 when the link opens no window, so the comparison with press also proves that the
    // window came up.
    int opened = 0;
    ModalDriver::whenModal<TASSET_QInfo>([&](TASSET_QInfo* w) {
        opened = w->property("mid").toInt();
        w->close();
    });
    r.clickSideCaption(u"Obiekt"_s);
    EXPECT_EQ(opened, press);
}

TEST_F(MeterRegister, TheLauncherOpensItWhereEditWithoutATaskDoesNothingAndTasksAreAddedAndDeleted)
{
    const int gauge = card(u"Manometr"_s);
    int added = 0;
    // The launcher call further down blocks until the register closes, so the whole scenario runs
    // inside this handler and has to end with r->close().
    ModalDriver::whenModal<TASSET_METER_Form>([&](TASSET_METER_Form* r) {
        r->AdvPageControl1->setCurrentIndex(TASSET_METER_Form::PageTasks);
        TKVXC_DSA& tasks = r->viewEVHAR->GetDSA();
        EXPECT_TRUE(tasks.NoRecord(1));
        // Nothing opens: a window would block the click.
        click(r->XiButton_task_edit);

        ModalDriver::whenModal<TASSET_METER_Har_Edit>([&](TASSET_METER_Har_Edit* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->meter_id, gauge);
            // The two trailing spaces belong to the expected text; this card was made with a name
            // alone.
            EXPECT_EQ(w->MultiEdit_meter->vString(), u"Manometr  "_s);
            typeInto(w->MultiEdit_nazwa, u"Legalizacja"_s);
            click(w->XiButton_ok);
        });
        click(r->XiButton_task_add);
        // The table holds only the task just added, so the query needs no condition to find its
        // id.
        added = number(u"select id from ev"_s);
        ASSERT_EQ(r->viewEVHAR->GetDataset().rowCount(), 1);
        EXPECT_EQ(tasks.ID(1), added);

        // The same editor now opens on a stored task, with idd set to its id. It is cancelled, so
        // the task reaches the deletion below unchanged.
        ModalDriver::whenModal<TASSET_METER_Har_Edit>([&](TASSET_METER_Har_Edit* w) {
            EXPECT_EQ(w->idd, added);
            EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Legalizacja"_s);
            click(w->XiButton_cancel);
        });
        click(r->XiButton_task_edit);

        // The deletion asks first, and the answer must be waiting before the click. Both the task
        // list and the table are then checked, as a list that merely dropped the row would not
        // prove the deletion.
        answer(true);
        click(r->XiButton_task_delete);
        EXPECT_EQ(r->viewEVHAR->GetDataset().rowCount(), 0);
        EXPECT_EQ(number(u"select count(*) from ev"_s), 0);
        r->close();
    });
    orvo_wf->W.Asset.Opomiarowanie();
    // Still 0 if the launcher never opened the register, in which case none of the checks in the
    // handler would have run.
    EXPECT_GT(added, 0);
    // The register opens again on the page it was left on.
    ShownMeters again;
    EXPECT_EQ(again.w.AdvPageControl1->currentIndex(), int(TASSET_METER_Form::PageTasks));
}

TEST_F(MeterRegister, TheCardPrintoutCarriesItsSectionsTasksAndTheBarCodeOfItsId)
{
    const int gauge = card(u"Manometr"_s, {{u"symbol"_s, u"MN-2"_s},
                                           {u"id_m"_s, press},
                                           {u"producent"_s, u"Wika"_s},
                                           {u"zakres"_s, u"0-16 bar"_s},
                                           {u"olegalizacji"_s, u"12 miesięcy"_s},
                                           {u"data_ok"_s, QDate(2026, 4, 1)},
                                           {u"opis"_s, u"Na prasie głównej"_s},
                                           {u"instrukcja"_s, u"Porównać z wzorcem"_s}});
    script(u"update pp_karta set barcode = '%1' where id = %2"_s.arg(Ean(gauge)).arg(gauge));
    task(gauge, u"Legalizacja"_s, true, QDate(2026, 3, 30), QDate(2026, 4, 1));
    task(gauge, u"Sprawdzenie"_s, false, QDate(2026, 9, 1));
    // A second card with a task of its own shows that the printout reads the tasks of the selected
    // card only; its name must not turn up in the text.
    const int other = card(u"Suwmiarka"_s);
    task(other, u"Obcy przegląd"_s, false, QDate(2026, 5, 1));

    ShownMeters r;
    r.select(gauge);
    // The task page is not open: the card reads its tasks itself.
    r.w.AdvPageControl1->setCurrentIndex(TASSET_METER_Form::PagePhotos);
    const Printed p = print(r.w, TASSET_METER_Form::PrintCard);
    ASSERT_FALSE(p.pages.isEmpty());
    // Joined so that a text is found on whichever page it falls.
    const QString text = p.pages.join(u' ');
    for (const QString& s :
         {u"Karta identyfikacyjna urządzenia pomiarowego"_s, u"Manometr MN-2"_s, u"1. IDENTYFIKACJA"_s,
          u"Wika"_s, u"2. PARAMETRY TECHNICZNE I WARUNKI UŻYTKOWANIA"_s, u"0-16 bar"_s, u"Prasa [ P1 ]"_s,
          u"Na prasie głównej"_s, u"12 miesięcy"_s, u"2026-04-01"_s, u"Porównać z wzorcem"_s,
          u"Legalizacja"_s, u"Wykonany"_s, u"Sprawdzenie"_s, u"Zaplanowany"_s, u"wynik Legalizacja"_s,
          u"Zakład Północ"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << s.toStdString() << '\n' << text.toStdString();
    EXPECT_FALSE(text.contains(u"Obcy przegląd"_s));
    EXPECT_FALSE(text.contains(u"^L"_s));
    // A missing text would give the index -1 and could pass here, but the loop above already
    // requires both.
    EXPECT_LT(text.indexOf(u"1. IDENTYFIKACJA"_s), text.indexOf(u"Sprawdzenie"_s));
    // Images compare by content, so the printed picture has to equal the code drawn from the same
    // text.
    EXPECT_EQ(p.barcode, Ean13Image(Ean(gauge), 2, 50));
}

TEST_F(MeterRegister, TheListPrintoutHasALineForEachCardAsListed)
{
    card(u"Manometr"_s,
         {{u"symbol"_s, u"MN-2"_s}, {u"jmiary"_s, u"bar"_s}, {u"data_nk"_s, QDate(2027, 1, 2)}});
    card(u"Suwmiarka"_s, {{u"symbol"_s, u"SW-1"_s}, {u"dokladnosc"_s, u"0,02 mm"_s}});
    ShownMeters r;
    const Printed p = print(r.w, TASSET_METER_Form::PrintList);
    // The text is taken from pages[0], and the footer is expected to say "1 z 1".
    ASSERT_EQ(p.pages.size(), 1);
    const QString& text = p.pages[0];
    for (const QString& s : {u"Wykaz sprzętu"_s, u"Zastosowany w urządzeniu"_s, u"MN-2"_s, u"bar"_s,
                             u"2027-01-02"_s, u"SW-1"_s, u"0,02 mm"_s, u"Zakład Północ"_s, u"1 z 1"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << s.toStdString() << '\n' << text.toStdString();
    // In the list's order, each with its number.
    const QStringList symbols = r.column(u"SYMBOL"_s);
    ASSERT_EQ(symbols.size(), 2);
    // The order is taken from the grid, not assumed. With MN-2 listed first, "1 MN-2" must be
    // found and "2 SW-1" must come after it.
    EXPECT_GE(text.indexOf(u"1 "_s + symbols[0]), 0);
    EXPECT_GT(text.indexOf(u"2 "_s + symbols[1]), text.indexOf(u"1 "_s + symbols[0]));
    EXPECT_TRUE(p.barcode.isNull());
    // Its column is wide enough for the accuracy heading on one line.
    EXPECT_TRUE(p.laidOut.value(0).contains(slang(803))) << p.laidOut.value(0).toStdString();
}

TEST_F(MeterRegister, TheImportMarksOnlyTheImportedCardsEachWithTheBarcodeOfItsId)
{
    // This card is marked before the import. The mark has to be gone once the import window is up,
    // and the card must not be among the marked ones at the end.
    card(u"Stary"_s, {{u"m"_s, 1}});
    ShownMeters r;
    // Only an administrator may import.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        // The item is shown to everyone but disabled here, so there is nothing to choose and the
        // handler closes the menu itself.
        EXPECT_EQ(MenuCaptions(menu), QStringList{u"Import"_s});
        EXPECT_FALSE(menu->actions().value(0)->isEnabled());
        menu->close();
    });
    r.w.DV.OnActionEvent(dvaMore);
    // The register stays open: the right is looked at when the menu opens, not when the window was
    // made.
    orvo_set->U.isAdmin = true;

    // Nested because each window opens from inside the one before: the import window's handler
    // must be in place before the menu item is clicked.
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        ModalDriver::whenModal<TASSET_METER_Import>([&](TASSET_METER_Import* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(number(u"select count(*) from pp_karta where m <> 0"_s), 0);
            QGuiApplication::clipboard()->setText(MeterSheet({u"Nowy 1"_s, u"Nowy 2"_s}));
            click(w->XiButton_paste);
            answer(true);
            click(w->XiButton_run);
        });
        ClickMenuItem(menu, u"Import"_s);
    });
    r.w.DV.OnActionEvent(dvaMore);

    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"nazwa"_s), u"Nowy 2"_s);
    QStringList marked;
    // A transaction of its own, started after the import has ended, reads what the import left in
    // the database. It only reads, so a rollback ends it.
    fb::Transaction rt(&t.db());
    fb::Query rq(&t.db(), &rt);
    rt.start();
    rq.setSql(
        u"select id, nazwa, symbol, rok, zakres, dokladnosc, barcode from pp_karta where m <> 0 order by id"_s);
    rq.execute();
    // Each row becomes one string to compare. The ids are not known beforehand, so the bar code is
    // checked against the row's own id and turned into "kod" or "?".
    for (; !rq.eof(); rq.next())
        marked << QStringList{rq.value(1).toString(),
                              rq.value(2).toString(),
                              rq.value(3).toString(),
                              rq.value(4).toString(),
                              rq.value(5).toString(),
                              rq.value(6).toString() == Ean(rq.value(0).toInt()) ? u"kod"_s : u"?"_s}
                      .join(u'|');
    rt.rollback();
    EXPECT_EQ(marked,
              (QStringList{u"Nowy 1|S-Nowy 1|2019|0-10|0,1|kod"_s, u"Nowy 2|S-Nowy 2|2019|0-10|0,1|kod"_s}));
}

// The first line of a pasted sheet counts as captions, so one card line without them leaves zero
// rows to import.
TEST_F(MeterRegister, AClipboardOfOneLineHoldsNoDataRowSoTheRunDoesNothing)
{
    TASSET_METER_Import w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QGuiApplication::clipboard()->setText(MeterSheet({u"Jedyny"_s}, false));
    click(w.XiButton_paste);
    EXPECT_EQ(w.imp.rows, 0);
    // No question is asked: a window would block the click.
    click(w.XiButton_run);
    EXPECT_EQ(number(u"select count(*) from pp_karta"_s), 0);
    EXPECT_EQ(w.Tag, 0);
    EXPECT_TRUE(w.isVisible());
    w.close();
}
