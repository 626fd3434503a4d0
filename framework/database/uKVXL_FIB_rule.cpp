/*
 * Runs statements in the transaction of the query it is given and turns an fb::DbError into a
 * rollback, a result or a rethrow. ReadFirst goes through RunStatement, which goes through Run;
 * RunWaitingOutBusyRows repeats whole Run calls. The name checks stand apart, so code that puts
 * names into SQL text has to call them first.
 */
#include "database/uKVXL_FIB_rule.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace TransactionRule {

Result Run(fb::Transaction& t, Access access, OnError onError, const std::function<void()>& statement)
{
    for (int attempt = 1;; ++attempt) {
        try {
            // Inside the try, so a failing rollback or start is handled like a failing statement.
            // On a retry it also ends the broken first attempt.
            t.rollback(); // ends a read an earlier operation left open
            t.start();
            statement();
            if (access == Access::Write) t.commit();
            return {};
        } catch (const fb::DbError& e) {
            // The attempt == 1 test bounds the loop: a second lost connection falls through to
            // onError. As the statement may run twice, it must overwrite its results, not add to
            // them.
            const bool retry = access == Access::Read && attempt == 1 &&
                               e.kind() == fb::ErrorKind::LostConnection && t.database()->autoReconnect();
            if (retry) continue;
            if (onError == OnError::RollBack) t.rollback();
            if (onError == OnError::Raise) throw;
            return {e};
        }
    }
}

Result RunWaitingOutBusyRows(fb::Transaction& t, const std::function<void()>& statement)
{
    const QDeadlineTimer deadline(2000);
    for (;;) {
        Result r = Run(t, Access::Write, OnError::RollBack, statement);
        const bool busy = r.error && (r.error->kind() == fb::ErrorKind::Deadlock ||
                                      r.error->kind() == fb::ErrorKind::UpdateConflict);
        // Tested after a run, so the statement runs at least once, and a run begun just before the
        // deadline still finishes.
        if (!busy || deadline.hasExpired()) return r;
        QThread::msleep(50);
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

std::optional<QVariant> ReadFirst(fb::Query& q, const QString& sql, const QVariantList& values, int column,
                                  OnError onError)
{
    std::optional<QVariant> v;
    const Result r = RunStatement(q, Access::Read, onError, sql, values, [&] {
        if (!q.eof()) v = q.value(column);
    });
    // Drops a value taken before the read failed.
    return r.ok() ? v : std::nullopt;
}

} // namespace TransactionRule

bool IsPlainIdentifier(const QString& name)
{
    if (name.isEmpty()) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool first = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool later = (c >= u'0' && c <= u'9') || c == u'$';
        // "A1$" passes; "1A" fails because a digit needs i > 0. Accented letters fail everywhere.
        if (!first && !(i > 0 && later)) return false;
    }
    return true;
}

bool PlainNames(const QStringList& names)
{
    return std::all_of(names.begin(), names.end(), IsPlainIdentifier);
}

void RequirePlainNames(const QStringList& names)
{
    for (const QString& name : names)
        if (!IsPlainIdentifier(name))
            throw fb::DbError(fb::ErrorKind::Other,
                              QStringLiteral("Niedozwolona nazwa w zapytaniu: %1").arg(name));
}
