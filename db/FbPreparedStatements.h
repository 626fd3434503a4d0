#pragma once

// Private to the access layer: statements kept prepared for their next use.

#include <QByteArray>

namespace Firebird {
class IStatement;
class ITransaction;
} // namespace Firebird

namespace fb {
class Database;
}

namespace fb::detail {

// The process keeps a statement prepared after its use, by connection and
// text, so that a list opened again skips the server's prepare. A statement
// serves one user at a time (it has one cursor): a text in use twice at once
// is prepared twice. Nothing outlives the connection's attachment.

// A statement of sql (the server's bytes) prepared on db: one kept from an
// earlier use, else prepared now. Throws as the client library does.
Firebird::IStatement* TakePrepared(Database& db, Firebird::ITransaction* tra, const QByteArray& sql);
// A statement taken for sql on db, its cursor closed, kept for the next use.
void KeepPrepared(const Database& db, const QByteArray& sql, Firebird::IStatement* statement);
// Releases db's kept statements; before its attachment goes.
void ReleasePrepared(const Database& db);

} // namespace fb::detail
