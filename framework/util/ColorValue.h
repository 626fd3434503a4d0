#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are stored in files and columns as Windows colour values: $BBGGRR
// (red in the lowest byte). They become QColor only where they are drawn.
using TColor = qint32;

inline constexpr TColor clNone = 0x1FFFFFFF; // "no colour"
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr int GetRValue(TColor c)
{
    return c & 0xFF;
}
constexpr int GetGValue(TColor c)
{
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c)
{
    return (c >> 16) & 0xFF;
}
constexpr TColor RGBToColor(int r, int g, int b)
{
    return TColor(r | (g << 8) | (b << 16));
}

// clNone (and any value that is not a plain $BBGGRR) gives an invalid QColor.
QColor ToQColor(TColor c);
// An invalid QColor gives clNone; alpha is dropped.
TColor FromQColor(const QColor& c);
