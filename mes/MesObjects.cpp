#include "MesObjects.h"

#include "MesPhrases.h"
#include "phrases/uKVX_Lang.h"
#include "uKMES_ZR.h"
#include "uMARKET_tool.h"
#include "uMES_BASE.h"
#include "uMES_Config_Info.h"
#include "uMES_Status.h"
#include "uMes_shift.h"

void CreateMesObjects()
{
    if (mesBase) return;
    mesLang = std::make_unique<TMesPhrases>(MesPhraseFileName(nlang ? nlang->lang_path : QString()));
    mesBase = std::make_unique<TMesBase>();
    MesTool = std::make_unique<TMesTool>();
    Market_tools = std::make_unique<TMarket_tools>();
    MES_info = std::make_unique<TMES_Config_Info>();
    mes_shift = std::make_unique<TMes_shift>();
    KMES_ZRX = std::make_unique<TKMES_ZR>();
}
