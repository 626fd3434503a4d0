#pragma once

#include "look/grid/StringGrid.h"

#include <functional>

// A string grid whose cells the owner may paint over (cards, frames) and
// give hints of their own. Input is ignored while `busy` says a load runs.
class TCalendarGrid : public StringGrid {
    Q_OBJECT
public:
    explicit TCalendarGrid(QWidget* parent = nullptr);

    // Paints over cell (col, row) after its text and colour; may do nothing.
    std::function<void(QPainter& p, const QRect& cell, int col, int row)> paintOver;
    // The mini-HTML hint of a cell; empty for none.
    std::function<QString(int col, int row)> hintOf;
    // True while the owner fills the grid.
    std::function<bool()> busy;

    // Hints in this background ($BBGGRR).
    void SetHintColor(TColor color);

signals:
    void cellDoubleClicked(int col, int row, bool shift);
    void cellPressed(int col, int row);

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool isBusy() const { return busy && busy(); }
};
