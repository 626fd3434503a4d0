// scripts/move-to-server: a local installation's databases restored on a
// Firebird server on loopback and "serwer.ini" pointed at them; databases
// already on the server are never overwritten.

#include "FbQuery.h"
#include "FbService.h"
#include "FbTransaction.h"
#include "FirebirdServer.h"
#include "ProgramCopy.h"
#include "dialogs/maintenance/uKVX_CORE_DB_Backup.h"
#include "util/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMain = u"ORVO_PLEXA.FDB"_s;
const QString kPhoto = u"foto_base.fdb"_s;

struct ScriptRun {
    int exitCode;
    QString output;
};

struct Login {
    QString name, password;
};

class MoveToServer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << qPrintable(server.errorText()); }

    // A local installation (user folder beside the program) whose main
    // database holds one user named `name`.
    void makeLocal(TempInstallation& inst, const QString& name)
    {
        inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=APPLICATION\n");
        ASSERT_NO_FATAL_FAILURE(PlaceDatabases(inst));
        local(inst, u"insert into kp_users (id, nazwisko) values (1, :n)"_s, name);
    }
    static QString localFolder(const TempInstallation& inst) { return inst.path(u"program/bazy/"_s); }
    static void local(const TempInstallation& inst, const QString& sql, const QString& value)
    {
        fb::Database db(TempDatabase::params());
        db.setDatabaseName(localFolder(inst) + kMain);
        db.connect();
        fb::Transaction tr(&db);
        fb::Query q(&db, &tr);
        tr.start();
        q.setSql(sql);
        q.setParam(0, value);
        q.execute();
        tr.commit();
    }

    // The script run as the README has it; login names the server's user
    // (SYSDBA unless set), path goes before the PATH.
    ScriptRun move(const TempInstallation& inst, const QStringList& options = {}, const Login& login = {},
                   const QString& path = QString())
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"ISC_USER"_s);
        if (!login.name.isEmpty()) env.insert(u"ISC_USER"_s, login.name);
        env.insert(u"ISC_PASSWORD"_s, login.name.isEmpty() ? server.password() : login.password);
        if (!path.isEmpty()) env.insert(u"PATH"_s, path + u':' + env.value(u"PATH"_s));
        if (!tmpdir.isEmpty()) env.insert(u"TMPDIR"_s, tmpdir);
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        // The folder as a user may type it, without its closing '/'.
        QString folder = server.serverFolder();
        folder.chop(1);
        script.start(u"bash"_s, QStringList{QStringLiteral(ORVO_SCRIPTS "move-to-server")} + options +
                                    QStringList{inst.programFolder(), folder});
        script.closeWriteChannel();
        if (!script.waitForFinished(RunningCopy::kTimeoutMs)) {
            script.kill();
            script.waitForFinished();
        }
        return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
                QString::fromLocal8Bit(script.readAll())};
    }

    // The first value a statement gives on a database on the server; invalid
    // when the database cannot be read.
    QVariant onServer(const QString& file, const QString& sql, const Login& login = {})
    {
        fb::Database db(login.name.isEmpty() ? fb::ConnectionParams{FirebirdServer::user(), server.password()}
                                             : fb::ConnectionParams{login.name, login.password});
        db.setDatabaseName(server.remoteName(file));
        try {
            db.connect();
            return TempDatabase::firstValue(db, sql);
        } catch (const fb::DbError&) {
            return QVariant();
        }
    }
    QString userOnServer()
    {
        return onServer(kMain, u"select nazwisko from kp_users where id = 1"_s).toString();
    }
    bool photosOnServer() { return onServer(kPhoto, u"select count(*) from fotog"_s).isValid(); }
    static QString baza(const TempInstallation& inst)
    {
        return IniFile(inst.path(u"program/serwer.ini"_s)).readString(u"sql"_s, u"baza"_s);
    }

    FirebirdServer server;
    QString tmpdir; // the temporary folder the script is given; the system's when empty
};

} // namespace

TEST_F(MoveToServer, RestoresBothDatabasesAndPointsSerwerIniAtThem)
{
    TempInstallation inst;
    ASSERT_NO_FATAL_FAILURE(makeLocal(inst, u"Kowalski"_s));
    const ScriptRun run = move(inst);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_EQ(userOnServer(), u"Kowalski"_s);
    EXPECT_TRUE(photosOnServer());
    // The folder as the program joins file names to it, and the user-folder
    // rule kept.
    EXPECT_EQ(baza(inst), server.serverFolder());
    EXPECT_EQ(IniFile(inst.path(u"program/serwer.ini"_s)).readString(u"local"_s, u"path"_s),
              u"APPLICATION"_s);
    EXPECT_TRUE(QFile::exists(localFolder(inst) + kMain));

    // Once moved, the installation is a network one: nothing more to move.
    const ScriptRun again = move(inst);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.output.contains(u"already names a server"_s)) << qPrintable(again.output);
}

TEST_F(MoveToServer, RefusesToOverwriteWhatIsAlreadyOnTheServer)
{
    // Databases another installation moved there earlier, their files copied.
    TempInstallation first;
    ASSERT_NO_FATAL_FAILURE(makeLocal(first, u"Kowalski"_s));
    TempInstallation second;
    ASSERT_NO_FATAL_FAILURE(makeLocal(second, u"Nowak"_s));
    const QString mainOnServer = server.databaseFolder() + kMain;

    struct Case {
        const char* name;
        QStringList there;   // the files on the server before the move
        QByteArray mainFile; // the main file's bytes when it is no database
        QString says;
    };
    const Case cases[] = {
        {"both there", {kMain, kPhoto}, {}, u"is already on the server"_s},
        {"only the photos there", {kPhoto}, {}, u"is already on the server"_s},
        // Whatever the server cannot open is not taken for a free name.
        {"a main file that is no database", {kMain, kPhoto}, "not a database", u"cannot look for"_s},
    };
    for (const Case& c : cases) {
        for (const QString& file : {kMain, kPhoto}) {
            QFile::remove(server.databaseFolder() + file);
            if (c.there.contains(file)) {
                ASSERT_TRUE(QFile::copy(localFolder(first) + file, server.databaseFolder() + file)) << c.name;
            }
        }
        if (!c.mainFile.isEmpty()) {
            QFile junk(mainOnServer);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
            junk.write(c.mainFile);
        }
        const ScriptRun run = move(second);
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << qPrintable(run.output);
        EXPECT_TRUE(run.output.contains(c.says)) << c.name << "\n" << qPrintable(run.output);
        // Nothing of the second installation reached the server, nor was it pointed there.
        EXPECT_EQ(QFile::exists(mainOnServer), c.there.contains(kMain)) << c.name;
        if (c.mainFile.isEmpty() && c.there.contains(kMain)) {
            EXPECT_EQ(userOnServer(), u"Kowalski"_s) << c.name;
        }
        if (!c.mainFile.isEmpty()) {
            QFile junk(mainOnServer);
            ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
            EXPECT_EQ(junk.readAll(), c.mainFile) << c.name;
        }
        EXPECT_TRUE(baza(second).isEmpty()) << c.name;
    }
}

TEST_F(MoveToServer, WithBackupsRestoresTheNewestCopiesTheProgramMade)
{
    TempInstallation inst;
    ASSERT_NO_FATAL_FAILURE(makeLocal(inst, u"stara"_s));
    // Copies made as the program's backup window makes them, by the embedded
    // engine into the database folder, named by the time.
    const auto backUp = [&](const QDateTime& at) {
        fb::Service service(TempDatabase::params());
        service.attach(QString());
        for (const QString& file : {kMain, kPhoto})
            service.backup(localFolder(inst) + file, BackupFileName(localFolder(inst) + file, at), {});
    };
    ASSERT_NO_THROW(backUp(QDateTime(QDate(2026, 3, 2), QTime(9, 5))));
    local(inst, u"update kp_users set nazwisko = :n where id = 1"_s, u"nowa"_s);
    ASSERT_NO_THROW(backUp(QDateTime(QDate(2026, 3, 2), QTime(10, 0))));
    local(inst, u"update kp_users set nazwisko = :n where id = 1"_s, u"po kopii"_s);

    const ScriptRun run = move(inst, {u"--backups"_s});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_EQ(userOnServer(), u"nowa"_s);
    EXPECT_TRUE(photosOnServer());
    EXPECT_EQ(baza(inst), server.serverFolder());
}

TEST_F(MoveToServer, AMoveThatFailsHalfWayTakesBackWhatItRestored)
{
    TempInstallation inst;
    ASSERT_NO_FATAL_FAILURE(makeLocal(inst, u"Kowalski"_s));
    // A copy of the main database but none of the photos.
    fb::Service service(TempDatabase::params());
    service.attach(QString());
    service.backup(localFolder(inst) + kMain,
                   BackupFileName(localFolder(inst) + kMain, QDateTime(QDate(2026, 3, 2), QTime(9, 5))), {});
    const ScriptRun run = move(inst, {u"--backups"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(u"no copy foto_base_*.gbk"_s)) << qPrintable(run.output);
    EXPECT_TRUE(QDir(server.databaseFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(baza(inst).isEmpty());
}

// The installation's own login, allowed to create databases: the databases
// are restored as its own and it works on them; the local databases are read
// through the embedded engine whatever the login is.
TEST_F(MoveToServer, AnInstallationsOwnLoginRestoresTheDatabasesAsTheirOwner)
{
    const Login own{u"ORVO"_s, u"Zaklad-7%\\x"_s};
    ASSERT_TRUE(server.addLogin(own.name, own.password)) << qPrintable(server.errorText());
    TempInstallation inst;
    ASSERT_NO_FATAL_FAILURE(makeLocal(inst, u"Kowalski"_s));
    const ScriptRun run = move(inst, {}, own);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(u"login (ORVO and its password"_s)) << qPrintable(run.output);
    for (const QString& file : {kMain, kPhoto}) {
        EXPECT_EQ(onServer(file, u"select trim(rdb$owner_name) from rdb$relations "
                                 "where rdb$relation_name = 'RDB$DATABASE'"_s)
                      .toString(),
                  u"ORVO"_s)
            << qPrintable(file);
    }
    EXPECT_EQ(onServer(kMain, u"select nazwisko from kp_users where id = 1"_s, own).toString(),
              u"Kowalski"_s);
    EXPECT_EQ(onServer(kPhoto, u"select count(*) from fotog"_s, own).toInt(), 0);
    EXPECT_EQ(baza(inst), server.serverFolder());
}

// A local database a running program holds cannot be backed up, and the
// script says why; any other failure shows what gbak said.
TEST_F(MoveToServer, ALocalDatabaseInUseIsNamedWithTheReason)
{
    TempInstallation inst;
    ASSERT_NO_FATAL_FAILURE(makeLocal(inst, u"Kowalski"_s));
    {
        fb::Database held(TempDatabase::params());
        held.setDatabaseName(localFolder(inst) + kMain);
        held.connect();
        const ScriptRun run = move(inst);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(
            run.output.contains(u"a running program holds it (close every copy of the program first)"_s))
            << qPrintable(run.output);
    }
    QFile junk(localFolder(inst) + kPhoto);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not a database");
    junk.close();
    const ScriptRun run = move(inst);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(u"cannot back up "_s + localFolder(inst) + kPhoto + u": gbak: ERROR:"_s))
        << qPrintable(run.output);
    EXPECT_FALSE(run.output.contains(u"close every copy"_s)) << qPrintable(run.output);
    EXPECT_TRUE(QDir(server.databaseFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(baza(inst).isEmpty());
}

// The move killed while it restores the photos, with no chance to take back
// what it restored: the next run removes what it left and moves the databases.
TEST_F(MoveToServer, AMoveKilledDuringARestoreIsFinishedOffByTheNextRun)
{
    TempInstallation inst;
    ASSERT_NO_FATAL_FAILURE(makeLocal(inst, u"Kowalski"_s));
    // A gbak that begins the photos' restore (an empty database) and then
    // kills the script that called it.
    inst.writeFile(u"bin/gbak"_s, R"(#!/bin/bash
for a; do last=$a; done
if [ "$1" = -c ] && [[ $last == *foto_base.fdb ]]; then
  echo "create database '$last';" | isql-fb -q
  kill -9 $PPID
  exit 1
fi
exec /usr/bin/gbak "$@"
)");
    ASSERT_TRUE(QFile::setPermissions(inst.path(u"bin/gbak"_s), QFile::ReadOwner | QFile::ExeOwner));
    tmpdir = inst.path(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(tmpdir));
    const auto backupsLeft = [&] {
        QStringList found;
        QDirIterator it(tmpdir, {u"*.gbk"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next().section(u'/', -1);
        found.sort();
        return found;
    };
    const ScriptRun killed = move(inst, {}, {}, inst.path(u"bin"_s));
    ASSERT_NE(killed.exitCode, 0) << qPrintable(killed.output);
    ASSERT_TRUE(QFile::exists(server.databaseFolder() + kPhoto));
    ASSERT_TRUE(baza(inst).isEmpty());
    ASSERT_EQ(backupsLeft(), (QStringList{u"ORVO_PLEXA.gbk"_s, u"foto_base.gbk"_s}));

    const ScriptRun run = move(inst);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(u"Removing what an unfinished move restored"_s))
        << qPrintable(run.output);
    EXPECT_EQ(userOnServer(), u"Kowalski"_s);
    EXPECT_TRUE(photosOnServer());
    EXPECT_EQ(baza(inst), server.serverFolder());
    EXPECT_FALSE(QFile::exists(inst.path(u"program/move-to-server.unfinished"_s)));
    EXPECT_EQ(backupsLeft(), QStringList());
    EXPECT_TRUE(QDir(tmpdir).isEmpty())
        << qPrintable(QDir(tmpdir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' '));
}
