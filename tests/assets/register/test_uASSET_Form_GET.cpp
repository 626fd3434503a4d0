// The asset picker on a real database: the list and its filters, the object
// to find, the single choice through the launcher, the multi-pick list and
// the settings kept between openings.

#include "AssetCompanionFixture.h"
#include "MessageRecorder.h"
#include "core/uKVX_CORE_config.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "register/uASSET_Form_GET.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// The trailing space is part of the section name; without it the lookups below would go to a
// different section.
const QString kSection = u"assetformget "_s;

// A list entry chosen as the user does.
void choose(QComboBox* combo, int i)
{
    combo->setCurrentIndex(i);
    // setCurrentIndex emits currentIndexChanged but not activated, which Qt keeps for a choice
    // made by the user, so it is sent by hand.
    emit combo->activated(i);
}

// The picker as its callers build it: single choice, or multi-pick with its
// pick list shown; opened on the screen.
class ShownPicker {
public:
    // The mode, the label and the id to find must be set before FormBuild. In multi-pick the
    // caller also shows the pick list, which otherwise stays hidden.
    explicit ShownPicker(int find_id = 0, bool multi = false)
    {
        w.select_mode = true;
        w.select_label = u"wybierz"_s;
        w.find_id = find_id;
        if (multi) {
            w.special_select_mode = true;
            w.SGI->show();
        }
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~ShownPicker()
    {
        // A test that chose a row or pressed OK has already closed the window.
        if (w.isVisible()) w.reject();
    }

    // Returned as a set, because the tests using it ask which objects pass the filters and not in
    // what order.
    QSet<int> listed()
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        QSet<int> ids;
        for (int r = 0; r < ds.rowCount(); ++r)
            ids << ds.value(r, ds.fieldIndex(u"ID"_s)).toInt();
        return ids;
    }

    // A double click on the object's name, as the user chooses a row.
    void choose(int id)
    {
        // A fatal failure leaves only this method; the test itself goes on without the pick.
        ASSERT_TRUE(w.DV.DSA->LocateId(1, id)) << id;
        TKXDBGrid* g = w.DV.dbgrid;
        const QModelIndex cell = g->model()->index(g->currentIndex().row(), g->findColumn(u"nazwa"_s));
        // A cell scrolled out of view has its rectangle outside the viewport, and the clicks would
        // miss it.
        g->scrollTo(cell);
        const QPoint at = g->visualRect(cell).center();
        // A user's double click starts with a single one. Both go to the viewport, because
        // visualRect gives viewport coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }

    // The ids of the pick list's rows in use, top down.
    QList<int> picked()
    {
        QList<int> ids;
        // spm_idx is the index of the last row in use, not a count: two picks give 1 and rows 0
        // and 1 are read, while an empty list gives -1 and the loop does not run.
        for (int r = 0; r <= w.spm_idx; ++r)
            ids << w.SGI->Ints(1, r);
        return ids;
    }

    void removePick(int row)
    {
        // A click in column 3 removes the pick of that row. The row is not scrolled to, so it must
        // be in view.
        const QRect cell = w.SGI->visualRect(w.SGI->model()->index(row, 3));
        QTest::mouseClick(w.SGI->viewport(), Qt::LeftButton, {}, cell.center());
    }

    TASSET_Form_GET w;
};

// Four objects shared by the tests: three in use, of which only press has a type, iot and a photo
// id, and one with status 2 that the opening filter hides.
class AssetPicker : public AssetCompanion {
protected:
    void SetUp() override
    {
        AssetCompanion::SetUp();
        type = addType(u"Prasy"_s);
        press = addMachine({{u"nazwa"_s, u"Prasa"_s},
                            {u"symbol"_s, u"P1"_s},
                            {u"status"_s, 0},
                            {u"id_t"_s, type},
                            {u"iot"_s, 1},
                            {u"fid1"_s, 77}});
        lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}, {u"status"_s, 0}});
        drill = addMachine({{u"nazwa"_s, u"Wiertarka"_s}, {u"symbol"_s, u"W1"_s}, {u"status"_s, 0}});
        scrapped = addMachine({{u"nazwa"_s, u"Stara prasa"_s}, {u"symbol"_s, u"S1"_s}, {u"status"_s, 2}});
    }

    int type = 0, press = 0, lathe = 0, drill = 0, scrapped = 0;
};

} // namespace

TEST_F(AssetPicker, ListsWhatTheFiltersLetThroughWithoutTheTemporaryLocation)
{
    // Created before the picker, so that messages raised while it opens are caught too.
    MessageRecorder messages;
    ShownPicker p;
    ExpectWholeTexts(p.w);
    EXPECT_EQ(p.w.Label_select->text(), u"wybierz"_s);
    EXPECT_TRUE(p.w.Panel_select->isVisible());
    EXPECT_FALSE(p.w.SGI->isVisible()) << "the pick list is the multi-pick caller's";
    EXPECT_EQ(p.w.DV.fpanel_top, nullptr) << "no tool bar: nothing to add, edit or print";
    // The picker's list reads no temporary location: its column stays empty.
    TKXDBGrid* g = p.w.DV.dbgrid;
    const int tl = g->findColumn(u"tlname"_s);
    // Makes sure the column exists, so that the empty text below means an unread location and not
    // a missing column.
    ASSERT_GE(tl, 0);
    EXPECT_EQ(g->model()->index(0, tl).data().toString(), QString());
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << qPrintable(messages.shown.front().second);

    TKVXC_Filtry& fc = *p.w.fc;
    // The cases build on one another in a single window: once all statuses are chosen they stay
    // chosen, so the later filters narrow the full list of four.
    const struct {
        const char* what;
        std::function<void()> set;
        QSet<int> expected;
    } cases[] = {
        {"opens on the objects in use", [] {}, {press, lathe, drill}},
        {"all statuses", [&] { choose(fc.ob[1].combo, 0); }, {press, lathe, drill, scrapped}},
        {"networked only", [&] { QTest::mouseClick(fc.ob[10].cb, Qt::LeftButton); }, {press}},
        {"by type",
         [&] {
             // The second click unticks the network box, leaving the type as the only narrowing
             // filter.
             QTest::mouseClick(fc.ob[10].cb, Qt::LeftButton);
             fc.ob[2].mf->set_filtr(u"Prasy"_s, type);
             // The filter was set from code, so the change is reported by hand to have the list
             // read with it.
             fc.OnChange(nullptr);
         },
         {press}},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(p.listed(), c.expected) << c.what;
    }
}

TEST_F(AssetPicker, AnObjectTheFiltersHideIsNotFoundWithAWarningAndStaysSearchable)
{
    QString warning;
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        warning = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    ShownPicker p(scrapped);
    // Waits with the event loop running, as the warning may come after the constructor has
    // returned.
    QTRY_VERIFY(!warning.isEmpty());
    EXPECT_TRUE(warning.startsWith(u"Szukany ( dodany lub modyfikowany ) rekord nie został odnaleziony."_s))
        << qPrintable(warning);
    EXPECT_FALSE(p.listed().contains(scrapped));
    EXPECT_NE(p.w.DV.DSA->ID(1), scrapped);
    EXPECT_TRUE(p.w.DV.ffb_button_sf1r->isEnabled()) << "the one-record button leads to it";
}

TEST_F(AssetPicker, TheLauncherReturnsNameAndSymbolOnOkAndLeavesTheRecordOnCancel)
{
    // A result from an earlier choice is planted here, so that a cancel overwriting it would be
    // noticed.
    orvo_wf->RV.rid = 5;
    orvo_wf->RV.rname = u"poprzedni"_s;
    ModalDriver::whenModal<TASSET_Form_GET>([&](TASSET_Form_GET* w) {
        EXPECT_EQ(w->DV.DSA->ID(1), lathe) << "opens on the object to find";
        QTest::mouseClick(w->XiButton_close, Qt::LeftButton);
    });
    EXPECT_FALSE(orvo_wf->W.Asset.Asset_get(lathe));
    EXPECT_EQ(orvo_wf->RV.rid, 5);
    EXPECT_EQ(orvo_wf->RV.rname, u"poprzedni"_s);

    ModalDriver::whenModal<TASSET_Form_GET>([&](TASSET_Form_GET* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->Label_select->text(), u"wybierz"_s);
        // Moves away from the row the picker opened on, so the result must come from the current
        // row and not from the id passed in.
        w->DV.DSA->LocateId(1, press);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(orvo_wf->W.Asset.Asset_get(lathe));
    EXPECT_EQ(orvo_wf->RV.rid, press);
    // The launcher's name is the object's name followed by its symbol in brackets.
    EXPECT_EQ(orvo_wf->RV.rname, u"Prasa [ P1 ]"_s);
}

TEST_F(AssetPicker, ADoubleClickChoosesTheRowInSingleChoice)
{
    ShownPicker p;
    p.choose(drill);
    EXPECT_EQ(p.w.Tag, 10);
    EXPECT_EQ(p.w.return_id, drill);
    EXPECT_EQ(p.w.return_name, u"Wiertarka [ W1 ]"_s);
}

TEST_F(AssetPicker, MultiPickKeepsEachObjectOnceAndRefillsAFreedRowAtTheEnd)
{
    ShownPicker p(0, true);
    ExpectWholeTexts(p.w);
    EXPECT_EQ(p.w.spm_idx, -1);
    p.choose(press);
    p.choose(lathe);
    // The repeated pick must leave the list as it is, without a second row.
    p.choose(press);
    EXPECT_EQ(p.picked(), (QList<int>{press, lathe}));
    // The pick list puts the symbol first, unlike the returned name, which ends with it.
    EXPECT_EQ(p.w.SGI->Cell(2, 0), u"[P1] Prasa"_s);
    EXPECT_TRUE(p.w.isVisible()) << "a pick does not close the window";

    p.removePick(0);
    // The rows below a removed one move up, so the ones in use stay together from row 0.
    EXPECT_EQ(p.picked(), (QList<int>{lathe}));
    p.choose(drill);
    p.choose(press);
    EXPECT_EQ(p.picked(), (QList<int>{lathe, drill, press}));
    // The row freed by the removal was used again; an added one would make four.
    EXPECT_EQ(p.w.SGI->RowCount(), 3);
    QTest::mouseClick(p.w.XiButton_ok, Qt::LeftButton);
    EXPECT_EQ(p.w.Tag, 10);
}

TEST_F(AssetPicker, MultiPickRefusesTheObjectPastOneHundredAndOne)
{
    // Adds a hundred objects with status 0. With the three in use from SetUp the list has 103
    // rows; the scrapped one stays hidden.
    script(u"set term ^;\nexecute block as declare i integer = 0; begin\n"
           u"while (i < 100) do begin insert into maszyny (nazwa, symbol, status) values ('Obiekt ' || :i, "
           u"'O' || :i, 0); i = i + 1; end end^\nset term ;^"_s);
    ShownPicker p(0, true);
    fb::DataSet& ds = *p.w.DV.DSA->FDS;
    ASSERT_EQ(ds.rowCount(), 103);
    // The ids are copied first, so the picks go by a fixed list while the current row moves.
    QList<int> ids;
    for (int r = 0; r < ds.rowCount(); ++r)
        ids << ds.value(r, ds.fieldIndex(u"ID"_s)).toInt();
    MessageRecorder messages;
    // Picks ids[0] to ids[100], which fills the list; ids[101] is the first one too many.
    for (int i = 0; i < TASSET_Form_GET::MaxPicks; ++i)
        p.choose(ids[i]);
    EXPECT_TRUE(messages.shown.empty());
    p.choose(ids[101]);
    // The last row in use is still 100, which makes 101 picks, so the refused object took no row.
    EXPECT_EQ(p.w.spm_idx, 100);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].second,
        u"Na liście może być najwyżej <b>101</b> obiektów.<br>Usuń z niej obiekt, zanim dodasz następny."_s);
    // Room made, the next one is taken.
    p.removePick(0);
    p.choose(ids[101]);
    EXPECT_EQ(p.picked().size(), TASSET_Form_GET::MaxPicks);
    // The object refused before goes to the end, into the row freed by the removal.
    EXPECT_EQ(p.picked().back(), ids[101]);
}

TEST_F(AssetPicker, ThePhotoIdsFollowTheRowOnceItSettles)
{
    ShownPicker p(press);
    // Polled, because the photo ids are read some time after the row becomes current.
    QTRY_COMPARE(p.w.fotos.fid[0], 77);
    p.w.DV.DSA->LocateId(1, lathe);
    // The lathe was added without a photo id, so a 77 left over from the press would show here.
    QTRY_COMPARE(p.w.fotos.fid[0], 0);
}

TEST_F(AssetPicker, OrderLayoutAndSavedFiltersSurviveAReopen)
{
    QString order;
    {
        ShownPicker p;
        p.w.DV.dbgrid->setOrderFields(u"NAZWA DESC"_s);
        // The order is read back in the grid's own form, which is what the settings file is
        // compared with.
        order = p.w.DV.dbgrid->OrderFields();
        p.w.fc->ob[2].mf->set_filtr(u"Prasy"_s, type);
        // Set to a value other than the one it opens with, so that the reopened picker shows it
        // was dropped.
        choose(p.w.fc->ob[7].combo, 2); // not kept
        p.w.reject();
    }
    ASSERT_FALSE(order.isEmpty());
    IniFile* ini = KVX->CFG->A.AppLIniFile.get();
    EXPECT_EQ(ini->readString(kSection, u"order"_s, QString()), order);
    // The picker must not write its order into the section of the full register.
    EXPECT_EQ(ini->readString(u"asset_frm"_s, u"order"_s, QString()), QString()) << "the register's own";

    ShownPicker again;
    EXPECT_EQ(again.w.DV.dbgrid->OrderFields(), order);
    EXPECT_EQ(again.w.fc->ob[2].mf->idd, type);
    EXPECT_EQ(again.w.fc->ob[7].combo->currentIndex(), 0);
    // Only the press has the restored type, so the filter is not just shown but applied to the
    // first load.
    EXPECT_EQ(again.listed(), (QSet<int>{press}));
}
