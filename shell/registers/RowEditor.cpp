#include "registers/RowEditor.h"

#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "windows/uKVXC_SForm.h"

#include <algorithm>

RowEditor::RowEditor(QWidget* parent) : RowWindow(parent)
{
    setModal(true);
}

RowEditor::~RowEditor() = default;

void RowEditor::showHeader(Panel* p, const QString& caption, const QString& header,
                           const QString& description, const QPixmap& picture)
{
    TsForm::EditHeader(this, p, quint8(mode), caption, header, description, picture);
    for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
}

void RowEditor::bindButtons(TXiButton* ok, TXiButton* cancel)
{
    connect(ok, &QPushButton::clicked, this, &RowEditor::okClick);
    connect(cancel, &QPushButton::clicked, this, &RowEditor::cancelClick);
}

void RowEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(first, false)) return;
    DIE->mode = mode;
    DIE->idd = idd;
    // A new row's fields are limited as a loaded one's.
    DIE->LimitTexts();
    prepare();
    // Without its row nothing is left to edit; the engine has said why.
    if (!load()) QMetaObject::invokeMethod(this, &RowEditor::cancelClick, Qt::QueuedConnection);
}

bool RowEditor::valid()
{
    // A field that shows no value it can store is refused before any rule of
    // the window reads it.
    return !DIE->ME_NotNullTest() && FieldsHoldWhatTheyShow(*this);
}

int RowEditor::save()
{
    return DIE->OK();
}

void RowEditor::okClick()
{
    if (!valid()) return;
    beforeSave();
    const int id = save();
    if (id == 0) return; // the engine said why; what was typed stays
    idd_out = std::max(id, 0);
    Tag = 10;
    accept();
}

void RowEditor::cancelClick()
{
    idd_out = 0;
    Tag = 0;
    reject();
}
