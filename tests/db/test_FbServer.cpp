// The network path: a private server on loopback.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbSchema.h"
#include "FbTransaction.h"
#include "FirebirdServer.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets a fixture, and so a server, of its own. If the start fails, the assertion in
// SetUp keeps the test body from running.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << qPrintable(server.errorText()); }

    // The database comes back named but not connected: the caller creates it, connects it or gives
    // it another name first.
    std::unique_ptr<fb::Database> open(const QString& charset = u"UTF8"_s)
    {
        auto db = std::make_unique<fb::Database>(
            fb::ConnectionParams{server.user(), server.password(), charset, 3});
        db->setDatabaseName(server.remoteName(u"main.fdb"_s));
        return db;
    }

    // The transaction and the query live for one call, so a read that throws on a dead connection
    // leaves neither behind for the next call.
    QVariant readKey1(fb::Database& db)
    {
        fb::Transaction tra(&db);
        fb::Query q(&db, &tra);
        tra.start();
        q.setSql(u"select key1 from kp_sys where id = 1"_s);
        q.execute();
        return q.value(0);
    }

    FirebirdServer server;
};

} // namespace

TEST_F(ServerTest, CreatesAndReadsOverTheNetworkInBothCharacterSets)
{
    auto db = open();
    fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
    EXPECT_EQ(readKey1(*db).toInt(), 10);
    {
        fb::Transaction tra(db.get());
        fb::Query q(db.get(), &tra);
        tra.start();
        q.setSql(u"create table napis (id integer not null primary key, tekst blob sub_type text)"_s);
        q.execute();
        // The new table is committed first, and the insert then runs in a transaction that can see
        // it.
        tra.commit();
        tra.start();
        q.setSql(u"insert into napis (id, tekst) values (:id, :tekst)"_s);
        q.setParam(0, 5);
        q.setParam(1, u"[names]\nfirma=Zakład Łódź – żółć"_s);
        q.execute();
        tra.commit();
    }
    // The row was written over a UTF8 connection. Its Polish letters and the dash all exist in
    // WIN1250 as well, so both connections must return the same text.
    for (const QString& charset : {u"UTF8"_s, u"WIN1250"_s}) {
        auto other = open(charset);
        other->connect();
        fb::Transaction tra(other.get());
        fb::DataSet ds(other.get(), &tra);
        tra.start();
        ds.setSelectSql(u"select tekst from napis where id = 5"_s);
        ds.open();
        ASSERT_EQ(ds.rowCount(), 1) << qPrintable(charset);
        EXPECT_EQ(ds.value(0, 0).toString(), u"[names]\nfirma=Zakład Łódź – żółć"_s) << qPrintable(charset);
    }
}

TEST_F(ServerTest, ReadsResumeAfterTheServerRestarts)
{
    auto db = open();
    fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
    db->setAutoReconnect(true);
    EXPECT_EQ(readKey1(*db).toInt(), 10);

    // db keeps the name it was given before the stop, so the restarted server has to answer at the
    // same address with main.fdb still in place.
    server.stop();
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    // The first use finds the connection dead and says so...
    try {
        readKey1(*db);
        FAIL() << "a read over a dead connection must fail";
    } catch (const fb::DbError& e) {
        // Automatic reconnection is on, yet the failed read must not be repeated silently: the
        // caller gets LostConnection.
        EXPECT_EQ(e.kind(), fb::ErrorKind::LostConnection) << qPrintable(e.message());
    }
    // ...and the next one reconnects.
    EXPECT_EQ(readKey1(*db).toInt(), 10);
}

TEST_F(ServerTest, AMissingDatabaseIsAConnectionError)
{
    auto db = open();
    // The server is running, so the error comes from the missing file and not from a host that
    // does not answer. A DbError of another kind fails the test too.
    db->setDatabaseName(server.remoteName(u"brak.fdb"_s));
    try {
        db->connect();
        FAIL() << "connecting to a missing database must fail";
    } catch (const fb::DbError& e) {
        EXPECT_EQ(e.kind(), fb::ErrorKind::Connect);
    }
}
