// Structure-update scripts: how a script falls into commands, and how the
// commands run against a real database.

#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "database/UpdateScript.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The lines of every slot, slot 0 first.
QList<QStringList> slotLines(const TUpdateCommands& commands)
{
    QList<QStringList> lines;
    for (const TUpdateCommand& c : commands) {
        // A slot is marked for use exactly when it has lines; an empty one, such as slot 0 of a
        // script that opens with a separator, must not be.
        EXPECT_EQ(c.use, !c.select.isEmpty());
        lines << c.select;
    }
    return lines;
}

// What a run leaves behind: the number of failed commands and the logged lines in order.
struct Outcome {
    int failed = 0;
    QStringList log;
};

// The commands come by reference because the run marks the failed ones in them, and tests read err
// afterwards. The text passed here is what the log shows in place of >Ok for a failed command.
Outcome run(TUpdateCommands& commands, fb::Query& q)
{
    Outcome r;
    r.failed = RunUpdateCommands(commands, q, u">Nie wykonano"_s, [&r](const QString& l) { r.log << l; });
    return r;
}

// Logged ahead of each command that runs.
const QString kDash = u"-------------"_s;

} // namespace

TEST(UpdateScript, SplitsAtSeparatorLinesAndSkipsCommentLines)
{
    // Slot 0 takes what stands before the first separator, so a script that starts with ## has it
    // empty. A separator is a line beginning with ##, whatever follows on it, and a comment is a
    // line beginning with //; a leading blank makes either plain text. Two separators in a row
    // leave an empty slot, and an empty script still gives slot 0.
    const struct {
        const char* name;
        QString script;
        QList<QStringList> lines;
    } cases[] = {
        {"comment between commands", u"##\nA\n##\n// uwaga\nB\n"_s, {{}, {u"A"_s}, {u"B"_s}}},
        {"no separator: all in slot 0", u"A\nB"_s, {{u"A"_s, u"B"_s}}},
        {"lines before the first separator", u"naglowek\n##\nA"_s, {{u"naglowek"_s}, {u"A"_s}}},
        {"two separators in a row", u"##\n##\nA"_s, {{}, {}, {u"A"_s}}},
        {"rest of a separator line ignored", u"## krok 1; x\nA\n##2\nB"_s, {{}, {u"A"_s}, {u"B"_s}}},
        {"empty lines dropped, blanks kept",
         u"##\n\n  create table t (\n\n    x integer)\n"_s,
         {{}, {u"  create table t ("_s, u"    x integer)"_s}}},
        {"comment and separator only at the start of a line",
         u"##\nA // b\n  // c\n #x\n/x\n#\n"_s,
         {{}, {u"A // b"_s, u"  // c"_s, u" #x"_s, u"/x"_s, u"#"_s}}},
        {"comment line inside a body",
         u"##\nbegin\n// x = 1;\n  x = 2;\nend"_s,
         {{}, {u"begin"_s, u"  x = 2;"_s, u"end"_s}}},
        {"terminators and SET TERM are plain text",
         u"##\nSET TERM ^ ;\ninsert into t values (';');\n-- k\n"_s,
         {{}, {u"SET TERM ^ ;"_s, u"insert into t values (';');"_s, u"-- k"_s}}},
        {"Windows line ends", u"##\r\nA\r\n\r\n##\r\nB\r\n"_s, {{}, {u"A"_s}, {u"B"_s}}},
        {"empty script", QString(), {{}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotLines(SplitUpdateScript(c.script)), c.lines) << c.name;
}

// A step that fails is rolled back and passed over, also one that fails only
// when committed; the steps after it still run. Run again, the script's
// structure steps fail and its data steps run.
TEST(UpdateScript, EachCommandRunsAloneAndFailuresArePassedOver)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    // Seven commands in slots 1 to 7. Slot 4 writes to a table that doesn't exist. Slots 3 and 5
    // store the same nazwa, so the unique constraint in slot 6 can't be made. Slots 5 and 7 show
    // that the run goes on after a failure. The semicolons in the procedure body and in 'a;b' must
    // not split a command.
    const QString script =
        u"##\ncreate table krok (id integer, nazwa varchar(20))\n"
        "##\ncreate procedure podwoj (n integer) returns (d integer) as\nbegin\n  d = :n * 2;\n"
        "  suspend;\nend\n"
        "##\ninsert into krok values (1, 'a;b')\n"
        "##\ninsert into brak values (1)\n"
        "##\ninsert into krok values (2, 'a;b')\n"
        "##\nalter table krok add constraint krok_nazwa unique (nazwa)\n"
        "##\ninsert into krok values (3, 'c')\n"_s;

    TUpdateCommands commands = SplitUpdateScript(script);
    const Outcome first = run(commands, q);
    EXPECT_EQ(first.failed, 2);
    // Each command logs the dash line, its own lines one by one, and then its result.
    EXPECT_EQ(first.log, QStringList({kDash,
                                      u"create table krok (id integer, nazwa varchar(20))"_s,
                                      u">Ok"_s,
                                      kDash,
                                      u"create procedure podwoj (n integer) returns (d integer) as"_s,
                                      u"begin"_s,
                                      u"  d = :n * 2;"_s,
                                      u"  suspend;"_s,
                                      u"end"_s,
                                      u">Ok"_s,
                                      kDash,
                                      u"insert into krok values (1, 'a;b')"_s,
                                      u">Ok"_s,
                                      kDash,
                                      u"insert into brak values (1)"_s,
                                      u">Nie wykonano"_s,
                                      kDash,
                                      u"insert into krok values (2, 'a;b')"_s,
                                      u">Ok"_s,
                                      kDash,
                                      u"alter table krok add constraint krok_nazwa unique (nazwa)"_s,
                                      u">Nie wykonano"_s,
                                      kDash,
                                      u"insert into krok values (3, 'c')"_s,
                                      u">Ok"_s}));
    // Entry 0 belongs to slot 1, hence the i + 1 below.
    const QList<bool> errors{false, false, false, true, false, true, false};
    for (int i = 0; i < errors.size(); ++i)
        EXPECT_EQ(commands[i + 1].err, errors[i]) << i + 1;
    EXPECT_FALSE(tra.active());
    // The procedure body contains :n, a variable and not a query parameter. However the run gets
    // such a body through, the caller's query must have its parameter check on afterwards.
    EXPECT_TRUE(q.paramCheck());
    EXPECT_EQ(t.firstValue(u"select count(*) from krok"_s).toInt(), 3);
    // Doubling 21 gives 42, so the body arrived whole, with its inner semicolons.
    EXPECT_EQ(t.firstValue(u"select d from podwoj(21)"_s).toInt(), 42);
    // The failed constraint must leave no trace in the system tables. Firebird stores unquoted
    // names in capitals, hence KROK_NAZWA.
    EXPECT_EQ(t.firstValue(u"select count(*) from rdb$relation_constraints where "
                           "rdb$constraint_name = 'KROK_NAZWA'"_s)
                  .toInt(),
              0);

    // A transaction the query's owner left open is rolled back first.
    tra.start();
    q.setSql(u"insert into krok values (9, 'pozostawiony')"_s);
    q.execute();
    TUpdateCommands again = SplitUpdateScript(script);
    const Outcome second = run(again, q);
    // The table and the procedure exist by now, brak is still missing, and the repeated names
    // again prevent the constraint: slots 1, 2, 4 and 6.
    EXPECT_EQ(second.failed, 4);
    for (int i : {1, 2, 4, 6})
        EXPECT_TRUE(again[i].err) << i;
    // Three rows from the first run and three from the second. Had the left-over row 9 been
    // committed, there would be seven.
    EXPECT_EQ(t.firstValue(u"select count(*) from krok"_s).toInt(), 6);
    EXPECT_EQ(t.firstValue(u"select count(*) from krok where id = 9"_s).toInt(), 0);
}

TEST(UpdateScript, ScriptsOfMoreThan200CommandsRunWhole)
{
    TempDatabase t;
    fb::Transaction tra(&t.db());
    fb::Query q(&t.db(), &tra);
    QString script = u"##\ncreate table krok (id integer)\n"_s;
    for (int i = 1; i <= 250; ++i)
        script += u"##\ninsert into krok values (%1)\n"_s.arg(i);
    TUpdateCommands commands = SplitUpdateScript(script);
    // The empty slot 0, the create table and 250 inserts.
    ASSERT_EQ(commands.size(), 252);
    const Outcome r = run(commands, q);
    EXPECT_EQ(r.failed, 0);
    // One fewer than the slots, because the empty slot 0 is passed over without a log entry.
    EXPECT_EQ(r.log.count(u">Ok"_s), 251);
    // The last entry is the result, so the statement stands just before it.
    EXPECT_EQ(r.log.at(r.log.size() - 2), u"insert into krok values (250)"_s);
    EXPECT_EQ(t.firstValue(u"select count(*) from krok"_s).toInt(), 250);
}
