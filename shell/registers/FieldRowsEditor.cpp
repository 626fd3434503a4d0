/*
 * Builds the common frame of a one-row editor: header label, database engine for the given table,
 * and the OK and Cancel buttons. A derived editor adds its fields by row number, then calls
 * finishLayout with the row count, which places the buttons and fixes the window size. Loading
 * goes through the same engine, DIE.
 */
#include "registers/FieldRowsEditor.h"

#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeft = 130; // fields start here; their captions stand left of them
constexpr int kFieldWidth = 360;
constexpr int kTop = 44; // under the header line
constexpr int kRowHeight = 28;

} // namespace

FieldRowsEditor::FieldRowsEditor(QWidget* parent, const QString& table) : RowEditor(parent)
{
    Label_operacja = new QLabel(this);
    Label_operacja->setObjectName(u"Label_operacja"_s);
    QFont bold = Label_operacja->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label_operacja->setFont(bold);
    Label_operacja->setGeometry(12, 10, kLeft + kFieldWidth, 24);
    DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
    DIE->tabela = table;
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, u"OK"_s);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel = KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, u"Anuluj"_s);
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    bindButtons(XiButton_ok, XiButton_cancel);
}

FieldRowsEditor::~FieldRowsEditor() = default;

TMultiEdit* FieldRowsEditor::field(int row)
{
    auto* me = new TMultiEdit(this);
    me->setGeometry(kLeft, kTop + row * kRowHeight, kFieldWidth, TMultiEdit::FieldHeight);
    return me;
}

// Pass the number of rows, not the last row's index. With 3 rows the buttons stand at y = 44 + 3 *
// 28 + 12 = 140; the width is always 130 + 360 + 20 = 510.
void FieldRowsEditor::finishLayout(int rows)
{
    const int y = kTop + rows * kRowHeight + 12;
    XiButton_cancel->move(kLeft + kFieldWidth - XiButton_cancel->width(), y);
    XiButton_ok->move(XiButton_cancel->x() - 10 - XiButton_ok->width(), y);
    setFixedSize(kLeft + kFieldWidth + 20, y + XiButton_ok->height() + 12);
}

// Mode 0 succeeds without touching the engine; otherwise a failed read is returned to the caller.
bool FieldRowsEditor::load()
{
    return mode == 0 || DIE->GetData(false);
}
