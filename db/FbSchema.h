#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fb {

class Database;

// The scripts that build an empty main database (one per subsystem, in order)
// and the photo database; they are built into the program.
QStringList MainSchemaScripts();
QString PhotoSchemaScript();

// Makes the database file at db.databaseName() and runs the scripts on it; the
// database stays connected. On an error the half-made file is removed and the
// error (DbError) passes on.
void CreateDatabaseFromScripts(Database& db, const QStringList& scriptResources);

// One thing the main schema scripts make.
struct SchemaObject {
    QString kind; // as SchemaStatement names it
    QString name; // upper case
    QString statement;
};

// Everything the main schema scripts make, in the order they make it, so
// that what a statement needs comes before it. Data statements (INSERT, SET
// GENERATOR) are not listed.
const QList<SchemaObject>& SchemaObjects();

// What the main schema scripts make, by kind ("TABLE", "GENERATOR" (sequences
// too), "INDEX", "TRIGGER", "PROCEDURE", "EXCEPTION", "VIEW") and name: the statement
// that makes it, as the scripts hold it. The structure update takes its
// statements from here, so that an updated database gets what a new one has.
// Throws DbError when the scripts make no such thing.
QString SchemaStatement(const QString& kind, const QString& name);
// One column of a table as the table's CREATE TABLE defines it
// ("TLTIME TIMESTAMP", "ID_M INTEGER DEFAULT 0"). Throws DbError when the
// table or column is not in the scripts.
QString SchemaColumn(const QString& table, const QString& column);
// Every column of a table as its CREATE TABLE defines them, in its order; its
// table constraints (CONSTRAINT, PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK) are
// left out. Throws DbError when the table is not in the scripts.
QStringList SchemaColumns(const QString& table);
// The names of a procedure's output parameters as the scripts declare them
// (upper case, in order); none for a procedure without outputs. Throws
// DbError when the scripts make no such procedure.
QStringList SchemaProcedureOutputs(const QString& procedure);

} // namespace fb
