#pragma once

// Private to the access layer: the blob columns of a dataset read when a
// row's value is first asked for, by the row's key, rather than while the
// rows are fetched. A long list's memos then cost nothing until a row that
// shows them is looked at.

#include <QObject>
#include <QString>
#include <QVariant>
#include <firebird/Interface.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

namespace fb::detail {

// How one column of a SELECT is read by its row's key: the statement that
// reads it (its one parameter the key) and the column holding the key.
struct ByKey {
    int keyColumn = -1; // -1: the column is read with its row
    QString select;
};

// For each column of the prepared statement: how it is read by key when it
// is a blob of a table whose one-column primary key the statement selects
// from the same table reference (by its alias); otherwise keyColumn -1.
// Reads the tables' keys in tra.
std::vector<ByKey> PlanBlobsByKey(Database& db, Transaction& tra, Firebird::IStatement* statement,
                                  Firebird::IMessageMetadata* output);

// The values read by key for one open of a dataset, each read once.
class BlobsByKey {
public:
    // rowsTra: the transaction the rows were read in; while it runs, values are
    // read in it (it sees its own changes), after it in one of their own that
    // ends when the event loop next turns (the reads of one paint or one
    // filter share it).
    BlobsByKey(Database* db, Transaction* rowsTra);
    ~BlobsByKey();

    // The value of column in physical row `row`, whose key is key; null when
    // the row is gone or the read failed (reported as every failure is).
    QVariant value(int column, int row, const ByKey& how, const QVariant& key);

private:
    Transaction* readingTransaction();

    Database* m_db;
    Transaction* m_rowsTra;
    std::unique_ptr<Transaction> m_own;
    std::unordered_map<int, std::unique_ptr<Query>> m_queries; // by column, per transaction used
    Transaction* m_queriesTra = nullptr;
    std::unordered_map<qint64, QVariant> m_read; // by row and column
    QObject m_endsOwn;                           // its zero timer commits m_own
};

} // namespace fb::detail
