#pragma once

#include <QHash>
#include <QString>

namespace fb {
class Database;
}

// What the columns of one table hold, from the database's own catalogue: the
// characters of each text column and the greatest value of each whole-number
// column (SMALLINT, INTEGER). Column names are kept in lower case.
struct ColumnLimits {
    QHash<QString, int> textLength;
    QHash<QString, qint64> wholeMaximum;

    // The characters the column holds; 0 for a column that is no text.
    int text(const QString& column) const { return textLength.value(column.toLower(), 0); }
};

// Empty when the catalogue could not be read: the database itself then
// refuses what does not fit.
ColumnLimits ReadColumnLimits(fb::Database& db, const QString& table);
