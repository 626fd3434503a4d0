// Speed and memory of a list window over the six-column table (offscreen),
// 100,000 and 1,000,000 rows each in a process of its own: a new window
// built, shown and loaded as a register window loads it (open, in-memory
// sort, count), timed from the start of its building to the first paint of
// its grid with rows and to its last row, the first in the process (cold)
// and later ones (warm); a sort by a title, and the find box's filter; each
// beside the bare fetch of the same rows through the client library.

#include "BenchListLoad.h"
#include "BenchProcess.h"
#include "BenchRows.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "dialogs/uKVX_D_Tools.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"
#include "phrases/uKVX_Lang.h"
#include "util/FormatSettings.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// What one row count measured (milliseconds); zero where a case did not run.
struct Summary {
    int rows = 0;
    double bare = 0;
    OpenSummary opens; // from the building of a window to its first screen with rows and last row
    double sort = 0;
    double filter = 0;
    qint64 residentGrowth = 0; // the process's, over the first open
    double dataBytesPerRow = 0;
};

// A register window: its panel, column model and list view, shown offscreen.
struct ListWindow {
    QWidget window;
    TKVXC_DataObject model;
    TKVXC_DataView view;

    explicit ListWindow(fb::Database* db)
    {
        window.resize(1280, 720);
        auto* panel = new Panel(&window);
        panel->setGeometry(0, 0, 1280, 720);
        model.Q_table = u"BENCH_ROWS"_s;
        model.AddInteger(u"ID"_s, u"Id"_s, u"SLF"_s, 60);
        model.AddDateTime(u"TS"_s, u"Czas"_s, u"S"_s, 140);
        model.AddInteger(u"QTY"_s, u"Ilość"_s, u"SR"_s, 60);
        model.AddString(u"NAME"_s, u"Nazwa"_s, u"SLFXP"_s, 300, 0, 0);
        model.AddFloat(u"PRICE"_s, u"Cena"_s, u"SR"_s, 90, u"0.00"_s);
        model.AddInteger(u"BIG"_s, u"Duża"_s, u"S"_s, 120);
        view.DSA->DB = db;
        view.cfg.base_panel = panel;
        view.cfg.DataO = &model;
        view.cfg.ini_section = u"bench_list"_s;
        view.makeView();
        window.show();
    }

    // The load as a register window does it: open, in-memory sort, count.
    void open(int rows)
    {
        TKVXC_DSA& dsa = *view.DSA;
        dsa.tpomiar_start(1);
        dsa.FDS->close();
        dsa.FDS->setSelectSql(kSelect);
        dsa.FDS->setParam(0, rows);
        dsa.Disable(1);
        model.CreateCalc_Open_Format(dsa.FDS);
        view.LSort();
        view.LabelCount();
        dsa.Enable(1, true);
    }
};

// New windows built, shown and loaded, each timed from the start of its
// building to its first screen with rows and to its last row read.
void openList(benchmark::State& state, fb::Database* db, Summary* s)
{
    std::unique_ptr<ListWindow> opening;
    OpenWatch watch([&opening](QWidget* viewport) {
        return opening && opening->view.dbgrid->viewport() == viewport ? opening->view.DSA->FDS : nullptr;
    });
    timeOpens(
        state, watch,
        [&] {
            opening.reset();
            watch.start();
            opening = std::make_unique<ListWindow>(db);
            opening->open(s->rows);
            return turnUntil([&watch] { return watch.done(); });
        },
        s->opens);
    // The first open in the process: later ones reuse what it freed.
    s->residentGrowth = s->opens.cold.residentGrowth;
    if (watch.times.rows != s->rows) state.SkipWithError("fewer rows than asked for");
    state.counters["resident_bytes_per_row"] = double(s->residentGrowth) / s->rows;
}

// The window the sort and the filter work on, its list read whole; made
// after the timed opens, so that the first of them is the first window in
// the process.
struct ShownWindow {
    fb::Database* db;
    std::unique_ptr<ListWindow> w;

    ListWindow* get(int rows)
    {
        if (!w) {
            w = std::make_unique<ListWindow>(db);
            w->open(rows);
            turnUntil([this] { return !w->view.DSA->FDS->fetching(); });
        }
        return w.get();
    }
};

// A click on a sort title as the grid hands it on: new order, in-memory sort,
// redrawn screen.
void sortList(benchmark::State& state, ShownWindow* shown, Summary* s)
{
    ListWindow* w = shown->get(s->rows);
    int turn = 0;
    double sum = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        w->view.dbgrid->setOrderFields(turn++ % 2 ? u"NAME DESC"_s : u"NAME"_s);
        w->view.LSort();
        w->view.dbgrid->viewport()->repaint();
        const double ms = msSince(timer);
        state.SetIterationTime(ms / 1e3);
        sum += ms;
    }
    s->sort = sum / double(state.iterations());
}

// The find box's filter once its timer fires, and the redrawn screen; every
// other pass empties it again (not counted).
void filterList(benchmark::State& state, ShownWindow* shown, Summary* s)
{
    ListWindow* w = shown->get(s->rows);
    QLineEdit* edit = w->view.ffb_localfiltr_edit;
    w->view.ShowFindBox();
    double sum = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        edit->setText(u"żół"_s);
        QMetaObject::invokeMethod(w->view.xtimer, "timeout");
        w->view.dbgrid->viewport()->repaint();
        const double ms = msSince(timer);
        state.SetIterationTime(ms / 1e3);
        sum += ms;
        state.PauseTiming();
        edit->clear();
        QMetaObject::invokeMethod(w->view.xtimer, "timeout");
        state.ResumeTiming();
    }
    w->view.xtimer->stop();
    w->view.HideFindBox();
    s->filter = sum / double(state.iterations());
}

void bareFetch(benchmark::State& state, fb::Database* db, Summary* s)
{
    fb::Transaction tra(db);
    tra.start();
    fetchBare(*db, tra, s->rows);
    double sum = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (fetchBare(*db, tra, s->rows) != s->rows) state.SkipWithError("fewer rows than asked for");
        const double ms = msSince(timer);
        state.SetIterationTime(ms / 1e3);
        sum += ms;
    }
    tra.commit();
    s->bare = sum / double(state.iterations());
}

void printSummary(const Summary& s)
{
    std::printf(
        "%d rows: first screen with rows %.1f ms after the start of the window's building cold, %.1f ms "
        "warm (%s); whole load %.0f ms warm = %.2fx the bare fetch of %.0f ms "
        "(target 1.2x); sort %.1f ms, filter %.1f ms (target 100 ms at 100,000)\n",
        s.rows, s.opens.cold.firstScreen, s.opens.firstScreenWarm,
        FirstScreenVerdict(FirstScreenMet(s.opens)).c_str(), s.opens.loadWarm, s.opens.loadWarm / s.bare,
        s.bare, s.sort, s.filter);
    ReportResident("rows", s.rows, s.residentGrowth, s.dataBytesPerRow);
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachRowCount(argc, argv, {kRowCounts[0], kRowCounts[1]}, [](int argc, char** argv, int rows) {
        QTemporaryDir folder;
        bench::PrepareEmbeddedRun(folder);
        BenchApplication app(argc, argv);
        CreateFrameworkObjects();
        ApplyHouseFormats();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(folder.filePath(u"LSets.ini"_s));
        Summary s;
        s.rows = rows;
        try {
            auto db = makeDatabase(folder.filePath(u"bench.fdb"_s),
                                   {u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3}, rows);
            s.dataBytesPerRow = dataBytesPerRow(*db, rows);
            ShownWindow shown{db.get(), {}};
            const int passes = rows >= 1'000'000 ? 3 : 10;
            const auto reg = [&](const char* what, auto fn, auto arg) {
                const std::string name =
                    QStringLiteral("list/%1/%2").arg(QLatin1String(what)).arg(rows).toStdString();
                benchmark::RegisterBenchmark(name.c_str(), fn, arg, &s)
                    ->Iterations(passes)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            };
            reg("open", openList, db.get());
            reg("bare", bareFetch, db.get());
            reg("sort", sortList, &shown);
            reg("filter", filterList, &shown);
            benchmark::RunSpecifiedBenchmarks();
        } catch (const fb::DbError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        printSummary(s);
        benchmark::Shutdown();
        return 0;
    });
}
