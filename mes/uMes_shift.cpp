/*
 * Works out which shift an instant falls in and when shifts, days and months begin and end. SetDef
 * fills the definition that the calculations read, and TimeTest sets dtbase, the instant behind
 * is_shift, ShiftStartTime and the prev_ methods. TimeTest also compares shift and month with the
 * stored state, raises a flag on a change and saves. Loading with zdysku before the first TimeTest
 * lets a change since the last save be noticed.
 */
#include "uMes_shift.h"

#include "util/uKVXL.h"

std::unique_ptr<TMes_shift> mes_shift;

namespace {

// Two minutes either side of a corrected shift, as the add-on reckons them.
constexpr double kShiftCorrection = 0.00138888948;
// A day's stop lies just past its end, as the add-on's reports expect.
constexpr double kDayLength = 1.0000004256;
// Times are counted in days, so 6 hours add 0.25.
constexpr double kHour = 1.0 / 24.0;

// The pairs must rise by hour and begin at 0, or the hours before the first pair get no shift.
// With {6, 1}, {14, 2}, hours 6 to 13 belong to shift 1. The last pair runs to index 24, so ztable
// needs 25 entries.
TShiftDef definition(std::array<qint32, 4> hstart, bool only2z, quint8 hours,
                     std::initializer_list<std::pair<int, quint8>> fromHour)
{
    TShiftDef d;
    d.hstart = hstart;
    d.only2z = only2z;
    d.ile_zmian = only2z ? 2 : 3;
    d.ile_godzin = hours;
    // Each pair gives the shift from its hour up to the next pair's hour.
    const auto* it = fromHour.begin();
    for (; it != fromHour.end(); ++it) {
        const int last = (it + 1 != fromHour.end()) ? (it + 1)->first - 1 : 24;
        for (int h = it->first; h <= last; ++h)
            d.ztable[size_t(h)] = it->second;
    }
    return d;
}

TDateTime dateOf(int r, int m, int d)
{
    const QDate date(r, m, d);
    return date.isValid() ? TDateTime::fromQDate(date) : TDateTime();
}

} // namespace

void TMes_shift::SetDef(quint8 nr)
{
    def_nr = nr;
    switch (nr) {
    case 0:
        // Start hours are indexed by shift number, so entry 0 is a filler. Shift 3 spans midnight
        // and therefore appears twice in the hour list.
        def = definition({0, 6, 14, 22}, false, 8, {{0, 3}, {6, 1}, {14, 2}, {22, 3}});
        def.ztable[24] = 0;
        break;
    case 1:
        def = definition({0, 7, 15, 23}, false, 8, {{0, 3}, {7, 1}, {15, 2}, {23, 3}});
        break;
    case 2:
        def = definition({0, 6, 18, 0}, true, 12, {{0, 2}, {6, 1}, {18, 2}});
        break;
    }
}

QString TMes_shift::shift_info(quint8 nr) const
{
    if (def_nr != 0) return {};
    switch (nr) {
    case 1:
        return QStringLiteral("06..14");
    case 2:
        return QStringLiteral("14..22");
    case 3:
        return QStringLiteral("22..06nd");
    }
    return {};
}

int TMes_shift::shift_at_dt(TDateTime dt) const
{
    return def.ztable[size_t(dt.time().hour())];
}

int TMes_shift::is_shift() const
{
    return shift_at_dt(dtbase);
}

int TMes_shift::is_mc() const
{
    return dtbase.date().month();
}

TDateTime TMes_shift::shift_start_dt(int r, int m, int d, int nr, bool correct) const
{
    const TDateTime day = dateOf(r, m, d);
    if (day.isNull() || nr < 1 || nr > def.ile_zmian) return {};
    double v = day.days() + def.hstart[size_t(nr)] * kHour;
    if (correct) v -= kShiftCorrection;
    return TDateTime(v);
}

TDateTime TMes_shift::shift_stop_dt(int r, int m, int d, int nr, bool correct) const
{
    // Taken without correction, since the early start would otherwise cancel the two minutes added
    // at the end.
    const TDateTime start = shift_start_dt(r, m, d, nr, false);
    if (start.isNull()) return {};
    double v = start.days() + def.ile_godzin * kHour;
    if (correct) v += kShiftCorrection;
    return TDateTime(v);
}

TDateTime TMes_shift::day_start_dt(int r, int m, int d) const
{
    return dateOf(r, m, d);
}

TDateTime TMes_shift::day_stop_dt(int r, int m, int d) const
{
    const TDateTime day = dateOf(r, m, d);
    return day.isNull() ? day : TDateTime(day.days() + kDayLength);
}

TDateTime TMes_shift::mc_start(int r, int m) const
{
    return dateOf(r, m, 1);
}

TDateTime TMes_shift::mc_stop(int r, int m) const
{
    return dateOf(r, m, myTime->Dni_w_miesiacu(quint16(m), quint16(r)));
}

int TMes_shift::prev_shift() const
{
    const int z = is_shift() - 1;
    // Before shift 1 comes the night shift.
    return z <= 0 ? nightShift() : z;
}

TDateTime TMes_shift::prev_dt_start() const
{
    // Every shift of a definition lasts its ile_godzin.
    const TDateTime stop = prev_dt_stop();
    return stop.isNull() ? stop : TDateTime(stop.days() - def.ile_godzin * kHour);
}

TDateTime TMes_shift::prev_dt_stop() const
{
    return is_shift() == 0 ? TDateTime() : ShiftStartTime();
}

TDateTime TMes_shift::ShiftStartTime() const
{
    const int z = is_shift();
    const qint32 hour = z >= 1 && z <= 3 ? def.hstart[size_t(z)] : 0;
    double start = dtbase.dateOnly().days() + hour * kHour;
    // After midnight the night shift began the day before: at 02:00 on the 5th, definition 0 gives
    // 22:00 on the 4th.
    if (z == nightShift() && dtbase.time().hour() < def.hstart[1]) start -= 1.0;
    return TDateTime(start);
}

qint32 TMes_shift::SecFromShiftStart() const
{
    return myTime->SekundOdDo(ShiftStartTime(), dtbase);
}

void TMes_shift::TimeTest(TDateTime dt)
{
    // Must come first, because is_shift and is_mc read dtbase.
    dtbase = dt;
    const int z = is_shift();
    if (z != state.old_shift) {
        flag_shift_change = true;
        state.old_shift = z;
        nadysk();
    }
    const int mc = is_mc();
    if (mc != state.old_mc) {
        flag_mc_change = true;
        state.old_mc = mc;
        nadysk();
    }
}

void TMes_shift::zdysku()
{
    state = LoadShiftState(stateFile);
}

bool TMes_shift::nadysk()
{
    // Zero stands for no shift recorded yet, so the current one is filled in before saving.
    if (state.old_shift == 0) state.old_shift = is_shift();
    return SaveShiftState(stateFile, state);
}
