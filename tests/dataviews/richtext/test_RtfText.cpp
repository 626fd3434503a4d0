/*
 * Checks that formatted text survives the way from a QTextDocument to RTF and back, and that the
 * reader copes with RTF of other programs, with escapes and code pages, and with damaged input.
 * Round trips build a document from a table of paragraphs, pass it through WriteRtf and ReadRtf,
 * and flatten the result again to compare it with the table. Reader tests start from byte strings
 * and compare either the bare text or the paragraphs with their runs. Looks are compared as
 * ShownFormat values, worked out from a character format together with a default font.
 */
#include "richtext/RichTextFormat.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One paragraph as a reader sees it: its text, alignment, bullet and the look
// of each of its runs.
struct Paragraph {
    // Filled when a document is read. Tables handed to build leave it empty, because the runs
    // carry their text.
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    bool bullet = false;
    // A run is a stretch with one character format, so a table may split a paragraph only where
    // the look changes; otherwise the run counts differ after reading.
    std::vector<std::pair<QString, ShownFormat>> runs;
};

std::vector<Paragraph> paragraphsOf(const QTextDocument& doc)
{
    std::vector<Paragraph> out;
    // A QTextDocument has at least one block, so an empty document gives one paragraph without
    // runs, not an empty vector.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.text = block.text();
        // Vertical flags are masked off, and no horizontal flag at all counts as left, so an unset
        // alignment equals an explicit left one.
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        p.align = align ? align : Qt::AlignLeft;
        p.bullet = block.textList() != nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            p.runs.emplace_back(it.fragment().text(),
                                ShownFormatOf(it.fragment().charFormat(), doc.defaultFont()));
        out.push_back(p);
    }
    return out;
}

// The text read, its paragraphs joined by '\n' (line breaks stay U+2028).
QString plainOf(const QByteArray& rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, &doc);
    QStringList paragraphs;
    // toPlainText would turn line separators into '\n' and no-break spaces into plain ones, and
    // the cases that tell these apart could no longer do so.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(u'\n');
}

// An invalid colour, the default, means that the text has no colour of its own.
ShownFormat look(const QString& family, qreal size, bool bold = false, bool italic = false,
                 bool underline = false, bool strike = false, const QColor& color = {})
{
    return {family, size, bold, italic, underline, strike, color};
}

// The inverse of ShownFormatOf for building test text. Properties that are off are set outright
// too; only an invalid colour leaves its property unset.
QTextCharFormat formatOf(const ShownFormat& s)
{
    QTextCharFormat f;
    f.setFontFamilies({s.family});
    f.setFontPointSize(s.pointSize);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.color.isValid()) f.setForeground(s.color);
    return f;
}

// Builds a document paragraph by paragraph, bullets joined into lists.
void build(QTextDocument& doc, const std::vector<Paragraph>& paragraphs)
{
    QTextCursor c(&doc);
    QTextList* list = nullptr;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& p = paragraphs[i];
        QTextBlockFormat block;
        block.setAlignment(p.align);
        // A new document already holds one block, which the first paragraph takes over. Inserting
        // a block for it would leave an empty paragraph in front.
        if (i == 0) {
            c.setBlockFormat(block);
        } else {
            c.insertBlock(block);
        }
        // The list pointer lives only as long as bullets follow each other. A plain paragraph
        // clears it, so the next bullet starts a list of its own. The block format is made anew
        // for each paragraph, so insertBlock carries no list membership over from the one before.
        if (!p.bullet) {
            list = nullptr;
        } else if (list) {
            list->add(c.block());
        } else {
            // createList also puts the current block into the new list as its first item.
            list = c.createList(QTextListFormat::ListDisc);
        }
        for (const auto& [text, shown] : p.runs)
            c.insertText(text, formatOf(shown));
    }
}

TEST(RtfText, WrittenTextReadsBackWithEveryFormat)
{
    const QString sans = u"DejaVu Sans"_s;
    const QString serif = u"DejaVu Serif"_s;
    const ShownFormat plain = look(sans, 10);
    // Each paragraph shows one thing the panel edits; texts carry what needs escaping.
    const std::vector<Paragraph> table = {
        {{}, Qt::AlignLeft, false, {{u"Zażółć gęślą jaźń ZAŻÓŁĆ"_s, plain}}},
        {{},
         Qt::AlignLeft,
         false,
         {{u"zwykły "_s, plain}, {u"gruby"_s, look(sans, 10, true)}, {u" koniec"_s, plain}}},
        {{}, Qt::AlignHCenter, false, {{u"kursywa"_s, look(serif, 14, false, true)}}},
        {{}, Qt::AlignRight, false, {{u"podkreślony"_s, look(sans, 7, false, false, true)}}},
        {{}, Qt::AlignJustify, false, {{u"przekreślony"_s, look(sans, 100, false, false, false, true)}}},
        {{},
         Qt::AlignLeft,
         false,
         {{u"czerwony"_s, look(sans, 10.5, false, false, false, false, QColor(200, 0, 0))},
          {u" i niebieski"_s, look(serif, 12, true, true, true, true, QColor(0, 0, 255))}}},
        {{}, Qt::AlignLeft, true, {{u"punkt pierwszy"_s, plain}}},
        {{}, Qt::AlignHCenter, true, {{u"punkt drugi"_s, look(sans, 10, true)}}},
        {{}, Qt::AlignLeft, false, {}},
        {{}, Qt::AlignLeft, false, {{u"znaki {a\\b} \ttab\x2028wiersz € Жук ★ 😀"_s, plain}}},
        {{}, Qt::AlignLeft, true, {{u"nowa lista"_s, plain}}},
        // A ';' in a font name would end its entry: it is escaped, and the
        // fonts after it keep their names.
        {{}, Qt::AlignLeft, false, {{u"średnik"_s, look(u"Firma; Sans;"_s, 10)}}},
        // A font name beyond the code page travels as \u, as body text does.
        {{}, Qt::AlignLeft, false, {{u"inna czcionka"_s, look(u"Ёлка Sans"_s, 10)}}},
    };
    // The row of special characters holds U+2028, a line break that must not split the paragraph,
    // and an emoji outside the 16-bit range, which takes two UTF-16 units.
    QTextDocument written;
    build(written, table);

    const QByteArray rtf = WriteRtf(&written);
    for (const char c : rtf)
        ASSERT_TRUE(uchar(c) < 0x80) << "stored texts are 7-bit";
    QTextDocument read;
    ReadRtf(rtf, &read);

    const std::vector<Paragraph> back = paragraphsOf(read);
    // The counts are asserted, not just expected, because the loops below index the read
    // paragraphs and runs by the table's positions.
    ASSERT_EQ(back.size(), table.size()) << rtf.constData();
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].align, table[i].align);
        EXPECT_EQ(back[i].bullet, table[i].bullet);
        ASSERT_EQ(back[i].runs.size(), table[i].runs.size());
        for (size_t r = 0; r < table[i].runs.size(); ++r) {
            EXPECT_EQ(back[i].runs[r].first, table[i].runs[r].first);
            EXPECT_EQ(back[i].runs[r].second, table[i].runs[r].second);
        }
    }
    // Bullets in a row stay one list; a plain paragraph between ends it.
    EXPECT_EQ(read.findBlockByNumber(6).textList(), read.findBlockByNumber(7).textList());
    // Block 10 is a bullet as well, but the plain blocks 8 and 9 stand between it and the list of
    // 6 and 7.
    EXPECT_NE(read.findBlockByNumber(10).textList(), read.findBlockByNumber(7).textList());
    // Written again, it is the same text.
    EXPECT_EQ(WriteRtf(&read), rtf);
}

TEST(RtfText, UnsetPropertiesAreWrittenAsTheDefaultFontShowsThem)
{
    QTextDocument written;
    QFont font(u"DejaVu Serif"_s);
    font.setPointSizeF(11);
    written.setDefaultFont(font);
    written.setPlainText(u"jedna\n\ndwie"_s);
    QTextDocument read;
    ReadRtf(WriteRtf(&written), &read);
    // The blank line is a paragraph of its own, so two line ends make three blocks.
    ASSERT_EQ(read.blockCount(), 3);
    EXPECT_EQ(read.toPlainText(), u"jedna\n\ndwie"_s);
    // Worked out against a default QFont, not the one set above, so the family and the 11 points
    // must have come through the RTF itself.
    const ShownFormat shown = ShownFormatOf(read.begin().begin().fragment().charFormat(), QFont());
    EXPECT_EQ(shown, look(u"DejaVu Serif"_s, 11));
}

TEST(RtfText, PastedPixelSizesAreKeptInPoints)
{
    QTextDocument pasted;
    // 24 pixels at 96 to the inch are 24 * 72 / 96 = 18 points.
    pasted.setHtml(u"<p><span style=\"font-size:24px\">duży</span></p>"_s);
    QTextDocument read;
    ReadRtf(WriteRtf(&pasted), &read);
    QTextCursor c(&read);
    // charFormat describes the character before the cursor, so the cursor steps past the first
    // letter.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_DOUBLE_EQ(ShownFormatOf(c.charFormat(), read.defaultFont()).pointSize, 18.0);
}

TEST(RtfText, EmptyDocumentStaysEmpty)
{
    QTextDocument empty;
    QTextDocument read;
    // Old text in the target shows that reading replaces the content, even when there is nothing
    // to read.
    read.setPlainText(u"stary tekst"_s);
    ReadRtf(WriteRtf(&empty), &read);
    EXPECT_EQ(read.toPlainText(), QString());
    EXPECT_EQ(read.blockCount(), 1);
}

// As the system's word processor saves a Polish letter.
const QByteArray kWordPadLike =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat\\deflang1045"
    "{\\fonttbl{\\f0\\fnil\\fcharset238 Calibri;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs28\\lang21 Zam\\'f3wienie nr 5\\b0\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\cf1\\fs22 Czerwony \\cf2\\i niebieski\\i0\\cf0  "
    "\\'af\\'f3\\'b3w \\'9c\\'e6\\'ea\\tab x\\line y\\par\r\n"
    "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
    "\\fi-360\\li720\\sa200\\sl276\\slmult1 pierwszy\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}drugi\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\ul Gda\\'f1sk\\ulnone  \\strike skre\\'9clone\\strike0\\par\r\n"
    "}\r\n";

// As an office suite saves it: Unicode escapes with fallbacks, styles, lists
// and document information.
const QByteArray kOfficeLike =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
    "{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
    "{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans{\\*\\falt Arial};}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red201\\green33\\blue30;}\n"
    "{\\stylesheet{\\s0\\snext0\\loch\\f3\\fs24\\lang1045 Normal;}{\\*\\cs15\\snext15 Bullets;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 "
    "?;}{\\levelnumbers;}"
    "\\fi-360\\li720}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
    "{\\info{\\creatim\\yr2024\\mo3\\dy5\\hr10\\min2}{\\author Jan Kowalski}}{\\*\\userprops}\\deftab709\n"
    "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838{\\*\\pgdscnxt0 Default;}}}\n"
    "\\pgndec\\pard\\plain \\s0\\ql{\\rtlch \\ltrch\\loch\\f3\\fs24\\lang1045 "
    "Za\\u380\\'bf\\u243\\'f3\\u322\\'b3\\u263\\'e6 g\\u281\\'ea\\u347\\'9cl\\u261\\'b9 "
    "ja\\u378\\'9f\\u324\\'f1}\n"
    "\\par \\pard\\plain \\s0\\qr{\\b\\cf3\\f4\\fs32 Prawo}{\\field{\\*\\fldinst HYPERLINK \"http://x\"}"
    "{\\fldrslt  link}}\n"
    "\\par \\pard\\plain \\s0\\ls1\\li720\\fi-360{\\listtext\\pard\\plain \\u8226\\'95\\tab}{Punkt "
    "{\\uc2\\u321\\'a3\\'a3\\uc0\\u346 }}\n"
    "\\par {\\*\\bkmkstart b}{\\pict\\pngblip\\picw10 89504e47}}po ko\\'f1cu}";

TEST(RtfText, ReadsWordProcessorText)
{
    QTextDocument doc;
    ReadRtf(kWordPadLike, &doc);
    const std::vector<Paragraph> p = paragraphsOf(doc);
    // Five \par make five paragraphs: the last one ends its paragraph without opening an empty
    // sixth.
    ASSERT_EQ(p.size(), 5u) << doc.toPlainText().toStdString();

    EXPECT_EQ(p[0].text, u"Zamówienie nr 5"_s);
    EXPECT_EQ(p[0].align, Qt::AlignHCenter);
    // \fs counts half points, so \fs28 is 14 points.
    EXPECT_EQ(p[0].runs.at(0).second, look(u"Calibri"_s, 14, true));

    // The bytes after \' are read by the font's charset, 238, so af becomes Ż. \line gives U+2028
    // and stays within the paragraph.
    EXPECT_EQ(p[1].text, u"Czerwony niebieski Żółw śćę\tx\x2028y"_s);
    // The runs change where the colour does: \cf1 red, \cf2 blue with italic, then \cf0. The empty
    // first entry of the colour table is number 0, so red is number 1.
    ASSERT_EQ(p[1].runs.size(), 3u);
    EXPECT_EQ(p[1].runs[0].second, look(u"Calibri"_s, 11, false, false, false, false, QColor(255, 0, 0)));
    EXPECT_EQ(p[1].runs[1].second, look(u"Calibri"_s, 11, false, true, false, false, QColor(0, 77, 187)));
    EXPECT_FALSE(p[1].runs[2].second.color.isValid()) << "colour 0 is the automatic colour";

    EXPECT_EQ(p[2].text, u"pierwszy"_s);
    EXPECT_EQ(p[3].text, u"drugi"_s);
    // The second bullet has no \pn group of its own; it keeps the first one's because no \pard
    // stands between them. The bullet sign inside \pntext must not show up in the text.
    EXPECT_TRUE(p[2].bullet && p[3].bullet);
    EXPECT_EQ(doc.findBlockByNumber(2).textList(), doc.findBlockByNumber(3).textList());

    EXPECT_FALSE(p[4].bullet);
    EXPECT_EQ(p[4].text, u"Gdańsk skreślone"_s);
    ASSERT_EQ(p[4].runs.size(), 3u);
    EXPECT_TRUE(p[4].runs[0].second.underline);
    EXPECT_FALSE(p[4].runs[1].second.underline);
    EXPECT_TRUE(p[4].runs[2].second.strike);
}

TEST(RtfText, ReadsOfficeSuiteText)
{
    QTextDocument doc;
    ReadRtf(kOfficeLike, &doc);
    const std::vector<Paragraph> p = paragraphsOf(doc);
    // The brace after the picture closes the document, so the words behind it are not read.
    ASSERT_EQ(p.size(), 3u) << doc.toPlainText().toStdString();
    EXPECT_EQ(p[0].text, u"Zażółć gęślą jaźń"_s);
    EXPECT_EQ(p[0].runs.at(0).second, look(u"Liberation Serif"_s, 12));
    // Of the field only the result is shown; its HYPERLINK instruction is dropped.
    EXPECT_EQ(p[1].text, u"Prawo link"_s);
    EXPECT_EQ(p[1].align, Qt::AlignRight);
    EXPECT_EQ(p[1].runs.at(0).second,
              look(u"Liberation Sans"_s, 16, true, false, false, false, QColor(201, 33, 30)));
    EXPECT_EQ(p[2].text, u"Punkt ŁŚ"_s);
    EXPECT_TRUE(p[2].bullet);
}

TEST(RtfText, EscapesAndCodePages)
{
    const struct {
        const char* rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 \\'b9\\'e6}", u"ąć"_s}, // no code page given: the system's own
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c6\\'e8}", u"Жи"_s},
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}\\f0\\'c6\\f1\\'b9}",
         u"Жą"_s},
        {"{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'80}", u"é€"_s},
        {"{\\rtf1 \\u-10179?\\u-8704?}", u"😀"_s},
        {"{\\rtf1 \\uc0\\u322 x\\uc3\\u261 abcd}", u"łxąd"_s},
        {"{\\rtf1 {\\uc2 \\u380\\'bf\\'bf}\\u243\\'f3!}", u"żó!"_s},
        {"{\\rtf1 \\u322{\\b x}}", u"łx"_s}, // a fallback never reaches past a brace
        {"{\\rtf1 a\\~b\\_c\\-d\\\\\\{\\}}", u"a\u00A0b\u2011cd\\{}"_s},
        {"{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}", u"—–•‘’“”"_s},
        {"{\\rtf1 a\\\r\nb}", u"a\nb"_s},
        {"{\\rtf1 ab\\v ukryte\\v0 cd}", u"abcd"_s},
        {"{\\rtf1 a{\\*\\nieznane {tekst}b}c{\\header g\\'f3ra}d}", u"acd"_s},
        {"{\\rtf1 a\\bin3 {}\\b}", u"ab"_s},
        {"  \r\n{\\rtf1 po bia\\'b3ych znakach}", u"po białych znakach"_s},
        {"\xEF\xBB\xBF{\\rtf1 po BOM}", u"po BOM"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(plainOf(c.rtf), c.text);
    }
}

TEST(RtfText, PlainTextIsEscapedWithOneBreakPerLineEnd)
{
    // \r\n is one line end, not two, so the three line ends here give three \line. The space after
    // each only ends the control word.
    EXPECT_EQ(RtfEscaped(u"a\r\nb\nc\rd{e}\\"_s), QByteArray("a\\line b\\line c\\line d\\{e\\}\\\\"));
}

TEST(RtfText, BrokenTextGivesWhatCanBeRead)
{
    // The braces are never closed. A reader that called itself for each one could run out of stack
    // here, and the text after them must still be read.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "g\\'b3\\'eaboko";
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 urwany tek", u"urwany tek"_s},
        {"{\\rtf1 a\\par b\\par", u"a\nb"_s},
        {"{\\rtf1 ko\\'f", u"ko"_s},
        {"{\\rtf1 ko\\'", u"ko"_s},
        {"{\\rtf1 ko\\", u"ko"_s},
        {"{\\rtf1 ko\\u32", u"ko"_s},
        {"{\\rtf1 a\\'zzb\\'4c}", u"azzbL"_s},
        {"{\\rtf1 a\\u b}", u"ab"_s},
        {"{\\rtf1 a\\fs99999999999999999999 b\\f-5 c\\cf77 d\\uc99999 \\u65 e}", u"abcdA"_s},
        {"{\\rtf1 a}} b}", u"a"_s},
        {"{\\rtf1 {{{a}}", u"a"_s},
        {"{\\rtf1 {\\fonttbl{\\f0 Ari", QString()},
        {"{\\rtf1 {\\colortbl;\\red300\\green-4;;;} \\cf1 x\\cf2 y\\cf9 z}", u" xyz"_s},
        {"{\\rtf1 a\\bin999999999 bcd}", u"a"_s},
        {"{\\rtf1 a\x00\x01\x7f b}"_ba, u"a\x7f b"_s},
        {deep, u"głęboko"_s},
        {"zwykły tekst\r\nw dwóch wierszach", u"zwykły tekst\nw dwóch wierszach"_s},
        {"{\\rt", u"{\\rt"_s},
        {QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        // Shortened because the deeply nested case is over 100000 bytes long.
        SCOPED_TRACE(c.rtf.left(60).constData());
        EXPECT_EQ(plainOf(c.rtf), c.text);
    }
}

// Cut off anywhere after its header, a text reads as the beginning of its whole text.
TEST(RtfText, CutOffTextReadsAsABeginningOfTheWhole)
{
    for (const QByteArray& rtf : {kWordPadLike, kOfficeLike}) {
        const QString whole = plainOf(rtf);
        // Starts at the complete {\rtf, because anything shorter is read as plain text and would
        // show the header itself.
        for (qsizetype n = qsizetype(qstrlen("{\\rtf")); n < rtf.size(); ++n) {
            const QString part = plainOf(rtf.left(n));
            // Half an escape or control word may be left out but must not turn into other
            // characters. An empty part passes too, as cuts inside the font table give.
            ASSERT_TRUE(whole.startsWith(part)) << n << ": " << part.toStdString();
        }
    }
}

} // namespace
