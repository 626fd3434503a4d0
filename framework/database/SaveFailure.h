#pragma once

#include <QString>

namespace fb {
class DbError;
}

// Why a save failed, in words a user can act on (mini-HTML): "Wpis nie został
// zapisany:" and the reason the database gave, named for the kinds of error a
// user can do something about, the database's own text otherwise.
QString SaveFailureText(const fb::DbError& error);
// The reason alone, for a window that words the failure itself.
QString SaveFailureReason(const fb::DbError& error);
// The same for a delete: "Wpis nie został usunięty:" and the reason.
QString DeleteFailureText(const fb::DbError& error);
