// The risk register on a real database: its launcher, filters and lines,
// the rights, clone and delete with the lines, and the printed card.

#include "FemaFixture.h"
#include "MessageRecorder.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "WidgetInput.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "register/uASSET_Form_GET.h"
#include "reports/uKVXC_FRX.h"
#include "safety/uSAFETY_FEMA_Edit.h"
#include "safety/uSAFETY_FEMA_Edit_LZ.h"
#include "safety/uSAFETY_FEMA_Form.h"
#include "safety/uSAFETY_FEMA_set.h"
#include "settings/uORVOS_SetupForm.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The register as its launcher builds it, shown and loaded.
class ShownFemaRegister {
public:
    ShownFemaRegister()
    {
        // FormBuild comes before show(), in the order in which the launcher's window is put
        // together.
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // A fixed size gives the tests the same layout on any screen; the pending events are then
        // handled so that the new layout is in place before the first click.
        w.resize(1020, 720);
        QCoreApplication::processEvents();
    }
    ~ShownFemaRegister()
    {
        if (w.isVisible()) w.close();
    }
    // Sorted, so the tests of filters do not depend on the order of the list.
    QStringList numbers() const { return SortedColumn(w.DV, u"NUMER"_s); }
    // The lines in the list's order.
    QStringList lines() const
    {
        // Reads the rows from the data set behind the line grid, where their order is that of the
        // query.
        const fb::DataSet& ds = *w.LZDV.DSA->FDS;
        QStringList r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(u"TYP"_s)).toString();
        return r;
    }
    // A failed ASSERT leaves only this method and not the calling test, whose later checks still
    // run.
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)); }

    TSAFETY_FEMA_Form w;
};

} // namespace

class FemaRegister : public FemaFixture {
protected:
    void SetUp() override
    {
        FemaFixture::SetUp();
        orvo_set->stopka1 = u"Zakład Północ"_s;
    }
    // One path for all printouts of a test, so each has to be read before the next replaces it.
    QString pdf() const { return dir.filePath(u"karta.pdf"_s); }
    // The next printout is written to pdf() instead of being previewed.
    void printTo(TSAFETY_FEMA_Form& w)
    {
        // The hook refers to the fixture, which outlives the register because that is a local of
        // the test.
        w.ShowReport = [this](TfrxReport& r) {
            ++printed;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
        };
    }

    QTemporaryDir dir;
    // Counts the reports that reached the hook, so that a print that did nothing cannot pass on an
    // old file.
    int printed = 0;
};

TEST_F(FemaRegister, TheLauncherOpensItWithTheLinesOfTheCurrentAssessmentByClass)
{
    const int card = assessment(u"OR/1"_s, press);
    // The lines go in neither by class nor by number. Ordered by the class text they come out as
    // 600, 900 and 12, which differs from the order by number, from the order of entry and from
    // the order by category.
    line(card, u"hałas"_s, 600, u"Ryzyko istotne"_s);
    line(card, u"wał"_s, 12, u"Ryzyko tolerowane"_s);
    line(card, u"prąd"_s, 900, u"Ryzyko nietolerowane"_s);
    const int other = assessment(u"OR/2"_s, lathe);
    line(other, u"wiór"_s, 40, u"Ryzyko tolerowane"_s);
    // Stays false if the launcher opens no window; without it the checks in the handler could be
    // skipped unnoticed.
    bool opened = false;
    ModalDriver::whenModal<TSAFETY_FEMA_Form>([&](TSAFETY_FEMA_Form* w) {
        opened = true;
        EXPECT_EQ(w->windowTitle(), u"Ocena ryzyka metodą FMEA"_s);
        EXPECT_EQ(w->AdvPageControl1->tabText(TSAFETY_FEMA_Form::PageLines), u"Lista zagrożeń"_s);
        // The launcher runs the register as a modal window, so it has to be closed here for the
        // call below to return.
        w->close();
    });
    orvo_wf->W.Safety.FEMA();
    EXPECT_TRUE(opened);

    ShownFemaRegister r;
    ExpectWholeTexts(r.w);
    r.select(card);
    EXPECT_EQ(r.lines(), (QStringList{u"hałas"_s, u"prąd"_s, u"wał"_s})) << "ordered by class";
    // Moving to the other assessment must exchange the lines, not add to them.
    r.select(other);
    EXPECT_EQ(r.lines(), QStringList{u"wiór"_s});
}

TEST_F(FemaRegister, TheObjectAndPeriodFiltersNarrowTheList)
{
    assessment(u"OR/1"_s, press);
    assessment(u"OR/2"_s, lathe);
    // Far outside the current year, so it is hidden until the time limit is lifted.
    assessment(u"OR/old"_s, press, QDateTime(QDate(2001, 5, 5), QTime(8, 0)));
    ShownFemaRegister r;
    EXPECT_EQ(r.numbers(), (QStringList{u"OR/1"_s, u"OR/2"_s})) << "this year";
    // The picker opens during the click on the filter's button, so its answer is set up first.
    ModalDriver::whenModal<TASSET_Form_GET>([this](TASSET_Form_GET* g) {
        ASSERT_TRUE(g->DV.DSA->LocateId(1, press));
        click(g->XiButton_ok);
    });
    click(r.w.fc->ob[1].mf->Fbutton1);
    EXPECT_EQ(r.numbers(), QStringList{u"OR/1"_s});
    r.w.fc->ob[2].rmd->SetState(5); // no time limit
    // The changed period is applied by reading the list again.
    click(r.w.DV.fbutton_action_refresh);
    // The object filter is still on: the old assessment of the press appears, but the one of the
    // lathe does not.
    EXPECT_EQ(r.numbers(), (QStringList{u"OR/1"_s, u"OR/old"_s}));
}

TEST_F(FemaRegister, ChangesNeedTheSafetyRightAndPrintingNone)
{
    assessment(u"OR/1"_s, press);
    for (const bool safety : {true, false}) {
        SCOPED_TRACE(safety);
        // Set before the register is built, so each pass opens a new window under the right it
        // checks.
        orvo_set->U.safety = safety;
        ShownFemaRegister r;
        for (TXiButton* b : {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit,
                             r.w.DV.fbutton_action_clone, r.w.DV.fbutton_action_delete})
            EXPECT_EQ(b->isEnabled(), safety) << qPrintable(b->objectName());
        EXPECT_EQ(r.w.Panel_lz_buttons->isVisible(), safety);
        // Checked in both passes: printing stays available without the safety right.
        EXPECT_TRUE(r.w.DV.fbutton_action_print->isEnabled());
    }
}

TEST_F(FemaRegister, ACloneCarriesTheLinesWithTheirStoredNumberAndClass)
{
    const int card = assessment(u"OR/1"_s, press);
    // The helper's levels 1, 2 and 3 would give 2 × 3 × 4 = 24, and no band has this class. A
    // clone that worked the values out again could therefore not end up with 7 and this text.
    line(card, u"wał"_s, 7, u"stara klasa"_s); // stored, not worked out again
    script(u"CREATE EXCEPTION NO_COPY 'kopiowanie zablokowane';\n"
           u"SET TERM ^;\n"
           u"CREATE TRIGGER ORYZYKA_LZ_NO FOR ORYZYKA_LZ BEFORE INSERT AS BEGIN\n"
           u"  IF (EXISTS(SELECT 1 FROM ORYZYKA WHERE ID = NEW.ID_OR AND NUMER = 'zablokowana')) THEN\n"
           u"    EXCEPTION NO_COPY;\n"
           u"END^\n"
           u"SET TERM ;^"_s);
    // Inserted with the trigger already in place. It passes because the trigger refuses just the
    // lines of an assessment numbered 'zablokowana'.
    line(card, u"prąd"_s, 900, u"Ryzyko nietolerowane"_s);
    ShownFemaRegister r;
    r.select(card);
    // The editor opens with the source's values; a new number is entered so that the copy can be
    // found by it.
    ModalDriver::whenModal<TSAFETY_FEMA_Edit>([](TSAFETY_FEMA_Edit* e) {
        EXPECT_EQ(e->ME_numer->vString(), u"OR/1"_s);
        EXPECT_EQ(e->ME_maszyna->vString(), u"Prasa [ P1 ]"_s);
        e->ME_numer->writevstring(u"OR/1-kopia"_s);
        click(e->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_clone);
    const int copy = number(u"select id from oryzyka where numer = 'OR/1-kopia'"_s);
    // Without the copy's id the queries below would say nothing, so the test stops here.
    ASSERT_GT(copy, 0);
    EXPECT_EQ(number(u"select id_m from oryzyka where id = %1"_s.arg(copy)), press);
    EXPECT_EQ(number(u"select count(*) from oryzyka_lz where id_or = %1"_s.arg(copy)), 2);
    // Number and class must arrive exactly as stored in the source line.
    EXPECT_EQ(text(u"select typ || rpn || rs from oryzyka_lz where id_or = %1 and typ = 'wał'"_s.arg(copy)),
              u"wał7stara klasa"_s);
    // The list stands on the copy after the save, so the lines shown below it are the copy's own.
    EXPECT_EQ(r.w.DV.DSA->ID(1), copy);
    EXPECT_EQ(r.lines().size(), 2) << "the clone's lines under it";

    // A copy the database refuses is said, the new assessment staying.
    ModalDriver::whenModal<TSAFETY_FEMA_Edit>([](TSAFETY_FEMA_Edit* e) {
        e->ME_numer->writevstring(u"zablokowana"_s);
        click(e->XiButton_ok);
    });
    MessageRecorder messages;
    click(r.w.DV.fbutton_action_clone);
    // The new assessment itself is saved and just its lines are refused, so exactly one message is
    // expected.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"kopiowanie zablokowane"_s))
        << qPrintable(messages.shown[0].second);
    // The assessment stays although its lines could not be copied, so the user can see it and deal
    // with it.
    EXPECT_EQ(number(u"select count(*) from oryzyka where numer = 'zablokowana'"_s), 1);
}

TEST_F(FemaRegister, DeletingAnAssessmentTakesItsLines)
{
    const int card = assessment(u"OR/1"_s, press);
    line(card, u"wał"_s, 7, u"Ryzyko tolerowane"_s);
    // A second assessment with a line of its own shows that the deletion stops at the chosen one.
    const int kept = assessment(u"OR/2"_s, lathe);
    line(kept, u"wiór"_s, 7, u"Ryzyko tolerowane"_s);
    ShownFemaRegister r;
    r.select(card);
    // The consent is prepared before the click, as the question is asked during it.
    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(r.numbers(), QStringList{u"OR/2"_s});
    // Reads the whole table without a condition, so a line left behind by the deleted assessment
    // would show.
    EXPECT_EQ(text(u"select list(typ) from oryzyka_lz"_s), u"wiór"_s);
}

TEST_F(FemaRegister, TheLineButtonsAddAndDeleteLinesOfTheCurrentAssessment)
{
    const int card = assessment(u"OR/1"_s, press);
    ShownFemaRegister r;
    r.select(card);
    ModalDriver::whenModal<TSAFETY_FEMA_Edit_LZ>([](TSAFETY_FEMA_Edit_LZ* e) {
        // The button must open the editor for a new line, not for an existing one.
        EXPECT_EQ(e->mode, 0);
        e->MultiEdit1->writevstring(u"hałas"_s);
        e->MultiEdit2->writevstring(u"sprężarka"_s);
        e->MultiEdit3->writevstring(u"głuchota"_s);
        click(e->XiButton_ok);
    });
    click(r.w.XiButton_lz_add);
    EXPECT_EQ(r.lines(), QStringList{u"hałas"_s});
    // The test gives the editor no assessment; the register has to pass on the id of its current
    // one.
    EXPECT_EQ(number(u"select id_or from oryzyka_lz"_s), card);

    answer(true);
    // The new line is the single one in the list and so the current one that the button deletes.
    click(r.w.XiButton_lz_delete);
    EXPECT_TRUE(r.lines().isEmpty());
    EXPECT_EQ(number(u"select count(*) from oryzyka_lz"_s), 0);
}

TEST_F(FemaRegister, TheCardPrintsItsSectionsLinesAndTheSharedMethodTexts)
{
    const int first = assessment(u"OR/1"_s, press);
    line(first, u"mechaniczne"_s, 900, u"Ryzyko nietolerowane"_s);
    // This assessment gets no lines, so the second printout can show whether those of the first
    // leak into it.
    const int second = assessment(u"OR/2"_s, lathe);
    script(u"update oryzyka set uwagiR = 'do wiadomości' where id = %1;"_s.arg(first));

    // The texts are written once, through the settings window's button.
    TORVOS_SetupForm setup;
    // The button depends on the user's rights, and the fixture has granted the safety right.
    ASSERT_TRUE(setup.XiButton5->isEnabled());
    ModalDriver::whenModal<TSAFETY_FEMA_set>([](TSAFETY_FEMA_set* s) {
        s->Memos[0]->setPlainText(u"Rozporządzenie ministra"_s);
        s->Memos[1]->setPlainText(u"Procedura PN-EN"_s);
        s->Memos[2]->setPlainText(u"Przed listą"_s);
        s->Memos[3]->setPlainText(u"Na zakończenie"_s);
        click(s->XiButton_ok);
    });
    // Opens the window of texts and returns after the handler has saved it. The texts must be
    // stored before the cards are printed.
    click(setup.XiButton5);

    ShownFemaRegister r;
    // Must be set before the first print, or the report would go to the preview and not to the
    // file.
    printTo(r.w);
    for (const int card : {first, second}) {
        SCOPED_TRACE(card);
        r.select(card);
        // New for each pass, so the comparison below sees the entries of one menu.
        QStringList entries;
        ModalDriver::whenModal<QMenu>([&entries](QMenu* menu) {
            for (const QAction* a : menu->actions())
                entries << a->text();
            // Clicks the middle of the first entry, the card. The click also closes the menu,
            // which lets the print button's click return.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
        });
        click(r.w.DV.fbutton_action_print);
        EXPECT_EQ(entries, (QStringList{u"Ocena ryzyka FMEA"_s, u"Opis metody FMEA"_s}));
        // Joined with spaces because the sections may fall on different pages.
        const QString text = PdfPageTexts(pdf()).join(u' ');
        for (const QString& part :
             {u"Dokument analizy i oceny ryzyka urządzenia"_s, u"1. Podstawa analizy zagrożeń i oceny"_s,
              u"Rozporządzenie ministra"_s, u"Procedura PN-EN"_s, u"Przed listą"_s, u"Na zakończenie"_s,
              u"5. Wynik analizy zagrożeń i oceny ryzyka urządzenia"_s, u"Zakład Północ"_s})
            EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
        // The shared texts are checked for both cards above; the machine's data, the hazard line
        // and the remarks belong to the first card alone.
        if (card == first)
            for (const QString& part :
                 {u"OR/1"_s, u"Prasa [ P1 ]"_s, u"F-77"_s, u"Hydromat"_s, u"mechaniczne"_s,
                  u"Ryzyko nietolerowane"_s, u"osłona"_s, u"szkolenie"_s, u"do wiadomości"_s})
                EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
        else
            EXPECT_FALSE(text.contains(u"mechaniczne"_s)) << "only its own lines";
    }
    // One report for each card, so both texts above came from a new file.
    EXPECT_EQ(printed, 2);

    // Calls the print directly, without the menu. The description of the method replaces the card
    // in the same file, which is why the file is read again.
    r.w.Print(TSAFETY_FEMA_Form::PrintMethod);
    const QString method = PdfPageTexts(pdf()).join(u' ');
    // The printed description must give the formula and the same top band, 801 to 1000, that
    // RPN_name uses.
    for (const QString& part : {u"Metoda FMEA"_s, u"RPN = P × Z × W"_s, u"Nieuchronne"_s,
                                u"Prawie niemożliwa"_s, u"801 - 1000 Ryzyko nietolerowane"_s})
        EXPECT_TRUE(method.contains(part)) << qPrintable(part) << "\n" << qPrintable(method);
}
