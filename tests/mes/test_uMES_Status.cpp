/*
 * Checks the per-station cycle calculation, the rounding helper and the status lookups against
 * hand-worked numbers. The cycle tests put a station on a model, edit the station, model or order
 * records in place, run Calc for that station number and read the result back from params. The
 * status tests need no such step: they write the model, the station data or the definition tables,
 * and the lookups answer from that state. CycleParams and StatusClasses are aliases of one
 * fixture, so they share its helpers.
 */
#include "MesFixture.h"

#include <functional>

using CycleParams = MesFixture;
using StatusClasses = MesFixture;

namespace {

// The setup edits the live records before Calc runs, and the numbers after it are the expected
// results. For a machine, ccyklum is nearest(time + 1), and method 0 gives a rate of 3600 / cycle
// x kx once an order is present or orders are not used.
struct CalcCase {
    const char* name;
    std::function<void(TCFGSV&, TCFGModel&, TMesTaskRec&)> setup;
    float cycle;
    qint32 ccyklum;
    float kx;
    qint32 op;
    qint32 pw;
};

// Station 1 on model 1, a machine with orders in use, the rest zero.
const CalcCase kCalcCases[] = {
    {"time mode 0 without an order", [](TCFGSV&, TCFGModel&, TMesTaskRec&) {}, 1.0f, 2, 1.0f, 1, 0},
    {"time mode 0 with an order takes its OCC",
     [](TCFGSV&, TCFGModel&, TMesTaskRec& t) {
         // A non-zero id is what makes an order count. OCC 4 gives ccyklum 4 + 1 = 5 and a rate of
         // 3600 / 4 = 900.
         t.id = 9;
         t.occ = 4.0f;
     },
     4.0f, 5, 1.0f, 1, 900},
    {"Tt 2.5, method 0, no order",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec&) {
         // nearest(2.5 + 1) = nearest(3.5) = 4. The rate stays 0 because the order id is 0, even
         // though the cycle is known.
         m.Time_mp.time_mode = 1;
         m.Time_mp.time_tt = 2.5f;
     },
     2.5f, 4, 1.0f, 1, 0},
    {"Tt 2.5, method 0, with an order",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec& t) {
         m.Time_mp.time_mode = 1;
         m.Time_mp.time_tt = 2.5f;
         // The id alone is enough here: occ stays 0 and the rate comes from Tt, 3600 / 2.5 = 1440.
         t.id = 1;
     },
     2.5f, 4, 1.0f, 1, 1440},
    {"Tt 1.5 rounds ccyklum half to even (2.5 -> 2)",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec&) {
         // The one is added before rounding: nearest(1.5 + 1) = 2, whereas nearest(1.5) + 1 would
         // be 3.
         m.Time_mp.time_mode = 1;
         m.Time_mp.time_tt = 1.5f;
     },
     1.5f, 2, 1.0f, 1, 0},
    {"station Tt overrides the model's",
     [](TCFGSV& s, TCFGModel& m, TMesTaskRec&) {
         m.Time_mp.time_mode = 1;
         m.Time_mp.time_tt = 9.0f;
         s.modelov.time_tt = 3.0f;
     },
     3.0f, 4, 1.0f, 1, 0},
    {"kx mode 3: model Kx 2 times order 3",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec& t) {
         // The factors multiply to 2 x 3 = 6, and the rate follows: 3600 / 3.6 x 6 = 6000.
         m.cykl.krotnosc_mode = 3;
         m.cykl.krotnosc_kx = 2.0f;
         t.id = 1;
         t.occ = 3.6f;
         t.krotnosc = 3.0f;
     },
     3.6f, 5, 6.0f, 1, 6000},
    {"op mode 2 with an order of 0 operations",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec& t) {
         // The order's operation count is left at 0, and op must still come out as 1.
         m.cykl.operacja_mode = 2;
         t.id = 1;
         t.occ = 1.0f;
     },
     1.0f, 2, 1.0f, 1, 3600},
    {"op mode 1 takes Cop",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec&) {
         m.cykl.operacja_mode = 1;
         m.cykl.operacja_cop = 4;
     },
     1.0f, 2, 1.0f, 4, 0},
    {"orders not used and Tt 0 give no division by zero",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec&) {
         // ccyklum is taken from the raw Tt, nearest(0 + 1) = 1, while the cycle itself is raised
         // to 1 and the rate stays 0.
         m.task.use_mode = 2;
         m.Time_mp.time_mode = 1;
     },
     1.0f, 1, 1.0f, 1, 0},
    {"orders not used: pieces per hour from Tt",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec&) {
         // No order id is set, yet a rate is due: 3600 / 7.2 = 500.
         m.task.use_mode = 2;
         m.Time_mp.time_mode = 1;
         m.Time_mp.time_tt = 7.2f;
     },
     7.2f, 8, 1.0f, 1, 500},
    {"method 1 is the fixed Px",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec&) {
         m.Time_mp.podstawa_wydajnosci_metoda = 1;
         m.Time_mp.podstawa_wydajnosci_px = 77;
     },
     1.0f, 2, 1.0f, 1, 77},
    {"method 3 adds Px to the order's rate",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec& t) {
         // 3600 / 2 + 10 = 1810.
         m.Time_mp.podstawa_wydajnosci_metoda = 3;
         m.Time_mp.podstawa_wydajnosci_px = 10;
         t.id = 1;
         t.occ = 2.0f;
     },
     2.0f, 3, 1.0f, 1, 1810},
    {"aggregate",
     [](TCFGSV&, TCFGModel& m, TMesTaskRec& t) {
         // An aggregate ignores the order's OCC of 5: the cycle stays 1 and the rate 0.
         m.tryb = 1;
         t.id = 1;
         t.occ = 5.0f;
     },
     1.0f, 2, 1.0f, 1, 0},
};

} // namespace

TEST_F(CycleParams, CalcFollowsTheModelTheStationAndTheOrder)
{
    for (const CalcCase& c : kCalcCases) {
        SCOPED_TRACE(c.name);
        // Starts the row from fresh records; otherwise a Tt or an order id set by an earlier row
        // could carry over into this one.
        SetUp();
        TCFGModel& m = stationOnModel(1, 1);
        c.setup(sv(1), m, task(1));
        MesTool->SVPAramsCalc.Calc(1);
        const TSVCyklParams& p = params(1);
        EXPECT_FLOAT_EQ(p.czas_cyklu, c.cycle);
        EXPECT_EQ(p.ccyklum, c.ccyklum);
        EXPECT_FLOAT_EQ(p.kx, c.kx);
        EXPECT_EQ(p.op, c.op);
        EXPECT_EQ(p.podstawa_wydajnosc, c.pw);
    }
}

TEST_F(CycleParams, AStationNotInUseGetsNeutralValuesWhateverItsModel)
{
    TCFGModel& m = stationOnModel(3, 2);
    sv(3).use = false;
    m.Time_mp.time_mode = 1;
    m.Time_mp.time_tt = 8.0f;
    // A marker value: Calc must leave the rate of an unused station as it was, while the other
    // fields checked here are reset. The Tt of 8 must not show through.
    params(3).podstawa_wydajnosc = 55;
    MesTool->SVPAramsCalc.Calc(3);
    const TSVCyklParams& p = params(3);
    EXPECT_EQ(p.simple_info, "not use");
    EXPECT_FLOAT_EQ(p.czas_cyklu, 1.0f);
    EXPECT_EQ(p.ccyklum, 1);
    EXPECT_EQ(p.czas_mp, 1);
    EXPECT_FLOAT_EQ(p.kx, 1.0f);
    EXPECT_EQ(p.op, 1);
    EXPECT_EQ(p.podstawa_wydajnosc, 55);
}

TEST_F(CycleParams, MicroStopsSetupTimesAndTheSummaryLine)
{
    TCFGModel& m = stationOnModel(2, 1);
    m.Time_mp.time_mode = 1;
    m.Time_mp.time_tt = 2.5f;
    m.Time_mp.mp_mode = 1;
    m.Time_mp.mp_krotnosc = 3;
    m.cykl.krotnosc_mode = 1;
    m.cykl.krotnosc_kx = 1.23456f;
    m.oee.modep = 2;
    // The setup times come out multiplied by 60: 15 x 60 = 900 from the model, and 7 x 60 = 420
    // from the order's opt_u.
    m.oee.tpz = 15;
    m.oee.modeu = 3;
    task(2).id = 4;
    task(2).occ = 2.5f;
    task(2).opt_u = 7;
    MesTool->SVPAramsCalc.Calc(2);
    const TSVCyklParams& p = params(2);
    EXPECT_EQ(p.czas_mp, 9); // nearest(3 x 2.5) = 8 (to even), plus one
    EXPECT_EQ(p.czas_np, 900);
    EXPECT_EQ(p.czas_nu, 420);
    // The factor is printed to four decimals, and the rate is 1440 x 1.23456 = 1777.8, shown as
    // 1778.
    EXPECT_EQ(p.simple_info, "cc:2.5[4]   mp:9   k:1.2346 op:1   pw:1778  tpz:900  tpu:420");
}

TEST_F(CycleParams, OutOfRangeNumbersAreSkipped)
{
    stationOnModel(4, 1);
    // With a model number out of range Calc writes nothing, so kx reads 0 and not the neutral 1
    // that an unused station gets.
    sv(4).model = 250;
    MesTool->SVPAramsCalc.Calc(4);
    MesTool->SVPAramsCalc.Calc(-1);
    MesTool->SVPAramsCalc.Calc(513);
    EXPECT_TRUE(params(4).simple_info.isEmpty());
    EXPECT_EQ(MesTool->SVPAramsCalc.GetKx(4), 0.0f);
    EXPECT_EQ(MesTool->SVPAramsCalc.GetMP(900), 0);
}

TEST(MesNearestValue, HalvesGoToTheEvenInteger)
{
    EXPECT_EQ(MesNearest(2.5L), 2);
    EXPECT_EQ(MesNearest(3.5L), 4);
    EXPECT_EQ(MesNearest(-2.5L), -2);
    EXPECT_EQ(MesNearest(2.6L), 3);
    // A value too large for qint32 is clamped to the maximum and does not wrap.
    EXPECT_EQ(MesNearest(1e12L), std::numeric_limits<qint32>::max());
}

TEST_F(StatusClasses, NamesPrefixesAndColoursOfTheBasicStatuses)
{
    const TStatusClassTool& s = MesTool->Status;
    EXPECT_EQ(s.GetName(7, true), s.GetName(13, false));
    EXPECT_EQ(s.GetName(13, false), "#236");
    EXPECT_EQ(s.GetName(5, true), "#215");
    EXPECT_EQ(s.GetName(7, false), "#217");
    EXPECT_EQ(s.GetPrefix(0), "#223");
    EXPECT_TRUE(s.GetPrefix(13).isEmpty());
    EXPECT_EQ(s.getColor(1), RGBToColor(255, 117, 37));
    EXPECT_EQ(s.getBGColor(6), RGBToColor(181, 230, 29));
    EXPECT_EQ(s.getBGColor(13), RGBToColor(0, 225, 0));
    // numbers past the fourteen statuses name nothing
    EXPECT_TRUE(s.GetName(14, false).isEmpty());
    EXPECT_TRUE(s.GetPrefix(200).isEmpty());
    EXPECT_EQ(s.getColor(14), clNone);
}

TEST_F(StatusClasses, ExtendedStatusesOfAStationAndById)
{
    TCFGModel& m = stationOnModel(5, 3);
    m.status.tryb = 6;
    m.status.sr_name[2] = "Przezbrojenie";
    m.status.sr_base[2] = 3;
    // The status number supplies the part before the colon in getFullName, and NrStatusR picks the
    // slot whose name follows it.
    mesBase->SVData[5].NrStatus = 9;
    mesBase->SVData[5].NrStatusR = 2;
    const TStatusClassTool& s = MesTool->Status;
    EXPECT_TRUE(s.SRUse(5));
    EXPECT_EQ(s.GetSVBaseNr(5, 2), 3);
    EXPECT_EQ(s.GetNRFulName(5, 2), "#213 : Przezbrojenie");
    EXPECT_EQ(s.getFullName(5, true), "#236[A] : Przezbrojenie");
    EXPECT_TRUE(s.GetNRFulName(5, 40).startsWith("#210 : ")); // a slot past 24 names nothing
    // In this mode the slot's own base and name are ignored: slot 2 answers base 2, so the name is
    // #212 with no text after it.
    m.status.tryb = 1;
    EXPECT_EQ(s.GetSVBaseNr(5, 2), 2);
    EXPECT_EQ(s.GetNRFulName(5, 2), "#212");

    // Lookups go by the id field, not the array index: 77 is found at index 4. The entry for 78 is
    // marked unused, so its base 4 must read as 0, just like an unknown id.
    mesBase->Cfg_StatusR_def[4] = {true, 77, 5, "Awaria pompy", "Awaria"};
    mesBase->Cfg_StatusR_def[6] = {false, 78, 4, "Nieużywana", "x"};
    EXPECT_EQ(s.getSRBaseById(77), 5);
    EXPECT_EQ(s.getSRnameById(77, false), "Awaria pompy");
    EXPECT_EQ(s.getSRnameById(77, true), "Awaria");
    EXPECT_EQ(s.getSRBaseById(78), 0);
    EXPECT_TRUE(s.getSRnameById(999, false).isEmpty());
    EXPECT_EQ(s.getSRBaseById(999), 0);

    mesBase->Cfg_KB_def[200] = {true, 12, "Rysa"};
    EXPECT_EQ(MesTool->AnyTool.getKBNameById(12), "Rysa");
    EXPECT_TRUE(MesTool->AnyTool.getKBNameById(13).isEmpty());
}
