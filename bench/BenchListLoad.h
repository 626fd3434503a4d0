#pragma once

// Timing a list window's load as the user sees it: from the open to its first
// painted screen, and to its last row read.

#include "FbDataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <benchmark/benchmark.h>
#include <functional>

namespace bench {

inline double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Notes the grid's paints.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Turns the event loop until done; false when a minute was not enough.
inline bool turnUntil(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 60'000) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Runs load (which opens ds) and turns the event loop until the watched grid
// painted and until ds read its last row; false when either took over a minute.
inline bool timeListLoad(PaintWatch& paints, const fb::DataSet& ds, const std::function<void()>& load,
                         double& firstScreenMs, double& loadMs)
{
    QCoreApplication::processEvents(); // what the last pass left
    QElapsedTimer timer;
    timer.start();
    paints.painted = false;
    load();
    if (!turnUntil([&paints] { return paints.painted; })) return false;
    firstScreenMs = msSince(timer);
    if (!turnUntil([&ds] { return !ds.fetching(); })) return false;
    loadMs = msSince(timer);
    return true;
}

// One pass of load to warm the caches, then one per iteration of state, each
// timed by timeListLoad; the means in firstScreenMs and loadMs. A pass that
// took over a minute skips the benchmark. beforeEachPass runs untimed before
// every timed pass (a reference measured alongside sees the same machine).
inline void timeListLoads(benchmark::State& state, PaintWatch& paints, const fb::DataSet& ds,
                          const std::function<void()>& load, double& firstScreenMs, double& loadMs,
                          const std::function<void()>& beforeEachPass = {})
{
    double first = 0, whole = 0, sumFirst = 0, sumWhole = 0;
    timeListLoad(paints, ds, load, first, whole);
    for (auto _ : state) {
        if (beforeEachPass) beforeEachPass();
        if (!timeListLoad(paints, ds, load, first, whole)) {
            state.SkipWithError("the list did not paint or load within a minute");
            return;
        }
        state.SetIterationTime(whole / 1e3);
        sumFirst += first;
        sumWhole += whole;
    }
    firstScreenMs = sumFirst / double(state.iterations());
    loadMs = sumWhole / double(state.iterations());
    state.counters["first_screen_ms"] = firstScreenMs;
}

} // namespace bench
