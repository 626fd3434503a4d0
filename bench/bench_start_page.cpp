// Speed of the start page's load over 100,000 events and 100,000 parts
// (offscreen): a fresh tile menu docked as the program docks it, timed from
// its load call to the first paint of its tiles with the figures read, each
// open cold (a new panel, nothing prepared), beside the bare read of the
// counter view M_DATA (with START_PAGE_STEPS set, also the bare reads of
// the counts inside it). The summary checks the target; the exit status is 2
// when it is missed.

#include "BenchDesktopPanel.h"
#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "DesktopWindows.h"
#include "TMetroBtn.h"
#include "menu/uORVOS_D_Menu.h"
#include "startup/uORVOS_Res.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr double kLoadTargetMs = 100;
constexpr int kParts = 100'000;

// The events of every kind over the last two years (a tenth still open, the
// planned orders half done), the parts with their minimum and optimum stock
// (about one in sixteen below its minimum, one in eight below its optimum, as
// a store that is kept stocked has them), a few set aside in the repository,
// projects and unread mail.
const QString kFill = EventFill(uR"(  i = 1;
  while (i <= %1) do begin
    insert into ev (mode, ex, ok, id_m, timea, name, p_status)
    values (mod(:i, 9), iif(mod(:i, 9) = 3, 1 + mod(:i, 2), 0), iif(mod(:i, 10) = 0, 0, 1), :m0 + mod(:i, 500),
      dateadd(-mod(:i * 7, 1051200) minute to current_timestamp),
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 10), mod(:i, 2));
    i = i + 1;
  end
  i = 1;
  while (i <= %2) do begin
    insert into czesci (nazwa, symbol, ile, imin, iopt, not_use)
    values ('Część ' || :i, 'C-' || :i, mod(:i, 50), mod(:i, 7), mod(:i, 13), iif(mod(:i, 50) = 0, 1, 0));
    i = i + 1;
  end
  i = 1;
  while (i <= 200) do begin
    insert into czesci_repo (idc, idu, czas, ile) values (:i, :u0, current_timestamp, 1);
    insert into projekty (nazwa, status) values ('Projekt ' || :i, mod(:i, 4));
    insert into mmail (czas, id_n, id_o, body, mode) values (current_timestamp, :u0, :u0 + mod(:i, 5), 'x', mod(:i, 2));
    i = i + 1;
  end)"_s);

struct LoadSummary {
    std::vector<double> loads; // each cold load, milliseconds
    double view = 0;           // the bare read of M_DATA, mean
};

// One cold load: a new panel docked and shown, timed from GetData to the
// paint of the history tile that shows what was read.
double coldLoad(QTabWidget& tabs)
{
    auto* panel = dynamic_cast<TORVOS_D_Menu*>(DockDesktopPanel(tabs, 1));
    if (!panel) return -1;
    const double ms = MsToPaint(
        panel->tile(MenuTile::Historia), [panel] { panel->GetData(); },
        [panel] { return panel->F.evai == 24 && panel->Label_error->isHidden(); });
    CloseDesk();
    return ms;
}

double viewRead()
{
    if (qEnvironmentVariableIsSet("START_PAGE_STEPS"))
        for (const char* sql : {
                 "select count(*) from czesci where iif(not_use = 0 and ((imin > 0 and ile < imin) or "
                 "(iopt > 0 and ile < iopt)), 1, 0) = 1",
                 "select count(*) from czesci_repo",
                 "select count(*) from ev v where v.ok = 0 and v.mode in (0,1,2,3,4,5)",
                 "select count(*) from ev where mode = 6 and ok = 0",
             })
            std::printf("%6.1f ms  %s\n", BareReadMs(*KVX->DB->BaseDataBase, sql), sql);
    return BareReadMs(*KVX->DB->BaseDataBase, "select * from m_data");
}

void timeLoads(benchmark::State& state, LoadSummary& s)
{
    QTabWidget tabs;
    tabs.resize(1000, 700);
    double view = 0;
    for (auto _ : state) {
        const double ms = coldLoad(tabs);
        if (ms < 0) {
            state.SkipWithError("the panel did not show its figures");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        s.loads.push_back(ms);
        view += viewRead();
    }
    s.view = view / double(state.iterations());
    state.counters["m_data_ms"] = s.view;
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachRowCount(argc, argv, {100'000}, [](int argc, char** argv, int events) {
        LoadSummary summary;
        const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(events).arg(kParts), [&] {
            CreateImageResources();
            RegisterDesktopWindows();
            benchmark::RegisterBenchmark(("start_page/load/" + std::to_string(events)).c_str(),
                                         [&](benchmark::State& state) { timeLoads(state, summary); })
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
        });
        if (rc != 0 || summary.loads.empty()) return rc != 0 ? rc : 1;
        const auto [least, most] = std::minmax_element(summary.loads.begin(), summary.loads.end());
        const bool ok = *most < kLoadTargetMs;
        std::printf(
            "%d events, %d parts: start page from its load call to painted tiles %.1f to %.1f ms (first "
            "%.1f ms), M_DATA alone %.1f ms (target %.0f ms: %s)\n",
            events, kParts, *least, *most, summary.loads.front(), summary.view, kLoadTargetMs,
            ok ? "met" : "MISSED");
        return ok ? 0 : 2;
    });
}
