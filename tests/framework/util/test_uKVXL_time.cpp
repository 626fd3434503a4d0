/*
 * Pins what the date and time helpers of myTime return: texts in numbered styles, twelve-digit
 * codes, durations, differences, calendar parts, day and month names, and range checks. Most
 * expected values are written out for fixed dates, while the helpers that depend on the present
 * are checked against dates counted from today. The texts depend on the process-wide
 * FormatSettings, which the DateTimeTexts fixture sets before each of its tests and restores
 * afterwards. SetSystemTime is called only in child processes that have given up the right to set
 * the clock. The last tests repeat some texts under a foreign default locale and at awkward clock
 * readings.
 */
#include "DateTimes.h"
#include "DaylightSaving.h"
#include "WallClock.h"
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QFile>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

// Stands outside the unnamed namespace because gtest finds PrintTo through the namespace of the
// argument's type. The raw day count is printed next to the readable date, so a failure shows
// differences smaller than a millisecond.
void PrintTo(const TDateTime& t, std::ostream* os)
{
    *os << t.days() << " (" << t.toQDateTime().toString(Qt::ISODateWithMs).toStdString() << ")";
}

namespace {

// Takes a QDate so that tests can count from today with addDays and cross the end of a month or
// year without arithmetic on the parts.
TDateTime onDay(const QDate& d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return TDateTime::fromDateAndTime(d, QTime(h, mi, s, ms));
}

// Texts whose expected values are spelled out pin the formats they are written in.
class DateTimeTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before the first change. TearDown puts this copy back even when a failed
        // assertion ends a test early, so changed formats do not leak into tests that follow.
        saved = FormatSettings;
        FormatSettings.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
        FormatSettings.LongTimeFormat = QStringLiteral("HH:mm:ss");
        FormatSettings.ThousandSeparator = QStringLiteral(",");
        FormatSettings.DecimalSeparator = QLatin1Char('.');
    }
    void TearDown() override { FormatSettings = saved; }

    TFormatSettings saved;
    // A Sunday: the day the two day numberings disagree on most.
    const TDateTime sunday = at(2024, 3, 10, 14, 7, 9);
};

struct StyleCase {
    // An int rather than the quint8 the methods take, because a quint8 in a failure message would
    // be printed as a character.
    int styl;
    bool dateOnly;
    const char* expected;
};

TEST_F(DateTimeTexts, AsStrStyles)
{
    // Style 1 keeps the blank after the day name even without a time, and style 4 ignores the
    // date-only flag. Numbers without a style give an empty text rather than falling back to style
    // 0.
    const StyleCase cases[] = {
        {0, false, "2024-03-10  14:07:09"},
        {0, true, "2024-03-10"},
        {1, false, "2024-03-10(Nd) 14:07:09"},
        {1, true, "2024-03-10(Nd) "},
        {2, false, "03-10  14:07"},
        {2, true, "03-10"},
        {3, false, "2024-03-10  14:07"},
        {3, true, "2024-03-10"},
        {4, false, "03-10(Nd) 14:07"},
        {4, true, "03-10(Nd) 14:07"},
        {5, false, ""},
        {255, true, ""},
    };
    for (const StyleCase& c : cases)
        EXPECT_EQ(myTime->AsStr(sunday, quint8(c.styl), c.dateOnly), QString::fromUtf8(c.expected))
            << "style " << c.styl << " date_only " << c.dateOnly;
    // The 10th used above has two digits anyway; the 5th shows that the day is padded with a zero.
    EXPECT_EQ(myTime->AsStr(at(2024, 3, 5, 14, 7), 2, false), QStringLiteral("03-05  14:07"));
}

TEST_F(DateTimeTexts, AsStrOfNoDateInEveryStyle)
{
    // Style 5 gives an empty text for a real date but dashes here, so the check for a missing date
    // comes before the choice of style.
    for (int styl = 0; styl <= 6; ++styl)
        for (bool dateOnly : {false, true})
            EXPECT_EQ(myTime->AsStr(TDateTime(), quint8(styl), dateOnly), QStringLiteral("-- -- --")) << styl;
}

TEST_F(DateTimeTexts, CzasToStrStyles)
{
    // Styles 9 and 10 are left out because they append the time since now, which has a test of its
    // own. The flag dateOnly has no meaning in this table.
    const StyleCase cases[] = {
        {0, false, "2024-03-10  14:07:09"},
        {1, false, "03-10/14:07"},
        {2, false, "03-10 14:07"},
        {3, false, "03-10_14:07"},
        {4, false, "2024-03-10(Nd) 14:07:09"},
        {5, false, "03-10 [Niedziela] 14:07"},
        {6, false, "Marzec  2024"},
        {7, false, "2024-03-10(Nd)"},
        {8, false, "03-10(Nd) 14:07:09"},
        {11, false, "2024-03-10(Nd) 14:07:09"},
        {12, false, ""},
    };
    for (const StyleCase& c : cases)
        EXPECT_EQ(myTime->CzasToStr(sunday, quint8(c.styl)), QString::fromUtf8(c.expected))
            << "style " << c.styl;

    EXPECT_EQ(myTime->CzasToStr(at(2024, 3, 5), 4), QStringLiteral("2024-03-05(Wt) 00:00:00"));
    // Unlike AsStr and TTostr, which write dashes, style 11 gives an empty text for a missing
    // date.
    EXPECT_EQ(myTime->CzasToStr(TDateTime(), 11), QString());
}

// The limit is 2147483647 seconds: 24855 days make 2147472000, and the remaining 11647 seconds are
// 03:14:07. The second part goes back 90061 = 86400 + 3600 + 60 + 1 seconds, which reads as 1D
// 01:01:01.
TEST_F(DateTimeTexts, CzasToStrAppendsTimeSinceNow)
{
    // 1950 lies further back than 32-bit seconds reach: the duration stops there.
    EXPECT_EQ(myTime->CzasToStr(at(1950, 1, 1, 8, 0, 0), 9),
              QStringLiteral("01-01(Nd) 08:00:00  [ 24855D 03:14:07 ]"));

    // A reading, so that no daylight-saving change in between shifts it.
    const QDateTime then = WallClockNow().addSecs(-90061);
    const TDateTime t = TDateTime::fromQDateTime(then);
    // The start is built with style 4, so only the duration in brackets is spelled out and may
    // differ by a second.
    const QString start = myTime->CzasToStr(t, 4) + QStringLiteral("  [ ");
    const QString text = myTime->CzasToStr(t, 10);
    // the clock may tick between taking `then` and the call
    EXPECT_TRUE(text == start + QStringLiteral("1D 01:01:01 ]") ||
                text == start + QStringLiteral("1D 01:01:02 ]"))
        << text.toStdString();
}

TEST_F(DateTimeTexts, TimeTextFollowsTheLongTimeFormatButClockTextsDoNot)
{
    // Style 0 and TTostr take their time from this setting, while style 3 keeps its 24-hour form.
    // TearDown undoes the change.
    FormatSettings.LongTimeFormat = QStringLiteral("h:mm:ss AP");
    const TDateTime t = at(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(myTime->AsStr(t, 0, false), QStringLiteral("2024-03-05  2:07:09 PM"));
    EXPECT_EQ(myTime->TTostr(t), QStringLiteral("2024-03-05  2:07:09 PM"));
    EXPECT_EQ(myTime->AsStr(t, 3, false), QStringLiteral("2024-03-05  14:07"));
}

TEST_F(DateTimeTexts, TTostr)
{
    EXPECT_EQ(myTime->TTostr(TDateTime()), QStringLiteral("-- -- --"));
    EXPECT_EQ(myTime->TTostr(sunday), QStringLiteral("2024-03-10  14:07:09"));
}

TEST_F(DateTimeTexts, FixedPartTexts)
{
    const TDateTime t = at(2024, 1, 2, 3, 4, 5);
    EXPECT_EQ(myTime->TimeToGM(t), QStringLiteral("03:04"));
    EXPECT_EQ(myTime->DateToDM(t), QStringLiteral("01-02"));
    EXPECT_EQ(myTime->YMDasStr(2024, 1, 2), QStringLiteral("2024-01-02"));
    // The year is not padded here, unlike in date_time_code, which writes the same year as 0987.
    EXPECT_EQ(myTime->YMDasStr(987, 11, 30), QStringLiteral("987-11-30"));
    EXPECT_EQ(myTime->DateFileName(t, false), QStringLiteral("2024_01_02_03_04"));
    EXPECT_EQ(myTime->DateFileName(t, true), QStringLiteral("2024_01_02_03_04_05"));
    EXPECT_EQ(myTime->DateFileNameShort(t), QStringLiteral("2024_01"));
    EXPECT_EQ(myTime->date_time_codeEx(t), QStringLiteral("2024_01_02_03"));
}

TEST(DateTimeCode, WritesTwelveDigitsWithoutSeconds)
{
    // The 59 seconds are dropped, not rounded up to the next minute. Years are padded to four
    // digits because decoding accepts only twelve characters.
    EXPECT_EQ(myTime->date_time_code(at(2024, 1, 2, 3, 4, 59)), QStringLiteral("202401020304"));
    EXPECT_EQ(myTime->date_time_code(at(987, 12, 31, 23, 59)), QStringLiteral("098712312359"));
}

TEST(DateTimeCode, DecodeIsTheInverseForWholeMinutes)
{
    EXPECT_EQ(myTime->decode_date_time(QStringLiteral("202401020304")), at(2024, 1, 2, 3, 4));
    // Covers a leap day, one minute past the day count's zero, a date before that zero where the
    // count is negative, and the years 1 and 9999.
    for (const TDateTime t : {at(2024, 2, 29, 23, 59), at(1899, 12, 30, 0, 1), at(1850, 6, 15, 12, 30),
                              at(1, 1, 1), at(9999, 12, 31, 23, 59)})
        EXPECT_EQ(myTime->decode_date_time(myTime->date_time_code(t)), t);
}

TEST(DateTimeCode, DecodeGivesZeroForAnythingButAValidCode)
{
    // First come texts of the wrong length, then twelve digits with a month, day, hour, minute or
    // year out of range. The last ones have twelve characters but contain a letter, blank, sign or
    // full-width digits, which a lenient number parser or a Unicode digit test could let through.
    for (const char* code :
         {"", "20240102030", "2024010203045", "202413020304", "202402300304", "202401022400", "202401020360",
          "000001010000", "2024a1020304", "2024 1020304", "+02401020304", "2024-1020304", "２０２４01020304"})
        EXPECT_TRUE(myTime->decode_date_time(QString::fromUtf8(code)).isNull()) << code;
}

struct DurationCase {
    qint64 s;
    const char* expected;
};

TEST(TimeDurations, SecToGMS)
{
    // Only the hours stop at 999; minutes and seconds run on. 3600061 seconds are 1000 hours, 1
    // minute and 1 second and give 999:01:01, so beyond the limit a longer duration can have a
    // smaller text.
    const DurationCase cases[] = {{0, "00:00:00"},        {59, "00:00:59"},       {3661, "01:01:01"},
                                  {360000, "100:00:00"},  {3599999, "999:59:59"}, {3600000, "999:00:00"},
                                  {3600061, "999:01:01"}, {86400, "24:00:00"}};
    for (const DurationCase& c : cases)
        EXPECT_EQ(myTime->SecToGMS(c.s), QString::fromUtf8(c.expected)) << c.s;
}

TEST(TimeDurations, SecTcDGM)
{
    // Negative input counts as zero. Days appear only above 86400 seconds: exactly one day is
    // still 24:00:00, and one second more becomes 1D 00:00:01.
    const DurationCase cases[] = {{-5, "00:00:00"},
                                  {0, "00:00:00"},
                                  {61, "00:01:01"},
                                  {86400, "24:00:00"},
                                  {86401, "1D 00:00:01"},
                                  {90061, "1D 01:01:01"},
                                  {10 * 86400 + 59, "10D 00:00:59"}};
    for (const DurationCase& c : cases)
        EXPECT_EQ(myTime->SecTcDGM(c.s), QString::fromUtf8(c.expected)) << c.s;

    // Differs from SecTcDGM for zero and negative input, where it gives a bare "0".
    EXPECT_EQ(myTime->SecTcDGM2(0), QStringLiteral("0"));
    EXPECT_EQ(myTime->SecTcDGM2(-1), QStringLiteral("0"));
    EXPECT_EQ(myTime->SecTcDGM2(90061), QStringLiteral("1D 01:01:01"));
}

TEST(TimeDurations, MinutesAndSeconds)
{
    // The last value shown in minutes is 3599. From 3600 on the text is fixed, with its leading
    // blank, however long the duration is.
    const DurationCase ms[] = {
        {0, "00:00"}, {61, "01:01"}, {3599, "59:59"}, {3600, " > 60:00"}, {90061, " > 60:00"}};
    for (const DurationCase& c : ms)
        EXPECT_EQ(myTime->SecToMS(c.s), QString::fromUtf8(c.expected)) << c.s;

    // Below an hour the parts are not padded; from 3600 seconds on the text has the form SecTcDGM
    // gives.
    const DurationCase ms2[] = {{0, "0s"},         {59, "59s"},        {60, "1m 0s"},         {61, "1m 1s"},
                                {3599, "59m 59s"}, {3600, "01:00:00"}, {90061, "1D 01:01:01"}};
    for (const DurationCase& c : ms2)
        EXPECT_EQ(myTime->SecToMS2(c.s), QString::fromUtf8(c.expected)) << c.s;
}

TEST_F(DateTimeTexts, HoursOfSeconds)
{
    // 4443000 / 3600 = 1234.1666..., rounded to 1234.17. SecToH separates thousands with a blank
    // although the fixture sets a comma, while LhToLhStr below uses the comma. Below a thousand
    // hours SecToH still starts with the blank.
    EXPECT_EQ(myTime->SecToH(4443000), QStringLiteral("1 234.17h"));
    EXPECT_EQ(myTime->SecToH(5400), QStringLiteral(" 1.50h"));
    EXPECT_FLOAT_EQ(myTime->LhToLh(5400), 1.5f);
    EXPECT_FLOAT_EQ(myTime->LhToLh(1), 1.0f / 3600.0f);
    EXPECT_EQ(myTime->LhToLhStr(4443000), QStringLiteral("1,234.17"));
    EXPECT_EQ(myTime->LhToLhStr(0), QStringLiteral("0.00"));
}

TEST(TimeDifferences, SekundOdDo)
{
    // The result has no sign and counts whole seconds: from 0.6 to 2.5 seconds is 1.9, which gives
    // 1. It stops at the largest qint32: 2000 to 2068 is 24837 days or 2145916800 seconds and
    // still fits, while 1900 to 2024 does not.
    struct Case {
        TDateTime t1, t2;
        qint32 expected;
    } const cases[] = {
        {at(2024, 3, 5, 10), at(2024, 3, 5, 10), 0},
        {at(2024, 3, 5, 10), at(2024, 3, 6, 11, 1, 1), 90061},
        {at(2024, 3, 6, 11, 1, 1), at(2024, 3, 5, 10), 90061},
        {at(2024, 3, 5, 10, 0, 0, 0), at(2024, 3, 5, 10, 0, 0, 999), 0},
        {at(2024, 3, 5, 10, 0, 0, 600), at(2024, 3, 5, 10, 0, 2, 500), 1},
        // both sides of the day count's zero, where the fraction runs the other way
        {at(1899, 12, 29, 23, 59, 59), at(1899, 12, 30, 0, 0, 1), 2},
        {at(1899, 12, 28, 12), at(1899, 12, 29, 12), 86400},
        {at(2000, 1, 1), at(2068, 1, 1), 2145916800},
        {at(1900, 1, 1), at(2024, 1, 1), 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(myTime->SekundOdDo(c.t1, c.t2), c.expected) << c.t1.days() << " " << c.t2.days();
}

TEST(TimeDifferences, WholeDays)
{
    // Four days, because 2024 has a 29 February.
    EXPECT_EQ(myTime->DniOdDo(at(2024, 2, 26), at(2024, 3, 1)), 4);
    EXPECT_EQ(myTime->DniOdDo(at(2024, 3, 1), at(2024, 2, 26)), -4);
    // Full 24-hour periods are counted, not midnights passed: 12 hours give 0 in both directions.
    EXPECT_EQ(myTime->DniOdDo(at(2024, 3, 1, 18), at(2024, 3, 2, 6)), 0);
    EXPECT_EQ(myTime->DniOdDo(at(2024, 3, 2, 6), at(2024, 3, 1, 18)), 0);

    const QDate today = QDate::currentDate();
    // Here the time of day must not count. Measured from the present moment, midnight three days
    // ahead is usually less than three full days away and would come out as 2.
    EXPECT_EQ(myTime->DniOdDoTeraz(onDay(today.addDays(-3))), 3);
    EXPECT_EQ(myTime->DniOdDoTeraz(onDay(today.addDays(3))), -3);
    EXPECT_EQ(myTime->DniOdTerazDo(onDay(today.addDays(3))), 3);
    EXPECT_EQ(myTime->DniOdTerazDo(onDay(today.addDays(3), 12)), 3);
}

TEST(DateParts, OfADateTime)
{
    const TDateTime t = at(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(myTime->Rok(t), 2024);
    EXPECT_EQ(myTime->Mies(t), 3);
    EXPECT_EQ(myTime->Dzien(t), 5);
    EXPECT_EQ(myTime->Godzina(t), 14);
    EXPECT_EQ(myTime->Minuta(t), 7);
}

TEST(DateParts, DaysInMonth)
{
    struct Case {
        quint16 mc, rok;
        // 2000 is a leap year because it divides by 400, and 1900 is not. A month outside 1 to 12
        // gives 0 days.
        int days;
    } const cases[] = {{2, 2000, 29}, {2, 1900, 28},  {2, 2024, 29}, {2, 2023, 28}, {1, 2023, 31},
                       {4, 2023, 30}, {12, 2023, 31}, {13, 2023, 0}, {0, 2023, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(myTime->Dni_w_miesiacu(c.mc, c.rok), c.days) << c.mc << "/" << c.rok;
}

TEST(DateParts, BuildingDates)
{
    EXPECT_EQ(myTime->EncodeDateEnd(2024, 2), at(2024, 2, 29));
    EXPECT_EQ(myTime->EncodeDateEnd(1900, 2), at(1900, 2, 28));
    EXPECT_EQ(myTime->EncodeDateEnd(2023, 12), at(2023, 12, 31));
    // An impossible month gives a null date instead of rolling over into the next year.
    EXPECT_TRUE(myTime->EncodeDateEnd(2024, 13).isNull());
    EXPECT_TRUE(myTime->EncodeDateEnd(2024, 0).isNull());

    EXPECT_EQ(myTime->RokMcToDate(2024, 3), at(2024, 3, 1));
    EXPECT_TRUE(myTime->RokMcToDate(0, 3).isNull());
    EXPECT_TRUE(myTime->RokMcToDate(2024, 0).isNull());
    EXPECT_TRUE(myTime->RokMcToDate(2024, 13).isNull());
}

TEST(DateParts, ChangeSecondsKeepsTheRest)
{
    // The milliseconds are part of what has to be kept.
    EXPECT_EQ(myTime->ChangeSeconds(at(2024, 3, 5, 14, 7, 9, 250), 30), at(2024, 3, 5, 14, 7, 30, 250));
    EXPECT_EQ(myTime->ChangeSeconds(at(2024, 3, 5, 14, 7, 9), 0), at(2024, 3, 5, 14, 7, 0));
    // Before the day count's zero the number is negative while its fraction still runs forward
    // through the day, so adding seconds to the raw number would move the time backwards.
    EXPECT_EQ(myTime->ChangeSeconds(at(1899, 12, 29, 6, 0, 0), 59), at(1899, 12, 29, 6, 0, 59));
    // 60 is refused with a null date rather than carried into the next minute.
    EXPECT_TRUE(myTime->ChangeSeconds(at(2024, 3, 5, 14, 7, 9), 60).isNull());
}

// The days of one week, Monday first, through both numberings.
TEST(DateNames, OneWeekThroughBothNumberings)
{
    struct Day {
        int sundayFirst;
        const char* name;
        const char* shortName;
        bool free;
    } const week[] = {{2, "Poniedziałek", "Pn", false}, {3, "Wtorek", "Wt", false}, {4, "Środa", "Śr", false},
                      {5, "Czwartek", "Cz", false},     {6, "Piątek", "Pt", false}, {7, "Sobota", "So", true},
                      {1, "Niedziela", "Nd", true}};
    // 4 March 2024 is a Monday, so i + 1 is the Monday-first number. DayAsStr and DayAsShortStr
    // take that one, while DzienT and DzienTshort take the Sunday-first number: Wednesday is 3 for
    // the former and 4 for the latter.
    for (int i = 0; i < 7; ++i) {
        const Day& d = week[i];
        const TDateTime date = at(2024, 3, 4 + i);
        const QString name = QString::fromUtf8(d.name);
        const QString shortName = QString::fromUtf8(d.shortName);
        SCOPED_TRACE(d.name);
        EXPECT_EQ(myTime->DayOfWeekYMD(2024, 3, 4 + i), d.sundayFirst);
        EXPECT_EQ(myTime->DayAsStr(quint8(i + 1)), name);
        EXPECT_EQ(myTime->DayAsStr(date), name);
        EXPECT_EQ(myTime->DayAsShortStr(quint8(i + 1)), shortName);
        EXPECT_EQ(myTime->DayAsShortStr(date), shortName);
        EXPECT_EQ(myTime->DzienT(quint16(d.sundayFirst)), name);
        EXPECT_EQ(myTime->DateToDzienT(date), name);
        EXPECT_EQ(myTime->DzienTshort(quint16(d.sundayFirst)), shortName);
        // One minute before midnight, so that rounding up to the next day would show: Friday would
        // become free and Sunday would not.
        EXPECT_EQ(myTime->FreeDay(at(2024, 3, 4 + i, 23, 59)), d.free);
        EXPECT_EQ(myTime->FreeDayYMD(2024, 3, 4 + i), d.free);
    }
}

TEST(DateNames, OutOfRangeNumbers)
{
    EXPECT_EQ(myTime->DzienTshort(0), QString());
    EXPECT_EQ(myTime->DzienTshort(8), QString());
    // A date that does not exist gives 0, which lies outside the numbers 1 to 7, and it does not
    // count as a free day.
    EXPECT_EQ(myTime->DayOfWeekYMD(2023, 2, 29), 0);
    EXPECT_FALSE(myTime->FreeDayYMD(2023, 2, 29));
}

TEST(DateNames, Months)
{
    EXPECT_EQ(myTime->MiesiacAsString(1), QStringLiteral("Styczeń"));
    EXPECT_EQ(myTime->MonthAsStr(3), QStringLiteral("Marzec"));
    EXPECT_EQ(myTime->MonthAsStr(12), QStringLiteral("Grudzień"));

    const QDate today = QDate::currentDate();
    // Only the current year is counted up to the present month. Other years, later ones included,
    // have 12.
    EXPECT_EQ(myTime->MonthCount(today.year()), today.month());
    EXPECT_EQ(myTime->MonthCount(today.year() + 1), 12);
    EXPECT_EQ(myTime->MonthCount(today.year() - 1), 12);
}

TEST(DateTests, MinutesOfTheDayRange)
{
    struct Case {
        quint16 g, m, odG, odM, doG, doM;
        bool in;
    } const cases[] = {
        {8, 0, 8, 0, 16, 0, true},   {16, 0, 8, 0, 16, 0, true},     {7, 59, 8, 0, 16, 0, false},
        {16, 1, 8, 0, 16, 0, false}, {12, 30, 12, 30, 12, 30, true}, {22, 0, 21, 0, 6, 0, false},
        {3, 0, 21, 0, 6, 0, false}, // no wrap over midnight
    };
    for (const Case& c : cases)
        EXPECT_EQ(myTime->GMwZakresie(c.g, c.m, c.odG, c.odM, c.doG, c.doM), c.in)
            << c.g << ":" << c.m << " in " << c.odG << ":" << c.odM << ".." << c.doG << ":" << c.doM;

    // Seconds are ignored: 16:00:59 still counts as 16:00, the last minute of the range.
    EXPECT_TRUE(myTime->CzasWZakresie(at(2024, 3, 5, 16, 0, 59), 8, 0, 16, 0));
    EXPECT_FALSE(myTime->CzasWZakresie(at(2024, 3, 5, 16, 1), 8, 0, 16, 0));
}

TEST(DateTests, InRangeComparesDaysOnly)
{
    const TDateTime start = at(2024, 3, 5, 12);
    const TDateTime stop = at(2024, 3, 7, 12);
    EXPECT_TRUE(myTime->InRange(at(2024, 3, 5, 0), start, stop));
    EXPECT_TRUE(myTime->InRange(at(2024, 3, 7, 23, 59, 59), start, stop));
    EXPECT_FALSE(myTime->InRange(at(2024, 3, 4, 23, 59, 59), start, stop));
    EXPECT_FALSE(myTime->InRange(at(2024, 3, 8), start, stop));
    // The two ends are not swapped when they come in the wrong order; such a range holds no day.
    EXPECT_FALSE(myTime->InRange(at(2024, 3, 6), stop, start));
}

TEST(DateTests, TodayTomorrowYesterday)
{
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(myTime->IsToday(onDay(today)));
    // The whole day counts, up to its last millisecond.
    EXPECT_TRUE(myTime->IsToday(onDay(today, 23, 59, 59, 999)));
    EXPECT_FALSE(myTime->IsToday(onDay(today.addDays(1))));
    EXPECT_TRUE(myTime->IsTomorrow(onDay(today.addDays(1), 12)));
    EXPECT_FALSE(myTime->IsTomorrow(onDay(today)));
    EXPECT_TRUE(myTime->IsYesterday(onDay(today.addDays(-1), 23, 59)));
    EXPECT_FALSE(myTime->IsYesterday(onDay(today.addDays(-2), 23, 59)));
}

TEST(DateTests, IsAfterToday)
{
    const QDate today = QDate::currentDate();
    EXPECT_FALSE(myTime->IsAfterToday(onDay(today, 12)));
    EXPECT_FALSE(myTime->IsAfterToday(onDay(today, 23, 59, 59, 998)));
    // The limit is the last millisecond of today, and reaching it already counts as after. For
    // that one millisecond both IsToday and IsAfterToday are true.
    EXPECT_TRUE(myTime->IsAfterToday(onDay(today, 23, 59, 59, 999)));
    EXPECT_TRUE(myTime->IsAfterToday(onDay(today.addDays(1))));
    EXPECT_FALSE(myTime->IsAfterToday(onDay(today.addDays(-1), 23, 59, 59, 999)));

    const QDate tomorrow = today.addDays(1);
    EXPECT_TRUE(
        myTime->IsAfterToday(quint16(tomorrow.year()), quint16(tomorrow.month()), quint16(tomorrow.day())));
    EXPECT_FALSE(myTime->IsAfterToday(quint16(today.year()), quint16(today.month()), quint16(today.day())));
    // 30 February is in the future by its year but does not exist, so the answer is false.
    EXPECT_FALSE(myTime->IsAfterToday(quint16(today.year() + 1), 2, 30));
}

TEST(DateTests, ValidDates)
{
    EXPECT_TRUE(myTime->IsValidYMD(2024, 2, 29));
    EXPECT_FALSE(myTime->IsValidYMD(2023, 2, 29));
    EXPECT_FALSE(myTime->IsValidYMD(2024, 13, 1));
    EXPECT_FALSE(myTime->IsValidYMD(2024, 1, 0));
    EXPECT_FALSE(myTime->IsValidYMD(0, 1, 1));
}

TEST(DateTests, CurrentAndLaterMonths)
{
    const QDate today = QDate::currentDate();
    const auto y = quint16(today.year());
    const auto m = quint16(today.month());
    EXPECT_TRUE(myTime->IsCurrMounth(y, m));
    EXPECT_FALSE(myTime->IsCurrMounth(y + 1, m));
    // m % 12 + 1 is the following month, with December turning into 1, so the argument is always a
    // real month other than the current one.
    EXPECT_FALSE(myTime->IsCurrMounth(y, m % 12 + 1));

    EXPECT_FALSE(myTime->IsMouthAfter(y, m));
    EXPECT_TRUE(myTime->IsMouthAfter(y + 1, 1));
    EXPECT_FALSE(myTime->IsMouthAfter(y - 1, 12));
    // In December there is no later month in the same year to ask about, and in January no earlier
    // one, hence the two conditions.
    if (m < 12) {
        EXPECT_TRUE(myTime->IsMouthAfter(y, m + 1));
    }
    if (m > 1) {
        EXPECT_FALSE(myTime->IsMouthAfter(y, m - 1));
    }
}

TEST(DateRanges, DayMonthAndYear)
{
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
    struct Case {
        // The three methods share one signature, so a pointer to member lets the same loop check
        // them all.
        TDateTimeRange (Tmytime::*range)(bool) const;
        QDate first, last;
    } const cases[] = {{&Tmytime::RangeBD, today, today},
                       {&Tmytime::RangeBM, monthStart, monthEnd},
                       {&Tmytime::RangeBR, QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)}};
    for (const Case& c : cases) {
        // The operator ->* needs a raw pointer here, hence get().
        const TDateTimeRange plain = (myTime.get()->*c.range)(false);
        EXPECT_EQ(plain.tStart, onDay(c.first));
        EXPECT_EQ(plain.tStop, onDay(c.last));
        const TDateTimeRange corrected = (myTime.get()->*c.range)(true);
        EXPECT_EQ(corrected.tStart, onDay(c.first));
        // Without correction the stop is midnight at the start of the last day, which leaves the
        // rest of that day outside a plain comparison. The correction adds 0.99999 of a day, that
        // is 86399.136 seconds, or 23:59:59.136.
        EXPECT_EQ(corrected.tStop, TDateTime(onDay(c.last).days() + 0.99999));
        EXPECT_EQ(corrected.tStop.time(), QTime(23, 59, 59, 136));
    }
}

// Whether this process may set the clock (CAP_SYS_TIME in its effective set);
// true when that cannot be read, so no test touches the clock by mistake.
bool mayOwnTheClock()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return true;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            // The value is a hexadecimal bit mask after the seven characters of "CapEff:", and
            // CAP_SYS_TIME is capability number 25.
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return !ok || (caps & (1ull << 25)) != 0;
        }
    return true;
}

// Runs check in a child process that may not set the clock (it gives up root
// first, and stops before the check if it could still set it), so that no test
// can move the machine's clock whoever runs it.
void expectInAChildWithoutTheClockRight(const std::function<bool()>& check)
{
    // In this style gtest starts the test program again for the child instead of only forking, so
    // the child does not inherit a copy of a process with other threads. Whatever a test does
    // before this call is done again in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto child = [&check] {
        // The group goes first, because after giving up the root user the process could no longer
        // change it. Setting the real, effective and saved ids together leaves no way back to
        // root.
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
            _exit(2);
        if (mayOwnTheClock()) _exit(3);
        // The exit code is all the parent judges by: 0 passed, 1 check failed, 2 root could not be
        // given up, 3 the clock could still be set. _exit ends the child without running exit
        // handlers or static destructors.
        _exit(check() ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(SetSystemTimeTest, RefusedWithoutTheRightToSetTheClock)
{
    expectInAChildWithoutTheClockRight([] {
        const QDate before = QDate::currentDate();
        const bool accepted = myTime->SetSystemTime(2001, 1, 1, 12, 0);
        // The date asked for is far from the present one, so a clock that was set after all would
        // show in the comparison.
        return !accepted && QDate::currentDate() == before;
    });
}

TEST(SetSystemTimeTest, InvalidDateOrTimeIsRefusedBeforeTouchingTheClock)
{
    expectInAChildWithoutTheClockRight([] {
        // Each row breaks one rule and is otherwise valid: the day, month, year, hour and minute
        // in turn.
        const struct {
            quint16 Y, M, D, G, Mi;
        } cases[] = {{2024, 2, 30, 12, 0},
                     {2024, 13, 1, 12, 0},
                     {0, 1, 1, 12, 0},
                     {2024, 3, 5, 24, 0},
                     {2024, 3, 5, 12, 60}};
        for (const auto& c : cases) {
            // Asking the system would fail with EPERM here: the date must be refused before.
            errno = 0;
            // errno is cleared for each row, so EPERM can only come from this call. It would mean
            // that the values were passed on to the system and refused there for lack of rights.
            if (myTime->SetSystemTime(c.Y, c.M, c.D, c.G, c.Mi) || errno == EPERM) {
                // The exit code cannot say which row failed. gtest shows the child's error output
                // when the expectation fails, so the row is named there.
                fprintf(stderr, "%d-%d-%d %d:%d not refused by its own check\n", c.Y, c.M, c.D, c.G, c.Mi);
                return false;
            }
        }
        return true;
    });
}

} // namespace

TEST(HouseTexts, DatesAndTimesWhateverTheLocale)
{
    // Under a foreign system locale (as in the run abroad) as well as a foreign
    // default language.
    ApplyHouseFormats();
    // A default-constructed QLocale copies the default locale of the moment. The object must
    // therefore exist before setDefault below, and its destructor puts the old locale back however
    // the test ends.
    struct DefaultLocale {
        QLocale saved;
        ~DefaultLocale() { QLocale::setDefault(saved); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TDateTime t = at(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(myTime->TTostr(t), QStringLiteral("2024-03-05  14:07:09"));
    EXPECT_EQ(myTime->AsStr(t, 0, true), QStringLiteral("2024-03-05"));
    EXPECT_EQ(myTime->CzasToStr(t, 8), QStringLiteral("03-05(Wt) 14:07:09"));
    // The clocks of the status bar, the memo stamps and the logs.
    EXPECT_EQ(QTime(14, 7, 9).toString(FormatSettings.LongTimeFormat), QStringLiteral("14:07:09"));
}

using DaylightSavingDateHelpers = InWarsaw;

TEST_F(DaylightSavingDateHelpers, ReadTheClockReadingAsWritten)
{
    // When Warsaw changes its clocks, 02:30 is skipped in spring and comes twice in autumn.
    // Converting through a real point in time could move the reading by an hour, so each helper
    // must return the parts as written. The real time from 01:30 to 03:30 is one hour in spring
    // and three in autumn, but 7200 seconds are expected on both.
    for (const AwkwardReading& r : kAwkwardReadings) {
        SCOPED_TRACE(r.what);
        const TDateTime t = onDay(r.date, 2, 30, 15);
        const QString day = r.date.toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(myTime->TTostr(t), day + QStringLiteral("  02:30:15"));
        EXPECT_EQ(myTime->AsStr(t, 3, false), day + QStringLiteral("  02:30"));
        EXPECT_EQ(myTime->DateFileName(t, true),
                  QString(day).replace(u'-', u'_') + QStringLiteral("_02_30_15"));
        EXPECT_EQ(myTime->Godzina(t), 2);
        EXPECT_EQ(myTime->Minuta(t), 30);
        EXPECT_EQ(myTime->Dzien(t), r.date.day());
        EXPECT_TRUE(myTime->CzasWZakresie(t, 2, 30, 2, 30));
        EXPECT_EQ(myTime->ChangeSeconds(t, 0), onDay(r.date, 2, 30));
        // The code holds no seconds, so the 15 are lost and the decoded time is 02:30:00.
        EXPECT_EQ(myTime->decode_date_time(myTime->date_time_code(t)), onDay(r.date, 2, 30));
        // Wall-clock hours: from 01:30 to 03:30 is two hours on both days.
        EXPECT_EQ(myTime->SekundOdDo(onDay(r.date, 1, 30), onDay(r.date, 3, 30)), 7200);
    }
}
