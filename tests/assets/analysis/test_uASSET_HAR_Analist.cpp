// The schedule analysis over planned orders on a real database: the cells of
// each object with their light-red past dates, the two header rows, the
// counters and the summary, the 400-day box, hiding by the planned count,
// the filters, a grid of more than a thousand objects, and the way in.

#include "AssetCompanionFixture.h"
#include "DictionaryPick.h"
#include "analysis/uASSET_HAR_Analist.h"
#include "core/uKVX_CORE_config.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "util/IniFile.h"
#include "windows/uKVXC_SForm.h"

#include <QCheckBox>

namespace {

using A = TASSET_HAR_Analist;

// Keeps the date and drops the time of day, giving the text a date cell is compared with, such as
// 2024-03-05.
QString day(const QDateTime& t)
{
    return t.date().toString(u"yyyy-MM-dd"_s);
}

// The analysis shown as its launcher shows it, filled at its first activation.
struct ShownAnalysis {
    // The events are run once the window is exposed, so that the filling at activation is done
    // before a test reads the grid.
    ShownAnalysis()
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
    }
    // A test may close the window itself to end its session; only one still on screen is closed
    // here.
    ~ShownAnalysis()
    {
        if (w.isVisible()) w.close();
    }

    // Searches below the header rows and returns the first match, so a test needs distinct object
    // names. A missing name is recorded as a failure without stopping the test, and -1 goes back
    // to the caller.
    int rowOf(const QString& name) const
    {
        for (int row = A::HeaderRows; row < w.sg1->RowCount(); ++row)
            if (w.sg1->Cell(A::ColName, row) == name) return row;
        ADD_FAILURE() << "no row of " << qPrintable(name);
        return -1;
    }
    // The row is looked up on each call, so the helper stays right after a filter has refilled the
    // grid and moved the objects.
    QString cell(const QString& name, int col) const { return w.sg1->Cell(col, rowOf(name)); }
    // The names in grid order. It goes by the row count and not by the height, so hidden rows are
    // listed too; hidden() tells them apart.
    QStringList names() const
    {
        QStringList list;
        for (int row = A::HeaderRows; row < w.sg1->RowCount(); ++row)
            list << w.sg1->Cell(A::ColName, row);
        return list;
    }
    bool hidden(const QString& name) const { return w.sg1->RowHeight(rowOf(name)) == 0; }
    // A real click toggles the box, so a second call in the same window would untick it again.
    void tickRecent() { QTest::mouseClick(w.fc->ob[A::ItemRecent].cb, Qt::LeftButton); }

    TASSET_HAR_Analist w;
};

} // namespace

class ScheduleAnalysis : public AssetCompanion {
protected:
    // The numbers are stored as they are in P_STATUS, so they have to stay in step with the values
    // the analysis counts by.
    enum Status { Planned = 0, InProgress = 1, Finished = 2, Cancelled = 3 };

    // Adds an object whose symbol is the first three letters of its name in capitals: "Prasa" gets
    // "PRA". Both are inserted after the extra columns, so they replace a nazwa or symbol passed
    // in `more`. Returns the new id.
    int object(const QString& name, const QVariantMap& more = {})
    {
        QVariantMap columns = more;
        columns.insert(u"nazwa"_s, name);
        columns.insert(u"symbol"_s, name.left(3).toUpper());
        return addMachine(columns);
    }
    // A planned order of the object (kind 7 of subject 0 unless said).
    void order(int objectId, int status, const QDateTime& at, int subject = 0, int kind = 7)
    {
        // The values are listed in the order of the placeholders, kind first and subject last,
        // which is not the order of the parameters.
        insert(u"insert into EV (MODE, NAME, ID_M, TIMEA, P_STATUS, P_PODMIOT) "
               u"values (:m, 'Przegląd', :o, :t, :s, :p)"_s,
               {kind, objectId, at, status, subject});
    }

    // Taken once per test, so that the seeded orders and the expected dates are reckoned from the
    // same moment.
    const QDateTime now = QDateTime::currentDateTime();
};

TEST_F(ScheduleAnalysis, EachObjectShowsItsOrdersByStatusWithPastPlannedDatesInLightRed)
{
    const int press = object(u"Prasa"_s);
    const int lathe = object(u"Tokarka"_s);
    const int mill = object(u"Frezarka"_s);
    object(u"Wiertarka"_s);
    order(press, Planned, now.addDays(1));
    // Inserted as -1, +30 and +10 days: the first date must be the smallest and the last the
    // largest. The order inserted last, +10, shows up in neither column.
    order(lathe, Planned, now.addDays(-1));
    order(lathe, Planned, now.addDays(30));
    order(lathe, Planned, now.addDays(10));
    // The finished dates are out of order as well: of -40, -5 and -20 days the grid shows -40 as
    // the first and -5 as the last.
    order(mill, Finished, now.addDays(-40));
    order(mill, Finished, now.addDays(-5));
    order(mill, Finished, now.addDays(-20));
    order(mill, InProgress, now.addDays(-2));
    order(mill, Cancelled, now.addDays(-3));
    order(mill, Cancelled, now.addDays(-4));
    // Not orders of the object: a tool's, and an inspection.
    order(press, Planned, now.addDays(-9), 4);
    // If this order or the tool's were counted, Prasa would have more than one planned order and a
    // first date nine days back, in red.
    order(press, Planned, now.addDays(-9), 0, 6);

    ShownAnalysis a;
    ExpectWholeTexts(a.w);
    StringGrid& sg = *a.w.sg1;
    // Sorted by name: Frezarka comes first although it was the third object added.
    EXPECT_EQ(a.names(), (QStringList{u"Frezarka"_s, u"Prasa"_s, u"Tokarka"_s, u"Wiertarka"_s}));
    EXPECT_EQ(sg.Cell(A::ColSymbol, a.rowOf(u"Prasa"_s)), u"PRA"_s);

    // Two header rows, the upper one spanning its groups.
    EXPECT_EQ(sg.Cell(A::ColName, 0), u"Obiekt"_s);
    // The span is columns by rows: "Obiekt" covers the name and the symbol column, and each group
    // of three covers its count, first and last date.
    EXPECT_EQ(sg.CellSpan(A::ColName, 0), QSize(2, 1));
    EXPECT_EQ(sg.Cell(A::ColPlanned, 0), u"Zaplanowane"_s);
    EXPECT_EQ(sg.CellSpan(A::ColPlanned, 0), QSize(3, 1));
    EXPECT_EQ(sg.Cell(A::ColFinished, 0), u"Zakończono"_s);
    EXPECT_EQ(sg.CellSpan(A::ColFinished, 0), QSize(3, 1));
    // Every column is read, so an added or moved column changes this list. The empty entries are
    // the columns without a heading: 0, 3, 7, 9 and 13.
    QStringList second;
    for (int col = 0; col < A::ColCount; ++col)
        second << sg.Cell(col, 1);
    EXPECT_EQ(second, (QStringList{{},
                                   u"Obiekt"_s,
                                   u"Oznaczenie"_s,
                                   {},
                                   u"x"_s,
                                   u"Pierwszy"_s,
                                   u"Ostatni"_s,
                                   {},
                                   u"W toku"_s,
                                   {},
                                   u"x"_s,
                                   u"Pierwszy"_s,
                                   u"Ostatni"_s,
                                   {},
                                   u"Anulowane"_s}));

    // `red` means exactly the colour PastPlanned; false accepts whatever other colour the cell
    // has.
    struct Case {
        QString object;
        int col;
        QString text;
        bool red;
    };
    // A count of zero is expected as an empty cell, not as "0". Frezarka's finished dates lie in
    // the past and still must not be red, since the colour is for planned dates.
    const Case cells[] = {
        // One planned order: its date only as the first, tomorrow's not red.
        {u"Prasa"_s, A::ColPlanned, u"1"_s, false},
        {u"Prasa"_s, A::ColPlannedFirst, day(now.addDays(1)), false},
        {u"Prasa"_s, A::ColPlannedLast, {}, false},
        {u"Tokarka"_s, A::ColPlanned, u"3"_s, false},
        {u"Tokarka"_s, A::ColPlannedFirst, day(now.addDays(-1)), true},
        {u"Tokarka"_s, A::ColPlannedLast, day(now.addDays(30)), false},
        {u"Frezarka"_s, A::ColPlanned, {}, false},
        {u"Frezarka"_s, A::ColInProgress, u"1"_s, false},
        {u"Frezarka"_s, A::ColFinished, u"3"_s, false},
        {u"Frezarka"_s, A::ColFinishedFirst, day(now.addDays(-40)), false},
        {u"Frezarka"_s, A::ColFinishedLast, day(now.addDays(-5)), false},
        {u"Frezarka"_s, A::ColCancelled, u"2"_s, false},
        {u"Wiertarka"_s, A::ColFinished, {}, false},
        {u"Wiertarka"_s, A::ColInProgress, {}, false},
    };
    for (const Case& c : cells) {
        // Names the object and the column in a failure, as all the cases run through the same two
        // checks.
        SCOPED_TRACE(qPrintable(c.object + u' ' + QString::number(c.col)));
        EXPECT_EQ(a.cell(c.object, c.col), c.text);
        EXPECT_EQ(sg.CellColor(c.col, a.rowOf(c.object)) == A::PastPlanned, c.red);
    }
    // A TColor holds red in its lowest byte, so 0xE8E8FF is red 0xFF with green and blue 0xE8,
    // that is 255, 232, 232. Read the other way round it would be a light blue.
    EXPECT_EQ(A::PastPlanned, TColor(0xE8E8FF));
    EXPECT_EQ(ToQColor(A::PastPlanned), QColor(255, 232, 232));

    // Objects 4, without planned or finished orders 1 (Wiertarka), without a
    // finished order 3; orders finished 3, planned 4, in progress 1, cancelled 2.
    EXPECT_EQ(a.w.HTMLabel1->miniHtml(),
              u"Ilość obiektów<ind=\"200\">4<br>Obiekty bez zleceń<ind=\"200\">1<br>"
              u"Obiekty bez zleceń planowanych<ind=\"200\">3<br>Zlecenia zakończone<ind=\"200\">3<br>"
              u"Zlecenia zaplanowanezz<ind=\"200\">4<br>Zlecenia w toku<ind=\"200\">1<br>"
              u"Zlecenia anulowaneye<ind=\"200\">2<br>"_s);
}

TEST_F(ScheduleAnalysis, TheRecentBoxLeavesOutOrdersPlannedMoreThan400DaysAgo)
{
    const int press = object(u"Prasa"_s);
    order(press, Finished, now.addDays(-500));
    order(press, Finished, now.addDays(-100));
    order(press, Planned, now.addDays(-450));
    order(press, Planned, now.addDays(60));

    ShownAnalysis a;
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColFinished), u"2"_s) << "orders of any age";
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColFinishedFirst), day(now.addDays(-500)));
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColPlannedFirst), day(now.addDays(-450)));

    // The click refills the grid: the orders of 500 and 450 days ago drop out, which leaves one
    // finished and one planned order.
    a.tickRecent();
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColFinished), u"1"_s);
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColFinishedFirst), day(now.addDays(-100)));
    // With a single order left its date stands as the first only, so the last date has to be
    // emptied by the refill.
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColFinishedLast), QString());
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColPlanned), u"1"_s) << "future orders stay";
    EXPECT_EQ(a.cell(u"Prasa"_s, A::ColPlannedFirst), day(now.addDays(60)));
    // The window's counters must be reckoned anew with the box, not kept from the first filling,
    // when there were two orders of each kind.
    EXPECT_EQ(a.w.czwk, 1);
    EXPECT_EQ(a.w.czzp, 1);
}

TEST_F(ScheduleAnalysis, HidingGoesByThePlannedCountAndAFilterChangeShowsEveryRowAgain)
{
    order(object(u"Prasa"_s), Planned, now.addDays(3));
    order(object(u"Tokarka"_s), Finished, now.addDays(-3));
    object(u"Wiertarka"_s);

    ShownAnalysis a;
    // Hiding sets the row height to 0 and leaves the row in the grid, so the objects can still be
    // found by name.
    QTest::mouseClick(a.w.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(a.w.CheckBox1->isChecked());
    EXPECT_FALSE(a.hidden(u"Prasa"_s));
    EXPECT_TRUE(a.hidden(u"Tokarka"_s)) << "finished orders only";
    EXPECT_TRUE(a.hidden(u"Wiertarka"_s));
    EXPECT_GT(a.w.sg1->RowHeight(1), 0) << "the lower header row stays";

    QTest::mouseClick(a.w.CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(a.hidden(u"Tokarka"_s));
    // Ticked once more, so that the filter change below starts with rows really hidden.
    QTest::mouseClick(a.w.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(a.hidden(u"Tokarka"_s));

    // The refill brings back all rows and also unticks the hiding box, so that the box agrees with
    // what the grid shows.
    a.tickRecent();
    EXPECT_FALSE(a.w.CheckBox1->isChecked());
    for (const QString& name : {u"Prasa"_s, u"Tokarka"_s, u"Wiertarka"_s})
        EXPECT_FALSE(a.hidden(name)) << qPrintable(name);
}

// Each object carries the value of exactly one filter, so every filter must leave a single,
// different object.
TEST_F(ScheduleAnalysis, EachFilterNarrowsTheObjectsAndItsClearButtonWidensThemAgain)
{
    const int press = addType(u"Prasa hydrauliczna"_s);
    const int hall = addDict(5, u"Hala A"_s);
    const int line = addDict(7, u"Linia 2"_s);
    const int drills = addDict(8, u"Wiertarki"_s);
    object(u"Prasa"_s, {{u"id_t"_s, press}});
    object(u"Tokarka"_s, {{u"id_w"_s, hall}});
    object(u"Frezarka"_s, {{u"id_lp"_s, line}});
    const int drill = object(u"Wiertarka"_s);
    // The index is not a column of the object but a row of its own in maszyny_i, linking object
    // and dictionary entry.
    insert(u"insert into maszyny_i (idm, ids) values (:m, :s)"_s, {drill, drills});
    const QStringList all{u"Frezarka"_s, u"Prasa"_s, u"Tokarka"_s, u"Wiertarka"_s};

    ShownAnalysis a;
    ASSERT_EQ(a.names(), all);
    const struct {
        int item;
        QString choice;
        QString object;
    } filters[] = {
        {A::ItemType, u"Prasa hydrauliczna"_s, u"Prasa"_s},
        {A::ItemIndex, u"Wiertarki"_s, u"Wiertarka"_s},
        {A::ItemDepartment, u"Hala A"_s, u"Tokarka"_s},
        {A::ItemLine, u"Linia 2"_s, u"Frezarka"_s},
    };
    for (const auto& f : filters) {
        TMultiFiltr* mf = a.w.fc->ob[size_t(f.item)].mf;
        // The answer is prepared before the click, because the click is what opens the picker.
        ChooseInDictionaryPicker(f.choice);
        QTest::mouseClick(mf->Fbutton1, Qt::LeftButton);
        EXPECT_EQ(a.names(), QStringList{f.object}) << f.item;
        EXPECT_EQ(a.w.cobiekt, 1);
        // Clearing must bring back all four objects; each round therefore starts from the full
        // list, whatever the order of the filters.
        QTest::mouseClick(mf->Fbutton2, Qt::LeftButton);
        EXPECT_EQ(a.names(), all) << f.item;
    }
}

// The inner block ends the first window before the second is created, so what the second one shows
// can only come from the stored settings.
TEST_F(ScheduleAnalysis, TheDictionaryFiltersAreKeptForTheNextOpeningTheTypeAndTheBoxAreNot)
{
    const int hall = addDict(5, u"Hala A"_s);
    const int press = addType(u"Prasa hydrauliczna"_s);
    object(u"Prasa"_s, {{u"id_w"_s, hall}, {u"id_t"_s, press}});
    object(u"Tokarka"_s);
    {
        ShownAnalysis a;
        ChooseInDictionaryPicker(u"Hala A"_s);
        QTest::mouseClick(a.w.fc->ob[A::ItemDepartment].mf->Fbutton1, Qt::LeftButton);
        ChooseInDictionaryPicker(u"Prasa hydrauliczna"_s);
        QTest::mouseClick(a.w.fc->ob[A::ItemType].mf->Fbutton1, Qt::LeftButton);
        a.tickRecent();
        a.w.close();
    }
    // Prasa has both the department and the type, so the list alone could not tell which filter is
    // active; the filter ids are checked for that.
    ShownAnalysis again;
    EXPECT_EQ(again.w.fc->FilterId(A::ItemDepartment), hall);
    EXPECT_EQ(again.w.fc->FilterId(A::ItemType), 0);
    EXPECT_FALSE(again.w.fc->Ticked(A::ItemRecent));
    EXPECT_EQ(again.names(), QStringList{u"Prasa"_s});
    EXPECT_FALSE(KVX->CFG->A.AppLIniFile->readString(u"assetharanalist "_s, u"mft3"_s).isEmpty())
        << "kept under the window's key, trailing blank and all";
}

TEST_F(ScheduleAnalysis, MoreThanAThousandObjectsEachGetTheirRow)
{
    // The terminator is switched to ^ because the block itself contains semicolons. The numbers
    // run from 0 to 1000 and are padded to four digits, so that sorting by name equals sorting by
    // number: 'Obiekt 1000' follows 'Obiekt 0999', while an unpadded 'Obiekt 999' would come after
    // it.
    script(u"set term ^;\nexecute block as declare i integer = 0; begin\n"
           u"while (i < 1001) do begin insert into maszyny (nazwa, symbol) "
           u"values ('Obiekt ' || lpad(:i, 4, '0'), :i); i = i + 1; end end^\nset term ;^"_s);
    const int last = number(u"select id from maszyny where nazwa = 'Obiekt 1000'"_s);
    order(last, Planned, now.addDays(2));

    ShownAnalysis a;
    EXPECT_EQ(a.w.sg1->RowCount(), A::HeaderRows + 1001);
    EXPECT_EQ(a.w.cobiekt, 1001);
    // The only order belongs to the last object, so this shows that rows past the thousandth get
    // their cells filled, not just their names.
    EXPECT_EQ(a.cell(u"Obiekt 1000"_s, A::ColPlanned), u"1"_s);
    EXPECT_EQ(a.w.sg1->Cell(A::ColName, a.w.sg1->RowCount() - 1), u"Obiekt 1000"_s);
}

TEST_F(ScheduleAnalysis, ItsLauncherOpensItOnItsTitle)
{
    object(u"Prasa"_s);
    // The checks on the window sit in the handler; without this flag the test would pass if the
    // launcher opened nothing.
    bool shown = false;
    ModalDriver::whenModal<TASSET_HAR_Analist>([&](TASSET_HAR_Analist* w) {
        shown = true;
        EXPECT_EQ(w->title_bar->getCaption(), u"Analiza zleceń harmonogramu"_s);
        EXPECT_EQ(w->cobiekt, 1);
        w->close();
    });
    orvo_wf->W.Asset.Asset_harmonogram();
    EXPECT_TRUE(shown);
}
