/*
 * Trims, splits, searches and rebuilds text, handing back new values rather than changing its
 * input, except that the sorting method works on the caller's list in place. Trimming is the base
 * step: taking the first word, dropping a last character and formatting a number go through the
 * two one-sided trimmers, which know only the plain space. The character tests share small
 * file-local predicates, applied to whole texts by allChars. CommaText and FromCommaText are a
 * pair, so their quoting and blank rules must change together.
 */
#include "util/uKVXL_str.h"

#include "FbDataSet.h"
#include "util/uKVXL_numberformat.h"

#include <algorithm>

namespace {

constexpr QChar kSpace(u' ');

// An empty text fails: all_of alone would accept it, and "" would then pass as a number.
bool allChars(const QString& s, bool (*test)(QChar))
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), test);
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHex(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool isDigitOrSeparator(QChar c)
{
    return isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

// Leading spaces go first, otherwise "  ab cd" would give an empty word instead of "ab". Only a
// space ends the word, so a tab or a comma stays in it.
QString TmyStr::FirstWord(const QString& s) const
{
    const QString t = BezSpacjiZLewej(s);
    const qsizetype sp = t.indexOf(kSpace);
    return sp < 0 ? t : t.left(sp);
}

QString TmyStr::iff(bool state, const QString& str_false, const QString& str_true) const
{
    return state ? str_true : str_false;
}

// Counts the starts of words, so a run of separators counts once: "a,  b" with ds ',' gives 2, and
// a text of separators alone gives 0.
int TmyStr::WordInString(const QString& s, QChar ds) const
{
    int words = 0;
    bool inWord = false;
    for (const QChar c : s) {
        const bool separator = c == kSpace || c == ds;
        if (!separator && !inWord) ++words;
        inWord = !separator;
    }
    return words;
}

bool TmyStr::IsCharInString(QChar c, const QString& S) const
{
    return S.contains(c);
}

int TmyStr::CountCharInStr(QChar c, const QString& S) const
{
    return int(S.count(c));
}

// Trailing spaces go even when nothing else does. At most one znak is then dropped, and never the
// sole character left: "a,b, " with "," gives "a,b", while "," stays.
QString TmyStr::WywalOstatniZnak(const QString& s, const QString& znak) const
{
    const QString t = BezSpacjiZPrawej(s);
    if (t.size() > 1 && znak.size() == 1 && t.back() == znak.front()) return t.left(t.size() - 1);
    return t;
}

QStringList TmyStr::SplitLines(const QString& s)
{
    QString normalised = s;
    // The pair must go before the lone '\r', or "a\r\nb" would split into three lines with an
    // empty one in the middle.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A closing line break ends the last line and starts no new one: "a\n" is one line, "a\n\n"
    // two, and an empty text none.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString TmyStr::StoHTML(const QString& s, const QString& px) const
{
    QString out;
    for (const QString& line : SplitLines(s))
        out += px + line + QLatin1String("<br>");
    return out;
}

void TmyStr::SL_copylines(const QStringList& ssource, QStringList& sdest, int acount) const
{
    // A negative acount gives an empty list, one past the end the whole list.
    sdest = ssource.mid(0, std::clamp<qsizetype>(acount, 0, ssource.size()));
}

void TmyStr::SL_Sort_RemoveDuplicate(QStringList& sl) const
{
    // A stable sort keeps lines that compare equal in their input order, so of "Abc" and "abc" the
    // one that came first survives below.
    std::stable_sort(sl.begin(), sl.end(), [](const QString& a, const QString& b) {
        return fb::TextCollator().compare(a.toLower(), b.toLower()) < 0;
    });
    QStringList unique;
    // Looks only at the last line kept, and so relies on the sort having put equal lines side by
    // side.
    for (const QString& line : sl)
        if (unique.isEmpty() || unique.last().compare(line, Qt::CaseInsensitive) != 0) unique << line;
    sl = unique;
}

QString TmyStr::WywalOgonki(const QString& s) const
{
    // Seven letters, in this order; ł, Ł, ń and Ń have always passed unchanged.
    static const char16_t table[][2] = {
        {u'ą', u'a'}, {u'Ą', u'A'}, {u'ę', u'e'}, {u'Ę', u'E'}, {u'ś', u's'}, {u'Ś', u'S'}, {u'ć', u'c'},
        {u'Ć', u'C'}, {u'ó', u'o'}, {u'Ó', u'O'}, {u'ż', u'z'}, {u'Ż', u'Z'}, {u'ź', u'z'}, {u'Ź', u'Z'},
    };
    QString out = s;
    for (const auto& pair : table)
        out.replace(QChar(pair[0]), QChar(pair[1]));
    return out;
}

QString TmyStr::MyFormatFloat(const QString& aFormat, double aValue) const
{
    return BezSpacjiZLewej(FormatFloat(aFormat, aValue));
}

QString TmyStr::MyStringReplace(const QString& str, const QString& old, const QString& replacement) const
{
    // An empty search text would match between all characters.
    if (old.isEmpty()) return str;
    QString out = str;
    return out.replace(old, replacement, Qt::CaseInsensitive);
}

QString TmyStr::DeleteSubStringInString(const QString& substring, const QString& InputString) const
{
    // An empty substring is found at 0 forever, so the loop below would not end.
    if (substring.isEmpty()) return InputString;
    QString out = InputString;
    // Searches from the start after each removal, so a match formed by the removal goes too:
    // "aabb" without "ab" ends empty.
    for (qsizetype at = out.indexOf(substring); at >= 0; at = out.indexOf(substring))
        out.remove(at, substring.size());
    return out;
}

QString TmyStr::DeleteLineBreaks(const QString& S) const
{
    QString out = S;
    // Each character is replaced on its own, so "\r\n" leaves two spaces.
    out.replace(QLatin1Char('\r'), kSpace);
    out.replace(QLatin1Char('\n'), kSpace);
    return out;
}

// N counts from 1, and anything lower is taken as 1: N = 3 on "abcdef" gives "cdef".
QByteArray TmyStr::StrRestOf(const QByteArray& S, int N) const
{
    return S.mid(std::max(N, 1) - 1);
}

QByteArray TmyStr::StrLeft(const QByteArray& S, int Count) const
{
    return S.left(std::max(Count, 0));
}

// Cuts at the first match: "=" in "k=v=w" gives "v=w". Without a match the result is empty,
// whereas StrBefore then returns all of S.
QByteArray TmyStr::StrAfter(const QByteArray& SubStr, const QByteArray& S) const
{
    const qsizetype at = S.indexOf(SubStr);
    return at < 0 ? QByteArray() : S.mid(at + SubStr.size());
}

QByteArray TmyStr::StrBefore(const QByteArray& SubStr, const QByteArray& S) const
{
    const qsizetype at = S.indexOf(SubStr);
    return at < 0 ? S : S.left(at);
}

QString TmyStr::stringof(const QString& s, int c) const
{
    return c > 0 ? s.repeated(c) : QString();
}

// Pads on the right up to c characters; a longer text is not cut.
QString TmyStr::stringofAddSp(const QString& s, int c) const
{
    return s.size() >= c ? s : s + QString(c - s.size(), kSpace);
}

bool TmyStr::CharIsHex(QChar C) const
{
    return isHex(C);
}

bool TmyStr::StrIsHex(const QString& S) const
{
    return allChars(S, isHex);
}

// True for the decimal digits 0 to 9, not for letters.
bool TmyStr::CharIsAlpha(QChar C) const
{
    return isDigit(C);
}

bool TmyStr::StrIsAlpha(const QString& S) const
{
    return allChars(S, isDigit);
}

// Checks the characters, not the form of a number: "1.2.3" passes, "-1" does not.
bool TmyStr::StrIsRealAlpha(const QString& S) const
{
    return allChars(S, isDigitOrSeparator);
}

QString TmyStr::BezSpacji(const QString& InputString) const
{
    QString out = InputString;
    return out.remove(kSpace);
}

QString TmyStr::BezSpacjiZPrawej(const QString& InputString) const
{
    qsizetype end = InputString.size();
    while (end > 0 && InputString.at(end - 1) == kSpace)
        --end;
    return InputString.left(end);
}

QString TmyStr::BezSpacjiZLewej(const QString& InputString) const
{
    qsizetype start = 0;
    while (start < InputString.size() && InputString.at(start) == kSpace)
        ++start;
    return InputString.mid(start);
}

QString TmyStr::CommaText(const QStringList& items)
{
    // A single empty item needs the quotes, since an empty text reads back as no items at all.
    if (items.size() == 1 && items.front().isEmpty()) return QStringLiteral("\"\"");
    // Quotes whatever FromCommaText would take as a break: a comma, a quote, or any character up
    // to the space, tabs and line breaks included. The item a "b" becomes "a ""b""".
    const auto needsQuotes = [](const QString& item) {
        return std::any_of(item.cbegin(), item.cend(),
                           [](QChar c) { return c.unicode() <= kSpace.unicode() || c == u',' || c == u'"'; });
    };
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        if (needsQuotes(item)) {
            QString quoted = item;
            parts << u'"' + quoted.replace(u'"', QStringLiteral("\"\"")) + u'"';
        } else {
            parts << item;
        }
    }
    return parts.join(u',');
}

QStringList TmyStr::FromCommaText(const QString& text)
{
    const auto blank = [&](qsizetype i) { return i < text.size() && text[i].unicode() <= kSpace.unicode(); };
    QStringList items;
    qsizetype i = 0;
    while (blank(i))
        ++i;
    while (i < text.size()) {
        QString item;
        if (text[i] == u'"') {
            // Quoted: a doubled quote stands for one; a missing closing quote takes the rest.
            for (++i; i < text.size(); ++i) {
                if (text[i] != u'"') {
                    item += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                    item += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            const qsizetype start = i;
            while (i < text.size() && !blank(i) && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        // Blanks part items just as a comma does, so "a b" and "a , b" both give two.
        while (blank(i))
            ++i;
        if (i < text.size() && text[i] == u',') {
            // A comma at the very end stands for one more, empty item, which the outer loop would
            // stop short of: "a," gives "a" and "".
            if (i + 1 == text.size()) items << QString();
            do
                ++i;
            while (blank(i));
        }
    }
    return items;
}
