#include "DesktopWindows.h"

#include "launchers/ModuleWindows.h"
#include "uORVOS_WF.h"
#include "urgent/uORVOS_Pilne.h"

void RegisterDesktopWindows()
{
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TORVOS_Pilne>(ModuleWindow::TORVOS_Pilne, WindowContract::Window);
}
