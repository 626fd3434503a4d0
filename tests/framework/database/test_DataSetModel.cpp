/*
 * Checks a Qt item model laid over a Firebird dataset, using a temporary database filled by a
 * script. The fixture starts a transaction and gives the dataset its select but leaves the opening
 * to the test, because formats, calculated fields and the model itself may have to be in place
 * earlier. A test then acts on the dataset and reads the outcome back through the model's roles,
 * so the model has to notice opens, filters, sorts and closes by itself. The last group repeats
 * the reading under Warsaw time, with clock readings that fall into the daylight-saving changes.
 */
#include "DaylightSaving.h"
#include "FbDataSet.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "ModelChecker.h"
#include "TempDatabase.h"
#include "database/DataSetModel.h"
#include "util/FormatSettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Row 1 fills every column, row 2 is null but for its key, and row 3 brings negative numbers, a
// zero, an empty string and false. Column order matters: tests address id as column 0 and tx as
// column 8, and count 12 columns.
const QString kRows = uR"(
create table grid_rows (id integer not null primary key, ts timestamp, d date, tm time, sm smallint,
  bi bigint, nu numeric(15,2), fl double precision, tx varchar(40), b boolean,
  mb blob sub_type text, bb blob sub_type binary);
insert into grid_rows values (1, '2024-03-05 14:07:09', '2024-02-29', '23:59:58', 7, 9000000000,
  1234567.89, 5, 'Zażółć gęślą jaźń', true, 'długi tekst ąę', x'00FF');
insert into grid_rows (id) values (2);
insert into grid_rows values (3, '1999-12-31 00:00:00', '2000-01-01', '00:00:01', -3, -1,
  -1234.5, 0, '', false, '', x'01');
)"_s;

class DataSetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows must be stored before tra starts, as the dataset reads them through tra.
        fb::RunScript(t.db(), kRows);
        tra.start();
        ds.setSelectSql(u"select * from grid_rows order by id"_s);
    }

    // The model keeps the dataset's field order, so a field index serves as the model column.
    // Tests pass lower-case names although the header reads TX, so the lookup has to ignore case.
    int column(const QString& name) const { return ds.fieldIndex(name); }
    // Digit groups joined by the system's separator.
    static QString grouped(const QStringList& groups)
    {
        // With a comma as separator, {"1", "234", "567.89"} becomes 1,234,567.89. The decimal
        // point is part of the last group and stays a dot on any system.
        return groups.join(FormatSettings.ThousandSeparator);
    }

    // Declaration order counts: tra and ds take the address of the database, so t must be built
    // first and destroyed last.
    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
};

} // namespace

TEST_F(DataSetModelTest, FollowsTheDataSetThroughOpenFilterSortReopenAndClose)
{
    DataSetModel model(&ds);
    ModelChecker checker(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The select is already set here, but an unopened dataset has to look like an empty table.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);

    ds.open();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 12);
    EXPECT_EQ(model.headerData(8, Qt::Horizontal).toString(), u"TX"_s);
    // Row headers count from one, so section 2 reads 3.
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toInt(), 3);

    // Dropping id 2 leaves ids 1 and 3, so model row 1 now shows id 3.
    ds.setFilter([](const fb::DataSet& d, int row) { return d.physicalValue(row, 0).toInt() != 2; });
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::EditRole).toInt(), 3);

    // The pair is column 0 and descending, which turns the ids into 3, 1.
    ds.sort({{0, true}});
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toInt(), 3);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::EditRole).toInt(), 1);

    // id stays column 0 in the new select, so the kept filter and sort still apply to it. Row 0 is
    // therefore id 3 with its empty text, and row 1 is id 1.
    ds.setSelectSql(u"select id, tx from grid_rows"_s);
    ds.open();
    EXPECT_EQ(model.rowCount(), 2); // filter and sort stay with the dataset
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString());
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), u"Zażółć gęślą jaźń"_s);

    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    // A lower bound, so a step that resets the model more than once is no failure.
    EXPECT_GE(resets.count(), 6);
    EXPECT_TRUE(checker.reports().isEmpty()) << qPrintable(checker.reports().join(u'\n'));
}

TEST_F(DataSetModelTest, ComesBackEmptyWhenTheDataSetIsDestroyed)
{
    // Held by pointer so that the dataset can be destroyed while the model on it lives on.
    auto own = std::make_unique<fb::DataSet>(&t.db(), &tra);
    own->setSelectSql(ds.selectSql());
    own->open();
    DataSetModel model(own.get());
    ModelChecker checker(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ASSERT_EQ(model.rowCount(), 3);

    own.reset();
    // Exactly one reset tells views to drop their rows. After it the model must hold no pointer to
    // the dead dataset, or the calls below would read freed memory.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.dataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
    EXPECT_TRUE(checker.reports().isEmpty()) << qPrintable(checker.reports().join(u'\n'));
}

TEST_F(DataSetModelTest, ShowsValuesThroughTheDisplayFormats)
{
    // Twice the net value: 1234567.89 gives 2469135.78. A null net yields an invalid value instead
    // of 0, which keeps the row of nulls blank in this column too.
    ds.addCalculatedField(u"brutto"_s, fb::FieldType::Double, [](const fb::DataSet& d, int row) {
        const QVariant net = d.physicalValue(row, d.fieldIndex(u"nu"_s));
        return net.isValid() ? QVariant(net.toDouble() * 2) : QVariant();
    });
    // The order is date with time, date, time, number. Two blanks between date and time tell this
    // format apart from the plain text, which has one.
    ds.setDisplayFormats({u"yyyy-MM-dd  hh:mm:ss"_s, u"yyyy-MM-dd"_s, u"hh:mm:ss"_s, u"#,##0.00"_s});
    ds.open();
    // A field's own format is set after the open, as the column models do.
    ds.setFieldDisplayFormat(u"fl"_s, u"# ##0.00"_s);
    // The model is attached to a dataset that is already open, so it has to take up the rows
    // without having seen the open.
    DataSetModel model(&ds);

    // Rows count from zero. The number format groups nu and brutto but leaves the integer columns
    // sm and bi alone, and the boolean and the binary blob show no text.
    const struct {
        int row;
        QString field;
        QString text;
    } cases[] = {
        {0, u"ts"_s, u"2024-03-05  14:07:09"_s},
        {0, u"d"_s, u"2024-02-29"_s},
        {0, u"tm"_s, u"23:59:58"_s},
        {0, u"sm"_s, u"7"_s},
        {0, u"bi"_s, u"9000000000"_s},
        {0, u"nu"_s, grouped({u"1"_s, u"234"_s, u"567.89"_s})},
        {0, u"fl"_s, u"5.00"_s}, // the pattern's leading blank trimmed
        {0, u"tx"_s, u"Zażółć gęślą jaźń"_s},
        {0, u"b"_s, QString()},
        {0, u"mb"_s, u"długi tekst ąę"_s},
        {0, u"bb"_s, QString()},
        {0, u"brutto"_s, grouped({u"2"_s, u"469"_s, u"135.78"_s})},
        {2, u"nu"_s, grouped({u"-1"_s, u"234.50"_s})},
        {2, u"fl"_s, u"0.00"_s},
        {2, u"ts"_s, u"1999-12-31  00:00:00"_s},
        {2, u"sm"_s, u"-3"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.data(model.index(c.row, column(c.field))).toString(), c.text) << qPrintable(c.field);

    // The row of nulls shows nothing but its key.
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), u"2"_s);
    // Starts after the key and runs through the calculated column. The raw value must be invalid
    // as well, so that a null can't be mistaken for 0 or an empty text.
    for (int c = 1; c < model.columnCount(); ++c) {
        EXPECT_EQ(model.data(model.index(1, c)).toString(), QString()) << c;
        EXPECT_FALSE(model.data(model.index(1, c), Qt::EditRole).isValid()) << c;
    }
}

TEST_F(DataSetModelTest, GivesRawValuesFlagsAndAlignment)
{
    // With a number format set, the edit role must still return the unrounded double, not the
    // grouped text.
    ds.setDisplayFormats({{}, {}, {}, u"#,##0.00"_s});
    ds.open();
    DataSetModel model(&ds);
    const QModelIndex nu = model.index(0, column(u"nu"_s));
    EXPECT_EQ(model.data(nu, Qt::EditRole).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(model.data(nu, Qt::EditRole).toDouble(), 1234567.89);
    EXPECT_EQ(model.data(model.index(0, column(u"d"_s)), Qt::EditRole).toDate(), QDate(2024, 2, 29));

    // true and false map to checked and unchecked. Null gives no check state, so it differs from
    // false, and a text column never gets a check box.
    const int b = column(u"b"_s);
    EXPECT_EQ(model.data(model.index(0, b), Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(model.data(model.index(2, b), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_FALSE(model.data(model.index(1, b), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, column(u"tx"_s)), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model.flags(model.index(0, b)).testFlag(Qt::ItemIsEditable));

    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    for (const QString& field : {u"id"_s, u"sm"_s, u"bi"_s, u"nu"_s, u"fl"_s})
        EXPECT_EQ(model.data(model.index(0, column(field)), Qt::TextAlignmentRole).toInt(), right)
            << qPrintable(field);
    // An invalid alignment leaves the choice to the view.
    for (const QString& field : {u"tx"_s, u"ts"_s, u"b"_s})
        EXPECT_FALSE(model.data(model.index(0, column(field)), Qt::TextAlignmentRole).isValid())
            << qPrintable(field);
}

using HouseTextsOfTheGrid = DataSetModelTest;

TEST_F(HouseTextsOfTheGrid, PlainValuesWithoutFormats)
{
    ds.open();
    DataSetModel model(&ds);
    // Without a format nu has no grouping and the zero in fl reads 0, not 0.00.
    EXPECT_EQ(model.data(model.index(0, column(u"nu"_s))).toString(), u"1234567.89"_s);
    EXPECT_EQ(model.data(model.index(2, column(u"fl"_s))).toString(), u"0"_s);
    EXPECT_EQ(model.data(model.index(0, column(u"ts"_s))).toString(), u"2024-03-05 14:07:09"_s);
    EXPECT_EQ(model.data(model.index(0, column(u"d"_s))).toString(), u"2024-02-29"_s);
    EXPECT_EQ(model.data(model.index(0, column(u"tm"_s))).toString(), u"23:59:58"_s);
}

// Replaces the base SetUp without calling it, so grid_rows doesn't exist in these tests.
class DaylightSavingGrid : public DataSetModelTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running in a wrong zone, where the
        // readings would be ordinary times and prove nothing.
        ASSERT_TRUE(WarsawTimeZone::inEffect());
        // In Warsaw the clock jumps from 02:00 to 03:00 on 31 March 2024, so 02:30 doesn't occur,
        // and on 27 October it occurs twice.
        fb::RunScript(t.db(), u"create table awkward (id integer not null primary key, ts timestamp);\n"
                              "insert into awkward values (1, '2024-03-31 02:30:00');\n"
                              "insert into awkward values (2, '2024-10-27 02:30:00');\n"_s);
        tra.start();
        ds.setSelectSql(u"select id, ts from awkward order by id"_s);
    }

    WarsawTimeZone zone;
};

TEST_F(DaylightSavingGrid, ShowsTheClockReading)
{
    ds.open();
    DataSetModel model(&ds);
    ASSERT_EQ(model.rowCount(), 2);
    const QString plain[] = {u"2024-03-31 02:30:00"_s, u"2024-10-27 02:30:00"_s};
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(model.data(model.index(row, 1)).toString(), plain[row]) << row;

    // Set while the model is attached and the dataset open: the new formats have to show without a
    // reopen.
    ds.setDisplayFormats({u"yyyy-MM-dd  hh:mm:ss"_s, u"yyyy-MM-dd"_s, u"hh:mm:ss"_s, u"#,##0.00"_s});
    for (int row = 0; row < 2; ++row) {
        const AwkwardReading& r = kAwkwardReadings[row];
        EXPECT_EQ(model.data(model.index(row, 1)).toString(), QString(plain[row]).replace(u' ', u"  "_s))
            << r.what;
        // Date and time are compared separately because the stored reading counts, not the moment
        // it would name in local time.
        const QDateTime raw = model.data(model.index(row, 1), Qt::EditRole).toDateTime();
        EXPECT_TRUE(raw.isValid()) << r.what;
        EXPECT_EQ(raw.date(), r.date) << r.what;
        EXPECT_EQ(raw.time(), r.time) << r.what;
    }
}
