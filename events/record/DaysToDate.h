#pragma once

#include "util/DateTimeValue.h"

#include <QString>

// How a list words the days left to a planned date: the unit after the count
// and the word for a date that is today.
struct DaysToDateFormat {
    QString unit;  // " dni", " d"
    QString today; // "dzisiaj", "Dzisiaj "

    // "+ 3 dni", "dzisiaj", "- 2 dni": the embedded event lists and the schedule.
    static DaysToDateFormat Days();
    // "+ 3 d", "Dzisiaj ", "- 2 d": the inspection list.
    static DaysToDateFormat Short();
};

// The days from today to the date of `when`, counted in calendar days
// whatever the hour of either: "+ n" ahead, the today word at 0, "- n"
// overdue. A row whose text holds "-" is shown as overdue.
QString DaysToDateText(TDateTime when, TDateTime now, const DaysToDateFormat& format);
