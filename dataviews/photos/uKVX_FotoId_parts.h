#pragma once

// What the photo windows share.

#include "look/AlignLayout.h"
#include "look/controls/XiButton.h"
#include "util/ColorValue.h"

class QWidget;

namespace FotoIdWindows {

inline constexpr TColor kMaroon = 0x000080;

// A button named name, its caption's "^L" marker replaced by the phrase.
TXiButton* Button(QWidget* parent, TColorScheme scheme, int width, TAlign align, const QString& caption,
                  const char* name);

} // namespace FotoIdWindows
