// Speed of a report's layout over a long table: the time per row should stay
// flat from 1,000 to 4,000 rows (a layout that slows down with every row it
// has laid out takes sixteen times as long for four times the rows). Prints
// the ratio beside its target; the exit status is 2 when it is missed.

#include "reports/uKVXC_FRX.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kTargetRatio = 8.0; // four times the rows, at most twice the time per row

QString tableLayout(int rows)
{
    QString layout = u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                     "style=\"border-collapse:collapse\"><thead><tr><th>Nr</th><th>Nazwa</th><th>Ile</th>"
                     "</tr></thead>"_s;
    for (int r = 0; r < rows; ++r)
        layout += u"<tr><td>%1</td><td>Część zamienna %2</td><td align=\"right\">%3</td></tr>"_s.arg(r)
                      .arg(r * 7)
                      .arg(r % 50);
    return layout + u"</table>"_s;
}

std::map<int, double> fastestMs; // rows -> the fastest preparation

void prepare(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TfrxReport report;
    report.SetLayout(tableLayout(rows));
    double fastest = 1e300;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!report.PrepareReport()) state.SkipWithError("the report was not prepared");
        fastest = std::min(fastest, clock.nsecsElapsed() / 1e6);
    }
    state.counters["pages"] = report.PagesCount();
    fastestMs[rows] = fastest;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark("report_layout/table", prepare)
        ->Arg(1000)
        ->Arg(4000)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (fastestMs.size() < 2) return 1;
    const double ratio = fastestMs[4000] / fastestMs[1000];
    std::printf("report layout: 1,000 rows %.1f ms, 4,000 rows %.1f ms, ratio %.2f (target under %.0f: %s)\n",
                fastestMs[1000], fastestMs[4000], ratio, kTargetRatio,
                ratio < kTargetRatio ? "met" : "MISSED");
    return ratio < kTargetRatio ? 0 : 2;
}
