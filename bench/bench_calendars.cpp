// Speed of the month and year calendars (offscreen) over a year of 100,000
// events, 10,000 of them in one month: a fresh panel docked as the program
// docks it, timed from its reload to the first paint of its cards, each load
// cold (a new panel, nothing prepared). The summary checks the target; the
// exit status is 2 when it is missed.

#include "BenchBareFetch.h"
#include "BenchDesktopPanel.h"
#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "DesktopWindows.h"
#include "calendar/CalendarGrid.h"
#include "calendar/YearDayPlanner.h"
#include "calendar/uORVOS_D_CAL.h"
#include "calendar/uORVOS_D_CALYEAR.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "startup/uORVOS_Res.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kEvents = 100'000;
constexpr int kMonthEvents = 10'000;
constexpr int kYear = 2024;
constexpr int kMonth = 3;
const QDate kBusyDay(kYear, kMonth, 15);

// The first 10,000 events fall in March (about 320 a day), the others in the
// other months of the year; every kind, a tenth still open, with their objects
// and people.
const QString kFill = EventFill(uR"(  i = 1;
  while (i <= %1) do begin
    insert into ev (mode, ex, ok, id_m, id_po, timea, name, p_status, p_podmiot, hwork)
    values (mod(:i, 11), iif(mod(:i, 11) = 3, 1 + mod(:i, 2), 0), iif(mod(:i, 10) = 0, 0, 1),
      :m0 + mod(:i, 500), :u0 + mod(:i, 50),
      iif(:i <= %2, dateadd(mod(:i * 7, 44640) minute to timestamp '2024-03-01 00:00:00'),
        iif(mod(:i, 2) = 0, dateadd(mod(:i * 7, 86400) minute to timestamp '2024-01-01 00:00:00'),
                            dateadd(mod(:i * 7, 396000) minute to timestamp '2024-04-01 00:00:00'))),
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 10), mod(:i, 3), 0, mod(:i, 5));
    i = i + 1;
  end)"_s);

struct Summary {
    std::vector<double> month, year; // each cold load, milliseconds
    double floor = 0;                // the fastest bare count of the year's events
};

double coldMonth(QTabWidget& tabs)
{
    auto* p = dynamic_cast<TORVOS_D_CAL*>(DockDesktopPanel(tabs, 2));
    if (!p) return -1;
    p->DMS->year = kYear;
    p->DMS->mc = kMonth;
    const double ms = MsToPaint(
        p->sgm->viewport(), [p] { p->refreshall(); },
        [p] {
            return p->tc.inUse(kBusyDay.day() - 1, TORVOS_D_CAL::CardRows) && p->Label_error->isHidden();
        });
    CloseDesk();
    return ms;
}

double coldYear(QTabWidget& tabs)
{
    auto* p = dynamic_cast<TORVOS_D_CALYEAR*>(DockDesktopPanel(tabs, 3));
    if (!p) return -1;
    {
        const QSignalBlocker quiet(p->yp1);
        p->yp1->setYear(kYear);
        p->yp1->select(kBusyDay);
    }
    const double ms = MsToPaint(
        p->sgy->viewport(), [p] { p->refreshall(); },
        [p] { return p->tc.inUse(TORVOS_D_CALYEAR::StripColumns - 1, 1) && p->yp1->coloredDays() > 300; });
    CloseDesk();
    return ms;
}

void timeLoads(benchmark::State& state, std::vector<double>& loads, double (*load)(QTabWidget&))
{
    QTabWidget tabs;
    tabs.resize(1000, 700);
    TimeEachRun(
        state, loads, [&] { return load(tabs); }, "the calendar did not show its cards");
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachRowCount(argc, argv, {kEvents}, [](int argc, char** argv, int events) {
        Summary s;
        const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(events).arg(kMonthEvents), [&] {
            CreateImageResources();
            RegisterDesktopWindows();
            benchmark::RegisterBenchmark("calendars/month/10000",
                                         [&](benchmark::State& st) { timeLoads(st, s.month, coldMonth); })
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("calendars/year/" + std::to_string(events)).c_str(),
                                         [&](benchmark::State& st) { timeLoads(st, s.year, coldYear); })
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
            s.floor =
                FastestBareReadMs(*KVX->DB->BaseDataBase, "select count(*) from EV where ev.rok = 2024");
        });
        if (rc != 0) return rc;
        const bool month =
            ReportAgainstTarget("month of 10,000 events: from refreshall to painted cards", s.month);
        const bool year =
            ReportAgainstTarget("year of 100,000 events: from refreshall to painted cards", s.year);
        std::printf("the year's events counted bare through the client library: %.1f ms at best\n", s.floor);
        return month && year ? 0 : 2;
    });
}
