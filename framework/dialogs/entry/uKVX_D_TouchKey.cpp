/*
 * Takes a line of text from an on-screen keyboard or a real one, masked if wanted. The
 * TouchKeyboard is given the edit to work on, and the window keeps bringing the focus back to that
 * edit. GetTouchKey runs the window and takes its text only when it was accepted; reject also
 * empties the edit.
 */
#include "dialogs/entry/uKVX_D_TouchKey.h"

#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/TouchKeyboard.h"
#include "look/controls/XiButton.h"
#include "util/HashMask.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TKVX_D_TKEY::TKVX_D_TKEY(bool masked, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setFixedSize(978, 508);
    auto* column = new QVBoxLayout(this);
    m_edit = new QLineEdit(this);
    QFont editFont = m_edit->font();
    editFont.setPointSize(18);
    m_edit->setFont(editFont);
    if (masked) MaskWithHash(m_edit);
    column->addWidget(m_edit);

    auto* keyboard = new TouchKeyboard(m_edit, this);
    // Touching the keyboard may move the focus, so each typed key returns it to the edit and the
    // cursor stays visible there.
    connect(keyboard, &TouchKeyboard::keyTyped, m_edit, [this] { m_edit->setFocus(); });
    column->addWidget(keyboard, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new TXiButton(this);
    auto* cancel = new TXiButton(this);
    dialog_tool->SetYesNoButton(ok, cancel, true);
    for (TXiButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        // Neither button takes the focus, so the edit keeps it while they are used.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(140, 44);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(ok, &TXiButton::clicked, this, &QDialog::accept);
    connect(cancel, &TXiButton::clicked, this, &TKVX_D_TKEY::reject);
    dialog_tool->FormPosition(0, this);
}

QString TKVX_D_TKEY::text() const
{
    return m_edit->text();
}

// The edit is emptied before closing, so text() gives nothing of a cancelled entry.
void TKVX_D_TKEY::reject()
{
    m_edit->clear();
    QDialog::reject();
}

bool TKVX_D_TKEY::event(QEvent* event)
{
    // The focus is set on every activation, and the event still goes on to QDialog, which needs it
    // for its own work.
    if (event->type() == QEvent::WindowActivate) m_edit->setFocus();
    return QDialog::event(event);
}

void TKVX_D_TKEY::keyPressEvent(QKeyEvent* event)
{
    // Enter keeps the text, Esc empties it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(event);
}

namespace kvx_windows {

// The flag works both ways: on entry it asks for masking, and on return it is false whatever the
// outcome. A caller must set it again before each masked entry.
QString GetTouchKey(const QString&, bool, bool& touch_key_pass)
{
    TKVX_D_TKEY window(touch_key_pass);
    // Reset only after the constructor has read it; the other order would show the typed text
    // unmasked.
    touch_key_pass = false;
    // Closing by the frame counts as cancelling: the typed text is not used.
    return window.exec() == QDialog::Accepted ? window.text() : QString();
}

} // namespace kvx_windows
