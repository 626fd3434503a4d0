#pragma once

// Benchmarks of the program's own list windows: the framework configured as
// the program has it after start, a throw-away database made from the schema
// scripts and filled by one statement, and the window opened through its
// launcher as the running program opens it, timed to its first screen with
// rows and to its last row beside the bare fetch of its statement.

#include "BenchBareFetch.h"
#include "BenchListLoad.h"
#include "BenchProcess.h"
#include "FbDatabase.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbSqlText.h"
#include "FbTransaction.h"
#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_dataView.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_KVX.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/FormatSettings.h"
#include "windows/uKVXC_SForm.h"

#include <QApplication>
#include <QDialog>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline constexpr double kLoadTargetRatio = 1.3;
// The bare fetch of a list's statement against a plain fetch of as many rows
// of its main table.
inline constexpr double kBareTargetRatio = 3;
inline constexpr int kTargetRows = 100'000;

// A window's statement as the server gets it, with its parameters' values in
// marker order.
struct BareStatement {
    QByteArray sql;
    std::vector<ISC_INT64> values;
};

// A list's statement as the server gets it, the bounds of its period filter
// (parameters :day and :day2) written in as timestamps, since the bare fetch
// binds whole numbers only.
inline BareStatement WithPeriodWrittenIn(QString sql, const TKFRMD& period)
{
    using namespace Qt::Literals::StringLiterals;
    const auto literal = [](const TDateTime& t) {
        return u"timestamp '"_s + t.toQDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"'"_s;
    };
    sql.replace(u":day2"_s, literal(period.dtStop)).replace(u":day"_s, literal(period.dtStart));
    return {fb::ParseNamedParameters(sql).text.toUtf8(), {}};
}

// What a window's benchmark measured (milliseconds).
struct WindowSummary {
    int rows = 0;
    double bare = 0;
    double plain = 0; // the plain fetch of as many rows of the statement's main table
    QByteArray mainTable;
    OpenSummary opens;
    double dataBytesPerRow = 0; // of the statement's rows
};

// The program shows its main window before the user can open any list: a
// title bar, the house buttons, tabs and texts have been painted once. This
// paints such a window, so that a list's cold open pays for what is its own.
inline void PaintMainWindowStandIn()
{
    using namespace Qt::Literals::StringLiterals;
    QDialog window;
    window.resize(1024, 768);
    auto* titleBar = new Panel(&window);
    SetAlign(titleBar, alTop);
    TKVX_TitleBar title(&window, titleBar, u"ORVO KELMAR PLEXA"_s, u"bench_main"_s);
    title.use_tray = false;
    title.use_menu = false;
    title.Make();
    auto* pages = new QTabWidget(&window);
    SetAlign(pages, alClient);
    auto* page = new QWidget;
    pages->addTab(page, u"Aktywne menu"_s);
    int tag = 0;
    for (const TColorScheme scheme : {csNeoSilver, csNeoGrass, csNeoDesert, csNeoRose})
        KVX->VCL->CreateXIButton(page, scheme, 90, -1, ++tag, 0, alLeft, u"Zaloguj"_s);
    window.show();
    bool painted = false;
    benchApp().painted = [&](QWidget*) { painted = true; };
    turnUntil([&] { return painted; });
    benchApp().painted = nullptr;
}

// Runs bench (which registers and runs the benchmarks of its window) over a
// database made from the schema scripts and filled by the statement fill,
// with the framework, the shared helpers, the settings and the module
// factory as the program has them after start. 0 when it ran, 1 when the
// set-up failed (said on stderr).
inline int RunOverFilledDatabase(int argc, char** argv, const QString& fill,
                                 const std::function<void()>& bench)
{
    using namespace Qt::Literals::StringLiterals;
    QTemporaryDir folder;
    PrepareEmbeddedRun(folder);
    // Settings go to the run's folder, never to the real home.
    qputenv("HOME", QFile::encodeName(folder.filePath(u"home"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(u"config"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(u"data"_s)));
    BenchApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    CreateFrameworkObjects();
    ApplyHouseFormats();
    SetMessagePresenter(
        [](MessageKind, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempInstallation inst;
    inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=APPLICATION\n");
    CreateConfigurator();
    RecreatePhraseTable();
    KVX->CFG->S.path_user_folder = u"velmorsoft/orvo_kelmar_plexa/"_s;
    if (!KVX->Start(false) || !orvo_kvx->init()) {
        std::fprintf(stderr, "%s\n", qPrintable(KVX->StartError));
        return 1;
    }
    CreateTools();
    orvo_set = std::make_unique<TORVO_SetupClass>();
    orvo_wf = std::make_unique<TORVOS_MFactory>();
    try {
        auto db =
            std::make_unique<fb::Database>(fb::ConnectionParams{u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3});
        db->setDatabaseName(folder.filePath(u"bench.fdb"_s));
        fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
        fb::RunScript(*db, u"SET TERM ^ ;\n"_s + fill + u"^\nSET TERM ; ^\n"_s);
        KVX->DB->BaseDataBase = std::move(db);
        PaintMainWindowStandIn();
        bench();
        KVX->DB->BaseDataBase.reset();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

// Opens of list window Form through its launcher (which shows it modally and
// returns once it has closed), each watched until its grid showed rows, its
// last row was read and whatever else the watch was given to wait for came;
// then the window is closed as its user closes it. The list's statement is
// taken from the first window opened.
template <class Form> class LaunchedList {
public:
    LaunchedList(std::function<void()> launch, std::function<BareStatement(Form&)> bareOf)
        : watch(listOf), m_launch(std::move(launch)), m_bareOf(std::move(bareOf))
    {
        watch.loaded = [this](QWidget* window) {
            auto* form = qobject_cast<Form*>(window);
            if (bare.sql.isEmpty()) bare = m_bareOf(*form);
            QMetaObject::invokeMethod(form, "reject", Qt::QueuedConnection);
        };
    }

    // One open, timed by watch; false when it did not end within kOpenLimitMs.
    bool open()
    {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        deadline.start(kOpenLimitMs);
        watch.start();
        m_launch();
        return watch.done();
    }

    OpenWatch watch;
    BareStatement bare;

private:
    static fb::DataSet* listOf(QWidget* viewport)
    {
        auto* form = qobject_cast<Form*>(viewport->window());
        return form && form->DV.dbgrid->viewport() == viewport ? form->DV.DSA->FDS : nullptr;
    }

    std::function<void()> m_launch;
    std::function<BareStatement(Form&)> m_bareOf;
};

// Opens of the window timed by timeOpens, each warm one right after a bare
// fetch of its statement and a plain fetch of as many rows of its main
// table, so that all meet the machine as it is at that moment; the list and
// the fetches must all hold `rows` rows.
template <class Form>
void TimeOpensBesideBareFetch(benchmark::State& state, LaunchedList<Form>& list, int rows, WindowSummary& s)
{
    fb::Database& db = *KVX->DB->BaseDataBase;
    fb::Transaction tra(&db);
    double bareSum = 0, plainSum = 0;
    QByteArray plainSql;
    timeOpens(
        state, list.watch, [&list] { return list.open(); }, s.opens,
        [&] {
            if (!tra.active()) tra.start();
            QElapsedTimer timer;
            timer.start();
            if (fetchBareStatement(db, tra, list.bare.sql.constData(), list.bare.values) != rows)
                state.SkipWithError("the bare fetch missed rows");
            bareSum += msSince(timer);
            if (plainSql.isEmpty()) {
                s.mainTable = MainTableOf(list.bare.sql);
                plainSql = PlainFetchSql(s.mainTable, rows);
            }
            timer.restart();
            if (fetchBareStatement(db, tra, plainSql.constData(), {}) != rows)
                state.SkipWithError("the main table holds fewer rows than the list");
            plainSum += msSince(timer);
        });
    if (tra.active()) tra.commit();
    s.rows = rows;
    s.bare = bareSum / double(state.iterations());
    s.plain = plainSum / double(state.iterations());
    if (list.watch.times.rows != rows) state.SkipWithError("the window did not show every row");
    if (!list.bare.sql.isEmpty())
        s.dataBytesPerRow = StatementDataBytesPerRow(db, list.bare.sql.constData(), list.bare.values);
    state.counters["bare_ms"] = s.bare;
    state.counters["plain_ms"] = s.plain;
}

// Registers the benchmark `name`/rows: opens of list (of `rows` rows) cold
// and warm beside the bare fetch and the plain fetch.
template <class Form>
void RegisterOpenBench(const char* name, int rows, LaunchedList<Form>& list, WindowSummary& summary)
{
    const std::string title = std::string(name) + "/" + std::to_string(rows);
    benchmark::RegisterBenchmark(title.c_str(),
                                 [&list, &summary, rows](benchmark::State& state) {
                                     TimeOpensBesideBareFetch(state, list, rows, summary);
                                 })
        ->Iterations(rows >= 1'000'000 ? 3 : 10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// Prints what the opens of a window over s.rows of `what` took against the
// targets, the bare fetch against the plain fetch and the memory the first
// open added; false when one is missed.
inline bool ReportOpens(const char* what, const WindowSummary& s)
{
    const OpenSummary& o = s.opens;
    const bool firstOk = FirstScreenMet(o);
    const double ratio = o.loadWarm / s.bare;
    const bool loadOk = ratio <= kLoadTargetRatio;
    std::printf("%d %s: first screen with rows %.1f ms after the launcher's call cold, %.1f ms warm (%s); "
                "whole load %.0f ms cold, %.0f ms warm = %.2fx the bare fetch of %.0f ms (target %.1fx: %s); "
                "%.0f bytes per row\n",
                s.rows, what, o.cold.firstScreen, o.firstScreenWarm, FirstScreenVerdict(firstOk).c_str(),
                o.cold.load, o.loadWarm, ratio, s.bare, kLoadTargetRatio, loadOk ? "met" : "MISSED",
                double(o.cold.bytes) / s.rows);
    const double bareRatio = s.bare / s.plain;
    const bool bareOk = bareRatio <= kBareTargetRatio;
    std::printf("%d %s: bare fetch %.0f ms = %.2fx a plain fetch of as many rows of %s, %.0f ms (target "
                "%.0fx: %s)\n",
                s.rows, what, s.bare, bareRatio, s.mainTable.constData(), s.plain, kBareTargetRatio,
                bareOk ? "met" : "MISSED");
    const bool memoryOk = ReportResident(what, s.rows, o.cold.residentGrowth, s.dataBytesPerRow);
    return firstOk && loadOk && bareOk && memoryOk;
}

// The benchmark `name`/rows of list window Form over 100,000 and 1,000,000
// rows of `what` (each in a process of its own), over a database filled by
// fill (%1 the row count): opened through launch, as the running program
// opens it, cold and warm, beside the bare fetch of the statement bareOf
// gives and a plain fetch of as many rows of its main table. 0 when the
// targets were met, 2 when one was missed, 1 when the set-up failed.
template <class Form>
int RunListWindowBench(int argc, char** argv, const QString& fill, const char* name, const char* what,
                       const std::function<void()>& registerWindows, const std::function<void()>& launch,
                       const std::function<BareStatement(Form&)>& bareOf)
{
    return RunEachRowCount(argc, argv, {100'000, 1'000'000}, [&](int argc, char** argv, int rows) {
        WindowSummary summary;
        const int rc = RunOverFilledDatabase(argc, argv, fill.arg(rows), [&] {
            registerWindows();
            LaunchedList<Form> list(launch, bareOf);
            RegisterOpenBench(name, rows, list, summary);
            benchmark::RunSpecifiedBenchmarks();
        });
        if (rc != 0) return rc;
        return ReportOpens(what, summary) ? 0 : 2;
    });
}

} // namespace bench
