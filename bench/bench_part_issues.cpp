// Speed of the issue list over 100,000 issues of one part and one event
// (offscreen): the parts register's issues page and the event history's "RC"
// page, each shown again and again on the same current row, timed from the
// click that turns to the page to the first paint of the issue grid with
// rows and to its last row, cold and warm. The summary checks the first
// screen's target; the exit status is 2 when it is missed.

#include "BenchProgramWindow.h"
#include "PartsWindows.h"
#include "history/uEV_Historia.h"
#include "issues/uParts_RCV.h"
#include "register/uPARTS_Form.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// A user, an object, the part and the failure all the issues are of, and a
// few other parts; the issues of the last days, of varied quantities and
// prices, with reasons.
const QString kFill = uR"(execute block as
  declare i integer;
  declare u0 integer;
  declare c0 integer;
  declare e0 integer;
begin
  insert into kp_users (nazwisko, imie) values ('Nowak', 'Jan') returning id into :u0;
  insert into maszyny (nazwa, symbol) values ('Prasa', 'P-1');
  insert into czesci (nazwa, symbol, ile, cena) values ('Uszczelka', 'U-1', 100, 12.5) returning id into :c0;
  insert into ev (mode, ex, id_m, timea, name, p_status, gorder)
    values (0, 0, 1, current_timestamp, 'Wyciek oleju', 0, 0) returning id into :e0;
  i = 1;
  while (i <= %1) do begin
    insert into czesci_r (typ, id_c, id_m, id_ev, ido, ile, cena, data, rpodmiot)
      values (1, :c0, 1, :e0, :u0, mod(:i, 7) + 1, mod(:i * 37, 10000) / 100.0,
        dateadd(-mod(:i * 7, 3 * 86400) second to current_timestamp), 'Naprawa ' || mod(:i, 50));
    i = i + 1;
  end
end)"_s;

// Turns a host's page to its issues again and again, each turn watched until
// the issue grid showed rows and its last row was read.
class IssuePageTurns {
public:
    IssuePageTurns(QTabWidget* pages, int issuesPage, TParts_RCV* list)
        : watch([list](QWidget* viewport) {
              return list->RView->dbgrid->viewport() == viewport ? &list->GetDataSet() : nullptr;
          }),
          m_pages(pages), m_issuesPage(issuesPage)
    {
    }

    bool open()
    {
        m_pages->setCurrentIndex(0);
        QCoreApplication::processEvents();
        watch.start();
        m_pages->setCurrentIndex(m_issuesPage);
        return turnUntil([this] { return watch.done(); });
    }

    OpenWatch watch;

private:
    QTabWidget* m_pages;
    int m_issuesPage;
};

void registerTurns(const char* name, int rows, IssuePageTurns& turns, OpenSummary& summary)
{
    const std::string title = std::string(name) + "/" + std::to_string(rows);
    benchmark::RegisterBenchmark(title.c_str(),
                                 [&turns, &summary](benchmark::State& state) {
                                     timeOpens(
                                         state, turns.watch, [&turns] { return turns.open(); }, summary);
                                 })
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

bool report(const char* what, int rows, const OpenSummary& o)
{
    // The process's first open alone is cold (timeOpens): a later list has none.
    const bool met = FirstScreenMet(o);
    std::printf(
        "%d issues, %s: first screen with rows %.1f ms after the turn cold, %.1f ms warm (%s); last row "
        "%.0f ms cold, %.0f ms warm\n",
        rows, what, o.cold.firstScreen, o.firstScreenWarm, FirstScreenVerdict(met).c_str(), o.cold.load,
        o.loadWarm);
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr int rows = kTargetRows;
    OpenSummary parts, history;
    const int rc = RunOverFilledDatabase(argc, argv, kFill.arg(rows), [&] {
        RegisterPartsWindows();
        TPARTS_Form register_;
        register_.FormBuild();
        register_.show();
        turnUntil([&] { return register_.DV.DSA->FDS->active() && !register_.DV.DSA->NoVisibleRecord(1); });
        // Every period: the issues of the last days whatever the selector opens on.
        register_.fc->ob[TKVXC_Filtry::Items].rmd->SetState(5);
        IssuePageTurns partsTurns(register_.PGC, TPARTS_Form::TabIssues, register_.RCV.get());
        registerTurns("part_issues/parts_register", rows, partsTurns, parts);

        TEV_Historia events;
        events.FormBuild();
        events.show();
        turnUntil([&] { return events.DV.DSA->FDS->active() && !events.DV.DSA->NoVisibleRecord(1); });
        IssuePageTurns historyTurns(events.PGC, TEV_Historia::PageParts,
                                    dynamic_cast<TParts_RCV*>(events.RCV.get()));
        registerTurns("part_issues/history_rc", rows, historyTurns, history);
        benchmark::RunSpecifiedBenchmarks();
    });
    if (rc != 0) return rc;
    const bool met = report("the parts register's issues page", rows, parts) &
                     report("the history's RC page", rows, history);
    return met ? 0 : 2;
}
