/*
 * Scrolls the work table by whole rows and gives rows their height as they come into sight. Each
 * change of the vertical scroll bar, by wheel or otherwise, leads to fitRowsInView(), so rows out
 * of sight cost no text layout.
 */
#include "WorkTableView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

WorkTableView::WorkTableView(QWidget* parent) : QTableView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    verticalHeader()->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WorkTableView::fitRowsInView);
}

void WorkTableView::fitRowsInView()
{
    if (!model() || model()->rowCount() == 0) return;
    const int first = std::max(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    // No row lies at the lower edge when the rows end above it; the last row then closes the
    // range.
    if (last < 0) last = model()->rowCount() - 1;
    for (int row = first; row <= last; ++row)
        setRowHeight(row, sizeHintForRow(row));
}

void WorkTableView::wheelEvent(QWheelEvent* event)
{
    // A delta of 240 gives 2 notches and moves two rows up; less than 120 gives 0 and is left to
    // Qt's own handling.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0) return QTableView::wheelEvent(event);
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches);
    event->accept();
}

void WorkTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit cellDoubleClicked(index.column(), index.row(), event->modifiers().testFlag(Qt::ShiftModifier));
    event->accept();
}
