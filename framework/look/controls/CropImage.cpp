/*
 * Shows a scaled copy of a picture under four draggable lines and cuts the part between them out
 * of the full-size original. FThumbRect says where the copy lies, FToolRect holds the lines'
 * insets from its edges in control pixels, and FScale ties those pixels to the picture's.
 * layoutTool keeps the three in step and runs on resizing, on painting and when the picture or
 * border changes. A mouse move without a drag notes the lines under the pointer, a press takes
 * hold of them, and the release puts the insets in order.
 */
#include "look/controls/CropImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int MinimumSide = 50;
constexpr int DefaultSide = 100;
constexpr int DefaultInset = 20;
constexpr int GripDistance = 4; // a line this close to the mouse is under it

// To the nearest integer, halves to the even neighbour (the default rounding mode).
int roundEven(double v)
{
    // 2.5 becomes 2 and 3.5 becomes 4.
    return int(std::nearbyint(v));
}

// A one-pixel 3-D frame: light top and left edges, dark bottom and right ones.
void drawFrame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

TCropImage::TCropImage(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(MinimumSide, MinimumSide);
    resize(DefaultSide, DefaultSide);
    // Moves without a button show which lines are under the mouse.
    setMouseTracking(true);
}

void TCropImage::setPicture(const QImage& picture)
{
    FPicture = picture;
    pictureChanged();
}

void TCropImage::setPicture(const QPicture&)
{
    throw EInvalidGraphic("This component does not support vector graphic.");
}

void TCropImage::setBorder(bool on)
{
    if (FBorder == on) return;
    FBorder = on;
    layoutTool();
    update();
}

void TCropImage::setBorderWidth(int width)
{
    // Checked before anything is stored, so a refused width leaves the control as it was. At the
    // minimum of 3 there is still one ring between the outer and the inner frame.
    if (width < 3 || width > 10)
        throw EInvalidArgument("Border width should have value between three and ten.");
    if (FBorderWidth == width) return;
    FBorderWidth = width;
    layoutTool();
    update();
}

void TCropImage::setToolColor(const QColor& color)
{
    if (FToolColor == color) return;
    FToolColor = color;
    update();
}

void TCropImage::setToolWidth(int width)
{
    if (width < 1 || width > 5 || width % 2 == 0)
        throw EInvalidArgument("Crop tool width must have odd value between one and five.");
    if (FToolWidth == width) return;
    FToolWidth = width;
    update();
}

void TCropImage::setNoFlicker(bool on)
{
    if (FNoFlicker == on) return;
    FNoFlicker = on;
    update();
}

QImage& TCropImage::Canvas()
{
    if (FPicture.isNull()) {
        FPicture = QImage(size(), QImage::Format_RGB32);
        FPicture.fill(Qt::white);
        pictureChanged();
    }
    return FPicture;
}

void TCropImage::ResetToolRect()
{
    // With a picture the lines start two tool widths inside its edges: a tool 3 wide gives insets
    // of 6.
    if (FPicture.isNull())
        noPictureInsets();
    else
        FToolRect = {2 * FToolWidth, 2 * FToolWidth, 2 * FToolWidth, 2 * FToolWidth};
    update();
}

std::optional<QImage> TCropImage::GetRegion() const
{
    if (FScale == 0) return std::nullopt;
    const double s = FScale;
    const int tw = FThumbBmp.width();
    const int th = FThumbBmp.height();
    // Insets are divided by the scale to get picture pixels. At scale 0.5 a picture 400 wide has a
    // thumbnail of 200; insets of 20 give left 40 and right (200 - 20) / 0.5 = 360, a cut 320
    // wide.
    const int left = roundEven(FToolRect.Left / s);
    const int right = roundEven((tw - FToolRect.Right) / s);
    const int top = roundEven(FToolRect.Top / s);
    const int bottom = roundEven((th - FToolRect.Bottom) / s);
    // Parts of the rectangle beyond the picture come out blank.
    return FPicture.copy(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

TCropRect TCropImage::ToolLines() const
{
    return {FThumbRect.Left + FToolRect.Left, FThumbRect.Top + FToolRect.Top,
            FThumbRect.Right - FToolRect.Right, FThumbRect.Bottom - FToolRect.Bottom};
}

// Fits the picture into the control, takes the border off and centres the rest. A 400 by 200
// picture in a 100 by 100 control becomes 100 by 50; a border of 3 leaves 94 by 44, placed at 3,
// 28.
TCropRect TCropImage::fittingRect() const
{
    const int w = FPicture.width();
    const int h = FPicture.height();
    const int cw = width();
    const int ch = height();
    int fw = w;
    int fh = h;
    // A small picture is not enlarged.
    if (cw < w || ch < h) {
        fw = cw;
        fh = ch;
        if (w > 0 && h > 0) {
            const double r = double(w) / h;
            if (w > h) {
                // A wide picture takes the full width first and falls back to the full height when
                // it would be too tall; the other branch does the reverse.
                fh = int(cw / r);
                if (fh > ch) {
                    fw = int(r * ch);
                    fh = ch;
                }
            } else {
                fw = int(r * ch);
                if (fw > cw) {
                    fh = int(cw / r);
                    fw = cw;
                }
            }
        }
    }
    // The same amount comes off both sides, so the proportions shift a little, and a picture shown
    // unscaled shrinks as well.
    if (FBorder) {
        fw -= 2 * FBorderWidth;
        fh -= 2 * FBorderWidth;
    }
    const int left = (cw - fw) / 2;
    const int top = (ch - fh) / 2;
    return {left, top, left + fw, top + fh};
}

void TCropImage::layoutTool()
{
    const TCropRect d = fittingRect();
    // Only the sizes are compared. The insets count from the thumbnail's edges, so a mere change
    // of place needs no new scale or thumbnail, and the last line stores the new position.
    if (d.Width() != FThumbRect.Width() || d.Height() != FThumbRect.Height()) {
        // Stored before rebuildThumbnail, which takes its size from here.
        FThumbRect = d;
        if (FPicture.isNull()) {
            FScale = 0;
        } else {
            // The border can make the two ratios differ, so their mean is used: 94 / 400 = 0.235
            // and 44 / 200 = 0.22 give 0.2275.
            const double scale =
                (double(d.Width()) / FPicture.width() + double(d.Height()) / FPicture.height()) / 2;
            if (FScale != 0) {
                // A resize keeps the cut in proportion.
                const double k = scale / FScale;
                // When the scale goes from 0.5 to 0.25, k is 0.5 and an inset of 20 becomes 10.
                FToolRect = {roundEven(FToolRect.Left * k), roundEven(FToolRect.Top * k),
                             roundEven(FToolRect.Right * k), roundEven(FToolRect.Bottom * k)};
                FScale = scale;
            } else {
                // A scale of 0 means this picture has not been measured yet, so there is no cut to
                // carry over and the lines go to their start.
                FScale = scale;
                ResetToolRect();
            }
        }
        rebuildThumbnail();
    }
    // Without a picture the insets follow the control's size, so they are set again even when the
    // rectangle's size has not changed.
    if (FPicture.isNull()) noPictureInsets();
    FThumbRect = d;
}

void TCropImage::rebuildThumbnail()
{
    const QSize size(FThumbRect.Width(), FThumbRect.Height());
    // The border can use up all of a small fit, which leaves a size of zero or less and no
    // thumbnail.
    if (FPicture.isNull() || size.width() <= 0 || size.height() <= 0)
        FThumbBmp = QImage();
    else
        FThumbBmp = FPicture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TCropImage::pictureChanged()
{
    // The scale belongs to the picture: a new one is measured afresh even when it
    // fits into a rectangle of the same size as the last one.
    FThumbRect = {};
    FScale = 0;
    layoutTool();
    // This attribute tells Qt not to clear the background before painting, so it needs a picture
    // without transparency that covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent, FThumbRect == TCropRect{0, 0, width(), height()} &&
                                              !FPicture.isNull() && !FPicture.hasAlphaChannel());
    // During a paint it ends here, so that no new paint is requested from within one.
    if (FDrawing) return;
    rebuildThumbnail();
    ResetToolRect();
    update();
}

void TCropImage::noPictureInsets()
{
    // Without a border the empty thumbnail is a point in the middle. In a control 100 wide it lies
    // at 50, and insets of 40 put the left line at 90 and the right one at 10.
    const int x = roundEven(0.4 * width());
    const int y = roundEven(0.4 * height());
    FToolRect = {x, y, x, y};
}

void TCropImage::repaintTool()
{
    // repaint draws at once, while update queues a paint that Qt may merge with others.
    if (FNoFlicker)
        repaint();
    else
        update();
}

void TCropImage::paintEvent(QPaintEvent*)
{
    FDrawing = true;
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    if (FNoFlicker && !MouseIsDown) p.fillRect(rect(), face);
    if (FBorder) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        drawFrame3D(p, rect(), light, dark);
        drawFrame3D(p,
                    rect().adjusted(FBorderWidth - 1, FBorderWidth - 1, 1 - FBorderWidth, 1 - FBorderWidth),
                    dark, light);
        if (!FNoFlicker) {
            p.setPen(face);
            p.setBrush(Qt::NoBrush);
            // Fills the gap between the two frames ring by ring: a border of 5 has frames at 0 and
            // 4 and rings at 1, 2 and 3.
            for (int i = 1; i <= FBorderWidth - 2; ++i)
                p.drawRect(rect().adjusted(i, i, -i, -i));
        }
    }
    // Brings the thumbnail and the insets up to date before they are drawn; with an unchanged size
    // this costs little more than the fit calculation.
    layoutTool();
    if (!FThumbBmp.isNull()) p.drawImage(QPoint(FThumbRect.Left, FThumbRect.Top), FThumbBmp);

    p.setPen(QPen(FToolColor, FToolWidth, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    // The lines run across the whole control inside the border, not just across the picture.
    const int b = FBorder ? FBorderWidth : 0;
    const TCropRect lines = ToolLines();
    p.drawLine(b, lines.Top, width() - b, lines.Top);
    p.drawLine(b, lines.Bottom, width() - b, lines.Bottom);
    p.drawLine(lines.Left, b, lines.Left, height() - b);
    p.drawLine(lines.Right, b, lines.Right, height() - b);
    FDrawing = false;
}

void TCropImage::resizeEvent(QResizeEvent*)
{
    layoutTool();
}

void TCropImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!MouseIsDown) {
        const TCropRect lines = ToolLines();
        MouseIsOver = 0;
        // Up to 3 pixels away counts. With lines at left 20 and top 20, a mouse at 22, 18 sets 1 |
        // 4 = 5, a corner that drags both. Opposite lines close together can both be set; they get
        // the ordinary cursor.
        if (std::abs(pos.x() - lines.Left) < GripDistance) MouseIsOver |= LineLeft;
        if (std::abs(pos.x() - lines.Right) < GripDistance) MouseIsOver |= LineRight;
        if (std::abs(pos.y() - lines.Top) < GripDistance) MouseIsOver |= LineTop;
        if (std::abs(pos.y() - lines.Bottom) < GripDistance) MouseIsOver |= LineBottom;
        switch (MouseIsOver) {
        case LineLeft:
        case LineRight:
            setCursor(Qt::SizeHorCursor);
            break;
        case LineTop:
        case LineBottom:
            setCursor(Qt::SizeVerCursor);
            break;
        case LineLeft | LineTop:
        case LineRight | LineBottom:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case LineRight | LineTop:
        case LineLeft | LineBottom:
            setCursor(Qt::SizeBDiagCursor);
            break;
        default:
            unsetCursor();
            break;
        }
        return;
    }
    // Insets are not limited during the drag, so they may turn negative or let lines cross until
    // the release.
    if (MouseIsDraging & LineLeft) FToolRect.Left = pos.x() - FThumbRect.Left;
    if (MouseIsDraging & LineRight) FToolRect.Right = FThumbRect.Right - pos.x();
    if (MouseIsDraging & LineTop) FToolRect.Top = pos.y() - FThumbRect.Top;
    if (MouseIsDraging & LineBottom) FToolRect.Bottom = FThumbRect.Bottom - pos.y();
    repaintTool();
}

void TCropImage::mousePressEvent(QMouseEvent* event)
{
    // The press relies on the lines noted by the last move and does not test its own position.
    // Without a measured picture there is nothing to drag.
    if (event->button() == Qt::LeftButton && MouseIsOver != 0 && FScale > 0) {
        MouseIsDown = true;
        MouseIsDraging = MouseIsOver;
    }
}

void TCropImage::mouseReleaseEvent(QMouseEvent*)
{
    MouseIsDown = false;
    MouseIsDraging = 0;
    // Lines dragged past each other change places, so the cut stays between them.
    const int tw = FThumbBmp.width();
    const int th = FThumbBmp.height();
    TCropRect& t = FToolRect;
    // In a thumbnail 200 wide, Left 150 and Right 90 add up to 240: the lines stand at 150 and
    // 110. Swapped, Left is 110 and Right is 50.
    if (t.Left + t.Right > tw) t = {tw - t.Right, t.Top, tw - t.Left, t.Bottom};
    if (t.Top + t.Bottom > th) t = {t.Left, th - t.Bottom, t.Right, th - t.Top};
    // Comes after the swap, which can itself give a negative inset; a line left outside the
    // picture goes back to its edge.
    t = {std::max(0, t.Left), std::max(0, t.Top), std::max(0, t.Right), std::max(0, t.Bottom)};
    repaintTool();
}
