#pragma once

#include "util/ColorValue.h"

#include <QColor>
#include <QString>
#include <optional>

// The class library's system colours: $FF000000 and the system colour's index.
// They stand for a colour of the desktop's palette, resolved where drawn.
inline constexpr TColor clBtnFace = TColor(0xFF00000Fu);

// A colour as the class library writes it: its constant name when it has one
// (clRed, clBtnFace, clNone), else "$" and eight hexadecimal digits.
QString ColorToString(TColor c);

// A colour constant name (any letter case) or a number: decimal, or hexadecimal
// after "$" or "0x". Nothing for any other text.
std::optional<TColor> StringToColor(const QString& text);

// The colour to draw: system colours from the application's palette, plain
// $BBGGRR values as they are; invalid for clNone and anything else.
QColor ResolveColor(TColor c);
