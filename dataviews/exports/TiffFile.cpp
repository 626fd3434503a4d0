/*
 * Collects images as compressed RGB strips and lays them out as one little-endian, multi-page TIFF
 * file. addPage compresses a page and works out the size of the whole file with it before keeping
 * it, so bytes() can write every offset in 32 bits. SizeOf and bytes() must describe the same
 * layout: the header, then for each page its padded strip, its extra values and its directory.
 */
#include "exports/TiffFile.h"

#include <QtEndian>

namespace {

constexpr quint64 kHeaderSize = 8;
constexpr int kEntries = 12;
// Each page after its strip: bits per sample (three shorts, padded) and the
// two resolutions, then its image directory.
constexpr quint64 kExtraSize = 24;
// An entry count, twelve entries of 12 bytes and a link to the next directory: 2 + 144 + 4 = 150
// bytes.
constexpr quint64 kDirectorySize = 2 + 12 * kEntries + 4;

// Directories must start on a word boundary.
quint64 Padded(quint64 bytes)
{
    return bytes + bytes % 2;
}

} // namespace

// One strip of 101 bytes gives 8 + 102 + 24 + 150 = 284.
quint64 TiffFile::SizeOf(const QList<quint64>& stripSizes)
{
    quint64 size = kHeaderSize;
    for (quint64 strip : stripSizes)
        size += Padded(strip) + kExtraSize + kDirectorySize;
    return size;
}

QList<quint64> TiffFile::stripSizes() const
{
    QList<quint64> sizes;
    sizes.reserve(qsizetype(m_pages.size()));
    for (const Page& p : m_pages)
        sizes << quint64(p.strip.size());
    return sizes;
}

quint64 TiffFile::size() const
{
    return SizeOf(stripSizes());
}

bool TiffFile::addPage(const QImage& page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    QByteArray pixels;
    pixels.reserve(rowBytes * rgb.height());
    // Copied row by row because QImage pads its scan lines to 4 bytes: a row 5 pixels wide has 15
    // bytes of data in a line of 16.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes);

    // Qt's zlib stream, less the length it puts in front.
    QByteArray strip = qCompress(pixels);
    if (strip.size() < 4) return false;
    strip.remove(0, 4);

    // The limit is tested with the new strip counted in, before m_pages changes, so a refused page
    // leaves the earlier ones as they were.
    QList<quint64> sizes = stripSizes();
    sizes << quint64(strip.size());
    if (SizeOf(sizes) > MaxSize) return false;
    m_pages.push_back({quint32(rgb.width()), quint32(rgb.height()), std::move(strip)});
    return true;
}

QByteArray TiffFile::bytes() const
{
    QByteArray out("II*\0\0\0\0\0", qsizetype(kHeaderSize));
    out.reserve(qsizetype(size()));
    auto put16 = [&out](qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&out](qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    qsizetype nextLink = 4; // where the offset of the next directory goes
    for (const Page& page : m_pages) {
        const qsizetype strip = out.size();
        out.append(page.strip);
        if (out.size() % 2) out.append('\0');
        const qsizetype extra = out.size();
        // The space is appended first, as put16 and put32 only overwrite bytes that already exist.
        // The two bytes after the three shorts stay zero.
        out.append(qsizetype(kExtraSize), '\0');
        put16(extra, 8);
        put16(extra + 2, 8);
        put16(extra + 4, 8);
        put32(extra + 8, 96);
        put32(extra + 12, 1);
        put32(extra + 16, 96);
        put32(extra + 20, 1);
        struct Entry {
            quint16 tag, type;
            quint32 count, value;
        };
        // TIFF wants the entries in ascending order of tag. Values that do not fit an entry's four
        // bytes are given as offsets into the extra block.
        const Entry entries[kEntries] = {
            {256, 4, 1, page.width},
            {257, 4, 1, page.height},
            {258, 3, 3, quint32(extra)},
            {259, 3, 1, 8}, // Deflate
            {262, 3, 1, 2},
            {273, 4, 1, quint32(strip)},
            {277, 3, 1, 3},
            {278, 4, 1, page.height},
            {279, 4, 1, quint32(page.strip.size())},
            {282, 5, 1, quint32(extra + 8)},
            {283, 5, 1, quint32(extra + 16)},
            {296, 3, 1, 2},
        };
        const qsizetype ifd = out.size();
        // Links this directory from the header, or from the page before it. For a first strip of
        // 101 bytes the extra block starts at 110 and the directory at 134.
        put32(nextLink, quint32(ifd));
        out.append(qsizetype(kDirectorySize), '\0');
        put16(ifd, quint16(kEntries));
        qsizetype at = ifd + 2;
        for (const Entry& e : entries) {
            put16(at, e.tag);
            put16(at + 2, e.type);
            put32(at + 4, e.count);
            // A short held in the entry sits in its first two bytes.
            if (e.type == 3 && e.count == 1)
                put16(at + 8, quint16(e.value));
            else
                put32(at + 8, e.value);
            at += 12;
        }
        // Past the twelve entries stands this directory's own link. It stays zero, which ends the
        // chain, unless another page fills it in.
        nextLink = at;
    }
    return out;
}
