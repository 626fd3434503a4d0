#include "messaging/MessageWrite.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "record/uEV_EditorParts.h"

#include <QDeadlineTimer>
#include <QThread>
#include <memory>

using namespace TransactionRule;

namespace messaging {

namespace {

// Another workstation's comment is one short statement: its transaction ends
// within moments.
constexpr int kConflictWaitMs = 3000;
constexpr int kConflictPauseMs = 20;

Result write(const QString& sql, const QVariantList& values, const std::function<void(fb::Query&)>& afterRun)
{
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::Query> q;
    KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
    return RunStatement(*q, Access::Write, OnError::RollBack, sql, values, [&] {
        if (afterRun) afterRun(*q);
    });
}

bool conflict(const Result& r)
{
    return r.error && r.error->kind() == fb::ErrorKind::UpdateConflict;
}

} // namespace

bool WriteOrTell(const QString& sql, const QVariantList& values,
                 const std::function<void(fb::Query&)>& afterRun)
{
    return !EventEditorParts::Refused(write(sql, values, afterRun));
}

bool AddToRowOrTell(const QString& sql, const QVariantList& values,
                    const std::function<void(fb::Query&)>& afterRun)
{
    const QDeadlineTimer deadline(kConflictWaitMs);
    Result r = write(sql, values, afterRun);
    while (conflict(r) && !deadline.hasExpired()) {
        QThread::msleep(kConflictPauseMs);
        r = write(sql, values, afterRun);
    }
    return !EventEditorParts::Refused(r);
}

} // namespace messaging
