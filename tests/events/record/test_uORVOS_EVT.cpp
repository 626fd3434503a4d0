// The texts and colours of the coded values of events, and finding an event
// by its scanned code.

#include "EventsFixture.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "record/uORVOS_EVT.h"
#include "util/uKVXL_ean.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using EventTexts = EventDatabase;

// Answers the code dialog with `code`, or cancels it when there is none.
void scan(const QString& code)
{
    // The callback is only registered here and runs once the dialog opened by find_ev_barcode is
    // up, so scan has to be called before the lookup. By then scan itself has returned, which is
    // why the code is captured by copy.
    ModalDriver::whenModal<TKVX_D_BARCODE>([code](TKVX_D_BARCODE* d) {
        ExpectWholeTexts(*d);
        auto* edit = d->findChild<QLineEdit*>();
        // An empty code plays the user who gives up: Escape is pressed without typing anything.
        if (code.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(edit, code);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

} // namespace

// Codes outside a list read as an empty text instead of failing, as with mode 11, state 9 and
// weight 4. ReactiveStateStr chooses its list by the first argument: with 4 the state 2 is a
// repair stage, while (2, 0, true) gives the same word as OsStanAsHTML(true).
TEST_F(EventTexts, CodedValuesReadAsTheirTexts)
{
    const TORVOOS_EV_Tools& e = *evtools;
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        {e.ModeAsString(0), u"Awaria"_s},
        {e.ModeAsString(10), u"Przegląd miernika"_s},
        {e.ModeAsString(11), QString()},
        {e.ModeAsStringEx(3, 1), u"Zgłoszenie awarii"_s},
        {e.ModeAsStringEx(3, 2), u"Zgłoszenie eksploatacji"_s},
        {e.ModeAsStringEx(1, 2), u"Eksploatacja"_s},
        {e.StanAsString(2), u"Diagnostyka / Naprawa"_s},
        {e.StanAsString(9), QString()},
        {e.StanAsHTML(0), u"<FONT color=\"clred\"><b>Zgłoszono</b></font>"_s},
        {e.StanAsHTML(7), u"<FONT color=\"clnavy\">Testy</font>"_s},
        {e.ExMoStanAsString(1), u"Przygotowanie"_s},
        {e.ExMoStanAsString(3), u"Zakończono"_s},
        {e.ExMoStanAsHTML(2), u"<FONT color=\"clmaroon\">W realizacji</font>"_s},
        {e.ExMoStanAsHTML(4), QString()},
        {e.OsStanAsString(false), u"Nie rozpatrzone"_s},
        {e.OsStanAsHTML(false), u"Nie rozpatrzone"_s},
        {e.OsStanAsHTML(true), u"<FONT color=\"clgreen\">Rozpatrzone</font>"_s},
        {e.ReactiveStateStr(4, 2, true), u"Diagnostyka / Naprawa"_s},
        {e.ReactiveStateStr(5, 3, false), u"Zakończono"_s},
        {e.ReactiveStateStr(2, 0, true), u"Rozpatrzone"_s},
        {e.ReactiveStateStr(3, 0, true), QString()},
        {e.ReactiveStateStr(7, 2, true), QString()},
        {e.PMStateStr(3), u"Anulowane"_s},
        {e.PPStanAsString(3), QString()},
        {e.PPStanAsString(0), u"Zaplanowane"_s},
        {e.PPStanAsHTML(2), u"<FONT color=\"clgreen\">Zakończono</font>"_s},
        {e.wagaAsStr(1), u"Średnia"_s},
        {e.wagaAsFullStr(2), u"Waga 3 POWAŻNA"_s},
        {e.wagaAsHTML(2), u"<b>POWAŻNA</b>"_s},
        {e.wagaAsHTML(3), u"<FONT color=\"clred\"><b>KRYTYCZNA</b></font>"_s},
        {e.wagaAsFullStr(4), QString()},
        {e.zaPracownikStr(0), u"Nie podano"_s},
        {e.zaPracownikStr(1), u"Mechanik"_s},
        {e.zaPracownikStr(5), u"dział IT"_s},
        {e.zaPracownikStr(6), QString()},
        {e.zaPriorytetStr(2), u"Zdarzenie krytyczne"_s},
        {e.zaePriorytetStr(1), u"Średni priorytet"_s},
        {e.zaePriorytetStr(2), u"Wysoki priorytet"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(EventTexts, KindColoursAreTheCalendarBackgrounds)
{
    const struct {
        int mode, ex;
        const char* rgb;
    } cases[] = {
        {0, 0, "#ffc1e3"}, {4, 0, "#ffc1e3"}, {1, 0, "#b0e2f2"}, {2, 0, "#fffba6"}, {3, 1, "#ff0000"},
        {3, 2, "#b0e2f2"}, {5, 0, "#ddf398"}, {6, 0, "#c4c4c4"}, {7, 0, "#d4d4d4"}, {10, 0, "#d4d4d4"},
    };
    // QColor::name() returns lower-case "#rrggbb", so the colours in the table have to be written
    // in lower case too.
    for (const auto& c : cases)
        EXPECT_EQ(ToQColor(evtools->modeColorEx(c.mode, c.ex)).name(), QLatin1String(c.rgb)) << c.mode;
    // The raw number holds blue in the high byte and red in the low one: 0xF2E2B0 is red b0, green
    // e2, blue f2, the "#b0e2f2" of the table. If modeColorEx and ToQColor both swapped the bytes,
    // the loop above would still pass, but this line would not.
    EXPECT_EQ(evtools->modeColorEx(3, 2), 0xF2E2B0);
}

// Reactive lists find failures, the schedule finds planned orders; a code
// that is not one runs no query.
TEST_F(EventTexts, ScannedCodeFindsAnEventOfTheList)
{
    // One event of each mode, so that the cases below show which modes each value of har accepts.
    script(u"INSERT INTO EV (ID, MODE) VALUES (12, 0);\n"
           "INSERT INTO EV (ID, MODE) VALUES (13, 7);\n"
           "INSERT INTO EV (ID, MODE) VALUES (14, 8);\n"
           "INSERT INTO EV (ID, MODE) VALUES (15, 9);"_s);
    const auto code = [](int id) { return TCode_Ean().Ean13Create(id); };
    // A found value of 0 means that no event matched, so no case may use 0 as a real id.
    const struct {
        const char* name;
        QString code;
        bool har;
        int found;
    } cases[] = {
        {"failure in the history", code(12), false, 12},
        {"failure in the schedule", code(12), true, 0},
        {"planned order in the schedule", code(13), true, 13},
        {"formal-legal activity in the schedule", code(14), true, 14},
        {"tool check in the schedule", code(15), true, 0},
        {"planned order in the history", code(13), false, 0},
        {"no such event", code(99), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scan(c.code);
        EXPECT_EQ(evtools->find_ev_barcode(q, c.har), c.found);
    }
    // Event 12 exists, so the first code fails by its check digit alone: 2*1 + 1*1 + 2*3 = 9 calls
    // for a final 1, not 0. The second is too short, and the empty one cancels the dialog.
    for (const QString& bad : {u"2000000000120"_s, u"12345"_s, QString()}) {
        SCOPED_TRACE(bad.toStdString());
        // Each code gets a new query, whose SQL is empty to begin with. The query used by the loop
        // above already carries a statement, so it could not show that none was set.
        fb::Query fresh(mainDb.get(), &tr);
        scan(bad);
        EXPECT_EQ(evtools->find_ev_barcode(fresh, false), 0);
        EXPECT_TRUE(fresh.sql().isEmpty());
    }
}
