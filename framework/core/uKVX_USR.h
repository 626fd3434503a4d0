#pragma once

#include "database/uKVXL_FIB_rule.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTimer;
class TKVXCore;
class TMultiEdit;
class TMultiFiltr;
namespace fb {
class Database;
}

// Rights are numbered 1..40; entry 0 of both arrays is never used.
constexpr int kMaxRights = 40;

struct TKVX_USR_UPR {
    QString name;   // caption in rights lists (may carry mini-HTML)
    QString prefix; // short key, looked up by PTU
    bool reduce = false;
};

struct TKVX_USR_SET {
    bool encryption = false;
    int log_time = 10; // seconds of a timed login
    bool profil_pomocniczo = false;
    bool profil_start_at_1 = false;
    std::array<TKVX_USR_UPR, kMaxRights + 1> uprawnienia;
    QStringList profil; // the index is the profile number; 0 administrator
    int wydzial_dic = 0;
    QString htmlInfo;
    bool close_em_pass = false;
    bool lcd = false; // password typed on the on-screen keyboard
    int llp = 30;     // rights in use, 1..llp
};

struct TKVX_USER {
    int id = 0;
    bool zalogowany = false;
    QDateTime logtime;
    QString user;
    QString user2;
    QString usser_full;
    QString funkcja;
    int profil = 0;
    QString profil_str;
    QString wydzial;
    QString kontakt1;
    QString kontakt2;
    std::array<bool, kMaxRights + 1> uprawnienia{};
    QString uprawnienia_html;
    bool em_pass = false;
};

struct TKVX_usr_rtu {
    int id = 0;
    QString user;
    QString user2;
    QString usser_full;
    QString funkcja;
    QString wydzial;
    bool su = false;
};

// The windows of the users service are built on top of it; they plug in here.
// Until one is set its call shows nothing (and a picker chooses nobody).
struct TKVX_USR_Windows {
    std::function<void(const QString& wname)> usersList;
    std::function<int(const QString& caption, int ku)> userPicker; // chosen id, 0 none
    std::function<void(int id)> userInfo;
    std::function<void()> autoLoginSet;
    std::function<void()> tester;
};

// Tells whoever follows the users service that the current user (or what
// they may do) changed: after every login, logout and rights test.
class TKVX_USR_Notifier : public QObject {
    Q_OBJECT
signals:
    void loginChanged();
};

// Users, login and numbered rights: who is logged in (CU), by password alone.
// Passwords live in kp_users only as marked Argon2id hashes (PasswordHash).
class TKVX_USR {
public:
    explicit TKVX_USR(TKVXCore& core);
    ~TKVX_USR();
    TKVX_USR(const TKVX_USR&) = delete;
    TKVX_USR& operator=(const TKVX_USR&) = delete;

    // Set-up, before any login.
    void AddUP(const QString& name, const QString& prefix, bool desc);
    void AddUP(int nr, const QString& name, const QString& prefix, bool desc);
    void AddProfil(const QString& name);

    // Login and logout.
    bool logowanie(int aLogmode);
    void wyloguj();
    void res_cu();
    bool logowanie_s(const QString& pass);
    int pass_in_db(const QString& pass);
    bool EmPassTest(const QString& pass);
    bool AutoLoginTest() const;
    // The stored automatic-login entry: a password hash (empty when none).
    QString GetAutologin();
    // Stores the automatic-login password (as its hash) and switch; the
    // settings file becomes readable by its owner only.
    void StoreAutologin(const QString& pass, bool on);
    void AutoLoginSet();
    void tester();

    // Rights.
    bool TUNR(int nr) const;
    void nie_masz_uprawnien_msg() const;
    bool TU(int nr, bool profil1_full);
    bool PTU(const QString& prefix, bool info);
    QString Permissionslist(const TKVX_USER& UP) const;
    // The rights text of a user with this profile and these stored flags.
    QString RightsHtml(int profil, const std::array<bool, kMaxRights + 1>& flags) const;

    // User data and pickers.
    void GetUserData(int id, TKVX_USER& udata);
    QString GetUserById(int id) const;
    int UserGet(const QString& aCaption, int fid = 0);
    int UserGet_KU(const QString& aCaption, int ku);
    void ToMultiEdit(TMultiEdit* e, const QString& aCaption);
    // The editor's button picks a working user: the name is its text, the id
    // its tag. Binding the same editor again only changes the caption.
    void ToMultiEditBind(TMultiEdit* e, const QString& aCaption);
    int ToMultiFiltr(TMultiFiltr* mf);
    void UserInfo(int id);
    void UsersList(const QString& wname);
    // Deletes user id in one transaction with the checks that keep the
    // program manageable: nobody deletes themselves, and the last working
    // administrator (profile 0) stays. The administrators' rows are locked
    // until the commit, so that two workstations cannot delete the last two
    // at once. A refusal comes as the error, in words for the user.
    TransactionRule::Result DeleteUser(int id);
    // The profile a new account starts on: the last of the list, which holds
    // the profiles from the administrator (0) down to the fewest rights.
    int NewUserProfile() const;
    void RegisterSpecUsr(int id, int profil, int status, const QString& imie, const QString& nazwisko,
                         const QString& funkcja, const QString& profiln);

    // Timed login.
    bool logowanie_z_timerem();
    void logowanie_z_timerem_restart();
    void logowanie_z_timerem_reset();
    int logowanie_z_timerem_time() const;
    void timer_lt_timer();

    // Passwords. The hash stored for a typed password: trailing blanks
    // dropped, every letter upper-cased (Polish ones too), then Argon2id with
    // the database's salt, marked "A2:".
    QString PasswordHash(const QString& pass);
    static bool IsPasswordHash(const QString& s);
    // True when no user other than exceptId holds pass as PASS or PASSA.
    bool PasswordIsFree(const QString& pass, int exceptId);
    // Replaces every password still stored in the clear by its hash; the
    // number of values converted. Runs after each connection to the database.
    // Each value takes a while: progress hears (0, total) before the first
    // and (done, total) after each, when there is anything to convert.
    int HashPlainPasswords(const std::function<void(int done, int total)>& progress = {});
    // The words that open the users list in an emergency, kept as hashes in
    // the database-wide settings; an empty master word switches it off. A
    // stored emergency password replaces the configured default; "[ha]
    // ha_out" of the same settings (or Cfg.close_em_pass) blocks it, and then
    // only the master word works.
    TransactionRule::Result SetMasterWord(const QString& word);
    TransactionRule::Result SetEmergencyPassword(const QString& pass);
    // Only a logged-in administrator may change the emergency words; the
    // emergency login itself logs nobody in.
    bool IsAdministrator() const;

    TKVX_USR_SET Cfg;
    TKVX_USER CU;
    TKVX_usr_rtu RU;
    TKVX_USER SU;
    int uid = 0;
    bool asEMAction = false;
    std::unique_ptr<QTimer> timer_lt;
    int log_timer = 0;
    bool log_timer_lock = false;

    TKVX_USR_Windows windows;
    TKVX_USR_Notifier loginChanges;

private:
    fb::Database* database() const;
    std::optional<std::pair<QString, QString>> namesOf(int id) const;
    QString salt();
    QString databaseSetting(const QString& key) const;
    // onlyWhenUnset: a value already stored is kept.
    TransactionRule::Result setDatabaseSetting(const QString& key, const QString& value,
                                               bool onlyWhenUnset = false);
    struct EmergencyWords {
        QString master;  // hash; empty when switched off
        QString em_pass; // hash; empty while the configured default holds
        bool blocked = false;
    };
    EmergencyWords emergencyWords() const;
    TransactionRule::Result storeEmergencyWord(const QString& key, const QString& word);
    bool loginWithHash(const QString& hash);
    bool emergencyHashTest(const QString& hash);
    void emergencyAction();
    QString defaultEmergencyHash();
    int idOfHash(const QString& hash);
    void flagsAfterLogout();
    void protectSettingsFile();

    TKVXCore& m_core;
    QString m_salt; // of the database connected when it was read
    QString m_saltDb;
    QString m_emDefault;    // hash of the configured emergency password ...
    QString m_emDefaultFor; // ... for this salt and password
};
