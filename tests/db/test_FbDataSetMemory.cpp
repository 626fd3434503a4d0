// A dataset without a database: declared fields, rows appended and edited,
// values converted to the field's type, filter and sort over the rows.

#include "FbDataSet.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills a table that has no database behind it and checks what it keeps and shows. The fixture
// declares three fields, then opens the dataset, which creates it empty from them. Rows go in
// through append, setFieldValue and post, while names() reads the third column back in the order
// shown, so that sort and filter can be checked after each post.
class MemoryTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        EXPECT_TRUE(ds.addFieldDef(u"id"_s, fb::FieldType::Integer));
        EXPECT_TRUE(ds.addFieldDef(u"cena"_s, fb::FieldType::Double));
        EXPECT_TRUE(ds.addFieldDef(u"nazwa"_s, fb::FieldType::String, 10));
        ds.open(); // no database: created empty
    }
    void add(int id, const QString& name)
    {
        ds.append();
        ds.setFieldValue(u"id"_s, id);
        ds.setFieldValue(u"nazwa"_s, name);
        ds.post();
    }
    QStringList names() const
    {
        QStringList out;
        for (int row = 0; row < ds.rowCount(); ++row)
            out << ds.value(row, 2).toString();
        return out;
    }

    fb::DataSet ds{nullptr, nullptr};
};

} // namespace

TEST_F(MemoryTable, OnlyHeldKindsAndNewNamesAreDeclared)
{
    // Differs from the declared "nazwa" in letter case alone, so it counts as a name already
    // taken.
    EXPECT_FALSE(ds.addFieldDef(u"NAZWA"_s, fb::FieldType::String, 5));
    EXPECT_FALSE(ds.addFieldDef(u"kiedy"_s, fb::FieldType::Timestamp));
    EXPECT_FALSE(ds.addFieldDef(u"kwota"_s, fb::FieldType::Numeric));
    EXPECT_FALSE(ds.addFieldDef(QString(), fb::FieldType::Integer));
    // The four refused declarations leave no trace: the table still has the three fields of the
    // fixture.
    ds.createDataSet();
    EXPECT_EQ(ds.fieldCount(), 3);
}

TEST_F(MemoryTable, ValuesAreConvertedToTheFieldOrRefused)
{
    ds.append();
    struct Case {
        const char* field;
        QVariant value;
        bool taken;
        QVariant stored;
    } cases[] = {
        {"id", u" 12 "_s, true, 12},
        {"id", u"abc"_s, false, 12},
        {"id", 3'000'000'000LL, false, 12},
        {"id", u""_s, true, QVariant()},
        {"cena", u"2.5"_s, true, 2.5},
        {"cena", 7, true, 7.0},
        {"cena", u"2,5"_s, false, 7.0},
        {"nazwa", 15, true, u"15"_s},
        // A text longer than its declared width is kept whole.
        {"nazwa", u"Łożysko kulkowe 6204"_s, true, u"Łożysko kulkowe 6204"_s},
        {"nazwa", u""_s, true, u""_s},
        {"brak", 1, false, QVariant()},
    };
    // The cases share one row and run in order, so a refused value shows the one stored before it:
    // "abc" and 3,000,000,000, above the 32-bit limit of 2,147,483,647, both leave the 12 taken
    // from " 12 ".
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(ds.setFieldValue(field, c.value), c.taken)
            << c.field << " " << c.value.toString().toStdString();
        EXPECT_EQ(ds.physicalValue(0, ds.fieldIndex(field)), c.stored) << c.field;
    }
    ds.post();
    EXPECT_FALSE(ds.setFieldValue(u"id"_s, 1)) << "no row is being filled after post";
}

TEST_F(MemoryTable, PostedRowsFollowTheSortAndFilterAndBecomeCurrent)
{
    QSignalSpy resets(&ds, &fb::DataSet::reset);
    // Sorted while still empty: the order has to hold for the rows posted later.
    ds.sort({{2}});
    add(1, u"Zawór"_s);
    add(2, u"łańcuch"_s);
    add(3, u"Ącki"_s);
    EXPECT_EQ(names(), (QStringList{u"Ącki"_s, u"łańcuch"_s, u"Zawór"_s}));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 3);
    EXPECT_GE(resets.count(), 3) << "a view over the table hears of each row";

    ds.setFilter([](const fb::DataSet& d, int row) { return d.physicalValue(row, 0).toInt() != 4; });
    ds.locate(u"id"_s, 2);
    add(4, u"Alfa"_s); // filtered out: the current row stays
    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 2);

    // The new name still falls between the other two, so the edited row stays second and current.
    ds.edit();
    ds.setFieldValue(u"nazwa"_s, u"Brama"_s);
    ds.post();
    EXPECT_EQ(names(), (QStringList{u"Ącki"_s, u"Brama"_s, u"Zawór"_s}));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 2);

    // Reopened, the table is empty with the same fields.
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.fieldCount(), 3);
}
