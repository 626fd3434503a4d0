/*
 * Checks how a list's column model, TKVXC_DataObject, turns one set of Add calls into grid
 * columns, filter and find lists, print columns, export columns, SELECT text and saved widths.
 * Most tests add columns with key letters, run one producer such as makeGrid, PreparePrint or
 * MakeExporter, and read the result back. The ColumnModelOpen fixture adds a temporary database,
 * so that opening, calculated fields and display formats are checked on real rows. Model columns
 * are numbered from 1, in the order they were added. FR_Simple_Print and KVX->CFG are shared
 * between tests, so what one test leaves there is visible to the next.
 */
#include "FbDataSet.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_export.h"
#include "lists/uKVXC_dataobject.h"
#include "look/grid/UKXDBGrid.h"
#include "look/grid/XDBGridModel.h"
#include "reports/uKVXC_FRX.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid column's text of the first row, as the user reads it.
QString shown(const TKXDBGrid& grid, const QString& field, int row = 0)
{
    // Looking the column up by field name keeps the tests independent of column order. The text
    // comes from the grid's model, so display formats have already been applied.
    const int column = grid.findColumn(field);
    return grid.gridModel()->data(grid.gridModel()->index(row, column)).toString();
}

} // namespace

// Each row gives a key string and what it must switch on: H hides the grid column, S sorts, B is
// bold, C and R align, L filters, F finds, P prints and X exports. C wins over R, so "RC" comes
// out centred. H touches the grid alone: "hxp" still prints and exports, and "HL" still filters.
TEST(ColumnModel, KeyLettersActWhereverTheyStandAndInAnyCase)
{
    const struct {
        const char* key;
        bool gridColumn, sort, bold;
        Qt::Alignment align;
        bool filter, find, print, exported;
    } cases[] = {
        {"", true, false, false, {}, false, false, false, false},
        {"slfpx", true, true, false, {}, true, true, true, true},
        {"XPS", true, true, false, {}, false, false, true, true},
        {"bc", true, false, true, Qt::AlignHCenter, false, false, false, false},
        {"RC", true, false, false, Qt::AlignHCenter, false, false, false, false},
        {"r", true, false, false, Qt::AlignRight, false, false, false, false},
        {"hxp", false, false, false, {}, false, false, true, true},
        {"HL", false, false, false, {}, true, false, false, false},
    };
    // A new model and grid for each key, so no setting carries over from the case before.
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        TKVXC_DataObject model;
        model.AddString(u"NAZWA"_s, u"Nazwa"_s, key, 120, 0, 0);
        TKXDBGrid grid;
        model.makeGrid(&grid);
        const int column = grid.findColumn(u"NAZWA"_s);
        EXPECT_EQ(column >= 0, c.gridColumn) << c.key;
        EXPECT_EQ(model.F[1].g_hide, !c.gridColumn) << c.key;
        // A hidden column has no grid column to inspect, so its title, font and alignment are
        // skipped.
        if (column >= 0) {
            const TXColumn& col = grid.column(column);
            EXPECT_EQ(col.Title.Button, c.sort) << c.key;
            EXPECT_EQ(col.Title.AutoToggle, c.sort) << c.key;
            EXPECT_EQ(col.Bold, c.bold) << c.key;
            EXPECT_EQ(col.Alignment, c.align) << c.key;
            EXPECT_EQ(col.FontColor, QColor(Qt::black)) << c.key;
        }
        EXPECT_EQ(model.localFilterFields, c.filter ? QStringList{u"NAZWA"_s} : QStringList()) << c.key;
        EXPECT_EQ(model.localFindFields, c.find ? QStringList{u"NAZWA"_s} : QStringList()) << c.key;
        // The print object is shared by all cases, so PreparePrint must start its count afresh:
        // "bc" expects 0 right after "XPS" left 1.
        model.PreparePrint();
        EXPECT_EQ(FR_Simple_Print.ccount, c.print ? 1 : 0) << c.key;
        EXPECT_EQ(model.MakeExporter(nullptr)->idx, c.exported ? 1 : 0) << c.key;
    }
}

// The menu column, NAZWA and ILOSC reach the grid. UKRYTA is hidden, yet its L still puts it in
// the filter list and in the hint, because filtering works on fields and not on visible columns.
TEST(ColumnModel, GridGetsSortButtonsAndTheFilterHintNamesTheFilteredColumns)
{
    TKVXC_DataObject model;
    model.AddGridMenuColumn();
    model.AddString(u"NAZWA"_s, u"Usuń^L166"_s, u"SLF"_s, 150, 50, 300);
    model.AddInteger(u"ILOSC"_s, u"Ilość"_s, u"F"_s, 60);
    model.AddString(u"UKRYTA"_s, u"Ukryta"_s, u"HL"_s, 10, 0, 0);
    TKXDBGrid grid;
    model.makeGrid(&grid);

    EXPECT_TRUE(model.use_grid_menu);
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.column(0).FieldName, u"GRIDMENU"_s);
    EXPECT_EQ(grid.column(0).Width, 20);
    EXPECT_EQ(grid.column(1).Title.Caption, u"Usunąć rekord"_s); // through the phrase table
    EXPECT_EQ(grid.column(1).WidthMin, 50);
    EXPECT_EQ(grid.column(1).WidthMax, 300);
    EXPECT_TRUE(grid.Options().testFlag(TKXDBGrid::dgTitleButtons));
    EXPECT_TRUE(grid.Options().testFlag(TKXDBGrid::dgMarkerAutoToggle));

    EXPECT_EQ(model.localFilterFields, (QStringList{u"NAZWA"_s, u"UKRYTA"_s}));
    // The fixed prefix ends in a space and each caption brings its own leading space, hence the
    // double spaces. The captions are the translated ones, not the raw text with its ^L mark.
    EXPECT_EQ(model.localFilterHint.toStdString(), "filtruj w kolumnach:  Usunąć rekord,  Ukryta");
    EXPECT_EQ(model.localFindFields, (QStringList{u"NAZWA"_s, u"ILOSC"_s}));
    EXPECT_EQ(model.localFindFieldsName, (QStringList{u"Usunąć rekord"_s, u"Ilość"_s}));

    // Without any L column the hint is the bare prefix and the field list stays empty.
    TKVXC_DataObject none;
    none.AddString(u"NAZWA"_s, u"Nazwa"_s, u"SF"_s, 150, 0, 0);
    TKXDBGrid other;
    none.makeGrid(&other);
    EXPECT_EQ(none.localFilterHint, u"filtruj w kolumnach: "_s);
    EXPECT_TRUE(none.localFilterFields.isEmpty());
}

// Add calls return the index of the new column, so the first gives 1 and AddCalc, third in line,
// gives 3. idx always equals the last index used.
TEST(ColumnModel, AddFamilySetsTypeWidthsAndFormats)
{
    TKVXC_DataObject m;
    EXPECT_EQ(m.AddFloat(u"CENA"_s, u"Cena"_s, u""_s, 70, QString()), 1);
    m.AddBoolean(u"B"_s, u"B"_s, u""_s, 1);
    const int calc = m.AddCalc(u"SUMA"_s, u"Suma"_s, u""_s, kfFloat, 90, 2);
    m.AddCalcString(u"OPIS"_s, u"Opis"_s, u""_s, 100, 40, 200);
    EXPECT_EQ(calc, 3);
    EXPECT_EQ(m.idx, 4);
    // AddBoolean takes no width argument; its last argument is the display mode, and the width is
    // a fixed 30.
    EXPECT_EQ(m.F[2].gWidth, 30);
    EXPECT_EQ(m.F[2].BoolColumnMode, 1);
    EXPECT_EQ(m.F[3].FMode, kfmCALC);
    // AddCalc uses its single width as minimum and maximum too, which pins the column at 90, while
    // AddCalcString takes separate limits.
    EXPECT_EQ((std::array{m.F[3].gWidth, m.F[3].gWidthMin, m.F[3].gWidthMax}), (std::array{90, 90, 90}));
    EXPECT_EQ(m.F[3].ExpandCols, 2);
    // No format was passed: a calculated float gets two fixed decimals by itself.
    EXPECT_EQ(m.F[3].vFormat, u"0.00"_s);
    EXPECT_EQ(m.F[4].FMode, kfmCALC);
    EXPECT_EQ(m.F[4].FType, kfString);
    EXPECT_EQ(m.F[4].gWidthMin, 40);
}

// The model is filled to MaxColumns, 99, and then each kind of Add is tried once more. A refused
// call returns -1 and must leave the model as it was, including whatever a wrapper sets after its
// inner add.
TEST(ColumnModel, AColumnPastTheLastIsRefusedByEveryAddAndChangesNothing)
{
    const struct {
        const char* what;
        std::function<int(TKVXC_DataObject&)> add;
    } adds[] = {
        {"string", [](TKVXC_DataObject& m) { return m.AddString(u"X"_s, u"X"_s, u"L"_s, 10, 0, 0); }},
        {"integer", [](TKVXC_DataObject& m) { return m.AddInteger(u"X"_s, u"X"_s, u""_s, 10); }},
        {"integer icon",
         [](TKVXC_DataObject& m) { return m.AddIntegerIco(u"X"_s, u"X"_s, u""_s, nullptr, 10); }},
        {"float", [](TKVXC_DataObject& m) { return m.AddFloat(u"X"_s, u"X"_s, u""_s, 10, u"0.00"_s); }},
        {"date", [](TKVXC_DataObject& m) { return m.AddDate(u"X"_s, u"X"_s, u""_s, 10); }},
        {"date and time", [](TKVXC_DataObject& m) { return m.AddDateTime(u"X"_s, u"X"_s, u""_s, 10); }},
        {"time", [](TKVXC_DataObject& m) { return m.AddTime(u"X"_s, u"X"_s, u""_s, 10); }},
        {"boolean", [](TKVXC_DataObject& m) { return m.AddBoolean(u"X"_s, u"X"_s, u""_s, 0); }},
        {"boolean icon", [](TKVXC_DataObject& m) { return m.AddBooleanIco(u"X"_s, u"X"_s, u""_s, nullptr); }},
        {"calculated", [](TKVXC_DataObject& m) { return m.AddCalc(u"X"_s, u"X"_s, u""_s, kfFloat, 10, 0); }},
        {"calculated text",
         [](TKVXC_DataObject& m) { return m.AddCalcString(u"X"_s, u"X"_s, u""_s, 10, 0, 0); }},
        {"row menu", [](TKVXC_DataObject& m) { return m.AddGridMenuColumn(); }},
    };
    for (const auto& a : adds) {
        SCOPED_TRACE(a.what);
        TKVXC_DataObject m;
        for (int i = 1; i <= TKVXC_DataObject::MaxColumns; ++i)
            ASSERT_EQ(m.AddString(u"F%1"_s.arg(i), u"K"_s, u""_s, 20, 0, 0), i);
        EXPECT_EQ(a.add(m), -1);
        EXPECT_EQ(m.idx, TKVXC_DataObject::MaxColumns);
        EXPECT_EQ(m.F[TKVXC_DataObject::MaxColumns].FieldName, u"F99"_s);
        // The calculated kinds are the ones at risk here: marking the column at idx after a
        // refused add would turn F99, a data column, into a calculated one.
        EXPECT_EQ(m.F[TKVXC_DataObject::MaxColumns].FMode, kfmData) << "the last column keeps its kind";
        // F has room beyond the last permitted column, and those slots must stay unused as well.
        for (size_t i = TKVXC_DataObject::MaxColumns + 1; i < m.F.size(); ++i)
            EXPECT_FALSE(m.F[i].USE);
        // The row menu sets a flag besides adding its column, and the flag must not go on when the
        // column was refused.
        EXPECT_FALSE(m.use_grid_menu);
    }
}

// Both calls act on the column added last unless told otherwise. For SplitColumns the second
// argument is a column index, and 0 stands for the last one.
TEST(ColumnModel, SplitColumnsAndPrintWidthActOnTheLastOrTheNamedColumn)
{
    TKVXC_DataObject m;
    for (int i = 1; i <= 6; ++i)
        m.AddString(u"F%1"_s.arg(i), u"K%1"_s.arg(i), u"P"_s, 10 * i, 0, 0);
    m.SplitColumns(3, 0);
    EXPECT_EQ(m.F[6].ExpandCols, 3);
    m.SplitColumns(2, 5);
    EXPECT_EQ(m.F[5].ExpandCols, 2);
    EXPECT_EQ(m.F[6].ExpandCols, 3);

    // This marks F6, the last column. Its style reaches the print column, but its 77 is replaced
    // below: the five others take 150 of 692, which leaves 542.
    m.SetPrintWidth(77, true);
    FR_Simple_Print.header = u"Lista"_s;
    m.PreparePrint();
    EXPECT_EQ(FR_Simple_Print.ccount, 6);
    EXPECT_EQ(FR_Simple_Print.cc[1].width, 10); // no print width: the grid's
    EXPECT_EQ(FR_Simple_Print.cc[6].styl, 1);
    EXPECT_EQ(FR_Simple_Print.cc[6].width, 692 - (10 + 20 + 30 + 40 + 50)); // the last takes the rest
    EXPECT_EQ(FR_Simple_Print.variable(u"k6_f"_s), u"F6"_s);
}

// Twenty columns ask for print. The first sixteen are kept in order and the rest are dropped
// without an error.
TEST(ColumnModel, PrintTakesAtMostSixteenColumns)
{
    TKVXC_DataObject m;
    for (int i = 1; i <= 20; ++i)
        m.AddString(u"F%1"_s.arg(i), u"K"_s, u"P"_s, 20, 0, 0);
    m.PreparePrint();
    EXPECT_EQ(FR_Simple_Print.ccount, 16);
    EXPECT_EQ(FR_Simple_Print.cc[16].field, u"F16"_s);
}

// The mode follows the column's type: 1 for integers, 2 for floats and 0 for the rest, dates
// included. A calculated integer counts as an integer, a hidden column with X is exported, and
// UWAGI, which has no X, is left out.
TEST(ColumnModel, ExportTakesTheXColumnsByKindWithTheirCaptions)
{
    TKVXC_DataObject m;
    m.AddInteger(u"ID"_s, u"Id"_s, u"HX"_s, 40);
    m.AddString(u"NAZWA"_s, u"Nazwa^L166"_s, u"X"_s, 100, 0, 0);
    m.AddFloat(u"CENA"_s, u"Cena"_s, u"X"_s, 60, QString());
    m.AddDate(u"DZIEN"_s, u"Dzień"_s, u"X"_s, 80);
    m.AddCalc(u"ILE"_s, u"Ile"_s, u"X"_s, kfInteger, 40, 0);
    m.AddString(u"UWAGI"_s, u"Uwagi"_s, u""_s, 100, 0, 0);
    const auto e = m.MakeExporter(nullptr);
    ASSERT_EQ(e->idx, 5);
    const struct {
        QString field, label;
        quint8 mode;
    } expected[] = {
        {u"ID"_s, u"Id"_s, 1},     {u"NAZWA"_s, u"Usunąć rekord"_s, 0},
        {u"CENA"_s, u"Cena"_s, 2}, {u"DZIEN"_s, u"Dzień"_s, 0},
        {u"ILE"_s, u"Ile"_s, 1},
    };
    // The exporter's array starts at 0, unlike the model's F, and its idx is a plain count.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e->f[size_t(i)].field, expected[i].field);
        EXPECT_EQ(e->f[size_t(i)].flabel, expected[i].label);
        EXPECT_EQ(e->f[size_t(i)].mode, expected[i].mode) << i;
    }
}

// Hidden data columns are selected, since the program may need their values, but calculated ones
// are not, as the table has no such field. The alias prefixes each field only when given, and true
// as last argument leaves out the FROM part.
TEST(ColumnModel, SelectTextOverTheDataColumns)
{
    TKVXC_DataObject m;
    m.AddInteger(u"ID"_s, u"Id"_s, u"H"_s, 40);
    m.AddString(u"NAZWA"_s, u"Nazwa"_s, u""_s, 100, 0, 0);
    m.AddCalc(u"SUMA"_s, u"Suma"_s, u""_s, kfFloat, 60, 0);
    EXPECT_EQ(m.PSelect(u"towar"_s, u"t"_s, false), u"select   t.ID, t.NAZWA from towar t"_s);
    EXPECT_EQ(m.PSelect(u"towar"_s, QString(), true), u"select   ID, NAZWA"_s);
}

TEST(ColumnModel, WidthsRoundTripThroughTheUserSettings)
{
    QTemporaryDir dir;
    // The program's settings are set aside and replaced by a file in a temporary directory. Keep
    // to EXPECT until they are put back at the end: a failing ASSERT would return early and leave
    // the replacement in place for later tests.
    auto saved = std::move(KVX->CFG->A.AppLIniFile);
    KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s);
    IniFile& ini = *KVX->CFG->A.AppLIniFile;

    TKVXC_DataObject m;
    m.AddString(u"NAZWA"_s, u"Nazwa"_s, u""_s, 100, 0, 0);
    m.AddInteger(u"ILOSC"_s, u"Ilość"_s, u""_s, 50);
    m.AddInteger(u"UKRYTA"_s, u"Ukryta"_s, u"H"_s, 30);
    TKXDBGrid grid;
    m.makeGrid(&grid);
    // The width is changed in the grid only, so finding 140 in the file shows that SaveLayout
    // reads the grid and not the model. The hidden column is not in the grid and is not written.
    grid.changeColumn(u"NAZWA"_s, [](TXColumn& c) { c.Width = 140; });
    m.SaveLayout(&grid, u"towary"_s);
    EXPECT_EQ(ini.readInteger(u"towary_cl"_s, u"NAZWA"_s, 0), 140);
    EXPECT_EQ(ini.readInteger(u"towary_cl"_s, u"ILOSC"_s, 0), 50);
    EXPECT_FALSE(ini.valueExists(u"towary_cl"_s, u"UKRYTA"_s));

    ini.writeInteger(u"towary_cl"_s, u"ILOSC"_s, 0); // not a width: kept as it was
    // A stored width for a hidden column is ignored too: it keeps its 30 below.
    ini.writeInteger(u"towary_cl"_s, u"UKRYTA"_s, 99);
    TKVXC_DataObject again;
    again.AddString(u"NAZWA"_s, u"Nazwa"_s, u""_s, 100, 0, 0);
    again.AddInteger(u"ILOSC"_s, u"Ilość"_s, u""_s, 50);
    again.AddInteger(u"UKRYTA"_s, u"Ukryta"_s, u"H"_s, 30);
    // Loading needs no grid here: the widths go into the model, from which makeGrid would take
    // them.
    again.LoadLayout(nullptr, u"towary"_s);
    EXPECT_EQ(again.F[1].gWidth, 140);
    EXPECT_EQ(again.F[2].gWidth, 50);
    EXPECT_EQ(again.F[3].gWidth, 30);

    KVX->CFG->A.AppLIniFile = std::move(saved);
}

// The old spelling uses mm for both months and minutes, so the place decides: after a date part it
// becomes MM, after hours it stays mm. nn always means minutes, HH turns into hh, and quoted text
// such as 'godz.' passes unchanged.
TEST(ColumnModel, OldDateSpellingBecomesQts)
{
    const struct {
        QString in, out;
    } cases[] = {
        {u"yyyy-mm-dd hh:nn"_s, u"yyyy-MM-dd hh:mm"_s},
        {u"yyyy-MM-dd  hh:mm:ss"_s, u"yyyy-MM-dd  hh:mm:ss"_s},
        {u"hh:mm:ss"_s, u"hh:mm:ss"_s},
        {u"dd.mm.yy 'godz.' hh:nn"_s, u"dd.MM.yy 'godz.' hh:mm"_s},
        {u"HH:NN"_s, u"hh:mm"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtDateTimeFormat(c.in), c.out) << c.in.toStdString();
}

// A table with one ordinary row and one row of zero dates, and a model with a column for each
// field plus calculated ones. Nothing is opened in SetUp, so a test can still change the formats
// or the SELECT.
class ColumnModelOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), uR"(
create table towar (id integer not null primary key, nazwa varchar(40), cena double precision,
  kiedy timestamp, dzien date, godz time);
insert into towar values (1, 'Śruba', 2.5, '2024-03-05 14:07:09', '2024-03-05', '08:30:00');
insert into towar values (2, 'Nakrętka', 0.125, '1899-12-30 00:00:00', '1899-12-30', '00:00:00');
)"_s);
        // The tests address rows by number, so the order must be fixed: row 0 is id 1, row 1 is
        // the zero-date row.
        ds.setSelectSql(u"select * from towar order by id"_s);
        m.AddInteger(u"ID"_s, u"Id"_s, u""_s, 40);
        m.AddString(u"NAZWA"_s, u"Nazwa"_s, u""_s, 100, 0, 0);
        m.AddFloat(u"CENA"_s, u"Cena"_s, u""_s, 60, QString());
        m.AddDateTime(u"KIEDY"_s, u"Kiedy"_s, u""_s, 120);
        m.AddDate(u"DZIEN"_s, u"Dzień"_s, u""_s, 80);
        m.AddTime(u"GODZ"_s, u"Godz"_s, u""_s, 60);
        m.AddCalc(u"WARTOSC"_s, u"Wartość"_s, u""_s, kfFloat, 60, 0);
        m.AddCalc(u"ILE"_s, u"Ile"_s, u""_s, kfInteger, 40, 0);
        m.AddCalc(u"DATA_CALC"_s, u"Nie"_s, u""_s, kfDate, 40, 0); // no such calculated type: nothing
        // The handler is called with a field name and computes from the row's stored values: 2.5
        // for CENA gives 7.5. An invalid QVariant answers for fields it doesn't know.
        ds.setOnCalcFields([](const fb::DataSet& d, int row, const QString& field) -> QVariant {
            if (field == u"WARTOSC"_s) return d.physicalValue(row, d.fieldIndex(u"CENA"_s)).toDouble() * 3;
            if (field == u"ILE"_s) return u"7"_s; // coerced to the column's type
            return QVariant();
        });
    }

    // The order matters: the transaction points to the database and the data set to both, so they
    // are built after what they use and destroyed before it.
    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
    TKVXC_DataObject m;
};

TEST_F(ColumnModelOpen, OpensWithCalculatedFieldsAndFormatsAndEndsItsReadTransaction)
{
    m.CreateCalc_Open_Format(&ds);
    EXPECT_TRUE(ds.active());
    EXPECT_FALSE(tra.active()); // the rows are in memory: nothing holds the transaction
    EXPECT_EQ(ESQL, u"select * from towar order by id"_s);
    EXPECT_EQ(ds.fieldIndex(u"DATA_CALC"_s), -1);

    TKXDBGrid grid;
    m.makeGrid(&grid);
    grid.setDataSet(&ds);
    // A data float without a format drops trailing zeros and rounds to two decimals, so 2.5 stays
    // 2.5 and 0.125 shows 0.13. The calculated one always shows two, 7.50.
    EXPECT_EQ(shown(grid, u"CENA"_s), u"2.5"_s);
    EXPECT_EQ(shown(grid, u"CENA"_s, 1), u"0.13"_s);
    EXPECT_EQ(shown(grid, u"WARTOSC"_s), u"7.50"_s);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(u"ILE"_s)), QVariant(qlonglong(7)));
    EXPECT_EQ(shown(grid, u"KIEDY"_s), u"2024-03-05  14:07:09"_s);
    EXPECT_EQ(shown(grid, u"DZIEN"_s), u"2024-03-05"_s);
    EXPECT_EQ(shown(grid, u"GODZ"_s), u"08:30:00"_s);
    // The zero date, date-time and time show as dashes.
    for (const QString& f : {u"KIEDY"_s, u"DZIEN"_s, u"GODZ"_s})
        EXPECT_EQ(shown(grid, f, 1), u"--------"_s) << f.toStdString();

    // The window reloads: the calculated fields exist already, the open goes on.
    m.CreateCalc_Open_Format(&ds);
    // Six table fields plus WARTOSC and ILE. A second open must not add the calculated pair again,
    // which would give 10.
    EXPECT_EQ(ds.fieldCount(), 8);
    EXPECT_EQ(shown(grid, u"WARTOSC"_s), u"7.50"_s);
    EXPECT_EQ(shown(grid, u"KIEDY"_s), u"2024-03-05  14:07:09"_s);
}

TEST_F(ColumnModelOpen, AFormatInTheOldSpellingShowsAsMeant)
{
    // Formats are set before the open, since that call applies them to the fields. F[4] is KIEDY
    // and F[3] is CENA, by order of adding.
    m.F[4].vFormat = u"yyyy-mm-dd hh:nn"_s;
    m.F[3].vFormat = u"0.000"_s;
    m.CreateCalc_Open_Format(&ds);
    TKXDBGrid grid;
    m.makeGrid(&grid);
    grid.setDataSet(&ds);
    EXPECT_EQ(shown(grid, u"KIEDY"_s), u"2024-03-05 14:07"_s);
    EXPECT_EQ(shown(grid, u"CENA"_s), u"2.500"_s);
}

// Two failures: a table that doesn't exist, and a valid SELECT without CENA, which the model still
// wants to format. Both must surface as DbError, not as a half-prepared list.
TEST_F(ColumnModelOpen, ErrorsOfTheOpenReachTheCallerAndLeaveNoTransactionOpen)
{
    ds.setSelectSql(u"select * from brak"_s);
    EXPECT_THROW(m.CreateCalc_Open_Format(&ds), fb::DbError);
    EXPECT_FALSE(tra.active());

    // A formatted column whose field the SELECT does not deliver.
    ds.setSelectSql(u"select id, nazwa, kiedy, dzien, godz from towar"_s);
    EXPECT_THROW(m.CreateCalc_Open_Format(&ds), fb::DbError);
}
