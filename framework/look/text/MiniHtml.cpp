#include "look/text/MiniHtml.h"

#include "look/text/RichTextWriter.h"
#include "util/ColorNames.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <optional>
#include <utility>

namespace MiniHtml {

namespace {

// A colour as the texts write it: a class-library name (clRed, clBtnFace), a
// $00BBGGRR value, #RRGGBB or a plain colour name.
std::optional<QColor> namedColor(const QString& name)
{
    const QString text = name.trimmed();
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

// Whether only blanks, with at most one "/" among them, are left from `at`.
bool tagRestIsEmpty(const QString& rest, qsizetype at)
{
    bool slash = false;
    for (; at < rest.size(); ++at) {
        const QChar c = rest.at(at);
        if (c == QLatin1Char('/') && !slash)
            slash = true;
        else if (!c.isSpace())
            return false;
    }
    return true;
}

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
    // One pass over the attributes: a match of its own per attribute would check
    // the whole text again each time.
    auto attrs = attr.globalMatch(rest, 0, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
    qsizetype at = 0;
    while (!tagRestIsEmpty(rest, at)) {
        if (!attrs.hasNext()) return std::nullopt;
        const auto a = attrs.next();
        if (a.capturedStart() != at || a.capturedLength() == 0) return std::nullopt;
        const QString value = !a.captured(2).isNull()   ? a.captured(2)
                              : !a.captured(3).isNull() ? a.captured(3)
                                                        : a.captured(4);
        const QString key = a.captured(1).toLower();
        if (key.isEmpty()) {
            if (!tag.bareValue.isEmpty()) return std::nullopt; // two bare values make no tag
            tag.bareValue = value;
        } else {
            tag.attrs.insert(key, value);
        }
        at = a.capturedEnd();
    }
    return tag;
}

// The position of the '>' closing the tag that opens at `from`, or -1.
qsizetype tagEnd(const QString& text, qsizetype from)
{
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

// Font names are short; a longer "face" is no font and would only swell the
// output, where every line of a table repeats it.
constexpr qsizetype MaxFaceLength = 64;

std::optional<RichTextWriter::Font> fontFor(const Tag& tag)
{
    RichTextWriter::Font font;
    const auto colour = [&tag](const QString& attr, QString& out) {
        // An empty colour names none: the text keeps the colour it has.
        if (tag.attrs.value(attr).trimmed().isEmpty()) return true;
        const auto c = namedColor(tag.attrs.value(attr));
        if (c) out = c->name();
        return c.has_value();
    };
    if (!colour(QStringLiteral("color"), font.color) || !colour(QStringLiteral("bgcolor"), font.background))
        return std::nullopt;
    if (tag.attrs.contains(QStringLiteral("size"))) {
        bool number = false;
        const int size = tag.attrs.value(QStringLiteral("size")).toInt(&number);
        if (!number || size <= 0 || size > 200) return std::nullopt;
        font.pointSize = QString::number(size);
    }
    if (tag.attrs.contains(QStringLiteral("face"))) {
        const QString face = tag.attrs.value(QStringLiteral("face"));
        if (face.size() > MaxFaceLength) return std::nullopt;
        font.family = face.toHtmlEscaped();
    }
    return font;
}

// The length of the entity that starts at i, or 0 when none does. A numeric one
// must name a character: not NUL, no half of a surrogate pair, nothing past
// U+10FFFF.
qsizetype entityLength(const QString& t, qsizetype i)
{
    static const QRegularExpression entity(
        QStringLiteral("^&(?:#([0-9]{1,9})|#x([0-9A-Fa-f]{1,8})|[A-Za-z]+);"));
    const auto m = entity.match(t.mid(i, 12));
    if (!m.hasMatch()) return 0;
    const bool decimal = !m.captured(1).isEmpty();
    if (!decimal && m.captured(2).isEmpty()) return m.capturedLength();
    const uint code = decimal ? m.captured(1).toUInt(nullptr, 10) : m.captured(2).toUInt(nullptr, 16);
    const bool character = code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code);
    return character ? m.capturedLength() : 0;
}

void plainText(RichTextWriter& w, const QString& t)
{
    QString out;
    bool previousSpace = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
            w.text(std::exchange(out, QString()));
            w.lineBreak();
            previousSpace = false;
            continue;
        }
        if (c == QLatin1Char(' ')) {
            // Blanks count as written: the texts line things up with them.
            out += previousSpace ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            previousSpace = true;
            continue;
        }
        previousSpace = false;
        if (c == QLatin1Char('&')) {
            if (const qsizetype length = entityLength(t, i)) {
                out += QStringView(t).mid(i, length);
                i += length - 1;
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
    w.text(out);
}

// Applies one tag; false when it is not one of the mini-HTML tags (it then
// shows as text).
bool applyTag(RichTextWriter& w, QList<int>& images, const Tag& tag)
{
    static const QHash<QString, RichTextWriter::Flag> flags = {
        {QStringLiteral("b"), RichTextWriter::Bold},      {QStringLiteral("i"), RichTextWriter::Italic},
        {QStringLiteral("u"), RichTextWriter::Underline}, {QStringLiteral("s"), RichTextWriter::Strike},
        {QStringLiteral("strong"), RichTextWriter::Bold}, {QStringLiteral("em"), RichTextWriter::Italic},
    };
    if (const auto flag = flags.constFind(tag.name); flag != flags.cend()) {
        if (tag.closing)
            w.closeFlag(*flag);
        else
            w.openFlag(*flag);
        return true;
    }
    if (tag.name == QLatin1String("br")) {
        w.lineBreak();
        return true;
    }
    if (tag.name == QLatin1String("font")) {
        if (tag.closing) {
            w.closeFont();
            return true;
        }
        const auto font = fontFor(tag);
        if (font) w.openFont(*font);
        return font.has_value();
    }
    if (tag.name == QLatin1String("a")) {
        if (tag.closing) {
            w.closeLink();
            return true;
        }
        w.openLink(tag.attrs.value(QStringLiteral("href"), tag.bareValue));
        return true;
    }
    if (tag.name == QLatin1String("ind") && !tag.closing) {
        bool ok = false;
        const int x = tag.attrs.value(QStringLiteral("x"), tag.bareValue).toInt(&ok);
        if (!ok || x < 0) return false;
        w.indent(x);
        return true;
    }
    if (tag.name == QLatin1String("img") && !tag.closing) {
        const QString src = tag.attrs.value(QStringLiteral("src"), tag.bareValue);
        if (!src.startsWith(QLatin1String("idx:"), Qt::CaseInsensitive)) return false;
        bool ok = false;
        const int index = src.mid(4).toInt(&ok);
        if (!ok || index < 0) return false;
        images << index;
        w.text(QStringLiteral("<img src=\"idx:%1\">").arg(index));
        return true;
    }
    return false;
}

} // namespace

Converted ToRichText(const QString& miniHtml)
{
    RichTextWriter w;
    Converted result;
    qsizetype at = 0;
    while (at < miniHtml.size()) {
        const qsizetype open = miniHtml.indexOf(QLatin1Char('<'), at);
        if (open < 0) {
            plainText(w, miniHtml.mid(at));
            break;
        }
        plainText(w, miniHtml.mid(at, open - at));
        const qsizetype end = tagEnd(miniHtml, open);
        if (end < 0) {
            plainText(w, miniHtml.mid(open, 1));
            at = open + 1;
            continue;
        }
        const QString raw = miniHtml.mid(open, end - open + 1);
        const auto tag = parseTag(raw.mid(1, raw.size() - 2));
        if (!tag || !applyTag(w, result.imageIndexes, *tag)) plainText(w, raw);
        at = end + 1;
    }
    result.html = w.finish();
    return result;
}

QString Escape(const QString& plain)
{
    QString out = plain;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString ToPlainText(const QString& miniHtml)
{
    QTextDocument doc;
    doc.setHtml(ToRichText(miniHtml).html);
    return doc.toPlainText();
}

} // namespace MiniHtml
