#pragma once

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <memory>
#include <utility>

// A temporary main and photo database that KVX works on while it lives, with
// the photo store switched to the new layout (table FOTOG).
class PhotoDatabases {
public:
    PhotoDatabases()
    {
        TKVX_DBDB& d = *KVX->DB;
        std::swap(d.FOTODataBase, m_fotoDb);
        std::swap(d.TTQF, m_ttqf);
        std::swap(d.Foto_TOOL_IBQ, m_fotoQ);
        KVX->DBTool->createQT(*d.FOTODataBase, d.TTQF, d.Foto_TOOL_IBQ);
        std::swap(d.BaseDataBase, m_mainDb);
        std::swap(d.TTQ, m_ttq);
        std::swap(d.TOOLIBQ, m_mainQ);
        KVX->DBTool->createQT(*d.BaseDataBase, d.TTQ, d.TOOLIBQ);
        std::swap(d.FotoBase_New, m_new);
        TKVX_FotoID& store = *KVX->FotoID;
        std::swap(store.foto_table, m_table);
        std::swap(store.maxsize, m_maxsize);
        std::swap(store.JMemoryStream, m_handOver);
    }

    ~PhotoDatabases()
    {
        TKVX_DBDB& d = *KVX->DB;
        d.Foto_TOOL_IBQ.reset();
        d.TTQF.reset();
        d.TOOLIBQ.reset();
        d.TTQ.reset();
        std::swap(d.FOTODataBase, m_fotoDb);
        std::swap(d.TTQF, m_ttqf);
        std::swap(d.Foto_TOOL_IBQ, m_fotoQ);
        std::swap(d.BaseDataBase, m_mainDb);
        std::swap(d.TTQ, m_ttq);
        std::swap(d.TOOLIBQ, m_mainQ);
        std::swap(d.FotoBase_New, m_new);
        TKVX_FotoID& store = *KVX->FotoID;
        std::swap(store.foto_table, m_table);
        std::swap(store.maxsize, m_maxsize);
        std::swap(store.JMemoryStream, m_handOver);
    }

    PhotoDatabases(const PhotoDatabases&) = delete;
    PhotoDatabases& operator=(const PhotoDatabases&) = delete;

    // A JPEG of a w x h picture whose pixels all differ along both axes.
    static QByteArray Jpeg(int w, int h, int quality = 75)
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(image);
        return bytes;
    }

    // A small JPEG whose frame header claims a picture of w x h.
    static QByteArray ClaimingSize(int w, int h)
    {
        QByteArray bytes = Jpeg(8, 8);
        // The baseline frame header: marker, length, precision, then height and width.
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        const char size[] = {char(h >> 8), char(h & 0xFF), char(w >> 8), char(w & 0xFF)};
        bytes.replace(frame + 5, 4, size, 4);
        return bytes;
    }

    // jpeg with an EXIF segment after its start marker holding only the
    // orientation tag, and what else the segment carries after its entry.
    static QByteArray WithExifOrientation(const QByteArray& jpeg, quint16 orientation,
                                          const QByteArray& extra = {})
    {
        QByteArray tiff("II*\0\x08\0\0\0", 8); // little-endian, first entries at 8
        auto add16 = [&tiff](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
        add16(1);      // one entry:
        add16(0x0112); // orientation,
        add16(3);      // a short,
        add16(1);      // one of them
        add16(0);
        add16(orientation);
        add16(0);
        tiff.append(4, '\0'); // no further entries
        const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff + extra;
        const int length = int(payload.size()) + 2;
        const QByteArray segment =
            QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
        return jpeg.left(2) + segment + jpeg.mid(2);
    }

    TempDatabase photo{TempDatabase::Kind::Photo};
    TempDatabase main;

private:
    std::unique_ptr<fb::Database> m_fotoDb = photo.connectAgain();
    std::unique_ptr<fb::Transaction> m_ttqf;
    std::unique_ptr<fb::Query> m_fotoQ;
    std::unique_ptr<fb::Database> m_mainDb = main.connectAgain();
    std::unique_ptr<fb::Transaction> m_ttq;
    std::unique_ptr<fb::Query> m_mainQ;
    bool m_new = true;
    QString m_table = QStringLiteral("FOTOG");
    int m_maxsize = 0;
    QByteArray m_handOver;
};
