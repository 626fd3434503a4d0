/*
 * Makes a field read-only to typing, so its file changes through the picker button or the clear
 * button, which empties the text and sets the id to 0.
 */
#include "registers/FileField.h"

#include "forms/EditorFields.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

void BindFile(TMultiEdit* me, TXiButton* clear)
{
    me->changeronly(true);
    me->changebvisible(orvo_wf->W.windows.Registered(ModuleWindow::TASSET_Zasoby));
    QObject::connect(me, &TMultiEdit::OnButtonClick, me, [me] { ctools->ZasobToME(me); });
    QObject::connect(clear, &QPushButton::clicked, me, [me] { forms::ShowLinked(me, QString(), 0); });
}
