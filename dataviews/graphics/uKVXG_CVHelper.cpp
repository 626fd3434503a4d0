/*
 * Paints lines, rectangles and text through a QPainter while keeping pen, brush, font and current
 * position as plain state of its own. Colours are resolved at the moment of drawing, so a changed
 * Pen, Brush or Font counts from the next call. Thin horizontal and vertical lines and thin
 * outlines are filled as pixel rectangles; slanted or wider ones go through the painter's pen,
 * shifted by half a pixel where antialiasing would blur them. The K_ methods set that state and
 * then call the basic ones, and what K_Styl or K_rectangle sets stays in force for later drawing.
 */
#include "graphics/uKVXG_CVHelper.h"

#include "look/HouseFont.h"
#include "util/ColorNames.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Points to pixels at 96 per inch, halves away from zero as the platform's MulDiv.
int PointsToPixels(int points)
{
    // 8 points give 10.67 and so 11 pixels; 9 points give exactly 12.
    return int(std::lround(points * 96.0 / 72.0));
}

// A one-pixel pen leaves out the line's end point as the platform's does;
// wider pens end and join round.
QPen LinePen(const TCanvas::TPen& pen)
{
    const QColor color = ResolveColor(pen.Color);
    if (!color.isValid()) return QPen(Qt::NoPen);
    // Width 0 makes a cosmetic pen: one device pixel, whatever scale the painter has.
    if (pen.Width <= 1) return QPen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return QPen(color, pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QRect TCanvas::ClipRect() const
{
    // A clip box with fractional edges is widened outwards to whole pixels, so no partly covered
    // pixel is lost.
    if (m_painter.hasClipping()) return m_painter.clipBoundingRect().toAlignedRect();
    const QPaintDevice* device = m_painter.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = m_position, to(x, y);
    // The position moves even when nothing is drawn, so that the next LineTo continues from here.
    m_position = to;
    if (from == to) return;
    if (Pen.Width <= 1 && (from.x() == to.x() || from.y() == to.y())) {
        // Filled pixel for pixel: crisp on an antialiased painter too.
        QPoint end = to;
        // The end is pulled back one pixel towards the start: from x 0 to 10 fills 0..9, from 10
        // back to 0 fills 10..1.
        if (from.y() == to.y())
            end.rx() += to.x() > from.x() ? -1 : 1;
        else
            end.ry() += to.y() > from.y() ? -1 : 1;
        // A QRect built from two points includes both, and needs them ordered for lines drawn
        // leftwards or upwards.
        fillPen(QRect(QPoint(std::min(from.x(), end.x()), std::min(from.y(), end.y())),
                      QPoint(std::max(from.x(), end.x()), std::max(from.y(), end.y()))));
        return;
    }
    m_painter.setPen(LinePen(Pen));
    const QPointF shift = pixelCentre();
    m_painter.drawLine(QPointF(from) + shift, QPointF(to) + shift);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1) return;
    const QRect r(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    FillRect(r);
    if (Pen.Width <= 1) {
        fillPen(QRect(r.topLeft(), r.topRight()));
        fillPen(QRect(r.bottomLeft(), r.bottomRight()));
        fillPen(QRect(r.topLeft(), r.bottomLeft()));
        fillPen(QRect(r.topRight(), r.bottomRight()));
        return;
    }
    m_painter.setPen(LinePen(Pen));
    m_painter.setBrush(Qt::NoBrush);
    // The path runs through the first and last pixel of the box: for x 0..9 it goes from 0 to 9,
    // or 0.5 to 9.5 with the shift. A wider pen therefore spreads to both sides of that edge.
    m_painter.drawRect(QRectF(r.adjusted(0, 0, -1, -1)).translated(pixelCentre()));
}

void TCanvas::fillPen(const QRect& r)
{
    const QColor color = ResolveColor(Pen.Color);
    if (color.isValid()) m_painter.fillRect(r, color);
}

// An antialiased painter draws a line of odd width on whole pixels only when
// it runs through their centres.
QPointF TCanvas::pixelCentre() const
{
    // A line of width 1 at y = 0.5 covers exactly the pixel row from 0 to 1; at y = 0 it would
    // smear over two rows. Even widths already end on pixel borders and stay unshifted.
    const bool odd = Pen.Width <= 1 || Pen.Width % 2 == 1;
    return m_painter.testRenderHint(QPainter::Antialiasing) && odd ? QPointF(0.5, 0.5) : QPointF();
}

void TCanvas::FillRect(const QRect& r)
{
    const QColor color = ResolveColor(Brush.Color);
    if (!Brush.Clear && color.isValid()) m_painter.fillRect(r, color);
}

QFont TCanvas::qfont() const
{
    // The design's Arial is drawn in the house font: a picture measures alike
    // on every machine.
    QFont font(Font.Name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ? HouseFontFamily()
                                                                                   : Font.Name);
    // QFont refuses a pixel size of zero or less, hence the lower limit of 1.
    font.setPixelSize(std::max(1, PointsToPixels(Font.Size)));
    font.setBold(Font.Bold);
    font.setItalic(Font.Italic);
    font.setUnderline(Font.Underline);
    font.setStrikeOut(Font.StrikeOut);
    return font;
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const QFont font = qfont();
    // Measured against the painter's device, as TextWidth does, so that the background and the
    // reported widths match the drawn text.
    const QFontMetrics metrics(font, m_painter.device());
    FillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()));
    m_painter.setFont(font);
    m_painter.setPen(ResolveColor(Font.Color));
    // drawText takes the baseline, while y is the top of the text; the ascent lies between them.
    m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
    m_position = QPoint(x + metrics.horizontalAdvance(text), y);
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(qfont(), m_painter.device()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const
{
    return QFontMetrics(qfont(), m_painter.device()).boundingRect(text).height();
}

void TCanvas::Draw(int x, int y, const QImage& picture)
{
    m_painter.drawImage(QPoint(x, y), picture);
}

// Each thin side leaves out its end pixel, which the next side draws as its start, so the closed
// path has no gap. The frame covers width + 1 by height + 1 pixels: x = 0 with width 10 fills
// 0..10.
void TVelmorCanvasH::K_Frame(int x, int y, int width, int height)
{
    MoveTo(x, y);
    LineTo(x + width, y);
    LineTo(x + width, y + height);
    LineTo(x, y + height);
    LineTo(x, y);
}

void TVelmorCanvasH::K_Frame(int x, int y, int width, int height, TColor framecolor)
{
    Pen.Color = framecolor;
    K_Frame(x, y, width, height);
}

void TVelmorCanvasH::K_Frame(int x, int y, int width, int height, TColor framecolor, int pensize)
{
    Pen.Width = pensize;
    K_Frame(x, y, width, height, framecolor);
}

// Covers exactly width by height pixels, one less each way than K_Frame with the same arguments.
void TVelmorCanvasH::K_rectangle(int x, int y, int width, int height)
{
    Rectangle(x, y, x + width, y + height);
}

void TVelmorCanvasH::K_rectangle(int x, int y, int width, int height, TColor bgcolor, TColor framecolor)
{
    Brush.Color = bgcolor;
    Brush.Clear = false;
    Pen.Color = framecolor;
    K_rectangle(x, y, width, height);
}

void TVelmorCanvasH::K_rectangle(int x, int y, int width, int height, TColor bgcolor, TColor framecolor,
                                 int pensize)
{
    Pen.Width = pensize;
    K_rectangle(x, y, width, height, bgcolor, framecolor);
}

void TVelmorCanvasH::K_LineH(int x1, int x2, int y, TColor pColor, int aSize)
{
    Pen.Color = pColor;
    Pen.Width = aSize;
    MoveTo(x1, y);
    LineTo(x2, y);
}

void TVelmorCanvasH::K_Styl(TColor bgColor, TColor pColor, int pensize)
{
    Brush.Color = bgColor;
    Brush.Clear = false;
    Pen.Color = pColor;
    Pen.Width = pensize;
}

void TVelmorCanvasH::K_Font(int asize, TColor aColor, bool aBold)
{
    Font.Name = QStringLiteral("Arial");
    Font.Size = asize;
    Font.Color = aColor;
    Font.Bold = aBold;
}

int TVelmorCanvasH::K_Text(int x, int y, int fsize, const QString& txt, TColor aColor)
{
    const TFont before = Font;
    const bool clear = Brush.Clear;
    Font.Size = fsize;
    Font.Color = aColor;
    // With a clear brush TextOut skips its background, so the text leaves what lies beneath
    // visible.
    Brush.Clear = true;
    TextOut(x, y, txt);
    // Measured before the font size is put back, since TextWidth reads the current Font.
    const int width = TextWidth(txt);
    Brush.Clear = clear;
    Font.Size = before.Size;
    Font.Color = before.Color;
    return width;
}

// The indent counts from x, not from the end of aName, so values on successive rows line up. Only
// the value takes vColor.
void TVelmorCanvasH::K_TextInd(int x, int y, int ind, const QString& aName, const QString& aValue,
                               TColor vColor)
{
    TextOut(x, y, aName);
    const TColor before = Font.Color;
    Font.Color = vColor;
    TextOut(x + ind, y, aValue);
    Font.Color = before;
}

void TVelmorCanvasH::K_TextRight(int x, int y, const QString& txt)
{
    TextOut(x - TextWidth(txt), y, txt);
}

void TVelmorCanvasH::K_reset(bool frame, TColor bgcolor)
{
    const QRect clip = ClipRect();
    Brush.Color = bgcolor;
    Brush.Clear = false;
    Pen.Color = frame ? clBlack : clWhite;
    // QRect's right() and bottom() are the last pixels inside, Rectangle's limits the first
    // outside. An empty clip box gives equal limits and draws nothing.
    Rectangle(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    Pen.Color = clBlack;
    Pen.Width = 1;
}

// The outline takes the fill colour, so no border shows; unlike K_reset, the pen keeps that colour
// and its width.
void TVelmorCanvasH::K_ResetColor(TColor bgc)
{
    const QRect clip = ClipRect();
    Brush.Color = bgc;
    Brush.Clear = false;
    Pen.Color = bgc;
    Rectangle(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
}

int TVelmorCanvasH::K_baroffset(int aWidth, float procent)
{
    // Rounded twice, first the percentage and then the length: 33.4 % of 200 becomes 33 % and 66
    // pixels. 150 % gives the full width, a negative percentage a negative length.
    const double p = std::min(std::nearbyint(double(procent)), 100.0);
    return int(std::nearbyint(aWidth * p / 100.0));
}
