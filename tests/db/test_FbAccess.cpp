/*
 * Checks the database access classes against a real Firebird database: queries, datasets,
 * transactions, error kinds and the conversion of values in both directions. The tests make a
 * TempDatabase first, attach a transaction to it, and run queries or open datasets once that
 * transaction is started. The exec helper wraps this sequence for single statements and commits,
 * so later reads in another transaction see the result. The tests on daylight saving share one
 * rule: a timestamp is a clock reading, and must stay the same even where the local clock skips or
 * repeats it.
 */
#include "DaylightSaving.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "WallClock.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs one statement in a transaction of its own; the first value it gives
// (a RETURNING clause's), if any.
QVariant exec(fb::Database& db, const QString& sql, const QVariantList& params = {})
{
    // The transaction is declared before the query that uses it, so the query is destroyed first.
    // An error leaves the function before the commit, and deleteKind below relies on it reaching
    // the caller.
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.execute();
    // execute() already stands on the first row, so no next() is needed. The value is taken before
    // the commit, while the cursor's transaction is still open; without a row the result is an
    // invalid QVariant.
    const QVariant first = q.eof() ? QVariant() : q.value(0);
    tra.commit();
    return first;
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

// The tests' databases are thrown away, so they skip the wait for the disk;
// a database the program makes keeps every page written before a commit returns.
TEST(FbAccess, OnlyThrowawayDatabasesAreMadeWithoutForcedWrites)
{
    // Firebird's monitoring table gives 1 when the database writes its pages through to the disk
    // and 0 when it does not.
    const QString forced = QStringLiteral("select mon$forced_writes from mon$database");
    TempDatabase t;
    EXPECT_EQ(TempDatabase::firstValue(t.db(), forced), 0);

    QTemporaryDir dir;
    // Made through fb::Database directly and not by TempDatabase, so it shows what the plain
    // create() sets. The folder is declared first and so outlives the database object that has its
    // file in it.
    fb::Database made(TempDatabase::params());
    made.setDatabaseName(dir.filePath(QStringLiteral("made.fdb")));
    made.create();
    EXPECT_EQ(TempDatabase::firstValue(made, forced), 1);
}

TEST(FbAccess, DictionaryEntriesGetTheirIdAndAnOwnerOfEntriesStays)
{
    TempDatabase t;
    const QString insert = u"insert into kp_dict (typ, kod, fraza, uwagi, kolor, id_o) "
                           "values (:typ, :kod, :fraza, :uwagi, 0, :id_o) returning id"_s;
    const int upper = exec(t.db(), insert, {16, u"MECH"_s, u"Mechaniczne"_s, QVariant(), QVariant()}).toInt();
    const int unused = exec(t.db(), insert, {16, u"EL"_s, u"Elektryczne"_s, QVariant(), QVariant()}).toInt();
    // The last parameter stores the first entry's id in ID_O, which makes that entry the owner of
    // this one; the other two pass null there and have no owner.
    const int lower =
        exec(t.db(), insert, {1, u"ŁOŻ"_s, u"Zatarte łożysko"_s, u"wymiana co rok"_s, upper}).toInt();
    EXPECT_GT(upper, 0);
    EXPECT_EQ(QSet<int>({upper, unused, lower}).size(), 3);
    EXPECT_EQ(exec(t.db(), u"select fraza from kp_dict where id_o = :id"_s, {upper}), u"Zatarte łożysko"_s);

    // Gives nullopt for a delete that went through and the error's kind for one the database
    // refused; exceptions of other types are not caught.
    const auto deleteKind = [&](int id) -> std::optional<fb::ErrorKind> {
        try {
            exec(t.db(), u"delete from kp_dict where id = :id"_s, {id});
            return std::nullopt;
        } catch (const fb::DbError& e) {
            return e.kind();
        }
    };
    // The owner is refused while an entry still names it, and the count of 3 shows that nothing
    // was lost. Once the lower entry is deleted, the same call for the owner succeeds, so the
    // order of these calls matters.
    EXPECT_EQ(deleteKind(upper), fb::ErrorKind::ForeignKey);
    EXPECT_EQ(exec(t.db(), u"select count(*) from kp_dict"_s), 3);
    EXPECT_EQ(deleteKind(unused), std::nullopt);
    EXPECT_EQ(deleteKind(lower), std::nullopt);
    EXPECT_EQ(deleteKind(upper), std::nullopt);
    EXPECT_EQ(exec(t.db(), u"select count(*) from kp_dict"_s), 0);
}

TEST(FbAccess, TypedValuesRoundTrip)
{
    TempDatabase t;
    exec(t.db(), u"create table t (id integer not null primary key, ts timestamp, sm smallint, "
                 "tx varchar(200), nu numeric(15,2), bi bigint, d date, tm time, fl double precision, "
                 "b boolean, mb blob sub_type text, bb blob sub_type binary, ch char(5))"_s);
    const QDateTime ts = WallClock(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
    // The length is given because the data starts with a zero byte; without it the constructor
    // would take the text to end there and the array would be empty.
    const QByteArray binary("\x00\x01\xFF\x10", 4);
    exec(t.db(), u"insert into t values (:id, :ts, :sm, :tx, :nu, :bi, :d, :tm, :fl, :b, :mb, :bb, :ch)"_s,
         {1, ts, 7, u"Zażółć gęślą jaźń"_s, 1234.56, Q_INT64_C(9000000000), QDate(2024, 2, 29),
          QTime(23, 59, 58), 2.5, true, u"długi tekst ąę"_s, binary, u"ab"_s});
    // Only the key is given, so every other column is null for the check of null values below.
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
    // Firebird pads a CHAR(5) with blanks to its full length; the value is expected back without
    // them.
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"ch"_s)).toString(), u"ab"_s);
    // Starts at 1 because column 0 is the key. A null of any of these types must give an invalid
    // QVariant and not a 0 or an empty text.
    for (int c = 1; c < ds.fieldCount(); ++c)
        EXPECT_FALSE(ds.value(1, c).isValid()) << c;
    EXPECT_EQ(ds.fieldDef(ds.fieldIndex(u"nu"_s)).type, fb::FieldType::Numeric);
    // The scale is the number of decimals as a positive 2, as in numeric(15,2).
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
    // The transaction must know that it ended with the old attachment; it is started again before
    // the query runs. The query keeps its text, so execute() works without another setSql().
    EXPECT_FALSE(tra.active());
    tra.start();
    q.execute();
    EXPECT_EQ(q.value(0).toInt(), 10);
    t.db().disconnect();
}

using DaylightSavingTimestamps = InWarsaw;

TEST_F(DaylightSavingTimestamps, WrittenAndReadBackKeepTheClockReading)
{
    TempDatabase t;
    exec(t.db(), u"create table t (id integer not null primary key, ts timestamp)"_s);
    int id = 0;
    // Each reading is stored twice: an odd id holds it as a bound date and time, an even id as
    // text that the server converts. Both ways must put the same reading into the table.
    for (const AwkwardReading& r : kAwkwardReadings) {
        exec(t.db(), u"insert into t values (:id, :ts)"_s, {++id, WallClock(r.date, r.time)});
        exec(t.db(), u"insert into t values (:id, cast(:ts as timestamp))"_s,
             {++id, r.date.toString(HouseDateFormat) + u' ' + r.time.toString(HouseTimeFormat)});
    }
    const QString sql = u"select id, ts, cast(ts as varchar(24)) from t order by id"_s;
    // What the server holds, and what a query and a dataset read from it.
    auto check = [](const QVariant& id, const QVariant& ts, const QVariant& stored) {
        // Two ids belong to one reading: 1 and 2 give index 0, 3 and 4 give index 1.
        const AwkwardReading& r = kAwkwardReadings[(id.toInt() - 1) / 2];
        SCOPED_TRACE(r.what);
        // Compared as text made by the server, so an error in writing cannot be hidden by an
        // opposite error in reading.
        EXPECT_EQ(stored.toString(), r.date.toString(HouseDateFormat) + u" 02:30:00.0000"_s);
        EXPECT_EQ(ts.typeId(), QMetaType::QDateTime);
        const QDateTime dt = ts.toDateTime();
        EXPECT_TRUE(dt.isValid());
        EXPECT_EQ(dt.date(), r.date);
        EXPECT_EQ(dt.time(), r.time);
    };

    fb::Transaction tra(&t.db());
    tra.start();
    fb::Query q(&t.db(), &tra);
    q.setSql(sql);
    q.execute();
    int rows = 0;
    for (; !q.eof(); q.next(), ++rows)
        check(q.value(0), q.value(1), q.value(2));
    EXPECT_EQ(rows, 4);

    fb::DataSet ds(&t.db(), &tra);
    ds.setSelectSql(sql);
    ds.open();
    ASSERT_EQ(ds.rowCount(), 4);
    for (int row = 0; row < ds.rowCount(); ++row) {
        check(ds.value(row, 0), ds.value(row, 1), ds.value(row, 2));
        // field() reads from the current record, which setRecNo() selects, while value() takes the
        // row as an argument; the two ways must agree.
        ds.setRecNo(row);
        EXPECT_EQ(ds.field(1).asDateTime(), ds.value(row, 1).toDateTime());
        EXPECT_TRUE(ds.field(1).asDateTime().isValid());
    }
}

TEST_F(DaylightSavingTimestamps, DataSetsSortAndLocateByTheClockReading)
{
    TempDatabase t;
    exec(t.db(), u"create table t (id integer not null primary key, ts timestamp)"_s);
    exec(t.db(), u"insert into t values (1, '2024-03-31 03:01:00')"_s);
    exec(t.db(), u"insert into t values (2, '2024-03-31 02:30:00')"_s);
    exec(t.db(), u"insert into t values (3, '2024-03-31 01:59:00')"_s);
    exec(t.db(), u"insert into t values (4, '2024-10-27 02:30:00')"_s);
    exec(t.db(), u"insert into t values (5, '2024-10-27 02:10:00')"_s);

    fb::Transaction tra(&t.db());
    tra.start();
    fb::DataSet ds(&t.db(), &tra);
    ds.setSelectSql(u"select id, ts from t"_s);
    ds.open();
    // Sorts by column 1, the timestamp; the select has no order by, so the order comes from the
    // dataset itself.
    ds.sort({{1}});
    QList<int> order;
    for (int row = 0; row < ds.rowCount(); ++row)
        order << ds.value(row, 0).toInt();
    // On 31 March 2024 clocks in Warsaw went from 02:00 straight to 03:00, so 02:30 did not occur.
    // It must still sort between 01:59 and 03:01, giving 3, 2, 1; in October 02:10 comes before
    // 02:30, giving 5, 4.
    EXPECT_EQ(order, (QList<int>{3, 2, 1, 5, 4}));

    EXPECT_TRUE(ds.locate(u"ts"_s, WallClock(QDate(2024, 3, 31), QTime(2, 30))));
    EXPECT_EQ(ds.field(0).asInteger(), 2);
    // This reading occurred twice in the night of 27 October; the search must match on the clock
    // reading, whichever of the two moments the value stands for.
    EXPECT_TRUE(ds.locate(u"ts"_s, WallClock(QDate(2024, 10, 27), QTime(2, 30))));
    EXPECT_EQ(ds.field(0).asInteger(), 4);
}

TEST(HouseTextsOfFields, DatesAndTimesAsText)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    tra.start();
    fb::DataSet ds(&t.db(), &tra);
    // The last column is a reading the Warsaw clock skips; its text must not be moved by an hour.
    ds.setSelectSql(u"select timestamp '2024-03-05 14:07:09', date '2024-02-29', time '23:59:58', "
                    "timestamp '2024-03-31 02:30:00' from rdb$database"_s);
    ds.open();
    EXPECT_EQ(ds.field(0).asString(), u"2024-03-05 14:07:09"_s);
    EXPECT_EQ(ds.field(1).asString(), u"2024-02-29"_s);
    EXPECT_EQ(ds.field(2).asString(), u"23:59:58"_s);
    EXPECT_EQ(ds.field(3).asString(), u"2024-03-31 02:30:00"_s);
}
