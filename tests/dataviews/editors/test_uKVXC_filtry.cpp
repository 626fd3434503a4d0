/*
 * Checks the filter panel of a list window from declaration to saved state: where its controls
 * land, what they restore, which events they raise and in what order. Each test opens a window
 * that declares nine stock items, may adjust them, fires the panel and reads the items back into a
 * snapshot on each reload. Comparing that snapshot with the controls shows whether the window was
 * told of a change in time. Settings go to a temporary ini file swapped in for the application's
 * own, and a test that needs the saved state calls Save itself before it looks at the file.
 */
#include "FbDataSet.h"
#include "FbTransaction.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The ini section that holds the panel's saved state. A window opened without a section neither
// reads nor writes the file.
const QString Section = u"okno_zlecen"_s;

// A list window as the system's windows use the panel: it declares its items,
// fires the panel, reads every item on each reload (once when it opens, then
// on each OnChange) and saves the items when it closes.
class FilterListWindow : public QWidget {
public:
    // What the window read at its last reload, not what the controls hold now. A control changed
    // without an event leaves this snapshot stale, which is how the tests notice a missing change.
    struct Seen {
        bool active = false;
        bool withNotes = false;
        bool personOn = false;
        int typeId = 0;
        QString typeText;
        int status = -1;
        TDateTime from, to;
        bool noLimit = false;
        QString name;
    };

    // The order matters: the stock items are declared first, then adjust may override their
    // settings or add items, and Fire comes last. The callbacks are set before Fire, so an event
    // raised while saved states are restored would be counted.
    explicit FilterListWindow(const QString& section, const std::function<void(TKVXC_Filtry&)>& adjust = {})
    {
        resize(300, 500);
        panel = new Panel(this);
        panel->move(0, 0);
        panel->resize(290, 500);
        fc = new TKVXC_Filtry(panel);
        fc->ini_section = section;
        fc->AddCheckBox(1, u"Tylko aktywne"_s, true, true);
        fc->AddCheckBox(2, u"z opisem"_s, false, false);
        // Puts item 2 on the row of item 1, so the two boxes together take one row step.
        fc->cfg[2].cb_inline = true;
        fc->AddMultiFiltr(3, u"Osoba"_s, 60);
        fc->AddMultiFiltrDict(4, 7, u"Typ"_s, true);
        // The quotes keep "w toku" together as one entry. Index 2, "zamknięte", is the default.
        fc->AddComboBox(5, u"wszystkie,otwarte,zamknięte,\"w toku\""_s, 2, true, true);
        fc->AddTimeSelector(6, 2, 0, u"Okres"_s);
        fc->AddMultiEdit(7);
        fc->AddLabel(8, 10, u"Szukaj"_s);
        // Item 9 is declared through its settings instead of an Add call. Mode 8 gives a captioned
        // search edit with an X button beside it.
        fc->cfg[9].mode = 8;
        fc->cfg[9].caption = u"Nazwa"_s;
        if (adjust) adjust(*fc);
        // The change is logged before the reload, so the log keeps the order in which the panel
        // raised its events.
        fc->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, nullptr);
            ++changes;
            log << u"change"_s;
            reload();
        };
        // With xev set, the filter's state at that very moment is added to the entry. "action 3 1
        // off" thus proves that the filter was already cleared when the action came. The filter is
        // looked up only in that case, because a combo box or field editor raises actions too,
        // with xev false.
        fc->OnActionEvent = [this](int nr, bool xev) {
            log << u"action %1 %2"_s.arg(nr).arg(xev);
            if (xev) log.last() += fc->ob[size_t(nr)].mf->filtr_on() ? u" on"_s : u" off"_s;
        };
        fc->Fire();
        reload();
        show();
    }

    // Copies the controls into seen. The type id counts as 0 while its filter is off, and the
    // period's dates are read even when the limit is disabled, so noLimit has to be looked at
    // together with them.
    void reload()
    {
        const auto& ob = fc->ob;
        seen.active = ob[1].cb->isChecked();
        seen.withNotes = ob[2].cb->isChecked();
        seen.personOn = ob[3].mf->filtr_on();
        seen.typeId = ob[4].mf->filtr_on() ? ob[4].mf->idd : 0;
        seen.typeText = ob[4].mf->filtr_txt();
        seen.status = ob[5].combo->currentIndex();
        seen.noLimit = ob[6].rmd->range_disable;
        seen.from = ob[6].rmd->dtStart;
        seen.to = ob[6].rmd->dtStop;
        seen.name = ob[9].edit->text();
        ++reloads;
    }

    Panel* panel;
    TKVXC_Filtry* fc;
    Seen seen;
    int changes = 0;
    int reloads = 0;
    QStringList log;
};

// Clicks a check box on its box, wherever its text ends.
void tick(QCheckBox* cb)
{
    // A click goes to the widget's centre by default. In a box 250 wide that is x = 125, which can
    // lie past the text, where a check box ignores it.
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(6, cb->height() / 2));
}

// The border colour a combo shows.
QColor border(QComboBox* cb)
{
    // Reads the painted pixel at the left edge, halfway down, so the test sees the colour the user
    // sees and not a property.
    return cb->grab().toImage().pixelColor(0, cb->height() / 2);
}

// Gives each test its own empty settings file. The application's settings are parked in
// savedSettings and moved back in TearDown, which destroys the temporary IniFile while its
// directory still exists.
class FilterPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedSettings = std::move(KVX->CFG->A.AppLIniFile);
        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s);
    }
    void TearDown() override { KVX->CFG->A.AppLIniFile = std::move(savedSettings); }

    // The same object the panel uses, so a test can prepare keys before opening a window and read
    // them after Save.
    IniFile& ini() { return *KVX->CFG->A.AppLIniFile; }

    QTemporaryDir dir;
    std::unique_ptr<IniFile> savedSettings;
};

} // namespace

TEST_F(FilterPanel, ItemsAreBuiltTopDownByTheRowStep)
{
    // Expected top positions for the two row steps. The small step takes 6 off each distance
    // except the 50 below the period selector: rows of filters go 55, 85, 115 with the wide step
    // and 49, 73, 97 with the small one. Seven shortened distances make the end 42 higher, 258
    // instead of 300.
    const struct {
        bool small;
        int check, mf3, mf4, combo, period, edit7, label8, search, end;
    } cases[] = {
        {false, 30, 55, 85, 115, 150, 200, 240, 270, 300},
        {true, 30, 49, 73, 97, 126, 176, 210, 234, 258},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.small);
        FilterListWindow w(QString(), [&c](TKVXC_Filtry& fc) {
            fc.small_break = c.small;
            fc.AddExTimeSelector(u"Data zamknięcia"_s, 10, 0, 2, nullptr);
        });
        const auto& ob = w.fc->ob;
        EXPECT_EQ(ob[1].cb->pos(), QPoint(10, c.check));
        EXPECT_EQ(ob[1].cb->width(), 250);
        EXPECT_EQ(ob[2].cb->pos(), QPoint(130, c.check)); // inline: beside the row above
        EXPECT_EQ(ob[3].mf->geometry(), QRect(10, c.mf3, 270, 20));
        EXPECT_EQ(ob[4].mf->geometry(), QRect(10, c.mf4, 270, 20));
        EXPECT_EQ(ob[5].combo->geometry(), QRect(10, c.combo, 270, 20));
        EXPECT_EQ(ob[6].rmd->cbr->pos(), QPoint(10, c.period));
        EXPECT_EQ(ob[7].me->geometry(), QRect(10, c.edit7, 270, 20));
        EXPECT_EQ(ob[8].alabel->pos(), QPoint(10, c.label8));
        EXPECT_EQ(ob[9].alabel->pos(), QPoint(10, c.search + 6));
        // The edit starts at 140 and is 112 wide, so the X button begins right at its end, at 252.
        EXPECT_EQ(ob[9].edit->geometry().topLeft(), QPoint(140, c.search));
        EXPECT_EQ(ob[9].edit->width(), 112);
        EXPECT_EQ(ob[9].button_res->geometry(), QRect(252, c.search, 25, ob[9].edit->height()));
        EXPECT_EQ(ob[9].button_res->text(), u"X"_s);
        // The extra selector: its caption after the gap, the selector 16 below.
        EXPECT_EQ(ob[30].alabel->pos(), QPoint(10, c.end + 10));
        EXPECT_EQ(ob[30].alabel->text(), u"Data zamknięcia"_s);
        EXPECT_EQ(ob[30].rmd->cbr->pos(), QPoint(10, c.end + 26));
        EXPECT_EQ(ob[30].rmd->mc, 0); // start state 2: the current year
        // y stays on the row of the extra selector: 300 + 10 + 16 = 326 with the wide step, 284
        // with the small one.
        EXPECT_EQ(w.fc->y, c.end + 26);
        ExpectWholeTexts(w);
    }

    FilterListWindow w{QString()};
    const auto& ob = w.fc->ob;
    EXPECT_EQ(w.panel->width(), 290);
    EXPECT_EQ(ob[3].mf->FCaption(), u"Osoba"_s);
    EXPECT_EQ(ob[3].mf->FWidth(), 60);
    // No width was given for the dictionary filter, so this is the panel's default.
    EXPECT_EQ(ob[4].mf->FWidth(), 55);
    EXPECT_EQ(GetTag(ob[4].mf), 4);
    EXPECT_EQ(GetTag(ob[5].combo), 5);
    EXPECT_EQ(ob[5].combo->count(), 4);
    EXPECT_EQ(ob[5].combo->itemText(3), u"w toku"_s);
    EXPECT_EQ(ob[5].combo->currentIndex(), 2);
    EXPECT_EQ(ob[8].alabel->text(), u"Szukaj"_s);
    EXPECT_EQ(w.fc->p_tool->geometry(), QRect(0, 0, 290, 20));
    TXiButton* resetButton = w.fc->fbutton_reset;
    EXPECT_EQ(resetButton->width(), 40);
    EXPECT_EQ(GetTag(resetButton), 22);
    EXPECT_EQ(resetButton->toolTip(), u"Skasuj filtry ( wartosci domyślne )"_s);
    EXPECT_EQ(resetButton->colorScheme(), csNeoRose);
    EXPECT_GT(resetButton->x(), 200); // on the right of the strip
    // The start box exists only in a window that asks for it with use_mcy_selector.
    EXPECT_EQ(w.fc->fcheck_mcy, nullptr);
}

TEST_F(FilterPanel, SavedStatesAreRestoredIntoTheFirstReloadAndSavedOnClose)
{
    // Keys are a prefix and the item number: b for a check box, mft and mfi for a filter's text
    // and id, mfcmb for a combo's index. Every value here differs from the item's default, so a
    // key that was not read would show.
    ini().writeBool(Section, u"b1"_s, false);
    ini().writeBool(Section, u"b2"_s, true); // item 2 is not saved: its key is never read
    ini().writeString(Section, u"mft4"_s, u"Elektryczne"_s);
    ini().writeInteger(Section, u"mfi4"_s, 12);
    ini().writeInteger(Section, u"mfcmb5"_s, 3);
    {
        FilterListWindow w(Section);
        EXPECT_EQ(w.reloads, 1);
        // A change during restoring would make the window load its list twice on opening.
        EXPECT_EQ(w.changes, 0); // restoring raises nothing
        EXPECT_FALSE(w.seen.active);
        EXPECT_FALSE(w.seen.withNotes);
        EXPECT_EQ(w.seen.typeId, 12);
        EXPECT_EQ(w.seen.typeText, u"Elektryczne"_s);
        EXPECT_EQ(w.seen.status, 3);
        EXPECT_EQ(border(w.fc->ob[5].combo), QColor(Qt::red)); // not the default

        tick(w.fc->ob[1].cb);
        EXPECT_EQ(w.changes, 1);
        EXPECT_TRUE(w.seen.active);
        // After a choice the border is red for any entry but the first, the default too.
        ChooseInList(w.fc->ob[5].combo, u"zamknięte"_s);
        EXPECT_EQ(w.seen.status, 2);
        EXPECT_EQ(border(w.fc->ob[5].combo), QColor(Qt::red));
        ChooseInList(w.fc->ob[5].combo, u"wszystkie"_s);
        EXPECT_EQ(border(w.fc->ob[5].combo), QColor(Qt::black));
        w.fc->ob[3].mf->set_filtr(u"Nowak"_s, 5); // not saved
        w.fc->Save();
    }
    // The fallback is the opposite of the expected value, so a missing key cannot pass for a saved
    // one. The -1 below does the same for the saved index 0.
    EXPECT_TRUE(ini().readBool(Section, u"b1"_s, false));
    EXPECT_EQ(ini().readInteger(Section, u"mfcmb5"_s, -1), 0);
    EXPECT_EQ(ini().readString(Section, u"mft4"_s), u"Elektryczne"_s);
    EXPECT_EQ(ini().readInteger(Section, u"mfi4"_s, 0), 12);
    // Item 3 was set but declared without saving, and this window has no start box, so neither key
    // may appear.
    EXPECT_FALSE(ini().valueExists(Section, u"mft3"_s));
    EXPECT_FALSE(ini().valueExists(Section, u"smc"_s));

    // A second window proves that what was written can also be read back.
    FilterListWindow again(Section);
    EXPECT_TRUE(again.seen.active);
    EXPECT_EQ(again.seen.status, 0);
    EXPECT_EQ(again.seen.typeId, 12);
    EXPECT_FALSE(again.seen.personOn);
}

TEST_F(FilterPanel, SavedComboIndexThatNamesNoEntryKeepsTheDefault)
{
    // 2 is the default itself, 7 lies past the four entries and -1 is no index. Each opens on
    // entry 2 with the black border of a default.
    for (int saved : {2, 7, -1}) {
        SCOPED_TRACE(saved);
        ini().writeInteger(Section, u"mfcmb5"_s, saved);
        FilterListWindow w(Section);
        EXPECT_EQ(w.seen.status, 2);
        EXPECT_EQ(border(w.fc->ob[5].combo), QColor(Qt::black));
    }
}

TEST_F(FilterPanel, WithoutASectionTheDefaultsComeAndNothingIsSaved)
{
    // Bait under the empty section name: a panel that read it would open with item 1 unticked. The
    // file's text is taken after this write, so a later Save that wrote anything would show as a
    // difference.
    ini().writeBool(QString(), u"b1"_s, false);
    const QString before = ini().text();
    FilterListWindow w{QString()};
    EXPECT_TRUE(w.seen.active);
    EXPECT_EQ(w.seen.status, 2);
    tick(w.fc->ob[1].cb);
    w.fc->Save();
    EXPECT_EQ(ini().text(), before);
}

TEST_F(FilterPanel, EachControlRaisesItsActionBeforeTheChange)
{
    const int lastYear = QDate::currentDate().year() - 1;
    // Counted apart, because the extra selector reports to its own callback and not to OnChange.
    int extraChanges = 0;
    FilterListWindow w(QString(), [&](TKVXC_Filtry& fc) {
        fc.AddExTimeSelector(u"Zamknięte"_s, 0, 0, 0, [&](QObject* sender) {
            EXPECT_EQ(sender, nullptr);
            ++extraChanges;
        });
    });
    const auto& ob = w.fc->ob;
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList log;
    };
    // The steps share one window and build on each other. The second click on X finds the edit
    // empty because the first one cleared it, and filter 4 must still be empty when its picker is
    // first cancelled.
    const Step steps[] = {
        {"check box", [&] { tick(ob[1].cb); }, {u"change"_s}},
        {"value button of a window-supplied filter",
         [&] { QTest::mouseClick(ob[3].mf->Fbutton1, Qt::LeftButton); },
         {u"action 3 0"_s, u"change"_s}},
        {"clear button: the filter is already empty",
         [&] {
             // Setting the filter from code logs nothing, so both expected entries come from the
             // click.
             ob[3].mf->set_filtr(u"Nowak"_s, 5);
             QTest::mouseClick(ob[3].mf->Fbutton2, Qt::LeftButton);
         },
         {u"action 3 1 off"_s, u"change"_s}},
        // No database in this test: the dictionary picker gives nothing, as when cancelled.
        {"dictionary picker cancelled on an empty filter",
         [&] { QTest::mouseClick(ob[4].mf->Fbutton1, Qt::LeftButton); },
         {}},
        {"dictionary picker cancelled on a set filter",
         [&] {
             // Cancelling keeps the value 12 but still raises both events, unlike on an empty
             // filter.
             ob[4].mf->set_filtr(u"Elektryczne"_s, 12);
             QTest::mouseClick(ob[4].mf->Fbutton1, Qt::LeftButton);
         },
         {u"action 4 0"_s, u"change"_s}},
        {"combo box", [&] { ChooseInList(ob[5].combo, u"otwarte"_s); }, {u"action 5 0"_s, u"change"_s}},
        {"period selector", [&] { ChooseInList(ob[6].rmd->cbr, QString::number(lastYear)); }, {u"change"_s}},
        {"field editor's button",
         [&] { QTest::mouseClick(ob[7].me->button(), Qt::LeftButton); },
         {u"action 7 0"_s, u"change"_s}},
        {"typing in the search edit",
         [&] { QTest::keyClicks(ob[9].edit, u"ab"_s); },
         {u"change"_s, u"change"_s}},
        {"X beside the edit", [&] { QTest::mouseClick(ob[9].button_res, Qt::LeftButton); }, {u"change"_s}},
        {"X beside an empty edit", [&] { QTest::mouseClick(ob[9].button_res, Qt::LeftButton); }, {}},
        {"extra period selector", [&] { ChooseInList(ob[30].rmd->cbmc, u"02  Luty"_s); }, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        w.log.clear();
        s.act();
        EXPECT_EQ(w.log, s.log);
    }
    EXPECT_EQ(extraChanges, 1);
    // The last reload saw what the user did.
    EXPECT_EQ(w.seen.status, 1);
    // The selector opened on the current month and only the year was changed: in May 2025 the
    // period would now start on 1 May 2024.
    EXPECT_EQ(w.seen.from, TDateTime::fromQDate(QDate(lastYear, QDate::currentDate().month(), 1)));
    EXPECT_EQ(w.seen.name, QString());
    EXPECT_EQ(w.seen.typeId, 12);
}

TEST_F(FilterPanel, ResetRestoresTheDefaultsWithOneChangeAndKeepsThePeriods)
{
    FilterListWindow w(Section);
    const auto& ob = w.fc->ob;
    tick(ob[1].cb);
    tick(ob[2].cb);
    ob[3].mf->set_filtr(u"Nowak"_s, 5);
    ChooseInList(ob[5].combo, u"w toku"_s);
    QTest::keyClicks(ob[9].edit, u"pompa"_s);
    // Disables the limit, so the test can tell a period that was kept from one set back to its
    // start.
    w.fc->ob[6].rmd->SetState(5);
    // The events of the preparation are dropped here, leaving those of the reset alone to be
    // counted.
    w.changes = 0;
    w.log.clear();

    QTest::mouseClick(w.fc->fbutton_reset, Qt::LeftButton);
    EXPECT_EQ(w.log, QStringList{u"change"_s}); // one change, after everything was reset
    EXPECT_TRUE(w.seen.active);
    EXPECT_FALSE(w.seen.withNotes);
    EXPECT_FALSE(w.seen.personOn);
    EXPECT_EQ(w.seen.status, 2);
    // After a reset the border is judged against the default, so entry 2 is black here, though
    // choosing it by hand turns it red.
    EXPECT_EQ(border(ob[5].combo), QColor(Qt::black));
    EXPECT_EQ(w.seen.name, QString());
    EXPECT_TRUE(w.seen.noLimit);
    EXPECT_FALSE(w.fc->change_lock);
}

TEST_F(FilterPanel, StartMcBoxOpensTheGovernedSelectorOnTheCurrentMonth)
{
    const QDate today = QDate::currentDate();
    const auto declare = [](TKVXC_Filtry& fc) {
        fc.use_mcy_selector = true;
        fc.mcy_nr = 6;
        fc.cfg[6].time_default_mode = 2; // the window's own start: the current year
    };
    // The box decides over the window's own start: unticked, the selector opens on the whole year
    // with mc 0, ticked, on today's month.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        ini().writeBool(Section, u"smc"_s, saved);
        FilterListWindow w(Section, declare);
        QCheckBox* box = w.fc->fcheck_mcy;
        ASSERT_TRUE(box);
        EXPECT_EQ(box->parentWidget(), w.fc->p_tool);
        EXPECT_EQ(box->x(), 10);
        EXPECT_EQ(box->text(), u"start MC"_s);
        EXPECT_EQ(box->toolTip(), u"Otwieraj z bieżącym miesiącem zamiast z bieżącym rokiem"_s);
        EXPECT_EQ(box->isChecked(), saved);
        EXPECT_EQ(w.fc->ob[6].rmd->mc, saved ? today.month() : 0);
        ExpectWholeTexts(w);

        tick(box); // takes effect at the next opening only
        EXPECT_EQ(w.changes, 0);
        EXPECT_EQ(w.fc->ob[6].rmd->mc, saved ? today.month() : 0);
        w.fc->Save();
        // The old value is the fallback, so a key that was not rewritten fails the test.
        EXPECT_EQ(ini().readBool(Section, u"smc"_s, saved), !saved);
    }
}

TEST_F(FilterPanel, RowMenuSetsAFilterFromTheCurrentRow)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    tra.start();
    fb::DataSet ds(&t.db(), &tra);
    // rdb$database holds exactly one row, so the union gives two: first id 12, then id 0.
    ds.setSelectSql(u"select 12 as id_typu, 'Elektryczne' as typ from rdb$database "
                    "union all select 0, 'Brak' from rdb$database"_s);
    ds.open();
    FilterListWindow w(QString(), [](TKVXC_Filtry& fc) {
        fc.SetFF(3, u"ID_TYPU"_s, u"TYP"_s);
        fc.SetFF(4, u"ID_TYPU"_s, u"TYP"_s);
        fc.AddMultiFiltr(20, u"Dział"_s, 55);
        fc.SetFF(20, u"ID_TYPU"_s, u"TYP"_s); // past 19: never offered
    });
    const auto& ob = w.fc->ob;

    // The answer is prepared before the call that opens the menu. Items 3 and 4 are offered under
    // their captions, item 20 is not.
    ModalDriver::whenModal<QMenu>([](QMenu* m) {
        EXPECT_EQ(MenuCaptions(m), (QStringList{u"filtr Osoba"_s, u"filtr Typ"_s}));
        ClickMenuItem(m, u"filtr Typ"_s);
    });
    w.fc->FF_Menu(ds);
    EXPECT_EQ(w.log, QStringList{u"change"_s});
    EXPECT_EQ(w.seen.typeId, 12);
    EXPECT_EQ(w.seen.typeText, u"Elektryczne"_s);

    ds.next(); // a row whose id is 0 changes nothing
    ModalDriver::whenModal<QMenu>([](QMenu* m) { ClickMenuItem(m, u"filtr Osoba"_s); });
    w.fc->FF_Menu(ds);
    ModalDriver::whenModal<QMenu>([](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    w.fc->FF_Menu(ds);
    // Still the one change from the first menu: neither the zero id nor the Escape raised another.
    EXPECT_EQ(w.changes, 1);
    EXPECT_FALSE(ob[3].mf->filtr_on());
}

TEST_F(FilterPanel, DictionaryResultReachesTheFilterWithoutEvents)
{
    FilterListWindow w{QString()};
    // The dictionary's result is shared by the whole application, so it is put back once the panel
    // has read it.
    const TDicReturn saved = KVX->DIC->RET;
    // An empty result must leave the filter off.
    KVX->DIC->RET = {};
    w.fc->DicToMF(4);
    EXPECT_FALSE(w.fc->ob[4].mf->filtr_on());
    KVX->DIC->RET.Return_id = 12;
    KVX->DIC->RET.Return_Field = u"Elektryczne"_s;
    w.fc->DicToMF(4);
    KVX->DIC->RET = saved;
    EXPECT_EQ(w.fc->ob[4].mf->idd, 12);
    EXPECT_EQ(w.fc->ob[4].mf->filtr_txt(), u"Elektryczne"_s);
    EXPECT_EQ(w.changes, 0);
}

TEST_F(FilterPanel, SearchEditsTurnLightRedOnlyWhenTheirTextFoundNothing)
{
    FilterListWindow w(QString(), [](TKVXC_Filtry& fc) {
        fc.cfg[30].mode = 8;
        fc.cfg[30].caption = u"Opis"_s;
    });
    const auto& ob = w.fc->ob;
    const QColor lightRed(0xFF, 0x8A, 0x8A);
    const auto base = [](QLineEdit* e) { return e->palette().color(QPalette::Base); };
    ob[30].edit->setText(u"pompa"_s);
    // With 0 found, the edit that holds text turns red while the empty one stays white, since it
    // limited nothing. With 4 found, the red goes away again.
    w.fc->TestEditFiltr(0);
    EXPECT_EQ(base(ob[9].edit), QColor(Qt::white));
    EXPECT_EQ(base(ob[30].edit), lightRed);
    w.fc->TestEditFiltr(4);
    EXPECT_EQ(base(ob[30].edit), QColor(Qt::white));
}
