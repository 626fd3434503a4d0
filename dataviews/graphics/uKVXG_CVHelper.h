#pragma once

#include "util/ColorValue.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

// A drawing surface with the class library's canvas state over a painter that
// the caller keeps open: a pen, a brush and a font with a colour of its own
// (texts are drawn in the font colour, not the pen's). Coordinates are pixels;
// lines and rectangles leave out their far end as the platform's do.
class TCanvas {
public:
    struct TPen {
        TColor Color = clBlack;
        int Width = 1;
    };
    struct TBrush {
        TColor Color = clWhite;
        bool Clear = false; // no filling, texts without background
    };
    struct TFont {
        QString Name = QStringLiteral("Arial");
        int Size = 8; // points at 96 pixels per inch
        TColor Color = clBlack;
        bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    };

    explicit TCanvas(QPainter& painter) : m_painter(painter) {}
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    QPainter& Painter() const { return m_painter; }
    // The painter's clip box, or the whole device when nothing is clipped.
    QRect ClipRect() const;

    void MoveTo(int x, int y) { m_position = QPoint(x, y); }
    void LineTo(int x, int y);
    // Outlined with the pen and filled with the brush; right and bottom excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The brush alone, no outline.
    void FillRect(const QRect& r);
    // Text with its top-left corner at (x, y); on the brush colour unless the brush is clear.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void Draw(int x, int y, const QImage& picture);

protected:
    QFont qfont() const;

private:
    void fillPen(const QRect& r);
    QPointF pixelCentre() const;
    QPainter& m_painter;
    QPoint m_position;
};

// The house drawing vocabulary (frames, rectangles, lines, texts with explicit
// colours) used by owner-drawn panels; it keeps the pen, brush and font it sets.
class TVelmorCanvasH : public TCanvas {
public:
    using TCanvas::TCanvas;

    void K_Frame(int x, int y, int width, int height);
    void K_Frame(int x, int y, int width, int height, TColor framecolor);
    void K_Frame(int x, int y, int width, int height, TColor framecolor, int pensize);
    void K_rectangle(int x, int y, int width, int height);
    void K_rectangle(int x, int y, int width, int height, TColor bgcolor, TColor framecolor);
    void K_rectangle(int x, int y, int width, int height, TColor bgcolor, TColor framecolor, int pensize);
    void K_LineH(int x1, int x2, int y, TColor pColor, int aSize);
    void K_Styl(TColor bgColor, TColor pColor, int pensize);
    void K_Font(int asize, TColor aColor, bool aBold);
    // Draws without background, keeps the font's size and colour; the width of txt at fsize.
    int K_Text(int x, int y, int fsize, const QString& txt, TColor aColor);
    void K_TextInd(int x, int y, int ind, const QString& aName, const QString& aValue, TColor vColor);
    void K_TextRight(int x, int y, const QString& txt);
    void K_reset(bool frame, TColor bgcolor);
    void K_ResetColor(TColor bgc);
    // A bar length for a percentage: at most 100 %, no lower limit; halves to even.
    static int K_baroffset(int aWidth, float procent);
};
