// Statements: parameters (which go to the server whole or fail the
// statement), scripts, procedures and the error kinds the server reports.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbSqlText.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(NamedParameters, QuotesAndCommentsAreLeftAlone)
{
    // Five colons must survive: those in the quotes, in the quoted identifier and in both kinds of
    // comment stay as written, while the three real parameters become question marks.
    const fb::ParsedSql p = fb::ParseNamedParameters(
        u"select ':nie', \"a:b\" from t -- :komentarz\n where x = :ID /* :nie */ and y = :id or z=:Inny"_s);
    EXPECT_EQ(p.text,
              u"select ':nie', \"a:b\" from t -- :komentarz\n where x = ? /* :nie */ and y = ? or z=?"_s);
    // ID and id are one parameter, kept once in the spelling met first.
    EXPECT_EQ(p.names, (QStringList{u"ID"_s, u"Inny"_s}));
    // One entry per question mark, in their order: the first two take value 0 (ID), the third
    // takes value 1 (Inny).
    EXPECT_EQ(p.markerToParam, (QList<int>{0, 0, 1}));
}

TEST(NamedParameters, ANameUsedTwiceIsOneValueBoundByNameOrPosition)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    tra.start();
    q.setSql(u"select id from kp_sys where id = :id and key1 > :id and key1 < :limit"_s);
    // Three markers but two values, since id occurs twice.
    ASSERT_EQ(q.paramCount(), 2);
    q.setParam(u"ID"_s, 1);
    // Position 1 is the second distinct name, limit, not the second marker. The condition becomes
    // id = 1 and key1 > 1 and key1 < 100.
    q.setParam(1, 100);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_THROW(q.setParam(u"brak"_s, 1), fb::DbError);
}

TEST(Scripts, SetTermSplitsProceduresAndTheirCallsRun)
{
    // Three statements remain of this text: the table, the procedure and the insert. The SET TERM
    // lines and the commit are not returned, the semicolons in the procedure's body do not split
    // it while ^ is the terminator, and the comment before SET TERM must not hide it.
    const QStringList statements =
        fb::SplitScript(u"create table a (x integer); -- koniec\nSET TERM ^ ;\ncreate procedure p (n "
                        u"integer) returns (d integer) as\n"
                        "begin d = :n * 2; end^\nSET TERM ; ^\ncommit;\ninsert into a values (';');"_s);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_TRUE(statements[1].endsWith(u"end"_s));
    // A semicolon inside quotes does not end the statement.
    EXPECT_EQ(statements[2], u"insert into a values (';')"_s);

    TempDatabase t;
    // The :n in the body belongs to the procedure and must reach the server as written, unlike the
    // :n in the call below, which is a parameter.
    fb::RunScript(t.db(), u"SET TERM ^ ;\ncreate procedure podwoj (n integer) returns (d integer) as\n"
                          "begin d = :n * 2; end^\nSET TERM ; ^\n"_s);
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    tra.start();
    q.setSql(u"execute procedure podwoj(:n)"_s);
    q.setParam(0, 21);
    q.execute();
    // The procedure's output is read like a row: 21 goes in and D holds 42.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(u"D"_s).toInt(), 42);
}

TEST(ServerErrors, ClassifiedByTheirCodes)
{
    TempDatabase t;
    // runStatement returns an empty result when the statement ran, and the kind of the error
    // otherwise, so ASSERT_FALSE here means success.
    ASSERT_FALSE(TempDatabase::runStatement(
        t.db(), u"create table p (id integer not null primary key, kod varchar(5) unique)"_s));
    ASSERT_FALSE(TempDatabase::runStatement(
        t.db(), u"create table c (id integer not null primary key, pid integer references p(id))"_s));
    ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"insert into p values (1, 'a')"_s));
    ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"insert into c values (1, 1)"_s));

    // A repeated primary key and a repeated value in a unique column are reported as the same
    // kind.
    EXPECT_EQ(TempDatabase::runStatement(t.db(), u"insert into p values (1, 'b')"_s),
              fb::ErrorKind::UniqueViolation);
    EXPECT_EQ(TempDatabase::runStatement(t.db(), u"insert into p values (2, 'a')"_s),
              fb::ErrorKind::UniqueViolation);
    // Both directions count as ForeignKey: deleting a row that c still refers to, and adding a row
    // to c that refers to no row of p.
    EXPECT_EQ(TempDatabase::runStatement(t.db(), u"delete from p where id = 1"_s), fb::ErrorKind::ForeignKey);
    EXPECT_EQ(TempDatabase::runStatement(t.db(), u"insert into c values (2, 99)"_s),
              fb::ErrorKind::ForeignKey);
    // The text has 8 characters and the column holds 5.
    EXPECT_EQ(TempDatabase::runStatement(t.db(), u"insert into p values (3, :kod)"_s, {u"za długi"_s}),
              fb::ErrorKind::TooLong);
    EXPECT_EQ(TempDatabase::runStatement(t.db(), u"select * from brak_tabeli"_s), fb::ErrorKind::Other);

    // Two workstations change one row: the second is refused at once.
    auto other = t.connectAgain();
    fb::Transaction first(&t.db());
    fb::Query q1(&t.db(), &first);
    first.start();
    q1.setSql(u"update p set kod = 'x' where id = 1"_s);
    q1.execute();
    // The first transaction must still be open here, as its uncommitted change is what causes the
    // conflict. It commits later on this same thread, so a second update that waited for it would
    // never return.
    EXPECT_EQ(TempDatabase::runStatement(*other, u"update p set kod = 'y' where id = 1"_s),
              fb::ErrorKind::UpdateConflict);
    first.commit();
}

// Runs each test once per character set named at the instantiation. The table is made and read
// back over the UTF8 connection in t, so a wrong conversion on the connection under test cannot
// hide itself when the value is checked.
class TextParameters : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(TempDatabase::runStatement(
            t.db(), u"create table t (id integer not null primary key, v varchar(8000), "
                    "b blob sub_type text, o varchar(100) character set octets)"_s));
        ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"insert into t values (1, 'old', 'old', 'old')"_s));
    }

    // The connection under test: the statements run there.
    fb::Database& connection() { return other ? *other : t.db(); }
    // What the row holds, as a UTF8 connection sees it.
    QVariant stored(const char* column)
    {
        // A column's name cannot be a parameter, so it is put into the text.
        return t.firstValue(u"select %1 from t where id = 1"_s.arg(QLatin1String(column)));
    }

    // t has to stay before other: the initializer of other uses it, and members are destroyed in
    // reverse, so the second connection goes first. For UTF8 other is null and t's own connection
    // is tested.
    TempDatabase t;
    std::unique_ptr<fb::Database> other =
        QLatin1String(GetParam()) == "UTF8"_L1 ? nullptr : t.connectAgain(QLatin1String(GetParam()));
};

TEST_P(TextParameters, AValueThatDoesNotFitIsRefusedNotCut)
{
    const QString polish8000(8000, u'ż'); // 8000 characters; 16000 bytes in UTF-8
    // The sizes sit around separate limits. 20000 times ż is 40000 bytes in UTF-8, more than a
    // Firebird varchar can have, though below 64 KiB. 65636 octets cut to a 16-bit length would be
    // 100, which just fits column o, so a cut length would look like a success. The blob takes its
    // 140000 bytes whole.
    const struct {
        const char* what;
        const char* column;
        QVariant value;
        bool fits;
    } cases[] = {
        {"as many characters as the column holds", "v", polish8000, true},
        {"one character too many", "v", QString(8001, u'a'), false},
        {"more than 64 KiB", "v", QString(70000, u'a'), false},
        {"more bytes than any varchar", "v", QString(20000, u'ż'), false},
        {"more than 64 KiB of text into a blob", "b", QString(70000, u'ż'), true},
        {"64 KiB and 100 bytes into 100 octets", "o", QByteArray(65536 + 100, 'x'), false},
    };
    for (const auto& c : cases) {
        // Read anew for each case because an accepted value changes the row: after the first case
        // v holds 8000 characters, and the refused ones must leave exactly those.
        const QVariant before = stored(c.column);
        EXPECT_EQ(
            !TempDatabase::runStatement(
                connection(), u"update t set %1 = :p where id = 1"_s.arg(QLatin1String(c.column)), {c.value}),
            c.fits)
            << c.what;
        EXPECT_EQ(stored(c.column), c.fits ? c.value : before) << c.what;
    }
}

TEST_P(TextParameters, AFindForTooLongATextFailsInsteadOfMatchingItsBeginning)
{
    // 70000 characters whose length were cut to 16 bits would match this row.
    ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"insert into t (id, v) values (2, :v)"_s,
                                            {QString(70000 - 65536, u'a')}));
    fb::Transaction tra(&connection());
    fb::Query q(&connection(), &tra);
    tra.start();
    q.setSql(u"select id from t where v = :v"_s);
    // Cut to 16 bits, 70000 becomes 4464, the length of the text in row 2. The query must throw:
    // an empty result would not tell the caller that the value never fitted.
    q.setParam(0, QString(70000, u'a'));
    EXPECT_THROW(q.execute(), fb::DbError);
}

// The values in the cases must exist in each set listed here; ż does in both.
INSTANTIATE_TEST_SUITE_P(Connections, TextParameters, ::testing::Values("UTF8", "WIN1250"));

TEST(Win1250Connection, StatementTextTravelsInItsCodePage)
{
    QTemporaryDir dir;
    // Unlike the fixture above, this database is itself created over a WIN1250 connection. The
    // folder is declared first so that it outlives the connection to the file in it.
    fb::Database w(TempDatabase::params(u"WIN1250"_s));
    w.setDatabaseName(dir.filePath(u"w1250.fdb"_s));
    w.create();
    ASSERT_FALSE(
        TempDatabase::runStatement(w, u"create table t (id integer not null primary key, v varchar(40))"_s));
    ASSERT_FALSE(TempDatabase::runStatement(w, u"insert into t values (1, 'Łódź')"_s));
    EXPECT_EQ(TempDatabase::firstValue(w, u"select v from t where id = 1"_s), u"Łódź"_s);
    EXPECT_EQ(TempDatabase::firstValue(w, u"select id from t where v like 'Łó%'"_s), 1);
    fb::Transaction tra(&w);
    fb::DataSet ds(&w, &tra);
    tra.start();
    ds.setSelectSql(u"select id from t where v = 'Łódź'"_s);
    ds.open();
    EXPECT_EQ(ds.rowCount(), 1);
    // Ends the transaction, since each round of the loop below starts tra again.
    tra.commit();

    // A literal the code page cannot hold is refused, naming the character, and writes nothing.
    for (const QString& lacking : {u"中"_s, u"😀"_s}) {
        // ADD_FAILURE records the missing error and lets the other checks go on. The message must
        // name the whole character: 😀 takes two UTF-16 units, and half of it would not match.
        const auto expectRefused = [&](const std::function<void()>& run) {
            try {
                run();
                ADD_FAILURE() << "sent " << qPrintable(lacking);
            } catch (const fb::DbError& e) {
                EXPECT_EQ(e.message(),
                          u"Znaku „%1” nie ma w stronie kodowej WIN1250 połączenia"_s.arg(lacking));
            }
        };
        fb::Query q(&w, &tra);
        tra.start();
        q.setSql(u"insert into t values (2, 'Łódź %1')"_s.arg(lacking));
        // Setting the text is outside the checked call, so the refusal is expected when the
        // statement is run, not when it is set.
        expectRefused([&] { q.execute(); });
        // Only %1 is replaced, and the percent signs around it stay as wildcards: the pattern
        // becomes '%中%' in the first round.
        ds.setSelectSql(u"select id from t where v like '%%1%'"_s.arg(lacking));
        expectRefused([&] { ds.open(); });
        tra.rollback();
        EXPECT_EQ(TempDatabase::firstValue(w, u"select count(*) from t"_s), 1);
    }
}

TEST(Win1250Connection, RefusesCharactersOutsideItsCodePage)
{
    TempDatabase t;
    ASSERT_FALSE(TempDatabase::runStatement(
        t.db(), u"create table t (id integer not null primary key, v varchar(100), "
                "b blob sub_type text)"_s));
    ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"insert into t values (1, 'old', 'old')"_s));
    // w writes and t, over UTF8, reads back, so what is stored is seen without the code page in
    // between.
    const auto w = t.connectAgain(u"WIN1250"_s);
    const struct {
        QString value;
        bool fits;
    } cases[] = {
        {u"€ Zażółć gęślą jaźń"_s, true},
        {u"ж"_s, false},
        {u"漢字"_s, false},
        {u"a😀"_s, false},
        {u"\u0081"_s, false}, // stands for a byte the code page leaves undefined
    };
    for (const char* column : {"v", "b"}) {
        for (const auto& c : cases) {
            const QString sql = u"update t set %1 = :p where id = 1"_s.arg(QLatin1String(column));
            // Puts the row back to old before each case; otherwise a refused value could not be
            // told from one left by the case before.
            ASSERT_FALSE(TempDatabase::runStatement(t.db(), sql, {u"old"_s}));
            EXPECT_EQ(!TempDatabase::runStatement(*w, sql, {c.value}), c.fits)
                << column << qPrintable(c.value);
            // In the case of a😀 the letter a alone could be converted, but a refused value must
            // not be stored in part either.
            EXPECT_EQ(t.firstValue(u"select %1 from t where id = 1"_s.arg(QLatin1String(column))),
                      c.fits ? c.value : u"old"_s)
                << column << qPrintable(c.value);
        }
    }
}
