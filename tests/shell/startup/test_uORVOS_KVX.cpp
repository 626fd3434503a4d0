/*
 * Checks what configuring the program puts into the framework: phrases, dictionary names, fixed
 * lists, profiles, rights and the default emergency password. The tests call configure() and then
 * read the result through KVX or slang. Names of dictionaries, list entries, profiles and rights
 * can themselves come from phrases, so one changed phrase may fail several tests. A translation or
 * a stored password has to be supplied before or with configure(), because that is when it is
 * read.
 */
#include "ConfiguredFramework.h"
#include "QStringPrinting.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "phrases/uKVX_Lang.h"
#include "startup/uORVOS_KVX.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Numbers set (texts and empty ones) and never set, range by range; the bank
// holds exactly the table.
TEST_F(Configuration, EveryPhraseRangeIsStoredWhole)
{
    const auto& table = BuiltInApplicationPhrases();
    std::map<int, QString> byNumber;
    for (const auto& [nr, text] : table) {
        // Each number must exceed the highest one so far, which proves the table sorted and free
        // of duplicates; the map alone would hide a duplicate by overwriting it.
        EXPECT_TRUE(byNumber.empty() || nr > byNumber.rbegin()->first) << "out of order: " << nr;
        byNumber[nr] = text;
    }

    struct Range {
        // Here set counts the numbers present in the range, those with an empty text included, and
        // empty counts just the latter.
        int first, last, set, empty;
    };
    // The sums agree with the totals below: 399 + 598 + 110 + 268 = 1375 numbers set, of which 7 +
    // 84 + 9 + 25 = 125 are empty, leaving 1250 with a text.
    const Range ranges[] = {
        {200, 599, 399, 7}, {600, 1199, 598, 84}, {1200, 1389, 110, 9}, {1400, 1669, 268, 25}};
    int set = 0;
    int empty = 0;
    for (const Range& r : ranges) {
        int inRange = 0;
        int emptyInRange = 0;
        for (const auto& [nr, text] : byNumber)
            if (nr >= r.first && nr <= r.last) {
                ++inRange;
                emptyInRange += text.isEmpty();
            }
        EXPECT_EQ(inRange, r.set) << r.first << ".." << r.last;
        EXPECT_EQ(emptyInRange, r.empty) << r.first << ".." << r.last;
        set += inRange;
        empty += emptyInRange;
    }
    // Holds only if no entry lies outside the four ranges; a phrase 1395, for example, would be
    // counted by none of them.
    EXPECT_EQ(int(table.size()), set);
    EXPECT_EQ(set - empty, 1250);
    EXPECT_EQ(empty, 125);

    // Never set: the listed ones and 1599, which no list names.
    std::set<int> neverSet{340, 970, 999, 1474, 1599};
    for (int nr = 1220; nr <= 1299; ++nr)
        neverSet.insert(nr);
    for (int nr = 1390; nr <= 1399; ++nr)
        neverSet.insert(nr);
    // Checked in both directions: a listed number must be absent from the table, and an absent
    // number must be listed here.
    for (int nr = 200; nr <= 1669; ++nr)
        EXPECT_EQ(byNumber.count(nr) == 0, neverSet.count(nr) == 1) << nr;

    configure();
    // A phrase never set and one set empty both read as an empty string, so slang cannot tell them
    // apart; that difference is checked on the table above.
    for (int nr = 200; nr <= TKVX_LANG::MaxPhrase; ++nr) {
        const auto it = byNumber.find(nr);
        EXPECT_EQ(slang(nr), it == byNumber.end() ? QString() : it->second) << nr;
    }
    // The framework's own phrases stay.
    EXPECT_EQ(slang(1), u"Tak"_s);
}

// Blanks, quotes, misspellings, tags and placeholders come through unchanged.
TEST_F(Configuration, PhrasesKeepEveryLetter)
{
    configure();
    // The expected texts repeat trailing blanks, double spaces and misspellings exactly, so
    // correcting a phrase in the table means changing it here too.
    const std::pair<int, QString> cases[] = {
        {303, u"Inna forma własności "_s},
        {1176, u" = cena &&1 przelicznik ( &&3 )"_s},
        {1175, u"edytowalna, \"0\" przeliczane w/g przelicznika"_s},
        {1037, u"Pominięto awarie / usterki o wadze \"1\""_s},
        {255, u"<font color=\"clRed\">A  KRYTYCZNA</font>"_s},
        {1420, u"<font color =\"clgreen\">Nieprawdopodobne</font><ind=\"160\">zagrożenie praktycznie nie "
               u"występuje<ind=\"400\">1 / 1 500 00"_s},
        {343, u"Nie zastosowano filtru <b>Pojazdy</b> Na liście mogą znajdować się obiekty nie będące "
              u"pojazdami<br><b>Kontynuować ?</b>"_s},
        {457,
         u"Czy zamienić &&1 na zdarzenie <b> &&2 </b>?<br>Po zamianie nowe zdarzenie zostanie otwarte do "
         u"edycji "_s},
        {1313, u"Historia – edycja, zamiana zgłoszeń  na zdarzenia"_s},
        {1505, u"Zlecenia zaplanowanezz"_s},
        {449, u"zamknąć program <br>ORVO KElmar PLEXA?"_s},
        {1669, QString()}, // set empty
        {1309, QString()}, // set empty
        {1599, QString()}, // never set
        {1670, QString()}, // beyond the application's phrases
    };
    for (const auto& [nr, text] : cases)
        EXPECT_EQ(slang(nr), text) << nr;
    // The arguments replace &&1 and &&2 in that order, and the tags around them stay.
    EXPECT_EQ(KVX->LANG->fraza2Param(457, u"awarię"_s, u"Usterka"_s),
              u"Czy zamienić awarię na zdarzenie <b> Usterka </b>?<br>Po zamianie nowe zdarzenie zostanie "
              u"otwarte do edycji "_s);
}

// A translation replaces application phrases as it does the framework's, and
// every caption taken from the phrase table follows it.
TEST_F(Configuration, TranslationOverridesApplicationPhrases)
{
    // Besides being read directly, phrases 1383, 240, 1300 and 1310 name dictionary 27, the first
    // entry of list 1, profile 0 and right 1, which are checked below.
    writeTranslation(
        u"[txt]\n1=Yes\n200=without counters\n240=In service\n1300=Admin\n1310=Statistics locked\n"
        u"1383=Kinds of qualifications\n1669=Spare\n"_s.toUtf8());
    configure();

    EXPECT_EQ(slang(1), u"Yes"_s);
    EXPECT_EQ(slang(200), u"without counters"_s);
    EXPECT_EQ(slang(1669), u"Spare"_s);
    // Phrase(0, ...) still gives the Polish text, so the translation is kept beside the built-in
    // phrases and does not overwrite them.
    EXPECT_EQ(nlang->Phrase(0, 200), u"bez liczników"_s);
    // No Polish fall-back for an application phrase the translation lacks.
    EXPECT_TRUE(slang(201).isEmpty());

    EXPECT_EQ(KVX->DIC->dict(27).wname, u"Kinds of qualifications"_s);
    EXPECT_EQ(KVX->LD->FN(1, 0), u"In service"_s);
    EXPECT_EQ(KVX->USR->Cfg.profil.value(0), u"Admin"_s);
    EXPECT_EQ(KVX->USR->Cfg.uprawnienia[1].name, u"Statistics locked"_s);
    // Fixed texts stay as they are.
    EXPECT_EQ(KVX->LD->FN(12, 0), u"Zgłoszony"_s);
}

TEST_F(Configuration, DictionariesOneToFortySixButFourAndThirtyThree)
{
    configure();
    const TKVX_DIC& dic = *KVX->DIC;
    int defined = 0;
    for (int nr = 1; nr <= TPK_DICT_SET::MaxDict; ++nr) {
        // Numbers above 46, up to MaxDict, must have no name. Of the first 46, two are left out,
        // which gives the 44 counted below.
        const bool expected = nr <= 46 && nr != 4 && nr != 33;
        EXPECT_EQ(!dic.dict(nr).wname.isEmpty(), expected) << nr;
        defined += !dic.dict(nr).wname.isEmpty();
    }
    EXPECT_EQ(defined, 44);

    struct Case {
        int nr;
        // An empty value is an expectation too: dictionary 27 has a name but must carry no
        // captions of its own for these three.
        QString wname, fraza, kod, uwagi;
    };
    const Case cases[] = {
        {27, u"Rodzaje uprawnień i szkoleń"_s, {}, {}, {}},
        {26, u"Rodzaje urządzeń pomiarowych"_s, {}, {}, {}},
        {3, u"Nazwy przeglądów okresowychi"_s, {}, {}, {}},
        {5, u"Wydział"_s, u"Wydział"_s, u"KOD"_s, {}},
        {7, u"Linia produkcyjna"_s, u"Linia produkcyjna"_s, u"KOD"_s, {}},
        {8, u"Indeksy maszyn i urządzeń"_s, {}, {}, {}},
        {9, u"Grupa towarów i usług"_s, u"grupa"_s, {}, u"uwagi"_s},
        {15, u"Ocena ryzyka - przeznaczenie"_s, {}, {}, {}},
        {38, u"Lokalizacja tymczasowa"_s, u"lokalizacja"_s, {}, u"Opis"_s},
        {40, u"Potwierdzenia z produkcji"_s, {}, {}, {}},
        {44, u"Status"_s, {}, {}, u"Uwagi"_s},
        {46, u"Grupa Kaizen"_s, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const TPK_DICT& d = dic.dict(c.nr);
        EXPECT_EQ(d.wname, c.wname) << c.nr;
        EXPECT_EQ(d.Fraza, c.fraza) << c.nr;
        EXPECT_EQ(d.Kod, c.kod) << c.nr;
        EXPECT_EQ(d.Uwagi, c.uwagi) << c.nr;
    }
}

TEST_F(Configuration, FixedListsRunThroughTheirPhrases)
{
    configure();
    const TKVX_LDICT& ld = *KVX->LD;
    struct Case {
        int list, count;
        QString first, last;
    };
    const Case cases[] = {
        {1, 6, u"W eksploatacji"_s, u"Wysłana do naprawy"_s},
        {2, 5, u"Nieokreślona"_s, u"D - mało istotna"_s},
        {3, 4, u"Własność"_s, u"Inna forma własności "_s},
        {4, 4, u"Sprawne"_s, u"Zlikwidowane"_s},
        {5, 6, u"Wprowadzone"_s, u"Anulowane"_s},
        {6, 5, u"Planowany"_s, u"Porzucony"_s},
        {7, 9, u"Zgłoszono"_s, u"Zakończono"_s},
        {8, 6, u"Praca"_s, u"Inne"_s},
        {9, 3, u"A - Unikalne, trudno dostępne "_s, u"C - Masowe, dostępne na żądanie"_s},
        {10, 3, u"X - Duże zapotrzebowanie "_s, u"Z - Niskie zapotrzebowanie "_s},
        {11, 4, u"ONLINE"_s, u"Połączenie pośrednie"_s},
        {12, 5, u"Zgłoszony"_s, u"Odrzucony"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ld.FN(c.list, 0), c.first) << c.list;
        EXPECT_EQ(ld.FN(c.list, c.count - 1), c.last) << c.list;
        EXPECT_EQ(ld.FN(c.list, c.count), u"????"_s) << c.list;
    }
    EXPECT_EQ(ld.FN(5, 2), u"Wysłane – oczekuje na realizację"_s);
    EXPECT_EQ(ld.FN(7, 3), u"Zawieszone"_s);
    // A list that does not exist gives the same placeholder as an index past the end.
    EXPECT_EQ(ld.FN(13, 0), u"????"_s);
}

TEST_F(Configuration, ProfilesAndRights)
{
    configure();
    TKVX_USR& usr = *KVX->USR;
    EXPECT_EQ(usr.Cfg.profil,
              (QStringList{u"Administrator"_s, u"Szef"_s, u"Pracownik 1"_s, u"Pracownik 2"_s, u"Audytor"_s,
                           u"Księgowy"_s, u"Szef produkcji"_s, u"Operator"_s, u"Pracownik BHP"_s}));
    EXPECT_EQ(usr.Cfg.llp, 40);
    EXPECT_EQ(usr.Cfg.wydzial_dic, 5);

    // Only these three rights have a prefix; for the others it must be empty.
    const std::map<int, QString> prefixes{{1, u"rlock"_s}, {2, u"clock"_s}, {3, u"zae"_s}};
    for (int nr = 1; nr <= kMaxRights; ++nr) {
        // Rights are stored under their own numbers, so the loop starts at 1 and slot 0 is not
        // looked at.
        const TKVX_USR_UPR& right = usr.Cfg.uprawnienia[size_t(nr)];
        EXPECT_FALSE(right.name.isEmpty()) << nr;
        EXPECT_FALSE(right.name.contains(u"^L"_s)) << nr;
        // Rights 1 and 2 are restrictions: holding one takes something away from the user.
        EXPECT_EQ(right.reduce, nr <= 2) << nr;
        EXPECT_EQ(right.prefix, prefixes.count(nr) ? prefixes.at(nr) : QString()) << nr;
    }
    const std::pair<int, QString> captions[] = {
        {1, u"Blokada statystyk, wydruków i eksportów (ograniczenie)"_s},
        {4, u"Historia – edycja, zamiana zgłoszeń  na zdarzenia"_s},
        {11, u"Generator dokumentów - generowanie dokuemntów"_s},
        {29, u"Historia i Harmonogram - potwierdzenie przez produkcję"_s},
        {30, u"rezerwa"_s},
        {31, u"TPM karty kontrolne, komentarze - operacje"_s},
        {37, u"TPM wnioski kaizen edycja"_s},
        {40, u"rezerwa"_s},
    };
    for (const auto& [nr, caption] : captions)
        EXPECT_EQ(usr.Cfg.uprawnienia[size_t(nr)].name, caption) << nr;

    // Nobody logged in: only the two restrictions hold, found by their prefixes.
    usr.wyloguj();
    // The prefix is found in any letter case, as RLOCK matches rlock. With no user the
    // restrictions apply while ordinary rights are refused, so both kinds fall on the strict side.
    // TUNR asks by number instead of prefix.
    EXPECT_TRUE(usr.PTU(u"RLOCK"_s, false));
    EXPECT_TRUE(usr.PTU(u"clock"_s, false));
    EXPECT_FALSE(usr.PTU(u"zae"_s, false));
    EXPECT_FALSE(usr.TUNR(40));
}

namespace {

// What the installation's settings file holds under [emergency], and the
// default emergency password the framework gets from it.
struct StoredEmergencyPassword {
    const char* name; // of the case, for the test's name
    std::map<QString, QString> stored;
    QString expected;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type; without it a failure would print the raw bytes of the struct.
void PrintTo(const StoredEmergencyPassword& c, std::ostream* os)
{
    *os << c.name;
}

// Configuration supplies the fixture and configure(), the second base supplies GetParam().
class EmergencyPassword : public Configuration,
                          public ::testing::WithParamInterface<StoredEmergencyPassword> {};

} // namespace

TEST_P(EmergencyPassword, ComesFromTheInstallationSettings)
{
    configure(GetParam().stored);
    EXPECT_EQ(KVX->CFG->S.a_pass, GetParam().expected);
}

// Serves as both the stored and the expected value, so the test shows that a value with this
// prefix reaches a_pass unchanged and is not hashed again.
const QString kStoredHash = u"A2:"_s + QString::fromLatin1(QByteArray(32, '\x5a').toBase64());

// A missing entry, one of blanks only and one under another key all lead to the built-in default,
// while a plain text or a hash is taken as stored. The case names become part of the test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Configuration, EmergencyPassword,
    ::testing::Values(StoredEmergencyPassword{"Missing", {}, u"Awaria247"_s},
                      StoredEmergencyPassword{
                          "Plain", {{kEmergencyPasswordKey, u"Serwis-2025"_s}}, u"Serwis-2025"_s},
                      StoredEmergencyPassword{"Hash", {{kEmergencyPasswordKey, kStoredHash}}, kStoredHash},
                      StoredEmergencyPassword{"Blank", {{kEmergencyPasswordKey, u"   "_s}}, u"Awaria247"_s},
                      StoredEmergencyPassword{"OtherKey", {{u"haslo"_s, u"Inne1"_s}}, u"Awaria247"_s}),
    [](const auto& info) { return std::string(info.param.name); });
