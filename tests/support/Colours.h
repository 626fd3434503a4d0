#pragma once

#include "util/ColorValue.h"

// Colours the tests expect, written as the user picks them.
constexpr TColor Red = RGBToColor(255, 0, 0);
constexpr TColor Blue = RGBToColor(0, 0, 255);
constexpr TColor Grey = RGBToColor(128, 128, 128);
