// The structure update on databases an older release left: what it makes of
// them against a new database, a run cut short, and the databases it refuses.

#include "FbQuery.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "QStringPrinting.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "database/UpdateScript.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/maintenance/uKVX_D_SU_BOX.h"
#include "look/controls/XiButton.h"
#include "startup/uORVOS_UpdateDB.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kOldStructure = QStringLiteral(ORVO_SHELL_FIXTURES "structure_8.sql");

// Every row of a statement, its columns joined with '|'.
QStringList rows(fb::Database& db, const QString& sql)
{
    return TempDatabase::rows(db, sql);
}

// Steps B and A undone on a new database, as releases before them left it:
// without the tables, columns, generators and procedures they add, the event
// trigger as it was and the number the database had before each step.
const QString kWithoutStepB = uR"(
DROP TABLE TPM_KAIZEN;
DROP TABLE TPM_KARTY;
DROP TABLE TPM_KARTY_L;
DROP TABLE TPM_KARTY_PPR;
DROP TABLE TPM_PM;
DROP TABLE TPM_PM_CMT;
DROP GENERATOR GEN_TPM_KAIZEN_ID;
DROP GENERATOR GEN_TPM_KARTY_ID;
DROP GENERATOR GEN_TPM_KARTY_L_ID;
DROP GENERATOR GEN_TPM_KARTY_PPR_ID;
DROP GENERATOR GEN_TPM_PM_ID;
DROP GENERATOR GEN_TPM_PM_CMT_ID;
ALTER TABLE MASZYNY DROP TPM, DROP TPMS, DROP TPMST, DROP TPMPPR, DROP TPMDID, DROP TPMWID, DROP TPMMID,
  DROP TPMF1, DROP TPMF2, DROP TPMF3, DROP TPMF1C, DROP TPMF2C, DROP TPMF3C, DROP TPM2OFF, DROP TPM3OFF,
  DROP TPMR1, DROP TPMR2;
UPDATE KP_SYS SET KEY1 = 9 WHERE ID = 1;
)"_s;
const QString kWithoutStepA = uR"(
DROP PROCEDURE COPY_ALL_TYP_DCP_TO_EV_DP;
DROP PROCEDURE KLONUJ_S_ZLECENIA;
DROP PROCEDURE COPY_EV_DP_TO_EV_DP;
DROP PROCEDURE COPY_DCP_TO_EV_DP;
DROP PROCEDURE COPY_TYP_DCP_TO_EV_DP;
DROP PROCEDURE COPY_DCP_TO_DP;
DROP TABLE MASZYNA_TLLOG;
DROP TABLE EV_PDM;
DROP TABLE KP_FR;
DROP TABLE MPLAN;
DROP GENERATOR GEN_MASZYNA_TLLOG_ID;
DROP GENERATOR EV_ZA;
DROP GENERATOR GEN_EV_PDM_ID;
DROP GENERATOR GEN_KP_FR_ID;
DROP GENERATOR GEN_MPLAN_ID;
SET TERM ^ ;
CREATE OR ALTER TRIGGER EV_BI FOR EV ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_EV_ID, 1);
  EXECUTE PROCEDURE EV_CHAN;
END^
SET TERM ; ^
ALTER TABLE MASZYNY DROP ID_TL, DROP TLTIME, DROP ID_MAP, DROP IOT, DROP IOTST, DROP IOTHN, DROP IOTIP,
  DROP IOTMAC, DROP IOTSN, DROP IOTSC, DROP NOSV;
ALTER TABLE CZESCI DROP KR, DROP ID_FOTO2, DROP IR1, DROP IR2, DROP FR1;
ALTER TABLE PP_KARTA DROP ID_FOTO2, DROP ID_FILE, DROP IR1, DROP IR2;
ALTER TABLE EV DROP PP, DROP PP_IDP, DROP PP_TIME, DROP PP_NAME, DROP PP_RANK, DROP STAT;
ALTER TABLE KP_USERS DROP U31, DROP U32, DROP U33, DROP U34, DROP U35, DROP U36, DROP U37, DROP U38,
  DROP U39, DROP U40, DROP SMS0, DROP SMS1, DROP SMST, DROP LO, DROP LOUSE, DROP LOTIME;
ALTER TABLE TOOLS_H DROP FID, DROP RID, DROP OK;
UPDATE KP_SYS SET KEY1 = 8 WHERE ID = 1;
)"_s;

// A database an earlier build made: at structure 10, but without the object
// types, the parts change log, the planned stops, the generator of temporary
// task lists, the parts store's tables, columns, procedures and counter view,
// a procedure, triggers, an index and a column the scripts have since grown;
// its registers hold rows.
const QString kEarlierBuild = uR"(
INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_T) VALUES (1, 'Prasa', 'P1', 3);
INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (2, 'Tokarka', 'T1');
INSERT INTO MASZYNY_AP (ID, ID_M, NAZWA) VALUES (1, 1, 'Sprężarka');
INSERT INTO CZESCI (NAZWA, ILE) VALUES ('Łożysko', 4);
DROP PROCEDURE KLONUJ_TYP;
DROP PROCEDURE DELETE_MASZYNA_TYP;
DROP EXCEPTION MASZYNA_TYP_W_UZYCIU;
DROP TABLE MASZYNA_TYP;
DROP TABLE MASZYNA_TYP_KA;
DROP TABLE MASZYNA_TYP_IAL;
DROP TABLE MASZYNA_TYP_IEL;
DROP TABLE MASZYNA_TYP_CP;
DROP TABLE MASZYNA_TYP_TPM;
DROP GENERATOR GEN_MASZYNA_TYP_ID;
DROP GENERATOR GEN_MASZYNA_TYP_KA_ID;
DROP GENERATOR GEN_MASZYNA_TYP_IAL_ID;
DROP GENERATOR GEN_MASZYNA_TYP_IEL_ID;
DROP GENERATOR GEN_MASZYNA_TYP_CP_ID;
DROP GENERATOR GEN_MASZYNA_TYP_TPM_ID;
DROP TABLE CZESCI_LG;
DROP GENERATOR GEN_CZESCI_LG_ID;
DROP TRIGGER MASZYNY_AP_BI;
DROP INDEX MASZYNY_AP_M;
DROP INDEX MASZYNY_SYMBOL;
DROP INDEX EV_TIMEA_OLDEST;
CREATE INDEX EV_TIMEA ON EV (TIMEA);
DROP TABLE EV_PLANP;
DROP GENERATOR GEN_EV_PLANP_ID;
DROP GENERATOR GEN_EV_DP_TEMP;
DROP TRIGGER EV_BIU_DZIEN;
DROP PROCEDURE COPY_ALL_TYP_DCP_TO_EV_DP;
ALTER TABLE MASZYNY DROP SYMBOL2;
DROP VIEW M_DATA;
DROP PROCEDURE KLONUJ_CZESC;
DROP PROCEDURE DELETE_CZESCI;
DROP PROCEDURE DELETE_ZAKUPY;
DROP PROCEDURE DELETE_PROJEKT;
DROP EXCEPTION CZESC_W_UZYCIU;
DROP TABLE CZESCI_L;
DROP TABLE CZESCI_REPO;
DROP TABLE CZESCI_Z;
DROP TABLE CZESCI_ZP;
DROP TABLE PROJEKTY;
DROP TABLE PROJEKTY_H;
DROP TABLE MMAIL;
DROP TABLE MFORUM;
DROP GENERATOR GEN_CZESCI_L_ID;
DROP GENERATOR GEN_CZESCI_REPO_ID;
DROP GENERATOR GEN_CZESCI_Z_ID;
DROP GENERATOR GEN_CZESCI_ZP_ID;
DROP GENERATOR PURCHASE_NR;
DROP GENERATOR GEN_PROJEKTY_ID;
DROP GENERATOR GEN_PROJEKTY_H_ID;
DROP GENERATOR GEN_MMAIL_ID;
DROP GENERATOR GEN_MFORUM_ID;
DROP INDEX CZESCI_ID_EAN;
DROP INDEX CZESCI_NAZWA;
DROP INDEX CZESCI_PONIZEJ;
ALTER TABLE CZESCI DROP JM, DROP IMIN, DROP IOPT, DROP IZP, DROP CENA, DROP CENA2, DROP KODZ, DROP BARKOD2,
  DROP ID_EAN, DROP ABC, DROP ABC2, DROP ME, DROP RPI, DROP PRODUCENT, DROP PRODUCENT_ID, DROP DOSTAWCA,
  DROP DOSTAWCA_ID, DROP LOKALIZACJA, DROP WWW, DROP FILE_ID, DROP EXID, DROP EXID_SAP;
)"_s;

// The user objects of a database as rows to compare: columns with their
// types, procedure, trigger and view bodies, generators, named indexes with
// their columns and the structure number.
QStringList schemaOf(fb::Database& db)
{
    const QString queries[] = {
        u"select 'column', trim(r.rdb$relation_name), trim(r.rdb$field_name), f.rdb$field_type, "
        "coalesce(f.rdb$field_sub_type, 0), f.rdb$field_length, coalesce(f.rdb$field_scale, 0), "
        "coalesce(r.rdb$null_flag, f.rdb$null_flag, 0) "
        "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
        "join rdb$relations t on t.rdb$relation_name = r.rdb$relation_name "
        "where coalesce(t.rdb$system_flag, 0) = 0"_s,
        u"select 'procedure', trim(rdb$procedure_name), rdb$procedure_source from rdb$procedures "
        "where coalesce(rdb$system_flag, 0) = 0"_s,
        u"select 'view', trim(rdb$relation_name), rdb$view_source from rdb$relations "
        "where rdb$view_blr is not null and coalesce(rdb$system_flag, 0) = 0"_s,
        u"select 'trigger', trim(rdb$trigger_name), trim(rdb$relation_name), rdb$trigger_type, "
        "rdb$trigger_sequence, rdb$trigger_inactive, rdb$trigger_source from rdb$triggers "
        "where coalesce(rdb$system_flag, 0) = 0"_s,
        u"select 'generator', trim(rdb$generator_name) from rdb$generators "
        "where coalesce(rdb$system_flag, 0) = 0"_s,
        u"select 'index', trim(i.rdb$index_name), trim(i.rdb$relation_name), coalesce(i.rdb$unique_flag, 0), "
        "trim(s.rdb$field_name), s.rdb$field_position from rdb$indices i "
        "join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
        "where coalesce(i.rdb$system_flag, 0) = 0 and i.rdb$index_name not starting 'RDB$'"_s,
        u"select 'structure', key1 from kp_sys where id = 1"_s,
    };
    QStringList schema;
    for (const QString& query : queries)
        for (const QString& row : rows(db, query))
            schema << row.simplified();
    schema.sort();
    return schema;
}

// The rows one schema has and the other lacks, marked "+" and "-", one a line.
std::string difference(const QStringList& actual, const QStringList& expected)
{
    QStringList result;
    for (const QString& row : actual)
        if (!expected.contains(row)) result << u"+ "_s + row;
    for (const QString& row : expected)
        if (!actual.contains(row)) result << u"- "_s + row;
    return result.join(u'\n').toStdString();
}

// The columns with a DEFAULT that hold NULL in some row, as "TABLE.COLUMN".
QStringList nullsUnderDefaults(fb::Database& db)
{
    QStringList found;
    const QStringList columns =
        rows(db, u"select trim(r.rdb$relation_name), trim(r.rdb$field_name) from rdb$relation_fields r "
                 "join rdb$relations t on t.rdb$relation_name = r.rdb$relation_name "
                 "where r.rdb$default_source is not null and t.rdb$view_blr is null "
                 "and coalesce(t.rdb$system_flag, 0) = 0"_s);
    for (const QString& column : columns) {
        const QString table = column.section(u'|', 0, 0), name = column.section(u'|', 1, 1);
        if (rows(db, u"select count(*) from %1 where %2 is null"_s.arg(table, name)) != QStringList{u"0"_s})
            found << table + u'.' + name;
    }
    return found;
}

class StructureUpdate : public ::testing::Test {
protected:
    using Outcome = Torvo_structure_update::Outcome;

    void TearDown() override { unlink(); }

    void unlink()
    {
        if (!m_linked) return;
        m_linked = false;
        std::swap(KVX->DB->TOOLIBQ, m_q);
        std::swap(KVX->DB->TTQ, m_tt);
        std::swap(KVX->DB->BaseDataBase, m_db);
        m_q.reset();
        m_tt.reset();
        m_db.reset();
    }

    // A database at structure 8 as an old release made it.
    std::unique_ptr<fb::Database> oldDatabase(const QString& name)
    {
        auto db = std::make_unique<fb::Database>(TempDatabase::params());
        db->setDatabaseName(m_dir.filePath(name));
        fb::CreateDatabaseFromScripts(*db, {kOldStructure});
        return db;
    }

    // A new database with the given steps undone; the framework works on it.
    fb::Database& linkUndone(const QString& undo, const QString& extra = QString())
    {
        m_new = std::make_unique<TempDatabase>();
        fb::RunScript(m_new->db(), undo + extra);
        // The release that left it is gone: nothing of it stays in use.
        m_new->db().disconnect();
        return link(m_new->connectAgain());
    }

    // The framework's main database becomes db for the test.
    fb::Database& link(std::unique_ptr<fb::Database> db)
    {
        m_db = std::move(db);
        KVX->DBTool->createQT(*m_db, m_tt, m_q);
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

    // Answers the update box: runs its script and keeps the script and the log.
    void runWhenOffered()
    {
        ModalDriver::whenModal<TKVX_D_SU_BOX>([this](TKVX_D_SU_BOX* box) {
            ExpectWholeTexts(*box);
            m_script = box->scriptMemo()->toPlainText();
            QTest::mouseClick(box->runButton(), Qt::LeftButton);
            m_log = box->logMemo()->toPlainText();
            QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
        });
    }

    // The script the update would offer now; the box is closed without running it.
    QString offeredScript()
    {
        QString script;
        ModalDriver::whenModal<TKVX_D_SU_BOX>([&script](TKVX_D_SU_BOX* box) {
            script = box->scriptMemo()->toPlainText();
            QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(orvo_structure_update->go(), Outcome::NotRun);
        return script;
    }

    // Runs the update as the user would and expects it to finish: the
    // database then holds what a new one does, and nothing is offered again.
    void expectUpdatedToNew(fb::Database& db)
    {
        runWhenOffered();
        ASSERT_EQ(orvo_structure_update->go(), Outcome::Updated) << m_log.toStdString();
        EXPECT_FALSE(m_log.contains(u">Skip or error"_s)) << m_log.toStdString();
        TempDatabase fresh;
        EXPECT_EQ(difference(schemaOf(db), schemaOf(fresh.db())), "");
        EXPECT_EQ(nullsUnderDefaults(db), QStringList());
        EXPECT_EQ(structureNumber(db), Torvo_structure_update::KnownStructure);
        EXPECT_EQ(orvo_structure_update->go(), Outcome::Current);
    }

    QTemporaryDir m_dir;
    QString m_script;
    QString m_log;

private:
    bool m_linked = false;
    std::unique_ptr<TempDatabase> m_new;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tt;
    std::unique_ptr<fb::Query> m_q;
};

} // namespace

TEST_F(StructureUpdate, NewDatabaseIsAtStructureTenAndNeedsNothing)
{
    TempDatabase t;
    fb::Database& db = link(t.connectAgain());
    EXPECT_EQ(orvo_structure_update->go(), Outcome::Current);
    EXPECT_EQ(structureNumber(db), 10);
    EXPECT_EQ(rows(db, u"select id from prik order by id"_s).join(u','), u"1,2,3,4,5,6,7,10"_s);
}

// What is the user's own is not touched: a procedure, a table and a column
// the scripts do not make do not make the update offer anything.
TEST_F(StructureUpdate, WhatIsTheUsersOwnIsLeftAlone)
{
    TempDatabase t;
    fb::RunScript(t.db(), u"SET TERM ^ ;\n"
                          "CREATE PROCEDURE WLASNA_USUN (ID INTEGER) AS\n"
                          "BEGIN\n"
                          "  UPDATE KP_USERS SET STATUS = 9 WHERE ID = :ID;\n"
                          "END^\n"
                          "SET TERM ; ^\n"
                          "CREATE TABLE WLASNA (ID INTEGER);\n"
                          "ALTER TABLE MASZYNY ADD WLASNE VARCHAR(10);\n"_s);
    fb::Database& db = link(t.connectAgain());
    EXPECT_EQ(orvo_structure_update->go(), Outcome::Current);
    EXPECT_EQ(rows(db, u"select rdb$procedure_source from rdb$procedures "
                       "where rdb$procedure_name = 'WLASNA_USUN'"_s)
                  .join(u' ')
                  .simplified(),
              u"BEGIN UPDATE KP_USERS SET STATUS = 9 WHERE ID = :ID; END"_s);
}

// A procedure, trigger or view the program relies on, left by an earlier
// build with an older body, is remade as the scripts have it (and nothing else
// is), and then does what the program expects of it.
TEST_F(StructureUpdate, AnOlderBodyOfAProcedureTriggerOrViewIsRemade)
{
    const struct {
        const char* name;
        QString older;        // run on a new database
        QString remade;       // what the script remakes
        QString use;          // run after the update
        QString check;        // a statement whose rows show it works
        QStringList expected; // its rows
    } cases[] = {
        {"a tool deleted without its tasks",
         uR"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE DELETE_TOOL (IDD INTEGER) AS
BEGIN
  DELETE FROM TOOLS_H WHERE ID_N = :IDD;
  DELETE FROM TOOLS WHERE ID = :IDD;
END^
SET TERM ; ^
)"_s,
         u"PROCEDURE DELETE_TOOL"_s,
         uR"(INSERT INTO TOOLS (ID, NAZWA) VALUES (1, 'Matryca');
INSERT INTO EV (ID, MODE, ID_T) VALUES (1, 9, 1);
INSERT INTO EV (ID, MODE, ID_T) VALUES (2, 9, 1);
INSERT INTO EV (ID, MODE, ID_T) VALUES (3, 7, 1);
EXECUTE PROCEDURE DELETE_TOOL(1);
)"_s,
         u"select id from ev order by id"_s,
         {u"3"_s}},
        {"an event's date parts without month and day",
         uR"(SET TERM ^ ;
CREATE OR ALTER TRIGGER EV_BIU_DZIEN FOR EV ACTIVE BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
  NEW.ROK = EXTRACT(YEAR FROM NEW.TIMEA);
END^
SET TERM ; ^
)"_s,
         u"TRIGGER EV_BIU_DZIEN"_s,
         u"INSERT INTO EV (ID, MODE, TIMEA) VALUES (1, 0, '2025-03-14 08:00:00');"_s,
         u"select rok, mc, dz from ev"_s,
         {u"2025|3|14"_s}},
        {"start-page counters that count nothing",
         uR"(CREATE OR ALTER VIEW M_DATA (C_MIN, C_MAX, C_REP, EV_ZA, EV_ZAE, EV_A, EV_U, EV_E, EV_O, EV_M, CZ_O) AS
SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM RDB$DATABASE;
)"_s,
         u"VIEW M_DATA"_s,
         u"INSERT INTO CZESCI (NAZWA, ILE, IMIN) VALUES ('Pasek', 1, 2);"_s,
         u"select c_min from m_data"_s,
         {u"1"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlink();
        fb::Database& db = linkUndone(c.older);
        expectUpdatedToNew(db);
        EXPECT_EQ(m_script.count(u"CREATE OR ALTER"_s), 1) << m_script.toStdString();
        EXPECT_TRUE(m_script.contains(u"CREATE OR ALTER "_s + c.remade)) << m_script.toStdString();
        fb::RunScript(db, c.use);
        EXPECT_EQ(rows(db, c.check), c.expected);
    }
}

// An earlier build's database is at structure 10 already: the numbered steps
// have nothing to do, yet it gets what the scripts have grown since, and its
// rows stay as they were.
TEST_F(StructureUpdate, AnEarlierBuildsDatabaseGetsWhatTheScriptsHaveGrown)
{
    fb::Database& db = linkUndone(kEarlierBuild);
    const QString registers[] = {
        u"select id, nazwa, symbol, id_t from maszyny order by id"_s,
        u"select id, id_m, nazwa from maszyny_ap order by id"_s,
        u"select id, nazwa, ile from czesci order by id"_s,
    };
    QList<QStringList> before;
    for (const QString& sql : registers)
        before << rows(db, sql);
    ASSERT_EQ(before[0].size(), 2);

    expectUpdatedToNew(db);
    // Nothing the database had is remade, and the number stays as it was.
    EXPECT_FALSE(m_script.contains(u"CREATE OR ALTER"_s)) << m_script.toStdString();
    EXPECT_FALSE(m_script.contains(u"KP_SYS"_s)) << m_script.toStdString();
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(rows(db, registers[i]), before[i]) << registers[i].toStdString();
    // The object types window's table is there and takes rows.
    fb::RunScript(db, u"INSERT INTO MASZYNA_TYP (NAZWA) VALUES ('Prasy');"_s);
    EXPECT_EQ(rows(db, u"select id, nazwa from maszyna_typ"_s), QStringList{u"1|Prasy"_s});
    // The part of before takes the new columns and the counter view counts it.
    fb::RunScript(db, u"UPDATE CZESCI SET IMIN = 5;"_s);
    EXPECT_EQ(rows(db, u"select c_min, c_rep, cz_o from m_data"_s), QStringList{u"1|0|0"_s});
}

// A database whose quantities were summed as doubles gets them at four
// decimals, rounded before the triggers that keep them so are made.
TEST_F(StructureUpdate, StocksAndQuantitiesOfBeforeAreRoundedToFourDecimals)
{
    fb::Database& db = linkUndone(uR"(
DROP TRIGGER CZESCI_ILE;
DROP TRIGGER CZESCI_R_ILE;
DROP TRIGGER CZESCI_ZP_ILE;
INSERT INTO CZESCI (ID, NAZWA, ILE) VALUES (1, 'Pasek', 5);
INSERT INTO CZESCI (ID, NAZWA, ILE) VALUES (2, 'Filtr', 0.3);
UPDATE CZESCI SET ILE = ILE - 0.1e0 WHERE ID = 1;
UPDATE CZESCI SET ILE = ILE - 0.1e0 WHERE ID = 1;
UPDATE CZESCI SET ILE = ILE - 0.1e0 WHERE ID = 1;
UPDATE CZESCI SET ILE = ILE - 0.1e0 - 0.2e0 WHERE ID = 2;
INSERT INTO CZESCI_R (ID, ID_C, ILE) VALUES (1, 1, 0.1e0 + 0.2e0);
INSERT INTO CZESCI_ZP (ID, ID_C, ILE) VALUES (1, 1, 0.7e0 + 0.1e0);
)"_s);
    ASSERT_EQ(rows(db, u"select count(*) from czesci where ile <> 4.7e0 and ile <> 0"_s),
              QStringList{u"2"_s});
    expectUpdatedToNew(db);
    EXPECT_LT(m_script.indexOf(u"UPDATE CZESCI SET ILE = ROUND(ILE, 4)"_s),
              m_script.indexOf(u"CREATE TRIGGER CZESCI_ILE"_s))
        << m_script.toStdString();
    EXPECT_EQ(
        rows(db, u"select id from czesci where ile = 4.7e0 union all select id from czesci where ile = 0"_s),
        (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(rows(db, u"select count(*) from czesci_r where ile = 0.3e0"_s), QStringList{u"1"_s});
    EXPECT_EQ(rows(db, u"select count(*) from czesci_zp where ile = 0.8e0"_s), QStringList{u"1"_s});
    // From now on the database keeps them so itself.
    fb::RunScript(db, u"UPDATE CZESCI SET ILE = ILE - 0.1e0 - 0.2e0 + 0.3e0 WHERE ID = 2;"_s);
    EXPECT_EQ(rows(db, u"select count(*) from czesci where id = 2 and ile = 0"_s), QStringList{u"1"_s});
}

TEST_F(StructureUpdate, AnOldDatabaseEndsAsANewOne)
{
    const struct {
        const char* name;
        QString undo;
    } cases[] = {
        {"structure 8", kWithoutStepB + kWithoutStepA},
        {"structure 9", kWithoutStepB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlink();
        expectUpdatedToNew(linkUndone(c.undo));
    }
}

// The program killed during the run: the first statements are in, the rest
// are not. The next start offers what is left and finishes it.
class StructureUpdateCutShort : public StructureUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(StructureUpdateCutShort, IsFinishedByTheNextStart)
{
    fb::Database& db = linkUndone(kWithoutStepB + kWithoutStepA);
    TUpdateCommands commands = SplitUpdateScript(offeredScript());
    // The cut falls after the statement that begins with the parameter, or
    // before the last structure number when it is empty.
    const QString after = QString::fromUtf8(GetParam());
    const auto lastNumber = std::find_if(commands.rbegin(), commands.rend(), [](const TUpdateCommand& c) {
        return c.select.join(u' ').simplified().startsWith(u"UPDATE KP_SYS"_s);
    });
    ASSERT_NE(lastNumber, commands.rend());
    qsizetype cut = commands.rend() - lastNumber - 1;
    if (!after.isEmpty()) {
        const auto found =
            std::find_if(commands.begin() + 1, commands.end(), [&after](const TUpdateCommand& c) {
                return c.select.join(u' ').simplified().startsWith(after);
            });
        ASSERT_NE(found, commands.end()) << GetParam();
        cut = found - commands.begin() + 1;
    }
    commands.resize(cut);
    fb::Query& q = *KVX->DB->TOOLIBQ;
    ASSERT_EQ(RunUpdateCommands(commands, q, u"error"_s, [](const QString&) {}), 0);
    ASSERT_LT(structureNumber(db), Torvo_structure_update::KnownStructure);

    expectUpdatedToNew(db);
}

INSTANTIATE_TEST_SUITE_P(Cuts, StructureUpdateCutShort,
                         ::testing::Values("CREATE OR ALTER PROCEDURE COPY_DCP_TO_DP",
                                           "ALTER TABLE MASZYNY ADD ID_TL",
                                           // a table without its index and trigger
                                           "CREATE TABLE MASZYNA_TLLOG",
                                           // step A whole
                                           "UPDATE KP_SYS SET KEY1 = 9",
                                           // the marker column in, the TPM tables not
                                           "ALTER TABLE MASZYNY ADD TPM SMALLINT",
                                           // all but the last number
                                           ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "cut" + std::to_string(info.index);
                         });

TEST_F(StructureUpdate, IsDoneOnlyWhenTheDatabaseReadsTheNewNumber)
{
    // The database refuses the new number: every other statement runs.
    fb::Database& db = linkUndone(kWithoutStepB, uR"(
CREATE EXCEPTION NUMBER_REFUSED 'odmowa';
SET TERM ^ ;
CREATE TRIGGER KP_SYS_REFUSE FOR KP_SYS BEFORE UPDATE AS
BEGIN
  IF (NEW.KEY1 = 10) THEN EXCEPTION NUMBER_REFUSED;
END^
SET TERM ; ^
)"_s);
    {
        MessageRecorder messages;
        runWhenOffered();
        EXPECT_EQ(orvo_structure_update->go(), Outcome::Failed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[0].second.startsWith(
            u"Aktualizacja struktury bazy danych nie została ukończona. W bazie nadal brakuje:<br>"
            "- numer struktury 10 (baza ma 9)<br>"_s))
            << messages.shown[0].second.toStdString();
    }
    EXPECT_EQ(structureNumber(db), 9);

    // Once the database takes it, the next start offers what is left.
    fb::RunScript(db, u"DROP TRIGGER KP_SYS_REFUSE;"_s);
    runWhenOffered();
    EXPECT_EQ(orvo_structure_update->go(), Outcome::Updated);
    EXPECT_FALSE(m_script.contains(u"CREATE TABLE"_s)) << m_script.toStdString();
    EXPECT_EQ(structureNumber(db), 10);
}

// The event trigger of step A needs a column the scripts grew later, which
// the same run adds after it: the trigger is made in that run all the same.
TEST_F(StructureUpdate, AStatementThatNeedsALaterOneIsDoneInTheSameRun)
{
    fb::Database& db = linkUndone(kWithoutStepB + kWithoutStepA, u"ALTER TABLE EV DROP M;"_s);
    MessageRecorder messages;
    runWhenOffered();
    EXPECT_EQ(orvo_structure_update->go(), Outcome::Updated);
    EXPECT_TRUE(messages.shown.empty())
        << (messages.shown.empty() ? "" : messages.shown[0].second.toStdString());
    TempDatabase fresh;
    EXPECT_EQ(difference(schemaOf(db), schemaOf(fresh.db())), "");
    EXPECT_EQ(orvo_structure_update->go(), Outcome::Current);
}

TEST_F(StructureUpdate, RefusesADatabaseItCannotRead)
{
    const struct {
        const char* name;
        QString sql; // run on a new database
        MessageKind kind;
        QString message;
    } cases[] = {
        {"newer structure", u"UPDATE KP_SYS SET KEY1 = 11 WHERE ID = 1;"_s, MessageKind::Stop,
         u"Struktura bazy danych (numer 11) jest nowsza niż zna ten program (10).<br>"
         "Zainstaluj nowszą wersję programu."_s},
        {"no structure number", u"DELETE FROM KP_SYS WHERE ID = 1;"_s, MessageKind::Stop,
         u"<b>Nie można odczytać struktury bazy danych</b><br><br>"
         "Przyczyna: Brak numeru struktury (KP_SYS, KEY1)."_s},
    };
    for (const auto& c : cases) {
        unlink();
        TempDatabase t;
        fb::RunScript(t.db(), c.sql);
        fb::Database& db = link(t.connectAgain());
        MessageRecorder messages;
        // An update box here would wait until the unanswered watch fails the test.
        EXPECT_EQ(orvo_structure_update->go(), Outcome::Failed) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].first, c.kind) << c.name;
        EXPECT_EQ(messages.shown[0].second, c.message) << c.name;
        EXPECT_EQ(rows(db, u"select count(*) from rdb$relations where rdb$relation_name = 'TPM_PM'"_s),
                  QStringList{u"1"_s})
            << c.name;
    }
}

TEST_F(StructureUpdate, ACatalogueThatCannotBeReadIsAnErrorNotAMissingColumn)
{
    TempDatabase t;
    link(t.connectAgain()).disconnect();
    MessageRecorder messages;
    EXPECT_EQ(orvo_structure_update->go(), Outcome::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"<b>Nie można odczytać struktury bazy danych</b>"_s))
        << messages.shown[0].second.toStdString();
}

TEST_F(StructureUpdate, ClosingWithoutRunChangesNothingAndIsOfferedAgain)
{
    fb::Database& db = link(oldDatabase(u"cancel.fdb"_s));
    ModalDriver::whenModal<TKVX_D_SU_BOX>(
        [](TKVX_D_SU_BOX* box) { QTest::mouseClick(box->cancelButton(), Qt::LeftButton); });
    EXPECT_EQ(orvo_structure_update->go(), Outcome::NotRun);
    ModalDriver::whenModal<TKVX_D_SU_BOX>([](TKVX_D_SU_BOX* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(orvo_structure_update->go(), Outcome::NotRun);
    EXPECT_EQ(structureNumber(db), 8);
    EXPECT_FALSE(orvo_structure_update->Is_Field(u"KP_USERS"_s, u"U31"_s));
    EXPECT_TRUE(rows(db, u"select 1 from rdb$relations where rdb$relation_name = 'KP_FR'"_s).isEmpty());
}

// A database an old release made, with only the tables the numbered steps
// touch: the update runs clean and makes everything a new database has, with
// the same types and the same bodies.
TEST_F(StructureUpdate, AnOldReleasesDatabaseGetsWhatANewOneHas)
{
    fb::Database& old = link(oldDatabase(u"updated.fdb"_s));
    runWhenOffered();
    ASSERT_EQ(orvo_structure_update->go(), Outcome::Updated);
    EXPECT_FALSE(m_log.contains(u">Skip or error"_s)) << m_log.toStdString();
    EXPECT_EQ(structureNumber(old), 10);
    TempDatabase fresh;
    EXPECT_EQ(difference(schemaOf(old), schemaOf(fresh.db())), "");
}

// Firebird gives the rows a table has NULL in a column added with a DEFAULT:
// the update gives them the default, as a new row gets it, in every table.
TEST_F(StructureUpdate, RowsOfBeforeGetTheDefaultsOfTheColumnsAdded)
{
    fb::Database& old = link(oldDatabase(u"defaults.fdb"_s));
    fb::RunScript(old, u"INSERT INTO CZESCI (ID, NAZWA) VALUES (1, 'Łożysko');\n"
                       "INSERT INTO PP_KARTA (ID, NAZWA) VALUES (1, 'Karta');\n"
                       "INSERT INTO TOOLS_H (ID, ID_N, NAZWA) VALUES (1, 1, 'Ostrzenie');\n"_s);
    runWhenOffered();
    ASSERT_EQ(orvo_structure_update->go(), Outcome::Updated);
    EXPECT_FALSE(m_log.contains(u">Skip or error"_s)) << m_log.toStdString();
    EXPECT_EQ(nullsUnderDefaults(old), QStringList());
    EXPECT_EQ(rows(old, u"select nazwa, jm, imin, iopt, izp, cena, cena2, abc, me, not_use, file_id "
                        "from czesci"_s),
              QStringList{u"Łożysko|szt.|0|0|0|0|0|0|0|0|0"_s});
    // A column without a DEFAULT stays as it was.
    EXPECT_EQ(rows(old, u"select coalesce(kr, -1), coalesce(kodz, '-') from czesci"_s),
              QStringList{u"-1|-"_s});
}

// An earlier build's clone of a planned order gave no id: the update remakes
// it, and only it, so that the schedule reads the clone's id from it.
TEST_F(StructureUpdate, CloneProcedureWithoutItsResultIsRemade)
{
    fb::Database& db = linkUndone(uR"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE KLONUJ_S_ZLECENIA (IDZ INTEGER, NEW_DATE TIMESTAMP, HTML VARCHAR(1000))
AS
BEGIN
  INSERT INTO EV (M, MODE, TIMEA) SELECT 1, MODE, :NEW_DATE FROM EV WHERE ID = :IDZ;
END^
SET TERM ; ^
)"_s);
    expectUpdatedToNew(db);
    EXPECT_EQ(m_script.count(u"CREATE OR ALTER"_s), 1) << m_script.toStdString();
    EXPECT_TRUE(m_script.contains(u"PROCEDURE KLONUJ_S_ZLECENIA"_s)) << m_script.toStdString();
    fb::RunScript(db, u"INSERT INTO EV (ID, MODE, NAME) VALUES (5, 7, 'Przegląd');"_s);
    EXPECT_EQ(rows(db, u"execute procedure KLONUJ_S_ZLECENIA(5, '2025-01-02 06:00:00', '')"_s),
              QStringList{u"1"_s});
}

TEST_F(StructureUpdate, ClonedOrderTakesItsIdFromItsOwnInsert)
{
    TempDatabase t;
    fb::Database& db = t.db();
    fb::RunScript(db, u"INSERT INTO EV (MODE, OK, P_STATUS, NAME, KOSZT, TIMEA, TIMEE) "
                      "VALUES (7, 1, 2, 'Przegląd', 5, '2024-05-01 08:00:00', '2024-05-01 10:00:00');\n"
                      "INSERT INTO EV_DP (ID_EV, NAZWA, STATUS) VALUES (1, 'Smarowanie', 1);\n"
                      "INSERT INTO EV_DP (ID_EV, NAZWA, STATUS) VALUES (1, 'Czyszczenie', 2);\n"
                      // A row with an id the generator has not reached yet.
                      "INSERT INTO EV (ID, MODE, NAME) VALUES (1000, 0, 'Awaria');\n"
                      "EXECUTE PROCEDURE KLONUJ_S_ZLECENIA(1, '2025-01-02 06:00:00', '');\n"_s);
    EXPECT_EQ(rows(db, u"execute procedure KLONUJ_S_ZLECENIA(1, '2025-01-03 06:00:00', '')"_s),
              QStringList{u"3"_s});
    fb::RunScript(db, u"DELETE FROM EV WHERE ID = 3; DELETE FROM EV_DP WHERE ID_EV = 3;"_s);
    EXPECT_EQ(rows(db, u"select id, m, mode, ok, p_status, name, iif(koszt is null, 'brak', 'jest'), "
                       "iif(timea = timestamp '2025-01-02 06:00:00', 'nowa', 'inna'), "
                       "iif(timee is null, 'brak', 'jest') from ev where id not in (1, 1000)"_s),
              QStringList{u"2|1|7|0|0|Przegląd|brak|nowa|brak"_s});
    EXPECT_EQ(rows(db, u"select id_ev, nazwa, status from ev_dp where id_ev <> 1 order by id"_s),
              (QStringList{u"2|Smarowanie|0"_s, u"2|Czyszczenie|0"_s}));
}
