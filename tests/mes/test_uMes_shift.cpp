/*
 * Checks how a moment is turned into a work shift, its bounds and the shift before it, and how the
 * last seen shift and month survive in a small state file. Each test picks a shift definition with
 * SetDef, sets the moment in dtbase or passes it in, and compares the answer with a fixed calendar
 * date. An object that was given no definition answers with shift 0 and null times. State goes to
 * disk through TimeTest or nadysk and comes back through zdysku, mostly into a second object.
 */
#include "DaylightSaving.h"
#include "ShiftTimes.h"
#include "uMes_shift.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own folder, shift object
// and state file path.
class FixedShifts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        shifts.stateFile = folder.filePath("data_pkzr.dat");
    }
    bool stateFileWritten() const { return QFile::exists(shifts.stateFile); }

    QTemporaryDir folder;
    TMes_shift shifts;
};

} // namespace

TEST_F(FixedShifts, TheHourOfAMomentGivesItsShift)
{
    struct Case {
        quint8 def;
        int hour, minute;
        int shift;
    };
    // A boundary minute belongs to the shift that begins: under definition 0, 5:59 is still shift
    // 3 and 6:00 is already shift 1. Definition 2 has two shifts, so its night is number 2.
    const Case cases[] = {
        {0, 5, 59, 3}, {0, 6, 0, 1},  {0, 13, 59, 1}, {0, 14, 0, 2},  {0, 22, 0, 3}, {1, 6, 59, 3},
        {1, 7, 0, 1},  {1, 23, 0, 3}, {2, 5, 59, 2},  {2, 17, 59, 1}, {2, 18, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "definition " << int(c.def) << " at " << c.hour << ":" << c.minute);
        shifts.SetDef(c.def);
        EXPECT_EQ(shifts.shift_at_dt(At(2024, 3, 5, c.hour, c.minute)), c.shift);
    }
    TMes_shift none;
    EXPECT_EQ(none.shift_at_dt(At(2024, 3, 5, 10)), 0);
}

TEST_F(FixedShifts, ShiftBoundsWithAndWithoutTheTwoMinuteCorrection)
{
    shifts.SetDef(0);
    // The last argument widens the shift by two minutes at each end: 6:00 becomes 5:58 and 14:00
    // becomes 14:02.
    EXPECT_EQ(ToSecond(shifts.shift_start_dt(2024, 3, 5, 1, true)),
              QDateTime(QDate(2024, 3, 5), QTime(5, 58)));
    EXPECT_EQ(ToSecond(shifts.shift_stop_dt(2024, 3, 5, 1, true)),
              QDateTime(QDate(2024, 3, 5), QTime(14, 2)));
    // The night shift is named by the day it starts on, so its stop falls on the next date.
    EXPECT_EQ(ToSecond(shifts.shift_stop_dt(2024, 3, 5, 3, false)),
              QDateTime(QDate(2024, 3, 6), QTime(6, 0)));
    EXPECT_EQ(shifts.shift_info(3), "22..06nd");
    shifts.SetDef(2);
    // Definition 2 has no third shift, so both bounds are null, with or without the correction.
    EXPECT_TRUE(shifts.shift_start_dt(2024, 3, 5, 3, false).isNull());
    EXPECT_TRUE(shifts.shift_stop_dt(2024, 3, 5, 3, true).isNull());
    EXPECT_TRUE(shifts.shift_info(1).isEmpty());
    EXPECT_EQ(shifts.day_stop_dt(2024, 3, 5).days(), shifts.day_start_dt(2024, 3, 5).days() + 1.0000004256);
    // The month's stop is midnight at the start of its last day, here 29 February of a leap year.
    EXPECT_EQ(shifts.mc_stop(2024, 2), At(2024, 2, 29, 0));
    EXPECT_EQ(shifts.mc_start(2024, 2), At(2024, 2, 1, 0));
    EXPECT_TRUE(shifts.mc_stop(2024, 13).isNull());
}

TEST_F(FixedShifts, TheNightShiftAfterMidnightStartedTheDayBefore)
{
    shifts.SetDef(0);
    // Two in the morning lies in the shift begun at 22:00 the day before, four hours or 14400
    // seconds earlier.
    shifts.dtbase = At(2024, 3, 5, 2);
    EXPECT_EQ(shifts.ShiftStartTime(), At(2024, 3, 4, 22));
    EXPECT_EQ(shifts.SecFromShiftStart(), 14400);
    EXPECT_EQ(shifts.prev_shift(), 2);
    shifts.dtbase = At(2024, 3, 5, 23, 30);
    EXPECT_EQ(shifts.ShiftStartTime(), At(2024, 3, 5, 22));
    shifts.dtbase = At(2024, 3, 5, 7);
    // Going back from shift 1 wraps to the last shift of the definition: 3 here, 2 under
    // definition 2 below.
    EXPECT_EQ(shifts.prev_shift(), 3);

    shifts.SetDef(2);
    shifts.dtbase = At(2024, 3, 5, 3);
    EXPECT_EQ(shifts.ShiftStartTime(), At(2024, 3, 4, 18));
    shifts.dtbase = At(2024, 3, 5, 8);
    EXPECT_EQ(shifts.prev_shift(), 2);
}

// The shift before the current one, by the clock reading: on a night of a
// daylight-saving change too.
TEST_F(FixedShifts, ThePreviousShiftsStartAndStop)
{
    // Warsaw clocks change on 31 March and 27 October 2024. The night before 31 March 7:00 runs
    // from 22:00 to 6:00 by the clock, though only seven hours pass.
    const WarsawTimeZone zone;
    struct Case {
        quint8 def;
        TDateTime at, start, stop;
    };
    const Case cases[] = {
        {0, At(2024, 3, 5, 10), At(2024, 3, 4, 22), At(2024, 3, 5, 6)},
        {0, At(2024, 3, 5, 15), At(2024, 3, 5, 6), At(2024, 3, 5, 14)},
        {0, At(2024, 3, 5, 23), At(2024, 3, 5, 14), At(2024, 3, 5, 22)},
        {0, At(2024, 3, 5, 2), At(2024, 3, 4, 14), At(2024, 3, 4, 22)},
        {0, At(2025, 1, 1, 1), At(2024, 12, 31, 14), At(2024, 12, 31, 22)},
        {0, At(2024, 3, 31, 7), At(2024, 3, 30, 22), At(2024, 3, 31, 6)},
        {1, At(2024, 3, 5, 7), At(2024, 3, 4, 23), At(2024, 3, 5, 7)},
        {1, At(2024, 3, 5, 23, 30), At(2024, 3, 5, 15), At(2024, 3, 5, 23)},
        {1, At(2024, 3, 5, 6, 59), At(2024, 3, 4, 15), At(2024, 3, 4, 23)},
        {2, At(2024, 3, 5, 10), At(2024, 3, 4, 18), At(2024, 3, 5, 6)},
        {2, At(2024, 3, 5, 20), At(2024, 3, 5, 6), At(2024, 3, 5, 18)},
        {2, At(2024, 3, 5, 3), At(2024, 3, 4, 6), At(2024, 3, 4, 18)},
        {2, At(2024, 10, 27, 5), At(2024, 10, 26, 6), At(2024, 10, 26, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "definition " << int(c.def) << " at "
                                        << c.at.toQDateTime().toString(Qt::ISODate).toStdString());
        shifts.SetDef(c.def);
        shifts.dtbase = c.at;
        EXPECT_EQ(ToSecond(shifts.prev_dt_start()), ToSecond(c.start));
        EXPECT_EQ(ToSecond(shifts.prev_dt_stop()), ToSecond(c.stop));
    }
    TMes_shift none;
    none.dtbase = At(2024, 3, 5, 10);
    EXPECT_TRUE(none.prev_dt_start().isNull());
    EXPECT_TRUE(none.prev_dt_stop().isNull());
}

TEST_F(FixedShifts, TimeTestWritesTheStateOnlyWhenShiftOrMonthChanged)
{
    shifts.SetDef(0);
    // Shift 1 and month 3 are what 5 March 10:00 gives, so nothing differs and the folder must
    // stay empty.
    shifts.state.old_shift = 1;
    shifts.state.old_mc = 3;
    shifts.TimeTest(At(2024, 3, 5, 10));
    EXPECT_FALSE(shifts.flag_shift_change);
    EXPECT_FALSE(shifts.flag_mc_change);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    shifts.state = {};
    shifts.TimeTest(At(2024, 1, 31, 23, 59));
    // The first call starts from an empty state and may raise both flags. They are cleared by hand
    // so that the checks below speak of the second call alone.
    shifts.flag_shift_change = shifts.flag_mc_change = false;
    shifts.TimeTest(At(2024, 2, 1, 0, 0));
    EXPECT_TRUE(shifts.flag_mc_change);
    EXPECT_FALSE(shifts.flag_shift_change); // still the night shift
    TMes_shift reader;
    reader.stateFile = shifts.stateFile;
    reader.zdysku();
    EXPECT_EQ(reader.state.old_mc, 2);
    EXPECT_EQ(reader.state.old_shift, 3);
}

TEST_F(FixedShifts, StateFileReadsMissingOrMalformedValuesAsZero)
{
    QFile file(shifts.stateFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[other]\noldmc=4\n");
    file.close();
    // The 9 in memory shows that a missing key overwrites the old value with 0 instead of leaving
    // it.
    shifts.state.old_mc = 9;
    shifts.zdysku();
    EXPECT_EQ(shifts.state.old_mc, 0);
    EXPECT_EQ(shifts.state.old_shift, 0);
    EXPECT_TRUE(shifts.state.change_mc.isNull());

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Keys are found in either letter case. A moment is read as twelve digits, so 202403051400 is
    // 5 March 14:00, while the dashed date gives a null moment.
    file.write("[zr]\nCHM=2024-03-05\nchz=202403051400\nOLDMC=3\noldzm=2\n");
    file.close();
    shifts.zdysku();
    EXPECT_TRUE(shifts.state.change_mc.isNull());
    EXPECT_EQ(shifts.state.change_shift, At(2024, 3, 5, 14));
    EXPECT_EQ(shifts.state.old_mc, 3);
    EXPECT_EQ(shifts.state.old_shift, 2);

    shifts.SetDef(0);
    // 15:00 lies between 14:00 and 22:00, so shift 2 is what gets saved for the zero in the state.
    shifts.dtbase = At(2024, 3, 5, 15);
    shifts.state = {};
    shifts.state.change_mc = At(2024, 3, 1, 0, 5);
    ASSERT_TRUE(shifts.nadysk());
    TMes_shift reader;
    reader.stateFile = shifts.stateFile;
    reader.zdysku();
    EXPECT_EQ(reader.state.change_mc, At(2024, 3, 1, 0, 5));
    EXPECT_EQ(reader.state.old_shift, 2); // a zero shift is saved as the current one
}
