#include "FbPreparedStatements.h"

#include "FbClient.h"
#include "FbDatabase.h"

#include <QHash>
#include <QMutex>
#include <utility>
#include <vector>

using namespace Firebird;

namespace fb::detail {

namespace {

// A list's filters make a new text of its statement: only the latest few
// are kept, so that a long day of filtering holds no pile of statements (and
// their tables' locks) on the server.
constexpr size_t kKeptPerConnection = 16;

using Statements = std::vector<std::pair<QByteArray, IStatement*>>; // oldest first

struct Kept {
    QMutex mutex;
    QHash<const Database*, Statements> byConnection;
};

Kept& kept()
{
    static Kept k;
    return k;
}

} // namespace

IStatement* TakePrepared(Database& db, ITransaction* tra, const QByteArray& sql)
{
    IAttachment* att = db.attachment();
    {
        Kept& k = kept();
        const QMutexLocker lock(&k.mutex);
        if (const auto of = k.byConnection.find(&db); of != k.byConnection.end())
            for (auto statement = of->begin(); statement != of->end(); ++statement)
                if (statement->first == sql) {
                    IStatement* s = statement->second;
                    of->erase(statement);
                    return s;
                }
    }
    Status status;
    return att->prepare(&status, tra, unsigned(sql.size()), sql.constData(), unsigned(db.params().dialect),
                        IStatement::PREPARE_PREFETCH_METADATA);
}

void KeepPrepared(const Database& db, const QByteArray& sql, IStatement* statement)
{
    IStatement* oldest = nullptr;
    {
        Kept& k = kept();
        const QMutexLocker lock(&k.mutex);
        Statements& statements = k.byConnection[&db];
        statements.emplace_back(sql, statement);
        if (statements.size() > kKeptPerConnection) {
            oldest = statements.front().second;
            statements.erase(statements.begin());
        }
    }
    if (oldest) oldest->release();
}

void ReleasePrepared(const Database& db)
{
    Statements statements;
    {
        Kept& k = kept();
        const QMutexLocker lock(&k.mutex);
        statements = k.byConnection.take(&db);
    }
    for (const auto& [sql, statement] : statements)
        statement->release();
}

} // namespace fb::detail
