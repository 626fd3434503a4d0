#pragma once

#include <QString>

// Formats a value with a number pattern ("0.00", "#,##0.00", "# ##0.##", "0.00 s.",
// up to three ';'-separated sections for positive, negative and zero values) and
// the process-wide separators. Rounds half away from zero. Leading spaces of the
// pattern are kept; MyFormatFloat trims them.
QString FormatFloat(const QString& pattern, double value);

// A whole number with its digits grouped by threes with a space ("2 834 432"),
// as the program's Polish texts write counts, whatever the system's own
// digit-group mark.
QString GroupedInteger(qint64 value);
