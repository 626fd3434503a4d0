#include "launchers/ModuleWindows.h"

using namespace ModuleWindow;

const QList<WindowsOfSubsystem>& WindowsToCome()
{
    static const QList<WindowsOfSubsystem> toCome{
        {7, {TPARTS_Purchase_firm}},
    };
    return toCome;
}
