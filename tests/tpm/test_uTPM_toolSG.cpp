// The month grid of a machine's filled cards and the month selector.

#include "TpmFixture.h"
#include "UserChoice.h"
#include "WallClock.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "grid/uTPM_toolSG.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_toolSG {

// Puts the day and week grids into a real window on top of the test database and records what
// their double clicks report. A test stores slots with addSlot, calls show to load and display a
// month, then reads cells, colours and counters or clicks a cell and looks at events.
class TpmGridWindow : public TpmDatabase {
protected:
    void SetUp() override
    {
        TpmDatabase::SetUp();
        // The day grid with its summary column is wider than the screen: its
        // host scrolls it, as the TPM panel does.
        window.resize(1000, 300);
        auto* layout = new QVBoxLayout(&window);
        auto* grids = new QWidget;
        auto* row = new QHBoxLayout(grids);
        row->addWidget(day);
        row->addWidget(week);
        row->addStretch();
        auto* host = new QScrollArea;
        host->setWidget(grids);
        host->setWidgetResizable(true);
        layout->addWidget(host);
        sg.init(day, week);
        // Each report is stored as four numbers: mode (0 from the day grid, 1 from the week grid),
        // cfg, column and row. An empty list therefore means that the click was refused.
        sg.SGGEvent = [this](int mode, int cfg, int col, int row) {
            events << QList<int>{mode, cfg, col, row};
        };
        // Slots have to carry machine 3 to show up here; a slot of another machine is how a test
        // checks the filter.
        sg.m_id = 3;
    }

    // Stores one filled card. A dz of 1 to 31 is a day and zr its shift; dz 0 marks a weekly card,
    // where zr 5 is expected in row 1 of the week grid.
    void addSlot(int m, int rok, int mc, int dz, int zr, int state, int astate = 0, int ccount = 0)
    {
        script(QStringLiteral("insert into tpm_pm (m_id, rok, mc, dz, zr, state, astate, ccount) "
                              "values (%1, %2, %3, %4, %5, %6, %7, %8);")
                   .arg(m)
                   .arg(rok)
                   .arg(mc)
                   .arg(dz)
                   .arg(zr)
                   .arg(state)
                   .arg(astate)
                   .arg(ccount));
    }
    // Year, month and the shift switches are set before sgm_size and GetData, which work from
    // them. A true z2 or z3 switches that shift off. A failed ASSERT_TRUE leaves this helper but
    // not the calling test.
    void show(int year, int month, bool z2 = false, bool z3 = false, bool info = true)
    {
        sg.year = quint16(year);
        sg.mc = quint16(month);
        sg.sgm_size(false, info, z2, z3);
        ASSERT_TRUE(sg.GetData());
        window.show();
        // Lets the pending layout and paint events run, so that cell rectangles and window sizes
        // are real when a test uses them.
        QCoreApplication::processEvents();
    }
    // Takes column before row, as Cell does, while the model index wants row first. The rectangle
    // is in viewport coordinates, so the clicks go to the viewport and not to the grid itself.
    void doubleClick(StringGrid* g, int col, int row)
    {
        const QRect r = g->visualRect(g->model()->index(row, col));
        // The view takes a double click on the cell its first click pressed.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Declared before the grids, which take it as parent, and before sg, so sg is destroyed while
    // the grids it was given still exist.
    QWidget window;
    StringGrid* day = new StringGrid(&window);
    StringGrid* week = new StringGrid(&window);
    TTPMtoolSG sg;
    QList<QList<int>> events;
};

TEST_F(TpmGridWindow, LeapFebruaryHeadersWholeAndWeekendsMarked)
{
    // February 2024 has 29 days, so columns 30 and 31 remain in the grid but show dots in place of
    // a number.
    show(2024, 2);
    EXPECT_EQ(sg.day_count, 29);
    EXPECT_EQ(day->Cell(29, 0), u"29"_s);
    EXPECT_EQ(day->Cell(30, 0), u".."_s);
    EXPECT_EQ(day->Cell(31, 0), u".."_s);
    EXPECT_EQ(day->CellColor(3, 0), RGBToColor(255, 255, 0)); // Saturday the 3rd
    EXPECT_EQ(day->CellColor(5, 0), clNone);
    ExpectWholeTexts(window);
    // Every header cell's text fits its column.
    for (int c = 0; c < day->ColCount(); ++c) {
        QTextDocument doc;
        doc.setDefaultFont(day->font());
        // The document's default margin would be added to the ideal width and make a fitting
        // header look too wide.
        doc.setDocumentMargin(0);
        doc.setHtml(MiniHtml::ToRichText(day->Cell(c, 0)).html);
        EXPECT_LE(doc.idealWidth(), day->ColWidth(c)) << "column " << c;
    }
    for (int r = 0; r < 5; ++r)
        EXPECT_LE(QFontMetrics(week->font()).horizontalAdvance(week->Cell(0, r)), week->ColWidth(0)) << r;
    // The wide grid has to scroll inside its host; if it pushed the window wider, this limit would
    // be passed.
    EXPECT_LE(window.frameGeometry().width(), 1024);
    window.grab().save(qEnvironmentVariable("ORVO_SHOTS", QDir::tempPath()) + u"/tpm_grid.png"_s);

    doubleClick(day, 30, 1); // no day 30
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TpmGridWindow, CountersMarksAndCellsWithoutSlot)
{
    // Days 1 to 15 are OK and 16 to 20 are P, all on shift 1, which gives 20 cards, 15 OK and 5 P
    // in the counters.
    for (int d = 1; d <= 20; ++d)
        addSlot(3, 2024, 5, d, 1, d <= 15 ? TpmState::OK : TpmState::P);
    addSlot(4, 2024, 5, 21, 1, TpmState::OK); // another machine
    show(2024, 5);
    const std::array<int, 7> expected{20, 15, 0, 5, 0, 0, 0};
    EXPECT_EQ(sg.count[1], expected);
    // Index 0 totals the shifts. It equals shift 1 here because no other shift has a slot;
    // counting machine 4's card would make it 21.
    EXPECT_EQ(sg.count[0], expected);
    EXPECT_EQ(day->CellColor(16, 1), TPMtool->color_red);

    // Rows outside the slots touch nothing.
    addSlot(3, 2024, 5, 4, 9, TpmState::OK);
    // With day 0 or day 32 on shift 2, a missed range check would show up in count[2], which must
    // stay all zero.
    addSlot(3, 2024, 5, 0, 2, TpmState::OK);
    addSlot(3, 2024, 5, 32, 2, TpmState::OK);
    addSlot(3, 2024, 5, 4, 0, TpmState::OK);
    // Marks: acknowledged with comments, off, and a week.
    addSlot(3, 2024, 5, 22, 3, TpmState::NC, 1, 2);
    addSlot(3, 2024, 5, 23, 3, TpmState::Off, 1, 0);
    addSlot(3, 2024, 5, 0, 5, TpmState::OK, 0, 1);
    ASSERT_TRUE(sg.GetData());
    EXPECT_EQ(sg.count[2], (std::array<int, 7>{}));
    // Shift 3 received two cards: the first number is their total, and the NC card gives the 1 at
    // index 2. The Off card counts neither as OK nor as P.
    EXPECT_EQ(sg.count[3], (std::array<int, 7>{2, 0, 1, 0, 2, 1, 1}));
    EXPECT_EQ(day->Cell(22, 3), u"<b><u>A</u>C</b>"_s);
    // An Off card shows its own word even though it is acknowledged, so the state wins over the A
    // mark.
    EXPECT_EQ(day->Cell(23, 3), u"off"_s);
    // A day without a slot holds an empty bold pair, not an empty string; a switched-off shift, by
    // contrast, holds an empty string.
    EXPECT_EQ(day->Cell(1, 2), u"<b></b>"_s);
    EXPECT_EQ(week->Cell(1, 1), u"<b>C</b>"_s);
    EXPECT_EQ(week->CellColor(1, 1), TPMtool->color_green);
    // Column 32 follows the last possible day, 31, and holds the summary of the row's shift.
    EXPECT_TRUE(day->Cell(32, 1).contains(u"OK 15"_s));
}

TEST_F(TpmGridWindow, SwitchedOffShiftIsInertAndFutureDaysWarn)
{
    const QDate today = WallClockNow().date();
    // The card is stored on the shift that is then switched off, so the test proves that the
    // switch hides existing data too.
    addSlot(3, today.year(), today.month(), today.day(), 2, TpmState::OK);
    show(today.year(), today.month(), true, false);
    EXPECT_EQ(day->CellColor(today.day(), 2), TPMtool->color_off);
    EXPECT_EQ(day->Cell(today.day(), 2), QString());
    EXPECT_EQ(day->CellColor(today.day(), 0), RGBToColor(181, 230, 29));
    // On the first of a month there is no earlier day column to compare.
    if (today.day() > 1) {
        EXPECT_EQ(day->CellColor(today.day() - 1, 0), RGBToColor(181, 230, 29));
    }

    doubleClick(day, today.day(), 2);
    EXPECT_TRUE(events.isEmpty());
    doubleClick(day, today.day(), 1);
    EXPECT_EQ(events, (QList<QList<int>>{{0, 1, today.day(), 1}}));
    doubleClick(week, 1, 4);
    ASSERT_FALSE(events.isEmpty());
    // The day grid's event is still in the list, so the newest entry is the one to compare.
    EXPECT_EQ(events.last(), (QList<int>{1, 1, 1, 4}));
    // On the last day of a month there is no later day to click, so this part is skipped then.
    if (today.day() < today.daysInMonth()) {
        events.clear();
        doubleClick(day, today.day() + 1, 1);
        EXPECT_TRUE(events.isEmpty());
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_TRUE(KVX_D_MSG->isVisible());
    }
    // A week of a future month.
    const QDate next = today.addMonths(1);
    // The default arguments switch the shifts on again, which leaves the future month as the
    // reason for refusing the click.
    show(next.year(), next.month());
    events.clear();
    doubleClick(week, 1, 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TpmGridWindow, MonthSelectorListsSevenYearsAndTwelveMonths)
{
    QComboBox years, months;
    // Declared after both combo boxes, so it is destroyed before the widgets it was given.
    TTPMtoolRM rm(&years, &months, false);
    const QDate today = WallClockNow().date();
    ASSERT_EQ(years.count(), 7);
    // The list runs from six years back to the current year: in 2024 it would start at 2018 and
    // end at 2024.
    EXPECT_EQ(years.itemText(0), QString::number(today.year() - 6));
    EXPECT_EQ(years.currentText(), QString::number(today.year()));
    EXPECT_EQ(months.count(), 12);
    EXPECT_EQ(months.itemText(0), u"01  "_s + myTime->MonthAsStr(1));
    EXPECT_EQ(rm.mc, today.month());
    int changes = 0;
    rm.onChange = [&] { ++changes; };
    months.show();
    const int other = today.month() == 1 ? 2 : 1; // a month that is not selected yet
    // Month n stands at index n - 1.
    ChooseInList(&months, months.itemText(other - 1));
    EXPECT_EQ(rm.mc, other);
    // The current year is selected at this point, so index 0 is a real change and brings the
    // second onChange call; picking the month brought the first.
    years.setCurrentIndex(0);
    EXPECT_EQ(rm.year, today.year() - 6);
    EXPECT_EQ(changes, 2);

    QComboBox y2, m2;
    TTPMtoolRM yearOnly(&y2, &m2, true);
    EXPECT_EQ(yearOnly.mc, 0);
    EXPECT_TRUE(m2.isHidden());
}

TEST_F(TpmGridWindow, LegendAndSummaryLines)
{
    EXPECT_EQ(
        MiniHtml::ToPlainText(sg.htmllegend()).simplified(),
        u"OK - karta kompletna NC - karta niekompletne P - karta z problemami A - Audyt C - Komentarze"_s);
    // The counters are filled by hand, so the summary text is checked without the database or a
    // loaded month. Index 1 is the OK count and index 2 the NC count, which is printed even when
    // it is 0.
    sg.count[1] = {4, 3, 0, 1, 0, 2, 0};
    const QString line = sg.getShiftCount(1);
    EXPECT_TRUE(line.contains(u"<font bgcolor=\"#79FF79\">OK 3</font>"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"NC 0"_s));
    EXPECT_TRUE(sg.getShiftCountZR(1).contains(u"Z 1"_s));
}

} // namespace test_uTPM_toolSG
