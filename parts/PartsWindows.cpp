#include "PartsWindows.h"

#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "register/uPARTS_Form.h"
#include "uORVOS_WF.h"

void RegisterPartsWindows()
{
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TPARTS_Form>(ModuleWindow::TPARTS_Form, WindowContract::Window);
}
