/*
 * Ties each asset window class to a ModuleWindow key and a contract in the registry that orvo_wf
 * holds, so that a window can be launched by its key alone. The same run hands the dictionaries
 * board two handlers, which go through orvo_wf when they are called. orvo_wf is used at once and
 * without a check, so it must exist before the call.
 */
#include "AssetWindows.h"

#include "analysis/uASSET_AT.h"
#include "analysis/uASSET_HAR_Analist.h"
#include "counters/uASSET_Counters.h"
#include "counters/uASSET_Counters_Hist.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "meter/uASSET_METER_Form.h"
#include "personnel/uPERSONEL_UM_Form.h"
#include "register/uASSET_Edit.h"
#include "register/uASSET_Form.h"
#include "register/uASSET_Form_AP_Edit.h"
#include "register/uASSET_Form_GET.h"
#include "register/uASSET_QInfo.h"
#include "safety/uSAFETY_AC_Form.h"
#include "safety/uSAFETY_FEMA_Form.h"
#include "safety/uSAFETY_FEMA_set.h"
#include "settings/uORVOS_Setup_Dict.h"
#include "side/uASSET_Dokuments.h"
#include "side/uASSET_Wzory.h"
#include "side/uASSET_Zasoby.h"
#include "side/uFIRMY_Form.h"
#include "tools/uTOOLS_Form.h"
#include "types/uASSET_TYP.h"
#include "types/uASSET_TYP_SL.h"
#include "uORVOS_WF.h"

void RegisterAssetWindows()
{
    // Key and class are paired by hand: keep the two names equal, since a line copied with its old
    // key would tie that key to another class.
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TASSET_Form>(ModuleWindow::TASSET_Form, WindowContract::Window);
    windows.Register<TASSET_Edit>(ModuleWindow::TASSET_Edit, WindowContract::Editor);
    windows.Register<TASSET_TYP>(ModuleWindow::TASSET_TYP, WindowContract::Window);
    windows.Register<TASSET_TYP_SL>(ModuleWindow::TASSET_TYP_SL, WindowContract::Window);
    windows.Register<TASSET_Form_AP_Edit>(ModuleWindow::TASSET_Form_AP_Edit, WindowContract::Editor);
    // Picker goes to this window and TASSET_Zasoby, Editor to TASSET_Edit and TASSET_Form_AP_Edit;
    // the others are registered as Window.
    windows.Register<TASSET_Form_GET>(ModuleWindow::TASSET_Form_GET, WindowContract::Picker);
    windows.Register<TASSET_QInfo>(ModuleWindow::TASSET_QInfo, WindowContract::Window);
    windows.Register<TASSET_Zasoby>(ModuleWindow::TASSET_Zasoby, WindowContract::Picker);
    windows.Register<TFIRMY_Form>(ModuleWindow::TFIRMY_Form, WindowContract::Window);
    windows.Register<TASSET_Dokuments>(ModuleWindow::TASSET_Dokuments, WindowContract::Window);
    windows.Register<TASSET_Wzory>(ModuleWindow::TASSET_Wzory, WindowContract::Window);
    windows.Register<TASSET_Counters>(ModuleWindow::TASSET_Counters, WindowContract::Window);
    windows.Register<TASSET_Counters_Hist>(ModuleWindow::TASSET_Counters_Hist, WindowContract::Window);
    windows.Register<TSAFETY_AC_Form>(ModuleWindow::TSAFETY_AC_Form, WindowContract::Window);
    windows.Register<TPERSONEL_UM_Form>(ModuleWindow::TPERSONEL_UM_Form, WindowContract::Window);
    windows.Register<TSAFETY_FEMA_Form>(ModuleWindow::TSAFETY_FEMA_Form, WindowContract::Window);
    windows.Register<TSAFETY_FEMA_set>(ModuleWindow::TSAFETY_FEMA_set, WindowContract::Window);
    windows.Register<TASSET_AT>(ModuleWindow::TASSET_AT, WindowContract::Window);
    windows.Register<TASSET_HAR_Analist>(ModuleWindow::TASSET_HAR_Analist, WindowContract::Window);
    windows.Register<TASSET_METER_Form>(ModuleWindow::TASSET_METER_Form, WindowContract::Window);
    windows.Register<TTOOLS_Form>(ModuleWindow::TTOOLS_Form, WindowContract::Window);

    // A reference, so that the handlers land in the board's own object and not in a copy.
    TORVOS_Setup_Dict_Windows& board = SetupDictAssetWindows();
    // orvo_wf is looked up when the handler runs, not captured now.
    board.objectTypes = [] { orvo_wf->W.Asset.Typ(0); };
    // The widget passed in is not used.
    board.taskTemplates = [](QWidget*) {
        orvo_wf->W.windows.Launch(ModuleWindow::TASSET_TYP_SL, BuildStep::None, {});
    };
}
