// The month calendar: its select, its day columns, the cards a day holds, the
// overview, the filters and what a failed load leaves.

#include "CalendarFixture.h"
#include "WholeTexts.h"
#include "calendar/CalendarSelect.h"
#include "core/uKVX_USR.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiFiltr.h"
#include "record/uORVOS_EVT.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace test_uORVOS_D_CAL {

// A day's column is its number less one, so day 15 is column 14. Cards start at row 1, under the
// heading, which makes 99 the most a column can give.
int cardsIn(const TORVOS_D_CAL& p, int col)
{
    int n = 0;
    for (int r = 0; r < Tplan_data_a::Rows; ++r)
        n += p.tc.inUse(col, r) ? 1 : 0;
    return n;
}

// Goes through every column the table has, not just those of the month shown, so a card placed
// past the month's last day would raise the total.
int allCards(const Tplan_data_a& tc)
{
    int n = 0;
    for (int c = 0; c < Tplan_data_a::Cols; ++c)
        for (int r = 0; r < Tplan_data_a::Rows; ++r)
            n += tc.inUse(c, r) ? 1 : 0;
    return n;
}

} // namespace test_uORVOS_D_CAL

using namespace test_uORVOS_D_CAL;

TEST(CalendarSelect, FiltersComeInTheirOrderAndNoTickedKindFindsNothing)
{
    struct Case {
        TPBFiltry f;
        bool onlyOpen;
        QStringList params;
    };
    // The expected names follow the order of the select, not that of the filter's fields: idlp
    // comes from the third value, yet stands last when all four are set. A zero leaves its filter
    // out.
    const Case cases[] = {
        {{0, 0, 0, 0}, false, {}},
        {{5, 0, 0, 0}, false, {u"idw"_s}},
        {{5, 0, 7, 0}, true, {u"idw"_s, u"idlp"_s}},
        {{5, 8, 7, 9}, true, {u"idw"_s, u"pod"_s, u"ids"_s, u"idlp"_s}},
        {{0, 8, 0, 9}, false, {u"pod"_s, u"ids"_s}},
    };
    for (const Case& c : cases) {
        TCalendarSelect s;
        s.add(u"select id from ev where ev.rok = :rok"_s);
        s.addFilters(c.f, c.onlyOpen);
        s.addKinds({});
        const QString sql = s.sql();
        qsizetype last = 0;
        for (const QString& name : c.params) {
            // A missing name gives -1 and fails the comparison, as does a name that stands before
            // the one found last.
            const qsizetype at = sql.indexOf(u':' + name);
            EXPECT_GT(at, last) << sql.toStdString();
            last = at;
        }
        EXPECT_EQ(sql.contains(u":"_s), true);
        // The one extra colon is :rok from the base select. A filter added for a zero value, or
        // one written twice, would push the count up.
        EXPECT_EQ(sql.count(u':'), 1 + c.params.size()) << sql.toStdString();
        EXPECT_EQ(sql.contains(u"and ev.ok=0"_s), c.onlyOpen);
        // With no kind ticked the select must still end in a condition on ev.mode. Without it the
        // kinds would go unrestricted and every event would match.
        EXPECT_TRUE(sql.endsWith(u"and( ev.mode =100\n)"_s)) << sql.toStdString();
    }
}

TEST_F(CalendarDesk, FiltersKindsAndOnlyOpenChooseTheCards)
{
    script(u"insert into maszyny (id, nazwa, symbol, id_w, id_lp) values (1, 'Prasa', 'P1', 5, 7);\n"
           u"insert into maszyny (id, nazwa, symbol, id_w, id_lp) values (2, 'Piła', 'P2', 5, 6);\n"
           u"insert into maszyny (id, nazwa, symbol, id_w, id_lp) values (3, 'Tokarka', 'P3', 4, 7);\n"
           u"insert into maszyny_i (idm, ids) values (1, 8);"_s);
    // Three events of kind 0, one for each machine: persons 7, 8 and 7 on machines 1, 2 and 3.
    for (int m = 1; m <= 3; ++m)
        event(0, u"2024-03-0%1 08:00:00"_s.arg(m), u"id_m, id_po"_s, u"%1, %2"_s.arg(m).arg(m == 2 ? 8 : 7));
    event(1, u"2024-03-04 08:00:00"_s, u"id_m, ok"_s, u"1, 1"_s);
    event(7, u"2024-03-05 08:00:00"_s, u"id_m, p_status"_s, u"1, 3"_s);  // cancelled: never shown
    event(3, u"2024-03-06 08:00:00"_s, u"id_m, ex, ok"_s, u"1, 1, 1"_s); // handled request: never shown
    event(6, u"2024-03-07 08:00:00"_s, u"id_m"_s, u"1"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    // Five of the seven events are left: three of kind 0, the finished one of kind 1 and the one
    // of kind 6.
    EXPECT_EQ(allCards(p.tc), 5);
    EXPECT_EQ(caltool.suma[0], 3);
    EXPECT_EQ(caltool.suma[1], 1);
    // The finished event of kind 1 counts in suma but not in suma_n.
    EXPECT_EQ(caltool.suma_n[1], 0);
    EXPECT_EQ(caltool.suma[7] + caltool.suma[3], 0);

    // Each value alone would let a second machine in: 5 also fits machine 2, and 7 also fits
    // machine 3. Only machine 1 has both, with its events of kinds 0, 1 and 6.
    p.Filtry.dzial_id = 5;
    p.Filtry.linia_id = 7;
    p.refreshall();
    EXPECT_EQ(allCards(p.tc), 3) << "machine 1 only";
    p.Filtry = {};
    p.Filtry.index_id = 8;
    p.Filtry.pracownik_id = 7;
    // Filters set directly in the panel take effect only with a reload, hence the explicit call.
    // Index 8 belongs to machine 1 through maszyny_i, and of that machine's events only the one of
    // kind 0 names person 7.
    p.refreshall();
    EXPECT_EQ(allCards(p.tc), 1) << "machine 1 and person 7";
    // No reload is asked for here: the click that follows must load by itself, with the cleared
    // filters.
    p.Filtry = {};
    QTest::mouseClick(p.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(allCards(p.tc), 4) << "the finished operation goes";
    QTest::mouseClick(p.XiButton2, Qt::LeftButton);
    EXPECT_FALSE(p.CheckBox1->isChecked());
    EXPECT_EQ(allCards(p.tc), 0);
    // The sums must go back to zero with the cards; leftovers from the load before would show
    // here.
    EXPECT_EQ(caltool.suma, (std::array<int, 11>{}));
    QTest::mouseClick(p.CheckBox4, Qt::LeftButton);
    EXPECT_EQ(allCards(p.tc), 1) << "inspections only";
    QTest::mouseClick(p.XiButton1, Qt::LeftButton);
    EXPECT_EQ(allCards(p.tc), 5);
}

TEST_F(CalendarDesk, LeapFebruaryHasTwentyNineColumnsWithRedWeekends)
{
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 2);
    ASSERT_EQ(p.sgm->ColCount(), 29);
    EXPECT_EQ(p.sgmmini->ColCount(), 29);
    EXPECT_EQ(p.sgm->RowCount(), 100);
    for (int d = 1; d <= 29; ++d) {
        // QDate numbers the days from Monday as 1, so 6 and 7 are Saturday and Sunday.
        const bool weekend = QDate(2024, 2, d).dayOfWeek() >= 6;
        EXPECT_EQ(p.sgm->Cell(d - 1, 0).contains(u"clRed"_s), weekend) << d;
        EXPECT_EQ(p.sgmmini->CellColor(d - 1, 0), weekend ? 0xA4A4FF : clNone) << d;
    }
    EXPECT_TRUE(p.sgm->CellPlainText(2, 0).contains(u"2024-02-03"_s));
    EXPECT_TRUE(p.sgm->CellPlainText(2, 0).contains(u"Sobota"_s));
}

TEST_F(CalendarDesk, ADayHoldsNinetyNineCardsAndCountsTheRest)
{
    QString events;
    // One event a minute from midnight, kinds 0 and 7 in turn, 60 of each. The day gets 21 more
    // than its column can hold.
    for (int i = 0; i < 120; ++i)
        events += u"insert into ev (mode, ok, timea, name) values (%1, 0, dateadd(%2 minute to timestamp "
                  u"'2024-03-15 00:00:00'), 'x');\n"_s.arg(i % 2 == 0 ? 0 : 7)
                      .arg(i);
    // These two stand on either side of the month's end, a minute apart; only the first belongs to
    // March.
    events += u"insert into ev (mode, ok, timea, name) values (1, 0, '2024-03-31 23:59:00', 'ostatnia');\n"
              u"insert into ev (mode, ok, timea, name) values (1, 0, '2024-04-01 00:00:00', 'kwiecień');"_s;
    script(events);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    EXPECT_EQ(cardsIn(p, 14), 99);
    // pb_rows is indexed by the day's number, unlike the grid's columns, and holds the full 120,
    // including the events that found no row.
    EXPECT_EQ(p.pb_rows[15], 120);
    EXPECT_EQ(caltool.suma[0] + caltool.suma[7], 120);
    EXPECT_EQ(caltool.suma[1], 1);
    ASSERT_TRUE(p.tc.inUse(30, 1));
    EXPECT_EQ(p.tc.at(30, 1)->nazwa, u"ostatnia"_s);
    // The overview colours the first 14 cards of a day in their kinds' colours.
    EXPECT_EQ(p.sgmmini->CellColor(14, 1), evtools->modeColor(p.tc.at(14, 1)->mode));
    EXPECT_EQ(p.sgmmini->CellColor(14, 14), evtools->modeColor(p.tc.at(14, 14)->mode));
    // One heading row and 14 card rows.
    EXPECT_EQ(p.sgmmini->RowCount(), 15);
    EXPECT_EQ(p.sgmmini->CellColor(13, 1), clNone);
}

TEST_F(CalendarDesk, TodaysColumnIsTintedAndTheMonthsEndMakesTheLastColumnCurrent)
{
    TORVOS_D_CAL& p = month();
    struct Case {
        QDate today;
        int current;
    };
    // The current column lies past today's own, which is day less one: 10 March is column 9 and
    // gives 10. On 28 March it is already the last column, 30, and 31 March cannot go beyond that.
    // A month without today gives column 1.
    const Case cases[] = {{QDate(2024, 3, 10), 10},
                          {QDate(2024, 3, 28), 30},
                          {QDate(2024, 3, 31), 30},
                          {QDate(2024, 5, 10), 1}};
    for (const Case& c : cases) {
        // The panel asks this function for the date, so it has to be replaced before showMonth
        // loads the month.
        p.today = [&c] { return c.today; };
        showMonth(p, 2024, 3);
        EXPECT_EQ(p.sgm->currentIndex().column(), c.current) << c.today.toString().toStdString();
        const bool thisMonth = c.today.month() == 3;
        // There are no events here, so row 50 is an empty cell: the tint covers the column whether
        // or not it holds cards.
        EXPECT_EQ(p.sgm->CellColor(c.today.day() - 1, 50), thisMonth ? 0xE1FFE1 : clNone);
        EXPECT_EQ(p.sgm->CellColor(c.today.day(), 50) == 0xE1FFE1, false);
    }
}

TEST_F(CalendarDesk, CancelledPersonPickerKeepsTheFilter)
{
    event(0, u"2024-03-01 08:00:00"_s, u"id_po"_s, u"7"_s);
    event(0, u"2024-03-02 08:00:00"_s, u"id_po"_s, u"8"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    int answer = 8;
    // The stub reads `answer` by reference, so changing the variable changes the next pick, and 0
    // plays the cancelled picker. The real picker has to be put back before the test ends, because
    // the variable dies with it.
    const auto kept =
        std::exchange(KVX->USR->windows.userPicker, [&answer](const QString&, int) { return answer; });
    QTest::mouseClick(p.MultiFiltr2->Fbutton1, Qt::LeftButton);
    EXPECT_EQ(p.Filtry.pracownik_id, 8);
    EXPECT_EQ(allCards(p.tc), 1);
    answer = 0;
    QTest::mouseClick(p.MultiFiltr2->Fbutton1, Qt::LeftButton);
    EXPECT_EQ(p.Filtry.pracownik_id, 8);
    EXPECT_EQ(p.MultiFiltr2->filtr_txt(), u"Lis Jan"_s);
    EXPECT_EQ(allCards(p.tc), 1);
    QTest::mouseClick(p.MultiFiltr2->Fbutton2, Qt::LeftButton);
    EXPECT_EQ(p.Filtry.pracownik_id, 0);
    EXPECT_EQ(allCards(p.tc), 2);
    KVX->USR->windows.userPicker = kept;
}

TEST_F(CalendarDesk, FailedLoadKeepsTheCardsSaysWhyAndLetsTheNextLoadRun)
{
    event(0, u"2024-03-01 08:00:00"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    ASSERT_EQ(allCards(p.tc), 1);
    EXPECT_FALSE(p.Label_error->isVisibleTo(&p));

    // The row is deleted while the panel cannot load, so a card still there afterwards can only be
    // the one kept from the earlier load.
    KVX->DB->BaseDataBase->disconnect();
    script(u"delete from ev"_s);
    for (const char16_t* cmd : {u"refresh", u"time_refresh"})
        p.FormCommand(QString::fromUtf16(cmd), 0, 0);
    EXPECT_TRUE(p.Label_error->isVisibleTo(&p));
    EXPECT_EQ(allCards(p.tc), 1);
    EXPECT_EQ(caltool.suma[0], 1);
    // The flag must drop after a failure too; left set, it would keep the grid refusing input.
    EXPECT_FALSE(p.compute_m);

    KVX->DB->BaseDataBase->connect();
    p.FormCommand(u"refresh"_s, 0, 0);
    EXPECT_FALSE(p.Label_error->isVisibleTo(&p));
    EXPECT_EQ(allCards(p.tc), 0);
}

TEST_F(CalendarDesk, ShiftDoubleClickThatSavesReloadsEveryPanelAndKeepsTheCell)
{
    event(0, u"2024-03-05 08:00:00"_s);
    orvo_set->U.historia_edit = true;
    TORVOS_D_CAL& p = month();
    orvo_wf->WF->SetFocus(2);
    showMonth(p, 2024, 3);
    StandInWindow::scripts()[QLatin1String(ModuleWindow::TEV_ExMd)] = [this](StandInWindow& s) {
        script(u"update ev set name = 'poprawione'"_s);
        s.idd_out = s.idd;
        s.closeWith10();
    };
    // A count other than zero, so that its reset by the reload can be seen.
    orvo_wf->dt_count = 40;
    // The model takes the row first and the card table the column first: index(1, 4) and at(4, 1)
    // are both the first card of day 5.
    const QRect cell = p.sgm->visualRect(p.sgm->model()->index(1, 4));
    ASSERT_FALSE(cell.isEmpty());
    // Resting the mouse on a card shows its hint.
    QHelpEvent help(QEvent::ToolTip, cell.center(), p.sgm->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(p.sgm->viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains(u"Awaria"_s)) << QToolTip::text().toStdString();
    QToolTip::hideText();
    // While a load runs the grid takes no input.
    p.compute_m = true;
    QTest::mouseDClick(p.sgm->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    p.compute_m = false;
    EXPECT_TRUE(StandInWindow::visits().empty());
    QTest::mouseDClick(p.sgm->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    EXPECT_EQ(p.tc.at(4, 1)->nazwa, u"poprawione"_s);
    EXPECT_EQ(orvo_wf->dt_count, 0);
    EXPECT_TRUE(orvo_wf->dt_refresh.isValid());
    // Showing a month picks a current column from today's date; the reload after a save must leave
    // the clicked cell current instead.
    EXPECT_EQ(p.sgm->currentIndex(), p.sgm->model()->index(1, 4));
    // The other panels reload when shown.
    EXPECT_TRUE(orvo_wf->WF->L[3].go_refresh);
}

TEST_F(CalendarDesk, MonthTabFitsTheSmallScreenAndItsGridScrolls)
{
    TORVOS_D_CAL& p = month();
    orvo_wf->WF->SetFocus(2);
    showMonth(p, 2024, 3);
    QCoreApplication::processEvents();
    ExpectWholeTexts(tabs);
    EXPECT_GT(p.sgm->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(p.sgm->verticalScrollBar()->maximum(), 0);
    // A click on the overview brings that day's column to the card grid.
    const QRect day20 = p.sgmmini->visualRect(p.sgmmini->model()->index(3, 19));
    QTest::mouseClick(p.sgmmini->viewport(), Qt::LeftButton, {}, day20.center());
    EXPECT_EQ(p.sgm->currentIndex().column(), 19);
}

TEST_F(CalendarDesk, ATickDuringALoadIsHeldOffUntilItEnds)
{
    event(0, u"2024-03-01 08:00:00"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    // The load lets pending events run first; a timer's reload among them waits.
    bool stillLoading = false;
    // Nothing handles events between this line and refreshall, so the timer can fire only inside
    // the load. The flag is read after the command: had that run a load of its own to the end, the
    // flag would be down. If the load handled no events, stillLoading would stay false and the
    // test would fail.
    QTimer::singleShot(0, &p, [&p, &stillLoading] {
        p.FormCommand(u"time_refresh"_s, 0, 0);
        stillLoading = p.compute_m;
    });
    p.refreshall();
    EXPECT_TRUE(stillLoading);
    EXPECT_FALSE(p.compute_m);
    EXPECT_EQ(allCards(p.tc), 1);
}

TEST_F(CalendarDesk, ARowWhoseDayIsOutsideTheMonthIsNeitherPlacedNorCounted)
{
    // Rows written past the table's trigger, as another program might leave them.
    script(u"alter trigger EV_BIU_DZIEN inactive"_s);
    // February 2024 has 29 days. Day 0 would fall before the first column, 31 is a day only in
    // longer months, and 32 is a day in none.
    for (const int dz : {0, 31, 32})
        script(
            u"insert into ev (mode, ok, timea, name, rok, mc, dz) values (0, 0, '2024-02-10 08:00:00', 'x', "
            u"2024, 2, %1)"_s.arg(dz));
    event(0, u"2024-02-10 08:00:00"_s, u"rok, mc, dz"_s, u"2024, 2, 10"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 2);
    EXPECT_EQ(allCards(p.tc), 1);
    EXPECT_EQ(caltool.suma[0], 1);
    EXPECT_EQ(p.pb_rows[10], 1);
}

TEST_F(CalendarDesk, CardsComeByOrderThenTimeWithTheNamesOfWhatTheyPointAt)
{
    // 120 objects: more than one statement's worth of names; one event points
    // at an object that is gone.
    QString objects;
    // Object i has its event i minutes after six, all with the same gorder, so time alone sorts
    // them and row r must name object r.
    for (int i = 1; i <= 120; ++i)
        objects += u"insert into maszyny (id, nazwa, symbol) values (%1, 'Obiekt %1', 'M%1');\n"
                   u"insert into ev (mode, ok, timea, name, id_m, gorder) values (1, 0, "
                   u"dateadd(%1 minute to timestamp '2024-05-02 06:00:00'), 'praca', %1, 0);\n"_s.arg(i);
    script(objects);
    script(u"insert into kp_users (id, nazwisko, imie) values (77, 'Nowak', 'Anna');\n"
           u"insert into ev (mode, ok, timea, name, id_m, id_po, gorder) values (1, 0, '2024-05-09 "
           u"10:00:00', 'c', 1, 77, 1);\n"
           u"insert into ev (mode, ok, timea, name, id_m, gorder) values (1, 0, '2024-05-09 09:00:00', 'b', "
           u"999, null);\n"
           u"insert into ev (mode, ok, timea, name, id_m, gorder) values (1, 0, '2024-05-09 11:00:00', 'a', "
           u"2, null);\n"
           u"insert into ev (mode, ok, timea, name, gorder) values (1, 0, null, 'bez czasu', 1);"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 5);
    ASSERT_EQ(cardsIn(p, 1), 99);
    for (int r = 1; r <= 99; ++r)
        ASSERT_EQ(p.tc.at(1, r)->maszyna, u"[M%1] Obiekt %1"_s.arg(r)) << r;
    // Order first, nulls before numbers; then the time.
    const QStringList names = {p.tc.at(8, 1)->nazwa, p.tc.at(8, 2)->nazwa, p.tc.at(8, 3)->nazwa};
    // Both events without a gorder come first, at 9:00 and 11:00; c has gorder 1 and comes last,
    // although its 10:00 is earlier than a's time.
    EXPECT_EQ(names, (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    // Object 999 does not exist: the card stays, with the brackets and the space around an empty
    // symbol and name.
    EXPECT_EQ(p.tc.at(8, 1)->maszyna, u"[] "_s);
    EXPECT_EQ(p.tc.at(8, 2)->maszyna, u"[M2] Obiekt 2"_s);
    EXPECT_EQ(p.tc.at(8, 3)->odpowiedzilny, u"Nowak Anna"_s);
    EXPECT_TRUE(p.tc.at(8, 2)->odpowiedzilny.isEmpty());
}
