/*
 * Converts stored colour values to QColor and back; system colours, negative as TColor, come out
 * invalid.
 */
#include "util/ColorValue.h"

QColor ToQColor(TColor c)
{
    if (c < 0 || c > 0xFFFFFF) return QColor();
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& c)
{
    if (!c.isValid()) return clNone;
    const QColor rgb = c.toRgb();
    return RGBToColor(rgb.red(), rgb.green(), rgb.blue());
}
