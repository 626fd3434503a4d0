#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <vector>

// Pages as one TIFF file: RGB, each page one Deflate-compressed strip and its
// own image directory. Offsets in a TIFF file are 32 bits, so the whole file
// must stay below 4 GB; a page that would take it past is refused.
class TiffFile {
public:
    static constexpr quint64 MaxSize = 0xFFFFFFFFu;

    // The bytes of a file whose pages' strips take these many bytes each.
    static quint64 SizeOf(const QList<quint64>& stripSizes);

    // False, and the page left out, when it would take the file past MaxSize.
    bool addPage(const QImage& page);
    int pageCount() const { return int(m_pages.size()); }
    quint64 size() const;
    QByteArray bytes() const;

private:
    struct Page {
        quint32 width = 0;
        quint32 height = 0;
        QByteArray strip;
    };
    QList<quint64> stripSizes() const;

    std::vector<Page> m_pages;
};
