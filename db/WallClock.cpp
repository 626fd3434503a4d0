#include "WallClock.h"

QDateTime WallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime WallClock(const QDateTime& dt)
{
    // date() and time() give the reading even for a local time that daylight
    // saving skips (and which Qt therefore calls invalid).
    return dt.date().isValid() ? WallClock(dt.date(), dt.time()) : QDateTime();
}

QDateTime WallClock(const QVariant& v)
{
    // QVariant would make a date a local midnight, which a zone may skip.
    return v.typeId() == QMetaType::QDate ? WallClock(v.toDate(), QTime(0, 0)) : WallClock(v.toDateTime());
}

QDateTime WallClockNow()
{
    return WallClock(QDateTime::currentDateTime());
}

QString ValueText(const QVariant& v, const DateTimeFormats& formats)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return WallClock(v.toDateTime()).toString(formats.dateTime);
    case QMetaType::QDate:
        return v.toDate().toString(formats.date);
    case QMetaType::QTime:
        return v.toTime().toString(formats.time);
    default:
        return v.toString();
    }
}
