/*
 * Shows a refused database write as a warning, either from an error with the caller's own lead
 * text or from a transaction result, which stays silent when ok.
 */
#include "forms/RefusedWrite.h"

#include "FbError.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"

using namespace Qt::Literals::StringLiterals;

namespace forms {

void ShowRefusedWrite(const QString& what, const fb::DbError& error)
{
    ShowMessage(MessageKind::Warning, what + u"<br>"_s + SaveFailureReason(error));
}

bool Refused(const TransactionRule::Result& result)
{
    if (result.ok()) return false;
    ShowMessage(MessageKind::Warning, SaveFailureText(*result.error));
    return true;
}

} // namespace forms
