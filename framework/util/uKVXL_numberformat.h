#pragma once

#include <QString>

// Formats a value with a number pattern ("0.00", "#,##0.00", "# ##0.##", "0.00 s.",
// up to three ';'-separated sections for positive, negative and zero values) and
// the process-wide separators. Rounds half away from zero. Leading spaces of the
// pattern are kept; MyFormatFloat trims them.
QString FormatFloat(const QString& pattern, double value);
