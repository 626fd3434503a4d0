// Speed of the TPM panel's first screen (offscreen): the machine list over
// 10,000 TPM machines to its first rows (the statement gives them in the
// list's order, the rest follow from the event loop), the group built, and the
// month grid of the first machine read and painted. The summary checks the target; the exit
// status is 2 when it is missed.

#include "BenchTpm.h"
#include "grid/uTPM_toolSG.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/StringGrid.h"
#include "machines/uTPM_MaszynyDB.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// 10,000 TPM machines; the month of the one listed first has every slot filled.
const QString kFill = uR"(execute block as
  declare n integer;
  declare d integer;
  declare z integer;
begin
  n = 1;
  while (n <= 10000) do begin
    insert into maszyny (id, tpm, symbol, nazwa, opis) values (:n, 1, 'M' || lpad(:n, 5, '0'), 'Maszyna ' || :n, 'Opis');
    n = n + 1;
  end
  d = 1;
  while (d <= 31) do begin
    z = 1;
    while (z <= 8) do begin
      insert into tpm_pm (m_id, rok, mc, dz, zr, state) values (10000, 2024, 5, :d, :z, 1);
      z = z + 1;
    end
    d = d + 1;
  end
end)"_s;

void firstScreen(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* listPanel = new QWidget(&window);
        auto* day = new StringGrid(&window);
        auto* week = new StringGrid(&window);
        layout->addWidget(listPanel);
        layout->addWidget(day);
        layout->addWidget(week);
        TMultiFiltr w, i, l;
        QLineEdit search;
        window.resize(1000, 700);
        window.show();
        QElapsedTimer t;
        t.start();
        TTPM_MaszynyDB list;
        list.create(0, listPanel, &w, &i, &l, &search);
        list.Get_Data(true, 0);
        list.header_and_datac();
        TTPMtoolSG sg;
        sg.init(day, week);
        sg.year = 2024;
        sg.mc = 5;
        sg.sgm_size(false, false, false, false);
        sg.m_id = list.MDB.id;
        sg.GetData();
        bench::EndTpmIteration(state, window, t);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunTpmBenchmark(argc, argv, kFill, "tpm_panel/list_and_first_month", firstScreen, 10,
                                  "10,000 TPM machines listed and the first one's month shown");
}
