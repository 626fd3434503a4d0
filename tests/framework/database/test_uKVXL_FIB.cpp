/*
 * Exercises the query helpers that read, write and delete by table and column name, and the
 * transaction rule beneath them, against a temporary Firebird database. The fixture builds its
 * tables through the helpers themselves; tests then call them on one query and transaction, and
 * look at the result from a second connection, which sees committed work only. Many checks concern
 * what a call leaves behind: a plain read keeps its transaction open with the query on the row, a
 * write ends it, and the next operation first rolls back what is still open. Failures are told
 * apart by return value, recorded message or exception. The remaining tests cover text and colour
 * helpers, the single retry after a lost connection, and dates under daylight saving.
 */
#include "DaylightSaving.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "RowHolder.h"
#include "TempDatabase.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "util/uKVXL.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Polish letters in the name make each comparison with it a check of the character conversion too.
const QString kBolt = u"Śruba M8 żółta"_s;

} // namespace

// Row 1 of towar has values in all but its blobs and is referenced by row 10 of ruch; row 2 holds
// nothing but its key. Tests for nulls, missing values and foreign keys build on these three rows.
class QueryHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString setup[] = {
            u"create table towar (id integer not null primary key, nazwa varchar(60), ilosc integer, "
            "cena float, kiedy timestamp, dzien date, godzina time, flaga integer, opis blob sub_type text, "
            "dane blob sub_type binary)"_s,
            u"create table ruch (id integer not null primary key, towar_id integer references towar(id), "
            "a integer, b integer)"_s,
            u"create table pusta (id integer not null primary key)"_s,
            u"create sequence gen_test"_s,
            u"insert into towar (id, nazwa, ilosc, cena, kiedy, dzien, godzina, flaga) values "
            "(1, '"_s +
                kBolt + u"', 5, 1.25, '2024-03-05 14:07:09', '2024-02-29', '23:59:58', 0)"_s,
            u"insert into towar (id) values (2)"_s,
            u"insert into ruch (id, towar_id, a, b) values (10, 1, 3, 4)"_s,
        };
        // The order of the statements matters, as ruch refers to towar and its row needs row 1
        // there. A failure ends SetUp, and the test body is then not run.
        for (const QString& sql : setup)
            ASSERT_TRUE(fib.CommandSQL(q, sql)) << qPrintable(sql);
    }

    // The first value a statement gives on a connection of its own: what another
    // workstation sees.
    QVariant seenElsewhere(const QString& sql)
    {
        // A connection opened anew shares no transaction with the fixture, so a value found here
        // has been committed.
        const auto other = t.connectAgain();
        fb::Transaction tr(other.get());
        fb::Query oq(other.get(), &tr);
        tr.start();
        oq.setSql(sql);
        oq.execute();
        // The query stands on its first row right after execute. An invalid value means the
        // statement gave no row.
        return oq.eof() ? QVariant() : oq.value(0);
    }

    // tra and q take the address of the database, so t is declared first and outlives them.
    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::Query q{&t.db(), &tra};
    // The helper object is shared by all tests in the program, so settings changed on it would
    // carry over into the next test.
    TmyFibDataBase& fib = *myFib;
    MessageRecorder messages;
};

TEST_F(QueryHelpers, ReadsAColumnOfARowAndLeavesTheQueryOnIt)
{
    // A successful read leaves its transaction open, and value(0) below is the key, not the 5 that
    // was asked for: the select brings the id first.
    EXPECT_EQ(fib.GetInteger(q, 1, u"towar"_s, u"ilosc"_s), 5);
    EXPECT_TRUE(tra.active());
    EXPECT_EQ(q.value(0).toInt(), 1); // the caller may go on reading the row
    EXPECT_EQ(fib.GetString(q, 1, u"towar"_s, u"nazwa"_s), kBolt);
    // An integer column read as a string gives its digits.
    EXPECT_EQ(fib.GetString(q, 1, u"towar"_s, u"ilosc"_s), u"5"_s);
    EXPECT_FLOAT_EQ(fib.GetFloat(q, 1, u"towar"_s, u"cena"_s), 1.25f);
    EXPECT_EQ(fib.GetDateTime(q, 1, u"towar"_s, u"kiedy"_s).toQDateTime(),
              WallClock(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // A plain date column becomes midnight of that day.
    EXPECT_EQ(fib.GetDateTime(q, 1, u"towar"_s, u"dzien"_s), TDateTime::fromQDate(QDate(2024, 2, 29)));
    // The argument order differs between the readers: here the column comes before the table,
    // while GetString takes the table first. Both are strings, so the compiler won't notice a
    // swap.
    EXPECT_EQ(fib.GetStrOnID(q, 1, u"nazwa"_s, u"towar"_s), kBolt);
    // Takes the table, the column to read and the column to search: the ruch row with towar_id 1
    // has 3 in a.
    EXPECT_EQ(fib.GetStrOnIDEx(q, 1, u"ruch"_s, u"a"_s, u"towar_id"_s), u"3"_s);
    EXPECT_EQ(fib.FindID(q, kBolt, u"towar"_s, u"nazwa"_s), 1);
    EXPECT_EQ(fib.AllRecordInTable(q, u"towar"_s), 2);
    // A system table name contains a dollar sign and must still pass the check for plain
    // identifiers.
    EXPECT_EQ(fib.AllRecordInTable(q, u"RDB$DATABASE"_s), 1);
    EXPECT_TRUE(fib.IsIDinTable(q, 2, u"towar"_s));
    EXPECT_TRUE(fib.IsIntInTable(q, 1, u"ruch"_s, u"towar_id"_s));
    EXPECT_TRUE(fib.IsTxtInTable(q, u"towar"_s, kBolt, u"nazwa"_s));
    // The row has a = 3 and b = 4. The swapped pair has to fail, which shows that the values
    // aren't mixed up between the columns.
    EXPECT_TRUE(fib.IsIdAndIdInTable(q, 3, 4, u"ruch"_s, u"a"_s, u"b"_s));
    EXPECT_FALSE(fib.IsIdAndIdInTable(q, 4, 3, u"ruch"_s, u"a"_s, u"b"_s));
}

TEST_F(QueryHelpers, MissingRowsTablesAndNullsGiveTheFailureValues)
{
    const QString none = u"brak"_s;
    // GetInteger returns -1 when it finds no row or can't read, but 0 for a null. FindID separates
    // the two cases: 0 when nothing matches and -1 when the statement fails. Strings, floats and
    // dates fall back to empty or zero, so there a missing row looks like a null.
    const struct {
        const char* what;
        std::function<QVariant()> read;
        QVariant expected;
    } cases[] = {
        {"integer, no row", [&] { return QVariant(fib.GetInteger(q, 99, u"towar"_s, u"ilosc"_s)); }, -1},
        {"integer, no table", [&] { return QVariant(fib.GetInteger(q, 1, none, u"ilosc"_s)); }, -1},
        {"integer, no column", [&] { return QVariant(fib.GetInteger(q, 1, u"towar"_s, none)); }, -1},
        {"integer, null", [&] { return QVariant(fib.GetInteger(q, 2, u"towar"_s, u"ilosc"_s)); }, 0},
        {"string, no row", [&] { return QVariant(fib.GetString(q, 99, u"towar"_s, u"nazwa"_s)); }, u""_s},
        {"string, null", [&] { return QVariant(fib.GetString(q, 2, u"towar"_s, u"nazwa"_s)); }, u""_s},
        {"float, no row", [&] { return QVariant(fib.GetFloat(q, 99, u"towar"_s, u"cena"_s)); }, 0.0f},
        {"date, no row", [&] { return QVariant(fib.GetDateTime(q, 99, u"towar"_s, u"kiedy"_s).days()); },
         0.0},
        {"date, null", [&] { return QVariant(fib.GetDateTime(q, 2, u"towar"_s, u"kiedy"_s).days()); }, 0.0},
        {"find, no row", [&] { return QVariant(fib.FindID(q, none, u"towar"_s, u"nazwa"_s)); }, 0},
        {"find, no table", [&] { return QVariant(fib.FindID(q, none, none, u"nazwa"_s)); }, -1},
        {"count, no table", [&] { return QVariant(fib.AllRecordInTable(q, none)); }, -1},
        {"id, no table", [&] { return QVariant(fib.IsIDinTable(q, 1, none)); }, false},
        {"generator, none", [&] { return QVariant(fib.GetGenerator(q, none, 1)); }, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.what;
    // Failed reads stay silent; the return value is the sole sign.
    EXPECT_TRUE(messages.shown.empty());

    // A missing row is a read that ran; a missing table is an error, rolled back.
    fib.GetInteger(q, 99, u"towar"_s, u"ilosc"_s);
    EXPECT_TRUE(tra.active());
    fib.GetInteger(q, 1, none, u"ilosc"_s);
    EXPECT_FALSE(tra.active());
}

TEST_F(QueryHelpers, RaisingReadsLetErrorsReachTheCallerWithTheTransactionOpen)
{
    // The maximum of an empty table is null and has to come back as 0.
    EXPECT_EQ(fib.GetMaxId(q, u"pusta"_s), 0);
    // Two different ids, so the 7 must be the largest and not just some row.
    ASSERT_TRUE(fib.CommandSQL(
        q, u"insert into pusta (id) select 7 from rdb$database union select 3 from rdb$database"_s));
    EXPECT_EQ(fib.GetMaxId(q, u"pusta"_s), 7);

    // Unlike GetInteger, these readers pass the error on, and they don't roll back before doing
    // so.
    EXPECT_THROW(fib.GetMaxId(q, u"brak"_s), fb::DbError);
    EXPECT_TRUE(tra.active());
    EXPECT_THROW(fib.GetStrOnID(q, 1, u"nazwa"_s, u"brak"_s), fb::DbError);
    EXPECT_THROW(fib.GetStrOnIDEx(q, 1, u"towar"_s, u"brak"_s, u"id"_s), fb::DbError);
    EXPECT_EQ(fib.GetInteger(q, 1, u"towar"_s, u"ilosc"_s), 5); // the next operation ends it
}

TEST_F(QueryHelpers, WritesAreCommitted)
{
    const QDateTime when = WallClock(QDate(2025, 1, 2), QTime(3, 4, 5));
    // The cases run in order on the same rows and depend on it: "string on id" finds row 1 by the
    // 42 from the first case, and "insert ints" needs towar row 3 from "insert string" for its
    // foreign key. In "command id id" the values go to the parameters as they appear, 9 to :a and
    // 10 to :id.
    const struct {
        const char* what;
        std::function<bool()> write;
        QString check;
        QVariant expected;
    } cases[] = {
        {"int", [&] { return fib.UpdateInt(q, 1, u"towar"_s, u"ilosc"_s, 42); },
         u"select ilosc from towar where id = 1"_s, 42},
        {"float", [&] { return fib.UpdateFloat(q, 1, 2.5f, u"towar"_s, u"cena"_s); },
         u"select cena from towar where id = 1"_s, 2.5},
        {"time", [&] { return fib.UpdateTime(q, 1, u"towar"_s, u"kiedy"_s, TDateTime::fromQDateTime(when)); },
         u"select kiedy from towar where id = 1"_s, when},
        {"string", [&] { return fib.UpdateString(q, 2, u"Łożysko"_s, u"towar"_s, u"nazwa"_s); },
         u"select nazwa from towar where id = 2"_s, u"Łożysko"_s},
        {"string on id", // row 1 has ilosc 42 by now
         [&] { return fib.UpdateStringOnId(q, 42, u"Nakrętka"_s, u"towar"_s, u"nazwa"_s, u"ilosc"_s); },
         u"select id from towar where nazwa = 'Nakrętka'"_s, 1},
        {"insert string",
         [&] { return fib.InsertStringAndInteger(q, 3, u"Podkładka"_s, u"towar"_s, u"nazwa"_s, u"id"_s); },
         u"select nazwa from towar where id = 3"_s, u"Podkładka"_s},
        {"insert ints",
         [&] { return fib.InsertIntegerAndInteger(q, 11, 3, u"ruch"_s, u"id"_s, u"towar_id"_s); },
         u"select towar_id from ruch where id = 11"_s, 3},
        {"command", [&] { return fib.CommandSQL(q, u"update towar set flaga = 8 where id = 2"_s); },
         u"select flaga from towar where id = 2"_s, 8},
        {"command id",
         [&] { return fib.CommandSQL_ID(q, u"update towar set flaga = 7 where id = :id"_s, 1); },
         u"select flaga from towar where id = 1"_s, 7},
        {"command id id",
         [&] { return fib.CommandSQL_ID_ID(q, u"update ruch set a = :a where id = :id"_s, 9, 10); },
         u"select a from ruch where id = 10"_s, 9},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.write()) << c.what;
        // The write must have ended its transaction, and the look from another connection shows
        // that it ended with a commit and not a rollback.
        EXPECT_FALSE(tra.active()) << c.what;
        EXPECT_EQ(seenElsewhere(c.check), c.expected) << c.what;
    }
}

TEST_F(QueryHelpers, AFailedWriteIsRolledBackAndReportedAsFailed)
{
    // Row 10 of ruch exists since SetUp.
    EXPECT_FALSE(fib.InsertIntegerAndInteger(q, 10, 1, u"ruch"_s, u"id"_s, u"towar_id"_s)); // duplicate key
    EXPECT_FALSE(tra.active());
    EXPECT_FALSE(fib.UpdateInt(q, 1, u"towar"_s, u"brak"_s, 1));
    EXPECT_FALSE(fib.CommandSQL(q, u"update brak set x = 1"_s));
    EXPECT_FALSE(fib.CommandSQL_ID(q, u"update towar set flaga = 1"_s, 1)); // no parameter to take the value
    // Both rows of a failing statement are undone, not just the one that failed.
    EXPECT_FALSE(fib.CommandSQL(q, u"insert into pusta (id) select 5 from rdb$database union all "
                                   "select 5 from rdb$database"_s));
    // union all keeps both fives, so the statement inserts one row before the second violates the
    // key. A count of 0 shows that the first was undone as well.
    EXPECT_EQ(seenElsewhere(u"select count(*) from pusta"_s), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QueryHelpers, UpdateNumWithDataWritesTodayWithoutTime)
{
    // The 9 goes to ilosc and today's date, at midnight, to kiedy, in a single call.
    ASSERT_TRUE(fib.UpdateNumWithData(q, 1, 9, u"towar"_s, u"ilosc"_s, u"kiedy"_s));
    EXPECT_EQ(seenElsewhere(u"select ilosc from towar where id = 1"_s), 9);
    EXPECT_EQ(seenElsewhere(u"select kiedy from towar where id = 1"_s).toDateTime(),
              WallClock(QDate::currentDate(), QTime(0, 0)));
}

TEST_F(QueryHelpers, InverseValueTurnsZeroIntoOneAndAnythingElseIntoZero)
{
    // Anything but 0 counts as set, also 2 and -5, so the result isn't arithmetic negation. A
    // second inversion would turn 5 into 1, not back into 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 0}, {-5, 0}};
    for (const auto& [before, after] : cases) {
        ASSERT_TRUE(fib.UpdateInt(q, 1, u"towar"_s, u"flaga"_s, before));
        EXPECT_TRUE(fib.InverseValue(q, 1, u"towar"_s, u"flaga"_s)) << before;
        EXPECT_EQ(seenElsewhere(u"select flaga from towar where id = 1"_s), after) << before;
    }
    // An update that touches no row is no SQL error, yet the helper must report it as failed.
    EXPECT_FALSE(fib.InverseValue(q, 99, u"towar"_s, u"flaga"_s));
    EXPECT_FALSE(fib.InverseValue(q, 1, u"towar"_s, u"brak"_s));
}

TEST_F(QueryHelpers, DeletingAReferencedRowShowsThePhraseOnceAndKeepsTheRow)
{
    // Row 10 of ruch points to this row, so the foreign key forbids the delete.
    EXPECT_FALSE(fib.DeleteRecords(q, 1, u"towar"_s));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_EQ(messages.shown[0].second, slang(126));
    // Guards the comparison above, which two empty texts would also satisfy.
    EXPECT_FALSE(slang(126).isEmpty());
    EXPECT_TRUE(fib.IsIDinTable(q, 1, u"towar"_s));
    EXPECT_FALSE(fib.DeleteRecordsEx(q, 1, u"towar"_s, u"id"_s));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].second, slang(126));

    // Removing the ruch row first, found by a = 3 and b = 4, takes away the reference, and the
    // same delete that was refused now succeeds.
    EXPECT_TRUE(fib.DeleteRecordsIdId(q, 3, 4, u"ruch"_s, u"a"_s, u"b"_s));
    EXPECT_TRUE(fib.DeleteRecordsEx(q, 1, u"towar"_s, u"id"_s));
    EXPECT_TRUE(fib.DeleteRecords(q, 2, u"towar"_s));
    EXPECT_EQ(seenElsewhere(u"select count(*) from towar"_s), 0);
    // Still the two messages from before: a delete that succeeds shows none.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(QueryHelpers, RowsAnotherWorkstationHoldsAreRefusedWithTheReason)
{
    const QString held = u"rekord jest właśnie zmieniany na innym stanowisku"_s;
    // Must stay in scope to the end of the test, as the conflicts below depend on row 2 being
    // held.
    const RowHolder other(t, u"update towar set nazwa = 'inna' where id = 2"_s);

    // Deletes tell the user themselves, each once.
    const std::pair<const char*, std::function<bool()>> deletes[] = {
        {"DeleteRecords", [&] { return fib.DeleteRecords(q, 2, u"towar"_s); }},
        {"DeleteRecordsEx", [&] { return fib.DeleteRecordsEx(q, 2, u"towar"_s, u"id"_s); }},
        {"DeleteRecordsIdId", [&] { return fib.DeleteRecordsIdId(q, 2, 2, u"towar"_s, u"id"_s, u"id"_s); }},
    };
    for (const auto& [what, remove] : deletes) {
        messages.shown.clear();
        EXPECT_FALSE(remove()) << what;
        ASSERT_EQ(messages.shown.size(), 1u) << what;
        // A held row is a warning, since the delete may work later, whereas a referenced row is
        // reported with Stop.
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning) << what;
        EXPECT_EQ(messages.shown[0].second, u"Wpis nie został usunięty:<br>"_s + held) << what;
    }
    EXPECT_EQ(seenElsewhere(u"select count(*) from towar where id = 2"_s), 1);

    // Other writes keep the reason for the caller, who tells.
    messages.shown.clear();
    // The update returns false and shows nothing, but leaves its error in WriteFailure.
    // ShowSaveFailure turns that into the message, so it has to be called before the next write
    // replaces the reason.
    EXPECT_FALSE(fib.UpdateInt(q, 2, u"towar"_s, u"ilosc"_s, 7));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(fib.WriteFailure());
    EXPECT_EQ(fib.WriteFailure()->kind(), fb::ErrorKind::UpdateConflict);
    fib.ShowSaveFailure();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Wpis nie został zapisany:<br>"_s + held);

    // A name that is no plain identifier is a reason too; a write that runs
    // leaves none, and then nothing is shown.
    EXPECT_FALSE(fib.UpdateInt(q, 1, u"towar;"_s, u"ilosc"_s, 7));
    ASSERT_TRUE(fib.WriteFailure());
    EXPECT_TRUE(fib.WriteFailure()->message().contains(u"towar;"_s));
    // Row 1 isn't held, so this write runs and clears the reason left by the refused name.
    EXPECT_TRUE(fib.UpdateInt(q, 1, u"towar"_s, u"ilosc"_s, 7));
    EXPECT_FALSE(fib.WriteFailure());
    // The first call stores key 2 and returns it. The second meets the same key, returns -1 and
    // leaves a unique violation as the reason.
    EXPECT_EQ(fib.InsertReturningID(q, u"insert into pusta (id) values (:id)"_s, {2}), 2);
    EXPECT_EQ(fib.InsertReturningID(q, u"insert into pusta (id) values (:id)"_s, {2}), -1);
    ASSERT_TRUE(fib.WriteFailure());
    EXPECT_EQ(fib.WriteFailure()->kind(), fb::ErrorKind::UniqueViolation);
    messages.shown.clear();
    // A successful write first, so that neither of the two calls below has a reason to show.
    fib.UpdateInt(q, 1, u"towar"_s, u"ilosc"_s, 8);
    fib.ShowSaveFailure();
    fib.ShowDeleteFailure();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QueryHelpers, AnOperationFirstEndsWhatTheTransactionStillHasOpen)
{
    // A read followed by a write on the same query.
    EXPECT_EQ(fib.GetInteger(q, 1, u"towar"_s, u"ilosc"_s), 5);
    ASSERT_TRUE(tra.active());
    EXPECT_TRUE(fib.UpdateInt(q, 1, u"towar"_s, u"ilosc"_s, 6));
    EXPECT_FALSE(tra.active());
    EXPECT_EQ(seenElsewhere(u"select ilosc from towar where id = 1"_s), 6);

    // Work the caller left uncommitted is rolled back, not committed with the write.
    tra.start();
    q.setSql(u"insert into pusta (id) values (1)"_s);
    q.execute();
    EXPECT_TRUE(fib.UpdateInt(q, 1, u"towar"_s, u"ilosc"_s, 7));
    // Zero although the write itself was committed: the left-over insert went with a rollback
    // before the update began.
    EXPECT_EQ(seenElsewhere(u"select count(*) from pusta"_s), 0);
}

TEST_F(QueryHelpers, GetGeneratorAddsTheStepAndZeroOnlyReads)
{
    // A new sequence stands at 0. A step of 0 reads without moving it, 5 gives 5, another read
    // still 5, and a step of 1 gives 6. The last call uses capitals and has to reach the same
    // sequence.
    EXPECT_EQ(fib.GetGenerator(q, u"gen_test"_s, 0), 0);
    EXPECT_EQ(fib.GetGenerator(q, u"gen_test"_s, 5), 5);
    EXPECT_EQ(fib.GetGenerator(q, u"gen_test"_s, 0), 5);
    EXPECT_EQ(fib.GetGenerator(q, u"GEN_TEST"_s, 1), 6);
}

TEST_F(QueryHelpers, InsertReturningIdGivesEachConnectionItsOwnRow)
{
    const auto other = t.connectAgain();
    fb::Transaction otherTra(other.get());
    fb::Query otherQ(other.get(), &otherTra);
    // No id is supplied, so it has to come from the database. SetUp doesn't create kp_sys; the
    // temporary database brings it along.
    const QString insert = u"insert into kp_sys (key1) values (:key1)"_s;
    QSet<int> ids;
    for (int round = 0; round < 3; ++round) {
        // The two connections take turns, with keys from 100 and from 200. An id that belonged to
        // the other connection's row would show up as a repeat or as the wrong key when read back.
        for (const auto& [query, key] : {std::pair{&q, 100 + round}, std::pair{&otherQ, 200 + round}}) {
            const int id = fib.InsertReturningID(*query, insert, {key});
            ASSERT_GT(id, 0);
            EXPECT_FALSE(ids.contains(id)) << id;
            ids.insert(id);
            EXPECT_EQ(fib.GetInteger(q, id, u"kp_sys"_s, u"key1"_s), key);
        }
    }
    EXPECT_EQ(fib.InsertReturningID(q, u"insert into brak (x) values (:x)"_s, {1}), -1);
    // Two values for one parameter are an error, and the count below shows that the first value
    // wasn't stored on its own.
    EXPECT_EQ(fib.InsertReturningID(q, u"insert into pusta (id) values (:id)"_s, {1, 2}), -1);
    EXPECT_EQ(seenElsewhere(u"select count(*) from pusta"_s), 0);
}

TEST_F(QueryHelpers, NamesThatAreNoPlainIdentifiersAreRefusedWithoutRunning)
{
    // A finished read with its transaction still open is the trap for the cases below. An
    // operation that ran would first end this transaction or put its own statement into q, so both
    // unchanged means the name was refused before reaching the database.
    ASSERT_EQ(fib.GetInteger(q, 1, u"towar"_s, u"ilosc"_s), 5);
    const QString lastSql = q.sql();
    // Each lambda compares with the failure value of its own helper, -1, an empty string or false,
    // so that refused reads the same for all of them. The bad names stand in turn for tables,
    // columns, conditions and a generator, because each of these places is built into the SQL text
    // and can't be a parameter.
    const struct {
        const char* what;
        std::function<bool()> refused;
    } cases[] = {
        {"column with a tail",
         [&] { return fib.GetInteger(q, 1, u"towar"_s, u"ilosc from towar --"_s) == -1; }},
        {"table with alias", [&] { return fib.GetString(q, 1, u"towar t"_s, u"nazwa"_s).isEmpty(); }},
        {"condition", [&] { return fib.FindID(q, u"x"_s, u"towar"_s, u"nazwa = nazwa or 1"_s) == -1; }},
        {"generator", [&] { return fib.GetGenerator(q, u"gen_test,1) + (1"_s, 0) == -1; }},
        {"semicolon", [&] { return fib.AllRecordInTable(q, u"towar;"_s) == -1; }},
        {"digit first", [&] { return !fib.IsTxtInTable(q, u"towar"_s, u"x"_s, u"1nazwa"_s); }},
        {"two columns", [&] { return !fib.UpdateInt(q, 1, u"towar"_s, u"ilosc = 0, flaga"_s, 1); }},
        {"quoted", [&] { return !fib.UpdateString(q, 1, u"x"_s, u"towar"_s, u"\"NAZWA\""_s); }},
        {"where", [&] { return !fib.DeleteRecords(q, 1, u"towar where 1=1 or id"_s); }},
        {"empty", [&] { return !fib.DeleteRecordsEx(q, 1, u"towar"_s, QString()); }},
        {"polish letter", [&] { return !fib.InsertIntegerAndInteger(q, 1, 2, u"ruch"_s, u"id"_s, u"ąb"_s); }},
        {"blob",
         [&] {
             QByteArray s;
             return !fib.GetBlob(q, 1, u"towar"_s, u"dane, opis"_s, s);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_TRUE(tra.active()) << c.what << ": nothing may have run";
        EXPECT_EQ(q.sql(), lastSql) << c.what;
    }
    // The raising readers refuse a bad name by the same error type as a failing statement, so a
    // caller needs one handler for both.
    EXPECT_THROW(fib.GetMaxId(q, u"towar where id < 0 or id"_s), fb::DbError);
    EXPECT_THROW(fib.GetStrOnID(q, 1, u"nazwa"_s, u"towar, ruch"_s), fb::DbError);
    EXPECT_THROW(fib.GetStrOnIDEx(q, 1, u"towar"_s, u"nazwa"_s, u"id=id or id"_s), fb::DbError);
    EXPECT_EQ(q.sql(), lastSql);
    // Both rows are still there, so the delete with a condition in its table name didn't run
    // either.
    EXPECT_EQ(seenElsewhere(u"select count(*) from towar"_s), 2);
}

TEST_F(QueryHelpers, SelectLeavesTheRowsOpenForTheCaller)
{
    ASSERT_TRUE(fib.SelectSQL(q, u"select id, nazwa from towar order by id"_s));
    EXPECT_TRUE(tra.active());
    // The query is on the first row as soon as the select returns; next moves to the second.
    EXPECT_EQ(q.value(1).toString(), kBolt);
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 2);

    // The dataset gets a transaction of its own, so the rows still open on q aren't touched by its
    // select.
    fb::Transaction dsTra(&t.db());
    fb::DataSet ds(&t.db(), &dsTra);
    ASSERT_TRUE(fib.SelectSQL(ds, u"select id, nazwa from towar order by id"_s));
    EXPECT_TRUE(dsTra.active());
    EXPECT_EQ(ds.rowCount(), 2);
}

TEST_F(QueryHelpers, AFailedSelectIsShownOnceAndRecorded)
{
    const QString bad = u"select x from brak"_s;
    fb::Transaction dsTra(&t.db());
    fb::DataSet ds(&t.db(), &dsTra);
    const std::pair<const char*, std::function<bool()>> forms[] = {
        {"query", [&] { return fib.SelectSQL(q, bad); }},
        {"dataset", [&] { return fib.SelectSQL(ds, bad); }},
    };
    for (const auto& [form, select] : forms) {
        // Both texts are global and would otherwise still hold the values of the previous form.
        ESQL.clear();
        EXCPT.clear();
        messages.shown.clear();
        EXPECT_FALSE(select()) << form;
        EXPECT_EQ(ESQL, bad) << form;
        // Firebird folds unquoted names to capitals, so the error names the table as BRAK though
        // the statement has it in lower case.
        EXPECT_TRUE(EXCPT.contains(u"BRAK"_s)) << form << qPrintable(EXCPT);
        ASSERT_EQ(messages.shown.size(), 1u) << form;
        EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
        EXPECT_TRUE(messages.shown[0].second.contains(u"BRAK"_s)) << form;
    }
    // Unlike a successful select, a failed one leaves no transaction open in either form.
    EXPECT_FALSE(tra.active());
    EXPECT_FALSE(dsTra.active());
}

TEST_F(QueryHelpers, HiddenSelectErrorsAreNeitherShownNorRecorded)
{
    // A separate object, because Hide_error set on the shared one would silence errors in later
    // tests.
    TmyFibDataBase quiet;
    quiet.Hide_error = true;
    // A marker that has to survive: the hidden error must not overwrite the last recorded
    // statement.
    ESQL = u"poprzednie"_s;
    EXCPT.clear();
    fb::Transaction dsTra(&t.db());
    fb::DataSet ds(&t.db(), &dsTra);

    EXPECT_FALSE(quiet.SelectSQL(q, u"select x from brak"_s));
    // The two forms differ here: the query form ends its transaction after a hidden error, the
    // dataset form leaves it open.
    EXPECT_FALSE(tra.active());
    EXPECT_FALSE(quiet.SelectSQL(ds, u"select x from brak"_s));
    EXPECT_TRUE(dsTra.active()); // left to the next operation on it
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ESQL, u"poprzednie"_s);
    EXPECT_TRUE(EXCPT.isEmpty());

    // Hiding errors doesn't hinder a good select, and the transaction left open above is no
    // obstacle to it.
    EXPECT_TRUE(quiet.SelectSQL(ds, u"select id from towar"_s));
    EXPECT_EQ(ds.rowCount(), 2);
}

TEST_F(QueryHelpers, TextLongerThanItsColumnIsAFailedCallNotAShorterValue)
{
    ASSERT_TRUE(fib.CommandSQL(
        q,
        u"create table dlugie (id integer not null primary key, v varchar(8000), b blob sub_type text)"_s));
    // 4464 is 70000 minus 65536, the length that would remain if a 70000-byte text had its size
    // cut to 16 bits. A search for the long text would then wrongly find this row.
    ASSERT_TRUE(fib.InsertStringAndInteger(q, 1, QString(4464, u'a'), u"dlugie"_s, u"v"_s, u"id"_s));
    ASSERT_TRUE(fib.InsertStringAndInteger(q, 2, u"stare"_s, u"dlugie"_s, u"v"_s, u"id"_s));

    const QString tooLong(70000, u'a');
    EXPECT_FALSE(fib.UpdateString(q, 2, tooLong, u"dlugie"_s, u"v"_s));
    // The old value must be intact, neither shortened nor emptied by the failed update.
    EXPECT_EQ(fib.GetString(q, 2, u"dlugie"_s, u"v"_s), u"stare"_s);
    // The over-long search value makes the call fail, so the answer is -1 and not the 0 of a
    // search without a match.
    EXPECT_EQ(fib.FindID(q, tooLong, u"dlugie"_s, u"v"_s), -1); // not row 1, which holds its beginning

    // A varchar(8000) holds 8000 characters, twice as many bytes here; a text blob holds any length.
    const QString polish(8000, u'ż');
    EXPECT_TRUE(fib.UpdateString(q, 2, polish, u"dlugie"_s, u"v"_s));
    EXPECT_EQ(fib.GetString(q, 2, u"dlugie"_s, u"v"_s), polish);
    EXPECT_EQ(fib.FindID(q, polish, u"dlugie"_s, u"v"_s), 2);
    // The same 70000 characters that the varchar refused are accepted by the blob column.
    EXPECT_TRUE(fib.UpdateString(q, 2, tooLong, u"dlugie"_s, u"b"_s));
    EXPECT_EQ(fib.GetString(q, 2, u"dlugie"_s, u"b"_s), tooLong);
}

TEST_F(QueryHelpers, BlobsRoundTrip)
{
    QByteArray binary;
    // Steps of 7 modulo 256 go through all byte values, zero included, so a conversion to text or
    // a stop at a zero byte would show.
    for (int i = 0; i < 70000; ++i) // more than one segment
        binary.append(char(i * 7 % 256));
    ASSERT_TRUE(fib.UpdateBlob(q, 1, u"towar"_s, u"dane"_s, binary));
    QByteArray read;
    ASSERT_TRUE(fib.GetBlob(q, 1, u"towar"_s, u"dane"_s, read));
    EXPECT_EQ(read, binary);

    const QString text = u"Zażółć gęślą jaźń\nŁÓDŹ"_s;
    // A text blob is written as encoded bytes. GetBlob returns these bytes unchanged, while
    // GetString decodes them into the original text.
    ASSERT_TRUE(fib.UpdateBlob(q, 1, u"towar"_s, u"opis"_s, text.toUtf8()));
    ASSERT_TRUE(fib.GetBlob(q, 1, u"towar"_s, u"opis"_s, read));
    EXPECT_EQ(read, text.toUtf8());
    EXPECT_EQ(fib.GetString(q, 1, u"towar"_s, u"opis"_s), text);

    ASSERT_TRUE(fib.UpdateBlobRTF(q, 2, u"towar"_s, u"opis"_s, {u"{\\rtf1 Żółw"_s, u"}"_s}));
    // Each line of the list is followed by a line feed, the last one too.
    EXPECT_EQ(fib.GetString(q, 2, u"towar"_s, u"opis"_s), u"{\\rtf1 Żółw\n}\n"_s);

    ASSERT_TRUE(fib.UpdateBlob(q, 1, u"towar"_s, u"dane"_s, QByteArray()));
    // The old content shows who writes to the buffer: an empty blob is a successful read that
    // clears it, whereas a missing row returns false and leaves it as it was.
    read = "stare";
    EXPECT_TRUE(fib.GetBlob(q, 1, u"towar"_s, u"dane"_s, read));
    EXPECT_TRUE(read.isEmpty());
    read = "stare";
    EXPECT_FALSE(fib.GetBlob(q, 99, u"towar"_s, u"dane"_s, read));
    EXPECT_EQ(read, "stare");
}

TEST_F(QueryHelpers, TextBlobsKeepTheirBytesAndAWin1250ConnectionRefusesWhatItLacks)
{
    // Code-page bytes an older installation left in a text blob of no
    // character set are no UTF-8: they come back as they are, not as stand-ins.
    ASSERT_TRUE(fib.CommandSQL(
        q,
        u"create table stare (id integer not null primary key, t blob sub_type text character set none)"_s));
    ASSERT_TRUE(fib.CommandSQL(q, u"insert into stare (id) values (1)"_s));
    // The literal is split because d is a hex digit and would otherwise be read as part of the
    // escape before it.
    const QByteArray codePage("\x81\xA3\xF3"
                              "d\x9F");
    ASSERT_TRUE(fib.UpdateBlob(q, 1, u"stare"_s, u"t"_s, codePage));
    QByteArray read;
    ASSERT_TRUE(fib.GetBlob(q, 1, u"stare"_s, u"t"_s, read));
    EXPECT_EQ(read, codePage);

    const auto w = t.connectAgain(u"WIN1250"_s);
    fb::Transaction wtr{w.get()};
    fb::Query wq{w.get(), &wtr};
    ASSERT_TRUE(fib.UpdateBlobRTF(wq, 2, u"towar"_s, u"opis"_s, {u"Łódź €"_s}));
    // Read over a connection with the default character set, so the server has converted the
    // stored text properly between the two.
    EXPECT_EQ(seenElsewhere(u"select opis from towar where id = 2"_s), u"Łódź €\n"_s);
    ASSERT_TRUE(fib.GetBlob(wq, 2, u"towar"_s, u"opis"_s, read));
    // GetBlob hands out bytes in the character set of its connection. On this one each letter of
    // Łódź and the euro sign takes a single byte, where UTF-8 would need two or three for all but
    // the d.
    EXPECT_EQ(read, QByteArray("\xA3\xF3"
                               "d\x9F \x80\n"));
    // A blob without a character set isn't converted, so the bytes are the same as over the other
    // connection.
    ASSERT_TRUE(fib.GetBlob(wq, 1, u"stare"_s, u"t"_s, read));
    EXPECT_EQ(read, codePage);

    // A character the code page lacks fails the write instead of becoming '?'.
    for (const QString& lacking : {u"中"_s, u"😀"_s}) {
        EXPECT_FALSE(fib.UpdateBlobRTF(wq, 2, u"towar"_s, u"opis"_s, {u"Łódź "_s + lacking}))
            << qPrintable(lacking);
        // The text from the successful write is still there, so the failed one changed nothing.
        EXPECT_EQ(seenElsewhere(u"select opis from towar where id = 2"_s), u"Łódź €\n"_s);
    }
}

TEST_F(QueryHelpers, BlobAsImageShowsThePictureOrClearsTheLabel)
{
    // The size of 3 by 2 makes the loaded picture recognisable and would reveal swapped
    // dimensions.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    ASSERT_TRUE(fib.UpdateBlob(q, 1, u"towar"_s, u"dane"_s, png));
    // Bytes that are present but form no picture, which must clear the label just as a missing row
    // does.
    ASSERT_TRUE(fib.UpdateBlob(q, 2, u"towar"_s, u"dane"_s, "to nie obraz"));

    QLabel label;
    fib.GetBlobAsImg(q, 1, u"towar"_s, u"dane"_s, &label);
    EXPECT_EQ(label.pixmap().size(), QSize(3, 2));
    EXPECT_EQ(label.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));

    fib.GetBlobAsImg(q, 2, u"towar"_s, u"dane"_s, &label);
    EXPECT_TRUE(label.pixmap().isNull());
    // Loads the picture again, since the label is already empty and the next call couldn't show
    // that it clears it.
    fib.GetBlobAsImg(q, 1, u"towar"_s, u"dane"_s, &label);
    fib.GetBlobAsImg(q, 99, u"towar"_s, u"dane"_s, &label);
    EXPECT_TRUE(label.pixmap().isNull());
}

TEST_F(QueryHelpers, DataSetHelpers)
{
    fb::Transaction dsTra(&t.db());
    fb::DataSet ds(&t.db(), &dsTra);
    // Sets the formats while the dataset is still closed; they are kept in the dataset and not
    // tied to an open result.
    fib.DefaultsDataSet(ds);
    EXPECT_EQ(ds.displayFormats().dateTime, u"yyyy-MM-dd  hh:mm:ss"_s);
    EXPECT_EQ(ds.displayFormats().date, u"yyyy-MM-dd"_s);
    EXPECT_EQ(ds.displayFormats().time, u"hh:mm:ss"_s);
    EXPECT_EQ(ds.displayFormats().number, u"#,##0.00"_s);

    ASSERT_TRUE(fib.SelectSQL(ds, u"select id, nazwa from towar order by id"_s));
    // Field names are found in either case. cena exists in the table but not in this select, so it
    // must not be found.
    EXPECT_TRUE(fib.fieldExists(ds, u"NAZWA"_s));
    EXPECT_TRUE(fib.fieldExists(ds, u"nazwa"_s));
    EXPECT_FALSE(fib.fieldExists(ds, u"cena"_s));

    EXPECT_TRUE(fib.LocateTable(ds, 2));
    // Records count from zero, so id 2 is record 1. The search for 99 fails and must leave the
    // current record where it was.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(fib.LocateTable(ds, 99));
    EXPECT_EQ(ds.recNo(), 1);
}

TEST(QueryHelperTexts, SqlSrPutsTheNumberForEveryMarkerInAnyCase)
{
    // The marker is replaced wherever it occurs, in either case, and a negative number keeps its
    // sign. An empty marker must leave the text alone, although an empty string can be found at
    // every position.
    const struct {
        QString s;
        int v;
        QString pr, expected;
    } cases[] = {
        {u"where a = #ID# or b = #id#"_s, 5, u"#id#"_s, u"where a = 5 or b = 5"_s},
        {u"x = :NR"_s, -12, u":nr"_s, u"x = -12"_s},
        {u"bez znacznika"_s, 1, u"#x#"_s, u"bez znacznika"_s},
        {u"abc"_s, 3, QString(), u"abc"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myFib->SQL_SR(c.s, c.v, c.pr), c.expected) << qPrintable(c.s);
}

TEST(QueryHelperTexts, FilterEditColourSaysWhetherAnythingWasFound)
{
    // Without a filter text the field stays white whatever the count. With one, greenish means
    // that rows were found and reddish that none were.
    const struct {
        QString text;
        int rcount;
        QColor expected;
    } cases[] = {
        {QString(), 0, Qt::white},
        {QString(), 5, Qt::white},
        {u"śruba"_s, 3, QColor(0xA4, 0xFF, 0xA4)},
        {u"śruba"_s, 0, QColor(0xFF, 0xA4, 0xA4)},
    };
    // One field serves all cases, so each colour also has to replace the one before.
    QLineEdit ed;
    for (const auto& c : cases) {
        ed.setText(c.text);
        myFib->FiltrEditColor(c.rcount, &ed);
        EXPECT_EQ(ed.palette().color(QPalette::Base), c.expected) << qPrintable(c.text) << " " << c.rcount;
    }
}

TEST(TransactionRule, OnlyAReadThatLostItsConnectionRunsOnceMore)
{
    using namespace TransactionRule;
    // A case passes through at most two runs. With one failure the second run succeeds; with two
    // the retry fails as well and there is no third. A write isn't repeated, since after a lost
    // connection nobody can tell whether its commit still arrived.
    const struct {
        const char* what;
        Access access;
        bool autoReconnect;
        fb::ErrorKind kind;
        int failures; // how many runs fail before one succeeds
        bool ok;
        int runs;
    } cases[] = {
        {"read, reconnects", Access::Read, true, fb::ErrorKind::LostConnection, 1, true, 2},
        {"read, retry fails too", Access::Read, true, fb::ErrorKind::LostConnection, 2, false, 2},
        {"read, no reconnection", Access::Read, false, fb::ErrorKind::LostConnection, 1, false, 1},
        {"read, other error", Access::Read, true, fb::ErrorKind::Other, 1, false, 1},
        {"write", Access::Write, true, fb::ErrorKind::LostConnection, 1, false, 1},
        {"read, no error", Access::Read, true, fb::ErrorKind::Other, 0, true, 1},
    };
    TempDatabase t;
    for (const auto& c : cases) {
        t.db().setAutoReconnect(c.autoReconnect);
        fb::Transaction tra(&t.db());
        int runs = 0;
        const Result r = TransactionRule::Run(tra, c.access, OnError::RollBack, [&] {
            // The first failures runs throw and later ones succeed, so runs ends up as the number
            // of times the rule called the statement.
            if (++runs <= c.failures) throw fb::DbError(c.kind, u"przerwane"_s);
        });
        EXPECT_EQ(r.ok(), c.ok) << c.what;
        EXPECT_EQ(runs, c.runs) << c.what;
        // A successful read leaves its transaction open and a failure rolls it back, so here
        // active and ok coincide. A successful write would break this, as it commits, but the
        // table has none.
        EXPECT_EQ(tra.active(), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(r.error->kind(), c.kind) << c.what;
        }
    }

    // Automatic reconnection is still on from the last case above, and the retry counted below
    // depends on it.
    fb::Transaction tra(&t.db());
    int runs = 0;
    EXPECT_THROW(TransactionRule::Run(tra, Access::Read, OnError::Raise,
                                      [&] {
                                          ++runs;
                                          throw fb::DbError(fb::ErrorKind::LostConnection, u"przerwane"_s);
                                      }),
                 fb::DbError);
    // Raise changes only how the final error is delivered; the read is still tried a second time
    // before the exception leaves.
    EXPECT_EQ(runs, 2);
}

using HouseTextsOfQueryHelpers = QueryHelpers;

TEST_F(HouseTextsOfQueryHelpers, DatesAndTimesReadAsText)
{
    // Plain texts with a single blank between date and time, unlike the grid format set by
    // DefaultsDataSet, which has two.
    const struct {
        QString field;
        QString text;
    } cases[] = {
        {u"kiedy"_s, u"2024-03-05 14:07:09"_s},
        {u"dzien"_s, u"2024-02-29"_s},
        {u"godzina"_s, u"23:59:58"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fib.GetString(q, 1, u"towar"_s, c.field), c.text) << qPrintable(c.field);
        EXPECT_EQ(fib.GetStrOnID(q, 1, c.field, u"towar"_s), c.text) << qPrintable(c.field);
        // Searches by ilosc, which is 5 in row 1 alone, and has to give the same text as the two
        // readers that go by id.
        EXPECT_EQ(fib.GetStrOnIDEx(q, 5, u"towar"_s, c.field, u"ilosc"_s), c.text) << qPrintable(c.field);
    }
}

// Runs the helpers with Warsaw as the local zone, where the readings used below are skipped or
// repeated by the clock.
class DaylightSavingQueryHelpers : public QueryHelpers {
protected:
    void SetUp() override
    {
        // Checked before the tables are built: in another zone the readings would be ordinary
        // times and the test would pass without proving anything.
        ASSERT_TRUE(WarsawTimeZone::inEffect());
        QueryHelpers::SetUp();
    }

    // A member of the derived class, so the zone is set after the database members are built and
    // restored before they are destroyed.
    WarsawTimeZone zone;
};

TEST_F(DaylightSavingQueryHelpers, DateTimesWrittenAndReadBackKeepTheClockReading)
{
    for (const AwkwardReading& r : kAwkwardReadings) {
        SCOPED_TRACE(r.what);
        // Built from date and time separately, with no step through a local date-time that might
        // move 02:30 by an hour. The name hides the fixture's database t inside the loop;
        // seenElsewhere still uses the member.
        const TDateTime t = TDateTime::fromDateAndTime(r.date, r.time);
        ASSERT_TRUE(fib.UpdateTime(q, 1, u"towar"_s, u"kiedy"_s, t));
        const QString day = r.date.toString(HouseDateFormat);
        // The cast lets the server write the text, so the stored value is checked without the
        // client's own date conversion. A mistake made equally in writing and reading would pass
        // the two checks below but not this one.
        EXPECT_EQ(seenElsewhere(u"select cast(kiedy as varchar(24)) from towar where id = 1"_s).toString(),
                  day + u" 02:30:00.0000"_s);
        EXPECT_EQ(fib.GetDateTime(q, 1, u"towar"_s, u"kiedy"_s), t);
        EXPECT_EQ(fib.GetString(q, 1, u"towar"_s, u"kiedy"_s), day + u" 02:30:00"_s);
    }
}
