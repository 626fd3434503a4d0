// A dataset's rows in memory: locate, filter, sort and calculated fields.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Checks how a dataset finds, filters, orders and calculates over rows it has read from a
// temporary database. Both fixtures create and commit a table, fill it, then open the dataset in a
// transaction of their own after adding the calculated fields. The tests work with two row
// numbers: value() takes the row as shown, after filter and sort, while physicalValue() takes the
// row as read, and physicalRow() leads from the first to the second. Sorted results are compared
// with lists written out by hand or with an order worked out separately from the same value
// comparison.
class DataSetRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::Transaction setup(&t.db());
        fb::Query q(&t.db(), &setup);
        setup.start();
        q.setSql(u"create table m (id integer not null primary key, nazwa varchar(40), cena numeric(9,2))"_s);
        q.execute();
        // Firebird lets statements use a new table only once its creation is committed, so this
        // has to come before the first insert.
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
        // The function gets a physical row, so it reads its source with physicalValue(). A null
        // price gives a null result rather than 0; a price of 40 gives 49.2.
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

    // Members are destroyed in reverse order: the dataset goes before its transaction, and both
    // before the database they point to.
    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
};

TEST_F(DataSetRows, LocateMovesOnlyWhenFound)
{
    // Starts away from the match, so the move to row 2 (id 3) shows. The two failed searches that
    // follow must leave the record there.
    ds.setRecNo(1);
    EXPECT_TRUE(ds.locate(u"NAZWA"_s, u"zawór"_s, true));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 3);
    EXPECT_FALSE(ds.locate(u"nazwa"_s, u"zawór"_s)); // letter case counts unless told otherwise
    EXPECT_FALSE(ds.locate(u"cena"_s, 99));
    EXPECT_EQ(ds.recNo(), 2);
    // An integer finds the numeric 40.00: the values are compared as numbers, not by type.
    EXPECT_TRUE(ds.locate(u"cena"_s, 40));
    EXPECT_EQ(ds.field(u"nazwa"_s).asString(), u"łańcuch"_s);
}

TEST_F(DataSetRows, FilterAndSortKeepTheCurrentRecord)
{
    ASSERT_TRUE(ds.locate(u"id"_s, 4));
    // Drops only "Zawór", whose price is null. The record with id 4 moves from row 3 to row 2 and
    // stays current.
    ds.setFilter([](const fb::DataSet& d, int row) { return d.physicalValue(row, 2).isValid(); });
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 4);

    ds.sort({{2, true}});
    EXPECT_EQ(names(), (QStringList{u"łańcuch"_s, u"Łożysko"_s, u"Ącki"_s, u"lampa"_s}));
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), 4);

    // The row without a price comes back, and the new sort replaces the one by price instead of
    // adding to it.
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
    // The calculated column sorts like a stored one: the price of 40 comes first and the row
    // without a price last.
    ds.sort({{brutto, true}});
    EXPECT_DOUBLE_EQ(ds.value(0, brutto).toDouble(), 40.0 * 1.23);
    EXPECT_FALSE(ds.value(ds.rowCount() - 1, brutto).isValid()); // nulls sort first, so last when descending
}

// A word list for the sort: Polish letters with and without diacritics in both
// cases, words whose order differs between Polish and other languages, equal
// words, empty texts, nulls, numbers within text, a text of a character the
// collator ignores, long common beginnings; beside each word a number with
// nulls and repeats. Two calculated fields count how often they are computed.
class DataSetSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<QVariant, QVariant> words[] = {
            {u"żółw"_s, 3},
            {u"Żółw"_s, 1},
            {u"zorza"_s, 2},
            {u"Ząb"_s, QVariant()},
            {QVariant(), 5},
            {u""_s, 1},
            {u"łódź"_s, 2},
            {u"Łódź"_s, 2},
            {u"lody"_s, 4},
            {u"ćma"_s, 1},
            {u"Ćma"_s, 3},
            {u"cyna"_s, 1},
            {u"wąż"_s, 2},
            {u"waga"_s, QVariant()},
            {u"węgiel"_s, 4},
            {u"wół"_s, 1},
            {u"słoń"_s, 3},
            {u"słonina"_s, 2},
            {u"kość"_s, 2},
            {u"kosz"_s, 1},
            {u"śnieg"_s, 4},
            {u"Śnieg"_s, 4},
            {u"sanki"_s, 3},
            {u"zachód"_s, 2},
            {u"źródło"_s, 1},
            {u"żaba"_s, QVariant()},
            {u"zebra"_s, 5},
            {u"ósemka"_s, 3},
            {u"osa"_s, 3},
            {u"ołówek"_s, 2},
            {u"Pompa 10"_s, 1},
            {u"Pompa 2"_s, 1},
            {u"pompa 1"_s, 2},
            {u"łódź"_s, 1},
            {QVariant(), 2},
            {u""_s, 3},
            {u"\u0007"_s, 4},
            {u"Przedsiębiorstwo Ą"_s, 1},
            {u"Przedsiębiorstwo a"_s, 2},
            {u"Przedsiębiorstwo A"_s, 3},
        };
        fb::Transaction setup(&t.db());
        fb::Query q(&t.db(), &setup);
        setup.start();
        q.setSql(u"create table w (id integer not null primary key, t varchar(40), n integer)"_s);
        q.execute();
        setup.commit();
        setup.start();
        int id = 0;
        for (const auto& [text, number] : words) {
            q.setSql(u"insert into w values (:id, :t, :n)"_s);
            q.setParam(0, ++id);
            q.setParam(1, text);
            q.setParam(2, number);
            q.execute();
        }
        setup.commit();
        tra.start();
        // Ordered by id, so at first a row's physical number is its id less one. Tests of equal
        // rows rely on this known order.
        ds.setSelectSql(u"select * from w order by id"_s);
        ds.addCalculatedField(u"big_t"_s, fb::FieldType::String, [this](const fb::DataSet& d, int row) {
            ++textCalculations;
            const QVariant v = d.physicalValue(row, 1);
            return v.isValid() ? QVariant(v.toString().toUpper()) : QVariant();
        });
        // Ids divisible by 7 give null, the others their remainder by 3: id 7 is null and id 8
        // gives 2. Few distinct values mean many ties for the next key to settle.
        ds.addCalculatedField(u"id_mod_3"_s, fb::FieldType::Integer, [this](const fb::DataSet& d, int row) {
            ++numberCalculations;
            const QVariant v = d.physicalValue(row, 0);
            return v.toInt() % 7 == 0 ? QVariant() : QVariant(v.toInt() % 3);
        });
        ds.open();
    }

    // Each row as "text#id", null as "-".
    QStringList rows()
    {
        QStringList out;
        for (int row = 0; row < ds.rowCount(); ++row) {
            const QVariant text = ds.value(row, 1);
            out << (text.isValid() ? text.toString() : u"-"_s) + u'#' + ds.value(row, 0).toString();
        }
        return out;
    }

    // The order the dataset promises: the keys' values one after another by
    // CompareValues, rows that compare equal in their order before the sort.
    std::vector<int> promisedOrder(const std::vector<fb::DataSet::SortKey>& keys)
    {
        // Works on physical rows and leaves out those the fixture's filter refuses, so a test has
        // to give the dataset that same filter.
        std::vector<int> order;
        for (int row = 0; row < ds.physicalRowCount(); ++row)
            if (!filter || filter(ds, row)) order.push_back(row);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const auto& key : keys) {
                // The first key whose values differ decides. Descending turns the comparison round
                // instead of reversing the result, so rows equal in every key stay in their
                // physical order.
                const int c =
                    fb::CompareValues(ds.physicalValue(a, key.column), ds.physicalValue(b, key.column));
                if (c != 0) return key.descending ? c > 0 : c < 0;
            }
            return false;
        });
        return order;
    }

    // Physical numbers of the rows as shown, to be compared with promisedOrder().
    std::vector<int> shownOrder()
    {
        std::vector<int> order;
        for (int row = 0; row < ds.rowCount(); ++row)
            order.push_back(ds.physicalRow(row));
        return order;
    }

    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
    fb::DataSet::Filter filter;
    int textCalculations = 0;
    int numberCalculations = 0;
};

TEST_F(DataSetSort, TextsFollowThePolishAlphabetWithEqualRowsInTheirOrder)
{
    // Nulls, then empty texts (the ignored character after them), each letter
    // with diacritics after its base letter, small letters before capitals,
    // digits by character; equal words as they were.
    const QStringList expected =
        u"-#5|-#35|#6|#36|\u0007#37|cyna#12|ćma#10|Ćma#11|kosz#20|kość#19|lody#9|łódź#7|"
        u"łódź#34|Łódź#8|ołówek#30|osa#29|ósemka#28|pompa 1#33|Pompa 10#31|Pompa 2#32|"
        u"Przedsiębiorstwo a#39|Przedsiębiorstwo A#40|Przedsiębiorstwo Ą#38|sanki#23|"
        u"słonina#18|słoń#17|śnieg#21|Śnieg#22|waga#14|wąż#13|węgiel#15|wół#16|zachód#24|"
        u"Ząb#4|zebra#27|zorza#3|źródło#25|żaba#26|żółw#1|Żółw#2"_s.split(u'|');
    ds.sort({{1, false}});
    EXPECT_EQ(rows(), expected);
    ds.sort({{1, true}});
    // Descending reverses the order of values; equal rows (two nulls, two
    // empty texts, two "łódź") still keep theirs.
    QStringList descending = expected;
    // Each pair is swapped first so that the reversal puts it back in its old order: "łódź" #7 and
    // #34 become #34 and #7, then #7 and #34 again.
    for (const int equal : {0, 2, 11})
        descending.swapItemsAt(equal, equal + 1);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(rows(), descending);
}

TEST_F(DataSetSort, EveryOrderIsTheValueComparisonsWithEqualRowsKeptInOrder)
{
    // Column numbers: the three columns of the table, then the calculated fields in the order they
    // were added.
    const int id = 0, text = 1, number = 2, bigText = 3, idMod3 = 4;
    const std::vector<std::vector<fb::DataSet::SortKey>> sorts = {
        {{text, false}},
        {{text, true}},
        {{number, false}, {text, true}},
        {{number, true}, {text, false}},
        {{bigText, false}, {number, true}},
        {{idMod3, true}, {bigText, true}},
        {{text, false}, {id, true}},
    };
    for (const bool filtered : {false, true}) {
        // A null number converts to 0 and so passes as even: rows with 2, 4 or null remain. In the
        // first pass the filter is an empty function, which lets every row through.
        if (filtered)
            filter = [](const fb::DataSet& d, int row) { return d.physicalValue(row, 2).toInt() % 2 == 0; };
        ds.setFilter(filter);
        for (const auto& keys : sorts) {
            ds.sort(keys);
            EXPECT_EQ(shownOrder(), promisedOrder(keys))
                << "filtered " << filtered << ", first key " << keys.front().column;
        }
    }
}

TEST_F(DataSetSort, EachRowsValueIsComputedOncePerSort)
{
    // Whatever was computed before is not counted, only the sort's own calls.
    textCalculations = numberCalculations = 0;
    ds.sort({{3, false}, {4, true}});
    // Computing values anew at each comparison would go far past one call per row. The second key,
    // too, is computed once for each row, even where the first already decides.
    EXPECT_EQ(textCalculations, ds.physicalRowCount());
    EXPECT_EQ(numberCalculations, ds.physicalRowCount());
}

TEST_F(DataSetSort, ALongListSortsAlike)
{
    // Enough rows for the keys to be made in several slices at once.
    fb::Query q(&t.db(), &tra);
    // The colons in the block mark its own variables, not parameters to be filled from outside.
    q.setParamCheck(false);
    // Ids start at 1001, clear of the 40 words. The start takes ten values (1, 8 to 64) and the
    // length runs from 0 to 11, so there are at most 60 different texts, each repeated about a
    // thousand times, with a null every 97th row. For i = 1 the text is one character from
    // position 8, "g".
    q.setSql(uR"(execute block as
      declare i integer = 1;
      declare words varchar(80) = 'Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig. ĆMA, Łąka, źdźbło';
    begin
      while (i <= 60000) do
      begin
        insert into w (id, t, n) values (:i + 1000,
          iif(mod(:i, 97) = 0, null, substring(:words from mod(:i * 7, 70) + 1 for mod(:i * 13, 12))), mod(:i, 5));
        i = i + 1;
      end
    end)"_s);
    q.execute();
    // The rows were inserted in the dataset's own transaction, so the new read sees them without a
    // commit.
    ds.open();
    ASSERT_GT(ds.rowCount(), 60000);
    for (const bool descending : {false, true}) {
        ds.sort({{1, descending}});
        // Checking neighbours is enough to prove the whole order. Where two texts are equal, the
        // physical row must rise in both directions of the sort.
        for (int row = 1; row < ds.rowCount(); ++row) {
            const int c = fb::CompareValues(ds.value(row - 1, 1), ds.value(row, 1));
            ASSERT_TRUE((descending ? c > 0 : c < 0) ||
                        (c == 0 && ds.physicalRow(row - 1) < ds.physicalRow(row)))
                << "row " << row << (descending ? " descending" : "");
        }
    }
}
