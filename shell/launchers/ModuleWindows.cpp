#include "launchers/ModuleWindows.h"

using namespace ModuleWindow;

const QList<WindowsOfSubsystem>& WindowsToCome()
{
    static const QList<WindowsOfSubsystem> toCome{
        {7, {TPARTS_Purchase_firm, TMMForum_edit, TMiniMail_form, TMiniMail_Edit}},
    };
    return toCome;
}
