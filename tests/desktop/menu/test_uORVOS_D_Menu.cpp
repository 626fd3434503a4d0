/*
 * Checks the start page's tiles: who may use them, what events, orders, mails and counts they
 * show, and how they are painted. A test writes rows with script, docks the panel and calls login,
 * which enables the tiles by profile and rights and loads the figures into p.F; the tiles then
 * draw from there. Rows, rights and a replaced clock therefore have to be in place before login or
 * a later reload. Painting is checked in two ways, by the pixels of a picture and by recording the
 * texts a tile draws.
 */
#include "PaintedTexts.h"
#include "QStringPrinting.h"
#include "StartPageFixture.h"
#include "TextFamilies.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "launchers/ModuleWindows.h"
#include "look/HouseFont.h"
#include "look/text/HtmlLabel.h"
#include "record/uORVOS_EVT.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uORVOS_D_Menu {

// The names of the enabled tiles, sorted so that a comparison does not depend on the order of the
// definitions.
QStringList enabledTiles(const TORVOS_D_Menu& p)
{
    QStringList names;
    for (const MenuTileDef& d : MenuTileDefs())
        if (p.tile(d.tile)->isTileEnabled()) names << QLatin1String(d.name);
    names.sort();
    return names;
}

// All tiles save the named ones, so a tile added to the definitions is expected as enabled here
// without a change to the lists. A name that matches no tile is passed over in silence and leaves
// its tile in the result.
QStringList allBut(const QStringList& left)
{
    QStringList names;
    for (const MenuTileDef& d : MenuTileDefs())
        if (!left.contains(QLatin1String(d.name))) names << QLatin1String(d.name);
    names.sort();
    return names;
}

QStringList sortedList(QStringList l)
{
    l.sort();
    return l;
}

// The tile as it is painted now.
QImage painted(TMetroBtn* b)
{
    return b->grab().toImage();
}

// How many of the history tile's line places are painted as lines: a line
// begins with a stripe in its event kind's colour, painted over its texts.
int historyLinesShown(TORVOS_D_Menu& p)
{
    const QImage img = painted(p.tile(MenuTile::Historia));
    int n = 0;
    for (int i = 0; i < 24; ++i) {
        const int y = 110 + 30 * i + 13;
        const QColor stripe = ToQColor(evtools->modeColor(p.F.eva[size_t(i)].mode));
        if (y < img.height() && img.pixelColor(14, y) == stripe) ++n;
    }
    return n;
}

// What the tile's own painter draws, alone on a clear picture: the caption
// and the icon cannot stand where this is read.
QImage figuresOf(TMetroBtn* b)
{
    // Clear to begin with, so that a pixel with any alpha must come from the tile's own painter. A
    // tile without such a painter gives back an empty picture.
    QImage img(b->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter cv(&img);
    if (b->goDraw) b->goDraw(cv);
    return img;
}

// True as soon as one pixel is not fully transparent, whatever its colour.
bool inked(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).alpha() != 0) return true;
    return false;
}

} // namespace test_uORVOS_D_Menu

using namespace test_uORVOS_D_Menu;

TEST_F(StartPage, TilesFollowProfileAndRights)
{
    struct Case {
        quint8 profil;
        bool zalogowany;
        bool opomiarowanie, gen_doc_gen, raporty, mail;
        QStringList enabled;
    };
    // Enabled after each login below, even for a user who is not logged in.
    const QStringList always{u"btn_kontakty"_s, u"btn_pilne"_s};
    const QStringList staff5{u"btn_Historia"_s,  u"btn_Harmonogram"_s, u"btn_inspekcja"_s,
                             u"btn_dokumenty"_s, u"btn_zasoby"_s,      u"btn_personelU"_s,
                             u"btn_parts"_s,     u"btn_ZA"_s,          u"btn_ZAE"_s};
    // btn_opomiarowanie follows its own right in each row, logged in or not, while btn_mail also
    // needs the login. btn_Raporty and btn_Wzory take a right and a fitting profile: profile 5 has
    // both rights and gets neither tile. Profile 4 misses btn_zakupy although no right stands for
    // it here.
    const Case cases[] = {
        {1, false, true, true, true, true, always + QStringList{u"btn_opomiarowanie"_s}},
        {0, true, false, false, false, false, always},
        {1, true, true, true, true, true, allBut({})},
        {2, true, false, true, false, false,
         allBut({u"btn_opomiarowanie"_s, u"btn_Raporty"_s, u"btn_mail"_s})},
        {3, true, false, false, true, true, allBut({u"btn_opomiarowanie"_s, u"btn_Wzory"_s})},
        {4, true, true, true, true, false, allBut({u"btn_zakupy"_s, u"btn_mail"_s})},
        {5, true, false, true, true, false, always + staff5},
        {6, true, false, false, false, true,
         always + QStringList{u"btn_asset"_s, u"btn_firmy"_s, u"btn_parts"_s, u"btn_mail"_s}},
        {7, true, true, false, false, true, always + QStringList{u"btn_opomiarowanie"_s, u"btn_mail"_s}},
        {8, true, false, false, false, false, always + QStringList{u"btn_ZA"_s, u"btn_ZAE"_s}},
        {9, true, false, true, true, false, always + QStringList{u"btn_wypadki"_s, u"btn_FEMA"_s}},
    };
    TORVOS_D_Menu& p = dock();
    // Not even the two tiles that are open after any login are enabled yet.
    EXPECT_EQ(enabledTiles(p), QStringList()) << "before the first login";
    for (const Case& c : cases) {
        orvo_set->U.opomiarowanie_edit = c.opomiarowanie;
        orvo_set->U.gen_doc_gen = c.gen_doc_gen;
        orvo_set->U.enable_raporty = c.raporty;
        orvo_set->U.mail = c.mail;
        // The same panel goes through all the rows, so a tile enabled for one user must be
        // disabled again for the next.
        login(c.profil, c.zalogowany);
        EXPECT_EQ(enabledTiles(p), sortedList(c.enabled))
            << "profile " << int(c.profil) << " logged " << c.zalogowany;
    }
}

TEST_F(StartPage, TileOfUnregisteredWindowStaysDisabledWhateverTheRights)
{
    // The rights that tiles ask for are switched on, so that a disabled tile cannot be put down to
    // a missing one.
    orvo_set->U = {};
    orvo_set->U.opomiarowanie_edit = orvo_set->U.gen_doc_gen = orvo_set->U.enable_raporty = orvo_set->U.mail =
        true;
    TORVOS_D_Menu& p = dock(false);
    // With these rights profile 1 gets all tiles once the windows are registered, as the table
    // above shows. What is disabled here is disabled for want of its window.
    login(1);
    // The contacts are a procedure of the shell and the urgent report is the
    // desktop's own window: no other module window is there.
    EXPECT_EQ(enabledTiles(p), (QStringList{u"btn_kontakty"_s, u"btn_pilne"_s}));
    EXPECT_FALSE(p.XiButton_repozytorium->isEnabled());
    EXPECT_FALSE(p.XiButton2->isEnabled());
    // A click on a disabled tile opens nothing.
    QTest::mouseClick(p.tile(MenuTile::asset), Qt::LeftButton);
    EXPECT_TRUE(StandInWindow::visits().empty());
}

TEST_F(StartPage, HistoryShowsNewestLinesByLayoutWithoutReloading)
{
    QString events = u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (1, 'Prasa', 'PRASA-12345');\n"_s;
    // Thirty events a minute apart, so number 30 is the newest. i % 3 spreads them over kinds 0, 1
    // and 2, which gives neighbouring lines different stripes.
    for (int i = 1; i <= 30; ++i)
        events +=
            u"insert into ev (mode, ok, id_m, timea, name) values (%1, 0, 1, "
            u"dateadd(%2 minute to timestamp '2025-03-01 08:00:00'), "
            u"'Awaria numer %2 z bardzo długim opisem, który się nie mieści na kafelku');\n"_s.arg(i % 3)
                .arg(i);
    script(events);
    TORVOS_D_Menu& p = dock();
    login(1);
    // The list takes 24 lines, so the six oldest of the thirty are left out.
    ASSERT_EQ(p.F.evai, 24);
    // The symbol is cut to 8 characters and the event's name to 50. The blank at the cut is kept.
    EXPECT_EQ(p.F.eva[0].oznaczenie, u"PRASA-12"_s);
    EXPECT_EQ(p.F.eva[0].event, u"Awaria numer 30 z bardzo długim opisem, który się "_s);
    EXPECT_EQ(p.F.eva[0].event.size(), 50);

    // What a reload would find: no open event at all.
    script(u"delete from ev"_s);
    // A height of 1000 gives the tall layout with 24 lines and 900 the low one with 12. The table
    // is empty by now, so lines that still show prove that a change of height lays out what was
    // loaded and reads nothing.
    setVisibleHeight(1000);
    EXPECT_TRUE(p.form_big_height);
    EXPECT_EQ(historyLinesShown(p), 24);
    EXPECT_EQ(p.tile(MenuTile::ZA)->y(), 850);
    setVisibleHeight(900);
    EXPECT_FALSE(p.form_big_height);
    EXPECT_EQ(historyLinesShown(p), 12);
    EXPECT_EQ(p.tile(MenuTile::ZA)->y(), 520);
}

TEST_F(StartPage, OverdueOrderDueOneDayAgoIsZeroDaysOverdueAndTheChoiceIsKept)
{
    const QDateTime now(QDate(2025, 3, 12), QTime(10, 0));
    // Due exactly 24 hours before the fixed clock.
    script(
        u"insert into ev (mode, ok, p_status, timea, name) values (7, 0, 0, '2025-03-11 10:00:00', 'Przegląd')"_s);
    TORVOS_D_Menu& p = dock();
    p.clock = [now] { return now; };
    login(1);
    // The list starts with the coming orders, and this one is already overdue. Ticking CheckBox_pt
    // switches to the overdue ones without another login.
    EXPECT_EQ(p.F.evhi, 0) << "nothing coming";
    p.CheckBox_pt->setChecked(true);
    ASSERT_EQ(p.F.evhi, 1);
    EXPECT_EQ(p.F.evh[0].czas2, u"- 0 dni"_s);
    EXPECT_EQ(p.F.evh[0].czas, u"2025-03-11"_s);

    orvo_wf->Close();
    // Objects given to deleteLater go when an event loop gets to them, and none runs here, so the
    // pending deletions are carried out by hand. The panel must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(KVX->CFG->A.AppLIniFile->readBool(u"mgg"_s, u"pm1"_s, false));
}

// Oldest first either way, whatever order the orders were written in; a
// finished order or another kind is not listed.
TEST_F(StartPage, OverdueAndComingOrdersAreListedOldestFirst)
{
    const QDateTime now(QDate(2025, 3, 12), QTime(10, 0));
    // In each pair the later order is written first, so a list in the order of writing would fail.
    // Against 12 March, A and B are overdue and C and D are to come.
    script(
        u"insert into ev (mode, ok, p_status, timea, name) values (7, 0, 0, '2025-03-05 10:00:00', 'B');\n"
        u"insert into ev (mode, ok, p_status, timea, name) values (8, 0, 0, '2025-03-01 10:00:00', 'A');\n"
        u"insert into ev (mode, ok, p_status, timea, name) values (7, 0, 2, '2025-02-01 10:00:00', "
        u"'gotowe');\n"
        u"insert into ev (mode, ok, p_status, timea, name) values (0, 0, 0, '2025-02-02 10:00:00', "
        u"'awaria');\n"
        u"insert into ev (mode, ok, p_status, timea, name) values (7, 0, 0, '2025-04-20 10:00:00', 'D');\n"
        u"insert into ev (mode, ok, p_status, timea, name) values (7, 0, 0, '2025-03-20 10:00:00', 'C');\n"_s);
    TORVOS_D_Menu& p = dock();
    p.clock = [now] { return now; };
    login(1);
    // Reads just the first evhi entries, since the rest of evh is not part of the list.
    const auto names = [&p] {
        QStringList shown;
        for (int i = 0; i < p.F.evhi; ++i)
            shown << p.F.evh[size_t(i)].event;
        return shown;
    };
    EXPECT_EQ(names(), (QStringList{u"C"_s, u"D"_s}));
    p.CheckBox_pt->setChecked(true);
    EXPECT_EQ(names(), (QStringList{u"A"_s, u"B"_s}));
}

TEST(StartPageOverdue, DaysRoundToNearestWithHalvesToEvenAndNeverReadBelowZero)
{
    // The days are rounded first and one is taken off afterwards. 86400 + 43200 seconds are 1.5
    // days, rounded to 2 and shown as 1; 2.5 days also round to 2 and show 1. Rounding after the
    // subtraction would turn 1.5 days into 0.5 and then 0. Half a day rounds to 0, and the -1 left
    // over is raised to 0.
    const struct {
        qint64 seconds;
        const char16_t* text;
    } cases[] = {{86400, u"- 0 dni"},         {86400 + 43199, u"- 0 dni"},
                 {86400 + 43200, u"- 1 dni"}, {2 * 86400 + 43200, u"- 1 dni"},
                 {43200, u"- 0 dni"},         {3600, u"- 0 dni"},
                 {10 * 86400, u"- 9 dni"}};
    for (const auto& c : cases)
        EXPECT_EQ(OverdueText(c.seconds), QString::fromUtf16(c.text)) << c.seconds;
}

TEST_F(StartPage, MonthCountsEndAtMidnightOfTheNextMonth)
{
    // The rows stand on both sides of the month's edges. Midnight of 1 January and 23:30 on the
    // 31st count; midnight of 1 February and the last second of December do not. An end at the
    // start of the 31st would lose the second row.
    script(u"insert into ev (mode, ok, timea) values (0, 0, '2025-01-01 00:00:00');\n"
           u"insert into ev (mode, ok, timea) values (0, 1, '2025-01-31 23:30:00');\n"
           u"insert into ev (mode, ok, timea) values (0, 0, '2025-02-01 00:00:00');\n"
           u"insert into ev (mode, ok, timea) values (0, 0, '2024-12-31 23:59:59');\n"
           u"insert into ev (mode, ok, timea) values (7, 0, '2025-01-20 00:00:00');"_s);
    TORVOS_D_Menu& p = dock();
    p.clock = [] { return QDateTime(QDate(2025, 1, 15), QTime(12, 0)); };
    login(1);
    EXPECT_EQ(p.F.ev_m[0], 2);
    // Of the two counted failures one has ok 1, so one is left open.
    EXPECT_EQ(p.F.ev_m_n[0], 1);
    EXPECT_EQ(p.F.ev_m[7], 1);
    EXPECT_EQ(p.F.ev_m[1], 0) << "a sum over no rows reads as 0";
}

// The awaited quantities of one large order pass 2^31: the counters are read,
// not lost with the whole start page.
TEST_F(StartPage, AwaitedOrdersPastTwoToThe31AreCounted)
{
    // 3000000000 lies above 2147483647, the largest signed 32-bit number. The request is there to
    // show that another counter is still read beside the large one.
    script(u"insert into czesci_z (id, status) values (1, 1);\n"
           u"insert into czesci_zp (id, id_z, ile) values (1, 1, 3000000000);\n"
           u"insert into ev (mode, ex, ok) values (3, 1, 0);"_s);
    TORVOS_D_Menu& p = dock();
    login(1);
    EXPECT_EQ(p.F.c_z_zo, 3000000000);
    EXPECT_EQ(p.F.c_za, 1);
}

// A tile laid out in a family the machine resolves its own way would break
// its captions and figures differently on each machine.
TEST_F(StartPage, TilesAndTheirFiguresAreSetInTheHouseFont)
{
    // One event, so that the history tile has a line to write and its font is checked too.
    script(u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (1, 'Prasa', 'PR-1');\n"
           u"insert into ev (mode, ok, id_m, timea, name) values (0, 0, 1, current_timestamp, 'Wyciek')"_s);
    TORVOS_D_Menu& p = dock();
    login(1);
    ASSERT_EQ(p.F.evai, 1);
    for (const MenuTileDef& d : MenuTileDefs()) {
        TMetroBtn* tile = p.tile(d.tile);
        // Records the font families used while the tile draws itself. The set must hold the house
        // font and nothing else; a tile that writes no text would give an empty set and fail.
        EXPECT_EQ(TextFamilies::of(tile->size(), [tile](QPainter& cv) { tile->RD(cv); }),
                  QSet<QString>{HouseFontFamily()})
            << d.name;
    }
}

TEST_F(StartPage, UnreadMailIsToldOnLoginAndPaintedOnItsTile)
{
    orvo_set->U.mail = true;
    TORVOS_D_Menu& p = dock();
    TMetroBtn* tile = p.tile(MenuTile::mail);
    QImage withoutMail;
    // 0 comes first because its picture is what the picture with three mails is compared with.
    for (const int unread : {0, 3}) {
        // A message left from the round before must not pass for one of this login.
        if (KVX_D_MSG) KVX_D_MSG->hide();
        script(u"delete from mmail"_s);
        for (int i = 0; i < unread; ++i)
            script(
                u"insert into mmail (czas, id_n, id_o, body, mode) values (current_timestamp, 8, 7, 'x', 0)"_s);
        // Neither of these may count: the first is already read, with mode 1, and the second has
        // id_n and id_o the other way round.
        script(
            u"insert into mmail (czas, id_n, id_o, body, mode) values (current_timestamp, 8, 7, 'read', 1);\n"
            u"insert into mmail (czas, id_n, id_o, body, mode) values (current_timestamp, 7, 8, 'other', 0)"_s);
        login(1);
        EXPECT_EQ(p.F.c_mail, unread);
        const bool told = KVX_D_MSG && KVX_D_MSG->isVisible();
        EXPECT_EQ(told, unread != 0);
        if (told) {
            EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText().trimmed(), u"masz 3 nieprzeczytanych wiadomości"_s);
        }
        // Looks at the figures apart from the caption and the icon, while the comparison of whole
        // pictures below shows that the count also ends up visible on the finished tile.
        EXPECT_EQ(inked(figuresOf(tile)), unread != 0);
        if (unread == 0)
            withoutMail = painted(tile);
        else
            EXPECT_TRUE(painted(tile) != withoutMail) << "the count shows on the tile";
    }
}

TEST_F(StartPage, EveryTextOfAFixedTileLiesWithinTheTileHoweverLargeTheCounts)
{
    orvo_set->U.mail = true;
    TORVOS_D_Menu& p = dock();
    login(1);
    // A large store: the parts' counts and an order's awaited quantity past 2^31.
    const struct {
        int unread, parts;
        qint64 awaited;
    } counts[] = {{7, 3, 5}, {123456, 123456, 3000000000}};
    for (const auto& c : counts) {
        // Written straight into the figures; RD draws from them, so no rows and no reload are
        // needed.
        p.F.c_mail = c.unread;
        p.F.c_parts_opt = p.F.c_parts_min = p.F.c_parts_rep = c.parts;
        p.F.c_z_zo = c.awaited;
        for (const MenuTileDef& d : MenuTileDefs()) {
            if (d.slide) continue; // at rest it shows its icon only
            const TMetroBtn* b = p.tile(d.tile);
            PaintedTexts canvas(b->size());
            {
                // The braces end the painter before the recorded texts are read.
                QPainter cv(&canvas);
                b->RD(cv);
            }
            // A text's box is measured in fractions of a pixel, its baseline put
            // on a whole one: half a pixel over the edge is rounding, not clipping.
            const QRectF tile = QRectF(b->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
            for (const PaintedTexts::Text& t : canvas.texts())
                EXPECT_TRUE(tile.contains(t.rect))
                    << d.name << " \"" << qPrintable(t.text) << "\" at " << t.rect.x() << "," << t.rect.y()
                    << " " << t.rect.width() << " x " << t.rect.height();
        }
    }
    // The count stands under the caption, not over it.
    PaintedTexts canvas(p.tile(MenuTile::mail)->size());
    {
        QPainter cv(&canvas);
        p.tile(MenuTile::mail)->RD(cv);
    }
    const auto& texts = canvas.texts();
    // The caption is recorded first and the count second. The check on the size comes before both
    // are read by index. The figures are still those of the last round, hence 123456.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, u"123456"_s);
    EXPECT_GE(texts[1].rect.top(), texts[0].rect.bottom());
}

TEST_F(StartPage, FailedLoadIsOneLineInThePanelAndKeepsTheFigures)
{
    // Two open requests make the 2 that must survive the failed loads.
    script(u"insert into ev (mode, ex, ok, timea) values (3, 1, 0, current_timestamp);\n"
           u"insert into ev (mode, ex, ok, timea) values (3, 1, 0, current_timestamp);"_s);
    TORVOS_D_Menu& p = dock();
    login(1);
    ASSERT_EQ(p.F.c_za, 2);
    EXPECT_FALSE(p.Label_error->isVisible());

    // The connection drops: every step of the load fails from then on.
    KVX->DB->BaseDataBase->disconnect();
    // Written while the panel is cut off, so a load that did work would show 3 and not 2.
    script(u"insert into ev (mode, ex, ok, timea) values (3, 1, 0, current_timestamp)"_s);
    // Any message box would fail the test: the fixture's presenter says so.
    for (const char16_t* cmd : {u"refresh", u"time_refresh", u"refresh"})
        p.FormCommand(QString::fromUtf16(cmd), 0, 0);
    EXPECT_TRUE(p.Label_error->isVisible());
    EXPECT_TRUE(p.Label_error->text().contains(u"liczniki"_s)) << p.Label_error->text().toStdString();
    EXPECT_EQ(p.F.c_za, 2);

    KVX->DB->BaseDataBase->connect();
    // The first load after the connection is back takes the line away and finds the third request.
    p.FormCommand(u"refresh"_s, 0, 0);
    EXPECT_FALSE(p.Label_error->isVisible());
    EXPECT_EQ(p.F.c_za, 3);
}

TEST_F(StartPage, ClickRefreshesEverythingOnlyAfterActionsThatChangeData)
{
    TORVOS_D_Menu& p = dock();
    login(1);
    const struct {
        MenuTile tile;
        const char* window;
        bool refreshed;
    } cases[] = {{MenuTile::asset, ModuleWindow::TASSET_Form, false},
                 {MenuTile::parts, ModuleWindow::TPARTS_Form, true}};
    for (const auto& c : cases) {
        // An invalid time marks that no refresh has run, so a valid one after the click shows that
        // everything was refreshed.
        orvo_wf->dt_refresh = QDateTime();
        StandInWindow::visits().clear();
        QTest::mouseClick(p.tile(c.tile), Qt::LeftButton);
        ASSERT_EQ(StandInWindow::visits().size(), 1u);
        EXPECT_EQ(StandInWindow::visits()[0].window, QLatin1String(c.window));
        EXPECT_EQ(orvo_wf->dt_refresh.isValid(), c.refreshed) << c.window;
        // The flag is down after either click, so no refresh is left waiting.
        EXPECT_FALSE(orvo_wf->data_change_flag);
    }
}

TEST_F(StartPage, TheRepositoryCountFollowsTheRepositoryWindows)
{
    TORVOS_D_Menu& p = dock();
    login(1);
    EXPECT_EQ(p.XiButton2->text(), u"0"_s);
    // The picker sets two pieces aside, the repository view takes one out.
    StandInWindow::scripts()[QLatin1String(ModuleWindow::TPARTS_RC_Get)] = [this](StandInWindow& w) {
        script(u"insert into czesci_repo (idc, ile) values (1, 1);\n"
               u"insert into czesci_repo (idc, ile) values (2, 1);"_s);
        w.closeWith10();
    };
    StandInWindow::scripts()[QLatin1String(ModuleWindow::TPARTS_Repozytorium)] = [this](StandInWindow& w) {
        script(u"delete from czesci_repo where idc = 2"_s);
        w.close();
    };
    // This button opens the picker, while XiButton2, which carries the count, opens the repository
    // view. The count goes from 0 to 2 and then to 1.
    QTest::mouseClick(p.XiButton_repozytorium, Qt::LeftButton);
    EXPECT_EQ(p.XiButton2->text(), u"2"_s);
    QTest::mouseClick(p.XiButton2, Qt::LeftButton);
    EXPECT_EQ(p.XiButton2->text(), u"1"_s);
}

TEST_F(StartPage, FitsTheSmallScreenAndScrollsToEveryTile)
{
    // These rights are set before the panel is docked, for the buttons that add events and
    // requests on top of the tiles.
    orvo_set->U.add_ev = orvo_set->U.add_za_zae = true;
    TORVOS_D_Menu& p = dock();
    login(1);
    // The error line is shown with a long text so that the page is measured with the least room
    // left for its tiles.
    p.Label_error->setText(
        u"Nie udało się odczytać danych (liczniki): kafelki pokazują ostatnio wczytane wartości."_s);
    p.Label_error->adjustSize();
    p.Label_error->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.form_big_height);
    ExpectWholeTexts(tabs);
    const QRect view = p.ScrollBox->viewport()->rect();
    for (const MenuTileDef& d : MenuTileDefs()) {
        TMetroBtn* b = p.tile(d.tile);
        // Scrolls with no margin, so the tile is brought just into view. Its place is then read in
        // the viewport's coordinates, and the whole of it has to fit.
        p.ScrollBox->ensureWidgetVisible(b, 0, 0);
        QCoreApplication::processEvents();
        const QRect at(b->mapTo(p.ScrollBox->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(view.contains(at)) << d.name;
    }
    // No caption runs under a button laid over its tile.
    const std::pair<MenuTile, const QWidget*> overCaptions[] = {
        {MenuTile::asset, p.XiButton_count}, {MenuTile::Historia, p.XiButton_addEV},
        {MenuTile::ZA, p.XiButton_ZA},       {MenuTile::Harmonogram, p.XiButton_ppp},
        {MenuTile::ZAE, p.XiButton_zae},
    };
    // captionRight counts from the tile's left edge, so the tile's x is added before it is
    // compared with the button's.
    for (const auto& [t, button] : overCaptions)
        EXPECT_LT(p.tile(t)->x() + p.tile(t)->captionRight(), button->x())
            << button->objectName().toStdString();
}
