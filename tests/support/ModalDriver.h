#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <set>

// Answers a window that a call under test opens and waits for: polls from the
// event loop until the window is shown, exposed and active (so that keys reach
// the control the window focuses on activation), then runs the driver on it.
//
// No test can hang on a window. A driver whose window never gets there fails
// the test; a window that blocks its caller (modal or popup) and stays open
// while no driver waits for a window (its driver finished, or it had none)
// fails the test after a few seconds; either way the open windows are closed so
// that the calls return. A driver still waiting when its test ends fails that
// test and is dropped, so that it never answers a window of a later test.
class ModalDriver : public QObject {
public:
    using Finder = std::function<QWidget*()>;
    using Driver = std::function<void(QWidget*)>;

    // Generous, for a busy machine: only a failing test waits this long.
    static constexpr int OpenTimeoutMs = 20000;
    static constexpr int UnansweredTimeoutMs = 30000;

    static void when(Finder find, Driver drive, int timeoutMs = OpenTimeoutMs)
    {
        new ModalDriver(std::move(find), std::move(drive), timeoutMs);
    }

    // The next modal window of class W (a popup menu for QMenu).
    template <class W> static void whenModal(std::function<void(W*)> drive, int timeoutMs = OpenTimeoutMs)
    {
        when([] { return qobject_cast<W*>(blockingWindow()); },
             [drive](QWidget* w) { drive(static_cast<W*>(w)); }, timeoutMs);
    }

    // The test main starts the watch for unanswered windows once the
    // application exists, and calls endOfTest when each test ends.
    static void watchUnansweredWindows() { watch() = new UnansweredWatch(qApp); }

    static void endOfTest()
    {
        for (ModalDriver* driver : std::set<ModalDriver*>(waiting())) {
            ADD_FAILURE() << "the expected window did not open";
            driver->finish();
        }
        if (watch()) watch()->restart();
    }

private:
    // Fails the test when a blocking window stays open while no driver waits.
    class UnansweredWatch : public QObject {
    public:
        explicit UnansweredWatch(QObject* parent) : QObject(parent)
        {
            restart();
            connect(&m_timer, &QTimer::timeout, this, &UnansweredWatch::check);
            m_timer.start(100);
        }

        void restart() { m_since.setRemainingTime(UnansweredTimeoutMs); }

    private:
        // Counts from the moment a window starts blocking a call: a window the
        // test shows itself (no event loop of its own runs then) never counts,
        // however long the test works between its drivers.
        void check()
        {
            QWidget* w = blockingWindow();
            const bool heldInItsLoop = QThread::currentThread()->loopLevel() > 0;
            if (!w || !waiting().empty() || !heldInItsLoop || w != m_window) {
                m_window = w;
                restart();
            } else if (m_since.hasExpired()) {
                ADD_FAILURE() << "a window stayed open that no driver answers: "
                              << blockingWindow()->metaObject()->className();
                closeBlockingWindows();
                restart();
            }
        }

        QDeadlineTimer m_since;
        QTimer m_timer;
        QPointer<QWidget> m_window;
    };

    ModalDriver(Finder find, Driver drive, int timeoutMs)
        : m_find(std::move(find)), m_drive(std::move(drive)), m_deadline(timeoutMs)
    {
        waiting().insert(this);
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start(Tick);
    }

    ~ModalDriver() override { waiting().erase(this); }

    static std::set<ModalDriver*>& waiting()
    {
        static std::set<ModalDriver*> drivers;
        return drivers;
    }

    static QPointer<UnansweredWatch>& watch()
    {
        static QPointer<UnansweredWatch> theWatch;
        return theWatch;
    }

    // The window that holds its caller in an event loop of its own.
    static QWidget* blockingWindow()
    {
        QWidget* w = QApplication::activePopupWidget();
        return w ? w : QApplication::activeModalWidget();
    }

    // Hiding ends each window's own event loop (exec) without running any of its
    // answers, which might open yet another window. The topmost goes first.
    static void closeBlockingWindows()
    {
        for (int left = 20; left > 0; --left)
            if (QWidget* w = blockingWindow(); w && w->isVisible())
                w->hide();
            else
                break;
    }

    static bool readyToDrive(const QWidget* w)
    {
        return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
               w->isActiveWindow();
    }

    void poll()
    {
        if (QWidget* w = m_find(); readyToDrive(w)) {
            const Driver drive = std::move(m_drive);
            finish();
            drive(w);
        } else if (m_deadline.hasExpired()) {
            ADD_FAILURE() << (w && w->isVisible() ? "the expected window did not become active"
                                                  : "the expected window did not open");
            finish();
            closeBlockingWindows();
        }
    }

    void finish()
    {
        m_timer.stop();
        waiting().erase(this);
        deleteLater();
    }

    static constexpr int Tick = 10;
    Finder m_find;
    Driver m_drive;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
};

// The button of a window that shows this caption, nullptr when none does.
inline QAbstractButton* ButtonCaptioned(const QWidget* w, const QString& caption)
{
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}
