// Speed of the history list over 100,000 events (offscreen): the window
// itself in its opening view (this year's failures, defects, operations,
// warnings and modernisations), with its joins and calculated columns, timed
// to its first painted screen and to its last row, beside the bare fetch of
// the same statement; then the statistics of every listed row, counted and
// drawn as the window does once the list has been read. The summary checks
// both targets; the exit status is 2 when one is missed.

#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "EventWindows.h"
#include "FbSqlText.h"
#include "editors/uKVXC_filtry.h"
#include "uEV_Historia.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kEvents = 100'000;
constexpr double kFirstScreenTargetMs = 100;
constexpr double kStatisticsTargetMs = 50;

// A few hundred objects over forty departments, a handful of users and
// failure codes, and the events on them: the five reactive kinds, all in
// this year (the opening view's period), with states, weights, times and
// descriptions of varied length.
const QString kFill = EventFill(uR"(  -- The minutes since this year began.
  span = extract(yearday from current_date) * 1440 + extract(hour from current_time) * 60 + 1;
  words = 'Wyciek oleju Stuk w przekładni Brak ciśnienia Przegrzanie silnika Zacięcie podajnika '
    || 'Uszkodzony czujnik Drgania wrzeciona Awaria sterownika Pęknięty pas Zanik zasilania';
  i = 1;
  while (i <= %1) do begin
    t = dateadd(-mod(:i * 7, :span) minute to current_timestamp);
    insert into ev (mode, ex, id_m, timea, timeb, timee, hdown, name, txt1, txt2, id_pw, id_po,
      a_kod, a_waga, state, ok, fp, pp, gorder)
    values (decode(mod(:i, 5), 0, 0, 1, 1, 2, 2, 3, 4, 5), 0, :m0 + mod(:i, 500), :t,
      dateadd(mod(:i, 90) minute to :t), dateadd(mod(:i, 90) + mod(:i, 240) + 5 minute to :t),
      (mod(:i, 90) + mod(:i, 240) + 5) / 60.0,
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 10),
      iif(mod(:i, 3) = 0, null, 'Opis ' || :i || ': ' || substring(:words from mod(:i, 90) + 1 for 60)),
      iif(mod(:i, 4) = 0, null, 'Naprawa ' || :i), :u0 + mod(:i, 50), :u0,
      iif(mod(:i, 5) = 0, :ka0 + mod(:i, 20), null), mod(:i, 4), mod(:i, 9), iif(mod(:i, 3) = 0, 0, 1),
      mod(:i, 2), mod(:i, 2), 0);
    i = i + 1;
  end)"_s,
                                u"  declare span integer;\n  declare t timestamp;"_s);

// The list's statement as the server gets it, the period's two ends (its
// only parameters in the opening view) written in as timestamps.
BareStatement bareStatementOf(TEV_Historia& w)
{
    const TKFRMD& period = *w.fc->ob[8].rmd;
    const auto stamp = [](const TDateTime& t) {
        return u"timestamp '"_s + t.toQDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"'"_s;
    };
    QString sql = w.DV.DSA->FDS->selectSql();
    sql.replace(u":day2"_s, stamp(period.dtStop)).replace(u":day"_s, stamp(period.dtStart));
    return {fb::ParseNamedParameters(sql).text.toUtf8(), {}};
}

} // namespace

int main(int argc, char** argv)
{
    WindowSummary summary;
    double statistics = 0;
    double counted = 0;
    const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(kEvents), [&] {
        RegisterEventWindows();
        ShownListWindow<TEV_Historia> w([](TEV_Historia& f) { f.FormBuild(); });
        benchmark::RegisterBenchmark("history/load",
                                     [&](benchmark::State& state) {
                                         TimeWindowBesideBareFetch(
                                             state, w.paints, *w.form.DV.DSA->FDS,
                                             [&w] { w.form.ds1_getData(true, 0); }, bareStatementOf(w.form),
                                             kEvents, summary);
                                     })
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("history/statistics",
                                     [&](benchmark::State& state) {
                                         double sum = 0;
                                         for (auto _ : state) {
                                             QElapsedTimer timer;
                                             timer.start();
                                             w.form.CountStatistics();
                                             const double ms = msSince(timer);
                                             state.SetIterationTime(ms / 1e3);
                                             sum += ms;
                                         }
                                         statistics = sum / double(state.iterations());
                                         counted = HFPP.evstat.z[0][0][RRetDat::Count];
                                     })
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    });
    if (rc != 0) return rc;
    const bool firstOk = summary.firstScreen < kFirstScreenTargetMs;
    const bool statisticsOk = statistics < kStatisticsTargetMs;
    std::printf("%d events: first screen %.1f ms after the open (target %.0f ms: %s); whole load %.0f ms = "
                "%.2fx the bare fetch of %.0f ms; statistics of %.0f failures counted and drawn in %.1f ms "
                "after the last row (target %.0f ms: %s); %.0f bytes per row\n",
                kEvents, summary.firstScreen, kFirstScreenTargetMs, firstOk ? "met" : "MISSED", summary.load,
                summary.load / summary.bare, summary.bare, counted, statistics, kStatisticsTargetMs,
                statisticsOk ? "met" : "MISSED", double(summary.bytes) / kEvents);
    return firstOk && statisticsOk ? 0 : 2;
}
