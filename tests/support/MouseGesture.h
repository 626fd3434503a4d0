#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// Presses a button at `from` (in w's coordinates), moves the mouse by `by` and
// releases it there, through w's window as a real mouse would. Positions are
// kept on the screen, so a window that moves meanwhile sees the mouse where it is.
inline void DragWithMouse(QWidget* w, QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* window = w->window()->windowHandle();
    const QPoint start = w->mapToGlobal(from);
    QTest::mousePress(window, button, {}, window->mapFromGlobal(start));
    QTest::mouseMove(window, window->mapFromGlobal(start + by));
    QTest::mouseRelease(window, button, {}, window->mapFromGlobal(start + by));
}
