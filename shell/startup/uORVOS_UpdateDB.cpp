#include "startup/uORVOS_UpdateDB.h"

#include "FbSchema.h"
#include "core/uKVX_CORE.h"
#include "database/UpdateScript.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/text/MiniHtml.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<Torvo_structure_update> orvo_structure_update = std::make_unique<Torvo_structure_update>();

namespace {

// What the main database holds, as far as the update asks.
struct Catalogue {
    int structure = 0;
    QSet<QString> objects;          // "KIND NAME", the kinds as fb::SchemaStatement names them
    QSet<QString> fields;           // "TABLE.FIELD"
    QSet<QString> outputs;          // "PROCEDURE.PARAMETER" of the output parameters
    QHash<QString, QString> bodies; // "KIND NAME" of procedures, triggers and views: their stored body
    QSet<QString> remade;           // "KIND NAME" of those the update makes as the scripts do
};

// One statement of the update. A creation names what it makes, so that one
// the database already has is left out; the other statements are written so
// that they may run again.
struct Change {
    // Remade: a procedure, trigger or view made again when the database's differs
    // from the scripts' (its body, or a procedure's output parameters).
    // Dropped: what an earlier build made and the scripts no longer have.
    enum class Kind { Repeatable, Creation, Columns, Remade, Dropped };
    Kind kind;
    QString object;      // the kind of what it makes or remakes ("TABLE" for Columns); none for plain data
    QString name;        // its name; the table for Columns
    QString sql;         // the statement; none for Columns, made of the columns still missing
    QStringList columns; // for Columns: "NAME TYPE" each; for Remade procedures: the output parameters
    QStringList before;  // completion only: run just before sql, whenever it runs

    QString key() const { return object + QLatin1Char(' ') + name; }
};

struct Step {
    int number;
    QList<Change> changes;
};

// Procedures, triggers and views are made again when the database's differ
// from the scripts'; what they hold is their text alone.
bool remakable(const QString& kind)
{
    return kind == QLatin1String("PROCEDURE") || kind == QLatin1String("TRIGGER") ||
           kind == QLatin1String("VIEW");
}

Change repeatable(const QString& sql)
{
    return {Change::Kind::Repeatable, QString(), QString(), sql.trimmed(), {}, {}};
}

// The statements below are the schema scripts' own: an updated database gets
// what a new one has.

// A trigger or procedure as the scripts make it, written so that it may run
// again (or replace an older version the database has).
Change replaced(const QString& kind, const QString& name)
{
    static const QRegularExpression createOrAlter(u"^CREATE\\s+OR\\s+ALTER\\s"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression create(u"^CREATE\\s+"_s, QRegularExpression::CaseInsensitiveOption);
    QString sql = fb::SchemaStatement(kind, name);
    if (!createOrAlter.match(sql).hasMatch()) sql.replace(create, u"CREATE OR ALTER "_s);
    return {Change::Kind::Repeatable, kind, name, sql, {}, {}};
}

Change created(const QString& kind, const QString& name)
{
    return {Change::Kind::Creation, kind, name, fb::SchemaStatement(kind, name), {}, {}};
}

Change generator(const QString& name)
{
    return created(u"GENERATOR"_s, name);
}

Change table(const QString& name)
{
    return created(u"TABLE"_s, name);
}

Change index(const QString& name)
{
    return created(u"INDEX"_s, name);
}

// Firebird adds a column to the rows a table has as NULL, whatever its
// DEFAULT: those rows get the default, as a new row would. Only NULLs are
// set, so that the statement may run again.
QStringList defaultsFilled(const QString& tableName, const QStringList& definitions)
{
    static const QRegularExpression withDefault(u"^(\\S+)\\s.*\\bDEFAULT\\s+('(?:[^']|'')*'|[^\\s,]+)"_s,
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList sets, nulls;
    for (const QString& definition : definitions) {
        const QRegularExpressionMatch m = withDefault.match(definition);
        if (!m.hasMatch()) continue;
        sets << QStringLiteral("%1 = COALESCE(%1, %2)").arg(m.captured(1), m.captured(2));
        nulls << m.captured(1) + u" IS NULL"_s;
    }
    if (sets.isEmpty()) return {};
    return {QStringLiteral("UPDATE %1 SET %2\n  WHERE %3")
                .arg(tableName, sets.join(u",\n  "_s), nulls.join(u" OR "_s))};
}

// Columns of a table the database may lack, defined as in the table's CREATE TABLE.
Change columns(const QString& tableName, const QStringList& names)
{
    QStringList definitions;
    for (const QString& name : names)
        definitions << fb::SchemaColumn(tableName, name);
    return {Change::Kind::Columns, u"TABLE"_s, tableName, QString(), definitions, {}};
}

// A table whose rows are numbered from its generator GEN_<table>_ID by its
// insert trigger <table>_BI, with its indexes.
QList<Change> numberedTable(const QString& name, const QStringList& indexes)
{
    QList<Change> changes{generator(QStringLiteral("GEN_%1_ID").arg(name)), table(name)};
    for (const QString& indexName : indexes)
        changes << index(indexName);
    changes << replaced(u"TRIGGER"_s, name + u"_BI"_s);
    return changes;
}

// Structure 9.
QList<Change> stepA()
{
    return QList<Change>{
               replaced(u"PROCEDURE"_s, u"COPY_DCP_TO_DP"_s),
               replaced(u"PROCEDURE"_s, u"COPY_TYP_DCP_TO_EV_DP"_s),
               replaced(u"PROCEDURE"_s, u"COPY_DCP_TO_EV_DP"_s),
               replaced(u"PROCEDURE"_s, u"COPY_EV_DP_TO_EV_DP"_s),
               replaced(u"PROCEDURE"_s, u"KLONUJ_S_ZLECENIA"_s),
               columns(u"MASZYNY"_s, {u"ID_TL"_s, u"TLTIME"_s, u"ID_MAP"_s, u"IOT"_s, u"IOTST"_s, u"IOTHN"_s,
                                      u"IOTIP"_s, u"IOTMAC"_s, u"IOTSN"_s, u"IOTSC"_s, u"NOSV"_s}),
           } +
           numberedTable(u"MASZYNA_TLLOG"_s, {u"MASZYNA_TLLOG_IDX1"_s, u"MASZYNA_TLLOG_IDX2"_s}) +
           QList<Change>{
               generator(u"EV_ZA"_s),
               columns(u"CZESCI"_s, {u"KR"_s, u"ID_FOTO2"_s, u"IR1"_s, u"IR2"_s, u"FR1"_s}),
               columns(u"PP_KARTA"_s, {u"ID_FOTO2"_s, u"ID_FILE"_s, u"IR1"_s, u"IR2"_s}),
               columns(u"EV"_s, {u"PP"_s, u"PP_IDP"_s, u"PP_TIME"_s, u"PP_NAME"_s, u"PP_RANK"_s, u"STAT"_s}),
               replaced(u"TRIGGER"_s, u"EV_BI"_s),
           } +
           numberedTable(u"EV_PDM"_s, {u"EV_PDM_IDX1"_s}) +
           QList<Change>{
               columns(u"KP_USERS"_s, {u"U31"_s, u"U32"_s, u"U33"_s, u"U34"_s, u"U35"_s, u"U36"_s, u"U37"_s,
                                       u"U38"_s, u"U39"_s, u"U40"_s, u"SMS0"_s, u"SMS1"_s, u"SMST"_s, u"LO"_s,
                                       u"LOUSE"_s, u"LOTIME"_s}),
           } +
           numberedTable(u"KP_FR"_s, {u"KP_FR_IDX1"_s}) +
           QList<Change>{
               columns(u"TOOLS_H"_s, {u"FID"_s, u"RID"_s, u"OK"_s}),
           } +
           numberedTable(u"MPLAN"_s, {u"MPLAN_IDX1"_s}) +
           QList<Change>{
               // Only rows the column has just been added to: a run finished
               // later must not undo what was written since.
               repeatable(u"UPDATE EV SET PP = 0 WHERE PP IS NULL"_s),
               repeatable(u"UPDATE EV SET FP = 0 WHERE FP IS NULL"_s),
           };
}

// Structure 10.
QList<Change> stepB()
{
    return QList<Change>{
               columns(u"MASZYNY"_s,
                       {u"TPM"_s, u"TPMS"_s, u"TPMST"_s, u"TPMPPR"_s, u"TPMDID"_s, u"TPMWID"_s, u"TPMMID"_s,
                        u"TPMF1"_s, u"TPMF2"_s, u"TPMF3"_s, u"TPMF1C"_s, u"TPMF2C"_s, u"TPMF3C"_s,
                        u"TPM2OFF"_s, u"TPM3OFF"_s, u"TPMR1"_s, u"TPMR2"_s}),
           } +
           numberedTable(u"TPM_KAIZEN"_s, {u"TPM_KAIZEN_IDX1"_s}) +
           numberedTable(u"TPM_KARTY"_s, {u"TPM_KARTY_IDX1"_s}) +
           numberedTable(u"TPM_KARTY_L"_s, {u"TPM_KARTY_L_IDX1"_s}) +
           numberedTable(u"TPM_KARTY_PPR"_s, {u"TPM_KARTY_PPR_IDX1"_s}) +
           numberedTable(u"TPM_PM"_s,
                         {u"TPM_PM_IDX1"_s, u"TPM_PM_IDX2"_s, u"TPM_PM_IDX3"_s, u"TPM_PM_IDX4"_s}) +
           numberedTable(u"TPM_PM_CMT"_s, {u"TPM_PM_CMT_IDX1"_s, u"TPM_PM_CMT_IDX2"_s});
}

// The triggers that keep a table's quantities at four decimals, and the
// statement that rounds the rows written before them: run ahead of the
// trigger, so that a run cut short between the two does both again.
QStringList roundedBefore(const QString& trigger)
{
    static const QHash<QString, QString> tables{{u"CZESCI_ILE"_s, u"CZESCI"_s},
                                                {u"CZESCI_R_ILE"_s, u"CZESCI_R"_s},
                                                {u"CZESCI_ZP_ILE"_s, u"CZESCI_ZP"_s}};
    const QString table = tables.value(trigger);
    if (table.isEmpty()) return {};
    // IIF: ROUND overflows beyond 9e14, where no decimals are left to round.
    return {QStringLiteral(
                "UPDATE %1 SET ILE = ROUND(ILE, 4) WHERE IIF(ABS(ILE) < 9e14, ROUND(ILE, 4), ILE) <> ILE")
                .arg(table)};
}

// Indexes an earlier build made that the scripts no longer have. EV_TIMEA, an
// ascending index beside EV_TIMEA_DESC: given a period, the server read every
// event of it through EV_TIMEA before a newest-first list showed its first row.
const char* const kRetiredIndexes[] = {"EV_TIMEA"};

// After the numbered steps: what a new database has and this one still lacks,
// taken in the scripts' order. A table the database has gets the columns it
// lacks; its named table constraints are not added, since existing rows could
// refuse one and hold the update back at every start. Every procedure,
// trigger and view the scripts make is remade when the database's differs from
// the scripts' (its text, or a procedure's results): the program relies on what
// they do, and an older version would quietly do less (a tool deleted without
// its tasks). Tables, columns and indexes the database has are left as they are.
QList<Change> completion()
{
    QList<Change> changes;
    for (const fb::SchemaObject& object : fb::SchemaObjects()) {
        changes << Change{Change::Kind::Creation,
                          object.kind,
                          object.name,
                          object.statement,
                          {},
                          object.kind == QLatin1String("TRIGGER") ? roundedBefore(object.name)
                                                                  : QStringList()};
        if (object.kind == QLatin1String("TABLE"))
            changes << Change{Change::Kind::Columns,          object.kind, object.name, QString(),
                              fb::SchemaColumns(object.name), {}};
        if (remakable(object.kind))
            changes << Change{Change::Kind::Remade,
                              object.kind,
                              object.name,
                              replaced(object.kind, object.name).sql,
                              object.kind == QLatin1String("PROCEDURE")
                                  ? fb::SchemaProcedureOutputs(object.name)
                                  : QStringList(),
                              {}};
    }
    for (const char* name : kRetiredIndexes)
        changes << Change{Change::Kind::Dropped,
                          u"INDEX"_s,
                          QLatin1String(name),
                          u"DROP INDEX "_s + QLatin1String(name),
                          {},
                          {}};
    return changes;
}

// A stored procedure, trigger or view source as the update compares it: blanks
// folded, without the "AS" a trigger's source starts with.
QString bodyText(const QString& source)
{
    QString body = source.simplified();
    if (body.startsWith(u"AS "_s, Qt::CaseInsensitive)) body.remove(0, 3);
    return body;
}

// Whether a stored body is the one the statement makes: the statement ends
// with "AS" and that body.
bool madeBy(const QString& statement, const QString& body)
{
    const QString text = statement.simplified();
    if (body.isEmpty() || !text.endsWith(body)) return false;
    const QString head = text.left(text.size() - body.size()).trimmed();
    return head.endsWith(u" AS"_s, Qt::CaseInsensitive);
}

// The output parameters the database's procedure has, as "PROCEDURE.PARAMETER".
QSet<QString> outputKeys(const QString& procedure, const QStringList& outputs)
{
    QSet<QString> keys;
    for (const QString& output : outputs)
        keys.insert(procedure + QLatin1Char('.') + output);
    return keys;
}

QSet<QString> databaseOutputs(const QString& procedure, const Catalogue& catalogue)
{
    QSet<QString> keys;
    const QString prefix = procedure + QLatin1Char('.');
    for (const QString& key : catalogue.outputs)
        if (key.startsWith(prefix)) keys.insert(key);
    return keys;
}

const QList<Step>& steps()
{
    static const QList<Step> all{{9, stepA()}, {Torvo_structure_update::KnownStructure, stepB()}};
    return all;
}

// The columns of a Columns change the database still lacks.
QStringList missingColumns(const Change& change, const Catalogue& catalogue)
{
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
        return change.sql;
    case Change::Kind::Creation:
        return catalogue.objects.contains(change.key()) ? QString() : change.sql;
    case Change::Kind::Dropped:
        return catalogue.objects.contains(change.key()) ? change.sql : QString();
    case Change::Kind::Columns: {
        const QStringList missing = missingColumns(change, catalogue);
        if (missing.isEmpty()) return QString();
        return QStringLiteral("ALTER TABLE %1\n  ADD %2").arg(change.name, missing.join(u",\n  ADD "_s));
    }
    case Change::Kind::Remade: {
        const bool sameOutputs =
            change.object != QLatin1String("PROCEDURE") ||
            databaseOutputs(change.name, catalogue) == outputKeys(change.name, change.columns);
        const bool sameBody = catalogue.remade.contains(change.key()) ||
                              madeBy(change.sql, catalogue.bodies.value(change.key()));
        return sameOutputs && sameBody ? QString() : change.sql;
    }
    }
    return QString();
}

// The catalogue as it reads once the change's statement has run.
void record(const Change& change, Catalogue& catalogue)
{
    if (change.object.isEmpty()) return;
    if (change.kind == Change::Kind::Dropped) {
        catalogue.objects.remove(change.key());
        return;
    }
    catalogue.objects.insert(change.key());
    if (remakable(change.object)) catalogue.remade.insert(change.key());
    if (change.object == QLatin1String("TRIGGER") || change.object == QLatin1String("VIEW")) return;
    if (change.object == QLatin1String("PROCEDURE")) {
        const QSet<QString> old = databaseOutputs(change.name, catalogue);
        catalogue.outputs.subtract(old);
        catalogue.outputs.unite(outputKeys(change.name, fb::SchemaProcedureOutputs(change.name)));
        return;
    }
    QStringList columns = change.columns;
    if (change.kind == Change::Kind::Creation && change.object == QLatin1String("TABLE"))
        columns = fb::SchemaColumns(change.name);
    for (const QString& definition : columns)
        catalogue.fields.insert(change.name + QLatin1Char('.') + definition.section(QLatin1Char(' '), 0, 0));
}

void appendStatements(QString& script, const QStringList& statements)
{
    for (const QString& statement : statements)
        script += QStringLiteral("##\n") + statement + QLatin1Char('\n');
}

// What a pending change makes, as the user is told it is still missing.
QString missingText(const Change& change, const Catalogue& catalogue)
{
    static const QHash<QString, QString> kinds{
        {u"TABLE"_s, u"tabela"_s},     {u"VIEW"_s, u"widok"_s},          {u"GENERATOR"_s, u"generator"_s},
        {u"INDEX"_s, u"indeks"_s},     {u"PROCEDURE"_s, u"procedura"_s}, {u"TRIGGER"_s, u"wyzwalacz"_s},
        {u"EXCEPTION"_s, u"wyjątek"_s}};
    if (change.kind == Change::Kind::Columns) {
        QStringList names;
        for (const QString& definition : missingColumns(change, catalogue))
            names << definition.section(QLatin1Char(' '), 0, 0);
        return u"kolumny tabeli %1: %2"_s.arg(change.name, names.join(u", "_s));
    }
    if (change.kind == Change::Kind::Dropped)
        return u"zbędny %1 %2 do usunięcia"_s.arg(kinds.value(change.object, change.object), change.name);
    return kinds.value(change.object, change.object) + QLatin1Char(' ') + change.name;
}

// What is left to bring the database to the known structure and to what a new
// database has, as the update box's script; empty when nothing is. Each
// statement is weighed against the catalogue as the statements before it
// leave it, so that nothing is made twice. missing, when given, gets what the
// script would make, as the user reads it.
QString pendingScript(const Catalogue& catalogue, QStringList* missing = nullptr)
{
    QString script;
    Catalogue expected = catalogue;
    const auto note = [missing](const QString& text) {
        if (missing && !missing->contains(text)) missing->append(text);
    };
    for (const Step& step : steps()) {
        Catalogue afterStep = expected;
        QStringList statements, made;
        bool lacksCreation = false;
        for (const Change& change : step.changes) {
            const QString sql = pendingStatement(change, afterStep);
            if (!sql.isEmpty()) {
                if (!change.object.isEmpty()) made << missingText(change, afterStep);
                record(change, afterStep);
                statements << sql;
                lacksCreation = lacksCreation || change.kind != Change::Kind::Repeatable;
            }
            // With the step until its number is written: a run cut short
            // after the columns were added fills them the next time.
            if (change.kind == Change::Kind::Columns)
                statements << defaultsFilled(change.name, change.columns);
        }
        if (catalogue.structure >= step.number && !lacksCreation) continue;
        expected = afterStep;
        if (catalogue.structure < step.number)
            note(u"numer struktury %1 (baza ma %2)"_s.arg(step.number).arg(catalogue.structure));
        for (const QString& text : made)
            note(text);
        // The number goes last: a step cut short keeps the number below its own.
        statements
            << QStringLiteral("UPDATE KP_SYS SET KEY1 = %1 WHERE ID = 1 AND KEY1 < %1").arg(step.number);
        appendStatements(script, statements);
    }
    QStringList statements;
    for (const Change& change : completion()) {
        const QString sql = pendingStatement(change, expected);
        if (sql.isEmpty()) continue;
        note(missingText(change, expected));
        const QStringList filled = change.kind == Change::Kind::Columns
                                       ? defaultsFilled(change.name, missingColumns(change, expected))
                                       : QStringList();
        record(change, expected);
        statements << change.before << sql << filled;
    }
    appendStatements(script, statements);
    return script;
}

// Every value of the first column a catalogue statement gives.
QSet<QString> readNames(fb::Query& q, const QString& sql)
{
    q.close();
    q.setSql(sql);
    q.execute();
    QSet<QString> names;
    for (; !q.eof(); q.next())
        names.insert(q.value(0).toString().trimmed());
    q.close();
    return names;
}

// Throws fb::DbError when the catalogue or the structure number cannot be read.
Catalogue readCatalogue()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db) throw fb::DbError(fb::ErrorKind::Other, QStringLiteral("Brak połączenia z bazą danych."));
    fb::Transaction tra(db);
    fb::Query q(db, &tra);
    tra.start();
    Catalogue catalogue;
    q.setSql(u"SELECT KEY1 FROM KP_SYS WHERE ID = 1"_s);
    q.execute();
    if (q.eof() || q.isNull(0))
        throw fb::DbError(fb::ErrorKind::Other, QStringLiteral("Brak numeru struktury (KP_SYS, KEY1)."));
    catalogue.structure = q.value(0).toInt();
    // What the database has by kind (a view is a relation with a view BLR);
    // procedures, triggers and views with their stored bodies.
    static const struct {
        QString kind;
        QString sql;
        bool withBody;
    } objectLists[] = {
        {u"TABLE"_s, u"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL"_s, false},
        {u"VIEW"_s,
         u"SELECT RDB$RELATION_NAME, RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL"_s,
         true},
        {u"GENERATOR"_s, u"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS"_s, false},
        {u"INDEX"_s, u"SELECT RDB$INDEX_NAME FROM RDB$INDICES"_s, false},
        {u"PROCEDURE"_s, u"SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES"_s, true},
        {u"TRIGGER"_s, u"SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS"_s, true},
        {u"EXCEPTION"_s, u"SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS"_s, false},
    };
    for (const auto& list : objectLists) {
        q.close();
        q.setSql(list.sql);
        q.execute();
        for (; !q.eof(); q.next()) {
            const QString key = list.kind + QLatin1Char(' ') + q.value(0).toString().trimmed();
            catalogue.objects.insert(key);
            if (list.withBody) catalogue.bodies.insert(key, bodyText(q.value(1).toString()));
        }
        q.close();
    }
    catalogue.fields = readNames(q, u"SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) "
                                    "FROM RDB$RELATION_FIELDS"_s);
    catalogue.outputs = readNames(q, u"SELECT TRIM(RDB$PROCEDURE_NAME) || '.' || TRIM(RDB$PARAMETER_NAME) "
                                     "FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PARAMETER_TYPE = 1"_s);
    tra.commit();
    return catalogue;
}

// The statements of an update script.
qsizetype statementCount(const QString& script)
{
    return script.count(u"##\n"_s);
}

// The first of what is missing, one a line, and how many more there are.
QString missingList(const QStringList& missing)
{
    constexpr qsizetype kShown = 12;
    QStringList lines;
    for (const QString& text : missing.mid(0, kShown))
        lines << u"- "_s + MiniHtml::Escape(text);
    if (missing.size() > kShown) lines << u"… i %1 innych"_s.arg(missing.size() - kShown);
    return lines.join(u"<br>"_s);
}

} // namespace

bool Torvo_structure_update::Is_Field(const QString& tabela, const QString& pole) const
{
    return KVX->DBTool->Is_Field(tabela, pole);
}

Torvo_structure_update::Outcome Torvo_structure_update::go()
{
    try {
        const Catalogue before = readCatalogue();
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
        if (script.isEmpty()) return Outcome::Current;
        if (!KVX->D->StructureUpdateBox(script, QStringLiteral("Aktualizacja bazy programu ")))
            return Outcome::NotRun;
        // Done is what the database says now, not that the script was run. A
        // statement that needed what a later one makes is run again now that
        // it is there, as long as each pass leaves less to do.
        QString left = pendingScript(readCatalogue());
        for (qsizetype before = statementCount(script); !left.isEmpty() && statementCount(left) < before;) {
            before = statementCount(left);
            TUpdateCommands commands = SplitUpdateScript(left);
            RunUpdateCommands(commands, *KVX->DB->TOOLIBQ, u">Skip or error"_s, [](const QString&) {});
            left = pendingScript(readCatalogue());
        }
        if (left.isEmpty()) return Outcome::Updated;
        QStringList missing;
        pendingScript(readCatalogue(), &missing);
        qCWarning(lcDb).noquote() << "Aktualizacja struktury nieukończona, brakuje:" << missing.join(u"; "_s);
        ShowMessage(MessageKind::Warning,
                    QStringLiteral("Aktualizacja struktury bazy danych nie została ukończona. "
                                   "W bazie nadal brakuje:<br>%1<br>"
                                   "Szczegóły podaje dziennik aktualizacji.")
                        .arg(missingList(missing)));
        return Outcome::Failed;
    } catch (const fb::DbError& e) {
        qCWarning(lcDb).noquote() << "Nie można odczytać struktury bazy:" << e.message();
        ShowMessage(MessageKind::Stop,
                    QStringLiteral("<b>Nie można odczytać struktury bazy danych</b><br><br>"
                                   "Przyczyna: %1")
                        .arg(MiniHtml::Escape(e.message())));
        return Outcome::Failed;
    }
}
