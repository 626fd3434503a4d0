#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>

// The program's date-time: days since 1899-12-30 with the time of day as the
// fraction (for days before that date the fraction still counts forward from
// midnight). 0 stands for "no date". Dates stored in settings, state files and
// reckoned with in whole days all use this value; QDateTime is what Qt shows,
// as a wall-clock reading with no zone (see WallClock.h).
class TDateTime {
public:
    static constexpr double MSecsPerDay = 86400000.0;
    // A period's end is its last day plus this much: 23:59:59.136.
    static constexpr double PeriodEndFraction = 0.99999;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : m_days(days) {}

    static TDateTime fromQDateTime(const QDateTime& dt); // dt's reading, whatever its spec
    static TDateTime fromQDate(const QDate& d);
    static TDateTime fromDateAndTime(const QDate& d, const QTime& t);
    static TDateTime now();
    static TDateTime today();

    constexpr double days() const { return m_days; }
    constexpr bool isNull() const { return m_days == 0.0; }

    // Exact to the millisecond; the null value decodes as 1899-12-30 00:00.
    QDateTime toQDateTime() const;
    QDate date() const;
    QTime time() const;

    // Midnight of the value's day.
    TDateTime dateOnly() const;
    // The value's day plus 0.99999, the end of a closed period.
    TDateTime periodEnd() const;

    constexpr auto operator<=>(const TDateTime&) const = default;

private:
    double m_days = 0.0;
};
