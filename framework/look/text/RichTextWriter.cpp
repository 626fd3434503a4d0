/*
 * Gathers text into runs, each carrying a copy of the formatting in force, and writes HTML only
 * when a line is complete. The open and close calls change the current format alone; text files a
 * run under it in the last cell of the pending line. lineBreak and finish flush that line, and
 * switchTo then writes just the tags that differ between what is open in the output and what the
 * next run needs. finish has to come last, as it writes the pending line and closes what is still
 * open.
 */
#include "look/text/RichTextWriter.h"

#include <algorithm>
#include <utility>

namespace {

// Indexed by Flag, so the order must follow that enum.
constexpr std::array<QLatin1StringView, RichTextWriter::FlagCount> kFlagNames{
    QLatin1StringView("b"), QLatin1StringView("i"), QLatin1StringView("u"), QLatin1StringView("s")};

} // namespace

// Zero means the level has no element; switchTo relies on this to skip it both when closing and
// when opening.
int RichTextWriter::Format::key(int level) const
{
    switch (level) {
    case LinkLevel:
        return link;
    case SpanLevel:
        return span;
    default:
        return flags[size_t(level - FirstFlagLevel)] ? 1 : 0;
    }
}

int RichTextWriter::Format::firstDifference(const Format& other) const
{
    // Levels run from the outside in. Two formats with the same link, span and bold that differ in
    // italic agree on levels 0 to 2 and give 3.
    int level = 0;
    while (level < LevelCount && key(level) == other.key(level))
        ++level;
    return level;
}

void RichTextWriter::text(const QString& html)
{
    if (html.isEmpty()) return;
    Cell& cell = m_line.cells.back();
    if (!cell.empty()) {
        Run& last = cell.back();
        // Text that looks like the run before it is appended there, so neighbouring pieces share
        // one set of tags.
        if (last.format.sameLook(m_format)) {
            last.html += html;
            return;
        }
    }
    cell.push_back({m_format, html});
}

void RichTextWriter::openFlag(Flag flag)
{
    // Counted, because elements of a kind can nest: after two bold openings and one closing the
    // count is 1 and the text stays bold.
    ++m_flagCount[flag];
    m_format.flags[flag] = true;
}

void RichTextWriter::closeFlag(Flag flag)
{
    if (m_flagCount[flag] == 0) return;
    m_format.flags[flag] = --m_flagCount[flag] > 0;
}

void RichTextWriter::openFont(const Font& font)
{
    // Starts from the merged font below, so the top of the stack alone describes the whole look.
    // Blue inside a red 10-point font gives blue at 10 points.
    MergedFont merged = m_fonts.empty() ? MergedFont{} : m_fonts.back();
    for (auto [own, kept] :
         {std::pair{&font.color, &merged.font.color}, std::pair{&font.background, &merged.font.background},
          std::pair{&font.pointSize, &merged.font.pointSize}, std::pair{&font.family, &merged.font.family}})
        if (!own->isEmpty()) *kept = *own;
    // Taken before the push, so it is the position this font is about to get.
    if (!font.color.isEmpty()) merged.colorDepth = int(m_fonts.size());
    m_fonts.push_back(merged);
    updateSpan();
}

void RichTextWriter::closeFont()
{
    if (m_fonts.empty()) return;
    m_fonts.pop_back();
    // With two fonts open at the link's start the depth is 2. If one closes inside the link it
    // drops to 1, so a font opened next, at position 1, counts as inside the link and its colour
    // shows.
    m_linkFontDepth = std::min(m_linkFontDepth, int(m_fonts.size()));
    updateSpan();
}

void RichTextWriter::openLink(const QString& href)
{
    // A fresh id even for a repeated address keeps two links apart, and the changed id makes
    // switchTo close the earlier one.
    m_format.link = m_nextId++;
    m_format.linkTag = QStringLiteral("<a href=\"%1\">").arg(href.toHtmlEscaped());
    m_linkFontDepth = int(m_fonts.size());
    updateSpan();
}

void RichTextWriter::closeLink()
{
    if (m_format.link == 0) return;
    m_format.link = 0;
    m_format.linkTag.clear();
    // Must follow the clearing of the link, since a font colour held back for it comes into force
    // again here.
    updateSpan();
}

// The style of the merged fonts, in one span; a new id only when it changed.
void RichTextWriter::updateSpan()
{
    QStringList style;
    if (!m_fonts.empty()) {
        const MergedFont& top = m_fonts.back();
        // With one font open when the link began the depth is 1: that font's colour, at position
        // 0, is held back, while one opened inside the link, at position 1, is written.
        const bool linkColour = m_format.link != 0 && top.colorDepth < m_linkFontDepth;
        if (!top.font.color.isEmpty() && !linkColour) style << QStringLiteral("color:") + top.font.color;
        if (!top.font.background.isEmpty())
            style << QStringLiteral("background-color:") + top.font.background;
        if (!top.font.pointSize.isEmpty()) style << QStringLiteral("font-size:%1pt").arg(top.font.pointSize);
        if (!top.font.family.isEmpty()) style << QStringLiteral("font-family:'%1'").arg(top.font.family);
    }
    const QString joined = style.join(QLatin1Char(';'));
    // Keeping the id when the style is unchanged lets text on both sides of a font that adds
    // nothing stay in one run.
    if (joined == m_format.spanStyle) return;
    m_format.spanStyle = joined;
    m_format.span = joined.isEmpty() ? 0 : m_nextId++;
    m_format.spanTag = QStringLiteral("<span style=\"%1\">").arg(joined);
}

void RichTextWriter::lineBreak()
{
    flushLine(false);
}

void RichTextWriter::indent(int x)
{
    closeLink();
    // A cell and a stop are added together, so cells outnumber stops by one and the last cell has
    // no stop to its right.
    m_line.cells.emplace_back();
    m_line.stops << x;
}

QString RichTextWriter::finish()
{
    flushLine(true);
    switchTo(Format{});
    return std::exchange(m_html, QString());
}

// Closes the written elements that differ from the format, from the inside out,
// and opens the format's from there in.
void RichTextWriter::switchTo(const Format& format)
{
    // Everything inside the first differing level has to close, even if it carries on: a new span
    // under bold text closes bold, then the old span, and opens the new span, then bold again.
    const int from = m_written.firstDifference(format);
    for (int level = LevelCount - 1; level >= from; --level) {
        if (m_written.key(level) == 0) continue;
        if (level == LinkLevel)
            m_html += QLatin1String("</a>");
        else if (level == SpanLevel)
            m_html += QLatin1String("</span>");
        else
            m_html += QLatin1String("</") + kFlagNames[size_t(level - FirstFlagLevel)] + QLatin1Char('>');
    }
    for (int level = from; level < LevelCount; ++level) {
        if (format.key(level) == 0) continue;
        if (level == LinkLevel)
            m_html += format.linkTag;
        else if (level == SpanLevel)
            m_html += format.spanTag;
        else
            m_html += QLatin1Char('<') + kFlagNames[size_t(level - FirstFlagLevel)] + QLatin1Char('>');
    }
    m_written = format;
}

void RichTextWriter::writeRun(const Run& run)
{
    switchTo(run.format);
    m_html += run.html;
}

void RichTextWriter::flushLine(bool last)
{
    // Takes the line and leaves a fresh one with a single empty cell, which text needs to be
    // there.
    const Line line = std::exchange(m_line, Line{});
    if (line.stops.isEmpty()) {
        for (const Run& run : line.cells.front())
            writeRun(run);
        if (!last) m_html += QLatin1String("<br>");
        return;
    }
    // Indent stops become columns of fixed width, so that values line up; each
    // cell holds its own elements.
    switchTo(Format{});
    m_html += QLatin1String("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
    int x = 0;
    for (size_t c = 0; c < line.cells.size(); ++c) {
        const bool lastCell = c + 1 == line.cells.size();
        const int stop = lastCell ? 0 : line.stops[qsizetype(c)];
        // Stops at 50 and 120 give columns 50 and 70 wide and a last one without width. A stop
        // left of the current position gives 0 and a plain cell, and x does not move back.
        const int width = lastCell ? 0 : std::max(0, stop - x);
        m_html += width > 0 ? QStringLiteral("<td width=\"%1\">").arg(width) : QStringLiteral("<td>");
        if (line.cells[c].empty() && !lastCell) m_html += QLatin1String("&nbsp;");
        for (const Run& run : line.cells[c])
            writeRun(run);
        // The cell's elements must close before the cell does; the next cell opens its own again.
        switchTo(Format{});
        m_html += QLatin1String("</td>");
        if (!lastCell) x = std::max(x, stop);
    }
    m_html += QLatin1String("</tr></table>");
}
