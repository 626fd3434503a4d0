#pragma once

// Helpers shared by the list view's units.

#include "util/ColorValue.h"

#include <QPalette>
#include <QWidget>

class IniFile;

namespace dataview {

inline void paint(QWidget* w, QPalette::ColorRole role, TColor c)
{
    QPalette p = w->palette();
    p.setColor(role, ToQColor(c));
    w->setPalette(p);
}

// A panel's own background.
inline void fill(QWidget* w, TColor c)
{
    w->setAutoFillBackground(true);
    paint(w, QPalette::Window, c);
}

// The per-user local settings file; nullptr before the start pass made it.
IniFile* settings();

} // namespace dataview
