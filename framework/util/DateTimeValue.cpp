/*
 * Converts between the day-count double and Qt's date and time types. Building goes through encode
 * and reading through decode, so the two must agree on how days before day zero are written.
 */
#include "util/DateTimeValue.h"

#include "WallClock.h"

#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);

// The fraction points away from zero for negative days: 1899-12-29 06:00 is day -1 with 0.25,
// stored as -1.25. decode truncates to -1 and takes the fraction's absolute value, which gives
// 06:00 again.
double encode(qint64 dayNumber, int msecOfDay)
{
    const double fraction = msecOfDay / TDateTime::MSecsPerDay;
    return dayNumber >= 0 ? double(dayNumber) + fraction : double(dayNumber) - fraction;
}

struct Reading {
    QDate day;
    int msecOfDay;
};

Reading decode(double days)
{
    const double whole = std::trunc(days);
    // Rounded, not truncated: a double holding the fraction may fall just below the millisecond it
    // stands for.
    qint64 msec = std::llround(std::fabs(days - whole) * TDateTime::MSecsPerDay);
    QDate day = kDayZero.addDays(qint64(whole));
    if (msec >= qint64(TDateTime::MSecsPerDay)) { // rounding reached the next midnight
        day = day.addDays(1);
        msec = 0;
    }
    return {day, int(msec)};
}

} // namespace

TDateTime TDateTime::fromDateAndTime(const QDate& d, const QTime& t)
{
    // An invalid date gives the null value, whatever the time; an invalid time counts as midnight.
    if (!d.isValid()) return TDateTime();
    return TDateTime(encode(kDayZero.daysTo(d), t.isValid() ? t.msecsSinceStartOfDay() : 0));
}

TDateTime TDateTime::fromQDateTime(const QDateTime& dt)
{
    // date() and time() rather than isValid(): Qt calls a local time that
    // daylight saving skips invalid, yet it is a reading like any other.
    return fromDateAndTime(dt.date(), dt.time());
}

TDateTime TDateTime::fromQDate(const QDate& d)
{
    return fromDateAndTime(d, QTime(0, 0));
}

TDateTime TDateTime::now()
{
    return fromQDateTime(WallClockNow());
}

TDateTime TDateTime::today()
{
    return fromQDate(QDate::currentDate());
}

QDateTime TDateTime::toQDateTime() const
{
    return WallClock(date(), time());
}

QDate TDateTime::date() const
{
    return decode(m_days).day;
}

QTime TDateTime::time() const
{
    return QTime::fromMSecsSinceStartOfDay(decode(m_days).msecOfDay);
}

TDateTime TDateTime::dateOnly() const
{
    return fromQDate(date());
}

TDateTime TDateTime::periodEnd() const
{
    return TDateTime(dateOnly().days() + PeriodEndFraction);
}
