/*
 * Pins down the state of the shared tables before any load, and what a row number outside a table
 * gives. The other tests start from these empty tables, so a default that is not zero or empty
 * would change their results too.
 */
#include "MesFixture.h"

#include <algorithm>

using MesTables = MesFixture;

TEST_F(MesTables, EveryTableIsEmptyBeforeALoad)
{
    const TMesBase& b = *mesBase;
    EXPECT_EQ(b.masterCFG.max_sv, 0);
    EXPECT_TRUE(b.masterCFG.firma.isEmpty());
    // The default of 0.68 comes with mapping a configuration text; before that the factor is plain
    // zero.
    EXPECT_EQ(b.masterCFG.kwh_co2, 0.0f);
    EXPECT_TRUE(std::all_of(b.cfg_sv.begin(), b.cfg_sv.end(), [](const TCFGSV& s) {
        // Checks run over every row, and within a row they sample nested fields and high indexes
        // of the inner arrays, where a value left unset would otherwise go unnoticed.
        return !s.use && s.model == 0 && s.nazwa.isEmpty() && !s.FC.use_market && s.modelov.time_tt == 0;
    }));
    EXPECT_TRUE(std::all_of(b.cfg_model.begin(), b.cfg_model.end(), [](const TCFGModel& m) {
        return m.nazwa.isEmpty() && !m.use && m.tryb == 0 && m.status.sr_count == 0 &&
               m.status.sr_name[24].isEmpty() && m.Time_mp.time_tt == 0 &&
               m.inspekcja.icfg[12].name.isEmpty();
    }));
    EXPECT_TRUE(
        std::all_of(b.cfg_as.begin(), b.cfg_as.end(), [](const TcfgAS& a) { return !a.use && a.sv == 0; }));
    EXPECT_TRUE(std::all_of(b.cfg_grupa.begin(), b.cfg_grupa.end(),
                            [](const TcfgGrupa& g) { return !g.use && g.lsv[200].id == 0; }));
    EXPECT_TRUE(std::all_of(b.cfg_grupaSG.begin(), b.cfg_grupaSG.end(),
                            [](const TcfgGrupaSG& g) { return g.lc == 0 && g.lsv[512] == 0; }));
    EXPECT_TRUE(std::all_of(b.SVData.begin(), b.SVData.end(), [](const TSVDataRec& d) {
        return d.NrStatus == 0 && d.markets[9] == 0 && d.ct[6].status_R_times[24] == 0 && d.svDT.tev == 0;
    }));
    EXPECT_TRUE(std::all_of(b.SVDataCrr.begin(), b.SVDataCrr.end(), [](const TSVDataCrr& c) {
        return c.Task.id == 0 && c.Task.occ == 0 && c.UUser[3].id == 0;
    }));
    EXPECT_TRUE(std::all_of(b.SVCyklParams.begin(), b.SVCyklParams.end(), [](const TSVCyklParams& p) {
        return p.czas_cyklu == 0 && p.ccyklum == 0 && p.simple_info.isEmpty();
    }));
    EXPECT_TRUE(std::all_of(Market_tools->market_crr.begin(), Market_tools->market_crr.end(),
                            [](const TMarketCrr& m) { return m.id == 0 && !m.use && m.k[10].alarm == 0; }));
}

TEST_F(MesTables, NumbersOutsideATableReachNoRow)
{
    EXPECT_EQ(MesRow(mesBase->cfg_sv, -1), nullptr);
    // Tables run from row 0 to row 512, so 513 is the first number refused at the top; callers
    // must check for null.
    EXPECT_EQ(MesRow(mesBase->cfg_sv, 513), nullptr);
    EXPECT_EQ(MesRow(mesBase->cfg_sv, 512), &mesBase->cfg_sv[512]);
    // A station whose model number lies past the models has no model; one
    // with model 0 uses the never-filled row 0.
    sv(7).model = 101;
    // The station itself exists here; it is the model number 101 it holds that leads to no row.
    EXPECT_EQ(mesBase->modelOf(7), nullptr);
    sv(8).model = 0;
    EXPECT_EQ(mesBase->modelOf(8), &mesBase->cfg_model[0]);
    // Here the station number already lies outside, so no model is looked for.
    EXPECT_EQ(mesBase->modelOf(600), nullptr);
}
