/*
 * Tests the bar of lists that picks a year, month, day and shift, and the phrases that describe
 * periods. The fixture builds a window, a panel and a bar for a given mode, then makes choices in
 * the lists; each choice updates the bar's fields, its start and stop times and its range text
 * before onChange is called. The mode decides which lists exist. The caption test needs no window:
 * it compares built strings with a table.
 */
#include "DateTimes.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "look/controls/Panel.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The last moment of a day as the bar counts it: 0.99999 of 86400 s is 86399.136 s, so
// 23:59:59.136. Midnight of the next day would already belong to the next period.
TDateTime dayEnd(int y, int m, int d)
{
    return TDateTime(day(y, m, d).days() + 0.99999);
}

QStringList entries(const QComboBox* cb)
{
    QStringList texts;
    for (int i = 0; i < cb->count(); ++i)
        texts << cb->itemText(i);
    return texts;
}

// A window with the panel that holds a bar, and the bar's change count.
class SelectorBar : public ::testing::Test {
protected:
    // Builds a fresh window for the mode. Assigning it deletes the previous window along with its
    // panel and bar, so pointers kept from an earlier call are dead. The change count is not reset
    // and runs on through the whole test.
    TRMDZ* make(quint8 mode)
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 100);
        panel = new Panel(window.get());
        // A caption to be wiped: the layout test checks that creating the bar leaves the panel
        // without one.
        panel->setCaption(u"pasek"_s);
        bar = TRMDZ::create(panel, mode, 0x00FFFF);
        // Connected after create, so the first filling of the lists is not counted. The range text
        // is copied inside the callback, to show what an owner would read at that moment.
        bar->onChange = [this] {
            ++changes;
            seenRange = bar->rangeStr;
        };
        window->show();
        ExpectWholeTexts(*window);
        return bar;
    }

    // Year and month of a known calendar; the year list reaches six years back.
    void chooseMonth(int y, int m)
    {
        // Two separate choices, so two change calls, except in mode 5, which has no month list and
        // takes the year alone.
        ChooseInList(bar->cbr, QString::number(y));
        if (bar->cbmc) ChooseInList(bar->cbmc, bar->cbmc->itemText(m - 1));
    }

    // Owns the whole tree; panel and bar below are plain pointers into it and end with it.
    std::unique_ptr<QWidget> window;
    Panel* panel = nullptr;
    TRMDZ* bar = nullptr;
    int changes = 0;
    QString seenRange;
};

} // namespace

// Without a day list the period is the whole month, from the 1st at midnight to the end of the
// last day, and the day and shift stay 0.
TEST_F(SelectorBar, WholeMonthInModeZero)
{
    make(0);
    chooseMonth(2024, 3);
    EXPECT_EQ(bar->year, 2024);
    EXPECT_EQ(bar->mc, 3);
    EXPECT_EQ(bar->day, 0);
    EXPECT_EQ(bar->zr, 0);
    EXPECT_EQ(bar->dtStart, day(2024, 3, 1));
    EXPECT_EQ(bar->dtStop, dayEnd(2024, 3, 31));
    // Each part ends with two blanks, the last one too, and a day or shift of 0 leaves its part
    // out.
    EXPECT_EQ(bar->rangeStr, u"Rok: 2024  Miesiąc: 3  "_s);

    ChooseInList(bar->cbr, u"2023"_s); // a new year keeps the month
    EXPECT_EQ(bar->dtStart, day(2023, 3, 1));
    EXPECT_EQ(bar->dtStop, dayEnd(2023, 3, 31));
}

TEST_F(SelectorBar, ListsAndLayoutByMode)
{
    // Eight years, from six back to one ahead of the current one.
    const QStringList years = [] {
        QStringList y;
        for (int i = -6; i <= 1; ++i)
            y << QString::number(QDate::currentDate().year() + i);
        return y;
    }();
    const QStringList months = {u"01  Styczeń"_s,     u"02  Luty"_s,     u"03  Marzec"_s,
                                u"04  Kwiecień"_s,    u"05  Maj"_s,      u"06  Czerwiec"_s,
                                u"07  Lipiec"_s,      u"08  Sierpień"_s, u"09  Wrzesień"_s,
                                u"10  Październik"_s, u"11  Listopad"_s, u"12  Grudzień"_s};
    // Modes 1 to 4 add a day list, modes 3 and 4 a shift list as well. In modes 2 and 4 the lists
    // open with "--" for no choice; in 1 and 3 they start on a real entry. Up to mode 4 the panel
    // is 60 pixels wider than the right edge of its last list: in mode 0 the month list ends at 74
    // + 120 = 194, giving 254. Mode 5 has the year list alone yet is 430 wide.
    const struct {
        quint8 mode;
        bool month, dayList, shift;
        QString firstDay, firstShift;
        int width;
    } cases[] = {
        {0, true, false, false, {}, {}, 254},         {1, true, true, false, u"1"_s, {}, 309},
        {2, true, true, false, u"--"_s, {}, 309},     {3, true, true, true, u"1"_s, u"Z1"_s, 374},
        {4, true, true, true, u"--"_s, u"--"_s, 374}, {5, false, false, false, {}, {}, 430},
    };
    for (const auto& c : cases) {
        make(c.mode);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(panel->size(), QSize(c.width, 28));
        EXPECT_TRUE(panel->caption().isEmpty());
        EXPECT_EQ(bar->p_baza, panel);
        EXPECT_EQ(bar->start_year, QDate::currentDate().year() - 6);
        EXPECT_EQ(entries(bar->cbr), years);
        EXPECT_EQ(bar->cbr->currentText(), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(bar->cbr->geometry(), QRect(3, 0, 66, 20));
        EXPECT_EQ(bar->cbr->font().pointSize(), 10);
        EXPECT_FALSE(bar->cbr->isEditable());
        // These three stop the test on a mismatch, because the blocks below use the lists without
        // asking again.
        ASSERT_EQ(bool(bar->cbmc), c.month);
        ASSERT_EQ(bool(bar->cbd), c.dayList);
        ASSERT_EQ(bool(bar->cbz), c.shift);
        if (c.month) {
            EXPECT_EQ(entries(bar->cbmc), months);
            EXPECT_EQ(bar->cbmc->currentIndex(), QDate::currentDate().month() - 1);
            EXPECT_EQ(bar->cbmc->geometry(), QRect(74, 0, 120, 20));
        }
        if (c.dayList) {
            // The last entry is compared, not the count, since the "--" of modes 2 and 4 makes the
            // list one longer than the month.
            const int n = QDate::currentDate().daysInMonth();
            EXPECT_EQ(bar->cbd->itemText(0), c.firstDay);
            EXPECT_EQ(bar->cbd->itemText(bar->cbd->count() - 1), QString::number(n));
            EXPECT_EQ(bar->cbd->currentText(), QString::number(QDate::currentDate().day()));
            EXPECT_EQ(bar->cbd->geometry(), QRect(199, 0, 50, 20));
        }
        if (c.shift) {
            EXPECT_EQ(bar->cbz->itemText(0), c.firstShift);
            EXPECT_EQ(bar->cbz->currentIndex(), 0);
            EXPECT_EQ(bar->cbz->itemText(bar->cbz->count() - 1), u"Z3"_s);
            EXPECT_EQ(bar->cbz->geometry(), QRect(254, 0, 60, 20));
        }
    }
}

// Day and shift start differently: the day list stands on today even where it offers "--", while
// the shift starts at 0 in mode 4. Mode 0 covers the whole current month. In mode 5 the month and
// day are 0 and both times stay empty.
TEST_F(SelectorBar, StartsOnTodayExceptModeFiveWhichSetsOnlyTheYear)
{
    const QDate today = QDate::currentDate();
    const struct {
        quint8 mode;
        int day, zr;
        TDateTime start, stop;
    } cases[] = {
        {0, 0, 0, day(today.year(), today.month(), 1),
         dayEnd(today.year(), today.month(), today.daysInMonth())},
        {1, today.day(), 0, day(today.year(), today.month(), today.day()),
         dayEnd(today.year(), today.month(), today.day())},
        {4, today.day(), 0, day(today.year(), today.month(), today.day()),
         dayEnd(today.year(), today.month(), today.day())},
        {5, 0, 0, TDateTime(), TDateTime()},
    };
    for (const auto& c : cases) {
        make(c.mode);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(bar->year, today.year());
        EXPECT_EQ(bar->mc, c.mode == 5 ? 0 : today.month());
        EXPECT_EQ(bar->day, c.day);
        EXPECT_EQ(bar->zr, c.zr);
        EXPECT_EQ(bar->dtStart, c.start);
        EXPECT_EQ(bar->dtStop, c.stop);
    }
}

// Start and stop stay empty even after a choice, so in this mode an owner has to work from the
// year field or the range text.
TEST_F(SelectorBar, ModeFiveChangesOnlyTheYear)
{
    make(5);
    ChooseInList(bar->cbr, QString::number(QDate::currentDate().year() - 2));
    EXPECT_EQ(bar->year, QDate::currentDate().year() - 2);
    EXPECT_EQ(bar->mc, 0);
    EXPECT_EQ(bar->dtStart, TDateTime());
    EXPECT_EQ(bar->dtStop, TDateTime());
    EXPECT_EQ(bar->rangeStr, u"Rok: %1  "_s.arg(QDate::currentDate().year() - 2));
    EXPECT_EQ(changes, 1);
}

// The day is not cut to the end of the shorter month, as the date windows do: 31 January followed
// by April gives 1 April, not 30 April.
TEST_F(SelectorBar, ADayTheNewMonthLacksBecomesItsFirstEntry)
{
    make(1);
    chooseMonth(2024, 1);
    ChooseInList(bar->cbd, u"31"_s);
    EXPECT_EQ(bar->dtStart, day(2024, 1, 31));
    // Row 3 counted from 0; the day list is refilled with 30 entries, and 31 is no longer among
    // them.
    ChooseInList(bar->cbmc, bar->cbmc->itemText(3)); // April
    EXPECT_EQ(bar->cbd->count(), 30);
    EXPECT_EQ(bar->day, 1);
    EXPECT_EQ(bar->dtStart, day(2024, 4, 1));
    EXPECT_EQ(bar->dtStop, dayEnd(2024, 4, 1));

    ChooseInList(bar->cbd, u"30"_s); // a day the next month has stays
    ChooseInList(bar->cbmc, bar->cbmc->itemText(4));
    EXPECT_EQ(bar->cbd->count(), 31);
    EXPECT_EQ(bar->day, 30);
    EXPECT_EQ(bar->rangeStr, u"Rok: 2024  Miesiąc: 5  Dzień: 30  "_s);
}

// A change of year alone can shorten the month. What replaces the 29th depends on the first entry
// of the list: "1" in mode 1 gives the single day 1 February, while "--" in mode 2 gives day 0 and
// so all of February, 1 to 28. The 28th exists in both years and stays.
TEST_F(SelectorBar, TwentyNinthOfFebruaryThenAnotherYear)
{
    const struct {
        quint8 mode;
        int chosenDay; // in February 2024
        int dayIn2023;
        TDateTime start, stop;
    } cases[] = {
        {1, 29, 1, day(2023, 2, 1), dayEnd(2023, 2, 1)},
        {2, 29, 0, day(2023, 2, 1), dayEnd(2023, 2, 28)}, // "--": the whole month
        {1, 28, 28, day(2023, 2, 28), dayEnd(2023, 2, 28)},
    };
    for (const auto& c : cases) {
        make(c.mode);
        SCOPED_TRACE(c.mode);
        chooseMonth(2024, 2);
        ChooseInList(bar->cbd, QString::number(c.chosenDay));
        EXPECT_EQ(bar->dtStart, day(2024, 2, c.chosenDay));
        ChooseInList(bar->cbr, u"2023"_s);
        EXPECT_EQ(bar->cbd->itemText(bar->cbd->count() - 1), u"28"_s);
        EXPECT_EQ(bar->day, c.dayIn2023);
        EXPECT_EQ(bar->dtStart, c.start);
        EXPECT_EQ(bar->dtStop, c.stop);
    }
}

// The shift is kept beside the period and does not narrow it: with Z2 chosen, start and stop still
// span the full 1 May.
TEST_F(SelectorBar, DayAndShift)
{
    make(3);
    chooseMonth(2024, 5);
    ChooseInList(bar->cbd, u"1"_s);
    ChooseInList(bar->cbz, u"Z2"_s);
    EXPECT_EQ(bar->day, 1);
    EXPECT_EQ(bar->zr, 2);
    EXPECT_EQ(bar->dtStart, day(2024, 5, 1));
    EXPECT_EQ(bar->dtStop, dayEnd(2024, 5, 1));
    EXPECT_EQ(bar->rangeStr, u"Rok: 2024  Miesiąc: 5  Dzień: 1  Zmiana: 2  "_s);
}

TEST_F(SelectorBar, NoDayMeansTheWholeMonthNoShiftMeansNone)
{
    // Day and shift are independent. Day 0 widens the period to the whole month, shift 0 just
    // leaves its part out of the text, and Z3 without a day yields a whole month with shift 3.
    const struct {
        quint8 mode;
        QString dayEntry, shiftEntry;
        int day, zr;
        TDateTime start, stop;
        QString range;
    } cases[] = {
        {2, u"--"_s, {}, 0, 0, day(2024, 6, 1), dayEnd(2024, 6, 30), u"Rok: 2024  Miesiąc: 6  "_s},
        {2, u"7"_s, {}, 7, 0, day(2024, 6, 7), dayEnd(2024, 6, 7), u"Rok: 2024  Miesiąc: 6  Dzień: 7  "_s},
        {4, u"--"_s, u"--"_s, 0, 0, day(2024, 6, 1), dayEnd(2024, 6, 30), u"Rok: 2024  Miesiąc: 6  "_s},
        {4, u"--"_s, u"Z3"_s, 0, 3, day(2024, 6, 1), dayEnd(2024, 6, 30),
         u"Rok: 2024  Miesiąc: 6  Zmiana: 3  "_s},
        {4, u"7"_s, u"--"_s, 7, 0, day(2024, 6, 7), dayEnd(2024, 6, 7),
         u"Rok: 2024  Miesiąc: 6  Dzień: 7  "_s},
    };
    for (const auto& c : cases) {
        make(c.mode);
        SCOPED_TRACE(qPrintable(c.range));
        chooseMonth(2024, 6);
        // Needed for "--" as well, because a new bar stands on today's day and would otherwise
        // give a single day.
        ChooseInList(bar->cbd, c.dayEntry);
        // Mode 2 has no shift list, so its empty shiftEntry is never looked up.
        if (bar->cbz) ChooseInList(bar->cbz, c.shiftEntry);
        EXPECT_EQ(bar->day, c.day);
        EXPECT_EQ(bar->zr, c.zr);
        EXPECT_EQ(bar->dtStart, c.start);
        EXPECT_EQ(bar->dtStop, c.stop);
        EXPECT_EQ(bar->rangeStr, c.range);
    }
}

// Counts one call per choice: year and month make 2, day and shift bring it to 4. The text caught
// in the last call already contains the shift, so the fields are set before the owner is told.
TEST_F(SelectorBar, OwnerHearsEveryChoiceAfterTheFieldsAreSet)
{
    make(4);
    EXPECT_EQ(changes, 0); // set after create
    chooseMonth(2024, 6);
    EXPECT_EQ(changes, 2);
    ChooseInList(bar->cbd, u"3"_s);
    ChooseInList(bar->cbz, u"Z1"_s);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(seenRange, u"Rok: 2024  Miesiąc: 6  Dzień: 3  Zmiana: 1  "_s);
}

TEST_F(SelectorBar, BelongsToItsPanel)
{
    make(3);
    // QPointer turns null when its object is destroyed. The fixture's own bar keeps the old
    // address after the reset and must not be used from then on, which is why these two are asked
    // instead.
    QPointer<TRMDZ> alive = bar;
    QPointer<QComboBox> list = bar->cbz.data();
    window.reset();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(list.isNull());
}

// ---- period captions ----

TEST(PeriodCaptions, BuiltFromPhrasesIconsAndDates)
{
    const QDate today = QDate::currentDate();
    // Indexed from 0, hence month() - 1 in the table.
    const QString monthNames[] = {u"Styczeń"_s,  u"Luty"_s,        u"Marzec"_s,   u"Kwiecień"_s,
                                  u"Maj"_s,      u"Czerwiec"_s,    u"Lipiec"_s,   u"Sierpień"_s,
                                  u"Wrzesień"_s, u"Październik"_s, u"Listopad"_s, u"Grudzień"_s};
    const QString dateIcon = u"<IMG src=\"idx:36\" align=\"top\">  "_s;
    const QString timeIcon = u"<IMG src=\"idx:37\" align=\"top\">  "_s;
    const QString ind = u"<IND x=\"130\">"_s;
    // A time of day as a fraction: 14:07:09 is 50829 s, divided by 86400 about 0.5883 of a day.
    const TDateTime sunday(day(2024, 3, 10).days() + (14 * 3600 + 7 * 60 + 9) / 86400.0);
    // Its time is 23:59:59.136, and the caption is expected to show 23:59:59 without the fraction.
    const TDateTime saturday = dayEnd(2024, 3, 16);
    // The first argument of the builders picks the icon, true for date and false for time; in
    // caption_dt it also decides whether the clock time follows the day name. caption_mc takes the
    // month from its number and just the year from the date, so 3 with 2021-11-20 reads "03 Marzec
    // (2021)". In caption_roknp the second argument chooses next year or last year.
    const struct {
        const char* what;
        QString built, expected;
    } cases[] = {
        {"sico date", DtStTool->sico(true), dateIcon},
        {"sico time", DtStTool->sico(false), timeIcon},
        {"rok", DtStTool->caption_rok(true),
         dateIcon + u"Bieżący <b>Rok</b>"_s + ind + u"(%1)"_s.arg(today.year())},
        {"bmc", DtStTool->caption_bmc(false),
         timeIcon + u"Bieżący <b>Miesiąc</b>"_s + ind +
             u"(%1 %2)"_s.arg(monthNames[today.month() - 1]).arg(today.year())},
        {"bweek", DtStTool->caption_bweek(true),
         dateIcon + u"Bieżąca <b>Doba</b>"_s + ind + u"("_s + today.toString(u"yyyy-MM-dd"_s) + u")"_s},
        {"mc", DtStTool->caption_mc(true, 3, day(2021, 11, 20)),
         dateIcon + u"<b>03</b>  <i>Marzec</i>"_s + ind + u"(2021)"_s},
        {"mc 12", DtStTool->caption_mc(false, 12, day(2024, 1, 1)),
         timeIcon + u"<b>12</b>  <i>Grudzień</i>"_s + ind + u"(2024)"_s},
        {"dt date", DtStTool->caption_dt(true, sunday, saturday),
         dateIcon + u"<b>od </b><font color=\"clgreen\">2024-03-10(Nd) </font>  <b>do</b> "
                    "<font color=\"clred\">2024-03-16(So) </font>"_s},
        {"dt time", DtStTool->caption_dt(false, sunday, saturday),
         timeIcon + u"<b>od </b><font color=\"clgreen\">2024-03-10(Nd) 14:07:09</font>  <b>do</b> "
                    "<font color=\"clred\">2024-03-16(So) 23:59:59</font>"_s},
        // Next and last year count from today, whatever sdt says.
        {"next year", DtStTool->caption_roknp(true, true, day(2001, 5, 5)),
         dateIcon + u"<b>Następny rok</b>"_s + ind + u"(%1)"_s.arg(today.year() + 1)},
        {"last year", DtStTool->caption_roknp(false, false, day(2001, 5, 5)),
         timeIcon + u"<b>Miniony rok</b>"_s + ind + u"(%1)"_s.arg(today.year() - 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.what;
    // The indent used in the expected texts must be the tool's own, or captions put together
    // elsewhere with sind would not line up with these.
    EXPECT_EQ(DtStTool->sind, ind);
}
