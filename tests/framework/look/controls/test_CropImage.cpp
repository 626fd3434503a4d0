/*
 * Checks the crop control from its defaults to the pixels it cuts out, partly through its
 * properties and partly with mouse events on a shown window. A picture is fitted into the control
 * as a thumbnail; four lines, kept as insets from the thumbnail's edges, mark the cut, and
 * dividing the insets by the scale gives the region in picture pixels. ThumbRect and ToolLines are
 * in control coordinates, while ToolRect holds the insets. Mouse tests must call show() on the
 * fixture first, or there is no native window to send events to.
 */
#include "WholeTexts.h"
#include "look/controls/CropImage.h"

#include <QGuiApplication>
#include <QPicture>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace Qt::Literals::StringLiterals;

// googletest finds this through the argument's type and prints the four numbers when a comparison
// fails. It has to stay outside the unnamed namespace, where that lookup would miss it.
static void PrintTo(const TCropRect& r, std::ostream* os)
{
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

namespace {

// A picture whose every pixel tells where it lies.
QImage numberedPicture(int w, int h)
{
    // Red and green hold x and y modulo 256, and blue holds the two quotients: pixel (300, 270)
    // becomes 44, 14, 17. Colours stay unique up to 4096 pixels a side, so keep test pictures
    // below that.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return image;
}

// A crop control on the screen with its own window, for real mouse gestures.
class CropControl : public ::testing::Test {
protected:
    void show(const QImage& picture, QSize client = {400, 400})
    {
        crop.resize(client);
        crop.setPicture(picture);
        crop.show();
        // Mouse events need an exposed native window, so the wait comes before any gesture. The
        // lines are reset last, when size and picture are both settled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&crop));
        ExpectWholeTexts(crop);
        crop.ResetToolRect();
    }

    QWindow* window() { return crop.windowHandle(); }

    // Hovers at `from`, then drags by `by` with the button and lets go there.
    void drag(QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(window(), from);
        QTest::mousePress(window(), button, {}, from);
        QTest::mouseMove(window(), from + by);
        QTest::mouseRelease(window(), button, {}, from + by);
    }

    // googletest builds a new fixture for each test, so nothing carries over between tests; cases
    // inside one test do share this control.
    TCropImage crop;
};

TEST(CropImage, StartsEmptyWithItsDefaultsAndNeverShrinksBelowFiftyPixels)
{
    TCropImage crop;
    EXPECT_EQ(crop.size(), QSize(100, 100));
    EXPECT_EQ(crop.BorderWidth(), 3);
    EXPECT_EQ(crop.ToolWidth(), 1);
    EXPECT_EQ(crop.ToolColor(), QColor(Qt::red));
    EXPECT_FALSE(crop.NoFlicker());
    EXPECT_EQ(crop.Scale(), 0);
    EXPECT_FALSE(crop.GetRegion().has_value()) << "no picture, no region";
    crop.resize(10, 10);
    EXPECT_EQ(crop.size(), QSize(50, 50));
    // Without a picture the lines stand 40% of the control's size in from its edges.
    crop.resize(210, 60);
    // 40% of 210 is 84 and 40% of 60 is 24, the same from both opposite edges.
    crop.ResetToolRect();
    EXPECT_EQ(crop.ToolRect(), (TCropRect{84, 24, 84, 24}));
}

TEST(CropImage, RefusesVectorPicturesAndOutOfRangeWidths)
{
    TCropImage crop;
    // Setting the picture must throw; the failure line is reached only when it does not.
    try {
        crop.setPicture(QPicture());
        ADD_FAILURE() << "a vector picture was taken";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "This component does not support vector graphic.");
    }
    struct Case {
        bool border;
        int value;
        bool taken;
    };
    // The border takes 3 to 10 and the line width only 1, 3 or 5, so the cases probe both sides of
    // each limit and an even value. A refused value must throw, and a taken one must read back
    // unchanged.
    for (const Case c : std::vector<Case>{{true, 2, false},
                                          {true, 3, true},
                                          {true, 10, true},
                                          {true, 11, false},
                                          {false, 0, false},
                                          {false, 1, true},
                                          {false, 2, false},
                                          {false, 5, true},
                                          {false, 6, false},
                                          {false, 7, false}}) {
        try {
            if (c.border)
                crop.setBorderWidth(c.value);
            else
                crop.setToolWidth(c.value);
            EXPECT_TRUE(c.taken) << c.value;
            EXPECT_EQ(c.border ? crop.BorderWidth() : crop.ToolWidth(), c.value);
        } catch (const EInvalidArgument& e) {
            EXPECT_FALSE(c.taken) << c.value;
            EXPECT_STREQ(e.what(), c.border ? "Border width should have value between three and ten."
                                            : "Crop tool width must have odd value between one and five.");
        }
    }
}

TEST(CropImage, FitsThePictureKeepingItsShapeWithoutEnlargingIt)
{
    struct Case {
        QSize picture;
        QSize client;
        bool border;
        TCropRect thumb;
        double scale;
    };
    // The tighter direction decides the scale and the rest is split evenly. 2000 x 1000 in 400 x
    // 400 gives 400 / 2000 = 0.2, a height of 200 and a top of 100. For 3000 x 1000 in 400 x 100
    // the full width would need a height of 133, so the height decides: 0.1, 300 wide, left 50. A
    // border moves every edge in by its width of 3.
    const Case cases[] = {
        {{200, 100}, {400, 400}, false, {100, 150, 300, 250}, 1.0},   // small: unscaled, centred
        {{2000, 1000}, {400, 400}, false, {0, 100, 400, 300}, 0.2},   // landscape
        {{1000, 2000}, {400, 400}, false, {100, 0, 300, 400}, 0.2},   // portrait
        {{1000, 1000}, {300, 200}, false, {50, 0, 250, 200}, 0.2},    // square: by the height
        {{3000, 1000}, {400, 100}, false, {50, 0, 350, 100}, 0.1},    // too wide even at full width
        {{1000, 4000}, {80, 400}, false, {0, 40, 80, 360}, 0.08},     // too tall even at full height
        {{2000, 1000}, {400, 400}, true, {3, 103, 397, 297}, 0.1955}, // the border takes its share
        {{200, 100}, {400, 400}, true, {103, 153, 297, 247}, 0.955},  // even from a small picture
    };
    for (const Case& c : cases) {
        TCropImage crop;
        crop.setBorder(c.border);
        crop.resize(c.client);
        crop.setPicture(numberedPicture(c.picture.width(), c.picture.height()));
        EXPECT_EQ(crop.ThumbRect(), c.thumb) << c.picture.width() << "x" << c.picture.height();
        EXPECT_DOUBLE_EQ(crop.Scale(), c.scale) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(crop.ToolRect(), (TCropRect{2, 2, 2, 2})) << "a new picture starts the lines at its edges";
    }
}

TEST(CropImage, ANewPictureIsMeasuredAfreshEvenWhenItFitsTheSameRectangle)
{
    TCropImage crop;
    crop.resize(400, 400);
    crop.setPicture(numberedPicture(2000, 1000));
    // Both pictures fill {0, 100, 400, 300}, so a scale refreshed only when the rectangle changes
    // would stay at 0.2.
    crop.setPicture(numberedPicture(1000, 500));
    EXPECT_DOUBLE_EQ(crop.Scale(), 0.4);
    // Each inset of 2 is 2 / 0.4 = 5 picture pixels, taken off both sides: 1000 - 10 by 500 - 10.
    EXPECT_EQ(crop.GetRegion()->size(), QSize(990, 490));
}

TEST_F(CropControl, LinesUnderTheMouseShowTheirSizingCursor)
{
    show(numberedPicture(1000, 500)); // thumbnail {0, 100, 400, 300}; lines at x 2, 398 and y 102, 298
    struct Case {
        QPoint at;
        int over;
        Qt::CursorShape cursor;
    };
    // A line reacts up to three pixels away on either side, even outside the thumbnail, as at y 99
    // and 301. MouseIsOver is a set of flags, so a corner reports two lines at once, and the pair
    // decides which diagonal cursor is shown.
    const Case cases[] = {
        {{5, 200}, TCropImage::LineLeft, Qt::SizeHorCursor},
        {{6, 200}, 0, Qt::ArrowCursor}, // four pixels away is not on the line
        {{395, 200}, TCropImage::LineRight, Qt::SizeHorCursor},
        {{200, 99}, TCropImage::LineTop, Qt::SizeVerCursor},
        {{200, 301}, TCropImage::LineBottom, Qt::SizeVerCursor},
        {{2, 102}, TCropImage::LineLeft | TCropImage::LineTop, Qt::SizeFDiagCursor},
        {{398, 298}, TCropImage::LineRight | TCropImage::LineBottom, Qt::SizeFDiagCursor},
        {{398, 102}, TCropImage::LineRight | TCropImage::LineTop, Qt::SizeBDiagCursor},
        {{2, 298}, TCropImage::LineLeft | TCropImage::LineBottom, Qt::SizeBDiagCursor},
        {{200, 200}, 0, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(window(), c.at);
        EXPECT_EQ(crop.MouseIsOver, c.over) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(crop.cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(CropControl, DraggedLinesCutThePictureAtFullResolution)
{
    struct Drag {
        QPoint from;
        QPoint by;
    };
    // Insets divide by the 0.4 scale: a left line dragged from 2 to 100 cuts 250 pixels, and the
    // untouched right inset of 2 cuts 5, leaving 745 wide. Lines may cross: with the right line at
    // 200 and the left one dragged to 300, they trade places on release, giving insets 200 and 100
    // and a region from 500 to 750. A line dragged past the thumbnail stops at its edge with inset
    // 0.
    struct Case {
        const char* name;
        std::vector<Drag> drags;
        TCropRect insets;
        QRect region; // in picture pixels
    };
    // Picture 1000 x 500 at scale 0.4: thumbnail {0, 100, 400, 300}, insets 2.
    const Case cases[] = {
        {"left line in", {{{2, 200}, {98, 0}}}, {100, 2, 2, 2}, QRect(250, 5, 745, 490)},
        {"top line down", {{{200, 102}, {0, 48}}}, {2, 50, 2, 2}, QRect(5, 125, 990, 370)},
        {"corner", {{{398, 298}, {-98, -48}}}, {2, 2, 100, 50}, QRect(5, 5, 745, 370)},
        {"left past right",
         {{{398, 200}, {-198, 0}}, {{2, 200}, {298, 0}}},
         {200, 2, 100, 2},
         QRect(500, 5, 250, 490)},
        {"bottom past top",
         {{{200, 102}, {0, 98}}, {{200, 298}, {0, -148}}},
         {2, 50, 2, 100},
         QRect(5, 125, 990, 125)},
        {"top line above the picture", {{{200, 102}, {0, -40}}}, {2, 0, 2, 2}, QRect(5, 0, 990, 495)},
        {"right line beyond the control", {{{398, 200}, {30, 0}}}, {2, 2, 0, 2}, QRect(5, 5, 995, 490)},
        {"right button moves nothing", {}, {2, 2, 2, 2}, QRect(5, 5, 990, 490)},
        {"press beside the lines moves nothing",
         {{{200, 200}, {50, 50}}},
         {2, 2, 2, 2},
         QRect(5, 5, 990, 490)},
    };
    const QImage picture = numberedPicture(1000, 500);
    show(picture);
    for (const Case& c : cases) {
        // All cases share one control, so the insets go back to 2 before each.
        crop.ResetToolRect();
        for (const Drag& d : c.drags)
            drag(d.from, d.by);
        // An empty drag list stands for the right-button case, which is done here because the loop
        // above drags with the left button.
        if (c.drags.empty()) drag({2, 200}, {50, 0}, Qt::RightButton);
        EXPECT_FALSE(crop.MouseIsDown) << c.name;
        EXPECT_EQ(crop.ToolRect(), c.insets) << c.name;
        const std::optional<QImage> region = crop.GetRegion();
        ASSERT_TRUE(region.has_value()) << c.name;
        EXPECT_EQ(region->size(), c.region.size()) << c.name;
        // Every pixel of the source has its own colour, so matching the two opposite corners
        // proves that the region lies in the right place and was copied from the picture, not from
        // the scaled thumbnail.
        EXPECT_EQ(region->pixel(0, 0), picture.pixel(c.region.topLeft())) << c.name;
        EXPECT_EQ(region->pixel(region->width() - 1, region->height() - 1),
                  picture.pixel(c.region.bottomRight()))
            << c.name;
    }
}

TEST_F(CropControl, LinesFollowTheMouseWhileDragged)
{
    show(numberedPicture(1000, 500));
    QTest::mouseMove(window(), {2, 200});
    QTest::mousePress(window(), Qt::LeftButton, {}, {2, 200});
    EXPECT_TRUE(crop.MouseIsDown);
    EXPECT_EQ(crop.MouseIsDraging, TCropImage::LineLeft);
    QTest::mouseMove(window(), {60, 150});
    // The left line takes only the x of the mouse, and it keeps following at y 10, far above the
    // thumbnail. As the thumbnail starts at x 0, the position 80 is also the inset after the
    // release.
    EXPECT_EQ(crop.ToolLines().Left, 60);
    QTest::mouseMove(window(), {80, 10});
    EXPECT_EQ(crop.ToolLines().Left, 80);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, {80, 10});
    EXPECT_FALSE(crop.MouseIsDown);
    EXPECT_EQ(crop.ToolRect(), (TCropRect{80, 2, 2, 2}));
}

TEST_F(CropControl, AResizeKeepsTheCutInProportion)
{
    show(numberedPicture(1000, 500));
    drag({2, 200}, {43, 0}); // left inset 45
    crop.resize(200, 200);
    // Waits until the thumbnail has its new width before reading the scale and the insets that go
    // with it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return crop.ThumbRect().Width() == 200; }));
    EXPECT_DOUBLE_EQ(crop.Scale(), 0.2);
    EXPECT_EQ(crop.ThumbRect(), (TCropRect{0, 50, 200, 150}));
    // The scale halves, so the insets do too: 45 becomes 22.5 and 2 becomes 1. A half is rounded
    // to the even neighbour, not upwards.
    EXPECT_EQ(crop.ToolRect(), (TCropRect{22, 1, 1, 1})) << "22.5 goes to the even 22";
}

TEST_F(CropControl, PaintsThePictureAndTheLinesAcrossTheWholeControl)
{
    crop.setBorder(true);
    crop.setToolColor(Qt::blue);
    // Set before show(), which resets the lines: with width 3 they start 6 pixels inside the
    // thumbnail, against 2 with width 1.
    crop.setToolWidth(3);
    QImage green(1000, 500, QImage::Format_RGB32);
    green.fill(Qt::green);
    show(green); // thumbnail {3, 103, 397, 297}; lines at x 9, 391 and y 109, 291
    const QImage shot = crop.grab().toImage();
    const TCropRect lines = crop.ToolLines();
    EXPECT_EQ(lines, (TCropRect{9, 109, 391, 291}));
    EXPECT_EQ(shot.pixelColor(200, 200), QColor(Qt::green));
    // Probes the middle of a line and one pixel to either side, as a width of 3 covers. The points
    // at 20 and 380 lie outside the thumbnail's height, or near its ends, to show that lines cross
    // the whole control.
    for (const QPoint on : {QPoint(lines.Left, 20), QPoint(lines.Right + 1, 380), QPoint(20, lines.Top - 1),
                            QPoint(380, lines.Bottom)})
        EXPECT_EQ(shot.pixelColor(on), QColor(Qt::blue)) << on.x() << "," << on.y();
}

TEST_F(CropControl, WithoutAPictureNoLineCanBeDragged)
{
    crop.resize(100, 100);
    crop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&crop));
    crop.ResetToolRect();
    // Read from the control, so the test does not depend on where the lines stand without a
    // picture.
    const int leftLine = crop.ToolLines().Left;
    QTest::mouseMove(window(), {leftLine, 20});
    // Hovering still finds the line; it is the press that must be ignored while there is nothing
    // to cut.
    EXPECT_EQ(crop.MouseIsOver, TCropImage::LineLeft);
    QTest::mousePress(window(), Qt::LeftButton, {}, {leftLine, 20});
    EXPECT_FALSE(crop.MouseIsDown);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, {leftLine, 20});
    EXPECT_FALSE(crop.GetRegion().has_value());
}

} // namespace
