#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Bounds moved into the available area of a screen (the screen less its
// panels), and shrunk where larger than it, so that a window at them shows whole.
QRect FitWithin(const QRect& bounds, const QRect& available);
// FitWithin the available area of the screen the bounds open on: the one
// holding their centre, else the window's own.
QRect FitOnScreen(const QWidget* w, const QRect& bounds);

// Where a window was and how it was shown, kept in the window's section of the
// per-user settings file as every window of the program keeps it: "FormSize"
// the normal (restored) bounds as "left,top,right,bottom" and "FormState"
// 0 normal, 1 minimised, 2 maximised. With an empty section, or before the
// start pass has opened the file, nothing is read or written.
void SaveWindowPlacement(const QWidget* w, const QString& section);
// Puts the window back at its stored bounds (its own bounds when none are stored
// as four integers), maximised when it was. With one monitor left and the bounds
// beyond its width (the window was on a monitor that is gone) it opens at 1, 1.
// The bounds are fitted to the screen the window opens on: a window stored on a
// larger screen, or larger than this one, still shows whole.
void LoadWindowPlacement(QWidget* w, const QString& section);
