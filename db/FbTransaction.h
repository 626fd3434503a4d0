#pragma once

#include "FbError.h"

namespace Firebird {
class ITransaction;
}

namespace fb {

class Database;

// A transaction on one database (read committed, no waiting on locks, so a
// conflict is reported at once instead of freezing the window).
class Transaction {
public:
    explicit Transaction(Database* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Database* database() const { return m_db; }

    void start();    // throws DbError
    void commit();   // throws DbError; the transaction is over either way
    void rollback(); // never throws: a failed rollback leaves nothing to undo
    bool active() const;

    // The running transaction; throws when none runs.
    Firebird::ITransaction* handle();

private:
    void forget();

    Database* m_db;
    Firebird::ITransaction* m_tra = nullptr;
    quint64 m_generation = 0;
};

} // namespace fb
