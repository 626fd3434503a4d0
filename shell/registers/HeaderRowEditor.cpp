/*
 * Lays out a one-row editor of a given width under a header panel instead of the base class's
 * label. Derived editors place fields by coordinates or by row, then close the layout with
 * finishWithMemoPage or finishAt, which position the inherited buttons and fix the size. The
 * header's content is filled in separately by showHeader or showOwnHeader, and loadWith reads the
 * row through the inherited engine with the editor's own query.
 */
#include "registers/HeaderRowEditor.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMargin = 12;
constexpr int kFieldsTop = 54;
constexpr int kRowHeight = 28;

} // namespace

HeaderRowEditor::HeaderRowEditor(QWidget* parent, const QString& table, int width)
    : FieldRowsEditor(parent, table), m_width(width)
{
    // The header carries the mode line here.
    Label_operacja->hide();
    Panel_header = new Panel(this);
    Panel_header->setObjectName(u"Panel_header"_s);
    Panel_header->setGeometry(0, 0, width, 42);
}

HeaderRowEditor::~HeaderRowEditor() = default;

TMultiEdit* HeaderRowEditor::fieldAt(int x, int y, int width, TMultiEditTyp kind)
{
    auto* me = new TMultiEdit(this);
    me->setGeometry(x, y, width, TMultiEdit::FieldHeight);
    if (kind != meString) me->changemode(kind);
    return me;
}

TMultiEdit* HeaderRowEditor::fieldInRow(const QString& name, int row, int x, int width, TMultiEditTyp kind)
{
    TMultiEdit* me = fieldAt(x, rowTop(row), width, kind);
    me->setObjectName(name);
    return me;
}

// Rows count from 0, so row 3 starts at 54 + 3 * 28 = 138. Passing the number of rows gives the
// first free position below them, which finishWithMemoPage relies on.
int HeaderRowEditor::rowTop(int row)
{
    return kFieldsTop + row * kRowHeight;
}

QPlainTextEdit* HeaderRowEditor::finishWithMemoPage(int rows, int height, const QString& name,
                                                    const QString& caption, const QString& column)
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl"_s);
    const int top = rowTop(rows);
    pages->setGeometry(kMargin, top, m_width - 2 * kMargin, height);
    // Created without a parent because addTab hands it to the tab widget, which then owns it.
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    // A refusal names the memo by its tab.
    memo->setAccessibleName(slangf(caption));
    pages->addTab(memo, slangf(caption));
    DIE->AddADVMemoBlob(memo, column);
    finishAt(top + height);
    return memo;
}

// Used in place of finishLayout, whose positions come from the base class's fixed field width
// rather than m_width.
void HeaderRowEditor::finishAt(int bottom)
{
    const int y = bottom + kMargin;
    XiButton_cancel->move(m_width - kMargin - XiButton_cancel->width(), y);
    XiButton_ok->move(XiButton_cancel->x() - 10 - XiButton_ok->width(), y);
    setFixedSize(m_width, y + XiButton_ok->height() + kMargin);
}

void HeaderRowEditor::showHeader(const QString& caption, const QString& header, const QString& description,
                                 const QPixmap& picture)
{
    TsForm::EditHeader(this, Panel_header, quint8(mode), caption, header, description, picture);
    showHeaderControls();
}

void HeaderRowEditor::showOwnHeader(const QString& caption, const QString& line, const QString& description)
{
    // A mode past clone has no word of its own.
    constexpr quint8 kNoModeWord = 3;
    TsForm::EditHeader(this, Panel_header, kNoModeWord, caption, line, description);
    showHeaderControls();
}

void HeaderRowEditor::showHeaderControls()
{
    // Made while the window is being shown: they show themselves.
    for (QWidget* w : Panel_header->findChildren<QWidget*>())
        w->show();
}

// The query fills the engine's dataset first and GetData(true) then works from it; if the select
// fails, GetData is not called and the result is false.
bool HeaderRowEditor::loadWith(const QString& sql)
{
    if (mode == 0) return true;
    return myFib->SelectSQL(*DIE->DS, sql, {idd}) && DIE->GetData(true);
}
