/*
 * Checks the desktop-facing helpers: turning typed text into addresses, telling programs from
 * documents, starting a program, placing windows and menus on a monitor, and waiting while events
 * are still handled. The plain functions are compared with tables of values, while the methods of
 * the shared mySystem object work on real files, widgets and cursor state that the tests then
 * inspect. A running Qt GUI application is needed, because the tests ask for the primary screen
 * and show widgets.
 */
#include "WholeTexts.h"
#include "util/uKVXL.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the path so that a test can create a file and name it in one step. A failed open is only
// reported with EXPECT, because the ASSERT macros of gtest cannot be used in a function that
// returns a value.
QString writeFile(const QString& path, const QByteArray& content, bool executable)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(content);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Looks for the file every 20 ms, for 10 seconds at most, and gives empty content if it never
// appears, so the caller's comparison fails instead of hanging. Only existence is checked: the
// writer must make the file appear complete.
QByteArray waitForFile(const QString& path)
{
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QTest::qWait(20);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TmySystemOpen, WebAddressAddsHttpOnlyWhereNeeded)
{
    const struct {
        QString in, out;
    } cases[] = {
        {u""_s, u""_s},
        {u"WWW.Example.com/Path"_s, u"WWW.Example.com/Path"_s},
        {u"www.example.com"_s, u"www.example.com"_s},
        {u"HTTPS://Example.com/A"_s, u"HTTPS://Example.com/A"_s},
        {u"Http://example.com"_s, u"Http://example.com"_s},
        {u"example.com/x?a=1"_s, u"http://example.com/x?a=1"_s},
        {u"ftp://host/file"_s, u"http://ftp://host/file"_s},
        {u"https:/example.com"_s, u"http://https:/example.com"_s},
        {u"ww.example.com"_s, u"http://ww.example.com"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebAddress(c.in), c.out) << qPrintable(c.in);
}

TEST(TmySystemOpen, WebAddressUrlIsAWebLinkTheDesktopCanOpen)
{
    EXPECT_EQ(WebAddressUrl(u"WWW.Example.com/Path"_s), QUrl(u"http://www.example.com/Path"_s));
    EXPECT_EQ(WebAddressUrl(u"HTTPS://Example.com/A?b=1"_s), QUrl(u"https://example.com/A?b=1"_s));
    EXPECT_EQ(WebAddressUrl(u"example.com"_s), QUrl(u"http://example.com"_s));
    EXPECT_TRUE(WebAddressUrl(QString()).isEmpty());
    EXPECT_FALSE(mySystem->execute_www(QString())) << "an empty address opens nothing";
}

TEST(TmySystemOpen, DesktopUrlTellsFilesFromAddresses)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath(u"report 1.pdf"_s), "%PDF", false);
    EXPECT_EQ(DesktopUrl(file), QUrl::fromLocalFile(file));
    EXPECT_EQ(DesktopUrl(dir.path()), QUrl::fromLocalFile(dir.path()));
    // A path that does not exist must still become a file URL, so the decision cannot rest on
    // existence alone.
    EXPECT_EQ(DesktopUrl(u"/no/such/file.txt"_s), QUrl::fromLocalFile(u"/no/such/file.txt"_s));

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The call has to happen while the temporary folder is current. The previous folder is put
    // back straight after, because the current folder belongs to the whole process and this one is
    // deleted when the test ends.
    const QUrl relative = DesktopUrl(u"report 1.pdf"_s);
    QDir::setCurrent(previous);
    EXPECT_EQ(relative, QUrl::fromLocalFile(file)) << "a relative name is taken from the current folder";

    EXPECT_EQ(DesktopUrl(u"https://example.com/a"_s), QUrl(u"https://example.com/a"_s));
    EXPECT_EQ(DesktopUrl(u"mailto:serwis@example.com"_s).scheme(), u"mailto"_s);
    EXPECT_TRUE(DesktopUrl(QString()).isEmpty());
    EXPECT_FALSE(mySystem->execute(QString()));
}

TEST(TmySystemOpen, IsProgramOnlyForRealProgramsAndScripts)
{
    QTemporaryDir dir;
    // A program needs both the execute permission and a known beginning, either an ELF header or
    // "#!". The plain script has only the beginning, the PDF and the empty file only the
    // permission. The explicit length 8 keeps the final zero byte of the native sample.
    const struct {
        const char* name;
        QByteArray content;
        bool executable;
        bool program;
    } cases[] = {
        {"native", QByteArray("\177ELF\2\1\1\0", 8), true, true},
        {"script.sh", "#!/bin/sh\nexit 0\n", true, true},
        {"plain-script.sh", "#!/bin/sh\nexit 0\n", false, false},
        {"document.pdf", "%PDF-1.4 ...", true, false}, // marked executable by a Windows share
        {"empty", {}, true, false},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir.filePath(QString::fromLatin1(c.name)), c.content, c.executable);
        EXPECT_EQ(IsProgram(path), c.program) << c.name;
    }
    // Folders normally carry the execute permission too, where it means the right to enter, so
    // permission alone must not be enough.
    EXPECT_FALSE(IsProgram(dir.path()));
    EXPECT_FALSE(IsProgram(dir.filePath(u"missing"_s)));
}

TEST(TmySystemOpen, ExecuteExStartsAProgramWithItsArgumentsAsGiven)
{
    QTemporaryDir dir;
    const QString work = dir.filePath(u"work"_s);
    ASSERT_TRUE(QDir().mkpath(work));
    // The script records its working folder and then each argument in brackets on a line of its
    // own. It writes to out.tmp and renames it at the end, so waitForFile cannot read a
    // half-written out.txt.
    const QString program = writeFile(dir.filePath(u"record.sh"_s),
                                      "#!/bin/sh\n"
                                      "{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > out.tmp\n"
                                      "mv out.tmp out.txt\n",
                                      true);
    // Each of these would change if a shell read it: the first would split in two, the second
    // would run a command, ";" would end the command and "*" would turn into file names.
    const QStringList params{u"two words"_s, u"$(touch pwned)"_s, u";"_s, u"*"_s};

    ASSERT_TRUE(mySystem->executeEx(program, params, work));

    const QByteArray out = waitForFile(work + u"/out.txt"_s);
    EXPECT_EQ(out,
              QFileInfo(work).canonicalFilePath().toUtf8() + "\n[two words]\n[$(touch pwned)]\n[;]\n[*]\n");
    // Checked only after waiting for out.txt, by which time the arguments have been handled.
    EXPECT_FALSE(QFileInfo::exists(work + u"/pwned"_s));
}

TEST(TmySystemScreen, TaskBarHeight)
{
    const QRect screen(0, 0, 1920, 1080);
    // A gap at the top wins over one at the bottom: with both, the gaps are 30 and 1080 - 30 -
    // 1010 = 40, and 30 is expected. Panels at the sides count as 0.
    const struct {
        const char* what;
        QRect screen, workArea;
        int height;
    } cases[] = {
        {"none", screen, screen, 0},
        {"top", screen, QRect(0, 30, 1920, 1050), 30},
        {"bottom", screen, QRect(0, 0, 1920, 1040), 40},
        {"top and bottom", screen, QRect(0, 30, 1920, 1010), 30},
        {"left", screen, QRect(50, 0, 1870, 1080), 0},
        {"right", screen, QRect(0, 0, 1870, 1080), 0},
        {"screen not at the origin", QRect(1920, 200, 1280, 1024), QRect(1920, 200, 1280, 984), 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskBarHeight(c.screen, c.workArea), c.height) << c.what;

    const QScreen* primary = QGuiApplication::primaryScreen();
    EXPECT_EQ(mySystem->GetTaskBarHeight(), TaskBarHeight(primary->geometry(), primary->availableGeometry()));
}

TEST(TmySystemScreen, FormCenterCentresTheFrameOnTheMonitor)
{
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    QWidget form;
    // Odd sizes leave half a pixel to drop on a monitor of even size: a frame 301 wide on a 1920
    // wide monitor goes to (1920 - 301) / 2 = 809.
    form.resize(301, 201);
    form.show();
    ExpectWholeTexts(form);
    for (int nr : {0, -1, 99}) { // out of range means the primary screen
        // Back to the corner each time, otherwise the place left by the previous pass would
        // satisfy the check.
        form.move(monitor.topLeft());
        mySystem->FormCenter(&form, nr);
        const QRect frame = form.frameGeometry();
        EXPECT_EQ(frame.topLeft(), monitor.topLeft() + QPoint((monitor.width() - frame.width()) / 2,
                                                              (monitor.height() - frame.height()) / 2))
            << nr;
    }
}

TEST(TmySystemScreen, FormMaxiFillsTheWorkArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int nr : {0, 5}) {
        QWidget form;
        form.setGeometry(40, 40, 200, 100);
        form.show();
        mySystem->FormMaxi(&form, nr);
        EXPECT_EQ(form.frameGeometry(), area) << nr;
        // The work area is filled by setting the geometry; the window state must stay normal.
        EXPECT_FALSE(form.isMaximized());
    }
}

TEST(TmySystemScreen, PanelCenterForm)
{
    QWidget form;
    form.resize(400, 300);
    // Positions are relative to the form: (400 - 101) / 2 = 149 and (300 - 51) / 2 = 124. A panel
    // larger than the form gets a negative position, so it sticks out equally on both sides.
    const struct {
        QSize panel;
        QPoint pos;
    } cases[] = {
        {{101, 51}, {149, 124}},
        {{400, 300}, {0, 0}},
        {{500, 320}, {-50, -10}},
    };
    for (const auto& c : cases) {
        QWidget panel(&form);
        panel.resize(c.panel);
        mySystem->PanelCenterForm(&form, &panel);
        EXPECT_EQ(panel.pos(), c.pos);
    }
}

TEST(TmySystemScreen, GoPopupShowsTheMenuAtTheCursor)
{
    QMenu menu;
    menu.addAction(u"Edytuj"_s);
    // A point near the top left corner leaves the menu room, since Qt shifts a popup that would
    // not fit on the screen.
    QCursor::setPos(120, 80);
    mySystem->GoPopup(&menu);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), QPoint(120, 80));
    menu.hide();
}

TEST(TmySystemWait, WaitWithProcessShowsTheHourglassAndKeepsEventsFlowing)
{
    QObject receiver;
    // Stays empty if no event is handled during the wait, so the comparison with WaitCursor also
    // proves that events kept flowing.
    std::optional<Qt::CursorShape> during;
    QTimer::singleShot(0, &receiver, [&] {
        const QCursor* c = QApplication::overrideCursor();
        during = c ? c->shape() : Qt::ArrowCursor;
    });
    QElapsedTimer clock;
    clock.start();
    mySystem->WaitWithProcess(2, true);
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A wait of zero length must also leave no override cursor behind.
    mySystem->WaitWithProcess(0, true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TmySystemWait, WaitWithProcessWithoutTheHourglass)
{
    QObject receiver;
    // Starts as true so that the test fails if the timer never fires during the wait.
    bool hourglass = true;
    QTimer::singleShot(0, &receiver, [&] { hourglass = QApplication::overrideCursor() != nullptr; });
    mySystem->WaitWithProcess(1, false);
    EXPECT_FALSE(hourglass);
}
