/*
 * Brings the main database up to the structure this program needs. go() reads a Catalogue of what
 * the database holds; pendingScript compares it with the fixed list of steps and writes out the
 * statements still needed, which StructureUpdateBox receives as one text. Afterwards go() reads a
 * fresh Catalogue and asks pendingScript again, so an empty script is both the reason to skip the
 * box and the proof of success. The small builder functions make Change values without touching
 * the database. Their order within a step is the order in the script, and later statements rely on
 * objects made by earlier ones.
 */
#include "uORVOS_UpdateDB.h"

#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/text/MiniHtml.h"

#include <QList>
#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<Torvo_structure_update> orvo_structure_update = std::make_unique<Torvo_structure_update>();

namespace {

// What the main database holds, as far as the steps ask.
struct Catalogue {
    // KEY1 of row 1 in KP_SYS. readCatalogue throws when it is absent or NULL, so this 0 does not
    // reach pendingScript.
    int structure = 0;
    // The sets are compared exactly, case included. Firebird stores unquoted names in upper case,
    // so a step that spelled a name in lower case would not find it here, and its creation would
    // stay pending after every run.
    QSet<QString> relations;
    QSet<QString> generators;
    QSet<QString> indices;
    QSet<QString> fields; // "TABLE.FIELD"
};

// One statement of a step. A creation names what it makes, so that one the
// database already has is left out; the other statements are written so that
// they may run again.
struct Change {
    // The kind decides how pendingStatement tests a change. Repeatable has no test and is always
    // handed out; the other kinds are looked up by name in the matching set of the Catalogue.
    enum class Kind { Repeatable, Relation, Generator, Index, Columns };
    Kind kind;
    QString name;        // what the creation makes; the table for Columns
    QString sql;         // the statement; none for Columns, made of the columns still missing
    QStringList columns; // for Columns: "NAME TYPE" each
};

// A step's number is the KEY1 value written once its changes are through. The changes keep their
// list order in the script, so an object has to stand before the procedure, trigger or update that
// uses it.
struct Step {
    int number;
    QList<Change> changes;
};

// Trimming drops the line breaks that the raw string literals have at both ends. The name stays
// empty because nothing looks a repeatable change up.
Change repeatable(const QString& sql)
{
    return {Change::Kind::Repeatable, QString(), sql.trimmed(), {}};
}

Change generator(const QString& name)
{
    return {Change::Kind::Generator, name, QStringLiteral("CREATE GENERATOR ") + name, {}};
}

// Both values go into one arg() call, so a percent sign inside the column list could not be taken
// for a placeholder. An existing table is recognised by its name alone: a column added to this
// list later does not reach databases that already have the table, and needs a columns() change.
Change table(const QString& name, const QString& columns)
{
    return {Change::Kind::Relation,
            name,
            QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns.trimmed()),
            {}};
}

// The second argument is the table with its columns in brackets: KP_FR_IDX1 and "KP_FR (ID)" give
// CREATE INDEX KP_FR_IDX1 ON KP_FR (ID).
Change index(const QString& name, const QString& on)
{
    return {Change::Kind::Index, name, QStringLiteral("CREATE INDEX %1 ON %2").arg(name, on), {}};
}

// The sql stays empty here since the text depends on the database: pendingStatement builds it from
// the definitions whose columns are not there yet.
Change columns(const QString& tableName, const QStringList& definitions)
{
    return {Change::Kind::Columns, tableName, QString(), definitions};
}

// A procedure that copies a task of the source table into a task list, once per name.
Change copyTaskIntoList(const char* procedure, const char* source)
{
    // RC counts the tasks of event IDP that already bear the source task's name. Copying a task
    // named A into an event without one finds 0 and inserts it with STATUS 0; copying it again
    // finds 1 and inserts nothing.
    return repeatable(QStringLiteral(R"(
CREATE OR ALTER PROCEDURE %1 (IDP INTEGER, IDS INTEGER)
AS
DECLARE VARIABLE VUWAGI VARCHAR(400);
DECLARE VARIABLE VNAZWA VARCHAR(400);
DECLARE VARIABLE VIDW INTEGER;
DECLARE VARIABLE RC INTEGER;
BEGIN
  SELECT NAZWA, ID_W, UWAGI FROM %2 WHERE ID = :IDS INTO :VNAZWA, :VIDW, :VUWAGI;
  SELECT COUNT(*) FROM EV_DP WHERE ID_EV = :IDP AND NAZWA = :VNAZWA INTO :RC;
  IF (RC = 0) THEN
    INSERT INTO EV_DP (ID_EV, ID_W, NAZWA, UWAGI, STATUS) VALUES (:IDP, :VIDW, :VNAZWA, :VUWAGI, 0);
END
)")
                          .arg(QLatin1String(procedure), QLatin1String(source)));
}

// Index names with their columns.
using Names = QList<std::pair<QString, QString>>;

// A table whose rows are numbered from its generator GEN_<table>_ID by an
// insert trigger, with its indexes (name and columns); with zeroM a row's M
// starts at 0.
QList<Change> numberedTable(const QString& name, const QString& columnList, const Names& indexes,
                            bool zeroM = false)
{
    // The generator and the table come first because the trigger at the end refers to both, and
    // the indexes need the table. For KP_FR this makes GEN_KP_FR_ID, KP_FR, KP_FR_IDX1 and then
    // KP_FR_BI.
    QList<Change> changes{generator(QStringLiteral("GEN_%1_ID").arg(name)), table(name, columnList)};
    for (const auto& [indexName, indexColumns] : indexes)
        changes << index(indexName, QStringLiteral("%1 (%2)").arg(name, indexColumns));
    // A row inserted with an ID of its own keeps it; the generator numbers those that come with
    // NULL. Pass zeroM only for a table with a column M, as the trigger would otherwise name a
    // field that does not exist. The trigger is repeatable, so it is written again whenever its
    // step is run.
    changes << repeatable(
        QStringLiteral(R"(
CREATE OR ALTER TRIGGER %1_BI FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_%1_ID, 1);
%2END
)")
            .arg(name, zeroM ? QStringLiteral("  IF (NEW.M IS NULL) THEN NEW.M = 0;\n") : QString()));
    return changes;
}

// Structure 9.
QList<Change> stepA()
{
    // The order matters in several places. COPY_EV_DP_TO_EV_DP precedes KLONUJ_S_ZLECENIA, which
    // calls it; the new EV columns precede the trigger EV_BI, which sets PP; and the updates at
    // the end need PP and IOT to exist. Those updates fill the rows that were there before: the
    // columns are added without a default, so old rows hold NULL, and the trigger acts on inserts
    // alone.
    return QList<Change>{
               repeatable(uR"(
CREATE OR ALTER PROCEDURE COPY_DCP_TO_DP (IDP INTEGER, IDS INTEGER)
AS
DECLARE VARIABLE VUWAGI VARCHAR(400);
DECLARE VARIABLE VNAZWA2 VARCHAR(400);
DECLARE VARIABLE VNAZWA VARCHAR(400);
DECLARE VARIABLE VIDW INTEGER;
DECLARE VARIABLE RC INTEGER;
BEGIN
  SELECT NAZWA, ID_W, UWAGI FROM MASZYNA_TYP_DCP WHERE ID = :IDS INTO :VNAZWA, :VIDW, :VUWAGI;
  SELECT COUNT(*) FROM MASZYNA_TYP_DPSC WHERE ID_DP = :IDP AND NAZWA = :VNAZWA INTO :RC;
  IF (RC = 0) THEN
    INSERT INTO MASZYNA_TYP_DPSC (ID_DP, ID_W, NAZWA, UWAGI) VALUES (:IDP, :VIDW, :VNAZWA, :VUWAGI);
  SUSPEND;
END
)"_s),
               copyTaskIntoList("COPY_TYP_DCP_TO_EV_DP", "MASZYNA_TYP_DPSC"),
               copyTaskIntoList("COPY_DCP_TO_EV_DP", "MASZYNA_TYP_DCP"),
               repeatable(uR"(
CREATE OR ALTER PROCEDURE COPY_EV_DP_TO_EV_DP (IDO INTEGER, IDP INTEGER)
AS
DECLARE VARIABLE VUWAGI VARCHAR(405);
DECLARE VARIABLE VNAZWA VARCHAR(405);
DECLARE VARIABLE VIDW INTEGER;
BEGIN
  SELECT NAZWA, ID_W, UWAGI FROM EV_DP WHERE ID = :IDO INTO :VNAZWA, :VIDW, :VUWAGI;
  INSERT INTO EV_DP (ID_EV, ID_W, NAZWA, UWAGI, STATUS) VALUES (:IDP, :VIDW, :VNAZWA, :VUWAGI, 0);
END
)"_s),
               // The clone's id comes back from its own insert: another workstation
               // may insert an event at the same moment.
               repeatable(uR"(
CREATE OR ALTER PROCEDURE KLONUJ_S_ZLECENIA (IDZ INTEGER, NEW_DATE TIMESTAMP, HTML VARCHAR(1000))
AS
DECLARE VARIABLE X INTEGER;
DECLARE VARIABLE XID INTEGER;
BEGIN
  INSERT INTO EV (M, MODE, STATE, OK, ID_M, ID_PO, P_PODMIOT, P_STATUS, P_CM, P_COUNT, P_WZ, FZ, FZ_ID,
                  FZ_NAME, TIMEA, TIMEB, TIMEE, HSUSP, NAME, TXT1, P_PRIOR, GORDER, UWAGIW)
    SELECT 1, MODE, STATE, 0, ID_M, ID_PO, P_PODMIOT, 0, 0, 0, P_WZ, FZ, FZ_ID,
           FZ_NAME, :NEW_DATE, NULL, NULL, HSUSP, NAME, TXT1, P_PRIOR, GORDER, UWAGIW
    FROM EV WHERE ID = :IDZ
    RETURNING ID INTO :XID;
  IF (XID IS NOT NULL) THEN
    FOR SELECT ID FROM EV_DP WHERE ID_EV = :IDZ ORDER BY ID INTO :X DO
      EXECUTE PROCEDURE COPY_EV_DP_TO_EV_DP(:X, :XID);
END
)"_s),
               columns(u"MASZYNY"_s, {u"ID_TL INTEGER"_s, u"TLTIME TIMESTAMP"_s, u"ID_MAP INTEGER"_s,
                                      u"IOT SMALLINT"_s, u"IOTST SMALLINT"_s, u"IOTHN VARCHAR(100)"_s,
                                      u"IOTIP VARCHAR(100)"_s, u"IOTMAC VARCHAR(100)"_s,
                                      u"IOTSN VARCHAR(200)"_s, u"IOTSC VARCHAR(400)"_s, u"NOSV SMALLINT"_s}),
           } +
           numberedTable(u"MASZYNA_TLLOG"_s,
                         u"ID INTEGER, ID_M INTEGER, ID_TL INTEGER, ID_OP INTEGER, MODE SMALLINT, "
                         "DATA TIMESTAMP, NOTE VARCHAR(400)"_s,
                         Names{{u"MASZYNA_TLLOG_IDX1"_s, u"ID"_s}, {u"MASZYNA_TLLOG_IDX2"_s, u"ID_TL"_s}}) +
           QList<Change>{
               generator(u"EV_ZA"_s),
               columns(u"CZESCI"_s, {u"KR SMALLINT"_s, u"ID_FOTO2 INTEGER"_s, u"IR1 INTEGER"_s,
                                     u"IR2 INTEGER"_s, u"FR1 DOUBLE PRECISION"_s}),
               columns(u"PP_KARTA"_s,
                       {u"ID_FOTO2 INTEGER"_s, u"ID_FILE INTEGER"_s, u"IR1 INTEGER"_s, u"IR2 INTEGER"_s}),
               columns(u"EV"_s, {u"PP SMALLINT"_s, u"PP_IDP INTEGER"_s, u"PP_TIME TIMESTAMP"_s,
                                 u"PP_NAME VARCHAR(400)"_s, u"PP_RANK SMALLINT"_s, u"STAT VARCHAR(200)"_s}),
               repeatable(uR"(
CREATE OR ALTER TRIGGER EV_BI FOR EV ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_EV_ID, 1);
  IF (NEW.M IS NULL) THEN NEW.M = 0;
  IF (NEW.OK IS NULL) THEN NEW.OK = 0;
  IF (NEW.PP IS NULL) THEN NEW.PP = 0;
  IF (NEW.FP IS NULL) THEN NEW.FP = 0;
  EXECUTE PROCEDURE EV_CHAN;
END
)"_s),
           } +
           numberedTable(u"EV_PDM"_s, uR"(
ID INTEGER, M INTEGER, CZAS TIMESTAMP, BADANIE VARCHAR(400), WYNIK VARCHAR(400),
  SYGNATURA VARCHAR(100), ID_M INTEGER, ID_I INTEGER, ID_P INTEGER, ID_G INTEGER, OC1 SMALLINT,
  OC2 SMALLINT, OPIS BLOB SUB_TYPE 1 SEGMENT SIZE 80, FID1 INTEGER, FID2 INTEGER, FILE1 INTEGER
)"_s,
                         Names{{u"EV_PDM_IDX1"_s, u"ID, ID_M"_s}}, true) +
           QList<Change>{
               columns(u"KP_USERS"_s,
                       {u"U31 SMALLINT"_s, u"U32 SMALLINT"_s, u"U33 SMALLINT"_s, u"U34 SMALLINT"_s,
                        u"U35 SMALLINT"_s, u"U36 SMALLINT"_s, u"U37 SMALLINT"_s, u"U38 SMALLINT"_s,
                        u"U39 SMALLINT"_s, u"U40 SMALLINT"_s, u"SMS0 SMALLINT"_s, u"SMS1 SMALLINT"_s,
                        u"SMST VARCHAR(20)"_s, u"LO SMALLINT"_s, u"LOUSE SMALLINT"_s, u"LOTIME TIMESTAMP"_s}),
           } +
           numberedTable(u"KP_FR"_s,
                         u"ID INTEGER NOT NULL, FID INTEGER, CZAS TIMESTAMP, FN VARCHAR(400), FS INTEGER"_s,
                         Names{{u"KP_FR_IDX1"_s, u"ID"_s}}) +
           QList<Change>{
               columns(u"TOOLS_H"_s, {u"FID INTEGER"_s, u"RID INTEGER"_s, u"OK SMALLINT"_s}),
           } +
           numberedTable(u"MPLAN"_s,
                         u"ID INTEGER, NAME VARCHAR(200), FID INTEGER, OB BLOB SUB_TYPE 1 SEGMENT SIZE 80"_s,
                         Names{{u"MPLAN_IDX1"_s, u"ID"_s}}) +
           QList<Change>{
               // Only rows the column has just been added to: a run finished
               // later must not undo what was written since.
               repeatable(u"UPDATE EV SET PP = 0 WHERE PP IS NULL"_s),
               repeatable(u"UPDATE EV SET FP = 0 WHERE FP IS NULL"_s),
               repeatable(u"UPDATE MASZYNY SET IOT = 0 WHERE IOT IS NULL"_s),
           };
}

// Structure 10.
QList<Change> stepB()
{
    // The new columns of MASZYNY go in first, followed by the TPM tables, each a self-contained
    // group of generator, table, indexes and trigger. The groups do not refer to one another, so a
    // new one can be added at the end of the chain.
    return QList<Change>{
               columns(u"MASZYNY"_s,
                       {u"TPM SMALLINT"_s, u"TPMS INTEGER"_s, u"TPMST TIMESTAMP"_s, u"TPMPPR INTEGER"_s,
                        u"TPMDID INTEGER"_s, u"TPMWID INTEGER"_s, u"TPMMID INTEGER"_s, u"TPMF1 INTEGER"_s,
                        u"TPMF2 INTEGER"_s, u"TPMF3 INTEGER"_s, u"TPMF1C VARCHAR(80)"_s,
                        u"TPMF2C VARCHAR(80)"_s, u"TPMF3C VARCHAR(80)"_s, u"TPM2OFF SMALLINT"_s,
                        u"TPM3OFF SMALLINT"_s, u"TPMR1 INTEGER"_s, u"TPMR2 INTEGER"_s}),
           } +
           numberedTable(u"TPM_KAIZEN"_s, uR"(
ID INTEGER, M INTEGER, M_ID INTEGER, G_ID INTEGER, U_ID_ADD INTEGER,
  U_ID_ACPT INTEGER, STATUS SMALLINT, P SMALLINT, O_ID INTEGER, ROK INTEGER, MC INTEGER,
  DATA TIMESTAMP, DATAZ TIMESTAMP, NAZWA VARCHAR(400), PROBLEM VARCHAR(2000), PROPOZYCJA VARCHAR(2000),
  OPINIA VARCHAR(2000), ROZWIAZANIE VARCHAR(2000), K1 SMALLINT, K2 SMALLINT, K3 SMALLINT, K4 SMALLINT,
  K5 SMALLINT, K6 SMALLINT, K7 SMALLINT, K8 SMALLINT, BHP SMALLINT, OPISW BLOB SUB_TYPE 1 SEGMENT SIZE 80,
  CST DOUBLE PRECISION, X1 INTEGER, ID_F1 INTEGER, ID_F2 INTEGER
)"_s,
                         Names{{u"TPM_KAIZEN_IDX1"_s, u"ID, M_ID"_s}}, true) +
           numberedTable(u"TPM_KARTY"_s, uR"(
ID INTEGER, M SMALLINT, IDG INTEGER, NAZWA VARCHAR(400), OPIS VARCHAR(400),
  PERIOD INTEGER, PERIODNAME VARCHAR(50), JSCFG BLOB SUB_TYPE 1 SEGMENT SIZE 80
)"_s,
                         Names{{u"TPM_KARTY_IDX1"_s, u"ID"_s}}, true) +
           numberedTable(u"TPM_KARTY_L"_s, uR"(
ID INTEGER, M SMALLINT, IDKB INTEGER, I1 SMALLINT, I2 SMALLINT, I3 SMALLINT,
  IDKTO INTEGER, ZADANIE VARCHAR(2000), OPIS VARCHAR(2000)
)"_s,
                         Names{{u"TPM_KARTY_L_IDX1"_s, u"ID"_s}}) +
           numberedTable(u"TPM_KARTY_PPR"_s, uR"(
ID INTEGER, M SMALLINT, IDG INTEGER, NAZWA VARCHAR(400), OPIS VARCHAR(400),
  JSCFG BLOB SUB_TYPE 1 SEGMENT SIZE 80
)"_s,
                         Names{{u"TPM_KARTY_PPR_IDX1"_s, u"ID"_s}}) +
           numberedTable(u"TPM_PM"_s, uR"(
ID INTEGER NOT NULL, M_ID INTEGER, U_ID INTEGER, U2_ID INTEGER, AU_ID INTEGER,
  CZAS TIMESTAMP, CZASE TIMESTAMP, CZASACK TIMESTAMP, ROK INTEGER, MC INTEGER, DZ INTEGER, ZR INTEGER,
  MODE INTEGER, STATE SMALLINT, ASTATE SMALLINT, CCOUNT INTEGER, JSSET BLOB SUB_TYPE 1 SEGMENT SIZE 80,
  JSCFG BLOB SUB_TYPE 1 SEGMENT SIZE 80
)"_s,
                         Names{{u"TPM_PM_IDX1"_s, u"ID"_s},
                               {u"TPM_PM_IDX2"_s, u"M_ID"_s},
                               {u"TPM_PM_IDX3"_s, u"ROK, MC"_s},
                               {u"TPM_PM_IDX4"_s, u"CZAS"_s}}) +
           numberedTable(u"TPM_PM_CMT"_s, uR"(
ID INTEGER, M SMALLINT, MODE SMALLINT, M2 SMALLINT, M_ID INTEGER, PM_ID INTEGER,
  U_ID INTEGER, CZAS TIMESTAMP, ROK SMALLINT, MC SMALLINT, DZ SMALLINT, K SMALLINT, CK SMALLINT,
  CARD VARCHAR(80), NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 80
)"_s,
                         Names{{u"TPM_PM_CMT_IDX1"_s, u"ID"_s}, {u"TPM_PM_CMT_IDX2"_s, u"M_ID, PM_ID"_s}},
                         true);
}

const QList<Step>& steps()
{
    // Built on the first call and kept, since the steps do not depend on the database. Keep the
    // numbers ascending: the script follows this order and each step raises KEY1 to its own
    // number. The last entry takes its number from KnownStructure, so before that constant is
    // raised for a new step, stepB needs its present number written out here.
    static const QList<Step> all{{9, stepA()}, {Torvo_structure_update::KnownStructure, stepB()}};
    return all;
}

// The columns of a Columns change the database still lacks.
QStringList missingColumns(const Change& change, const Catalogue& catalogue)
{
    // The column name is the part before the first space: "IOTSN VARCHAR(200)" in MASZYNY is
    // looked up as "MASZYNY.IOTSN". The type is not compared, so a column that exists with another
    // length counts as present and is left alone.
    QStringList missing;
    for (const QString& definition : change.columns)
        if (!catalogue.fields.contains(change.name + QLatin1Char('.') +
                                       definition.section(QLatin1Char(' '), 0, 0)))
            missing << definition;
    return missing;
}

// The statement a change still needs on the database, empty when it has what the change makes.
QString pendingStatement(const Change& change, const Catalogue& catalogue)
{
    switch (change.kind) {
    case Change::Kind::Repeatable:
        // Returned without a look at the catalogue; pendingScript decides whether the step as a
        // whole is needed.
        return change.sql;
    case Change::Kind::Relation:
        return catalogue.relations.contains(change.name) ? QString() : change.sql;
    case Change::Kind::Generator:
        return catalogue.generators.contains(change.name) ? QString() : change.sql;
    case Change::Kind::Index:
        return catalogue.indices.contains(change.name) ? QString() : change.sql;
    case Change::Kind::Columns: {
        const QStringList missing = missingColumns(change, catalogue);
        // ALTER TABLE needs at least one ADD, so a table with all its columns gets no statement.
        // With IR1 and IR2 missing from PP_KARTA the result is ALTER TABLE PP_KARTA ADD IR1
        // INTEGER, ADD IR2 INTEGER, in one statement.
        if (missing.isEmpty()) return QString();
        return QStringLiteral("ALTER TABLE %1\n  ADD %2").arg(change.name, missing.join(u",\n  ADD "_s));
    }
    }
    // The cases above return for each enumerator; this line gives a value outside them an empty
    // statement, which pendingScript skips.
    return QString();
}

// What is left to bring the database to the known structure, as the update
// box's script; empty when nothing is.
QString pendingScript(const Catalogue& catalogue)
{
    QString script;
    for (const Step& step : steps()) {
        QStringList statements;
        // Set when the step still has to make a table, generator, index or column.
        bool lacksCreation = false;
        for (const Change& change : step.changes) {
            const QString sql = pendingStatement(change, catalogue);
            if (sql.isEmpty()) continue;
            statements << sql;
            // Repeatable statements must not count here. They are pending on any database, so
            // counting them would keep the script from ever becoming empty, and go() could report
            // neither Current nor Updated.
            lacksCreation = lacksCreation || change.kind != Change::Kind::Repeatable;
        }
        // A step is left out only when its number is reached and nothing it creates is missing. If
        // KEY1 is already 10 but MPLAN_IDX1 is gone, step 9 comes back with that index and its
        // repeatable statements; its closing update then changes no row, because 10 is not below
        // 9, so the number cannot fall.
        if (catalogue.structure >= step.number && !lacksCreation) continue;
        // The number goes last: a step cut short keeps the number below its own.
        statements
            << QStringLiteral("UPDATE KP_SYS SET KEY1 = %1 WHERE ID = 1 AND KEY1 < %1").arg(step.number);
        // Each statement is preceded by a line with ##. The procedure and trigger bodies contain
        // semicolons of their own, so a semicolon could not tell where a statement ends.
        for (const QString& statement : statements)
            script += QStringLiteral("##\n") + statement + QLatin1Char('\n');
    }
    return script;
}

// Every value of the first column a catalogue statement gives.
QSet<QString> readNames(fb::Query& q, const QString& sql)
{
    // The same query object serves one read after another, so the cursor of the previous read is
    // closed before the text is replaced.
    q.close();
    q.setSql(sql);
    q.execute();
    QSet<QString> names;
    // Firebird pads the names in its system tables with spaces. Without the trimming no lookup by
    // plain name would match, and everything would seem to be missing.
    for (; !q.eof(); q.next())
        names.insert(q.value(0).toString().trimmed());
    q.close();
    return names;
}

// Throws fb::DbError when the catalogue or the structure number cannot be read.
Catalogue readCatalogue()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    // Thrown as a DbError so that go() reports a missing connection the same way as a read that
    // failed.
    if (!db) throw fb::DbError(fb::ErrorKind::Other, QStringLiteral("Brak połączenia z bazą danych."));
    // Each call has a transaction of its own, so the second reading in go() can see what was
    // committed since the first.
    fb::Transaction tra(db);
    fb::Query q(db, &tra);
    tra.start();
    Catalogue catalogue;
    q.setSql(u"SELECT KEY1 FROM KP_SYS WHERE ID = 1"_s);
    q.execute();
    // A missing number is an error rather than 0: as 0 it would pass for a very old database and
    // put all steps into the script.
    if (q.eof() || q.isNull(0))
        throw fb::DbError(fb::ErrorKind::Other, QStringLiteral("Brak numeru struktury (KP_SYS, KEY1)."));
    catalogue.structure = q.value(0).toInt();
    catalogue.relations = readNames(q, u"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"_s);
    catalogue.generators = readNames(q, u"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS"_s);
    catalogue.indices = readNames(q, u"SELECT RDB$INDEX_NAME FROM RDB$INDICES"_s);
    // Both parts are trimmed in the SQL because the padding of the table name would end up before
    // the dot, where the trimming in readNames does not reach.
    catalogue.fields = readNames(q, u"SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) "
                                    "FROM RDB$RELATION_FIELDS"_s);
    tra.commit();
    return catalogue;
}

} // namespace

// Passes the question on to DBTool. The update steps do not use it; they go by the field names in
// the Catalogue.
bool Torvo_structure_update::Is_Field(const QString& tabela, const QString& pole) const
{
    return KVX->DBTool->Is_Field(tabela, pole);
}

Torvo_structure_update::Outcome Torvo_structure_update::go()
{
    // Both catalogue readings lie inside the try, so a connection lost while the update box was
    // open also ends in a message and Failed.
    try {
        const Catalogue before = readCatalogue();
        // Tested before any script is made: pendingScript looks for missing objects whatever the
        // number, and could otherwise offer old steps to a database that a newer program has
        // already changed.
        if (before.structure > KnownStructure) {
            qCWarning(lcDb).noquote()
                << "Struktura bazy" << before.structure << "nowsza niż" << KnownStructure;
            ShowMessage(
                MessageKind::Stop,
                QStringLiteral("Struktura bazy danych (numer %1) jest nowsza niż zna ten program (%2).<br>"
                               "Zainstaluj nowszą wersję programu.")
                    .arg(before.structure)
                    .arg(KnownStructure));
            return Outcome::Failed;
        }
        const QString script = pendingScript(before);
        // The usual case at start: the number is reached and no object is missing, so the user
        // sees no box.
        if (script.isEmpty()) return Outcome::Current;
        // When the box returns false the database is not read again, and the caller gets NotRun
        // instead of Failed.
        if (!KVX->D->StructureUpdateBox(script, QStringLiteral("Aktualizacja bazy programu ")))
            return Outcome::NotRun;
        // Done is what the database says now, not that the script was run.
        const Catalogue after = readCatalogue();
        // The same test as before the run, on fresh data. An index that could not be made leaves
        // the script non-empty even if KEY1 has reached the known number, and the result is then
        // Failed.
        if (pendingScript(after).isEmpty()) return Outcome::Updated;
        qCWarning(lcDb).noquote() << "Aktualizacja struktury nieukończona, numer" << after.structure;
        ShowMessage(MessageKind::Warning,
                    QStringLiteral("Aktualizacja struktury bazy danych nie została ukończona "
                                   "(numer struktury: %1, wymagany: %2).<br>"
                                   "Uruchom program ponownie, aby ją dokończyć.")
                        .arg(after.structure)
                        .arg(KnownStructure));
        return Outcome::Failed;
    } catch (const fb::DbError& e) {
        qCWarning(lcDb).noquote() << "Nie można odczytać struktury bazy:" << e.message();
        // The message is shown as markup, so the database's text is escaped; a "<" in it would
        // otherwise be read as the start of a tag and part of the reason could vanish.
        ShowMessage(MessageKind::Stop,
                    QStringLiteral("<b>Nie można odczytać struktury bazy danych</b><br><br>"
                                   "Przyczyna: %1")
                        .arg(MiniHtml::Escape(e.message())));
        return Outcome::Failed;
    }
}
