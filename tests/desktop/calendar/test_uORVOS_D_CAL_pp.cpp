// Calendar cards: what a card says of each kind and subject, its hint, how it
// is painted, and where a double click on it leads.

#include "CalendarFixture.h"
#include "ModalDriver.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "launchers/ModuleWindows.h"
#include "record/uORVOS_EVT.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uORVOS_D_CAL_pp {

// Pixels of colour c in area of a painted card.
int pixelsIn(const QImage& img, const QRect& area, const QColor& c)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. Colours
    // are compared exactly, so the blended edge pixels of smoothed text do not count.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// Rows 20 to 35 of the picture, where a card writes its state line.
const QRect kStateLine(4, 20, 136, 16);
// Columns 85 to 129 and rows 42 to 63. This lies to the right of pixel (75, 52), where the band's
// own colour is read free of text.
const QRect kTimeOnBand(85, 42, 45, 22);

// Answers the conversion question with yes and picks `item` of the menu;
// `seen` gets the menu's items.
void convertVia(const QString& item, QStringList& seen)
{
    // The handler of the menu is set from within the handler of the box, before the click on yes,
    // because that click brings up the menu, which then waits for a choice. `seen` is held by
    // reference and has to outlive the double click; it gets the question first and the menu's
    // captions after it.
    ModalDriver::whenModal<TKVX_D_DBOX>([&seen, item](TKVX_D_DBOX* box) {
        seen << box->dset.tbody;
        ModalDriver::whenModal<QMenu>([&seen, item](QMenu* menu) {
            seen << MenuCaptions(menu);
            ClickMenuItem(menu, item);
        });
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
}

} // namespace test_uORVOS_D_CAL_pp

using namespace test_uORVOS_D_CAL_pp;

TEST_F(CalendarDesk, CardsTellTheirSubjectAndStateByKind)
{
    // The rows the cases point at: id_m, id_t and id_op are 1, and p_idi is 50.
    script(u"insert into maszyny (id, nazwa, symbol, abc) values (1, 'Prasa', 'PR-1', 2);\n"
           u"insert into tools (id, nazwa, symbol) values (1, 'Klucz', 'T-1');\n"
           u"insert into pp_karta (id, nazwa, symbol) values (1, 'Karta', 'OP-1');\n"
           u"insert into kp_dict (id, fraza, typ) values (50, 'Indeks wtryskarek', 8);"_s);
    // `more` names further columns of the event and `values` gives their values in the same order;
    // `subject` and `state` are what the card must say.
    struct Case {
        int day;
        int mode;
        const char* more;
        const char* values;
        QString subject, state;
    };
    const Case cases[] = {
        {1, 0, "id_m, p_podmiot, state, id_po", "1, 0, 0, 7", u"[PR-1] Prasa"_s, u"Zgłoszono"_s},
        {2, 7, "p_podmiot, p_status", "1, 0", u"p: Grupa"_s, u"Zaplanowane"_s},
        {3, 7, "p_podmiot, p_status", "2, 1", u"p: Wydzial"_s, u"W realizacji"_s},
        {4, 8, "p_podmiot, p_status", "3, 2", u"zlecenie ogólne"_s, u"Zakończono"_s},
        {5, 9, "p_podmiot, id_t", "4, 1", u"[T-1] Klucz"_s, u"Zaplanowane"_s},
        {6, 10, "p_podmiot, id_op", "5, 1", u"[OP-1] Karta"_s, u"Zaplanowane"_s},
        {7, 7, "p_podmiot", "6", u"p: Linia"_s, u"Zaplanowane"_s},
        {8, 7, "p_podmiot", "9", u"???"_s, u"Zaplanowane"_s},
        {9, 3, "ex, ex_pr, ex_pw, p_podmiot", "1, 2, 1, 0", u"[] "_s, u"P:POWAŻNA  Mechanik"_s},
        {10, 6, "p_idi, id_po", "50, 7", u"Indeks wtryskarek"_s, u"Zaplanowane"_s},
        {11, 2, "ok, p_podmiot", "1, 3", u"zlecenie ogólne"_s, u"Rozpatrzone"_s},
    };
    // The day is padded to two digits, so day 1 becomes 2024-03-01. One event a day keeps each
    // case in a column of its own.
    for (const Case& c : cases)
        event(c.mode, u"2024-03-%1 10:15:00"_s.arg(c.day, 2, 10, QChar(u'0')), QString::fromLatin1(c.more),
              QString::fromLatin1(c.values));
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    for (const Case& c : cases) {
        // A day's column is its number less one, and its first card stands in row 1.
        const TPlan_data* d = p.tc.at(c.day - 1, 1);
        // Stops the test before an absent card is read through; the panel's error text is printed
        // in case the load itself failed.
        ASSERT_TRUE(d && d->use) << c.day << " " << p.Label_error->text().toStdString();
        EXPECT_EQ(d->maszyna, c.subject) << c.day;
        EXPECT_EQ(d->txt2, c.state) << c.day;
        // Only the reactive kinds tell their time on the card.
        EXPECT_EQ(d->timeASstr, c.mode <= 5 ? u"10:15"_s : QString()) << c.day;
    }
    // Day 1 and the inspection of day 10 both carry id_po 7, yet just the failure shows the name.
    // The abc comes from the machine's row.
    EXPECT_EQ(p.tc.at(0, 1)->odpowiedzilny, u"Nowak Anna"_s);
    EXPECT_EQ(p.tc.at(0, 1)->abc, 2);
    // An inspection names its index and no responsible person.
    EXPECT_TRUE(p.tc.at(9, 1)->odpowiedzilny.isEmpty());
    EXPECT_FALSE(plainHint(p.tc, 9, 1).contains(u"Odpowiedzialny"_s));
    EXPECT_TRUE(plainHint(p.tc, 1, 1).startsWith(u"Zadanie"_s)) << plainHint(p.tc, 1, 1).toStdString();
    EXPECT_TRUE(plainHint(p.tc, 0, 1).startsWith(u"Zdarzenie"_s));
}

TEST_F(CalendarDesk, HintTellsServiceAndWorkHoursAndLeavesOutZeroes)
{
    // The hours are chosen so that the lines differ where it matters and one of them, hwait, is
    // zero.
    event(0, u"2024-03-05 08:00:00"_s, u"hwork, hsusp, hwait, hdown"_s, u"2.5, 0.5, 0, 3"_s);
    // The names hold characters that mean markup. If the hint took them as such, <b> and <i> would
    // be missing from its plain text.
    script(u"insert into maszyny (id, nazwa, symbol) values (1, 'Prasa <b>', 'P&1')"_s);
    event(1, u"2024-03-06 08:00:00"_s, u"id_m"_s, u"1"_s);
    script(u"update ev set name = 'wymiana <i>łożyska' where mode = 1"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    const QStringList lines = plainHint(p.tc, 4, 1).split(u'\n');
    // Gives what follows "label | " on the first line that begins so; the 3 skips the separator. A
    // missing label gives an empty string, which is how an omitted line is told below.
    const auto line = [&lines](const QString& label) {
        for (const QString& l : lines)
            if (l.startsWith(label + u" | "_s)) return l.mid(label.size() + 3).trimmed();
        return QString();
    };
    // Tserv shows hwork as stored, and Twork is what remains once the suspended time is taken off:
    // 2.5 - 0.5 = 2.00.
    EXPECT_EQ(line(u"Tserv"_s), u"2.50h"_s);
    EXPECT_EQ(line(u"Twork"_s), u"2.00h"_s);
    EXPECT_EQ(line(u"Tsusp"_s), u"0.50h"_s);
    EXPECT_EQ(line(u"Ttotal"_s), u"3.00h"_s);
    EXPECT_TRUE(line(u"Twait"_s).isEmpty());
    EXPECT_TRUE(line(u"TA"_s).startsWith(u"2024-03-05"_s)) << line(u"TA"_s).toStdString();
    // Without hours there is no hours line at all.
    EXPECT_FALSE(plainHint(p.tc, 5, 1).contains(u"Tserv"_s));
    // Typed texts show as typed.
    EXPECT_TRUE(plainHint(p.tc, 5, 1).contains(u"[P&1] Prasa <b>"_s)) << plainHint(p.tc, 5, 1).toStdString();
    EXPECT_TRUE(plainHint(p.tc, 5, 1).contains(u"wymiana <i>łożyska"_s));
    // March ends at column 30, so column 32 belongs to no day, and the day in column 4 has no
    // second card. Both give an empty hint.
    EXPECT_TRUE(caltool.TCtoHint(p.tc, 32, 1).isEmpty());
    EXPECT_TRUE(caltool.TCtoHint(p.tc, 4, 2).isEmpty());
}

TEST_F(CalendarDesk, OnlyAFailureRequestHasWhiteTimeAndAnOperationRequestARedSquare)
{
    // With mode 3, ex 1 makes a failure request and ex 2 an operation request. The two failures
    // differ in ok alone, so a difference between their pictures comes from being finished.
    event(3, u"2024-03-01 08:00:00"_s, u"ex, ex_pr, ex_pw"_s, u"1, 3, 2"_s);
    event(3, u"2024-03-02 08:00:00"_s, u"ex, ex_pr, ex_pw"_s, u"2, 0, 0"_s);
    event(0, u"2024-03-03 08:00:00"_s, u"a_waga"_s, u"2"_s);
    event(0, u"2024-03-04 08:00:00"_s, u"ok, a_waga"_s, u"1, 2"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    const QImage failureRequest = painted(p.tc, 0, 1);
    const QImage operationRequest = painted(p.tc, 1, 1);
    const QImage failure = painted(p.tc, 2, 1);
    const QImage finished = painted(p.tc, 3, 1);
    // White is the time on a failure request's red band; its state line stays
    // black on the light card, where white could not be read.
    EXPECT_GT(pixelsIn(failureRequest, kTimeOnBand, Qt::white), 0);
    EXPECT_EQ(pixelsIn(failureRequest, kStateLine, Qt::white), 0);
    EXPECT_GT(pixelsIn(failureRequest, kStateLine, Qt::black), 0);
    // Neither count can be negative, so a sum of 0 means that both areas are free of white.
    for (const QImage& other : {operationRequest, failure})
        EXPECT_EQ(pixelsIn(other, kTimeOnBand, Qt::white) + pixelsIn(other, kStateLine, Qt::white), 0);
    // Colours are $BBGGRR: the band of a failure request is red, that of an
    // operation request the operation's ($F2E2B0).
    // Each colour is read where no text stands: the band between the kind's
    // pictures and the time, the square below the state line, the card left
    // of the machine's name.
    EXPECT_EQ(failureRequest.pixelColor(75, 52), QColor(255, 0, 0));
    // $F2E2B0 read from the left is blue F2, green E2 and red B0, so QColor takes the bytes in the
    // opposite order.
    EXPECT_EQ(operationRequest.pixelColor(75, 52), QColor(0xB0, 0xE2, 0xF2));
    EXPECT_EQ(operationRequest.pixelColor(3, 70), QColor(255, 0, 0));
    EXPECT_NE(failureRequest.pixelColor(3, 70), QColor(255, 0, 0));
    EXPECT_EQ(failure.pixelColor(1, 1), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(failure.pixelColor(2, 10), QColor(0xF7, 0xF7, 0xF7));
    // The finished picture stands where a failure shows its weight.
    EXPECT_NE(failure.copy(40, 38, 32, 32), finished.copy(40, 38, 32, 32));
    // The picture is one pixel narrower and two lower than the cell.
    EXPECT_EQ(failure.pixelColor(149, 30), QColor(Qt::white));
    EXPECT_EQ(failure.pixelColor(30, 74), QColor(Qt::white));
}

TEST_F(CalendarDesk, DoubleClickShowsEditsOrConvertsByKindAndRights)
{
    // The day is the kind plus one: kinds 0, 6, 7, 9 and 10 stand on days 1, 7, 8, 10 and 11. The
    // requests follow on days 20 and 21.
    for (const int mode : {0, 6, 9, 10, 7})
        event(mode, u"2024-03-%1 08:00:00"_s.arg(mode + 1, 2, 10, QChar(u'0')));
    event(3, u"2024-03-20 08:00:00"_s, u"ex"_s, u"1"_s);
    event(3, u"2024-03-21 08:00:00"_s, u"ex"_s, u"2"_s);
    TORVOS_D_CAL& p = month();
    showMonth(p, 2024, 3);
    // The three editors hand back the id they were given and close with 10, which the double click
    // reports as saved. TEV_Info gets no script here, and the cases that open it expect false.
    for (const char* w : {ModuleWindow::TEV_ExMd, ModuleWindow::TEV_OST, ModuleWindow::TEV_Harmonogram_Edit})
        StandInWindow::scripts()[QLatin1String(w)] = [](StandInWindow& s) {
            s.idd_out = s.idd;
            s.closeWith10();
        };
    // The windows opened, in order. Visits to TPARTS_RC_Get are left out so that the lists below
    // name just the windows a double click leads to.
    const auto opened = [] {
        QStringList names;
        for (const auto& v : StandInWindow::visits())
            if (v.window != QLatin1String(ModuleWindow::TPARTS_RC_Get)) names << v.window;
        return names;
    };

    struct Case {
        int day;
        bool shift, historia, harmonogram;
        QStringList windows;
        bool saved;
    };
    // Without shift a card is shown in TEV_Info. With shift, kind 0 opens its editor if the user
    // may edit the history and kind 7 opens the schedule's editor; kinds 6, 9 and 10 open nothing
    // even with both rights. A request without the history right opens nothing either.
    const Case cases[] = {
        {1, false, true, true, {ModuleWindow::TEV_Info}, false},
        {1, true, true, true, {ModuleWindow::TEV_ExMd}, true},
        {1, true, false, true, {}, false},
        {8, true, true, true, {ModuleWindow::TEV_Harmonogram_Edit}, true},
        {7, true, true, true, {}, false},
        {10, true, true, true, {}, false},
        {11, true, true, true, {}, false},
        {20, true, false, true, {}, false},
        {21, false, true, true, {ModuleWindow::TEV_Info}, false},
    };
    for (const Case& c : cases) {
        StandInWindow::visits().clear();
        orvo_set->U.historia_edit = c.historia;
        orvo_set->U.harmonogram_edit = c.harmonogram;
        // The return value tells whether something was saved, not whether a window opened: showing
        // a card gives false.
        EXPECT_EQ(caltool.dbclick(p.tc, c.day - 1, 1, c.shift), c.saved) << c.day << c.shift;
        EXPECT_EQ(opened(), c.windows) << c.day << c.shift;
    }
    EXPECT_FALSE(caltool.dbclick(p.tc, 1, 2, true)) << "an empty cell";

    // The conversion menus, by request; each item opens its editor on the request.
    orvo_set->U.historia_edit = true;
    struct Conversion {
        int day;
        QString item;
        QStringList menu;
        QString window;
        int kind, origin;
    };
    // A failure request and an operation request offer different menus. `kind` and `origin` are
    // compared for TEV_ExMd alone, so the 2 and 0 of the warning, which goes to TEV_OST, are not
    // checked.
    const Conversion conversions[] = {
        {20, u"Usterka"_s, {u"Awaria"_s, u"Usterka"_s, u"Ostrzeżenie"_s}, ModuleWindow::TEV_ExMd, 4, 1},
        {21,
         u"Modernizacja"_s,
         {u"Eksploatacja"_s, u"Ostrzeżenie"_s, u"Modernizacja"_s},
         ModuleWindow::TEV_ExMd,
         5,
         2},
        {21,
         u"Ostrzeżenie"_s,
         {u"Eksploatacja"_s, u"Ostrzeżenie"_s, u"Modernizacja"_s},
         ModuleWindow::TEV_OST,
         2,
         0},
    };
    for (const Conversion& c : conversions) {
        StandInWindow::visits().clear();
        QStringList seen;
        // Set up before the double click, because that call does not return until the question and
        // the menu have been answered.
        convertVia(c.item, seen);
        EXPECT_TRUE(caltool.dbclick(p.tc, c.day - 1, 1, true)) << c.item.toStdString();
        // The question comes first and the whole menu after it, in order, so an item too many or
        // in another place fails as well.
        EXPECT_EQ(seen, QStringList{u"zamienić zgłoszenie na zdarzenie ?"_s} + c.menu);
        ASSERT_EQ(opened(), QStringList{c.window});
        const QVariantMap& f = StandInWindow::visits()[0].fields;
        // The editor gets the id of the request itself and mode 1; the kind picked in the menu
        // travels apart from them, in ev_mode.
        EXPECT_EQ(f.value(u"idd"_s).toInt(), p.tc.at(c.day - 1, 1)->id);
        EXPECT_EQ(f.value(u"mode"_s).toInt(), 1);
        if (c.window == QLatin1String(ModuleWindow::TEV_ExMd)) {
            EXPECT_EQ(f.value(u"ev_mode"_s).toInt(), c.kind);
            EXPECT_EQ(f.value(u"za_mode"_s).toInt(), c.origin);
        }
    }
    // Saying no opens nothing.
    StandInWindow::visits().clear();
    // The second button is the no. No handler for a menu is set up, since none may follow.
    ModalDriver::whenModal<TKVX_D_DBOX>(
        [](TKVX_D_DBOX* box) { QTest::mouseClick(box->secondButton(), Qt::LeftButton); });
    EXPECT_FALSE(caltool.dbclick(p.tc, 19, 1, true));
    EXPECT_TRUE(opened().isEmpty());
}
