#pragma once

#include "MesPhrases.h"
#include "uMARKET_tool.h"
#include "uMES_BASE.h"
#include "uMES_Config_Info.h"
#include "uMES_Status.h"

#include <gtest/gtest.h>

// Fresh, empty link tables and tools for each test, as the program has them
// before any load; the add-on's phrases are the placeholders "#<number>".
class MesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mesLang = std::make_unique<TMesPhrases>();
        mesBase = std::make_unique<TMesBase>();
        MesTool = std::make_unique<TMesTool>();
        Market_tools = std::make_unique<TMarket_tools>();
        MES_info = std::make_unique<TMES_Config_Info>();
    }
    void TearDown() override
    {
        MES_info.reset();
        Market_tools.reset();
        MesTool.reset();
        mesBase.reset();
        mesLang.reset();
    }

    static TCFGSV& sv(int nr) { return mesBase->cfg_sv[size_t(nr)]; }
    static TCFGModel& model(int nr) { return mesBase->cfg_model[size_t(nr)]; }
    static TSVCyklParams& params(int nr) { return mesBase->SVCyklParams[size_t(nr)]; }
    static TMesTaskRec& task(int nr) { return mesBase->SVDataCrr[size_t(nr)].Task; }
    // Station nr in use on model m.
    static TCFGModel& stationOnModel(int nr, int m)
    {
        sv(nr).use = true;
        sv(nr).model = m;
        return model(m);
    }
};
