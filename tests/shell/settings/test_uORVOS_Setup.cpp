/*
 * Checks the settings object against a real temporary database: the right flags it computes on
 * login and logout, the settings it reads, and the second price with its factor. The Setup fixture
 * puts its own database, ini files and users service into the global KVX before it builds the
 * object, and takes them out again after destroying it. A settings test stores raw text in row 1
 * of kp_system or writes to the ini files, calls GetData and compares the fields. Tests that
 * change the factor go the other way, through the calculator and zmien_przelicznik, and then look
 * at the stored bytes. Dialogs are modal, so their answers are set up before the call that opens
 * them.
 */
#include "ApplicationPhrases.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "look/text/HtmlLabel.h"
#include "settings/uORVOS_Setup.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// The application's rights as the users service sees them: 40, of which 1
// (reports) and 2 (prices) take something away; nine profiles.
void AddApplicationRightsAndProfiles(TKVX_USR& usr)
{
    // Has to agree with the loop below and with the columns u1 to u40 that the login test fills.
    usr.Cfg.llp = 40;
    for (int n = 1; n <= 40; ++n)
        usr.AddUP(u"Uprawnienie %1"_s.arg(n), QString(), n <= 2);
    // The order gives the profile numbers. Stored profile 0 is the first name and 1 the second,
    // while TORVO_SUR counts one higher, so a stored 1 is read as profil 2.
    for (const QString& name :
         {u"Administrator"_s, u"Szef"_s, u"Pracownik 1"_s, u"Pracownik 2"_s, u"Audytor"_s, u"Księgowy"_s,
          u"Szef produkcji"_s, u"Operator"_s, u"Pracownik BHP"_s})
        usr.AddProfil(name);
}

// A settings object over a database of its own, its own users service (with
// the application's rights) and its own installation files.
class Setup : public ::testing::Test {
protected:
    // The swaps come first, so that the settings object is built while KVX already holds the
    // test's services. What KVX held before waits in the fixture's members until TearDown.
    void SetUp() override
    {
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, installation);
        std::swap(KVX->CFG->A.SerwerIni, server);
        std::swap(KVX->USR, usr);
        std::swap(KVX->CFG->A.network, network);
        // Has to follow the swap; before it, KVX->USR would still be the users service shared by
        // the whole test program.
        AddApplicationRightsAndProfiles(*KVX->USR);
        setup = std::make_unique<TORVO_SetupClass>();
    }

    void TearDown() override
    {
        // Destroyed while the services it was built over are still in KVX. The same swaps then put
        // the former ones back.
        setup.reset();
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, installation);
        std::swap(KVX->CFG->A.SerwerIni, server);
        std::swap(KVX->USR, usr);
        std::swap(KVX->CFG->A.network, network);
    }

    void storeBytes(const QByteArray& bytes)
    {
        // Row 1 is made or overwritten, so a test may store several texts in turn. The cast to a
        // binary blob keeps the bytes as given, which the malformed texts depend on. A failed
        // ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(RunStatement(q, Access::Write, OnError::RollBack,
                                 u"update or insert into kp_system (id, ini) "
                                 u"values (1, cast(:b as blob sub_type binary)) matching (id)"_s,
                                 {bytes})
                        .ok());
    }
    // As the program stores it: UTF-8 with its mark.
    void storeText(const QString& text) { storeBytes("\xEF\xBB\xBF" + text.toUtf8()); }
    // Gives the bytes without decoding them, so a test can tell an untouched text from one written
    // again with the same meaning.
    QByteArray storedBytes()
    {
        return t.firstValue(u"select ini from kp_system where id = 1"_s).toByteArray();
    }

    // Answers the calculator with these keys and OK.
    static void answerCalculator(const QStringList& keys)
    {
        // The keys are captured by value, because the answer runs later, when the calculator
        // opens, and the caller's list may be gone by then.
        ModalDriver::whenModal<TKVX_D_CALC>([keys](TKVX_D_CALC* w) {
            ExpectWholeTexts(*w);
            for (const QString& k : keys)
                QTest::mouseClick(ButtonCaptioned(w, k), Qt::LeftButton);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
    }

    TempDatabase t;
    // A second connection to the temporary database, which SetUp hands to KVX; q and tr work on
    // the first. What one side writes is visible to the other only once it is committed.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    // Declared before the ini files that lie in it, so the folder is removed after they are
    // destroyed.
    QTemporaryDir dir;
    std::unique_ptr<IniFile> installation = std::make_unique<IniFile>(dir.filePath(u"Sets.ini"_s));
    std::unique_ptr<IniFile> server = std::make_unique<IniFile>(dir.filePath(u"serwer.ini"_s));
    // Taken before SetUp swaps the owners. During a test, installation and server hold the files
    // KVX had before, so a test has to write through inst and srv.
    IniFile* inst = installation.get(); // KVX holds them during a test
    IniFile* srv = server.get();
    std::unique_ptr<TKVX_USR> usr = std::make_unique<TKVX_USR>(*KVX);
    bool network = false;
    // Built in SetUp and not here, since the swaps have to come first.
    std::unique_ptr<TORVO_SetupClass> setup;
};

// ---- right flags

using Flag = bool TORVO_SUR::*;

// Runs a real login or logout for each column and compares each flag in the matrix with its
// expected character. The rights from 3 up are given or withheld together, so the matrix shows
// what a profile limits, not which right opens which flag.
TEST_F(Setup, RightFlagsFollowEveryLoginAndLogout)
{
    // The columns: nobody logged in; profiles 1 to 9 (stored 0 to 8) holding
    // every right that grants (3 to 40); a chief with no rights; a worker 1
    // with every granting right and right 1, then right 2; a chief with only
    // rights 1 and 2; a user whose stored profile is -1 (none chosen), with
    // every granting right.
    struct Column {
        int storedProfile; // -2: nobody
        bool granting;
        bool right1;
        bool right2;
        // The profile expected in TORVO_SUR: the stored one plus 1, hence 0 for a stored -1. With
        // nobody logged in it is 1.
        int profil;
    };
    // The order must match the characters of the matrix strings, as the same index is used for
    // both.
    const Column columns[] = {
        {-2, false, false, false, 1}, {0, true, false, false, 1},  {1, true, false, false, 2},
        {2, true, false, false, 3},   {3, true, false, false, 4},  {4, true, false, false, 5},
        {5, true, false, false, 6},   {6, true, false, false, 7},  {7, true, false, false, 8},
        {8, true, false, false, 9},   {1, false, false, false, 2}, {2, true, true, false, 3},
        {2, true, false, true, 3},    {1, false, true, true, 2},   {-1, true, false, false, 0},
    };
    // One row a flag, one character a column (N nobody, 1 to 9 the profiles,
    // S the chief without rights, a and b worker 1 with right 1 and with
    // right 2, C the chief with rights 1 and 2, X the profile -1).
    struct Row {
        const char* name;
        Flag flag;
        const char* columns;
    };
// Gives the name and the member pointer from one word, so the name in a failure message is the
// flag that was tested.
#define FLAG(f) #f, &TORVO_SUR::f
    // In enable_raporty the 0 under "a" shows that right 1 takes the reports from a worker, while
    // the 1 under "C" shows that a chief keeps them. In view_price the same holds for right 2,
    // with the 0 under "b".
    const Row matrix[] = {
        // clang-format off
        //                             N123456789SabCX
        {FLAG(zalogowany),            "011111111111111"},
        {FLAG(isAdmin),               "010000000000000"},
        {FLAG(isAdminS),              "011000000010010"},
        {FLAG(add_za_zae),            "011111111111111"},
        {FLAG(add_ev),                "011110011001100"},
        {FLAG(planp_edit),            "011111111101101"},
        {FLAG(file_execute),          "011110111011110"},
        {FLAG(enable_raporty),        "011111111110111"},
        {FLAG(parts_i),               "011111111111111"},
        {FLAG(forum),                 "011111111111111"},
        {FLAG(historia_edit),         "011110000011110"},
        {FLAG(historia_del),          "011110000011110"},
        {FLAG(harmonogram_edit),      "011110000011110"},
        {FLAG(harmonogram_del),       "011110000011110"},
        {FLAG(harmonogram_seria),     "011110000011110"},
        {FLAG(fpotwierdzenie),        "011111111111111"},
        {FLAG(ppotwierdzenie),        "011111111111111"},
        {FLAG(po_change),             "011111111101101"},
        {FLAG(asset_edit),            "011000000010010"},
        {FLAG(asset_delete),          "011000000010010"},
        {FLAG(count_set),             "011111111111111"},
        {FLAG(opomiarowanie_edit),    "011111111111111"},
        {FLAG(tools),                 "011111111111111"},
        {FLAG(tools_har),             "011111111111111"},
        {FLAG(safety),                "011111111111111"},
        {FLAG(parts_edit),            "011111111111111"},
        {FLAG(parts_delete),          "011111111111111"},
        {FLAG(parts_rc_add),          "011111111111111"},
        {FLAG(parts_rc_delete),       "011111111111111"},
        {FLAG(zakupy),                "011111111111111"},
        {FLAG(projekty),              "011111111111111"},
        {FLAG(view_price),            "011111111111011"},
        {FLAG(mail),                  "011111111111111"},
        {FLAG(mail_odbiorca),         "011111111111111"},
        {FLAG(mail_nadawca),          "011111111111111"},
        {FLAG(gen_doc_gen),           "011111111101101"},
        {FLAG(tpm_karty),             "011111111111111"},
        {FLAG(tpm_karty_audyt),       "011111111111111"},
        {FLAG(tpm_kasowanie),         "011111111111111"},
        {FLAG(tpm_kaizen),            "011111111111111"},
        {FLAG(tpm_kaizen_edit),       "011111111111111"},
        // clang-format on
    };
#undef FLAG
    // A flag added to or removed from the matrix has to change this number too, so a row cannot
    // get lost unnoticed.
    ASSERT_EQ(std::size(matrix), 41u);

    TKVX_USR& users = *KVX->USR;
    // One user whose profile and rights each column sets anew before the
    // login: a password hash is deliberately slow, so it is made once.
    const QString pass = u"haslo"_s;
    const int id = myFib->InsertReturningID(
        q, u"insert into kp_users (nazwisko, imie, profil, pass, status) values ('Nowak', 'Jan', 0, :h, 0)"_s,
        {users.PasswordHash(pass)});
    ASSERT_GT(id, 0);
    for (size_t c = 0; c < std::size(columns); ++c) {
        const Column& col = columns[c];
        // Whatever the last column computed must not stand in for this one.
        setup->U = TORVO_SUR{};
        // Nothing here asks the settings object to compute. The login or logout in the users
        // service must reach it and fill U.
        if (col.storedProfile == -2) {
            users.wyloguj();
        } else {
            QStringList columnsSet{u"profil = :p"_s};
            QVariantList held{col.storedProfile};
            // Builds one update for the profile and all forty rights; arg replaces both places of
            // the number, giving "u7 = :u7". The values must follow the order of the placeholders,
            // with the id last. For worker 1 with right 2, u1 gets 0 and u2 to u40 get 1.
            for (int n = 1; n <= 40; ++n) {
                columnsSet << u"u%1 = :u%1"_s.arg(n);
                held << int(n == 1 ? col.right1 : n == 2 ? col.right2 : col.granting);
            }
            ASSERT_TRUE(
                RunStatement(q, Access::Write, OnError::RollBack,
                             u"update kp_users set "_s + columnsSet.join(u", "_s) + u" where id = :id"_s,
                             held << id)
                    .ok());
            // Comes after the update, because the login has to find this column's profile and
            // rights in the database.
            ASSERT_TRUE(users.logowanie_s(pass)) << c;
        }
        const TORVO_SUR& U = setup->U;
        EXPECT_EQ(U.profil, col.profil) << "column " << c;
        // Editing the dictionaries is switched by the same login and must agree with isAdminS.
        EXPECT_EQ(KVX->DIC->S.master_edit, U.isAdminS) << "column " << c;
        for (size_t f = 0; f < std::size(matrix); ++f)
            EXPECT_EQ(U.*matrix[f].flag, matrix[f].columns[c] == '1') << matrix[f].name << ", column " << c;
    }
    // KVX->DIC is not among the things the fixture swaps, so this flag would otherwise carry over
    // into later tests.
    KVX->DIC->S.master_edit = false;
}

// ---- settings

enum class From { Blob, Installation };

// One setting: where it is stored, its name there and how to read its field as text. Reading as
// text lets numbers and strings share one loop. The value must differ from the default, or a key
// that was never read would pass.
struct Key {
    From from;
    const char* section;
    const char* key;
    const char* value; // written in the "all keys" text
    const char* def;   // the default, as the field gives it back
    std::function<QString(const TORVO_SetupClass&)> field;
};

QString num(double v)
{
    // Uses six significant digits and drops trailing zeros: 2.5 gives "2.5" and 1000 gives "1000".
    // Numbers in the table have to be written in that form, and longer ones would come back
    // rounded.
    return QString::number(v);
}

const std::vector<Key>& Keys()
{
    using S = const TORVO_SetupClass&;
    // Blob keys of one section must stay next to each other, because the test writes a new section
    // header whenever the section changes. A section name may occur in both sources: in "forum"
    // the titles t1 to t6 come from the blob, while "off" comes from the installation file.
    static const std::vector<Key> keys = {
        {From::Blob, "names", "fn1", "Firma SA", "", [](S s) { return s.nazwa_firmy; }},
        {From::Blob, "names", "fsn1", "a1", "Nazwa firmy", [](S s) { return s.snazwa_firmy1; }},
        {From::Blob, "names", "fsn2", "a2", "00-000 Miejscowość", [](S s) { return s.snazwa_firmy2; }},
        {From::Blob, "names", "fsn3", "a3", "ul. Przykładowa 1", [](S s) { return s.snazwa_firmy3; }},
        {From::Blob, "names", "fsn4", "a4", "tel. 00 000 00 00", [](S s) { return s.snazwa_firmy4; }},
        {From::Blob, "names", "stopka1", "stopka", "Wydruk z systemu utrzymania ruchu",
         [](S s) { return s.stopka1; }},
        {From::Installation, "set", "dci", "1", "0", [](S s) { return num(s.ci_off); }},
        {From::Blob, "cp", "c1p", "PLN", "zł", [](S s) { return s.cena1_unit; }},
        {From::Blob, "cp", "c2p", "USD", "EU", [](S s) { return s.cena2_unit; }},
        {From::Blob, "cp", "c2n", "netto", "cena2", [](S s) { return s.cena2_nazwa; }},
        {From::Blob, "cp", "c2m", "3", "0", [](S s) { return num(s.cena2_mode); }},
        {From::Blob, "cp", "cg1", "1", "20", [](S s) { return num(s.cg1); }},
        {From::Blob, "cp", "cg2", "2", "100", [](S s) { return num(s.cg2); }},
        {From::Blob, "cp", "cg3", "3", "500", [](S s) { return num(s.cg3); }},
        {From::Blob, "cp", "cg4", "4", "1000", [](S s) { return num(s.cg4); }},
        {From::Blob, "cp", "cg5", "5", "3000", [](S s) { return num(s.cg5); }},
        {From::Blob, "cp", "prz", "2.5", "4", [](S s) { return num(s.cena_przelicznik); }},
        {From::Blob, "cp", "przo", "1", "0", [](S s) { return num(s.cena_przelicznik_op); }},
        {From::Blob, "pmrm", "pp_name", "formuła", "", [](S s) { return s.d_potwierdzenieP; }},
        {From::Blob, "pmrm", "koszth", "80.5", "100", [](S s) { return num(s.koszt_gp); }},
        {From::Blob, "ph", "nrp", "ZK", "DT", [](S s) { return s.zakupy_nrp; }},
        {From::Blob, "ph", "fp1", "p1", "Nazwa firmy", [](S s) { return s.zakupy_pl1; }},
        {From::Blob, "ph", "fp2", "p2", "00-000 Miejscowość", [](S s) { return s.zakupy_pl2; }},
        {From::Blob, "ph", "fp3", "p3", "ulica jaka taka", [](S s) { return s.zakupy_pl3; }},
        {From::Blob, "ph", "fp4", "p4", "NIP:500-00-00-000", [](S s) { return s.zakupy_pl4; }},
        {From::Blob, "ph", "u1", "x1", "podane ceny są cenami netto", [](S s) { return s.zakupy_u1; }},
        {From::Blob, "ph", "u2", "x2", "preferowana dostawa DHL", [](S s) { return s.zakupy_u2; }},
        {From::Blob, "ph", "u3", "x3", "i jeszcze jakiś inny komentarz", [](S s) { return s.zakupy_u3; }},
        {From::Blob, "ph", "mp", "gotówka", "Przelew 14 dni", [](S s) { return s.zakupy_mp; }},
        {From::Blob, "ph", "wt", "EUR", "PLN", [](S s) { return s.zakupy_waluta; }},
        {From::Blob, "ph", "ask", "1", "0", [](S s) { return num(s.zakupy_ask); }},
        {From::Installation, "set", "regal", "1", "0", [](S s) { return num(s.regal); }},
        {From::Installation, "set", "regalf", "/tmp/regal.txt", "", [](S s) { return s.regal_file; }},
        {From::Installation, "pbc", "bcd", "0.5", "0", [](S s) { return num(s.parts_barcode_dev); }},
        {From::Installation, "zasoby", "folder", "/srv/zasoby/", "", [](S s) { return s.zasoby_path; }},
        {From::Blob, "forum", "t1", "f1", "Praca", [](S s) { return s.forum_t[1]; }},
        {From::Blob, "forum", "t2", "f2", "Zaopatrzenie", [](S s) { return s.forum_t[2]; }},
        {From::Blob, "forum", "t3", "f3", "Pracownicze", [](S s) { return s.forum_t[3]; }},
        {From::Blob, "forum", "t4", "f4", "Organizacyjne", [](S s) { return s.forum_t[4]; }},
        {From::Blob, "forum", "t5", "f5", "Pomysły", [](S s) { return s.forum_t[5]; }},
        {From::Blob, "forum", "t6", "f6", "Inne", [](S s) { return s.forum_t[6]; }},
        {From::Installation, "forum", "off", "1", "0", [](S s) { return num(s.forum_off); }},
        {From::Installation, "tpm", "use", "1", "0", [](S s) { return num(s.tpm_terminal_use); }},
        {From::Installation, "tpm", "f123", "0", "1", [](S s) { return num(s.tpm_f123); }},
        {From::Installation, "tm", "use", "1", "0", [](S s) { return num(s.tm_use); }},
        {From::Installation, "tm", "f1_mode", "1", "0", [](S s) { return num(s.tm_f1_mode); }},
        {From::Installation, "tm", "f2_mode", "2", "0", [](S s) { return num(s.tm_f2_mode); }},
        {From::Installation, "tm", "f3_mode", "1", "0", [](S s) { return num(s.tm_f3_mode); }},
        {From::Installation, "tm", "f1_id", "11", "0", [](S s) { return num(s.tm_f1_id); }},
        {From::Installation, "tm", "f2_id", "12", "0", [](S s) { return num(s.tm_f2_id); }},
        {From::Installation, "tm", "f3_id", "13", "0", [](S s) { return num(s.tm_f3_id); }},
        {From::Installation, "tm", "f1_name", "Wydział A", "", [](S s) { return s.tm_f1_name; }},
        {From::Installation, "tm", "f2_name", "Indeks B", "", [](S s) { return s.tm_f2_name; }},
        {From::Installation, "tm", "f3_name", "Linia C", "", [](S s) { return s.tm_f3_name; }},
        {From::Installation, "tm", "no_zae", "1", "0", [](S s) { return num(s.tm_no_zae); }},
        {From::Installation, "tm", "no_print", "1", "0", [](S s) { return num(s.tm_no_print); }},
        {From::Installation, "tm", "day", "7", "4", [](S s) { return num(s.tm_day); }},
        {From::Installation, "tm", "no_ack", "1", "0", [](S s) { return num(s.tm_no_potwierdzenie); }},
        {From::Installation, "tm", "no_ackp", "1", "0", [](S s) { return num(s.tm_no_potwierdzenieP); }},
    };
    return keys;
}

std::string label(const Key& k)
{
    // Gives for example "[cp] prz", to tell the keys apart in a failure message.
    return "[" + std::string(k.section) + "] " + k.key;
}

// The first pass finds no key in either source, so it checks the defaults. The second finds each
// key, so it checks that the right source is read.
TEST_F(Setup, EveryKeyHasItsSourceAndItsDefault)
{
    // Nothing stored at all: no row 1, empty installation files.
    setup->GetData();
    // The table holds plain char strings with Polish letters, which have to be decoded as UTF-8
    // before they are compared.
    for (const Key& k : Keys())
        EXPECT_EQ(k.field(*setup), QString::fromUtf8(k.def)) << label(k);

    // Every key written where it belongs; a blob key also stands in the
    // installation file with another value, which must not count.
    QString blob;
    QString lastSection;
    for (const Key& k : Keys()) {
        const QString section = QString::fromUtf8(k.section);
        const QString key = QString::fromUtf8(k.key);
        // Keys of the installation file are left out of the blob, so they can only be read from
        // the file.
        if (k.from == From::Installation) {
            inst->writeString(section, key, QString::fromUtf8(k.value));
            continue;
        }
        // The text starts "[names]", "fn1=Firma SA", "fsn1=a1", and goes on without a header until
        // the next blob key belongs to "cp". Installation keys in between do not count as a change
        // of section.
        if (section != lastSection) blob += u"["_s + section + u"]\n"_s;
        lastSection = section;
        blob += key + u"="_s + QString::fromUtf8(k.value) + u"\n"_s;
        inst->writeString(section, key, u"z pliku"_s);
    }
    storeText(blob);
    setup->GetData();
    for (const Key& k : Keys())
        EXPECT_EQ(k.field(*setup), QString::fromUtf8(k.value)) << label(k);
}

TEST_F(Setup, MissingKeysOfAStoredTextKeepTheirDefaults)
{
    // Beyond the missing keys, this text has a key in capitals, a decimal comma, a remark and a
    // section the settings do not read. None of them may count as an error: "PRZ=2,5" has to give
    // 2.5.
    storeText(u"[users]\nsalt=abc\n[cp]\nPRZ=2,5\n[names]\n; uwaga\nfn1=Firma\n"_s);
    setup->GetData();
    EXPECT_EQ(setup->cena_przelicznik, 2.5f);
    EXPECT_EQ(setup->nazwa_firmy, u"Firma"_s);
    EXPECT_EQ(setup->cena2_nazwa, u"cena2"_s);
    EXPECT_EQ(setup->cg3, 500);
    EXPECT_EQ(setup->zakupy_waluta, u"PLN"_s);
    EXPECT_EQ(setup->forum_t[6], u"Inne"_s);
}

TEST_F(Setup, ResourceFolderOfANetworkInstallationComesFromTheServerFile)
{
    inst->writeString(u"zasoby"_s, u"folder"_s, u"/lokalny/"_s);
    srv->writeString(u"zasoby"_s, u"folder"_s, u"/serwer/"_s);
    setup->GetData();
    EXPECT_EQ(setup->zasoby_path, u"/lokalny/"_s);
    // The fixture swapped this flag, so TearDown restores what it was before the test.
    KVX->CFG->A.network = true;
    setup->GetData();
    EXPECT_EQ(setup->zasoby_path, u"/serwer/"_s);
    EXPECT_TRUE(setup->zasoby);
    // The local file still names /lokalny/, yet the path has to become empty: a network
    // installation does not fall back on its own file. The zasoby flag goes off together with the
    // path.
    srv->deleteKey(u"zasoby"_s, u"folder"_s);
    setup->GetData();
    EXPECT_TRUE(setup->zasoby_path.isEmpty());
    EXPECT_FALSE(setup->zasoby);
}

// One bad line makes the whole text count as unreadable. The message must name that line, and
// reading must not change what is stored.
TEST_F(Setup, AMalformedStoredTextGivesTheDefaultsAWarningAndStaysAsItWas)
{
    // Lines count from 1. The faults are, in order, a zero byte, a key ahead of the first section,
    // a line without an equals sign and an unclosed bracket. In the last row neither the mark at
    // the start nor the two-character line ends shift the number, which stays 3.
    const struct {
        // The first row gives its length, 5 + 6 + 1 = 12, to take in the zero byte, at which a
        // plain C string would end.
        QByteArray bytes;
        int badLine;
    } cases[] = {
        {QByteArray("[cp]\nprz=2\n\x00\x01\x02\xff", 12), 3},
        {"prz=2\n[cp]\nc2m=1\n", 1},
        {"[cp]\nprz=2\nto nie jest ustawienie\n", 3},
        {"\xEF\xBB\xBF[cp]\r\nprz=2\r\n[\r\n", 3},
    };
    for (const auto& c : cases) {
        storeBytes(c.bytes);
        // Made anew for each row, so exactly one message is expected per text.
        MessageRecorder messages;
        setup->GetData();
        // In three of the rows a valid prz=2 stands before the bad line. The factor must still be
        // the default 4, so nothing is taken over from the part that could be read.
        EXPECT_EQ(setup->cena_przelicznik, 4.0f) << c.bytes.toStdString();
        ASSERT_EQ(messages.shown.size(), 1u) << c.bytes.toStdString();
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[0].second.contains(u"uszkodzone"_s));
        EXPECT_TRUE(messages.shown[0].second.contains(u"linia nr %1"_s.arg(c.badLine)))
            << messages.shown[0].second.toStdString();
        EXPECT_EQ(storedBytes(), c.bytes);
    }
}

// ---- second price

TEST_F(Setup, SecondPriceDividesOrMultipliesAndAZeroFactorLeavesThePrice)
{
    // Operator 0 divides and the others multiply: 10 / 4 = 2.5, 10 x 4 = 40, and operator 7 with
    // 0.5 gives 5. A zero factor leaves the price at 10 when dividing, where there would be no
    // result, but multiplying by it gives 0.
    const struct {
        quint8 op;
        float factor;
        float price;
        float second;
    } cases[] = {
        {0, 4, 10, 2.5f}, {1, 4, 10, 40}, {7, 0.5f, 10, 5}, {0, 0, 10, 10}, {1, 0, 10, 0}, {0, 4, 0, 0},
    };
    for (const auto& c : cases) {
        setup->cena_przelicznik_op = c.op;
        setup->cena_przelicznik = c.factor;
        EXPECT_EQ(setup->przelicz(c.price), c.second) << int(c.op) << " " << c.factor;
    }
}

TEST_F(Setup, SecondPriceRuleByModeOperatorAndLink)
{
    ApplicationPhrases phrases;
    // Mode 0 hides the second price, 1 calculates it, 2 lets it be edited and 3 lets it be edited
    // but converts a zero. Mode 4 has no text. An empty name drops the brackets, and asking for
    // the link changes nothing in the hidden mode, where no factor is shown.
    const struct {
        int mode;
        quint8 op;
        QString name;
        bool link;
        QString info;
    } cases[] = {
        {1, 0, u"cena2"_s, false, u"Druga cena [cena2] = cena / przelicznik ( 4.00 )"_s},
        {1, 1, QString(), false, u"Druga cena = cena X przelicznik ( 4.00 )"_s},
        {1, 0, u"cena2"_s, true,
         u"Druga cena [cena2] = cena / przelicznik ( <a href=\"CPED\"> 4.00 </a> )"_s},
        {0, 0, u"cena2"_s, true, u"Druga cena ukryta"_s},
        {2, 0, u"netto"_s, false, u"Druga cena [netto] edytowalna"_s},
        {3, 1, u"netto"_s, false,
         u"Druga cena [netto] edytowalna, \"0\" przeliczane w/g przelicznika ( X4.00 )"_s},
        {4, 0, u"netto"_s, false, QString()},
    };
    // The texts show the factor with two decimals, hence 4.00 in the expected strings.
    setup->cena_przelicznik = 4;
    for (const auto& c : cases) {
        setup->cena2_mode = quint8(c.mode);
        setup->cena_przelicznik_op = c.op;
        setup->cena2_nazwa = c.name;
        EXPECT_EQ(setup->przelicz_info(false, c.link), c.info) << c.mode << " " << int(c.op);
    }

    // The dialog shows the text in an information box, never with the link.
    setup->cena2_mode = 1;
    setup->cena_przelicznik_op = 0;
    setup->cena2_nazwa = u"cena2"_s;
    MessageRecorder messages;
    // The link is asked for and still left out, both in the box and in the returned text.
    EXPECT_EQ(setup->przelicz_info(true, true), u"Druga cena [cena2] = cena / przelicznik ( 4.00 )"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Info);
    EXPECT_EQ(messages.shown[0].second, u"Druga cena [cena2] = cena / przelicznik ( 4.00 )"_s);
}

TEST_F(Setup, TheFactorLinkOfALabelChangesTheFactor)
{
    ApplicationPhrases phrases;
    // Mode 1 is needed, because the text of the default mode 0 contains no factor and so no link
    // to click.
    storeText(u"[cp]\nc2m=1\nprz=4\n"_s);
    setup->GetData();
    HtmlLabel label;
    label.setMiniHtml(setup->przelicz_info(false, true));
    QObject::connect(&label, &HtmlLabel::linkClicked, setup.get(), &TORVO_SetupClass::PriceLinkClicked);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    ExpectWholeTexts(label);
    // The place of the link depends on the font, so it is searched for pixel by pixel along the
    // middle of the label. A negative x means it was not found.
    QPoint onLink(-1, -1);
    for (int x = 0; x < label.width() && onLink.x() < 0; ++x)
        if (label.linkAt(QPoint(x, label.height() / 2)) == u"CPED"_s) onLink = QPoint(x, label.height() / 2);
    ASSERT_GE(onLink.x(), 0);
    // The closing tag must have been read as markup and not shown as text.
    EXPECT_FALSE(label.plainText().contains(u"</"_s)) << label.plainText().toStdString();

    // The calculator opens inside the mouse click below and holds it until closed, so the answer
    // has to be ready first.
    answerCalculator({u"5"_s});
    QTest::mouseClick(&label, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(setup->cena_przelicznik, 5.0f);
    // Reading again shows that the new factor was stored and not just set in memory.
    setup->GetData();
    EXPECT_EQ(setup->cena_przelicznik, 5.0f);
}

TEST_F(Setup, ChangingTheFactorKeepsEveryOtherStoredLine)
{
    // Holds a remark, sections this test does not touch and Polish letters. Writing the text anew
    // from the known fields would lose some of these, so the change has to be made in the stored
    // text itself.
    const QString before = u"; ustawienia\n[users]\nsalt=xyz\nem_pass=A2:abc\n[cp]\nc2m=1\nprz=4\nprzo=0\n"
                           u"[ha]\nha_out=1\n[names]\nfn1=Zakład Ślusarski\n"_s;
    storeText(before);
    setup->GetData();
    // An exchange rate keeps every digit it was given, also when read again.
    const QStringList rate = {u"1"_s, u"."_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s};
    answerCalculator(rate);
    setup->zmien_przelicznik();
    // Compared with a double: a factor kept as a float would already differ from 1.2345678.
    EXPECT_EQ(setup->cena_przelicznik, 1.2345678);
    QString expected = before;
    expected.replace(u"prz=4\n"_s, u"prz=1.2345678\n"_s);
    QString stored = QString::fromUtf8(storedBytes());
    // The mark and the kind of line end are evened out, so the comparison is about the lines and
    // their order.
    stored.remove(QChar(0xFEFF));
    stored.replace(u"\r\n"_s, u"\n"_s);
    EXPECT_EQ(stored, expected);
    setup->GetData();
    EXPECT_EQ(setup->cena_przelicznik, 1.2345678);

    // The same factor again, or a cancelled calculator, writes nothing.
    const QByteArray written = storedBytes();
    answerCalculator(rate);
    setup->zmien_przelicznik();
    ModalDriver::whenModal<TKVX_D_CALC>(
        [](TKVX_D_CALC* w) { QTest::mouseClick(w->cancelButton(), Qt::LeftButton); });
    setup->zmien_przelicznik();
    // Covers both calls above, and compares raw bytes, so even a rewrite with other line ends
    // would show.
    EXPECT_EQ(storedBytes(), written);
}

TEST_F(Setup, ChangingTheFactorMakesAMissingRowAndRefusesAMalformedText)
{
    setup->GetData();
    // No row 1 exists yet, so storing the factor has to insert it. Zero is a valid answer and must
    // not be taken for a cancelled entry.
    answerCalculator({u"0"_s});
    setup->zmien_przelicznik();
    EXPECT_EQ(setup->cena_przelicznik, 0.0f);
    // Set to another value first, so that the 0 checked after GetData must have come from the
    // database.
    setup->cena_przelicznik = 4;
    setup->GetData();
    EXPECT_EQ(setup->cena_przelicznik, 0.0f);
    // The operator is at its default 0, which divides, so the zero factor leaves the price at 12.
    EXPECT_EQ(setup->przelicz(12), 12.0f);

    const QByteArray damaged("[cp]\nprz=3\nśmieci\n");
    storeBytes(damaged);
    // A known value in memory, equal to the one in the damaged text and unlike the answer 7, so a
    // change that got through would show.
    setup->cena_przelicznik = 3;
    answerCalculator({u"7"_s});
    MessageRecorder messages;
    setup->zmien_przelicznik();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"linia nr 3"_s));
    // The refusal has to leave both places alone: the factor in memory stays 3 and the damaged
    // bytes stay as they were.
    EXPECT_EQ(setup->cena_przelicznik, 3.0f);
    EXPECT_EQ(storedBytes(), damaged);
}

} // namespace
