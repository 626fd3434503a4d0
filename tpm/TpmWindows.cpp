/*
 * Connects the TPM module to the rest of the program at startup. RegisterTpmWindows creates the
 * toolkit and the entry layer, then enters the panel, the menu and the window classes with the
 * launchers, and last points the entry layer's report hooks at the print module. The two helpers
 * that take a registry work on that argument alone, while RegisterTpmWindows needs orvo_wf to
 * exist already, because it writes into it.
 */
#include "TpmWindows.h"

#include "cards/uTPM_Karty_Edit_Lib.h"
#include "cards/uTPM_Karty_form.h"
#include "cards/uTPM_PPR_View.h"
#include "cards/uTPM_PPR_form.h"
#include "comments/uTPM_CMT_Add.h"
#include "comments/uTPM_CMT_Form.h"
#include "comments/uTPM_CMT_MCV.h"
#include "entry/uTPM_WF.h"
#include "fill/uTPM_PM_List.h"
#include "fill/uTPM_PM_ROK.h"
#include "fill/uTPM_PM_View.h"
#include "filling/uTPM_PM_Edit.h"
#include "kaizen/uTPM_KAIZEN_ADD.h"
#include "kaizen/uTPM_KAIZEN_Form.h"
#include "kaizen/uTPM_Kaizen_list.h"
#include "launchers/ModuleWindows.h"
#include "panel/uORVOS_D_TPM.h"
#include "print/uTPM_Print_DM.h"
#include "tool/uTPM_tool.h"
#include "uORVOS_WF.h"

void RegisterTpmCardWindows(TWindowRegistry& windows)
{
    namespace W = ModuleWindow;
    // The registers manage cards for the entry layer and choose them for the
    // object editor, under a name for each.
    windows.Register<TTPM_Karty_form>(W::TTPM_Karty_form, WindowContract::Window);
    windows.Register<TTPM_Karty_form>(W::TTPM_Karty_form_GET, WindowContract::Picker);
    windows.Register<TTPM_PPR_form>(W::TTPM_PPR_form, WindowContract::Window);
    windows.Register<TTPM_PPR_form>(W::TTPM_PPR_form_GET, WindowContract::Picker);
    windows.Register<TTPM_Karty_Edit_Lib>(W::TTPM_Karty_Edit_Lib, WindowContract::Window);
    windows.Register<TTPM_PPR_View>(W::TTPM_PPR_View, WindowContract::Window);
}

void RegisterTpmWindows()
{
    // The toolkit and the entry layer live for the whole run; the TPM
    // windows are opened through tpmwf, the menu from the main window's
    // "TPM" button.
    CreateTpmTool();
    // Has to run before SetTpmPrintHooks below, which dereferences tpmwf.
    CreateTpmWF();
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_TPM"), FormClassOf<TORVOS_D_TPM>());
    // The lambda captures nothing and reads tpmwf when the menu is opened, not when it is
    // assigned.
    orvo_wf->W.TpmMenu = [] { tpmwf->memumenu(); };
    TWindowRegistry& windows = orvo_wf->W.windows;
    // The same registry object is passed to both helpers, so their windows end up beside those
    // registered here.
    RegisterTpmCardWindows(windows);
    windows.Register<TTPM_KAIZEN_Form>(ModuleWindow::TTPM_KAIZEN_Form, WindowContract::Window);
    windows.Register<TTPM_KAIZEN_ADD>(ModuleWindow::TTPM_KAIZEN_ADD, WindowContract::Window);
    windows.Register<TTPM_Kaizen_list>(ModuleWindow::TTPM_Kaizen_list, WindowContract::Window);
    windows.Register<TTPM_PM_Edit>(ModuleWindow::TTPM_PM_Edit, WindowContract::Window);
    windows.Register<TTPM_CMT_Form>(ModuleWindow::TTPM_CMT_Form, WindowContract::Window);
    windows.Register<TTPM_CMT_Add>(ModuleWindow::TTPM_CMT_Add, WindowContract::Window);
    windows.Register<TTPM_CMT_MCV>(ModuleWindow::TTPM_CMT_MCV, WindowContract::Window);
    RegisterTpmFillWindows(windows);
    // Creates the print module at startup. The hooks call the same function again for every
    // printout, so it has to tolerate repeated calls.
    CreateTpmPrints();
    SetTpmPrintHooks(*tpmwf);
}

void RegisterTpmFillWindows(TWindowRegistry& windows)
{
    windows.Register<TTPM_PM_List>(ModuleWindow::TTPM_PM_List, WindowContract::Window);
    windows.Register<TTPM_PM_ROK>(ModuleWindow::TTPM_PM_ROK, WindowContract::Window);
    windows.Register<TTPM_PM_View>(ModuleWindow::TTPM_PM_View, WindowContract::Window);
}

// Fills the four report callbacks of wf. They capture nothing, so they do not depend on the
// lifetime of wf or of any local; the machine data is passed straight through by reference during
// the call.
void SetTpmPrintHooks(TTPM_WF& wf)
{
    wf.reports.card_day_manual = [](const TTPM_MaszynyDB_Mdata& md) {
        CreateTpmPrints().view_print_card_day_manual(md);
    };
    wf.reports.card_info = [](const TTPM_MaszynyDB_Mdata& md, int period) {
        CreateTpmPrints().view_print_card_info(md, period);
    };
    wf.reports.card_mc_manual = [](const TTPM_MaszynyDB_Mdata& md) {
        CreateTpmPrints().view_print_card_mc_manual(md);
    };
    wf.reports.card_ppr = [](const TTPM_MaszynyDB_Mdata& md) { CreateTpmPrints().view_print_card_ppr(md); };
}
