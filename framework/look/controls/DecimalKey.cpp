/*
 * Turns a typed comma into a point in number fields through an event filter on the application.
 * The comma press is swallowed and a period press goes to the same widget instead; that one meets
 * the filter too and passes, because its text is not a comma.
 */
#include "look/controls/DecimalKey.h"

#include "look/ApplicationFilter.h"

#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool takesDecimals(QObject* target)
{
    if (qobject_cast<QDoubleSpinBox*>(target)) return true;
    const auto* edit = qobject_cast<QLineEdit*>(target);
    // Edits that check their text themselves (the field editor's decimal kind)
    // say so by the input hint.
    return edit && (qobject_cast<const QDoubleValidator*>(edit->validator()) ||
                    qobject_cast<QDoubleSpinBox*>(edit->parent()) ||
                    edit->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly));
}

class DecimalKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The text is compared, not the key code, so any key that types a comma counts.
        if (key->text() != QLatin1String(",") || !takesDecimals(watched)) return false;
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."),
                        key->isAutoRepeat(), ushort(key->count()));
        QCoreApplication::sendEvent(watched, &point);
        // The comma stays swallowed even if the field refuses the point.
        return true;
    }
};

} // namespace

void InstallDecimalKey()
{
    InstallApplicationFilter<DecimalKey>();
}
