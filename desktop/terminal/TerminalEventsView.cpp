/*
 * Shows the loaded events as a two-column table whose cells carry no data: the model supplies the
 * row count and the delegate paints the cards straight from the events. Model, delegate and view
 * share one reference to the same TerminalEvents, so after its contents change `reload` must run
 * for the row count to follow. `busy`, `flash` and `now` are asked at each paint, so a change in
 * their answers needs a repaint but no reload.
 */
#include "terminal/TerminalEventsView.h"

#include "WallClock.h"
#include "terminal/TerminalCard.h"
#include "terminal/TerminalEvents.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

class TerminalEventsModel : public QAbstractTableModel {
public:
    TerminalEventsModel(const TerminalEvents& events, QObject* parent)
        : QAbstractTableModel(parent), m_events(events)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(1, int(m_events.rows().size()));
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void reset()
    {
        // The reset makes the view ask for the row count again; the events must already hold the
        // new load by then.
        beginResetModel();
        endResetModel();
    }

private:
    const TerminalEvents& m_events;
};

namespace {

class CardDelegate : public QStyledItemDelegate {
public:
    // The view becomes the delegate's QObject parent and so deletes it; the cast is there because
    // a parent must be non-const.
    CardDelegate(const TerminalEventsView& view, const TerminalEvents& events)
        : QStyledItemDelegate(const_cast<TerminalEventsView*>(&view)), m_view(view), m_events(events)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto row = size_t(index.row());
        // Column 0 is a 4-pixel margin. The row is checked because an empty load still has row 0,
        // with no event behind it.
        if (index.column() != 1 || m_view.busy() || row >= m_events.rows().size()) return;
        terminal_card::Paint(*p, option.rect, m_events.rows()[row], m_view.flash(), m_view.now());
    }

private:
    const TerminalEventsView& m_view;
    const TerminalEvents& m_events;
};

} // namespace

TerminalEventsView::TerminalEventsView(const TerminalEvents& events, QWidget* parent)
    : QTableView(parent), now(&WallClockNow), m_events(events), m_model(new TerminalEventsModel(events, this))
{
    setModel(m_model);
    setItemDelegate(new CardDelegate(*this, events));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(terminal_card::Height);
    setColumnWidth(0, 4);
    setColumnWidth(1, terminal_card::Width);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TerminalEventsView::reload()
{
    m_model->reset();
}

int TerminalEventsView::eventAt(int row) const
{
    return row >= 0 && row < int(m_events.rows().size()) ? m_events.rows()[size_t(row)].ev_id : 0;
}

void TerminalEventsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The empty row gives id 0 and a click outside the rows an invalid index; neither emits the
    // signal.
    if (const int id = index.isValid() ? eventAt(index.row()) : 0) emit eventDoubleClicked(id);
    event->accept();
}
