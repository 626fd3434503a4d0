// The serial clone: the date sequence and its manual edits, the save
// question, and the list cloning the order to each date with its log line.

#include "DateTimes.h"
#include "FbDataSet.h"
#include "MessageRecorder.h"
#include "ScheduleShown.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "schedule/uEV_Harmonogram_Seria2.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills the window's fields and presses "Generuj sekwencję".
void generate(TEV_Harmonogram_Seria2& w, const SeriesRule& s)
{
    w.MultiEdit1->writedate(s.first);
    w.SpinEdit_razy->setValue(s.repetitions);
    w.SpinEdit_d->setValue(s.step);
    // The weekday is a position in the combo box: the cases below use 2 for Mondays and 0 where no
    // weekday is asked for.
    w.ComboBox_dt->setCurrentIndex(s.weekday);
    w.CheckBox1->setChecked(s.skipWeekend);
    QTest::mouseClick(w.XiButton_gen, Qt::LeftButton);
}

// Reads the date column from row 1, since row 0 is not part of the sequence, and stops at d_count,
// so it sees just the rows the window itself counts as current.
QStringList gridDates(const TEV_Harmonogram_Seria2& w)
{
    QStringList r;
    for (int row = 1; row <= w.d_count; ++row)
        r << w.sg1->Cell(1, row);
    return r;
}

// Formats through DateText, the form the date cells are compared in, so expected dates can be
// checked against gridDates as plain strings.
QStringList texts(const QList<TDateTime>& dates)
{
    QStringList r;
    for (const TDateTime d : dates)
        r << DateText(d);
    return r;
}

// Double-clicks row r of the grid and picks `date` in the date window, or
// cancels it.
void pickOnRow(TEV_Harmonogram_Seria2& w, int r, std::optional<QDate> date)
{
    // The handler has to be in place before the double click, because the date window is modal and
    // the click does not return until something closes it.
    ModalDriver::whenModal<TKVX_D_DTF1>([date](TKVX_D_DTF1* picker) {
        if (!date) {
            picker->reject();
            return;
        }
        picker->half->calendar->setSelectedDate(*date);
        QTest::mouseClick(picker->okButton, Qt::LeftButton);
    });
    // visualRect answers in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the grid. Column 1 holds the date.
    const QRect cell = w.sg1->visualRect(w.sg1->model()->index(r, 1));
    // A double click is a click and then the second press on the same row.
    QTest::mouseClick(w.sg1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.sg1->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Works on one order on the press, Monday 2024-01-01 at 08:00, held twice: as a database row,
// whose ID is in source, and as the evr record the window is given. The two must agree, since
// tests compare the window with both.
class SeriesClone : public ScheduleShown {
protected:
    void SetUp() override
    {
        ScheduleShown::SetUp();
        source = order(u"Przegląd prasy"_s, QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
        evr.f.nazwa = u"Przegląd prasy"_s;
        evr.f.timeA = TDateTime::fromQDateTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
        evr.f.maszyna_id = kPress;
        evr.f.maszyna_str = u"Prasa [ P1 ]"_s;
    }

    // The window as the list opens it, shown without blocking.
    std::unique_ptr<TEV_Harmonogram_Seria2> shown()
    {
        auto w = std::make_unique<TEV_Harmonogram_Seria2>();
        // The window gets a pointer to the fixture's record, so evr must outlive it, and it is set
        // before Build so that the order is known while the window is being filled.
        w->EVR = &evr;
        w->Build();
        w->show();
        // Clicks and cell positions need a window that is really on screen. This is an EXPECT
        // because the ASSERT macros return without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    int source = 0;
    TORVO_EV_AR evr;
};

// Checks the sequence both as Dates() and as grid text, so that neither can drift from the other.
TEST_F(SeriesClone, TheSequenceFollowsStepWeekdayAndWeekendSkip)
{
    // Steps are counted in days, not months: 2024-01-31 plus 30 is March 1, as February has 29
    // days. A weekend date moves forward to Monday, so Saturday the 6th gives the 8th. With a
    // weekday chosen the first date stays as entered and later ones move forward to it: Wednesday
    // the 3rd plus 7 is the 10th, which becomes Monday the 15th. A date already on that weekday is
    // not pushed a week further.
    const struct {
        const char* what;
        SeriesRule rule;
        QList<TDateTime> dates;
    } cases[] = {
        {"Monday, 30 days, three times",
         {day(2024, 1, 1), 3, 30},
         {day(2024, 1, 1), day(2024, 1, 31), day(2024, 3, 1)}},
        {"Saturday, weekly, weekends skipped",
         {day(2024, 1, 6), 2, 7, 0, true},
         {day(2024, 1, 8), day(2024, 1, 15)}},
        {"Sunday, weekly, weekends skipped",
         {day(2024, 1, 7), 2, 7, 0, true},
         {day(2024, 1, 8), day(2024, 1, 15)}},
        {"Wednesday, weekly, to Mondays",
         {day(2024, 1, 3), 3, 7, 2},
         {day(2024, 1, 3), day(2024, 1, 15), day(2024, 1, 22)}},
        {"a step onto the weekday stays", {day(2024, 1, 1), 2, 7, 2}, {day(2024, 1, 1), day(2024, 1, 8)}},
    };
    // One window serves all the cases, so every run also has to replace what the run before it
    // left.
    auto w = shown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        generate(*w, c.rule);
        EXPECT_EQ(w->Dates(), c.dates);
        EXPECT_EQ(gridDates(*w), texts(c.dates));
        EXPECT_EQ(w->d_count, c.dates.size());
    }
    // A shorter sequence after a longer one leaves no dates of the old one.
    generate(*w, {day(2024, 1, 1), 3, 30});
    generate(*w, {day(2024, 1, 1), 2, 30});
    EXPECT_EQ(w->Dates(), (QList<TDateTime>{day(2024, 1, 1), day(2024, 1, 31)}));

    // The grid: the weekday and the days from the previous and from the first date.
    generate(*w, {day(2024, 1, 1), 3, 30});
    EXPECT_EQ(w->sg1->Cell(2, 1), myTime->DateToDzienT(day(2024, 1, 1)));
    EXPECT_EQ(w->sg1->Cell(3, 1), QString());
    // Row 3 is March 1: 30 days after January 31 in column 3 and 60 days after January 1 in column
    // 4. Row 1 has no previous date, so its column 3 is empty.
    EXPECT_EQ(w->sg1->Cell(3, 3), u"30"_s);
    EXPECT_EQ(w->sg1->Cell(4, 3), u"60"_s);
    EXPECT_TRUE(w->Label9->isVisible());
    EXPECT_TRUE(w->CheckBox2->isVisible());
    ExpectWholeTexts(*w);
}

TEST_F(SeriesClone, TheQuickButtonsSetTheStepAndTheFirstDateFromTheOrder)
{
    // Two of these three must stay out of the window's list: the one on the lathe and the one
    // created with 2 as its last argument. Both are dated between the two expected orders, so
    // letting either through would change the count and the order of rows.
    const int later = order(u"Smarowanie"_s, QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    order(u"Tokarka"_s, QDateTime(QDate(2024, 1, 15), QTime(8, 0)), kLathe);
    order(u"Zakończony"_s, QDateTime(QDate(2024, 1, 15), QTime(8, 0)), kPress, 2);
    auto w = shown();
    // Beside it the object's open orders, the nearest first.
    fb::DataSet& orders = *w->hrDV->DSA->FDS;
    orders.fetchAll();
    // Stops the test here if the count is wrong, because the next lines read rows 0 and 1.
    ASSERT_EQ(orders.rowCount(), 2);
    EXPECT_EQ(orders.value(0, orders.fieldIndex(u"ID"_s)).toInt(), source);
    EXPECT_EQ(orders.value(1, orders.fieldIndex(u"ID"_s)).toInt(), later);

    EXPECT_TRUE(w->HTMLabel1->plainText().contains(u"Przegląd prasy"_s));
    EXPECT_EQ(w->Label_db->text(), u"baza: "_s + DateText(day(2024, 1, 1)) + u" +"_s);
    for (const auto& [b, days] : {std::pair{w->XiButton_stepW, 7}, std::pair{w->XiButton_stepQ, 90},
                                  std::pair{w->XiButton_stepM, 30}}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(w->SpinEdit_d->value(), days);
    }
    // The dates count from the order's own date, not from the field's present value: after the
    // first button sets January 8, the second gives January 31 (1 + 30 days), not February 7. They
    // do not use the step either, which stands at 30 from the loop above while the first button
    // adds 7.
    for (const auto& [b, date] :
         {std::pair{w->XiButton_dateW, day(2024, 1, 8)}, std::pair{w->XiButton_dateM, day(2024, 1, 31)},
          std::pair{w->XiButton_dateQ, day(2024, 3, 31)}}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(w->MultiEdit1->vDate(), date);
    }
}

TEST_F(SeriesClone, AnEmptyFirstDateIsRefusedWithANote)
{
    auto w = shown();
    // Pressed directly, since generate() would fill in the first date.
    QTest::mouseClick(w->XiButton_gen, Qt::LeftButton);
    // The note does not block: the click returns while it is still visible, so no modal handler is
    // needed. The pointer is asserted because the next lines dereference it.
    ASSERT_TRUE(KVX_D_MSG);
    EXPECT_TRUE(KVX_D_MSG->isVisible());
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"nie ustawiono pierwszej daty"_s);
    EXPECT_EQ(w->d_count, 0);
    EXPECT_FALSE(w->Label9->isVisible());
    // Nothing to save: the window stays open.
    QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    // Tag stays 0 until a save is accepted, which sets it to 10.
    EXPECT_EQ(w->Tag, 0);
}

TEST_F(SeriesClone, MovingARowMovesTheLaterOnesByItsWholeDaysWhenAsked)
{
    auto w = shown();
    // Gives January 27, February 3, 10, 17 and 24. Moving row 3 from the 10th to the 12th is a
    // shift of 2 days, so rows 4 and 5 become the 19th and 26th while rows 1 and 2 stay. This
    // first part counts on CheckBox2 being checked already.
    const SeriesRule weekly{day(2024, 1, 27), 5, 7};
    generate(*w, weekly);
    ASSERT_EQ(w->sg1->Cell(1, 3), DateText(day(2024, 2, 10)));

    pickOnRow(*w, 3, QDate(2024, 2, 12));
    EXPECT_EQ(w->Dates(), (QList<TDateTime>{day(2024, 1, 27), day(2024, 2, 3), day(2024, 2, 12),
                                            day(2024, 2, 19), day(2024, 2, 26)}));
    EXPECT_EQ(w->sg1->Cell(1, 4), DateText(day(2024, 2, 19)));

    // Unchecked: only the row itself; cancelled: nothing.
    generate(*w, weekly);
    // Generating again has restored the weekly dates, so row 3 is once more February 10 and the
    // later rows can be seen to keep the 17th and 24th.
    w->CheckBox2->setChecked(false);
    pickOnRow(*w, 3, QDate(2024, 2, 12));
    pickOnRow(*w, 4, std::nullopt);
    EXPECT_EQ(w->Dates(), (QList<TDateTime>{day(2024, 1, 27), day(2024, 2, 3), day(2024, 2, 12),
                                            day(2024, 2, 17), day(2024, 2, 24)}));
}

TEST_F(SeriesClone, MoreThanTwentyRepetitionsNeedAYesToSave)
{
    // The two sides of the limit: 20 is not above kAskAbove and saves without a question, 21 is
    // the first count that asks.
    for (const int repetitions : {20, 21}) {
        SCOPED_TRACE(repetitions);
        auto w = shown();
        generate(*w, {day(2024, 1, 1), repetitions, 7});
        QString asked;
        if (repetitions > TEV_Harmonogram_Seria2::kAskAbove) {
            // The reply is set up before the click that raises the question. After a no the window
            // stays open with its sequence, so a second reply is prepared for the click below,
            // which both passes share.
            answer(false, &asked);
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
            EXPECT_EQ(asked, u"więcej niż 20 powtórzeń !<br>Kontynuować ??"_s);
            EXPECT_TRUE(w->isVisible());
            answer(true);
        }
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Tag, 10);
        // Saving closes the window but does not destroy it, so the caller can still read the dates
        // from it.
        EXPECT_EQ(w->Dates().size(), repetitions);
    }
}

// Runs the clone from the schedule list, so the database rows and the list's position can be
// checked as well as the dialog.
class SeriesCloneList : public SeriesClone {
protected:
    // Opens the clone from the list's more-menu and saves the sequence.
    void cloneFromMenu(const SeriesRule& s)
    {
        // Both the dialog handler and the menu choice are prepared before the action that starts
        // the chain, since that call returns after the menu and dialog are done. No reply to the
        // save question is prepared, so keep the repetitions at 20 or fewer.
        ModalDriver::whenModal<TEV_Harmonogram_Seria2>([s](TEV_Harmonogram_Seria2* dialog) {
            EXPECT_TRUE(dialog->HTMLabel1->plainText().contains(u"Przegląd prasy"_s));
            EXPECT_TRUE(dialog->HTMLabel1->plainText().contains(u"Prasa"_s));
            generate(*dialog, s);
            ExpectWholeTexts(*dialog);
            QTest::mouseClick(dialog->XiButton_ok, Qt::LeftButton);
        });
        QStringList entries;
        chooseFromMenu(2, &entries);
        w->DV.OnActionEvent(dvaMore);
        // The entries are filled in while the menu is open, so they can be checked only after the
        // action has returned.
        EXPECT_TRUE(entries.contains(u"Seryjne klonowanie zleceń"_s)) << qPrintable(entries.join(u'|'));
        EXPECT_TRUE(entries.contains(u"Seryjna zmiana terminów"_s)) << qPrintable(entries.join(u'|'));
    }
};

TEST_F(SeriesCloneList, EachDateGetsAMarkedPlannedCloneWithOneLogLine)
{
    // The item starts with status 1. The later count of three rows with status 0 shows that each
    // clone gets its own copy with the status set back.
    script(u"insert into EV_DP (ID_EV, NAZWA, STATUS) values (%1, 'Smarowanie', 1);"_s.arg(source));
    showOn(source);
    MessageRecorder messages;
    cloneFromMenu({day(2024, 1, 1), 3, 30});
    EXPECT_TRUE(messages.shown.empty());

    // Ordered by ID, the clones come in the order they were written, so clones[0] belongs to the
    // first date. The log check below relies on that.
    const QStringList clones = rows(u"select ID from EV where ID <> %1 order by ID"_s.arg(source));
    ASSERT_EQ(clones.size(), 3);
    // The columns are joined to one string per row. In SQL a null in any of them makes the whole
    // string null, so a column left unset fails the comparison too.
    EXPECT_EQ(rows(u"select cast(TIMEA as date)||'|'||M||'|'||P_STATUS||'|'||MODE from EV where ID <> %1 "
                   u"order by ID"_s.arg(source)),
              (QStringList{u"2024-01-01|1|0|7"_s, u"2024-01-31|1|0|7"_s, u"2024-03-01|1|0|7"_s}));
    EXPECT_EQ(rows(u"select ID_EV||'|'||PRX||'|'||NAME||'|'||ID_USER||'|'||TYP from EV_LOG order by ID"_s),
              (QStringList{clones[0] + u"|[+SR]|Tn:"_s + DateText(day(2024, 1, 1)) + u"|7|0"_s,
                           clones[1] + u"|[+SR]|Tn:"_s + DateText(day(2024, 1, 31)) + u"|7|0"_s,
                           clones[2] + u"|[+SR]|Tn:"_s + DateText(day(2024, 3, 1)) + u"|7|0"_s}));
    EXPECT_EQ(number(u"select count(*) from EV_DP where STATUS = 0"_s), 3);
    // The list stands on the last clone.
    EXPECT_EQ(w->DV.DSA->ID(1), clones[2].toInt());
}

// Each clone is written with its log line or not at all: a run refused part
// way, by the order table or by the change log, leaves whole clones only and
// tells how many there are and the date to go on from.
TEST_F(SeriesCloneList, AFailurePartWayLeavesWholeClonesAndSaysWhereToGoOn)
{
    // Each trigger text names a table and a condition that hits just the third date. In the second
    // case the order row has already been accepted when the log line is refused, so that clone has
    // to be undone for the count to stay at two.
    const struct {
        const char* what;
        QString trigger;
    } cases[] = {
        {"the clone", u"EV before insert as begin if (new.TIMEA = timestamp '2024-03-01 00:00')"_s},
        {"its log line", u"EV_LOG before insert as begin if (new.NAME containing '2024-03-01')"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clones and log lines of the previous pass are removed before the new trigger exists. The
        // terminator is switched to ^ so that the semicolons inside the trigger body do not end
        // the statement.
        script(u"delete from EV where ID <> %1; delete from EV_LOG;\n"
               u"create or alter exception NO_SERIES 'termin zablokowany';\n"
               u"set term ^;\n"
               u"create or alter trigger SERIES_REFUSED for "_s.arg(source) +
               c.trigger + u" then exception NO_SERIES; end^\nset term ;^\n"_s);
        showOn(source);
        MessageRecorder messages;
        // The dates are January 1, January 31, March 1 and March 31. The run stops at the refused
        // one: March 31 is not tried, although the trigger would let it in.
        cloneFromMenu({day(2024, 1, 1), 4, 30});

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        const QString said = messages.shown[0].second;
        EXPECT_TRUE(said.startsWith(
            u"Utworzono zleceń: <b>2</b> z 4<br>Nie utworzono zlecenia na dzień <b>2024-03-01</b>:<br>"_s))
            << qPrintable(said);
        EXPECT_TRUE(said.contains(u"termin zablokowany"_s)) << qPrintable(said);
        // The remaining count includes the refused date: 4 planned less 2 created leaves March 1
        // and March 31.
        EXPECT_TRUE(said.endsWith(u"zacznij ją od dnia <b>2024-03-01</b> (pozostało terminów: 2)."_s))
            << qPrintable(said);
        // Every clone there is has its log line.
        EXPECT_EQ(rows(u"select cast(E.TIMEA as date)||'|'||count(L.ID) from EV E left join EV_LOG L on "
                       u"L.ID_EV = E.ID where E.ID <> %1 group by E.TIMEA order by E.TIMEA"_s.arg(source)),
                  (QStringList{u"2024-01-01|1"_s, u"2024-01-31|1"_s}));
        // The next pass opens its own list and sets its own trigger, so neither is left over from
        // this one.
        script(u"drop trigger SERIES_REFUSED;"_s);
        schedule.reset();
    }
}

// The clones' dates count in the year graph even when the list's period
// hides them.
TEST_F(SeriesCloneList, TheYearGraphCountsClonesOutsideTheListsPeriod)
{
    showOn(source);
    TKFRMD& period = *w->fc->ob[1].rmd;
    period.range_disable = false;
    period.year = 2024;
    period.dtStart = day(2024, 1, 1);
    // Ends at 23:59 so that orders during the last day still fall within the period.
    period.dtStop = TDateTime::fromQDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
    schedule->reload();
    schedule->select(source);
    // Called directly instead of waiting for the timer that follows a change of row.
    w->DV.OnDSAAfterScrollTimer();
    // Reads the graph anew at each call, so the same check works before and after cloning.
    const auto filled = [&] { return schedule->yearGraphFilled(); };
    ASSERT_EQ(filled(), QStringList{u"0"_s});

    // Gives January 6 and February 5, 2025, both past the end of the period set above.
    cloneFromMenu({day(2025, 1, 6), 2, 30});
    ASSERT_EQ(number(u"select count(*) from EV"_s), 3);
    EXPECT_EQ(w->DV.DSA->ID(1), source) << "the list stays on the order it showed";
    // January 2024, then January and February 2025 past the gap.
    EXPECT_EQ(filled(), (QStringList{u"0"_s, u"13"_s, u"14"_s}));
}
