#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class TKVXCore;
namespace fb {
class Query;
}

// The photo windows are built on top of the store; they plug in here. Until
// one is set its call shows nothing (and the load window is as if cancelled).
struct TKVX_FotoID_Windows {
    // The load window run modally for photo idd (see LoadPicture); gives the
    // window's tag (10 after OK, 0 after cancel) and leaves the stored photo's
    // id in idd.
    std::function<int(int& idd)> loadForm;
    // The viewer, modal: the picture with its JPEG bytes when it came as one
    // (empty for a bitmap such as a screen copy), under caption.
    std::function<void(const QImage& picture, const QByteArray& jpeg, const QString& caption)> viewer;
    // The repository window, modal, in mode 0 (browse) or 1 (choose).
    std::function<void(int mode)> repository;
};

// The system's photographs: JPEG pictures stored one per row in the photo
// table of the photo database, addressed by their row id. Records refer to a
// photo by an integer column of their own (0 = none).
class TKVX_FotoID {
public:
    explicit TKVX_FotoID(TKVXCore& core);

    // Photo id on img, as a thumbnail (mini) or at full size; its size in
    // bytes, 0 with img emptied when there is no such photo.
    int IMGView(QLabel* img, bool mini, int id);
    // Photo id in the viewer under nazwa; nothing when the row is missing.
    void BigView(int id, const QString& nazwa, bool bar);
    // Stores the JPEG ms as photo id (replacing it) or, when there is no such
    // row, as a new photo. The photo id; 0 when refused or not stored, after
    // telling the user why.
    int InsUpdFromMS(const QByteArray& ms, int id, const QString& filen);
    // The picture of img as JPEG through InsUpdFromMS, with no file name.
    int InsUpdFromImage(const QLabel* img, int id);
    int InsUpdFromImage(const QImage& picture, int id);
    // The load window. id >= 0: the picture is stored as photo id (0: a new
    // one) and its id returned (id itself after cancel; a refused picture
    // keeps the window open).
    // id < 0: nothing is stored, the JPEG goes to JMemoryStream and the
    // window's tag is returned.
    int LoadPicture(int id);
    // The JPEG of JMemoryStream on img at full size (img emptied first).
    bool JMSToImg(QLabel* img);
    // False when the database refused, after telling the user why.
    bool DeleteFoto(int id);
    // A copy of what form's client area shows, in the viewer.
    void ViewSS(QWidget* form);
    int view_fr(int mode);

    int maxsize = 0;          // megabytes (10^6 bytes); 3 from the first store
    QByteArray JMemoryStream; // the load window's JPEG when nothing is stored
    QString foto_table = QStringLiteral("fotografie");
    TKVX_FotoID_Windows windows;

    // The most pixels a picture may have: several times a camera's photo, and
    // still a decode of a few hundred megabytes.
    static constexpr qint64 MaxPicturePixels = 100'000'000;
    // The largest picture file read: well above a camera's photo, so that a
    // huge file is refused by its size before a byte of it is read.
    static constexpr qint64 MaxPictureFileBytes = 64'000'000;

    // A picture read, or why not, in the user's words.
    struct Picture {
        QImage image;
        QString refusal; // empty when image holds the picture
    };
    // The one way into the program for encoded pictures: format "jpeg" for
    // stored photos, nullptr for any format Qt reads. Refuses, before decoding, a
    // picture whose header claims more than MaxPicturePixels, and a JPEG cut
    // short; turns a picture as its EXIF orientation says.
    static Picture ReadPicture(const QByteArray& bytes, const char* format = "jpeg");
    // ReadPicture of a file in any format; the refusal names the file, and says
    // so when it cannot be opened, is empty or is larger than MaxPictureFileBytes.
    static Picture ReadPictureFile(const QString& fileName);

    // The picture encoded the way every stored picture is.
    static QByteArray EncodeJpeg(const QImage& picture);
    // ReadPicture of a JPEG; a null image when it is refused.
    static QImage DecodeJpeg(const QByteArray& bytes);

private:
    fb::Query& query() const;
    QByteArray readFoto(const QString& sql, int id, bool& found) const;

    TKVXCore& m_core;
};
