// The main window: its refresh clock, its settings menu by right, and the
// real program reaching its main window.

#include "ApplicationPhrases.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MainWindowStart.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "ProgramCopy.h"
#include "UrlRecorder.h"
#include "WholeTexts.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/entry/uKVX_D_Pass.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/WindowPlacement.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "settings/uORVOS_Setup.h"
#include "settings/uORVOS_SetupForm.h"
#include "settings/uORVOS_Setup_Dict.h"
#include "tools/uORVOS_Procedury.h"
#include "tools/uORVOS_Todo.h"
#include "uORVOS_WF.h"
#include "uORVO_PLEXA_FORM.h"
#include "users/uKVX_USR_LIST.h"
#include "users/uKVX_USR_Windows.h"
#include "util/uKVXL.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the main window at three levels: the refresh counter and the two menu tables as plain
// function calls, the window built in this process and clicked, and the program run as a separate
// process. A click that opens a modal window returns once that window is closed, so the code that
// will answer it is prepared before the click, nested where one window opens another. The window
// tests share process-wide state through KVX, orvo_wf and orvo_set: the current user, the right
// flags and the refresh count are read there after a click. Where a test adds users, start comes
// first and addUser after it.
struct ClockCase {
    const char* name;
    // The index as the clock receives it: 0 to 3 are the four entries of the window's choice box,
    // and 7 lies past them.
    int choice;
    int dueAt; // the tick on which the refresh is due; 0 never within 700
    // Compared only when the loop reaches tick 100. A choice that falls due earlier ends the loop
    // first, so its value here is not read.
    int countAfter100;
};

class RefreshClockChoice : public ::testing::TestWithParam<ClockCase> {};

} // namespace

// The count belongs to the caller: tick changes it in place, so the same variable is handed in
// from one tick to the next, starting at zero. The loop ends on the first due tick. Its bound of
// 700 lies past the longest limit, 600, so a choice that is still not due leaves dueAt at 0, the
// value the cases without a limit expect.
TEST_P(RefreshClockChoice, CountsAndFallsDueAtItsLimit)
{
    const ClockCase c = GetParam();
    qint32 count = 0;
    int dueAt = 0;
    for (int tick = 1; tick <= 700 && dueAt == 0; ++tick) {
        if (TRefreshClock::tick(c.choice, count)) dueAt = tick;
        if (tick == 100) {
            EXPECT_EQ(count, c.countAfter100);
        }
    }
    EXPECT_EQ(dueAt, c.dueAt);
}

// The lambda turns the case name into the test's name suffix. GoogleTest wants these unique and
// without spaces or punctuation, so a new case needs a name written like an identifier.
INSTANTIATE_TEST_SUITE_P(MainWindow, RefreshClockChoice,
                         ::testing::Values(ClockCase{"Manual", 0, 0, 0}, // nothing counts
                                           ClockCase{"TenMinutes", 1, 600, 100},
                                           ClockCase{"FiveMinutes", 2, 300, 100},
                                           ClockCase{"OneMinute", 3, 60, 0}, // due before the 100th tick
                                           ClockCase{"OutsideTheList", 7, 0, 100}), // counts, no limit
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

// Goes through three levels of rights. With neither flag entry 4 alone is enabled; isAdminS opens
// entries 2 to 6 and leaves 0 and 1 closed; both flags together open the whole menu.
TEST(MainWindowSetMenu, EntriesFollowTheRightFlags)
{
    const ApplicationPhrases phrases;
    struct Case {
        bool isAdmin, isAdminS;
        // In menu order, so index i here is compared with ItemEnabled[i].
        std::array<bool, 7> enabled;
    };
    const Case cases[] = {
        {false, false, {false, false, false, false, true, false, false}},
        {false, true, {false, false, true, true, true, true, true}},
        {true, true, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        TORVO_SUR U;
        U.isAdmin = c.isAdmin;
        U.isAdminS = c.isAdminS;
        const TTagPUPTable t = SetMenuTable(U);
        // idx is the number of entries filled in. A different count stops the test here, before
        // entries are compared by fixed position.
        ASSERT_EQ(t.idx, 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(t.ItemEnabled[i], c.enabled[i]) << "entry " << i << " admin " << c.isAdmin;
    }
    // Default flags are enough for the names. SetMenuEntry values serve as indexes into the table,
    // so the enum and the order of the entries have to change together.
    const TTagPUPTable t = SetMenuTable(TORVO_SUR{});
    EXPECT_EQ(t.ItemNames[int(SetMenuEntry::Procedures)], u"Procedury postępowania"_s);
    EXPECT_EQ(t.ItemNames[int(SetMenuEntry::DatabaseInfo)], u"Lokalizacja baz danych"_s);
}

// The README leads a reader through the SET menu by its entries' names: each
// is written as the menu shows it.
TEST(MainWindowSetMenu, TheReadmeNamesItsEntriesAsTheMenuShowsThem)
{
    const ApplicationPhrases phrases;
    const TTagPUPTable t = SetMenuTable(TORVO_SUR{});
    // Takes the first idx names, the filled part of the table, so that unused places are not
    // accepted as menu names.
    const QStringList shown(t.ItemNames.begin(), t.ItemNames.begin() + t.idx);
    // The compiler joins the two adjacent literals into one path, so ORVO_SCRIPTS has to be a
    // string literal that ends with a slash.
    QFile readme(QStringLiteral(ORVO_SCRIPTS "../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // simplified turns line breaks and runs of spaces into single spaces, so a menu name wrapped
    // over two README lines still equals its one-line caption.
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    // Captures what stands in quotes after the arrow: "SET" → "Lokalizacja baz danych" gives
    // Lokalizacja baz danych.
    static const QRegularExpression entry(u"\"SET\" → \"([^\"]+)\""_s);
    int named = 0;
    for (auto it = entry.globalMatch(text); it.hasNext(); ++named) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(shown.contains(name))
            << qPrintable(name) << " is not in " << qPrintable(shown.join(u", "_s));
    }
    // Without this floor the test would pass on a README that no longer matches the pattern, since
    // the loop above would not run once.
    EXPECT_GE(named, 3);
}

// The table is built without right flags, so its entries do not depend on who is logged in. The
// first and last names pin the order, which matters because an entry's position decides which
// procedure opens.
TEST(MainWindowSetMenu, ProceduresSubMenuHasSevenEnabledEntries)
{
    const ApplicationPhrases phrases;
    const TTagPUPTable t = ProceduresMenuTable();
    ASSERT_EQ(t.idx, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(t.ItemEnabled[i]) << i;
    EXPECT_EQ(t.ItemNames[0], u"Zarządzanie częściami zamiennymi"_s);
    EXPECT_EQ(t.ItemNames[6], u"Zarządzanie inwestycjami"_s);
}

using MainWindowProgram = ProgramInstallation;

// The databases are put in place before the program starts. The copy runs in a process of its own,
// so its state is judged by what it prints and by its exit code.
TEST_F(MainWindowProgram, ReachesItsDesktopWithTheStatusBarFilled)
{
    ASSERT_NO_FATAL_FAILURE(placeDatabases());
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(u"pasek stanu: "_s)) << qPrintable(copy->output());
    const QString out = copy->output();
    // Cuts from the marker to the end of that line. Separators split the rest into fields counted
    // from 0: in "pasek stanu: A | ID:1 | B" the section from field 2 on is B, and that part must
    // not be blank.
    const QString line = out.mid(out.indexOf(u"pasek stanu: "_s)).section(u'\n', 0, 0);
    EXPECT_TRUE(line.contains(u" | ID:"_s)) << qPrintable(line);
    EXPECT_FALSE(line.section(u" | "_s, 2).trimmed().isEmpty()) << qPrintable(line);
    // The signal is sent once the copy is idle, so that it does not fall into the start. The
    // program then has to end by itself with exit code 0.
    ASSERT_TRUE(copy->waitUntilIdle());
    ::kill(pid_t(copy->process().processId()), SIGTERM);
    ASSERT_TRUE(copy->process().waitForFinished(RunningCopy::kTimeoutMs)) << qPrintable(copy->output());
    EXPECT_EQ(copy->process().exitCode(), 0) << qPrintable(copy->output());
}

// Looks at what construction alone sets up: the window is neither shown nor started here.
TEST_F(MainWindowForm, ShowsItsStripAndALiveClockBeforeTheStart)
{
    TORVO_PLEXA_FORM w;
    ASSERT_EQ(w.startState(), TORVO_PLEXA_FORM::StartState::Running) << qPrintable(KVX->StartError);
    EXPECT_TRUE(w.no_iostance_controll);
    // The shared orvo_wf points to this window's tab widget as soon as the window is built.
    EXPECT_EQ(orvo_wf->PGC, w.findChild<QTabWidget*>());

    auto* choice = w.findChild<QComboBox*>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->count(), 4);
    EXPECT_EQ(choice->currentIndex(), 0);
    // isVisibleTo asks whether the gauge would show if the window did. The window is still hidden,
    // so isVisible would be false for any child and prove nothing.
    EXPECT_FALSE(w.findChild<QProgressBar*>()->isVisibleTo(&w));
    // With the gauge shown the strip still fits a screen 1024 pixels wide.
    w.findChild<QProgressBar*>()->setVisible(true);
    EXPECT_LE(w.minimumSizeHint().width(), 1024);
    w.findChild<QProgressBar*>()->setVisible(false);

    // Nobody is logged in yet; the TPM menu comes with its module.
    ASSERT_NE(button(w, u"My ToDo"_s), nullptr);
    EXPECT_FALSE(button(w, u"My ToDo"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"MENU"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"TPM"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"SET"_s)->isEnabled());

    // The time moves on while the test runs, so its shape is checked and not its value.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s)
                    .match(w.findChild<QLabel*>(u"asb1_5"_s)->text())
                    .hasMatch());
    // Yesterday is accepted too, because midnight can pass between the window writing the label
    // and this test reading the clock.
    const QString date = w.findChild<QLabel*>(u"asb1_6"_s)->text();
    EXPECT_TRUE(date == QDate::currentDate().toString(u"yyyy-MM-dd"_s) ||
                date == QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd"_s))
        << qPrintable(date);
}

TEST_F(MainWindowStart, FillsTheStatusBarAndTheStripLoginSwitchesMyToDo)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    EXPECT_TRUE(w.findChild<QLabel*>(u"asb1_1"_s)->text().startsWith(u"ID:"_s));
    EXPECT_FALSE(w.findChild<QLabel*>(u"asb1_2"_s)->text().isEmpty());
    EXPECT_EQ(w.findChild<QLabel*>(u"asb1_4"_s)->text(), nlang->LangPrefixLong);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    EXPECT_FALSE(named(w, u"XiButton_todo"_s)->isEnabled());

    addUser(u"Nowak"_s, 7, u"operator1"_s);
    auto* strip = w.findChild<Panel*>(u"Panel_l"_s);
    // The buttons are taken by position: 0 logs in and 1 logs out. findChildren follows the order
    // of the children, so a button added to the strip ahead of them would shift both.
    const auto stripButtons = strip->findChildren<TXiButton*>();
    ASSERT_GE(stripButtons.size(), 2);
    // Has to stand before the click, which returns after the login is over: the very next line
    // already finds the user logged in.
    typePassword(u"operator1"_s);
    QTest::mouseClick(stripButtons[0], Qt::LeftButton);
    EXPECT_TRUE(KVX->USR->CU.zalogowany);
    EXPECT_TRUE(named(w, u"XiButton_todo"_s)->isEnabled());
    // The right flags follow the strip's login and logout: an operator's profile.
    EXPECT_TRUE(orvo_set->U.zalogowany);
    // The user was added with 7 and comes out with profile 8, so the two numbers cannot be used
    // for one another.
    EXPECT_EQ(orvo_set->U.profil, 8);
    EXPECT_FALSE(orvo_set->U.isAdminS);

    QTest::mouseClick(stripButtons[1], Qt::LeftButton);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    EXPECT_FALSE(orvo_set->U.zalogowany);
    EXPECT_FALSE(named(w, u"XiButton_todo"_s)->isEnabled());
}

// Calls PlaceDatabases and show itself, where other tests call start, so that the login asked for
// while the window opens is answered by the handlers below.
TEST_F(MainWindowStart, OnANewInstallationTheEmergencyPasswordOpensTheUsersList)
{
    RegisterUserWindows();
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(PlaceDatabases(inst));
    // The password, the warning and the users list; the emergency word is no
    // wrong password, so no refused login's box follows.
    QStringList seen;
    // Three windows follow one another, and each handler registers the next before it confirms or
    // closes its own. In that order a handler is already waiting when the next window opens.
    ModalDriver::whenModal<TKVX_D_PASS>([&](TKVX_D_PASS* d) {
        ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* warning) {
            ExpectWholeTexts(*warning);
            seen << warning->dset.tbody;
            ModalDriver::whenModal<TKVX_USR_LIST>([&](TKVX_USR_LIST* list) {
                ExpectWholeTexts(*list);
                seen << list->windowTitle();
                list->reject();
            });
            warning->reject();
        });
        QTest::keyClicks(d->findChild<QLineEdit*>(u"Edit1"_s), u"Awaria247"_s);
        QTest::keyClick(d->findChild<QLineEdit*>(u"Edit1"_s), Qt::Key_Return);
    });
    w.show();
    // The running timer marks the end of the start, after the three windows have been answered, so
    // what they left in seen can be read from here on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer(w)->isActive(); }, RunningCopy::kTimeoutMs));
    // An assertion, since the next lines index both entries: the warning's text comes first and
    // the list's title second, as the windows opened.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], slang(95));
    EXPECT_TRUE(seen[1].contains(u"Lista użytkownikow"_s)) << qPrintable(seen[1]);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    EXPECT_FALSE(named(w, u"XiButton_todo"_s)->isEnabled());
}

// The user added with 1 gets isAdminS without isAdmin, the middle level of rights. Both flags are
// asserted first, because the menu checks below hold for that level alone.
TEST_F(MainWindowStart, SetMenuAndMyToDoOpenTheirWindowsForTheLoggedInChief)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    addUser(u"Szef"_s, 1, u"szef1234"_s);
    typePassword(u"szef1234"_s);
    QTest::mouseClick(w.findChild<Panel*>(u"Panel_l"_s)->findChildren<TXiButton*>()[0], Qt::LeftButton);
    ASSERT_TRUE(orvo_set->U.isAdminS);
    ASSERT_FALSE(orvo_set->U.isAdmin);

    QStringList opened;
    // Notes the window's own class name, which the meta-object gives even through a QDialog
    // pointer, and closes the window so that the click that opened it can return.
    const auto note = [&opened](QDialog* d) {
        opened << QString::fromLatin1(d->metaObject()->className());
        d->reject();
    };

    // The chief's menu: no settings and no users list, the rest enabled.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        ASSERT_EQ(menu->actions().size(), 7);
        EXPECT_FALSE(menu->actions()[0]->isEnabled());
        EXPECT_FALSE(menu->actions()[1]->isEnabled());
        EXPECT_TRUE(menu->actions()[3]->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(named(w, u"XiButton_set"_s), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty()) << "a closed menu does nothing";

    // The first argument is the entry's index from 0, the second prepares the answer to the window
    // this entry opens. The menu itself opens with the click on the next line.
    pick(3, [&] { ModalDriver::whenModal<TORVOS_Setup_Dict>(note); });
    QTest::mouseClick(named(w, u"XiButton_set"_s), Qt::LeftButton);

    int procedure = 0;
    bool editable = false;
    // Entry 2 leads to the sub-menu, so a second pick is prepared inside the first. Entries count
    // from 0 and procedures from 1: index 4 gives procedure 5.
    pick(2, [&] {
        pick(4, [&] {
            ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* p) {
                ExpectWholeTexts(*p);
                procedure = p->procedure_nr;
                editable = p->edit_mode;
                note(p);
            });
        });
    });
    QTest::mouseClick(named(w, u"XiButton_set"_s), Qt::LeftButton);
    EXPECT_EQ(procedure, 5) << "the fifth entry is the history procedure";
    EXPECT_TRUE(editable);

    ModalDriver::whenModal<TTODO_Form>(note);
    QTest::mouseClick(named(w, u"XiButton_todo"_s), Qt::LeftButton);
    // Comparing the whole list checks the order and the number together: a window opened twice
    // would add an entry, and a missing one would leave a gap.
    EXPECT_EQ(opened, (QStringList{u"TORVOS_Setup_Dict"_s, u"TORVO_Procedury"_s, u"TTODO_Form"_s}));
}

// Ticks are made by hand, so minutes need not pass. dt_refresh, the time of the last refresh, and
// dt_count, the ticks since then, are set to just before the moment under test.
TEST_F(MainWindowStart, RefreshClockCountsTheGaugeAndAManualRefreshStartsBothAgain)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    auto* choice = named<QComboBox>(w, u"ComboBox1"_s);
    auto* gauge = named<QProgressBar>(w, u"Gauge1"_s);
    auto* caption = named(w, u"XiButton1"_s);

    // Manual: the caption counts, the gauge stays hidden and nothing is timed.
    choice->setCurrentIndex(0);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence 01:02:05. One second more is
    // accepted below, as the clock may move on before the tick.
    orvo_wf->dt_refresh = QDateTime::currentDateTime().addSecs(-3725);
    orvo_wf->dt_count = 0;
    tick(w);
    EXPECT_TRUE(caption->text() == u"01:02:05"_s || caption->text() == u"01:02:06"_s)
        << qPrintable(caption->text());
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(orvo_wf->dt_count, 0);

    // One minute: the gauge shows the count; at the limit the desktop refreshes.
    choice->setCurrentIndex(3);
    // The first tick makes 59, still under the limit of 60, and shows on the gauge. The second
    // reaches 60, refreshes and leaves 0. The count is set after the choice, so a change of choice
    // cannot disturb it.
    orvo_wf->dt_count = 58;
    tick(w);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_EQ(gauge->maximum(), 60);
    EXPECT_EQ(gauge->value(), 59);
    tick(w);
    EXPECT_EQ(orvo_wf->dt_count, 0) << "the timed refresh starts counting again";
    // dt_refresh was more than an hour old, so a value at most one second back shows that the
    // timed refresh has set it anew.
    EXPECT_LE(orvo_wf->dt_refresh.secsTo(QDateTime::currentDateTime()), 1);

    // A manual refresh sets the caption and the gauge back to zero.
    orvo_wf->dt_refresh = QDateTime::currentDateTime().addSecs(-125);
    choice->setCurrentIndex(2);
    for (int i = 0; i < 3; ++i)
        tick(w);
    EXPECT_EQ(gauge->value(), 3);
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(caption->text(), u"00:00:00"_s);
    EXPECT_EQ(gauge->value(), 0);
    EXPECT_EQ(orvo_wf->dt_count, 0);
}

TEST_F(MainWindowStart, RestoresTheRefreshChoiceAndKeepsItAndThePositionOnClose)
{
    TORVO_PLEXA_FORM w;
    // Key rt in section sfg holds the index of the choice. It is written after the window is built
    // and before start, so it is the start that has to apply it.
    KVX->CFG->A.AppLIniFile->writeInteger(u"sfg"_s, u"rt"_s, 2);
    ASSERT_NO_FATAL_FAILURE(start(w));
    auto* choice = named<QComboBox>(w, u"ComboBox1"_s);
    EXPECT_EQ(choice->currentIndex(), 2);
    // Differs from the stored 2, so the 1 read from the file at the end must have been written by
    // the window.
    choice->setCurrentIndex(1);

    // The close question answered no keeps the program running.
    const QString closeCaption = slang(9);
    TXiButton* close = nullptr;
    // The close button is recognised by its caption, phrase 9, among the buttons of the whole
    // window.
    for (auto* b : w.findChildren<TXiButton*>())
        if (b->text() == closeCaption) close = b;
    ASSERT_NE(close, nullptr);
    QString asked;
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        asked = box->dset.tbody;
        box->reject();
    });
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(asked.contains(u"ORVO KElmar PLEXA?"_s)) << qPrintable(asked);
    EXPECT_TRUE(w.isVisible());

    // The same click as before, now confirmed with the box's first button, closes the window.
    ModalDriver::whenModal<TKVX_D_DBOX>(
        [](TKVX_D_DBOX* box) { QTest::mouseClick(box->firstButton(), Qt::LeftButton); });
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    IniFile& local = *KVX->CFG->A.AppLIniFile;
    // The default of -1 is no valid index, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(local.readInteger(u"sfg"_s, u"rt"_s, -1), 1);
    EXPECT_TRUE(local.valueExists(u"orvo_kelmar_form"_s, u"FormSize"_s));

    // Closing ended the program's event loop; a later test of this process needs
    // its loops to run again, which an application loop of its own allows.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // The quit is already queued when this loop begins, so it ends on its first pass.
    QCoreApplication::exec();
}

// In this mode SET is also the login: it asks for a password, and whoever got in is logged out
// again when the click returns. Three clicks try an operator, an administrator and a wrong
// password.
TEST_F(MainWindowStart, TerminalModeHidesTheOfficeButtonsAndSetAsksForAnAdministratorEachTime)
{
    // Written before the window is built, so the mode is in the settings file whenever
    // construction or start reads it.
    inst.writeFile(u"program/shell_testsSets.ini"_s, "[set]\ndci=1\n[tm]\nuse=1\n");
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w, false));
    EXPECT_FALSE(KVX->USR->CU.zalogowany) << "nobody logs in at a terminal";
    EXPECT_FALSE(w.findChild<Panel*>(u"Panel_l"_s)->isVisible());
    for (const QString& name : {u"XiButton_todo"_s, u"XiButton_menu"_s, u"XiButton_mtpm"_s})
        EXPECT_FALSE(named(w, name)->isVisible()) << qPrintable(name);

    addUser(u"Kowalski"_s, 7, u"operator1"_s);
    addUser(u"Admin"_s, 0, u"szef1234"_s);
    auto* set = named(w, u"XiButton_set"_s);

    // An operator logs in and out again without the settings.
    typePassword(u"operator1"_s);
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);

    // The administrator gets the settings window, and is logged out after it.
    bool settingsShown = false;
    typePassword(u"szef1234"_s);
    ModalDriver::whenModal<TORVOS_SetupForm>([&](TORVOS_SetupForm* f) {
        ExpectWholeTexts(*f);
        settingsShown = true;
        // Read while the settings window is open. Once the click returns the user is logged out,
        // so it could not be checked later.
        EXPECT_TRUE(KVX->USR->CU.zalogowany);
        f->reject();
    });
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_TRUE(settingsShown);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    EXPECT_FALSE(orvo_set->U.isAdmin);

    // A failed login says so and does nothing more.
    typePassword(u"zle"_s);
    ModalDriver::whenModal<TKVX_D_DBOX>([](TKVX_D_DBOX* box) { box->reject(); });
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
}

// Checks the size twice: as built, against the real screen, and after the start, shrunk to what a
// small screen allows.
TEST_F(MainWindowStart, OpensNoLargerThanItsScreenAndShowsItsControlsWholeOnASmallOne)
{
    TORVO_PLEXA_FORM w;
    // A screen narrower than the window can be gets it as narrow as it can be.
    const QRect available = w.screen()->availableGeometry();
    // The larger of the two limits counts. With 800 pixels available and a minimum width of 900, a
    // width of 900 passes.
    EXPECT_LE(w.width(), std::max(available.width(), w.minimumSizeHint().width()));
    EXPECT_LE(w.height(), std::max(available.height(), w.minimumSizeHint().height()));
    ASSERT_NO_FATAL_FAILURE(start(w));

    // On a 1024 x 768 screen the status bar, HELP and the close button show whole.
    const QRect small(0, 0, 1024, 768);
    // 1280 x 800 is larger than the small screen both ways, so FitWithin has to shrink it. The
    // next line makes sure it did before the window takes that size.
    const QSize fitted = FitWithin(QRect(QPoint(), QSize(1280, 800)), small).size();
    ASSERT_TRUE(small.contains(QRect(QPoint(), fitted)));
    // fitted includes the window frame, while resize sets the area inside it, so the frame's share
    // is taken off.
    const QSize frame = w.frameGeometry().size() - w.size();
    w.resize(fitted - frame);
    // The window system may apply a new size later, so the measuring waits until it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == fitted - frame; }, RunningCopy::kTimeoutMs));
    // Carries out layout work still queued after the resize, so that the controls stand at their
    // final places when measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString closeCaption = slang(9);
    for (QWidget* control :
         {static_cast<QWidget*>(w.statusBar()), static_cast<QWidget*>(button(w, u"HELP"_s)),
          static_cast<QWidget*>(button(w, closeCaption))}) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible()) << qPrintable(control->objectName());
        // A control's own position is relative to its parent, so it is mapped to the window before
        // the two rectangles are compared.
        const QRect inWindow(control->mapTo(&w, QPoint()), control->size());
        EXPECT_TRUE(w.rect().contains(inWindow))
            << qPrintable(control->objectName()) << " at " << inWindow.x() << "," << inWindow.y();
    }
    ExpectWholeTexts(w);
}

// HELP is clicked twice: first with nothing to take the address, which must bring one warning
// naming it, then with a recorder taking it, which must bring the address and no message.
TEST_F(MainWindowStart, HelpWithoutABrowserSaysWhichAddressItCouldNotOpen)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    const QUrl address = WebAddressUrl(KVX->CFG->V.S.strona_doc);
    ASSERT_FALSE(address.isEmpty());
    {
        // The block ends this recorder before the second one begins, so the messages of the two
        // clicks are counted apart.
        MessageRecorder messages;
        QTest::mouseClick(named(w, u"XiButton2"_s), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Nie można otworzyć pomocy"_s));
        EXPECT_TRUE(messages.shown[0].second.contains(WebAddress(KVX->CFG->V.S.strona_doc)))
            << qPrintable(messages.shown[0].second);
    }
    // Takes over addresses of this scheme while it lives, so the click leaves its address in
    // opened.
    UrlRecorder desktop(address.scheme());
    MessageRecorder messages;
    QTest::mouseClick(named(w, u"XiButton2"_s), Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QList<QUrl>{address});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowStart, TheCompanyPanelSaysWhenNoCompanyIsNamedAndFollowsTheSettings)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    auto* company = w.findChild<QLabel*>(u"asb1_0"_s);
    EXPECT_EQ(company->text(), u"(brak nazwy firmy)"_s) << "a new database names no company";

    logIn(w, u"Admin"_s, 0);
    // The settings entry is enabled for isAdmin alone, so the flag is made sure of before the menu
    // is used.
    ASSERT_TRUE(orvo_set->U.isAdmin);
    pick(int(SetMenuEntry::Settings), [] {
        ModalDriver::whenModal<TORVOS_SetupForm>([](TORVOS_SetupForm* f) {
            // With the old text selected, the typed name replaces it instead of being added to it.
            f->Edit_nazwa->selectAll();
            QTest::keyClicks(f->Edit_nazwa, u"Zaklad Nowak"_s);
            QTest::mouseClick(f->XiButton1, Qt::LeftButton);
        });
    });
    QTest::mouseClick(named(w, u"XiButton_set"_s), Qt::LeftButton);
    EXPECT_EQ(company->text(), u"Zaklad Nowak"_s) << "shown at once, not after a restart";
}
