#pragma once

#include <QFont>
#include <QString>

// The family the program's windows and printouts are set in. Named rather
// than left to the machine's font matching (whatever "Sans Serif" or "Arial"
// resolves to there), so that a window or page lays out and breaks alike on
// every machine: fonts-dejavu-core provides it with every Polish letter, and
// scripts/setup installs it.
QString HouseFontFamily();
// Its fixed-pitch fellow, where the design names Courier New.
QString HouseMonoFontFamily();

// The size Qt gives windows by default, in points.
inline constexpr int HouseFontPoints = 9;

// The fixed-pitch font of memos that show files, scripts and logs.
QFont HouseMonoFont(int points = HouseFontPoints);

// The windows' font: the house family at the size Qt gives windows by default.
// Before any window is shown.
void ApplyHouseFont();
