/*
 * Walks the year calendar from date to cell and back, then checks how two days given to select()
 * become a marked range. dayRect() and dayAt() must undo each other for the year set, while the
 * marking depends on setRangesAllowed() and reports its changes through selectionChanged.
 */
#include "look/controls/YearPlanner.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(YearPlanner, EveryDayHasItsOwnCellUnderItsWeekday)
{
    YearPlanner planner;
    planner.resize(800, 400);
    // A common year and a leap year, so 29 February 2024 gets its turn.
    for (int year : {2023, 2024}) {
        planner.setYear(year);
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            const QRect cell = planner.dayRect(d);
            ASSERT_FALSE(cell.isEmpty()) << d.toString().toStdString();
            ASSERT_EQ(planner.dayAt(cell.center()), d);
        }
    }
    // Columns are weekdays: Mondays of different months stand one above the other.
    EXPECT_EQ(planner.dayRect(QDate(2024, 1, 1)).left(), planner.dayRect(QDate(2024, 4, 1)).left());
    // The loop leaves 2024 set, so a day of 2025 has no rectangle.
    EXPECT_TRUE(planner.dayRect(QDate(2025, 1, 1)).isEmpty());
    EXPECT_FALSE(planner.dayAt(QPoint(2, 2)).isValid());
}

TEST(YearPlanner, MarkingFollowsTheRangeRule)
{
    YearPlanner planner;
    planner.setYear(2024);
    EXPECT_EQ(planner.selectionStart(),
              QDate::currentDate().year() == 2024 ? QDate::currentDate() : QDate(2024, 1, 1));
    QSignalSpy changed(&planner, &YearPlanner::selectionChanged);

    planner.select(QDate(2024, 5, 9), QDate(2024, 5, 2));
    EXPECT_EQ(planner.selectionEnd(), QDate(2024, 5, 9)); // without ranges: the first day alone
    EXPECT_EQ(planner.selectionStart(), QDate(2024, 5, 9));

    planner.setRangesAllowed(true);
    planner.select(QDate(2024, 5, 9), QDate(2024, 5, 2));
    EXPECT_EQ(planner.selectionStart(), QDate(2024, 5, 2));
    EXPECT_EQ(planner.selectionEnd(), QDate(2024, 5, 9));
    planner.select(QDate(2023, 5, 9), QDate(2024, 5, 2)); // another year: ignored
    EXPECT_EQ(planner.selectionStart(), QDate(2024, 5, 2));

    planner.setRangesAllowed(false);
    EXPECT_EQ(planner.selectionEnd(), planner.selectionStart());
    // The single day, the range and the cut back to one day; the ignored select() adds nothing.
    EXPECT_EQ(changed.count(), 3);
}
