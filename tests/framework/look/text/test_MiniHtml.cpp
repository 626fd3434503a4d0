/*
 * Pins down how mini-HTML becomes Qt rich text and how HtmlLabel shows it. The conversion tests
 * feed a string to MiniHtml and compare either the markup itself or, through render, the text that
 * a QTextDocument reads out of that markup, so a result that Qt would parse differently is caught
 * as well. The label tests go one step further and check real mouse clicks, painted pixels and
 * heights.
 */
#include "BulkMiniHtml.h"
#include "WholeTexts.h"
#include "look/ImageList.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a reader sees, and the rich text, for one mini-HTML text.
struct Rendered {
    QString plain;
    QString html;
};

// Converts once and returns both the markup and what QTextDocument makes of it, so a case checks
// the two against the same output. Trimming comes last: a table or line break at either end leaves
// breaks at the edges of the text, and the expected strings carry none.
Rendered render(const QString& mini)
{
    const QString html = MiniHtml::ToRichText(mini).html;
    QTextDocument doc;
    doc.setHtml(html);
    // Raw text keeps non-breaking spaces; line, paragraph and table marks become line breaks.
    QString plain = doc.toRawText();
    for (const char16_t mark : {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'})
        plain.replace(QChar(mark), QLatin1Char('\n'));
    return {plain.trimmed(), html};
}

} // namespace

TEST(MiniHtml, EachTagForm)
{
    // The ind tag turns the text before it into a table cell of the given width, so the plain form
    // has a break where the cells meet. A picture shows as U+FFFC, the object replacement
    // character. In $000000FF the low byte is red, hence #ff0000, while #00FF00 is kept in its
    // written order. Of two spaces the second becomes non-breaking, or HTML would collapse them.
    const struct {
        QString mini, plain, htmlHas;
    } cases[] = {
        {u"<b>Tak</b> i <i>nie</i> <u>podkreśl</u>"_s, u"Tak i nie podkreśl"_s, u"<b>Tak</b>"_s},
        {u"a<br>b<BR/>c"_s, u"a\nb\nc"_s, u"<br>"_s},
        {u"<font color=clRed>x</font>"_s, u"x"_s, u"color:#ff0000"_s},
        {u"<font color=\"clMaroon\" size=\"14\">x</font>"_s, u"x"_s, u"font-size:14pt"_s},
        {u"<FONT COLOR=$000000FF>x</FONT>"_s, u"x"_s, u"color:#ff0000"_s},
        {u"<font color=\"#00FF00\">x</font>"_s, u"x"_s, u"color:#00ff00"_s},
        {u"<font bgcolor=clYellow face=\"Sans\">x</font>"_s, u"x"_s, u"background-color:#ffff00"_s},
        // The version line of the about window, its colour left unset.
        {u"wersja<b><font color=\"\" ></font> 10.1.</b>0"_s, u"wersja 10.1.0"_s, u"<b> 10.1.</b>"_s},
        {u"TAK<ind=\"40\">opis"_s, u"TAK\nopis"_s, u"<td width=\"40\">TAK</td>"_s},
        {u"Nazwa<IND x=\"120\">wartość"_s, u"Nazwa\nwartość"_s, u"<td width=\"120\">"_s},
        {u"<img \"idx:3\">info"_s, QChar(0xFFFC) + u"info"_s, u"<img src=\"idx:3\">"_s},
        {u"<IMG src=\"idx:7\" align=\"middle\">"_s, QString(QChar(0xFFFC)), u"<img src=\"idx:7\">"_s},
        {u"<a href=\"edit:5\">Edytuj</a>"_s, u"Edytuj"_s, u"<a href=\"edit:5\">"_s},
        {u"a&nbsp;b"_s, u"a\u00A0b"_s, u"&nbsp;"_s},
        {u"x  y"_s, u"x \u00A0y"_s, u"x &nbsp;y"_s},
    };
    for (const auto& c : cases) {
        const Rendered r = render(c.mini);
        EXPECT_EQ(r.plain, c.plain) << qPrintable(c.mini);
        // Looks for a fragment only, so the markup around it may change without failing the case.
        EXPECT_TRUE(r.html.contains(c.htmlHas)) << qPrintable(c.mini) << " -> " << qPrintable(r.html);
    }
}

TEST(MiniHtml, BadInputShowsAsPlainText)
{
    // A rejected opening tag stays visible, but its closing tag then has nothing to close and
    // vanishes, as with clNieMa. 1114112 is 0x110000, one past the last Unicode code point, and
    // D800 and 57343 (DFFF) are the two ends of the surrogate range. In the long case render trims
    // the final break, so 12,800 repeats leave 12,799 breaks.
    const struct {
        QString mini, plain;
    } cases[] = {
        {u"<blink>x</blink>"_s, u"<blink>x</blink>"_s},
        {u"<font color=clNieMa>x</font>"_s, u"<font color=clNieMa>x"_s},
        {u"<font size=abc>x"_s, u"<font size=abc>x"_s},
        {u"a < b > c & d"_s, u"a < b > c & d"_s},
        {u"<b nie zamknięty"_s, u"<b nie zamknięty"_s},
        {u"<img \"plik.png\">"_s, u"<img \"plik.png\">"_s},
        {u"<b>bez końca"_s, u"bez końca"_s},
        {u"<script>alert(1)</script>"_s, u"<script>alert(1)</script>"_s},
        // Numeric entities that name no character.
        {u"a&#1114112;b"_s, u"a&#1114112;b"_s},
        {u"&#xFFFFFFFF;"_s, u"&#xFFFFFFFF;"_s},
        {u"&#xD800;&#57343;"_s, u"&#xD800;&#57343;"_s},
        {u"&#0;"_s, u"&#0;"_s},
        {u"&#x10FFFF;&#65;"_s, u"\U0010FFFFA"_s},
        {u"<font face=\"%1\">x</font>"_s.arg(QString(65, u'F')),
         u"<font face=\"%1\">x"_s.arg(QString(65, u'F'))},
        // 100 KB whose tags never close.
        {u"<b>x<br>"_s.repeated(12'800), u"x\n"_s.repeated(12'799) + u"x"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(c.mini).plain, c.plain) << qPrintable(c.mini);
}

TEST(MiniHtml, FormattingCarriesAcrossIndentCellsAndLines)
{
    // A tag cannot span two table cells, so bold has to be closed before the cell boundary and
    // opened again behind it.
    const QString html = MiniHtml::ToRichText(u"<b>Nazwa<ind=\"80\">wartość</b><br>dalej"_s).html;
    EXPECT_TRUE(html.contains(u"<td width=\"80\"><b>Nazwa</b></td><td><b>wartość</b></td>"_s))
        << qPrintable(html);
    // Ending in the bare word shows that bold, closed in the second cell, is not opened again
    // after the table.
    EXPECT_TRUE(html.endsWith(u"dalej"_s)) << qPrintable(html);
}

TEST(MiniHtml, RichTextGrowsLinearlyWithTheText)
{
    // Quadratic output would be hundreds of times the text at this size.
    for (const BulkMiniHtml& bulk : BulkMiniHtmlTexts(16'000)) {
        const QString html = MiniHtml::ToRichText(bulk.text).html;
        // For 1,000 characters of input, fewer than 24,000 may come out. A fixed factor leaves
        // room for longer tag spellings but fails once output outgrows the input.
        EXPECT_LT(html.size(), 24 * bulk.text.size()) << bulk.name;
    }
}

TEST(MiniHtml, LeftOpenFormattingAndLinksByLineAndCell)
{
    // The markup is compared whole, so nesting order counts. In the second case b comes out
    // outside i although it was opened later, which lets i close without b being reopened.
    const struct {
        QString mini, html;
    } cases[] = {
        // Open elements go on over line breaks; each table cell opens them afresh.
        {u"<b>a<br>b<ind=9>c"_s,
         u"<b>a<br></b><table cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"9\"><b>b</b></td>"
         "<td><b>c</b></td></tr></table>"_s},
        // Closing one under others keeps the others.
        {u"<i><b>a</i>b</b>c"_s, u"<b><i>a</i>b</b>c"_s},
        {u"<b><b>a</b>b</b>c"_s, u"<b>ab</b>c"_s},
        // Closing what is not open shows nothing, as after every forum comment.
        {u"a<br></b></i></font></a>b"_s, u"a<br>b"_s},
        // A link ends the one before and at the next indent; fonts merge.
        {u"<a href=x>a<a href=y>b</a>c"_s, u"<a href=\"x\">a</a><a href=\"y\">b</a>c"_s},
        {u"<font color=clRed><font size=9>a</font>b"_s,
         u"<span style=\"color:#ff0000;font-size:9pt\">a</span><span style=\"color:#ff0000\">b</span>"_s},
        // A font opened before a link leaves it the link colour.
        {u"<font color=clRed size=9><a href=x>a</a>b"_s,
         u"<a href=\"x\"><span style=\"font-size:9pt\">a</span></a>"
         "<span style=\"color:#ff0000;font-size:9pt\">b</span>"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiniHtml::ToRichText(c.mini).html, c.html) << qPrintable(c.mini);
}

TEST(MiniHtml, EscapedDataStaysText)
{
    const QString value = u"<b>Kowalski & syn</b>"_s;
    // The value contains real tags and an ampersand; they must reach the reader as typed, not as
    // bold text.
    EXPECT_EQ(render(u"Firma: "_s + MiniHtml::Escape(value)).plain, u"Firma: "_s + value);
    EXPECT_EQ(MiniHtml::ToPlainText(u"<b>a</b><br>b"_s), u"a\nb"_s);
}

TEST(HtmlLabelTest, ClickOnALinkGivesItsTargetBack)
{
    HtmlLabel label(u"<font size=\"20\"><a href=\"tak\">TAK</a></font> albo <a href=\"nie\">NIE</a>"_s);
    // At its hinted size the text fills the label, so 5 pixels from the left lies in the first
    // link and 3 pixels from the right in the last.
    label.resize(label.sizeHint());
    label.show();
    ExpectWholeTexts(label);
    // The spy keeps adding up, which is why the second click is expected to bring the count to 2.
    QSignalSpy clicked(&label, &HtmlLabel::linkClicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, label.height() / 2));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toString(), u"tak"_s);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(label.width() - 3, label.height() / 2));
    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked.last().first().toString(), u"nie"_s);
}

TEST(HtmlLabelTest, PicturesComeFromItsImageList)
{
    // Declared before the label, so the list outlives the pointer that the label is given.
    ImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.add(QIcon(red));
    HtmlLabel label;
    label.setImages(&images);
    label.setMiniHtml(u"<img \"idx:0\">"_s);
    label.resize(label.sizeHint());
    const QImage shot = label.grab().toImage();
    // The picture is 16 pixels wide and starts at the left, so x = 8 falls in its middle.
    EXPECT_EQ(shot.pixelColor(8, label.height() / 2), QColor(Qt::red));
}

TEST(HtmlLabelTest, WrapsToItsWidth)
{
    HtmlLabel label(u"słowo słowo słowo słowo słowo słowo słowo słowo"_s);
    label.setWordWrap(true);
    // Eight words cannot share one line at 60 pixels but do at 2000, so the narrow width needs
    // more height.
    EXPECT_GT(label.heightForWidth(60), label.heightForWidth(2000));
}
