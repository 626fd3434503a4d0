#pragma once

#include <QString>

class TfrxReport;

// The footer the settings give every printout; empty before they are read.
QString ReportFooter();
// v_header := title, v_header2 := header2, v_stopka the settings' footer text.
void PutStandardVariables(TfrxReport& report, const QString& title, const QString& header2 = QString());
