// Speed of the history over 100,000 and 1,000,000 events (offscreen): the
// window opened through its launcher in its opening view (this year's
// failures, defects, operations, warnings and modernisations), with its
// joins and calculated columns, timed from the launcher's call to the first
// paint of its grid with rows and to its last row, cold and warm, beside the
// bare fetch of the same statement and a plain fetch of as many events; then
// opens whose user turns to the summary page as soon as the list shows,
// timed to the paint that shows the statistics of every listed row. The
// summary checks the targets; the exit status is 2 when one is missed.

#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "EventWindows.h"
#include "editors/uKVXC_filtry.h"
#include "history/uEV_Historia.h"

#include <QLabel>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// The statistics on screen, from the launcher's call.
constexpr double kStatisticsTargetMs = 3000;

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

BareStatement bareStatementOf(TEV_Historia& w)
{
    return WithPeriodWrittenIn(w.DV.DSA->FDS->selectSql(), *w.fc->ob[8].rmd);
}

// Opens whose user turns to the summary page as soon as the list shows,
// timed to the paint that shows its statistics; the mean from the
// launcher's call.
struct StatisticsSummary {
    double shown = 0;
    double counted = 0;
};

void timeStatistics(benchmark::State& state, LaunchedList<TEV_Historia>& list, StatisticsSummary& s)
{
    list.watch.firstScreenShown = [](QWidget* window) {
        qobject_cast<TEV_Historia*>(window)->PGC->setCurrentIndex(TEV_Historia::PageSummary);
    };
    list.watch.extraShown = [](QWidget* painted) {
        auto* form = qobject_cast<TEV_Historia*>(painted->window());
        return form && painted == form->Image_pg && !form->Image_pg->pixmap().isNull();
    };
    double shown = 0;
    for (auto _ : state) {
        if (!list.open()) {
            state.SkipWithError("the statistics did not show in time");
            return;
        }
        const OpenTimes& t = list.watch.times;
        state.SetIterationTime(t.extra / 1e3);
        shown += t.extra;
    }
    s.shown = shown / double(state.iterations());
    s.counted = HFPP.evstat.z[0][0][RRetDat::Count];
    state.counters["statistics_ms"] = s.shown;
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachRowCount(argc, argv, {100'000, 1'000'000}, [](int argc, char** argv, int events) {
        WindowSummary summary;
        StatisticsSummary statistics;
        const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(events), [&] {
            RegisterEventWindows();
            const auto launch = [] { orvo_wf->W.EV.Historia(); };
            LaunchedList<TEV_Historia> list(launch, bareStatementOf);
            RegisterOpenBench("history/open", events, list, summary);
            LaunchedList<TEV_Historia> summaryPage(launch, bareStatementOf);
            const std::string name = "history/statistics/" + std::to_string(events);
            benchmark::RegisterBenchmark(
                name.c_str(),
                [&](benchmark::State& state) { timeStatistics(state, summaryPage, statistics); })
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
        });
        if (rc != 0) return rc;
        const bool opensOk = ReportOpens("events", summary);
        const bool statisticsOk = statistics.shown < kStatisticsTargetMs;
        std::printf("%d events: statistics of %.0f failures on screen %.0f ms after the launcher's call "
                    "(target %.0f ms: %s)\n",
                    events, statistics.counted, statistics.shown, kStatisticsTargetMs,
                    statisticsOk ? "met" : "MISSED");
        return opensOk && statisticsOk ? 0 : 2;
    });
}
