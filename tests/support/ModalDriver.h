#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Answers a window that a call under test opens and waits for: polls from the
// event loop until the window shows, then runs the driver on it. A window that
// never shows is a test failure, and whatever modal window is then open is
// closed so that the call returns instead of hanging the test.
class ModalDriver : public QObject {
public:
    using Finder = std::function<QWidget*()>;
    using Driver = std::function<void(QWidget*)>;

    static void when(Finder find, Driver drive, int timeoutMs = 5000)
    {
        new ModalDriver(std::move(find), std::move(drive), timeoutMs);
    }

    // The next modal window of class W (a popup menu for QMenu).
    template <class W> static void whenModal(std::function<void(W*)> drive, int timeoutMs = 5000)
    {
        when(
            [] {
                QWidget* w = QApplication::activePopupWidget();
                if (!w) w = QApplication::activeModalWidget();
                return qobject_cast<W*>(w);
            },
            [drive](QWidget* w) { drive(static_cast<W*>(w)); }, timeoutMs);
    }

private:
    ModalDriver(Finder find, Driver drive, int timeoutMs)
        : m_find(std::move(find)), m_drive(std::move(drive)), m_left(timeoutMs / Tick)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start(Tick);
    }

    void poll()
    {
        if (QWidget* w = m_find(); w && w->isVisible()) {
            m_timer.stop();
            m_drive(w);
            deleteLater();
        } else if (--m_left <= 0) {
            m_timer.stop();
            ADD_FAILURE() << "the expected window did not open";
            if (QWidget* open = QApplication::activePopupWidget()) open->close();
            if (QWidget* open = QApplication::activeModalWidget()) open->close();
            deleteLater();
        }
    }

    static constexpr int Tick = 10;
    Finder m_find;
    Driver m_drive;
    int m_left;
    QTimer m_timer;
};

// The button of a window that shows this caption, nullptr when none does.
inline QAbstractButton* ButtonCaptioned(const QWidget* w, const QString& caption)
{
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}
