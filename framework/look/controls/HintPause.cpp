/*
 * Sets a widget's hint time just as its tool tip is requested and lets the event go on, so that
 * this very hint already uses it.
 */
#include "look/controls/HintPause.h"

#include "look/ApplicationFilter.h"

#include <QEvent>
#include <QWidget>

namespace {

// Qt has no application-wide hint time: each widget carries its own.
class HintPause : public QObject {
public:
    HintPause(int msec, QObject* parent) : QObject(parent), m_msec(msec) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Negative is Qt's value for "not set"; a time the widget chose itself stays.
            if (widget->toolTipDuration() < 0) widget->setToolTipDuration(m_msec);
        }
        return false;
    }

private:
    int m_msec;
};

} // namespace

void InstallHintHidePause(int msec)
{
    InstallApplicationFilter<HintPause>(msec);
}
