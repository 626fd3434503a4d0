// Statements: parameters, scripts, procedures and the error kinds the server reports.

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbSqlText.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs one statement in a transaction of its own; returns the error kind, if any.
std::optional<fb::ErrorKind> run(fb::Database& db, const QString& sql, const QVariantList& values = {})
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    try {
        tra.start();
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.setParam(i, values[i]);
        q.execute();
        tra.commit();
        return std::nullopt;
    } catch (const fb::DbError& e) {
        return e.kind();
    }
}

} // namespace

TEST(NamedParameters, QuotesAndCommentsAreLeftAlone)
{
    const fb::ParsedSql p = fb::ParseNamedParameters(
        u"select ':nie', \"a:b\" from t -- :komentarz\n where x = :ID /* :nie */ and y = :id or z=:Inny"_s);
    EXPECT_EQ(p.text,
              u"select ':nie', \"a:b\" from t -- :komentarz\n where x = ? /* :nie */ and y = ? or z=?"_s);
    EXPECT_EQ(p.names, (QStringList{u"ID"_s, u"Inny"_s}));
    EXPECT_EQ(p.markerToParam, (QList<int>{0, 0, 1}));
}

TEST(NamedParameters, ANameUsedTwiceIsOneValueBoundByNameOrPosition)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    tra.start();
    q.setSql(u"select id from kp_sys where id = :id and key1 > :id and key1 < :limit"_s);
    ASSERT_EQ(q.paramCount(), 2);
    q.setParam(u"ID"_s, 1);
    q.setParam(1, 100);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_THROW(q.setParam(u"brak"_s, 1), fb::DbError);
}

TEST(Scripts, SetTermSplitsProceduresAndTheirCallsRun)
{
    const QStringList statements =
        fb::SplitScript(u"create table a (x integer); -- koniec\nSET TERM ^ ;\ncreate procedure p (n "
                        u"integer) returns (d integer) as\n"
                        "begin d = :n * 2; end^\nSET TERM ; ^\ncommit;\ninsert into a values (';');"_s);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_TRUE(statements[1].endsWith(u"end"_s));
    EXPECT_EQ(statements[2], u"insert into a values (';')"_s);

    TempDatabase t;
    fb::RunScript(t.db(), u"SET TERM ^ ;\ncreate procedure podwoj (n integer) returns (d integer) as\n"
                          "begin d = :n * 2; end^\nSET TERM ; ^\n"_s);
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    tra.start();
    q.setSql(u"execute procedure podwoj(:n)"_s);
    q.setParam(0, 21);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(u"D"_s).toInt(), 42);
}

TEST(ServerErrors, ClassifiedByTheirCodes)
{
    TempDatabase t;
    ASSERT_FALSE(run(t.db(), u"create table p (id integer not null primary key, kod varchar(5) unique)"_s));
    ASSERT_FALSE(
        run(t.db(), u"create table c (id integer not null primary key, pid integer references p(id))"_s));
    ASSERT_FALSE(run(t.db(), u"insert into p values (1, 'a')"_s));
    ASSERT_FALSE(run(t.db(), u"insert into c values (1, 1)"_s));

    EXPECT_EQ(run(t.db(), u"insert into p values (1, 'b')"_s), fb::ErrorKind::UniqueViolation);
    EXPECT_EQ(run(t.db(), u"insert into p values (2, 'a')"_s), fb::ErrorKind::UniqueViolation);
    EXPECT_EQ(run(t.db(), u"delete from p where id = 1"_s), fb::ErrorKind::ForeignKey);
    EXPECT_EQ(run(t.db(), u"insert into c values (2, 99)"_s), fb::ErrorKind::ForeignKey);
    EXPECT_EQ(run(t.db(), u"insert into p values (3, :kod)"_s, {u"za długi"_s}), fb::ErrorKind::Other);
    EXPECT_EQ(run(t.db(), u"select * from brak_tabeli"_s), fb::ErrorKind::Other);

    // Two workstations change one row: the second is refused at once.
    auto other = t.connectAgain();
    fb::Transaction first(&t.db());
    fb::Query q1(&t.db(), &first);
    first.start();
    q1.setSql(u"update p set kod = 'x' where id = 1"_s);
    q1.execute();
    EXPECT_EQ(run(*other, u"update p set kod = 'y' where id = 1"_s), fb::ErrorKind::UpdateConflict);
    first.commit();
}
