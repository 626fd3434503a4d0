#include "util/DateTimeValue.h"

#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);

double encode(qint64 dayNumber, int msecOfDay)
{
    const double fraction = msecOfDay / TDateTime::MSecsPerDay;
    return dayNumber >= 0 ? double(dayNumber) + fraction : double(dayNumber) - fraction;
}

} // namespace

TDateTime TDateTime::fromDateAndTime(const QDate& d, const QTime& t)
{
    if (!d.isValid()) return TDateTime();
    return TDateTime(encode(kDayZero.daysTo(d), t.isValid() ? t.msecsSinceStartOfDay() : 0));
}

TDateTime TDateTime::fromQDateTime(const QDateTime& dt)
{
    return dt.isValid() ? fromDateAndTime(dt.date(), dt.time()) : TDateTime();
}

TDateTime TDateTime::fromQDate(const QDate& d)
{
    return fromDateAndTime(d, QTime(0, 0));
}

TDateTime TDateTime::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

TDateTime TDateTime::today()
{
    return fromQDate(QDate::currentDate());
}

QDateTime TDateTime::toQDateTime() const
{
    const double whole = std::trunc(m_days);
    qint64 msec = std::llround(std::fabs(m_days - whole) * MSecsPerDay);
    QDate day = kDayZero.addDays(qint64(whole));
    if (msec >= qint64(MSecsPerDay)) { // rounding reached the next midnight
        day = day.addDays(1);
        msec = 0;
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(msec)));
}

QDate TDateTime::date() const
{
    return toQDateTime().date();
}

QTime TDateTime::time() const
{
    return toQDateTime().time();
}

TDateTime TDateTime::dateOnly() const
{
    return fromQDate(date());
}

TDateTime TDateTime::periodEnd() const
{
    return TDateTime(dateOnly().days() + PeriodEndFraction);
}
