#pragma once

#include "ShiftStateFile.h"

#include <QTime>
#include <array>
#include <functional>
#include <memory>

class StringGrid;

// Start hours of shifts 1..3; with only2z there are two shifts and bz3 only
// bounds the second one's clock stop.
struct tzrset {
    quint8 bz1 = 0;
    quint8 bz2 = 0;
    quint8 bz3 = 0;
    bool only2z = false;

    // 1 <= bz1 < bz2 < bz3 <= 23: the hours the table is built from.
    bool valid() const { return 1 <= bz1 && bz1 < bz2 && bz2 < bz3 && bz3 <= 23; }
};

// The shift calendar whose start hours its user sets: the hour-to-shift table,
// the current shift with its start and stop, shift and month changes (kept in
// the state file the fixed calendar shares) and the table shown in a grid.
class TKMES_ZR {
public:
    bool flag_shift_change = false;
    bool flag_mc_change = false;
    TDateTime dtbase;
    TDateTime zmiana_start;
    TDateTime zmiana_stop;
    QTime z1_start, z2_start, z3_start, z1_stop, z2_stop, z3_stop;
    quint8 zmiana = 0;
    // Row 0 the shift of each hour; row n holds n in the hours of shift n.
    std::array<std::array<quint8, 25>, 4> ztable{};
    TShiftState state;
    QString stateFile = DefaultShiftStatePath();
    std::function<TDateTime()> clock = &TDateTime::now;

    const tzrset& s() const { return m_s; }
    // Refuses (false, nothing changed) start hours the table cannot be built from.
    bool SetS(const tzrset& value);

    void CalculateZtable();
    int jestZmiana();
    int bylaZmiana();
    int IleZmian() const { return m_s.only2z ? 2 : 3; }
    // The hours of the current shift (jestZmiana); 0 before the table is built.
    int ileGodzin();
    int jest_mc() const;
    void TimeTest(TDateTime dt);
    qint32 SekundOdPoczatkuZmiany() const;
    void StyleGrid(StringGrid* sg) const;
    void UpdateGrid(StringGrid* sg) const;
    void zdysku();
    bool nadysk();

private:
    TDateTime at(const QDate& day, int hour) const;

    tzrset m_s;
};

extern std::unique_ptr<TKMES_ZR> KMES_ZRX;
