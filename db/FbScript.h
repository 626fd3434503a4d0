#pragma once

#include <QString>
#include <QStringList>

namespace fb {

class Database;

// The statements of an SQL script, split at the terminator (";" unless a
// "SET TERM" line changes it). Quotes and comments are respected; COMMIT
// lines are dropped, since each statement is committed on its own.
QStringList SplitScript(const QString& script);

// Runs each statement of the script in a transaction of its own. Throws
// DbError naming the statement that failed.
void RunScript(Database& db, const QString& script);

} // namespace fb
