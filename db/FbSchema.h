#pragma once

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

} // namespace fb
