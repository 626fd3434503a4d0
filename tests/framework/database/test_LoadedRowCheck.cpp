// The lost-update guard on two connections to one database, as two
// workstations have them.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB_rule.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using TransactionRule::Access;
using TransactionRule::OnError;

namespace {

// Two connections to one database: t with tr, ds and q is this workstation, other is the second
// one. check carries the loaded row's state from load to save.
class LoadedRowCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), u"create table tokarki (id integer not null primary key, nazwa varchar(40));\n"
                              "insert into tokarki values (1, 'Tokarka');"_s);
    }

    // Loads row id on this workstation as an editor does: the row and its version in one read.
    void load(int id)
    {
        // The transaction ends before the test goes on, so nothing protects the row between load
        // and save except the version that check remembers.
        tr.start();
        ds.setSelectSql(
            u"select nazwa, %1 from tokarki where id = :id"_s.arg(LoadedRowCheck::VersionColumn()));
        ds.setParam(0, id);
        ds.open();
        // True also when the row is missing, as load(2) shows; rowLoaded tells whether there was
        // one. The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(check.LoadedFrom(ds, id));
        tr.rollback();
    }

    // The other workstation's statement, committed.
    void elsewhere(const QString& sql) { fb::RunScript(*other, sql + u';'); }

    // Saves nazwa through the guard in one transaction; the error when refused.
    std::optional<fb::DbError> save(const QString& nazwa)
    {
        // The update comes without a where clause and the callback binds nazwa alone; tying the
        // statement to the loaded row is the guard's part.
        return inOneTransaction([&] {
            check.Update(q, u"update tokarki set nazwa = :nazwa"_s, [&] { q.setParam(u"nazwa"_s, nazwa); });
        });
    }

    std::optional<fb::DbError> inOneTransaction(const std::function<void()>& statement)
    {
        // With RollBack the error is returned, not thrown, so an empty result means the statement
        // was carried out.
        return TransactionRule::Run(tr, Access::Write, OnError::RollBack, statement).error;
    }

    // Gives a null string once the row is deleted, which the "deleted" case relies on.
    QString stored() { return t.firstValue(u"select nazwa from tokarki where id = 1"_s).toString(); }

    TempDatabase t;
    std::unique_ptr<fb::Database> other = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::DataSet ds{&t.db(), &tr};
    fb::Query q{&t.db(), &tr};
    LoadedRowCheck check{u"tokarki"_s};
};

TEST_F(LoadedRowCheckTest, TheVersionChangesWhenAnotherConnectionCommitsAnUpdate)
{
    const QString version = u"select rdb$record_version from tokarki where id = 1"_s;
    const qint64 before = t.firstValue(version).toLongLong();
    // Assigns the column to itself. Firebird still writes a new record version, and
    // rdb$record_version names the transaction that wrote it.
    elsewhere(u"update tokarki set nazwa = nazwa where id = 1"_s);
    EXPECT_NE(t.firstValue(version).toLongLong(), before) << "even when no value changed";
}

TEST_F(LoadedRowCheckTest, ARowAsItWasLoadedIsWritten)
{
    load(1);
    ASSERT_TRUE(check.rowLoaded());
    EXPECT_FALSE(save(u"Tokarka CNC"_s));
    EXPECT_EQ(stored(), u"Tokarka CNC"_s);
}

TEST_F(LoadedRowCheckTest, ARowNotAsItWasLoadedIsLeftAsTheOtherWorkstationSavedIt)
{
    const struct {
        const char* name;
        QString meanwhile;
        QString reason;
        QString left;
    } cases[] = {
        {"changed", u"update tokarki set nazwa = 'Frezarka' where id = 1"_s, kRowChangedMeanwhile,
         u"Frezarka"_s},
        {"changed to the same value", u"update tokarki set nazwa = 'Tokarka' where id = 1"_s,
         kRowChangedMeanwhile, u"Tokarka"_s},
        {"deleted", u"delete from tokarki where id = 1"_s, kRowGone, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the row back to its first state, also after the round that deleted it.
        elsewhere(u"update or insert into tokarki values (1, 'Tokarka') matching (id)"_s);
        load(1);
        elsewhere(c.meanwhile);
        const auto error = save(u"Tokarka CNC"_s);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message(), c.reason);
        EXPECT_EQ(stored(), c.left);
        // A refused save must end its transaction, since the next round's load starts tr again.
        EXPECT_FALSE(tr.active());
    }
}

TEST_F(LoadedRowCheckTest, AnUncommittedChangeElsewhereIsAConflictNotAWait)
{
    load(1);
    fb::Transaction otherTr(other.get());
    fb::Query oq(other.get(), &otherTr);
    otherTr.start();
    oq.setSql(u"update tokarki set nazwa = 'Frezarka' where id = 1"_s);
    oq.execute();
    // otherTr is still uncommitted here and is committed by this same thread further down, so a
    // save that waited for the lock would never return. It has to fail at once.
    const auto error = save(u"Tokarka CNC"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), fb::ErrorKind::UpdateConflict);
    otherTr.commit();
    EXPECT_EQ(stored(), u"Frezarka"_s);
}

TEST_F(LoadedRowCheckTest, ARowMissingAtLoadIsNeverUpdatedAndMayBeMadeOnlyWhileStillMissing)
{
    load(2);
    EXPECT_FALSE(check.rowLoaded());
    // The row appears after it was loaded as missing. Updating it would overwrite a row nobody
    // here has seen, and inserting is refused for the same reason.
    elsewhere(u"insert into tokarki values (2, 'Prasa')"_s);
    auto error = save(u"Tokarka CNC"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), kRowChangedMeanwhile);
    error = inOneTransaction([&] { check.RequireStillAbsent(q); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), kRowChangedMeanwhile);

    // Row 3 stays missing, so making it is allowed, while an update finds nothing to write and
    // reports the row as gone.
    load(3);
    EXPECT_FALSE(inOneTransaction([&] { check.RequireStillAbsent(q); }));
    error = save(u"Tokarka CNC"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), kRowGone);
}

TEST_F(LoadedRowCheckTest, ASelectWithoutTheVersionIsNotTakenForALoadedRow)
{
    tr.start();
    ds.setSelectSql(u"select nazwa from tokarki where id = 1"_s);
    ds.open();
    // Without the version there is nothing to compare at save time, so the guard must refuse the
    // select, although the row itself was found.
    EXPECT_FALSE(check.LoadedFrom(ds, 1));
}

} // namespace
