/*
 * Builds the link's global objects in one pass, with mesBase as the mark that the pass has been
 * made.
 */
#include "MesObjects.h"

#include "MesPhrases.h"
#include "phrases/uKVX_Lang.h"
#include "uKMES_ZR.h"
#include "uMARKET_tool.h"
#include "uMES_BASE.h"
#include "uMES_Config_Info.h"
#include "uMES_DB.h"
#include "uMES_DB_CFG.h"
#include "uMES_DB_TUTable.h"
#include "uMES_Status.h"
#include "uMes_shift.h"

void CreateMesObjects()
{
    if (mesBase) return;
    // Without nlang the folder is empty, no phrase file is read and phrases show as their numbers.
    mesLang = std::make_unique<TMesPhrases>(MesPhraseFileName(nlang ? nlang->lang_path : QString()));
    mesBase = std::make_unique<TMesBase>();
    MesTool = std::make_unique<TMesTool>();
    Market_tools = std::make_unique<TMarket_tools>();
    MES_info = std::make_unique<TMES_Config_Info>();
    mes_shift = std::make_unique<TMes_shift>();
    // The member stateFile gets its path during this construction, so KVX and its CFG count only
    // if they exist by now.
    KMES_ZRX = std::make_unique<TKMES_ZR>();
    MES_DB_Provider = std::make_unique<TKMES_DB_Provider>();
    MesDbc = std::make_unique<TMES_CLient_DB>();
    MesDBCrr = std::make_unique<TMES_CRR_DB>();
    MES_DB_TUTable = std::make_unique<TMES_DB_TUTable>();
    MES_CFG_Set = std::make_unique<TKMES_CFG_Set>();
}
