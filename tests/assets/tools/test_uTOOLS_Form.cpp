// The tools register on a real database: the status texts and filters, the
// installation on a linked machine, the barcode search with the auxiliary
// code, the delete of a tool with its tasks, the task list's tool modes and
// editor, the history buttons, the import, the rights and the print.

#include "FbScript.h"
#include "MessageRecorder.h"
#include "ShownRegister.h"
#include "ToolsFixture.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "editors/uKVXC_filtry.h"
#include "look/grid/UKXDBGrid.h"
#include "tools/uTOOLS_Form.h"
#include "tools/uTOOLS_Har_Edit.h"
#include "tools/uTOOLS_Import.h"
#include "util/uKVXL_ean.h"
#include "views/uORVOS_EVV.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownTools = ShownRegister<TTOOLS_Form>;

// Refreshes the details by a direct call instead of waiting for the row event. Qt emits no page
// change when the index is already current, so the call is also what shows rows a test inserted
// behind the form while the same page was open.
void showPage(ShownTools& r, int page)
{
    r.w.AdvPageControl1->setCurrentIndex(page);
    r.w.ds1_detail_update();
}

// Sorted, so the expectations do not depend on the order in which the view lists its tasks.
QStringList taskNames(const TTOOLS_Form& w)
{
    return SortedColumn(w.viewEVHAR->GetDSA(), u"NAME"_s);
}

// A column the grid does not have counts as not shown, the same as a hidden one. The index is
// checked first because a name that is not found gives a negative one.
bool columnShown(const TKXDBGrid& grid, const QString& name)
{
    const int c = grid.findColumn(name);
    return c >= 0 && !grid.isColumnHidden(c);
}

// The handler has to be set before the click: the click opens the modal dialog and comes back
// after it is closed, so nothing after it could type the code. Return ends the entry as the user
// would.
void scan(ShownTools& r, const QString& code)
{
    ModalDriver::whenModal<TKVX_D_BARCODE>([code](TKVX_D_BARCODE* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>(), code);
        QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    click(r.w.DV.ffb_button_sf_barcode);
}

} // namespace

class ToolsRegister : public ToolsWorld {};

// Status 0 is usable, 1 is not, and 7 stands for a number without a text. The register opens on
// the usable ones, so one of the three tools is listed until the filter is changed.
TEST_F(ToolsRegister, ListsUsableToolsFirstAndNamesEachStatusOrMarksAnUnknownOne)
{
    tool(u"Matryca"_s);
    tool(u"Stempel"_s, {{u"status"_s, 1}});
    tool(u"Forma"_s, {{u"status"_s, 7}});
    ShownTools r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Narzędzia"_s);
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Matryca"_s});
    QComboBox* status = r.w.fc->ob[TTOOLS_Form::ItemStatus].combo;
    ChooseInList(status, u"Niesprawne"_s);
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Stempel"_s});
    ChooseInList(status, u"Wszystko"_s);
    // The status texts are compared sorted, which puts the question marks of status 7 first.
    EXPECT_EQ(SortedColumn(r.w.DV, u"sStatus"_s), (QStringList{u"????"_s, u"Niesprawne"_s, u"Sprawne"_s}));
}

// Follows one tool through the whole cycle: no link, two links, installed on one of them, link
// removed, uninstalled. After each press both the stored columns and the texts on the page are
// checked.
TEST_F(ToolsRegister, InstallingNeedsALinkedMachineTakesTheSelectedOneAndOutlivesTheLink)
{
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    const int die = tool(u"Matryca"_s);
    // Reads the row anew on each call. The result is the installed flag and the machine's id, so
    // 0/0 is a tool that is not installed, and 1/5 would be one installed on the machine with id
    // 5.
    const auto installed = [&] {
        return text(u"select znm || '/' || znm_id from tools where id = %1"_s.arg(die));
    };
    ShownTools r;
    r.select(die);
    showPage(r, TTOOLS_Form::TabMachines);
    TTOOLS_Form& w = r.w;
    EXPECT_EQ(w.Label_znm->text(), u"---"_s);
    EXPECT_EQ(w.XiButton_znm->text(), u"Zainstaluj"_s);
    click(w.XiButton_znm);
    EXPECT_EQ(installed(), u"0/0"_s) << "no linked machine: nothing to install on";

    // The links are written straight to the database, so the page has to be shown again before the
    // machine list has them.
    link(die, press);
    link(die, lathe);
    showPage(r, TTOOLS_Form::TabMachines);
    // With two machines linked, the list is set on the lathe explicitly. An installation on the
    // press would then show that the selection was ignored.
    ASSERT_TRUE(w.asset_index.DSA->LocateId(1, lathe));
    click(w.XiButton_znm);
    EXPECT_EQ(installed(), u"1/%1"_s.arg(lathe));
    // Installing must not move the tools list to another row, as the label and the button below
    // describe its current tool.
    EXPECT_EQ(w.DV.DSA->ID(1), die);
    EXPECT_EQ(w.Label_znm->text(), slang(714) + u"  Tokarka [ T1 ]"_s);
    EXPECT_EQ(w.XiButton_znm->text(), u"Odinstaluj"_s);

    // Removing the link leaves the tool installed until it is uninstalled.
    ASSERT_TRUE(w.asset_index.DSA->LocateId(1, lathe));
    // Of the two links the lathe's is deleted and the press's stays, hence the count of 1, while
    // the tool's own columns still name the lathe.
    click(w.asset_index.f_button_del);
    EXPECT_EQ(count(u"select count(*) from tools_l where idn = %1"_s.arg(die)), 1);
    EXPECT_EQ(installed(), u"1/%1"_s.arg(lathe));
    click(w.XiButton_znm);
    EXPECT_EQ(installed(), u"0/0"_s);
    EXPECT_EQ(w.Label_znm->text(), u"---"_s);
}

// The button toggles what the list showed: a tool another workstation
// installed or removed since then is left as that one set it, and the user
// is told.
TEST_F(ToolsRegister, AnInstallationChangedOnAnotherWorkstationIsNotToggledBack)
{
    // The press is linked to the tool and the lathe is not. The other workstation installs on the
    // lathe, so its value cannot be mistaken for one this window would have written, which would
    // be the press.
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    const int die = tool(u"Matryca"_s);
    link(die, press);
    const auto installed = [&] {
        return text(u"select znm || '/' || znm_id from tools where id = %1"_s.arg(die));
    };
    ShownTools r;
    r.select(die);
    showPage(r, TTOOLS_Form::TabMachines);
    ASSERT_EQ(r.w.XiButton_znm->text(), u"Zainstaluj"_s);
    // A second connection plays the other workstation. The change comes after the page was loaded,
    // so the button still offers to install although the row already says installed.
    auto other = t.connectAgain();
    fb::RunScript(*other, u"update tools set znm = 1, znm_id = %1 where id = %2;"_s.arg(lathe).arg(die));
    MessageRecorder messages;
    click(r.w.XiButton_znm);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Matryca"_s) &&
                messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << qPrintable(messages.shown[0].second);
    // Still the lathe: 0/0 here would mean the press of the button undid the other installation,
    // and the id of the press would mean it was written over.
    EXPECT_EQ(installed(), u"1/%1"_s.arg(lathe));
    // The list shows it anew: the next press uninstalls.
    EXPECT_EQ(r.w.XiButton_znm->text(), u"Odinstaluj"_s);
    click(r.w.XiButton_znm);
    EXPECT_EQ(installed(), u"0/0"_s);
}

// Covers the moment between a move in the tools list and the reload of the links. The machine list
// then still holds the first tool's press while the second tool is current.
TEST_F(ToolsRegister, TheLinksOfAnotherToolAreNeverTakenForTheInstallation)
{
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int linked = tool(u"Matryca"_s);
    const int bare = tool(u"Stempel"_s);
    link(linked, press);
    ShownTools r;
    r.select(linked);
    showPage(r, TTOOLS_Form::TabMachines);
    // The list moves on; the row event that reloads the links has not come yet.
    r.select(bare);
    // The count runs over the whole table, so it catches an installation written to either tool,
    // the linked or the bare one.
    click(r.w.XiButton_znm);
    EXPECT_EQ(count(u"select count(*) from tools where znm = 1"_s), 0);
}

// Checks the lookup function alone first, then the same kinds of codes through the scan dialog,
// where the register's own search by EAN-13 takes part as well.
TEST_F(ToolsRegister, AScannedTextThatIsNoToolsEan13FindsTheToolByItsAuxiliaryCodeInAnyCase)
{
    const int die = tool(u"Matryca"_s, {{u"kod"_s, u"Mx-07a"_s}});
    const int punch = tool(u"Stempel"_s, {{u"kod"_s, u"Q1"_s}});
    tool(u"Forma"_s);
    // A found value of 0 means no tool. Mx-07 is the beginning of a stored code and must not
    // match: the comparison ignores case but takes the whole text.
    const struct {
        QString scanned;
        int found;
    } codes[] = {
        {u"mx-07A"_s, die},
        {u"MX-07A"_s, die},
        {u"q1"_s, punch},
        {u"Mx-07"_s, 0},
        {TCode_Ean().Ean13Create(punch), 0}, // the id's code is for the register's own search
    };
    for (const auto& c : codes)
        EXPECT_EQ(find_barcode2(c.scanned), c.found) << qPrintable(c.scanned);

    ShownTools r;
    const struct {
        QString scanned;
        QStringList shown;
    } scans[] = {
        {TCode_Ean().Ean13Create(punch), {u"Stempel"_s}},
        {u"mX-07A"_s, {u"Matryca"_s}},
        // A valid EAN-13 of no tool still may be a tool's own code: none has it.
        {TCode_Ean().Ean13Create(9999), {u"Forma"_s, u"Matryca"_s, u"Stempel"_s}},
    };
    for (const auto& s : scans) {
        // Each scan starts with the panel of the previous one put away, so that a result is not
        // mixed up with the search before it.
        if (r.w.DV.Panel1RVisible()) click(r.w.DV.fbutton_1r);
        scan(r, s.scanned);
        EXPECT_EQ(SortedColumn(r.w.DV, u"NAZWA"_s), s.shown) << qPrintable(s.scanned);
    }
}

// Three attempts on the same tool: the question answered with no, a delete the database refuses,
// and one that succeeds. The first two must leave all four counts as they were.
TEST_F(ToolsRegister, ADeleteTakesTheToolsTasksWithItOrLeavesBoth)
{
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int die = tool(u"Matryca"_s);
    const int other = tool(u"Stempel"_s);
    link(die, press);
    history(die, u"Szlifowanie"_s);
    task(die, u"Przegląd"_s);
    task(die, u"Pomiar"_s);
    task(other, u"Przegląd stempla"_s);
    // The counts stand in the order tool, tasks, history entries, machine links. The untouched
    // state is 1, 2, 1, 1, and a complete delete gives four zeros.
    const auto left = [&] {
        return QList<int>{count(u"select count(*) from tools where id = %1"_s.arg(die)),
                          count(u"select count(*) from ev where id_t = %1"_s.arg(die)),
                          count(u"select count(*) from tools_h where id_n = %1"_s.arg(die)),
                          count(u"select count(*) from tools_l where idn = %1"_s.arg(die))};
    };
    ShownTools r;
    r.select(die);

    // The answer is set before the click because the question appears during it.
    answer(false);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(left(), (QList<int>{1, 2, 1, 1})) << "no";

    // The database refuses to delete a tool while its code says so.
    script(uR"(
create exception tool_kept 'narzędzie zablokowane';
set term ^;
create trigger tools_kept for tools active before delete position 5 as
begin
  if (old.kod = 'blokada') then exception tool_kept;
end^
set term ;^
)"_s);
    script(u"update tools set kod = 'blokada' where id = %1"_s.arg(die));
    {
        MessageRecorder messages;
        answer(true);
        click(r.w.DV.fbutton_action_delete);
        // The two tasks, the entry and the link must still be there. If they were deleted and
        // committed apart from the tool, the refusal would leave 1 with zeros behind it.
        EXPECT_EQ(left(), (QList<int>{1, 2, 1, 1})) << "a refused delete";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"narzędzie zablokowane"_s))
            << qPrintable(messages.shown[0].second);
    }

    // Clearing the code lifts the block, so the same button can now go through. The tool is
    // selected again so that the delete surely meets this row.
    script(u"update tools set kod = null where id = %1"_s.arg(die));
    r.select(die);
    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(left(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Stempel"_s});
    EXPECT_EQ(count(u"select count(*) from ev"_s), 1) << "another tool's task stays";
}

// Walks through three states of the list: one current tool, no tool at all, and the tasks of every
// tool. The tool columns are shown in the last one, where the tasks no longer share one tool.
TEST_F(ToolsRegister, TheTaskListShowsTheCurrentToolsNoneWithoutAToolAndEveryToolsWithTheBox)
{
    const int die = tool(u"Matryca"_s);
    const int punch = tool(u"Stempel"_s);
    task(die, u"Przegląd matrycy"_s);
    task(punch, u"Przegląd stempla"_s);
    ShownTools r;
    TTOOLS_Form& w = r.w;
    r.select(die);
    showPage(r, TTOOLS_Form::TabTasks);
    TKXDBGrid* grid = w.viewEVHAR->EVPView->dbgrid;
    EXPECT_EQ(taskNames(w), QStringList{u"Przegląd matrycy"_s});
    EXPECT_FALSE(columnShown(*grid, u"tool_nazwa"_s));
    EXPECT_TRUE(w.XiButton_t_add->isEnabled());
    EXPECT_TRUE(w.XiButton_t_edit->isEnabled());

    // No tool listed: no tool's tasks either.
    ChooseInList(w.fc->ob[TTOOLS_Form::ItemStatus].combo, u"Zlikwidowane"_s);
    showPage(r, TTOOLS_Form::TabTasks);
    EXPECT_EQ(taskNames(w), QStringList{});
    EXPECT_FALSE(w.XiButton_t_add->isEnabled());
    EXPECT_FALSE(w.XiButton_t_edit->isEnabled());

    click(w.CheckBox_allpm);
    EXPECT_EQ(taskNames(w), (QStringList{u"Przegląd matrycy"_s, u"Przegląd stempla"_s}));
    EXPECT_TRUE(columnShown(*grid, u"tool_nazwa"_s));
    EXPECT_TRUE(columnShown(*grid, u"tool_symbol"_s));
    EXPECT_FALSE(w.XiButton_t_add->isEnabled()) << "a task is added to one tool";
    // Editing stays possible without a current tool because a task carries the id of its own.
    EXPECT_TRUE(w.XiButton_t_edit->isEnabled());

    // A task removed after the question; the list follows.
    answer(true);
    // The test does not set which of the two tasks is current, so it checks how many are left in
    // the table and in the view instead of a name.
    click(w.XiButton_t_delete);
    EXPECT_EQ(count(u"select count(*) from ev"_s), 1);
    EXPECT_EQ(w.viewEVHAR->GetDataset().rowCount(), 1);
}

TEST_F(ToolsRegister, HistoryEditAndCloneNeedAnEntryAndTheHistoryFollowsThePeriod)
{
    const int die = tool(u"Matryca"_s);
    const int old = history(die, u"Naprawa dawna"_s);
    // Three years back lies outside the current year the filter opens on. The fixture dates an
    // entry now, so the script has to move it before the register is opened.
    const int year = QDate::currentDate().year() - 3;
    script(u"update tools_h set czas = '%1-05-05 10:00:00', opis = 'Pęknięcie' where id = %2"_s.arg(year).arg(
        old));
    ShownTools r;
    TTOOLS_Form& w = r.w;
    r.select(die);
    showPage(r, TTOOLS_Form::TabHistory);
    // The period opens on the current year.
    EXPECT_EQ(w.HDV.DSA->FDS->rowCount(), 0);
    EXPECT_TRUE(w.XiButton_h_add->isEnabled());
    EXPECT_FALSE(w.XiButton_h_edit->isEnabled());
    EXPECT_FALSE(w.XiButton_h_clone->isEnabled());
    EXPECT_FALSE(w.XiButton_h_delete->isEnabled());

    // Choosing that year brings the entry into the list, and with a current entry the edit and
    // clone buttons come alive. Run in 2025, for example, this would pick 2022.
    ChooseInList(w.fc->ob[30].rmd->cbr, QString::number(year));
    ASSERT_EQ(SortedColumn(*w.HDV.DSA, u"NAZWA"_s), QStringList{u"Naprawa dawna"_s});
    EXPECT_TRUE(w.XiButton_h_edit->isEnabled());
    EXPECT_TRUE(w.XiButton_h_clone->isEnabled());
    EXPECT_EQ(w.AdvMemo_h->toPlainText(), u"Pęknięcie"_s);
}

// Two rights are told apart here: tools covers the register and the history, tools_har the tasks.
// The second half keeps the first and takes away the second, so a page tied to the wrong one would
// show.
TEST_F(ToolsRegister, ChangesNeedTheToolsRightTasksTheirOwnAndThePrintTheReportsRight)
{
    const int die = tool(u"Matryca"_s);
    task(die, u"Przegląd"_s);
    orvo_set->stopka1 = u"Zakład Północ"_s;
    ExpectChangeAndPrintRights<TTOOLS_Form>(orvo_set->U.tools, 1);

    // Set again after the shared check, which was handed this right, so that the rest does not
    // depend on the value it left behind.
    orvo_set->U.tools = true;
    orvo_set->U.tools_har = false;
    ShownTools r;
    r.select(die);
    showPage(r, TTOOLS_Form::TabTasks);
    EXPECT_FALSE(r.w.XiButton_t_add->isEnabled());
    EXPECT_FALSE(r.w.XiButton_t_edit->isEnabled());
    EXPECT_FALSE(r.w.XiButton_t_delete->isEnabled());
    showPage(r, TTOOLS_Form::TabHistory);
    EXPECT_TRUE(r.w.XiButton_h_add->isEnabled()) << "the history takes the tools right";
    ExpectListPrint(r.w.DV, u"Narzędzia"_s, u"Zakład Północ"_s);
}

TEST_F(ToolsRegister, TheTaskButtonsOpenTheTaskEditorOnTheCurrentToolOrOnTheTasksOwn)
{
    const int die = tool(u"Matryca"_s);
    const int punch = tool(u"Stempel"_s);
    const int punchTask = task(punch, u"Przegląd stempla"_s);
    ShownTools r;
    TTOOLS_Form& w = r.w;
    r.select(die);
    showPage(r, TTOOLS_Form::TabTasks);

    // A new task of the current tool, saved: the list stands on it.
    ModalDriver::whenModal<TTOOLS_Har_Edit>([&](TTOOLS_Har_Edit* e) {
        EXPECT_EQ(std::make_tuple(e->mode, e->idd, e->id_tool, e->tool),
                  std::make_tuple(0, 0, die, u"Matryca  [Mat]"_s));
        e->MultiEdit_nazwa->writevstring(u"Przegląd matrycy"_s);
        click(e->XiButton_ok);
    });
    click(w.XiButton_t_add);
    EXPECT_EQ(taskNames(w), QStringList{u"Przegląd matrycy"_s});
    EXPECT_EQ(number(u"select id_t from ev where name = 'Przegląd matrycy'"_s), die);

    // Among every tool's tasks an edit is of the task's own tool.
    click(w.CheckBox_allpm);
    // The register still stands on Matryca while the chosen task belongs to Stempel. An editor
    // filled from the current tool would get the wrong id_tool and caption.
    ASSERT_TRUE(w.viewEVHAR->GetDSA().LocateId(1, punchTask));
    ModalDriver::whenModal<TTOOLS_Har_Edit>([&](TTOOLS_Har_Edit* e) {
        EXPECT_EQ(std::make_tuple(e->mode, e->idd, e->id_tool, e->tool),
                  std::make_tuple(1, punchTask, punch, u"Stempel  [Ste]"_s));
        click(e->XiButton_cancel);
    });
    click(w.XiButton_t_edit);
}

TEST_F(ToolsRegister, TheImportIsTheAdministratorsAndRunsOnAListClearedOfMarkers)
{
    // The marker is set to 1 up front so that its clearing can be seen.
    const int die = tool(u"Matryca"_s, {{u"m"_s, 1}});
    // The round without the right has to run first: it expects the marker still at 1, and the
    // administrator's round sets it to 0 for good.
    for (const bool admin : {false, true}) {
        orvo_set->U.isAdmin = admin;
        ShownTools r;
        bool imported = false;
        ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
            ASSERT_EQ(MenuCaptions(menu), QStringList{u"Import"_s});
            EXPECT_EQ(menu->actions().first()->isEnabled(), admin);
            if (!admin) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            // Set from inside the menu's handler and before the item is clicked, since that click
            // opens the import window. The marker is read while the window is open, which shows it
            // was cleared before the import could start.
            ModalDriver::whenModal<TTOOLS_Import>([&](TTOOLS_Import* i) {
                imported = true;
                EXPECT_EQ(number(u"select m from tools where id = %1"_s.arg(die)), 0);
                click(i->XiButton_cancel);
            });
            ClickMenuItem(menu, u"Import"_s);
        });
        r.w.DV.OnActionEvent(dvaMore);
        // The flag is raised only in the import window's handler, so it tells whether the window
        // was opened at all. The list must agree with the table: 0 after the administrator's
        // round, 1 after the other.
        EXPECT_EQ(imported, admin);
        EXPECT_EQ(r.column(u"M"_s), QStringList{admin ? u"0"_s : u"1"_s}) << admin;
    }
}

// The captions are compared as a whole list, so an added, missing or reordered entry fails too.
// Escape closes the menu without printing and lets the click return.
TEST_F(ToolsRegister, ThePrintMenuOffersTheListTheExportAndTheLabels)
{
    tool(u"Matryca"_s);
    ShownTools r;
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        EXPECT_EQ(MenuCaptions(menu), (QStringList{slang(100), slang(102), slang(399)}));
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    click(r.w.DV.fbutton_action_print);
}
