#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

// The session's requests to end the program (SIGTERM, SIGINT, SIGHUP) reach the
// event loop as terminationRequested, so that the main window's closing work runs.
//
// No thread is ever interrupted by them: they are held back in every thread and
// read from a signalfd. Handled on the main thread, a signal breaks into its wait
// for events and leaves errno at EINTR; the database engine, called next on that
// thread to close the attachments, tests errno even after a call that succeeded
// while it opens its shared files, and so loops for ever.
class QuitOnTermSignal : public QObject {
    Q_OBJECT
public:
    // Holds the signals back in the calling thread and in every thread started
    // from it; a program started through fork (QProcess::startDetached) gets them
    // back. Call first in main, before any thread exists.
    static void HoldBack();

    explicit QuitOnTermSignal(QObject* parent = nullptr);
    ~QuitOnTermSignal() override;

signals:
    void terminationRequested();

private:
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
