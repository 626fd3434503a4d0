// A long list opened in blocks: the first rows at once, the rest from the
// event loop; whatever needs the whole list reads the rest first.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTotal = 20'000;
constexpr int kFirst = 300;
constexpr int kWait = 60'000; // ms; a busy machine reads the rows in well under a second

// Rows 1..kTotal; names "n<id>", every seventh row flagged.
const QString kSchema = uR"(
create table dlugi (id integer not null primary key, nazwa varchar(20), znak integer);
create table krotki (id integer not null primary key, nazwa varchar(20));
insert into krotki values (1, 'inna');
insert into krotki values (2, 'lista');
set term ^;
execute block as
  declare i integer = 1;
begin
  while (i <= 20000) do
  begin
    insert into dlugi values (:i, 'n' || :i, iif(mod(:i, 7) = 0, 1, 0));
    i = i + 1;
  end
end^
set term ;^
)"_s;

class DataSetBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), kSchema);
        ds.setSelectSql(u"select * from dlugi order by id"_s);
    }

    // What a list window does: a transaction of its own for the read.
    void openList()
    {
        tra.start();
        ds.openInBlocks(kFirst, true);
    }

    bool waitForAll()
    {
        return QTest::qWaitFor([this] { return !ds.fetching(); }, kWait);
    }

    // A table of the given columns after its key, rows 1..kTotal made of
    // values (in which :i is the key), read whole by an open in blocks.
    void readTable(const QString& table, const QString& columns, const QString& values)
    {
        fb::RunScript(t.db(), uR"(
create table %1 (id integer not null primary key, %2);
set term ^;
execute block as
  declare i integer = 1;
begin
  while (i <= %4) do
  begin
    insert into %1 values (:i, %3);
    i = i + 1;
  end
end^
set term ;^
)"_s.arg(table, columns, values)
                                  .arg(kTotal));
        ds.setSelectSql(u"select * from "_s + table + u" order by id"_s);
        openList();
        ASSERT_TRUE(waitForAll());
        ASSERT_EQ(ds.rowCount(), kTotal);
    }

    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
};

} // namespace

TEST_F(DataSetBlocks, ShowsTheFirstRowsAtOnceAndTheRestFromTheEventLoop)
{
    QSignalSpy appended(&ds, &fb::DataSet::rowsAppended);
    QSignalSpy finished(&ds, &fb::DataSet::fetchFinished);
    openList();
    EXPECT_TRUE(ds.active());
    EXPECT_EQ(ds.rowCount(), kFirst);
    EXPECT_TRUE(ds.fetching());
    EXPECT_TRUE(tra.active()); // the read is still running in it
    EXPECT_EQ(ds.recNo(), 0);
    ds.setRecNo(10);

    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(ds.rowCount(), kTotal);
    EXPECT_EQ(ds.physicalRowCount(), kTotal);
    EXPECT_GE(appended.size(), 1);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(tra.active()) << "the transaction ends with the last row";
    EXPECT_EQ(ds.recNo(), 10) << "the current row stays as rows come";
    for (const int row : {0, kFirst - 1, kFirst, kTotal - 1})
        EXPECT_EQ(ds.value(row, 0).toInt(), row + 1);
}

TEST_F(DataSetBlocks, WhatNeedsTheWholeListReadsTheRestFirst)
{
    const int znak = 2;
    const struct {
        const char* what;
        std::function<void(fb::DataSet&)> act;
        int rows;
        int firstId;
    } cases[] = {
        {"sort",
         [](fb::DataSet& d) {
             d.sort({{0, true}});
         },
         kTotal, kTotal},
        {"filter",
         [znak](fb::DataSet& d) {
             d.setFilter([znak](const fb::DataSet& x, int row) { return x.physicalValue(row, znak) == 1; });
         },
         kTotal / 7, 7},
        {"locate", [](fb::DataSet& d) { EXPECT_TRUE(d.locate(u"NAZWA"_s, u"n19999"_s)); }, kTotal, 1},
        {"last",
         [](fb::DataSet& d) {
             d.last();
             EXPECT_EQ(d.field(u"ID"_s).asInteger(), kTotal);
         },
         kTotal, 1},
        {"fetchAll", [](fb::DataSet& d) { d.fetchAll(); }, kTotal, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ds.clearSort();
        ds.clearFilter();
        openList();
        ASSERT_TRUE(ds.fetching());
        QSignalSpy finished(&ds, &fb::DataSet::fetchFinished);
        c.act(ds);
        EXPECT_FALSE(ds.fetching());
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(ds.rowCount(), c.rows);
        EXPECT_EQ(ds.value(0, 0).toInt(), c.firstId);
        EXPECT_FALSE(tra.active());
    }
}

TEST_F(DataSetBlocks, AFilterSetBeforeTheOpenSortsOutTheComingRowsAndASortReadsAllAtOnce)
{
    ds.setFilter([](const fb::DataSet& d, int row) { return d.physicalValue(row, 2) == 1; });
    openList();
    EXPECT_TRUE(ds.fetching());
    EXPECT_LT(ds.rowCount(), kTotal / 7);
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(ds.rowCount(), kTotal / 7);
    EXPECT_EQ(ds.value(ds.rowCount() - 1, 0).toInt(), kTotal - kTotal % 7);

    ds.clearFilter();
    ds.sort({{0, true}});
    openList();
    EXPECT_FALSE(ds.fetching());
    EXPECT_EQ(ds.rowCount(), kTotal);
    EXPECT_EQ(ds.value(0, 0).toInt(), kTotal);
    EXPECT_FALSE(tra.active());

    // Back to the statement's order: the next open reads in blocks again,
    // and clearing a sort during a read leaves the rest to come.
    ds.clearSort();
    openList();
    EXPECT_TRUE(ds.fetching());
    ds.clearSort();
    EXPECT_TRUE(ds.fetching());
    EXPECT_EQ(ds.value(0, 0).toInt(), 1);
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(ds.rowCount(), kTotal);
}

TEST_F(DataSetBlocks, AReopenOrCloseDuringTheReadStopsIt)
{
    openList();
    ASSERT_TRUE(ds.fetching());
    ds.close();
    EXPECT_FALSE(ds.fetching());
    EXPECT_FALSE(tra.active()) << "the transaction of the stopped read ends";

    openList();
    ASSERT_TRUE(ds.fetching());
    ds.setSelectSql(u"select * from krotki order by id"_s);
    openList();
    EXPECT_FALSE(ds.fetching());
    ASSERT_EQ(ds.rowCount(), 2);
    // Turns of the event loop (the blocks come from a zero timer) bring
    // nothing of the old query.
    QSignalSpy appended(&ds, &fb::DataSet::rowsAppended);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(appended.size(), 0);
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.value(1, 1).toString(), u"lista"_s);
}

TEST_F(DataSetBlocks, DestroyedDuringTheReadLeavesItsTransactionEnded)
{
    fb::Transaction own(&t.db());
    {
        fb::DataSet reading(&t.db(), &own);
        reading.setSelectSql(u"select * from dlugi"_s);
        own.start();
        reading.openInBlocks(kFirst, true);
        ASSERT_TRUE(reading.fetching());
    }
    EXPECT_FALSE(own.active());
}

TEST_F(DataSetBlocks, AShortListIsReadWholeAndItsTransactionEnded)
{
    ds.setSelectSql(u"select * from krotki"_s);
    QSignalSpy finished(&ds, &fb::DataSet::fetchFinished);
    openList();
    EXPECT_FALSE(ds.fetching());
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_FALSE(tra.active());
    EXPECT_EQ(finished.size(), 0) << "no read ran in the background";
}

// Every kind of column a list stores, past many times the room its columns
// start with: each row read back as it was written once the read is over and
// the columns are cut to size.
TEST_F(DataSetBlocks, EveryKindOfColumnKeepsEachRowThroughTheGrowthOfItsColumns)
{
    ASSERT_NO_FATAL_FAILURE(
        readTable(u"rodzaje"_s,
                  u"s smallint, b bigint, f float, d double precision, dt date, ts timestamp, c char(5), "
                  "v varchar(10), l boolean, n numeric(9,2)"_s,
                  u"iif(mod(:i, 5) = 0, null, mod(:i, 1000)), :i * 1000000000, :i / 4e0, :i / 8e0, "
                  "date '2020-01-01' + :i, timestamp '2020-01-01 06:00:00' + :i, "
                  "iif(mod(:i, 3) = 0, null, 'c' || mod(:i, 100)), 'v' || :i, mod(:i, 2) = 0, :i + 0.25"_s));
    const QDate start(2020, 1, 1);
    for (int row = 0; row < kTotal; ++row) {
        const int i = row + 1;
        SCOPED_TRACE(i);
        const QVariant s = ds.value(row, 1);
        if (i % 5 == 0)
            ASSERT_FALSE(s.isValid());
        else
            ASSERT_EQ(s.toInt(), i % 1000);
        ASSERT_EQ(ds.value(row, 2).toLongLong(), qint64(i) * 1'000'000'000);
        ASSERT_EQ(ds.value(row, 3).toDouble(), i / 4.0);
        ASSERT_EQ(ds.value(row, 4).toDouble(), i / 8.0);
        ASSERT_EQ(ds.value(row, 5).toDate(), start.addDays(i));
        ASSERT_EQ(ds.value(row, 6).toDateTime(), QDateTime(start.addDays(i), QTime(6, 0)));
        const QVariant c = ds.value(row, 7);
        if (i % 3 == 0)
            ASSERT_FALSE(c.isValid());
        else
            ASSERT_EQ(c.toString(), u"c"_s + QString::number(i % 100)) << "a CHAR without its padding";
        ASSERT_EQ(ds.value(row, 8).toString(), u"v"_s + QString::number(i));
        ASSERT_EQ(ds.value(row, 9).toBool(), i % 2 == 0);
        ASSERT_EQ(ds.value(row, 10).toDouble(), i + 0.25);
    }
}

// Columns that hold nothing but zeros, empty texts or nulls over a long run
// of rows, and then values: every row reads back as written, an empty text
// or memo apart from null.
TEST_F(DataSetBlocks, LongRunsOfEmptyValuesReadBackAsWrittenBeforeAndAfterTheFirstValue)
{
    ASSERT_NO_FATAL_FAILURE(readTable(
        u"puste"_s, u"z integer, v varchar(10), n integer, e varchar(10), nn integer, m blob sub_type text"_s,
        u"iif(:i > 15000, :i, 0), iif(:i > 15000, 'v' || :i, iif(mod(:i, 2) = 0, '', null)), "
        "iif(:i = 19999, 7, null), '', null, "
        "iif(:i > 15000, 'm' || :i, iif(mod(:i, 2) = 0, '', null))"_s));
    for (int row = 0; row < kTotal; ++row) {
        const int i = row + 1;
        SCOPED_TRACE(i);
        const QVariant z = ds.value(row, 1);
        ASSERT_TRUE(z.isValid());
        ASSERT_EQ(z.toInt(), i > 15000 ? i : 0);
        const QVariant v = ds.value(row, 2);
        ASSERT_EQ(v.isValid(), i > 15000 || i % 2 == 0);
        ASSERT_EQ(v.toString(), i > 15000 ? u"v"_s + QString::number(i) : QString());
        const QVariant n = ds.value(row, 3);
        ASSERT_EQ(n.isValid(), i == 19999);
        ASSERT_EQ(n.toInt(), i == 19999 ? 7 : 0);
        const QVariant e = ds.value(row, 4);
        ASSERT_TRUE(e.isValid());
        ASSERT_TRUE(e.toString().isEmpty());
        ASSERT_FALSE(ds.value(row, 5).isValid());
        const QVariant m = ds.value(row, 6);
        ASSERT_EQ(m.isValid(), i > 15000 || i % 2 == 0);
        ASSERT_EQ(m.toString(), i > 15000 ? u"m"_s + QString::number(i) : QString());
    }
}
