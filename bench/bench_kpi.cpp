// Speed of the KPI engine: one aggregate run over a million events (every
// kind, with part issues on a tenth of them), beside one plain aggregate
// statement of the same columns over the same rows; and the year report of
// failures and defects over them (lines, chart and page), beside the twelve
// monthly aggregate runs it is made of; and the per-object KPI
// grid over the 2,000 objects those events belong to.

#include "BenchProcess.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "exports/ExportTableModel.h"
#include "reports/uREPORTS_D_Export.h"
#include "reports/uREPORTS_D_ROK_A.h"
#include "reports/uREPORTS_HD.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEvents = 1'000'000;
constexpr int kObjects = 2'000;

// The events over one year, every kind, state and weight; part issues on
// every tenth event.
const QString kFill = uR"(execute block as
  declare i integer = 1;
begin
  while (i <= %1) do
  begin
    insert into ev (id, mode, ok, state, a_waga, p_status, id_m, timea, hwork, hwait, hdown, hsusp, koszt)
    values (:i, mod(:i, 11), mod(:i, 2), mod(:i, 9), mod(:i, 4), mod(:i, 4), mod(:i, %2) + 1,
      dateadd(:i * 31 second to timestamp '2024-01-01 00:00:00'),
      mod(:i, 17) / 4.0, mod(:i, 13) / 4.0, mod(:i, 29) / 4.0, mod(:i, 5) / 4.0, mod(:i * 37, 100000) / 100.0);
    if (mod(:i, 10) = 0) then
      insert into czesci_r (id_ev, cena, ile) values (:i, mod(:i, 9000) / 100.0, mod(:i, 7) + 1);
    i = i + 1;
  end
end)"_s;

// The totals of the columns the engine reads, over the same rows, without
// the split by kind, state and weight.
const QString kPlain = u"select count(e.id), sum(e.hwork), sum(e.hwait), sum(e.hdown), sum(e.hsusp), "
                       "sum(e.koszt) from ev e where e.id>0 and e.timea>= :day  and e.timea < :day2 "_s;

struct Summary {
    double engine = 0;
    double plain = 0;
    double months = 0;
    double yearReport = 0;
    double grid = 0;
};

// Runs work once an iteration, timed by hand; the mean in milliseconds.
template <class Work> double meanMs(benchmark::State& state, Work work)
{
    double sum = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        sum += ms;
    }
    return sum / double(state.iterations());
}

void engineRun(benchmark::State& state, Summary* s)
{
    TORVO_HD hd;
    hd.rok_mc_dz_k();
    s->engine = meanMs(state, [&] {
        hd.dOut.reset(0);
        if (!hd.GetAll(false) || hd.dOut.records != kEvents)
            state.SkipWithError("not every event was counted");
    });
}

void plainRun(benchmark::State& state, Summary* s)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tra(db);
    fb::Query q(db, &tra);
    s->plain = meanMs(state, [&] {
        tra.start();
        q.setSql(kPlain);
        q.setParam(u"day"_s, r_kryteria->time_start.toQDateTime());
        q.setParam(u"day2"_s, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        q.execute();
        if (q.value(0).toInt() != kEvents) state.SkipWithError("not every event was counted");
        q.close();
        tra.commit();
    });
}

void twelveMonths(benchmark::State& state, Summary* s)
{
    TORVO_HD hd;
    s->months = meanMs(state, [&] {
        int records = 0;
        for (int m = 1; m <= 12; ++m) {
            hd.rok_mc(2024, quint16(m));
            hd.idz = m;
            hd.dOut.reset(m);
            if (!hd.GetAll(false)) state.SkipWithError("the database refused");
            records += hd.dOut.records;
        }
        if (records != kEvents) state.SkipWithError("not every event was counted");
    });
}

void yearReport(benchmark::State& state, Summary* s)
{
    TREPORTS_D_ROK_A report;
    s->yearReport = meanMs(state, [&] {
        report.FormCommand(u"refresh"_s, 0, 0);
        if (report.Lines().rowCount() != 12) state.SkipWithError("the year has not twelve lines");
    });
}

// The grid of every object of the scope: one aggregate run per object.
void gridRun(benchmark::State& state, Summary* s)
{
    r_kryteria->maszyny.assign(size_t(kObjects), tMaszyny_rec{});
    for (int i = 0; i < kObjects; ++i)
        r_kryteria->maszyny[size_t(i)] = {i + 1, u"M%1"_s.arg(i + 1), u"S%1"_s.arg(i + 1)};
    r_kryteria->maszyn = kObjects;
    TREPORTS_D_Export grid;
    s->grid = meanMs(state, [&] {
        grid.report();
        if (grid.table().rowCount() != kObjects) state.SkipWithError("not every object was listed");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    bench::PrepareEmbeddedRun(folder);
    QApplication app(argc, argv);
    CreateFrameworkObjects();
    ApplyHouseFormats();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Summary summary;
    try {
        auto db =
            std::make_unique<fb::Database>(fb::ConnectionParams{u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3});
        db->setDatabaseName(folder.filePath(u"kpi.fdb"_s));
        fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
        fb::RunScript(*db, u"SET TERM ^ ;\n"_s + kFill.arg(kEvents).arg(kObjects) + u"^\nSET TERM ; ^\n"_s);
        KVX->DB->BaseDataBase = std::move(db);
        r_kryteria->time_start = TDateTime::fromQDate(QDate(2024, 1, 1));
        r_kryteria->time_stop = TDateTime::fromDateAndTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        r_kryteria->time_as_sec = 366 * 86400;
        r_kryteria->rok = 2024;
        using Run = void (*)(benchmark::State&, Summary*);
        const std::pair<const char*, Run> runs[] = {{"kpi/engine", engineRun},
                                                    {"kpi/plain", plainRun},
                                                    {"kpi/twelve_months", twelveMonths},
                                                    {"kpi/year_report", yearReport},
                                                    {"kpi/object_grid", gridRun}};
        for (const auto& [name, fn] : runs)
            benchmark::RegisterBenchmark(name, fn, &summary)
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        KVX->DB->BaseDataBase.reset();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d events: GetAll %.0f ms = %.2fx one plain aggregate of %.0f ms (target 3x)\n", kEvents,
                summary.engine, summary.engine / summary.plain, summary.plain);
    std::printf("year report %.0f ms = %.2fx twelve monthly GetAll runs of %.0f ms (target 3x)\n",
                summary.yearReport, summary.yearReport / summary.months, summary.months);
    std::printf("%d objects: the KPI grid in %.0f ms, %.2f ms an object\n", kObjects, summary.grid,
                summary.grid / kObjects);
    benchmark::Shutdown();
    return 0;
}
