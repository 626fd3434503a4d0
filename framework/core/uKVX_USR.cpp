/*
 * Keeps the current user's login state and rights in CU, checks passwords against KP_USERS by
 * hash, and fills RU when a user is picked. A login runs from logowanie through loginWithHash to
 * idOfHash, which sets CU, has GetUserData load the rights and emits loginChanged. A logout clears
 * CU and stops the countdown. The rights checks read only the flags in CU, so the right
 * definitions in Cfg must be in place before a user is loaded. A one-second timer ends a timed
 * login once its countdown runs out.
 */
#include "core/uKVX_USR.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

QString noRightsText()
{
    // The built-in text stands in while phrase 186 is empty.
    const QString phrase = slang(186);
    return phrase.isEmpty() ? u"Nie masz uprawnień !!! "_s : phrase;
}

// Removes leading blanks (character 32 only).
QString withoutLeadingBlanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// A password is checked in the database: one that cannot be reached (a
// server gone away) says so, rather than have the password taken for a wrong one.
bool DatabaseAnswers(fb::Database* db, TKVX_Dialog& D)
{
    if (!db) return true;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = RunStatement(q, Access::Read, OnError::RollBack, u"select 1 from rdb$database"_s, {});
    if (r.ok()) return true;
    D.OK_Stop(u"<b>Nie można sprawdzić hasła</b><br><br>"_s + SaveFailureReason(*r.error));
    return false;
}

} // namespace

TKVX_USR::TKVX_USR(TKVXCore& core) : m_core(core)
{
    timer_lt = std::make_unique<QTimer>();
    timer_lt->setInterval(1000);
    // The timer is its own context object, so the callback that captures this cannot run once the
    // timer is destroyed.
    QObject::connect(timer_lt.get(), &QTimer::timeout, timer_lt.get(), [this] { timer_lt_timer(); });
    timer_lt->start();
}

// Defined here, where QTimer is a complete type, as unique_ptr needs in order to delete it.
TKVX_USR::~TKVX_USR() = default;

fb::Database* TKVX_USR::database() const
{
    return m_core.DB ? m_core.DB->BaseDataBase.get() : nullptr;
}

void TKVX_USR::AddUP(const QString& name, const QString& prefix, bool desc)
{
    // uid is the last number handed out, so a call at kMaxRights is ignored instead of writing
    // past the array. Neither overload changes Cfg.llp, which bounds the loops over the rights.
    if (uid >= kMaxRights) return;
    ++uid;
    Cfg.uprawnienia[uid] = {name, prefix, desc};
}

// Sets right nr directly and leaves uid alone, so mixing it with the counting overload can
// overwrite an entry. Only here does the name pass through slangf.
void TKVX_USR::AddUP(int nr, const QString& name, const QString& prefix, bool desc)
{
    if (nr < 1 || nr > kMaxRights) return;
    Cfg.uprawnienia[nr] = {slangf(name), prefix, desc};
}

void TKVX_USR::AddProfil(const QString& name)
{
    Cfg.profil << name;
}

// ---- login and logout

bool TKVX_USR::logowanie(int aLogmode)
{
    // Mode 0 prompts for a password. Mode 1 uses the stored hash when automatic login is switched
    // on and prompts otherwise. Mode 2 uses the stored hash or gives up silently, without a
    // prompt.
    const bool automatic = (aLogmode == 1 || aLogmode == 2) && AutoLoginTest();
    if (aLogmode == 2 && !automatic) return false;
    if (aLogmode < 0 || aLogmode > 2) return false;
    TKVX_Dialog& D = *m_core.D;
    if (automatic) {
        if (!DatabaseAnswers(database(), D)) return false;
        const QString hash = GetAutologin();
        if (loginWithHash(hash)) return true;
        // loginWithHash also returns false when the hash matched an emergency word. The flag tells
        // that case apart from a wrong password, and is cleared so that it suppresses only one
        // message.
        if (asEMAction)
            asEMAction = false;
        else
            D.OK_Stop(u"<b>Nieprawidłowe Hasło AutoLogowania</b><br><br>Załączyłeś opcję automatycznego "
                      u"logowania za pomocą hasła zapamiętanego w ustawieniach programu<br>To hasło jest "
                      u"<b>nieprawidłowe</b> Zaloguj się swoim hasłem<br>potem wprowadź poprawne hasło albo "
                      u"wyłącz autologowanie"_s);
        return false;
    }
    QString pass;
    if (Cfg.lcd) {
        D.touch_key_pass = true;
        pass = D.GetTouchKey(u"Podaj Hasło"_s, true);
    } else {
        pass = D.GetPassword();
    }
    // An empty entry, such as a cancelled prompt, also logs out whoever was logged in before.
    if (pass.isEmpty()) {
        wyloguj();
        return false;
    }
    // Cleared before the check, so that a set flag afterwards can only come from this attempt.
    asEMAction = false;
    if (!DatabaseAnswers(database(), D)) {
        wyloguj();
        return false;
    }
    if (!logowanie_s(pass)) {
        // The emergency word opened the users list: it was no wrong password.
        if (!asEMAction) D.OK_Stop(slang(187));
        return false;
    }
    D.MSG_Show(slangf(u"Zalogowany^L97"_s) + u" <b>"_s + CU.user2 + u"</B><br>"_s + CU.funkcja, 3, 3);
    return true;
}

void TKVX_USR::wyloguj()
{
    res_cu();
    logowanie_z_timerem_reset();
}

void TKVX_USR::res_cu()
{
    CU.id = 0;
    CU.profil = 0;
    CU.zalogowany = false;
    CU.user.clear();
    CU.user2.clear();
    CU.usser_full.clear();
    CU.funkcja.clear();
    // Runs after the identity is cleared and before the signal, so listeners find CU already in
    // its logged-out state. CU.profil is 0 here as well, which is why IsAdministrator also asks
    // for zalogowany.
    flagsAfterLogout();
    emit loginChanges.loginChanged();
}

// Without a login the flags are not all false: a right marked reduce is set and the others are
// cleared. For an administrator GetUserData gives the reverse, so a reduce entry acts as a
// restriction that is lifted from administrators.
void TKVX_USR::flagsAfterLogout()
{
    for (int n = 1; n <= Cfg.llp && n <= kMaxRights; ++n)
        CU.uprawnienia[n] = Cfg.uprawnienia[n].reduce;
}

bool TKVX_USR::logowanie_s(const QString& pass)
{
    // Only leading blanks go; a trailing one is still part of what is hashed, so "  abc " is
    // checked as "abc ".
    const QString p = withoutLeadingBlanks(pass);
    if (p.isEmpty()) return false;
    return loginWithHash(PasswordHash(p));
}

// The password check on the hash of what was typed (or of the stored
// automatic-login entry, which is already a hash).
bool TKVX_USR::loginWithHash(const QString& hash)
{
    if (hash.isEmpty()) return false;
    // Tested before the users table, so an emergency match never becomes a user login. It returns
    // false, and asEMAction tells the caller why.
    if (emergencyHashTest(hash)) return false;
    if (idOfHash(hash) == 0) return false;
    CU.logtime = QDateTime::currentDateTime();
    return true;
}

// More than a lookup: through idOfHash a match logs that user in, and a miss logs the current user
// out. Unlike logowanie_s it does not strip leading blanks.
int TKVX_USR::pass_in_db(const QString& pass)
{
    return idOfHash(PasswordHash(pass));
}

// Finds the user with status 0 whose pass or passa equals the hash, and makes CU follow the
// outcome. Returns the id, or 0 after clearing CU; a missing database or a failed read also ends
// in 0.
int TKVX_USR::idOfHash(const QString& hash)
{
    int id = 0;
    if (fb::Database* db = database()) {
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        // The first row wins when several users share a password.
        const auto found = ReadFirst(
            q, u"select id from KP_USERS where (pass = :h or passa = :h) and status = 0"_s, {hash}, 0);
        if (found && found->isValid()) id = found->toInt();
    }
    if (id == 0) {
        res_cu();
        return 0;
    }
    CU.id = id;
    CU.zalogowany = true;
    GetUserData(id, CU);
    // Sent only after GetUserData, so listeners see the new user's rights and not those of the
    // previous state.
    emit loginChanges.loginChanged();
    return id;
}

bool TKVX_USR::EmPassTest(const QString& pass)
{
    return !pass.isEmpty() && emergencyHashTest(PasswordHash(pass));
}

// Both words are tested; each match runs the action. A stored emergency
// password replaces the configured default; a blocked one does not count.
bool TKVX_USR::emergencyHashTest(const QString& hash)
{
    bool matched = false;
    const EmergencyWords words = emergencyWords();
    if (!words.master.isEmpty() && hash == words.master) {
        emergencyAction();
        matched = true;
    }
    if (!Cfg.close_em_pass && !words.blocked) {
        const QString em = words.em_pass.isEmpty() ? defaultEmergencyHash() : words.em_pass;
        if (!em.isEmpty() && hash == em) {
            emergencyAction();
            matched = true;
        }
    }
    return matched;
}

// Whoever was logged in is logged out before the list opens: the emergency
// word grants nothing of theirs (such as storing the emergency words).
void TKVX_USR::emergencyAction()
{
    wyloguj();
    m_core.D->OK_Warning(slang(95));
    UsersList(u"Lista użytkownikow"_s);
    // Set after UsersList returns, because a password prompt run during that call would clear it
    // in logowanie.
    asEMAction = true;
}

bool TKVX_USR::IsAdministrator() const
{
    return CU.zalogowany && CU.profil == 0;
}

bool TKVX_USR::AutoLoginTest() const
{
    const IniFile* ini = m_core.CFG->A.AppIniFile.get();
    return ini && ini->readBool(u"spec_sys_set"_s, u"dxskf"_s, false);
}

void TKVX_USR::AutoLoginSet()
{
    if (windows.autoLoginSet) windows.autoLoginSet();
}

void TKVX_USR::tester()
{
    if (!windows.tester) return;
    windows.tester();
    // The tester window may have changed the login state or rights, so listeners refresh whatever
    // its outcome.
    emit loginChanges.loginChanged();
}

// ---- rights

bool TKVX_USR::TUNR(int nr) const
{
    // The range check makes an unknown right number a refusal instead of a read outside the array.
    return nr >= 0 && nr <= kMaxRights && CU.uprawnienia[nr];
}

void TKVX_USR::nie_masz_uprawnien_msg() const
{
    const QString phrase = slang(186);
    m_core.D->MSG_Note(phrase.isEmpty() ? u"nie masz uprawnień"_s : phrase, 5);
}

// Checks right nr and, when nobody is logged in, first asks for a password. With profil1_full,
// profile 1 passes without the flag. A refusal is reported to the user here, so callers need not
// add a message.
bool TKVX_USR::TU(int nr, bool profil1_full)
{
    if (!CU.zalogowany && !logowanie(0)) return false;
    if ((profil1_full && CU.profil == 1) || TUNR(nr)) return true;
    m_core.D->OK_Stop(noRightsText());
    return false;
}

bool TKVX_USR::PTU(const QString& prefix, bool info)
{
    bool result = false;
    // The first entry with this prefix decides, even when a later duplicate is granted. An unknown
    // prefix counts as refused. Unlike TU, this never prompts for a login.
    for (int n = 0; n <= Cfg.llp && n <= kMaxRights; ++n)
        if (Cfg.uprawnienia[n].prefix.compare(prefix, Qt::CaseInsensitive) == 0) {
            result = CU.uprawnienia[n];
            break;
        }
    if (info && !result) m_core.D->OK_Warning(noRightsText());
    return result;
}

QString TKVX_USR::Permissionslist(const TKVX_USER& UP) const
{
    QString html;
    for (int n = 1; n <= Cfg.llp && n <= kMaxRights; ++n) {
        const TKVX_USR_UPR& r = Cfg.uprawnienia[n];
        html += UP.uprawnienia[n] ? u"TAK"_s : u"NIE"_s;
        html += u"<ind=\"40\">"_s;
        html += r.reduce ? u"<font color=\"clRed\">"_s + r.name + u"</font>"_s : r.name;
        html += u"<br>"_s;
    }
    return html;
}

QString TKVX_USR::RightsHtml(int profil, const std::array<bool, kMaxRights + 1>& flags) const
{
    // Profile 0 gets one sentence in place of the list, and flags is not consulted.
    if (profil == 0) return m_core.LANG->frazaL(u"Profil <b>ADMINISTRATOR</b> daje pełne uprawnienia^L134"_s);
    QString html;
    for (int n = 1; n <= Cfg.llp && n <= kMaxRights; ++n) {
        const TKVX_USR_UPR& r = Cfg.uprawnienia[n];
        // Rights may be numbered with gaps; an entry without a name is left out of the list.
        if (r.name.isEmpty()) continue;
        html += flags[n] ? u"<b>"_s + slang(1) + u"</b>"_s : slang(2);
        if (r.reduce)
            html += u"<ind=\"40\"><font color=\"clRed\">"_s + r.name + u"</font><br>"_s;
        else
            html += u"<ind=\"40\">"_s + r.name + u"<br>"_s;
    }
    return html;
}

// ---- user data and pickers

void TKVX_USR::GetUserData(int id, TKVX_USER& udata)
{
    fb::Database* db = database();
    bool read = false;
    if (db) {
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        const auto text = [&q](const char* column) {
            return q.value(QString::fromLatin1(column)).toString();
        };
        read = RunStatement(
                   q, Access::Read, OnError::RollBack, u"select *  from kp_users where id = :id "_s, {id},
                   [&] {
                       // A missing row leaves udata as it was, yet read still becomes true, since
                       // it only tells whether the statement succeeded.
                       if (q.eof()) return;
                       udata.id = id;
                       udata.user = text("NAZWISKO");
                       udata.user2 = udata.user + u' ' + text("IMIE");
                       udata.usser_full = udata.user2 + u"  "_s + text("FUNKCJA") + u' ' + text("WYDZIAL");
                       udata.funkcja = text("FUNKCJA");
                       udata.profil = q.value(u"PROFIL"_s).toInt();
                       udata.kontakt1 = text("K1");
                       udata.kontakt2 = text("K2");
                       // With this setting a stored profile 0 is held as 1, and the tests against
                       // 0 further down see the shifted number.
                       if (Cfg.profil_start_at_1) ++udata.profil;
                       udata.profil_str = text("PROFILN");
                       udata.wydzial = text("WYDZIAL");
                       // Right n is read from column U followed by its number, so right 7 comes
                       // from U7; any value but zero grants it.
                       for (int n = 1; n <= Cfg.llp && n <= kMaxRights; ++n)
                           udata.uprawnienia[n] = q.value(u"U%1"_s.arg(n)).toInt() != 0;
                   })
                   .ok();
    }
    if (!read) {
        for (int n = 1; n <= Cfg.llp && n <= kMaxRights; ++n)
            CU.uprawnienia[n] = false;
        return;
    }
    // Built from the flags as stored, before the loop below can replace them.
    udata.uprawnienia_html = RightsHtml(udata.profil, udata.uprawnienia);
    if (CU.profil == 0)
        for (int n = 1; n <= Cfg.llp && n <= kMaxRights; ++n)
            udata.uprawnienia[n] = !Cfg.uprawnienia[n].reduce;
}

// Surname and first name of row id; nothing when it does not exist.
std::optional<std::pair<QString, QString>> TKVX_USR::namesOf(int id) const
{
    fb::Database* db = database();
    if (!db) return std::nullopt;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    std::optional<std::pair<QString, QString>> names;
    RunStatement(q, Access::Read, OnError::RollBack,
                 u"select nazwisko, imie  from kp_users where id = :id "_s, {id}, [&] {
                     if (!q.eof()) names = std::make_pair(q.value(0).toString(), q.value(1).toString());
                 });
    return names;
}

QString TKVX_USR::GetUserById(int id) const
{
    const auto names = namesOf(id);
    return names ? names->first + u' ' + names->second : QString();
}

int TKVX_USR::UserGet(const QString& aCaption, int)
{
    return UserGet_KU(aCaption, 0);
}

// Lets the user pick someone and leaves the choice in RU, which ToMultiEdit and ToMultiFiltr read
// straight afterwards. A cancelled pick, or no picker installed, returns 0 and leaves the previous
// RU in place. An id whose names cannot be read is still returned, with empty names.
int TKVX_USR::UserGet_KU(const QString& aCaption, int ku)
{
    const int id = windows.userPicker ? windows.userPicker(aCaption, ku) : 0;
    if (id == 0) return 0;
    const auto names = namesOf(id);
    RU.id = id;
    RU.user = names ? names->first : QString();
    RU.user2 = names ? names->first + u' ' + names->second : QString();
    return id;
}

void TKVX_USR::ToMultiEdit(TMultiEdit* e, const QString& aCaption)
{
    if (UserGet(aCaption, 0) == 0) return;
    e->writevstring(RU.user2);
    // The tag carries the id that belongs to the name shown. The field is then made read-only, so
    // that typing cannot part the two.
    SetTag(e, RU.id);
    e->changeronly(true);
}

void TKVX_USR::ToMultiEditBind(TMultiEdit* e, const QString& aCaption)
{
    const char* const captionKey = "kvxUserPickerCaption";
    // The property doubles as the mark of an existing connection. A second call only changes the
    // caption, which the handler reads at click time; connecting again would open the picker twice
    // per click.
    const bool bound = e->property(captionKey).isValid();
    e->setProperty(captionKey, aCaption);
    if (bound) return;
    // The users service outlives no editor it binds: its notifier ends the link.
    QObject::connect(e, &TMultiEdit::OnButtonClick, &loginChanges,
                     [this, e, captionKey] { ToMultiEdit(e, e->property(captionKey).toString()); });
}

int TKVX_USR::ToMultiFiltr(TMultiFiltr* mf)
{
    if (UserGet(QString(), 0) == 0) return 0;
    mf->set_filtr(RU.user2, RU.id);
    return RU.id;
}

void TKVX_USR::UserInfo(int id)
{
    if (windows.userInfo) windows.userInfo(id);
}

void TKVX_USR::UsersList(const QString& wname)
{
    if (windows.usersList) windows.usersList(wname);
}

// Deletes user id unless that is the logged-in user or the last working administrator. The count
// and the delete share one transaction, so the locks taken by the count still hold when the
// procedure runs.
Result TKVX_USR::DeleteUser(int id)
{
    const auto refused = [](const QString& why) { return fb::DbError(fb::ErrorKind::Other, why); };
    if (CU.zalogowany && CU.id == id)
        return {refused(u"Nie możesz usunąć samego siebie – jesteś zalogowany jako ten użytkownik."_s)};
    fb::Database* db = database();
    if (!db) return {fb::DbError(fb::ErrorKind::Connect, u"Brak połączenia z bazą danych."_s)};
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    return Run(tr, Access::Write, OnError::RollBack, [&] {
        // Locked until the commit: another workstation deleting an
        // administrator meanwhile makes one of the two deletes fail.
        q.setSql(u"select id, status from kp_users where profil = 0 and id < 30000 with lock"_s);
        q.execute();
        bool administrator = false;
        int othersWorking = 0;
        // Counts the administrators other than id whose status is 0. If id is 5 and the only other
        // administrator has status 1, othersWorking stays 0 and the delete is refused. Deleting
        // someone who is not in this result never depends on the count.
        for (; !q.eof(); q.next())
            if (q.value(0).toInt() == id)
                administrator = true;
            else if (q.value(1).toInt() == 0)
                ++othersWorking;
        // Throwing leaves the lambda before kp_users_delete is executed.
        if (administrator && othersWorking == 0)
            throw refused(u"To ostatni administrator – bez niego nikt nie zarządzałby użytkownikami."_s);
        q.setSql(u"execute procedure kp_users_delete(:id)"_s);
        q.setParam(0, id);
        q.execute();
    });
}

// The last profile added is the default for a new user: three names give 2. An empty list gives 0.
int TKVX_USR::NewUserProfile() const
{
    return Cfg.profil.isEmpty() ? 0 : int(Cfg.profil.size()) - 1;
}

void TKVX_USR::RegisterSpecUsr(int id, int profil, int status, const QString& imie, const QString& nazwisko,
                               const QString& funkcja, const QString& profiln)
{
    fb::Database* db = database();
    if (!db) return;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    // An existing row is left untouched, so calling this again for the same id does not overwrite
    // later edits.
    if (myFib->IsIDinTable(q, id, u"kp_users"_s)) return;
    QString columns = u"ID, M, PROFIL, PROFILN, NAZWISKO, IMIE, WYDZIAL, W_ID, FUNKCJA, PASS, PASSA, STATUS, "
                      u"K1, K2, OPIS, UC1, UC2, UC3, UC4"_s;
    QString values = u":id, 0, :profil, :profiln, :nazwisko, :imie, null, null, :funkcja, '', '', :status, "
                     u"'', '', '', 0, 0, 0, 0"_s;
    // Adds U1 to U30 as zeros, so the new user starts with none of these rights. The placeholders
    // bound below keep their order, because the loop adds only literals.
    for (int n = 1; n <= 30; ++n) {
        columns += u", U%1"_s.arg(n);
        values += u", 0"_s;
    }
    RunStatement(q, Access::Write, OnError::RollBack,
                 u"insert into KP_USERS (%1) values (%2)"_s.arg(columns, values),
                 {id, profil, profiln, nazwisko, imie, funkcja, status});
}

// ---- timed login

bool TKVX_USR::logowanie_z_timerem()
{
    // A logged-in user is asked again once the countdown is at 0. The countdown itself is not
    // refilled here; logowanie_z_timerem_restart does that.
    const bool ok = (CU.zalogowany && log_timer > 0) || logowanie(0);
    if (ok) {
        CU.logtime = QDateTime::currentDateTime();
        // Holds the countdown while the protected work runs, so the user is not logged out in the
        // middle of it. It stays held until logowanie_z_timerem_restart is called.
        log_timer_lock = true;
    }
    return ok;
}

// Starts a fresh countdown and releases the hold. The timer ticks once a second, so a log_time of
// 60 logs the user out at the 60th tick.
void TKVX_USR::logowanie_z_timerem_restart()
{
    CU.logtime = QDateTime::currentDateTime();
    log_timer = Cfg.log_time;
    log_timer_lock = false;
}

void TKVX_USR::logowanie_z_timerem_reset()
{
    // A time one day back makes the last login look long past to code that compares logtime.
    CU.logtime = QDateTime::currentDateTime().addDays(-1);
    log_timer = 0;
}

int TKVX_USR::logowanie_z_timerem_time() const
{
    return log_timer < 0 ? 0 : log_timer;
}

void TKVX_USR::timer_lt_timer()
{
    // At 0 the countdown is idle, so the logout below happens once, on the step from 1 to 0, and
    // an ordinary login without a countdown is not ended.
    if (log_timer_lock || log_timer <= 0) return;
    --log_timer;
    if (log_timer == 0 && CU.zalogowany) wyloguj();
}
