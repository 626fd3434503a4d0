// A list's statement is prepared once per connection and kept for its next
// opens: each open still reads the rows as they are then, two lists of one
// statement read at once, and a new connection prepares anew.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 3000;
constexpr int kFirst = 100;
constexpr int kWait = 60'000; // ms

class PreparedStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), uR"(
create table lista (id integer not null primary key, grupa integer);
set term ^;
execute block as
  declare i integer = 1;
begin
  while (i <= 3000) do
  begin
    insert into lista values (:i, mod(:i, 3));
    i = i + 1;
  end
end^
set term ;^
)"_s);
    }

    // The rows of group g, read whole by an open in blocks in a read of its own.
    static int readGroup(fb::DataSet& ds, fb::Transaction& tra, int g)
    {
        ds.setSelectSql(u"select id from lista where grupa = :g order by id"_s);
        ds.setParam(u"g"_s, g);
        tra.start();
        ds.openInBlocks(kFirst, true);
        if (!QTest::qWaitFor([&ds] { return !ds.fetching(); }, kWait)) return -1;
        return ds.rowCount();
    }

    TempDatabase t;
};

} // namespace

TEST_F(PreparedStatements, EachOpenReadsTheRowsAsTheyAreThen)
{
    fb::Transaction tra(&t.db());
    fb::DataSet ds(&t.db(), &tra);
    EXPECT_EQ(readGroup(ds, tra, 0), kRows / 3);
    ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"insert into lista values (5000, 0)"_s));
    EXPECT_EQ(readGroup(ds, tra, 0), kRows / 3 + 1) << "a row saved since the last open";
    EXPECT_EQ(ds.value(ds.rowCount() - 1, 0).toInt(), 5000);
    EXPECT_EQ(readGroup(ds, tra, 1), kRows / 3) << "the parameters of this open";
    EXPECT_EQ(ds.value(0, 0).toInt(), 1);
}

TEST_F(PreparedStatements, TwoListsOfOneStatementReadAtOnce)
{
    fb::Transaction tra1(&t.db()), tra2(&t.db());
    fb::DataSet first(&t.db(), &tra1), second(&t.db(), &tra2);
    first.setSelectSql(u"select id from lista order by id"_s);
    second.setSelectSql(first.selectSql());
    tra1.start();
    first.openInBlocks(kFirst, true);
    tra2.start();
    second.openInBlocks(kFirst, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.fetching() && !second.fetching(); }, kWait));
    EXPECT_EQ(first.rowCount(), kRows);
    EXPECT_EQ(second.rowCount(), kRows);
}

TEST_F(PreparedStatements, ANewConnectionPreparesAnew)
{
    fb::Transaction tra(&t.db());
    fb::DataSet ds(&t.db(), &tra);
    EXPECT_EQ(readGroup(ds, tra, 2), kRows / 3);
    ds.close();
    t.db().disconnect();
    t.db().connect();
    EXPECT_EQ(readGroup(ds, tra, 2), kRows / 3);
}

TEST_F(PreparedStatements, AConnectionKeepsOnlyTheLatestFewTexts)
{
    fb::Transaction tra(&t.db());
    fb::DataSet ds(&t.db(), &tra);
    // Each filter of a list is a text of its own.
    for (int filter = 1; filter <= 60; ++filter) {
        ds.setSelectSql(u"select id from lista where id <= %1"_s.arg(filter));
        tra.start();
        ds.openInBlocks(kFirst, true);
        ASSERT_TRUE(QTest::qWaitFor([&ds] { return !ds.fetching(); }, kWait));
        ASSERT_EQ(ds.rowCount(), filter);
    }
    const auto kept = TempDatabase::rows(t.db(), u"select count(*) from mon$statements "
                                                 "where mon$attachment_id = current_connection"_s);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_LE(kept[0].toInt(), 20) << "statements still prepared on the server";
}
