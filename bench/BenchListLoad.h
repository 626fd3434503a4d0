#pragma once

// Timing a list window's open as its user waits: from the call that opens it
// to the first paint of its grid with rows in it, and to its last row read;
// the first open in the process (cold) apart from the later ones (warm).

#include "BenchMemory.h"
#include "FbDataSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <string>

namespace bench {

inline double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The application of a list benchmark: it tells `painted` of every paint once
// the widget has painted, so that a clock stops when the pixels are there,
// not when the paint is asked for.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    std::function<void(QWidget*)> painted;

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::Paint && receiver->isWidgetType();
        const bool handled = QApplication::notify(receiver, event);
        if (paint && painted) painted(static_cast<QWidget*>(receiver));
        return handled;
    }
};

inline BenchApplication& benchApp()
{
    return *static_cast<BenchApplication*>(QCoreApplication::instance());
}

// How long an open may take before the benchmark gives up on it.
inline constexpr int kOpenLimitMs = 300'000;

// Turns the event loop until done; false when kOpenLimitMs was not enough.
inline bool turnUntil(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > kOpenLimitMs) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// What one open took (milliseconds from the call that opened the window; -1
// for what did not come), and the list it showed.
struct OpenTimes {
    double firstScreen = -1; // the first paint of the grid with rows in it
    double load = -1;        // the last row read
    double extra = -1;       // the paint that showed what a window adds (see OpenWatch::extraShown)
    int rows = 0;
    qint64 bytes = 0;
    qint64 residentGrowth = 0; // the process's resident size at the last row less at the call
};

// Watches one open of a list window from start() on: the first paint of its
// grid with rows, the last row read and, where asked, one more thing shown.
// Once all have come, loaded runs with the window (which may close it).
class OpenWatch : public QObject {
public:
    // The list the grid of this viewport shows, when the viewport is the grid
    // of the window under watch; nullptr for any other widget.
    using ListOf = std::function<fb::DataSet*(QWidget* viewport)>;

    explicit OpenWatch(ListOf listOf) : m_listOf(std::move(listOf)) {}
    ~OpenWatch() override { benchApp().painted = nullptr; }

    // Runs with the window once the grid showed rows, as a user's next click.
    std::function<void(QWidget* window)> firstScreenShown;
    // True when this paint showed the extra thing timed (leave empty for none).
    std::function<bool(QWidget* painted)> extraShown;
    // Runs with the window once everything watched has come.
    std::function<void(QWidget* window)> loaded;

    void start()
    {
        times = {};
        m_list = nullptr;
        m_window = nullptr;
        m_done = false;
        benchApp().painted = [this](QWidget* w) { seen(w); };
        m_residentAtStart = ResidentBytes();
        m_clock.start();
    }
    bool done() const { return m_done; }

    OpenTimes times;

private:
    void seen(QWidget* w)
    {
        if (m_done || !m_clock.isValid()) return;
        if (times.firstScreen < 0) {
            auto* grid = qobject_cast<QAbstractItemView*>(w->parentWidget());
            fb::DataSet* list = grid && grid->viewport() == w ? m_listOf(w) : nullptr;
            if (!list || !grid->model() || grid->model()->rowCount() == 0) return;
            times.firstScreen = msSince(m_clock);
            m_list = list;
            m_window = w->window();
            if (m_list->fetching())
                connect(
                    m_list, &fb::DataSet::fetchFinished, this, [this] { lastRow(); },
                    Qt::SingleShotConnection);
            else
                lastRow();
            // Not while the window paints: as the user's next event.
            if (firstScreenShown)
                QMetaObject::invokeMethod(
                    m_window, [this] { firstScreenShown(m_window); }, Qt::QueuedConnection);
        } else if (extraShown && times.extra < 0 && extraShown(w)) {
            times.extra = msSince(m_clock);
        }
        finishWhenAllCame();
    }

    void lastRow()
    {
        if (!m_list || times.load >= 0) return;
        times.load = msSince(m_clock);
        times.rows = m_list->rowCount();
        times.bytes = m_list->memoryUsed();
        times.residentGrowth = ResidentBytes() - m_residentAtStart;
        finishWhenAllCame();
    }

    void finishWhenAllCame()
    {
        if (m_done || times.firstScreen < 0 || times.load < 0 || (extraShown && times.extra < 0)) return;
        m_done = true;
        if (loaded && m_window) loaded(m_window);
    }

    ListOf m_listOf;
    QElapsedTimer m_clock;
    qint64 m_residentAtStart = 0;
    QPointer<fb::DataSet> m_list;
    QPointer<QWidget> m_window;
    bool m_done = false;
};

// Means of the opens timed, cold (the first in the process) apart from warm.
struct OpenSummary {
    OpenTimes cold;
    double firstScreenWarm = 0;
    double loadWarm = 0;
    double extraWarm = 0;
};

// The first screen's targets, at 100,000 and at 1,000,000 rows alike.
inline constexpr double kFirstScreenColdTargetMs = 100;
inline constexpr double kFirstScreenWarmTargetMs = 50;

// Whether the opens showed their first screen within the targets, cold and warm.
inline bool FirstScreenMet(const OpenSummary& o)
{
    return o.cold.firstScreen < kFirstScreenColdTargetMs && o.firstScreenWarm < kFirstScreenWarmTargetMs;
}

// The targets of the first screen and whether they were met, as the summaries print them.
inline std::string FirstScreenVerdict(bool met)
{
    char text[80];
    std::snprintf(text, sizeof text, "target %.0f ms cold, %.0f ms warm: %s", kFirstScreenColdTargetMs,
                  kFirstScreenWarmTargetMs, met ? "met" : "MISSED");
    return text;
}

// Times opens of a list window: open() makes one, timed by watch (which it
// starts) and returns when watch is done; false when it did not come within
// kOpenLimitMs. The first open in the process is the cold one, timed apart
// before the iterations of state; beforeEachPass runs untimed before every
// warm one (a reference measured alongside sees the same machine). Each
// warm open is the iteration's time.
inline void timeOpens(benchmark::State& state, OpenWatch& watch, const std::function<bool()>& open,
                      OpenSummary& s, const std::function<void()>& beforeEachPass = {})
{
    static bool coldDone = false;
    if (!coldDone) {
        coldDone = true;
        if (!open()) {
            state.SkipWithError("the cold open did not show its rows in time");
            return;
        }
        s.cold = watch.times;
    }
    double first = 0, whole = 0, extra = 0;
    for (auto _ : state) {
        if (beforeEachPass) beforeEachPass();
        if (!open()) {
            state.SkipWithError("the list did not show its rows or load in time");
            return;
        }
        state.SetIterationTime(watch.times.load / 1e3);
        first += watch.times.firstScreen;
        whole += watch.times.load;
        extra += watch.times.extra;
    }
    const double n = double(state.iterations());
    s.firstScreenWarm = first / n;
    s.loadWarm = whole / n;
    s.extraWarm = extra / n;
    state.counters["first_screen_cold_ms"] = s.cold.firstScreen;
    state.counters["first_screen_warm_ms"] = s.firstScreenWarm;
    state.counters["load_cold_ms"] = s.cold.load;
}

} // namespace bench
