/*
 * Checks the look helpers of the framework: colour names, style texts, the mini-HTML builder, tab
 * looks, aligned controls, buttons, panels and status bars. Text and colour rules are compared by
 * value through tables, while looks are checked by building controls through vcl(), letting the
 * layouts run with settle(), and reading geometry or grabbed pixels. Most colour numbers are
 * TColor values with red in the lowest byte, so 0x0000FF is red; ToQColor or ResolveColor turns
 * them into Qt colours. The object behind vcl(), the resource module and its status bar styler are
 * shared by the tests, so a change to them lasts until it is undone.
 */
#include "QStringPrinting.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "look/ImageList.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_RES_DM.h"
#include "look/uKVX_VCL.h"
#include "util/ColorNames.h"
#include "util/uKVXL.h"
#include "util/uKVXL_graph.h"

#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// KVX and its VCL object must exist before the first call, as the pointer is used without a check.
TKVX_VCL& vcl()
{
    return *KVX->VCL;
}

// A window of the given size, shown on the offscreen screen so that layouts run.
std::unique_ptr<QWidget> shownWindow(int width, int height)
{
    // The window is still empty when its texts are checked here. Tests that add captions later
    // have to call ExpectWholeTexts again themselves.
    auto w = std::make_unique<QWidget>();
    w->resize(width, height);
    w->show();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ExpectWholeTexts(*w);
    return w;
}

void settle(QWidget* w)
{
    // Runs a pending layout now; processEvents then handles the events it posted, such as resizes
    // and further layout requests. Geometry read without this may still be the old one.
    if (w->layout()) w->layout()->activate();
    QCoreApplication::processEvents();
}

QColor pixel(QWidget* w, QPoint at)
{
    // grab() paints the widget into a pixmap, so the position counts from the widget's own corner
    // and nothing lying over it on the screen matters.
    return w->grab().toImage().pixelColor(at);
}

// Colours of gradients and anti-aliasing may differ by a step or two.
bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    // Compares channel by channel: with the default tolerance 0xA8 matches up to 0xAE, six steps
    // away, but not 0xAF.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

using ColorPair = std::pair<TColor, TColor>;

// Written as #rrggbb for failure messages, so the byte order is the reverse of the TColor
// constants beside it.
std::string rgb(const QColor& c)
{
    return c.name().toStdString();
}

} // namespace

// ---- colour names ----

TEST(ColorNames, TextToColour)
{
    // Names match in any case. Numbers may be decimal, or hexadecimal after $ or 0x: "255" is
    // 0x0000FF, which is red. All 32 bits are taken, so $FFFFFFFF becomes -1. The whole text has
    // to be a number: a trailing letter, a leading space or a lone $ gives no colour rather than a
    // partial one.
    const struct {
        QString text;
        std::optional<TColor> colour;
    } cases[] = {
        {u"clRed"_s, 0x0000FF},      {u"CLRED"_s, 0x0000FF},       {u"clgreen"_s, 0x008000},
        {u"$00FF00"_s, 0x00FF00},    {u"255"_s, 0x0000FF},         {u"0x10"_s, 0x10},
        {u"clBtnFace"_s, clBtnFace}, {u"clNone"_s, clNone},        {u"$FFFFFFFF"_s, TColor(-1)},
        {u"nope"_s, std::nullopt},   {QString(), std::nullopt},    {u"$"_s, std::nullopt},
        {u"12a"_s, std::nullopt},    {u"#FF0000"_s, std::nullopt}, {u" 12"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.colour) << qPrintable(c.text);
}

TEST(ColorNames, ColourToTextUsesTheConstantNameElseEightHexDigits)
{
    // A colour without a name is padded to eight digits, so 0xA2CAC9 becomes $00A2CAC9. In each
    // row the text must also read back as the same value, including those with the highest bit
    // set.
    const struct {
        TColor colour;
        QString text;
    } cases[] = {
        {0x008000, u"clGreen"_s},   {0x0000FF, u"clRed"_s},
        {0x000000, u"clBlack"_s},   {0x808080, u"clGray"_s},
        {0xA2CAC9, u"$00A2CAC9"_s}, {clBtnFace, u"clBtnFace"_s},
        {clNone, u"clNone"_s},      {TColor(0xFF000019u), u"$FF000019"_s}, // 25 is no system colour
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(c.colour), c.text);
        EXPECT_EQ(StringToColor(c.text), c.colour) << "round trip of " << qPrintable(c.text);
    }
}

TEST(ColorNames, SystemColoursComeFromThePalette)
{
    EXPECT_EQ(ResolveColor(clBtnFace), QApplication::palette().color(QPalette::Button));
    // The lowest byte of the TColor becomes red in the QColor; swapped bytes would give blue here.
    EXPECT_EQ(ResolveColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_FALSE(ResolveColor(clNone).isValid());
}

// ---- style texts ----

TEST(CSSSet, ReadsEachKey)
{
    // Entries are separated by semicolons, and case and surrounding spaces do not count. A missing
    // or unreadable value leaves the reset one: black text, clBtnFace as ground, size 0. "12px" is
    // therefore no size, while -3 is accepted. For the border, 2 stands for "display", 1 for
    // "none", and 0 for a missing or unknown word.
    const struct {
        QString style;
        TColor fcolor, bgcolor;
        int fsize;
        bool bold;
        quint8 border;
    } cases[] = {
        {u"color:clRed;ground:clYellow;size:12;bold;border:display"_s, 0x0000FF, 0x00FFFF, 12, true, 2},
        {u"Color : clRed; GROUND:clYellow ;Size: 12; Bold ;Border : Display"_s, 0x0000FF, 0x00FFFF, 12, true,
         2},
        {QString(), clBlack, clBtnFace, 0, false, 0},
        {u"size:12px"_s, clBlack, clBtnFace, 0, false, 0},
        {u"color:notacolour;ground:$00FF00"_s, clBlack, 0x00FF00, 0, false, 0},
        // Keys are found inside longer words.
        {u"bgcolor:clRed"_s, 0x0000FF, clBtnFace, 0, false, 0},
        {u"background:clRed"_s, clBlack, 0x0000FF, 0, false, 0},
        {u"border:none"_s, clBlack, clBtnFace, 0, false, 1},
        {u"border:solid;size:-3"_s, clBlack, clBtnFace, -3, false, 0},
    };
    TCSS c; // one record through all cases: each parse starts from the reset values
    for (const auto& x : cases) {
        vcl().CSSSet(c, x.style);
        EXPECT_EQ(c.fcolor, x.fcolor) << qPrintable(x.style);
        EXPECT_EQ(c.bgcolor, x.bgcolor) << qPrintable(x.style);
        EXPECT_EQ(c.fsize, x.fsize) << qPrintable(x.style);
        EXPECT_EQ(c.bold, x.bold) << qPrintable(x.style);
        EXPECT_EQ(c.border, x.border) << qPrintable(x.style);
        // No style in the table sets a gradient or the background flag, so these must hold their
        // reset values after each parse.
        EXPECT_EQ(c.colorStart, clNone);
        EXPECT_EQ(c.colorStop, clNone);
        EXPECT_FALSE(c.pbackground);
    }
}

TEST(CSS, StylesAPanelAndALabel)
{
    QWidget parent;
    auto* panel = new Panel(&parent);
    // Starts with a frame that neither border style produces, so both frame changes below can be
    // seen.
    panel->setFrameStyle(QFrame::Box);
    TCSS c;
    vcl().CSSSet(c, u"color:clRed;ground:clYellow;size:14;bold;border:display"_s);
    vcl().CSS(panel, c);
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(panel->font().pointSize(), 14);
    EXPECT_TRUE(panel->font().bold());
    EXPECT_EQ(panel->frameShape(), QFrame::Panel);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);

    // The same record is parsed again. Colours, size and bold from the first style must be gone,
    // and only the border is given.
    vcl().CSSSet(c, u"border:none"_s);
    vcl().CSS(panel, c);
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(panel->font().bold());
    EXPECT_EQ(panel->font().pointSize(), 14) << "a size not given leaves the font's size";
    // With no ground in the style the reset colour clBtnFace applies, and that resolves to the
    // palette's button colour.
    EXPECT_EQ(panel->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));

    auto* label = new QLabel(u"x"_s, &parent);
    // Read before styling, because the style below asks for size 20 and the label must not take
    // it.
    const int labelSize = label->font().pointSize();
    vcl().CSSSet(c, u"color:clWhite;ground:clNavy;size:20"_s);
    vcl().CSS(label, c);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_TRUE(label->font().bold()) << "labels are always bold";
    EXPECT_EQ(label->font().pointSize(), labelSize) << "labels take no size";
}

// ---- mini-HTML builder ----

class HtmlBuilder : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so colours, indent and one-time
    // settings do not carry over from one test to the next.
    THTMLProcessor ph;
};

TEST_F(HtmlBuilder, NewBuilderIsBlackWithoutIndent)
{
    EXPECT_EQ(ph.I(), u"<ind=\"0\">"_s);
    EXPECT_EQ(ph.FontC(ph.pValueColor), u"<font color =\"clBlack\">"_s);
    EXPECT_FALSE(ph.pBold);
    EXPECT_TRUE(ph.pAnchor.isEmpty());
}

TEST_F(HtmlBuilder, YesNoAfterPSet)
{
    // The first argument is the indent and the second the colour of names. YN uses neither: yes is
    // bold green and no is plain red. In its longer form the text for no comes before the text for
    // yes.
    ph.PSet(10, 0x800000);
    EXPECT_EQ(ph.YN(true), u"<b><font color =\"clGreen\">TAK</font></b>"_s);
    EXPECT_EQ(ph.YN(false), u"<font color =\"clRed\">NIE</font>"_s);
    EXPECT_EQ(ph.YN(true, u"brak"_s, u"jest"_s), u"<b><font color =\"clGreen\">jest</font></b>"_s);
    EXPECT_EQ(ph.YN(false, u"brak"_s, u"jest"_s), u"<font color =\"clRed\">brak</font>"_s);
}

TEST_F(HtmlBuilder, ParLineWithOneTimeColourBoldAndLink)
{
    ph.PSet(100, 0x800000);
    // Takes the place of the value colour for the next line only. The name keeps the colour from
    // PSet, where 0x800000 is written as clNavy.
    ph.pValueColorOne = 0x0000FF;
    // The last argument decides whether the line ends with <br>.
    EXPECT_EQ(ph.Par(u"Nazwa"_s, u"Pompa"_s, true),
              u"<font color =\"clNavy\">Nazwa</font><ind=\"100\"><font color =\"clRed\">Pompa</font><br>"_s);
    EXPECT_EQ(ph.Par(u"Typ"_s, u"P1"_s, false),
              u"<font color =\"clNavy\">Typ</font><ind=\"100\"><font color =\"clBlack\">P1</font>"_s)
        << "the one-time colour lasts one line";

    // Bold and link also last for one line. The tags nest with bold outside, then the colour, then
    // the link, and they must close in the reverse order. Afterwards both fields are reset, so the
    // next line is plain.
    ph.pBold = true;
    ph.pAnchor = u"OB"_s;
    EXPECT_EQ(ph.Par(u"Obiekt"_s, u"Tokarka"_s, true),
              u"<font color =\"clNavy\">Obiekt</font><ind=\"100\"><b><font color =\"clBlack\">"
              "<a href=\"OB\">Tokarka</a></font></b><br>"_s);
    EXPECT_FALSE(ph.pBold);
    EXPECT_TRUE(ph.pAnchor.isEmpty());
    EXPECT_FALSE(ph.Par(u"x"_s, u"y"_s, false).contains(u"<a "_s));
}

TEST_F(HtmlBuilder, ParNamesArePhrasesAndNumbersAreFormatted)
{
    ph.PSet(50, clBlack);
    // A name with a ^L marker is looked up as a phrase: the result shows "Drukuj" from the phrase
    // list, not the "Wydruk" typed before the marker.
    EXPECT_TRUE(ph.Par(u"Wydruk^L100"_s, 3, false).startsWith(u"<font color =\"clBlack\">Drukuj</font>"_s));
    EXPECT_TRUE(ph.Par(u"n"_s, 3, false).endsWith(u">3</font>"_s));
    EXPECT_TRUE(ph.Par(u"licznik"_s, 12.5f, u"0.00"_s, false).endsWith(u">12.50</font>"_s));
    // Both colours are red on purpose. When the one-time colour is used up after the first line,
    // the second line must still be red from the normal value colour.
    ph.pValueColor = 0x0000FF;
    ph.pValueColorOne = 0x0000FF;
    EXPECT_TRUE(ph.Par(u"n"_s, 1, false).contains(u"clRed"_s));
    EXPECT_TRUE(ph.Par(u"n"_s, 1, false).contains(u"clRed"_s)) << "the normal value colour stays";
}

TEST_F(HtmlBuilder, PFamily)
{
    // preset sets the indent and the colour of values, while PSet in the other tests gives the
    // colour of names. P writes the name without any colour, and true as the third argument makes
    // the value bold.
    ph.preset(20, 0xFF0000);
    EXPECT_EQ(ph.P(u"Ilość:"_s, 5, true), u"Ilość:<ind=\"20\"><b><font color =\"clBlue\">5</font></b>"_s);
    EXPECT_EQ(ph.P(u"Opis:"_s, u"ok"_s, false), u"Opis:<ind=\"20\"><font color =\"clBlue\">ok</font>"_s);
    // The format comes last here, after the bold flag. It groups thousands and keeps two decimals:
    // 1234.5 gives 1,234.50.
    EXPECT_EQ(ph.P(u"Cena:"_s, 1234.5f, false, u"#,##0.00"_s),
              u"Cena:<ind=\"20\"><font color =\"clBlue\">1,234.50</font>"_s);
    // PC takes its colour from the call instead of the one preset gave. As 0xA2CAC9 has no name,
    // it is written as hexadecimal digits.
    EXPECT_EQ(ph.PC(u"Stan:"_s, u"awaria"_s, 0xA2CAC9),
              u"Stan:<ind=\"20\"><font color =\"$00A2CAC9\">awaria</font>"_s);
    EXPECT_EQ(ph.YN(false), u"<font color =\"clRed\">NIE</font>"_s);
}

TEST_F(HtmlBuilder, DataValuesAreEscapedReadyHtmlIsNot)
{
    // What a reader sees; indent stops become columns, so line breaks are dropped.
    auto shown = [](const QString& mini) { return MiniHtml::ToPlainText(mini).remove(u'\n'); };
    ph.PSet(0, clBlack);
    // Holds the characters that mean something in HTML: angle brackets, an ampersand and quotes.
    // If a method left them as they are, the tags would vanish from the shown text and the
    // comparison would fail.
    const QString evil = u"<b>x</b> & \"y\""_s;
    EXPECT_EQ(shown(ph.Par(u"n"_s, evil, false)), u"n"_s + evil);
    EXPECT_EQ(shown(ph.P(u"n"_s, evil, false)), u"n"_s + evil);
    EXPECT_EQ(shown(ph.PC(u"n"_s, evil, clBlack)), u"n"_s + evil);
    EXPECT_EQ(shown(ph.Link(u"k"_s, evil)), evil);
    EXPECT_EQ(shown(ph.YN(true, QString(), evil)), evil);

    // ParHtml takes a value that is already markup. Escaping it again would show the reader the
    // tags around TAK.
    EXPECT_EQ(shown(ph.ParHtml(u"Aktywny"_s, ph.YN(true), false)), u"AktywnyTAK"_s);
    // The one-time link applies to ready markup as well and is wrapped around it unchanged.
    ph.pAnchor = u"PO"_s;
    EXPECT_TRUE(ph.ParHtml(u"Kto"_s, u"<i>Jan</i>"_s, false).contains(u"<a href=\"PO\"><i>Jan</i></a>"_s));
}

TEST_F(HtmlBuilder, LinkTargetsStayInsideTheirQuotes)
{
    EXPECT_EQ(ph.Link(u"FILE"_s, u"plik.pdf"_s), u"<a href=\"FILE\">plik.pdf</a>"_s);
    EXPECT_EQ(ph.LinkM(u"www.a.pl"_s, u"strona"_s), u"<a href=\"www.a.pl\">strona</a>"_s);
    // The quote and the angle brackets in the target are percent-encoded, so the quote cannot end
    // the attribute early and the rest cannot become a tag.
    const QString html = ph.Link(u"a\"><b>x"_s, u"t"_s);
    EXPECT_EQ(html, u"<a href=\"a%22%3E%3Cb%3Ex\">t</a>"_s);
    HtmlLabel label(html);
    // The label is not shown and no layout sizes it, so it gets its natural size by hand;
    // otherwise the point below might not lie on the text.
    label.resize(label.sizeHint());
    // Two pixels in at half height lies on the single letter of the link. The target comes back
    // still encoded, just as it was written.
    EXPECT_EQ(label.linkAt(QPoint(2, label.height() / 2)), u"a%22%3E%3Cb%3Ex"_s);
}

// ---- tabs ----

TEST(TabLook, StylesOneAndThreeAreTheCommonPartOnly)
{
    // Passed in as the colour behind the tabs. Styles 1 and 3 keep it as the strip's background,
    // and so does a number without a look of its own, such as 200. clNone in the result means that
    // the look sets no colour there.
    const TColor bg = 0xF0F0F0;
    const TabLook common = TabLookOf(bg, 1, false);
    EXPECT_EQ(TabLookOf(bg, 3, false), common);
    EXPECT_EQ(TabLookOf(bg, 200, false), common);
    EXPECT_EQ(common.tabFrom, clNone);
    EXPECT_EQ(common.hoverFrom, clNone);
    EXPECT_EQ(common.activeFontColor, 0xFF0000);
    EXPECT_EQ(common.activeFontSize, 9);
    EXPECT_EQ(common.tabHeight, 20);
    EXPECT_EQ(common.borderColor, clBlack);
    EXPECT_EQ(common.tabBackground, bg);
    EXPECT_EQ(std::pair(common.marginLeft, common.marginRight), std::pair(20, 25));
    // The last argument asks for the small form, which narrows the margins from 20 and 25 to 5 and
    // 10.
    const TabLook small = TabLookOf(bg, 1, true);
    EXPECT_EQ(std::pair(small.marginLeft, small.marginRight), std::pair(5, 10));
}

TEST(TabLook, ColouredStyles)
{
    const TColor bg = 0xF0F0F0;
    // The shades are derived from bg, where a channel is 0xF0 = 240. Ten per cent darker is 240 x
    // 0.9 = 216 = 0xD8; half way to white is 240 + 15 / 2, rounded to 248 = 0xF8.
    const TabLook s0 = TabLookOf(bg, 0, false);
    EXPECT_EQ(s0.tabFrom, 0xD8D8D8); // 10 % darker
    EXPECT_EQ(s0.tabTo, 0xD8D8D8);
    EXPECT_EQ(s0.activeFrom, 0xF8F8F8); // 50 % lighter
    EXPECT_EQ(s0.activeTo, bg);
    EXPECT_EQ(s0.activeFontColor, 0x800000);
    EXPECT_EQ(std::pair(s0.hoverFrom, s0.hoverTo), ColorPair(0xA2CAC9, 0x9CACB4));

    const TabLook s2 = TabLookOf(bg, 2, true);
    // clNone as the second colour means that there is no gradient, just the first colour.
    EXPECT_EQ(std::pair(s2.tabFrom, s2.tabTo), ColorPair(0xA85533, clNone));
    EXPECT_EQ(s2.tabText, clWhite);
    EXPECT_EQ(std::pair(s2.hoverFrom, s2.hoverTo), ColorPair(0xD99A80, 0xD99A80));

    const TabLook s4 = TabLookOf(bg, 4, false);
    EXPECT_EQ(std::pair(s4.tabFrom, s4.tabTo), ColorPair(0xFFFFFF, 0xFFFFFF));
    EXPECT_EQ(s4.activeTo, 0xE8EAEE);
    EXPECT_EQ(s4.activeFontColor, 0x000080);
    // Style 4 brings its own strip colour and does not take over the bg passed in.
    EXPECT_EQ(s4.tabBackground, 0xEBEDF0);
}

TEST(TabLook, EarlierLook)
{
    const TabLook plain = OldTabLookOf(0, false);
    EXPECT_EQ(std::tuple(plain.marginLeft, plain.marginRight, plain.overlap), std::tuple(6, 6, 3));
    EXPECT_EQ(plain.activeFontColor, 0x800000);
    EXPECT_EQ(plain.tabFrom, clNone);
    // Style 1 has no page gradient even when the coloured background is asked for.
    const TabLook s1 = OldTabLookOf(1, true);
    EXPECT_EQ(std::tuple(s1.marginLeft, s1.marginRight, s1.sheetFrom), std::tuple(20, 35, clNone));

    // These three styles share their tab colours and differ in margins, overlap and font size. The
    // page gradient follows the colorbg argument for styles 3 and 4, but style 5 has it even when
    // the argument is false.
    const struct {
        quint8 styl;
        bool colorbg;
        int left, right, overlap, fontSize;
        bool sheets;
    } cases[] = {
        {3, false, 20, 25, 0, 9, false}, {3, true, 20, 25, 0, 9, true},  {4, false, 5, 10, 0, 9, false},
        {4, true, 5, 10, 0, 9, true},    {5, false, 5, 45, 3, 10, true},
    };
    for (const auto& c : cases) {
        const TabLook t = OldTabLookOf(c.styl, c.colorbg);
        SCOPED_TRACE(int(c.styl));
        // Compared as tuples so that a failure shows all four numbers at once.
        EXPECT_EQ(std::tuple(t.marginLeft, t.marginRight, t.overlap, t.activeFontSize),
                  std::tuple(c.left, c.right, c.overlap, c.fontSize));
        EXPECT_EQ(std::pair(t.tabFrom, t.tabTo), ColorPair(0xCCD4D8, 0xB9C5CA));
        EXPECT_EQ(std::pair(t.activeFrom, t.activeTo), ColorPair(0xFFFFFF, 0xDADFE2));
        EXPECT_EQ(t.tabBackground, 0xEBEDF0);
        EXPECT_EQ(t.sheetFrom, c.sheets ? 0xF0F2F4 : clNone);
    }
}

TEST(TabLook, PaintsTabsStripAndPages)
{
    auto window = shownWindow(400, 200);
    // A colour no look uses, so that what the tab control leaves unpainted shows.
    QPalette blue = window->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 200));
    window->setPalette(blue);
    auto* pc = new QTabWidget(window.get());
    pc->setGeometry(0, 0, 400, 200);
    pc->addTab(new QWidget, u"Pierwsza"_s);
    pc->addTab(new QWidget, u"Druga"_s);
    pc->show();
    // Read before any look is applied, so that the page can be compared with the colour it had at
    // the start.
    const QColor own = pc->palette().color(QPalette::Window);
    vcl().ADVTabStyl(pc, 2, false);
    settle(pc);
    // tabRect() counts from the tab bar's corner, while the picture is taken of the whole tab
    // widget, so the rectangle is moved by the bar's position.
    const QRect second = pc->tabBar()->tabRect(1).translated(pc->tabBar()->pos());
    const QImage shot = pc->grab().toImage();
    // The second tab is used because the first one added is the current page and wears the active
    // colours. The point is 3 pixels in from the lower left corner, away from the caption.
    EXPECT_TRUE(near(shot.pixelColor(second.left() + 3, second.bottom() - 3), ToQColor(0xA85533)))
        << rgb(shot.pixelColor(second.left() + 3, second.bottom() - 3));
    EXPECT_TRUE(near(shot.pixelColor(200, 150), own)) << "the page keeps the control's colour";

    // Applied over the earlier look on the same control, so whatever the first look set has to be
    // replaced.
    vcl().ADVTabOld(pc, 5, false);
    settle(pc);
    const QImage old = pc->grab().toImage();
    // Column 390 of 400 lies to the right of both short tabs, where only the strip itself is
    // painted.
    EXPECT_TRUE(near(old.pixelColor(390, second.top() + 2), ToQColor(0xEBEDF0)))
        << "strip right of the tabs " << rgb(old.pixelColor(390, second.top() + 2));
    // The points lie 4 pixels below the tabs and 4 above the lower edge, where the gradient has
    // already moved a little from its end colours; hence the tolerance of 12 instead of 6.
    EXPECT_TRUE(near(old.pixelColor(200, second.bottom() + 4), ToQColor(0xF0F2F4), 12))
        << "top of the page gradient " << rgb(old.pixelColor(200, second.bottom() + 4));
    EXPECT_TRUE(near(old.pixelColor(200, 196), ToQColor(0xBEC8CD), 12))
        << "bottom of the page gradient " << rgb(old.pixelColor(200, 196));
}

// Every look keeps its tab height as the least: a caption of two lines is shown whole.
TEST(TabLook, ATwoLineCaptionGetsTheHeightOfItsLines)
{
    for (const int styl : {0, 1, 2}) {
        SCOPED_TRACE(styl);
        auto window = shownWindow(500, 200);
        auto* pc = new QTabWidget(window.get());
        pc->setGeometry(0, 0, 500, 200);
        pc->addTab(new QWidget, u"Pierwsza"_s);
        pc->addTab(new QWidget, u"Podsumowanie widocznych pozycji ,\nWszystkie zaplanowane zadania"_s);
        vcl().ADVTabStyl(pc, quint8(styl), false);
        pc->show();
        settle(pc);
        // The check in shownWindow ran before the tabs existed, so the window is checked again now
        // that they are laid out.
        ExpectWholeTexts(*window);
    }
}

TEST(ADVPageControlIndex, ChoosesAVisiblePage)
{
    QTabWidget pc;
    for (const auto& name : {u"a"_s, u"b"_s, u"c"_s})
        pc.addTab(new QWidget, name);
    // Only page 1 stays visible, so "first visible tab" and "index 0" are different answers.
    pc.setTabVisible(0, false);
    pc.setTabVisible(2, false);
    // In all four rows the starting page differs from the expected one, so a call that does
    // nothing fails. A number past the page count goes to index 0, although a number equal to the
    // count looks for a visible tab.
    const struct {
        quint8 nr;
        int from, expected;
    } cases[] = {
        {1, 0, 1}, // visible
        {2, 1, 0}, // hidden tab
        {3, 0, 1}, // the page count: first visible tab
        {7, 1, 0}, // past the count
    };
    for (const auto& c : cases) {
        pc.setCurrentIndex(c.from);
        vcl().ADVPageControlIndex(&pc, c.nr);
        EXPECT_EQ(pc.currentIndex(), c.expected) << "nr " << int(c.nr);
    }
}

TEST(AdvComboBoxStyle, MakesADropDownList)
{
    QComboBox cb;
    // Made editable first, since a new combo box already is a plain list and the call would have
    // nothing to change.
    cb.setEditable(true);
    vcl().AdvComboBoxStyle(&cb);
    EXPECT_FALSE(cb.isEditable());
}

// ---- aligned controls ----

TEST(AlignLayout, PlacesControlsAsTheClassLibraryDoes)
{
    auto window = shownWindow(300, 200);
    // The size is given before the alignment because part of it is kept: the height for top and
    // bottom, the width for left and right. The other dimension is stretched, so the values of 10
    // have no effect.
    auto make = [&](TAlign a, QSize size) {
        auto* w = new QWidget(window.get());
        w->resize(size);
        SetAlign(w, a);
        return w;
    };
    QWidget* top1 = make(alTop, QSize(10, 20));
    QWidget* left = make(alLeft, QSize(40, 10));
    QWidget* top2 = make(alTop, QSize(10, 15));
    QWidget* bottom = make(alBottom, QSize(10, 30));
    QWidget* right = make(alRight, QSize(50, 10));
    QWidget* client = make(alClient, QSize(1, 1));
    QWidget* loose = make(alNone, QSize(7, 7));
    // Without an alignment the control keeps both its place and its size, whatever the others do.
    loose->move(3, 4);
    // The order is top, left, bottom, right.
    vcl().SetMargin(left, 2, 3, 4, 5);
    settle(window.get());

    // The top controls take 20 + 15 = 35 rows and the bottom one 30, leaving 135 rows from 35 on,
    // although the left control was made between the two top ones. The left one loses its margins:
    // 135 - 2 - 4 = 129. The client starts at 3 + 40 + 5 = 48 and ends before the right one at
    // 250, so it is 202 wide.
    EXPECT_EQ(top1->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(top2->geometry(), QRect(0, 20, 300, 15));
    EXPECT_EQ(bottom->geometry(), QRect(0, 170, 300, 30));
    EXPECT_EQ(left->geometry(), QRect(3, 37, 40, 129)) << "margins top 2, left 3, bottom 4";
    EXPECT_EQ(right->geometry(), QRect(250, 35, 50, 135));
    EXPECT_EQ(client->geometry(), QRect(48, 35, 202, 135)) << "after the left one's right margin 5";
    EXPECT_EQ(loose->geometry(), QRect(3, 4, 7, 7));

    // With the first control hidden the middle starts at row 15 and has 155 rows, so the left one
    // gets 155 - 6 = 149 from row 17 on. Its fixed width of 60 replaces the earlier 40.
    top1->hide();
    left->setFixedWidth(60);
    settle(window.get());
    EXPECT_EQ(top2->geometry(), QRect(0, 0, 300, 15)) << "a hidden control takes no room";
    EXPECT_EQ(left->geometry(), QRect(3, 17, 60, 149));

    QPointer<QWidget> gone = top2;
    // The layout has to forget a deleted control. With no top control left, only the left one's
    // own top margin of 2 remains.
    delete top2;
    settle(window.get());
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(left->geometry().top(), 2);

    // A control that is already aligned can change sides; it keeps its height of 30.
    SetAlign(bottom, alTop);
    settle(window.get());
    EXPECT_EQ(bottom->geometry(), QRect(0, 0, 300, 30));
}

// A caption and glyph wider than the designed width widen the button.
TEST(CreateXIButton, GetsTheWidthItsCaptionNeeds)
{
    auto window = shownWindow(400, 30);
    TXiButton* b = vcl().CreateXIButton(window.get(), csNeoSky, 30, 14, 0, 0, alLeft, u"Odśwież"_s);
    settle(window.get());
    EXPECT_GT(b->width(), 30);
    ExpectWholeTexts(*window);
}

TEST(CreateXIButton, AlignedButtonsWithTagSchemeAndGlyph)
{
    auto window = shownWindow(400, 30);
    // The numbers are width, image, tag and right margin, in that order. An image of -1 means no
    // glyph, while 0 is a real image, the first in the list.
    TXiButton* refresh = vcl().CreateXIButton(window.get(), csNeoSky, 100, 14, 10, 5, alLeft, u"Odśwież"_s);
    TXiButton* plain = vcl().CreateXIButton(window.get(), csNeoRose, 60, -1, 0, 0, alLeft, u"Usuń"_s);
    TXiButton* right = vcl().CreateXIButton(window.get(), csNeoSilver, 50, 6, 3, 0, alRight, QString());
    TXiButton* rest = vcl().CreateXIButton(window.get(), csNeoDesert, 100, 0, 1, 0, alClient, u"Reszta"_s);
    settle(window.get());

    EXPECT_EQ(refresh->geometry(), QRect(0, 0, 100, 30));
    // The first button ends at 100 and keeps 5 pixels free, so the next starts at 105 and ends at
    // 165. The right one starts at 400 - 50 = 350, and the client takes the 185 pixels in between.
    EXPECT_EQ(plain->geometry(), QRect(105, 0, 60, 30)) << "the margin argument keeps room on the right";
    EXPECT_EQ(right->geometry(), QRect(350, 0, 50, 30));
    EXPECT_EQ(rest->geometry(), QRect(165, 0, 185, 30));

    EXPECT_EQ(GetTag(refresh), 10);
    EXPECT_EQ(GetTag(right), 3);
    EXPECT_EQ(refresh->text(), u"Odśwież"_s);
    EXPECT_EQ(refresh->colorScheme(), csNeoSky);
    EXPECT_EQ(plain->colorScheme(), csNeoRose);

    const ImageList* icons = vcl().SysImageList();
    EXPECT_EQ(refresh->glyph().size(), icons->size());
    // Both are converted to one pixel format first, because images in different formats compare as
    // unequal even when they look the same.
    EXPECT_EQ(refresh->glyph().toImage().convertToFormat(QImage::Format_ARGB32),
              icons->pixmap(14).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(refresh->icon().isNull());
    EXPECT_TRUE(plain->glyph().isNull());
    EXPECT_TRUE(plain->icon().isNull());

    // An image number past the end of the list is allowed. The button, which had a null glyph
    // until now, gets a transparent one of the usual size instead of staying without.
    vcl().XiButtonImgList(plain, 10000);
    EXPECT_EQ(plain->glyph().size(), icons->size()) << "an unknown image gives an empty glyph";
    EXPECT_EQ(plain->glyph().toImage().pixelColor(8, 8).alpha(), 0);

    vcl().XibuttonUpDnIcon(plain, true);
    EXPECT_EQ(plain->glyph().toImage(), ResDM()->Image_up.toImage());
    vcl().XibuttonUpDnIcon(plain, false);
    EXPECT_EQ(plain->glyph().toImage(), ResDM()->Image_dn.toImage());
}

TEST(TXiButton, SchemesPaintTheirOwnFaces)
{
    auto window = shownWindow(200, 30);
    auto* b = new TXiButton(window.get());
    b->setGeometry(0, 0, 200, 30);
    b->show();
    QList<QColor> faces;
    for (const TColorScheme s :
         {csNeoDesert, csNeoSky, csNeoRose, csNeoGrass, csNeoSilver, csNeoSun, csSun}) {
        b->setColorScheme(s);
        // The button has no caption and the point is well inside its edges, so just the face
        // colour is read.
        faces << pixel(b, QPoint(100, 24));
    }
    // Compares all pairs once, 21 for seven schemes. The comparison is exact, so even a single
    // step of difference counts.
    for (qsizetype i = 0; i < faces.size(); ++i)
        for (qsizetype j = i + 1; j < faces.size(); ++j)
            EXPECT_NE(faces[i], faces[j]) << "schemes " << i << " and " << j;
}

TEST(TXiButton, LeftAlignedCaption)
{
    auto window = shownWindow(300, 30);
    auto* b = new TXiButton(window.get());
    b->setGeometry(0, 0, 300, 30);
    b->setText(u"WWW"_s);
    b->setColorScheme(csNeoSilver);
    b->show();
    // The first column from the left where the caption's dark ink shows.
    auto inkStart = [b] {
        // Two columns at the sides and four rows above and below are skipped, so a dark frame is
        // not taken for text. The function gives -1 when no pixel is dark enough.
        const QImage shot = b->grab().toImage();
        for (int x = 2; x < shot.width() - 2; ++x)
            for (int y = 4; y < shot.height() - 4; ++y)
                if (shot.pixelColor(x, y).lightness() < 90) return x;
        return -1;
    };
    const int centred = inkStart();
    b->setLeftA(true);
    const int left = inkStart();
    EXPECT_GT(centred, 100);
    // Needed beside the next check: the -1 for a missing caption would also be less than 30.
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 30);
    EXPECT_EQ(b->colorScheme(), csNeoSilver);
}

TEST(CreateButton, GlowButtonColours)
{
    auto window = shownWindow(300, 30);
    // The numbers are width, style, image, tag and right margin. The second button therefore
    // starts at 90 + 2 = 92.
    QPushButton* b = vcl().CreateButton(window.get(), 90, 1, 3, 12, 2, alLeft, u"Alarm"_s);
    QPushButton* plain = vcl().CreateButton(window.get(), 40, 0, -1, 0, 0, alLeft, QString());
    settle(window.get());
    EXPECT_EQ(b->geometry(), QRect(0, 0, 90, 30));
    EXPECT_EQ(plain->geometry().left(), 92);
    EXPECT_EQ(GetTag(b), 12);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->iconSize(), QSize(16, 16));
    EXPECT_TRUE(plain->icon().isNull());

    const QImage shot = b->grab().toImage();
    // Column 0 is the border, which is darker than the face. The face runs from pure red near the
    // top to a red darkened by 8 near the bottom, so it is read close to both ends in the middle
    // column.
    EXPECT_TRUE(near(shot.pixelColor(0, 15), QColor(0xB0, 0, 0))) << rgb(shot.pixelColor(0, 15));
    EXPECT_TRUE(near(shot.pixelColor(45, 2), QColor(255, 0, 0), 10)) << rgb(shot.pixelColor(45, 2));
    EXPECT_TRUE(near(shot.pixelColor(45, 28), ToQColor(myGraph->Darker(0x0000FF, 8)), 10))
        << rgb(shot.pixelColor(45, 28));

    const QString sheet = b->styleSheet();
    // Style 4 sets no colours of its own, so the style sheet from style 1 has to stay as it was.
    vcl().GButtonStyle(b, 4);
    EXPECT_EQ(b->styleSheet(), sheet) << "other styles keep the colours";
}

TEST(CreatePanel, ColouredFramelessPanelWithCaption)
{
    auto window = shownWindow(300, 100);
    Panel* p = vcl().CreatePanel(window.get(), alTop, 0xE8EAEE, u"Tytuł"_s);
    // The alignment stretches only the width, so the height has to be fixed here for the geometry
    // to be known.
    p->setFixedHeight(28);
    settle(window.get());
    EXPECT_EQ(p->geometry(), QRect(0, 0, 300, 28));
    EXPECT_EQ(p->caption(), u"Tytuł"_s);
    EXPECT_EQ(p->frameShape(), QFrame::NoFrame);
    // An exact comparison is possible because the ground is one flat colour without a gradient.
    EXPECT_EQ(pixel(p, QPoint(5, 5)), ToQColor(0xE8EAEE));
}

// ---- status bars ----

TEST(StatusBar, PanelsAndSharedStyler)
{
    QStatusBar sb;
    vcl().StatusBarStyl(&sb, false);
    // The last argument chooses the content: 0 empty, 1 date, 2 time, 3 NUM and 4 CAPS. The flag
    // before it selects the darker background, as the roles checked below show.
    HtmlLabel* text = vcl().StatusBarAddPanel(&sb, 40, false, 0);
    HtmlLabel* date = vcl().StatusBarAddPanel(&sb, 80, true, 1);
    HtmlLabel* time = vcl().StatusBarAddPanel(&sb, 80, true, 2);
    HtmlLabel* num = vcl().StatusBarAddPanel(&sb, 40, true, 3);
    HtmlLabel* caps = vcl().StatusBarAddPanel(&sb, 40, true, 4);
    EXPECT_EQ(text->width(), 40);
    EXPECT_EQ(date->maximumWidth(), 80);
    EXPECT_EQ(text->parentWidget(), &sb);
    EXPECT_TRUE(text->miniHtml().isEmpty());
    EXPECT_EQ(date->miniHtml(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // The time runs on, so only its form is checked.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s).match(time->miniHtml()).hasMatch())
        << qPrintable(time->miniHtml());
    EXPECT_EQ(num->plainText(), u"NUM"_s);
    EXPECT_EQ(caps->plainText(), u"CAPS"_s);
    EXPECT_EQ(date->backgroundRole(), QPalette::Dark);
    EXPECT_EQ(text->backgroundRole(), QPalette::Window);

    // Taken before the styler changes, as the colour to compare with afterwards and to come back
    // to at the end.
    const QColor lightText = sb.palette().color(QPalette::WindowText);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), lightText) << "panels follow their bar";
    QStatusBar other;
    // Styling another bar black changes the first one too, because both take their colours from
    // the one styler in the resource module.
    vcl().StatusBarStyl(&other, true);
    EXPECT_NE(sb.palette().color(QPalette::WindowText), lightText)
        << "turning the shared styler black reaches every bar that uses it";
    EXPECT_EQ(sb.palette().color(QPalette::WindowText), other.palette().color(QPalette::WindowText));
    // Puts the shared styler back, since it outlives this test and would leave later status bars
    // black. The last check shows that the first bar follows this change as well.
    ResDM()->AdvOfficeStatusBarOfficeStyler1.setStyle(StatusBarStyler::Style::Whidbey);
    EXPECT_EQ(sb.palette().color(QPalette::WindowText), lightText);
}
