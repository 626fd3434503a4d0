/*
 * Reads a table's column definitions from the Firebird system tables and turns them into limits
 * for input. One join pairs each column with the definition behind it, and the loop sorts the rows
 * into the two hashes. A column that is neither text nor an unscaled SMALLINT or INTEGER gets no
 * entry.
 */
#include "database/ColumnLimits.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/uKVXL_FIB_rule.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// Catalogue codes of the whole-number types (RDB$FIELD_TYPE, scale 0).
constexpr int kSmallint = 7;
constexpr int kInteger = 8;

} // namespace

ColumnLimits ReadColumnLimits(fb::Database& db, const QString& table)
{
    fb::Transaction tr(&db);
    fb::Query q(&db, &tr);
    ColumnLimits limits;
    const Result result = Run(tr, Access::Read, OnError::RollBack, [&] {
        limits = {};
        q.setSql(u"select trim(rf.rdb$field_name), f.rdb$character_length, f.rdb$field_type, "
                 u"coalesce(f.rdb$field_scale, 0) from rdb$relation_fields rf "
                 u"join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                 u"where rf.rdb$relation_name = upper(:t)"_s);
        q.setParam(0, table);
        q.execute();
        for (; !q.eof(); q.next()) {
            const QString name = q.value(0).toString().toLower();
            if (!q.value(1).isNull()) limits.textLength.insert(name, q.value(1).toInt());
            // A scaled column keeps its number multiplied: NUMERIC(9,2) stores 12.34 as 1234 with
            // scale -2, so the plain integer maximum would not be its limit.
            if (q.value(3).toInt() != 0) continue;
            if (q.value(2).toInt() == kSmallint)
                limits.wholeMaximum.insert(name, std::numeric_limits<qint16>::max());
            else if (q.value(2).toInt() == kInteger)
                limits.wholeMaximum.insert(name, std::numeric_limits<qint32>::max());
        }
    });
    if (!result.ok()) return {};
    return limits;
}
