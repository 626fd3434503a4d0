#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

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

// A statement's text with the values of its parameters, set by position among
// the distinct names or by name (letter case ignored).
class StatementText {
public:
    // Without paramCheck the text goes to the server as it is (":name" then
    // belongs to the procedure language).
    void setSql(const QString& sql, bool paramCheck = true);
    const ParsedSql& parsed() const { return m_parsed; }
    void setParam(int index, const QVariant& value); // throws DbError for no such parameter
    void setParam(const QString& name, const QVariant& value);
    // The values in the order of the server's '?' markers.
    std::vector<QVariant> markerValues() const;

private:
    ParsedSql m_parsed;
    std::vector<QVariant> m_values;
};

} // namespace fb
