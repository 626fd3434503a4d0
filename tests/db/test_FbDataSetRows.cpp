// A dataset's rows in memory: locate, filter, sort and calculated fields.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

class DataSetRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::Transaction setup(&t.db());
        fb::Query q(&t.db(), &setup);
        setup.start();
        q.setSql(u"create table m (id integer not null primary key, nazwa varchar(40), cena numeric(9,2))"_s);
        q.execute();
        setup.commit();
        const std::pair<QString, QVariant> rows[] = {
            {u"Łożysko"_s, 12.5}, {u"lampa"_s, 3.0}, {u"Zawór"_s, QVariant()},
            {u"łańcuch"_s, 40.0}, {u"Ącki"_s, 7.0},
        };
        int id = 0;
        for (const auto& [name, price] : rows) {
            setup.start();
            q.setSql(u"insert into m values (:id, :nazwa, :cena)"_s);
            q.setParam(0, ++id);
            q.setParam(1, name);
            q.setParam(2, price);
            q.execute();
            setup.commit();
        }
        tra.start();
        ds.setSelectSql(u"select * from m order by id"_s);
        ds.addCalculatedField(u"brutto"_s, fb::FieldType::Double, [](const fb::DataSet& d, int row) {
            const QVariant net = d.physicalValue(row, d.fieldIndex(u"cena"_s));
            return net.isValid() ? QVariant(net.toDouble() * 1.23) : QVariant();
        });
        ds.open();
    }
    QStringList names()
    {
        QStringList out;
        for (int row = 0; row < ds.rowCount(); ++row)
            out << ds.value(row, 1).toString();
        return out;
    }

    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
};

TEST_F(DataSetRows, LocateMovesOnlyWhenFound)
{
    ds.setRecNo(1);
    EXPECT_TRUE(ds.locate(u"NAZWA"_s, u"zawór"_s, true));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 3);
    EXPECT_FALSE(ds.locate(u"nazwa"_s, u"zawór"_s)); // letter case counts unless told otherwise
    EXPECT_FALSE(ds.locate(u"cena"_s, 99));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(ds.locate(u"cena"_s, 40));
    EXPECT_EQ(ds.field(u"nazwa"_s).asString(), u"łańcuch"_s);
}

TEST_F(DataSetRows, FilterAndSortKeepTheCurrentRecord)
{
    ASSERT_TRUE(ds.locate(u"id"_s, 4));
    ds.setFilter([](const fb::DataSet& d, int row) { return d.physicalValue(row, 2).isValid(); });
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 4);

    ds.sort({{2, true}});
    EXPECT_EQ(names(), (QStringList{u"łańcuch"_s, u"Łożysko"_s, u"Ącki"_s, u"lampa"_s}));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 4);

    ds.clearFilter();
    ds.sort({{1, false}});
    // By the language's collation: letters with diacritics beside their base
    // letter, capitals beside small ones.
    EXPECT_EQ(names(), (QStringList{u"Ącki"_s, u"lampa"_s, u"łańcuch"_s, u"Łożysko"_s, u"Zawór"_s}));
    EXPECT_EQ(ds.physicalRowCount(), 5);
}

TEST_F(DataSetRows, CalculatedFieldsFollowTheirRow)
{
    const int brutto = ds.fieldIndex(u"BRUTTO"_s);
    ASSERT_EQ(brutto, 3);
    EXPECT_EQ(ds.fieldDef(brutto).type, fb::FieldType::Double);
    ds.sort({{brutto, true}});
    EXPECT_DOUBLE_EQ(ds.value(0, brutto).toDouble(), 40.0 * 1.23);
    EXPECT_FALSE(ds.value(ds.rowCount() - 1, brutto).isValid()); // nulls sort first, so last when descending
}
