#pragma once

#include "util/DateTimeValue.h"

#include <QString>
#include <QtGlobal>

// The last seen shift and month of the production-data link, kept in
// "data_pkzr.dat" (section [ZR]: chm, chz as "yyyymmddhhnn", oldmc as 1..12,
// oldzm). The add-on's station programs read the same file, and both shift
// calendars write the same keys: the last writer wins.
struct TShiftState {
    TDateTime change_mc;
    TDateTime change_shift;
    qint32 old_mc = 0;
    qint32 old_shift = 0;
};

// The file in the executable's folder, where the add-on's programs look for
// it, when that folder is writable; else in the program's user folder.
QString DefaultShiftStatePath();

// A missing file, section or key reads as 0; so does an empty or malformed code.
TShiftState LoadShiftState(const QString& path);
// Writes the four keys, the file replaced whole or not at all; false when it
// cannot be written.
bool SaveShiftState(const QString& path, const TShiftState& state);
