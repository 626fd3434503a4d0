#pragma once

#include "util/DateTimeValue.h"

#include <QDate>

// The days the calendar windows can show: 1753-01-01 to 9999-12-31.
namespace calendar_range {

inline constexpr int FirstYear = 1753;
inline constexpr int LastYear = 9999;

inline QDate firstDay()
{
    return {FirstYear, 1, 1};
}

inline QDate lastDay()
{
    return {LastYear, 12, 31};
}

// True for a day the calendars show; otherwise the user is told so and the
// window is not opened.
bool AcceptDay(TDateTime value);
bool AcceptYear(int year);

} // namespace calendar_range
