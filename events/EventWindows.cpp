/*
 * Ties each window class of the events subsystem to its ModuleWindow id and a contract, in the
 * registry that the window factory holds. Register takes the class as a template argument, which
 * is why the header of each window is included here.
 */
#include "EventWindows.h"

#include "history/uEV_Historia.h"
#include "history/uEV_LogOP.h"
#include "inspections/uEV_IC_Form.h"
#include "inspections/uEV_PDM_Edit.h"
#include "inspections/uEV_PdM.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "reactive/uEV_ExMd.h"
#include "reactive/uEV_OST.h"
#include "reactive/uEV_ZAE.h"
#include "reactive/uEV_ZA_Form.h"
#include "reactive/uEV_legend.h"
#include "reports/uREPORTS_Host.h"
#include "schedule/uEV_EHAR_CFP.h"
#include "schedule/uEV_Harmonogram.h"
#include "schedule/uEV_Harmonogram_Edit.h"
#include "schedule/uEV_Harmonogram_Edit_CP.h"
#include "schedule/uEV_Harmonogram_grafik.h"
#include "schedule/uEV_PP_Form.h"
#include "schedule/uEV_PP_Form_Edit.h"
#include "uORVOS_WF.h"
#include "views/uEV_Info.h"

// The factory pointer is used unchecked, so this must run after it is set and before a launcher
// asks for one of these ids.
void RegisterEventWindows()
{
    // Held by reference, so the entries land in the factory's own registry and not in a copy.
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TEV_Info>(ModuleWindow::TEV_Info, WindowContract::Window);
    windows.Register<TEV_ExMd>(ModuleWindow::TEV_ExMd, WindowContract::Editor);
    windows.Register<TEV_OST>(ModuleWindow::TEV_OST, WindowContract::Editor);
    // TEV_ZA and TEV_ZA_Form are two separate windows, as are TEV_ZAE and TEV_ZAE_Form: the
    // shorter name is the Editor, the one with Form a plain Window.
    windows.Register<TEV_ZA>(ModuleWindow::TEV_ZA, WindowContract::Editor);
    windows.Register<TEV_ZAE>(ModuleWindow::TEV_ZAE, WindowContract::Editor);
    windows.Register<TEV_ZA_Form>(ModuleWindow::TEV_ZA_Form, WindowContract::Window);
    windows.Register<TEV_ZAE_Form>(ModuleWindow::TEV_ZAE_Form, WindowContract::Window);
    windows.Register<TEV_legend>(ModuleWindow::TEV_legend, WindowContract::Window);
    windows.Register<TEV_LogOP>(ModuleWindow::TEV_LogOP, WindowContract::Window);
    // This and TEV_PP_Form are the two registered as Picker; their Edit counterparts are Editors.
    windows.Register<TEV_Harmonogram>(ModuleWindow::TEV_Harmonogram, WindowContract::Picker);
    windows.Register<TEV_Harmonogram_Edit>(ModuleWindow::TEV_Harmonogram_Edit, WindowContract::Editor);
    windows.Register<TEV_Harmonogram_Edit_CP>(ModuleWindow::TEV_Harmonogram_Edit_CP, WindowContract::Editor);
    windows.Register<TEV_PP_Form>(ModuleWindow::TEV_PP_Form, WindowContract::Picker);
    windows.Register<TEV_PP_Form_Edit>(ModuleWindow::TEV_PP_Form_Edit, WindowContract::Editor);
    windows.Register<TEV_Historia>(ModuleWindow::TEV_Historia, WindowContract::Window);
    windows.Register<TEV_EHAR_CFP>(ModuleWindow::TEV_EHAR_CFP, WindowContract::Editor);
    windows.Register<TEV_Harmonogram_grafik>(ModuleWindow::TEV_Harmonogram_grafik, WindowContract::Window);
    windows.Register<TEV_PdM>(ModuleWindow::TEV_PdM, WindowContract::Window);
    windows.Register<TEV_PDM_Edit>(ModuleWindow::TEV_PDM_Edit, WindowContract::Editor);
    windows.Register<TEV_IC_Form>(ModuleWindow::TEV_IC_Form, WindowContract::Window);
    windows.Register<TREPORTS_Host>(ModuleWindow::TREPORTS_Host, WindowContract::Window);
}
