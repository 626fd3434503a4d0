/*
 * Tests TKVXC_DataView and TKVXC_DataViewSimple by using a list window as a person would:
 * clicking, typing and answering dialogs over a small temporary table. The view turns a control
 * into an action number and hands it to OnActionEvent; ListWindow records the number and, while
 * answering is on, does the work by reloading, deleting, changing markers or searching. The
 * fixture replaces the shared database and settings file for each test and puts them back
 * afterwards. Filtering and delayed row actions run from timers, so those tests wait for a
 * condition instead of checking at once.
 */
#include "FbDataSet.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/uKVX_D_Windows.h"
#include "exports/uKVXC_Export_Form.h"
#include "lists/DataNavigator.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "util/IniFile.h"
#include "util/uKVXL_ean.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The values are picked to tell cases apart: name order is 1, 3, 5, 2, 4 and differs from id
// order, rows 2 and 5 start marked, and stan has 11 and -1 outside the 0 to 10 that the colour
// test fills.
const QString kTable = uR"(
create table t_lista (id integer not null primary key, m smallint default 0 not null, nazwa varchar(40),
  kod varchar(20), stan integer);
insert into t_lista values (1, 0, 'Pompa wirowa', 'P-01', 0);
insert into t_lista values (2, 1, 'Silnik', 'S-02', 1);
insert into t_lista values (3, 0, 'Pompa zębata', 'P-03', 3);
insert into t_lista values (4, 0, 'Zawór', 'Z-04', 11);
insert into t_lista values (5, 1, 'Przekładnia', 'X-05', -1);
)"_s;

// Types into an edit one key after the other, as a user does.
void type(QLineEdit* e, const QString& text)
{
    QTest::keyClicks(e, text);
}

// The first click of a double-click selects the cell, as a user's does.
void doubleClick(QAbstractItemView* v, const QPoint& at)
{
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
}

bool waitFor(const std::function<bool()>& condition)
{
    // Keeps processing events, so timers can fire, and returns as soon as the condition holds;
    // false means that five seconds passed without it.
    return QTest::qWaitFor(condition, 5000);
}

const QString kSection = u"lista_test"_s;

// A register window as module windows build one: its panel, column model and
// list view, and its side of the contract (reload, markers, delete, searches).
class ListWindow : public QWidget {
public:
    // Builds the window in a fixed order: default settings, the test's own changes, makeView, the
    // first load, and only then showing it.
    explicit ListWindow(const std::function<void(TKVXC_DataView&)>& setup = {})
    {
        resize(900, 500);
        base = new Panel(this);
        SetAlign(base, alClient);
        model.Q_table = u"t_lista"_s;
        model.Q_alias = u"x"_s;
        model.DefaultSortField = u"NAZWA"_s;
        model.AddGridMenuColumn();
        model.AddInteger(u"M"_s, u"M"_s, u"S"_s, 20);
        model.AddString(u"NAZWA"_s, u"Nazwa"_s, u"SLFPX"_s, 200, 0, 0);
        model.AddString(u"KOD"_s, u"Kod"_s, u"SLF"_s, 80, 0, 0);
        model.AddInteger(u"STAN"_s, u"Stan"_s, u"SF"_s, 60);
        view.cfg.base_panel = base;
        view.cfg.DataO = &model;
        view.cfg.ini_section = kSection;
        view.cfg.use_column_m = true;
        view.cfg.show_button_clone = true;
        view.cfg.show_button_popup = true;
        view.cfg.show_button_print = true;
        view.cfg.show_button_barcode = true;
        view.cfg.show_button_ID = true;
        // The number is recorded before it is answered, so a test sees the action even when
        // answering leads to a dialog or a reload.
        view.OnActionEvent = [this](int nr) {
            actions.push_back(nr);
            if (answering) answer(nr);
        };
        // Runs after the defaults, so a test can override them, and before makeView, which decides
        // from cfg which parts exist. Changing such a setting later would come too late.
        if (setup) setup(view);
        view.makeView();
        tool = new Panel(this);
        tool->move(700, 0);
        view.AddMiniTool(tool);
        reload();
        show();
        // Clicks are aimed at cell rectangles and visible controls, so the window has to be really
        // on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        ExpectWholeTexts(*this);
    }

    // Loading the list: the order every window keeps.
    void reload(int locate = 0, bool scroll_after = true)
    {
        TKVXC_DSA& dsa = *view.DSA;
        dsa.tpomiar_start(1);
        fb::DataSet* ds = dsa.FDS;
        ds->close();
        // The always true condition lets the marker text be added behind it, whether or not it is
        // empty.
        QString sql = u"select x.* from t_lista x where 1=1 "_s;
        // One-record mode replaces the marker condition, so a found record is shown even if the
        // MARK setting would hide it.
        sql += view.id_1r_mode ? u" and x.id = :id1"_s : view.MAsStr(u"x"_s);
        ds->setSelectSql(sql);
        // The parameter exists only in the one-record statement, so it is set only then.
        if (view.id_1r_mode) ds->setParam(u"id1"_s, view.id_1r);
        // Opening, sorting and counting take place between Disable and Enable, so the rest of the
        // window does not follow half-finished states. Each Disable needs its Enable.
        dsa.Disable(1);
        model.CreateCalc_Open_Format(ds);
        view.LSort();
        view.LabelCount();
        dsa.Enable(1, scroll_after);
        // Done after Enable, when the rows are loaded and sorted. Zero means that no particular
        // row is asked for; any other id is also remembered for the find box's buttons.
        if (locate != 0) {
            view.SetSFID(locate);
            view.LocateId(locate);
        }
    }

    void answer(int nr)
    {
        TKVXC_DSA& dsa = *view.DSA;
        switch (nr) {
        case dvaReload:
        case dvaRefresh:
            reload();
            break;
        case dvaDelete:
            // The list is loaded again only if the deletion reports success.
            if (dsa.RecordDelete(1, u"NAZWA"_s)) reload();
            break;
        case dvaMarkerReset:
            // The marker calls enclose the reload: the first changes the table, the reload reads
            // it, and the last one finishes the change on the fresh rows.
            dsa.MarkerReset_before(1, u"M"_s);
            reload();
            dsa.MarkerChange_end(1);
            break;
        case dvaMarkerToggle:
            dsa.MarkerChange_before(1, u"M"_s);
            reload();
            dsa.MarkerChange_end(1);
            break;
        case dvaBarCode:
            // Storing the result also shows that the search ran at all, since found is empty until
            // then.
            found = view.FindREan(model.Q_table);
            break;
        case dvaSearchId:
            found = view.FindRId(model.Q_table);
            break;
        default:
            break;
        }
    }

    fb::DataSet& ds() const { return *view.DSA->FDS; }
    int currentId() const { return view.DSA->ID(1); }
    QList<int> ids() const
    {
        QList<int> all;
        // Values are read by row number, so the current record does not move while the ids are
        // collected.
        const int id = ds().fieldIndex(u"ID"_s);
        for (int r = 0; r < ds().rowCount(); ++r)
            all << ds().value(r, id).toInt();
        return all;
    }
    // Gives -1 for an id that is not listed, which the deletion test relies on.
    int rowOf(int id) const { return int(ids().indexOf(id)); }

    template <class W = QAbstractButton> W* control(const QString& name) const
    {
        // A missing control fails the test with its name and gives null, so callers check the
        // pointer before using it.
        W* w = findChild<W*>(name);
        EXPECT_TRUE(w) << qPrintable(name);
        return w;
    }
    void click(const QString& name) const
    {
        if (auto* b = control(name)) QTest::mouseClick(b, Qt::LeftButton);
    }
    QPoint cellCenter(int id, const QString& field) const
    {
        TKXDBGrid* g = view.dbgrid;
        // The point is in the coordinates of the grid's viewport, which is why the mouse events
        // are sent there. An id that is not listed gives no usable point.
        return g->visualRect(g->model()->index(rowOf(id), g->findColumn(field))).center();
    }
    void clickCell(int id, const QString& field) const
    {
        QTest::mouseClick(view.dbgrid->viewport(), Qt::LeftButton, {}, cellCenter(id, field));
    }
    void doubleClickCell(int id, const QString& field) const
    {
        doubleClick(view.dbgrid, cellCenter(id, field));
    }

    Panel* base;
    Panel* tool;
    // The view keeps a pointer to the model, so the model is declared first and destroyed last.
    TKVXC_DataObject model;
    TKVXC_DataView view;
    std::vector<int> actions;
    // Switched off by tests that only want the action numbers, without dialogs and reloads.
    bool answering = true;
    std::optional<bool> found;
};

// Gives each test its own database and settings file, and keeps the shared objects it replaces in
// its members until TearDown.
class ListView : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), kTable);
        std::swap(KVX->DB->BaseDataBase, db);
        // The application's settings are put aside before the new object takes their place,
        // otherwise the assignment below would destroy them.
        savedSettings = std::move(KVX->CFG->A.AppLIniFile);
        // Write-through mode puts values on disk at once, so tests can check them through a second
        // IniFile on the same path.
        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(iniPath(), IniFile::Mode::WriteThrough);
        loggedIn = KVX->USR->CU.zalogowany;
    }

    void TearDown() override
    {
        KVX->USR->CU.zalogowany = loggedIn;
        // This destroys the test's settings object while its temporary directory still exists.
        KVX->CFG->A.AppLIniFile = std::move(savedSettings);
        std::swap(KVX->DB->BaseDataBase, db);
    }

    QString iniPath() const { return dir.path() + u"/LSets.ini"_s; }
    int stored(int id, const QString& field)
    {
        // Reads through the fixture's own connection rather than the view's, so it sees committed
        // values only. The field name is pasted into the text, so pass nothing but known column
        // names.
        return TempDatabase::firstValue(t.db(), u"select %1 from t_lista where id = %2"_s.arg(field).arg(id))
            .toInt();
    }

    TempDatabase t;
    std::unique_ptr<fb::Database> db = t.connectAgain(); // the main database while the test runs
    QTemporaryDir dir;
    std::unique_ptr<IniFile> savedSettings;
    bool loggedIn = false;
};

} // namespace

TEST_F(ListView, EveryControlRaisesItsActionNumber)
{
    ListWindow w;
    w.answering = false;
    // The find box starts closed, and its bar code and id buttons can only be clicked once it is
    // open.
    w.click(u"fbutton_findbox"_s);
    const struct {
        const char* control;
        // The mini tool bar's buttons share numbers with the main bar, such as 2 for both edit
        // buttons, so a window needs one answer for each action.
        int action;
    } cases[] = {
        {"fbutton_action_add", 1}, {"fbutton_action_edit", 2},     {"fbutton_action_clone", 3},
        {"popup_button", 4},       {"fbutton_action_delete", 5},   {"fbutton_action_print", 6},
        {"fbutton_mreset", 8},     {"fbutton_action_refresh", 10}, {"ffb_button_sf_barcode", 15},
        {"ffb_button_sf_id", 16},  {"mt_button_edit", 2},          {"mt_button_popup", 4},
        {"mt_button_print", 6},    {"fbutton_gridmenu", 17},
    };
    for (const auto& c : cases) {
        // Cleared before each click, so a control that raised two actions, or none, fails.
        w.actions.clear();
        w.click(QString::fromLatin1(c.control));
        EXPECT_EQ(w.actions, std::vector<int>{c.action}) << c.control;
    }

    w.actions.clear();
    w.doubleClickCell(3, u"NAZWA"_s);
    EXPECT_EQ(w.actions, std::vector<int>{dvaEdit});

    // "not" refreshes only while "MARK" is checked.
    w.actions.clear();
    w.click(u"fcheckbox_m_not"_s);
    EXPECT_TRUE(w.actions.empty());
    w.click(u"fcheckbox_m"_s);
    w.click(u"fcheckbox_m_not"_s);
    // Ticking "MARK" refreshes once and the next click on "not" once more, which gives two. The
    // first click on "not", made while "MARK" was off, raised nothing.
    EXPECT_EQ(w.actions, (std::vector<int>{dvaRefresh, dvaRefresh}));
}

TEST_F(ListView, EditAndCloneAreRefusedWhileNoRowIsVisible)
{
    ListWindow w;
    w.click(u"fbutton_findbox"_s);
    // No name or code contains this text, so the local filter hides all five rows although the
    // data set still has a query behind it.
    type(w.view.ffb_localfiltr_edit, u"qqq"_s);
    ASSERT_TRUE(waitFor([&] { return w.ds().rowCount() == 0; }));
    // Switched off only now, because an answered delete would act on the data set.
    w.answering = false;
    for (const char* name : {"fbutton_action_add", "fbutton_action_edit", "fbutton_action_clone",
                             "mt_button_edit", "fbutton_action_delete"})
        w.click(QString::fromLatin1(name));
    // Both edit buttons and the clone button raise nothing without a row, while adding needs no
    // row and delete is passed on for the window to handle.
    EXPECT_EQ(w.actions, (std::vector<int>{dvaAdd, dvaDelete}));
}

TEST_F(ListView, DoubleClickOnARowEditsOrSelectsByMode)
{
    const struct {
        const char* name;
        bool mode_select;
        bool no_tool_button;
        bool edit_enabled;
        std::vector<int> expected;
    } cases[] = {
        {"edit", false, false, true, {dvaEdit}},
        {"edit disabled", false, false, false, {}},
        {"select", true, false, true, {dvaSelect}},
        {"select, edit disabled", true, false, false, {dvaSelect}},
        {"no tool buttons", false, true, true, {dvaSelect}},
    };
    for (const auto& c : cases) {
        // A new window for each case, since these settings are read when the view is built.
        ListWindow w([&](TKVXC_DataView& v) {
            v.cfg.mode_select = c.mode_select;
            v.cfg.no_tool_button = c.no_tool_button;
        });
        w.answering = false;
        // Without tool buttons there is no edit button to disable, so the pointer is null in that
        // case.
        if (w.view.fbutton_action_edit) w.view.fbutton_action_edit->setEnabled(c.edit_enabled);
        // Any column but M will do, because a double-click on M toggles the marker instead.
        w.doubleClickCell(2, u"KOD"_s);
        EXPECT_EQ(w.actions, c.expected) << c.name;
        // The missing add button confirms that no_tool_button was in force; a double-click then
        // selects, as in select mode, even though mode_select is off.
        EXPECT_EQ(w.view.fbutton_action_add == nullptr, c.no_tool_button) << c.name;
    }
}

TEST_F(ListView, RightsApplyOnlyToALoggedInUser)
{
    const struct {
        bool logged_in;
        bool add, edit, del, print;
    } cases[] = {
        {true, true, false, true, false},
        {true, false, true, false, true},
        {false, true, true, true, true},
    };
    ListWindow w;
    for (const auto& c : cases) {
        KVX->USR->CU.zalogowany = c.logged_in;
        // The login flag is set first because login_change combines it with each right: with
        // nobody logged in, four granted rights still leave the buttons disabled.
        w.view.login_change(c.add, c.edit, c.del, c.print);
        const bool on = c.logged_in;
        const std::pair<QWidget*, bool> expected[] = {
            {w.view.fbutton_action_add, on && c.add},     {w.view.fbutton_action_edit, on && c.edit},
            {w.view.fbutton_action_clone, on && c.edit},  {w.view.fbutton_action_delete, on && c.del},
            {w.view.fbutton_action_print, on && c.print}, {w.view.mt_button_edit, on && c.edit},
            {w.view.mt_button_print, on && c.print},
        };
        for (const auto& [button, enabled] : expected)
            EXPECT_EQ(button->isEnabled(), enabled)
                << qPrintable(button->objectName()) << " logged in " << on;
    }

    // Without a tool bar the rights are not applied, not even to the mini tool bar.
    KVX->USR->CU.zalogowany = false;
    // With no tool bar, login_change must also cope with buttons that were never made.
    ListWindow bare([](TKVXC_DataView& v) { v.cfg.no_lool_bar = true; });
    EXPECT_EQ(bare.view.fpanel_top, nullptr);
    bare.view.login_change(false, false, false, false);
    EXPECT_TRUE(bare.view.mt_button_edit->isEnabled());
}

TEST_F(ListView, ReloadShowsTheTableSortedCountedAndLocated)
{
    ListWindow w;
    EXPECT_EQ(w.ids(), (QList<int>{1, 3, 5, 2, 4})); // by NAZWA
    EXPECT_TRUE(w.view.HTMLabel_count->miniHtml().contains(u"<b>5</b>"_s));
    w.reload(4);
    EXPECT_EQ(w.currentId(), 4);

    QString warning;
    // The handler copies the text out and presses the first button; the checks wait until the
    // dialog has closed.
    ModalDriver::whenModal<TKVX_D_DBOX>([&warning](TKVX_D_DBOX* box) {
        ExpectWholeTexts(*box);
        warning = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(w.view.LocateId(99));
    // Id 99 is not in the table, so the user is told with the configured text and the call returns
    // false.
    EXPECT_EQ(warning, w.view.cfg.no_record_txt);
    // Zero stands for no record: it counts as success and shows no message, for which no handler
    // is registered here.
    EXPECT_TRUE(w.view.LocateId(0));
}

TEST_F(ListView, MarkerToggleKeepsTheRowUnlessOnlyMarkedRowsAreListed)
{
    ListWindow w;
    // Makes row 3 current first, so the check below shows that it is still current after the
    // reload.
    w.clickCell(3, u"NAZWA"_s);
    w.doubleClickCell(3, u"M"_s);
    EXPECT_EQ(stored(3, u"m"_s), 1);
    EXPECT_EQ(w.currentId(), 3);
    EXPECT_EQ(w.ds().rowCount(), 5);

    w.click(u"fcheckbox_m"_s);
    // Row 3 has just been marked and rows 2 and 5 were from the start; in name order that gives 3,
    // 5, 2.
    EXPECT_EQ(w.ids(), (QList<int>{3, 5, 2}));
    w.clickCell(5, u"NAZWA"_s);
    w.doubleClickCell(5, u"M"_s);
    EXPECT_EQ(stored(5, u"m"_s), 0);
    // Row 5 has lost its marker, so it drops out of a list that shows marked rows only.
    EXPECT_EQ(w.ids(), (QList<int>{3, 2}));

    // The reset clears every row of the table, listed or not.
    w.click(u"fbutton_mreset"_s);
    EXPECT_EQ(TempDatabase::firstValue(t.db(), u"select count(*) from t_lista where m <> 0"_s).toInt(), 0);
    EXPECT_TRUE(w.ids().isEmpty());
    // With "MARK" still on, "not" turns the condition round, and after the reset all five rows are
    // unmarked.
    w.click(u"fcheckbox_m_not"_s);
    EXPECT_EQ(w.ds().rowCount(), 5);
    // One toggle for row 3 and one for row 5; the reset is an action of its own and is not
    // counted.
    EXPECT_EQ(std::count(w.actions.begin(), w.actions.end(), int(dvaMarkerToggle)), 2);
}

TEST_F(ListView, DeleteAsksAndReloads)
{
    ListWindow w;
    w.clickCell(4, u"NAZWA"_s);
    QString question;
    ModalDriver::whenModal<TKVX_D_DBOX>([&question](TKVX_D_DBOX* box) {
        question = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    w.click(u"fbutton_action_delete"_s);
    // The question names the record by the NAZWA field passed to RecordDelete, shown in bold.
    EXPECT_TRUE(question.contains(u"<b>Zawór</b>"_s)) << qPrintable(question);
    EXPECT_EQ(w.rowOf(4), -1);
    EXPECT_EQ(w.ds().rowCount(), 4);
}

TEST_F(ListView, FilterRunsOnceAfterTheLastLetterAndColoursTheEdit)
{
    ListWindow w;
    w.click(u"fbutton_findbox"_s);
    QLineEdit* edit = w.view.ffb_localfiltr_edit;
    EXPECT_TRUE(w.view.fpanel_findBox->isVisible());
    ExpectWholeTexts(*w.view.fpanel_findBox);
    // Watches the view's own timer, so the test can count how often the filter ran.
    QSignalSpy fired(w.view.xtimer, &QTimer::timeout);
    type(edit, u"pompa"_s);
    // Nothing is filtered while the user types.
    EXPECT_TRUE(w.view.xtimer->isActive());
    EXPECT_EQ(w.ds().rowCount(), 5);
    ASSERT_TRUE(waitFor([&] { return fired.count() > 0; }));
    // Five letters led to one run, so each key must start the wait again instead of adding a run.
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(w.view.xtimer->isActive());
    // The typed "pompa" finds "Pompa wirowa" and "Pompa zębata", so letter case does not matter.
    EXPECT_EQ(w.ids(), (QList<int>{1, 3}));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));

    // The second filter column, in any case.
    edit->clear();
    type(edit, u"z-04"_s);
    ASSERT_TRUE(waitFor([&] { return w.ids() == QList<int>{4}; }));

    // Added to the text already there, this makes "z-04x", which no row contains, and the edit
    // turns red.
    type(edit, u"x"_s);
    ASSERT_TRUE(waitFor([&] { return w.ds().rowCount() == 0; }));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::red));

    w.click(u"ffb_localfiltr_buttonR"_s);
    ASSERT_TRUE(waitFor([&] { return w.ds().rowCount() == 5; }));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));

    // Closing the box empties the filter.
    type(edit, u"silnik"_s);
    ASSERT_TRUE(waitFor([&] { return w.ds().rowCount() == 1; }));
    // The same button opens and closes the box. A filter left behind in a hidden box would hide
    // rows with nothing on screen to explain it.
    w.click(u"fbutton_findbox"_s);
    EXPECT_FALSE(w.view.fpanel_findBox->isVisible());
    ASSERT_TRUE(waitFor([&] { return w.ds().rowCount() == 5; }));
}

TEST_F(ListView, SearchMovesToTheNextAndPreviousMatch)
{
    ListWindow w;
    w.click(u"fbutton_findbox"_s);
    ASSERT_EQ(w.view.ffb_find_combobox->count(), 3);
    // Entry 0 searches the names, and entry 1, used further down, the codes.
    w.view.ffb_find_combobox->setCurrentIndex(0);
    w.clickCell(1, u"NAZWA"_s);
    type(w.view.ffb_find_edit, u"POMPA"_s);
    const struct {
        const char* button;
        int id;
    } steps[] = {{"ffb_button_find_next", 3}, {"ffb_button_find_next", 3}, {"ffb_button_find_prior", 1}};
    for (const auto& s : steps) {
        w.click(QString::fromLatin1(s.button));
        EXPECT_EQ(w.currentId(), s.id) << s.button;
    }
    w.view.ffb_find_combobox->setCurrentIndex(1);
    w.view.ffb_find_edit->setText(u"s-0"_s);
    w.click(u"ffb_button_find_next"_s);
    EXPECT_EQ(w.currentId(), 2);
    // With an empty text the search must not move, although every row contains an empty string.
    w.view.ffb_find_edit->clear();
    w.click(u"ffb_button_find_prior"_s);
    EXPECT_EQ(w.currentId(), 2);
}

TEST_F(ListView, FoundRecordButtonsFollowTheLastFoundId)
{
    ListWindow w;
    w.click(u"fbutton_findbox"_s);
    EXPECT_FALSE(w.view.ffb_button_sf->isEnabled());
    EXPECT_FALSE(w.view.ffb_button_sf1r->isEnabled());
    // Setting an id is enough to enable both buttons; the list is neither moved nor reloaded by
    // it.
    w.view.SetSFID(5);
    EXPECT_TRUE(w.view.ffb_button_sf->isEnabled());
    EXPECT_TRUE(w.view.ffb_button_sf1r->isEnabled());

    w.clickCell(1, u"NAZWA"_s);
    w.click(u"ffb_button_sf"_s);
    EXPECT_EQ(w.currentId(), 5);

    // One-record mode makes the view ask for a reload, and the window's query then takes id_1r as
    // its condition.
    w.click(u"ffb_button_sf1r"_s);
    EXPECT_TRUE(w.view.Panel1RVisible());
    EXPECT_EQ(w.ids(), QList<int>{5});
    w.click(u"fbutton_1r"_s);
    EXPECT_FALSE(w.view.Panel1RVisible());
    EXPECT_FALSE(w.view.id_1r_mode);
    EXPECT_EQ(w.ds().rowCount(), 5);
    // Entering and leaving one-record mode reload once each. The plain jump to row 5 above raised
    // no action, as it only moves within the rows already loaded.
    EXPECT_EQ(w.actions, (std::vector<int>{dvaReload, dvaReload}));

    // Zero means that nothing was found, so both buttons are disabled again.
    w.view.SetSFID(0);
    EXPECT_FALSE(w.view.ffb_button_sf->isEnabled());
    EXPECT_FALSE(w.view.ffb_button_sf1r->isEnabled());
}

TEST_F(ListView, BarCodeAndIdSearchShowOneRecord)
{
    // The codes are made from row ids by the same class that checks them, so they are well formed:
    // 2 has a row behind it and 77 has none.
    const QString codeOf2 = TCode_Ean().Ean13Create(2);
    const QString codeOf77 = TCode_Ean().Ean13Create(77);
    const struct {
        const char* name;
        const char* button;
        // Called just before the click, because the handler must be waiting when the dialog opens.
        std::function<void()> answer; // drives the dialog
        bool found;
        QString bar_code;
        QList<int> ids;
    } cases[] = {
        {"valid code",
         "ffb_button_sf_barcode",
         [codeOf2] {
             ModalDriver::whenModal<TKVX_D_BARCODE>([codeOf2](TKVX_D_BARCODE* d) {
                 ExpectWholeTexts(*d);
                 QTest::keyClicks(d->findChild<QLineEdit*>(), codeOf2);
                 QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
             });
         },
         true,
         codeOf2,
         {2}},
        {"not an EAN-13",
         "ffb_button_sf_barcode",
         [] {
             ModalDriver::whenModal<TKVX_D_BARCODE>([](TKVX_D_BARCODE* d) {
                 QTest::keyClicks(d->findChild<QLineEdit*>(), u"12345"_s);
                 QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
             });
         },
         false,
         u"12345"_s,
         {1, 3, 5, 2, 4}},
        {"code of a missing row",
         "ffb_button_sf_barcode",
         [codeOf77] {
             ModalDriver::whenModal<TKVX_D_BARCODE>([codeOf77](TKVX_D_BARCODE* d) {
                 QTest::keyClicks(d->findChild<QLineEdit*>(), codeOf77);
                 QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
             });
         },
         false,
         codeOf77,
         {1, 3, 5, 2, 4}},
        {"id",
         "ffb_button_sf_id",
         [] {
             // Types 4 on the calculator's keys and accepts, so row 4 is the one expected.
             ModalDriver::whenModal<TKVX_D_CALC>([](CalculatorWindow* c) {
                 ExpectWholeTexts(*c);
                 QTest::mouseClick(ButtonCaptioned(c, u"4"_s), Qt::LeftButton);
                 QTest::mouseClick(c->okButton(), Qt::LeftButton);
             });
         },
         true,
         QString(),
         {4}},
        {"id cancelled",
         "ffb_button_sf_id",
         [] {
             // Cancelling is reported as not found, and the list stays as it was.
             ModalDriver::whenModal<TKVX_D_CALC>(
                 [](CalculatorWindow* c) { QTest::mouseClick(c->cancelButton(), Qt::LeftButton); });
         },
         false,
         QString(),
         {1, 3, 5, 2, 4}},
    };
    for (const auto& c : cases) {
        ListWindow w;
        w.click(u"fbutton_findbox"_s);
        c.answer();
        w.click(QString::fromLatin1(c.button));
        // Stops here if the button's action never reached the window, because reading the empty
        // value below would be invalid.
        ASSERT_TRUE(w.found.has_value()) << c.name;
        EXPECT_EQ(*w.found, c.found) << c.name;
        // The scanned text is kept even when it is malformed or leads to no row; the id search
        // leaves it empty.
        EXPECT_EQ(w.view.last_bar_code, c.bar_code) << c.name;
        EXPECT_EQ(w.ids(), c.ids) << c.name;
        EXPECT_EQ(w.view.Panel1RVisible(), c.found) << c.name;
        // One-record mode closes the find box; leaving it lists every row again.
        EXPECT_EQ(w.view.fpanel_findBox->isVisible(), !c.found) << c.name;
        // Called in each case, so it must also do no harm when the panel is already hidden.
        w.view.HidePanel1R();
        EXPECT_EQ(w.ds().rowCount(), 5) << c.name;
    }
}

TEST_F(ListView, LayoutRoundTripsThroughTheSettingsFile)
{
    {
        // The window lives in its own block, so it is gone before the file is read and the second
        // one starts from the stored values alone.
        ListWindow w;
        w.view.dbgrid->setOrderFields(u"KOD DESC"_s);
        w.click(u"fbutton_autosize"_s);
        w.view.ffb_find_combobox->setCurrentIndex(2);
        w.view.ffb_find_edit->setText(u"abc"_s);
        w.view.SaveIni();
    }
    // A separate object reads the file itself, which shows that the values are on disk and not
    // only in memory.
    const IniFile file(iniPath());
    EXPECT_EQ(file.readString(kSection, u"order"_s), u"KOD DESC"_s);
    EXPECT_TRUE(file.readBool(kSection, u"autosize_b"_s, false));
    EXPECT_EQ(file.readInteger(kSection, u"findcb"_s, -1), 2);
    EXPECT_EQ(file.readString(kSection, u"findtxt"_s), u"abc"_s);
    EXPECT_TRUE(file.sectionExists(kSection + u"_cl"_s));
    {
        ListWindow w;
        EXPECT_EQ(w.view.dbgrid->OrderFields(), u"KOD DESC"_s);
        EXPECT_TRUE(w.view.autosize_state);
        EXPECT_TRUE(w.view.dbgrid->stretch());
        EXPECT_EQ(w.view.fbutton_autosize->colorScheme(), csNeoSun);
        EXPECT_EQ(w.view.ffb_find_combobox->currentIndex(), 2);
        EXPECT_EQ(w.view.ffb_find_edit->text(), u"abc"_s);
    }
    // The box has three columns, numbered 0 to 2, so 3, 7 and -1 are out of range and fall back to
    // the first.
    for (const int beyond : {3, 7, -1}) {
        KVX->CFG->A.AppLIniFile->writeInteger(kSection, u"findcb"_s, beyond);
        ListWindow w;
        EXPECT_EQ(w.view.ffb_find_combobox->currentIndex(), 0) << beyond;
    }

    // Without a section the search column and text are not restored, the
    // order and stretch mode are (from the section with no name).
    KVX->CFG->A.AppLIniFile->writeString(QString(), u"order"_s, u"STAN"_s);
    KVX->CFG->A.AppLIniFile->writeInteger(QString(), u"findcb"_s, 1);
    KVX->CFG->A.AppLIniFile->writeString(QString(), u"findtxt"_s, u"xyz"_s);
    // The section name is cleared before makeView, so the view is built without one from the
    // start.
    ListWindow w([](TKVXC_DataView& v) { v.cfg.ini_section.clear(); });
    EXPECT_EQ(w.view.dbgrid->OrderFields(), u"STAN"_s);
    EXPECT_EQ(w.view.ffb_find_combobox->currentIndex(), 0);
    EXPECT_TRUE(w.view.ffb_find_edit->text().isEmpty());
}

TEST_F(ListView, SideGridTogglesLinksAndKeepsItsLayout)
{
    {
        ListWindow w([](TKVXC_DataView& v) { v.cfg.useVGrid = true; });
        w.answering = false;
        StringGrid* sg = w.view.vgrid;
        EXPECT_TRUE(sg->isVisible());
        // The width used while nothing has been stored yet; the second window further down gets
        // 260 instead.
        EXPECT_EQ(sg->width(), 200);
        w.click(u"fbutton_vg"_s);
        EXPECT_FALSE(sg->isVisible());
        EXPECT_FALSE(w.view.fvgrid_splitter->isVisible());
        EXPECT_EQ(w.view.fbutton_vg->toolTip(), u"Pokaż pionową listę"_s);
        w.click(u"fbutton_vg"_s);
        EXPECT_TRUE(sg->isVisible());
        EXPECT_TRUE(w.view.fvgrid_splitter->isVisible());
        // Only the two clicks are reported: the grid being visible from the start raises nothing.
        EXPECT_EQ(w.actions, (std::vector<int>{dvaSideGridHidden, dvaSideGridShown}));

        // Rows are added to the given grid between SVBegin and SVEnd.
        vgridt.SVBegin(sg, 100, 100);
        vgridt.AddNLink(u"Karta"_s, u"12"_s, u"card:12"_s);
        vgridt.SVEnd();
        const QRect cell = sg->visualRect(sg->model()->index(0, 0));
        std::optional<QPoint> link;
        // Where the link text lies depends on the font, so the middle of the cell is scanned pixel
        // by pixel until a point with an anchor is found.
        for (int x = cell.left(); x < cell.right() && !link; ++x)
            if (!sg->AnchorAt(QPoint(x, cell.center().y())).isEmpty()) link = QPoint(x, cell.center().y());
        ASSERT_TRUE(link);
        QTest::mouseClick(sg->viewport(), Qt::LeftButton, {}, *link);
        // The view stores the link's target and then raises an action, so the window can read
        // last_anchor when it answers.
        EXPECT_EQ(w.view.last_anchor, u"card:12"_s);
        EXPECT_EQ(w.actions.back(), dvaSideGridLink);

        // The menu's first command hides the side grid as its toggle does.
        for (QAction* a : w.view.AdvPopupMenu_sgvg->actions())
            if (a->data().toInt() == 0) a->trigger();
        EXPECT_FALSE(sg->isVisible());
        EXPECT_EQ(w.actions.back(), dvaSideGridHidden);
        // The grid is hidden at this point, so this also checks that the width of a hidden grid is
        // saved.
        sg->resize(260, sg->height());
        w.view.SaveIni();
    }
    const IniFile file(iniPath());
    EXPECT_EQ(file.readInteger(kSection, u"sgvgspl"_s, 0), 260);
    EXPECT_FALSE(file.readBool(kSection, u"sgvgvis"_s, true));
    ListWindow w([](TKVXC_DataView& v) { v.cfg.useVGrid = true; });
    EXPECT_FALSE(w.view.vgrid->isVisible());
    EXPECT_EQ(w.view.vgrid->width(), 260);
    // The tooltip has to follow the restored state too: a hidden grid is offered to be shown.
    EXPECT_EQ(w.view.fbutton_vg->toolTip(), u"Pokaż pionową listę"_s);
}

TEST_F(ListView, TabFlagsAnswerOncePerRow)
{
    ListWindow w;
    // The first question about a tab on this row gives true and the second false, so a tab's
    // content need be loaded only once for each row.
    EXPECT_TRUE(w.view.TestTabFlag(3));
    EXPECT_FALSE(w.view.TestTabFlag(3));
    // Tab 20 is still accepted, while 21 and -1 are out of range and give false even when first
    // asked.
    EXPECT_TRUE(w.view.TestTabFlag(20));
    EXPECT_FALSE(w.view.TestTabFlag(21));
    EXPECT_FALSE(w.view.TestTabFlag(-1));
    w.ds().next();
    // Moving to another row clears the flags, so the same tab answers true again.
    EXPECT_TRUE(w.view.TestTabFlag(3));
}

TEST_F(ListView, RowMovesReachMemosNavigatorAndFooter)
{
    // Declared before the window, so the bound memo outlives the view that writes to it.
    QPlainTextEdit memo;
    ListWindow w([&memo](TKVXC_DataView& v) {
        v.Memo2Bind(&memo, u"KOD"_s);
        v.cfg.footer_use = true;
    });
    // Row 1 comes first by name, and its code is in the memo straight after loading.
    EXPECT_EQ(memo.toPlainText(), u"P-01"_s);
    EXPECT_EQ(w.view.foolerLabel->plainText(), u"no data"_s);
    w.view.Footer_txt(u"<b>razem</b> 5"_s);
    // The footer takes markup, and its plain text comes out without the tags.
    EXPECT_EQ(w.view.foolerLabel->plainText(), u"razem 5"_s);

    QTabWidget pages;
    pages.addTab(new QWidget, u"a"_s);
    pages.addTab(new QWidget, u"b"_s);
    pages.setCurrentIndex(1);
    auto* nav = new Panel(&w);
    int clicks = 0;
    w.view.AddNavButtons(nav, &pages, [&clicks] { ++clicks; });
    const struct {
        TXiButton* button;
        int id;
    } steps[] = {{w.view.dbnav4, 4}, {w.view.dbnav2, 2}, {w.view.dbnav1, 1}, {w.view.dbnav3, 3}};
    for (const auto& s : steps) {
        QTest::mousePress(s.button, Qt::LeftButton);
        QTest::mouseRelease(s.button, Qt::LeftButton);
        EXPECT_EQ(w.currentId(), s.id) << qPrintable(s.button->objectName());
        EXPECT_EQ(memo.toPlainText(), w.view.DSA->FBN(1, u"KOD"_s));
    }
    QTest::mouseClick(w.view.dbnav5, Qt::LeftButton);
    // The fifth button brings the first page to the front; the test had left the second one open.
    EXPECT_EQ(pages.currentIndex(), 0);
    // Four moves and the last button, each of which calls the callback once.
    EXPECT_EQ(clicks, 5);
}

TEST_F(ListView, PrintMenuOffersPrintAndExport)
{
    ListWindow w;
    TTagPUPTable callers;
    // A text in the caller's own table, to show that the menu uses its own two entries and leaves
    // the table unchanged.
    callers.ItemNames[0] = u"inne"_s;
    for (const auto& [item, answer] : {std::pair{u"Drukuj"_s, 0}, std::pair{u"eksport"_s, 1}}) {
        // The item is captured by value. The handler then clicks the entry's place in the menu, as
        // a user would, instead of triggering the action directly.
        ModalDriver::whenModal<QMenu>([item](QMenu* menu) {
            QStringList items;
            for (QAction* a : menu->actions())
                items << a->text();
            EXPECT_EQ(items, (QStringList{u"Drukuj"_s, u"eksport"_s}));
            for (QAction* a : menu->actions())
                if (a->text() == item)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
        EXPECT_EQ(w.view.SimplePPEMPopup(callers), answer);
    }
    ModalDriver::whenModal<QMenu>([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    // Leaving the menu without a choice gives -1, so it cannot be mistaken for the first entry,
    // which is 0.
    EXPECT_EQ(w.view.SimplePPEMPopup(callers), -1);
    EXPECT_EQ(callers.ItemNames[0], u"inne"_s);
}

TEST_F(ListView, ExportKeepsTheColumnChoiceOfEachList)
{
    // Each list's export shows whether its one column is ticked, then toggles it.
    auto exportToggling = [](ListWindow& w) {
        // Starts with a state that neither comparison expects, so a handler that never reached the
        // column makes the test fail.
        Qt::CheckState shown = Qt::PartiallyChecked;
        ModalDriver::whenModal<TKVXC_Export_Form>([&shown](TKVXC_Export_Form* f) {
            // The form may finish its column list after it has opened, so the handler waits for
            // that before using it.
            QTRY_VERIFY(f->built());
            QListWidget* columns = f->columnList();
            ASSERT_EQ(columns->count(), 1);
            shown = columns->item(0)->checkState();
            columns->setCurrentRow(0);
            QTest::keyClick(columns, Qt::Key_Space);
            // The form is closed with Escape, not by exporting, and the changed tick must be kept
            // all the same.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        w.view.CreateExport();
        return shown;
    };
    // Both windows exist at the same time over the same table and differ only in their settings
    // section.
    ListWindow parts([](TKVXC_DataView& v) { v.cfg.ini_section = u"lista_czesci"_s; });
    ListWindow machines([](TKVXC_DataView& v) { v.cfg.ini_section = u"lista_maszyn"_s; });
    EXPECT_EQ(exportToggling(parts), Qt::Checked);
    EXPECT_EQ(exportToggling(machines), Qt::Checked);
    // The first call left the column of this list unticked. The other list still showed it ticked
    // in between, so the choices are not shared.
    EXPECT_EQ(exportToggling(parts), Qt::Unchecked);
    // Kept with each list's other settings, so a later session has them too.
    const IniFile file(iniPath());
    // The first list was toggled twice and is ticked again, the second once and is not. The
    // opposite defaults make a missing key fail either check.
    EXPECT_TRUE(file.readBool(u"lista_czesci"_s, u"expf0"_s, false));
    EXPECT_FALSE(file.readBool(u"lista_maszyn"_s, u"expf0"_s, true));
}

TEST_F(ListView, DelayedRowActionRunsOnceAfterTheListStops)
{
    int moved = 0;
    int delayed = 0;
    ListWindow w([&](TKVXC_DataView& v) {
        v.cfg.use_scroll_timer_action = true;
        v.OnDSAfterScroll = [&moved](fb::DataSet&) { ++moved; };
        v.OnDSAAfterScrollTimer = [&delayed] { ++delayed; };
    });
    // Loading the list already leads to one delayed action, so the test waits for it and then sets
    // the counters back to zero.
    ASSERT_TRUE(waitFor([&] { return delayed == 1; }));
    moved = delayed = 0;
    // Four steps from the first of five rows end on the last, so each click really moves.
    for (int i = 0; i < 4; ++i)
        w.click(u"next"_s);
    EXPECT_EQ(moved, 4);
    // The count label is underlined while a delayed action is pending, and plain again once it has
    // run.
    EXPECT_TRUE(w.view.HTMLabel_count->font().underline());
    ASSERT_TRUE(waitFor([&] { return delayed > 0; }));
    EXPECT_FALSE(w.view.DSA->A[1].ScrollTimerFlag);
    // The immediate handler ran four times and the delayed one once, so each move must start the
    // wait again.
    EXPECT_EQ(delayed, 1);
    EXPECT_FALSE(w.view.HTMLabel_count->font().underline());

    w.click(u"first"_s);
    ASSERT_TRUE(waitFor([&] { return delayed == 2; }));
}

TEST_F(ListView, ColourFormulasColourTheirColumn)
{
    ListWindow w;
    TKXDBGrid* g = w.view.dbgrid;
    w.view.AddCFStatic(1, u"nazwa"_s, 0x0000FF, 0x00FFFF);
    w.view.AddCFStatic(2, u"NAZWA"_s, 0xFF0000, 0xFFFFFF);
    // Column KOD takes its colours from field M: the first pair when the row is marked, the second
    // when it is not.
    w.view.AddCFSBool(3, u"KOD"_s, u"M"_s, 0x008000, 0xE0E0E0, 0x000080, 0xF0F0F0);
    w.view.AddCFCA(4, u"STAN"_s, u"STAN"_s);
    // Fills colours 0 to 10 of formula 4, which picks one by the value of STAN: a value of 3 gives
    // font 0x000030 and background 0x303030. Values outside the array, such as 11 and -1, leave
    // the cell as it was.
    for (quint8 i = 0; i <= 10; ++i)
        w.view.AddCFArray(4, i, 0x000010 * i, 0x101010 * i);
    // Unusual colours that no formula here produces, so an untouched cell is easy to tell from a
    // coloured one.
    const QColor normalFont(1, 2, 3);
    const QColor normalBack(4, 5, 6);
    const struct {
        int id;
        const char* field;
        QColor font, back;
    } cases[] = {
        {1, "NAZWA", ToQColor(0xFF0000), ToQColor(0xFFFFFF)}, // the later formula wins
        {2, "KOD", ToQColor(0x008000), ToQColor(0xE0E0E0)},   // marked
        {1, "KOD", ToQColor(0x000080), ToQColor(0xF0F0F0)},   // not marked
        {3, "STAN", ToQColor(0x000030), ToQColor(0x303030)},
        {4, "STAN", normalFont, normalBack}, // 11
        {5, "STAN", normalFont, normalBack}, // -1
        {1, "M", normalFont, normalBack},
    };
    for (const auto& c : cases) {
        TXDrawCell cell;
        cell.Column = &g->column(g->findColumn(QString::fromLatin1(c.field)));
        cell.Row = w.rowOf(c.id);
        // The row drawn need not be the current one, so the formulas must read their fields from
        // the row given in the cell.
        cell.FontColor = normalFont;
        cell.BrushColor = normalBack;
        w.view.ApplyColorFormulas(cell);
        EXPECT_EQ(cell.FontColor, c.font) << c.id << c.field;
        EXPECT_EQ(cell.BrushColor, c.back) << c.id << c.field;
    }

    // The selected row draws over every formula.
    TXDrawCell selected;
    selected.Column = &g->column(g->findColumn(u"NAZWA"_s));
    selected.Row = w.rowOf(1);
    selected.Selected = true;
    selected.Focused = true;
    // Goes through the grid's drawing hook rather than ApplyColorFormulas, because the colours of
    // the selected row are applied there, over those of the formulas.
    g->onDrawColumnCell()(*g, selected);
    EXPECT_EQ(selected.FontColor, QColor(Qt::white));
    EXPECT_EQ(selected.BrushColor, ToQColor(0xFF9933));

    // Formula 5 gives KOD the colours of formula 2. Being the later one it beats formula 3, so the
    // unmarked row 1 gets background 0xFFFFFF instead of 0xF0F0F0.
    w.view.AddCFCopy(5, 2, u"KOD"_s);
    TXDrawCell copied;
    copied.Column = &g->column(g->findColumn(u"KOD"_s));
    copied.Row = w.rowOf(1);
    w.view.ApplyColorFormulas(copied);
    EXPECT_EQ(copied.BrushColor, ToQColor(0xFFFFFF));
}

TEST_F(ListView, SimpleViewDoubleClickAddsAndKeepsItsDefaults)
{
    // Without an argument the simple view works on the application's main database, otherwise on
    // the one it is given.
    TKVXC_DataViewSimple main;
    TKVXC_DataViewSimple other(&t.db());
    for (const TKVXC_DataViewSimple* s : {&main, &other}) {
        EXPECT_EQ(s->lines_count, 1);
        EXPECT_EQ(s->font_size, 9);
        EXPECT_EQ(s->timer_time, 3);
    }
    EXPECT_EQ(main.DSA->DB, KVX->DB->BaseDataBase.get());
    EXPECT_EQ(other.DSA->DB, &t.db());

    // With no sort field the rows stay as the query returns them and row 1 is first; by name
    // descending "Zawór" is first.
    for (const QString& sortField : {QString(), u"NAZWA DESC"_s}) {
        QWidget window;
        window.resize(400, 300);
        auto* base = new Panel(&window);
        SetAlign(base, alClient);
        TKVXC_DataObject model;
        model.Q_table = u"t_lista"_s;
        model.DefaultSortField = sortField;
        model.AddString(u"NAZWA"_s, u"Nazwa"_s, u"S"_s, 200, 0, 0);
        TKVXC_DataViewSimple s;
        std::vector<int> actions;
        s.base_panel = base;
        s.DataO = &model;
        s.OnActionEvent = [&actions](int nr) { actions.push_back(nr); };
        // The panel, the model and the event are set beforehand, since MakeView builds the grid
        // from them.
        s.MakeView();
        EXPECT_EQ(s.dbgrid->OrderFields(), sortField);

        fb::DataSet* ds = s.DSA->FDS;
        ds->setSelectSql(u"select * from t_lista"_s);
        // The same order as in the full view: open and sort between Disable and Enable. Here the
        // window is shown only after the data is in place.
        s.DSA->Disable(1);
        model.CreateCalc_Open_Format(ds);
        s.LSort();
        s.DSA->Enable(1, false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ExpectWholeTexts(window);
        const QPoint at = s.dbgrid->visualRect(s.dbgrid->model()->index(1, 0)).center();
        doubleClick(s.dbgrid, at);
        // In the simple view a double-click on a row raises the add action, not edit or select as
        // in the full one.
        EXPECT_EQ(actions, std::vector<int>{dvaAdd});
        EXPECT_EQ(ds->value(0, ds->fieldIndex(u"NAZWA"_s)).toString(),
                  sortField.isEmpty() ? u"Pompa wirowa"_s : u"Zawór"_s);
    }
}
