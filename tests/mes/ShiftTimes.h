#pragma once

#include "util/DateTimeValue.h"

#include <QDate>
#include <QTime>

// A moment given as its calendar reading.
inline TDateTime At(int y, int m, int d, int h, int mi = 0, int s = 0)
{
    return TDateTime::fromDateAndTime(QDate(y, m, d), QTime(h, mi, s));
}

// A date-time read to the nearest second.
inline QDateTime ToSecond(TDateTime t)
{
    const QDateTime dt = t.toQDateTime();
    return dt.addMSecs(dt.time().msec() >= 500 ? 1000 - dt.time().msec() : -dt.time().msec());
}
