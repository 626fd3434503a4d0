/*
 * Checks the week window, which offers a month calendar and answers one day. Most tests go through
 * KVX->D->GetWeek with a function registered beforehand to click and close the window; those that
 * read only the calendar's cells or names build the window directly. The helpers reach into the
 * calendar's inner table, where row 0 holds the weekday names and column 0 the week numbers.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_WEEK.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/XiButton.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A Tuesday. Built when asked: the date-time value has statics of its own.
TDateTime start()
{
    return TDateTime::fromQDate(QDate(2024, 3, 5));
}

// QCalendarWidget has no accessor for its table of days, so it is looked up by type among the
// children.
QAbstractItemView* dayTable(TKVX_D_WEEK* w)
{
    return w->calendar()->findChild<QAbstractItemView*>();
}

// The cell that shows day d of the shown month. Days 15 to 21 appear once in
// the six weeks the calendar shows, whatever the month.
QModelIndex dayCell(TKVX_D_WEEK* w, int d)
{
    const QAbstractItemModel* model = dayTable(w)->model();
    // Both loops start at 1 to pass over the headings. With column 0 included, a search for day 15
    // in April 2024 would stop at the number of week 15, one row above the day. A day that is not
    // found gives an invalid index.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 1; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toInt() == d) return model->index(row, column);
    return {};
}

// The point is in viewport coordinates, so clicks at it must go to the table's viewport and not to
// the table or the window.
QPoint centreOf(TKVX_D_WEEK* w, const QModelIndex& cell)
{
    return dayTable(w)->visualRect(cell).center();
}

} // namespace

// Each way of closing runs after the 15th has been chosen, so the cancelling rows show that the
// choice is dropped and 5 March comes back.
TEST(WeekWindow, ConfirmedDayOrTheStartValueWhenCancelled)
{
    const TDateTime chosen = TDateTime::fromQDate(QDate(2024, 3, 15));
    const struct {
        const char* how;
        std::function<void(TKVX_D_WEEK*)> close;
        TDateTime expected;
    } cases[] = {
        {"OK", [](TKVX_D_WEEK* w) { QTest::mouseClick(w->firstButton(), Qt::LeftButton); }, chosen},
        {"Enter", [](TKVX_D_WEEK*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, chosen},
        {"Anuluj", [](TKVX_D_WEEK* w) { QTest::mouseClick(w->secondButton(), Qt::LeftButton); }, start()},
        {"X", [](TKVX_D_WEEK* w) { QTest::mouseClick(w->closeButton(), Qt::LeftButton); }, start()},
        {"Esc", [](TKVX_D_WEEK*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, start()},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_WEEK>([&c](TKVX_D_WEEK* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->firstButton()->text(), slang(3));
            EXPECT_EQ(w->secondButton()->text(), slang(4));
            EXPECT_EQ(w->calendar()->selectedDate(), QDate(2024, 3, 5));
            QTest::mouseClick(dayTable(w)->viewport(), Qt::LeftButton, {}, centreOf(w, dayCell(w, 15)));
            EXPECT_EQ(w->calendar()->selectedDate(), QDate(2024, 3, 15));
            EXPECT_TRUE(w->isVisible()) << "a single click only chooses";
            c.close(w);
        });
        EXPECT_EQ(KVX->D->GetWeek(start()), c.expected) << c.how;
    }
}

// Nothing here presses OK: the double-click itself has to close the window, or GetWeek would not
// return with the 18th.
TEST(WeekWindow, DoubleClickOnADayTakesItAtOnce)
{
    ModalDriver::whenModal<TKVX_D_WEEK>([](TKVX_D_WEEK* w) {
        // A double-click reaches the calendar as a click followed by the double-click.
        const QPoint at = centreOf(w, dayCell(w, 18));
        QTest::mouseClick(dayTable(w)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dayTable(w)->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(KVX->D->GetWeek(start()), TDateTime::fromQDate(QDate(2024, 3, 18)));
}

TEST(WeekWindow, WeeksStartOnMondayWithTheirIsoNumbers)
{
    // The cells can be read from a window that is neither shown nor modal, so no driver is needed.
    TKVX_D_WEEK w(start());
    // 15 March 2024 is the Friday of ISO week 11.
    const QModelIndex cell = dayCell(&w, 15);
    ASSERT_TRUE(cell.isValid());
    // Column 0 is the week number and column 1 Monday, which puts Friday in column 5.
    EXPECT_EQ(cell.column(), 5);
    EXPECT_EQ(cell.siblingAtColumn(0).data().toInt(), 11);
    // 1 January 2021 (a Friday) lies in week 53 of 2020.
    w.calendar()->setSelectedDate(QDate(2021, 1, 1));
    const QAbstractItemModel* model = dayTable(&w)->model();
    QModelIndex first;
    // The page of January 2021 can also show 1 February, but that is a Monday, so looking down the
    // Friday column finds 1 January alone.
    for (int row = 1; row < model->rowCount() && !first.isValid(); ++row)
        if (model->index(row, 5).data().toInt() == 1) first = model->index(row, 5);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.siblingAtColumn(0).data().toInt(), 53);
}

TEST(WeekWindow, SizedCentredAndTheFirstActivationHidesTheFocus)
{
    ModalDriver::whenModal<TKVX_D_WEEK>([](TKVX_D_WEEK* w) {
        EXPECT_EQ(w->size(), QSize(321, 315));
        // The two centres may differ by a couple of pixels, because halving an odd width such as
        // 321 rounds.
        EXPECT_LE((w->frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center())
                      .manhattanLength(),
                  2);
        // The focus sits in a line edit named fakeedit, so no button or day is drawn as focused
        // when the window opens.
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>(u"fakeedit"_s));
        QTest::mouseClick(w->secondButton(), Qt::LeftButton);
    });
    KVX->D->GetWeek(start());
}

// The window names days and months in Polish whatever locale the process runs
// with (the program sets one for its numbers).
TEST(WeekWindow, SpeaksPolishWhateverTheProcessLocale)
{
    // Keeps the default locale in force now, so that it can be put back for the tests that follow
    // in this process.
    const QLocale before;
    for (const QLocale& process : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        SCOPED_TRACE(process.name().toStdString());
        // Set before the window is built, so that the Polish names cannot come from the default
        // locale.
        QLocale::setDefault(process);
        TKVX_D_WEEK w(TDateTime::fromQDate(QDate(2024, 12, 5)));
        w.show();
        const QAbstractItemModel* model = dayTable(&w)->model();
        QStringList header;
        for (int column = 1; column < model->columnCount(); ++column)
            header << model->index(0, column).data().toString();
        EXPECT_EQ(header.join(u' '), u"pon. wt. śr. czw. pt. sob. niedz."_s);
        // These are the names Qt gives to its own month and year buttons inside the calendar.
        const auto* month = w.calendar()->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
        const auto* year = w.calendar()->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
        ASSERT_TRUE(month && year);
        EXPECT_EQ(month->text().toLower(), u"grudzień"_s);
        EXPECT_EQ(year->text(), u"2024"_s);
        // The window must not turn the default locale Polish to get its names: 1.5 would then be
        // written 1,5.
        EXPECT_EQ(QLocale().toString(1.5), u"1.5"_s);
    }
    QLocale::setDefault(before);
}
