// The year chart of planned work on a real database: the month cells with
// their icons and counts, the year and chart totals, objects without work,
// the filters and their stored settings, a moved order, the year list of the
// selected object, a chart of more objects than ever fitted, and the ways in.

#include "DictionaryPick.h"
#include "EventEditorsFixture.h"
#include "core/uKVX_CORE_config.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "record/EventCodes.h"
#include "schedule/uEV_Harmonogram.h"
#include "schedule/uEV_Harmonogram_grafik.h"
#include "util/IniFile.h"
#include "views/uORVOS_EVV.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the year chart window through real clicks and keys, and checks its cells against events
// written straight to the database. The YearChart fixture adds departments, dictionary entries and
// machines. Its work() then inserts events, and ShownChart opens the window, which reads them on
// first activation. Rows added after that show up once the chart reloads, so the tests insert
// first and open later, or change the year to load again. Dates are built from the year below
// because the chart opens on the current year.
const int kYear = QDate::currentDate().year();

// Builds the expected markup for one icon and its count. Judging by the expected cells, 1 is a
// planned order in status Planned and 0 one in another status; 3 and 2 are the same pair for
// formal and legal work.
QString img(int i, int count)
{
    return u"<img src=\"idx:%1\"> %2"_s.arg(i).arg(count);
}

// The chart shown as its launcher shows it, filled at its first activation.
struct ShownChart {
    ShownChart()
    {
        // The chart fills on activation, so the window must be exposed and its pending events
        // handled before a test reads a cell.
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
    }
    ~ShownChart()
    {
        // A test may close the window itself to make it store its settings, so a closed one is
        // left alone here.
        if (w.isVisible()) w.close();
    }

    // The objects of the chart's rows, top down.
    QList<int> objects() const
    {
        QList<int> ids;
        // Row 0 is the header. A row with object id 0 is skipped, which drops the empty row that
        // stands under a single object.
        for (int row = 1; row < w.sg1->RowCount(); ++row)
            if (const int id = w.objectOfRow(row)) ids << id;
        return ids;
    }
    int rowOf(int object) const
    {
        for (int row = 1; row < w.sg1->RowCount(); ++row)
            if (w.objectOfRow(row) == object) return row;
        // A missing object fails the test but does not stop it; the caller goes on with row -1.
        ADD_FAILURE() << "no row of object " << object;
        return -1;
    }
    QString month(int object, int m) const
    {
        // Months count from 1, so March lies two columns after ColFirstMonth.
        return w.sg1->Cell(TEV_Harmonogram_grafik::ColFirstMonth + m - 1, rowOf(object));
    }
    // The year list holds the years upwards: a key step at a time, as a user
    // moves through it.
    void chooseYear(int year)
    {
        QComboBox* years = w.DMS->cbr;
        // Key Up leads to a later year and Key Down to an earlier one. The assertion on the index
        // ends the loop when a key no longer moves the list, as happens at either end, where it
        // would otherwise spin forever.
        while (years->currentText().toInt() != year) {
            const int before = years->currentIndex();
            QTest::keyClick(years, years->currentText().toInt() > year ? Qt::Key_Up : Qt::Key_Down);
            ASSERT_NE(years->currentIndex(), before) << "no year " << year;
        }
        QCoreApplication::processEvents();
    }
    void click(int row)
    {
        // The position comes from the grid's own geometry and is relative to the viewport, so the
        // click goes to the viewport and not to the grid widget.
        const QRect cell = w.sg1->visualRect(w.sg1->model()->index(row, TEV_Harmonogram_grafik::ColObject));
        QTest::mouseClick(w.sg1->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The ids of the year list under the chart, in its order.
    QList<int> yearList() const
    {
        const fb::DataSet& ds = w.viewEVHAR->GetDataset();
        QList<int> ids;
        for (int row = 0; row < ds.rowCount(); ++row)
            ids << ds.value(row, ds.fieldIndex(u"ID"_s)).toInt();
        return ids;
    }

    TEV_Harmonogram_grafik w;
};

} // namespace

// Adds three machines to those of the base fixture, which supplies the press and the lathe. They
// differ in department, index, line and status, so each filter has something to keep and something
// to drop.
class YearChart : public EventEditors {
protected:
    static constexpr int kMill = 3;    // department 41, index 51, line 61
    static constexpr int kDrill = 4;   // department 42
    // Its symbol A0 would sort before the others, so it would show up in first place if retired
    // objects were charted.
    static constexpr int kRetired = 5; // out of service

    void SetUp() override
    {
        EventEditors::SetUp();
        // The dictionary type tells the entries apart: 5 is a department, 8 an index and 7 a line.
        // Department 43 has no machine, which gives the filter test its empty chart. A machine
        // gets its index through MASZYNY_I, whereas department and line are columns of its own
        // row.
        script(
            u"INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (41, 5, 'N', 'Narzędziownia');\n"
            "INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (42, 5, 'M', 'Montaż');\n"
            "INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (43, 5, 'G', 'Magazyn');\n"
            "INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (51, 8, 'F', 'Frezarki');\n"
            "INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (61, 7, 'LA', 'Linia A');\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, ID_LP) VALUES (3, 'Frezarka', 'F1', 41, 61);\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W) VALUES (4, 'Wiertarka', 'W1', 42);\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, STATUS) VALUES (5, 'Stara prasa', 'A0', 42, 1);\n"
            "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (1, 3, 51);"_s);
    }

    // Planned work of `kind` on the object, on day `day` of month `month`.
    int work(int object, int kind, int status, int month, int year = kYear, int day = 4)
    {
        const int id = myFib->InsertReturningID(
            q,
            u"insert into EV (MODE, NAME, ID_M, TIMEA, P_STATUS, P_PODMIOT, OK, GORDER) "
            u"values (:m, 'Przegląd', :o, :t, :s, 0, 0, 30)"_s,
            {kind, object, QDateTime(QDate(year, month, day), QTime(8, 0)), status});
        EXPECT_GT(id, 0);
        return id;
    }

    // This is the application's own settings object, so a test sees what the window wrote and can
    // plant values for the next window to read.
    IniFile& settings() { return *KVX->CFG->A.AppLIniFile; }
};

// For the press, March holds two Planned orders, one InProgress order and one Finished formal
// item, so its cell reads 1 with 2, 0 with 1, 2 with 1. April's cancelled order raises the year's
// count for icon 0 to 2.
TEST_F(YearChart, MonthCellsYearColumnAndTotalsCountOpenAndOtherWorkOfEachKind)
{
    using namespace PlannedStatus;
    work(kPress, EventKind::PlannedOrder, Planned, 3);
    work(kPress, EventKind::PlannedOrder, Planned, 3, kYear, 20);
    work(kPress, EventKind::PlannedOrder, InProgress, 3);
    work(kPress, EventKind::FormalLegal, Finished, 3);
    work(kPress, EventKind::PlannedOrder, Cancelled, 4);
    work(kPress, EventKind::FormalLegal, Planned, 6);
    work(kPress, EventKind::PlannedOrder, Planned, 3, kYear - 1); // another year
    work(kPress, EventKind::Inspection, Planned, 3);              // no planned work
    work(kDrill, EventKind::PlannedOrder, Finished, 5);
    work(kDrill, EventKind::FormalLegal, Planned, 5);

    ShownChart c;
    ExpectWholeTexts(c.w);
    EXPECT_EQ(c.objects(), (QList<int>{kMill, kPress, kLathe, kDrill})) << "in service, by symbol";
    StringGrid& sg = *c.w.sg1;
    // Four objects and the header row; with more than one object there is no empty row at the end.
    EXPECT_EQ(sg.RowCount(), 5);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(sg.Cell(TEV_Harmonogram_grafik::ColFirstMonth + m - 1, 0), QString::number(m));
    EXPECT_EQ(sg.Cell(TEV_Harmonogram_grafik::ColObject, c.rowOf(kPress)), u"<b>P1</b><br>Prasa"_s);

    struct Case {
        int object;
        int month;
        QString cell;
    };
    // A month cell leaves out kinds with a zero count and ends each line with a break. The Planned
    // orders come before the other orders.
    const Case cells[] = {
        {kPress, 3, u"<b></b>"_s + img(1, 2) + u"<br>"_s + img(0, 1) + u"<br>"_s + img(2, 1) + u"<br>"_s},
        {kPress, 4, u"<b></b>"_s + img(0, 1) + u"<br>"_s},
        {kPress, 6, u"<b></b>"_s + img(3, 1) + u"<br>"_s},
        {kPress, 5, {}},
        {kDrill, 5, u"<b></b>"_s + img(0, 1) + u"<br>"_s + img(3, 1) + u"<br>"_s},
    };
    for (const Case& k : cells)
        EXPECT_EQ(c.month(k.object, k.month), k.cell) << k.object << " " << k.month;
    // Column offset 4 is May, where the press has nothing and the drill has two items, so the same
    // column gives both an empty and a filled colour.
    const int col = TEV_Harmonogram_grafik::ColFirstMonth + 4;
    EXPECT_EQ(sg.CellColor(col, c.rowOf(kPress)), TColor(0xFCFCFC)) << "an empty month";
    EXPECT_NE(sg.CellColor(col, c.rowOf(kDrill)), TColor(0xFCFCFC));

    const int year = TEV_Harmonogram_grafik::ColYear;
    EXPECT_EQ(sg.Cell(year, c.rowOf(kPress)),
              u"<b></b>"_s + img(0, 2) + u"  "_s + img(1, 2) + u"<br>"_s + img(2, 1) + u"  "_s + img(3, 1));
    EXPECT_EQ(sg.Cell(year, c.rowOf(kLathe)), QString());
    // The header cell of the year column sums the objects: icon 0 has 2 from the press and 1 from
    // the drill, which makes 3, and icon 3 has 1 from each.
    EXPECT_EQ(sg.Cell(year, 0),
              u"<b></b>"_s + img(0, 3) + u"  "_s + img(1, 2) + u"<br>"_s + img(2, 1) + u"  "_s + img(3, 2));
    // A month of three kinds of work stands taller than the default row.
    EXPECT_GT(sg.RowHeight(c.rowOf(kPress)), TEV_Harmonogram_grafik::DefaultRowHeight);
    // What the cells show is icons and numbers: no tag is left over as text.
    for (int row = 0; row < sg.RowCount(); ++row)
        for (int col = 0; col < sg.ColCount(); ++col)
            EXPECT_FALSE(sg.CellPlainText(col, row).contains(u'<')) << col << " " << row;
    // One picture for each icon index from 0 to 3 used in the markup.
    EXPECT_EQ(c.w.ImageList1.count(), 4);
}

TEST_F(YearChart, FormalLegalWorkAloneStartsTheYearColumnOnItsSecondLine)
{
    work(kLathe, EventKind::FormalLegal, PlannedStatus::Planned, 2);
    ShownChart c;
    // With no planned orders their line stays blank but keeps its break, so formal work remains on
    // the second line. Within a line both counts are written, even a zero.
    EXPECT_EQ(c.w.sg1->Cell(TEV_Harmonogram_grafik::ColYear, c.rowOf(kLathe)),
              u"<b></b><br>"_s + img(2, 0) + u"  "_s + img(3, 1));
}

TEST_F(YearChart, AnObjectWithoutWorkIsHiddenByTheCheckBoxUntilAReload)
{
    work(kPress, EventKind::PlannedOrder, PlannedStatus::Planned, 3);
    ShownChart c;
    StringGrid& sg = *c.w.sg1;
    // Hiding sets the row height to 0 and leaves the row in the grid, so row numbers taken before
    // the click stay valid.
    const int lathe = c.rowOf(kLathe);
    const int press = c.rowOf(kPress);
    QTest::mouseClick(c.w.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(c.w.CheckBox1->isChecked());
    EXPECT_EQ(sg.RowHeight(lathe), 0);
    EXPECT_GT(sg.RowHeight(press), 0);
    QTest::mouseClick(c.w.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(sg.RowHeight(lathe), TEV_Harmonogram_grafik::DefaultRowHeight);

    // A reload brings the rows back while the box stays checked.
    QTest::mouseClick(c.w.CheckBox1, Qt::LeftButton);
    // Reloading sets the row heights anew without applying the check box, so the lathe is back at
    // the default height.
    c.w.getData();
    EXPECT_TRUE(c.w.CheckBox1->isChecked());
    EXPECT_EQ(sg.RowHeight(c.rowOf(kLathe)), TEV_Harmonogram_grafik::DefaultRowHeight);
}

TEST_F(YearChart, FiltersNarrowTheObjectsByDepartmentIndexAndLine)
{
    ShownChart c;
    struct Case {
        TMultiFiltr* filter;
        QString entry;
        QList<int> objects;
        int rows;
    };
    // Each case starts from an unfiltered chart, because the loop clears the filter with its
    // second button. A single match gives 3 rows: header, object and empty row.
    const Case cases[] = {
        {c.w.MultiFiltr1, u"Narzędziownia"_s, {kMill}, 3}, // one object: an empty row under it
        {c.w.MultiFiltr1, u"Montaż"_s, {kDrill}, 3},       // the retired object stays out
        {c.w.MultiFiltr1, u"Magazyn"_s, {}, 1},            // no object: the header alone
        {c.w.MultiFiltr3, u"Frezarki"_s, {kMill}, 3},
        {c.w.MultiFiltr4, u"Linia A"_s, {kMill}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry.toStdString());
        // The answer is prepared before the click, since the click is what opens the picker.
        ChooseInDictionaryPicker(k.entry);
        QTest::mouseClick(k.filter->Fbutton1, Qt::LeftButton);
        EXPECT_EQ(c.objects(), k.objects);
        EXPECT_EQ(c.w.sg1->RowCount(), k.rows);
        QTest::mouseClick(k.filter->Fbutton2, Qt::LeftButton);
        EXPECT_EQ(c.objects(), (QList<int>{kMill, kPress, kLathe, kDrill}));
    }
}

TEST_F(YearChart, FiltersAreStoredUnderTheirOwnKeysAndReadWhateverTheCase)
{
    {
        // The inner block closes and destroys this chart before the settings are read and before
        // the second chart is opened.
        ShownChart c;
        ChooseInDictionaryPicker(u"Montaż"_s);
        QTest::mouseClick(c.w.MultiFiltr1->Fbutton1, Qt::LeftButton);
        ChooseInDictionaryPicker(u"Linia A"_s);
        QTest::mouseClick(c.w.MultiFiltr4->Fbutton1, Qt::LeftButton);
        c.w.close();
    }
    IniFile& ini = settings();
    const QString text = ini.text();
    // The filters map to the keys f1, f2 and f3 for department, index and line, so MultiFiltr4 is
    // stored as f3. An unset filter is stored as 0 with an empty name. The newline in front ties
    // each match to the start of a line.
    for (const QString& line : {u"f1_ID=42"_s, u"f1_name=Montaż"_s, u"f2_ID=0"_s, u"f2_name="_s,
                                u"f3_ID=61"_s, u"f3_name=Linia A"_s})
        EXPECT_TRUE(text.contains(u"\n"_s + line)) << qPrintable(line);
    EXPECT_TRUE(ini.sectionExists(u"gpmw "_s)) << "the window's place";

    // Keys are read whatever their case.
    ini.eraseSection(u"gpm"_s);
    ini.writeString(u"gpm"_s, u"F1_Id"_s, u"41"_s);
    ini.writeString(u"gpm"_s, u"F1_NAME"_s, u"Narzędziownia"_s);
    ShownChart c;
    EXPECT_EQ(c.w.MultiFiltr1->idd, 41);
    EXPECT_EQ(c.w.MultiFiltr1->filtr_txt(), u"Narzędziownia"_s);
    EXPECT_FALSE(c.w.MultiFiltr4->filtr_on());
    EXPECT_EQ(c.objects(), QList<int>{kMill});
}

TEST_F(YearChart, AMovedOrderAppearsInItsNewMonthAndYearOnReload)
{
    const int order = work(kPress, EventKind::PlannedOrder, PlannedStatus::Planned, 3);
    ShownChart c;
    EXPECT_FALSE(c.month(kPress, 3).isEmpty());

    // The date shift writes the date; ROK and MC follow it.
    script(u"update EV set TIMEA = TIMESTAMP '%1-07-14 08:00:00' where ID = %2;"_s.arg(kYear).arg(order));
    // Choosing another year and coming back makes the chart read the database again; the open
    // window still holds March until then.
    c.chooseYear(kYear - 1);
    EXPECT_EQ(c.w.rok, kYear - 1);
    EXPECT_TRUE(c.w.sg1->Cell(TEV_Harmonogram_grafik::ColYear, c.rowOf(kPress)).isEmpty());
    c.chooseYear(kYear);
    EXPECT_TRUE(c.month(kPress, 3).isEmpty());
    EXPECT_EQ(c.month(kPress, 7), u"<b></b>"_s + img(1, 1) + u"<br>"_s);

    // The order now leaves the year on show, and the step to the previous year has to find it in
    // January.
    script(u"update EV set TIMEA = TIMESTAMP '%1-01-10 08:00:00' where ID = %2;"_s.arg(kYear - 1).arg(order));
    c.chooseYear(kYear - 1);
    EXPECT_EQ(c.month(kPress, 1), u"<b></b>"_s + img(1, 1) + u"<br>"_s);
}

TEST_F(YearChart, TheSelectedObjectsWorkOfTheYearIsListedBelow)
{
    // June is inserted before March, so the expected list proves an order by date and not by id.
    // The failure and last year's order must stay out of it.
    const int june = work(kPress, EventKind::FormalLegal, PlannedStatus::Planned, 6);
    const int march = work(kPress, EventKind::PlannedOrder, PlannedStatus::Finished, 3);
    work(kPress, EventKind::PlannedOrder, PlannedStatus::Planned, 3, kYear - 1);
    work(kPress, EventKind::Failure, PlannedStatus::Planned, 3);
    const int lathe = work(kLathe, EventKind::PlannedOrder, PlannedStatus::Planned, 9);

    ShownChart c;
    EXPECT_EQ(c.w.sg1->currentIndex().row(), 1) << "the first object is selected";
    EXPECT_EQ(c.yearList(), QList<int>{}) << "the mill has no work";
    c.click(c.rowOf(kPress));
    EXPECT_EQ(c.yearList(), (QList<int>{march, june}));
    c.click(c.rowOf(kLathe));
    EXPECT_EQ(c.yearList(), QList<int>{lathe});
    // The press does have an order in the previous year, so an empty list shows that the selection
    // did not slip to its row.
    c.chooseYear(kYear - 1);
    EXPECT_EQ(c.yearList(), QList<int>{}) << "the selected row is the lathe's again";
}

TEST_F(YearChart, MoreObjectsThanTenThousandAreChartedWithTheirWork)
{
    // Symbols Z00001 and on sort after every other object.
    script(u"SET TERM ^ ;\n"
           "execute block as declare i integer = 1; begin\n"
           "  while (i <= 10001) do begin\n"
           "    insert into maszyny (id, status, nazwa, symbol) values (100 + :i, 0, 'Obiekt', 'Z' || "
           "lpad(:i, 5, '0'));\n"
           "    i = i + 1;\n"
           "  end\n"
           "end^\nSET TERM ; ^\n"_s);
    const int last = 100 + 10001;
    work(last, EventKind::PlannedOrder, PlannedStatus::Planned, 11);
    ShownChart c;
    // Four objects, 10001 generated ones and the header make 10006 rows, so the last object sits
    // in row 10005.
    EXPECT_EQ(c.w.sg1->RowCount(), 4 + 10001 + 1);
    EXPECT_EQ(c.w.objectOfRow(c.w.sg1->RowCount() - 1), last);
    EXPECT_EQ(c.month(last, 11), u"<b></b>"_s + img(1, 1) + u"<br>"_s);
    EXPECT_EQ(c.w.sg1->Cell(TEV_Harmonogram_grafik::ColYear, 0),
              u"<b></b>"_s + img(0, 0) + u"  "_s + img(1, 1) + u"<br>"_s + img(2, 0) + u"  "_s + img(3, 0));
}

TEST_F(YearChart, TheLauncherAndTheSchedulesMoreMenuOpenTheChart)
{
    bool opened = false;
    // The handler is set up before the launcher is called, because the call returns after the
    // modal window has closed. The flag proves that the window really appeared.
    ModalDriver::whenModal<TEV_Harmonogram_grafik>([&opened](TEV_Harmonogram_grafik* w) {
        opened = true;
        ExpectWholeTexts(*w);
        w->close();
    });
    orvo_wf->W.EV.grafik();
    EXPECT_TRUE(opened);

    TEV_Harmonogram schedule;
    // Collects just the enabled captions, so an entry that is listed but switched off would fail
    // the check.
    QStringList enabled;
    for (const TEV_Harmonogram::MoreEntry& e : schedule.MoreMenu())
        if (e.enabled) enabled << e.caption;
    EXPECT_TRUE(enabled.contains(u"Roczny grafik PM"_s));
}
