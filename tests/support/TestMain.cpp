// Test main: a private home and temp folder (nothing touches the real home),
// the offscreen platform, a QApplication for window tests, the process-wide
// objects the program creates at start-up, and the watch that keeps a window
// test from hanging.

#include "HeldButtons.h"
#include "ModalDriver.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/HouseFont.h"
#include "look/PlainTextLabels.h"
#include "look/controls/DecimalKey.h"
#include "phrases/CaptionsOnShow.h"
#include "phrases/uKVX_Lang.h"
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

void usePrivateHome(const std::string& root)
{
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        const std::string dir = root + "/" + var;
        QDir().mkpath(QString::fromStdString(dir));
        setenv(var, dir.c_str(), 1);
    }
}

// The offscreen platform's screen: the 1024 x 768 the windows are made for
// (its own default is 800 x 800).
void useTestScreens(const std::string& root)
{
    const char* platform = getenv("QT_QPA_PLATFORM");
    if (platform && std::string(platform) != "offscreen") return;
    const std::string config = root + "/screens.json";
    QFile file(QString::fromStdString(config));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(R"({"screens": [
        {"name": "main", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 1}]})");
    file.close();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}

// A window driver left waiting by a test fails that test, never a later one;
// nor does a button that a test left held reach into the next.
class EndDriversWithTheirTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ModalDriver::endOfTest();
        LetGoOfHeldButtons();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // A death test's child runs this main again: it keeps its parent's folders,
    // which the parent removes.
    const bool child = getenv("ORVO_TEST_ROOT") != nullptr;
    char rootTemplate[] = "/tmp/orvo-tests-XXXXXX";
    const char* root = child ? getenv("ORVO_TEST_ROOT") : mkdtemp(rootTemplate);
    if (!root) return 2;
    if (!child) {
        setenv("ORVO_TEST_ROOT", root, 1);
        usePrivateHome(root);
        // The embedded engine's lock files: a process stuck elsewhere on the
        // machine can never hold up this run, nor one of ours another run.
        const std::string lock = std::string(root) + "/firebird-lock";
        QDir().mkpath(QString::fromStdString(lock));
        setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    }
    useTestScreens(root);
    // Windows and fonts measure at the offscreen screen's 96 per inch,
    // whatever scaling the desktop that started the run asks for.
    for (const char* var :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        unsetenv(var);

    // As in the program: an error a window lets through reaches the crash reports.
    ReportingApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The offscreen platform knows no icon folders of its own.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    QIcon::setThemeName(QStringLiteral("breeze"));
    CreateFrameworkObjects();
    ApplyHouseFormats();
    // As the start pass does for the program's windows.
    ApplyHouseFont();
    InstallDecimalKey();
    InstallPlainTextLabels();
    InstallCaptionsOnShow();

    // A message box no test expected would wait for an answer until the run
    // times out: it fails the test instead (tests that expect messages record them).
    SetMessagePresenter([](MessageKind, const QString& text) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    // No test hangs on a window nobody answers. The listener is appended last,
    // so that it runs before the test's result is printed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndDriversWithTheirTest);
    ModalDriver::watchUnansweredWindows();
    const int result = RUN_ALL_TESTS();
    if (!child) QDir(QString::fromLocal8Bit(root)).removeRecursively();
    return result;
}
