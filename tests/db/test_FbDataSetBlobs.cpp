// A list's memos are read by their row's key when a row's value is first
// asked for: each shows what the eager read showed, from the right table
// reference, and the list's own transaction sees what it changed itself.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTasks = uR"(
create table zadanie (id integer not null primary key, rodzic integer, opis blob sub_type text,
  obraz blob sub_type binary);
create table bez_klucza (nr integer, opis blob sub_type text);
insert into zadanie values (1, null, 'pierwsze', x'0102');
insert into zadanie values (2, 1, 'drugie ąę', null);
insert into zadanie values (3, 1, '', x'');
insert into zadanie values (4, 9, null, null);
insert into bez_klucza values (1, 'bez klucza');
)"_s;

class DataSetBlobs : public ::testing::Test {
protected:
    void SetUp() override { fb::RunScript(t.db(), kTasks); }

    // The list of sql read as a list window reads it: in blocks, its
    // transaction committed after the last row.
    void openList(const QString& sql)
    {
        ds.setSelectSql(sql);
        tra.start();
        ds.openInBlocks(100, true);
        ASSERT_FALSE(tra.active());
    }

    void execute(const QString& sql)
    {
        fb::Transaction other(&t.db());
        fb::Query q(&t.db(), &other);
        other.start();
        q.setSql(sql);
        q.execute();
        other.commit();
    }

    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
};

} // namespace

// Texts and bytes as written: null apart from empty, each on its own row.
TEST_F(DataSetBlobs, MemosReadByKeyShowWhatWasWritten)
{
    ASSERT_NO_FATAL_FAILURE(openList(u"select z.opis, z.obraz, z.id from zadanie z order by z.id"_s));
    const struct {
        QVariant text;
        QVariant bytes;
    } expected[] = {{u"pierwsze"_s, QByteArray("\x01\x02")},
                    {u"drugie ąę"_s, QVariant()},
                    {QString(), QByteArray()},
                    {QVariant(), QVariant()}};
    ASSERT_EQ(ds.rowCount(), 4);
    // Backwards: each row is read on its own, not in the order of the list.
    for (int row = 3; row >= 0; --row) {
        SCOPED_TRACE(row);
        const QVariant text = ds.value(row, 0);
        EXPECT_EQ(text.isValid(), expected[row].text.isValid());
        EXPECT_EQ(text.typeId(), expected[row].text.typeId());
        EXPECT_EQ(text.toString(), expected[row].text.toString());
        const QVariant bytes = ds.value(row, 1);
        EXPECT_EQ(bytes.isValid(), expected[row].bytes.isValid());
        EXPECT_EQ(bytes.toByteArray(), expected[row].bytes.toByteArray());
    }
    EXPECT_EQ(ds.value(1, 0).toString(), u"drugie ąę"_s) << "a value asked for again";
}

// The table joined twice: each memo is its own reference's, never the one
// whose key happens to come first in the list; a left join's missing row and
// a table without a key (read with its rows) show as before.
TEST_F(DataSetBlobs, EachMemoComesFromItsOwnTableReference)
{
    ASSERT_NO_FATAL_FAILURE(openList(
        u"select d.id, r.id as rid, r.opis as ropis, d.opis, b.opis as bopis from zadanie d "
        "left join zadanie r on r.id = d.rodzic left join bez_klucza b on b.nr = d.id order by d.id"_s));
    ASSERT_EQ(ds.rowCount(), 4);
    const int own = ds.fieldIndex(u"opis"_s);
    const int parent = ds.fieldIndex(u"ropis"_s);
    const int keyless = ds.fieldIndex(u"bopis"_s);
    EXPECT_EQ(ds.value(1, own).toString(), u"drugie ąę"_s);
    EXPECT_EQ(ds.value(1, parent).toString(), u"pierwsze"_s);
    EXPECT_FALSE(ds.value(0, parent).isValid()) << "no parent row";
    EXPECT_FALSE(ds.value(3, parent).isValid()) << "a parent that is gone";
    EXPECT_EQ(ds.value(0, keyless).toString(), u"bez klucza"_s);
    EXPECT_FALSE(ds.value(1, keyless).isValid());
}

// While the list's transaction runs, a memo it wrote itself shows though
// nobody has committed it; after the transaction the committed text shows.
TEST_F(DataSetBlobs, TheListsTransactionSeesItsOwnMemosAndLaterReadsTheCommittedOnes)
{
    tra.start();
    fb::Query q(&t.db(), &tra);
    q.setSql(u"insert into zadanie values (5, null, 'niezatwierdzone', null)"_s);
    q.execute();
    ds.setSelectSql(u"select id, opis from zadanie order by id"_s);
    ds.open();
    ASSERT_EQ(ds.rowCount(), 5);
    EXPECT_EQ(ds.value(4, 1).toString(), u"niezatwierdzone"_s);
    tra.commit();

    ASSERT_NO_FATAL_FAILURE(openList(u"select id, opis from zadanie order by id"_s));
    execute(u"update zadanie set opis = 'zmienione' where id = 1"_s);
    EXPECT_EQ(ds.value(0, 1).toString(), u"zmienione"_s);
    execute(u"update zadanie set opis = 'znowu' where id = 1"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(ds.value(0, 1).toString(), u"zmienione"_s) << "each row's memo is read once";
}
