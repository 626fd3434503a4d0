#pragma once

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

// A window that closes between a press and its release (a double-click that
// confirms, say) leaves the application believing the button is still held,
// and later mouse moves then go to no one. This lets go of every held button
// over a window of its own, so that the next gesture starts clean.
inline void LetGoOfHeldButtons()
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
    QWidget spot;
    spot.resize(20, 20);
    spot.show();
    if (!QTest::qWaitForWindowExposed(&spot)) return;
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (QGuiApplication::mouseButtons() & b) QTest::mouseRelease(spot.windowHandle(), b, {}, {10, 10});
}
