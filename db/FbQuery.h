#pragma once

#include "FbError.h"
#include "FbFields.h"
#include "FbSqlText.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace fb {

class Database;
class Transaction;
namespace detail {
struct MessageField;
}

// One statement on one transaction: any SQL, with ":name" parameters. A SELECT
// is read one row at a time; every other statement runs once (its RETURNING
// or procedure output, if any, becomes the current row).
class Query {
public:
    Query(Database* db, Transaction* tra);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Database* database() const { return m_db; }
    Transaction* transaction() const { return m_tra; }

    // Replaces the statement (closing the current one) and forgets the values.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    // Off for scripts whose ":name" belong to the procedure language.
    void setParamCheck(bool on) { m_paramCheck = on; }
    bool paramCheck() const { return m_paramCheck; }

    int paramCount() const { return int(m_text.parsed().names.size()); }
    const QStringList& paramNames() const { return m_text.parsed().names; }
    // By position among the distinct names, or by name (letter case ignored).
    void setParam(int index, const QVariant& value);
    void setParam(const QString& name, const QVariant& value);

    // Runs the statement in the transaction, which must be active. Throws DbError.
    void execute();
    void close();
    bool isOpen() const;

    // The current row of a SELECT (or the statement's output row).
    bool eof() const { return m_eof; }
    void next(); // throws DbError
    quint64 rowsAffected() const { return m_rowsAffected; }

    int fieldCount() const;
    const FieldDef& fieldDef(int index) const;
    int fieldIndex(const QString& name) const; // -1 when absent
    QVariant value(int index) const;           // null: an invalid QVariant
    QVariant value(const QString& name) const;
    bool isNull(int index) const { return !value(index).isValid(); }
    // The current row's values by column (null: an invalid QVariant), to keep past next().
    const std::vector<QVariant>& row() const { return m_row; }

private:
    struct Handles;
    void prepare();
    void fetch();
    DbError fail(const DbError& error);

    Database* m_db;
    Transaction* m_tra;
    QString m_sql;
    StatementText m_text;
    bool m_paramCheck = true;
    std::unique_ptr<Handles> m_h;
    std::vector<detail::MessageField> m_fields;
    std::vector<QVariant> m_row;
    bool m_eof = true;
    quint64 m_rowsAffected = 0;
};

} // namespace fb
