// The program ends in order whichever way the session tells it to; a crash
// leaves its report.

#include "FbQuery.h"
#include "FbSchema.h"
#include "FbTransaction.h"
#include "ProgramCopy.h"

#include <QDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEndMs = 10000;
const QString kConnected = u"bazy danych połączone"_s;
const QString kClosed = u"Zamknięto połączenia z bazami danych"_s;
const QString kCrashLog = u"program/ORVO_Kelmar_Plexa_Log_Error.elf"_s;

class EndsInOrder : public ProgramInstallation {
protected:
    static void signal(RunningCopy& copy, int sig) { ::kill(pid_t(copy.process().processId()), sig); }

    // The copy has ended by itself, through its own exit, with `code`.
    static void expectEnded(RunningCopy& copy, int code)
    {
        ASSERT_TRUE(copy.process().waitForFinished(kEndMs)) << "still running:\n"
                                                            << qPrintable(copy.output());
        EXPECT_EQ(copy.process().exitStatus(), QProcess::NormalExit) << qPrintable(copy.output());
        EXPECT_EQ(copy.process().exitCode(), code) << qPrintable(copy.output());
    }
};

class EndsInOrderOnSignal : public EndsInOrder, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(EndsInOrderOnSignal, ClosesItsDatabasesAndLeavesThemToTheNextUser)
{
    ASSERT_NO_FATAL_FAILURE(placeDatabases());
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(kConnected)) << qPrintable(copy->output());
    // A signal that finds the program idle breaks into its wait for events.
    ASSERT_TRUE(copy->waitUntilIdle());
    signal(*copy, GetParam());
    ASSERT_NO_FATAL_FAILURE(expectEnded(*copy, 0));
    EXPECT_TRUE(copy->output().contains(kClosed)) << qPrintable(copy->output());
    // The end the session asked for is no crash.
    EXPECT_FALSE(QFile::exists(inst.path(kCrashLog)));

    // Another embedded user works with the database straight away.
    fb::Database db(TempDatabase::params());
    db.setDatabaseName(databaseFolder() + u"ORVO_PLEXA.FDB"_s);
    ASSERT_NO_THROW(db.connect());
    fb::Transaction tra(&db);
    tra.start();
    fb::Query q(&db, &tra);
    q.setSql(u"SELECT 1 FROM RDB$DATABASE"_s);
    ASSERT_NO_THROW(q.execute());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndsInOrderOnSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("SIG") + sigabbrev_np(info.param);
                         });

TEST_F(EndsInOrder, WhileItsFirstStartMessageWaits)
{
    // The first start makes the databases and says so in a box; the session
    // ends the program while the box waits, with the database engine running.
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(u"Utworzono bazy"_s)) << qPrintable(copy->output());
    signal(*copy, SIGTERM);
    ASSERT_NO_FATAL_FAILURE(expectEnded(*copy, 0));
}

TEST_F(EndsInOrder, WhileTheStructureUpdateWaitsForItsAnswer)
{
    // A database an older release left: the start offers the update in a box
    // that only its own buttons close.
    ASSERT_NO_FATAL_FAILURE(placeDatabases());
    const QString main = databaseFolder() + u"ORVO_PLEXA.FDB"_s;
    ASSERT_TRUE(QFile::remove(main));
    {
        fb::Database old(TempDatabase::params());
        old.setDatabaseName(main);
        fb::CreateDatabaseFromScripts(old, {QStringLiteral(ORVO_SHELL_FIXTURES "structure_8.sql")});
    }
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(kConnected)) << qPrintable(copy->output());
    ASSERT_TRUE(copy->waitUntilIdle());
    signal(*copy, SIGTERM);
    ASSERT_NO_FATAL_FAILURE(expectEnded(*copy, 0));
    EXPECT_TRUE(copy->output().contains(kClosed)) << qPrintable(copy->output());

    // Unanswered, the update did not run: the database keeps its old structure.
    fb::Database db(TempDatabase::params());
    db.setDatabaseName(main);
    ASSERT_NO_THROW(db.connect());
    EXPECT_EQ(TempDatabase::firstValue(db,
                                       u"select count(*) from rdb$relation_fields "
                                       u"where rdb$relation_name = 'KP_USERS' and rdb$field_name = 'U31'"_s)
                  .toInt(),
              0);
}

TEST_F(EndsInOrder, WhileAFailedStartSaysWhy)
{
    // The user folder cannot be made where a file stands in its way.
    inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=USER\n");
    env.insert(u"XDG_DATA_HOME"_s, inst.writeFile(u"not-a-folder"_s, "x"));
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(u"Nie można utworzyć folderu danych programu"_s)) << qPrintable(copy->output());
    signal(*copy, SIGTERM);
    ASSERT_NO_FATAL_FAILURE(expectEnded(*copy, 1));
}

TEST_F(EndsInOrder, ACrashLeavesItsReportInTheUserFolder)
{
    ASSERT_NO_FATAL_FAILURE(placeDatabases());
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(kConnected)) << qPrintable(copy->output());
    ASSERT_TRUE(copy->waitUntilIdle());
    signal(*copy, SIGSEGV);
    ASSERT_TRUE(copy->process().waitForFinished(RunningCopy::kTimeoutMs)) << qPrintable(copy->output());
    EXPECT_EQ(copy->process().exitStatus(), QProcess::CrashExit);

    QFile log(inst.path(kCrashLog));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(log.readAll());
    // ESQL holds the last statement a list read, whichever window read it.
    for (const QString& line : {u"Błąd: sygnał SIGSEGV"_s, u"\nESQL="_s, u"\n[00]=application: "_s,
                                u"]=path_user: "_s + inst.programFolder() + u"\n"_s,
                                u" bazy danych połączone\n"_s, u"\nStos wywołań:\n#0 "_s})
        EXPECT_TRUE(report.contains(line)) << qPrintable(line) << "\n" << qPrintable(report);
}
