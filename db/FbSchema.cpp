/*
 * Turns the SQL scripts in the program's resources into a lookup of CREATE statements, and builds
 * new databases from scripts. The main scripts are read and split once, on first use:
 * SchemaObjects keeps the list in script order, and SchemaStatement looks up a hash made from it.
 * The column and output-parameter functions start from SchemaStatement and cut the parenthesised
 * list out of the statement text. Creating a database does not use this cache; it reads the
 * scripts it is given and runs them.
 */
#include "FbSchema.h"

#include "FbDatabase.h"
#include "FbScript.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace fb {

namespace {

const QString kSchemaFolder = QStringLiteral(":/schema/");
const QString kPhotoScript = QStringLiteral("foto_base.sql");

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(ErrorKind::Other, QStringLiteral("Brak skryptu bazy danych %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QList<SchemaObject> readObjects()
{
    // The trimmed statement must begin with CREATE, so an ALTER or INSERT yields no object. For
    // CREATE UNIQUE DESC INDEX IX_A ON T (B) the captures are INDEX and IX_A.
    static const QRegularExpression creation(
        // An index may be unique and ascending or descending.
        QStringLiteral("^CREATE\\s+(?:OR\\s+ALTER\\s+)?(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?"
                       "(\\w+)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<SchemaObject> objects;
    for (const QString& resource : MainSchemaScripts())
        for (const QString& statement : SplitScript(readResource(resource))) {
            const auto m = creation.match(statement);
            if (!m.hasMatch()) continue;
            QString kind = m.captured(1).toUpper();
            if (kind == QLatin1String("SEQUENCE")) kind = QStringLiteral("GENERATOR");
            objects.append({kind, m.captured(2).toUpper(), statement});
        }
    return objects;
}

// The statements of the main scripts by "KIND NAME".
QHash<QString, QString> indexStatements()
{
    QHash<QString, QString> statements;
    // insert replaces, so of two statements with the same kind and name the later one counts.
    for (const SchemaObject& object : SchemaObjects())
        statements.insert(object.kind + QLatin1Char(' ') + object.name, object.statement);
    return statements;
}

// The parts of the parenthesis that opens at `open`, split at the commas
// outside inner parentheses.
QStringList parenthesisParts(const QString& text, qsizetype open)
{
    // For (ID INTEGER, PRICE NUMERIC(10,2)) the parts are ID INTEGER and PRICE NUMERIC(10,2): the
    // inner comma is met at depth 1 and stays.
    QStringList parts;
    QString current;
    int depth = 0;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')') && depth == 0) break;
        if (c == QLatin1Char(',') && depth == 0) {
            parts << current.simplified();
            current.clear();
            continue;
        }
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        current += c;
    }
    parts << current.simplified();
    return parts;
}

} // namespace

QString SchemaStatement(const QString& kind, const QString& name)
{
    static const QHash<QString, QString> statements = indexStatements();
    const QString statement = statements.value(kind.toUpper() + QLatin1Char(' ') + name.toUpper());
    if (statement.isEmpty())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("Skrypty bazy danych nie tworzą obiektu %1 %2").arg(kind, name));
    return statement;
}

const QList<SchemaObject>& SchemaObjects()
{
    static const QList<SchemaObject> objects = readObjects();
    return objects;
}

QStringList SchemaColumns(const QString& table)
{
    // The word boundary keeps columns whose names merely begin with such a word, such as CHECKED.
    static const QRegularExpression tableConstraint(
        QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList columns;
    const QString createTable = SchemaStatement(QStringLiteral("TABLE"), table);
    for (const QString& definition : parenthesisParts(createTable, createTable.indexOf(QLatin1Char('('))))
        if (!tableConstraint.match(definition).hasMatch()) columns << definition;
    return columns;
}

QString SchemaColumn(const QString& table, const QString& column)
{
    // Whitespace in the definitions is already reduced to single spaces, so the first section is
    // the whole column name and ID does not match ID_M.
    for (const QString& definition : SchemaColumns(table))
        if (definition.section(QLatin1Char(' '), 0, 0).compare(column, Qt::CaseInsensitive) == 0)
            return definition;
    throw DbError(ErrorKind::Other,
                  QStringLiteral("Skrypty bazy danych nie tworzą kolumny %1.%2").arg(table, column));
}

QStringList SchemaProcedureOutputs(const QString& procedure)
{
    static const QRegularExpression returns(QStringLiteral("\\bRETURNS\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression body(QStringLiteral("\\bAS\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString statement = SchemaStatement(QStringLiteral("PROCEDURE"), procedure);
    const auto m = returns.match(statement);
    const auto bodyStart = body.match(statement);
    // A RETURNS that comes after the first AS stands in the body, not in the header, so it
    // declares no outputs of this procedure.
    if (!m.hasMatch() || (bodyStart.hasMatch() && bodyStart.capturedStart() < m.capturedStart())) return {};
    QStringList names;
    // The pattern ends with the opening parenthesis, so capturedEnd() - 1 is its position.
    for (const QString& definition : parenthesisParts(statement, m.capturedEnd() - 1))
        names << definition.section(QLatin1Char(' '), 0, 0).toUpper();
    return names;
}

QStringList MainSchemaScripts()
{
    // Sorting by name sets the order of the scripts, so a new script's file name must sort after
    // those it depends on.
    QStringList scripts;
    for (const QString& name :
         QDir(kSchemaFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (name != kPhotoScript) scripts << kSchemaFolder + name;
    return scripts;
}

QString PhotoSchemaScript()
{
    return kSchemaFolder + kPhotoScript;
}

void CreateDatabaseFromScripts(Database& db, const QStringList& scriptResources)
{
    // Stands outside the try: when create fails, the file at that path is not touched here.
    db.create();
    try {
        for (const QString& resource : scriptResources)
            RunScript(db, readResource(resource));
    } catch (const DbError&) {
        // The connection has to let go of the file before it can be removed.
        db.disconnect();
        // Only a local file can be removed; a server keeps what it made.
        if (!db.databaseName().contains(QLatin1Char(':'))) QFile::remove(db.databaseName());
        throw;
    }
}

} // namespace fb
