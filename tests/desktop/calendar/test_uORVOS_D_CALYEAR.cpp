// The year calendar: the planner's day colours, the card strip of a day, the
// sums of the year, and the tab at 1024 x 768.

#include "CalendarFixture.h"
#include "WholeTexts.h"
#include "launchers/ModuleWindows.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uORVOS_D_CALYEAR {

// Walks the whole Cols by Rows grid of card cells and not just the columns sgy shows, so a card
// left over beyond the shown columns would still be counted.
int stripCards(const TORVOS_D_CALYEAR& p)
{
    int n = 0;
    for (int c = 0; c < Tplan_data_a::Cols; ++c)
        for (int r = 0; r < Tplan_data_a::Rows; ++r)
            n += p.tc.inUse(c, r) ? 1 : 0;
    return n;
}

// Goes through a real mouse click at the centre of the day's rectangle. The planner has to show
// the year of `day` first, so the tests set or change the year before they call this.
void clickDay(TORVOS_D_CALYEAR& p, const QDate& day)
{
    QTest::mouseClick(p.yp1, Qt::LeftButton, {}, p.yp1->dayRect(day).center());
}

} // namespace test_uORVOS_D_CALYEAR

using namespace test_uORVOS_D_CALYEAR;

TEST_F(CalendarDesk, StripFillsColumnByColumnUpToSixtyCardsWithoutRequests)
{
    // Failures at 00:00, 01:00 and 02:00 of one day. The request on line with them shares the day
    // but must not take a card, so three cards are expected and not four.
    for (int i = 0; i < 3; ++i)
        event(0, u"2024-06-10 0%1:00:00"_s.arg(i));
    event(3, u"2024-06-10 09:00:00"_s, u"ex"_s, u"1"_s);
    QString many;
    // Seventy orders one minute apart, from 00:00 to 01:09: ten more than the strip takes.
    for (int i = 0; i < 70; ++i)
        many += u"insert into ev (mode, ok, timea, name) values (7, 0, dateadd(%1 minute to timestamp "
                u"'2024-06-11 00:00:00'), 'x');\n"_s.arg(i);
    script(many);
    TORVOS_D_CALYEAR& p = year();
    p.yp1->setYear(2024);
    clickDay(p, QDate(2024, 6, 10));
    EXPECT_EQ(stripCards(p), 3);
    // A column holds two cards, so the third one starts the second column and leaves (1, 1) free.
    EXPECT_EQ(p.sgy->ColCount(), 2);
    EXPECT_TRUE(p.tc.inUse(0, 0) && p.tc.inUse(0, 1) && p.tc.inUse(1, 0));
    EXPECT_FALSE(p.tc.inUse(1, 1));
    clickDay(p, QDate(2024, 6, 11));
    EXPECT_EQ(stripCards(p), 60);
    // Sixty cards at two to a column make thirty columns.
    EXPECT_EQ(p.sgy->ColCount(), 30);
    // An empty day empties the strip and leaves its columns.
    clickDay(p, QDate(2024, 6, 12));
    EXPECT_EQ(stripCards(p), 0);
    EXPECT_EQ(p.sgy->ColCount(), 30);
}

TEST_F(CalendarDesk, DaysArePastOrComingByTheirLatestEventAndBoxesChooseThem)
{
    event(0, u"2024-06-10 08:00:00"_s);
    event(7, u"2024-06-10 16:00:00"_s); // later than "now": the day is coming
    event(0, u"2024-06-10 07:00:00"_s); // written last, yet earlier: still coming
    event(0, u"2024-06-09 08:00:00"_s, u"ok"_s, u"1"_s);
    event(3, u"2024-06-08 08:00:00"_s, u"ex"_s, u"1"_s); // requests colour nothing
    event(0, u"2025-01-01 08:00:00"_s);
    TORVOS_D_CALYEAR& p = year();
    // The clock is fixed before setYear, because loading the year compares the events with it:
    // against noon, 08:00 is past and 16:00 is still to come.
    p.now = [] { return QDateTime(QDate(2024, 6, 10), QTime(12, 0)); };
    p.yp1->setYear(2024);
    // 0xF5A4FF marks a coming day and 0x4892FF a past one. The 16:00 order decides for 10 June,
    // although an event of 07:00 was written after it.
    EXPECT_EQ(p.yp1->dayColor(QDate(2024, 6, 10)), 0xF5A4FF);
    EXPECT_EQ(p.yp1->dayColor(QDate(2024, 6, 9)), 0x4892FF);
    EXPECT_EQ(p.yp1->dayColor(QDate(2024, 6, 8)), clNone);
    // 9 and 10 June. The request leaves 8 June without colour, and 1 January 2025 belongs to
    // another year.
    EXPECT_EQ(p.yp1->coloredDays(), 2);
    // suma[0] takes the two failures of 10 June and the finished one of 9 June. suma_n[0] leaves
    // out the finished one, hence 2.
    EXPECT_EQ(caltool.suma[0], 3);
    EXPECT_EQ(caltool.suma_n[0], 2);
    EXPECT_EQ(caltool.suma[7], 1);

    QTest::mouseClick(p.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(p.yp1->dayColor(QDate(2024, 6, 9)), clNone) << "only open events";
    // Brings the boxes to a known state whatever they stood at: CheckBox1 checked and the other
    // five clear. A click toggles, so a box is clicked just when its state is wrong. The click
    // after the loop clears the last one, and then no event is chosen.
    for (QCheckBox* b : {p.CheckBox1, p.CheckBox2, p.CheckBox5, p.CheckBox3, p.CheckBox8, p.CheckBox9})
        if (b->isChecked() != (b == p.CheckBox1)) QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(p.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(p.yp1->coloredDays(), 0);
    EXPECT_EQ(caltool.suma, (std::array<int, 11>{}));
    EXPECT_EQ(stripCards(p), 0);
}

TEST_F(CalendarDesk, YearChangeRecoloursAndKeepsTheListedDayUntilAClick)
{
    event(0, u"2024-06-10 08:00:00"_s);
    event(0, u"2025-02-03 08:00:00"_s);
    TORVOS_D_CALYEAR& p = year();
    p.yp1->setYear(2024);
    clickDay(p, QDate(2024, 6, 10));
    ASSERT_EQ(stripCards(p), 1);
    // The spy is made after setYear, so it counts the signal of the button's click alone.
    QSignalSpy changed(p.yp1, &TYearDayPlanner::yearChanged);
    QTest::mouseClick(p.yp1, Qt::LeftButton, {}, p.yp1->nextYearRect().center());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(p.yp1->year(), 2025);
    EXPECT_EQ(p.yp1->dayColor(QDate(2025, 2, 3)), 0x4892FF);
    EXPECT_EQ(p.yp1->coloredDays(), 1);
    // The card is still that of 10 June 2024 although the planner now shows 2025; the date on the
    // next line proves it was not filled anew.
    EXPECT_EQ(stripCards(p), 1);
    EXPECT_EQ(p.tc.at(0, 0)->timea.date(), QDate(2024, 6, 10));
    // The event of 2025 lies on 3 February, so a click on the 4th has nothing to list and empties
    // the strip.
    clickDay(p, QDate(2025, 2, 4));
    EXPECT_EQ(stripCards(p), 0);
}

TEST_F(CalendarDesk, AFailedYearLoadKeepsTheColoursTheStripAndTheSumsAndSaysWhy)
{
    event(0, u"2024-06-10 08:00:00"_s);
    TORVOS_D_CALYEAR& p = year();
    p.yp1->setYear(2024);
    clickDay(p, QDate(2024, 6, 10));
    ASSERT_EQ(stripCards(p), 1);
    EXPECT_FALSE(p.Label_error->isVisibleTo(&p));

    KVX->DB->BaseDataBase->disconnect();
    // The script still reaches the database while the panel's connection is down. With the event
    // gone, a 1 in the checks below can only be the value kept from the load before.
    script(u"delete from ev"_s);
    p.FormCommand(u"refresh"_s, 0, 0);
    EXPECT_TRUE(p.Label_error->isVisibleTo(&p));
    EXPECT_EQ(p.yp1->coloredDays(), 1);
    EXPECT_EQ(stripCards(p), 1);
    EXPECT_EQ(caltool.suma[0], 1);

    KVX->DB->BaseDataBase->connect();
    // The same command now succeeds: it takes the error line away and shows that the event is
    // gone.
    p.FormCommand(u"refresh"_s, 0, 0);
    EXPECT_FALSE(p.Label_error->isVisibleTo(&p));
    EXPECT_EQ(p.yp1->coloredDays(), 0);
    EXPECT_EQ(caltool.suma[0], 0);
}

TEST_F(CalendarDesk, NothingLoadsBeforeStart)
{
    event(0, QDate::currentDate().toString(u"yyyy-MM-dd 00:00:01"_s));
    // Built by hand and not through year(), so that the moment before the start command can be
    // seen. The event is dated today because the panel is left on the year it opens with.
    TORVOS_D_CALYEAR p;
    p.FormBuild();
    p.GetDataY();
    p.KartyYear(QDate::currentDate());
    EXPECT_EQ(p.yp1->coloredDays(), 0);
    EXPECT_EQ(stripCards(p), 0);
    p.FormCommand(u"start"_s, 0, 0);
    EXPECT_EQ(p.yp1->coloredDays(), 1);
    EXPECT_EQ(stripCards(p), 0) << "start colours the year only";
}

TEST_F(CalendarDesk, YearTabFitsTheSmallScreenThePlannerScrollsAndGrafikOpens)
{
    TORVOS_D_CALYEAR& p = year();
    // Positions are read after the tab is brought to the front and the pending layout events have
    // run; before that the sizes are not final.
    orvo_wf->WF->SetFocus(3);
    QCoreApplication::processEvents();
    ExpectWholeTexts(tabs);
    // The planner takes the tab's width: every month's name and day stays in sight.
    EXPECT_EQ(p.yp1->height(), 415);
    EXPECT_FALSE(p.ScrollPlanner->horizontalScrollBar()->isVisible());
    const QWidget* view = p.ScrollPlanner->viewport();
    // Maps a rectangle of the planner into the viewport and wants the whole of it inside, so a
    // name cut at the edge fails.
    const auto inView = [&](const QRect& r) {
        return view->rect().contains(QRect(p.yp1->mapTo(view, r.topLeft()), r.size()));
    };
    for (int m = 1; m <= 12; ++m) {
        const QRect name = p.yp1->monthNameRect(m);
        EXPECT_TRUE(inView(name)) << m;
        // Months count from 1 and the list of names from 0. The name is measured in the planner's
        // own font against the room its rectangle gives.
        EXPECT_LE(p.yp1->fontMetrics().horizontalAdvance(p.yp1->monthNames().value(m - 1)), name.width())
            << m;
        EXPECT_LE(p.yp1->fontMetrics().height(), name.height()) << m;
    }
    const QRect last = p.yp1->dayRect(QDate(p.yp1->year(), 12, 31));
    EXPECT_TRUE(inView(last));
    EXPECT_LE(p.yp1->fontMetrics().horizontalAdvance(u"31"_s), last.width());
    EXPECT_GE(p.sgy->height(), 150);
    // Visits add up over a test, so they are cleared for the count below to speak of this click
    // alone.
    StandInWindow::visits().clear();
    QTest::mouseClick(p.XiButton2, Qt::LeftButton);
    ASSERT_EQ(StandInWindow::visits().size(), 1u);
    EXPECT_EQ(StandInWindow::visits()[0].window, QLatin1String(ModuleWindow::TEV_Harmonogram_grafik));
}
