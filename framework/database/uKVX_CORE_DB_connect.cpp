/*
 * Takes the program from a database file name to working connections. Simple_Connect_Databases
 * picks the network or the local route by the configuration; both put the folder before the file
 * name and go through DB_Link, which reports a failure in the error window and returns false
 * rather than throwing. Once connected, passwords still in plain text are hashed and the structure
 * number is read. For a local installation without its main database, CreateLocalDatabases makes
 * the files from the schema scripts, which has to happen before connecting.
 */
#include "FbSchema.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "database/uKVX_CORE_DB_ErrorForm.h"
#include "dialogs/MessagePresenter.h"
#include "look/text/MiniHtml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>

namespace {

// Put before a local path, it makes the client library reach the file through the server on this
// machine: "C:/dane/" becomes "localhost:C:/dane/".
const QString kLocalServerPrefix = QStringLiteral("localhost:");

// Makes one database file from the schema scripts; the connection ends with it.
void makeDatabase(const TKVX_DBTool& tool, const QString& path, const QStringList& scripts)
{
    // A database object of its own, so the program's shared connections stay untouched. Errors are
    // not caught here but pass to CreateLocalDatabases, which reports them.
    const auto db = tool.createDB();
    db->setDatabaseName(path);
    fb::CreateDatabaseFromScripts(*db, scripts);
}

// Hashing takes a while per value (seconds for a few on a busy machine): the
// first connection to a database with plain passwords says what it is doing.
// Without a cancel button and modeless: the start only waits for it.
void hashPlainPasswordsShowingProgress(TKVX_USR& usr)
{
    // Made on the first progress call, so nothing flashes up when there is nothing to hash. It
    // belongs to this function and closes when that returns.
    std::unique_ptr<QProgressDialog> window;
    usr.HashPlainPasswords([&window](int done, int total) {
        if (!window) {
            window = std::make_unique<QProgressDialog>(
                QStringLiteral("Zapisywanie haseł użytkowników jako skrótów…"), QString(), 0, total);
            window->setWindowTitle(QStringLiteral("Hasła użytkowników"));
            // By default the dialog resets and hides itself on reaching its maximum; with both
            // switched off it stays until the work has really ended.
            window->setAutoClose(false);
            window->setAutoReset(false);
            window->show();
        }
        window->setValue(done);
        // Lets the window paint itself during the work. Clicks and keys are held back, so the user
        // cannot start anything else halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

} // namespace

// Looks at the first colon only: "srv/3050:C:/dane/x.fdb" gives "srv/3050", "C:/dane/x.fdb" gives
// an empty text. A server whose name is a single letter would therefore be taken for a drive.
QString DatabaseServer(const QString& databaseName)
{
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    if (colon < 0) return QString();
    if (colon == 1 && databaseName.at(0).isLetter()) return QString(); // a drive letter
    return databaseName.left(colon);
}

bool TKVX_DBTool::DB_Link(fb::Database& db, const QString& filename, const QString& inifile) const
{
    const TKVX_DBDB& DB = *m_core.DB;
    try {
        db.disconnect();
        // Set before the refusal is checked, so the log and the error window name this database
        // even when no connection is tried.
        db.setDatabaseName(filename);
        // Thrown inside the try, so a refused key takes the same path through the log and the
        // error window as a failed connection.
        if (!DB.login_refusal.isEmpty()) throw fb::DbError(fb::ErrorKind::Connect, DB.login_refusal);
        db.connect();
        return true;
    } catch (const fb::DbError& e) {
        qCWarning(lcDb).noquote() << "Nie można połączyć się z bazą" << db.databaseName() << "-"
                                  << e.message();
        // The settings file the window shows names the database, not the
        // log-on: a refused log-on says where that is kept.
        ErrorForm(db.databaseName(), e.message(), inifile,
                  e.loginRefused() || !DB.login_refusal.isEmpty() ? DB.LoginPlace() : QString());
        return false;
    }
}

// An empty inifile stands for the server settings file of the configuration. The name only serves
// the error window; the folder comes from the configuration in either case.
bool TKVX_DBTool::Connect_KVX_Net_Databases(const QString& filename, const QString& inifile) const
{
    const TKVX_ConfigAfter& A = m_core.CFG->A;
    const TKVX_DBDB& DB = *m_core.DB;
    const QString settings = inifile.isEmpty() ? A.SerwerIniFileName : inifile;
    const QString folder = A.path_SerwerDataBase;
    if (!DB_Link(*DB.BaseDataBase, folder + filename, settings)) return false;
    // Here the photo database counts: if it fails, the whole call fails, unlike on the local
    // route.
    if (DB.Use_DataBase_Foto) return DB_Link(*DB.FOTODataBase, folder + DB.FotoBaseFile, settings);
    return true;
}

bool TKVX_DBTool::Connect_KVX_1s_Databases(const QString& filename, bool test) const
{
    const TKVX_DBDB& DB = *m_core.DB;
    const QString folder = (test ? kLocalServerPrefix : QString()) + m_core.CFG->A.local_database_path;
    // The empty settings name tells the error window that the path comes from no ini file, so it
    // shows no editable text.
    if (!DB_Link(*DB.BaseDataBase, folder + filename, QString())) return false;
    // The program can work without its photos: a missing photo database is
    // reported but does not stop the start.
    if (DB.Use_DataBase_Foto) DB_Link(*DB.FOTODataBase, folder + DB.FotoBaseFile, QString());
    return true;
}

bool TKVX_DBTool::Simple_Connect_Databases(const QString& filename, const QString&) const
{
    const TKVX_ConfigAfter& A = m_core.CFG->A;
    const bool connected = A.network ? Connect_KVX_Net_Databases(filename, QString())
                                     : Connect_KVX_1s_Databases(filename, A.dbg_1stdatabase_test);
    if (!connected) return false;
    // Before anyone logs in, no password may stay in the clear.
    if (m_core.USR) hashPlainPasswordsShowingProgress(*m_core.USR);
    // Reached only with a live main connection, which TOOLIBQ needs. Unless both the table and the
    // field are named, nr_db_read keeps the value it had.
    TappVersionS& V = m_core.CFG->V.S;
    if (!V.nr_db_table.isEmpty() && !V.nr_db_field.isEmpty())
        V.nr_db_read = myFib->GetInteger(*m_core.DB->TOOLIBQ, 1, V.nr_db_table, V.nr_db_field);
    return true;
}

// Fills the window before Build, which copies these values into the texts and the report. How the
// user closes it is not passed on: corrected settings lead to no new attempt here.
void TKVX_DBTool::ErrorForm(const QString& aBaseName, const QString& aError, const QString& aIniFile,
                            const QString& loginPlace) const
{
    TKVX_CORE_DB_ErrorForm window;
    window.db_filename = aBaseName;
    window.mode = 0;
    window.Label4->setText(aError);
    window.ini_filename = aIniFile;
    window.login_place = loginPlace;
    window.Build();
    window.exec();
}

bool TKVX_DBTool::CreateLocalDatabases(const QString& filename) const
{
    const TKVX_ConfigAfter& A = m_core.CFG->A;
    const TKVX_DBDB& DB = *m_core.DB;
    const QString folder = A.local_database_path;
    // Nothing to do counts as success. As this test looks at the main file only, the photo
    // database is made only together with a new main one.
    if (A.network || QFileInfo::exists(folder + filename)) return true;

    QStringList made;
    // Follows the file being worked on, so the handler names the right one: the main file at
    // first, the photo file from the moment its turn comes.
    QString failed = folder + filename;
    try {
        // Also succeeds when the folder is already there. A failure is turned into a DbError so
        // that one handler covers all the steps.
        if (!QDir().mkpath(folder))
            throw fb::DbError(fb::ErrorKind::Other, QStringLiteral("Nie można utworzyć folderu baz danych."));
        makeDatabase(*this, folder + filename, fb::MainSchemaScripts());
        made << filename;
        // An existing photo file is kept as it is and left out of the list of files made.
        if (DB.Use_DataBase_Foto && !QFileInfo::exists(folder + DB.FotoBaseFile)) {
            failed = folder + DB.FotoBaseFile;
            makeDatabase(*this, failed, {fb::PhotoSchemaScript()});
            made << DB.FotoBaseFile;
        }
    } catch (const fb::DbError& e) {
        qCWarning(lcDb).noquote() << "Nie można utworzyć bazy" << failed << "-" << e.message();
        // Both values go into one arg call, which fills the places in a single pass, so a "%2"
        // inside a path is not taken for a place to fill.
        ShowMessage(MessageKind::Stop, QStringLiteral("<b>Nie można utworzyć bazy danych</b><br><br>"
                                                      "Baza danych: <b>%1</b><br>Przyczyna: %2")
                                           .arg(MiniHtml::Escape(failed), MiniHtml::Escape(e.message())));
        return false;
    }
    qCInfo(lcDb).noquote() << "Utworzono bazy" << made.join(QStringLiteral(", ")) << "w" << folder;
    ShowMessage(MessageKind::Info,
                QStringLiteral("Pierwsze uruchomienie programu: utworzono puste bazy danych "
                               "(%1) w folderze<br><b>%2</b><br><br>"
                               "Baza nie ma jeszcze użytkowników. Pierwsze konto zakłada się "
                               "przez hasło awaryjne (wpisane w oknie hasła): otwiera ono listę użytkowników "
                               "(nikogo nie loguje). Dodaj w niej swoje konto i wybierz dla niego "
                               "profil „Administrator”.")
                    .arg(MiniHtml::Escape(made.join(QStringLiteral(", "))), MiniHtml::Escape(folder)));
    return true;
}
