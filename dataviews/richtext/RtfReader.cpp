/*
 * Turns RTF bytes into the content of a QTextDocument; bytes that do not start as RTF go in as
 * plain text. The reader walks the bytes once with a stack of groups, so formatting set inside
 * braces ends with them. Text bytes gather in a buffer, are decoded by the current font's code
 * page and join runs of equal formatting, which a paragraph mark writes into the document. Font
 * and colour tables are collected on the way and have to stand before the text that uses them. The
 * buffer has to be flushed before the group, font or destination changes.
 */
#include "richtext/RtfReader.h"

#include "Win1250.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Groups nested deeper share their parent's state: broken input cannot make
// the reader hold one state per brace.
constexpr size_t kMaxDepth = 200;
constexpr int kDefaultHalfPoints = 24; // RTF's 12 points
constexpr int kDefaultCodePage = 1250; // the code page of the system's own texts

// The code page of a font's \fcharset; 0 for the document's.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0; // 0 ANSI, 1 default, 2 symbol and the rest
    }
}

// Code page 852 is asked for as "IBM852" and 1251 as "windows-1251". Which names Qt knows depends
// on its build; for an unknown one the bytes are read as Latin-1, one character per byte, so the
// text is not lost.
QString decode(const QByteArray& bytes, int codePage)
{
    if (codePage == 1250) return FromWin1250(bytes);
    QByteArray name;
    switch (codePage) {
    case 437:
    case 850:
    case 852:
        name = "IBM" + QByteArray::number(codePage);
        break;
    case 932:
        name = "Shift_JIS";
        break;
    case 936:
        name = "GBK";
        break;
    case 949:
        name = "EUC-KR";
        break;
    case 950:
        name = "Big5";
        break;
    case 10000:
        name = "macintosh";
        break;
    default:
        name = "windows-" + QByteArray::number(codePage);
        break;
    }
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// Tells where a group's bytes and control words go. Inner groups inherit it, so Skip drops a group
// with everything nested in it. Bullet is a \pn group, read just for the kind of its list.
enum class Destination { Text, FontTable, ColorTable, Bullet, Skip };

// Destinations whose content is no text of the document.
bool skippedDestination(const QByteArray& word)
{
    static const QList<QByteArray> words = {"stylesheet",   "info",
                                            "pict",         "object",
                                            "header",       "headerl",
                                            "headerr",      "headerf",
                                            "footer",       "footerl",
                                            "footerr",      "footerf",
                                            "footnote",     "pntext",
                                            "listtext",     "fldinst",
                                            "listtable",    "listoverridetable",
                                            "themedata",    "colorschememapping",
                                            "latentstyles", "datastore",
                                            "xmlnstbl",     "rsidtbl",
                                            "generator",    "mmathPr",
                                            "filetbl",      "revtbl",
                                            "shp",          "shpinst",
                                            "nonshppict",   "bkmkstart",
                                            "bkmkend",      "xe",
                                            "tc",           "annotation",
                                            "atnid",        "atnauthor",
                                            "userprops",    "docvar",
                                            "pgdsctbl",     "template",
                                            "fchars",       "lchars",
                                            "ftnsep",       "ftnsepc",
                                            "ftncn",        "aftnsep",
                                            "aftnsepc",     "aftncn",
                                            "txe",          "field_inst"};
    return words.contains(word);
}

// Compared as a whole: neighbouring texts with equal states become one run, so a new property has
// to be a member here to keep its runs apart.
struct CharState {
    int font = -1; // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    // Index into m_colors; one outside the table gives an invalid colour, and the text then gets
    // no colour of its own.
    int color = 0;
    bool operator==(const CharState&) const = default;
};

// What a brace saves: openGroup copies it and closeGroup drops the copy, which brings the outer
// values back. Alignment and bullets are kept in the reader instead, and outlast a closing brace.
struct Group {
    Destination destination = Destination::Text;
    CharState chars;
    int unicodeSkip = 1; // \uc: fallback characters after each \u
};

// One control word (name and parameter) or control symbol; hexByte for \'hh.
struct Control {
    // A Control whose name is empty, symbol 0 and hexByte -1 stands for nothing usable, and
    // control() passes over it.
    QByteArray name;
    bool hasParam = false;
    int param = 0;
    char symbol = 0;
    int hexByte = -1;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Font {
    QString name;
    // 0: the document's code page is used.
    int codePage = 0;
};

// Text of one formatting that waits in m_runs until its paragraph ends.
struct Run {
    CharState chars;
    QString text;
};

// Good for one read(). It refers to the bytes without copying them, so the array must live as long
// as the reader.
class Reader {
public:
    Reader(const QByteArray& rtf, QTextDocument* doc) : m_in(rtf), m_cursor(doc) {}

    void read();

private:
    // Needs a group on the stack. Closing the outermost brace leaves it empty, which is why
    // text(), codePage() and endParagraph() check first.
    Group& group() { return m_groups.back(); }
    void openGroup();
    void closeGroup();
    Control parseControl();
    void control();
    void symbol(char c);
    void word(const QByteArray& name, bool hasParam, int param);
    void textWord(const QByteArray& name, bool hasParam, int param);
    void destinationWord(const QByteArray& name, bool hasParam, int param);
    bool skippingFallback();

    // escaped: written as \'hh, which never ends a table entry.
    void byte(char c, bool escaped = false);
    void text(const QString& s);
    void flushBytes();
    int codePage() const;
    void commitFont();
    void endParagraph();
    void finish();
    QTextCharFormat charFormat(const CharState& s) const;

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    // Set when the outermost brace closes; bytes after it are not read.
    bool m_done = false;
    std::vector<Group> m_groups;
    int m_overflow = 0; // groups opened past kMaxDepth
    int m_fallbackLeft = 0;
    bool m_starPending = false; // \* read: the next word names a destination to skip unless known

    int m_docCodePage = kDefaultCodePage;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontEntry = -1;
    bool m_fontPending = false; // the entry has no ';' yet
    QList<QColor> m_colors;
    QColor m_colorEntry{0, 0, 0};
    // False while the entry has named no red, green or blue; such an entry becomes an invalid,
    // that is automatic, colour.
    bool m_colorSet = false;

    QByteArray m_bytes; // text bytes not yet decoded
    QString m_fontName;
    std::vector<Run> m_runs;
    Qt::Alignment m_align = Qt::AlignLeft;
    bool m_bullet = false;
    // A cleared document already holds one empty block; the first paragraph takes it over, or the
    // text would start with a blank line.
    bool m_firstBlock = true;
    // List of the paragraph before, null when it had no bullet, so that the next bullet begins a
    // new list.
    QTextList* m_list = nullptr;
    QTextCursor m_cursor;
};

void Reader::read()
{
    // One edit: the document tells its views once, not once per run.
    m_cursor.beginEditBlock();
    // This group stands for the outermost brace, which m_pos = 1 steps over; its closing brace
    // empties the stack and ends the loop.
    m_groups.push_back({});
    m_pos = 1; // the opening brace
    while (m_pos < m_in.size() && !m_done) {
        const char c = m_in[m_pos];
        // Bare line breaks in RTF are no text. They are tested before the fallback, so they do not
        // use up its count; the braces come before it too, which keeps the groups balanced.
        if (c == '\r' || c == '\n') {
            ++m_pos;
        } else if (c == '{') {
            ++m_pos;
            openGroup();
        } else if (c == '}') {
            ++m_pos;
            closeGroup();
        } else if (skippingFallback()) {
            // consumed as fallback
        } else if (c == '\\') {
            control();
        } else {
            ++m_pos;
            byte(c);
        }
    }
    // Reached also when the input ends before its last brace, so a text cut short keeps what was
    // read.
    finish();
}

// The characters a \u stands in for are dropped: one byte, escape or control
// word each, never past a brace.
bool Reader::skippingFallback()
{
    if (m_fallbackLeft <= 0) return false;
    --m_fallbackLeft;
    if (m_in[m_pos] != '\\') {
        ++m_pos;
        return true;
    }
    parseControl(); // an escape or control word counts as one character
    return true;
}

// Past the depth limit the brace is counted but no group is pushed: with 200 groups held, the next
// one makes m_overflow 1, and its closing brace takes it back to 0 without a pop.
void Reader::openGroup()
{
    flushBytes();
    m_fallbackLeft = 0;
    if (m_groups.size() >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    m_starPending = false;
    // The argument is the vector's own last element; push_back has to handle that even when it
    // reallocates.
    m_groups.push_back(group());
}

void Reader::closeGroup()
{
    // Bytes still waiting belong to the inner group's font and destination, so they are decoded
    // before the pop.
    flushBytes();
    m_fallbackLeft = 0;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    // Saves a name whose ';' is missing. When the ';' has already stored it, no entry is pending
    // and the stored name stays.
    if (group().destination == Destination::FontTable) commitFont();
    m_groups.pop_back();
    if (m_groups.empty()) m_done = true;
}

// A control word or escape cut off by the end of the text is not read: it may
// have been meant longer.
Control Reader::parseControl()
{
    Control c;
    ++m_pos; // the backslash
    if (m_pos >= m_in.size()) return c;
    const char first = m_in[m_pos++];
    if (!std::isalpha(static_cast<unsigned char>(first))) {
        if (first != '\'') {
            c.symbol = first;
        } else if (m_pos + 1 < m_in.size() && hexDigit(m_in[m_pos]) >= 0 && hexDigit(m_in[m_pos + 1]) >= 0) {
            // For example, b9 gives 11 * 16 + 9 = 185.
            c.hexByte = hexDigit(m_in[m_pos]) * 16 + hexDigit(m_in[m_pos + 1]);
            m_pos += 2;
        } else if (m_pos < m_in.size() && hexDigit(m_in[m_pos]) >= 0) {
            ++m_pos; // a broken escape shows nothing
        }
        return c;
    }
    QByteArray name(1, first);
    while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos]))) {
        // A longer name is read to its end but kept at 32 characters, so broken input cannot make
        // it grow.
        if (name.size() < 32) name += m_in[m_pos];
        ++m_pos;
    }
    bool negative = false;
    // The minus belongs to the word just before a digit: \li-360 has the parameter -360, while in
    // \b-x it stays in the text.
    if (m_pos < m_in.size() && m_in[m_pos] == '-') {
        if (m_pos + 1 >= m_in.size()) {
            m_pos = m_in.size();
            return c;
        }
        negative = std::isdigit(static_cast<unsigned char>(m_in[m_pos + 1]));
        if (negative) ++m_pos;
    }
    qint64 value = 0;
    while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos]))) {
        c.hasParam = true;
        // Held at a thousand million after each digit, so a long row of digits overflows neither
        // this value nor the int made from it.
        value = std::min<qint64>(value * 10 + (m_in[m_pos] - '0'), 1'000'000'000);
        ++m_pos;
    }
    // The name is still unset here, so control() ignores the word even when digits were read.
    if (m_pos >= m_in.size()) return c;
    // One blank ends the word and is part of it; a second one is text.
    if (m_in[m_pos] == ' ') ++m_pos;
    c.name = name;
    c.param = int(negative ? -value : value);
    // The \bin parameter counts raw bytes that may hold braces and backslashes. They are jumped
    // over unread, at most to the end of the input.
    if (c.name == "bin") m_pos = std::min(m_pos + qsizetype(std::max(c.param, 0)), m_in.size());
    return c;
}

void Reader::control()
{
    const Control c = parseControl();
    if (c.hexByte >= 0) {
        byte(char(c.hexByte), true); // bytes in a row decode together (two-byte code pages)
        return;
    }
    // What follows may change the font, the state or the destination, so the waiting bytes are
    // decoded under the old ones first.
    flushBytes();
    if (!c.name.isEmpty()) {
        word(c.name, c.hasParam, c.param);
    } else if (c.symbol == '*') {
        m_starPending = true;
    } else if (c.symbol != 0) {
        symbol(c.symbol);
    }
}

void Reader::symbol(char c)
{
    const Destination d = group().destination;
    // An escaped backslash or brace is an ordinary character, and byte() sends it where the
    // group's destination wants it.
    if (c == '\\' || c == '{' || c == '}') {
        byte(c);
    } else if (d == Destination::Text) {
        // These are the no-break space and the no-break hyphen. A backslash before a line end
        // counts as \par; with CR LF it ends one paragraph, since read() drops the LF as a bare
        // line break.
        if (c == '~') text(QString(QChar(0x00A0)));
        if (c == '_') text(QString(QChar(0x2011)));
        if (c == '\r' || c == '\n') endParagraph();
        // \- optional hyphen, \| \: and the unknown show nothing
    }
}

void Reader::word(const QByteArray& name, bool hasParam, int param)
{
    Group& g = group();
    // The mark holds for one word. In body text \pn opens a bullet group; after the mark, another
    // word makes its group skipped, known or not.
    if (std::exchange(m_starPending, false) && g.destination != Destination::Skip) {
        g.destination =
            name == "pn" && g.destination == Destination::Text ? Destination::Bullet : Destination::Skip;
        return;
    }
    if (g.destination == Destination::Text || g.destination == Destination::FontTable) {
        // Body text and font names alike carry characters as \u with fallbacks.
        if (name == "u" && hasParam) {
            // One UTF-16 unit, written signed or not; a pair makes one character.
            if (param >= -32768 && param <= 65535 && param != 0)
                text(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            // Set also when the number above was out of range, so its fallback is dropped with it.
            // A negative number has 65536 added: -10179 becomes 55357, the first half of a pair.
            m_fallbackLeft = g.unicodeSkip;
            return;
        }
        if (name == "uc") {
            // The limit keeps a broken count from swallowing a long stretch of text.
            g.unicodeSkip = std::clamp(param, 0, 16);
            return;
        }
    }
    switch (g.destination) {
    case Destination::Text:
        textWord(name, hasParam, param);
        break;
    case Destination::Bullet:
        // The three kinds are treated alike: endParagraph knows one list style, the disc.
        if (name == "pnlvlblt" || name == "pnlvlbody" || name == "pnlvlcont") m_bullet = true;
        break;
    case Destination::FontTable:
    case Destination::ColorTable:
        destinationWord(name, hasParam, param);
        break;
    case Destination::Skip:
        break;
    }
}

void Reader::destinationWord(const QByteArray& name, bool hasParam, int param)
{
    Group& g = group();
    if (g.destination == Destination::ColorTable) {
        const int v = std::clamp(param, 0, 255);
        if (name == "red")
            m_colorEntry.setRed(v);
        else if (name == "green")
            m_colorEntry.setGreen(v);
        else if (name == "blue")
            m_colorEntry.setBlue(v);
        else
            return;
        // Other words have returned above, so they do not turn an empty entry into black.
        m_colorSet = true;
        return;
    }
    // The font table.
    if (name == "f" && hasParam) {
        // Stores the entry before, in case it had no ';'. It has to run before m_fontEntry
        // changes, as the name is decoded and stored under the old number.
        commitFont();
        m_fontEntry = param;
        m_fontPending = true;
        // A number declared again starts afresh, without the earlier name or code page.
        m_fonts[param] = {};
    } else if (name == "fcharset" && m_fontPending) {
        m_fonts[m_fontEntry].codePage = codePageOfCharset(param);
    } else if (name == "cpg" && m_fontPending && param > 0) {
        m_fonts[m_fontEntry].codePage = param;
    } else if (skippedDestination(name)) {
        g.destination = Destination::Skip;
    }
}

void Reader::textWord(const QByteArray& name, bool hasParam, int param)
{
    Group& g = group();
    CharState& s = g.chars;
    // A switch without a number turns on, as \b does; \b0 turns off.
    const bool on = !hasParam || param != 0;
    // A table loses its grid: \cell becomes a tab and \row, below, ends the paragraph, so a table
    // row reads as one line.
    static const QHash<QByteArray, char16_t> characters = {
        {"tab", u'\t'},        {"cell", u'\t'},       {"line", 0x2028},    {"emdash", 0x2014},
        {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005}};
    if (const auto it = characters.find(name); it != characters.end()) {
        text(QString(QChar(it.value())));
        return;
    }
    if (name == "par" || name == "sect" || name == "page" || name == "row") {
        endParagraph();
    } else if (name == "b") {
        s.bold = on;
    } else if (name == "i") {
        s.italic = on;
    } else if (name == "ulnone") {
        s.underline = false;
    } else if (name.startsWith("ul") && name != "ulc") {
        s.underline = on;
    } else if (name == "strike" || name == "striked") {
        s.strike = on;
    } else if (name == "v") {
        s.hidden = on;
    } else if (name == "f") {
        s.font = param;
    } else if (name == "fs") {
        // A missing, zero or negative size keeps the current one; the upper limit of 3276 half
        // points is 1638 points.
        if (param > 0) s.halfPoints = std::min(param, 3276);
    } else if (name == "cf") {
        s.color = param;
    } else if (name == "plain") {
        // Goes back to the reader's defaults, 12 points and visible text included; the paragraph's
        // alignment and bullet stay.
        s = CharState{};
    } else if (name == "pard") {
        // Resets the paragraph alone: bold, size and colour go on until \plain or the closing
        // brace.
        m_align = Qt::AlignLeft;
        m_bullet = false;
    } else if (name == "ql") {
        m_align = Qt::AlignLeft;
    } else if (name == "qr") {
        m_align = Qt::AlignRight;
    } else if (name == "qc") {
        m_align = Qt::AlignHCenter;
    } else if (name == "qj") {
        m_align = Qt::AlignJustify;
    } else if (name == "ls") {
        // \ls0 takes the paragraph out of its list.
        m_bullet = param > 0;
    } else if (name == "pn") {
        g.destination = Destination::Bullet;
    } else if (name == "fonttbl") {
        // Changes the group the word stands in, so the table ends with that group's closing brace.
        g.destination = Destination::FontTable;
    } else if (name == "colortbl") {
        g.destination = Destination::ColorTable;
    } else if (name == "ansicpg") {
        if (param > 0) m_docCodePage = param;
    } else if (name == "deff") {
        m_defaultFont = param;
    } else if (skippedDestination(name)) {
        g.destination = Destination::Skip;
    }
}

void Reader::byte(char c, bool escaped)
{
    switch (group().destination) {
    case Destination::Text:
        if (!group().chars.hidden) m_bytes += c;
        break;
    case Destination::FontTable:
        // A bare ';' ends the entry, while one written as an escape is part of the name, for
        // instance the second byte of a two-byte character.
        if (c == ';' && !escaped) {
            commitFont();
        } else {
            m_bytes += c;
        }
        break;
    case Destination::ColorTable:
        if (c == ';') {
            // The place in the list is the number \cf uses. With ";\red255\green0\blue0;" entry 0
            // is invalid, the automatic colour, and entry 1 is red.
            m_colors.append(m_colorSet ? m_colorEntry : QColor());
            m_colorEntry = QColor(0, 0, 0);
            m_colorSet = false;
        }
        break;
    default:
        break;
    }
}

// In the font table the entry being read decides, so that a name is decoded in its own character
// set; in the text it is the current or the default font. An undeclared font gives 0, and so the
// document's code page.
int Reader::codePage() const
{
    if (m_groups.empty()) return m_docCodePage;
    const Group& g = m_groups.back();
    int cp = 0;
    if (g.destination == Destination::FontTable) {
        cp = m_fonts.value(m_fontEntry).codePage;
    } else {
        const int font = g.chars.font < 0 ? m_defaultFont : g.chars.font;
        cp = m_fonts.value(font).codePage;
    }
    return cp != 0 ? cp : m_docCodePage;
}

// Bytes are decoded together because a character may take two escapes: under code page 932
// \'82\'a0 is one Japanese letter, and decoding each byte alone would break it.
void Reader::flushBytes()
{
    if (m_bytes.isEmpty()) return;
    const QString decoded = decode(m_bytes, codePage());
    m_bytes.clear();
    text(decoded);
}

void Reader::text(const QString& s)
{
    if (s.isEmpty() || m_groups.empty()) return;
    if (group().destination == Destination::FontTable) {
        m_fontName += s;
        return;
    }
    if (group().destination != Destination::Text || group().chars.hidden) return;
    // Breaks inside a paragraph are line breaks; other control characters but
    // the tab, and object places without their object, show nothing.
    QString clean;
    clean.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator) {
            clean += QChar::LineSeparator;
        } else if ((c >= u' ' || c == u'\t') && c != QChar::ObjectReplacementCharacter) {
            clean += c;
        }
    }
    if (clean.isEmpty()) return;
    if (!m_runs.empty() && m_runs.back().chars == group().chars) {
        m_runs.back().text += clean;
    } else {
        m_runs.push_back({group().chars, clean});
    }
}

// The flush comes first, since it adds the last bytes to m_fontName. Without a pending entry the
// gathered name is thrown away.
void Reader::commitFont()
{
    flushBytes();
    if (m_fontPending) m_fonts[m_fontEntry].name = m_fontName.trimmed();
    m_fontName.clear();
    m_fontPending = false;
}

// An undeclared font sets no family, so the document's default font shows. Half points allow sizes
// between whole ones: 21 gives 10.5.
QTextCharFormat Reader::charFormat(const CharState& s) const
{
    QTextCharFormat f;
    const QString family = m_fonts.value(s.font < 0 ? m_defaultFont : s.font).name;
    if (!family.isEmpty()) f.setFontFamilies({family});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    const QColor color = m_colors.value(s.color);
    if (color.isValid()) f.setForeground(color);
    return f;
}

// The mark ends a paragraph, so alignment and bullet are taken as they stand at that point, not as
// they stood at its first character. The block is made first, then put in a list, and the runs are
// written into it last.
void Reader::endParagraph()
{
    QTextBlockFormat block;
    block.setAlignment(m_align);
    // The block's own character format gives an empty paragraph its height.
    const QTextCharFormat blockChars = charFormat(m_groups.empty() ? CharState{} : group().chars);
    if (std::exchange(m_firstBlock, false)) {
        m_cursor.setBlockFormat(block);
        m_cursor.setBlockCharFormat(blockChars);
    } else {
        m_cursor.insertBlock(block, blockChars);
    }
    if (!m_bullet) {
        m_list = nullptr;
    } else if (m_list) {
        // The new block was given a format without a list, so it has to be added to the running
        // one here.
        m_list->add(m_cursor.block());
    } else {
        m_list = m_cursor.createList(QTextListFormat::ListDisc);
    }
    for (const Run& run : m_runs)
        m_cursor.insertText(run.text, charFormat(run.chars));
    m_runs.clear();
}

void Reader::finish()
{
    flushBytes();
    // The last paragraph mark closes the text; what follows it is a paragraph
    // only when it holds text.
    if (!m_runs.empty()) endParagraph();
    // Closes the edit opened in read(); without it the document would hold back its layout and
    // signals.
    m_cursor.endEditBlock();
}

// Leaves start at the opening brace, past a UTF-8 mark and leading blanks. The caller cuts the
// bytes there, since the reader takes the first one for that brace.
bool startsRtf(const QByteArray& bytes, qsizetype& start)
{
    start = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) start = 3;
    while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start])))
        ++start;
    return bytes.mid(start, 5) == "{\\rtf";
}

} // namespace

void ReadRtf(const QByteArray& rtf, QTextDocument* doc)
{
    const bool undo = doc->isUndoRedoEnabled();
    // Turning undo off also empties the undo stack, so the user cannot step back to the text
    // before the load.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    qsizetype start = 0;
    if (startsRtf(rtf, start)) {
        // A named copy, because the reader keeps a reference to it while it runs.
        const QByteArray body = rtf.mid(start);
        Reader(body, doc).read();
    } else {
        QString plain = FromUtf8OrWin1250(rtf);
        // CR LF is replaced first, so that it makes one line break and not two.
        plain.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        doc->setPlainText(plain);
    }
    doc->setUndoRedoEnabled(undo);
    // Filling the document marks it as modified; this comes last, so that a text just loaded
    // counts as unchanged.
    doc->setModified(false);
}
