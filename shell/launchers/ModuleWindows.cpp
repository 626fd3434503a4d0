#include "launchers/ModuleWindows.h"

using namespace ModuleWindow;

const QList<WindowsOfSubsystem>& WindowsToCome()
{
    static const QList<WindowsOfSubsystem> toCome{
        {7,
         {TPARTS_Purchase_firm, TPARTS_ARC, TPARTS_RaportRC, TPARTS_RaportRC2, TPARTS_SZ_Preview,
          TPROJECT_form}},
    };
    return toCome;
}
