// Speed of the TPM month grid (offscreen): one machine's month with every
// slot of 8 (three shifts, four weeks, the month) on each of 31 days filled
// ten times over, read by GetData and painted into a picture of the grids.
// The summary checks the target; the exit status is 2 when it is missed.

#include "BenchTpm.h"
#include "grid/uTPM_toolSG.h"
#include "look/grid/StringGrid.h"

#include <QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// 8 slots x 31 days x 10 rows of machine 3 in May 2024, and a month of
// another machine beside it.
const QString kFill = uR"(execute block as
  declare d integer;
  declare z integer;
  declare k integer;
begin
  d = 1;
  while (d <= 31) do begin
    z = 1;
    while (z <= 8) do begin
      k = 0;
      while (k < 10) do begin
        insert into tpm_pm (m_id, rok, mc, dz, zr, state, astate, ccount)
          values (3, 2024, 5, :d, :z, mod(:d + :k, 5), mod(:k, 2), mod(:d, 3));
        insert into tpm_pm (m_id, rok, mc, dz, zr, state) values (4, 2024, 5, :d, :z, 1);
        k = k + 1;
      end
      z = z + 1;
    end
    d = d + 1;
  end
end)"_s;

void monthRun(benchmark::State& state)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* day = new StringGrid(&window);
    auto* week = new StringGrid(&window);
    layout->addWidget(day);
    layout->addWidget(week);
    TTPMtoolSG sg;
    sg.init(day, week);
    sg.m_id = 3;
    sg.year = 2024;
    sg.mc = 5;
    sg.sgm_size(false, true, false, false);
    window.show();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sg.GetData();
        bench::EndTpmIteration(state, window, t);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunTpmBenchmark(argc, argv, kFill, "tpm_grid/month_getdata_paint", monthRun, 20,
                                  "2,480 rows of one machine's month: GetData and painting");
}
