// Speed of the data grid over a long list: a click on a sort title (the
// dataset sorted in memory by a text column, Polish order, and the grid
// redrawn), and scrolling through the list a page at a time.

#include "BenchNames.h"
#include "FbDataSet.h"
#include "look/grid/UKXDBGrid.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 100'000;

struct Shown {
    fb::DataSet* ds;
    TKXDBGrid* grid;
};

// Timed by hand from the click to the redrawn grid.
void sortByTitle(benchmark::State& state, Shown shown)
{
    QHeaderView* titles = shown.grid->horizontalHeader();
    const int section = shown.grid->findColumn(u"NAME"_s);
    const QPoint centre(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                        titles->height() / 2);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, centre);
        shown.grid->viewport()->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    if (shown.ds->rowCount() != kRows) state.SkipWithError("fewer rows than asked for");
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A page down and its redrawing, from the top to the end and again.
void scrollByPages(benchmark::State& state, Shown shown)
{
    QScrollBar* bar = shown.grid->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + std::max(1, bar->maximum() / 100));
        shown.grid->viewport()->repaint();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyHouseFormats();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QTemporaryDir folder;
    try {
        fb::Database db({u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3});
        bench::createNames(db, folder.filePath(u"bench.fdb"_s), kRows);

        fb::Transaction tra(&db);
        tra.start();
        fb::DataSet ds(&db, &tra);
        ds.setSelectSql(bench::kSelectNames);
        ds.setParam(0, kRows);
        ds.open();

        TKXDBGrid grid;
        grid.addColumn(u"ID"_s, u"Id"_s);
        grid.addColumn(u"NAME"_s, u"Nazwisko i imię"_s);
        grid.setDataSet(&ds);
        grid.SetStyl(1, true);
        grid.Column_As_string(u"NAME"_s, u"Nazwisko i imię"_s, 300, 0, 0);
        grid.UseOrders({u"NAME"_s});
        grid.resize(800, 600);
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid)) return 1;

        const Shown shown{&ds, &grid};
        benchmark::RegisterBenchmark("grid/sort_by_title/100000", sortByTitle, shown)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("grid/scroll_page/100000", scrollByPages, shown)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        tra.commit();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
