/*
 * Passes the settings' footer text, or an empty one while orvo_set is null, to report variables.
 */
#include "tools/ReportFooter.h"

#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"

QString ReportFooter()
{
    return orvo_set ? orvo_set->stopka1 : QString();
}

void PutStandardVariables(TfrxReport& report, const QString& title, const QString& header2)
{
    FR_TOOL.SetStdVariable(&report, title, header2, ReportFooter());
}
