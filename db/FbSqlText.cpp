/*
 * Rewrites named parameters as question marks and keeps the values to send for them.
 * ParseNamedParameters scans the text once, copying quoted texts and comments unchanged, and
 * records which name each marker stands for. StatementText holds that result with one value per
 * distinct name; setSql must come first, since it sizes the values, and markerValues then spreads
 * them over the markers.
 */
#include "FbSqlText.h"

#include "FbError.h"

namespace fb {

namespace {

bool isNameStart(QChar c)
{
    // A digit cannot start a name, so :1 stays in the text as it is.
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

ParsedSql ParseNamedParameters(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out.text += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            while (end < n) {
                if (sql.at(end) == c) {
                    if (end + 1 < n && sql.at(end + 1) == c) { // a doubled quote stays inside
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Without a closing quote end is already n, and the min keeps the copy within the
            // text.
            copyUntil(std::min(end + 1, n));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype end = i + 2;
            while (end < n && isNamePart(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            qsizetype index = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) index = k;
            if (index < 0) {
                index = out.names.size();
                out.names << name;
            }
            // For a = :x or b = :X and c = :y the names are x and y, and the markers map to 0, 0,
            // 1.
            out.markerToParam << int(index);
            out.text += QLatin1Char('?');
            i = end;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

void StatementText::setSql(const QString& sql, bool paramCheck)
{
    m_parsed = paramCheck ? ParseNamedParameters(sql) : ParsedSql{sql, {}, {}};
    // Values of the previous statement are dropped; a parameter not set afterwards is passed on as
    // an invalid QVariant.
    m_values.assign(size_t(m_parsed.names.size()), QVariant());
}

void StatementText::setParam(int index, const QVariant& value)
{
    // The index counts from 0, the number in the message from 1.
    if (index < 0 || index >= int(m_values.size()))
        throw DbError(ErrorKind::Other, QStringLiteral("Brak parametru numer %1 w zapytaniu").arg(index + 1));
    m_values[size_t(index)] = value;
}

void StatementText::setParam(const QString& name, const QVariant& value)
{
    for (qsizetype i = 0; i < m_parsed.names.size(); ++i)
        if (m_parsed.names[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_values[size_t(i)] = value;
            return;
        }
    throw DbError(ErrorKind::Other, QStringLiteral("Brak parametru %1 w zapytaniu").arg(name));
}

std::vector<QVariant> StatementText::markerValues() const
{
    std::vector<QVariant> values;
    values.reserve(size_t(m_parsed.markerToParam.size()));
    for (const int p : m_parsed.markerToParam)
        values.push_back(m_values[size_t(p)]);
    return values;
}

} // namespace fb
