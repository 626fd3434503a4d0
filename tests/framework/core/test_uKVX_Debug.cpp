/*
 * These tests check two facilities: a shared memory block that a debug console reads, and crash
 * reports written to a log file. DebugConsole fills the block through core.DEBUG and compares it
 * by field and by raw byte offset, also from a second process. CrashReports raises errors inside
 * the event loop and reads the dialog and the log. Fatal crashes would end the test program, so
 * runChild starts the same executable again with a filter naming one ChildProcess test, and two
 * environment variables tell that test what to do and where to write.
 */
#include "FbError.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_Debug_Class.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSharedMemory>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A child resolves its whole call stack before it dies, so the limit leaves room for a slow
// machine.
constexpr int kChildTimeoutMs = 60000;
// Empty in an ordinary run, which is how the ChildProcess tests know to skip themselves.
const char kChildMode[] = "ORVO_DEBUG_CHILD";
// Holds a directory for the crash children, but the path of the output file for the child that
// copies the block.
const char kChildFolder[] = "ORVO_DEBUG_CHILD_FOLDER";

// Runs one test of this program in a process of its own.
struct ChildRun {
    QProcess::ExitStatus status = QProcess::NormalExit;
    // Stays -1 after a timeout, so a caller expecting 0 or a signal number fails and prints the
    // output.
    int exitCode = -1;
    QString output;
};

// Blocks until the child ends. The child inherits nothing but its environment and arguments, so
// all it needs to know goes through mode and folder.
ChildRun runChild(const QString& test, const QString& mode, const QString& folder)
{
    QProcess child;
    // setProcessEnvironment replaces the whole environment, so the two variables are added to a
    // copy of the parent's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMode), mode);
    env.insert(QString::fromLatin1(kChildFolder), folder);
    child.setProcessEnvironment(env);
    // Both streams arrive in one buffer, so readAll returns gtest's messages together with
    // whatever went to stderr.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // An error thrown in the child's test must reach the crash reports, not gtest.
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter="_s + test, u"--gtest_catch_exceptions=0"_s});
    ChildRun run;
    if (!child.waitForFinished(kChildTimeoutMs)) {
        child.kill();
        child.waitForFinished();
        run.output = u"child timed out"_s;
        return run;
    }
    run.status = child.exitStatus();
    run.exitCode = child.exitCode(); // the signal's number after a crash
    run.output = QString::fromUtf8(child.readAll());
    return run;
}

QString childMode()
{
    return qEnvironmentVariable(kChildMode);
}

// The length field alone marks the end of a line; bytes of the text array beyond it must not be
// read as part of it.
QString lineText(const TKVX_DEBUG_line& line)
{
    return FromWin1250(QByteArray(line.text, line.len));
}

} // namespace

class DebugConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Init copies these lines into the block, so they have to be set first. The Polish letters
        // make a wrong code page show up.
        core.config_info = {u"application: ORVO"_s, u"serwer: zażółć"_s};
        core.DEBUG->Init();
        // A fatal failure here keeps the test body from running, so no test works with a block
        // that was never mapped.
        ASSERT_TRUE(KVX_DEBUG_map->is_active);
        block = KVX_DEBUG_controll;
    }
    void TearDown() override { core.DEBUG->stop(); }

    TKVXCore core;
    TKVX_DEBUG_controll* block = nullptr;
};

TEST_F(DebugConsole, InitStoresStartTimeAndConfigurationLines)
{
    // The time is counted in days, so 1.0 / 24 allows a difference of one hour.
    EXPECT_NEAR(block->start_time, TDateTime::now().days(), 1.0 / 24);
    EXPECT_EQ(block->sInfo_change, 1);
    EXPECT_EQ(KVX_DEBUG_map->GetSInfo(), u"application: ORVO\r\nserwer: zażółć\r\n"_s);
    // The 8-bit text of the code page, as the console reads it.
    EXPECT_EQ(QByteArray(block->sInfo), ToWin1250(u"application: ORVO\r\nserwer: zażółć\r\n"_s));
}

TEST_F(DebugConsole, LogKeepsTheNewestLinesFirst)
{
    for (int i = 1; i <= 202; ++i)
        core.DEBUG->Log(u"linia %1"_s.arg(i));
    // A flag and not a counter: it is still 1 after 202 lines.
    EXPECT_EQ(block->log_change, 1);
    EXPECT_EQ(lineText(block->Log[0]), u"linia 202"_s);
    EXPECT_EQ(lineText(block->Log[1]), u"linia 201"_s);
    EXPECT_EQ(lineText(block->Log[200]), u"linia 2"_s);

    core.DEBUG->Log(QString(300, u'ą'));
    // The limit of 200 counts bytes of the code page, where ą takes one byte, so exactly 200
    // letters survive out of 300.
    EXPECT_EQ(block->Log[0].len, 200);
    EXPECT_EQ(lineText(block->Log[0]), QString(200, u'ą'));
    EXPECT_EQ(lineText(block->Log[1]), u"linia 202"_s);
    // A character the code page lacks becomes a question mark.
    core.DEBUG->Log(u"π=3"_s);
    EXPECT_EQ(lineText(block->Log[0]), u"?=3"_s);
}

TEST_F(DebugConsole, InfoIsCutTo20000CharactersAndSparesTheLastBytes)
{
    // Works with raw offsets because the reader on the other side depends on the layout. The free
    // text starts at 50413, so its 20000 characters end at 70412 and the terminating zero is at
    // 70413.
    auto* bytes = reinterpret_cast<unsigned char*>(block);
    // Marks the last two bytes of the 70416, so that a write running past the terminator would be
    // noticed.
    bytes[70414] = 0x55;
    bytes[70415] = 0x66;
    core.DEBUG->info(QString(25000, u'x'));
    EXPECT_EQ(block->xInfo_change, 1);
    EXPECT_EQ(KVX_DEBUG_map->GetSLog(), QString(20000, u'x'));
    EXPECT_EQ(bytes[70412], 'x');
    EXPECT_EQ(bytes[70413], 0);
    EXPECT_EQ(bytes[70414], 0x55);
    EXPECT_EQ(bytes[70415], 0x66);
}

TEST_F(DebugConsole, TicksCountTheReadingsSinceTheStart)
{
    core.DEBUG->Ticks_Start();
    core.DEBUG->Ticks(u"otwarcie"_s, u"lista"_s);
    core.DEBUG->Ticks(u"zapis"_s, u"okno"_s);
    // The newest line comes first, so the start line, written before two readings, is found at
    // index 2.
    EXPECT_EQ(lineText(block->Log[2]), u"Tick start"_s);
    EXPECT_TRUE(lineText(block->Log[1]).startsWith(u"Tick: 1  otwarcie "_s))
        << qPrintable(lineText(block->Log[1]));
    EXPECT_TRUE(lineText(block->Log[1]).endsWith(u" lista"_s));
    EXPECT_TRUE(lineText(block->Log[0]).startsWith(u"Tick: 2  zapis "_s))
        << qPrintable(lineText(block->Log[0]));
    // last_tick_str holds the reading without the second argument, which is appended only to the
    // logged line.
    EXPECT_EQ(lineText(block->Log[0]), core.DEBUG->last_tick_str + u" okno"_s);
    EXPECT_EQ(core.DEBUG->tick_count, 2);
}

TEST_F(DebugConsole, AnotherProcessReadsTheSameBytes)
{
    // Log and info are both used, so that each text area of the block has content before the child
    // copies it.
    core.DEBUG->Log(u"pierwsza"_s);
    core.DEBUG->Log(u"druga"_s);
    core.DEBUG->info(u"wolny tekst"_s);
    const TempInstallation inst;
    const QString copy = inst.path(u"blok.bin"_s);
    // The block exists only while this fixture's core keeps it mapped, so the child has to finish
    // before the test ends.
    const ChildRun run = runChild(u"ChildProcess.CopiesTheDebugBlock"_s, u"read"_s, copy);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);

    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray seen = file.readAll();
    ASSERT_EQ(seen.size(), 70416);
    // The first eight bytes are the start time. memcpy avoids reading a double through a char
    // pointer.
    double start;
    std::memcpy(&start, seen.constData(), sizeof start);
    EXPECT_EQ(start, block->start_time);
    // Three change flags follow at offsets 8 to 10, each set to 1 because the start lines, the log
    // and the free text were all written.
    EXPECT_EQ(seen.mid(8, 3), QByteArray("\x01\x01\x01", 3));
    // Each log line is a length byte followed by 200 text bytes. The literal is split because d is
    // a hex digit and would otherwise be taken into the \x05 escape.
    EXPECT_EQ(seen.mid(11, 6), QByteArray("\x05"
                                          "druga"));
    // One line takes 201 bytes, so the older entry starts at 212.
    EXPECT_EQ(seen.mid(11 + 201, 9), QByteArray("\x08"
                                                "pierwsza"));
    // The log takes 201 * 201 = 40401 bytes after offset 11, which puts the start lines at 40412.
    // The 20 bytes are the first line, 19 with its line break, and the s that opens the second.
    EXPECT_EQ(seen.mid(40412, 20), ToWin1250(u"application: ORVO\r\n"_s) + 's');
    // Twelve bytes are compared for eleven characters, so the terminating zero is checked too.
    EXPECT_EQ(seen.mid(50413, 12), QByteArray("wolny tekst", 12));
}

// Runs in the child of the test above: copies the block it finds under the
// console's name into the file named by the parent.
TEST(ChildProcess, CopiesTheDebugBlock)
{
    if (childMode() != u"read"_s) GTEST_SKIP() << "runs as a child of DebugConsole tests";
    QSharedMemory block;
    block.setNativeKey(DebugBlockKey(u"pwalmugfvmw"_s));
    // Attaches read-only to the parent's block and creates none, so a key that does not match
    // fails here.
    ASSERT_TRUE(block.attach(QSharedMemory::ReadOnly)) << qPrintable(block.errorString());
    ASSERT_EQ(block.size(), 70416);
    QFile file(qEnvironmentVariable(kChildFolder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(static_cast<const char*>(block.constData()), block.size());
}

TEST(DebugConsoleStart, OnlyWhenTheApplicationAsksForIt)
{
    const TempInstallation inst;
    // Each pass has its own core, whose end closes the console before the next pass begins. The
    // pass with the console on comes last, so the check after the loop sees a block that really
    // was mapped.
    for (const bool use : {false, true}) {
        TKVXCore core;
        // Has to be set before Start, which decides from it whether the console is opened.
        core.CFG->S.use_console = use;
        ASSERT_TRUE(core.Start(false));
        EXPECT_EQ(core.CFG->A.console_active, use);
        EXPECT_EQ(KVX_DEBUG_map->is_active, use);
        if (use) {
            EXPECT_TRUE(KVX_DEBUG_map->GetSInfo().startsWith(u"application: \r\nversion: "_s));
        }
        // Write operations on the console that is off change nothing.
        core.DEBUG->Log(u"cokolwiek"_s);
    }
    EXPECT_FALSE(KVX_DEBUG_map->is_active); // the root's end unmaps it
}

class CrashReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(core.Start(false));
        // Both texts go into the reports, so they are emptied to leave only what a test sets
        // itself.
        ESQL.clear();
        ECMT.clear();
    }
    void TearDown() override
    {
        core.EUREKA->none();
        ESQL.clear();
    }
    // Gives an empty string when the file cannot be opened, so a test can read "no report yet" as
    // empty text.
    QString log() const
    {
        QFile file(core.EUREKA->Eureka_log_Path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TempInstallation inst;
    TKVXCore core;
};

TEST_F(CrashReports, CustomLinesCarryTheSqlAndTheStartLines)
{
    core.config_info = {u"application: ORVO"_s, u"serwer: x"_s};
    core.start_info.clear();
    QStringList lines;
    core.EUREKA->MyCustomData(lines);
    // Without start lines there is a single separator, and the configuration lines are numbered
    // from 00.
    EXPECT_EQ(lines, (QStringList{u"ESQL="_s, u"ECMT="_s, u"[=-----------------------"_s,
                                  u"[00]=application: ORVO"_s, u"[01]=serwer: x"_s}));

    ESQL = u"SELECT *\nFROM KP_USERS"_s;
    for (int i = 0; i < 11; ++i)
        core.start_info << u"krok %1"_s.arg(i);
    lines.clear();
    core.EUREKA->MyCustomData(lines);
    // A line break inside the SQL does not split it: the statement stays one entry of the list.
    EXPECT_EQ(lines[0], u"ESQL=SELECT *\nFROM KP_USERS"_s);
    EXPECT_EQ(lines.count(u"[=-----------------------"_s), 2);
    // Numbering begins again at 00 after the second separator. Had it continued after the two
    // configuration lines, the eleventh step would be [12].
    EXPECT_EQ(lines.last(), u"[10]=krok 10"_s);
}

TEST_F(CrashReports, LogPlaceBySettings)
{
    const TKVX_ConfigAfter& A = core.CFG->A;
    const QString name = A.FileNameNoExt + u"_Log_Error.elf"_s;
    // Modes 0 and 1 put the program's name before the suffix, mode 3 uses the user's path with the
    // bare suffix, and mode 4 gives no path although the reports stay active.
    const struct {
        quint8 mode;
        QString expected;
    } cases[] = {
        {0, A.path_user_folder + name},
        {1, A.path_exe + name},
        {3, u"/dane/raporty/_Log_Error.elf"_s},
        {4, QString()},
    };
    core.EUREKA->cfg.UserPath = u"/dane/raporty/"_s;
    for (const auto& c : cases) {
        core.EUREKA->cfg.PathMode = c.mode;
        // The path is worked out in Start, so a changed cfg takes effect only after another call.
        core.EUREKA->Start();
        EXPECT_EQ(core.EUREKA->Eureka_log_Path, c.expected) << int(c.mode);
        EXPECT_TRUE(core.EUREKA->Eureka_Active());
    }
    core.EUREKA->cfg = TKVX_EurekaSet();
    core.EUREKA->Start();
    EXPECT_TRUE(core.EUREKA->ViewConfigHtml().contains(u"Nie wysyłaj"_s));
    EXPECT_FALSE(core.EUREKA->Eureka_SetActive(false));
    EXPECT_FALSE(core.EUREKA->Eureka_Active());
}

TEST_F(CrashReports, LogKeepsTheLastFiveReports)
{
    core.EUREKA->Start();
    for (int i = 1; i <= 7; ++i)
        core.EUREKA->AppendToLog(core.EUREKA->ReportText(u"błąd %1"_s.arg(i), QString(), {}));
    const QString text = log();
    // Seven reports are appended and 3 to 7 remain. count also finds overlapping matches, so a
    // separator longer than ten signs would be counted more than once.
    EXPECT_EQ(text.count(u"=========="_s), 5);
    EXPECT_FALSE(text.contains(u"Błąd: błąd 2\n"_s));
    EXPECT_TRUE(text.contains(u"Błąd: błąd 3\n"_s));
    EXPECT_TRUE(text.contains(u"Błąd: błąd 7\n"_s));
}

TEST_F(CrashReports, AnErrorInAWindowShowsTheDialogAndTheProgramGoesOn)
{
    core.EUREKA->Start();
    ESQL = u"SELECT ID FROM KP_USERS"_s;
    QString shownReport;
    // Has to be registered before the error is thrown: the dialog is modal and nothing after it
    // would run until it is closed.
    ModalDriver::whenModal<QDialog>(
        [&shownReport](QDialog* dialog) {
            ASSERT_EQ(dialog->objectName(), u"ErrorReportDialog"_s);
            EXPECT_EQ(dialog->windowTitle(), u"Eureka Log for Velmor Soft"_s);
            ExpectWholeTexts(*dialog);
            shownReport = dialog->findChild<QPlainTextEdit*>(u"report"_s)->toPlainText();
            // These steps are typed only now, so finding them in the log shows that the logged
            // report includes what the dialog collected.
            QTest::keyClicks(dialog->findChild<QLineEdit*>(u"steps"_s), u"zapis karty"_s);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        },
        kChildTimeoutMs); // the dialog comes once the stack is resolved: seconds on a busy machine
    bool after = false;
    // Thrown from a timer so that it passes through the event loop, as an error in a window's
    // handler would. The second timer fires only if the loop survived.
    QTimer::singleShot(0, qApp, [] { throw std::runtime_error("zepsuty zapis"); });
    QTimer::singleShot(0, qApp, [&after] { after = true; });
    QTRY_VERIFY_WITH_TIMEOUT(after, kChildTimeoutMs);

    EXPECT_TRUE(shownReport.contains(u"ESQL=SELECT ID FROM KP_USERS"_s)) << qPrintable(shownReport);
    const QString text = log();
    EXPECT_TRUE(text.contains(u"Błąd: zepsuty zapis\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"\nESQL=SELECT ID FROM KP_USERS\n"_s));
    EXPECT_TRUE(text.contains(u"\nKroki: zapis karty\n"_s));
    EXPECT_TRUE(text.contains(u"\nStos wywołań:\n#0 "_s));
}

TEST_F(CrashReports, ALostDatabaseConnectionIsToldNotReported)
{
    core.EUREKA->Start();
    // Must exist before the error is thrown, as the warning is expected in its list.
    MessageRecorder messages;
    bool after = false;
    QTimer::singleShot(0, qApp, [] {
        throw fb::DbError(fb::ErrorKind::LostConnection, u"Error reading data from the connection."_s);
    });
    QTimer::singleShot(0, qApp, [&after] { after = true; });
    QTRY_VERIFY_WITH_TIMEOUT(after, kChildTimeoutMs);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Operacja nie została wykonana:"_s));
    EXPECT_TRUE(messages.shown[0].second.contains(u"utracono połączenie z bazą danych"_s))
        << qPrintable(messages.shown[0].second);
    // The lost connection ends in one warning, and the log stays empty.
    EXPECT_EQ(log(), QString()) << "no crash report";
}

// The crashes: each a child process with its own reports switched on.
class CrashingChild : public ::testing::Test {
protected:
    // The name must match the crash prefix that the child sets, and folder must end with a slash
    // because the two are simply joined.
    QString logOf(const QString& folder) const
    {
        QFile file(folder + u"crash_Log_Error.elf"_s);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    TempInstallation inst;
};

// One crash kind a test: each runs two children that resolve their stacks,
// which takes long on a busy machine.
struct FatalCrash {
    const char* mode;
    // Compared with the child's exit code, so the process must still die of this very signal after
    // its report is written.
    int signal;
    const char* error;
};

class FatalCrashes : public CrashingChild, public ::testing::WithParamInterface<FatalCrash> {};

TEST_P(FatalCrashes, AppendAReport)
{
    const FatalCrash& c = GetParam();
    const QString mode = QString::fromLatin1(c.mode);
    // Each mode has its own folder, so the counts below are not mixed with reports of another
    // crash.
    const QString folder = inst.userFolder() + mode + u"/"_s;
    // The second child finds the first one's log. Counts of 2 show that it appended its report and
    // did not overwrite the file.
    for (int run = 1; run <= 2; ++run) {
        const ChildRun child = runChild(u"ChildProcess.Crashes"_s, mode, folder);
        EXPECT_EQ(child.status, QProcess::CrashExit) << qPrintable(child.output);
        EXPECT_EQ(child.exitCode, c.signal) << c.mode;
    }
    const QString text = logOf(folder);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(text.count(u"=========="_s), 2);
    EXPECT_EQ(text.count(QString::fromUtf8(c.error)), 2);
    EXPECT_EQ(text.count(u"\nESQL=SELECT * FROM KP_USERS WHERE ID = :ID\n"_s), 2);
    EXPECT_EQ(text.count(u"\nECMT=próba\n"_s), 2);
    EXPECT_EQ(text.count(u"\n[00]=application: ORVO\n"_s), 2);
    EXPECT_EQ(text.count(u"\nStos wywołań:\n#0 "_s), 2);
    // The stack names the function that crashed.
    EXPECT_GE(text.count(u"crashHere"_s), 2);
}

// The uncaught exception ends in SIGABRT through std::terminate, yet its report must carry the
// exception's own text and not the signal's name.
INSTANTIATE_TEST_SUITE_P(CrashingChild, FatalCrashes,
                         ::testing::Values(FatalCrash{"segv", SIGSEGV, "Błąd: sygnał SIGSEGV, adres 0x0\n"},
                                           FatalCrash{"fpe", SIGFPE, "Błąd: sygnał SIGFPE\n"},
                                           FatalCrash{"throw", SIGABRT, "Błąd: nie do naprawienia\n"}),
                         [](const ::testing::TestParamInfo<FatalCrash>& info) {
                             // gtest allows only letters, digits and underscores in this suffix,
                             // so every mode must keep to them and be unique.
                             return std::string(info.param.mode);
                         });

TEST_F(CrashingChild, TheEndRequestIsNoCrash)
{
    const QString folder = inst.userFolder();
    const ChildRun child = runChild(u"ChildProcess.Crashes"_s, u"term"_s, folder);
    // QProcess gives CrashExit for any death by a signal, so SIGTERM gives it as well; what sets
    // it apart is that no log file appears.
    EXPECT_EQ(child.status, QProcess::CrashExit) << qPrintable(child.output);
    EXPECT_EQ(child.exitCode, SIGTERM);
    EXPECT_FALSE(QFile::exists(folder + u"crash_Log_Error.elf"_s));
}

namespace {

// volatile makes the compiler perform the null write and the division as written, instead of
// working them out or dropping them.
volatile int* volatile g_nowhere = nullptr;
volatile int g_zero = 0;
volatile int g_seven = 7;

// Kept out of line so that it has a stack frame of its own, whose name the parent looks for in the
// report.
[[gnu::noinline]] void crashHere(const QString& mode)
{
    if (mode == u"segv"_s) *g_nowhere = 1;
    if (mode == u"fpe"_s) g_zero = g_seven / g_zero;
    if (mode == u"throw"_s) throw std::runtime_error("nie do naprawienia");
    if (mode == u"term"_s) std::raise(SIGTERM);
}

} // namespace

// Runs in the children of the tests above.
TEST(ChildProcess, Crashes)
{
    const QString mode = childMode();
    if (mode.isEmpty()) GTEST_SKIP() << "runs as a child of CrashingChild tests";
    TKVXCore core;
    // The folder and the file name must be set before EUREKA->Start, which builds the log path
    // from them.
    core.CFG->A.path_user_folder = qEnvironmentVariable(kChildFolder);
    QDir().mkpath(core.CFG->A.path_user_folder);
    core.CFG->A.FileNameNoExt = u"crash"_s;
    core.config_info = {u"application: ORVO"_s, u"serwer: lokalny"_s};
    core.add_start_info(u"start pass 1"_s);
    ESQL = u"SELECT * FROM KP_USERS WHERE ID = :ID"_s;
    ECMT = u"próba"_s;
    core.EUREKA->Start();
    crashHere(mode);
    // Reached only if the crash did not happen. The child then exits normally, and the parent's
    // check for CrashExit fails.
    FAIL() << "still running";
}
