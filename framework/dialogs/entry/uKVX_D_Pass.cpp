/*
 * Asks for a password, or for a new one typed twice, and returns it as plain text. GetPassword and
 * GetNewPassword describe the window in a TDialogSet, run it modally and read pass, which confirm
 * fills and reject clears. An empty answer therefore stands for a cancel as well as for an empty
 * password.
 */
#include "dialogs/entry/uKVX_D_Pass.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "util/HashMask.h"

#include <QLineEdit>
#include <QVBoxLayout>

TKVX_D_PASS::TKVX_D_PASS(const TDialogSet& dset, QWidget* parent) : FramedDialog(parent), dset(dset)
{
    // A given tbody replaces the standard prompt in both modes.
    auto* prompt = new HtmlLabel(dset.tbody.isEmpty() ? slang(dset.asGetPass ? 81 : 83) : dset.tbody, this);
    // A link in the prompt works as a cancel: the window closes and pass is empty.
    connect(prompt, &HtmlLabel::linkClicked, this, &TKVX_D_PASS::reject);
    content()->addWidget(prompt);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* edit : {Edit1, Edit2}) {
        MaskWithHash(edit);
        content()->addWidget(edit);
    }
    // The second edit exists in both modes and is merely hidden, so confirm must check asGetPass
    // before comparing the two.
    Edit2->setVisible(dset.asGetPass);
    content()->addStretch();

    setPicture(dialog_tool->GetGraphic(7));
    dialog_tool->SetYesNoButton(firstButton(), secondButton(), false);
    // The new-password mode is tested first, so big_size has no effect there.
    if (dset.asGetPass)
        setBody(340, 160, 40, 11);
    else if (dset.big_size)
        setBody(450, 190, 90, 14);
    else
        setBody(340, 150, 40, 11);
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_PASS::confirm()
{
    // On a mismatch the window stays open with both entries in place, and pass is not touched.
    if (dset.asGetPass && Edit1->text() != Edit2->text()) {
        ShowMessage(MessageKind::Warning, slang(96));
        return;
    }
    pass = Edit1->text();
    accept();
}

void TKVX_D_PASS::reject()
{
    pass.clear();
    FramedDialog::reject();
}

void TKVX_D_PASS::activated(bool first)
{
    // Later activations, such as the return from the mismatch warning, must not pull the focus
    // back to the first edit.
    if (!first) return;
    dialog_tool->mouse_goto(this, 10, 10);
    Edit1->setFocus();
}

namespace kvx_windows {

QString GetPassword(bool big_size)
{
    TDialogSet dset;
    dset.big_size = big_size;
    TKVX_D_PASS window(dset);
    window.exec();
    return window.pass;
}

QString GetNewPassword(const QString& prompt)
{
    TDialogSet dset;
    dset.asGetPass = true;
    dset.tbody = prompt;
    TKVX_D_PASS window(dset);
    window.exec();
    return window.pass;
}

} // namespace kvx_windows
