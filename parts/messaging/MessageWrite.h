#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace fb {
class Query;
}

namespace messaging {

// One statement of a window of the store (mini-mail, forum, purchase orders)
// in a transaction of its own on the main database; afterRun reads what the statement left in its query.
// False after telling the user why the database refused it.
bool WriteOrTell(const QString& sql, const QVariantList& values,
                 const std::function<void(fb::Query&)>& afterRun = {});

// As WriteOrTell, for a statement that only adds to a row others add to as
// well: while another workstation's change of the row is still open the
// statement is tried again for a moment, so that both changes stay.
bool AddToRowOrTell(const QString& sql, const QVariantList& values,
                    const std::function<void(fb::Query&)>& afterRun = {});

} // namespace messaging
