// The in-memory report table: fields, typed setters, the formatters that
// leave zero empty, and the table exported like a list.

#include "FbDataSet.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_Export_Form.h"
#include "exports/uKVXC_export.h"
#include "reports/uKVXC_VDS.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A report table of machines: id, hours, name and two texts the formatters fill.
class Vds : public ::testing::Test {
protected:
    // Runs before each test on a fresh v. All fields are declared before CreateDS turns them into
    // a table, and the order of declaration fixes their indexes: id 0, godziny 1, nazwa 2, ile 3,
    // czas 4. The fieldDef checks rely on those numbers.
    void SetUp() override
    {
        v.AddInt(u"id"_s);
        v.AddFloat(u"godziny"_s);
        v.AddStr(u"nazwa"_s, 40);
        v.AddStr(u"ile"_s, 20);
        v.AddStr(u"czas"_s, 20);
        v.CreateDS();
    }
    // The setters write only into a row being filled, so they stand between append and post. The
    // count and seconds pass through the formatters and are stored as text, not as numbers.
    void addRow(int id, double hours, const QString& name, qint64 count, qint64 seconds)
    {
        v.VDS->append();
        v.SInt(u"id"_s, id);
        v.Sfloat(u"godziny"_s, hours);
        v.SStr(u"nazwa"_s, name);
        v.VDfIntNz(u"ile"_s, count);
        v.VDfTimeNz(u"czas"_s, seconds);
        v.VDS->post();
    }
    // Takes a row counted from 0 and leaves the current row where it is, unlike field(), which
    // reads the current one.
    QVariant at(int row, const QString& field) const { return v.VDS->value(row, v.VDS->fieldIndex(field)); }

    TKVX_VDSSimple v;
};

} // namespace

TEST_F(Vds, DeclaredFieldsHoldTypedValuesRowByRow)
{
    fb::DataSet& ds = *v.VDS;
    ASSERT_TRUE(ds.active());
    ASSERT_EQ(ds.fieldCount(), 5);
    EXPECT_EQ(ds.fieldDef(0).type, fb::FieldType::Integer);
    EXPECT_EQ(ds.fieldDef(1).type, fb::FieldType::Double);
    EXPECT_EQ(ds.fieldDef(2).type, fb::FieldType::String);
    EXPECT_EQ(ds.fieldDef(2).size, 40);
    EXPECT_TRUE(ds.isEmpty());

    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, so the text shows every part: 1D
    // 01:01:01.
    addRow(7, 12.25, u"Prasa Łódź"_s, 1234567, 90061);
    ds.append();
    v.SInt(u"ID"_s, 8); // field names ignore letter case
    ds.post();
    ASSERT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(at(0, u"id"_s), QVariant(7));
    EXPECT_EQ(at(0, u"godziny"_s), QVariant(12.25));
    EXPECT_EQ(at(0, u"nazwa"_s), QVariant(u"Prasa Łódź"_s));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 8);
    EXPECT_TRUE(ds.field(u"nazwa"_s).isNull()) << "a field left unset is null";

    // Edit changes the current row; setters without a row being filled, or
    // for a field never declared, change nothing.
    ds.first();
    ds.edit();
    v.SStr(u"nazwa"_s, u"Tokarka"_s);
    v.SStr(u"brak"_s, u"x"_s);
    ds.post();
    v.SInt(u"id"_s, 99);
    EXPECT_EQ(at(0, u"nazwa"_s), QVariant(u"Tokarka"_s));
    EXPECT_EQ(at(0, u"id"_s), QVariant(7));
    EXPECT_EQ(ds.fieldCount(), 5);
}

TEST_F(Vds, FormattersLeaveZeroEmpty)
{
    // The two shortest time cases pin the threshold: 29 seconds give an empty text, 30 give
    // 00:00:30.
    struct Case {
        std::function<void()> write;
        QString text;
    } cases[] = {
        {[&] { v.VDfIntNz(u"ile"_s, 0); }, QString()},
        {[&] { v.VDfIntNz(u"ile"_s, 1234567); }, u"1 234 567"_s},
        {[&] { v.VDfIntNz(u"ile"_s, -12); }, u"-12"_s},
        {[&] { v.VDfFloatNz(u"ile"_s, 0.0, u"0.00"_s); }, QString()},
        {[&] { v.VDfFloatNz(u"ile"_s, 2.5, u"0.00"_s); }, u"2.50"_s},
        {[&] { v.VDfFloatNz(u"ile"_s, 1234.5, u"# ##0.00 h"_s); }, u"1 234.50 h"_s},
        {[&] { v.VDfTimeNz(u"ile"_s, 29); }, QString()},
        {[&] { v.VDfTimeNz(u"ile"_s, 30); }, u"00:00:30"_s},
        {[&] { v.VDfTimeNz(u"ile"_s, 90061); }, u"1D 01:01:01"_s},
    };
    for (const Case& c : cases) {
        v.VDS->append();
        // Old text goes in first, so an empty result shows that the formatter cleared the field
        // and did not merely skip it.
        v.SStr(u"ile"_s, u"stare"_s);
        c.write();
        v.VDS->post();
        EXPECT_EQ(v.VDS->field(u"ile"_s).asString(), c.text);
    }
}

TEST_F(Vds, ResetEmptiesTheTableAndKeepsItsFields)
{
    addRow(1, 1.0, u"A"_s, 1, 60);
    addRow(2, 2.0, u"B"_s, 2, 60);
    v.VDS->append(); // a row never posted goes too
    v.ResetDS();
    EXPECT_TRUE(v.VDS->active());
    EXPECT_TRUE(v.VDS->isEmpty());
    EXPECT_FALSE(v.VDS->editing());
    EXPECT_EQ(v.VDS->fieldCount(), 5);
    EXPECT_EQ(v.VDS->fieldDef(4).name, u"czas"_s);
    // Filling again without another CreateDS shows that the table stays usable, with rows counted
    // from 0 once more.
    addRow(3, 3.0, u"C"_s, 3, 60);
    EXPECT_EQ(v.VDS->rowCount(), 1);
    EXPECT_EQ(at(0, u"nazwa"_s), QVariant(u"C"_s));
}

TEST_F(Vds, TableIsExportedLikeAList)
{
    addRow(1, 1234.5, u"Prasa"_s, 1500, 90061);
    // Zero hours come out as 0.00, while the two formatted texts stay empty.
    addRow(2, 0.0, u"Tokarka"_s, 0, 0);

    TKVX_Exporter exporter;
    // The exporter gets a plain pointer; v keeps the table and outlives it.
    exporter.DS = v.VDS.get();
    // Exported columns follow this order, not the table's: godziny comes third, hence column 2 in
    // the grid.
    exporter.AddInt(u"id"_s, u"Nr"_s);
    exporter.AddStr(u"nazwa"_s, u"Maszyna"_s);
    exporter.AddFloat(u"godziny"_s, u"Godziny"_s);
    exporter.AddStr(u"ile"_s, u"Ilość"_s);
    exporter.AddStr(u"czas"_s, u"Czas"_s);
    QString copied;
    // Set up before Fire, since the handler works while the form is open and fills copied before
    // Fire returns.
    ModalDriver::whenModal<TKVXC_Export_Form>([&](TKVXC_Export_Form* w) {
        ExpectWholeTexts(*w);
        QTRY_VERIFY(w->built());
        const QAbstractItemModel* m = w->grid()->model();
        EXPECT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 2).data().toString(), u"1234.50"_s);
        EXPECT_EQ(m->index(1, 1).data().toString(), u"Tokarka"_s);
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == slang(120)) QTest::mouseClick(b, Qt::LeftButton);
        copied = QApplication::clipboard()->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    exporter.Fire();
    const QStringList lines = copied.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << copied.toStdString();
    EXPECT_EQ(lines[1].trimmed(), u"1\tPrasa\t1234.50\t1 500\t1D 01:01:01"_s);
    // Trimming also removes the tabs of the two empty cells at the end.
    EXPECT_EQ(lines[2].trimmed(), u"2\tTokarka\t0.00"_s);
}
