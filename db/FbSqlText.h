#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fb {

// A statement text with its ":name" parameters turned into the server's '?'
// markers. Names are matched without regard to case; a name used twice is one
// parameter that fills both places.
struct ParsedSql {
    QString text;             // what the server prepares
    QStringList names;        // distinct parameter names, in order of first use
    QList<int> markerToParam; // for each '?', the index into names
};

// Texts in quotes and comments are left alone.
ParsedSql ParseNamedParameters(const QString& sql);

} // namespace fb
