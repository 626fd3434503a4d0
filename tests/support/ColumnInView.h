#pragma once

#include "look/grid/UKXDBGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// The column of field lies whole in the grid's viewport when its window has
// this size: the user sees it without scrolling sideways. The rows are read
// first, so that a vertical scroll bar takes its room.
inline void ExpectColumnInView(QWidget& window, const QSize& size, const TKXDBGrid& grid,
                               const QString& field)
{
    window.resize(size);
    QCoreApplication::processEvents();
    const int column = grid.findColumn(field);
    ASSERT_GE(column, 0) << qPrintable(field);
    ASSERT_FALSE(grid.isColumnHidden(column)) << qPrintable(field);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_LE(grid.columnViewportPosition(column) + grid.columnWidth(column), grid.viewport()->width())
        << qPrintable(field) << " at " << size.width() << " x " << size.height();
}
