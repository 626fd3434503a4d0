#pragma once

#include <QTableView>

// The work table's view: a wheel notch scrolls one object, and a double
// click tells which cell and whether Shift was held.
class WorkTableView : public QTableView {
    Q_OBJECT
public:
    explicit WorkTableView(QWidget* parent = nullptr);

    // Rows in sight take the height their texts need; the others keep theirs
    // until they are scrolled into sight.
    void fitRowsInView();

signals:
    void cellDoubleClicked(int column, int row, bool shift);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
