#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop in order when the session asks the program to end
// (SIGTERM, SIGINT), so that the main window's closing work still runs.
class QuitOnTermSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnTermSignal(QObject* parent = nullptr);
    ~QuitOnTermSignal() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};
