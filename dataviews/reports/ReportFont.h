#pragma once

#include "look/HouseFont.h"

#include <QFont>

// The body text of a printout, in pixels at 96 per inch; a layout sets other
// sizes for its titles.
inline constexpr int ReportFontPx = 11;

// The printouts' font: the house family (named, so that a page reads and
// breaks alike on every machine) at a size in pixels.
inline QFont ReportFont(int pixelSize = ReportFontPx, bool bold = false)
{
    QFont font(HouseFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
