/*
 * Runs one SQL statement in a transaction made for it and turns the outcome into a yes or no for
 * the calling window. Both public functions go through write and differ in how it deals with a row
 * that another transaction holds; forms::Refused takes the Result, and its answer is inverted for
 * the caller.
 */
#include "messaging/MessageWrite.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "forms/RefusedWrite.h"

#include <memory>

using namespace TransactionRule;

namespace messaging {

namespace {

// waitOutBusyRow: an append to a row another workstation is appending to
// runs again once that short write has ended, instead of being refused.
Result write(const QString& sql, const QVariantList& values, const std::function<void(fb::Query&)>& afterRun,
             bool waitOutBusyRow)
{
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::Query> q;
    KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
    // The SQL and its values are set anew on every call, so the statement can be run again after a
    // busy row. afterRun belongs to the same step and may run again too, so it should assign what
    // it reads rather than add it up.
    const auto statement = [&] {
        q->setSql(sql);
        // Values bind by position, so the list must follow the order in which the SQL names its
        // parameters.
        for (qsizetype i = 0; i < values.size(); ++i)
            q->setParam(int(i), values[i]);
        q->execute();
        if (afterRun) afterRun(*q);
    };
    return waitOutBusyRow ? RunWaitingOutBusyRows(*tr, statement)
                          : Run(*tr, Access::Write, OnError::RollBack, statement);
}

} // namespace

bool WriteOrTell(const QString& sql, const QVariantList& values,
                 const std::function<void(fb::Query&)>& afterRun)
{
    return !forms::Refused(write(sql, values, afterRun, false));
}

bool AddToRowOrTell(const QString& sql, const QVariantList& values,
                    const std::function<void(fb::Query&)>& afterRun)
{
    return !forms::Refused(write(sql, values, afterRun, true));
}

} // namespace messaging
