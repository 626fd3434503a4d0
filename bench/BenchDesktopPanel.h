#pragma once

// A desktop panel as the program docks it, for timing what its user waits
// for: docked cold in a fresh module factory, its tab shown, and the clock
// stopped at the first paint after an action.

#include "BenchListLoad.h"
#include "uORVOS_WF.h"

#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// The panel of `slot`, docked in its own page of `tabs`, that page shown.
inline QWidget* DockDesktopPanel(QTabWidget& tabs, int slot)
{
    orvo_wf = std::make_unique<TORVOS_MFactory>();
    orvo_wf->PGC = &tabs;
    orvo_wf->Init();
    orvo_wf->start();
    QWidget* panel = orvo_wf->WF->Window(slot);
    QWidget* page = panel;
    while (page && tabs.indexOf(page) < 0)
        page = page->parentWidget();
    if (!page) return nullptr;
    tabs.setCurrentWidget(page);
    tabs.show();
    QCoreApplication::processEvents();
    return panel;
}

inline void CloseDesk()
{
    orvo_wf->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From `action` to the first paint of `widget` after it, once `ready` holds;
// -1 when it never came.
inline double MsToPaint(QWidget* widget, const std::function<void()>& action,
                        const std::function<bool()>& ready)
{
    struct PaintSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) seen = true;
            return false;
        }
    } paint;
    QElapsedTimer timer;
    timer.start();
    action();
    widget->installEventFilter(&paint);
    const bool painted = turnUntil([&] { return paint.seen; });
    const double ms = msSince(timer);
    widget->removeEventFilter(&paint);
    return painted && ready() ? ms : -1;
}

// Times each run of `once` (milliseconds, -1 when what it waits for never
// came) into `times` as the benchmark's manual time.
inline void TimeEachRun(benchmark::State& state, std::vector<double>& times,
                        const std::function<double()>& once, const char* missing)
{
    for (auto _ : state) {
        const double ms = once();
        if (ms < 0) {
            state.SkipWithError(missing);
            return;
        }
        state.SetIterationTime(ms / 1e3);
        times.push_back(ms);
    }
}

// Prints the range of `times` beside the 100 ms target; true when every run met it.
inline bool ReportAgainstTarget(const char* what, const std::vector<double>& times)
{
    constexpr double kTargetMs = 100;
    if (times.empty()) return false;
    const auto [least, most] = std::minmax_element(times.begin(), times.end());
    const bool ok = *most < kTargetMs;
    std::printf("%s: %.1f to %.1f ms (first %.1f ms; target %.0f ms: %s)\n", what, *least, *most,
                times.front(), kTargetMs, ok ? "met" : "MISSED");
    return ok;
}

} // namespace bench
