#include "FbPreparedStatements.h"

#include "FbClient.h"
#include "FbDatabase.h"

#include <QHash>
#include <QMultiHash>
#include <QMutex>

using namespace Firebird;

namespace fb::detail {

namespace {

struct Kept {
    QMutex mutex;
    QHash<const Database*, QMultiHash<QByteArray, IStatement*>> byConnection;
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
            if (const auto statement = of->find(sql); statement != of->end()) {
                IStatement* s = statement.value();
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
    Kept& k = kept();
    const QMutexLocker lock(&k.mutex);
    k.byConnection[&db].insert(sql, statement);
}

void ReleasePrepared(const Database& db)
{
    QMultiHash<QByteArray, IStatement*> statements;
    {
        Kept& k = kept();
        const QMutexLocker lock(&k.mutex);
        statements = k.byConnection.take(&db);
    }
    for (IStatement* statement : std::as_const(statements))
        statement->release();
}

} // namespace fb::detail
