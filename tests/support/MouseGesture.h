#pragma once

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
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

// Turns the mouse wheel over the middle of w by `delta` eighths of a degree
// (120 a notch; up is positive) with the keys `modifiers` held.
inline void TurnWheel(QWidget* w, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(w->rect().center());
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}
