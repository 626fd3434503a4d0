// Database connections: the log-on, where the databases are looked for, the
// first start of a local installation and connecting through a server.

#include "FbSchema.h"
#include "FirebirdServer.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB_ErrorForm.h"
#include "util/uKVXL.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMain = u"ORVO_PLEXA.FDB"_s;
// The calls that create and connect are given kMain alone, so this name has to match the one the
// program picks for the photo database by itself.
const QString kPhoto = u"foto_base.fdb"_s;

// Builds the text of a login file. The key is turned into Windows-1250 bytes before Base64, so
// Polish letters take one byte apiece; "ORVO$x" becomes "key=T1JWTyR4". useKey is written as it
// stands, "1" or "0".
QByteArray loginFile(const QString& useKey, const QString& decodedKey)
{
    return "[sql_key]\nuse_key=" + useKey.toLatin1() + "\nkey=" + B64Encode(ToWin1250(decodedKey)) + "\n";
}

} // namespace

// An installation configured the way the program configures it: photo
// database, UTF-8, the structure number in KP_SYS.key1.
class DbInstallation : public ::testing::Test {
protected:
    // Tests that need settings, ini files or a replaced core.DB must prepare them before calling
    // this. It starts the core in two steps and leaves the database objects configured but not
    // connected.
    void start(bool network = false)
    {
        // The first step makes the settings file object usable; the settings and database options
        // go in before the second step, which has to find them in place.
        ASSERT_TRUE(core.Start(false));
        for (const auto& [key, value] : installationSettings)
            core.CFG->A.AppIniFile->writeString(u"sql_key"_s, key, value);
        core.DB->Use_DataBase_Foto = true;
        core.DB->use_utf8 = true;
        core.DB->SetNewFotoBase();
        // Simple_Connect_Databases reads this field of this table into nr_db_read. An empty table
        // name turns that reading off.
        core.CFG->V.S.nr_db_table = u"KP_SYS"_s;
        core.CFG->V.S.nr_db_field = u"key1"_s;
        // With network false the databases are looked for in the local folder; with true they are
        // looked for in the folder named by "serwer.ini".
        core.CFG->V.SetAppEnv(QString(), network);
        ASSERT_TRUE(core.Start(true));
    }
    // Ends with a slash, so a file name can be appended directly. It only composes the path: the
    // folder need not exist.
    QString localFolder() const { return inst.programFolder() + u"bazy/"_s; }

    // What a connection error window showed.
    struct ErrorWindow {
        // error is the text of Label4 and report is the window's list of lines joined with
        // newlines. They are copies, so tests can examine them after the window has closed.
        QString database, error, iniFile, report;
    };
    // Answers the next connection error window with its "X", keeping what it showed.
    void expectErrorWindow()
    {
        // Has to be armed before the call that opens the window, because a modal window holds that
        // call until it is answered. One arming answers one window, so a test expecting another
        // must call this again.
        ModalDriver::whenModal<TKVX_CORE_DB_ErrorForm>([this](TKVX_CORE_DB_ErrorForm* w) {
            ExpectWholeTexts(*w);
            // The contents are saved before the click, since the click closes the window.
            errorWindows.push_back(
                {w->db_filename, w->Label4->text(), w->ini_filename, w->raport.join(u'\n')});
            QTest::mouseClick(ButtonCaptioned(w, u"X"_s), Qt::LeftButton);
        });
    }

    // Members are built from the top down and destroyed from the bottom up: the temporary
    // installation exists before core is made and outlives it, as do the message recorder and the
    // list of error windows.
    TempInstallation inst;
    std::vector<ErrorWindow> errorWindows;
    MessageRecorder messages;
    // Key and value pairs that start() writes under [sql_key]. Filling it after start() has no
    // effect.
    std::vector<std::pair<QString, QString>> installationSettings;
    TKVXCore core;
};

// A log-on is put in the settings for every row, so the result shows which source won. The part
// before the first $ is the user and the rest is the password, with inner spaces dropped too: "
// jan $ tajne hasło " gives "jan" and "tajnehasło". Without a $ the whole key is the user and the
// password stays empty; it is not filled in from the settings.
TEST(LoginFile, DecodesUserAndPasswordOrGivesWayToTheSetting)
{
    const struct {
        const char* name;
        QByteArray file; // empty: no login file
        QString user, password;
        // True when the log-on came from the login file; use_change_login must then be set.
        bool fromFile;
    } cases[] = {
        {"spaces around $", loginFile(u"1"_s, u" jan $ tajne hasło "_s), u"jan"_s, u"tajnehasło"_s, true},
        {"no $", loginFile(u"1"_s, u"operator"_s), u"operator"_s, QString(), true},
        {"first $ splits", loginFile(u"1"_s, u"ala$ma$kota"_s), u"ala"_s, u"ma$kota"_s, true},
        {"use_key off", loginFile(u"0"_s, u"jan$x"_s), u"KIEROWNIK"_s, u"sekret1"_s, false},
        {"no file", {}, u"KIEROWNIK"_s, u"sekret1"_s, false},
    };
    for (const auto& c : cases) {
        TempInstallation inst;
        // The file must be written before core is constructed, because the login file is read when
        // the database layer is made. A new installation for each row keeps one row's file from
        // reaching the next.
        if (!c.file.isEmpty()) inst.writeFile(u"program/sql_key.ini"_s, c.file);
        TKVXCore core;
        ASSERT_TRUE(core.Start(false));
        core.CFG->A.AppIniFile->writeString(u"sql_key"_s, u"login"_s, u"KIEROWNIK"_s);
        core.CFG->A.AppIniFile->writeString(u"sql_key"_s, u"password"_s, u"sekret1"_s);
        ASSERT_TRUE(core.Start(true));
        // The log-on is read from the connection parameters without connecting, so this test needs
        // neither a server nor a database file.
        const fb::ConnectionParams& params = core.DB->BaseDataBase->params();
        EXPECT_EQ(params.user, c.user) << c.name;
        EXPECT_EQ(params.password, c.password) << c.name;
        EXPECT_EQ(core.DB->use_change_login, c.fromFile) << c.name;
    }
}

// A key that is not what the README has one make is refused with the file's
// name, and nothing is connected, rather than the factory log-on tried.
TEST_F(DbInstallation, ALoginKeyThatIsNotBase64IsRefusedNamingItsFile)
{
    // The key is a plain log-on, and its $ is not in the Base64 alphabet, so it cannot be decoded.
    inst.writeFile(u"program/sql_key.ini"_s, "[sql_key]\nuse_key=1\nkey=SYSDBA$masterkey\n");
    // The login file is read as the database layer is made, as at a start.
    core.DB = std::make_unique<TKVX_DBDB>(core);
    start();
    // The database files do exist, so the failed connection below cannot be put down to a missing
    // file.
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    // Drops the first-start message, so that the check at the end covers only what connecting
    // showed.
    messages.shown.clear();
    expectErrorWindow();
    EXPECT_FALSE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    EXPECT_FALSE(core.DB->BaseDataBase->connected());
    ASSERT_EQ(errorWindows.size(), 1u);
    const QString loginFile = inst.programFolder() + u"sql_key.ini"_s;
    EXPECT_TRUE(errorWindows[0].error.startsWith(
        u"Klucz logowania ([sql_key] key) w pliku %1 nie jest tekstem Base64"_s.arg(loginFile)))
        << qPrintable(errorWindows[0].error);
    EXPECT_TRUE(errorWindows[0].error.contains(u"printf '%s' 'LOGIN$HASŁO' | base64 -w0"_s));
    EXPECT_TRUE(errorWindows[0].error.contains(u"Login i hasło bazy danych: klucz [sql_key] key w pliku "_s +
                                               loginFile))
        << qPrintable(errorWindows[0].error);
    EXPECT_TRUE(messages.shown.empty());
}

// The files that hold the database password are for their owner's eyes only:
// the settings file whenever the program writes it or finds a login in it,
// the login file once the program finds a key in it.
TEST(LoginFiles, AreKeptToTheirOwner)
{
    // The second and third rows start from the same settings text and differ only in
    // programWrites: reading settings without a login leaves the rights alone, writing them
    // narrows the rights. The row with "key=abc" shows that the login file is narrowed even if its
    // key is then refused.
    const struct {
        const char* name;
        QByteArray settings;  // written by hand, readable by all; empty: none
        QByteArray loginFile; // the same
        bool programWrites;   // the program then writes a setting
        bool settingsOwnerOnly, loginFileOwnerOnly;
    } cases[] = {
        {"login in the settings", "[sql_key]\nlogin=ORVO\npassword=x\n", {}, false, true, false},
        {"settings without a login", "[set]\ndci=1\n", {}, false, false, false},
        {"settings the program writes", "[set]\ndci=1\n", {}, true, true, false},
        {"settings the program makes", {}, {}, true, true, false},
        {"key in the login file", {}, loginFile(u"1"_s, u"ORVO$x"_s), false, false, true},
        {"a key that is refused", {}, "[sql_key]\nuse_key=1\nkey=abc\n", false, false, true},
        {"login file with the key off", {}, loginFile(u"0"_s, u"ORVO$x"_s), false, false, false},
    };
    // Every permission bit of the group and of others. A file is owner-only when it has none of
    // them; readableByAll has two, ReadGroup and ReadOther, so it fails that check.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions readableByAll =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto ownerOnly = [&](const QString& path) { return (QFile::permissions(path) & others) == 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstallation inst;
        const QString loginPath = inst.programFolder() + u"sql_key.ini"_s;
        if (!c.loginFile.isEmpty()) {
            inst.writeFile(u"program/sql_key.ini"_s, c.loginFile);
            // The rights are set explicitly because those of a newly written file depend on the
            // umask of the test run. Starting from a readable file proves that the program did the
            // narrowing.
            ASSERT_TRUE(QFile::setPermissions(loginPath, readableByAll));
        }
        TKVXCore core;
        // The first step supplies the path of the settings file. The handwritten text has to be on
        // disk before the second step.
        ASSERT_TRUE(core.Start(false));
        const QString settings = core.CFG->A.SetIniFile;
        if (!c.settings.isEmpty()) {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.settings);
            // Closing flushes the text to disk before the program reads it.
            file.close();
            ASSERT_TRUE(QFile::setPermissions(settings, readableByAll));
        }
        ASSERT_TRUE(core.Start(true));
        if (c.programWrites) {
            ASSERT_TRUE(core.CFG->A.AppIniFile->writeString(u"set"_s, u"kolor"_s, u"1"_s));
        }
        // Whether a settings file exists when the row supplies none is left to the program, so its
        // rights are checked only if there is one.
        if (QFile::exists(settings)) {
            EXPECT_EQ(ownerOnly(settings), c.settingsOwnerOnly);
        }
        if (!c.loginFile.isEmpty()) {
            EXPECT_EQ(ownerOnly(loginPath), c.loginFileOwnerOnly);
        }
    }
}

TEST_F(DbInstallation, WithoutLoginFileOrSettingTheServersFactoryLogOnIsUsed)
{
    start();
    const fb::ConnectionParams& params = core.DB->BaseDataBase->params();
    EXPECT_EQ(params.user, u"SYSDBA"_s);
    EXPECT_EQ(params.password, u"masterkey"_s);
    EXPECT_EQ(params.charset, u"UTF8"_s);
    EXPECT_EQ(core.DB->FOTODataBase->params().charset, u"UTF8"_s);
}

// A single letter before the colon is a drive, so "C:/bazy/…" has no server, while
// "serwer1:C:/bazy/x.fdb" is cut at its first colon and gives "serwer1". A port after a slash
// stays part of the server text, and that slash does not make the name a local path.
TEST(DatabaseServer, IsTheTextBeforeTheFirstColonUnlessTheNameIsLocal)
{
    const struct {
        QString name, server;
    } cases[] = {
        {u"/home/jan/bazy/ORVO_PLEXA.FDB"_s, QString()},
        {u"C:/bazy/ORVO_PLEXA.FDB"_s, QString()},
        {u"localhost:/home/jan/bazy/ORVO_PLEXA.FDB"_s, u"localhost"_s},
        {u"serwer1:/srv/bazy/ORVO_PLEXA.FDB"_s, u"serwer1"_s},
        {u"127.0.0.1/3051:/srv/bazy/x.fdb"_s, u"127.0.0.1/3051"_s},
        {u"serwer1:C:/bazy/x.fdb"_s, u"serwer1"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseServer(c.name), c.server) << qPrintable(c.name);
}

TEST_F(DbInstallation, FirstStartMakesBothDatabasesAndSaysSoOnce)
{
    start();
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    EXPECT_TRUE(QFileInfo(localFolder() + kMain).isFile());
    EXPECT_TRUE(QFileInfo(localFolder() + kPhoto).isFile());
    // One message covers both databases.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Info);
    EXPECT_TRUE(messages.shown[0].second.contains(localFolder()));
    // Nobody can log in yet: the message says how the first account is made.
    EXPECT_TRUE(messages.shown[0].second.contains(
        u"Pierwsze konto zakłada się przez hasło awaryjne (wpisane w oknie hasła): otwiera ono listę użytkowników"_s))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(messages.shown[0].second.contains(u"wybierz dla niego profil „Administrator”"_s));

    // On a second call the files already exist: it succeeds without another message, and the
    // folder still holds exactly the two databases, with no leftover files.
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(QDir(localFolder()).entryList(QDir::Files).size(), 2);
}

TEST_F(DbInstallation, FirstStartThatCannotMakeTheFolderStopsWithOneMessage)
{
    // A plain file occupies the folder's name, so creating the folder fails whatever rights the
    // test runs with.
    inst.writeFile(u"program/bazy"_s, "a file where the folder should be");
    start();
    EXPECT_FALSE(core.DBTool->CreateLocalDatabases(kMain));
    // Two databases were to be made but one message is shown: the failure on the main one ends the
    // attempt.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_TRUE(messages.shown[0].second.contains(localFolder() + kMain));
}

TEST_F(DbInstallation, LocalConnectionReadsTheStructureNumber)
{
    start();
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    messages.shown.clear();
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    EXPECT_EQ(core.DB->BaseDataBase->databaseName(), localFolder() + kMain);
    EXPECT_EQ(core.DB->FOTODataBase->databaseName(), localFolder() + kPhoto);
    EXPECT_TRUE(core.DB->FOTODataBase->connected());
    // A freshly made main database holds 10 in KP_SYS.key1.
    EXPECT_EQ(core.CFG->V.S.nr_db_read, 10);
    EXPECT_TRUE(messages.shown.empty());

    // With no table name the number must not be read. 77 differs from the stored 10, so an
    // unwanted read would show up as a changed value.
    core.CFG->V.S.nr_db_table.clear();
    core.CFG->V.S.nr_db_read = 77;
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    EXPECT_EQ(core.CFG->V.S.nr_db_read, 77);
}

// Notes the text and range of each progress window as it is shown.
class ProgressWatch : public QObject {
public:
    // A filter on the application object sees the events of all widgets, including dialogs the
    // program creates itself. Qt removes the filter when this object is destroyed.
    ProgressWatch() { qApp->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The text and range are taken at the moment of showing, so the dialog must have both set
        // by then. An entry reads like "text 0-2".
        if (auto* w = qobject_cast<QProgressDialog*>(watched); w && event->type() == QEvent::Show)
            shown << u"%1 %2-%3"_s.arg(w->labelText()).arg(w->minimum()).arg(w->maximum());
        // Returning false lets the event go on to the dialog; true would swallow it.
        return false;
    }
};

TEST_F(DbInstallation, ConnectingHashesPasswordsLeftInTheClear)
{
    start();
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    messages.shown.clear();
    ProgressWatch progress;
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    EXPECT_TRUE(progress.shown.isEmpty()); // nothing to convert, nothing shown
    // The new user has two plain passwords, one in pass and one in passa. The next connection has
    // to convert both.
    ASSERT_TRUE(myFib->CommandSQL(
        *core.DB->TOOLIBQ,
        u"insert into kp_users (nazwisko, pass, passa, status) values ('Nowak', 'abc', 'k1', 0)"_s));
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    const QString pass =
        TempDatabase::firstValue(*core.DB->BaseDataBase, u"select pass from kp_users"_s).toString();
    // This comparison works only because PasswordHash gives the same result for the same text. For
    // passa just the "A2:" prefix is checked.
    EXPECT_EQ(pass, core.USR->PasswordHash(u"abc"_s));
    EXPECT_EQ(TempDatabase::firstValue(*core.DB->BaseDataBase,
                                       u"select count(*) from kp_users where passa not starting with 'A2:'"_s)
                  .toInt(),
              0);
    // A further run finds nothing to convert, so hashed values are not hashed a second time.
    EXPECT_EQ(core.USR->HashPlainPasswords(), 0);
    EXPECT_TRUE(messages.shown.empty());
    // The conversion said what it was doing, and its window is gone.
    EXPECT_EQ(progress.shown, QStringList{u"Zapisywanie haseł użytkowników jako skrótów… 0-2"_s});
    EXPECT_FALSE(QApplication::activeModalWidget());
    // Looks through hidden windows as well, so a dialog that was merely hidden and not destroyed
    // is caught.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w)) << "still there";
}

TEST_F(DbInstallation, MissingLocalDatabaseFailsWithOneErrorWindow)
{
    // A distinctive password, so that finding it in the window's report or in config_info can only
    // mean it leaked there.
    installationSettings = {{u"password"_s, u"Pq7-niejawne"_s}};
    start();
    expectErrorWindow();
    EXPECT_FALSE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    // The object keeps the name it tried even though connecting failed.
    EXPECT_EQ(core.DB->BaseDataBase->databaseName(), localFolder() + kMain);
    ASSERT_EQ(errorWindows.size(), 1u);
    EXPECT_EQ(errorWindows[0].database, localFolder() + kMain);
    EXPECT_FALSE(errorWindows[0].error.isEmpty());
    EXPECT_EQ(errorWindows[0].iniFile, QString()); // a local installation has no server settings
    EXPECT_FALSE(errorWindows[0].report.contains(u"Pq7-niejawne"_s));
    EXPECT_FALSE(core.config_info.join(u"\n"_s).contains(u"Pq7-niejawne"_s));
    EXPECT_TRUE(messages.shown.empty());
}

// Locally a missing photo database costs one error window and the connection still succeeds. On a
// network installation the same lack makes it fail.
TEST_F(DbInstallation, MissingLocalPhotoDatabaseIsReportedButTheProgramStarts)
{
    start();
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    ASSERT_TRUE(QFile::remove(localFolder() + kPhoto));
    messages.shown.clear();
    expectErrorWindow();
    EXPECT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    ASSERT_EQ(errorWindows.size(), 1u);
    EXPECT_EQ(errorWindows[0].database, localFolder() + kPhoto);
}

TEST_F(DbInstallation, LockEmbServerOpensTheLocalFolderThroughLocalhost)
{
    // Has to be written before start(), which reads the configuration.
    inst.writeFile(u"program/_kvx.ini"_s, "[set]\nlock_emb_server=1\n");
    start();
    // No databases are made here, so connecting fails whether or not a server answers on
    // localhost. What counts is the name that was tried.
    expectErrorWindow();
    EXPECT_FALSE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    EXPECT_EQ(core.DB->BaseDataBase->databaseName(), u"localhost:"_s + localFolder() + kMain);
    ASSERT_EQ(errorWindows.size(), 1u);
    EXPECT_EQ(errorWindows[0].database, u"localhost:"_s + localFolder() + kMain);
}

TEST_F(DbInstallation, DbLinkOnAConnectedObjectLeavesTheOldDatabase)
{
    start();
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    fb::Database& db = *core.DB->BaseDataBase;
    fb::Query& q = *core.DB->TOOLIBQ;
    // Proves that the query works on the main database first, so that the later -1 can be blamed
    // on the switch.
    ASSERT_EQ(myFib->GetInteger(q, 1, u"KP_SYS"_s, u"key1"_s), 10);

    // The object is still connected, with a query already used on it. DB_Link has to let go of the
    // old file before opening the new one.
    ASSERT_TRUE(core.DBTool->DB_Link(db, localFolder() + kPhoto, QString()));
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(db.databaseName(), localFolder() + kPhoto);
    EXPECT_EQ(myFib->AllRecordInTable(q, u"FOTOG"_s), 0);
    // The same query now runs against the photo database: it finds FOTOG there, and the number 10
    // from the main database can no longer be read. -1 is the result of a read that found nothing.
    EXPECT_EQ(myFib->GetInteger(q, 1, u"KP_SYS"_s, u"key1"_s), -1);
}

// The handler's result says whether the error is still to be handled: true passes it on, false
// drops it. The errors are built by hand, so no connection is needed. Binding changes the answer
// for lost connections only; an update conflict still gets through.
TEST_F(DbInstallation, ErrorEventDropsLostConnectionsOnceAutoreconnectIsBound)
{
    start();
    const fb::DbError lost(fb::ErrorKind::LostConnection, u"connection lost"_s);
    const fb::DbError conflict(fb::ErrorKind::UpdateConflict, u"update conflict"_s);
    EXPECT_TRUE(core.DB->pFibErrorHandler1FIBErrorEvent(lost));
    core.DB->BindAutoreconnect();
    EXPECT_FALSE(core.DB->pFibErrorHandler1FIBErrorEvent(lost));
    EXPECT_TRUE(core.DB->pFibErrorHandler1FIBErrorEvent(conflict));
    EXPECT_TRUE(core.DB->BaseDataBase->autoReconnect());
    EXPECT_TRUE(core.DB->FOTODataBase->autoReconnect());
}

// A network installation: "serwer.ini" names the server's database folder.
class NetworkInstallation : public DbInstallation {
protected:
    // The order matters: the running server supplies the folder for "serwer.ini", and both the
    // file and the log-on must be ready before start(true) reads them. Tests of this fixture
    // therefore do not call start() themselves.
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
        inst.writeFile(u"program/serwer.ini"_s, "[sql]\nbaza=" + server.serverFolder().toUtf8() + "\n");
        installationSettings = {{u"login"_s, FirebirdServer::user()}, {u"password"_s, server.password()}};
        start(true);
    }
    // Both databases made on the server and connected as the program does.
    void connectWithReconnection()
    {
        // The program does not create databases on a server, so the test has to put them there
        // before connecting.
        makeOnServer(kMain, fb::MainSchemaScripts());
        makeOnServer(kPhoto, {fb::PhotoSchemaScript()});
        ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
        core.DB->BindAutoreconnect();
    }
    // Creates one database through a separate connection object, leaving the program's own two
    // untouched. The scripts build the structure; the main database takes several, the photo
    // database one.
    void makeOnServer(const QString& file, const QStringList& scripts)
    {
        const auto db = core.DBTool->createDB();
        db->setDatabaseName(server.remoteName(file));
        fb::CreateDatabaseFromScripts(*db, scripts);
    }

    FirebirdServer server;
};

TEST_F(NetworkInstallation, ConnectsBothDatabasesInTheServersFolder)
{
    makeOnServer(kMain, fb::MainSchemaScripts());
    makeOnServer(kPhoto, {fb::PhotoSchemaScript()});
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    EXPECT_EQ(core.DB->BaseDataBase->databaseName(), server.serverFolder() + kMain);
    EXPECT_EQ(core.DB->FOTODataBase->databaseName(), server.serverFolder() + kPhoto);
    EXPECT_EQ(core.CFG->V.S.nr_db_read, 10);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NetworkInstallation, ToolQueryReadsAgainAfterTheServerRestarts)
{
    // A fatal failure inside the helper returns only from the helper, so this wrapper is needed to
    // stop the test as well.
    ASSERT_NO_FATAL_FAILURE(connectWithReconnection());
    fb::Query& q = *core.DB->TOOLIBQ;
    ASSERT_EQ(myFib->GetInteger(q, 1, u"KP_SYS"_s, u"key1"_s), 10); // leaves its cursor open

    // Nothing is reconfigured after the restart, so the server has to come back at the same
    // address with the same databases.
    server.stop();
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    // The read meets the dead connection, reconnects and runs once more.
    EXPECT_EQ(myFib->GetInteger(q, 1, u"KP_SYS"_s, u"key1"_s), 10);
    EXPECT_TRUE(messages.shown.empty());
}

// Compares what the program reported as written with what the table holds, across a server stop
// and restart.
TEST_F(NetworkInstallation, WritesAcrossAServerRestartAreNeitherLostNorDoubled)
{
    ASSERT_NO_FATAL_FAILURE(connectWithReconnection());
    fb::Query& q = *core.DB->TOOLIBQ;
    const QString insert = u"insert into kp_system (ini) values (:ini)"_s;
    QList<int> stored;
    // Records only the IDs of inserts reported as successful, so stored is the list the table is
    // checked against. A failed insert returns -1 and is left out.
    auto write = [&](const QString& text) {
        const int id = myFib->InsertReturningID(q, insert, {text});
        if (id > 0) stored << id;
        return id;
    };
    // Has to succeed, because stored[0] is used below.
    ASSERT_GT(write(u"przed"_s), 0);

    server.stop();
    // With the server down a write must report failure at once, and it must not be kept and
    // carried out later.
    EXPECT_EQ(write(u"bez serwera"_s), -1);
    EXPECT_FALSE(myFib->UpdateString(q, stored[0], u"zmiana bez serwera"_s, u"kp_system"_s, u"ini"_s));
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());

    // The first write may meet the dead connection: it then says it failed.
    for (const QString& text : {u"po 1"_s, u"po 2"_s, u"po 3"_s})
        write(text);
    // One row from before the stop plus at least two of the three after it: if "po 1" meets the
    // dead connection, 1 + 2 = 3, otherwise 4.
    EXPECT_GE(stored.size(), 3);
    // Catches both errors: a write reported as failed but stored makes the table larger than the
    // list, and one reported as stored but lost makes it smaller.
    EXPECT_EQ(myFib->AllRecordInTable(q, u"kp_system"_s), stored.size());
    // The update attempted without a server left no trace.
    EXPECT_EQ(myFib->GetString(q, stored[0], u"kp_system"_s, u"ini"_s), u"przed"_s);
    EXPECT_EQ(QSet<int>(stored.begin(), stored.end()).size(), stored.size());
}

TEST_F(NetworkInstallation, MissingPhotoDatabaseFailsTheConnection)
{
    makeOnServer(kMain, fb::MainSchemaScripts());
    // The main database is there, so the one window has to be about the photo database.
    expectErrorWindow();
    EXPECT_FALSE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    ASSERT_EQ(errorWindows.size(), 1u);
    EXPECT_EQ(errorWindows[0].database, server.serverFolder() + kPhoto);
    EXPECT_EQ(errorWindows[0].iniFile, core.CFG->A.SerwerIniFileName);
    EXPECT_FALSE(errorWindows[0].report.contains(server.password()));
}

// A log-on the server refuses: the window shows "serwer.ini", which names
// the server, and says where the log-on is kept instead.
TEST_F(NetworkInstallation, ARefusedLoginSaysWhereTheLoginIsKept)
{
    // Both databases exist, so the log-on is the only thing left to refuse.
    makeOnServer(kMain, fb::MainSchemaScripts());
    makeOnServer(kPhoto, {fb::PhotoSchemaScript()});
    const QString settings = core.CFG->A.SetIniFile;
    const struct {
        const char* name;
        QString password; // empty: no log-on in the settings
        QString place;
    } cases[] = {
        {"a wrong password in the settings", u"zle-haslo"_s,
         u"[sql_key] login i password w pliku "_s + settings},
        {"no log-on set", QString(),
         u"domyślny login serwera SYSDBA; login instalacji wpisz jako "
         "[sql_key] login i password w pliku "_s +
             settings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errorWindows.clear();
        // Removes the log-on written by SetUp or by the previous row. The second row then falls
        // back to the factory log-on, which this server must refuse.
        core.CFG->A.AppIniFile->eraseSection(u"sql_key"_s);
        if (!c.password.isEmpty()) {
            core.CFG->A.AppIniFile->writeString(u"sql_key"_s, u"login"_s, FirebirdServer::user());
            core.CFG->A.AppIniFile->writeString(u"sql_key"_s, u"password"_s, c.password);
        }
        // The database object is made anew so that it takes the settings just written and not
        // those it was first created with.
        core.DB->CreateBaseDataBase();
        expectErrorWindow();
        EXPECT_FALSE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
        ASSERT_EQ(errorWindows.size(), 1u);
        EXPECT_EQ(errorWindows[0].iniFile, core.CFG->A.SerwerIniFileName);
        EXPECT_TRUE(errorWindows[0].error.contains(
            u"Nie przyjęto loginu bazy danych. Login i hasło bazy danych nie są w pliku serwer.ini, lecz: "_s +
            c.place))
            << qPrintable(errorWindows[0].error);
        EXPECT_TRUE(errorWindows[0].report.contains(c.place));
        EXPECT_FALSE(errorWindows[0].report.contains(server.password()));
    }
}

TEST_F(NetworkInstallation, NeverMakesADatabaseOnTheServer)
{
    // On a network installation this call succeeds without doing anything, neither on the server
    // nor in the local folder.
    EXPECT_TRUE(core.DBTool->CreateLocalDatabases(kMain));
    EXPECT_TRUE(messages.shown.empty());
    // databaseFolder() is the folder on disk, while serverFolder() is the form used in database
    // names.
    EXPECT_TRUE(QDir(server.databaseFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QDir(localFolder()).exists());
    expectErrorWindow();
    EXPECT_FALSE(core.DBTool->Simple_Connect_Databases(kMain, QString()));
    // Both databases are missing but one window appears: the attempt ends with the first failure.
    EXPECT_EQ(errorWindows.size(), 1u);
}
