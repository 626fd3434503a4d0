#pragma once

#include "graphics/uKVXG_TEECVHelper.h"
#include "util/ColorValue.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QChartView;

enum TGradStyle {
    gHorizontal1,
    gHorizontal2,
    gHorizontal3,
    gVertical1,
    gVertical2,
    gVertical3,
    gElliptic3,
    gTopLeft,
    gTopRight
};

// Colour shades, HTML colour texts and gradients for owner-drawn panels and
// report charts, and the plain look of a chart that reports draw on.
class TKVXGTool {
public:
    // Percent <= 0 darker by its absolute value, else lighter.
    TColor ColorDarkLight(TColor color, int Precent) const;
    // Channel by channel; 100 % and more reach black or white.
    TColor _Darker(TColor Color, quint8 Percent) const;
    TColor _Lighter(TColor Color, quint8 Percent) const;
    // A text colour readable on Color: white on dark, black on light.
    TColor InvertFontColor(TColor Color) const;
    // "#rrggbb", lower-case.
    QString ColorToHtml(TColor DColor) const;
    // "#RRGGBB"; clNone for a text without "#", aDefault when the digits do not read.
    TColor HtmlToColor(const QString& s, TColor aDefault) const;
    TColor iff(bool state, TColor falseC, TColor trueC) const { return state ? trueC : falseC; }
    void GrayScale(QImage& Bitmap) const;

    void _GradBMP(QImage& GradBMP, const QRect& r, TColor ColFrom, TColor ColTo, TGradStyle Style) const;
    void CVGradient(TCanvas& can, const QRect& r, TColor ColFrom, TColor ColTo, TGradStyle Style) const;
    void CVGradientF(TVelmorCanvasH& can, const QRect& r, TColor ColFrom, TColor ColTo, TColor ColF,
                     TGradStyle Style) const;
    void TEGradient(TKVX_TEECanvas_Helper& can, const QRect& r, TColor ColFrom, TColor ColTo,
                    TGradStyle Style) const
    {
        CVGradient(can, r, ColFrom, ColTo, Style);
    }
    void TEGradientF(TKVX_TEECanvas_Helper& can, const QRect& r, TColor ColFrom, TColor ColTo, TColor ColF,
                     TGradStyle Style) const
    {
        CVGradientF(can, r, ColFrom, ColTo, ColF, Style);
    }

    // A white chart with nothing of its own: no border, legend, axes, title or plot background.
    void TeeChart_Reset(QChartView* chart) const;
    // The plain look, no repainting of its own and the size awidth x aheight.
    void TeeChart_resetAll(QChartView* ch, int awidth, int aheight) const;
    // Antialiased drawing of lines and texts; the hints the chart now draws with.
    QPainter::RenderHints TeeChart_AddGDI(QChartView* chart) const;
};

extern TKVXGTool kvxGt;

// A hidden chart of a fixed size on which a report draws one picture through
// its after-draw routine, then takes it as a metafile (SVG) or a bitmap.
class TKVX_CHBase {
public:
    using tret_proc = std::function<void(QChartView* sender, TKVX_TEECanvas_Helper& canvas)>;

    TKVX_CHBase(int awidth, int aheight);
    ~TKVX_CHBase();
    TKVX_CHBase(const TKVX_CHBase&) = delete;
    TKVX_CHBase& operator=(const TKVX_CHBase&) = delete;

    const std::unique_ptr<QChartView> Chart; // never shown
    QPainter::RenderHints TeeGDIPlus;        // antialiased drawing of Chart
    tret_proc pAfterDraw;                    // called after every drawing of Chart

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The chart, then the after-draw routine, with the chart's top-left at the origin.
    void Draw(QPainter& painter);
    QImage Bitmap();
    // The drawing of the rectangle (0, 0, width, height) as an SVG document.
    QByteArray Metafile();

private:
    int m_width, m_height;
};
