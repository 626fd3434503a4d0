/*
 * Colours a memo's text line by line and opens its web addresses on Ctrl+click. highlightBlock()
 * scans a line from left to right, the first rule that fits taking its stretch of text, and passes
 * an open brace comment to the next line through the block state. With links on, a second pass
 * then lays the link look over the result. The event filter on the memo's viewport finds the
 * clicked address with the same pattern.
 */
#include "look/text/MemoStyler.h"

#include "look/HouseFont.h"
#include "util/ColorValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_system.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// Kept as the block state between lines. Before the first line QSyntaxHighlighter reports -1,
// which is not InBraceComment, so the text starts plain.
enum BlockState { Plain = 0, InBraceComment = 1 };

// A TColor has its red byte lowest: 0x0000FF is red, 0x00FFFF yellow and 0xFF0000 blue. With
// clNone no background is set, and the memo's own shows through.
QTextCharFormat format(TColor fore, TColor back = clNone, bool bold = false)
{
    QTextCharFormat f;
    f.setForeground(ToQColor(fore));
    if (back != clNone) f.setBackground(ToQColor(back));
    if (bold) f.setFontWeight(QFont::Bold);
    return f;
}

const QTextCharFormat& caretMarks()
{
    static const QTextCharFormat f = format(0x000000, 0x00FFFF);
    return f;
}
const QTextCharFormat& barMarks()
{
    static const QTextCharFormat f = format(0x00FFFF, 0x0000FF, true);
    return f;
}
const QTextCharFormat& quoteMarks()
{
    static const QTextCharFormat f = format(0x000080);
    return f;
}
const QTextCharFormat& comment()
{
    static const QTextCharFormat f = format(0xFF0000, 0xFFFFFF, true);
    return f;
}
const QTextCharFormat& number()
{
    static const QTextCharFormat f = format(0x0000D5, clNone, true);
    return f;
}
const QTextCharFormat& keyword()
{
    static const QTextCharFormat f = format(0x008000, clNone, true);
    return f;
}
const QTextCharFormat& symbol()
{
    static const QTextCharFormat f = format(0x0000D5);
    return f;
}

// Words of the Pascal family; the two-letter ones ("do", "to", "of", "in", "is")
// are left out, as they are everyday words of the Polish notes these memos hold.
bool isKeyword(const QString& word)
{
    static const QSet<QString> words = {
        u"and"_s,       u"array"_s,   u"begin"_s, u"case"_s,   u"class"_s,  u"const"_s,   u"div"_s,
        u"downto"_s,    u"else"_s,    u"end"_s,   u"except"_s, u"false"_s,  u"finally"_s, u"for"_s,
        u"function"_s,  u"goto"_s,    u"if"_s,    u"mod"_s,    u"nil"_s,    u"not"_s,     u"or"_s,
        u"procedure"_s, u"program"_s, u"raise"_s, u"record"_s, u"repeat"_s, u"set"_s,     u"shl"_s,
        u"shr"_s,       u"then"_s,    u"true"_s,  u"try"_s,    u"type"_s,   u"unit"_s,    u"until"_s,
        u"uses"_s,      u"var"_s,     u"while"_s, u"with"_s,   u"xor"_s,
    };
    return words.contains(word.toLower());
}

// The caret is in this set, the bar and the double quote are not: a caret without a partner is
// coloured as a symbol, while a lone bar or quote stays plain.
bool isSymbol(QChar c)
{
    return QStringView(u"+-= ,;:.(){}[]*/^%<>#").contains(c);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

const QRegularExpression& webAddress()
{
    // An address runs up to a blank, a quote or one of the markup's own characters, so a closing
    // "^", "|" or "}" is not taken into it. A full stop or comma directly after it is.
    static const QRegularExpression re(QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s"'<>^|{}]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

MemoStyler::MemoStyler(QPlainTextEdit* memo, bool useLinks)
    : QSyntaxHighlighter(memo->document()), m_memo(memo), m_useLinks(useLinks)
{
    // Mouse events of a scroll area go to its viewport, so the filter sits there and not on the
    // memo.
    if (m_useLinks) m_memo->viewport()->installEventFilter(this);
}

MemoStyler* MemoStyler::attach(QPlainTextEdit* memo, bool useLinks)
{
    // The styler is a child of the memo's document, which owns it and is where an earlier one is
    // found. That one goes first, or two would format the same text; deleting null does nothing
    // when there is none.
    delete memo->document()->findChild<MemoStyler*>(QString(), Qt::FindDirectChildrenOnly);
    memo->setFont(HouseMonoFont(8));
    return new MemoStyler(memo, useLinks);
}

void MemoStyler::highlightBlock(const QString& text)
{
    const int n = int(text.size());
    int i = 0;
    // Plain unless a branch below leaves a comment open. When the state differs from the one
    // stored before, QSyntaxHighlighter goes on to the next line, so closing a brace recolours the
    // lines after it.
    setCurrentBlockState(Plain);
    if (previousBlockState() == InBraceComment) {
        const int close = int(text.indexOf(u'}'));
        if (close < 0) {
            setFormat(0, n, comment());
            setCurrentBlockState(InBraceComment);
            return;
        }
        // Only the part up to the brace is comment; the scan goes on behind it. In "end} var" the
        // brace is at 3, four characters are coloured and the scan resumes at 4.
        setFormat(0, close + 1, comment());
        i = close + 1;
    }
    while (i < n) {
        const QChar c = text.at(i);
        // Tested before the symbols, which would otherwise take the two slashes one by one.
        if (c == u'/' && i + 1 < n && text.at(i + 1) == u'/') {
            setFormat(i, n - i, comment());
            break;
        }
        if (c == u'{') {
            const int close = int(text.indexOf(u'}', i + 1));
            if (close < 0) {
                setFormat(i, n - i, comment());
                setCurrentBlockState(InBraceComment);
                break;
            }
            setFormat(i, close - i + 1, comment());
            i = close + 1;
            continue;
        }
        if (c == u'^' || c == u'|' || c == u'"') {
            // The partner must be on the same line. In "a ^b^" the marks are at 2 and 4, so three
            // characters are coloured, both marks included, and nothing between them is looked at
            // again. Without a partner the character falls through to the rules below.
            const int close = int(text.indexOf(c, i + 1));
            if (close > 0) {
                setFormat(i, close - i + 1, c == u'^' ? caretMarks() : c == u'|' ? barMarks() : quoteMarks());
                i = close + 1;
                continue;
            }
        }
        // The whole word is taken before it is compared, so "ending" does not light up for its
        // "end". A digit cannot start a word but may follow in one: "x1" is skipped whole.
        if (isWordChar(c) && !c.isDigit()) {
            int end = i;
            while (end < n && isWordChar(text.at(end)))
                ++end;
            if (isKeyword(text.mid(i, end - i))) setFormat(i, end - i, keyword());
            i = end;
            continue;
        }
        if (c.isDigit()) {
            int end = i;
            // A point belongs to the number only when a digit follows: "3.14" is one number, while
            // in "3." the point is left to the symbols.
            while (end < n && (text.at(end).isDigit() ||
                               (text.at(end) == u'.' && end + 1 < n && text.at(end + 1).isDigit())))
                ++end;
            setFormat(i, end - i, number());
            i = end;
            continue;
        }
        if (isSymbol(c)) setFormat(i, 1, symbol());
        ++i;
    }
    if (!m_useLinks) return;
    for (auto it = webAddress().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Done one character at a time because the formats underneath may differ. Only the colour
        // and underline are replaced, so an address in a comment stays bold on white.
        for (int p = int(m.capturedStart()); p < m.capturedEnd(); ++p) {
            QTextCharFormat f = this->format(p);
            f.setForeground(Qt::blue);
            f.setFontUnderline(true);
            setFormat(p, 1, f);
        }
    }
}

QString MemoStyler::linkAt(const QString& line, int position)
{
    for (auto it = webAddress().globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // The end is exclusive: a position just behind the last character is no longer on the
        // address.
        if (position >= m.capturedStart() && position < m.capturedEnd()) return m.captured();
    }
    return QString();
}

bool MemoStyler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            // The event comes from the viewport, whose coordinates cursorForPosition() expects.
            // The block's text is the whole line even when it wraps on screen, and
            // positionInBlock() counts within it.
            const QTextCursor at = m_memo->cursorForPosition(mouse->position().toPoint());
            const QString address = linkAt(at.block().text(), at.positionInBlock());
            if (!address.isEmpty()) {
                mySystem->execute_www(address);
                // The release is consumed only when an address was opened; all other events go on
                // to the memo.
                return true;
            }
        }
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}
