/*
 * Checks the year window, where days are marked on a planner with the mouse. GetFromYear answers
 * whether the user confirmed and leaves the dates and the abort flag in DT_Return of the shared
 * dialog object, while GetDateFromYear returns its date directly. The fixture fills DT_Return with
 * other values before each test, so what is found there afterwards was written by the call.
 */
#include "DateTimes.h"
#include "ModalDriver.h"
#include "MouseGesture.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_YEAR.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/XiButton.h"
#include "look/controls/YearPlanner.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The point is in the planner's own coordinates, so the mouse events are sent to the planner and
// not to the window.
QPoint centre(TKVX_D_YEAR* w, const QDate& d)
{
    return w->planner->dayRect(d).center();
}

class YearWindow : public ::testing::Test {
protected:
    // No test expects these January days of 2000. Where an empty date or a set abort flag is
    // checked, it cannot be a leftover from the start or from an earlier test.
    void SetUp() override { D.DT_Return = {day(2000, 1, 1), day(2000, 1, 2), false}; }

    TKVX_Dialog& D = *KVX->D;
};

} // namespace

// If the shift-click made a range, the start would be 29 February. It is 3 March, and the stop
// date is emptied although the fixture had set it.
TEST_F(YearWindow, SingleDayByClickAndOk)
{
    ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->size(), QSize(827, 492));
        EXPECT_FALSE(w->rangeHint->isVisible());
        EXPECT_EQ(w->planner->year(), 2024);
        // Without ranges a shift-click marks the clicked day alone.
        QTest::mouseClick(w->planner, Qt::LeftButton, {}, centre(w, QDate(2024, 2, 29)));
        QTest::mouseClick(w->planner, Qt::LeftButton, Qt::ShiftModifier, centre(w, QDate(2024, 3, 3)));
        QTest::mouseClick(w->okButton, Qt::LeftButton);
    });
    ASSERT_TRUE(D.GetFromYear(2024, false));
    EXPECT_EQ(D.DT_Return.startdt, day(2024, 3, 3));
    EXPECT_EQ(D.DT_Return.stopdt, TDateTime());
    EXPECT_FALSE(D.DT_Return.abort);
}

// Without ranges the double-click closes the window by itself. With ranges it leaves the window
// open, and OK then takes the one marked day as both ends.
TEST_F(YearWindow, DoubleClickConfirmsOnlyWithoutRanges)
{
    ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* w) {
        QTest::mouseDClick(w->planner, Qt::LeftButton, {}, centre(w, QDate(2023, 12, 31)));
    });
    ASSERT_TRUE(D.GetFromYear(2023, false));
    EXPECT_EQ(D.DT_Return.startdt, day(2023, 12, 31));

    ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* w) {
        QTest::mouseDClick(w->planner, Qt::LeftButton, {}, centre(w, QDate(2023, 7, 1)));
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->okButton, Qt::LeftButton);
    });
    ASSERT_TRUE(D.GetFromYear(2023, true));
    EXPECT_EQ(D.DT_Return.startdt, day(2023, 7, 1));
    EXPECT_EQ(D.DT_Return.stopdt, day(2023, 7, 1));
}

TEST_F(YearWindow, RangeByDragOrShiftClickInEitherDirection)
{
    const struct {
        const char* how;
        std::function<void(TKVX_D_YEAR*)> mark;
    } cases[] = {
        {"drag forward",
         [](TKVX_D_YEAR* w) {
             // The drag is given as a starting point and an offset, hence the difference of the
             // two centres. From 27 February to 2 March it passes from one month's row to another.
             DragWithMouse(w->planner, centre(w, QDate(2024, 2, 27)),
                           centre(w, QDate(2024, 3, 2)) - centre(w, QDate(2024, 2, 27)));
         }},
        {"drag backward",
         [](TKVX_D_YEAR* w) {
             DragWithMouse(w->planner, centre(w, QDate(2024, 3, 2)),
                           centre(w, QDate(2024, 2, 27)) - centre(w, QDate(2024, 3, 2)));
         }},
        {"shift-click",
         [](TKVX_D_YEAR* w) {
             QTest::mouseClick(w->planner, Qt::LeftButton, {}, centre(w, QDate(2024, 2, 27)));
             QTest::mouseClick(w->planner, Qt::LeftButton, Qt::ShiftModifier, centre(w, QDate(2024, 3, 2)));
         }},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_YEAR>([&c](TKVX_D_YEAR* w) {
            EXPECT_TRUE(w->rangeHint->isVisible());
            EXPECT_EQ(w->rangeHint->text(), u"Zaznacz zakres czasu"_s);
            c.mark(w);
            QTest::mouseClick(w->okButton, Qt::LeftButton);
        });
        ASSERT_TRUE(D.GetFromYear(2024, true)) << c.how;
        // The ends come back in date order even when the drag began at 2 March.
        EXPECT_EQ(D.DT_Return.startdt, day(2024, 2, 27)) << c.how;
        EXPECT_EQ(D.DT_Return.stopdt, day(2024, 3, 2)) << c.how;
    }
}

TEST_F(YearWindow, CancelledLeavesZeroes)
{
    ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* w) {
        // A day is marked first, so the empty dates below come from cancelling and not from an
        // empty selection.
        QTest::mouseClick(w->planner, Qt::LeftButton, {}, centre(w, QDate(2024, 3, 3)));
        QTest::mouseClick(w->cancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(D.GetFromYear(2024, true));
    EXPECT_TRUE(D.DT_Return.abort);
    EXPECT_EQ(D.DT_Return.startdt, TDateTime());
    EXPECT_EQ(D.DT_Return.stopdt, TDateTime());
}

TEST_F(YearWindow, DateFromYearIsADayOfThisYear)
{
    const QDate today = QDate::currentDate();
    // 1 January exists in every year and is on the planner whatever day the test runs.
    const QDate chosen(today.year(), 1, 1);
    ModalDriver::whenModal<TKVX_D_YEAR>([chosen](TKVX_D_YEAR* w) {
        EXPECT_EQ(w->windowTitle(), u"Termin przeglądu"_s);
        EXPECT_FALSE(w->asRange);
        // Today is marked when the window opens.
        EXPECT_EQ(w->planner->selectionStart(), QDate::currentDate());
        QTest::mouseDClick(w->planner, Qt::LeftButton, {}, centre(w, chosen));
    });
    EXPECT_EQ(D.GetDateFromYear(u"Termin przeglądu"_s), TDateTime::fromQDate(chosen));

    // Closing the window without a choice answers an empty date.
    ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* w) { w->close(); });
    EXPECT_EQ(D.GetDateFromYear(u"Termin przeglądu"_s), TDateTime());
}

// The planner's rows name the months only: the window shows the year itself,
// whatever its caption.
TEST_F(YearWindow, ShowsWhichYearItIs)
{
    // Two different years show that the text follows the argument; at most one of them can be the
    // current year.
    for (const int year : {2023, 2031}) {
        ModalDriver::whenModal<TKVX_D_YEAR>([year](TKVX_D_YEAR* w) {
            // The title and the visible labels are gathered and joined with a bar, so digits from
            // two neighbouring texts cannot run together into a year.
            QStringList shown{w->windowTitle()};
            for (const QLabel* label : w->findChildren<QLabel*>())
                if (label->isVisible()) shown << label->text();
            EXPECT_TRUE(shown.join(u'|').contains(QString::number(year))) << shown.join(u'|').toStdString();
            QTest::mouseClick(w->cancelButton, Qt::LeftButton);
        });
        EXPECT_FALSE(kvx_windows::GetFromYear(u"Rok"_s, year, false));
    }
}
