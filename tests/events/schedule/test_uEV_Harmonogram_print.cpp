// The schedule window's printouts: the print menu, the work-order button and
// the serial print, driven through the window and read back from the PDF.

#include "EventEditorsFixture.h"
#include "EventPrintFixture.h"
#include "MessageRecorder.h"
#include "PrintoutCheck.h"
#include "ShownSchedule.h"
#include "WholeTexts.h"
#include "exports/uKVXC_Export_Form.h"
#include "look/controls/XiButton.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"

#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

// Prints from the schedule window and checks the text of the resulting PDF. The fixture signs a
// user in with the print right and replaces the report's Show step, so that a printout is counted
// and saved to a file. Each printout goes to the same path, so pages() returns the latest one, and
// tests check the counter before they read it. Orders come from entry() and their tasks from
// task(), inserted before the window opens or followed by a reload. The print object is released
// before the base fixture is torn down.
class SchedulePrintout : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.zalogowany = true;
        U.harmonogram_edit = U.enable_raporty = true;
        script(
            u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (41, 5, 'Lakiernia');\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, STATUS, ID_W) VALUES (21, 'Kabina', 'A-1', 0, 41);"_s);
        CreateEventPrints();
        EV_PR->Show = [this](TfrxReport& r) {
            ++printed;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
        };
    }
    void TearDown() override
    {
        EV_PR.reset();
        EventEditors::TearDown();
    }

    // A planned order on the press, or on department 41 with `department`.
    int entry(const QString& name, int minute = 0, bool department = false)
    {
        const int id = myFib->InsertReturningID(
            q,
            u"insert into EV (MODE, NAME, ID_M, TIMEA, P_STATUS, P_PODMIOT, P_IDW, OK, M, GORDER) "
            u"values (7, :n, :o, :t, 0, :s, :w, 0, 0, 30)"_s,
            {name, department ? 0 : kPress, QDateTime(QDate(2024, 3, 4), QTime(8, minute)),
             department ? 2 : 0, department ? 41 : 0});
        EXPECT_GT(id, 0) << qPrintable(name);
        return id;
    }
    void task(int order, const QString& name)
    {
        // The name is pasted into the SQL text, so it must not contain an apostrophe.
        script(u"insert into EV_DP (ID_EV, NAZWA, STATUS) values (%1, '%2', 0);"_s.arg(order).arg(name));
    }

    QString pdf() const { return dir.filePath(u"druk.pdf"_s); }
    QStringList pages() const { return PdfPageTexts(pdf()); }

    QTemporaryDir dir;
    int printed = 0;
};

// The menu entries are chosen by index: 0 prints the list, 1 exports it, 2 prints the current
// order and 4 the objects of a group order.
TEST_F(SchedulePrintout, ThePrintMenuPrintsFromTheCurrentOrderAndTheObjectsOnlyOfAGroupOrder)
{
    const int press = entry(u"Przegląd prasy"_s, 1);
    task(press, u"Wymiana pasa"_s);
    const int group = entry(u"Przegląd lakierni"_s, 2, true);
    ShownSchedule s;

    s.select(press);
    QStringList entries;
    // The choice is prepared first, because the print action opens the menu and takes the prepared
    // answer.
    chooseFromMenu(2, &entries);
    s.w.DV.OnActionEvent(dvaPrint);
    // The last caption carries a leading dash for an order on a single object; for the department
    // order further down it comes without one.
    EXPECT_EQ(entries, (QStringList{slang(630), u"Eksport"_s, slang(690), slang(691), u"-"_s + slang(689)}));
    ASSERT_EQ(printed, 1);
    QString text = pages().join(QString());
    EXPECT_TRUE(text.contains(u"Przegląd prasy"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"Wymiana pasa"_s));
    // Printing must leave the current row where it was.
    EXPECT_EQ(s.w.DV.DSA->ID(1), press);

    s.select(group);
    entries.clear();
    chooseFromMenu(4, &entries);
    s.w.DV.OnActionEvent(dvaPrint);
    EXPECT_EQ(entries.last(), slang(689));
    ASSERT_EQ(printed, 2);
    text = pages().join(QString());
    EXPECT_TRUE(text.contains(slang(692))) << qPrintable(text);
    // Kabina belongs to department 41 and is printed, while the press is not in that department
    // and must be missing.
    EXPECT_TRUE(text.contains(u"Kabina"_s));
    EXPECT_FALSE(text.contains(u"Prasa"_s));
    EXPECT_EQ(s.w.DV.DSA->ID(1), group);

    chooseFromMenu(0);
    s.w.DV.OnActionEvent(dvaPrint);
    ASSERT_EQ(printed, 3);
    text = pages().join(QString());
    EXPECT_TRUE(text.contains(u"Przegląd prasy"_s) && text.contains(u"Przegląd lakierni"_s));

    // The export shows the list's own texts of subject and status.
    bool exported = false;
    chooseFromMenu(1);
    ModalDriver::whenModal<TKVXC_Export_Form>([&](TKVXC_Export_Form* w) {
        // The export grid is not ready as soon as the window appears, so the check waits for it
        // before reading the model.
        QTRY_VERIFY(w->built());
        ExpectWholeTexts(*w);
        const QAbstractItemModel* m = w->grid()->model();
        ASSERT_EQ(m->columnCount(), 8);
        ASSERT_EQ(m->rowCount(), 2);
        QStringList subjects;
        for (int row = 0; row < 2; ++row) {
            subjects << m->index(row, 6).data().toString();
            EXPECT_EQ(m->index(row, 1).data().toString(), evtools->PMStateStr(PlannedStatus::Planned));
        }
        EXPECT_TRUE(subjects.contains(u"Prasa [ P1 ]"_s)) << qPrintable(subjects.join(u'|'));
        // A failed ASSERT leaves just this handler, so the flag is set after the checks and stays
        // false if one of them ended it early.
        exported = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    s.w.DV.OnActionEvent(dvaPrint);
    EXPECT_TRUE(exported);
    // The export opens its own window and does not go through Show, so the count is still 3.
    EXPECT_EQ(printed, 3);
}

TEST_F(SchedulePrintout, ThePrintButtonsFollowThePrintRight)
{
    entry(u"Przegląd"_s);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // The right is changed before the window is created, and each pass gets a new window.
        orvo_set->U.enable_raporty = right;
        ShownSchedule s;
        EXPECT_EQ(s.w.XiButton_print1->isEnabled(), right);
        EXPECT_EQ(s.w.XiButton_print2->isEnabled(), right);
        ASSERT_TRUE(s.w.DV.fbutton_action_print);
        EXPECT_EQ(s.w.DV.fbutton_action_print->isEnabled(), right);
    }
}

TEST_F(SchedulePrintout, TheWorkOrderButtonPrintsTheCurrentRowAndKeepsIt)
{
    const int first = entry(u"Pierwsze"_s, 1);
    const int second = entry(u"Drugie"_s, 2);
    task(first, u"Smarowanie"_s);
    task(second, u"Kontrola pasów"_s);
    ShownSchedule s;
    s.select(second);
    s.w.XiButton_print1->click();
    ASSERT_EQ(printed, 1);
    const QStringList sheet = pages();
    // One page, with the second order's task and without the first one's, shows that the button
    // prints the current row alone.
    ASSERT_EQ(sheet.size(), 1);
    EXPECT_TRUE(sheet[0].contains(slang(919)));
    EXPECT_TRUE(sheet[0].contains(u"Drugie"_s));
    EXPECT_TRUE(sheet[0].contains(u"Kontrola pasów"_s));
    EXPECT_FALSE(sheet[0].contains(u"Smarowanie"_s));
    EXPECT_EQ(s.w.DV.DSA->ID(1), second);
}

TEST_F(SchedulePrintout, TheSeriesPrintsEveryRowAfterYesAndRefusesMoreThan50)
{
    QList<int> orders;
    for (int i = 0; i < 3; ++i) {
        orders << entry(u"Zlecenie %1"_s.arg(i), i);
        task(orders.last(), u"Czynność %1"_s.arg(i));
    }
    ShownSchedule s;
    // The middle row is selected, so a print run that leaves the cursor on the first or last row
    // is noticed.
    s.select(orders[1]);

    // Answering no must end the series before anything is printed.
    answer(false);
    s.w.XiButton_print2->click();
    EXPECT_EQ(printed, 0);

    QString question;
    answer(true, &question);
    s.w.XiButton_print2->click();
    EXPECT_EQ(question, slang(934));
    // The series is one report with a sheet for each order: the counter rises by 1 while the PDF
    // has 3 pages.
    ASSERT_EQ(printed, 1);
    const QStringList sheets = pages();
    ASSERT_EQ(sheets.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sheets.join(QString()).contains(u"Czynność %1"_s.arg(i))) << i;
    EXPECT_EQ(s.w.DV.DSA->ID(1), orders[1]);

    // Three orders exist already, and the loop adds numbers 3 up to and including MaxSeries, which
    // makes one row more than the limit.
    for (int i = 3; i <= TEV_Harmonogram::MaxSeries; ++i)
        entry(u"Zlecenie %1"_s.arg(i), i);
    s.reload();
    ASSERT_EQ(s.rowCount(), TEV_Harmonogram::MaxSeries + 1);
    MessageRecorder messages;
    // With a yes prepared, the unchanged counter shows that the limit stopped the series and not a
    // refusal by the user.
    answer(true);
    s.w.XiButton_print2->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, slang(935));
    EXPECT_EQ(printed, 1);
}

TEST_F(SchedulePrintout, TheSummaryPrintsTheRowsOfTheOrdersIssueList)
{
    script(u"INSERT INTO CZESCI (ID, NAZWA, SYMBOL) VALUES (1, 'Uszczelka', 'U-1');\n"
           u"INSERT INTO CZESCI (ID, NAZWA, SYMBOL) VALUES (2, 'Filtr', 'F-2');"_s);
    const int order = entry(u"Przegląd prasy"_s, 1);
    const int other = entry(u"Przegląd kabiny"_s, 2);
    // Each order gets an issue of a different part, so a summary that mixed up the orders would
    // show Filtr.
    script(
        u"INSERT INTO CZESCI_R (TYP, ID_EV, ID_C, ILE, CENA, DATA) VALUES (2, %1, 1, 2, 3, '2024-03-04 "
        u"09:00:00');\n"
        u"INSERT INTO CZESCI_R (TYP, ID_EV, ID_C, ILE, CENA, DATA) VALUES (2, %2, 2, 1, 1, '2024-03-04 09:00:00');"_s
            .arg(order)
            .arg(other));
    ShownSchedule s;
    s.select(order);
    s.w.pgc->setCurrentIndex(2);
    // Runs the step that follows a row change directly, so the issue list is loaded for the
    // selected order without waiting for the timer.
    s.w.DV.OnDSAAfterScrollTimer();
    QCoreApplication::processEvents();
    ExpectWholeTexts(s.w);
    ASSERT_TRUE(s.w.RCV);
    EXPECT_TRUE(s.w.RCV->isrecords);
    // The list shows a part as its name with the symbol in brackets, composed from both columns of
    // CZESCI.
    EXPECT_EQ(s.w.RCV->GetDataSet().field(u"czesc"_s).asString(), u"Uszczelka [ U-1 ]"_s);

    // The same menu entry that printed the order's tasks earlier also prints the parts issued to
    // it.
    chooseFromMenu(2);
    s.w.DV.OnActionEvent(dvaPrint);
    ASSERT_EQ(printed, 1);
    const QString text = pages().join(QString());
    EXPECT_TRUE(text.contains(u"Uszczelka"_s)) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"Filtr"_s)) << qPrintable(text);
}
