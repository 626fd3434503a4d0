#pragma once

#include <QDateTime>
#include <QTableView>
#include <functional>

class TerminalEvents;
class TerminalEventsModel;

// The terminal's events grid: one 60-pixel card per open event, painted from
// the loaded events; an empty load keeps one empty row. While `busy` says the
// events are being read, no card is painted.
class TerminalEventsView : public QTableView {
    Q_OBJECT
public:
    explicit TerminalEventsView(const TerminalEvents& events, QWidget* parent = nullptr);

    // The rows follow the events after a load.
    void reload();
    // The event of the card in `row`, 0 for the empty row.
    int eventAt(int row) const;

    std::function<bool()> busy = [] { return false; };
    std::function<bool()> flash = [] { return true; };
    std::function<QDateTime()> now;

signals:
    void eventDoubleClicked(int eventId);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const TerminalEvents& m_events;
    TerminalEventsModel* m_model;
};
