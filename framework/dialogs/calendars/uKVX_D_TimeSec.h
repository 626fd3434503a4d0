#pragma once

#include "dialogs/FramedDialog.h"

class QSpinBox;
class TXiButton;

// A span of days, hours and minutes under an HTML caption, in whole seconds.
class TKVX_D_TimeSec : public FramedDialog {
    Q_OBJECT
public:
    TKVX_D_TimeSec(const QString& aCaption, int startsec, QWidget* parent = nullptr);

    QSpinBox* days() const { return m_days; }
    QSpinBox* hours() const { return m_hours; }
    QSpinBox* minutes() const { return m_minutes; }
    TXiButton* resetButton() const { return m_reset; }

    // Seconds in; when confirmed, the span of the three fields (seconds dropped).
    int startsec;

protected:
    void confirm() override;
    void activated(bool first) override;

private:
    QSpinBox* m_days;
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
    TXiButton* m_reset;
};

namespace kvx_windows {

// The confirmed span in seconds, StartSec when cancelled.
int DGMToSec(const QString& aCaption, int StartSec);

} // namespace kvx_windows
