// Speed of the KPI engine: one aggregate run as a report makes it, over one
// department's objects (the scope condition and the parts-cost sub-select of
// every run), among a million events of a year (every kind, with part issues
// on a tenth of them), beside the same figures by one aggregate statement
// written by hand over the same rows; the year report of failures and
// defects over every object (lines, chart and page), beside the twelve
// monthly aggregate runs it is made of; and the per-object KPI grid over the
// 2,000 objects those events belong to.

#include "BenchProcess.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "exports/ExportTableModel.h"
#include "reports/uREPORTS_D_Export.h"
#include "reports/uREPORTS_D_ROK_A.h"
#include "reports/uREPORTS_HD.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEvents = 1'000'000;
constexpr int kObjects = 2'000;

constexpr int kDepartments = 10;

// The objects over the departments, then the events over one year on them,
// every kind, state and weight; part issues on every tenth event.
const QString kFill = uR"(execute block as
  declare i integer = 1;
  declare k integer;
  declare w0 integer;
begin
  while (i <= %3) do
  begin
    insert into kp_dict (typ, kod, fraza, kolor) values (5, 'W' || :i, 'Wydział ' || :i, 0) returning id into :k;
    if (i = 1) then w0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= %2) do
  begin
    insert into maszyny (id, status, nazwa, symbol, id_w) values (:i, 0, 'Obiekt ' || :i, 'M-' || :i, :w0 + mod(:i, %3));
    i = i + 1;
  end
  i = 1;
  while (i <= %1) do
  begin
    insert into ev (id, mode, ok, state, a_waga, p_status, id_m, timea, hwork, hwait, hdown, hsusp, koszt)
    values (:i, mod(:i, 11), mod(:i, 2), mod(:i, 9), mod(:i, 4), mod(:i, 4), mod(:i, %2) + 1,
      dateadd(:i * 31 second to timestamp '2024-01-01 00:00:00'),
      mod(:i, 17) / 4.0, mod(:i, 13) / 4.0, mod(:i, 29) / 4.0, mod(:i, 5) / 4.0, mod(:i * 37, 100000) / 100.0);
    if (mod(:i, 10) = 0) then
      insert into czesci_r (id_ev, cena, ile) values (:i, mod(:i, 9000) / 100.0, mod(:i, 7) + 1);
    i = i + 1;
  end
end)"_s;

// The figures the engine reads, kind by kind, over the rows of its run: its
// scope condition (%1) and the parts costs of the kinds it costs them for.
const QString kByHand = uR"(select e.mode, count(*) as events,
  sum(iif(e.ok = 1, 1, 0)) as closed, sum(iif(e.ok = 0, 1, 0)) as open_ones,
  sum(iif(e.p_status = 2, 1, 0)) as done, sum(iif(e.p_status = 0, 1, 0)) as planned,
  sum(iif(e.a_waga = 0, 1, 0)) as w0, sum(iif(e.a_waga = 1, 1, 0)) as w1,
  sum(iif(e.a_waga = 2, 1, 0)) as w2, sum(iif(e.a_waga = 3, 1, 0)) as w3,
  sum(e.hwork) as work, sum(e.hwait) as wait, sum(e.hdown) as down, sum(e.hsusp) as susp,
  sum(e.koszt) as cost,
  sum(iif(e.mode in (0, 1, 4, 5, 7), (select sum(r.cena * r.ile) from czesci_r r where r.id_ev = e.id), 0)) as parts
from ev e
where e.id > 0 %1 and e.timea >= :day and e.timea < :day2
group by e.mode)"_s;

struct Summary {
    int department = 0; // the scope of the scoped runs
    int scopedEvents = 0;
    double engine = 0;
    double byHand = 0;
    double months = 0;
    double yearReport = 0;
    double grid = 0;
};

// Runs work once an iteration, timed by hand; the mean in milliseconds.
template <class Work> double meanMs(benchmark::State& state, Work work)
{
    double sum = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        sum += ms;
    }
    return sum / double(state.iterations());
}

// The criteria narrowed to s's department while it lives.
class DepartmentScope {
public:
    explicit DepartmentScope(const Summary& s)
    {
        r_kryteria->target = 2;
        r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(2);
        r_kryteria->select_id = s.department;
    }
    ~DepartmentScope() { r_kryteria->target = 0; }

private:
    KryteriaGuard m_keep;
};

void engineRun(benchmark::State& state, Summary* s)
{
    DepartmentScope scope(*s);
    TORVO_HD hd;
    hd.rok_mc_dz_k();
    s->engine = meanMs(state, [&] {
        hd.dOut.reset(0);
        if (!hd.GetAll(false) || hd.dOut.records != s->scopedEvents)
            state.SkipWithError("not every event of the department was counted");
    });
}

void byHandRun(benchmark::State& state, Summary* s)
{
    DepartmentScope scope(*s);
    TORVO_HD hd;
    hd.rok_mc_dz_k();
    const QVariantHash params = hd.PeriodParams();
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tra(db);
    fb::Query q(db, &tra);
    s->byHand = meanMs(state, [&] {
        tra.start();
        q.setSql(kByHand.arg(r_kryteria->sqlwhere));
        for (const QString& name : q.paramNames())
            q.setParam(name, params.value(name.toLower()));
        q.execute();
        int events = 0;
        double figures = 0;
        for (; !q.eof(); q.next()) {
            events += q.value(1).toInt();
            for (int c = 2; c < q.fieldCount(); ++c)
                figures += q.value(c).toDouble();
        }
        benchmark::DoNotOptimize(figures);
        if (events != s->scopedEvents) state.SkipWithError("not every event of the department was counted");
        q.close();
        tra.commit();
    });
}

void twelveMonths(benchmark::State& state, Summary* s)
{
    TORVO_HD hd;
    s->months = meanMs(state, [&] {
        int records = 0;
        for (int m = 1; m <= 12; ++m) {
            hd.rok_mc(2024, quint16(m));
            hd.idz = m;
            hd.dOut.reset(m);
            if (!hd.GetAll(false)) state.SkipWithError("the database refused");
            records += hd.dOut.records;
        }
        if (records != kEvents) state.SkipWithError("not every event was counted");
    });
}

void yearReport(benchmark::State& state, Summary* s)
{
    TREPORTS_D_ROK_A report;
    s->yearReport = meanMs(state, [&] {
        report.FormCommand(u"refresh"_s, 0, 0);
        if (report.Lines().rowCount() != 12) state.SkipWithError("the year has not twelve lines");
    });
}

// The grid of every object of the scope: one aggregate run per object.
void gridRun(benchmark::State& state, Summary* s)
{
    r_kryteria->maszyny.assign(size_t(kObjects), tMaszyny_rec{});
    for (int i = 0; i < kObjects; ++i)
        r_kryteria->maszyny[size_t(i)] = {i + 1, u"M%1"_s.arg(i + 1), u"S%1"_s.arg(i + 1)};
    r_kryteria->maszyn = kObjects;
    TREPORTS_D_Export grid;
    s->grid = meanMs(state, [&] {
        grid.report();
        if (grid.table().rowCount() != kObjects) state.SkipWithError("not every object was listed");
    });
}

// The department of the first object, and its events of the year, as the
// scope of the scoped runs.
void scopeOfFirstObject(Summary& s)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tra(db);
    fb::Query q(db, &tra);
    tra.start();
    q.setSql(
        u"select m.id_w, (select count(*) from ev e join maszyny o on o.id = e.id_m where o.id_w = m.id_w) "
        "from maszyny m where m.id = 1"_s);
    q.execute();
    s.department = q.value(0).toInt();
    s.scopedEvents = q.value(1).toInt();
    q.close();
    tra.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    bench::PrepareEmbeddedRun(folder);
    QApplication app(argc, argv);
    CreateFrameworkObjects();
    ApplyHouseFormats();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Summary summary;
    try {
        auto db =
            std::make_unique<fb::Database>(fb::ConnectionParams{u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3});
        db->setDatabaseName(folder.filePath(u"kpi.fdb"_s));
        fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
        fb::RunScript(*db, u"SET TERM ^ ;\n"_s + kFill.arg(kEvents).arg(kObjects).arg(kDepartments) +
                               u"^\nSET TERM ; ^\n"_s);
        KVX->DB->BaseDataBase = std::move(db);
        scopeOfFirstObject(summary);
        r_kryteria->time_start = TDateTime::fromQDate(QDate(2024, 1, 1));
        r_kryteria->time_stop = TDateTime::fromDateAndTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        r_kryteria->time_as_sec = 366 * 86400;
        r_kryteria->rok = 2024;
        using Run = void (*)(benchmark::State&, Summary*);
        const std::pair<const char*, Run> runs[] = {{"kpi/scoped_run", engineRun},
                                                    {"kpi/scoped_by_hand", byHandRun},
                                                    {"kpi/twelve_months", twelveMonths},
                                                    {"kpi/year_report", yearReport},
                                                    {"kpi/object_grid", gridRun}};
        for (const auto& [name, fn] : runs)
            benchmark::RegisterBenchmark(name, fn, &summary)
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        KVX->DB->BaseDataBase.reset();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf(
        "%d events, %d of them on the %d objects of one department: its GetAll %.0f ms = %.2fx the same "
        "aggregate written by hand, %.0f ms (target 3x)\n",
        kEvents, summary.scopedEvents, kObjects / kDepartments, summary.engine,
        summary.engine / summary.byHand, summary.byHand);
    std::printf("year report %.0f ms = %.2fx twelve monthly GetAll runs of %.0f ms (target 3x)\n",
                summary.yearReport, summary.yearReport / summary.months, summary.months);
    std::printf("%d objects: the KPI grid in %.0f ms, %.2f ms an object\n", kObjects, summary.grid,
                summary.grid / kObjects);
    benchmark::Shutdown();
    return 0;
}
