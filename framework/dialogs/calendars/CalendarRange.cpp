/*
 * Checks a day or a year against the calendar limits, both ends included, and shows a warning when
 * it falls outside. Callers need only stop on false, since the user has already been told.
 */
#include "dialogs/calendars/CalendarRange.h"

#include "dialogs/MessagePresenter.h"
#include "util/uKVXL_time.h"

using namespace Qt::Literals::StringLiterals;

namespace calendar_range {

bool AcceptDay(TDateTime value)
{
    const QDate day = value.date();
    if (day.isValid() && day >= firstDay() && day <= lastDay()) return true;
    ShowMessage(MessageKind::Warning, u"Data <b>%1</b> jest poza zakresem kalendarza (od %2 do %3)"_s.arg(
                                          DateText(value), DateText(TDateTime::fromQDate(firstDay())),
                                          DateText(TDateTime::fromQDate(lastDay()))));
    return false;
}

bool AcceptYear(int year)
{
    // 1753 and 9999 pass; 1752 and 10000 bring up the warning.
    if (year >= FirstYear && year <= LastYear) return true;
    ShowMessage(MessageKind::Warning,
                u"Rok <b>%1</b> jest poza zakresem kalendarza (od %2 do %3)"_s.arg(year).arg(FirstYear).arg(
                    LastYear));
    return false;
}

} // namespace calendar_range
