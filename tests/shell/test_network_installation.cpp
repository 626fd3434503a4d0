// A network installation as a user sets it up: the program's databases copied
// into the folder of a Firebird server on loopback, "serwer.ini" naming that
// folder and the database login in the installation settings file. The real
// program runs against it and is driven through its windows.

#include "FbQuery.h"
#include "FbTransaction.h"
#include "FirebirdServer.h"
#include "ProgramCopy.h"
#include "TempDatabase.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMainFile = u"ORVO_PLEXA.FDB"_s;
const QString kConnectedStatus = u"bazy danych połączone"_s;
const QString kPassword = u"sprezarka7"_s;
const QString kUserName = u"Nowak Jan"_s;
const QString kOpenNote = u"click My ToDo"_s;
const QString kNoteWindow = u"window TTODO_Form"_s;
const QString kMainWindow = u"window TORVO_PLEXA_FORM"_s;

class NetworkProgram : public ProgramInstallation {
protected:
    void SetUp() override
    {
        ProgramInstallation::SetUp();
        ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
        // The files a local installation made, copied into the server's
        // folder while nothing has them open.
        for (const auto& [kind, name] : {std::pair{TempDatabase::Kind::Main, kMainFile},
                                         std::pair{TempDatabase::Kind::Photo, u"foto_base.fdb"_s}}) {
            TempDatabase made(kind);
            if (kind == TempDatabase::Kind::Main) {
                // A user whose password is still in the clear: the program
                // hashes it on connecting.
                fb::Transaction tr(&made.db());
                fb::Query q(&made.db(), &tr);
                tr.start();
                q.setSql(u"insert into kp_users (nazwisko, imie, profil, pass, status) "
                         u"values ('Nowak', 'Jan', 7, :pass, 0)"_s);
                q.setParam(0, kPassword);
                q.execute();
                tr.commit();
            }
            made.db().disconnect();
            ASSERT_TRUE(QFile::copy(made.path(), server.databaseFolder() + name));
        }
        inst.writeFile(u"program/serwer.ini"_s,
                       "[local]\npath=APPLICATION\n[sql]\nbaza=" + server.serverFolder().toUtf8() + "\n");
        inst.writeFile(u"program/ORVO_Kelmar_PlexaSets.ini"_s,
                       "[sql_key]\nlogin=" + FirebirdServer::user().toUtf8() +
                           "\npassword=" + server.password().toUtf8() + "\n");
        env.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(ORVO_DRIVER_PLUGINS));
        env.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"orvodriver"_s);
    }

    // Has the copy's driver do the commands in turn, up to the first that fails.
    ::testing::AssertionResult drive(RunningCopy& copy, const QStringList& commands)
    {
        for (const QString& command : commands) {
            const QString tag = u"driver %1 "_s.arg(++m_commands);
            copy.process().write(QString::number(m_commands).toUtf8() + ' ' + command.toUtf8() + '\n');
            if (!copy.waitFor(tag))
                return ::testing::AssertionFailure() << "no answer to " << qPrintable(command) << "\n"
                                                     << qPrintable(copy.output());
            const QString answer = copy.output().section(tag, 1);
            if (!answer.startsWith(u"ok"_s))
                return ::testing::AssertionFailure() << qPrintable(command) << ": " << qPrintable(answer);
        }
        return ::testing::AssertionSuccess();
    }

    // Started against the server and logged in through the strip's password
    // window, then back at the main window after a first note through "My ToDo".
    ::testing::AssertionResult startWithANote(std::unique_ptr<RunningCopy>& copy, const QString& text)
    {
        copy = start();
        if (!copy->waitFor(kConnectedStatus))
            return ::testing::AssertionFailure() << qPrintable(copy->output());
        // Nobody is logged in yet: the start asks for a password.
        return drive(*copy, {u"window TKVX_D_PASS"_s, u"type Edit1 "_s + kPassword, u"enter Edit1"_s,
                             u"see "_s + kUserName, kOpenNote, kNoteWindow, u"type AdvMemo1 "_s + text,
                             u"click OK"_s, kMainWindow});
    }

    // The main database as another workstation connects to it.
    std::unique_ptr<fb::Database> connectToServer()
    {
        auto db =
            std::make_unique<fb::Database>(fb::ConnectionParams{FirebirdServer::user(), server.password()});
        db->setDatabaseName(server.remoteName(kMainFile));
        db->connect();
        return db;
    }
    QVariant readOnServer(const QString& sql) { return TempDatabase::firstValue(*connectToServer(), sql); }
    void writeOnServer(const QString& sql)
    {
        const std::unique_ptr<fb::Database> db = connectToServer();
        fb::Transaction tr(db.get());
        fb::Query q(db.get(), &tr);
        tr.start();
        q.setSql(sql);
        q.execute();
        tr.commit();
    }
    QString storedNote()
    {
        return readOnServer(u"select t.note from todo t join kp_users u on u.id = t.id "
                            u"where u.nazwisko = 'Nowak'"_s)
            .toString();
    }

    static void endBySigterm(RunningCopy& copy)
    {
        ::kill(pid_t(copy.process().processId()), SIGTERM);
        ASSERT_TRUE(copy.process().waitForFinished(RunningCopy::kTimeoutMs)) << qPrintable(copy.output());
        EXPECT_EQ(copy.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.process().exitCode(), 0) << qPrintable(copy.output());
        EXPECT_TRUE(copy.output().contains(u"Zamknięto połączenia z bazami danych"_s));
    }

    FirebirdServer server;

private:
    int m_commands = 0;
};

} // namespace

TEST_F(NetworkProgram, LogsInWritesWhatAnotherWorkstationReadsAndEndsOnSigterm)
{
    std::unique_ptr<RunningCopy> copy;
    ASSERT_TRUE(startWithANote(copy, u"Przegląd sprężarki w piątek"_s));
    EXPECT_EQ(storedNote(), u"Przegląd sprężarki w piątek"_s);
    // The password left in the clear was hashed on the server's database.
    EXPECT_TRUE(readOnServer(u"select pass from kp_users"_s).toString().startsWith(u"A2:"_s));
    ASSERT_NO_FATAL_FAILURE(endBySigterm(*copy));
    // Nothing was made beside the program: the databases are the server's.
    EXPECT_FALSE(QDir(databaseFolder()).exists());
}

TEST_F(NetworkProgram, SaysTheServerIsLostKeepsTheTextAndSavesItOnceTheServerIsBack)
{
    std::unique_ptr<RunningCopy> copy;
    ASSERT_TRUE(startWithANote(copy, u"przed"_s));

    // The server goes down under the open note and the user saves.
    ASSERT_TRUE(drive(*copy, {kOpenNote, kNoteWindow}));
    server.stop();
    ASSERT_TRUE(drive(*copy, {u"type AdvMemo1  i po"_s, u"click OK"_s, u"see Wpis nie został zapisany:"_s,
                              u"see utracono połączenie z bazą danych"_s, u"click OK"_s,
                              // The window stays with what was typed.
                              kNoteWindow, u"see przed i po"_s}));

    // Back up on its own port: the next save reconnects and stores the text.
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    ASSERT_TRUE(drive(*copy, {u"click OK"_s, kMainWindow}));
    EXPECT_EQ(storedNote(), u"przed i po"_s);
    EXPECT_TRUE(copy->output().contains(u"Utracono połączenie z bazą"_s));

    // A server restarted while the program sat idle: the next reading
    // reconnects by itself, without a word.
    server.stop();
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    ASSERT_TRUE(drive(*copy, {kOpenNote, kNoteWindow, u"see przed i po"_s, u"click Anuluj"_s, kMainWindow}));

    // A password typed while the server is away is not taken for a wrong one.
    ASSERT_TRUE(drive(*copy, {u"click Wyloguj"_s, u"see Nikt nie jest zalogowany"_s}));
    server.stop();
    ASSERT_TRUE(drive(*copy, {u"click Zaloguj"_s, u"window TKVX_D_PASS"_s, u"type Edit1 "_s + kPassword,
                              u"enter Edit1"_s, u"see Nie można sprawdzić hasła"_s,
                              u"see utracono połączenie z bazą danych"_s, u"click OK"_s, kMainWindow}));
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    EXPECT_TRUE(drive(*copy, {u"click Zaloguj"_s, u"window TKVX_D_PASS"_s, u"type Edit1 "_s + kPassword,
                              u"enter Edit1"_s, u"see "_s + kUserName}));
    ASSERT_NO_FATAL_FAILURE(endBySigterm(*copy));
}

TEST_F(NetworkProgram, ListsReadAgainAfterAServerRestartAndSayWhyWhenTheyCannot)
{
    std::unique_ptr<RunningCopy> copy = start();
    ASSERT_TRUE(copy->waitFor(kConnectedStatus)) << qPrintable(copy->output());
    // The emergency password opens the users list once its notice is read.
    ASSERT_TRUE(drive(*copy, {u"window TKVX_D_PASS"_s, u"type Edit1 Awaria247"_s, u"enter Edit1"_s,
                              u"see Jesteś zalogowany hasłem awaryjnym"_s}));

    // The server goes away before the list reads its rows.
    server.stop();
    ASSERT_TRUE(
        drive(*copy, {u"click OK"_s, u"see Nie udało się odczytać listy"_s,
                      u"see utracono połączenie z bazą danych"_s, u"click OK"_s, u"window TKVX_USR_LIST"_s}));
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    ASSERT_TRUE(drive(*copy, {u"click Odśwież"_s, u"see 1 rec."_s}));

    // Restarted while the list sat idle, and another workstation adds a user:
    // the next reading reconnects by itself and shows both.
    server.stop();
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    writeOnServer(
        u"insert into kp_users (nazwisko, imie, profil, status) values ('Kowalska', 'Anna', 7, 0)"_s);
    ASSERT_TRUE(drive(*copy, {u"click Odśwież"_s, u"see 2 rec."_s}));
    ASSERT_NO_FATAL_FAILURE(endBySigterm(*copy));
}
