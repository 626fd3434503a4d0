/*
 * Opens the one-day, range and year windows through the dialog object and works them with mouse
 * and keys as a user would. Every test first arms a ModalDriver handler, then makes the call that
 * shows the window; the handler checks the widgets and closes it, and the test goes on with the
 * returned value and DT_Return. A window opened from another one needs its own handler, armed
 * inside the outer one before the click. DT_Return lives in the shared dialog object, so the
 * fixture empties it before each test.
 */
#include "DateTimes.h"
#include "ModalDriver.h"
#include "MouseGesture.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "dialogs/calendars/uKVX_D_YEAR.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/XiButton.h"
#include "look/controls/YearPlanner.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Clicks the middle of a zero-based row, after scrolling, since the item rectangle is in viewport
// coordinates and a row out of sight would have its centre outside the clickable area. The events
// go to the viewport because that is the child widget which receives the mouse in an item view.
void clickItem(QListWidget* list, int row, bool twice = false)
{
    list->scrollToItem(list->item(row));
    const QPoint pos = list->visualItemRect(list->item(row)).center();
    // A double-click comes as a click and then a double-click event, as from the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pos);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, pos);
}

// Takes months as 1 to 12, while list rows count from 0: September, 9, is row 8.
void clickMonth(DateHalf* half, int month, bool twice = false)
{
    clickItem(half->months, month - 1, twice);
}

// Types over the whole text of a spin edit.
void typeIntoSpin(QSpinBox* spin, const QString& keys)
{
    // Selecting the text first makes the typed keys replace the old value instead of adding to it.
    // With empty keys the old text stays, merely selected.
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, keys);
}

// Opens the quick list and picks its line with the keys (the list ignores a
// click that comes too soon after it opened).
void chooseQuick(QComboBox* list, int index)
{
    // The index counts from 0. Home puts the cursor on the first line whatever was current before,
    // then one Down per step: index 9 of the minute list ends on 45. A failed ASSERT leaves this
    // helper alone, and the calling handler carries on.
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    ExpectWholeTexts(*view->window());
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
}

// What the half shows: the calendar's day with the three time fields.
TDateTime shown(DateHalf* half)
{
    return half->value(false);
}

// What the time row reads: the texts of its visible fields, lists and
// separators in their order, without the clear button.
QString timeRowText(DateHalf* half)
{
    QString text;
    const QLayout* row = half->timePanel->layout();
    for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        // A layout item without a widget, such as a spacer, gives null here and is passed over.
        if (!w || !w->isVisible() || w == half->clearTime) continue;
        if (const auto* spin = qobject_cast<QSpinBox*>(w))
            text += spin->text();
        else if (const auto* label = qobject_cast<QLabel*>(w))
            text += label->text();
        else if (const auto* list = qobject_cast<QComboBox*>(w))
            text += list->currentText();
    }
    return text;
}

// Fixture for the window tests. D refers to the program's one dialog object, so an answer would
// outlive its test; the reset in SetUp keeps an old date or abort flag from satisfying a later
// check.
class DateWindows : public ::testing::Test {
protected:
    void SetUp() override { D.DT_Return = {}; }

    TKVX_Dialog& D = *KVX->D;
};

// Marks from..to on the year window's planner, as a drag of the mouse, and confirms.
void markOnYearWindow(const QDate& from, const QDate& to)
{
    // Only arms the handler: the year window must be opened afterwards, by a click on yearButton.
    // The drag takes a starting point and an offset, hence the difference of the two day centres.
    ModalDriver::whenModal<TKVX_D_YEAR>([from, to](TKVX_D_YEAR* y) {
        ExpectWholeTexts(*y);
        const QRect first = y->planner->dayRect(from);
        DragWithMouse(y->planner, first.center(), y->planner->dayRect(to).center() - first.center());
        click(y->okButton);
    });
}

} // namespace

// Cancelling has two results: the function returns the start value it was given, and DT_Return
// keeps its earlier startdt while abort turns true.
TEST_F(DateWindows, GetDateCancelledGivesTheStartValueAndKeepsTheLastAnswer)
{
    // Differs from the start value, so an overwritten answer would show.
    D.DT_Return.startdt = at(2020, 5, 5);
    const TDateTime start = at(2024, 3, 15);
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        ExpectWholeTexts(*w);
        // Date only: no time panel, a shorter window.
        EXPECT_EQ(w->size(), QSize(292, 346));
        EXPECT_FALSE(w->half->timePanel->isVisible());
        EXPECT_EQ(w->okButton->text(), u"OK"_s);
        EXPECT_EQ(w->cancelButton->text(), u"Anuluj"_s);
        EXPECT_EQ(w->yearButton->text(), u"Rok"_s);
        EXPECT_EQ(w->half->calendar->firstDayOfWeek(), Qt::Monday);
        EXPECT_FALSE(w->half->calendar->isNavigationBarVisible());
        EXPECT_EQ(w->half->calendar->selectedDate(), QDate(2024, 3, 15));
        EXPECT_EQ(w->half->yearField->value(), 2024);
        // Rows count from 0, so March is row 2.
        EXPECT_EQ(w->half->months->currentRow(), 2);
        click(w->cancelButton);
    });
    EXPECT_EQ(D.GetDate(u"Data"_s, start), start);
    EXPECT_EQ(D.DT_Return.startdt, at(2020, 5, 5));
    EXPECT_TRUE(D.DT_Return.abort);
}

TEST_F(DateWindows, SingleWindowShowsItsListsAndTheStartTime)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        EXPECT_EQ(w->size(), QSize(292, 379));
        DateHalf* h = w->half;
        EXPECT_TRUE(h->timePanel->isVisible());
        EXPECT_EQ(h->months->count(), 12);
        EXPECT_EQ(h->months->item(9)->text(), u"<b>10</b><IND x=\"25\">Październik<br>"_s);
        // The year list moves with the clock: ten rows from seven years back to two years ahead.
        // In 2024 that would be 2017 to 2026.
        const int thisYear = QDate::currentDate().year();
        ASSERT_EQ(h->years->count(), 10);
        EXPECT_EQ(h->years->item(0)->text(), QString::number(thisYear - 7));
        EXPECT_EQ(h->years->item(9)->text(), QString::number(thisYear + 2));
        EXPECT_EQ(h->hourList->count(), 24);
        EXPECT_EQ(h->hourList->itemText(23), u"23"_s);
        EXPECT_EQ(h->minuteList->count(), 12);
        EXPECT_EQ(h->secondList->itemText(11), u"55"_s);
        EXPECT_EQ(std::tuple(h->hour->value(), h->minute->value(), h->second->value()),
                  std::tuple(10, 20, 30));
        EXPECT_EQ(h->hour->maximum(), 23);
        EXPECT_EQ(h->minute->maximum(), 59);
        EXPECT_EQ(h->second->maximum(), 59);
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDateTime(u"Data"_s, at(2024, 3, 15, 10, 20, 30)), at(2024, 3, 15, 10, 20, 30));
    EXPECT_FALSE(D.DT_Return.abort);
}

// A day past the end of the new month is cut to its last day, and a day that fits is left alone.
// 31 January becomes 29 February in 2024 and 28 February in 2023, while 29 February moved to
// December stays the 29th and does not jump to the month's end.
TEST_F(DateWindows, MonthChoiceKeepsTheDayWithinTheMonth)
{
    const struct {
        TDateTime start;
        int month;
        TDateTime expected;
    } cases[] = {
        {at(2024, 1, 31), 2, at(2024, 2, 29)},   {at(2023, 1, 31), 2, at(2023, 2, 28)},
        {at(2024, 3, 31), 4, at(2024, 4, 30)},   {at(2024, 1, 15), 2, at(2024, 2, 15)},
        {at(2024, 2, 29), 12, at(2024, 12, 29)},
    };
    for (const auto& c : cases) {
        // Capturing the loop's case by reference works because GetDate runs the handler and
        // returns within the same pass.
        ModalDriver::whenModal<TKVX_D_DTF1>([&c](TKVX_D_DTF1* w) {
            clickMonth(w->half, c.month);
            EXPECT_EQ(w->half->months->currentRow(), c.month - 1);
            click(w->okButton);
        });
        EXPECT_EQ(D.GetDate(u"Data"_s, c.start), c.expected) << c.start.date().toString().toStdString();
    }
}

TEST_F(DateWindows, MonthChoiceTakesTheYearOfTheYearField)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        // The year goes first: 2024-01-31 becomes 2023-01-31, and February then gives the 28th. A
        // month choice that still used the start value's year would land on 2024-02-29.
        typeIntoSpin(w->half->yearField, u"2023"_s);
        EXPECT_EQ(w->half->calendar->selectedDate(), QDate(2023, 1, 31));
        clickMonth(w->half, 2);
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDate(u"Data"_s, at(2024, 1, 31)), at(2023, 2, 28));
}

TEST_F(DateWindows, TimeFieldsQuickListsAndClear)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        DateHalf* h = w->half;
        // Indexes, not values: 7 is hour 07, 9 is minute 45 and 3 is second 15, as the minute and
        // second lists step by five.
        chooseQuick(h->hourList, 7);
        chooseQuick(h->minuteList, 9);
        chooseQuick(h->secondList, 3);
        EXPECT_EQ(shown(h), at(2024, 6, 1, 7, 45, 15));
        // Clearing sets the time to midnight and leaves the day alone.
        click(h->clearTime);
        EXPECT_EQ(shown(h), at(2024, 6, 1));
        typeIntoSpin(h->hour, u"18"_s);
        typeIntoSpin(h->minute, u"05"_s);
        typeIntoSpin(h->second, u"59"_s);
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDateTime(u"Data"_s, at(2024, 6, 1, 10, 20, 30)), at(2024, 6, 1, 18, 5, 59));
    EXPECT_EQ(D.DT_Return.startdt, at(2024, 6, 1, 18, 5, 59));
    EXPECT_FALSE(D.DT_Return.abort);
}

// A double-click drops both the day and the time: 17 June 10:20:30 becomes 1 September 00:00. The
// helper sends a plain click first, so the single-click choice of the month runs before it and
// must not spoil the result.
TEST_F(DateWindows, DoubleClickedMonthGoesToItsFirstDayAtMidnight)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        clickMonth(w->half, 9, true);
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDateTime(u"Data"_s, at(2024, 6, 17, 10, 20, 30)), at(2024, 9, 1));
}

TEST_F(DateWindows, YearFieldAndYearList)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        DateHalf* h = w->half;
        // A typed year moves the calendar, the day kept within the month.
        typeIntoSpin(h->yearField, u"2023"_s);
        EXPECT_EQ(h->calendar->selectedDate(), QDate(2023, 2, 28));
        // Letters are no year: nothing changes.
        typeIntoSpin(h->yearField, u"abc"_s);
        QTest::keyClick(h->yearField, Qt::Key_Return);
        EXPECT_EQ(h->calendar->selectedDate(), QDate(2023, 2, 28));
        EXPECT_EQ(h->yearField->value(), 2023);
        // An emptied field takes the calendar's year back.
        typeIntoSpin(h->yearField, {});
        // The call above typed nothing and left the old text selected; this key is what empties
        // the field before Enter.
        QTest::keyClick(h->yearField, Qt::Key_Backspace);
        QTest::keyClick(h->yearField, Qt::Key_Return);
        EXPECT_EQ(h->yearField->text(), u"2023"_s);
        EXPECT_EQ(h->calendar->selectedDate(), QDate(2023, 2, 28));
        // The year list fills the field, which moves the calendar.
        clickItem(h->years, 9);
        // Row 9 is the last of the ten years, two ahead of the current one.
        const int chosen = QDate::currentDate().year() + 2;
        EXPECT_EQ(h->yearField->value(), chosen);
        EXPECT_EQ(h->calendar->selectedDate().year(), chosen);
        // Enter in the year field does not close the window.
        EXPECT_TRUE(w->isVisible());
        click(w->okButton);
    });
    const TDateTime answer = D.GetDate(u"Data"_s, at(2024, 2, 29));
    // The 29th was cut to the 28th on the way through 2023 and is not restored, even if the chosen
    // year is a leap year.
    EXPECT_EQ(answer.date(), QDate(QDate::currentDate().year() + 2, 2, 28));
}

// The time is cleared first to prove where it comes from: Today joins the current date with the
// 10:20:30 of the start value, neither the zeros in the fields nor the clock's time.
TEST_F(DateWindows, TodayKeepsTheStartTimeInTheSingleWindow)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        click(w->half->clearTime);
        click(w->half->todayButton);
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDateTime(u"Data"_s, at(2020, 6, 1, 10, 20, 30)),
              TDateTime::fromDateAndTime(QDate::currentDate(), QTime(10, 20, 30)));
}

TEST_F(DateWindows, YearButtonShowsTheDayChosenOnTheYearWindow)
{
    // Lies in the current year while the start value is in 2020, because the year window is
    // expected to open on the current year, not on the year shown in the date window.
    const QDate day(QDate::currentDate().year(), 3, 3);
    ModalDriver::whenModal<TKVX_D_DTF1>([day](TKVX_D_DTF1* w) {
        // Armed before the click on yearButton, which does not return until the year window has
        // closed.
        ModalDriver::whenModal<TKVX_D_YEAR>([day](TKVX_D_YEAR* y) {
            EXPECT_FALSE(y->asRange);
            EXPECT_EQ(y->planner->year(), day.year());
            // A double-click on a day chooses it and closes the window, so no OK is needed here.
            QTest::mouseDClick(y->planner, Qt::LeftButton, {}, y->planner->dayRect(day).center());
        });
        click(w->yearButton);
        EXPECT_TRUE(w->isVisible());
        // Only the day came over from the year window; the time fields kept 10:20:30.
        EXPECT_EQ(shown(w->half), TDateTime::fromDateAndTime(day, QTime(10, 20, 30)));
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDateTime(u"Data"_s, at(2020, 6, 1, 10, 20, 30)),
              TDateTime::fromDateAndTime(day, QTime(10, 20, 30)));
}

// The two halves treat the same gesture differently. On the start half a double-clicked month
// gives its first day at midnight, on the stop half its last day at 23:59:59, so January and
// February 2024 make a range from 01-01 to 02-29 inclusive.
TEST_F(DateWindows, RangeWindowDoubleClickedMonthsGiveWholeMonths)
{
    ModalDriver::whenModal<TKVX_D_DTF2>([](TKVX_D_DTF2* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->size(), QSize(596, 379));
        EXPECT_EQ(shown(w->startHalf), at(2024, 5, 10, 8, 0, 0));
        EXPECT_EQ(shown(w->stopHalf), at(2024, 5, 20, 16, 30, 0));
        clickMonth(w->startHalf, 1, true);
        clickMonth(w->stopHalf, 2, true);
        click(w->okButton);
    });
    ASSERT_TRUE(D.GetDateTimeZ(u"Okres"_s, at(2024, 5, 10, 8), at(2024, 5, 20, 16, 30)));
    EXPECT_EQ(D.DT_Return.startdt, at(2024, 1, 1));
    EXPECT_EQ(D.DT_Return.stopdt, at(2024, 2, 29, 23, 59, 59));
    EXPECT_FALSE(D.DT_Return.abort);
}

TEST_F(DateWindows, RangeWindowDateOnlyHidesBothTimePanels)
{
    ModalDriver::whenModal<TKVX_D_DTF2>([](TKVX_D_DTF2* w) {
        EXPECT_EQ(w->size(), QSize(596, 346));
        EXPECT_FALSE(w->startHalf->timePanel->isVisible());
        EXPECT_FALSE(w->stopHalf->timePanel->isVisible());
        click(w->okButton);
    });
    // The given times, 08:00 and 16:30, are dropped: both ends come back as plain days at
    // midnight.
    ASSERT_TRUE(D.GetDateZ(u"Okres"_s, at(2024, 5, 10, 8), at(2024, 5, 20, 16, 30)));
    EXPECT_EQ(D.DT_Return.startdt, at(2024, 5, 10));
    EXPECT_EQ(D.DT_Return.stopdt, at(2024, 5, 20));
}

// Unlike in the single window, Today here takes the clock's time as well as the date, and changes
// just the half it belongs to.
TEST_F(DateWindows, RangeWindowTodaySetsItsHalfToNow)
{
    ModalDriver::whenModal<TKVX_D_DTF2>([](TKVX_D_DTF2* w) {
        click(w->stopHalf->todayButton);
        click(w->okButton);
    });
    // One second of slack, as a fraction of a day. The time fields hold whole seconds, so a click
    // at 12:00:05.7 may answer 12:00:05, which is earlier than the moment the test began.
    const TDateTime before = TDateTime(TDateTime::now().days() - 1.0 / 86400);
    ASSERT_TRUE(D.GetDateTimeZ(u"Okres"_s, at(2020, 5, 10, 8), at(2020, 5, 20, 16, 30)));
    EXPECT_EQ(D.DT_Return.startdt, at(2020, 5, 10, 8));
    EXPECT_GE(D.DT_Return.stopdt, before);
    EXPECT_LE(D.DT_Return.stopdt, TDateTime::now());
}

TEST_F(DateWindows, RangeWindowYearButtonTakesTheMarkedDaysWhole)
{
    const int year = QDate::currentDate().year();
    ModalDriver::whenModal<TKVX_D_DTF2>([year](TKVX_D_DTF2* w) {
        // Arms the year window's handler; the click below opens it and comes back after the drag
        // has been confirmed.
        markOnYearWindow(QDate(year, 3, 3), QDate(year, 3, 5));
        click(w->yearButton);
    });
    ASSERT_TRUE(D.GetDateTimeZ(u"Okres"_s, at(2020, 5, 10, 8), at(2020, 5, 20, 16, 30)));
    EXPECT_EQ(D.DT_Return.startdt, at(year, 3, 3));
    // The last marked day counts to its end, written as 0.99999 of a day: 86400 s * 0.99999 =
    // 86399.136 s, that is 23:59:59.136. The double-clicked month instead ends on 23:59:59
    // exactly, so the two kinds of end are not interchangeable in a comparison.
    EXPECT_EQ(D.DT_Return.stopdt.days(), at(year, 3, 5).days() + 0.99999);
    EXPECT_EQ(D.DT_Return.stopdt.toQDateTime().time(), QTime(23, 59, 59, 136));
}

// Cancelling the year window closes that window alone: the range window stays open with its old
// ends and can still be confirmed.
TEST_F(DateWindows, RangeWindowYearButtonCancelledChangesNothing)
{
    ModalDriver::whenModal<TKVX_D_DTF2>([](TKVX_D_DTF2* w) {
        ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* y) { click(y->cancelButton); });
        click(w->yearButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(shown(w->startHalf), at(2020, 5, 10, 8));
        click(w->okButton);
    });
    ASSERT_TRUE(D.GetDateTimeZ(u"Okres"_s, at(2020, 5, 10, 8), at(2020, 5, 20, 16, 30)));
    EXPECT_EQ(D.DT_Return.stopdt, at(2020, 5, 20, 16, 30));
}

TEST_F(DateWindows, ReversedRangeIsRefusedWithAWarningAndTheWindowStaysOpen)
{
    // The first pair is reversed by days and the second by a single second, 12:00:00 against
    // 11:59:59 on the same day. The wording follows the kind of window, speaking of the date in
    // one and of the time in the other.
    const struct {
        bool onlyDate;
        TDateTime start, stop;
        QString warning;
    } cases[] = {
        {true, at(2024, 5, 10), at(2024, 5, 1), u"Data końcowa jest <b>mniejsza</b> od daty początkowej "_s},
        {false, at(2024, 5, 10, 12), at(2024, 5, 10, 11, 59, 59),
         u"Czas końcowy jest <b>mniejszy</b> od czasu początkowego "_s},
    };
    for (const auto& c : cases) {
        // A recognisable old answer, to show that a refused range does not overwrite it.
        D.DT_Return.startdt = at(2000, 1, 1);
        ModalDriver::whenModal<TKVX_D_DTF2>([&c](TKVX_D_DTF2* w) {
            QString shownWarning;
            // The warning box is modal too, so its handler must be waiting before OK is clicked.
            // The text is copied out by reference and compared after that click has returned, when
            // the box is gone.
            ModalDriver::whenModal<TKVX_D_DBOX>([&shownWarning](TKVX_D_DBOX* box) {
                ExpectWholeTexts(*box);
                shownWarning = box->dset.tbody;
                EXPECT_EQ(box->dset.styl, 3);
                click(box->firstButton());
            });
            click(w->okButton);
            EXPECT_EQ(shownWarning, c.warning);
            EXPECT_TRUE(w->isVisible());
            // Closed by its frame after the warning: not confirmed.
            w->close();
        });
        const bool confirmed = c.onlyDate ? D.GetDateZ(u"Okres"_s, c.start, c.stop)
                                          : D.GetDateTimeZ(u"Okres"_s, c.start, c.stop);
        EXPECT_FALSE(confirmed) << c.onlyDate;
        EXPECT_TRUE(D.DT_Return.abort);
        EXPECT_EQ(D.DT_Return.startdt, at(2000, 1, 1));
    }
}

// The comparison is strict: an end equal to its start passes, and the result is a range of zero
// length.
TEST_F(DateWindows, EqualEndsAreARange)
{
    ModalDriver::whenModal<TKVX_D_DTF2>([](TKVX_D_DTF2* w) { click(w->okButton); });
    EXPECT_TRUE(D.GetDateTimeZ(u"Okres"_s, at(2024, 5, 10, 12), at(2024, 5, 10, 12)));
    EXPECT_FALSE(D.DT_Return.abort);
}

// The day names over the calendar and the labels are Polish whatever locale the
// process runs with (the program sets one for its numbers).
TEST_F(DateWindows, SpeaksPolishWhateverTheProcessLocale)
{
    // A default-constructed QLocale copies the current default. setDefault acts on the whole
    // process, so the last line of the test must put this one back or later tests would run with
    // the C locale.
    const QLocale before;
    for (const QLocale& process : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        SCOPED_TRACE(process.name().toStdString());
        QLocale::setDefault(process);
        ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
            const QAbstractItemModel* days = w->half->calendar->findChild<QAbstractItemView*>()->model();
            // The calendar's inner table keeps the day names in row 0 of its model. Joining that
            // row checks their number and order too: seven letters, Monday first.
            QStringList header;
            for (int column = 0; column < days->columnCount(); ++column)
                header << days->index(0, column).data().toString();
            EXPECT_EQ(header.join(u' '), u"P W Ś C P S N"_s);
            for (const QLabel* label : w->findChildren<QLabel*>())
                EXPECT_NE(label->text(), u"Year"_s);
            click(w->okButton);
        });
        EXPECT_EQ(D.GetDate(u"Data"_s, at(2024, 12, 5)), at(2024, 12, 5));
    }
    QLocale::setDefault(before);
}

// The row must read as one plain time, with two digits in every field and the separators between
// them.
TEST_F(DateWindows, TimeRowReadsAsTheTime)
{
    ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
        DateHalf* h = w->half;
        EXPECT_EQ(timeRowText(h), u"07:05:09"_s);
        chooseQuick(h->hourList, 13);
        // The quick lists sit in the same row, so a list that went on showing its choice would add
        // a second 13 to this text.
        EXPECT_EQ(timeRowText(h), u"13:05:09"_s);
        chooseQuick(h->secondList, 11);
        EXPECT_EQ(timeRowText(h), u"13:05:55"_s);
        typeIntoSpin(h->minute, u"42"_s);
        EXPECT_EQ(timeRowText(h), u"13:42:55"_s);
        click(w->okButton);
    });
    EXPECT_EQ(D.GetDateTime(u"Data"_s, at(2024, 6, 1, 7, 5, 9)), at(2024, 6, 1, 13, 42, 55));
}
