#pragma once

#include "look/controls/XiButton.h"

#include <QString>

class Panel;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The right side of a register with buttons of its own: the list on top, the
// row of buttons under it, then whatever the window adds to layout. Built on
// host (the register's PanelR), which owns it all.
struct ListOverButtons {
    QWidget* side;
    QVBoxLayout* layout;
    Panel* list; // "Panel_dv"
    QHBoxLayout* buttons;

    explicit ListOverButtons(QWidget* host);
    // A button at the end of the row, captioned by a phrase marker.
    TXiButton* add(const QString& caption, int tag, TColorScheme scheme, int width, int height,
                   const QString& name) const;
};
