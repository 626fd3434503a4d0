/*
 * Checks the period selector, which turns its year, month and day lists, a menu and a range window
 * into a start and an end moment. Each test builds a fresh selector in its own window, plays
 * choices through the lists or the menu, and compares the resulting dates, texts, button shape and
 * number of change events. The lists stay the base state: a free range or a disabled limit lies
 * over them, and a cancelled menu or range window brings their period back. Expected dates follow
 * from today or from the years in the list, so the tests do not depend on the day they run.
 */
#include "ModalDriver.h"
#include "MouseGesture.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "dialogs/calendars/uKVX_D_YEAR.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/controls/YearPlanner.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

TDateTime day(const QDate& d)
{
    return TDateTime::fromQDate(d);
}

// The last moment of a period ending on d: 23:59:59.136.
TDateTime dayEnd(const QDate& d)
{
    // A TDateTime counts days, so the fraction is the time of day: 0.99999 of 86400 seconds is
    // 86399.136 seconds.
    return TDateTime(day(d).days() + 0.99999);
}

// The last entry appears only in the modes that allow the limit to be switched off. The others are
// expected to show the first five.
const QStringList AllMenuEntries = {u"dzisiaj"_s,     u"wczoraj"_s, u"Bieżący miesiąc"_s,
                                    u"Bieżący rok"_s, u"Zakres"_s,  u"Zakres czasu wyłączony"_s};

// A window holding the selector's panel, and the selector's change count.
class PeriodSelector : public ::testing::Test {
protected:
    static constexpr int Top = 30;

    // Builds the selector anew and replaces any earlier window, so pointers taken before a second
    // call must not be used after it. The callback is attached after construction, which leaves
    // events raised while building uncounted.
    TKFRMD* make(int mode, int start_mode = 0, int left = 10)
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 100);
        panel = new Panel(window.get());
        panel->setGeometry(0, 0, 300, 100);
        sel = new TKFRMD(panel, mode, left, Top, start_mode);
        changes = 0;
        sel->onChange = [this](QObject* sender) {
            EXPECT_EQ(sender, nullptr);
            ++changes;
        };
        window->show();
        return sel;
    }

    // Opens the menu button's menu and lets drive answer it.
    void menu(std::function<void(QMenu*)> drive)
    {
        // The driver has to be ready before the click, because the menu opens and is answered
        // within it.
        ModalDriver::whenModal<QMenu>(std::move(drive));
        QTest::mouseClick(sel->fbutton, Qt::LeftButton);
    }
    void menu(const QString& entry)
    {
        menu([entry](QMenu* m) { ClickMenuItem(m, entry); });
    }

    QString yearText(int y) const { return QString::number(y); }
    QString monthText(int m) const { return sel->cbmc->itemText(m); }

    // A leap and a common year of the year list (eight years hold both).
    int listYear(bool leap) const
    {
        // Entry i of the year list is year_base + i, so the list is searched by position and its
        // texts need no parsing.
        for (int i = 0; i < sel->cbr->count(); ++i)
            if (QDate::isLeapYear(sel->year_base + i) == leap) return sel->year_base + i;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and 0 returned.
        ADD_FAILURE() << "no such year in the list";
        return 0;
    }

    // February of a leap year, whole; its year. The change count starts again.
    int chooseLeapFebruary()
    {
        // February of a leap year ends on the 29th, so an end taken from a fixed month length
        // would show. The two choices raise events of their own, which is why the count is cleared
        // afterwards.
        const int leap = listYear(true);
        ChooseInList(sel->cbr, yearText(leap));
        ChooseInList(sel->cbmc, u"02  Luty"_s);
        changes = 0;
        return leap;
    }

    std::unique_ptr<QWidget> window;
    Panel* panel = nullptr;
    TKFRMD* sel = nullptr;
    int changes = 0;
};

} // namespace

TEST_F(PeriodSelector, ListChoicesGiveClosedIntervalsEndingAtTheLastMomentOfTheLastDay)
{
    // One selector serves all cases, so each starts from what the case before left. That is why
    // every case picks its year and month first. The fifth also picks "--", as the 31 left over
    // from the fourth would otherwise stay, January having one too.
    make(0);
    const int leap = listYear(true);
    const int common = listYear(false);
    enum List { Y, M, D };
    const struct {
        const char* name;
        std::vector<std::pair<List, QString>> choices;
        QDate first, last;
        int mc, day;
        QString rangeStr;
    } cases[] = {
        {"whole year",
         {{Y, yearText(leap)}, {M, u"--"_s}},
         {leap, 1, 1},
         {leap, 12, 31},
         0,
         0,
         u"Rok: %1  "_s.arg(leap)},
        {"leap February",
         {{Y, yearText(leap)}, {M, u"02  Luty"_s}},
         {leap, 2, 1},
         {leap, 2, 29},
         2,
         0,
         u"Rok: %1  Miesiąc: 2  "_s.arg(leap)},
        {"common February",
         {{Y, yearText(common)}, {M, u"02  Luty"_s}},
         {common, 2, 1},
         {common, 2, 28},
         2,
         0,
         u"Rok: %1  Miesiąc: 2  "_s.arg(common)},
        {"last day of December",
         {{Y, yearText(leap)}, {M, u"12  Grudzień"_s}, {D, u"31"_s}},
         {leap, 12, 31},
         {leap, 12, 31},
         12,
         31,
         u"Rok: %1  Miesiąc: 12  Dzień: 31  "_s.arg(leap)},
        {"December, then January",
         {{Y, yearText(common)}, {M, u"12  Grudzień"_s}, {D, u"--"_s}, {M, u"01  Styczeń"_s}},
         {common, 1, 1},
         {common, 1, 31},
         1,
         0,
         u"Rok: %1  Miesiąc: 1  "_s.arg(common)},
        {"a day set back to the whole month",
         {{Y, yearText(leap)}, {M, u"05  Maj"_s}, {D, u"7"_s}, {D, u"--"_s}},
         {leap, 5, 1},
         {leap, 5, 31},
         5,
         0,
         u"Rok: %1  Miesiąc: 5  "_s.arg(leap)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes = 0;
        for (const auto& [list, text] : c.choices)
            ChooseInList(list == Y ? sel->cbr : list == M ? sel->cbmc : sel->cbd, text);
        // Picking the entry already shown counts as well: the fifth case picks December again
        // while the list still stands on it.
        EXPECT_EQ(changes, int(c.choices.size())); // one event a choice
        EXPECT_EQ(sel->dtStart, day(c.first));
        EXPECT_EQ(sel->dtStop, dayEnd(c.last));
        // Pins the end to the millisecond, apart from the dayEnd helper used above.
        EXPECT_EQ(sel->dtStop.toQDateTime(), QDateTime(c.last, QTime(23, 59, 59, 136)));
        EXPECT_EQ(sel->year, c.first.year());
        EXPECT_EQ(sel->mc, c.mc);
        EXPECT_EQ(sel->day, c.day);
        EXPECT_EQ(sel->rangeStr, c.rangeStr);
        EXPECT_EQ(sel->cbd->isHidden(), c.mc == 0); // no day list for a whole year
        // The label under the lists shows the same text: the first date, a dash between blanks,
        // then the last date.
        EXPECT_EQ(sel->rangeStrR, sel->lrange->text());
        EXPECT_TRUE(sel->rangeStrR.startsWith(c.first.toString(u"yyyy-MM-dd"_s)));
        EXPECT_TRUE(sel->rangeStrR.contains(u"   -   "_s + c.last.toString(u"yyyy-MM-dd"_s)));
    }
}

TEST_F(PeriodSelector, DayTheNewMonthOrYearLacksFallsBackToTheWholeMonth)
{
    make(0);
    const int leap = listYear(true);
    ChooseInList(sel->cbr, yearText(leap));
    ChooseInList(sel->cbmc, u"01  Styczeń"_s);
    ChooseInList(sel->cbd, u"31"_s);
    // April has no 31st. The day goes back to "--", meaning the whole month, and is not cut down
    // to 30.
    ChooseInList(sel->cbmc, u"04  Kwiecień"_s);
    EXPECT_EQ(sel->cbd->currentText(), u"--"_s);
    EXPECT_EQ(sel->cbd->count(), 31); // "--" and 1..30
    EXPECT_EQ(sel->day, 0);
    EXPECT_EQ(sel->dtStart, day({leap, 4, 1}));
    EXPECT_EQ(sel->dtStop, dayEnd({leap, 4, 30}));

    ChooseInList(sel->cbd, u"30"_s);
    ChooseInList(sel->cbmc, u"06  Czerwiec"_s); // a day the new month has stays
    EXPECT_EQ(sel->day, 30);
    EXPECT_EQ(sel->dtStop, dayEnd({leap, 6, 30}));

    // 29 February, then a common year: never an impossible date.
    ChooseInList(sel->cbmc, u"02  Luty"_s);
    ChooseInList(sel->cbd, u"29"_s);
    const int common = listYear(false);
    // A change of year shortens February too, so the day list has to be refilled here just as
    // after a change of month.
    ChooseInList(sel->cbr, yearText(common));
    EXPECT_EQ(sel->day, 0);
    EXPECT_EQ(sel->dtStart, day({common, 2, 1}));
    EXPECT_EQ(sel->dtStop, dayEnd({common, 2, 28}));
}

TEST_F(PeriodSelector, MenuChoicesFollowTodayWhateverTheListsShow)
{
    make(0);
    const QDate today = QDate::currentDate();
    // Yesterday can lie in another month or year: on 1 January it is 31 December of the year
    // before. Its own year and month are therefore expected, not today's.
    const QDate yesterday = today.addDays(-1);
    const struct {
        QString entry;
        QDate first, last;
        int mc, day;
    } cases[] = {
        {u"dzisiaj"_s, today, today, today.month(), today.day()},
        {u"wczoraj"_s, yesterday, yesterday, yesterday.month(), yesterday.day()},
        {u"Bieżący miesiąc"_s,
         {today.year(), today.month(), 1},
         {today.year(), today.month(), today.daysInMonth()},
         today.month(),
         0},
        {u"Bieżący rok"_s, {today.year(), 1, 1}, {today.year(), 12, 31}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.entry));
        // February of another year, on its first day: the choice resets all three lists.
        ChooseInList(sel->cbr, yearText(sel->year_base));
        ChooseInList(sel->cbmc, u"02  Luty"_s);
        ChooseInList(sel->cbd, u"1"_s);
        // The three choices above raised events of their own. From here only the menu's single
        // event counts.
        changes = 0;
        menu(c.entry);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(sel->dtStart, day(c.first));
        EXPECT_EQ(sel->dtStop, dayEnd(c.last));
        EXPECT_EQ(sel->year, c.first.year());
        EXPECT_EQ(sel->mc, c.mc);
        EXPECT_EQ(sel->day, c.day);
        // Entry 0 is "--", so an entry's index equals its day and a whole month or year shows
        // index 0.
        EXPECT_EQ(sel->cbd->currentIndex(), c.day);
        // A whole year has no month to fill the day list from, so its length is checked only when
        // a month is set.
        if (c.mc != 0) {
            EXPECT_EQ(sel->cbd->count(), c.first.daysInMonth() + 1);
        }
    }
}

TEST_F(PeriodSelector, ModesChooseTheRangeWindowAndTheRangeOffEntry)
{
    const struct {
        int mode;
        bool onlyDate, useAll;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}, {3, false, true}, {4, false, false}};
    // Modes 0 and 2 pick whole days in the range window, modes 2 and 3 offer the range-off entry,
    // and mode 4 has neither, like mode 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        make(c.mode);
        EXPECT_EQ(sel->mode, c.mode);
        EXPECT_EQ(sel->onlyDate, c.onlyDate);
        EXPECT_EQ(sel->useAll, c.useAll);
        const QStringList expected = c.useAll ? AllMenuEntries : AllMenuEntries.mid(0, 5);
        menu([&expected](QMenu* m) {
            EXPECT_EQ(MenuCaptions(m), expected);
            QTest::keyClick(m, Qt::Key_Escape);
        });
        EXPECT_EQ(changes, 1); // a cancelled menu recomputes the lists' period
    }
}

TEST_F(PeriodSelector, RangeOffUntilTheMenuButtonBringsTheListsBack)
{
    // Mode 2, because it offers the entry that switches the limit off.
    make(2);
    const int leap = chooseLeapFebruary();

    menu(u"Zakres czasu wyłączony"_s);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sel->range_disable);
    EXPECT_EQ(sel->rangeStrR, u"Zakres czasu wyłączony"_s);
    EXPECT_EQ(sel->lrange->text(), sel->rangeStrR);
    EXPECT_EQ(sel->fbutton->geometry(), QRect(10, Top, 270, 20)); // a bar over the lists
    EXPECT_EQ(sel->fbutton->text(), u">>"_s);

    // The bar is still the menu button. Opening the menu and leaving it with Escape is enough to
    // switch the limit on again, and the lists kept February behind the bar.
    menu([](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(sel->range_disable);
    // Both shapes end at the same right edge: 258 + 22 and 10 + 270 are both 280.
    EXPECT_EQ(sel->fbutton->geometry(), QRect(258, Top, 22, 20));
    EXPECT_EQ(sel->fbutton->text(), u".."_s);
    EXPECT_EQ(sel->dtStart, day({leap, 2, 1}));
    EXPECT_EQ(sel->dtStop, dayEnd({leap, 2, 29}));
}

TEST_F(PeriodSelector, FreeRangeOfWholeDaysEndsAtItsLastDaysEnd)
{
    make(0);
    const int leap = chooseLeapFebruary();

    // The range window opens on the period shown; taken as it is.
    ModalDriver::whenModal<TKVX_D_DTF2>(
        [](TKVX_D_DTF2* w) { QTest::mouseClick(w->okButton, Qt::LeftButton); });
    menu(u"Zakres"_s);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sel->useRange);
    EXPECT_EQ(sel->dtStart, day({leap, 2, 1}));
    // A free range ends later within its last second than a period from the lists: .914 against
    // .136. It corresponds to 0.999999 of a day, 86399.9136 seconds, rounded to milliseconds.
    EXPECT_EQ(sel->dtStop.toQDateTime(), QDateTime(QDate(leap, 2, 29), QTime(23, 59, 59, 914)));
    EXPECT_EQ(sel->fbutton->geometry(), QRect(10, Top, 270, 20));
    EXPECT_EQ(sel->rangeStr, u"Rok: %1  Miesiąc: 2  "_s.arg(leap));
    EXPECT_TRUE(sel->rangeStrR.startsWith(QDate(leap, 2, 1).toString(u"yyyy-MM-dd"_s)));

    // Days marked on the year window come back already at their end: still the same day.
    const int year = QDate::currentDate().year();
    // The inner driver is set up inside the outer one, before the click that opens the year
    // window. The range window's own OK button is not pressed: accepting the year window completes
    // the range as well.
    ModalDriver::whenModal<TKVX_D_DTF2>([year](TKVX_D_DTF2* w) {
        ExpectWholeTexts(*w);
        ModalDriver::whenModal<TKVX_D_YEAR>([year](TKVX_D_YEAR* y) {
            ExpectWholeTexts(*y);
            const QRect first = y->planner->dayRect(QDate(year, 3, 3));
            // The drag distance is the offset between the centres of 3 and 5 March, so the mouse
            // is released on the 5th and three days are marked.
            DragWithMouse(y->planner, first.center(),
                          y->planner->dayRect(QDate(year, 3, 5)).center() - first.center());
            QTest::mouseClick(y->okButton, Qt::LeftButton);
        });
        QTest::mouseClick(w->yearButton, Qt::LeftButton);
    });
    menu(u"Zakres"_s);
    EXPECT_EQ(sel->dtStart, day({year, 3, 3}));
    EXPECT_EQ(sel->dtStop.toQDateTime(), QDateTime(QDate(year, 3, 5), QTime(23, 59, 59, 914)));

    // Cancelled: back to the lists' period.
    ModalDriver::whenModal<TKVX_D_DTF2>(
        [](TKVX_D_DTF2* w) { QTest::mouseClick(w->cancelButton, Qt::LeftButton); });
    menu(u"Zakres"_s);
    // The free ranges never touched the lists, so cancelling finds the leap February chosen at the
    // start.
    EXPECT_FALSE(sel->useRange);
    EXPECT_EQ(sel->fbutton->geometry(), QRect(258, Top, 22, 20));
    EXPECT_EQ(sel->dtStart, day({leap, 2, 1}));
    EXPECT_EQ(sel->dtStop, dayEnd({leap, 2, 29}));
}

TEST_F(PeriodSelector, FreeRangeWithTimesKeepsTheChosenEnd)
{
    // Mode 1 lets the user choose times, so the end half of the range window shows its time panel.
    make(1);
    const int leap = chooseLeapFebruary();
    ModalDriver::whenModal<TKVX_D_DTF2>([](TKVX_D_DTF2* w) {
        EXPECT_TRUE(w->stopHalf->timePanel->isVisible());
        QTest::mouseClick(w->okButton, Qt::LeftButton);
    });
    menu(u"Zakres"_s);
    EXPECT_TRUE(sel->useRange);
    // The chosen time is taken as it is, to the full second. Moving it to the end of the day, as
    // for whole days, would add the .914.
    EXPECT_EQ(sel->dtStop.toQDateTime(), QDateTime(QDate(leap, 2, 29), QTime(23, 59, 59)));
}

TEST_F(PeriodSelector, StartStates)
{
    const QDate today = QDate::currentDate();
    const QDate monthFirst(today.year(), today.month(), 1);
    const QDate monthLast(today.year(), today.month(), today.daysInMonth());
    const QString monthText = u"Rok: %1  Miesiąc: %2  "_s.arg(today.year()).arg(today.month());
    const struct {
        int start_mode;
        QDate first, last;
        int mc;
        bool off;
        QString rangeStr;
    } cases[] = {
        {0, monthFirst, monthLast, today.month(), false, monthText},
        {1, monthFirst, monthLast, today.month(), false, monthText},
        {2, {today.year(), 1, 1}, {today.year(), 12, 31}, 0, false, u"Rok: %1  "_s.arg(today.year())},
        {5, monthFirst, monthLast, today.month(), true, monthText},
        {3, monthFirst, monthLast, today.month(), false, monthText}, // not used: as built
    };
    // The selector is built anew for each state, so what is checked comes from the constructor and
    // not from a later SetState.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start_mode);
        make(2, c.start_mode);
        EXPECT_EQ(sel->year, today.year());
        EXPECT_EQ(sel->mc, c.mc);
        EXPECT_EQ(sel->day, 0);
        EXPECT_EQ(sel->dtStart, day(c.first));
        EXPECT_EQ(sel->dtStop, dayEnd(c.last));
        EXPECT_EQ(sel->range_disable, c.off);
        EXPECT_EQ(sel->rangeStr, c.rangeStr);
        EXPECT_EQ(sel->fbutton->text(), c.off ? u">>"_s : u".."_s);
    }

    // Switching the limit off by state raises nothing; the current year does.
    sel->SetState(5);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sel->range_disable);
    // State 2 sets a new period and therefore raises a change, while the unknown state 9 below is
    // ignored.
    sel->SetState(2);
    EXPECT_EQ(changes, 1);
    sel->SetState(9);
    EXPECT_EQ(changes, 1);
}

TEST_F(PeriodSelector, ListsSitAtTheGivenCornerAndTheButtonAtAFixedLeft)
{
    // A left of 40 instead of the usual 10 shows which parts move with it.
    make(0, 0, 40);
    EXPECT_EQ(sel->cbr->geometry(), QRect(40, Top, 66, 20));
    // The lists follow each other with gaps of 5: 40 + 66 + 5 = 111 and 111 + 120 + 5 = 236.
    EXPECT_EQ(sel->cbmc->geometry(), QRect(111, Top, 120, 20));
    EXPECT_EQ(sel->cbd->geometry(), QRect(236, Top, 50, 20));
    EXPECT_EQ(sel->lrange->pos(), QPoint(46, Top + 22));
    // The button keeps its place at 258 whatever the left of the lists.
    EXPECT_EQ(sel->fbutton->geometry(), QRect(258, Top, 22, 20));
    EXPECT_EQ(sel->cbmc->itemText(0), u"--"_s);
    EXPECT_EQ(sel->cbmc->itemText(12), u"12  Grudzień"_s);
    // The list runs from six years back to next year, which makes eight entries with the current
    // year at index 6.
    EXPECT_EQ(sel->cbr->itemText(0), yearText(QDate::currentDate().year() - 6));
    EXPECT_EQ(sel->cbr->itemText(7), yearText(QDate::currentDate().year() + 1));
    EXPECT_EQ(sel->cbr->count(), 8);
}
