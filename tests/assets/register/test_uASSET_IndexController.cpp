// The machine links controller on a plain panel, in its three modes: links
// added through the multi-pick picker once each, removed without the object,
// the filter button, and what the database refuses.

#include "AssetCompanionFixture.h"
#include "MessageRecorder.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "register/uASSET_Form_GET.h"
#include "register/uASSET_IndexController.h"

#include <QDialog>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// The tests store link rows under this id, and under kMaster + 1 when they need a second master
// whose links must not appear.
constexpr int kMaster = 7;

struct LinkTable {
    int mode;
    const char* table;
    const char* master;
};
// Tests pick a row by index and hand its mode to Owner. The cancel test pairs
// TAssetIndexController::Tools with kTables[0], so the Tools table has to stay first.
constexpr LinkTable kTables[] = {{0, "tools_l", "idn"}, {1, "czesci_lm", "idc"}, {2, "zasoby_lm", "idz"}};

// A register's panel with the controller on it and, unless left out, the
// register's object filter.
class Owner : public QDialog {
public:
    // Without a filter the member keeps its nullptr initializer, and that null pointer is what the
    // controller receives as multifiltr.
    Owner(int mode, bool withFilter = true)
    {
        resize(600, 200);
        base = new Panel(this);
        SetAlign(base, alClient);
        if (withFilter) {
            filter = new TMultiFiltr(this);
            SetAlign(filter, alTop);
        }
        // Mode, panel, filter and callback are all in place before Fire() is called. A field set
        // later would not be there for whatever Fire() builds from it.
        c.mode = mode;
        c.panel_baza = base;
        c.multifiltr = filter;
        // The lambda holds this Owner's address and counts the calls, so a test can tell one
        // notification from none or several.
        c.OnFilter = [this](QObject*) { ++filtered; };
        c.Fire();
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }

    // Modes other than Tools and Parts fall through to GetDataZasoby, so a new mode needs its own
    // case here.
    void load(int master)
    {
        switch (c.mode) {
        case TAssetIndexController::Tools:
            c.GetDataTool(master);
            break;
        case TAssetIndexController::Parts:
            c.GetDataParts(master);
            break;
        default:
            c.GetDataZasoby(master);
            break;
        }
    }

    // Reads the names through the grid's model, top to bottom, finding the column by its field
    // name. Comparisons with the result therefore check row order as well as content.
    QStringList shown() const
    {
        QStringList names;
        const TKXDBGrid* g = c.XDBGrid_indeks;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            names << g->model()->index(r, g->findColumn(u"nazwa"_s)).data().toString();
        return names;
    }

    Panel* base;
    TMultiFiltr* filter = nullptr;
    // As a member, the controller is destroyed before the QDialog base deletes its child widgets,
    // so the panel and filter still exist while it goes.
    TAssetIndexController c;
    int filtered = 0;
};

// Picks these objects in the multi-pick picker with a double click each, runs
// `meanwhile`, then closes it with OK (or Cancel).
void pickInPicker(QList<int> ids, std::function<void()> meanwhile = {}, bool ok = true)
{
    // This only arms the driver; the picker opens later, on the caller's click. The lambda copies
    // ids, meanwhile and ok because the parameters are gone by then. Whatever meanwhile itself
    // captures by reference must live until that click.
    ModalDriver::whenModal<TASSET_Form_GET>([=](TASSET_Form_GET* w) {
        ExpectWholeTexts(*w);
        EXPECT_TRUE(w->SGI->isVisible());
        EXPECT_EQ(w->Label_select->text(), u"Klikając w tabelę utwórz listę "_s);
        TKXDBGrid* g = w->DV.dbgrid;
        for (const int id : ids) {
            // LocateId moves the current row, and the cell rectangle below is computed from that
            // row. The rectangle is in viewport coordinates, hence the mouse events go to the
            // viewport.
            ASSERT_TRUE(w->DV.DSA->LocateId(1, id)) << id;
            const QRect cell =
                g->visualRect(g->model()->index(g->currentIndex().row(), g->findColumn(u"nazwa"_s)));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // Runs after the picks and before the closing click, so rows it writes are already in the
        // database when the picks are accepted. The empty default tests false and is skipped.
        if (meanwhile) meanwhile();
        QTest::mouseClick(ok ? w->XiButton_ok : w->XiButton_close, Qt::LeftButton);
    });
}

// Gives each test three machines in use. Their names ascend alphabetically in the order they are
// added, and the expected id lists rely on the ids ascending the same way.
class LinksController : public AssetCompanion {
protected:
    void SetUp() override
    {
        AssetCompanion::SetUp();
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}, {u"status"_s, 0}});
        lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}, {u"status"_s, 0}});
        drill = addMachine({{u"nazwa"_s, u"Wiertarka"_s}, {u"symbol"_s, u"W1"_s}, {u"status"_s, 0}});
    }

    // Links made by another workstation, on a connection of its own.
    void link(const LinkTable& lt, int idm, int master = kMaster)
    {
        // SQL cannot bind table or column names, so these go into the text while the values are
        // bound. Mode 1 gives "insert into czesci_lm (idm, idc) values (:idm, :m)".
        insert(u"insert into %1 (idm, %2) values (:idm, :m)"_s.arg(QLatin1String(lt.table),
                                                                   QLatin1String(lt.master)),
               {idm, master});
    }
    // The objects linked to master, by id; each as often as it is linked.
    QStringList linked(const LinkTable& lt, int master = kMaster)
    {
        // The first arg() call fills %1 and %2 together and the second fills %3, for example
        // "where idc = 7". A duplicate link would come back as a repeated id, which is how the
        // tests notice one.
        return TempDatabase::rows(t.db(), u"select idm from %1 where %2 = %3 order by idm"_s
                                              .arg(QLatin1String(lt.table), QLatin1String(lt.master))
                                              .arg(master));
    }

    int press = 0, lathe = 0, drill = 0;
};

} // namespace

TEST_F(LinksController, PickedObjectsAreLinkedOnceEachInEveryMode)
{
    // Each mode writes to its own link table, so the links of one round do not show in the next.
    for (const LinkTable& lt : kTables) {
        SCOPED_TRACE(lt.table);
        link(lt, press);
        link(lt, press, kMaster + 1); // another master's link stays out of view
        Owner o(lt.mode);
        ExpectWholeTexts(o);
        o.load(kMaster);
        EXPECT_EQ(o.shown(), QStringList{u"Prasa"_s});

        MessageRecorder messages;
        // The known link is picked again; the drill is linked by another
        // workstation while the picker is open.
        pickInPicker({press, lathe, drill}, [&] { link(lt, drill); });
        QTest::mouseClick(o.c.f_button_edit, Qt::LeftButton);
        // idx counts what was picked, not what was new: press was linked before and drill
        // meanwhile, so of the three picks lathe alone still needed a row.
        EXPECT_EQ(o.c.idx, 3);
        EXPECT_EQ(linked(lt),
                  (QStringList{QString::number(press), QString::number(lathe), QString::number(drill)}));
        EXPECT_EQ(o.shown(), (QStringList{u"Prasa"_s, u"Tokarka"_s, u"Wiertarka"_s}));
        // The text after << is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(messages.shown.empty()) << qPrintable(messages.shown.front().second);
    }
}

TEST_F(LinksController, APickerClosedWithCancelLinksNothing)
{
    Owner o(TAssetIndexController::Tools);
    o.load(kMaster);
    // The object is really double-clicked before Cancel, so the empty table below shows that a
    // pick by itself writes nothing.
    pickInPicker({press}, {}, false);
    QTest::mouseClick(o.c.f_button_edit, Qt::LeftButton);
    EXPECT_TRUE(linked(kTables[0]).isEmpty());
    EXPECT_TRUE(o.shown().isEmpty());
}

TEST_F(LinksController, RemovingTheLastLinkKeepsTheObjectAndDisablesDeleteAndFilter)
{
    const LinkTable& lt = kTables[2];
    link(lt, lathe);
    Owner o(lt.mode);
    o.load(kMaster);
    ASSERT_EQ(o.shown(), QStringList{u"Tokarka"_s});
    EXPECT_TRUE(o.c.f_button_del->isEnabled());
    EXPECT_TRUE(o.c.f_button_mf->isEnabled());

    QTest::mouseClick(o.c.f_button_del, Qt::LeftButton);
    EXPECT_TRUE(linked(lt).isEmpty());
    // The link is gone, but the machine's own row must still be counted once.
    EXPECT_EQ(number(u"select count(*) from maszyny where id = %1"_s.arg(lathe)), 1);
    EXPECT_TRUE(o.shown().isEmpty());
    EXPECT_FALSE(o.c.f_button_del->isEnabled());
    EXPECT_FALSE(o.c.f_button_mf->isEnabled());
}

TEST_F(LinksController, TheFilterButtonPutsTheSelectedObjectIntoTheOwnersFilter)
{
    const LinkTable& lt = kTables[1];
    link(lt, press);
    link(lt, drill);
    Owner o(lt.mode);
    o.load(kMaster);
    // Drill is made current explicitly, so the filter has to follow the selection and cannot pass
    // by taking the other linked object, press.
    o.c.DSA->LocateId(1, drill);
    QTest::mouseClick(o.c.f_button_mf, Qt::LeftButton);
    EXPECT_EQ(o.filter->idd, drill);
    // The filter text is built from name and symbol, here Wiertarka and W1.
    EXPECT_EQ(o.filter->filtr_txt(), u"Wiertarka [W1]"_s);
    EXPECT_EQ(o.filtered, 1);

    Owner bare(lt.mode, false);
    EXPECT_EQ(bare.c.f_button_mf, nullptr) << "no filter button without the owner's filter";
}

TEST_F(LinksController, AWriteTheDatabaseRefusesIsToldWithItsReasonAndTheListShowsWhatIsStored)
{
    const LinkTable& lt = kTables[0];
    // This link has to exist before the trigger is created, because the trigger refuses inserting
    // press.
    link(lt, press);
    // On a delete new.idm is null, so coalesce falls back to old.idm. Press is thus refused on
    // insert and delete, drill on insert, and lathe passes. The terminator is switched to ^
    // because the trigger body contains semicolons.
    script(u"create exception e_link 'powiązanie zablokowane';\nset term ^;\n"
           u"create trigger tools_l_lock for tools_l before insert or delete as\n"
           u"begin if (coalesce(new.idm, old.idm) = "_s +
           QString::number(press) + u" or new.idm = "_s + QString::number(drill) +
           u") then exception e_link; end^\nset term ;^"_s);
    Owner o(lt.mode);
    o.load(kMaster);

    MessageRecorder messages;
    QTest::mouseClick(o.c.f_button_del, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Nie usunięto powiązania z obiektem <b>Prasa</b>"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"powiązanie zablokowane"_s));
    EXPECT_EQ(o.shown(), QStringList{u"Prasa"_s});

    // Cleared so that the count below covers the picker's messages alone.
    messages.shown.clear();
    pickInPicker({lathe, drill});
    QTest::mouseClick(o.c.f_button_edit, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"<b>[W1] Wiertarka</b>"_s))
        << qPrintable(messages.shown[0].second);
    // Lathe was accepted and drill refused: the refusal does not take back the link that
    // succeeded, and the list matches the table.
    EXPECT_EQ(o.shown(), (QStringList{u"Prasa"_s, u"Tokarka"_s}));
}

TEST_F(LinksController, TheListTakesAtMostItsSlotsFromAPickList)
{
    StringGrid sg;
    sg.SetColCount(4);
    // Two rows more than the list has slots. Row r carries id 1000 + r in column 1, except row 3,
    // which carries 0.
    sg.SetRowCount(TAssetIndexController::Slots + 2);
    for (int r = 0; r < sg.RowCount(); ++r)
        sg.SetInts(1, r, r == 3 ? 0 : 1000 + r);
    TAssetIndexController c;
    c.SgToList(sg);
    EXPECT_EQ(c.idx, TAssetIndexController::Slots - 1);
    EXPECT_TRUE(c.list_not_empty);
    // The last id kept is that of row Slots - 1; rows Slots and Slots + 1 are left out.
    EXPECT_EQ(c.list.back().id, 1000 + TAssetIndexController::Slots - 1);
}
