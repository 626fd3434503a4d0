/*
 * Checks the value types that dates, colours and Polish text pass through, mostly by converting
 * there and back. Date values count days as a double and are compared with WallClock readings, and
 * the Warsaw fixture repeats this in a zone with clock changes. Colours and code-page bytes are
 * held to exact stored numbers, because a round trip alone would miss an error made in both
 * directions.
 */
#include "DaylightSaving.h"
#include "WallClock.h"
#include "Win1250.h"
#include "util/ColorValue.h"
#include "util/DateTimeValue.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(DateTimeValue, DayNumbersAndFractions)
{
    EXPECT_TRUE(TDateTime().isNull());
    // Day 1 is 31 December 1899, which puts day zero on the 30th.
    EXPECT_EQ(TDateTime::fromQDate(QDate(1899, 12, 31)).days(), 1.0);
    EXPECT_EQ(TDateTime::fromQDate(QDate(2024, 3, 5)).days(), 45356.0);
    // 18:00 is 18/24 = 0.75 of a day.
    EXPECT_EQ(TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(18, 0)).days(), 45356.75);
    // Before day zero the fraction still counts forward from midnight.
    const TDateTime early = TDateTime::fromDateAndTime(QDate(1899, 12, 29), QTime(6, 0));
    // 29 December is day -1, and 6:00 adds 0.25 to the size of the number, giving -1.25 and not
    // -0.75.
    EXPECT_EQ(early.days(), -1.25);
    EXPECT_EQ(early.toQDateTime(), WallClock(QDate(1899, 12, 29), QTime(6, 0)));
    // An invalid QDateTime becomes day zero.
    EXPECT_FALSE(TDateTime::fromQDateTime(QDateTime()).days() != 0);
}

TEST(DateTimeValue, RoundTripsToTheMillisecond)
{
    // Includes the last and first millisecond of a day, a leap day, and a date before day zero,
    // where the fraction runs the other way.
    const QDateTime samples[] = {
        WallClock(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
        WallClock(QDate(2024, 1, 1), QTime(0, 0, 0, 1)),
        WallClock(QDate(1999, 12, 31), QTime(12, 34, 56, 789)),
        WallClock(QDate(2100, 6, 15), QTime(7, 8, 9, 10)),
        WallClock(QDate(1850, 5, 5), QTime(13, 14, 15, 16)),
    };
    for (const QDateTime& dt : samples)
        EXPECT_EQ(TDateTime::fromQDateTime(dt).toQDateTime(), dt)
            << dt.toString(Qt::ISODateWithMs).toStdString();
}

TEST(DateTimeValue, PeriodEndIsTheLastMomentOfTheDay)
{
    const TDateTime noon = TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(12, 0));
    EXPECT_EQ(noon.dateOnly().toQDateTime(), WallClock(QDate(2024, 3, 5), QTime(0, 0)));
    // The end of the period is 0.99999 of a day: 0.99999 x 86400 s = 86399.136 s, which is
    // 23:59:59.136.
    EXPECT_EQ(noon.periodEnd().toQDateTime(), WallClock(QDate(2024, 3, 5), QTime(23, 59, 59, 136)));
    // A value that rounds to the next midnight lands on the next day.
    EXPECT_EQ(TDateTime(45356.9999999999).toQDateTime(), WallClock(QDate(2024, 3, 6), QTime(0, 0)));
}

using DaylightSavingValues = InWarsaw;

TEST_F(DaylightSavingValues, TDateTimeKeepsTheClockReading)
{
    for (const AwkwardReading& r : kAwkwardReadings) {
        SCOPED_TRACE(r.what);
        const TDateTime t = TDateTime::fromDateAndTime(r.date, r.time);
        EXPECT_EQ(t.date(), r.date);
        EXPECT_EQ(t.time(), r.time);
        const QDateTime dt = t.toQDateTime();
        EXPECT_TRUE(dt.isValid());
        EXPECT_EQ(dt, WallClock(r.date, r.time));
        // Compares the day numbers themselves, so the way back must not shift the reading by even
        // an hour.
        EXPECT_EQ(TDateTime::fromQDateTime(dt), t);
        // A value some caller built in local time reads the same.
        EXPECT_EQ(TDateTime::fromQDateTime(QDateTime(r.date, r.time)), t);
    }
}

TEST_F(DaylightSavingValues, NowIsTheLocalClockReading)
{
    const QDateTime local = QDateTime::currentDateTime();
    const TDateTime reading = TDateTime::fromDateAndTime(local.date(), local.time());
    // Multiplying by 86400 turns the difference in days into seconds, with five allowed.
    for (const TDateTime now : {TDateTime::now(), TDateTime::fromQDateTime(WallClockNow())})
        EXPECT_LT(std::fabs(now.days() - reading.days()) * 86400, 5.0); // the clock may tick meanwhile
}

TEST(ColorValue, StoredValuesAndQColor)
{
    // Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB order:
    // 0xFF8000 is blue FF, green 80, red 00.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF8000), QColor(0, 0x80, 0xFF));
    EXPECT_FALSE(ToQColor(clNone).isValid());
    EXPECT_FALSE(ToQColor(TColor(0x80000005)).isValid()); // a named system colour
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    // An invalid QColor and clNone stand for each other in both directions.
    EXPECT_EQ(FromQColor(QColor()), clNone);
}

TEST(Win1250, PolishLettersBothWays)
{
    const QString polish = u"Zażółć gęślą jaźń ŁÓDŹ €„”"_s;
    const QByteArray bytes = ToWin1250(polish);
    // The code page uses one byte per character, so the lengths must match.
    EXPECT_EQ(bytes.size(), polish.size());
    // Bytes 2 to 5 are the letters "żółć" of the first word.
    EXPECT_EQ(bytes.mid(2, 4), QByteArray("\xBF\xF3\xB3\xE6"));
    EXPECT_EQ(FromWin1250(bytes), polish);
    // A character outside the code page becomes "?".
    EXPECT_EQ(ToWin1250(u"a中b"_s), QByteArray("a?b"));
}

TEST(Win1250, EveryByteSurvivesARoundTrip)
{
    // Takes in the byte values that Windows-1250 leaves unassigned; they too must come back
    // unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(ToWin1250(FromWin1250(all)), all);
}

TEST(Win1250, Utf8FirstThenCodePage)
{
    EXPECT_EQ(FromUtf8OrWin1250(u"łódź"_s.toUtf8()), u"łódź"_s);
    // B3 cannot start a UTF-8 character, so the bytes are read by the code page.
    EXPECT_EQ(FromUtf8OrWin1250(QByteArray("\xB3\xF3\x64\x9F")), u"łódź"_s);
}
