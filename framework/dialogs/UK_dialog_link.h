#pragma once

#include "util/DateTimeValue.h"

#include <QString>

// The one-value field editor reaches the calculator and the date pickers only
// through these pointers, so that it does not depend on the dialog windows. The
// dialog facade fills them; each gives back the start value when the user
// cancels. Empty until then.
using TFGetInteger = int (*)(const QString& n, int min, int max, int v);
using TFGetFloat = double (*)(const QString& n, double min, double max, double v);
using TFGetDate = TDateTime (*)(const QString& n, TDateTime d);

extern TFGetInteger fget_integer_pointer;
extern TFGetFloat fget_float_pointer;
extern TFGetDate fget_date_pointer;
extern TFGetDate fget_datetime_pointer;
