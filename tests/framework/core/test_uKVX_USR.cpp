/*
 * Exercises the user service TKVX_USR against a temporary Firebird database and a temporary
 * settings file. The fixture swaps both into the global KVX object, so code that reaches them
 * through KVX works on test data, and swaps them back afterwards. Tests usually insert users with
 * plain passwords, convert them with HashPlainPasswords, and then log in, either directly through
 * logowanie_s or through modal windows answered by handlers registered beforehand. The result is
 * read from usr.CU, the right flags, the recorded message boxes and the database rows. The later
 * tests cover the login strip, the user picker and the rules for deleting users.
 */
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "LogRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestRights.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "core/uKVX_USR_LPANEL.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/entry/uKVX_D_Pass.h"
#include "dialogs/entry/uKVX_D_TouchKey.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "util/uKVXL.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rights of the fixture: 1 and 3 grant, 2 and 4 take away.
constexpr int kGrant = 1;
constexpr int kRestrict = 2;

// Members are initialised in declaration order before SetUp runs. The temporary database must
// therefore come before the connection, transaction and query that use it, and usr is built while
// KVX still holds the application's own database and settings.
class Users : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After these swaps KVX owns the test connection and settings, while mainDb and ini keep
        // the application's ones until TearDown. Tests must therefore not use mainDb or ini to
        // reach test data.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, ini);
        AddTestRightsAndProfiles(usr);
        usr.windows.usersList = [this](const QString& caption) { listOpened << caption; };
    }

    void TearDown() override
    {
        // The same swap a second time restores the original owners. GoogleTest runs TearDown also
        // after a failed ASSERT, so a broken test does not leave KVX on a database that is about
        // to disappear.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, ini);
        // A successful login can leave this window visible with its timer running. It is global,
        // so without this it would carry over into the next test.
        if (KVX_D_MSG) {
            KVX_D_MSG->Timer1->stop();
            KVX_D_MSG->hide();
        }
    }

    // A user as the editor of the user windows stores one, passwords in the
    // clear as an older database holds them (converted by hashPlain).
    int addUser(const QString& nazwisko, const QString& pass, const QString& passa = QString(),
                int profil = 1, int status = 0, int u1 = 0, int u2 = 0)
    {
        // The values are bound by position and must follow the order of the placeholders. The
        // defaults give an active user of an ordinary profile without special rights; profile 0
        // makes an administrator, and a non-zero status bars the user from logging in.
        return myFib->InsertReturningID(
            q,
            u"insert into kp_users (nazwisko, imie, funkcja, wydzial, profil, profiln, pass, passa, status, "
            u"u1, u2) "
            "values (:n, 'Jan', 'mechanik', 'Utrzymanie', :p, 'Operator', :pass, :passa, :s, :u1, :u2)"_s,
            {nazwisko, profil, pass, passa, status, u1, u2});
    }

    // "Zablokuj hasło awaryjne" as the settings window stores it, for every workstation.
    void blockEmergencyPassword(bool on)
    {
        TKVX_DBIniFile text;
        text.useUTF8 = true;
        // The stored text is loaded before the switch is written, so that saving does not drop the
        // other settings kept in the same blob.
        text.LoadFromBlob(q, 1, u"KP_SYSTEM"_s, u"INI"_s);
        text.writeBool(u"ha"_s, u"ha_out"_s, on);
        ASSERT_TRUE(text.SaveToBlob(q, 1, u"KP_SYSTEM"_s, u"INI"_s));
    }

    // The column name and id are put straight into the SQL text, so pass literal names only. A
    // missing row comes back as an empty string, which looks the same as an empty column.
    QString column(int id, const QString& name)
    {
        return TempDatabase::firstValue(t.db(), u"select %1 from kp_users where id = %2"_s.arg(name).arg(id))
            .toString();
    }

    // Call this before the code that opens the password window: that call blocks until the window
    // closes, so the answer has to be waiting already.
    static void typePassword(const QString& pass)
    {
        ModalDriver::whenModal<TKVX_D_PASS>([pass](TKVX_D_PASS* w) {
            ExpectWholeTexts(*w);
            QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), pass);
            QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
        });
    }

    // Answers the next `count` message boxes, one after the other, keeping their texts.
    void whenBoxes(int count)
    {
        ModalDriver::whenModal<TKVX_D_DBOX>([this, count](TKVX_D_DBOX* box) {
            ExpectWholeTexts(*box);
            boxes << box->dset.tbody;
            // The next handler is registered before the click, because closing this box may let
            // the code under test open the following one at once.
            if (count > 1) whenBoxes(count - 1);
            QTest::mouseClick(box->firstButton(), Qt::LeftButton);
        });
    }

    // Collects texts over the whole test. Clear it between steps, or compare with the full
    // sequence so far.
    QStringList boxes;
    TempDatabase t;
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini =
        std::make_unique<IniFile>(dir.filePath(u"Sets.ini"_s), IniFile::Mode::WriteThrough);
    // Taken before SetUp moves the file into KVX. The pointer stays valid because the swap moves
    // ownership and not the object.
    IniFile* settings = ini.get(); // KVX holds it during a test
    TKVX_USR usr{*KVX};
    QStringList listOpened;
};

} // namespace

TEST_F(Users, TableGivesPeopleIdsBelowTheSystemRangeAndItsProcedureDeletes)
{
    // Ordinary users get their ids from the table, between 1 and 29999, so they cannot collide
    // with a system user registered under a fixed number such as 30001.
    const int id = addUser(u"Nowak"_s, QString());
    EXPECT_GT(id, 0);
    EXPECT_LT(id, 30000);
    usr.RegisterSpecUsr(30001, 0, 0, u"System"_s, u"Serwis"_s, u"serwis"_s, u"Administrator"_s);
    EXPECT_EQ(column(30001, u"nazwisko"_s), u"Serwis"_s);
    EXPECT_EQ(column(30001, u"u40"_s), u"0"_s);
    EXPECT_EQ(usr.GetUserById(id), u"Nowak Jan"_s);
    ASSERT_TRUE(myFib->CommandSQL_ID(q, u"execute procedure kp_users_delete(:p)"_s, id));
    EXPECT_TRUE(usr.GetUserById(id).isEmpty());
}

TEST_F(Users, PlainPasswordsAreHashedOnceAndNoneStayInTheClear)
{
    const int a = addUser(u"Nowak"_s, u"Tajne1"_s, u"5901234123457"_s);
    const int b = addUser(u"Kowal"_s, u"inne"_s);
    const int c = addUser(u"Pusty"_s, QString());
    // Three values are converted: both passwords of the first user and the single one of the
    // second. Empty passwords are skipped, so the third user keeps an empty column rather than a
    // hash of nothing.
    EXPECT_EQ(usr.HashPlainPasswords(), 3);
    for (const int id : {a, b})
        EXPECT_TRUE(TKVX_USR::IsPasswordHash(column(id, u"pass"_s))) << id;
    EXPECT_TRUE(TKVX_USR::IsPasswordHash(column(a, u"passa"_s)));
    EXPECT_TRUE(column(c, u"pass"_s).isEmpty());
    // "Tajne1" was stored and "tajne1" is hashed here. Equal results mean that case is folded
    // before hashing and that the same word gives the same hash each time, which lets a typed
    // password be compared with the stored value.
    EXPECT_EQ(column(a, u"pass"_s), usr.PasswordHash(u"tajne1"_s));
    // A second connection converts nothing and the hashes still log in.
    TKVX_USR again(*KVX);
    EXPECT_EQ(again.HashPlainPasswords(), 0);
    EXPECT_EQ(again.pass_in_db(u"TAJNE1"_s), a);
}

TEST_F(Users, PasswordCheckByCaseBlanksStatusAndAlternative)
{
    const int nowak = addUser(u"Nowak"_s, u"ABC"_s, u"kod-123"_s);
    const int polish = addUser(u"Żółw"_s, u"Ąść"_s);
    const int blanks = addUser(u"Spacja"_s, u"def "_s); // a legacy password stored with its blank
    // Status 1 and status 2 both refuse the login although the password is right; the cases below
    // expect id 0 for them.
    addUser(u"Blokada"_s, u"zablok"_s, QString(), 1, 1);
    addUser(u"Emeryt"_s, u"emeryt"_s, QString(), 1, 2);
    usr.HashPlainPasswords();
    const struct {
        const char* typed;
        int expected;
    } cases[] = {
        {"abc", nowak},
        {"  abc", nowak},
        {"KOD-123", nowak},
        {"ąŚĆ", polish},
        // The database compared plain passwords blank-padded: trailing blanks never counted.
        {"abc ", nowak},
        {"abc   ", nowak},
        {"def", blanks},
        {"def ", blanks},
        {"zablok", 0},
        {"emeryt", 0},
        {"xyz", 0},
        {"ab c", 0},
    };
    for (const auto& c : cases) {
        // Clears the current user before each case, so a refused login cannot pass for the success
        // of the case before it.
        usr.res_cu();
        EXPECT_EQ(usr.logowanie_s(QString::fromUtf8(c.typed)), c.expected != 0) << c.typed;
        EXPECT_EQ(usr.CU.id, c.expected) << c.typed;
        EXPECT_EQ(usr.CU.zalogowany, c.expected != 0) << c.typed;
    }
    // Blanks only change nothing; a wrong password logs the current user out.
    ASSERT_TRUE(usr.logowanie_s(u"abc"_s));
    EXPECT_EQ(usr.CU.user2, u"Nowak Jan"_s);
    EXPECT_EQ(usr.CU.usser_full, u"Nowak Jan  mechanik Utrzymanie"_s);
    // Returns false like a wrong password, but the user logged in above stays. The return value
    // alone therefore does not tell whether somebody is still logged in.
    EXPECT_FALSE(usr.logowanie_s(u"   "_s));
    EXPECT_EQ(usr.CU.id, nowak);
    EXPECT_FALSE(usr.logowanie_s(u"zle"_s));
    EXPECT_EQ(usr.CU.id, 0);
    EXPECT_FALSE(usr.CU.zalogowany);
}

TEST_F(Users, RightFlagsFollowLoginLogoutAndFailedLookup)
{
    // Both users have the same stored rights, u1 = 0 and u2 = 1, and differ only in profile.
    // Profile 0 overrides them: the granting right reads true and the restricting one false.
    addUser(u"Nowak"_s, u"zwykly"_s, QString(), 1, 0, 0, 1);
    addUser(u"Admin"_s, u"szef"_s, QString(), 0, 0, 0, 1);
    usr.HashPlainPasswords();
    // Before the first login both flags read false. That differs from the state after a logout or
    // a failed login, where the restricting right reads true, as the loop at the end shows.
    EXPECT_FALSE(usr.TUNR(kGrant));
    EXPECT_FALSE(usr.TUNR(kRestrict));

    ASSERT_TRUE(usr.logowanie_s(u"zwykly"_s));
    EXPECT_FALSE(usr.TUNR(kGrant));
    EXPECT_TRUE(usr.TUNR(kRestrict));
    EXPECT_TRUE(usr.CU.uprawnienia_html.contains(u"<font color=\"clRed\">Tylko podgląd</font>"_s));

    ASSERT_TRUE(usr.logowanie_s(u"szef"_s));
    EXPECT_EQ(usr.CU.profil, 0);
    EXPECT_TRUE(usr.TUNR(kGrant));
    EXPECT_FALSE(usr.TUNR(kRestrict));
    EXPECT_EQ(usr.CU.uprawnienia_html, slang(134));

    for (const auto& leave : {std::function<void()>([this] { usr.wyloguj(); }),
                              std::function<void()>([this] { usr.logowanie_s(u"nikt"_s); })}) {
        // Logs the administrator in again for each way of leaving, so both start with the grant
        // set and the restriction lifted and the change can be seen.
        usr.logowanie_s(u"szef"_s);
        leave();
        EXPECT_FALSE(usr.TUNR(kGrant));
        EXPECT_TRUE(usr.TUNR(kRestrict));
        EXPECT_FALSE(usr.TUNR(0));
    }
}

TEST_F(Users, ListenersHearEveryChangeOfTheLoggedInUserOnceItIsDone)
{
    const int id = addUser(u"Nowak"_s, u"zwykly"_s, QString(), 1, 0, 0, 1);
    usr.HashPlainPasswords();
    std::vector<int> heard; // the current user's id, -1 for nobody, when told
    // The id is read inside the slot, at the moment of the signal. Had the service told its
    // listeners before updating CU, the recorded value would be the old user.
    QObject::connect(&usr.loginChanges, &TKVX_USR_Notifier::loginChanged, &usr.loginChanges,
                     [&] { heard.push_back(usr.CU.zalogowany ? usr.CU.id : -1); });
    bool testerRan = false;
    usr.windows.tester = [&] { testerRan = true; };

    const struct {
        std::function<void()> action;
        int expected;
    } steps[] = {
        {[&] { usr.logowanie_s(u"zwykly"_s); }, id},
        {[&] { usr.tester(); }, id},
        {[&] { usr.wyloguj(); }, -1},
        {[&] { usr.logowanie_s(u"zwykly"_s); }, id},
        {[&] { usr.logowanie_s(u"zle"_s); }, -1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        heard.clear();
        steps[i].action();
        // Comparing with a vector of one element also checks that each action signals exactly
        // once. A login that first cleared the old user and signalled that too would give two
        // entries.
        EXPECT_EQ(heard, std::vector<int>{steps[i].expected}) << "step " << i;
    }
    EXPECT_TRUE(testerRan);
}

TEST_F(Users, ManualLoginThroughPasswordWindowAndTouchKeyboard)
{
    const int id = addUser(u"Nowak"_s, u"abc"_s);
    usr.HashPlainPasswords();

    // Typed in upper case against a stored "abc". The handler must be in place before
    // logowanie(0), which opens the window and returns after it closes.
    typePassword(u"ABC"_s);
    EXPECT_TRUE(usr.logowanie(0));
    EXPECT_EQ(usr.CU.id, id);
    ASSERT_TRUE(KVX_D_MSG);
    EXPECT_TRUE(KVX_D_MSG->isVisible());

    typePassword(u"zle"_s);
    whenBoxes(1);
    EXPECT_FALSE(usr.logowanie(0));
    EXPECT_EQ(usr.CU.id, 0);
    EXPECT_EQ(boxes, QStringList{slang(187)});

    // Cancelled: logged out without a message.
    usr.logowanie_s(u"abc"_s);
    ModalDriver::whenModal<TKVX_D_PASS>(
        [](TKVX_D_PASS* w) { QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Escape); });
    EXPECT_FALSE(usr.logowanie(0));
    EXPECT_FALSE(usr.CU.zalogowany);
    EXPECT_EQ(boxes.size(), 1);

    // With this setting the same call opens the touch keyboard window in place of the password
    // window, and its input must be masked as well.
    usr.Cfg.lcd = true;
    ModalDriver::whenModal<TKVX_D_TKEY>([](TKVX_D_TKEY* w) {
        ExpectWholeTexts(*w);
        auto* edit = w->findChild<QLineEdit*>();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, u"abc"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(usr.logowanie(0));
    EXPECT_EQ(usr.CU.id, id);
}

TEST_F(Users, AutomaticLoginUsesTheStoredHash)
{
    const int id = addUser(u"Nowak"_s, u"abc"_s);
    usr.HashPlainPasswords();

    // Switch off: mode 2 makes no attempt and opens no window.
    EXPECT_FALSE(usr.logowanie(2));
    // An unknown mode is refused too. No window handler is registered here, since none of these
    // calls may open a window.
    EXPECT_FALSE(usr.logowanie(7));

    // The second argument turns automatic login on. The word is hashed before it is written, so
    // the entry equals the hash of "abc" despite the capital letter typed here.
    usr.StoreAutologin(u"Abc"_s, true);
    const QString stored = settings->readString(u"spec_sys_set"_s, u"dxsk"_s);
    EXPECT_EQ(stored, usr.PasswordHash(u"abc"_s));
    // Reads the file from disk instead of through the settings object, to be sure that the plain
    // word was not written anywhere in it.
    QFile file(settings->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Abc"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(settings->fileName()).constData(), &st), 0);
    // Only the owner may read or write the file, because the stored hash is enough to log in
    // automatically.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Modes 1 and 2 both log in from the stored entry without a password window. The logout first
    // makes each mode prove it by itself.
    for (const int mode : {1, 2}) {
        usr.wyloguj();
        EXPECT_TRUE(usr.logowanie(mode)) << mode;
        EXPECT_EQ(usr.CU.id, id);
    }

    // An entry from before hashes (the password in Base64) is replaced by its hash.
    settings->writeString(u"spec_sys_set"_s, u"dxsk"_s, QString::fromLatin1(QByteArray("abc").toBase64()));
    EXPECT_TRUE(usr.logowanie(1));
    EXPECT_EQ(settings->readString(u"spec_sys_set"_s, u"dxsk"_s), stored);

    // A wrong entry: the stop box and no password window.
    settings->writeString(u"spec_sys_set"_s, u"dxsk"_s, usr.PasswordHash(u"zle"_s));
    // If the password window opened after the box, nothing would answer it, as this handler serves
    // message boxes only.
    whenBoxes(1);
    EXPECT_FALSE(usr.logowanie(1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"Nieprawidłowe Hasło AutoLogowania"_s));
}

TEST_F(Users, EmergencyPasswordOpensTheUsersListAndLeavesNobodyLoggedIn)
{
    addUser(u"Nowak"_s, u"abc"_s);
    usr.HashPlainPasswords();

    usr.logowanie_s(u"abc"_s);
    // Lower case shows that the emergency password ignores case, as user passwords do. A user is
    // logged in beforehand to prove that this route also logs out.
    typePassword(KVX->CFG->S.a_pass.toLower());
    whenBoxes(1);
    EXPECT_FALSE(usr.logowanie(0));
    EXPECT_FALSE(usr.CU.zalogowany);
    EXPECT_TRUE(usr.asEMAction);
    EXPECT_EQ(listOpened, QStringList{u"Lista użytkownikow"_s});
    // The emergency word is no wrong password: no stop box follows the list.
    EXPECT_EQ(boxes, QStringList{slang(95)});
    // A wrong password after it still gets the box.
    typePassword(u"zle"_s);
    whenBoxes(1);
    // Returns false just as the emergency word did. What differs is the outcome: a box for a wrong
    // password, against the users list and asEMAction for the emergency word.
    EXPECT_FALSE(usr.logowanie(0));
    EXPECT_EQ(boxes, (QStringList{slang(95), slang(187)}));

    // In an automatic login no box follows and the mark is consumed.
    usr.StoreAutologin(KVX->CFG->S.a_pass, true);
    boxes.clear();
    usr.asEMAction = false;
    whenBoxes(1);
    EXPECT_FALSE(usr.logowanie(2));
    EXPECT_FALSE(usr.asEMAction);
    EXPECT_EQ(boxes, QStringList{slang(95)});

    // No master word unless one is set; with close_em_pass only it opens the list.
    usr.Cfg.close_em_pass = true;
    listOpened.clear();
    // With close_em_pass set, the ordinary emergency password is refused, and no master word
    // exists yet, so the list stays closed.
    EXPECT_FALSE(usr.EmPassTest(KVX->CFG->S.a_pass));
    usr.SetMasterWord(u"KLUCZSERWISOWY"_s);
    whenBoxes(1);
    EXPECT_TRUE(usr.EmPassTest(u"kluczserwisowy"_s));
    EXPECT_EQ(listOpened.size(), 1);
}

TEST_F(Users, StoredEmergencyPasswordReplacesTheDefaultAndABlockLeavesOnlyTheMasterWord)
{
    // The configured default. It counts only while the database holds no emergency password, so
    // storing one must make this word useless.
    const QString fallback = KVX->CFG->S.a_pass;
    ASSERT_TRUE(usr.SetEmergencyPassword(u"Nowe-Awaryjne1"_s).ok());
    EXPECT_FALSE(usr.EmPassTest(fallback));
    EXPECT_TRUE(listOpened.isEmpty());
    whenBoxes(1);
    EXPECT_TRUE(usr.EmPassTest(u"nowe-awaryjne1"_s));
    // A word that gives no hash is refused; stored empty it would bring the default back.
    EXPECT_FALSE(usr.SetEmergencyPassword(u"   "_s).ok());
    EXPECT_FALSE(usr.EmPassTest(fallback));

    ASSERT_TRUE(usr.SetMasterWord(u"Klucz9"_s).ok());
    // The block turns off both the stored emergency word and the default. The master word is
    // independent of it and still opens the list.
    blockEmergencyPassword(true);
    listOpened.clear();
    for (const QString& refused : {u"Nowe-Awaryjne1"_s, fallback})
        EXPECT_FALSE(usr.EmPassTest(refused)) << qPrintable(refused);
    EXPECT_TRUE(listOpened.isEmpty());
    whenBoxes(1);
    EXPECT_TRUE(usr.EmPassTest(u"KLUCZ9"_s));
    EXPECT_EQ(listOpened.size(), 1);

    // Unblocked, the stored word works again; an empty master word switches it off.
    blockEmergencyPassword(false);
    ASSERT_TRUE(usr.SetMasterWord(QString()).ok());
    EXPECT_FALSE(usr.EmPassTest(u"Klucz9"_s));
    whenBoxes(1);
    EXPECT_TRUE(usr.EmPassTest(u"Nowe-Awaryjne1"_s));
}

// Two workstations may start on a database with plain passwords at once: a
// value the other one converted while this one was hashing is left to it.
TEST_F(Users, ConversionReportsProgressAndSkipsWhatAnotherWorkstationConverted)
{
    // The stored trailing blank is dropped before hashing, so the result equals the hash of "abc"
    // and typing the word with or without blanks gives a match.
    const int a = addUser(u"Nowak"_s, u"abc "_s, u"karta"_s);
    const int b = addUser(u"Kowal"_s, u"xyz"_s);
    const QString theirs = u"A2:zapisane-przez-inne-stanowisko"_s;
    std::vector<std::pair<int, int>> heard;
    const int converted = usr.HashPlainPasswords([&](int done, int total) {
        heard.emplace_back(done, total);
        // The first report comes with done = 0, after the values were collected and before they
        // are written. That is the moment to play the other workstation and overwrite the second
        // user's password; later calls only record.
        if (done > 0) return;
        using namespace TransactionRule;
        EXPECT_TRUE(RunStatement(q, Access::Write, OnError::RollBack,
                                 u"update kp_users set pass = :h where id = :id"_s, {theirs, b})
                        .ok());
    });
    // Three values were found but one had changed meanwhile, so two are counted as converted.
    // Progress still runs to 3 of 3, because a skipped value is finished work too.
    EXPECT_EQ(converted, 2);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(column(b, u"pass"_s), theirs);
    EXPECT_EQ(column(a, u"pass"_s), usr.PasswordHash(u"abc"_s));
    EXPECT_EQ(usr.pass_in_db(u"ABC"_s), a);
    EXPECT_EQ(usr.pass_in_db(u"karta "_s), a);
    EXPECT_TRUE(usr.PasswordHash(u"   "_s).isEmpty());
}

// An installation may configure the default as a hash: the password opens the
// list, the hash text typed as a password does not.
TEST_F(Users, ConfiguredEmergencyHashIsUsedAsItIs)
{
    const QString saved = KVX->CFG->S.a_pass;
    // The guard holds its own copy of the old value and restores the global setting also when an
    // ASSERT leaves the test early. Other tests read the same a_pass.
    const auto restore = qScopeGuard([saved] { KVX->CFG->S.a_pass = saved; });
    KVX->CFG->S.a_pass = usr.PasswordHash(u"Serwis2024"_s);
    ASSERT_TRUE(TKVX_USR::IsPasswordHash(KVX->CFG->S.a_pass));

    // The configured hash text is treated as a typed word and hashed again, so it does not match
    // itself. Knowing the setting is therefore not enough to open the list.
    EXPECT_FALSE(usr.EmPassTest(KVX->CFG->S.a_pass));
    EXPECT_FALSE(usr.EmPassTest(saved));
    EXPECT_TRUE(listOpened.isEmpty());
    whenBoxes(1);
    EXPECT_TRUE(usr.EmPassTest(u"serwis2024"_s));
    EXPECT_EQ(listOpened.size(), 1);
}

TEST_F(Users, PasswordUniquenessCoversBothColumnsOfOtherUsers)
{
    const int a = addUser(u"Nowak"_s, u"abc"_s, u"karta1"_s);
    const int b = addUser(u"Kowal"_s, u"xyz"_s);
    usr.HashPlainPasswords();
    // The second argument is the user being edited, whose own row is left out: "abc" is taken for
    // b but free for a, its owner. For a new user pass 0, which leaves nobody out.
    EXPECT_FALSE(usr.PasswordIsFree(u"ABC"_s, b));
    EXPECT_FALSE(usr.PasswordIsFree(u"KARTA1"_s, b));
    EXPECT_TRUE(usr.PasswordIsFree(u"abc"_s, a));
    EXPECT_TRUE(usr.PasswordIsFree(u"nowe"_s, 0));
}

TEST_F(Users, TimedLoginEndsOnTheTenthTickAndPausesWhileLocked)
{
    addUser(u"Nowak"_s, u"abc"_s);
    usr.HashPlainPasswords();
    EXPECT_EQ(usr.timer_lt->interval(), 1000);
    EXPECT_TRUE(usr.timer_lt->isActive());
    // With the real timer running, an extra tick between the manual ones would make the counts
    // below unpredictable.
    usr.timer_lt->stop(); // the test ticks by hand

    ASSERT_TRUE(usr.logowanie_s(u"abc"_s));
    usr.logowanie_z_timerem_restart();
    EXPECT_EQ(usr.logowanie_z_timerem_time(), 10);
    // A login that is still valid returns true without asking again and stops the countdown, so
    // the twenty ticks that follow leave it at 10 until the next restart.
    EXPECT_TRUE(usr.logowanie_z_timerem()); // still valid: no window, and the countdown pauses
    for (int i = 0; i < 20; ++i)
        usr.timer_lt_timer();
    EXPECT_EQ(usr.log_timer, 10);
    usr.logowanie_z_timerem_restart();
    // Nine ticks bring the counter from 10 to 1 with the user still logged in; the tenth ends the
    // login.
    for (int i = 0; i < 9; ++i)
        usr.timer_lt_timer();
    EXPECT_TRUE(usr.CU.zalogowany);
    usr.timer_lt_timer();
    EXPECT_FALSE(usr.CU.zalogowany);
    EXPECT_EQ(usr.logowanie_z_timerem_time(), 0);

    // The service's own timer ends a one-second login.
    ASSERT_TRUE(usr.logowanie_s(u"abc"_s));
    usr.Cfg.log_time = 1;
    // The new length takes effect with a restart, so log_time has to be set before it. The wait
    // allows five seconds for a one-second login, leaving room for a slow machine.
    usr.logowanie_z_timerem_restart();
    usr.timer_lt->start();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !usr.CU.zalogowany; }, 5000));
}

TEST_F(Users, NoPasswordOrHashReachesTheLogAtAnyLevel)
{
    addUser(u"Nowak"_s, u"Sekret77"_s);
    // Created before the first call that handles a password, so that messages of the conversion
    // are recorded as well.
    LogRecorder log(LogRecorder::EveryLevel);
    usr.HashPlainPasswords();
    const QString hash = usr.PasswordHash(u"Sekret77"_s);
    usr.logowanie_s(u"Sekret77"_s);
    usr.logowanie_s(u"Inne99"_s);
    usr.SetEmergencyPassword(u"Awaryjne55"_s);
    usr.SetMasterWord(u"Glowne66"_s);
    // The emergency word is recognised by logowanie_s too and brings up its message box, which has
    // to be answered.
    whenBoxes(1);
    usr.logowanie_s(u"Awaryjne55"_s);
    // The conversion's count is an info message: the recorder hears that level.
    EXPECT_TRUE(log.messages().join(u'\n').contains(u"jako skróty: 1"_s))
        << qPrintable(log.messages().join(u'\n'));
    for (const QString& line : log.messages()) {
        for (const QString& secret : {u"Sekret77"_s, u"Awaryjne55"_s, u"Glowne66"_s})
            EXPECT_FALSE(line.contains(secret, Qt::CaseInsensitive)) << qPrintable(line);
        // The first three characters are skipped, so a line holding the rest of the hash without
        // its beginning is still found.
        EXPECT_FALSE(line.contains(hash.mid(3))) << qPrintable(line);
    }
    EXPECT_FALSE(ESQL.contains(u"Sekret77"_s, Qt::CaseInsensitive));
}

TEST_F(Users, LoginStripShowsWhoIsLoggedIn)
{
    addUser(u"Nowak"_s, u"abc"_s);
    std::unique_ptr<TKVX_USR> own = std::make_unique<TKVX_USR>(*KVX);
    // The strip works with the service in KVX and not with the fixture's usr, so a separate one is
    // put there. own is declared before the panel and the strip and is destroyed after them.
    std::swap(KVX->USR, own);
    KVX->USR->HashPlainPasswords();
    Panel panel;
    TKVX_USR_LPANEL strip(&panel, false);
    int changes = 0;
    strip.onChange = [&changes] { ++changes; };
    panel.show();
    EXPECT_EQ(strip.f_label->text(), slang(94));
    EXPECT_FALSE(strip.f_button_logout->isEnabled());

    strip.AutoLogin(); // switch off: nobody, but the owner hears of it
    // onChange reports the end of the attempt, not a successful login, so it counts here although
    // nobody was logged in.
    EXPECT_EQ(changes, 1);

    typePassword(u"abc"_s);
    QTest::mouseClick(strip.f_button_log, Qt::LeftButton);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(strip.f_label->text(), u"Nowak Jan"_s);
    EXPECT_EQ(strip.f_button_log->text(), slang(19));
    EXPECT_TRUE(strip.f_button_logout->isEnabled());
    EXPECT_TRUE(strip.f_button_info->isEnabled());

    int shownCard = -1;
    // The info button passes the id of the current user to this callback, which stands in for the
    // user card window.
    KVX->USR->windows.userInfo = [&shownCard](int id) { shownCard = id; };
    QTest::mouseClick(strip.f_button_info, Qt::LeftButton);
    EXPECT_EQ(shownCard, KVX->USR->CU.id);

    QTest::mouseClick(strip.f_button_logout, Qt::LeftButton);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    EXPECT_EQ(strip.f_label->text(), slang(94));
    EXPECT_EQ(strip.f_button_log->text(), slang(78));
    EXPECT_FALSE(strip.f_button_info->isEnabled());
    // Puts the application's service back; own then holds the test's one and deletes it at the
    // end. The checks above are EXPECT and not ASSERT, so a failure does not skip this line.
    std::swap(KVX->USR, own);
}

TEST_F(Users, PickerFillsTheChosenUserAndCancelChangesNothing)
{
    const int id = addUser(u"Nowak Wielki"_s, QString());
    EXPECT_EQ(usr.UserGet(u"Wybierz"_s), 0); // no picker yet: nobody chosen
    int asked = 0;
    usr.windows.userPicker = [&](const QString& caption, int ku) {
        EXPECT_EQ(caption, u"Wybierz"_s);
        EXPECT_EQ(ku, 0);
        // The first call picks the user and the second returns 0, which means cancelled. After
        // that RU must still hold the first choice.
        return asked++ == 0 ? id : 0;
    };
    EXPECT_EQ(usr.UserGet(u"Wybierz"_s), id);
    EXPECT_EQ(usr.RU.user, u"Nowak Wielki"_s);
    EXPECT_EQ(usr.RU.user2, u"Nowak Wielki Jan"_s);
    EXPECT_EQ(usr.UserGet(u"Wybierz"_s), 0);
    EXPECT_EQ(usr.RU.id, id);
}

TEST_F(Users, DeleteKeepsTheLoggedInUserAndTheLastWorkingAdministrator)
{
    const int admin = addUser(u"Szef"_s, u"szef1"_s, QString(), 0);
    // Blocked by status 1, so it does not count as a working administrator and cannot keep the
    // first one from being the last.
    const int blockedAdmin = addUser(u"Dawny"_s, QString(), QString(), 0, 1);
    const int worker = addUser(u"Nowak"_s, u"praca1"_s);
    // A system row of profile 0 logs nobody in: it counts for no administrator.
    usr.RegisterSpecUsr(30001, 0, 0, u"System"_s, u"Serwis"_s, u"serwis"_s, u"Administrator"_s);
    usr.HashPlainPasswords();
    const auto exists = [this](int id) { return !column(id, u"id"_s).isEmpty(); };
    // Tries to delete the user and returns the reason for refusing; an empty string means that the
    // row was deleted. The call is not a mere query, so the order of the checks below matters.
    const auto refusal = [this](int id) {
        const TransactionRule::Result r = usr.DeleteUser(id);
        return r.error ? r.error->message() : QString();
    };

    // A worker is logged in so that the two rules can be told apart: the worker is refused for
    // deleting himself, the administrator for being the last.
    ASSERT_TRUE(usr.logowanie_s(u"praca1"_s));
    EXPECT_TRUE(refusal(worker).contains(u"samego siebie"_s));
    EXPECT_TRUE(refusal(admin).contains(u"ostatni administrator"_s));
    EXPECT_TRUE(exists(worker));
    EXPECT_TRUE(exists(admin));
    // A blocked administrator goes while a working one stays; with a second
    // working one the first may go too.
    EXPECT_EQ(refusal(blockedAdmin), QString());
    // From here there are two working administrators, so the first may go. That in turn makes the
    // second one the last, and it is refused.
    const int second = addUser(u"Drugi"_s, QString(), QString(), 0);
    EXPECT_EQ(refusal(admin), QString());
    EXPECT_TRUE(refusal(second).contains(u"ostatni administrator"_s));
    // With nobody logged in, the worker is no longer the current user and the same deletion
    // succeeds.
    usr.wyloguj();
    EXPECT_EQ(refusal(worker), QString());
    for (const int id : {admin, blockedAdmin, worker})
        EXPECT_FALSE(exists(id)) << id;
    EXPECT_TRUE(exists(second));
}

TEST_F(Users, TwoWorkstationsCannotDeleteTheLastTwoAdministratorsAtOnce)
{
    const int here = addUser(u"Szef"_s, QString(), QString(), 0);
    const int there = addUser(u"Drugi"_s, QString(), QString(), 0);
    // The other workstation has deleted its administrator and not committed yet.
    std::unique_ptr<fb::Database> other = t.connectAgain();
    fb::Transaction otherTr(other.get());
    fb::Query otherQ(other.get(), &otherTr);
    otherTr.start();
    otherQ.setSql(u"execute procedure kp_users_delete(:id)"_s);
    otherQ.setParam(0, there);
    otherQ.execute();

    // The other deletion is still uncommitted, so this one must end in an error rather than delete
    // as well. It also must not wait for the other side: the commit comes later in this same
    // thread, and waiting would never end.
    const TransactionRule::Result r = usr.DeleteUser(here);
    ASSERT_TRUE(r.error);
    // Either kind is accepted, because both report a clash with the other transaction.
    EXPECT_TRUE(r.error->kind() == fb::ErrorKind::UpdateConflict ||
                r.error->kind() == fb::ErrorKind::Deadlock)
        << qPrintable(r.error->message());
    EXPECT_FALSE(column(here, u"id"_s).isEmpty());

    // Committed there, the row this list still shows is the last administrator.
    otherTr.commit();
    // Now the other deletion is visible, so the refusal changes from a database conflict to the
    // last-administrator rule. The row survives both attempts.
    const TransactionRule::Result again = usr.DeleteUser(here);
    ASSERT_TRUE(again.error);
    EXPECT_TRUE(again.error->message().contains(u"ostatni administrator"_s));
    EXPECT_FALSE(column(here, u"id"_s).isEmpty());
}
