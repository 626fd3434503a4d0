/*
 * Gives QTableWidget grids a common layout and cell access by (column, row), turning the order
 * round for Qt's (row, column) calls. Prepare puts an item into each cell first; the later setters
 * skip a cell without an item and the readers give an empty result for it, so a grid has to be
 * prepared before texts, colours or ticks can be set. Row 0 and column 0 act as the header, which
 * is why SwapRows and Renumber start at 1. TpmCellEditDelegate colours a cell through SetColor
 * while its editor is open and refits the row afterwards.
 */
#include "card/uTPM_CardGrid.h"

#include "core/uKVX_CORE.h"
#include "tool/uTPM_tool.h"
#include "util/ColorNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace TpmGrid {

// Calling this again drops earlier texts, colours and ticks, because clear() removes the old items
// and the loops set new ones. New cells can be selected but not edited until SetEditable adds that
// flag.
void Prepare(QTableWidget* sg, int rows, int cols, int rowHeight)
{
    sg->clear();
    sg->setRowCount(rows);
    sg->setColumnCount(cols);
    sg->horizontalHeader()->hide();
    sg->verticalHeader()->hide();
    // With a minimum of 0 the hidden headers put no lower limit of their own on sections, so very
    // narrow columns and low rows are possible.
    sg->horizontalHeader()->setMinimumSectionSize(0);
    sg->verticalHeader()->setMinimumSectionSize(0);
    sg->verticalHeader()->setDefaultSectionSize(rowHeight);
    sg->setWordWrap(true);
    for (int r = 0; r < rows; ++r) {
        sg->setRowHeight(r, rowHeight);
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (r == 0 || c == 0) item->setBackground(ResolveColor(clBtnFace));
            sg->setItem(r, c, item);
        }
    }
}

QTableWidgetItem* Item(QTableWidget* sg, int col, int row)
{
    return sg->item(row, col);
}

QString Cell(const QTableWidget* sg, int col, int row)
{
    const QTableWidgetItem* item = sg->item(row, col);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget* sg, int col, int row, const QString& text)
{
    if (QTableWidgetItem* item = sg->item(row, col)) item->setText(text);
}

void SetColor(QTableWidget* sg, int col, int row, TColor color)
{
    if (QTableWidgetItem* item = sg->item(row, col)) item->setBackground(ToQColor(color));
}

// A cell whose background was not set has a NoBrush brush, whose colour means nothing; it reads as
// clNone, as does a cell without an item.
TColor Color(const QTableWidget* sg, int col, int row)
{
    const QTableWidgetItem* item = sg->item(row, col);
    if (!item || item->background().style() == Qt::NoBrush) return clNone;
    return FromQColor(item->background().color());
}

void SetCol(QTableWidget* sg, int col, int width, const QString& caption)
{
    sg->setColumnWidth(col, width);
    SetCell(sg, col, 0, slangf(caption));
}

void SetEditable(QTableWidget* sg, int col, int row, bool editable)
{
    if (QTableWidgetItem* item = sg->item(row, col))
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

void SetCheck(QTableWidget* sg, int col, int row, bool checked)
{
    if (QTableWidgetItem* item = sg->item(row, col)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// An item without a tick box reads as unticked here; HasCheck tells the two cases apart by the
// flag that SetCheck adds.
bool Checked(const QTableWidget* sg, int col, int row)
{
    const QTableWidgetItem* item = sg->item(row, col);
    return item && item->checkState() == Qt::Checked;
}

bool HasCheck(const QTableWidget* sg, int col, int row)
{
    const QTableWidgetItem* item = sg->item(row, col);
    return item && (item->flags() & Qt::ItemIsUserCheckable);
}

void AddButton(QTableWidget* sg, int col, int row, const QString& caption, int w, int h,
               std::function<void()> clicked)
{
    auto* holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->addStretch();
    auto* button = new QPushButton(caption, holder);
    button->setFixedSize(w, h);
    layout->addWidget(button);
    // The holder widget, not the row number given at creation, identifies the button's row. The
    // row is made current before clicked runs, so the callback can work on the grid's current row;
    // an empty callback leaves just the selection.
    QObject::connect(button, &QPushButton::clicked, sg, [sg, holder, col, clicked = std::move(clicked)] {
        // The button moves with its row's contents, so its row is where it is now.
        for (int r = 0; r < sg->rowCount(); ++r)
            if (sg->cellWidget(r, col) == holder) sg->setCurrentCell(r, col);
        if (clicked) clicked();
    });
    // The table takes ownership of the holder, and the layout and button go with it.
    sg->setCellWidget(row, col, holder);
}

void SwapRows(QTableWidget* sg, int r1, int r2)
{
    // takeItem hands the item over to this code and leaves the cell empty. Both items have to be
    // out before setItem, which deletes an item still sitting in the target cell. Row heights are
    // not exchanged, and column 0 keeps its numbers.
    for (int c = 1; c < sg->columnCount(); ++c) {
        QTableWidgetItem* a = sg->takeItem(r1, c);
        QTableWidgetItem* b = sg->takeItem(r2, c);
        sg->setItem(r1, c, b);
        sg->setItem(r2, c, a);
    }
}

void Renumber(QTableWidget* sg)
{
    for (int r = 1; r < sg->rowCount(); ++r)
        SetCell(sg, 0, r, QString::number(r));
}

} // namespace TpmGrid

// The grid is also the parent and so deletes the delegate; setting a delegate on a view does not
// pass ownership.
TpmCellEditDelegate::TpmCellEditDelegate(QTableWidget* grid, int minHeight)
    : QStyledItemDelegate(grid), m_grid(grid), m_minHeight(minHeight)
{
}

QWidget* TpmCellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    TpmGrid::SetColor(m_grid, index.column(), index.row(), CreateTpmTool().color_goedit);
    auto* editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    return editor;
}

// The cast relies on createEditor having made a QPlainTextEdit; a different editor type there
// means changing this method and setModelData too.
void TpmCellEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
}

void TpmCellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
}

// Runs after a cancelled edit as well as a stored one, so the cell gets its editable colour back
// either way.
void TpmCellEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::destroyEditor(editor, index);
    TpmGrid::SetColor(m_grid, index.column(), index.row(), CreateTpmTool().color_editable);
    m_grid->resizeRowToContents(index.row());
    // With a minimum of 70, a text that needs 40 pixels gets a row of 70, while one that needs 120
    // keeps 120.
    if (m_grid->rowHeight(index.row()) < m_minHeight) m_grid->setRowHeight(index.row(), m_minHeight);
}
