#include "messaging/MessageWrite.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "record/uEV_EditorParts.h"

#include <memory>

using namespace TransactionRule;

namespace messaging {

bool WriteOrTell(const QString& sql, const QVariantList& values,
                 const std::function<void(fb::Query&)>& afterRun)
{
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::Query> q;
    KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
    const Result r = RunStatement(*q, Access::Write, OnError::RollBack, sql, values, [&] {
        if (afterRun) afterRun(*q);
    });
    return !EventEditorParts::Refused(r);
}

} // namespace messaging
