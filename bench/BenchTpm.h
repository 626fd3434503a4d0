#pragma once

// The TPM benchmarks: one timed run over a database filled for it, with the
// TPM toolkit made, each iteration timed to the paint of its window and
// checked at worst against a target.

#include "BenchProgramWindow.h"
#include "tool/uTPM_tool.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace bench {

inline constexpr double kTpmTargetMs = 100;

// The worst iteration of the run so far (milliseconds).
inline double tpmWorstMs = 0;

// Ends an iteration started at `started`: the window painted into a picture
// and the time so far taken as the iteration's.
inline void EndTpmIteration(benchmark::State& state, QWidget& window, const QElapsedTimer& started)
{
    const QPixmap shot = window.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    const double ms = started.nsecsElapsed() / 1e6;
    tpmWorstMs = std::max(tpmWorstMs, ms);
    state.SetIterationTime(ms / 1000);
}

// Runs `run` `iterations` times over a database filled by `fill` and prints
// what it timed with the worst time and the target; exit status 2 when the
// target is missed.
inline int RunTpmBenchmark(int argc, char** argv, const QString& fill, const char* name,
                           void (*run)(benchmark::State&), int iterations, const char* what)
{
    const int rc = RunOverFilledDatabase(argc, argv, fill, [&] {
        CreateTpmTool();
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        TPMtool.reset();
    });
    if (rc != 0) return rc;
    std::printf("%s: at worst %.1f ms (target %.0f ms)\n", what, tpmWorstMs, kTpmTargetMs);
    return tpmWorstMs < kTpmTargetMs ? 0 : 2;
}

} // namespace bench
