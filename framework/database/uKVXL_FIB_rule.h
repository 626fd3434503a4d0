#pragma once

// The rules of the one-call operations. Transactions: end what the
// transaction still has open, start it, run the statement, commit a write; a
// read leaves the transaction open so that the caller can go on reading the
// row. Names: see IsPlainIdentifier.

#include "FbError.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace fb {
class Query;
class Transaction;
} // namespace fb

namespace TransactionRule {

enum class Access { Read, Write };

// What an error does to the transaction and to the caller.
enum class OnError {
    RollBack, // roll back and report the error in the result
    KeepOpen, // leave the transaction as it is and report the error in the result
    Raise,    // leave the transaction as it is and throw the error on
};

struct Result {
    std::optional<fb::DbError> error; // empty when the statement ran (and a write committed)
    bool ok() const { return !error; }
};

// Runs `statement` (which sets, executes and, for a read, takes the result)
// under the rule on t. A read that lost its connection runs once more when
// the database reconnects by itself; a write never does, since its first run
// may have reached the server, and reports the failure.
Result Run(fb::Transaction& t, Access access, OnError onError, const std::function<void()>& statement);

// A write that changes stored values relative to themselves (a stock lowered
// by a quantity) or checks what it changes inside its transaction: while
// another workstation holds one of its rows for the moment of its own write,
// the whole transaction runs again, for up to about two seconds, before the
// refusal reaches the caller. Writing whole rows read earlier must not use it.
Result RunWaitingOutBusyRows(fb::Transaction& t, const std::function<void()>& statement);

// One statement on q with its values bound by position; `takeResult` reads
// the result while q still holds it (a read's first row, a RETURNING row).
Result RunStatement(fb::Query& q, Access access, OnError onError, const QString& sql,
                    const QVariantList& values, const std::function<void()>& takeResult = {});

// A value of a read's first row: nullopt when no row was read (or the read
// failed), an invalid QVariant for a NULL.
std::optional<QVariant> ReadFirst(fb::Query& q, const QString& sql, const QVariantList& values, int column,
                                  OnError onError = OnError::RollBack);

} // namespace TransactionRule

// Table and column names are written into a statement's text: only plain
// identifiers (a letter or "_", then letters, digits, "_" or "$") may go there.
bool IsPlainIdentifier(const QString& name);
bool PlainNames(const QStringList& names);
// For the operations whose failure reaches the caller as an error: throws
// fb::DbError naming the first name that is no plain identifier.
void RequirePlainNames(const QStringList& names);
