// Cycle parameters of every station: the production-data link recomputes them
// for all 500 stations after a configuration load, so one pass should stay
// well under a millisecond.

#include "BenchUtilityMain.h"
#include "uMES_BASE.h"
#include "uMES_Status.h"

#include <benchmark/benchmark.h>

namespace {

// Stations on a handful of machine and aggregate models, half with an order.
void fillStations()
{
    for (int m = 1; m <= 10; ++m) {
        TCFGModel& model = mesBase->cfg_model[size_t(m)];
        model.tryb = m % 5 == 0 ? 1 : 0;
        model.Time_mp.time_mode = quint8(m % 3);
        model.Time_mp.time_tt = 2.5f + m;
        model.Time_mp.mp_mode = quint8(m % 3);
        model.Time_mp.mp_krotnosc = 3;
        model.Time_mp.podstawa_wydajnosci_metoda = quint8(m % 2 == 0 ? 0 : 3);
        model.cykl.krotnosc_mode = quint8(m % 4);
        model.cykl.krotnosc_kx = 2.0f;
        model.oee.modep = 2;
        model.oee.tpz = 10;
    }
    for (int nrsv = 1; nrsv <= MesStationLoop; ++nrsv) {
        TCFGSV& sv = mesBase->cfg_sv[size_t(nrsv)];
        sv.use = nrsv % 50 != 0;
        sv.model = 1 + nrsv % 10;
        TMesTaskRec& t = mesBase->SVDataCrr[size_t(nrsv)].Task;
        t.id = nrsv % 2 ? nrsv : 0;
        t.occ = 3.7f;
        t.krotnosc = 2.0f;
    }
}

void CalcAllStations(benchmark::State& state)
{
    mesBase = std::make_unique<TMesBase>();
    MesTool = std::make_unique<TMesTool>();
    fillStations();
    for (auto _ : state) {
        for (int nrsv = 1; nrsv <= MesStationLoop; ++nrsv)
            MesTool->SVPAramsCalc.Calc(nrsv);
        benchmark::DoNotOptimize(mesBase->SVCyklParams[250].podstawa_wydajnosc);
    }
}
BENCHMARK(CalcAllStations)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithUtilityObjects(argc, argv);
}
