#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// An exact numeric must read as the double nearest its decimal, so that it
// compares equal to the same number typed in and prints without a tail.
TEST(FbNumeric, ReadsAsTheNearestDoubleThroughQueryAndDataSet)
{
    TempDatabase t;
    // Stored as SMALLINT, INTEGER and BIGINT with their scales.
    fb::RunScript(t.db(), uR"(
create table amounts (id integer not null primary key, n4 numeric(4,1), n9 numeric(9,3), n15 numeric(15,2));
insert into amounts values (1, 0.3, 1.001, 1234567.89);
insert into amounts values (2, -12.7, -0.007, 0.07);
insert into amounts values (3, 999.9, 123456.789, -9876543210.11);
)"_s);
    const struct {
        int row;
        int column;
        double value;
        QString text;
    } cases[] = {
        {0, 1, 0.3, u"0.3"_s},
        {0, 2, 1.001, u"1.001"_s},
        {0, 3, 1234567.89, u"1234567.89"_s},
        {1, 1, -12.7, u"-12.7"_s},
        {1, 2, -0.007, u"-0.007"_s},
        {1, 3, 0.07, u"0.07"_s},
        {2, 1, 999.9, u"999.9"_s},
        {2, 2, 123456.789, u"123456.789"_s},
        {2, 3, -9876543210.11, u"-9876543210.11"_s},
    };

    fb::Transaction tra(&t.db());
    tra.start();
    fb::DataSet ds(&t.db(), &tra);
    ds.setSelectSql(u"select * from amounts order by id"_s);
    ds.open();
    fb::Query q(&t.db(), &tra);
    q.setSql(u"select * from amounts order by id"_s);
    q.execute();
    for (const auto& c : cases) {
        EXPECT_EQ(ds.value(c.row, c.column).toDouble(), c.value) << qPrintable(c.text);
        EXPECT_EQ(ds.value(c.row, c.column).toString(), c.text);
    }
    for (int row = 0; !q.eof(); ++row, q.next())
        for (const auto& c : cases) {
            if (c.row != row) continue;
            EXPECT_EQ(q.value(c.column).toDouble(), c.value) << qPrintable(c.text);
        }
    EXPECT_TRUE(ds.locate(u"n15"_s, 0.07));
    EXPECT_EQ(ds.recNo(), 1);
}
