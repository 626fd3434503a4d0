// The house drawing vocabulary on a picture: outlines against filled
// rectangles, lines, texts that leave the font as it was, clearing and bar lengths.

#include "Colours.h"
#include "graphics/uKVXG_CVHelper.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A white picture with a canvas open on it.
class CanvasTest : public ::testing::Test {
protected:
    // The comma expression fills the image before the painter opens on it, since a new QImage
    // holds undefined pixels.
    CanvasTest() : image(40, 30, QImage::Format_RGB32), painter((image.fill(Qt::white), &image)), can(painter)
    {
    }

    TColor at(int x, int y) const { return FromQColor(image.pixelColor(x, y)); }
    // The pixels of colour c, as a rectangle around them.
    QRect extentOf(TColor c) const
    {
        // Stays empty when the colour is nowhere. The match is exact, so softened text edges are
        // left out here, whereas inked takes them in.
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(x, y) == c) r |= QRect(x, y, 1, 1);
        return r;
    }
    // Everything drawn on the white, antialiased edges of texts included.
    QRect inked() const
    {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(x, y) != clWhite) r |= QRect(x, y, 1, 1);
        return r;
    }
    int countOf(TColor c) const
    {
        // Adds each comparison as 0 or 1. Beside extentOf this tells an outline from a filled area
        // with the same bounds.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += at(x, y) == c;
        return n;
    }

    // The order of these three members matters: the painter opens on the image and the canvas on
    // the painter, and they are torn down in reverse.
    QImage image;
    QPainter painter;
    TVelmorCanvasH can;
};

TEST_F(CanvasTest, FrameIncludesItsFarEdgesUnlikeRectangle)
{
    // The far edges are at 2 + 10 = 12 and 3 + 5 = 8, so the outline is 11 x 6: two rows of 11 and
    // two sides of 4 between them.
    can.K_Frame(2, 3, 10, 5, Red);
    EXPECT_EQ(extentOf(Red), QRect(QPoint(2, 3), QPoint(12, 8)));
    EXPECT_EQ(countOf(Red), 2 * 11 + 2 * 4); // the outline and nothing inside
    EXPECT_EQ(can.Pen.Color, Red);

    // Wipes the pixels alone; the pen and brush set on the canvas carry over.
    image.fill(Qt::white);
    // The first colour fills and the second outlines. The outer size is exactly 10 x 5, which
    // leaves 8 x 3 for the fill.
    can.K_rectangle(2, 3, 10, 5, Blue, Red);
    EXPECT_EQ(extentOf(Red), QRect(QPoint(2, 3), QPoint(11, 7)));
    EXPECT_EQ(extentOf(Blue), QRect(QPoint(3, 4), QPoint(10, 6)));
    EXPECT_EQ(countOf(Blue), 8 * 3);
    EXPECT_EQ(can.Brush.Color, Blue);
}

TEST_F(CanvasTest, FrameWithPenSizeKeepsTheWiderPen)
{
    // A pen of 3 is centred on the edge at y 5 and so covers rows 4 to 6.
    can.K_Frame(5, 5, 20, 10, Red, 3);
    EXPECT_EQ(can.Pen.Width, 3);
    EXPECT_EQ(at(15, 4), Red); // the top line is three pixels thick
    EXPECT_EQ(at(15, 6), Red);
    EXPECT_EQ(at(15, 10), clWhite);
}

TEST_F(CanvasTest, HorizontalLineLeavesOutItsEndAsThePlatform)
{
    // Runs from x 2 up to but not including 12, as a GDI line does.
    can.K_LineH(2, 12, 5, Red, 1);
    EXPECT_EQ(extentOf(Red), QRect(QPoint(2, 5), QPoint(11, 5)));

    image.fill(Qt::white);
    can.K_LineH(5, 30, 10, Blue, 3);
    EXPECT_EQ(can.Pen.Width, 3);
    for (int y : {9, 10, 11})
        EXPECT_EQ(at(15, y), Blue) << y;
    EXPECT_EQ(at(15, 13), clWhite);
}

TEST_F(CanvasTest, ResetClearsTheClipRectangleWithOrWithoutBorder)
{
    image.fill(Qt::gray);
    can.Pen.Width = 4;
    // Without a border the edge is still drawn, in white, so here it merges with the white fill.
    // The pen comes back black and 1 wide, whatever it was before.
    can.K_reset(false, clWhite);
    EXPECT_EQ(countOf(clWhite), 40 * 30); // no visible border
    EXPECT_EQ(can.Pen.Color, clBlack);
    EXPECT_EQ(can.Pen.Width, 1);

    image.fill(Qt::gray);
    can.K_reset(true, clWhite);
    EXPECT_EQ(at(0, 0), clBlack);
    EXPECT_EQ(at(39, 29), clBlack);
    EXPECT_EQ(at(20, 0), clBlack);
    EXPECT_EQ(at(20, 15), clWhite);
    // Two full rows of 40, and two sides of 28 because the corners are already counted.
    EXPECT_EQ(countOf(clBlack), 2 * 40 + 2 * 28);

    // Only what the painter clips to is cleared, inside a white border.
    image.fill(Qt::white);
    painter.setClipRect(QRect(10, 10, 5, 5));
    can.K_reset(false, Blue);
    painter.setClipping(false);
    EXPECT_EQ(extentOf(Blue), QRect(11, 11, 3, 3));
    EXPECT_EQ(countOf(Blue), 9);
}

TEST_F(CanvasTest, ResetColorFillsEverythingAndKeepsThePenWidth)
{
    // Unlike K_reset, this leaves the pen's width at 4, while pen and brush both take the colour.
    can.Pen.Width = 4;
    can.K_ResetColor(Grey);
    EXPECT_EQ(countOf(Grey), 40 * 30);
    EXPECT_EQ(can.Pen.Width, 4);
    EXPECT_EQ(can.Pen.Color, Grey);
    EXPECT_EQ(can.Brush.Color, Grey);
}

TEST_F(CanvasTest, TextLeavesTheFontAndReturnsItsWidthAtTheSizeAsked)
{
    can.K_Font(8, clBlack, false);
    can.K_Styl(RGBToColor(255, 255, 0), clBlack, 1); // a yellow brush must not show
    const int width = can.K_Text(1, 1, 14, u"Wg"_s, Red);
    EXPECT_EQ(can.Font.Size, 8);
    EXPECT_EQ(can.Font.Color, clBlack);
    EXPECT_FALSE(can.Brush.Clear);
    EXPECT_EQ(countOf(RGBToColor(255, 255, 0)), 0);
    EXPECT_GT(countOf(Red), 0);

    // Measured at size 8, which K_Text must have put back. Setting 14 by hand then has to give the
    // width that K_Text returned.
    const int small = can.TextWidth(u"Wg"_s);
    can.Font.Size = 14;
    EXPECT_EQ(width, can.TextWidth(u"Wg"_s));
    EXPECT_GT(width, small);
}

TEST_F(CanvasTest, TextRightEndsAtX)
{
    can.Brush.Clear = true;
    can.Font.Color = Red;
    // x is the first column after the text. The last ink may fall a little short of it because a
    // glyph has some blank space at its side.
    can.K_TextRight(30, 5, u"MM"_s);
    const QRect drawn = inked();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LT(drawn.right(), 30);
    EXPECT_GE(drawn.right(), 27);
    EXPECT_GE(drawn.left(), 30 - can.TextWidth(u"MM"_s));
}

TEST_F(CanvasTest, TextIndPutsTheValueInItsColourAtTheIndent)
{
    can.Brush.Clear = true;
    can.Font.Color = Red;
    // The same letter is drawn twice, so colour alone tells the label from the value.
    can.K_TextInd(1, 5, 20, u"M"_s, u"M"_s, Blue);
    EXPECT_LT(extentOf(Red).right(), 20);
    EXPECT_GE(extentOf(Blue).left(), 20);
    EXPECT_EQ(can.Font.Color, Red);
}

TEST_F(CanvasTest, FontSetsArialSizeColourAndBoldKeepingTheOtherFlags)
{
    can.Font.Name = u"Courier"_s;
    can.Font.Italic = true;
    can.K_Font(12, Red, true);
    EXPECT_EQ(can.Font.Name, u"Arial"_s);
    EXPECT_EQ(can.Font.Size, 12);
    EXPECT_EQ(can.Font.Color, Red);
    EXPECT_TRUE(can.Font.Bold);
    EXPECT_TRUE(can.Font.Italic);
    can.K_Font(12, Red, false);
    EXPECT_FALSE(can.Font.Bold);
    EXPECT_TRUE(can.Font.Italic);
}

TEST(CanvasBarOffset, PercentRoundedToEvenAndCappedAtHundred)
{
    struct Case {
        int width;
        float percent;
        int expected;
    };
    // Rounding happens twice, half to even both times: first the percentage, which is then capped
    // at 100, and then the length. For 200 and 54.5 that is 54 percent, so 108. The halves used
    // here are exact as floats, so they are true ties.
    const Case cases[] = {
        {200, 55.5f, 112},                      // 55.5 rounds to 56
        {200, 54.5f, 108},                      // 54.5 rounds to 54
        {200, 150.0f, 200}, {200, -10.0f, -20}, // no lower limit
        {200, 0.0f, 0},     {3, 50.0f, 2},      // 1.5 rounds to 2
        {5, 50.0f, 2},                          // 2.5 rounds to 2
        {7, 50.0f, 4},                          // 3.5 rounds to 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVelmorCanvasH::K_baroffset(c.width, c.percent), c.expected) << c.width << " " << c.percent;
}

} // namespace
