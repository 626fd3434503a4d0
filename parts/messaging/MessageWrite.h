#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace fb {
class Query;
}

namespace messaging {

// One statement of a mini-mail or forum window in a transaction of its own
// on the main database; afterRun reads what the statement left in its query.
// False after telling the user why the database refused it.
bool WriteOrTell(const QString& sql, const QVariantList& values,
                 const std::function<void(fb::Query&)>& afterRun = {});

} // namespace messaging
