// The work table: the texts of its cells, the select for normal and "+PM"
// work, its filters, the Shift + double click, and what a failed load leaves.

#include "ModelChecker.h"
#include "StartPageFixture.h"
#include "WallClock.h"
#include "WholeTexts.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiFiltr.h"
#include "look/text/MiniHtml.h"
#include "table/WorkTableCells.h"
#include "table/WorkTableModel.h"
#include "table/WorkTableView.h"
#include "table/uORVOS_D_Table.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace test_work_table {

// The instant that ages and due dates in these tests are measured from, at noon so that a few
// hours either way stay on the same date. Expected texts can then be written out exactly.
const QDateTime kNow = WallClock(QDate(2024, 3, 10), QTime(12, 0));

// Renders one kind's cell from an aggregate of `count` events whose displayed event has id 42 and
// started `secondsBefore` before kNow. A negative value puts the start in the future.
QString kindCell(int kind, int count, qint64 secondsBefore)
{
    return work_table_cells::KindCell(kind, {count, 42, kNow.addSecs(-secondsBefore)}, kNow);
}

// Tests write their machines and events first and then call table(), which loads them. A row
// written after that stays out of the model until something reloads it, and several tests use this
// to tell whether a reload took place.
class WorkTable : public StartPage {
protected:
    // The order matters: dock() creates the window, its model then gets the fixed clock, and
    // shownPanel brings it up, so what is shown is already aged against kNow. EXPECT_TRUE doesn't
    // stop the function, hence the separate null check before the clock is set.
    TORVOS_D_Table& table()
    {
        dock();
        auto* t = dynamic_cast<TORVOS_D_Table*>(orvo_wf->WF->Window(4));
        EXPECT_TRUE(t);
        if (t) t->model->now = [] { return kNow; };
        return shownPanel<TORVOS_D_Table>(4);
    }

    // The department goes to id_w, the column MultiFiltr1 is tested against. The symbol is pasted
    // into the SQL as it is, so it must not hold an apostrophe.
    void machine(int id, const QString& symbol, int department = 0)
    {
        script(u"insert into maszyny (id, nazwa, symbol, id_w) values (%1, 'Obiekt %2', '%2', %3)"_s.arg(id)
                   .arg(symbol)
                   .arg(department));
    }
    // An event of object m started `before` seconds before kNow; its id.
    int event(int m, int mode, qint64 before, int ok = 0)
    {
        script(
            u"insert into ev (mode, ok, id_m, timea, name) values (%1, %2, %3, '%4', 'Zdarzenie')"_s.arg(mode)
                .arg(ok)
                .arg(m)
                .arg(kNow.addSecs(-before).toString(u"yyyy-MM-dd hh:mm:ss"_s)));
        // The row just inserted is taken to have the highest id, so this must follow the insert
        // directly.
        return value(u"select max(id) from ev"_s).toInt();
    }

    // Symbols in the model's row order, so one comparison checks both which objects are listed and
    // how they are sorted.
    static QStringList objects(const TORVOS_D_Table& t)
    {
        QStringList symbols;
        for (const WorkTableRow& r : t.model->rows())
            symbols << r.symbol;
        return symbols;
    }
    // Takes the column first, like eventAt and unlike index(), and strips the cell's markup so
    // that tests can search for the text a user reads.
    static QString plain(const TORVOS_D_Table& t, int col, int row)
    {
        return MiniHtml::ToPlainText(t.model->index(row, col).data().toString());
    }
};

} // namespace test_work_table

using namespace test_work_table;

TEST(WorkTableCells, ReactiveCellShowsStartAgeIdAndHowManyMore)
{
    struct Case {
        int count;
        qint64 before;
        QString age;
        bool red;
        QString more;
    };
    // 90061 s is 86400 + 3600 + 60 + 1, hence "1D 01:01:01" in red. Exactly 86400 s still reads
    // 24:00:00 in black, so the day form starts beyond a full day. A start 60 s ahead is shown as
    // zero and not as a negative age. The last column counts the events besides the one shown: 3
    // gives "+ 2".
    const Case cases[] = {
        {1, 90061, u"<b>+</b> 1D 01:01:01"_s, true, {}},
        {3, 3600, u"<b>+</b> 01:00:00"_s, false, u"   [ + 2 ]"_s},
        {1, 86400, u"<b>+</b> 24:00:00"_s, false, {}},
        {2, -60, u"<b>+</b> 00:00:00"_s, false, u"   [ + 1 ]"_s},
    };
    for (const Case& c : cases) {
        const QString cell = kindCell(0, c.count, c.before);
        SCOPED_TRACE(cell.toStdString());
        // Colour, size and age are matched as one string, so the red is proved to belong to the
        // age and not to another part of the cell.
        EXPECT_TRUE(
            cell.contains((c.red ? u"\"clRed\" size=\"10\">"_s : u"\"clBlack\" size=\"10\">"_s) + c.age));
        EXPECT_TRUE(cell.contains(u"id:42"_s));
        EXPECT_EQ(cell.contains(u"[ + "_s), !c.more.isEmpty());
        if (!c.more.isEmpty()) {
            EXPECT_TRUE(cell.contains(c.more));
        }
    }
    EXPECT_TRUE(kindCell(0, 1, 3600)
                    .startsWith(u"<font color=\"clblack\" size=\"8\">2024-03-10  11:00</font><br>"_s));
    // With a count of zero the cell is blank, even though an id and a start time are filled in.
    EXPECT_EQ(kindCell(0, 0, 3600), QString());
}

TEST(WorkTableCells, PlannedCellCountsDaysLeftOrOverdueRoundingHalvesToEven)
{
    struct Case {
        qint64 before; // negative: due later
        QString days;
    };
    // The sign goes by calendar date and the number by rounded days. Ahead, the rounded days plus
    // one are shown: 30 h is 1.25, rounds to 1 and gives "+ 2". Both 1.5 and 2.5 round to 2 and
    // give "+ 3"; rounding halves up would make the latter "+ 4". Overdue, one is taken off: three
    // days late gives "- 2".
    const Case cases[] = {
        {86400, u"\"clRed\" size=\"10\">- 0 dni"_s},        // due yesterday at this time
        {3 * 86400, u"\"clRed\" size=\"10\">- 2 dni"_s},    // three days overdue
        {-30 * 3600, u"\"clBlack\" size=\"10\">+ 2 dni"_s}, // 1.25 days ahead
        {-36 * 3600, u"\"clBlack\" size=\"10\">+ 3 dni"_s}, // 1.5 days: to the even 2
        {-60 * 3600, u"\"clBlack\" size=\"10\">+ 3 dni"_s}, // 2.5 days: to the even 2
        {-2 * 3600, u"\"clBlack\" size=\"10\">+ 1 dni"_s},  // later today
        {2 * 3600, u"\"clBlack\" size=\"10\">+ 1 dni"_s},   // this morning: not before today
    };
    for (const Case& c : cases) {
        const QString cell = kindCell(7, 1, c.before);
        SCOPED_TRACE(cell.toStdString());
        EXPECT_TRUE(cell.contains(c.days));
        EXPECT_TRUE(cell.contains(u"id:42"_s));
    }
    // Due last night, seven hours ago: late by no whole day, never "- -1".
    const QDateTime early = WallClock(QDate(2024, 3, 10), QTime(6, 0));
    // Seven hours is 0.29 of a day and rounds to 0; taking one off would give -1, so the number is
    // held at zero. The due time fell on the previous date, which makes the cell red although less
    // than a day has passed.
    EXPECT_TRUE(work_table_cells::KindCell(7, {1, 42, early.addSecs(-7 * 3600)}, early)
                    .contains(u"\"clRed\" size=\"10\">- 0 dni"_s));
    EXPECT_TRUE(kindCell(8, 1, 86400).startsWith(u"2024-03-09<br>"_s));
}

TEST(WorkTableCells, ObjectTextsAreShownAsTyped)
{
    WorkTableRow row;
    row.symbol = u"P&1"_s;
    row.name = u"Prasa <b>"_s;
    // Both texts must be escaped when the cell is built. Otherwise the "<b>" in the name would be
    // taken as markup and vanish from the plain text.
    EXPECT_EQ(MiniHtml::ToPlainText(work_table_cells::ObjectCell(row)), u"P&1\nPrasa <b>"_s);
}

TEST_F(WorkTable, OpenWorkPerObjectRequestsFirstThenNewestFailureThenName)
{
    machine(1, u"A"_s);
    machine(2, u"B"_s);
    machine(3, u"C"_s);
    machine(4, u"D"_s);
    machine(5, u"F"_s);
    machine(6, u"E"_s);
    event(5, 2, 10);
    event(6, 4, 900);
    event(1, 0, 90061);
    event(1, 0, 5000);
    const int newestA = event(1, 0, 200);
    event(1, 0, 100, 1); // finished: not counted
    event(1, 4, 700);
    const int request = event(2, 3, 50);
    event(3, 0, 10);
    event(4, 7, 86400); // planned: only with "+PM"
    event(0, 0, 10);    // no object
    TORVOS_D_Table& t = table();
    ModelChecker checker(t.model);
    ExpectWholeTexts(*tabs.window());

    // B leads through its request. C and A follow by their newest failure, 10 s and 200 s old. E
    // and F have neither, so they go by name, although F has the lower id and the newer event. D
    // has planned work alone and is left out.
    EXPECT_EQ(objects(t), (QStringList{u"B"_s, u"C"_s, u"A"_s, u"E"_s, u"F"_s}));
    const WorkTableRow& a = t.model->rows()[2];
    // The three open failures are 90061, 5000 and 200 s old. The finished one is newer than these,
    // so counting it would change both the count and the id.
    EXPECT_EQ(a.kinds[0].count, 3);
    EXPECT_EQ(a.kinds[0].id, newestA);
    EXPECT_EQ(a.kinds[4].count, 1);
    EXPECT_TRUE(plain(t, 3, 2).contains(u"[ + 2 ]"_s));
    EXPECT_EQ(t.model->eventAt(2, 0), request);
    // The tint marks the request cell alone; the neighbouring failure cell of the same row returns
    // no background.
    EXPECT_EQ(t.model->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xFF, 0xF4, 0xF4));
    EXPECT_FALSE(t.model->index(0, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(t.sg1->isColumnHidden(WorkTableModel::ColPM));
    EXPECT_TRUE(t.sg1->isColumnHidden(WorkTableModel::ColFormal));
    // Three lines of the cell fit in its row.
    EXPECT_GE(t.sg1->rowHeight(0), 3 * t.sg1->fontMetrics().height());

    // The checkbox switches to the planned select, which drops objects with ordinary work and
    // brings in D, due exactly one day ago and therefore "- 0 dni".
    QTest::mouseClick(t.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(objects(t), QStringList{u"D"_s});
    EXPECT_FALSE(t.sg1->isColumnHidden(WorkTableModel::ColPM));
    EXPECT_TRUE(plain(t, WorkTableModel::ColPM, 0).contains(u"- 0 dni"_s));
    // Read last, so that the reload caused by the checkbox is covered as well as the first load.
    EXPECT_TRUE(checker.reports().isEmpty()) << checker.reports().join(u'\n').toStdString();
}

TEST_F(WorkTable, EachCellShowsTheTimeAndIdOfTheOneEventItOpens)
{
    machine(1, u"A"_s);
    // Failures: the newest is not the highest id; two planned orders at the
    // oldest time: the higher id of those; the highest id is due later.
    const int newest = event(1, 0, 3 * 86400);
    event(1, 0, 10 * 86400);
    const int pmLower = event(1, 7, 20 * 86400);
    const int pmHigher = event(1, 7, 20 * 86400);
    event(1, 7, -5 * 86400);
    TORVOS_D_Table& t = table();
    // The failure from 3 days ago was inserted before the one from 10 days ago, so picking the
    // highest id would show the wrong event.
    const WorkTableKind& failures = t.model->rows()[0].kinds[0];
    EXPECT_EQ(failures.id, newest);
    EXPECT_EQ(failures.start, kNow.addSecs(-3 * 86400));
    EXPECT_EQ(t.model->eventAt(3, 0), newest);

    QTest::mouseClick(t.CheckBox1, Qt::LeftButton);
    const WorkTableKind& pm = t.model->rows()[0].kinds[7];
    // The tie between the two orders from 20 days ago is decided by id, so the check means
    // something only if the ids really differ this way round.
    ASSERT_GT(pmHigher, pmLower);
    EXPECT_EQ(pm.count, 3);
    EXPECT_EQ(pm.id, pmHigher);
    EXPECT_EQ(pm.start, kNow.addSecs(-20 * 86400));
    EXPECT_EQ(t.model->eventAt(WorkTableModel::ColPM, 0), pmHigher);
    const QString cell = plain(t, WorkTableModel::ColPM, 0);
    // Twenty days before 10 March 2024 is 19 February, as that February has 29 days. Date and id
    // in the text must belong to the same event that eventAt opens.
    EXPECT_TRUE(cell.contains(u"2024-02-19"_s)) << qPrintable(cell);
    EXPECT_TRUE(cell.contains(u"id:"_s + QString::number(pmHigher))) << qPrintable(cell);
}

TEST_F(WorkTable, ACellReadsItsEventToTheMillisecondAndAnEventWithoutATimeLast)
{
    machine(1, u"A"_s);
    const QDateTime later = kNow.addMSecs(-3 * 86400 * 1000 + 750);
    // Like event(), but keeps the milliseconds, which event() cuts off when it formats the time.
    const auto timed = [&](int mode, const QDateTime& at) {
        script(
            u"insert into ev (mode, ok, id_m, timea, name) values (%1, 0, 1, '%2', 'Zdarzenie')"_s.arg(mode)
                .arg(at.toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s)));
        return value(u"select max(id) from ev"_s).toInt();
    };
    // The two failures fall in the same second, at .750 and .250, and the later one has the lower
    // id. Comparing whole seconds would leave a tie.
    const int newest = timed(0, later);
    timed(0, later.addMSecs(-500));
    const int oldest = timed(7, later);
    // These rows have no timea and the highest id of their kind. They are counted, yet must not be
    // picked, neither where the newest event is wanted (mode 0) nor where the oldest is (mode 7).
    for (const int mode : {0, 7})
        script(u"insert into ev (mode, ok, id_m, name) values (%1, 0, 1, 'Bez czasu')"_s.arg(mode));
    TORVOS_D_Table& t = table();
    const WorkTableKind& failures = t.model->rows()[0].kinds[0];
    EXPECT_EQ(failures.count, 3);
    EXPECT_EQ(failures.id, newest);
    EXPECT_EQ(failures.start, later);
    QTest::mouseClick(t.CheckBox1, Qt::LeftButton);
    const WorkTableKind& planned = t.model->rows()[0].kinds[7];
    EXPECT_EQ(planned.count, 2);
    EXPECT_EQ(planned.id, oldest);
    EXPECT_EQ(planned.start, later);
}

// The sole event is finished, so the load succeeds with no rows. The header has to keep its icons
// and stay visible in that state.
TEST_F(WorkTable, NoOpenWorkLeavesTheHeaderAlone)
{
    machine(1, u"A"_s);
    event(1, 0, 100, 1);
    TORVOS_D_Table& t = table();
    EXPECT_EQ(t.model->rowCount(), 0);
    EXPECT_TRUE(t.sg1->horizontalHeader()->isVisible());
    EXPECT_FALSE(t.model->headerData(3, Qt::Horizontal, Qt::DecorationRole).isNull());
    ExpectWholeTexts(*tabs.window());
}

TEST_F(WorkTable, EachFilterKeepsItsObjectsAndItsClearShowsAllAgain)
{
    machine(1, u"A"_s, 5);
    machine(2, u"B"_s, 6);
    script(u"update maszyny set id_lp = 7 where id = 1"_s);
    script(u"insert into maszyny_i (id, idm, ids) values (1, 1, 9)"_s);
    event(1, 0, 100);
    event(2, 0, 200);
    TORVOS_D_Table& t = table();
    EXPECT_EQ(objects(t).size(), 2);
    // Object A alone matches each value: 5 is its id_w, 9 the ids of its maszyny_i row and 7 its
    // id_lp.
    const std::pair<TMultiFiltr*, int> filters[] = {
        {t.MultiFiltr1, 5}, {t.MultiFiltr3, 9}, {t.MultiFiltr2, 7}};
    for (const auto& [filter, id] : filters) {
        SCOPED_TRACE(filter->objectName().toStdString());
        filter->set_filtr(u"Filtr"_s, id);
        // The test reloads by hand after setting the filter. The clear button below is followed by
        // no such call, so its click has to reload by itself. It also leaves the next filter to be
        // tested alone.
        t.getData();
        EXPECT_EQ(objects(t), QStringList{u"A"_s});
        QTest::mouseClick(filter->Fbutton2, Qt::LeftButton);
        EXPECT_EQ(objects(t).size(), 2);
    }
}

TEST_F(WorkTable, ShiftDoubleClickEditsAndReloadsARequestOpensNothing)
{
    machine(1, u"A"_s);
    machine(2, u"B"_s);
    event(1, 0, 100);
    event(2, 3, 100);
    orvo_set->U.historia_edit = true;
    TORVOS_D_Table& t = table();
    // The clicks below address rows by number, so the order has to be certain before going on.
    ASSERT_EQ(objects(t), (QStringList{u"B"_s, u"A"_s}));
    int opened = 0;
    // Plays the edit window: it hands back the id it was given and closes with 10, as after a
    // save.
    StandInWindow::scripts()[QLatin1String(ModuleWindow::TEV_ExMd)] = [&](StandInWindow& s) {
        ++opened;
        s.idd_out = s.idd;
        s.closeWith10();
    };
    // This failure of B serves as a marker: its count in row 0 stays 0 until the table is read
    // again.
    event(2, 0, 50); // written elsewhere after the load

    // The ASSERT leaves just this lambda, not the test. A cell scrolled out of sight or hidden has
    // an empty rectangle and could not be clicked.
    const auto dclick = [&](int col, int row) {
        const QRect cell = t.sg1->visualRect(t.model->index(row, col));
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseDClick(t.sg1->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    };
    dclick(2, 0); // the request
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(t.model->rows()[0].kinds[0].count, 0);

    dclick(3, 1); // the failure
    EXPECT_EQ(opened, 1);
    // Opening A's event reloaded the whole table, so the marker on B's row has appeared.
    EXPECT_EQ(t.model->rows()[0].kinds[0].count, 1);
}

TEST_F(WorkTable, RefusedSelectKeepsTheTableSaysWhyAndTheClockGoesOn)
{
    machine(1, u"A"_s);
    event(1, 0, 100);
    TORVOS_D_Table& t = table();
    ASSERT_EQ(objects(t), QStringList{u"A"_s});
    EXPECT_FALSE(t.Label_error->isVisibleTo(&t));

    KVX->DB->BaseDataBase->disconnect();
    // The script still gets through after the table's connection is cut. With the events gone, a
    // table that still lists A is showing kept rows, not freshly read ones.
    script(u"delete from ev"_s);
    for (const char16_t* cmd : {u"refresh", u"time_refresh"})
        t.FormCommand(QString::fromUtf16(cmd), 0, 0);
    EXPECT_TRUE(t.Label_error->isVisibleTo(&t));
    EXPECT_EQ(objects(t), QStringList{u"A"_s});
    EXPECT_EQ(t.model->rows()[0].kinds[0].count, 1);
    // A failed load has to end like a finished one, with the busy flag down and the timer running.
    EXPECT_FALSE(t.processdb);
    EXPECT_TRUE(t.Timer1->isActive());
    // The next tick re-renders with the clock as it reads then.
    t.model->now = [] { return kNow.addSecs(86400); };
    t.tick();
    // The event was 100 s old at kNow; a day later that makes 1D 00:01:40. The text comes from the
    // stored start time, as the connection is still down.
    EXPECT_TRUE(plain(t, 3, 0).contains(u"1D 00:01:40"_s));

    KVX->DB->BaseDataBase->connect();
    // The first successful read clears the message and finally sees the deletion made while the
    // connection was down.
    t.FormCommand(u"refresh"_s, 0, 0);
    EXPECT_FALSE(t.Label_error->isVisibleTo(&t));
    EXPECT_EQ(t.model->rowCount(), 0);
}
