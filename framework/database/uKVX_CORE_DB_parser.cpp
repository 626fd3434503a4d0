/*
 * Turns two comma-separated column lists into the pieces of parameterised insert and update
 * statements, each parameter named after its column. Columns of the insert-only list go into the
 * insert pieces but not into the update piece.
 */
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"

namespace {

QStringList columnNames(const QString& list)
{
    QStringList names;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

// Trailing blanks and a final comma go; a lone character stays.
QString withoutTrailingComma(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    if (s.size() > 1 && s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

} // namespace

bool TKVX_SQL_Parser::make()
{
    // The names become part of the SQL text itself, so they are checked first; on a bad name the
    // four results are emptied, leaving nothing from an earlier call.
    if (!PlainNames(columnNames(field_list) + columnNames(field_list_only_insert))) {
        insert_list.clear();
        insert_list2.clear();
        insert_full.clear();
        update_list.clear();
        return false;
    }
    insert_list = QStringLiteral("(");
    insert_list2 = QStringLiteral("VALUES (");
    update_list = QStringLiteral("Set ");
    for (const QString& n : columnNames(field_list)) {
        insert_list += n + QLatin1Char(',');
        insert_list2 += QLatin1Char(':') + n + QLatin1Char(',');
        update_list += n + QStringLiteral("=:") + n + QLatin1Char(',');
    }
    for (const QString& n : columnNames(field_list_only_insert)) {
        insert_list += n + QLatin1Char(',');
        insert_list2 += QLatin1Char(':') + n + QLatin1Char(',');
    }
    // With "A, B" and insert-only "C", insert_full becomes "(A,B,C) VALUES (:A,:B,:C)" and
    // update_list "Set A=:A,B=:B".
    insert_list = withoutTrailingComma(insert_list) + QLatin1Char(')');
    insert_list2 = withoutTrailingComma(insert_list2) + QLatin1Char(')');
    insert_full = insert_list + QLatin1Char(' ') + insert_list2;
    update_list = withoutTrailingComma(update_list);
    return true;
}
