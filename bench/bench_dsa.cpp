// Speed of a list window's in-memory work on 100,000 fetched rows: the find
// box's filter (a text in any of two columns) and the sort by the grid's
// order text.

#include "BenchNames.h"
#include "FbDataSet.h"
#include "look/UKXDBGrid.h"
#include "uKVXC_DSA.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 100'000;

// Works on slot 1, which main fills before the run. One iteration is a pair of calls: the find
// text put on, then an empty text to clear it, so the next iteration starts from the full list
// again.
void filterRows(benchmark::State& state, TKVXC_DSA* dsa)
{
    const QStringList fields{u"NAME"_s, u"ID"_s};
    for (auto _ : state) {
        dsa->ExtFiltr(1, u"żół"_s, fields);
        dsa->ExtFiltr(1, QString(), fields);
    }
    // Two calls per iteration, each counted as 100,000 rows: 10 iterations give 2,000,000 rows
    // over the time taken.
    state.counters["rows_per_s"] =
        benchmark::Counter(2.0 * kRows * double(state.iterations()), benchmark::Counter::kIsRate);
}

void sortRows(benchmark::State& state, std::pair<TKVXC_DSA*, TKXDBGrid*> p)
{
    int turn = 0;
    for (auto _ : state) {
        // The two orders are exact opposites and take turns, starting with NAME, ID DESC at turn
        // 0, so no iteration asks for the order the last one left.
        p.second->setOrderFields(turn++ % 2 ? u"NAME DESC, ID"_s : u"NAME, ID DESC"_s);
        p.first->LocalSort(1, p.second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which reads the variable when constructed; a platform already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyHouseFormats();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // Declared outside the try block so that the database is closed before its folder is removed.
    QTemporaryDir folder;
    try {
        fb::Database db({u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3});
        bench::createNames(db, folder.filePath(u"bench.fdb"_s), kRows);

        // The slot is filled by hand: the array's own set-up needs the framework root.
        TKVXC_DSA dsa;
        TDSARRAYREC& slot = dsa.A[1];
        slot.T = std::make_unique<fb::Transaction>(&db);
        slot.DS = std::make_unique<fb::DataSet>(&db, slot.T.get());
        slot.use = true;
        slot.T->start();
        slot.DS->setSelectSql(bench::kSelectNames);
        slot.DS->setParam(0, kRows);
        slot.DS->open();
        // Committed before any timing: both cases work on rows already fetched.
        slot.T->commit();
        TKXDBGrid grid;

        benchmark::RegisterBenchmark("dsa/filter_and_clear/100000", filterRows, &dsa)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("dsa/local_sort/100000", sortRows, std::pair{&dsa, &grid})
            ->Unit(benchmark::kMillisecond);
        // Has to run inside this block, as the cases hold plain pointers to dsa and grid.
        benchmark::RunSpecifiedBenchmarks();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
