/*
 * Sends each message to one process-wide replaceable presenter, or to a modal message box while
 * none is set. Passing an empty presenter to SetMessagePresenter brings the box back.
 */
#include "MessagePresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MessagePresenter& presenter()
{
    static MessagePresenter p;
    return p;
}

void showBox(MessageKind kind, const QString& miniHtml)
{
    QMessageBox box(QApplication::activeWindow());
    // The text is always read as markup here, so callers must escape data such as folder names
    // before putting it in.
    box.setTextFormat(Qt::RichText);
    box.setText(miniHtml);
    box.setWindowTitle(QApplication::applicationDisplayName());
    switch (kind) {
    case MessageKind::Info:
    case MessageKind::Note:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.exec();
}

} // namespace

void SetMessagePresenter(MessagePresenter p)
{
    presenter() = std::move(p);
}

void ShowMessage(MessageKind kind, const QString& miniHtml)
{
    if (presenter())
        presenter()(kind, miniHtml);
    else
        showBox(kind, miniHtml);
}
