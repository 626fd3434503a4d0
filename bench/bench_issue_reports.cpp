// Speed of the two issue reports over 100,000 issues of this month (400
// parts, 100 objects, five users, every kind), offscreen, each window as its
// launcher builds it at the opening filters: the select alone, and the select
// with the report laid out and the preview's first page painted (the first
// time by showing the window, as its launcher does). The grouped
// report's select and first page have a target of 100 ms, the line report's
// select too; the line report's whole layout (thousands of pages, under the
// hourglass) is recorded, and the bare fetch of the issues beside them. The
// exit status is 2 when a target is missed.

#include "BenchBareFetch.h"
#include "BenchProgramWindow.h"
#include "PartsWindows.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uPARTS_RaportRC.h"
#include "reports/uPARTS_RaportRC2.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr double kTargetMs = 100;

const QString kFill = uR"(execute block as
  declare i integer;
  declare k integer;
  declare u0 integer; declare m0 integer; declare c0 integer; declare e0 integer;
begin
  i = 1;
  while (i <= 5) do begin
    insert into kp_users (nazwisko, imie) values ('Pracownik' || :i, 'Jan') returning id into :k;
    if (i = 1) then u0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 100) do begin
    insert into maszyny (status, nazwa, symbol) values (0, 'Maszyna ' || :i, 'M' || :i) returning id into :k;
    if (i = 1) then m0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 400) do begin
    insert into czesci (nazwa, symbol, kodz, not_use, ile, cena, exid, exid_sap)
      values ('Część ' || :i, 'C-' || :i, 'K' || :i, 0, 10, mod(:i * 37, 10000) / 100.0, :i, 'SAP' || :i)
      returning id into :k;
    if (i = 1) then c0 = k;
    i = i + 1;
  end
  insert into ev (mode, ex, id_m, timea, name, p_status, gorder)
    values (0, 0, :m0, current_timestamp, 'Wyciek oleju', 0, 0) returning id into :e0;
  i = 1;
  while (i <= %1) do begin
    insert into czesci_r (typ, id_c, id_m, id_ev, ido, ile, cena, data, rpodmiot)
      values (mod(:i, 5), :c0 + mod(:i, 400), :m0 + mod(:i, 100), iif(mod(:i, 5) in (1, 2), :e0, 0),
        :u0 + mod(:i, 5), mod(:i, 7) + 1, mod(:i * 37, 10000) / 100.0,
        dateadd(mod(:i * 7, 20 * 86400) second to timestamp '%2'), 'Powód ' || mod(:i, 50));
    i = i + 1;
  end
end)"_s;

// What one report's runs took (milliseconds): cold is the first in the
// process, warm the mean of the others.
struct Runs {
    double selectCold = 0, selectWarm = 0;
    double shownCold = 0, shownWarm = 0;
};

// Runs of a report over the opening filters, each timed from its start: the
// select alone, and (with shown) the select, the layout and the preview's
// first page painted, the first time by showing the window as its launcher
// does. A report laid out only once (shown false) records that one run,
// after its selects.
template <class Report> void timeReport(benchmark::State& state, Report& w, Runs& runs, bool shown)
{
    bool painted = false;
    benchApp().painted = [&](QWidget* widget) {
        if (w.frxPreview1->isAncestorOf(widget)) painted = true;
    };
    const auto select = [&] {
        QElapsedTimer clock;
        clock.start();
        if (!w.ReadIssues()) state.SkipWithError("the select was refused");
        return msSince(clock);
    };
    const auto show = [&] {
        QElapsedTimer clock;
        clock.start();
        painted = false;
        if (!w.isVisible())
            w.show();
        else
            w.BuildReport();
        if (!turnUntil([&] { return painted; })) state.SkipWithError("the preview was not painted");
        return msSince(clock);
    };
    if (runs.selectCold == 0) {
        runs.selectCold = select();
        if (shown) runs.shownCold = show();
    }
    double selects = 0, shows = 0;
    for (auto _ : state) {
        const double s = select();
        const double whole = shown ? show() : s;
        selects += s;
        shows += whole;
        state.SetIterationTime(whole / 1e3);
    }
    const double n = double(state.iterations());
    runs.selectWarm = selects / n;
    runs.shownWarm = shown ? shows / n : 0;
    if (!shown) {
        // The selects are told before the one long layout starts.
        std::fprintf(stderr, "select %.1f ms cold, %.1f ms warm; laying the report out once...\n",
                     runs.selectCold, runs.selectWarm);
        runs.shownCold = show();
    }
    benchApp().painted = nullptr;
    state.counters["select_cold_ms"] = runs.selectCold;
    state.counters["select_warm_ms"] = runs.selectWarm;
    state.counters["shown_cold_ms"] = runs.shownCold;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr int rows = kTargetRows;
    const QDate today = QDate::currentDate();
    const QString monthStart = QDate(today.year(), today.month(), 1).toString(Qt::ISODate) + u" 00:00:00"_s;
    Runs grouped, lines;
    double floor = 0; // the fastest bare fetch of the issues alone, newest first
    const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(rows).arg(monthStart), [&] {
        RegisterPartsWindows();
        TPARTS_RaportRC quantities;
        TPARTS_RaportRC2 operations;
        benchmark::RegisterBenchmark("issue_reports/grouped/100000",
                                     [&](benchmark::State& s) { timeReport(s, quantities, grouped, true); })
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("issue_reports/lines/100000",
                                     [&](benchmark::State& s) { timeReport(s, operations, lines, false); })
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        floor = FastestBareReadMs(*KVX->DB->BaseDataBase, "select r.* from czesci_r r order by r.data desc");
    });
    if (rc != 0) return rc;
    const bool groupedMet = grouped.selectWarm < kTargetMs && grouped.shownWarm < kTargetMs;
    const bool linesMet = lines.selectWarm < kTargetMs;
    std::printf(
        "%d issues, grouped report: select %.1f ms cold, %.1f ms warm; with its first page %.1f ms cold, "
        "%.1f ms warm (target 100 ms: %s)\n",
        rows, grouped.selectCold, grouped.selectWarm, grouped.shownCold, grouped.shownWarm,
        groupedMet ? "met" : "MISSED");
    std::printf("%d issues, line report: select %.1f ms cold, %.1f ms warm (target 100 ms: %s); laid out and "
                "shown once, under the hourglass, in %.0f ms\n",
                rows, lines.selectCold, lines.selectWarm, linesMet ? "met" : "MISSED", lines.shownCold);
    std::printf("%d issues fetched bare through the client library, without their names: %.1f ms at best\n",
                rows, floor);
    return groupedMet && linesMet ? 0 : 2;
}
