/*
 * Shows a month calendar and returns the day picked in it. ret_dt starts as the given date,
 * confirm replaces it and reject puts it back, so GetWeek can return it whichever way the window
 * closed.
 */
#include "dialogs/calendars/uKVX_D_WEEK.h"

#include "dialogs/calendars/CalendarRange.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "util/FormatSettings.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TKVX_D_WEEK::TKVX_D_WEEK(TDateTime dt, QWidget* parent) : FramedDialog(parent), ret_dt(dt), dt(dt)
{
    m_calendar = new QCalendarWidget(this);
    m_calendar->setLocale(CalendarLocale());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    // The range is set before the day, because the calendar moves a selected date that lies
    // outside its range.
    m_calendar->setDateRange(calendar_range::firstDay(), calendar_range::lastDay());
    m_calendar->setSelectedDate(dt.date());
    content()->addWidget(m_calendar);
    // A double-click (or Enter in the calendar) takes the day at once.
    connect(m_calendar, &QCalendarWidget::activated, this, &TKVX_D_WEEK::confirm);

    dialog_tool->SetYesNoButton(firstButton(), secondButton(), true);
    setBody(321, 315, 40, 11);
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_WEEK::confirm()
{
    // Just the day is taken: the time that dt carried does not reach the answer.
    ret_dt = TDateTime::fromQDate(m_calendar->selectedDate());
    accept();
}

void TKVX_D_WEEK::reject()
{
    ret_dt = dt;
    FramedDialog::reject();
}

void TKVX_D_WEEK::activated(bool first)
{
    if (first) dialog_tool->fakeEdit(this);
}

namespace kvx_windows {

TDateTime GetWeek(TDateTime dt)
{
    // A day that is not accepted comes back unchanged without a window, which the caller cannot
    // tell from a cancel.
    if (!calendar_range::AcceptDay(dt)) return dt;
    TKVX_D_WEEK window(dt);
    window.exec();
    return window.ret_dt;
}

} // namespace kvx_windows
