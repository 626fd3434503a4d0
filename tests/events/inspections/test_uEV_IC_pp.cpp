// The inspections' companion: the list's columns, calculated fields, filter
// items and statement, and the readers of an index's objects and of the
// stored results into grids and printout datasets.

#include "ColumnModelCheck.h"
#include "FbDataSet.h"
#include "InspectionFixture.h"
#include "editors/uKVXC_filtry.h"
#include "inspections/uEV_IC_pp.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/StringGrid.h"
#include "record/uORVOS_EVT.h"
#include "reports/uKVXC_VDS.h"

#include <QComboBox>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

TDateTime timeOn(const QDate& d, int h, int min = 0)
{
    return TDateTime::fromDateAndTime(d, QTime(h, min));
}

// Columns 1 to 5 of each row.
QStringList gridRows(const StringGrid& g)
{
    // Column 0 is left out. In the rows checked below, 1 is the symbol, 2 the name, 4 the status
    // name and 5 the comment.
    QStringList lines;
    for (int row = 0; row < g.RowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col <= 5; ++col)
            cells << g.Cell(col, row);
        lines << cells.join(u'|');
    }
    return lines;
}

// Reads the fields by name, so the order of the fields in the dataset does not affect the
// comparison.
QStringList vdsRows(TKVX_VDSSimple& vds)
{
    const fb::DataSet& ds = *vds.VDS;
    QStringList lines;
    for (int row = 0; row < ds.rowCount(); ++row) {
        QStringList cells;
        for (const QString& f : {u"symbol"_s, u"nazwa"_s, u"state"_s, u"cmt"_s})
            cells << ds.value(row, ds.fieldIndex(f)).toString();
        lines << cells.join(u'|');
    }
    return lines;
}

} // namespace

// Runs the list's own statement against the test database, so the calculated fields are worked out
// from rows as the list would have them. Call readList after the inspections are added; calc looks
// only at rows already fetched.
class InspectionCompanion : public Inspections {
protected:
    // The inspections of the list's statement, each row's calculated fields at hand.
    void readList(const QString& where = u"where H.mode = 6"_s)
    {
        // The dataset is closed before it gets a new statement. The transaction is started only if
        // it is not yet running, so readList can be called more than once in a test.
        ds.close();
        ds.setSelectSql(TEIC_pp::ListSelect() + where);
        if (!readTr.active()) readTr.start();
        ds.open();
        ds.fetchAll();
    }
    // Turns an id into the physical row that calcfieldsAt takes, which need not equal the position
    // in the list. An unknown id fails the test but still returns 0, so the caller goes on with
    // the first row.
    int rowOf(int id)
    {
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.value(r, ds.fieldIndex(u"ID"_s)).toInt() == id) return ds.physicalRow(r);
        ADD_FAILURE() << "no row " << id;
        return 0;
    }
    // The time is a parameter so that a test can fix the clock. Left out, it is taken anew at each
    // call.
    QString calc(int id, const QString& field, TDateTime now = TDateTime::now())
    {
        return TEIC_pp::calcfieldsAt(ds, rowOf(id), field, now).toString();
    }

    // Declared before the dataset that points to it. Members are destroyed in reverse order, so
    // the dataset goes first.
    fb::Transaction readTr{mainDb.get()};
    fb::DataSet ds{mainDb.get(), &readTr};
};

TEST_F(InspectionCompanion, TheListHasItsThirteenColumns)
{
    TKVXC_DataObject m;
    icpp.SetColumn(m);
    ExpectColumns(m, {
                         {"id", u"id"_s, kfInteger, kfmData, 40, ""},
                         {"sStatus", u"Status"_s, kfString, kfmCALC, 90, "S"},
                         {"name", u"Inspekcja"_s, kfString, kfmData, 210, "SLF"},
                         {"p_index", u"Index"_s, kfString, kfmData, 180, "SL"},
                         {"timeA", u"Plan"_s, kfDate, kfmData, 70, "SP"},
                         {"sZa", u"Za"_s, kfString, kfmCALC, 60, "P"},
                         {"timeE", slang(22), kfDate, kfmData, 70, "SP"},
                         {"po", u"Wykonał"_s, kfString, kfmData, 180, "SLPX"},
                         {"fp", u"FP"_s, kfBool, kfmData, 30, ""},
                         {"fp_time", slang(22), kfDate, kfmData, 70, "SP"},
                         {"ptw", u"Potwierdził"_s, kfString, kfmData, 180, "SL"},
                         {"fp_name", u"Potwierdzenie"_s, kfString, kfmData, 190, "P"},
                         {"sAR", u"AutoR."_s, kfString, kfmCALC, 60, "P"},
                     });
    // Of the columns listed above, fp is the ninth and the only one of type kfBool.
    EXPECT_EQ(m.F[9].BoolColumnMode, 1);
}

TEST_F(InspectionCompanion, StatusNamesAndColours)
{
    // Status 4 lies just past the last known one: it must give an empty name and plain white, not
    // the values of a neighbour.
    const struct {
        int status;
        QString name;
        TColor colour;
    } cases[] = {{0, u"Pominięto"_s, 0xFFFFFF},
                 {1, u"Inspekcja OK"_s, 0xCAF9ED},
                 {2, u"Wymaga uwagi"_s, 0xCCFDFF},
                 {3, u"Wymaga interwencji"_s, 0xF2F1FE},
                 {4, QString(), clWhite}};
    for (const auto& c : cases) {
        EXPECT_EQ(TEIC_pp::stname(quint8(c.status)), c.name) << c.status;
        EXPECT_EQ(TEIC_pp::stcolor(quint8(c.status)), c.colour) << c.status;
    }
}

// The days to the plan count calendar days, whatever the hour of either.
TEST_F(InspectionCompanion, DaysToThePlanAtTheDaysEdgesStatusAndRepeat)
{
    // A fixed day keeps the results independent of when the test runs; every case passes its own
    // time.
    const QDate day(2026, 6, 10);
    const int today = addInspection(u"dziś"_s, kHall, {}, QDateTime(day, QTime(8, 0)));
    const int tomorrow = addInspection(
        u"jutro"_s, kHall, [](TORVO_EVFHRec& f) { f.p_cm = true; }, QDateTime(day.addDays(1), QTime(0, 0)));
    const int yesterday = addInspection(u"wczoraj"_s, kHall, {}, QDateTime(day.addDays(-1), QTime(23, 59)));
    const int done =
        addExecuted(u"wykonana"_s, u"[]"_s, [&](TORVO_EVFHRec& f) { f.timeA = timeOn(day.addDays(-5), 8); });
    readList();
    // Plans and times sit on the edges of the day. Planned for 9 June 23:59 and seen on 10 June
    // 00:00, only a minute has passed, yet the answer is "- 1 d". Planned for 11 June 00:00 and
    // seen on 10 June at 23:59, it is still "+ 1 d".
    const struct {
        int id;
        TDateTime now;
        QString za;
    } cases[] = {
        {today, timeOn(day, 0, 0), u"Dzisiaj "_s},
        {today, timeOn(day, 23, 59), u"Dzisiaj "_s},
        {tomorrow, timeOn(day, 0, 1), u"+ 1 d"_s},
        {tomorrow, timeOn(day, 23, 59), u"+ 1 d"_s},
        {tomorrow, timeOn(day.addDays(1), 0, 0), u"Dzisiaj "_s},
        {yesterday, timeOn(day, 0, 0), u"- 1 d"_s},
        {yesterday, timeOn(day.addDays(-1), 23, 58), u"Dzisiaj "_s},
        {done, timeOn(day, 12), QString()}, // only a planned inspection counts its days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toQDateTime().toString(Qt::ISODate).toStdString() + " " + std::to_string(c.id));
        EXPECT_EQ(calc(c.id, u"sZa"_s, c.now), c.za);
    }
    EXPECT_EQ(calc(today, u"sStatus"_s), u"Zaplanowane"_s);
    // Asked for in lower case on purpose or not, the field is found: calculated field names match
    // whatever their case.
    EXPECT_EQ(calc(done, u"sstatus"_s), u"Zakończone"_s);
    // The 7 days come from addInspection, as this test only switches the repeat on.
    EXPECT_EQ(calc(tomorrow, u"sAR"_s), u"AR:7day"_s);
    EXPECT_EQ(calc(today, u"sAR"_s), QString());
}

// Sets up one row for each answer a filter item can give: overdue, planned for later, executed,
// and an order that is no inspection. Each test then compares the ids the list's statement
// returns.
class InspectionFilters : public InspectionCompanion {
protected:
    void SetUp() override
    {
        InspectionCompanion::SetUp();
        const QDateTime now = QDateTime::currentDateTime();
        // Planned a minute ago is due; the first moment of tomorrow is not.
        due = addInspection(u"zaległa"_s, kHall, {}, now.addSecs(-60));
        // The only inspection on the empty index, so the index item can be told from the others by
        // this one row.
        ahead = addInspection(u"jutrzejsza"_s, kEmpty, {}, QDateTime(now.date().addDays(1), QTime(0, 0)));
        done = addExecuted(u"wykonana"_s, u"[]"_s);
        // Has status 0 like a planned inspection and differs by its MODE, so it would appear if
        // the statement filtered on status alone.
        other = addEvent();
        panel.resize(240, 600);
        fc = std::make_unique<TKVXC_Filtry>(&panel);
        // The items are defined first and built by Fire; only then are the controls in ob there to
        // be set.
        icpp.FiltrSet(*fc);
        fc->Fire();
        fc->ob[1].rmd->SetState(5); // no limit on the period
    }
    // A planned order: not an inspection.
    int addEvent()
    {
        return myFib->InsertReturningID(
            q, u"insert into EV (MODE, NAME, P_STATUS, GORDER) values (7, 'zlecenie', 0, 30)"_s, {});
    }
    // Builds the statement from the current state of the filter and the view at each call, so a
    // test changes a control and simply asks again. The ids come as a set, since the order of the
    // list is not checked here.
    std::set<int> shown()
    {
        fb::DataSet list(KVX->DB->BaseDataBase.get(), &readTr);
        TEIC_pp::SetListSql(list, dv, *fc);
        if (!readTr.active()) readTr.start();
        list.open();
        list.fetchAll();
        std::set<int> ids;
        for (int r = 0; r < list.rowCount(); ++r)
            ids.insert(list.value(r, list.fieldIndex(u"ID"_s)).toInt());
        // Ends the transaction, so the next call starts a new one and is not tied to what this one
        // could see.
        readTr.rollback();
        return ids;
    }

    // Declared before the filter that is built on it, so the filter is destroyed while its panel
    // still exists.
    Panel panel;
    std::unique_ptr<TKVXC_Filtry> fc;
    TKVXC_DataView dv;
    int due = 0, ahead = 0, done = 0, other = 0;
};

TEST_F(InspectionFilters, EachItemKeepsTheInspectionsItNames)
{
    QStringList entries;
    for (int i = 0; i < fc->ob[2].combo->count(); ++i)
        entries << fc->ob[2].combo->itemText(i);
    EXPECT_EQ(entries, (QStringList{u"Zaplanowane,Zakończone"_s, u"Zaplanowane"_s, u"Zakończone"_s,
                                    u"Przeterminowane"_s}));
    EXPECT_TRUE(fc->cfg[2].combo_save);
    EXPECT_EQ(fc->cfg[3].caption, u"Index"_s);

    // An inspection counts as overdue only while it is planned: of the three, the executed one is
    // left out whatever its date, and the one for tomorrow is not yet due.
    const struct {
        const char* what;
        std::function<void()> set;
        std::set<int> expected;
    } cases[] = {
        {"all", [] {}, {due, ahead, done}},
        {"planned", [this] { fc->ob[2].combo->setCurrentIndex(1); }, {due, ahead}},
        {"executed", [this] { fc->ob[2].combo->setCurrentIndex(2); }, {done}},
        {"overdue", [this] { fc->ob[2].combo->setCurrentIndex(3); }, {due}},
        {"index", [this] { fc->ob[3].mf->set_filtr(u"Pusta"_s, kEmpty); }, {ahead}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both items return to their neutral state with change_lock raised, so every case starts
        // from the full list. The case's own change is made after the lock is released.
        fc->change_lock = true;
        fc->ob[2].combo->setCurrentIndex(0);
        fc->ob[3].mf->reset_filtr();
        fc->change_lock = false;
        c.set();
        EXPECT_EQ(shown(), c.expected);
    }
}

TEST_F(InspectionFilters, ThePeriodAndTheOneRecordMode)
{
    const int lastYear = addInspection(u"zeszłoroczna"_s, kHall, {},
                                       QDateTime(QDate::currentDate().addYears(-1), QTime(8, 0)));
    fc->ob[1].rmd->range_disable = false;
    // SetUp left the period without a limit, which would let last year's inspection through.
    fc->ob[1].rmd->SetState(2); // the current year
    EXPECT_EQ(shown().count(lastYear), 0u);
    EXPECT_EQ(shown().count(due), 1u);
    // The period still stands at the current year, yet last year's inspection is returned, and
    // alone: the one record mode overrides the filter.
    dv.id_1r_mode = true;
    dv.id_1r = lastYear;
    EXPECT_EQ(shown(), std::set<int>{lastYear});
}

TEST_F(InspectionCompanion, TheObjectTabShowsTheIndexWhilePlannedAndTheResultsOnceExecuted)
{
    StringGrid g;
    // Covers what a reader must cope with: members in another order, tags in a symbol, a quote and
    // a line break in a comment, an object with only a symbol, and a status that does not exist.
    const QString stored =
        uR"([{"o":"","n":"Prasa","c":"P1","s":1},{"c":"<b>T-2</b>","n":"Tokarka","s":3,"o":"luz \"wrzeciona\"\nprzy starcie"},)"
        uR"({"c":"W-3"},{"c":"F-4","n":"Frezarka","s":9,"o":"?"}])"_s;
    // With the planned flag set the stored text is ignored, although it is given. The objects come
    // from the index, without status or comment.
    icpp.InpekcjaToSG(stored, g, q, true, kHall);
    EXPECT_EQ(gridRows(g), (QStringList{u"P1|Prasa|||"_s, u"T1|Tokarka|||"_s}));
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.DefaultRowHeight(), 19);

    // Stored results whatever the index holds now; members looked up by name,
    // a missing one empty, a status out of range without name or colour.
    icpp.InpekcjaToSG(stored, g, q, false, kEmpty);
    // An absent status reads as 0, so W-3 is shown as "Pominięto", while the unknown status 9
    // gives no name at all. The tags in the symbol stay as plain characters.
    EXPECT_EQ(gridRows(g), (QStringList{
                               u"P1|Prasa||Inspekcja OK|"_s,
                               u"<b>T-2</b>|Tokarka||Wymaga interwencji|luz \"wrzeciona\"\nprzy starcie"_s,
                               u"W-3|||Pominięto|"_s,
                               u"F-4|Frezarka|||?"_s,
                           }));
    // Column first, then row, as with Cell. The colour follows the status of the row: 1, 3 and the
    // absent one taken as 0.
    EXPECT_EQ(g.CellColor(1, 0), 0xCAF9ED);
    EXPECT_EQ(g.CellColor(4, 1), 0xF2F1FE);
    EXPECT_EQ(g.CellColor(2, 2), 0xFFFFFF);

    // Blank text leaves one empty row, but text that is not JSON, an object in place of an array,
    // and an empty array leave none. The index holds two objects here, so the counts also show
    // that it is not used as a fallback.
    const struct {
        const char* text;
        int rows;
    } others[] = {{"", 1}, {"  ", 1}, {"to nie jest JSON", 0}, {R"({"c":"P1"})", 0}, {"[]", 0}};
    for (const auto& c : others) {
        icpp.InpekcjaToSG(QString::fromUtf8(c.text), g, q, false, kHall);
        EXPECT_EQ(g.RowCount(), c.rows) << c.text;
        // Reading a cell of a grid without rows gives an empty text, so this check holds for every
        // case. It also shows that nothing remains from the fill before.
        EXPECT_EQ(g.Cell(1, 0), QString()) << c.text;
    }
}

TEST_F(InspectionCompanion, ThePrintoutDatasetFromTheIndexAndFromTheResults)
{
    TKVX_VDSSimple vds;
    // Prepares the dataset before either filler puts rows into it.
    icpp.setVds(vds);
    icpp.IndexToVDS(kHall, q, vds);
    EXPECT_EQ(vdsRows(vds), (QStringList{u"P1|Prasa||"_s, u"T1|Tokarka||"_s}));
    // The dataset already holds the two rows from the index. Two rows afterwards, not four, show
    // that a fill replaces what was there.
    icpp.inspekcjaToVDS(vds, uR"([{"c":"P1","n":"Prasa","s":2,"o":"a \"b\"\nc"},{"n":"bez symbolu"}])"_s);
    EXPECT_EQ(vdsRows(vds),
              (QStringList{u"P1|Prasa|Wymaga uwagi|a \"b\"\nc"_s, u"|bez symbolu|Pominięto|"_s}));
    // Unreadable text empties the dataset; the rows of the previous printout must not remain.
    icpp.inspekcjaToVDS(vds, u"{zepsuty"_s);
    EXPECT_EQ(vds.VDS->rowCount(), 0);
    icpp.IndexToVDS(kEmpty, q, vds);
    EXPECT_EQ(vds.VDS->rowCount(), 0);
}

TEST_F(InspectionCompanion, ResultsAreWrittenCompactAndReadBackByName)
{
    // Quotes, a bare line feed and a carriage return with line feed are the characters JSON has to
    // escape; all must survive the way there and back.
    const QList<TEIC_pp::Result> written{{u"P1"_s, u"Prasa"_s, 0, QString()},
                                         {u"T\"1"_s, u"Tokarka\n2"_s, 3, u"uwaga: \"luz\"\r\nkoniec"_s}};
    const QString text = TEIC_pp::ResultsText(written);
    EXPECT_EQ(
        text,
        uR"([{"c":"P1","n":"Prasa","o":"","s":0},{"c":"T\"1","n":"Tokarka\n2","o":"uwaga: \"luz\"\r\nkoniec","s":3}])"_s);
    const QList<TEIC_pp::Result> read = TEIC_pp::Results(text);
    // Fatal, because read[1] below needs the second entry to exist.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].symbol, written[1].symbol);
    EXPECT_EQ(read[1].nazwa, written[1].nazwa);
    EXPECT_EQ(read[1].state, 3);
    EXPECT_EQ(read[1].comment, written[1].comment);
    // An empty list is written as "[]" and not as empty text. The difference counts for the grid,
    // which shows one blank row for empty text and none for an empty array.
    EXPECT_EQ(TEIC_pp::ResultsText({}), u"[]"_s);
}
