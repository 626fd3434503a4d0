#include "database/uKVXL_FIB_rule.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

namespace TransactionRule {

Result Run(fb::Transaction& t, Access access, OnError onError, const std::function<void()>& statement)
{
    for (int attempt = 1;; ++attempt) {
        try {
            t.rollback(); // ends a read an earlier operation left open
            t.start();
            statement();
            if (access == Access::Write) t.commit();
            return {};
        } catch (const fb::DbError& e) {
            const bool retry = access == Access::Read && attempt == 1 &&
                               e.kind() == fb::ErrorKind::LostConnection && t.database()->autoReconnect();
            if (retry) continue;
            if (onError == OnError::RollBack) t.rollback();
            if (onError == OnError::Raise) throw;
            return {e};
        }
    }
}

Result RunStatement(fb::Query& q, Access access, OnError onError, const QString& sql,
                    const QVariantList& values, const std::function<void()>& takeResult)
{
    return Run(*q.transaction(), access, onError, [&] {
        q.setSql(sql); // closes what the query still held
        for (qsizetype i = 0; i < values.size(); ++i)
            q.setParam(int(i), values[i]);
        q.execute();
        if (takeResult) takeResult();
    });
}

} // namespace TransactionRule
