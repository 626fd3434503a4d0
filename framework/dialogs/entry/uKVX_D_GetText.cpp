/*
 * Asks for one line of text under a caption and returns either the confirmed text or the start
 * value. GetText runs the window modally and reads sOut, which begins as the start value, is
 * replaced in confirm and is put back in reject, so the caller needs no separate sign of a cancel.
 */
#include "dialogs/entry/uKVX_D_GetText.h"

#include "dialogs/entry/TextEntryRules.h"
#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

TKVX_D_GetText::TKVX_D_GetText(const QString& aCaption, const QString& aStart, int len, bool noSymbol,
                               QWidget* parent)
    : FramedDialog(parent), sOut(aStart), aStart(aStart)
{
    auto* caption = new HtmlLabel(aCaption, this);
    caption->setWordWrap(true);
    content()->addWidget(caption);
    m_edit = new QLineEdit(aStart, this);
    // The rules are attached once the edit already holds aStart, so the start text itself is not
    // cut. With neither a limit nor noSymbol there is no validator at all.
    if (len > 0 || noSymbol) m_edit->setValidator(new TextEntryRules(m_edit, len, noSymbol));
    content()->addWidget(m_edit);
    content()->addStretch();

    setPicture(dialog_tool->GetGraphic(2));
    dialog_tool->SetYesNoButton(firstButton(), secondButton(), true);
    setBody(400, 150, 40, 11);
    // A long caption makes the window taller.
    setFixedHeight(std::max(150, layout()->totalHeightForWidth(400)));
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_GetText::confirm()
{
    sOut = m_edit->text();
    accept();
}

void TKVX_D_GetText::reject()
{
    sOut = aStart;
    FramedDialog::reject();
}

// The argument is ignored, so the focus goes back to the edit on later activations too.
void TKVX_D_GetText::activated(bool)
{
    dialog_tool->mouse_goto(this, 10, 10);
    m_edit->setFocus();
}

namespace kvx_windows {

// The symbol argument is passed on as noSymbol: true refuses special characters.
QString GetText(const QString& StartValue, const QString& caption, int len, bool symbol)
{
    TKVX_D_GetText window(caption, StartValue, len, symbol);
    window.exec();
    return window.sOut;
}

} // namespace kvx_windows
