/*
 * Lays a second table view over the top of a grid to keep its first rows in sight once the grid
 * has scrolled. follow copies row heights, column widths, spans, look and horizontal position from
 * the grid, then places or hides this view. The grid's scroll bars, its row header and the
 * resizing of its viewport call follow again. Mouse clicks stop here, while the wheel is passed on
 * to the grid.
 */
#include "look/grid/FrozenRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

FrozenRows::FrozenRows(QTableView* grid) : QTableView(grid->viewport()), m_grid(grid)
{
    // Model and delegate are taken over once, here; follow counts rows in the grid's model, so
    // both views must hold the same one.
    setModel(grid->model());
    setItemDelegate(grid->itemDelegate());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Lifts the headers' minimum section size, so that very narrow columns and low rows can be
    // copied exactly.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    hide();
    // Scrolling the grid moves its viewport's children along: each scroll
    // puts this view back at the top.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) { setColumnWidth(col, width); });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        if (row < m_fixedRows) {
            setRowHeight(row, height);
            follow();
        }
    });
    grid->viewport()->installEventFilter(this);
}

void FrozenRows::follow(int fixedRows)
{
    // Stored as asked for, not cut to the row count: with 3 fixed rows and 2 in the model, a third
    // one counts at the next call once it exists.
    m_fixedRows = fixedRows;
    const int rows = std::min(fixedRows, m_grid->model()->rowCount());
    // Only while the fixed rows are out of sight: at the top the grid shows
    // them itself, with everything a click on them may do.
    if (rows <= 0 || m_grid->verticalScrollBar()->value() == 0) {
        hide();
        return;
    }
    int height = 0;
    for (int r = 0; r < rows; ++r) {
        setRowHeight(r, m_grid->rowHeight(r));
        height += m_grid->rowHeight(r);
    }
    const int cols = m_grid->model()->columnCount();
    // Old spans must go before the grid's are copied. A row span is cut at the last fixed row: 3
    // rows from row 0 with 2 fixed become min(3, 2 - 0) = 2.
    clearSpans();
    for (int c = 0; c < cols; ++c) {
        setColumnWidth(c, m_grid->columnWidth(c));
        for (int r = 0; r < rows; ++r)
            if (m_grid->rowSpan(r, c) > 1 || m_grid->columnSpan(r, c) > 1)
                setSpan(r, c, std::min(m_grid->rowSpan(r, c), rows - r), m_grid->columnSpan(r, c));
    }
    setShowGrid(m_grid->showGrid());
    setGridStyle(m_grid->gridStyle());
    setPalette(m_grid->palette());
    const QWidget* port = m_grid->viewport();
    setGeometry(0, 0, port->width(), std::min(height, port->height()));
    // The range goes first, as a scroll bar clamps its value to the range it has. The bar is
    // hidden but still moves the columns.
    horizontalScrollBar()->setRange(m_grid->horizontalScrollBar()->minimum(),
                                    m_grid->horizontalScrollBar()->maximum());
    horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->value());
    verticalScrollBar()->setValue(0);
    show();
    raise();
}

bool FrozenRows::eventFilter(QObject* watched, QEvent* event)
{
    // Resizing the viewport sends no scroll signal of its own, so the width is brought up to date
    // from here.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) follow();
    return QTableView::eventFilter(watched, event);
}

void FrozenRows::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would pass to the parent, the grid's viewport, and act on the row scrolled
    // behind this view.
    event->accept();
}

void FrozenRows::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void FrozenRows::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void FrozenRows::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the grid below, as it does over any of its rows.
    QCoreApplication::sendEvent(m_grid->viewport(), event);
}
