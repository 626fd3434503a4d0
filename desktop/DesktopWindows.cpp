/*
 * Registers the desktop panel classes under their class names, and the window class TORVOS_Pilne
 * in the window registry held by orvo_wf.
 */
#include "DesktopWindows.h"

#include "calendar/uORVOS_D_CAL.h"
#include "calendar/uORVOS_D_CALYEAR.h"
#include "forum/uORVOS_D_Forum.h"
#include "launchers/ModuleWindows.h"
#include "menu/uORVOS_D_Menu.h"
#include "table/uORVOS_D_Table.h"
#include "terminal/uORVOS_D_Terminal.h"
#include "uORVOS_WF.h"
#include "urgent/uORVOS_Pilne.h"

void RegisterDesktopWindows()
{
    // The string is the key a panel is registered under, and it repeats the class name given to
    // FormClassOf.
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Menu"), FormClassOf<TORVOS_D_Menu>());
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_CAL"), FormClassOf<TORVOS_D_CAL>());
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_CALYEAR"), FormClassOf<TORVOS_D_CALYEAR>());
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Table"), FormClassOf<TORVOS_D_Table>());
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Forum"), FormClassOf<TORVOS_D_Forum>());
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Terminal"), FormClassOf<TORVOS_D_Terminal>());
    // orvo_wf must already point to its object when this runs, since the registry is reached
    // through it.
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TORVOS_Pilne>(ModuleWindow::TORVOS_Pilne, WindowContract::Window);
}
