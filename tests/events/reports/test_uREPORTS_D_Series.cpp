// The year, month and MTBF trend reports on a real database: the lines each
// computes into its own dataset, the bar rows of its chart and its page.

#include "EventsFixture.h"
#include "ExportedCsv.h"
#include "FbDataSet.h"
#include "PrintoutCheck.h"
#include "WallClock.h"
#include "WholeTexts.h"
#include "exports/ExportFiles.h"
#include "exports/uKVXC_export.h"
#include "look/controls/XiButton.h"
#include "reports/ReportFaces.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uREPORTS_D_MC.h"
#include "reports/uREPORTS_D_MTBF_TR.h"
#include "reports/uREPORTS_D_ROK_A.h"
#include "reports/uREPORTS_D_ROK_EM.h"

#include <QCheckBox>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets fresh criteria for a single object in place of the shared r_kryteria, adds events
// with event(), sets the year or month and sends "refresh" to a report window. The window then
// holds its own lines, chart rows and page, read through Lines(), ChartRows() and Report(). The
// windows are locals of the tests, so they are gone before TearDown() puts the earlier criteria
// back.
class SeriesReports : public EventDatabase {
protected:
    void SetUp() override
    {
        EventDatabase::SetUp();
        // Installs the new criteria and keeps the old ones in one step, so TearDown() can hand
        // back the very same object.
        keptCriteria = std::exchange(r_kryteria, std::make_unique<Tr_kryteria>());
        r_kryteria->active = true;
        r_kryteria->target = 0;
        r_kryteria->select_id = 1;
        r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(0);
        r_kryteria->target_as_str = u"Obiekt"_s;
        r_kryteria->select_as_str = u"Prasa"_s;
    }

    void TearDown() override
    {
        r_kryteria = std::move(keptCriteria);
        EventDatabase::TearDown();
    }

    // An event of object 1.
    void event(int id, int mode, const QString& timea, double hwork = 0, double hsusp = 0, int waga = 1)
    {
        // Judging by the lines computed below, mode 0 counts in a_c, mode 4 in u_c and mode 1 in
        // e_c. HDOWN is fixed at one hour, and the weight is 1 unless a test gives another.
        script(u"INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HWORK, HSUSP, HDOWN) "
               "VALUES (%1, %2, 1, %3, 1, '%4', %5, %6, 1);"_s.arg(id)
                   .arg(mode)
                   .arg(waga)
                   .arg(timea)
                   .arg(hwork)
                   .arg(hsusp));
    }

    static int Int(const fb::DataSet& ds, int row, const QString& field)
    {
        return ds.value(row, ds.fieldIndex(field)).toInt();
    }
    static double Float(const fb::DataSet& ds, int row, const QString& field)
    {
        return ds.value(row, ds.fieldIndex(field)).toDouble();
    }

    std::unique_ptr<Tr_kryteria> keptCriteria;
};

} // namespace

TEST_F(SeriesReports, YearWithoutEventsGivesTwelveZeroLinesAndFlatBars)
{
    r_kryteria->rok = 2019;
    TREPORTS_D_ROK_A a;
    TREPORTS_D_ROK_EM em;
    // The list type is spelled out because pointers to two different classes do not deduce to one
    // common type.
    for (TREPORTS_D_Series* w : std::initializer_list<TREPORTS_D_Series*>{&a, &em}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->FormCommand(u"refresh"_s, 0, 0), 0);
        const fb::DataSet& lines = w->Lines();
        ASSERT_EQ(lines.rowCount(), 12);
        // Months without events still get their line, and mc counts from 1 while rows count from
        // 0.
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(Int(lines, m, u"mc"_s), m + 1);
            for (const QString& f : {u"a_c"_s, u"u_c"_s, u"e_c"_s, u"m_c"_s})
                EXPECT_EQ(Int(lines, m, f), 0);
        }
        ASSERT_EQ(w->ChartRows().size(), 8u);
        for (const SeriesBarRow& row : w->ChartRows()) {
            // With a largest value of zero there is nothing to scale by, so all twelve bars must
            // be marked flat. The caption ends in one of three forms, depending on whether the row
            // shows a count, hours or another decimal figure.
            EXPECT_EQ(std::count(row.flat.begin(), row.flat.end(), true), 12) << row.caption.toStdString();
            EXPECT_TRUE(row.caption.endsWith(u" [max: 0]"_s) || row.caption.endsWith(u" [max: 0.00h]"_s) ||
                        row.caption.endsWith(u" [max: 0.00]"_s))
                << row.caption.toStdString();
        }
        EXPECT_TRUE(w->Report().Prepared());
        ExpectPhrasesLookedUp(w->Report());
        EXPECT_EQ(w->Report().Variable(u"v_header2"_s), u"Rok: 2019"_s);
    }
}

// The criteria's period is not looked at; bars scale to the largest month
// and a month below zero draws a flat line, not a bar downwards.
TEST_F(SeriesReports, YearCoversTheWholeYearAndClampsBars)
{
    // Twork is HWORK less HSUSP: 5 - 1 = 4 here. The events at the end of December and the start
    // of January test both sides of the year's last second.
    event(1, 0, u"2024-01-10 08:00:00"_s, 5, 1);  // Twork 4
    event(2, 0, u"2024-02-10 08:00:00"_s, 1, 3);  // Twork -2
    event(3, 0, u"2024-12-31 23:59:59"_s, 3, 1);  // Twork 2
    event(4, 0, u"2025-01-01 00:00:00"_s, 50, 0); // the next year
    event(5, 4, u"2024-11-05 08:00:00"_s, 1, 0);  // a defect
    r_kryteria->rok = 2024;
    r_kryteria->mc = 0;
    // March to May holds none of the events, so a report that filtered by this period would show
    // only zeros.
    r_kryteria->time_start = TDateTime::fromQDate(QDate(2024, 3, 1));
    r_kryteria->time_stop = TDateTime::fromQDate(QDate(2024, 5, 31));
    TREPORTS_D_ROK_A w;
    w.FormCommand(u"refresh"_s, 0, 0);
    const fb::DataSet& lines = w.Lines();
    ASSERT_EQ(lines.rowCount(), 12);
    EXPECT_EQ(Int(lines, 0, u"a_c"_s), 1);
    EXPECT_EQ(Int(lines, 1, u"a_c"_s), 1);
    EXPECT_EQ(Int(lines, 11, u"a_c"_s), 1);
    EXPECT_EQ(Int(lines, 10, u"u_c"_s), 1);
    // The line keeps the negative figure; only the bar drawn from it is held at zero.
    EXPECT_DOUBLE_EQ(Float(lines, 1, u"a_rg11"_s), -2);

    const SeriesBarRow& count = w.ChartRows()[0];
    // The largest month gets the full length, which is 40 in this row and 45 in the row of working
    // hours.
    EXPECT_EQ(count.lengths[0], 40);
    EXPECT_TRUE(count.flat[2]);
    EXPECT_EQ(count.caption, u"Ilość zdarzeń [max: 1]"_s);
    const SeriesBarRow& work = w.ChartRows()[2];
    EXPECT_EQ(work.lengths[0], 45);
    // February has a bar in the count row but none here, because its hours are -2.
    EXPECT_TRUE(work.flat[1]);
    EXPECT_EQ(work.lengths[1], 0);
    EXPECT_FALSE(work.flat[11]);
    EXPECT_EQ(work.lengths[11], 22); // half of 45, halves to even
    EXPECT_EQ(work.caption, u"Czas pracy [max: 4.00h]"_s);
    const SeriesBarRow& defects = w.ChartRows()[4];
    EXPECT_EQ(defects.lengths[10], 40);

    // The footer sums the lines.
    const std::vector<ReportTable> tables = ReportTables(w.Report());
    // The monthly table is picked as the one with the most rows. An empty list would give end(),
    // which is ruled out before the pointer is used.
    const auto table = std::max_element(tables.begin(), tables.end(), [](const auto& l, const auto& r) {
        return l.rows.size() < r.rows.size();
    });
    ASSERT_NE(table, tables.end());
    // Three heading rows, twelve months and two footer rows; counted from 0, row 15 is the first
    // of the footer. Its second cell adds up the failures of January, February and December.
    ASSERT_EQ(table->rows.size(), 3u + 12u + 2u);
    EXPECT_EQ(table->rows[15][1], u"3"_s);
}

TEST_F(SeriesReports, MonthHasADayLinePerDayAndNothingWithoutAMonth)
{
    // The first and last second of a leap-year February and the first second of March, so a bound
    // set wrongly at either end changes a count.
    event(1, 0, u"2024-02-29 23:59:59"_s);
    event(2, 1, u"2024-02-01 00:00:00"_s);
    event(3, 5, u"2024-03-01 00:00:00"_s);
    r_kryteria->rok = 2024;
    r_kryteria->mc = 0;
    TREPORTS_D_MC w;
    w.FormCommand(u"refresh"_s, 0, 0);
    // Month 0 means none is chosen: there are no lines and no page is prepared.
    EXPECT_EQ(w.Lines().rowCount(), 0);
    EXPECT_FALSE(w.Report().Prepared());

    r_kryteria->mc = 2;
    w.FormCommand(u"refresh"_s, 0, 0);
    const fb::DataSet& lines = w.Lines();
    ASSERT_EQ(lines.rowCount(), 29);
    // In this report mc holds the day of the month, so the last line carries 29.
    EXPECT_EQ(Int(lines, 28, u"mc"_s), 29);
    EXPECT_EQ(Int(lines, 28, u"a_c"_s), 1);
    EXPECT_EQ(Int(lines, 0, u"e_c"_s), 1);
    const SeriesBarRow& count = w.ChartRows()[0];
    // The chart has 31 bars whatever the month, and the days February lacks stay flat.
    ASSERT_EQ(count.lengths.size(), 31u);
    EXPECT_EQ(count.lengths[0], 40); // operations and failures alike
    EXPECT_EQ(count.lengths[28], 40);
    EXPECT_TRUE(count.flat[29]);
    EXPECT_TRUE(count.flat[30]);
    EXPECT_EQ(w.Report().Variable(u"v_header2"_s), u"mc: 2 Rok: 2024"_s);

    // Switching the month back off leaves the last output as it was.
    r_kryteria->mc = 0;
    w.FormCommand(u"refresh"_s, 0, 0);
    EXPECT_EQ(w.Lines().rowCount(), 29);
}

TEST_F(SeriesReports, TrendCumulatesFailuresOnTheMonthsLengths)
{
    // March gets two failures, one of them of weight 0, and one defect; the other months stay
    // empty.
    event(1, 0, u"2023-03-02 08:00:00"_s);
    event(2, 0, u"2023-03-20 08:00:00"_s, 0, 0, 0);
    event(3, 4, u"2023-03-21 08:00:00"_s);
    r_kryteria->rok = 2023;
    r_kryteria->podstawa_mtbf_mode = 1;
    TREPORTS_D_MTBF_TR w;
    w.FormCommand(u"refresh"_s, 0, 0);
    const fb::DataSet& lines = w.Lines();
    ASSERT_EQ(lines.rowCount(), 12);
    // Before the first failure both the monthly and the running figure are 0, without a division
    // by zero.
    for (int m : {0, 1}) {
        EXPECT_EQ(Float(lines, m, u"a_mtbf"_s), 0);
        EXPECT_EQ(Float(lines, m, u"a_mtbfn"_s), 0);
        EXPECT_EQ(Int(lines, m, u"a_c_n"_s), 0);
    }
    // A third of 31 days is 248 hours, and half of that is 124.
    EXPECT_DOUBLE_EQ(Float(lines, 2, u"a_mtbf"_s), 124); // Round(31 d / 3) over 2 failures
    EXPECT_EQ(Int(lines, 2, u"a_c_n"_s), 2);
    // The running figure takes the days since January: 31 + 28 + 31 = 90 days are 2160 hours, over
    // two failures and a third of that, 360.
    EXPECT_DOUBLE_EQ(Float(lines, 2, u"a_mtbfn"_s), 90 * 24 / 2.0 / 3);
    EXPECT_DOUBLE_EQ(Float(lines, 2, u"u_mtbf"_s), std::nearbyint(31 * 86400 / 3.0) / 3600);
    // April has no failure, so its own figure is 0, while the running one grows with the 30
    // further days to 480 hours.
    EXPECT_EQ(Float(lines, 3, u"a_mtbf"_s), 0);
    EXPECT_DOUBLE_EQ(Float(lines, 3, u"a_mtbfn"_s), 120 * 24 / 2.0 / 3);
    EXPECT_EQ(Int(lines, 11, u"a_c_n"_s), 2);
    EXPECT_EQ(w.ChartRows().size(), 6u);
    EXPECT_EQ(w.Report().Variable(u"mtbfk"_s), u"korekta czasu MTBF - 1/3 podstawy"_s);
    EXPECT_TRUE(w.Report().Variable(u"fvz"_s).isEmpty());

    // The check box recomputes at once, without the weight-0 failure.
    w.CheckBox1->setChecked(true);
    EXPECT_EQ(Int(w.Lines(), 2, u"a_c"_s), 1);
    // The same 248 corrected hours, now over the one failure that is left.
    EXPECT_DOUBLE_EQ(Float(w.Lines(), 2, u"a_mtbf"_s), 248);
    EXPECT_FALSE(w.Report().Variable(u"fvz"_s).isEmpty());
}

TEST_F(SeriesReports, TrendOfTheCurrentYearStopsAtTheCurrentMonth)
{
    const QDate today = WallClockNow().date();
    r_kryteria->rok = quint16(today.year());
    TREPORTS_D_MTBF_TR w;
    w.FormCommand(u"refresh"_s, 0, 0);
    // Months still to come get no line: in May there would be five.
    EXPECT_EQ(w.Lines().rowCount(), today.month());
    const SeriesBarRow& count = w.ChartRows()[0];
    // The chart keeps twelve bars all the same, with the months that have no line drawn flat.
    ASSERT_EQ(count.flat.size(), 12u);
    EXPECT_EQ(std::count(count.flat.begin(), count.flat.end(), true), 12);
}

TEST_F(SeriesReports, ReportsRunOneAfterTheOtherExportTheirOwnLines)
{
    event(1, 0, u"2024-02-10 08:00:00"_s);
    r_kryteria->rok = 2024;
    r_kryteria->mc = 2;
    TREPORTS_D_ROK_A year;
    TREPORTS_D_MC month;
    // Both reports run before either exporter is fetched, so lines kept in a common place would
    // show up as the same row count twice.
    year.FormCommand(u"refresh"_s, 0, 0);
    month.FormCommand(u"refresh"_s, 0, 0);
    const auto yearExport = year.Exporter();
    const auto monthExport = month.Exporter();
    ASSERT_TRUE(yearExport && monthExport);
    EXPECT_EQ(yearExport->DS->rowCount(), 12);
    EXPECT_EQ(monthExport->DS->rowCount(), 29);
    EXPECT_EQ(Int(*yearExport->DS, 1, u"a_c"_s), 1);
    EXPECT_EQ(yearExport->f[0].flabel, u"miesiąc"_s);
    EXPECT_EQ(yearExport->idx, 29);
    EXPECT_EQ(monthExport->idx, 53);
    // The trend report hands out no exporter, so a caller has to allow for null.
    TREPORTS_D_MTBF_TR trend;
    EXPECT_EQ(trend.Exporter(), nullptr);
}

// Two year reports over two objects, each run before the other exports: each
// file holds its own window's lines, however the two take turns.
TEST_F(SeriesReports, TwoWindowsExportOneAfterTheOtherEachItsOwnLines)
{
    event(1, 0, u"2024-02-10 08:00:00"_s);
    event(2, 0, u"2024-02-11 08:00:00"_s);
    // Written out in full because event() only adds events for object 1.
    script(u"INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN) "
           "VALUES (3, 0, 1, 1, 2, '2024-05-10 08:00:00', 1);"_s);
    r_kryteria->rok = 2024;
    TREPORTS_D_ROK_A first, second;
    first.FormCommand(u"refresh"_s, 0, 0);
    // Only the id changes between the two runs. The first window must keep the lines it already
    // computed, although the criteria now point to object 2.
    r_kryteria->select_id = 2;
    second.FormCommand(u"refresh"_s, 0, 0);

    QTemporaryDir dir;
    // The failures of each month as the window's export writes them to a file.
    const auto exported = [&dir](TREPORTS_D_Series& w, const QString& name) {
        const QString csv =
            ExportedCsv(dir.filePath(name), [&w] { QTest::mouseClick(w.XiButton_export, Qt::LeftButton); });
        QStringList failures;
        // Skips the caption row. A row too short for a second cell gives an empty text, which then
        // fails the comparison.
        for (const QStringList& row : ParseDelimited(csv, u';').mid(1))
            failures << row.value(1);
        return failures;
    };
    const QStringList ofFirst = {u"0"_s, u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                 u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    QStringList ofSecond(12, u"0"_s);
    ofSecond[4] = u"1"_s;
    EXPECT_EQ(exported(first, u"pierwszy.csv"_s), ofFirst);
    EXPECT_EQ(exported(second, u"drugi.csv"_s), ofSecond);
    // The first window exports again after the second, which shows that an export does not leave
    // its lines behind for the next one.
    EXPECT_EQ(exported(first, u"pierwszy_znowu.csv"_s), ofFirst);
}

// Large figures in every month (each a month's hours): no figure of the
// table is broken or runs out of its cell, and the table stays within the page.
TEST_F(SeriesReports, YearTableShowsEveryFigureWhole)
{
    // Odd months get a failure and even months a defect, so both groups of columns carry large
    // figures. The month is padded to two digits, as in 2024-03-10.
    for (int m = 1; m <= 12; ++m)
        script(
            u"INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN, HWORK, HWAIT, HSUSP, KOSZT) "
            "VALUES (%1, %2, 1, 1, 1, '2024-%3-10 08:00:00', 743.75, 512.25, 120.75, 99.5, 5473.01);"_s.arg(m)
                .arg(m % 2 ? 0 : 4)
                .arg(m, 2, 10, QChar(u'0')));
    r_kryteria->rok = 2024;
    TREPORTS_D_ROK_A w;
    w.FormCommand(u"refresh"_s, 0, 0);
    ASSERT_TRUE(w.Report().Prepared());
    EXPECT_EQ(CutNumbers(w.Report()), QStringList());
}

TEST_F(SeriesReports, WindowShowsItsReportWhole)
{
    r_kryteria->rok = 2024;
    TREPORTS_D_MTBF_TR w;
    w.resize(1000, 700);
    w.show();
    // The window is already shown when the report runs, and the pending events are handled before
    // the texts are measured, so the layout has settled.
    w.FormCommand(u"refresh"_s, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_GT(w.Report().PagesCount(), 0);
    ExpectWholeTexts(w);
}
