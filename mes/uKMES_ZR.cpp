/*
 * Finds the shift a moment falls in from an hour table built out of the start hours. SetS only
 * stores those hours; CalculateZtable must follow, because jestZmiana takes the shift number from
 * the table but its bounds from the stored hours. TimeTest sets dtbase, the moment jestZmiana and
 * jest_mc read, compares shift and month with the saved state and writes a change to the file.
 */
#include "uKMES_ZR.h"

#include "look/grid/StringGrid.h"
#include "util/uKVXL.h"

#include <algorithm>

std::unique_ptr<TKMES_ZR> KMES_ZRX;

namespace {

constexpr int kHours = 24;
constexpr int kGridColumns = 25;
constexpr int kGridColumnWidth = 34;
constexpr TColor kClLime = 0x00FF00;
// The lowest byte of a TColor is red, so this value is yellow and not cyan.
constexpr TColor kClYellow = 0x00FFFF;
constexpr TColor kClSilver = 0xC0C0C0;

QTime lastSecondBefore(int hour)
{
    return QTime(hour - 1, 59, 59);
}

} // namespace

bool TKMES_ZR::SetS(const tzrset& value)
{
    if (!value.valid()) return false;
    m_s = value;
    return true;
}

void TKMES_ZR::CalculateZtable()
{
    // Hours nobody set are all zero and so invalid; the table then stays at 0, which jestZmiana
    // reports as no shift.
    if (!m_s.valid()) return;
    for (int h = 0; h < kHours; ++h) {
        const size_t i = size_t(h);
        // Starts 6, 14 and 22 give shift 1 the hours 6 to 13, shift 2 the hours 14 to 21 and shift
        // 3 the rest, 22 to 5.
        const bool first = m_s.bz1 <= h && h <= m_s.bz2 - 1;
        if (m_s.only2z) {
            ztable[1][i] = first ? 1 : 0;
            ztable[2][i] = first ? 0 : 2;
            ztable[0][i] = first ? 1 : 2;
            ztable[3][i] = 0;
            continue;
        }
        const bool second = m_s.bz2 <= h && h <= m_s.bz3 - 1;
        ztable[1][i] = first ? 1 : 0;
        ztable[2][i] = second ? 2 : 0;
        ztable[3][i] = first || second ? 0 : 3;
        ztable[0][i] = first ? 1 : second ? 2 : 3;
    }
    z1_start = QTime(m_s.bz1, 0);
    z2_start = QTime(m_s.bz2, 0);
    z3_start = QTime(m_s.bz3, 0);
    // With bz2 at 14 shift 1 stops at 13:59:59. The hour passed must be at least 1, which valid()
    // ensures for bz1 too.
    z1_stop = lastSecondBefore(m_s.bz2);
    z2_stop = lastSecondBefore(m_s.bz3);
    z3_stop = lastSecondBefore(m_s.bz1);
}

TDateTime TKMES_ZR::at(const QDate& day, int hour) const
{
    return TDateTime::fromDateAndTime(day, QTime(hour, 0));
}

int TKMES_ZR::jestZmiana()
{
    zmiana = ztable[0][size_t(dtbase.time().hour())];
    // Without a shift the start and stop keep the values of an earlier call.
    if (zmiana == 0) return 0;
    const QDate d = dtbase.date();
    const int night = IleZmian();
    const int nightStart = m_s.only2z ? m_s.bz2 : m_s.bz3;
    if (zmiana == 1) {
        zmiana_start = at(d, m_s.bz1);
        zmiana_stop = at(d, m_s.bz2);
    } else if (zmiana != night) {
        zmiana_start = at(d, m_s.bz2);
        // At 02:00 on 5 March, with a night start of 22 and bz1 of 6, the shift runs from 22:00 on
        // 4 March to 06:00 on 5 March.
        zmiana_stop = at(d, m_s.bz3);
    } else if (dtbase.time().hour() < m_s.bz1) {
        // After midnight the night shift began the evening before.
        zmiana_start = at(d.addDays(-1), nightStart);
        zmiana_stop = at(d, m_s.bz1);
    } else {
        zmiana_start = at(d, nightStart);
        zmiana_stop = at(d.addDays(1), m_s.bz1);
    }
    return zmiana;
}

int TKMES_ZR::bylaZmiana()
{
    const int z = jestZmiana();
    // Before shift 1 comes the night shift, which is number 2 with only2z and 3 otherwise.
    return z == 1 ? IleZmian() : z - 1;
}

int TKMES_ZR::ileGodzin()
{
    const int z = jestZmiana();
    const auto& hours = ztable[size_t(z)];
    // Row z holds z only in its own hours, so counting z gives the length: 8 for a night from 22
    // to 6.
    return z == 0 ? 0 : int(std::count(hours.begin(), hours.begin() + kHours, z));
}

int TKMES_ZR::jest_mc() const
{
    return dtbase.date().month();
}

void TKMES_ZR::TimeTest(TDateTime dt)
{
    dtbase = dt;
    const int z = jestZmiana();
    if (z != state.old_shift) {
        // The flags are only raised here, so whoever acts on one has to clear it.
        flag_shift_change = true;
        state.old_shift = z;
        nadysk();
    }
    // The month follows the calendar date: at 02:00 on 1 April it is already 4, though the night
    // shift began in March.
    const int mc = jest_mc();
    if (mc != state.old_mc) {
        flag_mc_change = true;
        state.old_mc = mc;
        nadysk();
    }
}

qint32 TKMES_ZR::SekundOdPoczatkuZmiany() const
{
    // Measures from the start the last jestZmiana call found, against clock and not dtbase.
    return myTime->SekundOdDo(clock(), zmiana_start);
}

void TKMES_ZR::StyleGrid(StringGrid* sg) const
{
    sg->SetRowCount(3);
    sg->SetFixedRows(2);
    sg->SetFixedCols(1);
    sg->SetColCount(kGridColumns);
    for (int c = 0; c < kGridColumns; ++c)
        sg->SetColWidth(c, kGridColumnWidth);
}

void TKMES_ZR::UpdateGrid(StringGrid* sg) const
{
    for (int h = 0; h < kHours; ++h) {
        // Column 0 is the fixed one, so hour 0 stands in column 1 and hour 23 in column 24.
        const int col = h + 1;
        const int shift = ztable[0][size_t(h)];
        sg->SetCell(col, 0, QString::number(h) + QStringLiteral(":00"));
        sg->SetCell(col, 1, QString::number(h) + QStringLiteral(":59"));
        sg->SetCell(col, 2, QString::number(shift));
        sg->SetCellColor(col, 2,
                         shift == 1   ? kClLime
                         : shift == 2 ? kClYellow
                         : shift == 3 ? kClSilver
                                      : clNone);
    }
}

void TKMES_ZR::zdysku()
{
    // Load before the first TimeTest; against a state of zeros any shift or month counts as a
    // change.
    state = LoadShiftState(stateFile);
}

bool TKMES_ZR::nadysk()
{
    // A state without a shift takes the one at dtbase before it is written.
    if (state.old_shift == 0) state.old_shift = jestZmiana();
    return SaveShiftState(stateFile, state);
}
