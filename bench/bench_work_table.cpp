// Speed of the work table (offscreen) over 100,000 open events on 10,000
// objects: a fresh panel docked as the program docks it, timed from getData
// to the first paint of the table (cold: a new panel each time), and one
// tick of its one-second clock, which draws the table again from memory:
// the model tells the view that every cell changed, the view paints the
// cells in sight (their texts made with the new time) and fits the height of
// the rows in sight to their texts; rows out of sight are fitted when they
// are scrolled in. The summary checks the targets; the exit status is 2 when
// one is missed.

#include "BenchBareFetch.h"
#include "BenchDesktopPanel.h"
#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "DesktopWindows.h"
#include "startup/uORVOS_Res.h"
#include "table/WorkTableModel.h"
#include "table/WorkTableView.h"
#include "table/uORVOS_D_Table.h"

#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kTableSlot = 4;
constexpr int kObjects = 10'000;

// 10,000 objects of their own, each with ten open events that cover every
// kind the table shows, started up to five months back or planned up to
// three weeks either side of now.
const QString kFill = EventFill(uR"(  i = 1;
  while (i <= %2) do begin
    insert into maszyny (status, nazwa, symbol, id_w) values (0, 'Stanowisko ' || :i, 'ST-' || :i, :w0 + mod(:i, 40))
      returning id into :k;
    if (i = 1) then s0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= %1) do begin
    k = mod(:i / %2 + :i, 8);
    if (k = 6) then k = 7;
    if (k = 7 and mod(:i, 16) = 15) then k = 8;
    insert into ev (mode, ex, ok, id_m, id_po, timea, name, p_status, p_podmiot)
    values (:k, iif(:k = 3, 1 + mod(:i, 2), 0), 0, :s0 + mod(:i, %2), :u0 + mod(:i, 50),
      iif(:k >= 7, dateadd(mod(:i * 13, 60480) - 30240 minute to current_timestamp),
                   dateadd(-mod(:i * 13, 216000) minute to current_timestamp)),
      substring(:words from mod(:i * 13, 120) + 1 for 30), 0, iif(:k >= 7, 0, null));
    i = i + 1;
  end)"_s,
                                u"  declare s0 integer;\n"_s);

const char* const kNoObjects = "the work table did not show its objects";

struct Summary {
    std::vector<double> loads, ticks;
    double floor = 0; // the fastest bare count of the open events
};

TORVOS_D_Table* dockedTable(QTabWidget& tabs)
{
    return dynamic_cast<TORVOS_D_Table*>(DockDesktopPanel(tabs, kTableSlot));
}

double coldLoad(QTabWidget& tabs)
{
    TORVOS_D_Table* t = dockedTable(tabs);
    if (!t) return -1;
    const double ms = MsToPaint(
        t->sg1->viewport(), [t] { t->getData(); },
        [t] { return t->model->rowCount() == kObjects && t->Label_error->isHidden(); });
    CloseDesk();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachRowCount(argc, argv, {100'000}, [](int argc, char** argv, int events) {
        Summary s;
        const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(events).arg(kObjects), [&] {
            CreateImageResources();
            RegisterDesktopWindows();
            QTabWidget tabs;
            tabs.resize(1000, 700);
            benchmark::RegisterBenchmark(("work_table/load/" + std::to_string(events)).c_str(),
                                         [&](benchmark::State& st) {
                                             TimeEachRun(
                                                 st, s.loads, [&] { return coldLoad(tabs); }, kNoObjects);
                                         })
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("work_table/tick/10000",
                                         [&](benchmark::State& st) {
                                             TORVOS_D_Table* t = dockedTable(tabs);
                                             if (!t) return st.SkipWithError("no work table");
                                             t->getData();
                                             QCoreApplication::processEvents();
                                             TimeEachRun(
                                                 st, s.ticks,
                                                 [t] {
                                                     return MsToPaint(
                                                         t->sg1->viewport(), [t] { t->tick(); },
                                                         [t] { return t->model->rowCount() == kObjects; });
                                                 },
                                                 kNoObjects);
                                             CloseDesk();
                                         })
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
            s.floor = FastestBareReadMs(*KVX->DB->BaseDataBase,
                                        "select count(*) from ev where ok = 0 and id_m <> 0");
        });
        if (rc != 0) return rc;
        const bool load = ReportAgainstTarget("work table: getData to the painted first screen", s.loads);
        std::printf("the server counting the open events alone: %.1f ms at best\n", s.floor);
        const bool tick =
            ReportAgainstTarget("work table: one clock tick over 10,000 rows to its paint", s.ticks);
        return load && tick ? 0 : 2;
    });
}
