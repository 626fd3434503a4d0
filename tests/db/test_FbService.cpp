// Backups written by the server through its service manager, restored with the
// system's gbak.

#include "FbSchema.h"
#include "FbService.h"
#include "FirebirdServer.h"
#include "GbakRestore.h"
#include "TempDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Backs up database through server's service manager; the verbose lines.
QStringList backUp(const fb::ConnectionParams& params, const QString& server, const QString& database,
                   const QString& backupFile)
{
    fb::Service service(params);
    service.attach(server);
    QStringList lines;
    // The callback fills a local list by reference, so the list is complete only because backup
    // delivers its lines before it returns.
    service.backup(database, backupFile, [&lines](const QString& line) { lines << line; });
    return lines;
}

// RestoreWithGbak returns an empty text on success, otherwise the assertion prints what it
// returned. That assertion leaves only this function, not the calling test. Reading key1 then
// shows that the data came back, not just a file.
void expectRestorable(const QString& backupFile)
{
    QTemporaryDir dir;
    const QString restored = dir.filePath(u"restored.fdb"_s);
    ASSERT_EQ(RestoreWithGbak(backupFile, restored), QString());
    EXPECT_EQ(ReadOneValue(restored, u"select key1 from kp_sys where id = 1"_s).toInt(), 10);
}

} // namespace

TEST(FbService, BacksUpAnEmbeddedDatabaseVerbosely)
{
    TempDatabase t;
    const QString backupFile = QFileInfo(t.path()).absolutePath() + u"/kopia.gbk"_s;
    // The empty server name stands for the embedded engine here, and the database is given by its
    // local path.
    const QStringList lines = backUp(TempDatabase::params(), QString(), t.path(), backupFile);
    // The exact wording is left open: more than ten lines, with a table's name among them, show
    // that the output is the verbose one.
    EXPECT_GT(lines.size(), 10);
    EXPECT_TRUE(lines.join(u'\n').contains(u"KP_SYS"_s)) << qPrintable(lines.join(u'\n'));
    expectRestorable(backupFile);
}

TEST(FbService, BacksUpADatabaseOnTheServerIntoItsFolder)
{
    FirebirdServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    const fb::ConnectionParams params{server.user(), server.password(), u"UTF8"_s, 3};
    fb::Database db(params);
    db.setDatabaseName(server.remoteName(u"main.fdb"_s));
    fb::CreateDatabaseFromScripts(db, fb::MainSchemaScripts());

    // The service manager is addressed by host and port alone. The database and the backup are
    // then given as paths in the server's folder, not by remoteName as for a connection.
    const QString serverName = u"127.0.0.1/%1"_s.arg(server.port());
    const QString backupFile = server.databaseFolder() + u"main_kopia.gbk"_s;
    const QStringList lines = backUp(params, serverName, server.databaseFolder() + u"main.fdb"_s, backupFile);
    EXPECT_FALSE(lines.isEmpty());
    expectRestorable(backupFile);
}

TEST(FbService, FailuresRaiseTheServersError)
{
    TempDatabase t;
    // The file cannot be written: its folder does not exist.
    EXPECT_THROW(backUp(TempDatabase::params(), QString(), t.path(), u"/nonexistent/folder/x.gbk"_s),
                 fb::DbError);
    // Here the backup's folder exists and the database is what is missing, so both ends of a
    // backup are covered.
    EXPECT_THROW(backUp(TempDatabase::params(), QString(), t.path() + u".brak"_s,
                        QFileInfo(t.path()).absolutePath() + u"/y.gbk"_s),
                 fb::DbError);

    FirebirdServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    fb::Service refused(fb::ConnectionParams{server.user(), u"zlehaslo"_s, u"UTF8"_s, 3});
    EXPECT_THROW(refused.attach(u"127.0.0.1/%1"_s.arg(server.port())), fb::DbError);
    // A refused attach must leave the service detached, not half open.
    EXPECT_FALSE(refused.attached());
}

TEST(FbDatabaseSize, IsTheAllocatedPagesTimesThePageSize)
{
    TempDatabase t;
    // Whole pages of 8192 bytes are expected, adding up to exactly the length of the file on disk.
    const qint64 size = t.db().allocatedSize();
    EXPECT_GT(size, 0);
    EXPECT_EQ(size % 8192, 0);
    EXPECT_EQ(size, QFileInfo(t.path()).size());
}
