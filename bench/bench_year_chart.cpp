// Speed of the year chart of planned work over 5,000 objects in service and
// 100,000 planned orders and formal-legal activities of the current year
// (offscreen): the window made, shown and filled at its first activation,
// timed until its chart is on screen; and a reload of the shown chart, as a
// year or filter change runs it. The summary checks the opening target; the
// exit status is 2 when it is missed.

#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "EventWindows.h"
#include "look/grid/StringGrid.h"
#include "schedule/uEV_Harmonogram_grafik.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kObjects = 5'000;
constexpr int kOrders = 100'000;
constexpr double kOpenTargetMs = 1000;

// The 500 objects of the common fill and 4,500 more, then the orders spread
// over them and over the current year: planned orders with every tenth a
// formal-legal activity, planned, in progress or finished.
const QString kFill = EventFill(uR"(  i = 501;
  while (i <= %1) do begin
    insert into maszyny (status, nazwa, symbol, symbol2, id_w, id_t)
      values (0, 'Obiekt ' || :i, 'M-' || :i, 'S' || :i, :w0 + mod(:i, 40), :k);
    i = i + 1;
  end
  y0 = cast(extract(year from current_date) || '-01-01 00:00:00' as timestamp);
  i = 1;
  while (i <= %2) do begin
    insert into ev (mode, id_m, timea, name, id_po, id_pw, p_status, p_podmiot, p_prior, ok, gorder)
    values (iif(mod(:i, 10) = 0, 8, 7), :m0 + mod(:i, %1),
      dateadd(mod(:i * 37, 360 * 1440) minute to :y0),
      substring(:words from mod(:i * 13, 100) + 1 for mod(:i * 7, 30) + 10),
      :u0 + mod(:i, 50), :u0, mod(:i, 3), 0, mod(:i, 3), iif(mod(:i, 3) = 2, 1, 0), 30);
    i = i + 1;
  end)"_s,
                                u"  declare y0 timestamp;\n"_s);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<double> opens;
    std::vector<double> reloads;
    int rows = 0;
    const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(kObjects).arg(kOrders), [&] {
        RegisterEventWindows();
        benchmark::RegisterBenchmark("year_chart/open",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             QElapsedTimer timer;
                                             timer.start();
                                             TEV_Harmonogram_grafik w;
                                             w.resize(1024, 768);
                                             w.show();
                                             QCoreApplication::processEvents();
                                             const double ms = msSince(timer);
                                             state.SetIterationTime(ms / 1000);
                                             opens.push_back(ms);
                                             rows = w.sg1->RowCount() - 1;
                                             w.close();
                                         }
                                     })
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("year_chart/reload",
                                     [&](benchmark::State& state) {
                                         TEV_Harmonogram_grafik w;
                                         w.resize(1024, 768);
                                         w.show();
                                         QCoreApplication::processEvents();
                                         for (auto _ : state) {
                                             QElapsedTimer timer;
                                             timer.start();
                                             w.getData();
                                             QCoreApplication::processEvents();
                                             const double ms = msSince(timer);
                                             state.SetIterationTime(ms / 1000);
                                             reloads.push_back(ms);
                                         }
                                         w.close();
                                     })
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    });
    if (rc != 0) return rc;
    if (rows != kObjects) {
        std::fprintf(stderr, "the chart showed %d objects, not %d\n", rows, kObjects);
        return 1;
    }
    const double open = median(opens);
    const bool openOk = open < kOpenTargetMs;
    std::printf(
        "%d objects, %d orders: opened in %.0f ms (median of %zu; target %.0f ms: %s); reload %.0f ms\n",
        kObjects, kOrders, open, opens.size(), kOpenTargetMs, openOk ? "met" : "MISSED", median(reloads));
    return openOk ? 0 : 2;
}
