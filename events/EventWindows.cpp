#include "EventWindows.h"

#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "uEV_Info.h"
#include "uORVOS_WF.h"

void RegisterEventWindows()
{
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TEV_Info>(ModuleWindow::TEV_Info, WindowContract::Window);
}
