// The structure update on databases an older release left, and the schema of
// a new database against what the update makes of an old one.

#include "FbQuery.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D_SU_BOX.h"
#include "look/XiButton.h"
#include "uORVOS_UpdateDB.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kOldStructure = QStringLiteral(ORVO_SHELL_FIXTURES "structure_8.sql");

// Every row of a statement, its columns joined with '|'.
QStringList rows(fb::Database& db, const QString& sql)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    QStringList result;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString().trimmed();
        // A row becomes one string, such as "2|Smarowanie|0". Cells are trimmed because CHAR
        // columns come padded with blanks.
        result << cells.join(u'|');
    }
    return result;
}

// The statements the box ran with their outcome: "first line => >Ok".
QStringList outcomes(const QString& log)
{
    QStringList result;
    // Each chunk between the dashed lines belongs to one statement: its first line opens the
    // statement and its last line is the outcome. The lines between are dropped, so a long
    // procedure body still gives one short entry.
    for (const QString& chunk : log.split(u"-------------\n"_s, Qt::SkipEmptyParts)) {
        const QStringList lines = chunk.trimmed().split(u'\n');
        result << lines.first() + u" => "_s + lines.last();
    }
    return result;
}

// Puts a test's own database in the place of the framework's main one. The code under test reaches
// its database through the global KVX, so link() swaps the test's objects in and unlink() swaps
// the framework's back.
class StructureUpdate : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the next test does not find this one's database in KVX.
    void TearDown() override { unlink(); }

    void unlink()
    {
        // Makes a call without a link, or a second call, do nothing. Swapping then would move the
        // empty members into KVX.
        if (!m_linked) return;
        m_linked = false;
        // After the three swaps the members hold the test's objects again. They are released query
        // first, then transaction, then database, because each was built on the ones after it.
        std::swap(KVX->DB->TOOLIBQ, m_q);
        std::swap(KVX->DB->TTQ, m_tt);
        std::swap(KVX->DB->BaseDataBase, m_db);
        m_q.reset();
        m_tt.reset();
        m_db.reset();
    }

    // A database at structure 8; extra statements bring it part of the way.
    std::unique_ptr<fb::Database> oldDatabase(const QString& name, const QString& extra = QString())
    {
        auto db = std::make_unique<fb::Database>(TempDatabase::params());
        // The file lies in the fixture's temporary directory and goes with it. Databases made
        // within one test need different names.
        db->setDatabaseName(m_dir.filePath(name));
        fb::CreateDatabaseFromScripts(*db, {kOldStructure});
        if (!extra.isEmpty()) fb::RunScript(*db, extra);
        return db;
    }

    // The framework's main database becomes db for the test.
    fb::Database& link(std::unique_ptr<fb::Database> db)
    {
        // Must not be called while another database is linked: m_db then holds the framework's own
        // database, and this assignment would destroy it. Call unlink() first.
        m_db = std::move(db);
        KVX->DBTool->createQT(*m_db, m_tt, m_q);
        // Swapping moves only the pointers, not the objects, so the transaction and query just
        // created stay bound to the same database. The members now keep the framework's objects
        // for unlink().
        std::swap(KVX->DB->BaseDataBase, m_db);
        std::swap(KVX->DB->TTQ, m_tt);
        std::swap(KVX->DB->TOOLIBQ, m_q);
        m_linked = true;
        return *KVX->DB->BaseDataBase;
    }

    static int structureNumber(fb::Database& db)
    {
        return TempDatabase::firstValue(db, u"select key1 from kp_sys where id = 1"_s).toInt();
    }

    // Answers the update box: checks the script, runs it and keeps the log.
    void runWhenOffered(const QString& expectedScript)
    {
        // Has to be set up before the call that opens the box, since a modal box holds that call
        // until it is closed. The log is copied before the cancel click, while the box is still
        // open.
        ModalDriver::whenModal<TKVX_D_SU_BOX>([this, expectedScript](TKVX_D_SU_BOX* box) {
            EXPECT_EQ(box->scriptMemo()->toPlainText(), expectedScript);
            QTest::mouseClick(box->runButton(), Qt::LeftButton);
            m_log = box->logMemo()->toPlainText();
            QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
        });
    }

    QTemporaryDir m_dir;
    QString m_log;

private:
    bool m_linked = false;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tt;
    std::unique_ptr<fb::Query> m_q;
};

} // namespace

TEST_F(StructureUpdate, NewDatabaseIsAtStructureTenAndNeedsNothing)
{
    TempDatabase t;
    // A second connection to the new file is linked, while t keeps the first and owns the file.
    fb::Database& db = link(t.connectAgain());
    EXPECT_FALSE(orvo_structure_update->go());
    EXPECT_EQ(structureNumber(db), 10);
    EXPECT_EQ(rows(db, u"select id from prik order by id"_s).join(u','), u"1,2,3,4,5,6,7,10"_s);
}

TEST_F(StructureUpdate, OffersTheMissingStepsRunsThemCleanAndThenNothing)
{
    // All three databases start at number 8, yet different scripts are expected: the steps are
    // chosen by whether the columns U31 and TPM exist, not by the number. StepA goes with U31 and
    // StepB with TPM.
    const struct {
        const char* name;
        QString extra;
        QString script;
        int number;
    } cases[] = {
        {"both markers missing", QString(), Torvo_structure_update::StepA() + Torvo_structure_update::StepB(),
         10},
        {"only TPM missing", u"ALTER TABLE KP_USERS ADD U31 SMALLINT;"_s, Torvo_structure_update::StepB(),
         10},
        // The number goes to 9 although the TPM part is there.
        {"only U31 missing", u"ALTER TABLE MASZYNY ADD TPM SMALLINT;"_s, Torvo_structure_update::StepA(), 9},
    };
    for (const auto& c : cases) {
        // Gives the framework its own database back before the next one is linked; in the first
        // round it does nothing.
        unlink();
        fb::Database& db = link(oldDatabase(QString::fromLatin1(c.name) + u".fdb"_s, c.extra));
        // Without this, the log of the previous case could pass the checks below even if no box
        // appeared.
        m_log.clear();
        runWhenOffered(c.script);
        EXPECT_TRUE(orvo_structure_update->go()) << c.name;
        EXPECT_FALSE(m_log.isEmpty()) << c.name;
        EXPECT_FALSE(m_log.contains(u">Skip or error"_s)) << c.name << "\n" << m_log.toStdString();
        EXPECT_EQ(structureNumber(db), c.number) << c.name;
        EXPECT_TRUE(orvo_structure_update->Is_Field(u"kp_users"_s, u"u31"_s)) << c.name;
        EXPECT_TRUE(orvo_structure_update->Is_Field(u"MASZYNY"_s, u"TPM"_s)) << c.name;
        // Nothing is offered any more.
        EXPECT_FALSE(orvo_structure_update->go()) << c.name;
    }
}

TEST_F(StructureUpdate, ASecondRunRedoesTheCreateOrAlterStatementsAndSkipsTheCreations)
{
    fb::Database& db = link(oldDatabase(u"twice.fdb"_s));
    const QString script = Torvo_structure_update::StepA() + Torvo_structure_update::StepB();
    runWhenOffered(script);
    ASSERT_TRUE(orvo_structure_update->go());

    m_log.clear();
    runWhenOffered(script);
    // Opens the box directly, because go() offers nothing once both columns are there.
    EXPECT_TRUE(KVX->D->StructureUpdateBox(script, u"Aktualizacja bazy programu "_s));
    const QStringList done = outcomes(m_log);
    // Every statement in the script ends with "##", so the count shows that a failing statement
    // did not stop the ones after it.
    ASSERT_EQ(done.size(), script.count(u"##\n"_s));
    for (const QString& line : done) {
        // CREATE OR ALTER and UPDATE can be repeated. The other statements make something that
        // exists since the first run, so they must be reported as skipped.
        const bool repeatable = line.startsWith(u"CREATE OR ALTER"_s, Qt::CaseInsensitive) ||
                                line.startsWith(u"UPDATE"_s, Qt::CaseInsensitive);
        EXPECT_TRUE(line.endsWith(repeatable ? u">Ok"_s : u">Skip or error"_s)) << line.toStdString();
    }
    EXPECT_EQ(structureNumber(db), 10);
}

TEST_F(StructureUpdate, ClosingWithoutRunChangesNothingAndIsOfferedAgain)
{
    fb::Database& db = link(oldDatabase(u"cancel.fdb"_s));
    ModalDriver::whenModal<TKVX_D_SU_BOX>(
        [](TKVX_D_SU_BOX* box) { QTest::mouseClick(box->cancelButton(), Qt::LeftButton); });
    EXPECT_FALSE(orvo_structure_update->go());
    // The second refusal uses Escape instead of the button. It also shows that the first one left
    // the offer standing.
    ModalDriver::whenModal<TKVX_D_SU_BOX>([](TKVX_D_SU_BOX* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(orvo_structure_update->go());
    EXPECT_EQ(structureNumber(db), 8);
    EXPECT_FALSE(orvo_structure_update->Is_Field(u"KP_USERS"_s, u"U31"_s));
    // Firebird stores unquoted names in upper case, so the system tables must be searched for
    // 'KP_FR' in capitals.
    EXPECT_TRUE(rows(db, u"select 1 from rdb$relations where rdb$relation_name = 'KP_FR'"_s).isEmpty());
}

// A new database is made at structure 10 directly: it must hold what the
// update makes of an old one, with the same types and the same bodies.
TEST_F(StructureUpdate, NewSchemaHoldsWhatTheUpdateMakes)
{
    auto updated = oldDatabase(u"updated.fdb"_s);
    fb::Database& old = link(std::move(updated));
    runWhenOffered(Torvo_structure_update::StepA() + Torvo_structure_update::StepB());
    ASSERT_TRUE(orvo_structure_update->go());
    TempDatabase fresh;

    // One row per column of the user tables, with its type, sub-type, length and scale. A SMALLINT
    // column TPM of MASZYNY reads "MASZYNY|TPM|7|0|2|0". The coalesce calls make a null and a 0
    // compare equal.
    const QString columns =
        u"select trim(r.rdb$relation_name), trim(r.rdb$field_name), f.rdb$field_type, "
        "coalesce(f.rdb$field_sub_type, 0), f.rdb$field_length, coalesce(f.rdb$field_scale, 0) "
        "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
        "join rdb$relations t on t.rdb$relation_name = r.rdb$relation_name "
        "where coalesce(t.rdb$system_flag, 0) = 0 order by 1, 2"_s;
    const QStringList freshColumns = rows(fresh.db(), columns);
    // The comparison goes one way: the new database may hold more than the updated one, but
    // nothing may be missing from it.
    for (const QString& column : rows(old, columns))
        EXPECT_TRUE(freshColumns.contains(column)) << column.toStdString();

    // Procedures and triggers are compared with their source, generators and indices by name only.
    // Indices starting with RDB$ are left out because Firebird numbers those names itself, so they
    // can differ between two equal schemas.
    const QStringList bodies[] = {
        {u"select trim(rdb$procedure_name), rdb$procedure_source from rdb$procedures "
         "where coalesce(rdb$system_flag, 0) = 0"_s},
        {u"select trim(rdb$trigger_name), rdb$trigger_source from rdb$triggers "
         "where coalesce(rdb$system_flag, 0) = 0"_s},
        {u"select trim(rdb$generator_name), '' from rdb$generators where coalesce(rdb$system_flag, 0) = 0"_s},
        {u"select trim(rdb$index_name), '' from rdb$indices "
         "where coalesce(rdb$system_flag, 0) = 0 and rdb$index_name not starting 'RDB$'"_s},
    };
    // Runs of blanks and line breaks shrink to one blank, so a body that is only laid out
    // differently still matches. Letter case still counts.
    const auto normalised = [](const QStringList& list) {
        QStringList result;
        for (const QString& row : list)
            result << row.simplified();
        return result;
    };
    for (const QStringList& query : bodies) {
        const QStringList freshRows = normalised(rows(fresh.db(), query.first()));
        for (const QString& row : normalised(rows(old, query.first())))
            EXPECT_TRUE(freshRows.contains(row)) << row.toStdString();
    }
}

TEST_F(StructureUpdate, ClonedOrderTakesItsIdFromItsOwnInsert)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // The first order gets id 1 from the generator, and both EV_DP rows refer to it. With 1000
    // also in the table, a clone that took the highest id for its own would hang its rows on the
    // wrong order.
    fb::RunScript(db, u"INSERT INTO EV (MODE, OK, P_STATUS, NAME, KOSZT, TIMEA, TIMEE) "
                      "VALUES (7, 1, 2, 'Przegląd', 5, '2024-05-01 08:00:00', '2024-05-01 10:00:00');\n"
                      "INSERT INTO EV_DP (ID_EV, NAZWA, STATUS) VALUES (1, 'Smarowanie', 1);\n"
                      "INSERT INTO EV_DP (ID_EV, NAZWA, STATUS) VALUES (1, 'Czyszczenie', 2);\n"
                      // A row with an id the generator has not reached yet.
                      "INSERT INTO EV (ID, MODE, NAME) VALUES (1000, 0, 'Awaria');\n"
                      "EXECUTE PROCEDURE KLONUJ_S_ZLECENIA(1, '2025-01-02 06:00:00', '');\n"_s);
    // The clone gets id 2, the generator's next value. MODE and NAME are carried over, OK and
    // P_STATUS go from 1 and 2 to 0, KOSZT and TIMEE become null, and TIMEA is the time passed in.
    // The iif calls turn nulls and times into words that compare plainly.
    EXPECT_EQ(rows(db, u"select id, m, mode, ok, p_status, name, iif(koszt is null, 'brak', 'jest'), "
                       "iif(timea = timestamp '2025-01-02 06:00:00', 'nowa', 'inna'), "
                       "iif(timee is null, 'brak', 'jest') from ev where id not in (1, 1000)"_s),
              QStringList{u"2|1|7|0|0|Przegląd|brak|nowa|brak"_s});
    // Both rows are copied under id 2 in their old order, with the statuses 1 and 2 set back to 0.
    EXPECT_EQ(rows(db, u"select id_ev, nazwa, status from ev_dp where id_ev <> 1 order by id"_s),
              (QStringList{u"2|Smarowanie|0"_s, u"2|Czyszczenie|0"_s}));
}
