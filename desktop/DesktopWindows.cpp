#include "DesktopWindows.h"

#include "menu/uORVOS_D_Menu.h"
#include "uORVOS_WF.h"

void RegisterDesktopWindows()
{
    RegisterDesktopPanelClass(QStringLiteral("TORVOS_D_Menu"), FormClassOf<TORVOS_D_Menu>());
}
