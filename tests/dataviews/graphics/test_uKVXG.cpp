// Colour shades and HTML colour texts, the gradients row by row, and a chart
// drawn on the hidden chart ending up on a report page.

#include "Colours.h"
#include "graphics/uKVXG.h"
#include "reports/uKVXC_FRX.h"

#include <QApplication>
#include <QChartView>
#include <QPalette>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor Green = RGBToColor(0, 255, 0);

TColor GreyOf(int v)
{
    return RGBToColor(v, v, v);
}

// Converts back to TColor so that a pixel can be compared with == against the colour a test asked
// for.
TColor At(const QImage& image, int x, int y)
{
    return FromQColor(image.pixelColor(x, y));
}

// The picture is filled with start before painting, so pixels the gradient misses keep that colour
// and show up in the checks. The style is a plain int so that callers can loop over the values or
// pass numbers outside the enum.
QImage Gradient(int w, int h, TColor from, TColor to, int style, Qt::GlobalColor start = Qt::white)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(start);
    kvxGt._GradBMP(image, image.rect(), from, to, TGradStyle(style));
    return image;
}

TEST(KvxGtColours, HtmlTextsBothWays)
{
    const TColor def = RGBToColor(1, 2, 3);
    struct Case {
        QString text;
        TColor expected;
    };
    // Hex digits count in either letter case. A text without '#' gives clNone, while one that has
    // '#' but bad digits or the wrong length gives the caller's default. The short form #FFF falls
    // in the second group, although QColor itself would accept it.
    const Case cases[] = {
        {u"#FF0000"_s, Red},   {u"#00ff80"_s, RGBToColor(0, 255, 128)},
        {u"FF0000"_s, clNone}, // no '#': none, not the default
        {u""_s, clNone},       {u"#GG0000"_s, def},
        {u"#FFF"_s, def},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvxGt.HtmlToColor(c.text, def), c.expected) << c.text.toStdString();

    EXPECT_EQ(kvxGt.ColorToHtml(Red), u"#ff0000"_s);
    // Three different channels show up a red and blue swap, and 0x0A and 0x01 show that a leading
    // zero is kept.
    EXPECT_EQ(kvxGt.ColorToHtml(RGBToColor(0x0A, 0xBC, 0x01)), u"#0abc01"_s);
    EXPECT_EQ(kvxGt.HtmlToColor(kvxGt.ColorToHtml(RGBToColor(0x0A, 0xBC, 0x01)), def),
              RGBToColor(0x0A, 0xBC, 0x01));
    // A system colour is written as the palette shows it.
    const QColor button = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // The expected text comes from the running application's palette, not from a fixed value, so
    // the check holds under any desktop theme.
    EXPECT_EQ(kvxGt.ColorToHtml(TColor(0xFF00000Fu)), button.name());
}

TEST(KvxGtColours, ShadesAndReadableTextColour)
{
    struct Case {
        const char* what;
        TColor got, expected;
    };
    // Lightening moves each channel by a share of its distance to 255, darkening by a share of its
    // own value. Lighter 20: 10 + 245 x 0.2 = 59, 100 + 155 x 0.2 = 131, 200 + 55 x 0.2 = 211. By
    // -30: 10, 100 and 200 times 0.7 give 7, 70 and 140.
    const TColor c = RGBToColor(10, 100, 200);
    // InvertFontColor goes by the plain sum of the channels: 3 x 128 = 384 still gets white text,
    // 385 gets black. Note that iff returns its last colour for true and the middle one for false,
    // the reverse of ?: order.
    const Case cases[] = {
        {"lighter black 50", kvxGt._Lighter(clBlack, 50), GreyOf(128)}, // 127.5 away from zero
        {"darker white 100", kvxGt._Darker(clWhite, 100), clBlack},
        {"darker white 50", kvxGt._Darker(clWhite, 50), GreyOf(127)},
        {"lighter 20", kvxGt._Lighter(c, 20), RGBToColor(59, 131, 211)},
        {"dark-light -30", kvxGt.ColorDarkLight(c, -30), RGBToColor(7, 70, 140)},
        {"dark-light 0 is darker by 0", kvxGt.ColorDarkLight(c, 0), c},
        {"dark-light 20", kvxGt.ColorDarkLight(c, 20), RGBToColor(59, 131, 211)},
        // Past 100 % the shade stays black or white, whatever a byte would wrap to.
        {"dark-light -300", kvxGt.ColorDarkLight(clWhite, -300), clBlack},
        {"dark-light 256", kvxGt.ColorDarkLight(c, 256), clWhite},
        {"darker 150", kvxGt._Darker(clWhite, 150), clBlack},
        {"light grey", kvxGt.InvertFontColor(RGBToColor(0xC0, 0xC0, 0xC0)), clBlack},
        {"navy", kvxGt.InvertFontColor(RGBToColor(0, 0, 0x80)), clWhite},
        {"sum 384", kvxGt.InvertFontColor(GreyOf(128)), clWhite},
        {"sum 385", kvxGt.InvertFontColor(RGBToColor(128, 128, 129)), clBlack},
        {"iff true", kvxGt.iff(true, Red, Blue), Blue},
        {"iff false", kvxGt.iff(false, Red, Blue), Red},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.got, k.expected) << k.what << std::hex << " got " << k.got;
}

TEST(KvxGtGradient, SameColourFillsEvenlyForEveryStyle)
{
    // Equal end colours leave no difference to divide into steps, yet the whole area must still be
    // painted. A missed pixel would stay white. The loop relies on the style values running
    // without gaps from gHorizontal1 to gTopRight.
    const TColor c = RGBToColor(10, 20, 30);
    for (int style = gHorizontal1; style <= gTopRight; ++style) {
        const QImage image = Gradient(13, 9, c, c, style);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(At(image, x, y), c) << "style " << style << " at " << x << "," << y;
    }
}

TEST(KvxGtGradient, EllipticAndUnknownStylesPaintNothing)
{
    for (int style : {int(gElliptic3), 9, 20}) {
        // A black to white gradient holds no green, so green in the middle and in a corner means
        // that nothing was painted there.
        const QImage image = Gradient(10, 10, clBlack, clWhite, style, Qt::green);
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green)) << style;
        EXPECT_EQ(image.pixelColor(0, 9), QColor(Qt::green)) << style;
    }
}

// The red channel of each row of a one-column-wide picture.
std::vector<int> RedRows(const QImage& image)
{
    // Red alone is enough because the colours in the row tables below are greys.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        rows.push_back(GetRValue(At(image, 0, y)));
    return rows;
}

TEST(KvxGtGradient, RowsOfTheHorizontalStyles)
{
    struct Case {
        const char* what;
        int style, height;
        TColor from, to;
        std::vector<int> rows;
    };
    // The largest channel difference limits the number of bands: 0 to 3 over 10 rows gives 3 bands
    // of 10 / 3 = 3 rows, and row 9 falls into a fourth. gHorizontal1 stops one step short of the
    // end colour, hence 229 and not 255. The mirrored and third styles round instead of
    // truncating: row 29 of "third" is 19 steps from the highlight, 19 x 12.75 = 242.25, so 242.
    const Case cases[] = {
        // 10 bands of one pixel; each colour truncated: i x 25.5
        {"bands 255 apart",
         gHorizontal1,
         10,
         clBlack,
         clWhite,
         {0, 25, 51, 76, 102, 127, 153, 178, 204, 229}},
        // three steps: bands of 3 pixels, the last one (T) cut by the edge
        {"bands 3 apart", gHorizontal1, 10, clBlack, RGBToColor(3, 3, 3), {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}},
        {"bands downwards", gHorizontal1, 5, clWhite, clBlack, {255, 204, 153, 102, 51}},
        // going down the fraction is dropped towards the start colour: 255 - 25.5 -> 230
        {"bands downwards halves",
         gHorizontal1,
         10,
         clWhite,
         clBlack,
         {255, 230, 204, 179, 153, 128, 102, 77, 51, 26}},
        // mirrored from row 10; halves to even: 25.5 -> 26, 76.5 -> 76, 127.5 -> 128, 178.5 -> 178
        {"mirrored", gHorizontal2, 20, clBlack, clWhite, {255, 230, 204, 178, 153, 128, 102, 76,  51,  26,
                                                          0,   26,  51,  76,  102, 128, 153, 178, 204, 230}},
        // highlight at row 10 of 30, 20 steps of 12.75: 25.5 -> 26, 76.5 -> 76, 127.5 -> 128
        {"third", gHorizontal3, 30, clBlack, clWhite, {128, 115, 102, 89,  76,  64,  51,  38,  26,  13,
                                                       0,   13,  26,  38,  51,  64,  76,  89,  102, 115,
                                                       128, 140, 153, 166, 178, 191, 204, 217, 230, 242}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedRows(Gradient(1, c.height, c.from, c.to, c.style)), c.rows) << c.what;
}

TEST(KvxGtGradient, VerticalStylesAreTheHorizontalOnesTurned)
{
    // Red falls while green and blue rise, so both directions of rounding are compared. The match
    // is exact: a change to the arithmetic of one style has to be made in its turned partner too.
    const TColor from = RGBToColor(200, 10, 40), to = RGBToColor(20, 250, 90);
    const std::pair<int, int> pairs[] = {
        {gHorizontal1, gVertical1}, {gHorizontal2, gVertical2}, {gHorizontal3, gVertical3}};
    for (auto [h, v] : pairs) {
        const QImage rows = Gradient(7, 23, from, to, h);
        const QImage columns = Gradient(23, 7, from, to, v);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(At(rows, x, y), At(columns, y, x)) << "style " << v << " at " << y << "," << x;
    }
}

TEST(KvxGtGradient, DiagonalsRunCornerToCornerAndMeetInTheMiddle)
{
    // The shade follows x + y: (15, 14) lies halfway, 29 of 58, and so does the corner (29, 0),
    // which is why both are near 128. The tolerances leave room for how the diagonal bands fall.
    const QImage topLeft = Gradient(30, 30, clBlack, clWhite, gTopLeft);
    EXPECT_LE(GetRValue(At(topLeft, 0, 0)), 10);
    EXPECT_GE(GetRValue(At(topLeft, 29, 29)), 245);
    EXPECT_NEAR(GetRValue(At(topLeft, 15, 14)), 128, 12);
    EXPECT_NEAR(GetRValue(At(topLeft, 29, 0)), 128, 12);
    // Darker towards the top-left corner along the diagonal.
    for (int i : {2, 8, 14, 20})
        EXPECT_LE(GetRValue(At(topLeft, i, i)), GetRValue(At(topLeft, i + 6, i + 6))) << i;

    // The same picture mirrored left to right: the start colour sits at (29, 0), the end colour at
    // (0, 29), and the top-left corner is now halfway.
    const QImage topRight = Gradient(30, 30, clBlack, clWhite, gTopRight);
    EXPECT_LE(GetRValue(At(topRight, 29, 0)), 10);
    EXPECT_GE(GetRValue(At(topRight, 0, 29)), 245);
    EXPECT_NEAR(GetRValue(At(topRight, 0, 0)), 128, 12);
}

TEST(KvxGtGradient, FramedGradientOnACanvasWithTheFrameAroundIt)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TVelmorCanvasH can(painter);
    // r covers x 5 to 24 and y 5 to 14, while the frame runs on to x 25 and y 15. So 26 is the
    // first column outside, and rows 6 and 14 are the first and last showing the gradient.
    const QRect r(5, 5, 20, 10);
    kvxGt.CVGradientF(can, r, Red, Blue, Green, gHorizontal1);
    // Ends the painting before the pixels are read.
    painter.end();
    EXPECT_EQ(At(image, 5, 5), Green);
    EXPECT_EQ(At(image, 25, 15), Green); // the frame's far edges lie just past r
    EXPECT_EQ(At(image, 15, 15), Green);
    EXPECT_EQ(At(image, 4, 4), clWhite);
    EXPECT_EQ(At(image, 26, 10), clWhite);
    const TColor inside = At(image, 15, 6);
    EXPECT_GT(GetRValue(inside), GetBValue(inside)); // red at the top
    const TColor bottom = At(image, 15, 14);
    EXPECT_LT(GetRValue(bottom), GetBValue(bottom));
}

// A chart of 200 x 50 whose after-draw routine paints one bar of 55.5 %.
class ChartBaseTest : public ::testing::Test {
protected:
    ChartBaseTest()
    {
        // Set in the constructor body, when chart and senders both exist. Recording the sender
        // lets the tests count how often the chart was drawn.
        chart.pAfterDraw = [this](QChartView* sender, TKVX_TEECanvas_Helper& can) {
            senders.push_back(sender);
            can.K_Styl(Red, Red, 1);
            // 55.5 rounds to 56 percent, and 56 percent of 200 is 112, so the bar covers x 0 to
            // 111 and y 10 to 29. Pen and brush are both red, which leaves no outline of another
            // colour.
            can.K_rectangle(0, 10, TKVX_TEECanvas_Helper::K_baroffset(200, 55.5f), 20);
            kvxGt.TEGradientF(can, QRect(150, 5, 40, 40), Green, Blue, clBlack, gVertical1);
        };
    }

    TKVX_CHBase chart{200, 50};
    std::vector<QChartView*> senders;
};

TEST_F(ChartBaseTest, HiddenPlainChartDrawsThroughItsRoutine)
{
    EXPECT_FALSE(chart.Chart->isVisible());
    EXPECT_FALSE(chart.Chart->chart()->legend()->isVisible());
    // Taking the picture draws the chart without showing it, and runs the after-draw routine
    // exactly once.
    const QImage image = chart.Bitmap();
    ASSERT_EQ(image.size(), QSize(200, 50));
    EXPECT_EQ(senders, std::vector<QChartView*>{chart.Chart.get()});
    EXPECT_EQ(At(image, 111, 20), Red); // 112 pixels long
    EXPECT_EQ(At(image, 112, 20), clWhite);
    EXPECT_EQ(At(image, 0, 0), clWhite); // no border or bevel
    EXPECT_EQ(At(image, 199, 49), clWhite);
    const TColor gradient = At(image, 151, 25); // green on the left of the framed gradient
    EXPECT_GT(GetGValue(gradient), 200);
    EXPECT_LT(GetBValue(gradient), 50);
    EXPECT_EQ(At(image, 150, 25), clBlack);
}

TEST_F(ChartBaseTest, MetafilePlacedOnAReportPage)
{
    const QByteArray svg = chart.Metafile();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("#ff0000")); // the bar, kept as a drawing
    EXPECT_EQ(senders.size(), 1u);

    TfrxReport report;
    // The [@chart] mark in the layout becomes a picture that is found under the name "chart". The
    // order matters: layout first, then the drawing loaded into the picture, then PrepareReport,
    // then the page image.
    report.SetLayout(u"<p>Wykres</p><p>[@chart]</p>"_s);
    TfrxPictureView* picture = report.FindPicture(u"chart"_s);
    ASSERT_NE(picture, nullptr);
    // Bytes that are no drawing are refused with false, and the picture can still take a proper
    // one afterwards, along with its size of 200 x 50.
    EXPECT_FALSE(picture->LoadMetafile("not a drawing"));
    ASSERT_TRUE(picture->LoadMetafile(svg));
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->height, 50);
    ASSERT_TRUE(report.PrepareReport());

    const QImage page = report.PageImage(1);
    // Grows from an empty rectangle to enclose the strongly red pixels. The loose limits and the
    // margin of 2 allow for softened edges, while 112 x 20 still shows that the chart was not
    // scaled.
    QRect bar;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) bar |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(bar.isEmpty()) << "no chart on the page";
    EXPECT_NEAR(bar.width(), 112, 2);
    EXPECT_NEAR(bar.height(), 20, 2);
    EXPECT_LT(bar.top(), 200); // under the heading, at the top of the page
}

} // namespace
