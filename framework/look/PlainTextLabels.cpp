#include "look/PlainTextLabels.h"

#include "look/ApplicationFilter.h"

#include <QEvent>
#include <QLabel>

namespace {

// A label is polished before it is first shown: Qt's automatic detection
// (the default format) becomes plain text there. Tool tips are windows of their
// own and keep Qt's handling.
class PlainTextLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && !label->isWindow() && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void InstallPlainTextLabels()
{
    InstallApplicationFilter<PlainTextLabels>();
}

QLabel* MarkupLabel(const QString& markup, QWidget* parent)
{
    auto* label = new QLabel(markup, parent);
    label->setTextFormat(Qt::RichText);
    return label;
}
