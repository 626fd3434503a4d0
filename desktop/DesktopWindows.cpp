#include "DesktopWindows.h"

#include "forum/uORVOS_D_Forum.h"
#include "launchers/ModuleWindows.h"
#include "menu/uORVOS_D_Menu.h"
#include "uORVOS_WF.h"
#include "urgent/uORVOS_Pilne.h"

void RegisterDesktopWindows()
{
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Menu"), FormClassOf<TORVOS_D_Menu>());
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Forum"), FormClassOf<TORVOS_D_Forum>());
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TORVOS_Pilne>(ModuleWindow::TORVOS_Pilne, WindowContract::Window);
}
