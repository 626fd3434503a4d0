/*
 * Checks the percent arithmetic, bit operations, colour shades and picture helpers reached through
 * myMath, myLogic and myGraph. Most tests run a table of hand-computed cases and print the inputs
 * of a failing row. Thumbnails are checked in two steps, first the rectangle alone and then the
 * pixels drawn into a label, so a failure shows whether the geometry or the drawing is wrong. The
 * label tests create widgets and therefore need a QApplication to exist.
 */
#include "util/uKVXL.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

// --- TMyMath -----------------------------------------------------------------

TEST(MyMathProcent, PartOfWholeAndZeroes)
{
    // The whole comes first and the part second: 50 out of 200 is 25 percent. A whole of zero
    // gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(myMath->procent(qint64(200), qint64(50)), 25.0f);
    // Integer division would give 33 here, so the fraction has to survive in the integer form too.
    EXPECT_FLOAT_EQ(myMath->procent(qint64(3), qint64(1)), 100.0f / 3);
    EXPECT_FLOAT_EQ(myMath->procent(qint64(0), qint64(50)), 0.0f);
    EXPECT_FLOAT_EQ(myMath->procent(qint64(200), qint64(0)), 0.0f);

    EXPECT_FLOAT_EQ(myMath->procent(200.0f, 50.0f), 25.0f);
    EXPECT_FLOAT_EQ(myMath->procent(0.0f, 50.0f), 0.0f);
    EXPECT_FLOAT_EQ(myMath->procent(200.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(myMath->procent(8.0f, 1.0f), 12.5f);
}

TEST(MyMathProcent, LargeIntegersDoNotOverflow)
{
    // Multiplying this by 100 in 64-bit integers would overflow, so the calculation has to leave
    // integers before it multiplies.
    const qint64 big = std::numeric_limits<qint64>::max();
    EXPECT_FLOAT_EQ(myMath->procent(big, big), 100.0f);
    EXPECT_FLOAT_EQ(myMath->procent(big / 2, big), 200.0f);
}

TEST(MyMathProcent, PlainIntegersAndDoublesPickAForm)
{
    // Without a form of their own these calls would be ambiguous between the two.
    EXPECT_FLOAT_EQ(myMath->procent(200, 50), 25.0f);
    EXPECT_FLOAT_EQ(myMath->procent(qint64(200), 50), 25.0f);
    EXPECT_FLOAT_EQ(myMath->procent(200.0, 50), 25.0f);
}

TEST(MyMathProcentF, PartThatPercentMake)
{
    // The reverse of procent, again with the whole first: 25 percent of 200 is 50, and
    // procent(200, 50) leads back to 25.
    EXPECT_FLOAT_EQ(myMath->procentF(200.0f, 25.0f), 50.0f);
    EXPECT_FLOAT_EQ(myMath->procentF(80.0f, 12.5f), 10.0f);
    EXPECT_FLOAT_EQ(myMath->procentF(0.0f, 25.0f), 0.0f);
    EXPECT_FLOAT_EQ(myMath->procentF(200.0f, 0.0f), 0.0f);
}

TEST(MyMathIsInPercentRange, BothEndsIncluded)
{
    struct Case {
        double v, vp, percent;
        bool expected;
    };
    // The width of the range is a percentage of v, not of vp: for 100 and 10 it runs from 90 to
    // 110. Only the size of the percentage matters, so -10 acts like 10. For v of 0 the range
    // shrinks to 0 itself. The last row fails a version that compares sizes without signs, as 95
    // does lie between 90 and 110.
    const Case cases[] = {
        {100, 110, 10, true},
        {100, 110, -10, true},
        {100, 90, 10, true},
        {100, 110.5, 10, false},
        {100, 89.5, 10, false},
        {100, 100, 0, true},
        {100, 100.1, 0, false},
        {0, 0, 10, true},
        {0, 0.1, 10, false},
        // A negative v has its bounds the other way round; the range is the same.
        {-100, -110, 10, true},
        {-100, -90, 10, true},
        {-100, -89, 10, false},
        {-100, 95, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(myMath->IsInPercentRange(c.v, c.vp, c.percent), c.expected)
            << c.v << " " << c.vp << " " << c.percent;
}

// --- TmyLogic ----------------------------------------------------------------

TEST(MyLogic, IffAndBoolTxt)
{
    // The value for false comes first, opposite to the ?: operator. BoolTxt takes its texts in the
    // same order, so swapped arguments compile and quietly invert the result.
    EXPECT_EQ(iff(true, 1, 2), 2);
    EXPECT_EQ(iff(false, 1, 2), 1);
    EXPECT_EQ(myLogic->BoolTxt(true, "nie", "tak"), QStringLiteral("tak"));
    EXPECT_EQ(myLogic->BoolTxt(false, "nie", "tak"), QStringLiteral("nie"));
}

TEST(MyLogic, ByteToBinPutsBitIAtIndexI)
{
    // Index 0 is the lowest bit, so the list reads backwards compared with written binary: 5 is 1
    // + 4 and sets indexes 0 and 2.
    EXPECT_EQ(myLogic->ByteToBin(5), (TVec{true, false, true, false, false, false, false, false}));
    EXPECT_EQ(myLogic->ByteToBin(128), (TVec{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(myLogic->BinToByte(TVec{false, true, false, false, false, false, false, true}), 130);
    // The counter is an int because a quint8 would wrap from 255 to 0 and the loop would not end.
    for (int n = 0; n < 256; ++n)
        EXPECT_EQ(myLogic->BinToByte(myLogic->ByteToBin(quint8(n))), n);
}

TEST(MyLogic, TestBit)
{
    EXPECT_TRUE(myLogic->TestBit(5, 2));
    EXPECT_TRUE(myLogic->TestBit(5, 0));
    EXPECT_FALSE(myLogic->TestBit(5, 1));
    EXPECT_TRUE(myLogic->TestBit(128, 7));
    EXPECT_FALSE(myLogic->TestBit(127, 7));
    EXPECT_FALSE(myLogic->TestBit(255, 8)); // out of range reads as clear
}

TEST(MyLogic, ChangeBitTouchesOnlyThatBit)
{
    EXPECT_EQ(myLogic->ChangeBit(0, 7, true), 128);
    EXPECT_EQ(myLogic->ChangeBit(255, 0, false), 254);
    EXPECT_EQ(myLogic->ChangeBit(255, 7, false), 127);
    // Setting a bit that is set, or clearing one that is clear, must change nothing; code that
    // merely flipped the bit would fail these two rows.
    EXPECT_EQ(myLogic->ChangeBit(5, 2, true), 5);
    EXPECT_EQ(myLogic->ChangeBit(5, 1, false), 5);
    EXPECT_EQ(myLogic->ChangeBit(5, 8, true), 5); // out of range changes nothing
}

// --- TmyGraph ----------------------------------------------------------------

TEST(MyGraphShades, ChannelByChannelRounded)
{
    struct Case {
        TColor in;
        int percent;
        bool lighter;
        TColor expected;
    };
    // The amount of change is rounded, not the final channel. For 255 darkened by 30 percent, 76.5
    // becomes 77 and 178 is left; rounding the result 178.5 would give 179. Lighter applies the
    // percentage to the distance from 255, Darker to the channel itself.
    const Case cases[] = {
        {clBlack, 50, true, RGBToColor(128, 128, 128)}, // 127.5 rounds up
        {clWhite, 50, false, RGBToColor(127, 127, 127)},
        {RGBToColor(10, 100, 200), 0, true, RGBToColor(10, 100, 200)},
        {RGBToColor(10, 100, 200), 0, false, RGBToColor(10, 100, 200)},
        {RGBToColor(10, 100, 200), 100, true, clWhite},
        {RGBToColor(10, 100, 200), 100, false, clBlack},
        // 245 * 0.2 = 49, 155 * 0.2 = 31, 55 * 0.2 = 11
        {RGBToColor(10, 100, 200), 20, true, RGBToColor(59, 131, 211)},
        // 10 * 0.3 = 3, 100 * 0.3 = 30, 200 * 0.3 = 60; halves round up: 1.5 to 2, 76.5 to 77
        {RGBToColor(10, 100, 200), 30, false, RGBToColor(7, 70, 140)},
        {RGBToColor(5, 0, 255), 30, false, RGBToColor(3, 0, 178)},
        {RGBToColor(10, 100, 200), 200, true, clWhite}, // above 100 counts as 100
    };
    for (const Case& c : cases) {
        // The percentage is narrowed to 8 bits, so rows must stay within 0 to 255: 256 would
        // arrive as 0.
        const TColor got =
            c.lighter ? myGraph->Lighter(c.in, quint8(c.percent)) : myGraph->Darker(c.in, quint8(c.percent));
        EXPECT_EQ(got, c.expected) << std::hex << c.in << std::dec << (c.lighter ? " lighter " : " darker ")
                                   << c.percent;
    }
}

TEST(MyGraph, RandomColorDrawsEachOfTheFive)
{
    const QSet<TColor> allowed{RGBToColor(0, 255, 0), RGBToColor(255, 0, 0), RGBToColor(0, 0, 255),
                               RGBToColor(0, 128, 0), RGBToColor(0, 128, 128)};
    QSet<TColor> seen;
    // With five equally likely colours, the chance that 1000 draws miss one is about 0.8 to the
    // power of 1000, so a failure here does not come from bad luck.
    for (int i = 0; i < 1000; ++i) {
        const TColor c = myGraph->RandomColor();
        // ASSERT ends the test at the first foreign colour instead of reporting up to a thousand
        // of them.
        ASSERT_TRUE(allowed.contains(c)) << std::hex << c;
        seen.insert(c);
    }
    EXPECT_EQ(seen, allowed);
}

TEST(MyGraph, FileExistAndGraphNeedsAnExistingPictureFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files are left empty, so the answer can rest only on the name and on the file being
    // there. missing.jpg is left out on purpose.
    for (const char* name : {"photo.png", "photo.jpeg", "photo.JPG", "photo.Bmp", "photo.jpg.txt", "jpg"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir("folder.jpg");

    // The last suffix decides, in any letter case. A name without a dot has no suffix, and a
    // folder does not count even when its name fits.
    const std::pair<const char*, bool> cases[] = {
        {"photo.png", false},     {"photo.jpeg", true}, {"photo.JPG", true},    {"photo.Bmp", true},
        {"photo.jpg.txt", false}, {"jpg", false},       {"missing.jpg", false}, {"folder.jpg", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(myGraph->FileExistAndGraph(dir.filePath(name)), expected) << name;
}

TEST(MyGraph, GrayScaleWeighsChannelsAndGoesTo24Bits)
{
    QImage img(5, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(2, 0, qRgb(0, 0, 255));
    img.setPixel(3, 0, qRgb(255, 255, 255));
    img.setPixel(4, 0, qRgb(10, 20, 30));

    // Works in place and replaces the image by one of another format, so the caller's 32-bit image
    // is gone afterwards.
    myGraph->GrayScale(img);

    EXPECT_EQ(img.format(), QImage::Format_RGB888);
    // (77 r + 150 g + 29 b) div 256
    const int expected[] = {76, 149, 28, 255, (770 + 3000 + 870) / 256};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(img.pixel(x, 0), qRgb(expected[x], expected[x], expected[x])) << x;
}

TEST(MyGraph, ThumbnailRectFitsCentresAndNeverEnlarges)
{
    struct Case {
        QSize picture, control;
        QRect expected;
    };
    // A picture is fitted to the width first and then, if still too tall, to the height. 100x90 in
    // 40x20 becomes 40x36, then 22x20, and is centred at (40 - 22) / 2 = 9. Smaller pictures keep
    // their size and are only centred.
    const Case cases[] = {
        {{100, 50}, {40, 40}, {0, 10, 40, 20}},
        {{10, 10}, {40, 40}, {15, 15, 10, 10}},
        {{50, 100}, {40, 40}, {10, 0, 20, 40}}, // only too tall
        {{100, 90}, {40, 20}, {9, 0, 22, 20}},  // narrowed, then still too tall: 22.2 truncated
        {{30, 7}, {20, 20}, {0, 8, 20, 4}},     // 4.67 truncated
        {{40, 40}, {40, 40}, {0, 0, 40, 40}},
        {{11, 10}, {40, 40}, {14, 15, 11, 10}}, // odd remainder: div rounds down
    };
    for (const Case& c : cases)
        EXPECT_EQ(TmyGraph::ThumbnailRect(c.picture, c.control), c.expected)
            << c.picture.width() << "x" << c.picture.height();
    // A picture without a size has no proportions to scale by and gives an empty rectangle.
    EXPECT_TRUE(TmyGraph::ThumbnailRect({0, 0}, {40, 40}).isEmpty());
}

TEST(MyGraph, ThumbnailIsDrawnOnTheBackgroundOfTheLabel)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QRgb blue = qRgb(0, 0, 255);

    using Draw = void (TmyGraph::*)(const QImage&, QLabel*, TColor) const;
    // Both drawing methods share one signature, so a member pointer runs the same expectations on
    // each.
    for (Draw draw : {&TmyGraph::miniaturka, &TmyGraph::miniaturkaBmp}) {
        QLabel label;
        label.resize(40, 40);
        (myGraph.get()->*draw)(picture, &label, RGBToColor(0, 0, 255));

        const QImage shown = label.pixmap().toImage();
        // ASSERT, because the pixel reads below are valid only for an image of this size.
        ASSERT_EQ(shown.size(), QSize(40, 40));
        // The 100x50 picture shrinks to 40x20 and fills rows 10 to 29. The points lie on both
        // sides of each edge, so a shift by one row is caught.
        EXPECT_EQ(shown.pixel(0, 9), blue);
        EXPECT_EQ(shown.pixel(0, 10), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(39, 29), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(39, 30), blue);
        EXPECT_EQ(shown.pixel(20, 39), blue);
    }
}

TEST(MyGraph, ThumbnailWithoutBackgroundColourLeavesItTransparent)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QLabel label;
    label.resize(40, 40);
    myGraph->miniaturka(picture, &label, clNone);

    const QImage shown = label.pixmap().toImage();
    // Only alpha is compared, as the colour of a fully transparent pixel does not matter. The
    // centre must be opaque as well as green, because qRgb sets alpha to 255.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(20, 20), qRgb(0, 255, 0));
}
