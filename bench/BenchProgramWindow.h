#pragma once

// Benchmarks of the program's own list windows: the framework configured as
// the program has it after start, a throw-away database made from the schema
// scripts and filled by one statement, and a window's load timed beside the
// bare fetch of its statement.

#include "BenchBareFetch.h"
#include "BenchListLoad.h"
#include "BenchProcess.h"
#include "FbDatabase.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/UKXDBGrid.h"
#include "phrases/uKVX_Lang.h"
#include "uORVOS_KVX.h"
#include "uORVOS_Setup.h"
#include "uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// What a window's benchmark measured (milliseconds).
struct WindowSummary {
    double bare = 0;
    double firstScreen = 0;
    double load = 0;
    qint64 bytes = 0;
};

// A window's statement as the server gets it, with its parameters' values in
// marker order.
struct BareStatement {
    QByteArray sql;
    std::vector<ISC_INT64> values;
};

// The window's load (load opens ds), each pass right after a bare fetch of
// its statement, so that both meet the machine as it is at that moment; the
// list and the fetch must both hold `rows` rows.
inline void TimeWindowBesideBareFetch(benchmark::State& state, PaintWatch& paints, const fb::DataSet& ds,
                                      const std::function<void()>& load, const BareStatement& bare, int rows,
                                      WindowSummary& s)
{
    fb::Database& db = *KVX->DB->BaseDataBase;
    fb::Transaction tra(&db);
    tra.start();
    const auto fetch = [&] { return fetchBareStatement(db, tra, bare.sql.constData(), bare.values); };
    fetch();
    double bareSum = 0;
    timeListLoads(state, paints, ds, load, s.firstScreen, s.load, [&] {
        QElapsedTimer timer;
        timer.start();
        if (fetch() != rows) state.SkipWithError("the bare fetch missed rows");
        bareSum += msSince(timer);
    });
    tra.commit();
    s.bare = bareSum / double(state.iterations());
    s.bytes = ds.memoryUsed();
    if (ds.rowCount() != rows) state.SkipWithError("the window did not show every row");
    state.counters["bare_ms"] = s.bare;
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
    QApplication app(argc, argv);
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
        bench();
        KVX->DB->BaseDataBase.reset();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

// A list window of the program shown offscreen at the screen size the
// program is made for; showing it loads its list once.
template <class Form> struct ShownListWindow {
    Form form;
    PaintWatch paints;

    explicit ShownListWindow(const std::function<void(Form&)>& build)
    {
        if (build) build(form);
        form.resize(1024, 768);
        form.DV.dbgrid->viewport()->installEventFilter(&paints);
        form.show();
        QCoreApplication::processEvents();
    }
};

// The benchmark `name` of list window Form over a database filled by fill
// with `rows` rows for its opening view: the window's own reload (as a
// filter change runs it) beside the bare fetch of the statement bareOf
// gives. build runs before the window shows, as its launcher would.
template <class Form>
int RunListWindowBench(int argc, char** argv, const QString& fill, const char* name, int rows,
                       const std::function<void()>& registerWindows, const std::function<void(Form&)>& build,
                       const std::function<BareStatement(Form&)>& bareOf, WindowSummary& summary)
{
    return RunOverFilledDatabase(argc, argv, fill, [&] {
        registerWindows();
        ShownListWindow<Form> w(build);
        benchmark::RegisterBenchmark(name,
                                     [&](benchmark::State& state) {
                                         TimeWindowBesideBareFetch(
                                             state, w.paints, *w.form.DV.DSA->FDS,
                                             [&w] { w.form.ds1_getData(true, 0); }, bareOf(w.form), rows,
                                             summary);
                                     })
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    });
}

} // namespace bench
