#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

// Dates and times are wall-clock readings with no time zone, from the database
// to the screen. A QDateTime carries one with the UTC spec: Qt then neither
// loses the hour that daylight saving skips in spring nor doubles the one it
// repeats in autumn, and nothing converts it between zones.
QDateTime WallClock(const QDate& date, const QTime& time);
// The same reading whatever spec dt has; no date gives an invalid QDateTime.
QDateTime WallClock(const QDateTime& dt);
// A date-time or date value (a date at midnight) as a reading.
QDateTime WallClock(const QVariant& v);
// The local clock's reading now.
QDateTime WallClockNow();

// The house formats of every text that shows or stores a date or time.
inline constexpr QStringView HouseDateFormat = u"yyyy-MM-dd";
inline constexpr QStringView HouseTimeFormat = u"hh:mm:ss";
inline constexpr QStringView HouseDateTimeFormat = u"yyyy-MM-dd hh:mm:ss";

// A value as text: dates and times in the given formats (the house formats
// unless told), null as "", anything else as QVariant converts it.
struct DateTimeFormats {
    QStringView dateTime = HouseDateTimeFormat;
    QStringView date = HouseDateFormat;
    QStringView time = HouseTimeFormat;
};
QString ValueText(const QVariant& v, const DateTimeFormats& formats = {});
