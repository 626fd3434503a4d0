#pragma once

#include "dialogs/FramedDialog.h"
#include "util/DateTimeValue.h"

class QCalendarWidget;

// A day picked from a month calendar with ISO week numbers.
class TKVX_D_WEEK : public FramedDialog {
    Q_OBJECT
public:
    explicit TKVX_D_WEEK(TDateTime dt, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }

    TDateTime ret_dt; // the answer: the chosen day, dt when cancelled
    TDateTime dt;     // the day shown at the start

    void reject() override;

protected:
    void confirm() override;
    void activated(bool first) override;

private:
    QCalendarWidget* m_calendar;
};

namespace kvx_windows {

// The day chosen in the week calendar, dt when cancelled.
TDateTime GetWeek(TDateTime dt);

} // namespace kvx_windows
