#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void exec(fb::Database& db, const QString& sql, const QVariantList& params = {})
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.execute();
    tra.commit();
}

} // namespace

TEST(FbAccess, SchemaMakesTheStructureNumberRow)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    tra.start();
    q.setSql(u"select id, key1 from kp_sys where id = :id"_s);
    q.setParam(0, 1);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(u"KEY1"_s).toInt(), 10);
}

TEST(FbAccess, TypedValuesRoundTrip)
{
    TempDatabase t;
    exec(t.db(), u"create table t (id integer not null primary key, ts timestamp, sm smallint, "
                 "tx varchar(200), nu numeric(15,2), bi bigint, d date, tm time, fl double precision, "
                 "b boolean, mb blob sub_type text, bb blob sub_type binary, ch char(5))"_s);
    const QDateTime ts(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
    const QByteArray binary("\x00\x01\xFF\x10", 4);
    exec(t.db(), u"insert into t values (:id, :ts, :sm, :tx, :nu, :bi, :d, :tm, :fl, :b, :mb, :bb, :ch)"_s,
         {1, ts, 7, u"Zażółć gęślą jaźń"_s, 1234.56, Q_INT64_C(9000000000), QDate(2024, 2, 29),
          QTime(23, 59, 58), 2.5, true, u"długi tekst ąę"_s, binary, u"ab"_s});
    exec(t.db(), u"insert into t (id) values (2)"_s);

    fb::Transaction tra(&t.db());
    fb::DataSet ds(&t.db(), &tra);
    tra.start();
    ds.setSelectSql(u"select * from t order by id"_s);
    ds.open();
    ASSERT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"ts"_s)).toDateTime(), ts);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"sm"_s)).toInt(), 7);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"tx"_s)).toString(), u"Zażółć gęślą jaźń"_s);
    EXPECT_DOUBLE_EQ(ds.value(0, ds.fieldIndex(u"nu"_s)).toDouble(), 1234.56);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"bi"_s)).toLongLong(), Q_INT64_C(9000000000));
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"d"_s)).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"tm"_s)).toTime(), QTime(23, 59, 58));
    EXPECT_DOUBLE_EQ(ds.value(0, ds.fieldIndex(u"fl"_s)).toDouble(), 2.5);
    EXPECT_TRUE(ds.value(0, ds.fieldIndex(u"b"_s)).toBool());
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"mb"_s)).toString(), u"długi tekst ąę"_s);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"bb"_s)).toByteArray(), binary);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"ch"_s)).toString(), u"ab"_s);
    for (int c = 1; c < ds.fieldCount(); ++c)
        EXPECT_FALSE(ds.value(1, c).isValid()) << c;
    EXPECT_EQ(ds.fieldDef(ds.fieldIndex(u"nu"_s)).type, fb::FieldType::Numeric);
    EXPECT_EQ(ds.fieldDef(ds.fieldIndex(u"nu"_s)).scale, 2);
    EXPECT_EQ(ds.fieldDef(ds.fieldIndex(u"tx"_s)).size, 200);
}

TEST(FbAccess, QueryWithAnOpenCursorOutlivesAReconnection)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    tra.start();
    q.setSql(u"select key1 from kp_sys where id = 1"_s);
    q.execute();
    ASSERT_FALSE(q.eof());

    // The reconnection takes the open transaction and cursor along with the
    // old attachment; the objects carry on with the new one.
    t.db().connect();
    EXPECT_FALSE(tra.active());
    tra.start();
    q.execute();
    EXPECT_EQ(q.value(0).toInt(), 10);
    t.db().disconnect();
}
