#pragma once

#include "util/ColorValue.h"

#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QTableWidget;
class QTableWidgetItem;

// What the three card grids share: cells addressed (column, row) as in the
// rest of the program, multi-line editing with the editing colours, cell
// buttons and tick boxes.
namespace TpmGrid {

// rows x cols with one fixed row and column (shown as header cells).
void Prepare(QTableWidget* sg, int rows, int cols, int rowHeight);
QTableWidgetItem* Item(QTableWidget* sg, int col, int row);
QString Cell(const QTableWidget* sg, int col, int row);
void SetCell(QTableWidget* sg, int col, int row, const QString& text);
void SetColor(QTableWidget* sg, int col, int row, TColor color);
TColor Color(const QTableWidget* sg, int col, int row);
// Header cell of column col and its width; "^L" markers become phrases.
void SetCol(QTableWidget* sg, int col, int width, const QString& caption);
void SetEditable(QTableWidget* sg, int col, int row, bool editable);
// A tick box in the cell; its state.
void SetCheck(QTableWidget* sg, int col, int row, bool checked);
bool Checked(const QTableWidget* sg, int col, int row);
bool HasCheck(const QTableWidget* sg, int col, int row);
// A push button of w x h at the right of the cell; a click selects the row
// and calls clicked.
void AddButton(QTableWidget* sg, int col, int row, const QString& caption, int w, int h,
               std::function<void()> clicked);
// Swaps the contents of two rows below the header, buttons left in place.
void SwapRows(QTableWidget* sg, int r1, int r2);
// Column 0 shows each row's number.
void Renumber(QTableWidget* sg);

} // namespace TpmGrid

// Multi-line cell editor (Enter breaks the line) that colours the cell
// color_goedit while it is open and color_editable when it closes, and fits
// the row's height to its text, not below minHeight.
class TpmCellEditDelegate : public QStyledItemDelegate {
public:
    TpmCellEditDelegate(QTableWidget* grid, int minHeight);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    QTableWidget* m_grid;
    int m_minHeight;
};
