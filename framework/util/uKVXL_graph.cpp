/*
 * Works on colours one channel at a time and on pictures in memory. Both thumbnail methods share
 * drawThumbnail, which paints a pixmap the size of the label and asks ThumbnailRect where the
 * picture goes.
 */
#include "util/uKVXL_graph.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>

TColor TmyGraph::RandomColor() const
{
    static constexpr std::array<TColor, 5> colours{
        RGBToColor(0x00, 0xFF, 0x00), // lime
        RGBToColor(0xFF, 0x00, 0x00), // red
        RGBToColor(0x00, 0x00, 0xFF), // blue
        RGBToColor(0x00, 0x80, 0x00), // green
        RGBToColor(0x00, 0x80, 0x80), // teal
    };
    return colours[QRandomGenerator::global()->bounded(int(colours.size()))];
}

bool TmyGraph::FileExistAndGraph(const QString& path) const
{
    const QFileInfo fi(path);
    // A folder with a picture's extension is refused here; the contents of the file are not read.
    if (!fi.isFile()) return false;
    const QString ext = fi.suffix().toUpper();
    return ext == QLatin1String("JPG") || ext == QLatin1String("JPEG") || ext == QLatin1String("BMP");
}

namespace {

// n / 100 rounded to the nearest integer, halves up; n >= 0.
int divRound100(int n)
{
    return (n + 50) / 100;
}

} // namespace

TColor TmyGraph::Lighter(TColor Color, quint8 Percent) const
{
    const int p = std::min<int>(Percent, 100);
    // Moves c by its share of the distance to 255: 100 at 50 percent adds (7750 + 50) / 100 = 78
    // and gives 178. With p capped at 100 the result cannot pass 255.
    auto up = [p](int c) { return c + divRound100((255 - c) * p); };
    return RGBToColor(up(GetRValue(Color)), up(GetGValue(Color)), up(GetBValue(Color)));
}

TColor TmyGraph::Darker(TColor Color, quint8 Percent) const
{
    const int p = std::min<int>(Percent, 100);
    auto down = [p](int c) { return c - divRound100(c * p); };
    return RGBToColor(down(GetRValue(Color)), down(GetGValue(Color)), down(GetBValue(Color)));
}

void TmyGraph::GrayScale(QImage& Bitmap) const
{
    if (Bitmap.isNull()) return;
    // The loop below relies on three bytes a pixel. Rows may be padded, so each one starts from
    // its own scanLine.
    Bitmap.convertTo(QImage::Format_RGB888);
    for (int y = 0; y < Bitmap.height(); ++y) {
        uchar* px = Bitmap.scanLine(y);
        for (int x = 0; x < Bitmap.width(); ++x, px += 3) {
            // The weights add up to 256, so white stays 255 and the result fits a byte.
            const uchar g = uchar((77 * px[0] + 150 * px[1] + 29 * px[2]) / 256);
            px[0] = px[1] = px[2] = g;
        }
    }
}

QRect TmyGraph::ThumbnailRect(QSize picture, QSize control)
{
    // Also keeps the aspect ratio from dividing by a zero height.
    if (picture.isEmpty()) return QRect();
    const int W = control.width();
    const int H = control.height();
    const double aspect = double(picture.width()) / picture.height();
    double w = picture.width();
    double h = picture.height();
    // Width is fitted first, then height, which can only shrink the width further. A 400 x 300
    // picture in a 200 x 100 control becomes 200 x 150, then 133 x 100, placed at x = 33.
    if (w > W) {
        w = W;
        h = W / aspect;
    }
    if (h > H) {
        h = H;
        w = H * aspect;
    }
    const int tw = int(std::trunc(w));
    const int th = int(std::trunc(h));
    return QRect((W - tw) / 2, (H - th) / 2, tw, th);
}

namespace {

void drawThumbnail(const QImage& picture, QLabel* label, TColor bg)
{
    if (!label) return;
    const QSize size = label->size();
    const qreal dpr = label->devicePixelRatioF();
    // The pixmap is sized in device pixels for a sharp picture on scaled screens; once the ratio
    // is set, the painter works in the label's own coordinates.
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    const QColor fill = ToQColor(bg);
    pixmap.fill(fill.isValid() ? fill : QColor(Qt::transparent));
    const QRect target = TmyGraph::ThumbnailRect(picture.size(), size);
    // A very thin picture can shrink to a zero side; the label then shows the background alone.
    if (!target.isEmpty()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
    label->setPixmap(pixmap);
}

} // namespace

void TmyGraph::miniaturka(const QImage& Zjpg, QLabel* DoImage, TColor bg) const
{
    drawThumbnail(Zjpg, DoImage, bg);
}

void TmyGraph::miniaturkaBmp(const QImage& Zbmp, QLabel* DoImage, TColor bg) const
{
    drawThumbnail(Zbmp, DoImage, bg);
}
