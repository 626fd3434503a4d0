#pragma once

#include <QString>

namespace register_list {

// A column of the row a list's key column finds in a small table by its id,
// as a left join gives it (null when the key is null or finds no row). The
// key is looked up only when it is not null: a left join looks up every key,
// and most of a list's rows leave such keys empty (each column is a lookup
// of its own, so this pays where the key is seldom set or the row gives one
// column). In expression the table's row is `L`.
inline QString LookupColumn(const QString& key, const QString& table, const QString& expression)
{
    return QStringLiteral("iif(%1 is null, null, (select %3 from %2 L where L.id = %1))")
        .arg(key, table, expression);
}

} // namespace register_list
