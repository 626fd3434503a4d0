/*
 * Formats numbers by patterns of '0' and '#' places with up to three sections split by ';'.
 * FormatFloat fetches the parsed pattern from a per-thread cache, picks the section by the sign of
 * the value, and render merges the rounded digits with the pattern's tokens. The separators are
 * read from FormatSettings while rendering, so cached patterns follow a change of them.
 * GroupedInteger stands apart and uses neither patterns nor settings.
 */
#include "util/uKVXL_numberformat.h"

#include "util/FormatSettings.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One piece of a section, kept in the order in which render writes it out.
struct Token {
    enum class Kind { Literal, IntDigit, FracDigit, DecimalPoint } kind;
    QChar placeholder; // '0' or '#'
    QString text;      // literal text
};

// A parsed section. "#,##0.00" has 4 integer places, at least 1 integer digit, 2 decimal places,
// both compulsory, and grouping on.
struct Pattern {
    std::vector<Token> tokens;
    int intPlaces = 0;
    int fracPlaces = 0;
    int minIntDigits = 0;  // places from the first integer '0' up to the point
    int minFracDigits = 0; // places up to the last decimal '0'
    bool grouping = false;
};

// Splits at ';' outside quotes. The quotes stay in the text because parsePattern needs them to
// recognise literals. The result holds at least one section, possibly empty.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

Pattern parsePattern(const QString& section)
{
    Pattern p;
    bool afterPoint = false;
    int firstIntZero = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = section.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the section.
            const qsizetype end = close < 0 ? section.size() : close;
            p.tokens.push_back({Token::Kind::Literal, {}, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                p.tokens.push_back({Token::Kind::FracDigit, c, {}});
                ++p.fracPlaces;
                if (c == QLatin1Char('0')) p.minFracDigits = p.fracPlaces;
            } else {
                if (c == QLatin1Char('0') && firstIntZero < 0) firstIntZero = p.intPlaces;
                p.tokens.push_back({Token::Kind::IntDigit, c, {}});
                ++p.intPlaces;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            p.tokens.push_back({Token::Kind::DecimalPoint, {}, {}});
        } else if (c == QLatin1Char(',')) {
            p.grouping = true;
        } else {
            // A second '.' ends up here too and is written as plain text.
            p.tokens.push_back({Token::Kind::Literal, {}, QString(c)});
        }
    }
    // Every place after the first '0' counts, even a '#': "0##" needs 3 digits and shows 5 as 005.
    p.minIntDigits = firstIntZero < 0 ? 0 : p.intPlaces - firstIntZero;
    return p;
}

// The magnitude rounded half away from zero to `decimals` places, as decimal
// digits. Works on the 15 significant digits a double holds, so 2.675 rounds to
// 2.68 as a user expects.
void roundToDigits(double magnitude, int decimals, QString& intDigits, QString& fracDigits)
{
    intDigits.clear();
    fracDigits = QString(decimals, QLatin1Char('0'));
    if (magnitude == 0.0) return;
    char sci[32]; // d.dddddddddddddde+XXX
    char* sciEnd = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14).ptr;
    char* ePos = std::find(sci, sciEnd, 'e');
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is left for it to read.
    std::from_chars(ePos + 1 + (ePos[1] == '+'), sciEnd, exponent);
    std::string mantissa(1, sci[0]);
    mantissa.append(sci + 2, ePos);

    // digit i of the mantissa stands at decimal position exponent - i
    const int keep = exponent + decimals + 1; // digits with position >= -decimals
    // Below zero, even the first digit lies past the place that decides the rounding, so the
    // result is zero. At exactly zero that digit decides: 0.007 at two decimals rounds up to 0.01.
    if (keep < 0) return;
    std::string digits = mantissa.substr(0, size_t(keep));
    digits.resize(size_t(keep), '0');
    // 2.675 at two decimals has exponent 0 and keep 3: "267" is kept and the next digit, 5, makes
    // it "268".
    const bool roundUp = size_t(keep) < mantissa.size() && mantissa[size_t(keep)] >= '5';
    int topPosition = exponent;
    if (roundUp) {
        // Carries through trailing nines. 9.99 at one decimal keeps "99", which becomes "00" and
        // then "100" with the top position one higher: 10.0.
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i >= 0)
            ++digits[size_t(i)];
        else {
            digits.insert(digits.begin(), '1');
            ++topPosition;
        }
    }
    const size_t intCount = size_t(std::clamp(topPosition + 1, 0, int(digits.size())));
    // find_first_not_of gives npos for an empty string; the minimum brings it back into range.
    const size_t firstSignificant = std::min(digits.find_first_not_of('0'), intCount);
    intDigits = QString::fromLatin1(digits.data() + firstSignificant, qsizetype(intCount - firstSignificant));
    // digits[i] stands at position topPosition - i, and position -1 is fracDigits[0]. Places
    // skipped in front, as in 0.05, keep the zeros they were filled with.
    for (size_t i = intCount; i < digits.size(); ++i)
        fracDigits[int(i) - topPosition - 1] = QLatin1Char(digits[i]);
}

QString render(const Pattern& p, double magnitude, bool negative)
{
    QString intDigits, fracDigits;
    roundToDigits(magnitude, p.fracPlaces, intDigits, fracDigits);
    const bool fractionIsZero =
        std::all_of(fracDigits.cbegin(), fracDigits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    if (intDigits.isEmpty() && fractionIsZero) negative = false; // rounded to zero: no "-0"
    if (intDigits.size() < p.minIntDigits)
        intDigits = QString(p.minIntDigits - intDigits.size(), QLatin1Char('0')) + intDigits;
    // Drops zeros only in the optional places: 1.5 under "0.0##" goes from "500" to "5".
    while (fracDigits.size() > p.minFracDigits && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    QString out;
    // The sign waits for the first digit or the decimal point, so leading literals come before it:
    // -5 under "EUR 0" gives "EUR -5".
    bool signWritten = !negative;
    auto writeSign = [&] {
        if (!signWritten) {
            out += QLatin1Char('-');
            signWritten = true;
        }
    };
    const int len = int(intDigits.size());
    auto writeDigit = [&](int index) {
        writeSign();
        out += intDigits.at(index);
        // Counted from the units digit, so 1234567 gets separators after the 1 and the 4.
        const int position = len - 1 - index;
        if (p.grouping && position > 0 && position % 3 == 0) out += FormatSettings.ThousandSeparator;
    };
    auto writeLeadingDigits = [&](int fromPosition) {
        for (int index = 0; index < len && len - 1 - index >= fromPosition; ++index)
            writeDigit(index);
    };

    int intPlace = 0;
    int fracPlace = 0;
    for (const Token& t : p.tokens) {
        switch (t.kind) {
        case Token::Kind::Literal:
            out += t.text;
            break;
        case Token::Kind::IntDigit: {
            // The first place also takes the surplus digits: 12345 under "000" writes 123 here,
            // then 4 and 5 at the next two places.
            const int position = p.intPlaces - 1 - intPlace;
            if (intPlace == 0)
                writeLeadingDigits(position); // digits beyond the pattern's places come first
            else if (position < len)
                writeDigit(len - 1 - position);
            ++intPlace;
            break;
        }
        case Token::Kind::DecimalPoint:
            // Without integer places the whole part still has to appear: 12.5 under ".00" gives
            // 12.50.
            if (p.intPlaces == 0) writeLeadingDigits(0);
            // With no decimals left the separator goes too: 3 under "0.##" is plain 3.
            if (!fracDigits.isEmpty()) {
                writeSign();
                out += FormatSettings.DecimalSeparator;
            }
            break;
        case Token::Kind::FracDigit:
            if (fracPlace < fracDigits.size()) out += fracDigits.at(fracPlace);
            ++fracPlace;
            break;
        }
    }
    return out;
}

// A pattern's sections: positive (also the fallback), negative, zero.
struct ParsedFormat {
    Pattern positive, negative, zero;
    // False for a missing or an empty section; such values then use the positive one.
    bool hasNegative = false, hasZero = false;
};

// Lists and reports format thousands of values with a handful of patterns:
// each pattern is parsed once per thread.
const ParsedFormat& parsedFormat(const QString& pattern)
{
    // Being per thread, the cache needs no lock. The returned reference holds only until the next
    // call on the same thread, which may clear or rehash the table.
    thread_local QHash<QString, ParsedFormat> cache;
    if (const auto it = cache.constFind(pattern); it != cache.constEnd()) return *it;
    if (cache.size() >= 256) cache.clear(); // patterns typed into settings must not grow it forever
    const QStringList sections = splitSections(pattern);
    ParsedFormat f;
    f.positive = parsePattern(sections.value(0));
    f.hasNegative = !sections.value(1).isEmpty();
    if (f.hasNegative) f.negative = parsePattern(sections.value(1));
    f.hasZero = !sections.value(2).isEmpty();
    if (f.hasZero) f.zero = parsePattern(sections.value(2));
    return *cache.insert(pattern, std::move(f));
}

} // namespace

QString FormatFloat(const QString& pattern, double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const ParsedFormat& f = parsedFormat(pattern);
    // Tests the value before rounding: 0.001 under "0.00;;none" still uses the positive section
    // and gives 0.00.
    if (value == 0.0 && f.hasZero) return render(f.zero, 0.0, false);
    // the negative section carries its own marks
    if (value < 0 && f.hasNegative) return render(f.negative, -value, false);
    return render(f.positive, std::fabs(value), value < 0);
}

QString GroupedInteger(qint64 value)
{
    // Working on the text avoids negating the value, which would overflow for the smallest 64-bit
    // integer.
    const QString digits = QString::number(value);
    const qsizetype start = value < 0 ? 1 : 0;
    QString out = digits.left(start);
    for (qsizetype i = start; i < digits.size(); ++i) {
        // A space goes in wherever the digits left are a multiple of three: -1234567 gives "-1 234
        // 567", with none right after the sign.
        if (i > start && (digits.size() - i) % 3 == 0) out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}
