// What the application registers with the framework once its phrases are in:
// dictionaries, fixed lists, user profiles and numbered rights. Captions carry
// phrase markers, so a translation renames them all.
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "startup/uORVOS_KVX.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One dictionary, with its fields in the order SetDict takes them. Empty texts are passed on as
// they are: number 5 brings its own fraza and kod but an empty uwagi.
struct Dictionary {
    int nr;
    // Handed to SetDict with its marker still in the text (^L1374 for number 1), unlike the
    // captions in kRights, which go through slangf first.
    QString name;
    QString fraza; // empty: the framework's default caption
    // Filled for numbers 9, 38 and 44 only.
    QString uwagi;
    // Filled for numbers 5 and 7 only; both carry marker ^L902, though the built-in spelling
    // differs.
    QString kod;
};

// Numbers 4 and 33 are left free.
const Dictionary kDictionaries[] = {
    {1, u"Rodzaj awarii^L1374"_s, {}, {}, {}},
    {2, u"czynnosci eksploatacyjnych^L904"_s, {}, {}, {}},
    {3, u"Nazwy przeglądów okresowychi^L1375"_s, {}, {}, {}},
    {5, u"Wydział produkcyjny^L267"_s, u"Wydział^L267"_s, {}, u"KOD^L902"_s},
    {6, u"Lokalizacja^L268"_s, {}, {}, {}},
    {7, u"Linia produkcyjna^L417"_s, u"Linia^L417"_s, {}, u"Kod^L902"_s},
    {8, u"Indeksy maszyn i urządzeń"_s, {}, {}, {}},
    {9, u"Grupy towarów i usług^L234"_s, u"grupa"_s, u"uwagi"_s, {}},
    {10, u"Stan techniczny^L278"_s, {}, {}, {}},
    {11, u"Zasilanie^L279"_s, {}, {}, {}},
    {12, u"Rodzaj paliwa^L290"_s, {}, {}, {}},
    {13, u"Grupa narzędzi^L1376"_s, {}, {}, {}},
    {14, u"Ocena ryzyka - kategoria^L296"_s, {}, {}, {}},
    {15, u"Ocena ryzyka - przeznaczenia^L297"_s, {}, {}, {}},
    {16, u"Kategoria^L338"_s, {}, {}, {}},
    {17, u"Indeks części^L1377"_s, {}, {}, {}},
    {18, u"Jednostki^L1378"_s, {}, {}, {}},
    {19, u"Grupa zasobów^L1379"_s, {}, {}, {}},
    {20, u"Formuły potwierdzeń^L656"_s, {}, {}, {}},
    {21, u"Dokumenty^L1380"_s, {}, {}, {}},
    {22, u"Grupa skutków wypadków^L742"_s, {}, {}, {}},
    {23, u"Grupa przyczyn wypadków^L743"_s, {}, {}, {}},
    {24, u"Grupa aparatów^L1381"_s, {}, {}, {}},
    {25, u"Rodzaje czynności formalno-prawnych^L508"_s, {}, {}, {}},
    {26, u"Rodzaje urządzeń pomiarowych^L1382"_s, {}, {}, {}},
    {27, u"Rodzaje uprawnień i szkoleń^L1383"_s, {}, {}, {}},
    {28, u"Słownik czynności TPM^L905"_s, {}, {}, {}},
    {29, u"Czynności planowane dla narzędzi^L1384"_s, {}, {}, {}},
    {30, u"Czynności planowane dla opomiarowania^L1385"_s, {}, {}, {}},
    {31, u"Grupa projektów^L1386"_s, {}, {}, {}},
    {32, u"Grupa firm^L1387"_s, {}, {}, {}},
    {34, u"Waluta^L1073"_s, {}, {}, {}},
    {35, u"Sposób płatności^L1079"_s, {}, {}, {}},
    {36, u"Inspekcje"_s, {}, {}, {}},
    {37, u"Nadrzędny system^L1468"_s, {}, {}, {}},
    {38, u"lokalizacje temp^L1475"_s, u"lokalizacja"_s, u"Opis"_s, {}},
    {39, u"Rodzaj badań CBM/PdM^L1492"_s, {}, {}, {}},
    {40, u"Formułypp^L1491"_s, {}, {}, {}},
    {41, u"Kontrolę wykonuje^L1610"_s, {}, {}, {}},
    {42, u"STAN^L1611"_s, {}, {}, {}},
    {43, u"Szybkie komentarze^L1613"_s, {}, {}, {}},
    {44, u"Status"_s, {}, u"Uwagi"_s, {}},
    {45, u"Grupa kart kontrolnych^L1612"_s, {}, {}, {}},
    {46, u"Grupa Kaizen^L1614"_s, {}, {}, {}},
};

// Lists 1 to 11: item i is phrase first + i.
struct PhraseList {
    // The list that AddL adds to. Number 12 is taken by kProjectStateList.
    int nr;
    int first;
    // Inclusive: list 1 runs from 240 to 245 and so gets six items.
    int last;
};

// The ranges do not overlap, but they do not rise with the list number either: list 7 starts at
// 515, below list 6 at 580. List 11 lies above 1400, in the set that initCD2 stores, so both
// phrase sets have to be in before initCD runs.
const PhraseList kPhraseLists[] = {
    {1, 240, 245}, {2, 250, 254}, {3, 300, 303}, {4, 360, 363},  {5, 380, 385},    {6, 580, 584},
    {7, 515, 523}, {8, 724, 729}, {9, 370, 372}, {10, 373, 375}, {11, 1460, 1463},
};

// This list is filled from literal texts by Add and not from phrase numbers by AddL, so it stays
// out of kPhraseLists.
constexpr int kProjectStateList = 12;
// Added in this order; the texts carry no phrase markers.
const QString kProjectStates[] = {u"Zgłoszony"_s, u"Zatwierdzony"_s, u"W realizacji"_s, u"Zakończony"_s,
                                  u"Odrzucony"_s};

// Profile 0 takes its name from phrase 1300 and profile 8 from phrase 1308.
constexpr int kFirstProfilePhrase = 1300;
// At most 10 fit here, since phrase 1310 is already the caption of the first right.
constexpr int kProfileCount = 9;

// Equals the number of entries in kRights, spare ones included; a change to one needs the same
// change to the other.
constexpr int kRightsPerUser = 40;
// The entry numbered 5 in kDictionaries, "Wydział produkcyjny". If that entry gets another number,
// this must follow.
constexpr int kDepartmentDictionary = 5;

// One user right. Its number is not stored but follows from its place in kRights, so spare entries
// named "rezerwa" hold places 30 and 38 to 40. Removing or inserting an entry would renumber those
// after it; a new right should take over a spare place.
struct Right {
    QString caption;
    // Set for the first three rights only: rlock, clock and zae.
    QString prefix;
    // True for rights 1 and 2, whose captions end in "(ograniczenie)": by those captions they
    // block or hide something, where the others name an action or a role.
    bool restriction;
};

// In the order of their numbers, right 1 first.
const Right kRights[] = {
    {u"Blokada statystyk, wydruków i eksportów (ograniczenie)^L1310"_s, u"rlock"_s, true},
    {u"Ukryj dane księgowe i ceny w rejestrze części (ograniczenie)^L1311"_s, u"clock"_s, true},
    {u"Zgłaszanie awarii i eksploatacji^L1312"_s, u"zae"_s, false},
    {u"Historia – edycja, zamiana zgłoszeń  na zdarzenia^L1313"_s, {}, false},
    {u"Historia - kasowanie^L1314"_s, {}, false},
    {u"Harmonogram - edycja^L1315"_s, {}, false},
    {u"Harmonogram - kasowanie^L1316"_s, {}, false},
    {u"Harmonogram - seryjne klonowanie^L1317"_s, {}, false},
    {u"Historia i Harmonogram - formalne potwierdzenie^L1318"_s, {}, false},
    {u"Plan postojów - edycja^L1319"_s, {}, false},
    {u"Generator dokumentów - generowanie dokuemntów^L1320"_s, {}, false},
    {u"Zmiana pracownika odpowiedzialnego^L1321"_s, {}, false},
    {u"Części - edycja^L1322"_s, {}, false},
    {u"Części - kasowanie^L1323"_s, {}, false},
    {u"Rozchód części - dodawanie^L1324"_s, {}, false},
    {u"Rozchód części - edycja i kasowanie^L1325"_s, {}, false},
    {u"Rozchód części przez inwentaryzację^L1326"_s, {}, false},
    {u"Zakupy - edycja^L1327"_s, {}, false},
    {u"Opomiarowanie - edycja^L1328"_s, {}, false},
    {u"Rejestr narzędzi - edycja^L1329"_s, {}, false},
    {u"Rejestr narzędzi - harmonogram^L1330"_s, {}, false},
    {u"Projekty i inwestycje - edycja^L1331"_s, {}, false},
    {u"Rejestr wypadków i oceny ryzyka – edycja^L1332"_s, {}, false},
    {u"Edycja liczników motogodzin i przebiegu^L1333"_s, {}, false},
    {u"Zasoby dyskowe - dostęp do plików^L1334"_s, {}, false},
    {u"Mini mail - odbiorca^L1335"_s, {}, false},
    {u"Mini mail - nadawca^L1336"_s, {}, false},
    {u"Forum - dodawanie / edycja^L1337"_s, {}, false},
    {u"PP^L1489"_s, {}, false},
    {u"rezerwa"_s, {}, false},
    {u"TPM karty kontrolne, komentarze - operacje^L1601"_s, {}, false},
    {u"TPM karty kontrolne audyt^L1602"_s, {}, false},
    {u"TPM karty kontrolne kasowanie^L1603"_s, {}, false},
    {u"TPM komentarze edycja i kasowanie^L1604"_s, {}, false},
    {u"TPM rezerwa^L1605"_s, {}, false},
    {u"TPM wnioski kaizen dodawanie^L1606"_s, {}, false},
    {u"TPM wnioski kaizen edycja^L1607"_s, {}, false},
    {u"rezerwa"_s, {}, false},
    {u"rezerwa"_s, {}, false},
    {u"rezerwa"_s, {}, false},
};

} // namespace

// Runs through the tables in their order, which matters most for profiles and rights: AddProfil
// and AddUP are given no number, so the sequence of calls is all that tells them apart. slang and
// slangf look phrases up here and now, which is why init calls this only after initPhrases and
// AfterLoad.
void tORVOS_KVX::initCD()
{
    for (const Dictionary& d : kDictionaries)
        KVX->DIC->SetDict(d.nr, d.name, d.fraza, d.uwagi, d.kod);

    // AddL receives the phrase number and not its text: list 9 becomes AddL(9, 370), AddL(9, 371)
    // and AddL(9, 372).
    for (const PhraseList& list : kPhraseLists)
        for (int phrase = list.first; phrase <= list.last; ++phrase)
            KVX->LD->AddL(list.nr, phrase);
    for (const QString& state : kProjectStates)
        KVX->LD->Add(kProjectStateList, state);

    TKVX_USR& usr = *KVX->USR;
    for (int profile = 0; profile < kProfileCount; ++profile)
        usr.AddProfil(slang(kFirstProfilePhrase + profile));
    usr.Cfg.llp = kRightsPerUser;
    usr.Cfg.wydzial_dic = kDepartmentDictionary;
    for (const Right& right : kRights)
        usr.AddUP(slangf(right.caption), right.prefix, right.restriction);
}
