/*
 * Checks the program's core: which folders and files a start derives from the settings, the texts
 * built from the version, the help callback, and how a second copy is refused and wakes the first.
 * The naming rules are plain functions run over tables. The StartPass tests write their settings
 * into a temporary installation and then call Start(), with false for a first pass and true for a
 * repeated one. In the wake tests the core holds a name, a second guard in the same process asks
 * for it, and the request reaches the core while the test waits in the event loop.
 */
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempInstallation.h"
#include "UrlRecorder.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/uKVX_D.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

TEST(UserFolderRule, ByServerSettings)
{
    // The rule is read without regard to case. "application" gives the program's folder, "user"
    // the user's data folder, and an unknown or empty rule the shared one. With neither rule nor
    // application folder the program's folder is used. The last row lacks the closing separator
    // and must get one.
    const struct {
        QString rule, appFolder, expected;
    } cases[] = {
        {u"application"_s, u"velmorsoft/orvo/"_s, u"/exe/"_s},
        {u"APPLICATION"_s, QString(), u"/exe/"_s},
        {u"User"_s, u"velmorsoft/orvo/"_s, u"/home/u/.local/share/velmorsoft/orvo/"_s},
        {u"gdziekolwiek"_s, u"velmorsoft/orvo/"_s, u"/var/lib/velmorsoft/orvo/"_s},
        {QString(), u"velmorsoft/orvo/"_s, u"/var/lib/velmorsoft/orvo/"_s},
        {QString(), QString(), u"/exe/"_s},
        {u"USER"_s, u"velmorsoft/orvo"_s, u"/home/u/.local/share/velmorsoft/orvo/"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserFolderFor(c.rule, c.appFolder, u"/exe/"_s, u"/home/u/.local/share/"_s, u"/var/lib/"_s),
                  c.expected)
            << qPrintable(c.rule) << " " << qPrintable(c.appFolder);
}

TEST(SettingsFiles, NamesForAnExecutableWithAnyExtension)
{
    // Just the last extension is cut: "wersja.2.bin" becomes "wersja.2", and a name without an
    // extension stays whole. The local file's name builds on the first one, so "Sets" is followed
    // by "LSets".
    const struct {
        QString exe, set, local;
    } cases[] = {
        {u"ORVO_Kelmar_Plexa"_s, u"ORVO_Kelmar_PlexaSets.ini"_s, u"ORVO_Kelmar_PlexaSetsLSets.ini"_s},
        {u"ORVO_Kelmar_Plexa.exe"_s, u"ORVO_Kelmar_PlexaSets.ini"_s, u"ORVO_Kelmar_PlexaSetsLSets.ini"_s},
        {u"wersja.2.bin"_s, u"wersja.2Sets.ini"_s, u"wersja.2SetsLSets.ini"_s},
    };
    for (const auto& c : cases) {
        const SettingsFileNames names = SettingsFilesFor(u"/dane/"_s, c.exe);
        EXPECT_EQ(names.SetIniFile, u"/dane/"_s + c.set);
        EXPECT_EQ(names.SetLIniFile, u"/dane/"_s + c.local);
        // This one is the bare file name, without the folder.
        EXPECT_EQ(names.SetLIniFileEx, c.local);
    }
}

class StartPass : public ::testing::Test {
protected:
    // The installation is declared first, so it exists before the core is made and is removed
    // after the core is gone.
    TempInstallation inst;
    TKVXCore core;
    // A reference into the core's configuration, so it has to follow core; tests read through it
    // what Start() has just stored.
    TKVX_ConfigAfter& A = core.CFG->A;
};

TEST_F(StartPass, ConfigInfoIsRebuiltByEachPass)
{
    inst.writeFile(u"program/serwer.ini"_s, "[sql]\nbaza=serwer1:/srv/bazy/\n[local]\npath=Application\n");
    ASSERT_TRUE(core.Start(false));
    const QString user = inst.programFolder();
    // The first two lines end after their labels, because no name or version has been set before
    // the first pass.
    const QStringList first = {
        u"application: "_s,
        u"version: "_s,
        QString(),
        u"serwerini: "_s + user + u"serwer.ini"_s,
        u"serwer: serwer1:/srv/bazy/"_s,
        u"path_user: "_s + user,
        u"local_database_path: "_s + user + u"bazy/"_s,
        u"set_ini: "_s + A.SetIniFile,
        u"temp: "_s + QDir::tempPath() + u"/velmor_temporary/"_s,
    };
    EXPECT_EQ(core.config_info, first);
    EXPECT_TRUE(core.CFG->S.path_user_ini_controll);
    EXPECT_TRUE(QFileInfo(A.path_temp_directory).isDir());

    // Name and version are set between the passes, so the second one has something new to report.
    core.CFG->V.SetVer(u"ORVO Kelmar PLEXA"_s, 10, 1, 0);
    core.CFG->V.SetAppEnv(u"velmorsoft/orvo_kelmar_plexa/"_s, true);
    ASSERT_TRUE(core.Start(true));
    // Still nine lines: the list is made anew, not added to. The assertion also guards the indexes
    // below.
    ASSERT_EQ(core.config_info.size(), 9);
    EXPECT_EQ(core.config_info[0], u"application: ORVO Kelmar PLEXA"_s);
    // Two spaces, one from the label and one that ProgramId itself begins with.
    EXPECT_EQ(core.config_info[1], u"version:  10.1.0"_s);
    // The folders stay the same although SetAppEnv has named an application folder, since the rule
    // in serwer.ini is still "Application".
    EXPECT_EQ(core.config_info.mid(2), first.mid(2));
    EXPECT_TRUE(A.network);
}

TEST_F(StartPass, UserDataRuleAndSeparatorsAddedOnce)
{
    inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=USER\n");
    // Given without a closing separator on purpose; the derived path must have exactly one.
    core.CFG->S.path_user_folder = u"velmorsoft/orvo_kelmar_plexa"_s;
    ASSERT_TRUE(core.Start(false));
    // The expected path comes from the same folder lookup, so the test does not depend on where
    // the user's data lie.
    const QString expected = myFile->GetSpecialFolderPath(26) + u"velmorsoft/orvo_kelmar_plexa/"_s;
    EXPECT_EQ(A.path_user_folder, expected);
    EXPECT_EQ(A.local_database_path, expected + u"bazy/"_s);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // The second pass derives the same folders, not longer ones.
    ASSERT_TRUE(core.Start(true));
    EXPECT_EQ(A.local_database_path, expected + u"bazy/"_s);
}

TEST_F(StartPass, UserFolderThatCannotBeMadeStopsWithItsName)
{
    inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=USER\n");
    // A plain file takes the place of the folder "plik", so no folder "plik/orvo" can be made
    // below it.
    const QString blocker = myFile->GetSpecialFolderPath(26) + u"plik"_s;
    // The parent folder has to exist, or the file could not be created.
    QDir().mkpath(QFileInfo(blocker).path());
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement.
    QFile(blocker).open(QIODevice::WriteOnly);
    core.CFG->S.path_user_folder = u"plik/orvo/"_s;
    EXPECT_FALSE(core.Start(false));
    // The message has to name the folder that could not be made, not merely report a failure.
    EXPECT_TRUE(core.StartError.contains(blocker + u"/orvo/"_s)) << qPrintable(core.StartError);
}

TEST_F(StartPass, DiagnosticSwitches)
{
    inst.writeFile(u"program/_kvx.ini"_s, "[SET]\nlock_splash=1\n");
    ASSERT_TRUE(core.Start(false));
    EXPECT_TRUE(A.dbg_lock_splash);
    EXPECT_FALSE(A.dbg_1stdatabase_test);
    // This switch is not written in the file, yet it is on, while the other unwritten switch above
    // stays off.
    EXPECT_TRUE(A.dbg_inifile);
}

TEST_F(StartPass, UnreadableSettingsGiveTheDefaults)
{
    QDir(inst.programFolder()).mkpath(u"serwer.ini"_s); // a folder where the file should be
    // The length is given because the bytes contain zeros: without it the array would end at the
    // first one, which is the very first byte, and the file would be empty.
    inst.writeFile(u"program/_kvx.ini"_s, QByteArray("\x00\xFF[set\x00lock_splash=1", 20));
    // Neither broken file stops the start; the checks below find the program's folder, no server
    // and the switch off.
    ASSERT_TRUE(core.Start(false));
    EXPECT_EQ(A.path_user_folder, inst.programFolder());
    EXPECT_TRUE(A.path_SerwerDataBase.isEmpty());
    EXPECT_FALSE(core.CFG->S.path_user_ini_controll);
    EXPECT_FALSE(A.dbg_lock_splash);
}

TEST_F(StartPass, WindowTitlesAreNotFollowedByTheProgramsName)
{
    // The program is given a name before the start, so that there is one which Start() could pass
    // on as the display name.
    core.CFG->V.SetVer(u"ORVO Kelmar PLEXA"_s, 10, 1, 0);
    ASSERT_TRUE(core.Start(false));
    // Qt's windows append a display name the program sets to every title;
    // unset, it is only Qt's stand-in, the application's name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(StartPass, HintsStayAMinuteUnlessAWidgetSaysOtherwise)
{
    ASSERT_TRUE(core.Start(false));
    QWidget window;
    auto* label = new QLabel(u"etykieta"_s, &window);
    label->setToolTip(u"podpowiedź"_s);
    auto* own = new QLabel(u"własny czas"_s, &window);
    own->setToolTip(u"krótko"_s);
    // A duration of the widget's own, half a second, which the minute must not replace.
    own->setToolTipDuration(500);
    // Moved down so that the two labels do not lie on each other.
    own->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectWholeTexts(window);
    for (QLabel* hinted : {label, own}) {
        // The event is sent straight to the label, which saves moving the mouse and waiting for
        // the hint.
        QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), hinted->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(hinted, &ask);
        EXPECT_EQ(QToolTip::text(), hinted->toolTip());
    }
    EXPECT_EQ(label->toolTipDuration(), 60000);
    EXPECT_EQ(own->toolTipDuration(), 500);
    // The hint is shared by the whole application, so it is taken down before the next test.
    QToolTip::hideText();
}

TEST(Identification, TextsBuiltFromTheVersion)
{
    TKVX_Config cfg;
    // The colour is set before SetVer, since the HTML text built from the version contains it.
    cfg.V.S.HtmlPColor = u"navy"_s;
    cfg.V.SetVer(u"ORVO Kelmar PLEXA"_s, 10, 1, 0);
    cfg.V.SetAppEnv(u"velmorsoft/orvo_kelmar_plexa/"_s, false);
    EXPECT_EQ(cfg.S.path_user_folder, u"velmorsoft/orvo_kelmar_plexa/"_s);
    // The long form begins with a space and the short one does not; texts that join a label to the
    // long form rely on this.
    EXPECT_EQ(cfg.V.ProgramId, u" 10.1.0"_s);
    EXPECT_EQ(cfg.V.ProgramIDShort, u"10.1.0"_s);
    // The bold part ends before the last number: 10.1. is bold and 0 is not.
    EXPECT_EQ(cfg.V.ProgramIDhtml, u"<b><font color=\"navy\" ></font> 10.1.</b>0"_s);
    EXPECT_TRUE(cfg.V.ProgramIDhtml_full.startsWith(cfg.V.ProgramIDhtml + u"   <font size=\"8\">"_s));
}

TEST(Help, ModeThreeWithoutCallbackDoesNothing)
{
    TKVXCore core;
    core.CFG->S.help_mode = 3;
    // The callback is still empty here. Calling an empty function would throw, so the mode has to
    // check for one first.
    core.executeHelp(5);
    int topic = 0;
    // With a callback in place the same call passes the topic number on unchanged.
    core.CFG->S.help_run_execute = [&](int i) { topic = i; };
    core.executeHelp(5);
    EXPECT_EQ(topic, 5);
}

TEST(SingleCopyGuardTest, SecondHolderWakesTheFirstAndIsRefused)
{
    // Two guards in one process stand for two copies of the program.
    SingleCopyGuard first;
    SingleCopyGuard second;
    // The spy is connected before the name is taken, so no request can slip past it.
    QSignalSpy woken(&first, &SingleCopyGuard::wakeRequested);
    ASSERT_EQ(first.acquire(u"test guard"_s, u"X"_s), SingleCopyGuard::Result::FirstCopy);
    EXPECT_EQ(second.acquire(u"test guard"_s, u"ORVO_KELMAR_PLEXA"_s),
              SingleCopyGuard::Result::OtherCopyRuns);
    // The request arrives through the event loop, some time after the second guard has been
    // refused; it carries that guard's text.
    ASSERT_TRUE(woken.wait(5000));
    EXPECT_EQ(woken.first().first().toString(), u"ORVO_KELMAR_PLEXA"_s);
    first.release();
    // A refused guard can try again, and succeeds once the first has released the name.
    EXPECT_EQ(second.acquire(u"test guard"_s, u"X"_s), SingleCopyGuard::Result::FirstCopy);
}

TEST(SingleCopyGuardTest, LockOfAProcessThatIsGoneIsTakenOver)
{
    QProcess gone;
    // A real process is started and killed to get a process number that did exist and is now gone.
    gone.start(u"sleep"_s, {u"30"_s});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    gone.kill();
    ASSERT_TRUE(gone.waitForFinished());
    // The name has to be built with keyFor() in the temporary folder, or the guard would never
    // meet this file.
    QFile lock(QDir::temp().filePath(SingleCopyGuard::keyFor(u"stale guard"_s) + u".lock"_s));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Three lines: process number, program name and host name. The host is this machine's own,
    // because a process number says nothing about a process on another one.
    lock.write(QByteArray::number(deadPid) + "\nORVO_Kelmar_Plexa\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    // Closing writes the buffered text to disk before the guard looks at it.
    lock.close();
    SingleCopyGuard guard;
    EXPECT_EQ(guard.acquire(u"stale guard"_s, u"X"_s), SingleCopyGuard::Result::FirstCopy);
}

namespace {

// The order in which the watched windows were raised.
class RaiseOrder : public QObject {
public:
    void watch(QWidget* w) { w->installEventFilter(this); }
    QList<QObject*> raised;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends this event to a widget when its place in the stacking order changes, as raise()
        // does. Returning false lets the event go on to the widget.
        if (event->type() == QEvent::ZOrderChange) raised << watched;
        return false;
    }
};

} // namespace

// A second copy started while a box waits for an answer: the box stays open,
// shown and in front, and is what comes forward; the window it blocks stays
// where it is (raised over the box it would cover it), and a main window that
// the start has not shown yet stays hidden.
TEST(Wake, ABoxWaitingForAnAnswerIsWhatComesToTheFront)
{
    for (const bool mainShown : {true, false}) {
        SCOPED_TRACE(mainShown ? "main window shown" : "main window not shown yet");
        TKVXCore core;
        QMainWindow main;
        if (mainShown) {
            main.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        }
        // Made after the main window is shown, so showing it leaves no entry in the list.
        RaiseOrder order;
        order.watch(&main);
        // The process number keeps test runs at the same time on one machine from refusing each
        // other.
        const QString name = u"wake test %1"_s.arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(core.OneInstanceMutex(name));
        bool answered = false;
        // This runs while the box is open, because OK_Info below does not return until the box is
        // answered. The box exists from that call on, so it can be watched only from in here.
        ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
            order.watch(box);
            const QWidget* parent = box->parentWidget();
            SingleCopyGuard second;
            EXPECT_EQ(second.acquire(name, u"X"_s), SingleCopyGuard::Result::OtherCopyRuns);
            // The core's log shows when the wake request has been handled; the checks that follow
            // would prove nothing before that.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return core.start_info.join(u'\n').contains(u"App_Restore"_s); }, 10000));
            EXPECT_EQ(QApplication::activeModalWidget(), box);
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(box->windowHandle()->isVisible());
            EXPECT_TRUE(box->windowHandle()->isExposed());
            EXPECT_EQ(box->parentWidget(), parent);
            // One entry, the box: the main window was not raised, neither before it nor after.
            EXPECT_EQ(order.raised, QList<QObject*>{box});
            // The window system grants activation in its own time, so it is waited for.
            EXPECT_TRUE(QTest::qWaitFor([&] { return box->isActiveWindow(); }, 10000));
            EXPECT_EQ(main.isVisible(), mainShown);
            QTest::keyClick(box, Qt::Key_Return);
            answered = true;
        });
        KVX->D->OK_Info(u"Czeka na odpowiedź"_s);
        // Without this, a box that never opened would leave all the checks above unrun and the
        // test would pass.
        EXPECT_TRUE(answered);
        EXPECT_EQ(main.isVisible(), mainShown);
        // The next round asks for the same name, so it has to be given back here.
        core.OneInstanceMutexDestroy();
    }
}

TEST(Wake, WithoutABoxTheMainWindowComesBackFromTheTray)
{
    TKVXCore core;
    QMainWindow main;
    // Shown once and then hidden, unlike the main window in the test above that was never shown
    // and had to stay hidden.
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.hide();
    RaiseOrder order;
    order.watch(&main);
    const QString name = u"wake test %1"_s.arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(core.OneInstanceMutex(name));
    SingleCopyGuard second;
    EXPECT_EQ(second.acquire(name, u"X"_s), SingleCopyGuard::Result::OtherCopyRuns);
    // Waits for the window to be raised, which happens in the event loop after the second guard's
    // request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.raised.contains(&main); }, 10000));
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    core.OneInstanceMutexDestroy();
}

TEST(UserFolder, WithoutAFileManagerItSaysWhichFolderItCouldNotOpen)
{
    QTemporaryDir folder;
    const QString path = folder.path() + u"/"_s;
    // The folder belongs to the global KVX, so the former path is kept and put back at the end.
    const QString kept = std::exchange(KVX->CFG->A.path_user_folder, path);
    {
        MessageRecorder messages;
        KVX->Open_Path_User_Folder();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Nie można otworzyć folderu danych aplikacji"_s));
        EXPECT_TRUE(messages.shown[0].second.contains(path)) << qPrintable(messages.shown[0].second);
    }
    {
        // This recorder takes over the opening of file addresses, so the same call now succeeds:
        // the folder is handed over once and no message appears.
        UrlRecorder desktop(u"file"_s);
        MessageRecorder messages;
        KVX->Open_Path_User_Folder();
        EXPECT_EQ(desktop.opened, QList<QUrl>{DesktopUrl(path)});
        EXPECT_TRUE(messages.shown.empty());
    }
    KVX->CFG->A.path_user_folder = kept;
}
