// Passwords of the users service: hashes, the database's salt, the emergency
// words and the automatic-login entry.
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SharedSettingsText.h"
#include "database/uKVXL_FIB_rule.h"

#include <QFile>
#include <QLoggingCategory>
#include <sodium.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

Q_DECLARE_LOGGING_CATEGORY(lcDb)

namespace {

const QString kMark = u"A2:"_s;
const QString kSection = u"users"_s;
const QString kSystemTable = u"KP_SYSTEM"_s;
const QString kSystemField = u"INI"_s;
const QString kAutoSection = u"spec_sys_set"_s;

// The text that is hashed, the same for every way a password is typed.
// Letter case is ignored as the database's upper() ignored it in a UTF-8
// database: every letter, Polish ones too, compares upper-cased (Unicode
// case folding, not ASCII only). Trailing blanks are dropped: the database
// compared plain passwords blank-padded, so "abc " and "abc" were one
// password and must stay one after hashing.
QByteArray comparable(const QString& pass)
{
    qsizetype end = pass.size();
    while (end > 0 && pass.at(end - 1) == u' ')
        --end;
    return pass.first(end).toUpper().toUtf8();
}

TKVX_DBIniFile settingsOf(fb::Query& q)
{
    TKVX_DBIniFile ini;
    ini.useUTF8 = true;
    ini.LoadFromBlob(q, 1, kSystemTable, kSystemField);
    return ini;
}

} // namespace

bool TKVX_USR::IsPasswordHash(const QString& s)
{
    return s.startsWith(kMark);
}

QString TKVX_USR::databaseSetting(const QString& key) const
{
    fb::Database* db = database();
    if (!db) return QString();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    return settingsOf(q).readString(kSection, key);
}

// Through the locked change of the shared settings text, so that a key
// another workstation writes at the same moment is kept.
Result TKVX_USR::setDatabaseSetting(const QString& key, const QString& value, bool onlyWhenUnset)
{
    fb::Database* db = database();
    if (!db) return {fb::DbError(fb::ErrorKind::Connect, u"Brak połączenia z bazą danych."_s)};
    const SettingsChange change = ChangeDatabaseSettingsIf(*db, [&](IniFile& ini) {
        if (onlyWhenUnset && !ini.readString(kSection, key).isEmpty()) return false;
        ini.writeString(kSection, key, value);
        return true;
    });
    if (change.error) return {change.error};
    if (change.badLine > 0)
        return {fb::DbError(fb::ErrorKind::Other, MalformedSettingsText(change.badLine, {}))};
    return {};
}

TKVX_USR::EmergencyWords TKVX_USR::emergencyWords() const
{
    EmergencyWords words;
    fb::Database* db = database();
    if (!db) return words;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const TKVX_DBIniFile ini = settingsOf(q);
    words.master = ini.readString(kSection, u"master"_s);
    words.em_pass = ini.readString(kSection, u"em_pass"_s);
    // "Zablokuj hasło awaryjne" of the settings window, shared by every workstation.
    words.blocked = ini.readBool(u"ha"_s, u"ha_out"_s, false);
    return words;
}

// One salt per database, made on first need.
QString TKVX_USR::salt()
{
    fb::Database* db = database();
    if (!db) return QString();
    if (!m_salt.isEmpty() && m_saltDb == db->databaseName()) return m_salt;
    QString s = databaseSetting(u"salt"_s);
    if (s.isEmpty()) {
        QByteArray bytes(crypto_pwhash_SALTBYTES, '\0');
        randombytes_buf(bytes.data(), size_t(bytes.size()));
        // Another workstation may store its salt first: the stored one counts.
        setDatabaseSetting(u"salt"_s, QString::fromLatin1(bytes.toBase64()), true);
        s = databaseSetting(u"salt"_s);
    }
    m_salt = s;
    m_saltDb = db->databaseName();
    return m_salt;
}

QString TKVX_USR::PasswordHash(const QString& pass)
{
    const QByteArray text = comparable(pass);
    if (text.isEmpty() || sodium_init() < 0) return QString();
    const QByteArray saltBytes = QByteArray::fromBase64(salt().toLatin1());
    if (saltBytes.size() != crypto_pwhash_SALTBYTES) return QString();
    std::vector<unsigned char> out(32);
    if (crypto_pwhash(out.data(), out.size(), text.constData(), size_t(text.size()),
                      reinterpret_cast<const unsigned char*>(saltBytes.constData()),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return kMark +
           QString::fromLatin1(
               QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size())).toBase64());
}

bool TKVX_USR::PasswordIsFree(const QString& pass, int exceptId)
{
    const QString hash = PasswordHash(pass);
    fb::Database* db = database();
    if (hash.isEmpty() || !db) return false;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const auto found = ReadFirst(
        q, u"select id from KP_USERS where (pass = :h or passa = :h) and id <> :id"_s, {hash, exceptId}, 0);
    return !found;
}

int TKVX_USR::HashPlainPasswords(const std::function<void(int done, int total)>& progress)
{
    fb::Database* db = database();
    if (!db) return 0;
    struct Plain {
        int id;
        QString column; // PASS or PASSA
        QString value;
    };
    std::vector<Plain> values;
    {
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        const Result read = RunStatement(
            q, Access::Read, OnError::RollBack,
            u"select id, pass, passa from KP_USERS where (pass <> '' and pass not starting with :m) "
            u"or (passa <> '' and passa not starting with :m)"_s,
            {kMark}, [&] {
                for (; !q.eof(); q.next())
                    for (const int c : {1, 2}) {
                        // Blanks alone never logged anybody in: they stay as they are.
                        const QString v = q.value(c).toString();
                        if (!v.trimmed().isEmpty() && !IsPasswordHash(v))
                            values.push_back({q.value(0).toInt(), c == 1 ? u"PASS"_s : u"PASSA"_s, v});
                    }
            });
        if (!read.ok()) return 0;
    }
    const int total = int(values.size());
    if (progress && total) progress(0, total);
    int converted = 0;
    int done = 0;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    for (const Plain& plain : values) {
        const QString hash = PasswordHash(plain.value);
        // Another workstation starting at the same time may have converted the
        // value meanwhile: only the plain value that was read is replaced.
        if (!hash.isEmpty() &&
            RunStatement(q, Access::Write, OnError::RollBack,
                         u"update KP_USERS set %1 = :h where id = :id and %1 = :plain"_s.arg(plain.column),
                         {hash, plain.id, plain.value})
                .ok() &&
            q.rowsAffected() > 0)
            ++converted;
        if (progress) progress(++done, total);
    }
    if (converted) qCInfo(lcDb) << "Hasła użytkowników zapisane jako skróty:" << converted;
    return converted;
}

// Hashing takes a while: the configured default is hashed once per database.
// An installation may configure the hash itself, so that its settings file
// never holds the password; that hash is used as it is.
QString TKVX_USR::defaultEmergencyHash()
{
    const QString& a_pass = m_core.CFG->S.a_pass;
    if (a_pass.isEmpty()) return QString();
    if (IsPasswordHash(a_pass)) return a_pass;
    const QString key = salt() + u'|' + a_pass;
    if (m_emDefaultFor != key) {
        m_emDefault = PasswordHash(a_pass);
        m_emDefaultFor = key;
    }
    return m_emDefault;
}

// An empty word clears the key; a word that gives no hash (blanks only) is
// refused rather than stored empty, which would switch the master word off or
// bring the default emergency password back.
Result TKVX_USR::storeEmergencyWord(const QString& key, const QString& word)
{
    const QString hash = word.isEmpty() ? QString() : PasswordHash(word);
    if (!word.isEmpty() && hash.isEmpty())
        return {fb::DbError(fb::ErrorKind::Other, u"Tego hasła nie można zapisać."_s)};
    return setDatabaseSetting(key, hash);
}

Result TKVX_USR::SetMasterWord(const QString& word)
{
    return storeEmergencyWord(u"master"_s, word);
}

Result TKVX_USR::SetEmergencyPassword(const QString& pass)
{
    return storeEmergencyWord(u"em_pass"_s, pass);
}

// ---- the automatic-login entry

QString TKVX_USR::GetAutologin()
{
    IniFile* ini = m_core.CFG->A.AppIniFile.get();
    if (!ini) return QString();
    QString stored = ini->readString(kAutoSection, u"dxsk"_s);
    while (stored.endsWith(QLatin1Char(' ')))
        stored.chop(1);
    if (stored.isEmpty() || IsPasswordHash(stored)) return stored;
    // An entry from before hashes: the password Base64-encoded. It is
    // replaced by its hash at once.
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return QString();
    const QString hash = PasswordHash(FromWin1250(*decoded));
    if (hash.isEmpty()) return QString();
    ini->writeString(kAutoSection, u"dxsk"_s, hash);
    protectSettingsFile();
    return hash;
}

void TKVX_USR::StoreAutologin(const QString& pass, bool on)
{
    IniFile* ini = m_core.CFG->A.AppIniFile.get();
    if (!ini) return;
    ini->writeString(kAutoSection, u"dxsk"_s, PasswordHash(pass));
    ini->writeBool(kAutoSection, u"dxskf"_s, on);
    protectSettingsFile();
}

void TKVX_USR::protectSettingsFile()
{
    if (IniFile* ini = m_core.CFG->A.AppIniFile.get()) ini->keepToOwner();
}
