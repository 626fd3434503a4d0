/*
 * Computes colour shades, paints two-colour gradients and renders a hidden chart to a bitmap or
 * SVG. A gradient starts in CVGradient, which paints a bitmap of the target's size through
 * _GradBMP and copies it onto the canvas; _GradBMP resolves both colours and picks a painting
 * routine by style. GradientSteps supplies the colour of each step and GradientPainter turns a
 * position along the gradient into a filled band. TKVX_CHBase prepares its chart once through
 * kvxGt, and both of its output formats go through the same Draw, so they show the same picture.
 */
#include "graphics/uKVXG.h"

#include "util/ColorNames.h"
#include "util/ColorValue.h"
#include "util/uKVXL_graph.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

// Holds no data, so everyone can share this one instance.
TKVXGTool kvxGt;

namespace {

// A system colour resolved from the palette, a plain value as it is; clNone
// keeps its raw bytes.
TColor ResolvedRgb(TColor c)
{
    const QColor resolved = ResolveColor(c);
    return resolved.isValid() ? FromQColor(resolved) : c;
}

// Red, green and blue of a colour value.
using Channels = std::array<int, 3>;

Channels ChannelsOf(TColor c)
{
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Masks rather than clamps: 256 would wrap to 0 and -1 to 255, so callers must keep the step
// within the gradient's range.
TColor Low8Bits(const Channels& c)
{
    return RGBToColor(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
}

// The steps of one gradient: the start colour and each channel's increment
// per step, held in single precision.
class GradientSteps {
public:
    // steps must be at least 1, as it divides each difference; the painting routines clamp it
    // before they come here.
    GradientSteps(const Channels& from, const Channels& diff, int steps) : m_from(from)
    {
        for (size_t k = 0; k < 3; ++k)
            m_d[k] = float(double(diff[k]) / steps);
    }
    // from + trunc(k x d)
    TColor Truncated(double k) const
    {
        // Truncation pulls toward the start colour whether a channel rises or falls: an offset of
        // 1.5 becomes 1 and -1.5 becomes -1.
        return colour(k, [](double v) { return std::trunc(v); });
    }
    // from + round(k x d), halves to even
    TColor Rounded(double k) const
    {
        return colour(k, [](double v) { return std::nearbyint(v); });
    }

private:
    template <typename Round> TColor colour(double k, Round round) const
    {
        Channels c;
        for (size_t i = 0; i < 3; ++i)
            c[i] = m_from[i] + int(round(k * double(m_d[i])));
        return Low8Bits(c);
    }

    Channels m_from;
    std::array<float, 3> m_d{};
};

// Paints a gradient that runs along y; the vertical styles paint the same one
// with x and y exchanged.
class GradientPainter {
public:
    GradientPainter(TCanvas& can, bool vertical, int across, int along)
        : m_can(can), m_vertical(vertical), m_across(across), m_along(along)
    {
    }
    int Along() const { return m_along; }

    // The band [from, from + size) along the gradient, over its whole width.
    void Band(int from, int size, TColor c)
    {
        m_can.Brush.Color = c;
        m_can.Brush.Clear = false;
        // Swapping the axes here lets one routine serve both directions: a band is a full-width
        // row, or a full-height column when vertical.
        m_can.FillRect(m_vertical ? QRect(from, 0, size, m_across) : QRect(0, from, m_across, size));
    }
    void Line(int at, TColor c) { Band(at, 1, c); }

private:
    TCanvas& m_can;
    bool m_vertical;
    int m_across, m_along;
};

void BandsFromTop(GradientPainter& g, const Channels& from, const Channels& diff, int maxSteps)
{
    const int h = g.Along();
    if (h <= 0) return;
    // Capping steps at h keeps the band size b at 1 or more, so the division below cannot be by
    // zero.
    int steps = std::max(1, std::min(maxSteps, h));
    const int b = h / steps;
    // Recounted from the whole-number band size so that the bands reach the end: h = 100 with
    // maxSteps = 30 gives b = 3 and 33 steps.
    steps = std::max(1, h / b);
    const GradientSteps colours(from, diff, steps);
    // The extra band at i = steps covers the remainder of the division; with b = 3 and h = 100 it
    // starts at 99, and the part past the edge is clipped by the bitmap.
    for (int i = 0; i <= steps; ++i)
        g.Band(i * b, b, colours.Truncated(i));
}

// Puts the start colour in the middle and the end colour at the edges. For extent 41 the middle is
// row 20 and 20 steps reach rows 0 and 40; for extent 40 the last lower line falls at row 40, just
// outside the bitmap.
void MirroredFromMiddle(GradientPainter& g, const Channels& from, const Channels& diff, int extent)
{
    const int steps = std::max(1, extent / 2);
    const int y0 = steps;
    const GradientSteps colours(from, diff, steps);
    g.Line(y0, Low8Bits(from));
    for (int i = 1; i <= steps; ++i) {
        const TColor c = colours.Rounded(i);
        g.Line(y0 + i, c);
        g.Line(y0 - i, c);
    }
}

// Puts the start colour a third of the way down and runs to the end colour at the bottom. For
// extent 90 that is row 30 with 60 steps, so the top edge, 30 steps away, gets only half of the
// colour change.
void HighlightAtThird(GradientPainter& g, const Channels& from, const Channels& diff, int extent)
{
    const int steps = std::max(1, int(std::nearbyint(extent * 0.67)));
    const int y0 = extent / 3;
    const GradientSteps colours(from, diff, steps);
    g.Line(y0, Low8Bits(from));
    for (int i = 1; i <= steps; ++i) {
        const TColor c = colours.Rounded(i);
        g.Line(y0 + i, c);
        if (y0 - i >= 0) g.Line(y0 - i, c);
    }
}

// F in one top corner, T in the opposite bottom one; mirrored puts F top right.
void Diagonal(TCanvas& can, int w, int h, const Channels& from, const Channels& diff, bool mirrored)
{
    const int n = std::max(w, h);
    if (n <= 0) return;
    // Scales the longer side to one pixel per step and the shorter to a fraction: 200 x 100 gives
    // 200 steps with xs = 1 and ys = 0.5.
    const double xs = double(w) / n;
    const double ys = double(h) / n;
    const int steps = std::max(1, n);
    const GradientSteps colours(from, diff, steps);
    // Mirrored, x runs from the right edge.
    auto x = [&](int v) { return mirrored ? w - v : v; };
    for (int i = 0; i <= steps; ++i) {
        const int dx = int(std::nearbyint(i * xs));
        const int dy = int(std::nearbyint(i * ys));
        // Each pass draws one line from either corner. This one goes from the start colour to the
        // midpoint and the other from the end colour back to it, so both have the same colour
        // where they meet at i = steps.
        can.Pen.Color = colours.Rounded(i / 2.0);
        can.MoveTo(x(0), dy);
        can.LineTo(x(dx), -1);
        can.Pen.Color = colours.Rounded(steps - i / 2.0);
        can.MoveTo(x(w), h - dy);
        can.LineTo(x(w - dx), h);
    }
}

} // namespace

TColor TKVXGTool::ColorDarkLight(TColor color, int Precent) const
{
    // Beyond 255 % the shade is black or white all the same; a byte would wrap.
    const quint8 percent = quint8(std::min(std::abs(Precent), 255));
    return Precent <= 0 ? _Darker(color, percent) : _Lighter(color, percent);
}

TColor TKVXGTool::_Darker(TColor Color, quint8 Percent) const
{
    return TmyGraph().Darker(ResolvedRgb(Color), Percent);
}

TColor TKVXGTool::_Lighter(TColor Color, quint8 Percent) const
{
    return TmyGraph().Lighter(ResolvedRgb(Color), Percent);
}

TColor TKVXGTool::InvertFontColor(TColor Color) const
{
    // The sum runs from 0 to 765 and 384 is three times 128, so grey 128 still gets white text and
    // grey 129 black. The bytes are read without ResolvedRgb, so pass a plain colour, not a system
    // one.
    const int sum = GetRValue(Color) + GetGValue(Color) + GetBValue(Color);
    return sum <= 384 ? clWhite : clBlack;
}

QString TKVXGTool::ColorToHtml(TColor DColor) const
{
    return ToQColor(ResolvedRgb(DColor)).name();
}

// "#FF8000" gives 255, 128, 0; "FF8000" gives clNone and "#F80" gives aDefault. The digits are
// checked before conversion because toInt without an ok flag turns an unreadable pair silently
// into 0.
TColor TKVXGTool::HtmlToColor(const QString& s, TColor aDefault) const
{
    if (!s.startsWith(QLatin1Char('#'))) return clNone;
    const QString digits = s.mid(1);
    if (digits.size() != 6) return aDefault;
    for (const QChar ch : digits)
        if (!ch.isDigit() && !QStringLiteral("abcdefABCDEF").contains(ch)) return aDefault;
    return RGBToColor(digits.mid(0, 2).toInt(nullptr, 16), digits.mid(2, 2).toInt(nullptr, 16),
                      digits.mid(4, 2).toInt(nullptr, 16));
}

void TKVXGTool::GrayScale(QImage& Bitmap) const
{
    TmyGraph().GrayScale(Bitmap);
}

// The bitmap's own size drives the banded and diagonal styles; r gives only the height or width
// for the mirrored and one-third styles, and its position is not used.
void TKVXGTool::_GradBMP(QImage& GradBMP, const QRect& r, TColor ColFrom, TColor ColTo,
                         TGradStyle Style) const
{
    if (GradBMP.isNull()) return;
    QPainter painter(&GradBMP);
    TCanvas can(painter);
    const int w = GradBMP.width();
    const int h = GradBMP.height();
    const TColor F = ResolvedRgb(ColFrom);
    const TColor T = ResolvedRgb(ColTo);
    const Channels from = ChannelsOf(F);
    // Compared after resolving, so a system colour and its plain equal also take this single fill.
    if (F == T) {
        can.Brush.Color = F;
        can.FillRect(QRect(0, 0, w, h));
        return;
    }
    const Channels to = ChannelsOf(T);
    const Channels diff{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    // The widest channel difference limits the useful number of bands: from (0, 0, 0) to (10, 200,
    // 50) it is 200, and more bands would only repeat colours.
    const int maxSteps = std::max({1, std::abs(diff[0]), std::abs(diff[1]), std::abs(diff[2])});
    can.Pen.Width = 1;
    GradientPainter rows(can, false, w, h);
    GradientPainter columns(can, true, h, w);
    switch (Style) {
    case gHorizontal1:
        BandsFromTop(rows, from, diff, maxSteps);
        break;
    case gHorizontal2:
        MirroredFromMiddle(rows, from, diff, r.height());
        break;
    case gHorizontal3:
        HighlightAtThird(rows, from, diff, r.height());
        break;
    case gVertical1:
        BandsFromTop(columns, from, diff, maxSteps);
        break;
    case gVertical2:
        MirroredFromMiddle(columns, from, diff, r.width());
        break;
    case gVertical3:
        HighlightAtThird(columns, from, diff, r.width());
        break;
    case gTopLeft:
        Diagonal(can, w, h, from, diff, false);
        break;
    case gTopRight:
        Diagonal(can, w, h, from, diff, true);
        break;
    case gElliptic3: // painted by no one
    default:
        break;
    }
}

void TKVXGTool::CVGradient(TCanvas& can, const QRect& r, TColor ColFrom, TColor ColTo, TGradStyle Style) const
{
    if (r.isEmpty()) return;
    QImage bitmap(r.size(), QImage::Format_RGB32);
    // A new QImage is uninitialised; white is what remains where a style paints nothing.
    bitmap.fill(Qt::white);
    _GradBMP(bitmap, r, ColFrom, ColTo, Style);
    can.Draw(r.left(), r.top(), bitmap);
}

void TKVXGTool::CVGradientF(TVelmorCanvasH& can, const QRect& r, TColor ColFrom, TColor ColTo, TColor ColF,
                            TGradStyle Style) const
{
    CVGradient(can, r, ColFrom, ColTo, Style);
    // Drawn after the gradient, which would otherwise cover the frame.
    can.K_Frame(r.left(), r.top(), r.width(), r.height(), ColF);
}

void TKVXGTool::TeeChart_Reset(QChartView* chart) const
{
    if (!chart) return;
    QChart* c = chart->chart();
    c->setBackgroundVisible(true);
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundPen(Qt::NoPen);
    c->setBackgroundRoundness(0);
    c->setDropShadowEnabled(false);
    c->setPlotAreaBackgroundVisible(false);
    c->legend()->hide();
    c->setTitle(QString());
    // Reaches only the axes attached now; axes added later stay visible until the next reset.
    for (QAbstractAxis* axis : c->axes())
        axis->hide();
    c->setMargins(QMargins());
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setAnimationOptions(QChart::NoAnimation);
    chart->setFrameShape(QFrame::NoFrame);
    chart->setBackgroundBrush(Qt::white);
}

void TKVXGTool::TeeChart_resetAll(QChartView* ch, int awidth, int aheight) const
{
    if (!ch) return;
    TeeChart_Reset(ch);
    // The view may skip repainting since the output is rendered straight from the scene.
    ch->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    // A hidden view gets no resize events: the chart and scene are sized directly.
    ch->resize(awidth, aheight);
    ch->chart()->setGeometry(QRectF(0, 0, awidth, aheight));
    ch->scene()->setSceneRect(0, 0, awidth, aheight);
}

QPainter::RenderHints TKVXGTool::TeeChart_AddGDI(QChartView* chart) const
{
    const QPainter::RenderHints hints =
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    if (chart) chart->setRenderHints(hints);
    return hints;
}

// Sizes are raised to at least 1, so Bitmap never creates a null image. The view takes ownership
// of the new QChart.
TKVX_CHBase::TKVX_CHBase(int awidth, int aheight)
    : Chart(std::make_unique<QChartView>(new QChart())), m_width(std::max(1, awidth)),
      m_height(std::max(1, aheight))
{
    Chart->hide();
    TeeGDIPlus = kvxGt.TeeChart_AddGDI(Chart.get());
    kvxGt.TeeChart_resetAll(Chart.get(), m_width, m_height);
}

// Defined here because unique_ptr needs the complete QChartView to delete it, and the header only
// forward-declares that class.
TKVX_CHBase::~TKVX_CHBase() = default;

// Renders the scene one to one, then lets pAfterDraw paint over it. Each part has its own save and
// restore, so painter changes made by one do not reach the other or the caller.
void TKVX_CHBase::Draw(QPainter& painter)
{
    const QRectF area(0, 0, m_width, m_height);
    painter.save();
    painter.setRenderHints(TeeGDIPlus);
    Chart->scene()->render(&painter, area, area);
    painter.restore();
    if (!pAfterDraw) return;
    painter.save();
    // Set again because the restore above dropped the hints.
    painter.setRenderHints(TeeGDIPlus);
    TKVX_TEECanvas_Helper canvas(painter);
    pAfterDraw(Chart.get(), canvas);
    painter.restore();
}

QImage TKVX_CHBase::Bitmap()
{
    QImage image(m_width, m_height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(painter);
    return image;
}

QByteArray TKVX_CHBase::Metafile()
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(m_width, m_height));
    generator.setViewBox(QRect(0, 0, m_width, m_height));
    generator.setResolution(96);
    QPainter painter;
    // An empty array tells the caller that the SVG could not be started.
    if (!painter.begin(&generator)) return QByteArray();
    Draw(painter);
    // The generator completes the document when painting ends, so this must come before svg is
    // returned.
    painter.end();
    return svg;
}
