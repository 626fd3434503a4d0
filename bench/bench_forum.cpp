// Speed of the forum tab over 10,000 topics (offscreen): a fresh panel docked
// as the program docks it, timed from its load call to the first paint of its
// topic grid with the newest topics in it, each open cold (a new panel,
// nothing prepared), the period set to all topics. A tenth of the topics are
// about an event, one in fifty is long enough to scroll in its row, every
// fifth has comments. The summary checks the target; the exit status is 2
// when it is missed.

#include "BenchDesktopPanel.h"
#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "DesktopWindows.h"
#include "forum/uORVOS_D_Forum.h"
#include "look/grid/StringGrid.h"
#include "startup/uORVOS_Res.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr double kLoadTargetMs = 100;
constexpr int kForumSlot = 6;

const QString kFill = EventFill(uR"(  i = 1;
  while (i <= 2000) do begin
    insert into ev (mode, ok, id_m, timea, name) values (mod(:i, 9), 1, :m0 + mod(:i, 500),
      dateadd(-:i hour to current_timestamp), substring(:words from mod(:i * 13, 120) + 1 for 30));
    i = i + 1;
  end
  i = 1;
  while (i <= %1) do begin
    insert into mforum (ico, id_g, id_u, czas, z, note, evuse, evmode, ev_id)
    values (mod(:i, 6), 0, :u0 + mod(:i, 50), dateadd(-:i * 7 minute to current_timestamp), iif(mod(:i, 7) = 0, 1, 0),
      'dodał $$1Nazwisko' || mod(:i, 50) || ' Imię$$2<br>' || substring(:words from mod(:i * 7, 100) + 1 for 60)
        || '<br>' || iif(mod(:i, 50) = 0, lpad('', 1200, 'wiersz tekstu<br>'), '')
        || iif(mod(:i, 5) = 0, '<br>$$5$$3 2024-01-02 10:00:00$$4 Skomentował $$1Nazwisko1 Imię1$$2<br>$$5 zgoda<br></b>', ''),
      iif(mod(:i, 10) = 0, 1, 0), 1, iif(mod(:i, 10) = 0, mod(:i, 2000) + 1, 0));
    i = i + 1;
  end)"_s);

// One cold load: a new panel docked and shown, timed from GetData to the
// paint of its grid with the first topics in it.
double coldLoad(QTabWidget& tabs)
{
    auto* panel = dynamic_cast<TORVOS_D_Forum*>(DockDesktopPanel(tabs, kForumSlot));
    if (!panel) return -1;
    {
        const QSignalBlocker quiet(panel->ComboBox_period);
        panel->ComboBox_period->setCurrentIndex(TORVOS_D_Forum::AllTime);
    }
    QCoreApplication::processEvents();
    const double ms = MsToPaint(
        panel->Grid->viewport(), [panel] { panel->GetData(); },
        [panel] { return panel->Grid->RowCount() > 0; });
    CloseDesk();
    return ms;
}

void timeLoads(benchmark::State& state, std::vector<double>& loads)
{
    QTabWidget tabs;
    tabs.resize(1000, 700);
    for (auto _ : state) {
        const double ms = coldLoad(tabs);
        if (ms < 0) {
            state.SkipWithError("the panel did not show its topics");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        loads.push_back(ms);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachRowCount(argc, argv, {10'000}, [](int argc, char** argv, int topics) {
        std::vector<double> loads;
        const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(topics), [&] {
            CreateImageResources();
            RegisterDesktopWindows();
            benchmark::RegisterBenchmark(("forum/load/" + std::to_string(topics)).c_str(),
                                         [&](benchmark::State& state) { timeLoads(state, loads); })
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
        });
        if (rc != 0 || loads.empty()) return rc != 0 ? rc : 1;
        const auto [least, most] = std::minmax_element(loads.begin(), loads.end());
        const bool ok = *most < kLoadTargetMs;
        std::printf(
            "%d topics: forum tab from its load call to painted topics %.1f to %.1f ms (first %.1f ms) "
            "(target %.0f ms: %s)\n",
            topics, *least, *most, loads.front(), kLoadTargetMs, ok ? "met" : "MISSED");
        return ok ? 0 : 2;
    });
}
