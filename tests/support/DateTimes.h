#pragma once

#include "util/DateTimeValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// Moments of the local calendar, as the tests write them.

inline TDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return TDateTime::fromDateAndTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

// The start of a day.
inline TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

inline TDateTime tdt(const QDateTime& moment)
{
    return TDateTime::fromQDateTime(moment);
}
