// The inspection list: its launcher, the buttons by right and by the row's
// status, the object tab before and after execution, deleting, the print
// menu and both printouts read back from their PDF files.

#include "EventPrintFixture.h"
#include "InspectionFixture.h"
#include "MessageRecorder.h"
#include "PaneRecord.h"
#include "PrintoutCheck.h"
#include "editors/uKVXC_filtry.h"
#include "inspections/uEV_IC_Form.h"
#include "inspections/uEV_IC_Go.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The list as its launcher opens it, over every period.
struct ShownInspections {
    // The period is widened only after the form has been built and shown, so the list has to be
    // reloaded to pick it up. Without the reload it would still hold the rows of the form's
    // initial period.
    ShownInspections()
    {
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        w.fc->ob[1].rmd->SetState(5);
        w.DV.OnActionEvent(dvaReload);
    }
    ~ShownInspections()
    {
        // A form that is already closed is left alone. One still visible is closed here, so the
        // next form of the same test starts with no other list open.
        if (w.isVisible()) w.close();
    }
    // A failed ASSERT returns from this function only. The test carries on with whichever row was
    // current, so later failures may follow from this one.
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)); }
    // An empty list is reported as 0, which no stored event uses, so a test can check for it
    // without asking for the id of a missing row.
    int current() const { return w.DV.DSA->NoVisibleRecord(1) ? 0 : w.DV.DSA->ID(1); }
    // Joins code, name, status and comment of each row, so one comparison covers the whole tab.
    // Row 0 is already an object. An inspection not yet executed has empty last parts, as in
    // "P1|Prasa||".
    QStringList objects() const
    {
        QStringList r;
        const StringGrid& g = *w.sg1;
        for (int row = 0; row < g.RowCount(); ++row)
            r << g.Cell(1, row) + u'|' + g.Cell(2, row) + u'|' + g.Cell(4, row) + u'|' + g.Cell(5, row);
        return r;
    }

    TEV_IC_Form w;
};

} // namespace

class InspectionList : public Inspections {
protected:
    void SetUp() override
    {
        Inspections::SetUp();
        orvo_set->stopka1 = u"Zakład Północ"_s;
        CreateEventPrints();
        // Takes the place of the print preview: the report goes to a PDF file and is counted, so
        // no window waits for the user. It can be set only once CreateEventPrints has made EV_PR.
        EV_PR->Show = [this](TfrxReport& r) {
            ++printed;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
        };
    }
    void TearDown() override
    {
        // The Show function holds a pointer to this fixture, so the print object is dropped first,
        // before the base class takes its own things down.
        EV_PR.reset();
        Inspections::TearDown();
    }
    // Every printout goes to this one file and replaces the one before it. Tests check the counter
    // first, so that they do not read an older printout.
    QString pdf() const { return dir.filePath(u"druk.pdf"_s); }

    QTemporaryDir dir;
    int printed = 0;
};

TEST_F(InspectionList, TheLauncherOpensTheList)
{
    // Dated now because this list is opened by the launcher with its own initial period, not
    // widened as in ShownInspections.
    const int id = addInspection(u"Obchód"_s, kHall, {}, QDateTime::currentDateTime());
    bool opened = false;
    ModalDriver::whenModal<TEV_IC_Form>([&](TEV_IC_Form* w) {
        opened = true;
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Inspekcja"_s);
        EXPECT_FALSE(w->Panel_select->isVisible());
        EXPECT_EQ(w->DV.DSA->ID(1), id);
        // The launcher returns only when its window is closed, so without this line the test would
        // not get past the call below.
        w->close();
    });
    orvo_wf->W.EV.inspekcje();
    EXPECT_TRUE(opened);
}

TEST_F(InspectionList, TheInformationPaneHoldsItsRowWithTheVersionTheListRead)
{
    const int id = addInspection(u"Obchód"_s);
    ShownInspections l;
    l.select(id);
    ExpectPaneSavesOnlyOverTheRowItShows(l.w.EVR, id, q, t);
}

TEST_F(InspectionList, TheButtonsFollowTheRightsAndTheRowsStatus)
{
    const int planned = addInspection(u"Planowana"_s);
    const int done = addExecuted(u"Wykonana"_s, u"[]"_s);
    const struct {
        bool edit, del;
    } rights[] = {{true, true}, {false, false}};
    for (const auto& r : rights) {
        SCOPED_TRACE(r.edit);
        // The rights are set before the form is built, and each pass builds a new form, so no
        // button keeps a state from the previous pass.
        orvo_set->U.harmonogram_edit = r.edit;
        orvo_set->U.harmonogram_del = r.del;
        ShownInspections s;
        TEV_IC_Form& w = s.w;
        const struct {
            int id;
            bool planned;
        } rows[] = {{planned, true}, {done, false}, {planned, true}};
        // The planned row comes back at the end to show that the buttons are enabled again after
        // an executed row has switched them off.
        for (const auto& row : rows) {
            s.select(row.id);
            EXPECT_EQ(w.XiButton2->isEnabled(), r.edit);
            // This button needs both the right and a row that is still planned, while XiButton2
            // and XiButton5 depend on the right alone.
            EXPECT_EQ(w.XiButton1->isEnabled(), r.edit && row.planned) << row.id;
            EXPECT_EQ(w.XiButton5->isEnabled(), r.edit);
            EXPECT_EQ(w.XiButton3->isEnabled(), r.del);
            EXPECT_EQ(w.XiButton4->isEnabled(), row.planned) << "execution takes no right";
            EXPECT_EQ(w.XiButton6->isEnabled(), true);
            const QList<TEV_IC_Form::PrintEntry> entries = w.PrintMenu();
            ASSERT_EQ(entries.size(), 2);
            // Exactly one entry is enabled for each row: the order while the inspection is
            // planned, the summary once it has been executed.
            EXPECT_EQ(entries[0].enabled, row.planned);
            EXPECT_EQ(entries[1].enabled, !row.planned);
        }
    }
}

// Executed from the list: the object tab turns from the index's current
// objects to the stored results, which stay when objects leave the index.
TEST_F(InspectionList, TheObjectTabShowsTheResultsOnceExecuted)
{
    const int id = addInspection(u"Obchód"_s);
    ShownInspections s;
    s.select(id);
    EXPECT_EQ(s.objects(), (QStringList{u"P1|Prasa||"_s, u"T1|Tokarka||"_s}));
    // The handlers are nested because the windows are: the click on the list's button opens the
    // execution window, and the click on a status cell opens a menu inside it. Each handler is set
    // before the click that needs it.
    ModalDriver::whenModal<TEV_IC_Go>([](TEV_IC_Go* w) {
        ModalDriver::whenModal<QMenu>([](QMenu* menu) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[3]).center());
        });
        // Row 1 is the second object, T1. The first one is left untouched and is therefore stored
        // as "Pominięto".
        QTest::mouseClick(w->sg1->cellWidget(1, TEV_IC_Go::kStatusColumn), Qt::LeftButton);
        // Quotes, a line break and angle brackets would show up in the tab if storing or
        // displaying the result treated them as syntax.
        w->sg1->item(1, TEV_IC_Go::kCommentColumn)->setText(u"luz \"wrzeciona\"\nprzy <starcie>"_s);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    QTest::mouseClick(s.w.XiButton4, Qt::LeftButton);
    EXPECT_EQ(s.current(), id);
    const QStringList results{u"P1|Prasa|Pominięto|"_s,
                              u"T1|Tokarka|Wymaga interwencji|luz \"wrzeciona\"\nprzy <starcie>"_s};
    EXPECT_EQ(s.objects(), results);
    EXPECT_FALSE(s.w.XiButton1->isEnabled());
    EXPECT_FALSE(s.w.XiButton4->isEnabled());
    EXPECT_EQ(s.w.AdvMemo_txt1->toPlainText(), u"obejść halę"_s);

    // Object 2, the lathe, leaves the index and a new object 3 joins it. The executed inspection
    // must still show the lathe, because its results were stored with it, while a new inspection
    // lists the present members P1 and W1.
    script(u"DELETE FROM MASZYNY_I WHERE IDM = 2;\n"
           u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (3, 'Wiertarka', 'W1');\n"
           u"INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (3, 3, 30);"_s);
    const int next = addInspection(u"Następna"_s);
    // The new inspection was written straight to the database, so the open list has to read again
    // before it can be selected.
    s.w.DV.OnActionEvent(dvaReload);
    s.select(id);
    EXPECT_EQ(s.objects(), results);
    s.select(next);
    EXPECT_EQ(s.objects(), (QStringList{u"P1|Prasa||"_s, u"W1|Wiertarka||"_s}));
}

TEST_F(InspectionList, DeletingAsksFirst)
{
    const int id = addInspection(u"Do usunięcia"_s);
    ShownInspections s;
    s.select(id);
    QString question;
    // The answer is prepared before the click, since the question is modal. Refused first, the row
    // has to survive; accepted next, it has to go, and the list is then empty.
    answer(false, &question);
    QTest::mouseClick(s.w.XiButton3, Qt::LeftButton);
    EXPECT_TRUE(question.contains(u"Do usunięcia"_s)) << qPrintable(question);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 1);
    answer(true);
    QTest::mouseClick(s.w.XiButton3, Qt::LeftButton);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
    EXPECT_EQ(s.current(), 0);
}

TEST_F(InspectionList, TheOrderListsTheIndexWithBoxesToTick)
{
    const int id = addInspection(u"Obchód hali"_s);
    ShownInspections s;
    s.select(id);
    QStringList entries;
    chooseFromMenu(0, &entries);
    QTest::mouseClick(s.w.XiButton6, Qt::LeftButton);
    // A leading minus marks a disabled entry in the recorded menu, so for a planned inspection
    // only the order can be chosen.
    EXPECT_EQ(entries, (QStringList{slang(1214), u"-"_s + slang(1215)}));
    ASSERT_EQ(printed, 1);
    const QString text = PdfPageTexts(pdf()).join(u' ');
    for (const QString& part :
         {u"Zlecenie inspekcji"_s, u"Obchód hali"_s, u"Hala A"_s, u"obejść halę"_s, u"Zakład Północ"_s})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
    // The tick-box columns head the list; each object's line has nothing in them.
    const QString layout = PdfPageTexts(pdf(), true).join(u'\n');
    static const QRegularExpression header(u"Obiekt\\s+OK\\s+Wymaga uwagi\\s+Wymaga interwencji\\s+Uwagi"_s);
    EXPECT_TRUE(layout.contains(header)) << qPrintable(layout);
    // Nothing but white space may stand between the object's name and the end of its line: a
    // result printed there would break the match.
    static const QRegularExpression press(u"P1\\s+Prasa\\s*\\n"_s);
    EXPECT_TRUE(layout.contains(press)) << qPrintable(layout);
    EXPECT_TRUE(layout.contains(QRegularExpression(u"T1\\s+Tokarka\\s*\\n"_s)));
    EXPECT_EQ(s.current(), id);
}

TEST_F(InspectionList, TheSummaryShowsTheResultsAndTheConfirmation)
{
    // In a raw string the backslashes stay as they are, so \" and \n are escapes of the stored
    // JSON and are resolved only when it is read. Status 1 is printed as "Inspekcja OK" and 3 as
    // "Wymaga interwencji".
    const QString stored =
        uR"([{"c":"P1","n":"Prasa","o":"","s":1},{"c":"T1","n":"Tokarka","o":"luz \"wrzeciona\"\nprzy starcie","s":3}])"_s;
    const int confirmed = addExecuted(u"Obchód potwierdzony"_s, stored, [](TORVO_EVFHRec& f) {
        f.FP = true;
        f.FP_Name = u"zgodnie z procedurą"_s;
        f.FP_IDP = 8;
        f.FP_Time = TDateTime::fromQDate(QDate(2026, 3, 4));
    });
    const int open = addExecuted(u"Obchód niepotwierdzony"_s, stored);
    ShownInspections s;
    s.select(confirmed);
    QStringList entries;
    chooseFromMenu(1, &entries);
    QTest::mouseClick(s.w.XiButton6, Qt::LeftButton);
    EXPECT_EQ(entries, (QStringList{u"-"_s + slang(1214), slang(1215)}));
    ASSERT_EQ(printed, 1);
    // The pages are joined into running text, in which the comment's line break becomes a space.
    // That is why the break itself is checked separately, on the text with its layout kept.
    QString text = PdfPageTexts(pdf()).join(u' ');
    for (const QString& part :
         {u"Podsmowanie inspekcji"_s, u"Obchód potwierdzony"_s, u"2026-03-03"_s, u"Zakończone"_s,
          u"Nowak Anna"_s, u"Potwierdzono zakończenie Tak"_s, u"2026-03-04"_s, u"Lis Jan"_s,
          u"zgodnie z procedurą"_s, u"P1 Prasa Inspekcja OK"_s, u"T1 Tokarka Wymaga interwencji"_s,
          u"luz \"wrzeciona\" przy starcie"_s, u"bez uwag"_s})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
    // The comment's line break is kept.
    EXPECT_TRUE(
        PdfPageTexts(pdf(), true).join(u'\n').contains(QRegularExpression(u"luz \"wrzeciona\"\\s*\\n"_s)));

    s.select(open);
    chooseFromMenu(1);
    QTest::mouseClick(s.w.XiButton6, Qt::LeftButton);
    // The counter must reach 2 before the file is read, or the text could still be that of the
    // confirmed inspection. The results are the same in both, so only the confirmation can make
    // the difference.
    ASSERT_EQ(printed, 2);
    text = PdfPageTexts(pdf()).join(u' ');
    EXPECT_FALSE(text.contains(u"Potwierdzono zakończenie Tak"_s)) << qPrintable(text);
}
