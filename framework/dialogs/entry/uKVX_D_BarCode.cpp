/*
 * Runs a small modal prompt with one line edit and a cancel button, and hands back the text that
 * stood in the edit when Enter arrived. GetBarCode keeps the window on its stack and reads
 * resultStr after exec; keyPressEvent fills it before accepting and reject empties it, so an empty
 * answer means either a cancel or an empty entry.
 */
#include "dialogs/entry/uKVX_D_BarCode.h"

#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TKVX_D_BARCODE::TKVX_D_BARCODE(const QString& aCaption, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(aCaption);
    setFixedSize(359, 125);
    auto* column = new QVBoxLayout(this);
    m_edit = new QLineEdit(this);
    QFont editFont = m_edit->font();
    editFont.setPointSize(14);
    m_edit->setFont(editFont);
    column->addWidget(m_edit);
    auto* cancel = new TXiButton(this);
    cancel->setText(slang(5));
    cancel->setAutoDefault(false);
    // The button must not take the focus: the scanner's keystrokes have to keep landing in the
    // edit.
    cancel->setFocusPolicy(Qt::NoFocus);
    column->addWidget(cancel);
    connect(cancel, &TXiButton::clicked, this, &TKVX_D_BARCODE::reject);
    m_edit->setFocus();
    dialog_tool->SetMouseDrag(this);
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_BARCODE::reject()
{
    resultStr.clear();
    QDialog::reject();
}

// QLineEdit passes Enter on to its window, so the key ends up here although the edit has the
// focus. Other keys, Esc among them, get the usual dialog handling.
void TKVX_D_BARCODE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        resultStr = m_edit->text();
        accept();
    } else {
        QDialog::keyPressEvent(event);
    }
}

namespace kvx_windows {

QString GetBarCode(const QString& aCaption)
{
    TKVX_D_BARCODE window(aCaption);
    window.exec();
    return window.resultStr;
}

} // namespace kvx_windows
