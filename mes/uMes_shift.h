#pragma once

#include "ShiftStateFile.h"

#include <QString>
#include <array>
#include <memory>

struct TShiftDef {
    std::array<qint32, 4> hstart{}; // start hour of shifts 1..3
    bool only2z = false;
    quint8 ile_zmian = 0;
    quint8 ile_godzin = 0;
    std::array<quint8, 25> ztable{}; // shift of each hour
};

// The fixed shift calendar: three built-in definitions (0: 6/14/22,
// 1: 7/15/23, 2: two twelve-hour shifts from 6 and 18). It tells the shift of
// a moment, the bounds of shifts, days and months, and notices shift and month
// changes, keeping the last seen ones in the shared state file.
class TMes_shift {
public:
    TDateTime dtbase;
    TShiftDef def;
    bool flag_shift_change = false;
    bool flag_mc_change = false;
    quint8 def_nr = 0;
    TShiftState state; // old_shift, old_mc and the two change stamps
    QString stateFile = DefaultShiftStatePath();

    // 0..2 fill the definition; any number is stored in def_nr.
    void SetDef(quint8 nr);
    QString shift_info(quint8 nr) const;
    int shift_at_dt(TDateTime dt) const;
    int is_shift() const;
    int is_mc() const;
    // A shift number the definition does not have, or an invalid date, gives 0.
    TDateTime shift_start_dt(int r, int m, int d, int nr, bool correct) const;
    TDateTime shift_stop_dt(int r, int m, int d, int nr, bool correct) const;
    TDateTime day_start_dt(int r, int m, int d) const;
    TDateTime day_stop_dt(int r, int m, int d) const;
    TDateTime mc_start(int r, int m) const;
    TDateTime mc_stop(int r, int m) const;
    int prev_shift() const;
    // Start and stop of the shift before the current one, which ended when
    // the current one started; 0 without a definition.
    TDateTime prev_dt_start() const;
    TDateTime prev_dt_stop() const;
    // The night shift seen after midnight started the day before.
    TDateTime ShiftStartTime() const;
    qint32 SecFromShiftStart() const;
    void TimeTest(TDateTime dt);
    void zdysku();
    bool nadysk();

private:
    int nightShift() const { return def.only2z ? 2 : 3; }
};

extern std::unique_ptr<TMes_shift> mes_shift;
