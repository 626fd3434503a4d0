/*
 * Checks how a table built from three start hours answers which shift an hour belongs to, when
 * that shift starts and stops and how long it lasts. Each test sets the start hours, builds the
 * table, puts a moment into dtbase and then asks. The later tests follow the same table into the
 * saved state file, which lies in a temporary folder, and into a grid that shows one column per
 * hour.
 */
#include "ShiftTimes.h"
#include "WholeTexts.h"
#include "look/grid/StringGrid.h"
#include "uKMES_ZR.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ShiftTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // without a usable state file.
        ASSERT_TRUE(folder.isValid());
        zr.stateFile = folder.filePath("data_pkzr.dat");
    }
    void set(quint8 bz1, quint8 bz2, quint8 bz3, bool only2z)
    {
        // SetS just checks and takes the hours; the table follows them after CalculateZtable. A
        // failure here leaves this helper, not the calling test.
        ASSERT_TRUE(zr.SetS({bz1, bz2, bz3, only2z}));
        zr.CalculateZtable();
    }
    // Leaves dtbase at that hour of 5 March 2024; the start and stop checks after a call rely on
    // it.
    int shiftAt(int hour)
    {
        zr.dtbase = At(2024, 3, 5, hour);
        return zr.jestZmiana();
    }

    QTemporaryDir folder;
    TKMES_ZR zr;
};

} // namespace

TEST_F(ShiftTable, HoursMapToTheShiftsTheStartHoursGive)
{
    set(6, 14, 22, false);
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(shiftAt(h), h >= 6 && h < 14 ? 1 : h >= 14 && h < 22 ? 2 : 3);
        // Row 3 repeats the hours of shift 3 alone: hour 23 holds 3, hour 10 holds 0.
        EXPECT_EQ(zr.ztable[3][size_t(h)], zr.ztable[0][size_t(h)] == 3 ? 3 : 0);
    }
    // These stops are the last second of a shift, one before the next start, while zmiana_stop
    // below is the next start itself.
    EXPECT_EQ(zr.z3_stop, QTime(5, 59, 59));
    EXPECT_EQ(zr.z1_stop, QTime(13, 59, 59));
    EXPECT_EQ(zr.IleZmian(), 3);

    set(6, 14, 22, true);
    // With two shifts the third start hour has no effect: 22 and 3 o'clock both belong to shift 2.
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(shiftAt(h), h >= 6 && h < 14 ? 1 : 2) << h;
    EXPECT_EQ(zr.IleZmian(), 2);
}

TEST_F(ShiftTable, StartHoursTheTableCannotBeBuiltFromAreRefused)
{
    set(6, 14, 22, false);
    // Refused in turn: a first hour of 0, two equal hours, an hour of 24 even when two shifts
    // leave it unused, and hours out of order.
    for (const tzrset bad : {tzrset{0, 8, 16, false}, tzrset{8, 8, 16, false}, tzrset{6, 14, 24, true},
                             tzrset{14, 6, 22, false}})
        EXPECT_FALSE(zr.SetS(bad));
    EXPECT_EQ(zr.s().bz1, 6);
    TKMES_ZR fresh;
    fresh.dtbase = At(2024, 3, 5, 10);
    EXPECT_EQ(fresh.jestZmiana(), 0); // no table yet
}

TEST_F(ShiftTable, TheCurrentShiftsStartAndStop)
{
    set(6, 14, 22, false);
    EXPECT_EQ(shiftAt(23), 3);
    EXPECT_EQ(zr.zmiana_start, At(2024, 3, 5, 22));
    EXPECT_EQ(zr.zmiana_stop, At(2024, 3, 6, 6));
    // After midnight the night shift began on the day before.
    EXPECT_EQ(shiftAt(2), 3);
    EXPECT_EQ(zr.zmiana_start, At(2024, 3, 4, 22));
    EXPECT_EQ(zr.zmiana_stop, At(2024, 3, 5, 6));
    EXPECT_EQ(shiftAt(15), 2);
    EXPECT_EQ(zr.zmiana_stop, At(2024, 3, 5, 22));
    zr.dtbase = At(2024, 3, 5, 7);
    EXPECT_EQ(zr.bylaZmiana(), 3);

    set(6, 18, 22, true);
    EXPECT_EQ(shiftAt(3), 2);
    EXPECT_EQ(zr.zmiana_start, At(2024, 3, 4, 18));
    EXPECT_EQ(zr.zmiana_stop, At(2024, 3, 5, 6));
    zr.dtbase = At(2024, 3, 5, 7);
    EXPECT_EQ(zr.bylaZmiana(), 2);

    zr.clock = [] { return At(2024, 3, 5, 7, 30, 15); };
    // The clock's reading counts, not dtbase: from 6:00:00 to 7:30:15 is 3600 + 1800 + 15 = 5415
    // seconds.
    EXPECT_EQ(zr.SekundOdPoczatkuZmiany(), 5415);
}

TEST_F(ShiftTable, TheHoursOfTheCurrentShift)
{
    struct Case {
        tzrset s;
        int hour, hours;
    };
    // Uneven start hours show that the length is computed per shift: 6/15/22 gives 9, 7 and 8
    // hours, the last one counted across midnight.
    const Case cases[] = {
        {{6, 14, 22, false}, 10, 8}, {{6, 14, 22, false}, 2, 8},  {{7, 15, 23, false}, 23, 8},
        {{6, 18, 22, true}, 10, 12}, {{6, 18, 22, true}, 3, 12},  {{6, 18, 22, true}, 20, 12},
        {{6, 15, 22, false}, 6, 9},  {{6, 15, 22, false}, 21, 7}, {{6, 15, 22, false}, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.s.bz1) << "/" << int(c.s.bz2) << "/" << int(c.s.bz3)
                                        << (c.s.only2z ? " two shifts" : "") << " at " << c.hour);
        set(c.s.bz1, c.s.bz2, c.s.bz3, c.s.only2z);
        zr.dtbase = At(2024, 3, 5, c.hour);
        EXPECT_EQ(zr.ileGodzin(), c.hours);
    }
    TKMES_ZR fresh;
    fresh.dtbase = At(2024, 3, 5, 10);
    EXPECT_EQ(fresh.ileGodzin(), 0); // no table yet
}

TEST_F(ShiftTable, ChangesAreNoticedAndSavedForThePeers)
{
    set(6, 14, 22, false);
    // Shift 1 and month 3 match 5 March at 10:00, so the first call finds no change and writes no
    // file.
    zr.state.old_shift = 1;
    zr.state.old_mc = 3;
    zr.TimeTest(At(2024, 3, 5, 10));
    EXPECT_FALSE(zr.flag_shift_change || zr.flag_mc_change);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    zr.TimeTest(At(2024, 3, 5, 14));
    EXPECT_TRUE(zr.flag_shift_change);
    EXPECT_FALSE(zr.flag_mc_change);
    EXPECT_EQ(LoadShiftState(zr.stateFile).old_shift, 2);
}

TEST_F(ShiftTable, TheGridShowsEachHoursShiftInItsColour)
{
    set(6, 14, 22, false);
    QWidget window;
    window.setWindowTitle("Zmiany");
    auto* grid = new StringGrid(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    zr.StyleGrid(grid);
    zr.UpdateGrid(grid);
    // Column 0 is for headings, so hour h stands in column h + 1: column 7 is hour 6, the first of
    // shift 1.
    EXPECT_EQ(grid->ColCount(), 25);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->Cell(1, 0), "0:00");
    EXPECT_EQ(grid->Cell(24, 1), "23:59");
    EXPECT_EQ(grid->Cell(7, 2), "1");
    EXPECT_EQ(grid->CellColor(7, 2), 0x00FF00);  // lime
    EXPECT_EQ(grid->CellColor(15, 2), 0x00FFFF); // yellow
    EXPECT_EQ(grid->CellColor(23, 2), 0xC0C0C0); // silver
    EXPECT_EQ(grid->CellColor(1, 2), 0xC0C0C0);
    window.resize(25 * 34 + 40, 160);
    window.show();
    QCoreApplication::processEvents();
    ExpectWholeTexts(window);
}
