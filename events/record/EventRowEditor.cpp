/*
 * Runs a one-row editor dialog from its first showing to its close. showEvent has the derived
 * class build the header and load the row, okClick saves through DIE, and cancelClick leaves; a
 * failed load takes the cancel path too. Both ways out set idd_out and Tag before closing, so the
 * opener can read them afterwards.
 */
#include "record/EventRowEditor.h"

#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "windows/uKVXC_SForm.h"

TEV_RowEditor::TEV_RowEditor(QWidget* parent) : TEV_RowWindow(parent)
{
    setModal(true);
}

TEV_RowEditor::~TEV_RowEditor() = default;

void TEV_RowEditor::showHeader(Panel* p, const QString& caption, const QString& header,
                               const QString& description, const QPixmap& picture)
{
    TsForm::EditHeader(this, p, quint8(mode), caption, header, description, picture);
    for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
}

void TEV_RowEditor::bindButtons(TXiButton* ok, TXiButton* cancel)
{
    connect(ok, &QPushButton::clicked, this, &TEV_RowEditor::okClick);
    connect(cancel, &QPushButton::clicked, this, &TEV_RowEditor::cancelClick);
}

void TEV_RowEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Clears first as it tests it: a window hidden and shown again must not load the row over what
    // was typed.
    if (!std::exchange(first, false)) return;
    prepare();
    DIE->mode = mode;
    DIE->idd = idd;
    // Without its row nothing is left to edit; the engine has said why.
    if (!load()) QMetaObject::invokeMethod(this, &TEV_RowEditor::cancelClick, Qt::QueuedConnection);
}

void TEV_RowEditor::okClick()
{
    if (DIE->ME_NotNullTest()) return;
    beforeSave();
    const int id = DIE->OK();
    if (id == 0) return; // the engine said why; what was typed stays
    idd_out = id;
    Tag = 10;
    accept();
}

void TEV_RowEditor::cancelClick()
{
    idd_out = 0;
    Tag = 0;
    reject();
}
