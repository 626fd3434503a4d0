#pragma once

#include <QHash>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace forms {

// The values a number column of an editable grid takes, and the decimals its
// editor offers (0: whole numbers).
struct NumberColumn {
    double least = 0;
    double most = 0;
    int decimals = 0;
};

// Spin editors for the number columns of a grid that store only what the user
// typed. An editor opens on the cell's own value, neither held to the
// column's range nor rounded to its decimals; a cell whose editor closes
// showing what it opened with keeps its value; a typed text that is no
// number, a fraction in a column of whole numbers and a value outside the
// column's range are refused with the column named (by its header) and the
// cell keeps its value. Other columns get the usual editors.
class NumberCells : public QStyledItemDelegate {
public:
    explicit NumberCells(QAbstractItemView* view);

    void setColumn(int column, const NumberColumn& rules);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
    QHash<int, NumberColumn> m_columns;
};

} // namespace forms
