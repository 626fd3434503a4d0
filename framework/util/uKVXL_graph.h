#pragma once

#include "util/ColorValue.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;

// Colour shades, grey scale and picture thumbnails.
class TmyGraph {
public:
    // Lime, red, blue, green or teal, with equal chance.
    TColor RandomColor() const;
    // The file exists and is a JPEG or BMP by its extension (any letter case).
    bool FileExistAndGraph(const QString& path) const;
    // Percent 0..100 of the way to white or black, channel by channel; a higher
    // Percent counts as 100.
    TColor Lighter(TColor Color, quint8 Percent) const;
    TColor Darker(TColor Color, quint8 Percent) const;
    // Converts to 24 bits per pixel and greys every pixel in place.
    void GrayScale(QImage& Bitmap) const;
    // Shows the picture fitted and centred in the label on a bg background (clNone:
    // transparent); never enlarges it.
    void miniaturka(const QImage& Zjpg, QLabel* DoImage, TColor bg) const;
    void miniaturkaBmp(const QImage& Zbmp, QLabel* DoImage, TColor bg) const;

    // Where a thumbnail of a picture of size `picture` goes in a control of size
    // `control`; empty for an empty picture.
    static QRect ThumbnailRect(QSize picture, QSize control);
};
