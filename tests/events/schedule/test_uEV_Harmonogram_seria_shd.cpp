// The date shift: which orders it lists, days added to all or one date set
// by hand, and the list writing only the dates that changed.

#include "DateTimes.h"
#include "MessageRecorder.h"
#include "ScheduleShown.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "schedule/uEV_Harmonogram_seria_shd.h"
#include "util/uKVXL_time.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the date-shift window by clicks and compares both its rows and the EV table with dates
// counted from today. A test seeds orders, puts the schedule list on one of them with showOn(),
// and then has shiftFromMenu() open the window, run a callback in it and save. Triggers in the
// database and an update run inside the callback play the refusal and the second workstation. The
// test of a date set by hand builds the window itself and does not save.
constexpr int kOrders = 150;

// A day from today at a time of day.
QDateTime ahead(int days, int hour = 8)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0));
}

// As the database writes a timestamp as text.
QString stamp(const QDateTime& at)
{
    // The zeros are literal text and not a format field: Firebird prints four fractional digits,
    // and ahead() gives whole hours.
    return at.toString(u"yyyy-MM-dd HH:mm:ss.0000"_s);
}

} // namespace

class DateShift : public ScheduleShown {
protected:
    // Opens the shift from the list's more-menu; `drive` works the window
    // before "Zapisz".
    void shiftFromMenu(const std::function<void(TEV_Harmonogram_seria_shd*)>& drive)
    {
        // Armed first, because the last line here opens the window and the callback has to run
        // while it is up. An ASSERT failing inside drive leaves drive alone, so the save button is
        // still clicked.
        ModalDriver::whenModal<TEV_Harmonogram_seria_shd>([drive](TEV_Harmonogram_seria_shd* dialog) {
            drive(dialog);
            QTest::mouseClick(dialog->XiButton_ok, Qt::LeftButton);
        });
        chooseFromMenu(4);
        w->DV.OnActionEvent(dvaMore);
    }

    static void addDays(TEV_Harmonogram_seria_shd* dialog, int days)
    {
        // The shift works on the dates now in the window, so calls add up: 5 and then -1 leaves
        // the listed orders 4 days later.
        dialog->SpinEdit1->setValue(days);
        QTest::mouseClick(dialog->XiButton_add, Qt::LeftButton);
    }

    QStringList plannedDates() { return rows(u"select TIMEA from EV order by ID"_s); }
};

TEST_F(DateShift, ListsTheObjectsOpenOrdersStillToComeAndMovesThemAll)
{
    // Two of these six qualify. The others each miss on one point: a past date, status 2, another
    // object, or the last argument of 8.
    const int first = order(u"Pierwszy"_s, ahead(3));
    order(u"Drugi"_s, ahead(10, 14));
    order(u"Minął"_s, ahead(-2));
    order(u"Zakończony"_s, ahead(5), kPress, 2);
    order(u"Tokarka"_s, ahead(5), kLathe);
    order(u"Formalny"_s, ahead(5), kPress, 0, 8);
    showOn(first);

    shiftFromMenu([&](TEV_Harmonogram_seria_shd* dialog) {
        ExpectWholeTexts(*dialog);
        ASSERT_EQ(dialog->d_count, 2);
        // Cell takes the column first, then the row; row 0 is the header.
        EXPECT_EQ(dialog->sg1->Cell(7, 1), u"Pierwszy"_s);
        EXPECT_EQ(dialog->sg1->Cell(7, 2), u"Drugi"_s);
        // Column 5 counts days from today, column 6 the gap to the previous order: from day 3 at
        // 08:00 to day 10 at 14:00 is 7 days 6 hours, shown as 7.
        EXPECT_EQ(dialog->sg1->Cell(5, 1), u"3"_s);
        EXPECT_EQ(dialog->sg1->Cell(6, 2), u"7"_s);
        addDays(dialog, 5);
        addDays(dialog, -1);
        // The loaded date stays beside the new one.
        EXPECT_EQ(dialog->sg1->Cell(2, 1), DateText(tdt(ahead(3))));
        EXPECT_EQ(dialog->sg1->Cell(3, 1), DateText(tdt(ahead(7))));
    });
    // Saved with 4 days added, 3 to 7 and 10 to 14, hours kept; the four unlisted orders stay as
    // they were.
    EXPECT_EQ(rows(u"select NAME||' '||TIMEA from EV order by ID"_s),
              (QStringList{u"Pierwszy "_s + stamp(ahead(7)), u"Drugi "_s + stamp(ahead(14, 14)),
                           u"Minął "_s + stamp(ahead(-2)), u"Zakończony "_s + stamp(ahead(5)),
                           u"Tokarka "_s + stamp(ahead(5)), u"Formalny "_s + stamp(ahead(5))}));
}

TEST_F(DateShift, ASetDateMovesTheLaterOnesByItsWholeDays)
{
    const int moved = order(u"Pierwszy"_s, ahead(3, 10));
    order(u"Drugi"_s, ahead(6));
    order(u"Trzeci"_s, ahead(9));
    showOn(moved);
    // Neither pass presses the save button, so the second starts from the same stored dates as the
    // first.
    for (const bool cascade : {true, false}) {
        SCOPED_TRACE(cascade);
        auto dialog = std::make_unique<TEV_Harmonogram_seria_shd>();
        dialog->EVR = &w->EVR;
        dialog->build();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->CheckBox2->setChecked(cascade);
        // 10:00 to midnight two days later: 1.58 days, one whole day.
        ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* picker) {
            picker->half->calendar->setSelectedDate(QDate::currentDate().addDays(5));
            QTest::mouseClick(picker->okButton, Qt::LeftButton);
        });
        // The model takes the row first, unlike Cell: this is the new date of the first order.
        const QRect cell = dialog->sg1->visualRect(dialog->sg1->model()->index(1, 3));
        // A double click is a click and then the second press on the same row.
        QTest::mouseClick(dialog->sg1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dialog->sg1->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(dialog->thm.size(), 3);
        // The picked day comes without a time, so the order's 10:00 gives way to midnight.
        EXPECT_EQ(dialog->thm[0].date, tdt(QDateTime(QDate::currentDate().addDays(5), QTime(0, 0))));
        // With the box ticked the later orders gain that one day, 6 to 7 and 9 to 10, and keep
        // 08:00.
        EXPECT_EQ(dialog->thm[1].date, tdt(ahead(cascade ? 7 : 6)));
        EXPECT_EQ(dialog->thm[2].date, tdt(ahead(cascade ? 10 : 9)));
    }
}

TEST_F(DateShift, OnlyChangedDatesAreWrittenAndARefusalIsToldWithItsReason)
{
    const int first = order(u"Pierwszy"_s, ahead(3));
    order(u"Zablokowany"_s, ahead(4));
    order(u"Trzeci"_s, ahead(5));
    // The before trigger raises for one name, so that update fails before the after trigger can
    // log it, and SHIFT_SEEN holds just the updates that went through. The terminator is switched
    // because the trigger bodies contain semicolons.
    script(uR"(create table SHIFT_SEEN (ID integer);
create exception NO_MOVE 'termin zatwierdzony przez produkcję';
set term ^;
create trigger EV_NO_MOVE for EV before update as
begin
  if (new.NAME = 'Zablokowany') then exception NO_MOVE;
end^
create trigger EV_SHIFT_SEEN for EV after update as
begin
  insert into SHIFT_SEEN values (old.ID);
end^
set term ;^
)"_s);
    showOn(first);
    const QStringList before = plannedDates();

    // Nothing changed: not one update.
    MessageRecorder messages;
    shiftFromMenu([](TEV_Harmonogram_seria_shd* dialog) { addDays(dialog, 0); });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(number(u"select count(*) from SHIFT_SEEN"_s), 0);
    EXPECT_EQ(plannedDates(), before);

    // Two days on: the refused one stays, the others move and the user is told.
    shiftFromMenu([](TEV_Harmonogram_seria_shd* dialog) { addDays(dialog, 2); });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Nie zmieniono terminów zleceń: <b>1</b> z 3"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"termin zatwierdzony przez produkcję"_s));
    // The first order goes from day 3 to day 5. The third began on day 5, so its absence here
    // shows that it left.
    EXPECT_EQ(rows(u"select NAME from EV where cast(TIMEA as date) = '"_s +
                   QDate::currentDate().addDays(5).toString(u"yyyy-MM-dd"_s) + u"' order by ID"_s),
              (QStringList{u"Pierwszy"_s}));
    EXPECT_EQ(rows(u"select NAME from EV where cast(TIMEA as date) = '"_s +
                   QDate::currentDate().addDays(4).toString(u"yyyy-MM-dd"_s) + u"' order by ID"_s),
              (QStringList{u"Zablokowany"_s}));
    EXPECT_EQ(number(u"select count(*) from SHIFT_SEEN"_s), 2);
    // The list stays on the order it was on.
    EXPECT_EQ(w->DV.DSA->ID(1), first);
}

// Another workstation closes one listed order while the window is open: its
// planned date stays (it would fall after its completion) and the user is
// told which order was skipped; the others move.
TEST_F(DateShift, AnOrderChangedOnAnotherWorkstationAfterListingIsSkippedAndNamed)
{
    const int first = order(u"Pierwszy"_s, ahead(3));
    const int closed = order(u"Zamknięty <b>tam</b>"_s, ahead(6));
    showOn(first);
    MessageRecorder messages;
    shiftFromMenu([&](TEV_Harmonogram_seria_shd* dialog) {
        ASSERT_EQ(dialog->d_count, 2);
        addDays(dialog, 10);
        // Runs after the list was loaded and before the save click, so the window still holds the
        // order as it was before the closing.
        script(u"update EV set P_STATUS = 2, TIMEE = current_timestamp where ID = %1;"_s.arg(closed));
    });
    EXPECT_EQ(rows(u"select ''||TIMEA from EV where ID in (%1, %2) order by ID"_s.arg(first).arg(closed)),
              (QStringList{stamp(ahead(13)), stamp(ahead(6))}));
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString told = messages.shown[0].second;
    EXPECT_TRUE(told.contains(u"Pominięto"_s) && told.contains(u"<b>1</b> z 2"_s)) << qPrintable(told);
    // The message has bold tags of its own, so those in the order's name must arrive escaped to be
    // read as text.
    EXPECT_TRUE(told.contains(QString::number(closed) + u" Zamknięty &lt;b&gt;tam&lt;/b&gt;"_s))
        << qPrintable(told);
}

TEST_F(DateShift, AnObjectWithMoreThanAHundredOrdersHasAllOfThemMoved)
{
    // Order i is planned i + 1 days ahead at 06:00, 0.25 being a quarter of a day. The loop's
    // bound is a literal and has to match kOrders.
    script(uR"(set term ^;
execute block as
declare i integer = 0;
begin
  while (i < 150) do
  begin
    insert into EV (MODE, NAME, ID_M, TIMEA, P_STATUS, P_PODMIOT, OK, M, GORDER)
    values (7, 'Przegląd ' || :i, 1, dateadd(:i + 1 day to cast(current_date as timestamp)) + 0.25, 0, 0, 0, 0, 30);
    i = i + 1;
  end
end^
set term ;^
)"_s);
    showOn(number(u"select min(ID) from EV"_s));
    shiftFromMenu([](TEV_Harmonogram_seria_shd* dialog) {
        EXPECT_EQ(dialog->d_count, kOrders);
        EXPECT_EQ(dialog->sg1->RowCount(), kOrders + 1);
        EXPECT_EQ(dialog->sg1->Cell(7, kOrders), u"Przegląd 149"_s);
        addDays(dialog, 3);
    });
    // The prefix is nine characters long, so the number starts at position 10. Order 0 goes from
    // day 1 to day 4, order i to day i + 4; a row that missed the shift drops out of the count.
    EXPECT_EQ(number(u"select count(*) from EV where cast(TIMEA as date) - current_date = "
                     u"cast(substring(NAME from 10) as integer) + 4"_s),
              kOrders);
}

// A date moved out of the list's period still counts in the year graph.
TEST_F(DateShift, TheYearGraphFollowsDatesMovedOutOfTheListsPeriod)
{
    const int moved = order(u"Przesuwany"_s, ahead(3));
    const int kept = order(u"Zakończony"_s, ahead(3), kPress, 2);
    showOn(kept);
    TKFRMD& period = *w->fc->ob[1].rmd;
    period.range_disable = false;
    period.year = QDate::currentDate().year();
    // Both orders start inside this period, yesterday to 30 days ahead, and a move by 60 days
    // takes one out.
    period.dtStart = tdt(ahead(-1, 0));
    period.dtStop = tdt(ahead(30, 0));
    schedule->reload();
    schedule->select(moved);
    w->DV.OnDSAAfterScrollTimer();
    const int year = period.year;
    // This year's months are columns 0 to 11 and next year's start at 13: March now gives 2,
    // February next year 14.
    const auto column = [&](const QDateTime& at) {
        return QString::number(at.date().year() == year ? at.date().month() - 1 : 12 + at.date().month());
    };
    const auto filled = [&] { return schedule->yearGraphFilled(); };
    ASSERT_EQ(filled(), QStringList{column(ahead(3))});

    shiftFromMenu([](TEV_Harmonogram_seria_shd* dialog) { addDays(dialog, 60); });
    ASSERT_EQ(rows(u"select ''||TIMEA from EV where ID = %1"_s.arg(moved)), QStringList{stamp(ahead(63))});
    EXPECT_EQ(w->DV.DSA->ID(1), kept) << "the moved order is outside the period";
    // The finished order holds the old month. The moved one must fill another, since 60 days do
    // not fit in one month.
    EXPECT_EQ(filled(), (QStringList{column(ahead(3)), column(ahead(63))}));
}
