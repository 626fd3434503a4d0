#pragma once

// The reads of the shared helpers on the main database.

#include <QString>
#include <QVariantList>
#include <functional>

namespace fb {
class Query;
} // namespace fb

// Runs a read with its values bound by position in a transaction of its own
// and hands its first row to takeRow. False when there is no main database,
// no row or the read failed (the reason goes to the log).
bool ToolsRead(const QString& sql, const QVariantList& values,
               const std::function<void(fb::Query&)>& takeRow);
