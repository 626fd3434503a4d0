// Fetch speed and memory of the access layer: a six-column table read bare
// through the client library (the reference), into a dataset, and into a
// dataset shown by a grid's model; from an embedded database and through a
// Firebird server on loopback. Also a dataset's in-memory sort by a text column.

#include "BenchNames.h"
#include "BenchRows.h"
#include "FbClient.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "FirebirdServer.h"
#include "database/DataSetModel.h"
#include "util/FormatSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ibase.h>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kRowsShownByAView = 50;

// What one source and row count measured (seconds per fetch); zero where a case
// did not run.
struct Summary {
    QString source;
    int rows = 0;
    double dataBytesPerRow = 0;
    double bare = 0;
    double dataSet = 0;
    double model = 0;
    double bytesPerRow = 0;
};

struct Source {
    QString name;
    std::unique_ptr<fb::Database> db;
};

std::unique_ptr<fb::DataSet> openDataSet(fb::Database& db, fb::Transaction& tra, int rows)
{
    auto ds = std::make_unique<fb::DataSet>(&db, &tra);
    ds->setDisplayFormats({u"yyyy-MM-dd  hh:mm:ss"_s, u"yyyy-MM-dd"_s, u"hh:mm:ss"_s, u"#,##0.00"_s});
    ds->setSelectSql(kSelect);
    ds->setParam(0, rows);
    ds->open();
    return ds;
}

// What a grid asks for when it first shows a list.
void showFirstRows(const DataSetModel& model)
{
    const int rows = std::min(kRowsShownByAView, model.rowCount());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            benchmark::DoNotOptimize(model.data(index, Qt::DisplayRole));
            benchmark::DoNotOptimize(model.data(index, Qt::TextAlignmentRole));
        }
}

enum class Way { Bare, DataSet, Model };

// One fetch the chosen way. The dataset, if any, is handed back so that its
// teardown falls outside the timing.
int fetchOnce(Way way, fb::Database& db, fb::Transaction& tra, int rows, std::unique_ptr<fb::DataSet>& ds)
{
    if (way == Way::Bare) return fetchBare(db, tra, rows);
    ds = openDataSet(db, tra, rows);
    if (way == Way::Model) showFirstRows(DataSetModel(ds.get()));
    return ds->rowCount();
}

// Timed by hand, so that only the fetches count.
void fetch(benchmark::State& state, fb::Database* db, Summary* summary, Way way)
{
    fb::Transaction tra(db);
    tra.start();
    std::unique_ptr<fb::DataSet> ds;
    // The first fetch pays for cold caches and fresh heap pages; it is not counted.
    fetchOnce(way, *db, tra, summary->rows, ds);
    double seconds = 0;
    for (auto _ : state) {
        ds.reset();
        QElapsedTimer timer;
        timer.start();
        const int fetched = fetchOnce(way, *db, tra, summary->rows, ds);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (fetched != summary->rows) state.SkipWithError("fewer rows than asked for");
    }
    tra.commit();

    const double perFetch = seconds / double(state.iterations());
    state.counters["rows_per_s"] = summary->rows / perFetch;
    (way == Way::Bare ? summary->bare : way == Way::DataSet ? summary->dataSet : summary->model) = perFetch;
    if (way != Way::Bare && summary->bare > 0) state.counters["x_bare"] = perFetch / summary->bare;
    if (way == Way::DataSet) {
        summary->bytesPerRow = double(ds->memoryUsed()) / summary->rows;
        state.counters["bytes_per_row"] = summary->bytesPerRow;
        state.counters["data_bytes_per_row"] = summary->dataBytesPerRow;
        state.counters["x_data"] = summary->bytesPerRow / summary->dataBytesPerRow;
    }
}

void registerCases(const Source& source, std::vector<std::unique_ptr<Summary>>& summaries)
{
    const struct {
        Way way;
        const char* name;
    } ways[] = {{Way::Bare, "bare"}, {Way::DataSet, "dataset"}, {Way::Model, "model"}};
    for (const int rows : kRowCounts) {
        auto summary = std::make_unique<Summary>();
        summary->source = source.name;
        summary->rows = rows;
        summary->dataBytesPerRow = dataBytesPerRow(*source.db, rows);
        for (const auto& w : ways) {
            const std::string name =
                QStringLiteral("fetch/%1/%2/%3").arg(source.name, w.name).arg(rows).toStdString();
            benchmark::RegisterBenchmark(name.c_str(), fetch, source.db.get(), summary.get(), w.way)
                ->Iterations(rows >= 1'000'000 ? 2 : 5)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        summaries.push_back(std::move(summary));
    }
}

// A line of the process's status in bytes ("VmRSS": held now, "VmHWM": the
// most held since resetPeakMemory).
qint64 processMemory(const QByteArray& field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}

void resetPeakMemory()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// Sorting a fetched list by its text column; each pass sorts the list as
// fetched. Timed by hand, so that undoing the previous sort does not count.
// Also the most memory a sort took beyond what the process held before it.
void sortByName(benchmark::State& state, fb::Database* db, int rows)
{
    fb::Transaction tra(db);
    tra.start();
    fb::DataSet ds(db, &tra);
    ds.setSelectSql(kSelectNames);
    ds.setParam(0, rows);
    ds.open();
    qint64 extra = 0;
    for (auto _ : state) {
        ds.clearSort();
        resetPeakMemory();
        const qint64 before = processMemory("VmRSS");
        QElapsedTimer timer;
        timer.start();
        ds.sort({{1, false}});
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        extra = std::max(extra, processMemory("VmHWM") - before);
    }
    if (ds.rowCount() != rows) state.SkipWithError("fewer rows than asked for");
    state.counters["rows_per_s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sort_bytes_per_row"] = double(extra) / rows;
    state.counters["data_bytes_per_row"] = double(ds.memoryUsed()) / rows;
    tra.commit();
}

void registerSortCases(fb::Database* db)
{
    run(*db, kCreateNames);
    run(*db, kFillNames.arg(kRowCounts[std::size(kRowCounts) - 1]));
    for (const int rows : kRowCounts) {
        const std::string name = QStringLiteral("sort/text/%1").arg(rows).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), sortByName, db, rows)
            ->Iterations(rows >= 1'000'000 ? 5 : 20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

void printSummary(const std::vector<std::unique_ptr<Summary>>& summaries)
{
    for (const auto& s : summaries) {
        if (s->bare <= 0 || s->dataSet <= 0 || s->model <= 0) continue;
        std::printf("%s, %d rows: bare %.0f rows/s; dataset %.2fx, model %.2fx the bare time (target 1.5x); "
                    "%.1f bytes per row held for %.1f bytes of data = %.2fx (target 2x)\n",
                    qPrintable(s->source), s->rows, s->rows / s->bare, s->dataSet / s->bare,
                    s->model / s->bare, s->bytesPerRow, s->dataBytesPerRow,
                    s->bytesPerRow / s->dataBytesPerRow);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // As the program starts: texts sort by the Polish collation.
    ApplyHouseFormats();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QTemporaryDir folder;
    FirebirdServer server;
    std::vector<Source> sources;
    std::vector<std::unique_ptr<Summary>> summaries;
    try {
        sources.push_back({u"embedded"_s, makeDatabase(folder.filePath(u"bench.fdb"_s),
                                                       {u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3})});
        if (server.start())
            sources.push_back({u"server"_s, makeDatabase(server.remoteName(u"bench.fdb"_s),
                                                         {server.user(), server.password(), u"UTF8"_s, 3})});
        else
            std::fprintf(stderr, "No server on loopback (%s): embedded only.\n",
                         qPrintable(server.errorText()));
        for (const Source& source : sources)
            registerCases(source, summaries);
        // The sort works on rows in memory: where they came from does not matter.
        registerSortCases(sources.front().db.get());
        benchmark::RunSpecifiedBenchmarks();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    printSummary(summaries);
    benchmark::Shutdown();
    return 0;
}
