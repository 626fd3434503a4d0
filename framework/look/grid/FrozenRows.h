#pragma once

#include <QTableView>

// The fixed rows of a grid kept in sight while the rows below them scroll: a
// view of the same cells laid over the top of the grid's viewport, shown only
// once the fixed rows have scrolled out of it. It follows the grid's columns,
// its sideways scrolling and the heights of the fixed rows; a click on it does
// nothing, as on a fixed cell.
class FrozenRows : public QTableView {
public:
    explicit FrozenRows(QTableView* grid);

    // Shows or hides itself and takes the grid's place and look; called when
    // the number of fixed rows changed.
    void follow(int fixedRows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void follow() { follow(m_fixedRows); }

    QTableView* m_grid;
    int m_fixedRows = 0;
};
