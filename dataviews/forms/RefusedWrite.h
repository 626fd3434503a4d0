#pragma once

#include "database/uKVXL_FIB_rule.h"

#include <QString>

namespace fb {
class DbError;
}

// How a window tells that the database refused a write.
namespace forms {

// Tells the user that a write was refused and why; what stays written is
// said in `what` (mini-HTML).
void ShowRefusedWrite(const QString& what, const fb::DbError& error);

// A save the database refused is named to the user; true then, and the
// window stays open with what was typed.
bool Refused(const TransactionRule::Result& result);

} // namespace forms
