/*
 * Translates a small, forgiving HTML dialect into HTML for Qt's rich text. ToRichText() walks the
 * input once, giving the runs between tags to plainText() and each tag through parseTag() to
 * applyTag(); a tag that either of them refuses is shown as written. Both write into one Builder,
 * which keeps the output as lines and cells together with a stack of open elements, and finish()
 * joins these into the final string. ToPlainText() runs the same conversion and lets QTextDocument
 * drop the markup.
 */
#include "look/MiniHtml.h"

#include "util/ColorNames.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <optional>
#include <vector>

namespace MiniHtml {

namespace {

// A colour as the texts write it: a class-library name (clRed, clBtnFace), a
// $00BBGGRR value, #RRGGBB or a plain colour name.
std::optional<QColor> namedColor(const QString& name)
{
    const QString text = name.trimmed();
    // A name StringToColor() knows is settled here: if it resolves to an invalid colour, the plain
    // colour names are not tried.
    if (const auto value = StringToColor(text)) {
        const QColor c = ResolveColor(*value);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    if (QColor::isValidColorName(text)) return QColor::fromString(text);
    return std::nullopt;
}

struct Tag {
    bool closing = false;
    QString name;                  // lower case
    QString bareValue;             // <img "idx:1">, <ind="40">
    QHash<QString, QString> attrs; // lower-case names
};

// Takes the text between the angle brackets. For font color="clRed" size=10 the name is font and
// attrs holds color and size; a value without a key goes to bareValue. nullopt makes the caller
// show the tag as text.
std::optional<Tag> parseTag(const QString& inner)
{
    static const QRegularExpression head(QStringLiteral("^(/?)([A-Za-z]+)"));
    static const QRegularExpression attr(
        QStringLiteral("\\s*(?:([A-Za-z-]+)\\s*)?(?:=\\s*)?(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'=/]+))"));
    const auto m = head.match(inner);
    if (!m.hasMatch()) return std::nullopt;
    Tag tag;
    tag.closing = !m.captured(1).isEmpty();
    tag.name = m.captured(2).toLower();
    QString rest = inner.mid(m.capturedEnd());
    if (rest.trimmed() == QLatin1String("/")) rest.clear();
    // <ind="40">: the value belongs to the tag itself.
    if (rest.trimmed().startsWith(QLatin1Char('='))) rest = rest.trimmed().mid(1);
    qsizetype at = 0;
    while (at < rest.size()) {
        // Trailing blanks and the slash of a self-closing tag end the attributes. The pattern
        // matches neither, so without this test <img "idx:1"/> would be refused.
        if (rest.mid(at).trimmed().isEmpty() || rest.mid(at).trimmed() == QLatin1String("/")) break;
        // Anchored at the offset, so a stray character refuses the whole tag instead of being
        // skipped over.
        const auto a = attr.match(rest, at, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
        if (!a.hasMatch() || a.capturedLength() == 0) return std::nullopt;
        // A group that took no part is null, while a quoted empty value is only empty, so isNull()
        // tells them apart.
        const QString value = !a.captured(2).isNull()   ? a.captured(2)
                              : !a.captured(3).isNull() ? a.captured(3)
                                                        : a.captured(4);
        const QString key = a.captured(1).toLower();
        if (key.isEmpty()) {
            if (!tag.bareValue.isEmpty()) return std::nullopt; // two bare values make no tag
            tag.bareValue = value;
        } else {
            // A repeated attribute replaces the earlier one.
            tag.attrs.insert(key, value);
        }
        at = a.capturedEnd();
    }
    return tag;
}

// The position of the '>' closing the tag that opens at `from`, or -1.
qsizetype tagEnd(const QString& text, qsizetype from)
{
    // Holds the quote character while inside a quoted value, where '<' and '>' are ordinary text.
    // A quote left open runs to the end of the text and gives -1.
    QChar quote;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('<')) {
            return -1; // a new tag starts before this one closed
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return -1;
}

// One line of output: cells separated by the indent stops it holds.
struct Line {
    // One empty cell from the start: there is one more cell than stops, and current() has
    // somewhere to write.
    QStringList cells{QString()};
    QList<int> stops; // the x position (pixels) each cell after the first starts at
};

// Elements still open are closed at the end of each cell and reopened in the next. Every cell is
// thus balanced by itself, which finish() relies on when it wraps cells in <td>, and bold or
// colour carries on across line breaks and indents.
class Builder {
public:
    Converted result;

    void text(const QString& t) { current() += t; }

    void open(const QString& openTag, const QString& closeTag, const QString& kind)
    {
        current() += openTag;
        m_open.push_back({openTag, closeTag, kind});
    }
    // Closes the most recent open element of this kind (and those opened after it).
    bool close(const QString& kind)
    {
        for (auto i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            if (m_open[size_t(i)].kind != kind) continue;
            // Mends overlapping tags. In <b><i>x</b>y</i> the </b> writes </i></b> and then <i>
            // again, so y stays italic. Prepending keeps the reopened elements in their first
            // order.
            QList<Open> reopen;
            while (qsizetype(m_open.size()) > i) {
                current() += m_open.back().closeTag;
                if (qsizetype(m_open.size()) - 1 > i) reopen.prepend(m_open.back());
                m_open.pop_back();
            }
            for (const Open& o : reopen)
                open(o.openTag, o.closeTag, o.kind);
            return true;
        }
        // Nothing of this kind is open; applyTag() passes the false on and the stray closing tag
        // shows as text.
        return false;
    }
    void lineBreak()
    {
        closeAllInCell();
        m_lines.push_back(Line{});
        reopenInCell();
    }
    void indent(int x)
    {
        closeAllInCell();
        m_lines.back().cells << QString();
        m_lines.back().stops << x;
        reopenInCell();
    }
    QString finish()
    {
        // Writes the closing tags into the last cell but leaves m_open filled, so finish() is to
        // be called once only.
        closeAllInCell();
        QString html;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            const bool last = i + 1 == m_lines.size();
            // A line without stops is joined with <br>. One with stops becomes a table, a block
            // that ends its own line, so it gets no <br>.
            if (line.stops.isEmpty()) {
                html += line.cells.front();
                if (!last) html += QLatin1String("<br>");
                continue;
            }
            // Indent stops become columns of fixed width, so that values line up.
            html += QLatin1String("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
            int x = 0;
            for (qsizetype c = 0; c < line.cells.size(); ++c) {
                const bool lastCell = c + 1 == line.cells.size();
                // A column spans from x to the next stop: stops 40 and 100 give widths 40 and 60,
                // and the last cell has none. A stop that lies behind, such as 40 after 100, gives
                // 0 and thus a plain <td>, while x stays at 100.
                const int width = lastCell ? 0 : std::max(0, line.stops[c] - x);
                html += width > 0 ? QStringLiteral("<td width=\"%1\">").arg(width) : QStringLiteral("<td>");
                html += line.cells[c].isEmpty() && !lastCell ? QStringLiteral("&nbsp;") : line.cells[c];
                html += QLatin1String("</td>");
                if (!lastCell) x = std::max(x, line.stops[c]);
            }
            html += QLatin1String("</tr></table>");
        }
        return html;
    }

private:
    struct Open {
        QString openTag, closeTag, kind;
    };
    QString& current() { return m_lines.back().cells.back(); }
    void closeAllInCell()
    {
        // Innermost first, the reverse of the order in which reopenInCell() opens them.
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            current() += it->closeTag;
    }
    void reopenInCell()
    {
        for (const Open& o : m_open)
            current() += o.openTag;
    }

    std::vector<Line> m_lines{Line{}};
    std::vector<Open> m_open;
};

// Builds the <span> for a <font> tag; size="10" gives style="font-size:10pt". One bad colour or
// size clears ok, and the returned text must then not be used. Attributes not asked for here are
// ignored.
QString spanFor(const Tag& tag, bool& ok)
{
    QStringList style;
    ok = true;
    if (tag.attrs.contains(QStringLiteral("color"))) {
        const auto c = namedColor(tag.attrs.value(QStringLiteral("color")));
        if (!c)
            ok = false;
        else
            style << QStringLiteral("color:%1").arg(c->name());
    }
    if (tag.attrs.contains(QStringLiteral("bgcolor"))) {
        const auto c = namedColor(tag.attrs.value(QStringLiteral("bgcolor")));
        if (!c)
            ok = false;
        else
            style << QStringLiteral("background-color:%1").arg(c->name());
    }
    if (tag.attrs.contains(QStringLiteral("size"))) {
        bool number = false;
        const int size = tag.attrs.value(QStringLiteral("size")).toInt(&number);
        // The size is in points, 1 to 200, not HTML's scale of 1 to 7.
        if (!number || size <= 0 || size > 200)
            ok = false;
        else
            style << QStringLiteral("font-size:%1pt").arg(size);
    }
    if (tag.attrs.contains(QStringLiteral("face")))
        style << QStringLiteral("font-family:'%1'")
                     .arg(tag.attrs.value(QStringLiteral("face")).toHtmlEscaped());
    return QStringLiteral("<span style=\"%1\">").arg(style.join(QLatin1Char(';')));
}

void plainText(Builder& b, const QString& t)
{
    QString out;
    bool previousSpace = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one line break, a lone CR or LF as one each.
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
            b.text(out);
            out.clear();
            b.lineBreak();
            previousSpace = false;
            continue;
        }
        // Rich text folds a run of ordinary blanks into one, so three blanks become one blank and
        // two &nbsp;. The first stays ordinary, which still lets the line wrap there.
        if (c == QLatin1Char(' ')) {
            // Blanks count as written: the texts line things up with them.
            out += previousSpace ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            previousSpace = true;
            continue;
        }
        previousSpace = false;
        if (c == QLatin1Char('&')) {
            static const QRegularExpression entity(QStringLiteral("^&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z]+);"));
            // Looks at 12 characters at most, '&' and ';' included. A match is copied as it is, so
            // &lt; is not escaped twice; any other '&', as in "A & B", becomes &amp;.
            const auto m = entity.match(t.mid(i, 12));
            if (m.hasMatch()) {
                out += m.captured(0);
                // One less than the length, because the loop adds one itself.
                i += m.capturedLength() - 1;
            } else {
                out += QStringLiteral("&amp;");
            }
        } else if (c == QLatin1Char('<')) {
            out += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('"')) {
            out += QStringLiteral("&quot;");
        } else {
            out += c;
        }
    }
    b.text(out);
}

// Applies one tag; false when it is not one of the mini-HTML tags (it then
// shows as text).
bool applyTag(Builder& b, const Tag& tag)
{
    // The value is both the tag written and the kind used for closing, so </b> also closes a
    // <strong>.
    static const QHash<QString, QString> inlineTags = {
        {QStringLiteral("b"), QStringLiteral("b")},      {QStringLiteral("i"), QStringLiteral("i")},
        {QStringLiteral("u"), QStringLiteral("u")},      {QStringLiteral("s"), QStringLiteral("s")},
        {QStringLiteral("strong"), QStringLiteral("b")}, {QStringLiteral("em"), QStringLiteral("i")},
    };
    if (inlineTags.contains(tag.name)) {
        const QString q = inlineTags.value(tag.name);
        if (tag.closing) return b.close(q);
        b.open(QLatin1Char('<') + q + QLatin1Char('>'), QStringLiteral("</") + q + QLatin1Char('>'), q);
        return true;
    }
    // The closing flag is not looked at, so </br> breaks the line too.
    if (tag.name == QLatin1String("br")) {
        b.lineBreak();
        return true;
    }
    if (tag.name == QLatin1String("font")) {
        if (tag.closing) return b.close(QStringLiteral("font"));
        bool ok = false;
        const QString span = spanFor(tag, ok);
        if (!ok) return false;
        b.open(span, QStringLiteral("</span>"), QStringLiteral("font"));
        return true;
    }
    if (tag.name == QLatin1String("a")) {
        if (tag.closing) return b.close(QStringLiteral("a"));
        // The target may stand in href or directly after the tag name as a bare quoted value.
        const QString href = tag.attrs.value(QStringLiteral("href"), tag.bareValue);
        b.open(QStringLiteral("<a href=\"%1\">").arg(href.toHtmlEscaped()), QStringLiteral("</a>"),
               QStringLiteral("a"));
        return true;
    }
    if (tag.name == QLatin1String("ind") && !tag.closing) {
        bool ok = false;
        // Accepts both <ind x="40"> and <ind="40">. A missing or negative number leaves the tag as
        // text.
        const int x = tag.attrs.value(QStringLiteral("x"), tag.bareValue).toInt(&ok);
        if (!ok || x < 0) return false;
        b.indent(x);
        return true;
    }
    if (tag.name == QLatin1String("img") && !tag.closing) {
        const QString src = tag.attrs.value(QStringLiteral("src"), tag.bareValue);
        if (!src.startsWith(QLatin1String("idx:"), Qt::CaseInsensitive)) return false;
        bool ok = false;
        const int index = src.mid(4).toInt(&ok);
        if (!ok || index < 0) return false;
        // Nothing is loaded here: the index is noted beside the HTML, and the <img> written next
        // still names its picture as idx:n.
        b.result.imageIndexes << index;
        b.text(QStringLiteral("<img src=\"idx:%1\">").arg(index));
        return true;
    }
    return false;
}

} // namespace

// at is the first character not yet handled, and every branch that goes on moves it forward, so
// the loop ends on any input.
Converted ToRichText(const QString& miniHtml)
{
    Builder b;
    qsizetype at = 0;
    while (at < miniHtml.size()) {
        const qsizetype open = miniHtml.indexOf(QLatin1Char('<'), at);
        if (open < 0) {
            plainText(b, miniHtml.mid(at));
            break;
        }
        plainText(b, miniHtml.mid(at, open - at));
        const qsizetype end = tagEnd(miniHtml, open);
        if (end < 0) {
            // Only the '<' itself is shown, and the search goes on right after it. In "1 < 2
            // <b>x</b>" the first '<' meets another before any '>', yet the <b> still works.
            plainText(b, miniHtml.mid(open, 1));
            at = open + 1;
            continue;
        }
        const QString raw = miniHtml.mid(open, end - open + 1);
        const auto tag = parseTag(raw.mid(1, raw.size() - 2));
        // A refused tag goes through plainText() with its brackets, which become &lt; and &gt;.
        if (!tag || !applyTag(b, *tag)) plainText(b, raw);
        at = end + 1;
    }
    b.result.html = b.finish();
    return b.result;
}

QString Escape(const QString& plain)
{
    QString out = plain;
    // '&' goes first; otherwise the '&' of a fresh &lt; would be escaped again. plainText() lets
    // these entities through, so the text shows as given. Line breaks are not touched and still
    // break the line.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString ToPlainText(const QString& miniHtml)
{
    QTextDocument doc;
    // The document decodes the entities, and toPlainText() returns line breaks as '\n' and &nbsp;
    // as ordinary blanks.
    doc.setHtml(ToRichText(miniHtml).html);
    return doc.toPlainText();
}

} // namespace MiniHtml
