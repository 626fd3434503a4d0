#include "TpmWindows.h"

#include "entry/uTPM_WF.h"
#include "panel/uORVOS_D_TPM.h"
#include "tool/uTPM_tool.h"
#include "uORVOS_WF.h"

void RegisterTpmWindows()
{
    // The toolkit and the entry layer live for the whole run; the TPM
    // windows are opened through tpmwf, the menu from the main window's
    // "TPM" button.
    CreateTpmTool();
    CreateTpmWF();
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_TPM"), FormClassOf<TORVOS_D_TPM>());
    orvo_wf->W.TpmMenu = [] { tpmwf->memumenu(); };
}
