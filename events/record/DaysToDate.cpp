/*
 * Words the calendar days between two dates as a signed count, using the unit and today word of
 * the chosen format.
 */
#include "record/DaysToDate.h"

#include "core/uKVX_CORE.h"

using namespace Qt::Literals::StringLiterals;

DaysToDateFormat DaysToDateFormat::Days()
{
    return {u" "_s + slang(65), slang(28)};
}

DaysToDateFormat DaysToDateFormat::Short()
{
    return {u" d"_s, u"Dzisiaj "_s};
}

QString DaysToDateText(TDateTime when, TDateTime now, const DaysToDateFormat& format)
{
    // From 23:00 on the 1st to 01:00 on the 3rd gives 2.
    const qint64 days = now.date().daysTo(when.date());
    if (days == 0) return format.today;
    return (days > 0 ? u"+ "_s : u"- "_s) + QString::number(qAbs(days)) + format.unit;
}
