/*
 * Hands out one shared list, which is empty.
 */
#include "launchers/ModuleWindows.h"

using namespace ModuleWindow;

const QList<WindowsOfSubsystem>& WindowsToCome()
{
    static const QList<WindowsOfSubsystem> toCome{};
    return toCome;
}
