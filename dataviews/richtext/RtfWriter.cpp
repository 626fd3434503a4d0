/*
 * Turns a text document into one RTF byte string. The body is built first, paragraph by paragraph,
 * and on the way each text run enters its font and colour in two shared lists. These lists then
 * become the font and colour tables, which RTF wants ahead of the text that refers to them by
 * number. The escaping of plain text stands apart from this and serves both the runs and the font
 * names.
 */
#include "richtext/RtfWriter.h"

#include "Win1250.h"
#include "richtext/RichTextFormat.h"

#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Qt puts this character in the text where an image or other embedded object stands.
constexpr char16_t kObjectReplacement = 0xFFFC;

class Writer {
public:
    explicit Writer(const QTextDocument* doc) : m_doc(doc) {}
    QByteArray write();

private:
    QByteArray charFormat(const QTextCharFormat& format);
    QByteArray paragraph(const QTextBlock& block);

    const QTextDocument* m_doc;
    // A font's index here is its number in \f, so entries are only appended, never moved.
    QStringList m_fonts;
    QList<QColor> m_colors;
    // Stays -1 in a document without lists, and so matches no index when the font table is
    // written.
    int m_symbolFont = -1;
};

// \plain clears what the run before had set, so each run states its whole format and nothing needs
// switching off. The closing space ends the last control word and is not part of the text.
QByteArray Writer::charFormat(const QTextCharFormat& format)
{
    const ShownFormat shown = ShownFormatOf(format, m_doc->defaultFont());
    if (!m_fonts.contains(shown.family)) m_fonts.append(shown.family);
    int color = 0;
    if (shown.color.isValid()) {
        const QColor rgb = shown.color.toRgb();
        if (!m_colors.contains(rgb)) m_colors.append(rgb);
        // Colour numbers start at 1, as entry 0 of the table is the empty one: the first colour
        // found gets \cf1, and \cf0 means no colour of its own.
        color = int(m_colors.indexOf(rgb)) + 1;
    }
    // \fs counts half points: 10.5 pt is written as 21.
    QByteArray out = "\\plain\\f" + QByteArray::number(m_fonts.indexOf(shown.family)) + "\\fs" +
                     QByteArray::number(qRound(shown.pointSize * 2)) + "\\cf" + QByteArray::number(color);
    if (shown.bold) out += "\\b";
    if (shown.italic) out += "\\i";
    if (shown.underline) out += "\\ul";
    if (shown.strike) out += "\\strike";
    return out + ' ';
}

// \pard resets the paragraph's properties, so left alignment needs no word and a bullet's indents
// do not run on into the next paragraph.
QByteArray Writer::paragraph(const QTextBlock& block)
{
    QByteArray out = "\\pard";
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter) {
        out += "\\qc";
    } else if (align & Qt::AlignJustify) {
        out += "\\qj";
    } else if (align & (Qt::AlignRight | Qt::AlignTrailing)) {
        out += "\\qr";
    }
    // A list of any style is written as bullets. write() has set the symbol font's number before
    // the first paragraph comes here.
    if (block.textList()) {
        const QByteArray symbol = QByteArray::number(m_symbolFont);
        // As word processors write bullets: the bullet's own text first for
        // readers that know no lists, then the list definition.
        out += "{\\pntext\\f" + symbol + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + symbol +
               "\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360";
    }
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        const QByteArray text = RtfEscaped(fragment.text());
        // A run of dropped characters only, such as an embedded object, leaves the paragraph
        // counted as empty.
        if (text.isEmpty()) continue;
        out += charFormat(fragment.charFormat()) + text;
        empty = false;
    }
    // An empty line keeps its size and font.
    if (empty) out += charFormat(block.charFormat());
    return out + "\\par\n";
}

QByteArray Writer::write()
{
    bool lists = false;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        lists |= block.textList() != nullptr;
    // Symbol must enter the list before the text adds its fonts: it then has number 0 and the
    // first text font number 1, which \deff relies on.
    if (lists) {
        m_fonts.append(QStringLiteral("Symbol"));
        m_symbolFont = 0;
    }
    QByteArray body;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        body += paragraph(block);

    // The first font of the text is the default one, never the bullets' font.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff" + QByteArray(lists ? "1" : "0") + "\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        const QByteArray charset = i == m_symbolFont ? "2" : "238";
        // A ';' ends an entry: one in the name goes as a hex escape.
        const QByteArray name = RtfEscaped(m_fonts[i]).replace(';', "\\'3b");
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + charset + ' ' + name + ";}";
    }
    // The lone ';' is entry 0, the reader's own default colour.
    out += "}\n{\\colortbl ;";
    for (const QColor& c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\n" + body + "}\n";
    return out;
}

} // namespace

QByteArray RtfEscaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        if (u == '\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // a Windows line end is one break
        } else if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            // The space ends the control word; without it a following "x" would make it \tabx.
            out += "\\tab ";
        } else if (u == 0x2028 || u == 0x2029 || u == '\n' || u == '\r') {
            out += "\\line ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x20 || u == kObjectReplacement) {
            // control characters and embedded objects are not kept
        } else {
            // \u takes a signed 16-bit number.
            out += "\\u" + QByteArray::number(qint16(u));
            const auto byte = ToWin1250Exactly(QString(ch));
            if (byte && byte->size() == 1) {
                out += "\\'" + QByteArray::number(quint8(byte->at(0)), 16).rightJustified(2, '0');
            } else {
                out += '?';
            }
        }
    }
    return out;
}

QByteArray WriteRtf(const QTextDocument* doc)
{
    return Writer(doc).write();
}
