// The asset register: the list with its filters, the one-record search, the
// object editor and delete through it, the detail blocks by the rights, the
// refused writes, and what a reopened register remembers.

#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "core/uKVX_USR.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Edit.h"
#include "register/uASSET_Form.h"
#include "types/uASSET_TYP.h"
#include "util/IniFile.h"
#include "util/uKVXL_ean.h"
#include "views/uORVOS_EVV.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The offscreen screen is 800 wide, less than the 1024 x 768 the windows are
// made for, and the restored place is fitted to it: the register gets the
// room a user's screen gives it.
void GiveScreenRoom(QWidget& w)
{
    // The queued resize and layout events are delivered here, so the clicks and text checks that
    // follow work on the final geometry.
    w.resize(1020, 740);
    QCoreApplication::processEvents();
}

// The register as its launcher builds it, shown and loaded.
class ShownAssetRegister {
public:
    // A form that needs select_mode or find_id cannot use this class, because those are set before
    // FormBuild and here FormBuild runs at once. The tests that need them build TASSET_Form
    // themselves.
    ShownAssetRegister()
    {
        w.FormBuild();
        w.show();
        // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        GiveScreenRoom(w);
    }
    ~ShownAssetRegister()
    {
        // A test may have closed the window itself to look at what closing saves; the check keeps
        // it from being closed twice.
        if (w.isVisible()) w.close();
    }

    TKVXC_DSA& list() { return *w.DV.DSA; }
    // nr is the index of the filter item in fc->ob. It is not checked, so it has to name an item
    // that has a combo box; the tests use 1 for the status, 7 and 9.
    QComboBox* combo(int nr) { return w.fc->ob[size_t(nr)].combo; }

    // The names the list shows, in its order.
    QStringList names()
    {
        // The rows come from the dataset and not from the grid, so the result depends neither on
        // scrolling nor on which columns are visible.
        const fb::DataSet& ds = *list().FDS;
        const int column = ds.fieldIndex(u"NAZWA"_s);
        QStringList n;
        for (int row = 0; row < ds.rowCount(); ++row)
            n << ds.value(row, column).toString();
        return n;
    }
    QString current() { return list().FBN(1, u"nazwa"_s); }
    // Makes the first row with this name current. The row is found by name but moved to by id, so
    // with duplicate names the later ones are never reached. An unknown name marks the test as
    // failed without stopping it, and the current row stays where it was.
    void select(const QString& name)
    {
        const fb::DataSet& ds = *list().FDS;
        for (int row = 0; row < ds.rowCount(); ++row)
            if (ds.value(row, ds.fieldIndex(u"NAZWA"_s)).toString() == name) {
                list().LocateId(1, ds.value(row, ds.fieldIndex(u"ID"_s)).toInt());
                return;
            }
        ADD_FAILURE() << "no row " << qPrintable(name);
    }
    // A real click, with everything it starts run before it returns. A handler for a dialog the
    // button opens must therefore be registered before this call, and results can be checked right
    // after it.
    void action(TXiButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    TASSET_Form w;
};

// A click on the box itself: the check box is wider than its text.
void tick(QCheckBox* cb)
{
    // Eight pixels from the left edge at half height falls on the box; the default click position,
    // the centre of the widget, can lie beyond the text.
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(8, cb->height() / 2));
}

} // namespace

// Every test starts signed in, with the rights to edit, delete, report and see prices. A test
// about a missing right or login takes it away before it builds the window.
class AssetRegister : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        // A reference, so the rights are granted in the shared settings the register reads and not
        // in a copy.
        TORVO_SUR& U = orvo_set->U;
        U.asset_edit = U.asset_delete = U.enable_raporty = U.view_price = true;
    }

    // Adds one object and returns its id. The default status 0 is the one the register opens on,
    // so an object given no status is visible at once, while one with another status starts out
    // hidden.
    int object(const QString& nazwa, int status = 0, const QVariantMap& more = {})
    {
        // The name and status are inserted last, and insert replaces an existing key, so the two
        // arguments win over the same keys in more.
        QVariantMap columns = more;
        columns.insert(u"nazwa"_s, nazwa);
        columns.insert(u"status"_s, status);
        return addMachine(columns);
    }

    IniFile& userIni() { return *KVX->CFG->A.AppLIniFile; }
};

TEST_F(AssetRegister, OpensOnTheObjectsInUseAndEachFilterItemNarrowsTheList)
{
    const int press = addType(u"Prasa"_s);
    const int hall = addDict(5, u"Hala A"_s);
    // The values are spread so that each filter has something to leave out: two objects differ in
    // abc, only one has a type and a department, only one has p and iot, and Tokarka alone is out
    // of use.
    object(u"Prasa 1"_s, 0, {{u"id_t"_s, press}, {u"id_w"_s, hall}, {u"abc"_s, 1}});
    object(u"Wózek"_s, 0, {{u"p"_s, 1}, {u"iot"_s, 1}});
    object(u"Tokarka"_s, 2);
    object(u"Frezarka"_s, 0, {{u"abc"_s, 2}});

    ShownAssetRegister r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Wyposażenie"_s);
    EXPECT_FALSE(r.w.Panel_select->isVisible());
    // Status 0, "W eksploatacji", is where the register opens.
    EXPECT_EQ(r.combo(1)->currentIndex(), 1);
    // Sorted, because this test is about which rows pass and not about their order.
    EXPECT_EQ(sorted(r.names()), (QStringList{u"Frezarka"_s, u"Prasa 1"_s, u"Wózek"_s}));
    ChooseInList(r.combo(1), u"WSZYSTKO"_s);
    EXPECT_EQ(r.names().size(), 4);

    // Each item alone over every status.
    const struct {
        // The index in fc->ob, also printed on failure to tell which item went wrong.
        int nr;
        std::function<void()> set;
        QStringList expected;
    } items[] = {
        {7, [&] { r.combo(7)->setCurrentIndex(2); }, {u"Prasa 1"_s}},
        {8, [&] { tick(r.w.fc->ob[8].cb); }, {u"Wózek"_s}},
        {10, [&] { tick(r.w.fc->ob[10].cb); }, {u"Wózek"_s}},
        {2, [&] { r.w.fc->ob[2].mf->set_filtr(u"Prasa"_s, press); }, {u"Prasa 1"_s}},
        {4, [&] { r.w.fc->ob[4].mf->set_filtr(u"Hala A"_s, hall); }, {u"Prasa 1"_s}},
    };
    for (const auto& item : items) {
        item.set();
        // The combo and the multi filters were set from code, and setCurrentIndex emits no
        // activated signal, so the list is read again explicitly. Item 7 at index 2 then lets
        // through abc 1, Prasa 1, and not Frezarka with abc 2.
        QTest::mouseClick(r.w.DV.fbutton_action_refresh, Qt::LeftButton);
        EXPECT_EQ(r.names(), item.expected) << item.nr;
        QTest::mouseClick(r.w.fc->fbutton_reset, Qt::LeftButton);
        // After the reset the status is set to all again, so the next item starts from all four
        // objects whatever the reset left in combo 1.
        ChooseInList(r.combo(1), u"WSZYSTKO"_s);
    }
    // A tab widget shows one page at a time, so each page has to be made current before its texts
    // can be measured.
    for (int tab = 0; tab < r.w.PGC->count(); ++tab) {
        r.w.PGC->setCurrentIndex(tab);
        ExpectWholeTexts(r.w);
    }
}

TEST_F(AssetRegister, WarrantyItemsTellCurrentFromPastWarranties)
{
    // Both ends are counted from now, so the test gives the same result on whatever day it runs.
    const QDateTime past = QDateTime::currentDateTime().addDays(-30);
    const QDateTime future = QDateTime::currentDateTime().addDays(300);
    object(u"Bez"_s, 0, {{u"g_stat"_s, 0}});
    object(u"Aktualna"_s, 0, {{u"g_stat"_s, 1}, {u"g_t"_s, future}});
    // This object separates the last two items: g_stat 1 puts it among those with a warranty, and
    // g_t thirty days back puts it alone among those whose warranty has run out.
    object(u"Minęła"_s, 0, {{u"g_stat"_s, 1}, {u"g_t"_s, past}});

    ShownAssetRegister r;
    const struct {
        QString item;
        QStringList expected;
    } cases[] = {
        {u"WSZYSTKO"_s, {u"Aktualna"_s, u"Bez"_s, u"Minęła"_s}},
        {u"Bez gwarancji"_s, {u"Bez"_s}},
        // A warranty whose end has passed is still a warranty.
        {u"Z gwarancją"_s, {u"Aktualna"_s, u"Minęła"_s}},
        {u"Z nieaktualną gwarancją"_s, {u"Minęła"_s}},
    };
    // One window goes through all the items, so each choice also has to replace the one before it.
    for (const auto& c : cases) {
        ChooseInList(r.combo(9), c.item);
        EXPECT_EQ(sorted(r.names()), c.expected) << qPrintable(c.item);
    }
}

TEST_F(AssetRegister, BarcodeAndIdSearchShowOneHiddenObjectAndLeavingRestoresTheFilters)
{
    object(u"Prasa"_s);
    // Status 5 is outside the opening filter, so the object can appear only through the search.
    const int scrapped = object(u"Złom"_s, 5);
    // The code is made from the record id by the program's own encoder, so the search has to get
    // from the scanned digits back to that id.
    const QString code = TCode_Ean().Ean13Create(scrapped);

    const struct {
        const char* how;
        std::function<void(ShownAssetRegister&)> search;
    } searches[] = {
        {"barcode",
         [&](ShownAssetRegister& r) {
             // The handler is registered before the click, because the dialog is modal and the
             // click does not return until it is closed.
             ModalDriver::whenModal<TKVX_D_BARCODE>([&](TKVX_D_BARCODE* d) {
                 QTest::keyClicks(d->findChild<QLineEdit*>(), code);
                 QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
             });
             r.action(r.w.DV.ffb_button_sf_barcode);
         }},
        {"id",
         [&](ShownAssetRegister& r) {
             ModalDriver::whenModal<TKVX_D_CALC>([&](CalculatorWindow* d) {
                 // The id is entered one digit at a time on the calculator's buttons: 12 would be
                 // a click on 1 and then on 2.
                 for (const QChar digit : QString::number(scrapped))
                     QTest::mouseClick(ButtonCaptioned(d, digit), Qt::LeftButton);
                 QTest::mouseClick(d->okButton(), Qt::LeftButton);
             });
             r.action(r.w.DV.ffb_button_sf_id);
         }},
    };
    for (const auto& s : searches) {
        // A new window for each search, so the second does not start from what the first left
        // behind.
        ShownAssetRegister r;
        r.w.DV.ShowFindBox();
        EXPECT_EQ(r.names(), QStringList{u"Prasa"_s}) << s.how;
        s.search(r);
        // Only the object looked for is listed, although the status filter still stands on an item
        // that hides it.
        EXPECT_EQ(r.names(), QStringList{u"Złom"_s}) << s.how;
        EXPECT_TRUE(r.w.DV.Panel1RVisible()) << s.how;
        EXPECT_TRUE(r.w.Label_name->text().startsWith(u"(1)  "_s)) << s.how;
        EXPECT_TRUE(r.w.Label_name->text().endsWith(u"Złom"_s)) << s.how;
        // The same button that marks the one-record view leaves it. The list is then read with the
        // filters again, and the status combo must not have moved meanwhile.
        r.action(r.w.DV.fbutton_1r);
        EXPECT_EQ(r.names(), QStringList{u"Prasa"_s}) << s.how;
        EXPECT_EQ(r.combo(1)->currentIndex(), 1) << s.how;
    }
}

// A name is data: the current-row label shows its tags as typed.
TEST_F(AssetRegister, TheCurrentRowsLabelShowsMarkupOfANameAsTyped)
{
    object(u"<b>Prasa</b>"_s);
    ShownAssetRegister r;
    EXPECT_TRUE(r.w.Label_name->text().endsWith(u"<b>Prasa</b>"_s)) << qPrintable(r.w.Label_name->text());
    // text() returns the string as it was set whatever the format, so the check above is not
    // enough. With the default AutoText, QLabel would take the tags for rich text and draw the
    // name in bold.
    EXPECT_EQ(r.w.Label_name->textFormat(), Qt::PlainText);
}

TEST_F(AssetRegister, AReferencedObjectIsDeletedAfterTwoQuestionsAPlainOneAfterOne)
{
    const int referenced = object(u"Prasa"_s);
    // The row in maszyny_ap pointing at Prasa is what makes it a referenced object; Wiertarka has
    // none.
    insert(u"insert into maszyny_ap (id_m, nazwa) values (:m, 'Silnik')"_s, {referenced});
    object(u"Wiertarka"_s);

    // The cases share one database and run in this order, so the refused deletes of an object must
    // come before the one that removes it.
    const struct {
        QString name;
        std::vector<bool> answers; // in the order the questions come
        bool deleted;
    } cases[] = {
        {u"Wiertarka"_s, {false}, false},   {u"Wiertarka"_s, {true}, true},
        {u"Prasa"_s, {false}, false},       // the warning stops it
        {u"Prasa"_s, {true, false}, false}, // so does the confirmation
        {u"Prasa"_s, {true, true}, true},
    };
    const QString warning = u"informacja o <b>Prasa</b> jest powiązana"_s;
    for (const auto& c : cases) {
        ShownAssetRegister r;
        r.select(c.name);
        std::vector<QString> asked;
        // Registers the answer to question i. For {true, false}, next(0) waits for the warning;
        // its handler calls next(1) and clicks the first button; the confirmation's handler calls
        // next(2), which ends the chain, and clicks the second.
        std::function<void(size_t)> next = [&](size_t i) {
            if (i == c.answers.size()) return;
            // i is captured by value because this call of next has returned by the time the box
            // opens. The other captures live until the end of the loop body.
            ModalDriver::whenModal<TKVX_D_DBOX>([&, i](TKVX_D_DBOX* box) {
                asked.push_back(box->dset.tbody);
                // The next handler must be in place before the click, since the click may open the
                // next question at once.
                next(i + 1);
                QTest::mouseClick(c.answers[i] ? box->firstButton() : box->secondButton(), Qt::LeftButton);
            });
        };
        next(0);
        r.action(r.w.DV.fbutton_action_delete);
        // Fatal, so that front() and back() below are never called on an empty vector.
        ASSERT_EQ(asked.size(), c.answers.size()) << qPrintable(c.name);
        // A referenced object is warned of first; the confirmation is the last question.
        EXPECT_EQ(asked.front().startsWith(warning), c.name == u"Prasa"_s) << qPrintable(asked.front());
        // When the warning on Prasa is refused, the only question asked is the warning itself, so
        // there is no confirmation text to check.
        if (c.name == u"Wiertarka"_s || asked.size() == 2) {
            EXPECT_TRUE(asked.back().startsWith(u"Usunąć rekord<br><b>"_s + c.name))
                << qPrintable(asked.back());
        }
        EXPECT_EQ(r.names().contains(c.name), !c.deleted) << qPrintable(c.name);
        // The database is asked as well as the list, so a row that only vanished from view does
        // not count as deleted. The name goes straight into the SQL text and must contain no
        // quote.
        EXPECT_EQ(number(u"select count(*) from maszyny where nazwa = '"_s + c.name + u"'"_s),
                  c.deleted ? 0 : 1);
    }
}

TEST_F(AssetRegister, RefusedDeleteAndMarkerChangeAreToldWithTheirReasonAndTheListShowsTheDatabase)
{
    object(u"Prasa"_s);
    // The terminator is changed to ^ so that the semicolons inside the procedure and trigger
    // bodies do not end the statements. The procedure refuses every delete; the trigger refuses
    // only an update that changes m, and other updates pass.
    script(uR"(
create exception ex_refused 'odmowa';
set term ^;
create or alter procedure DELETE_MASZYNA (IDD INTEGER) as
begin exception ex_refused 'obiekt zablokowany'; end^
create trigger maszyny_no_marks for maszyny before update as
begin if (new.m <> old.m) then exception ex_refused 'znaczniki zablokowane'; end^
set term ;^
)"_s);

    ShownAssetRegister r;
    MessageRecorder messages;
    // Confirms the delete, so that the refusal comes from the database and not from the user.
    ModalDriver::whenModal<TKVX_D_DBOX>(
        [](TKVX_D_DBOX* box) { QTest::mouseClick(box->firstButton(), Qt::LeftButton); });
    r.action(r.w.DV.fbutton_action_delete);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().second.contains(u"obiekt zablokowany"_s))
        << qPrintable(messages.shown.back().second);
    EXPECT_EQ(r.names(), QStringList{u"Prasa"_s});

    // Without this the message of the refused delete would satisfy the check for the marker's
    // message.
    messages.shown.clear();
    r.w.DV.OnActionEvent(dvaMarkerToggle);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().second.contains(u"znaczniki zablokowane"_s));
    // The mark must not stay on in the list when the database has refused it: m reads 0 as stored,
    // and the current row is unchanged.
    EXPECT_EQ(r.list().FBNI(1, u"m"_s), 0);
    EXPECT_EQ(r.current(), u"Prasa"_s);
}

TEST_F(AssetRegister, PricesShowOnlyWithTheirRightAndNothingChangesWithoutALogin)
{
    object(u"Prasa"_s, 0, {{u"k_w"_s, 1234.5}});
    for (const bool price : {true, false}) {
        // The right is set before the window is built, and each value gets a window of its own.
        orvo_set->U.view_price = price;
        ShownAssetRegister r;
        EXPECT_EQ(r.w.HTMLabel_ng->miniHtml().contains(u"Wartość"_s), price) << price;
    }
    // The edit, delete and report rights from SetUp are still granted here, so it is the missing
    // login alone that disables the buttons.
    KVX->USR->CU.zalogowany = false;
    ShownAssetRegister r;
    for (TXiButton* b : {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit, r.w.DV.fbutton_action_delete,
                         r.w.DV.fbutton_action_print})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    for (TXiButton* b : r.w.Panel_ap_buttons->findChildren<TXiButton*>())
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(AssetRegister, AnEditReloadsOnTheEditedRowWhileACancelledOneLeavesTheList)
{
    // What the editor asks for: a symbol, a type and a department.
    const QVariantMap required{
        {u"symbol"_s, u"S"_s}, {u"id_t"_s, addType(u"Prasa"_s)}, {u"id_w"_s, addDict(5, u"Hala"_s)}};
    // Sixty rows are more than the grid can show, which gives it something to scroll. The number
    // is padded to two digits, from Obiekt 00 to Obiekt 59, so that each name is unique and
    // equally long.
    for (int i = 0; i < 60; ++i)
        object(u"Obiekt %1"_s.arg(i, 2, 10, QChar(u'0')), 0, required);
    ShownAssetRegister r;
    r.select(u"Obiekt 40"_s);
    // The id is kept because the name changes below and can no longer identify the row.
    const int id = r.list().ID(1);
    // The user has scrolled the row to the middle of the grid.
    QScrollBar* bar = r.w.DV.dbgrid->verticalScrollBar();
    bar->setValue(30);
    // setValue clamps to the bar's range, so the value really reached is read back. It must be
    // above zero, or an unchanged position after the edit would prove nothing.
    const int scroll = bar->value();
    ASSERT_GT(scroll, 0);

    // Another workstation renames it meanwhile: a cancelled edit shows the old name still.
    script(u"update maszyny set nazwa = 'Zmieniony' where id = "_s + QString::number(id) + u";"_s);
    ModalDriver::whenModal<TASSET_Edit>([](TASSET_Edit* e) { e->reject(); });
    r.action(r.w.DV.fbutton_action_edit);
    // The old name shows that no reload took place: one would have brought in Zmieniony from the
    // database.
    EXPECT_EQ(r.current(), u"Obiekt 40"_s);

    MessageRecorder messages;
    ModalDriver::whenModal<TASSET_Edit>([&](TASSET_Edit* e) {
        // The keys typed next replace the selected name instead of being added to it.
        e->MultiEdit_name->Fedit->selectAll();
        QTest::keyClicks(e->MultiEdit_name->Fedit, u"Prasa glowna"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    r.action(r.w.DV.fbutton_action_edit);
    EXPECT_TRUE(messages.shown.empty());
    // The list was read again, as the new name shows, yet it stands on the same record at the same
    // scroll position.
    EXPECT_EQ(r.list().ID(1), id);
    EXPECT_EQ(r.current(), u"Prasa glowna"_s);
    EXPECT_EQ(bar->value(), scroll);
    EXPECT_TRUE(r.w.Label_name->text().endsWith(u"Prasa glowna"_s)) << qPrintable(r.w.Label_name->text());
}

TEST_F(AssetRegister, ThePlaceListAndFilterKeysSurviveAReopen)
{
    const int press = addType(u"Prasa"_s);
    object(u"Prasa 1"_s, 0, {{u"id_t"_s, press}});
    // Has no type, so it shows up after the reopen if the saved type filter is not applied.
    object(u"Tokarka"_s);
    {
        ShownAssetRegister r;
        r.w.fc->ob[2].mf->set_filtr(u"Prasa"_s, press);
        r.w.DV.dbgrid->setColumnWidth(2, 177);
        // Closing is what writes the settings, so the file is read only after this block.
        r.w.close();
    }
    IniFile& ini = userIni();
    EXPECT_TRUE(ini.valueExists(u"asset_frm"_s, u"FormSize"_s));
    EXPECT_TRUE(ini.valueExists(u"asset_frm"_s, u"order"_s));
    // A multi filter is kept under two keys ending in its index: mft2 holds the text shown and
    // mfi2 the id the list is filtered by.
    EXPECT_EQ(ini.readString(u"asset_frm"_s, u"mft2"_s), u"Prasa"_s);
    EXPECT_TRUE(ini.valueExists(u"asset_frm"_s, u"findcb"_s));
    EXPECT_EQ(ini.readInteger(u"asset_frm"_s, u"mfi2"_s, 0), press);
    EXPECT_FALSE(ini.keys(u"asset_frm_cl"_s).isEmpty());
    // Any stored column will do, since the check is that reopening leaves its saved width as it
    // was.
    const QString column = ini.keys(u"asset_frm_cl"_s).first();
    const int width = ini.readInteger(u"asset_frm_cl"_s, column, 0);

    ShownAssetRegister again;
    EXPECT_EQ(again.w.fc->ob[2].mf->idd, press);
    // The restored filter already applies to the first load; nothing is clicked to refresh the
    // list.
    EXPECT_EQ(again.names(), QStringList{u"Prasa 1"_s});
    EXPECT_EQ(ini.readInteger(u"asset_frm_cl"_s, column, 0), width);
}

TEST_F(AssetRegister, ThePickerHandsBackTheChosenRow)
{
    const int id = object(u"Prasa"_s);
    // Built by hand because the picker's settings have to be in place before FormBuild.
    TASSET_Form w;
    w.select_mode = true;
    w.select_label = u"wybierz"_s;
    w.find_id = id;
    w.FormBuild();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    GiveScreenRoom(w);
    EXPECT_TRUE(w.Panel_select->isVisible());
    EXPECT_EQ(w.Label_select->text(), u"wybierz"_s);
    ExpectWholeTexts(w);
    QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);
    // Tag 10 tells the caller that a row was chosen, and return_id says which one.
    EXPECT_EQ(w.Tag, 10);
    EXPECT_EQ(w.return_id, id);
}

TEST_F(AssetRegister, DetailTabsLoadWhenShownWhileTheKeywordIndexFollowsEveryRow)
{
    const int press = object(u"Prasa"_s);
    const int drill = object(u"Wiertarka"_s);
    insert(u"insert into maszyny_ap (id_m, nazwa) values (:m, 'Silnik')"_s, {press});
    const int keyword = addDict(8, u"Hydraulika"_s);
    insert(u"insert into maszyny_i (idm, ids) values (:m, :s)"_s, {press, keyword});

    ShownAssetRegister r;
    // Both lambdas count the rows at the moment of the call, so the same expression can be
    // compared before and after a move.
    const auto keywords = [&] { return r.w.IndexC.DSA->FDS->rowCount(); };
    const auto apparatus = [&] { return r.w.ADV.DSA->FDS->rowCount(); };
    r.list().LocateId(1, press);
    // No tab has been opened yet; the keyword index is read on every change of row.
    EXPECT_EQ(keywords(), 1);
    r.list().LocateId(1, drill);
    EXPECT_EQ(keywords(), 0);

    r.list().LocateId(1, press);
    r.w.PGC->setCurrentIndex(TASSET_Form::TabApparatus);
    EXPECT_EQ(apparatus(), 1);
    // Browsing leaves the tab as it was read; the navigation buttons read it again.
    r.list().LocateId(1, drill);
    EXPECT_EQ(apparatus(), 1);
    QTest::mouseClick(r.w.DV.dbnav1, Qt::LeftButton);
    // Which row the button lands on is not assumed; the expected count follows from the row that
    // is current afterwards.
    EXPECT_EQ(apparatus(), r.list().ID(1) == press ? 1 : 0);
    EXPECT_EQ(r.w.viewEVH->GetDataset().active(), true);
}

TEST_F(AssetRegister, TheMoreMenuOpensTheTypeRegisterOnTheObjectsType)
{
    const int press = addType(u"Prasa"_s);
    object(u"Prasa 1"_s, 0, {{u"id_t"_s, press}});
    ShownAssetRegister r;
    // No record has this id, so a type register that never opens fails the last check.
    int opened = -1;
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        const QStringList captions = MenuCaptions(menu);
        EXPECT_EQ(captions.first(), u"Definicje typów wypozaśenia"_s);
        EXPECT_TRUE(captions.contains(u"Procedury postępowania"_s));
        // Nested, because the type register opens from the menu click and its handler must be
        // waiting by then.
        ModalDriver::whenModal<TASSET_TYP>([&](TASSET_TYP* t) {
            opened = t->fid;
            t->reject();
        });
        ClickMenuItem(menu, captions.first());
    });
    r.w.DV.OnActionEvent(dvaMore);
    EXPECT_EQ(opened, press);
}

TEST_F(AssetRegister, ARowToFindThatTheFiltersHideIsWarnedOfAndStaysSearchable)
{
    object(u"Prasa"_s);
    const int scrapped = object(u"Złom"_s, 5);
    TASSET_Form w;
    w.find_id = scrapped;
    w.FormBuild();
    QString warned;
    // Registered before show, since the warning comes up while the window loads.
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        warned = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(warned.startsWith(u"Szukany ( dodany lub modyfikowany ) rekord nie został odnaleziony"_s))
        << qPrintable(warned);
    // The id that was not found is handed to the one-record search, which is why its button is
    // enabled.
    EXPECT_EQ(w.DV.fsf_id, scrapped);
    EXPECT_TRUE(w.DV.ffb_button_sf1r->isEnabled());
    w.close();
}

TEST_F(AssetRegister, TheLauncherOpensTheRegisterBuiltAndLoaded)
{
    object(u"Prasa"_s);
    bool shown = false;
    // The launcher owns the window and returns only after it is closed, so the checks run inside
    // the handler, and close() lets Asset() return.
    ModalDriver::whenModal<TASSET_Form>([&](TASSET_Form* w) {
        shown = true;
        EXPECT_FALSE(w->Panel_select->isVisible());
        EXPECT_TRUE(w->DV.fbutton_action_add->isEnabled());
        EXPECT_EQ(w->DV.DSA->FDS->rowCount(), 1);
        w->close();
    });
    orvo_wf->W.Asset.Asset();
    // Without this flag the test would pass even if no window had opened and none of the checks
    // had run.
    EXPECT_TRUE(shown);
}
