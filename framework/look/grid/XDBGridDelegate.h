#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

class TKXDBGrid;
struct TXDrawCell;

// Draws the data grid's cells: the colours the grid's cell painter chose, the
// column's check box or picture centred, and the grid's own lines.
class XDBGridDelegate : public QStyledItemDelegate {
public:
    explicit XDBGridDelegate(TKXDBGrid* grid);

    // The cell with the colours it is drawn in.
    TXDrawCell cell(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    static constexpr int kSortMarker = 8; // the marker's side at most
    QRect sortMarker(const QRect& section) const;

    TKXDBGrid* m_grid;
};

// The grid's titles: flat, in each column's title colour, with the grid's
// margins and the sort marker of the order field.
class XDBGridHeader : public QHeaderView {
public:
    explicit XDBGridHeader(TKXDBGrid* grid);

    QSize sizeHint() const override;
    // Where a section of this size writes its title: inside the margins,
    // left of the sort marker when the section shows one.
    QRect titleRect(const QRect& section, int logicalIndex) const;
    // The width that shows the section's title whole, the sort marker's room
    // included.
    int titleWidth(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    static constexpr int kSortMarker = 8; // the marker's side at most
    QRect sortMarker(const QRect& section) const;

    TKXDBGrid* m_grid;
};
