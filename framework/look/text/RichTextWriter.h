#pragma once

#include <QList>
#include <QString>
#include <array>
#include <vector>

// Writes Qt rich text from the formatting a mini-HTML text switches on and off,
// its runs of text, line breaks and indent stops.
//
// The output never repeats the elements a text leaves open for each line or
// cell: formatting is kept as one state (bold, italic, underline and strike-out,
// the fonts merged into one style, one link), and only its changes are written.
// Line breaks stay inside the open elements; a line with indent stops becomes a
// table whose cells each open the state afresh. So the output grows linearly
// with the text, whatever it leaves unclosed.
class RichTextWriter {
public:
    enum Flag { Bold, Italic, Underline, Strike, FlagCount };

    // A <font>'s properties as style values; empty ones leave the outer font's.
    struct Font {
        QString color, background, pointSize, family;
    };

    // Text already escaped for rich text.
    void text(const QString& html);

    void openFlag(Flag flag);
    // Closes the most recent open element of this kind; nothing when none is open.
    void closeFlag(Flag flag);
    void openFont(const Font& font);
    void closeFont();
    // A link ends the one that is open (links do not nest) and ends at the next
    // indent stop. Colours of fonts opened before it give way to the link colour.
    void openLink(const QString& href);
    void closeLink();

    void lineBreak();
    // The rest of the line starts x pixels from the left.
    void indent(int x);

    QString finish();

private:
    // How a run of text looks: one element per level, nested in this order from
    // the outside in. Ids tell spans and links apart without comparing texts.
    enum Level { LinkLevel, SpanLevel, FirstFlagLevel, LevelCount = FirstFlagLevel + FlagCount };
    struct Format {
        int link = 0; // 0: none
        int span = 0; // 0: none
        QString linkTag, spanTag, spanStyle;
        std::array<bool, FlagCount> flags{};
        int key(int level) const;
        // LevelCount when both look the same.
        int firstDifference(const Format& other) const;
        bool sameLook(const Format& other) const { return firstDifference(other) == LevelCount; }
    };
    struct Run {
        Format format;
        QString html;
    };
    using Cell = std::vector<Run>;
    struct Line {
        std::vector<Cell> cells{Cell{}};
        QList<int> stops; // the x position (pixels) each cell after the first starts at
    };
    // A font merged with every font under it.
    struct MergedFont {
        Font font;
        int colorDepth = -1; // the stack position of the font whose colour it shows
    };

    void updateSpan();
    void flushLine(bool last);
    void writeRun(const Run& run);
    void switchTo(const Format& format);

    Format m_format;
    std::array<int, FlagCount> m_flagCount{};
    std::vector<MergedFont> m_fonts;
    int m_linkFontDepth = 0; // fonts open when the link opened
    int m_nextId = 1;
    Line m_line;
    Format m_written; // the elements open in m_html
    QString m_html;
};
