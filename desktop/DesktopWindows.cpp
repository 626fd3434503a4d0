#include "DesktopWindows.h"

void RegisterDesktopWindows()
{
}
