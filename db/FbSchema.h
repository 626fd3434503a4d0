#pragma once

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

// What the main schema scripts make, by kind ("TABLE", "GENERATOR" (sequences
// too), "INDEX", "TRIGGER", "PROCEDURE", "EXCEPTION") and name: the statement
// that makes it, as the scripts hold it. The structure update takes its
// statements from here, so that an updated database gets what a new one has.
// Throws DbError when the scripts make no such thing.
QString SchemaStatement(const QString& kind, const QString& name);
// One column of a table as the table's CREATE TABLE defines it
// ("TLTIME TIMESTAMP", "ID_M INTEGER DEFAULT 0"). Throws DbError when the
// table or column is not in the scripts.
QString SchemaColumn(const QString& table, const QString& column);

} // namespace fb
