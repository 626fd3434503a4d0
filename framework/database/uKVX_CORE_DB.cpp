/*
 * Chooses the database log-on and owns the connections, transactions, queries and datasets built
 * with it. The constructor looks for a log-on key file; CreateBaseDataBase consults the
 * installation settings only when that file did not claim the log-on, then builds the objects
 * through DBTool and installs the error hook. BindAutoreconnect comes after that, since it works
 * on existing databases. CloseDatabases and the destructor share one teardown.
 */
#include "database/uKVX_CORE_DB.h"

#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "util/uKVXL.h"

#include <QDir>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcDb, "orvo.db")

namespace {

const QString kLoginSection = QStringLiteral("sql_key");
const QString kLoginFile = QStringLiteral("sql_key.ini");
// The server's factory log-on, unless the installation settings name another.
const QString kDefaultLogin = QStringLiteral("SYSDBA");
const QString kDefaultPassword = QStringLiteral("masterkey");

} // namespace

// Has three outcomes: a log-on; nullopt with refusal untouched when the file is absent or use_key
// is off; nullopt with refusal filled when the key cannot be used. The constructor relies on that
// difference, so a new early return must keep it. refusal may be null.
std::optional<DbLogin> ReadLoginFile(const QString& fileName, QString* refusal)
{
    if (!QFileInfo(fileName).isFile()) return std::nullopt;
    const IniFile ini(fileName);
    if (!ini.readBool(kLoginSection, QStringLiteral("use_key"), false)) return std::nullopt;
    // Strictly: a character out of the alphabet is a key typed or pasted wrong,
    // never part of the log-on.
    const auto bytes = QByteArray::fromBase64Encoding(
        ini.readString(kLoginSection, QStringLiteral("key")).trimmed().toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    // Bad Base64 and an empty key both end as an empty text, so one test below refuses both.
    const QString decoded = bytes ? FromWin1250(*bytes) : QString();
    if (decoded.isEmpty()) {
        if (refusal)
            *refusal = QStringLiteral("Klucz logowania ([sql_key] key) w pliku %1 nie jest tekstem Base64 "
                                      "loginu, znaku $ i hasła. Zapisz go jednym wierszem "
                                      "(printf '%s' 'LOGIN$HASŁO' | base64 -w0) albo wyłącz go (use_key=0).")
                           .arg(QDir::toNativeSeparators(fileName));
        return std::nullopt;
    }
    // Only the first $ separates: "JAN$a$b" gives user "JAN" and password "a$b". Without a $ the
    // whole text is the user and the password is empty.
    const qsizetype dollar = decoded.indexOf(QLatin1Char('$'));
    DbLogin login;
    login.user = dollar < 0 ? decoded : decoded.left(dollar);
    login.password = dollar < 0 ? QString() : decoded.mid(dollar + 1);
    login.user.remove(QLatin1Char(' '));
    login.password.remove(QLatin1Char(' '));
    return login;
}

// The hook is set on the class, not on one database, so one serves them all. The destructor clears
// whatever hook is set then; an old DbErrorHook must therefore be gone before a new one is made.
DbErrorHook::DbErrorHook(fb::Database::ErrorHook hook)
{
    fb::Database::setErrorHook(std::move(hook));
}

DbErrorHook::~DbErrorHook()
{
    fb::Database::setErrorHook(nullptr);
}

TKVX_DBDB::TKVX_DBDB(TKVXCore& core) : m_core(core)
{
    FotoBaseFile = QStringLiteral("fotobase.fdb");
    db_key_login = kDefaultLogin;
    db_key_pass = kDefaultPassword;
    const QString loginFile = MojKatalog() + kLoginFile;
    const auto login = ReadLoginFile(loginFile, &login_refusal);
    if (login || !login_refusal.isEmpty()) {
        // It holds a password: for its owner's eyes only.
        IniFile(loginFile).keepToOwner();
        // Set for a refused key too: the settings are then not read and the defaults assigned
        // above stay in force.
        use_change_login = true;
    }
    if (login) {
        db_key_login = login->user;
        db_key_pass = login->password;
    }
}

// Tests the sources in their order of precedence. The settings answer is right only after
// readInstallationLogin has set m_loginInSettings.
QString TKVX_DBDB::LoginPlace() const
{
    const IniFile* ini = m_core.CFG->A.AppIniFile.get();
    const QString settings = QDir::toNativeSeparators(ini ? ini->fileName() : QString());
    if (use_change_login)
        return QStringLiteral("klucz [sql_key] key w pliku %1")
            .arg(QDir::toNativeSeparators(MojKatalog() + kLoginFile));
    if (m_loginInSettings) return QStringLiteral("[sql_key] login i password w pliku %1").arg(settings);
    return QStringLiteral("domyślny login serwera %1; login instalacji wpisz jako [sql_key] login i "
                          "password w pliku %2")
        .arg(kDefaultLogin, settings);
}

TKVX_DBDB::~TKVX_DBDB()
{
    dropObjects();
}

// Statements and datasets go before their transactions, transactions before
// their databases.
void TKVX_DBDB::dropObjects()
{
    // The hook goes first because its lambda holds this and would otherwise still be called for
    // errors raised while the rest closes.
    pFibErrorHandler1.reset();
    TOOLIBQ.reset();
    TOOLDS.reset();
    Foto_TOOL_IBQ.reset();
    TTQ.reset();
    TTDS.reset();
    TTQF.reset();
    BaseDataBase.reset();
    FOTODataBase.reset();
}

// The installation settings file exists only once the start pass has run,
// which is why the log-on it names is read here and not when DB is made.
void TKVX_DBDB::readInstallationLogin()
{
    IniFile* ini = m_core.CFG->A.AppIniFile.get();
    if (use_change_login || !ini) return;
    // Either entry alone counts; the other then takes its default below.
    m_loginInSettings = ini->valueExists(kLoginSection, QStringLiteral("login")) ||
                        ini->valueExists(kLoginSection, QStringLiteral("password"));
    // A password in it is for its owner's eyes only.
    if (m_loginInSettings) ini->keepToOwner();
    db_key_login = ini->readString(kLoginSection, QStringLiteral("login"), kDefaultLogin);
    db_key_pass = ini->readString(kLoginSection, QStringLiteral("password"), kDefaultPassword);
}

void TKVX_DBDB::CreateBaseDataBase()
{
    // Makes a repeated call start from nothing, and removes the old hook before the new one is
    // installed further down.
    dropObjects();
    readInstallationLogin();
    const TKVX_DBTool& tool = *m_core.DBTool;
    BaseDataBase = tool.createDB();
    tool.createQT(*BaseDataBase, TTQ, TOOLIBQ);
    tool.createDST(*BaseDataBase, TTDS, TOOLDS);
    // When this is off the photo pointers stay null, which is why BindAutoreconnect tests them.
    if (Use_DataBase_Foto) {
        FOTODataBase = tool.createDB();
        tool.createQT(*FOTODataBase, TTQF, Foto_TOOL_IBQ);
    }
    // Only logs, and only lost connections: a warning when nothing will reconnect, an information
    // line when the next use will.
    pFibErrorHandler1 = std::make_unique<DbErrorHook>([this](fb::Database& db, const fb::DbError& error) {
        if (error.kind() != fb::ErrorKind::LostConnection) return;
        if (pFibErrorHandler1FIBErrorEvent(error))
            qCWarning(lcDb).noquote() << "Utracono połączenie z bazą" << db.databaseName() << error.message();
        else
            qCInfo(lcDb).noquote() << "Utracono połączenie z bazą" << db.databaseName()
                                   << "- ponowne połączenie przy następnym użyciu";
    });
}

// Changes names only; a photo database object that already exists is not touched here.
void TKVX_DBDB::SetNewFotoBase()
{
    FotoBase_New = true;
    if (m_core.FotoID) m_core.FotoID->foto_table = QStringLiteral("FOTOG");
    FotoBaseFile = QStringLiteral("foto_base.fdb");
}

void TKVX_DBDB::CloseDatabases()
{
    dropObjects();
    qCInfo(lcDb) << "Zamknięto połączenia z bazami danych";
}

void TKVX_DBDB::BindAutoreconnect()
{
    // This flag is also what lets TransactionRule::Run repeat a read after a lost connection.
    if (BaseDataBase) BaseDataBase->setAutoReconnect(true);
    if (Use_DataBase_Foto && FOTODataBase) FOTODataBase->setAutoReconnect(true);
    autoReconect = true;
}

// True means the error still needs attention; false only for a lost connection while autoReconect
// is on.
bool TKVX_DBDB::pFibErrorHandler1FIBErrorEvent(const fb::DbError& error) const
{
    return !(autoReconect && error.kind() == fb::ErrorKind::LostConnection);
}
