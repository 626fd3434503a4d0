#include "core/uKVX_FotoID.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "look/text/MiniHtml.h"
#include "util/uKVXL.h"
#include "util/uKVXL_graph.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr TColor kThumbnailBackground = 0x000080; // maroon
constexpr int kDefaultMaxSizeMb = 3;
// Megabytes (2^20 bytes) a decode of the largest picture allowed takes at 4
// bytes a pixel.
constexpr int kAllocationLimitMb = int((TKVX_FotoID::MaxPicturePixels * 4 + (1 << 20) - 1) >> 20);

// Whether a JPEG runs on to its end marker. A file cut short still decodes,
// its missing part grey, without an error from the reader. Segments are
// skipped by their lengths (an EXIF thumbnail has an end marker of its own);
// in a scan's data 0xFF is always followed by a stuffed zero or a restart.
bool ReachesEndOfImage(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    qsizetype i = 2;
    while (i + 1 < n) {
        const uchar marker = d[i + 1];
        if (d[i] != 0xFF || marker == 0xFF) { // stray bytes and fill bytes before a marker
            ++i;
            continue;
        }
        if (marker == 0xD9) return true;
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // markers without a length
        if (i + 1 >= n) return false;
        const int length = (d[i] << 8) | d[i + 1];
        if (length < 2) return false;
        i += length;
        if (marker != 0xDA) continue;
        while (i + 1 < n && !(d[i] == 0xFF && d[i + 1] != 0x00 && (d[i + 1] < 0xD0 || d[i + 1] > 0xD7)))
            ++i;
    }
    return false;
}

} // namespace

TKVX_FotoID::TKVX_FotoID(TKVXCore& core) : m_core(core) {}

fb::Query& TKVX_FotoID::query() const
{
    return *m_core.DB->Foto_TOOL_IBQ;
}

QByteArray TKVX_FotoID::EncodeJpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(picture)) return {};
    return bytes;
}

TKVX_FotoID::Picture TKVX_FotoID::ReadPictureFile(const QString& fileName)
{
    QFile file(fileName);
    Picture picture;
    const QString tooLarge = u"Plik jest za duży (najwyżej %1 MB) !"_s.arg(MaxPictureFileBytes / 1'000'000);
    if (!file.open(QIODevice::ReadOnly))
        picture.refusal = u"Nie można otworzyć pliku !"_s;
    else if (file.size() > MaxPictureFileBytes)
        picture.refusal = tooLarge;
    // A file as large as it was found; no more than the limit allows from a
    // device whose size is not known beforehand.
    else if (const QByteArray bytes = file.read(file.isSequential() ? MaxPictureFileBytes + 1 : file.size());
             bytes.isEmpty())
        picture.refusal = u"Plik jest pusty !"_s;
    else if (bytes.size() > MaxPictureFileBytes)
        picture.refusal = tooLarge;
    else
        picture = ReadPicture(bytes, nullptr);
    if (!picture.refusal.isEmpty())
        picture.refusal = u"Nie można wczytać zdjęcia z pliku %1<br>%2"_s.arg(
            MiniHtml::Escape(QDir::toNativeSeparators(fileName)), picture.refusal);
    return picture;
}

QImage TKVX_FotoID::DecodeJpeg(const QByteArray& bytes)
{
    return ReadPicture(bytes).image;
}

TKVX_FotoID::Picture TKVX_FotoID::ReadPicture(const QByteArray& bytes, const char* format)
{
    const bool jpegOnly = format && *format;
    const QString notPicture =
        jpegOnly ? u"Plik nie jest zdjęciem w formacie jpg !"_s : u"Plik nie jest zdjęciem !"_s;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, jpegOnly ? QByteArray(format) : QByteArray());
    // The header's size first: a few bytes may claim a picture that takes
    // gigabytes and many seconds to decode.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {{}, notPicture};
    if (qint64(size.width()) * size.height() > MaxPicturePixels)
        return {{},
                u"Zdjęcie jest za duże: %1 x %2 pikseli (najwyżej %3 megapikseli) !"_s.arg(size.width())
                    .arg(size.height())
                    .arg(MaxPicturePixels / 1'000'000)};
    const bool jpeg = reader.format() == "jpeg"; // known before read() only
    reader.setAllocationLimit(kAllocationLimitMb);
    // A phone keeps a photo as the sensor took it and says in EXIF how to turn it.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {{}, notPicture};
    if (jpeg && !ReachesEndOfImage(bytes)) return {{}, u"Zdjęcie jest niepełne: plik jest ucięty !"_s};
    return {std::move(image), QString()};
}

QByteArray TKVX_FotoID::readFoto(const QString& sql, int id, bool& found) const
{
    const auto v = ReadFirst(query(), sql, {id}, 0);
    found = v.has_value();
    return found ? v->toByteArray() : QByteArray();
}

int TKVX_FotoID::IMGView(QLabel* img, bool mini, int id)
{
    bool found = false;
    const QByteArray bytes =
        readFoto(u"select FOTO as xfoto from  %1\nWhere id=:id "_s.arg(foto_table), id, found);
    img->clear();
    if (bytes.isEmpty()) return 0;
    const QImage picture = DecodeJpeg(bytes);
    if (picture.isNull()) return int(bytes.size());
    if (mini)
        myGraph->miniaturka(picture, img, kThumbnailBackground);
    else
        img->setPixmap(QPixmap::fromImage(picture));
    return int(bytes.size());
}

void TKVX_FotoID::BigView(int id, const QString& nazwa, bool /*bar: no effect*/)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool found = false;
    const QByteArray bytes =
        readFoto(u"select FOTO as xfoto from %1\nWhere id=:idp  "_s.arg(foto_table), id, found);
    QApplication::restoreOverrideCursor();
    if (!found) return;
    const Picture picture = ReadPicture(bytes);
    // A stored photo that is refused is not shown; an empty one shows nothing.
    if (!bytes.isEmpty() && !picture.refusal.isEmpty()) {
        ShowMessage(MessageKind::Stop, picture.refusal);
        return;
    }
    if (windows.viewer) windows.viewer(picture.image, picture.image.isNull() ? QByteArray() : bytes, nazwa);
}

int TKVX_FotoID::InsUpdFromMS(const QByteArray& ms, int id, const QString& filen)
{
    // The size in bytes before anything is decoded.
    if (maxsize == 0) maxsize = kDefaultMaxSizeMb;
    if (ms.size() >= qint64(maxsize) * 1000000) {
        ShowMessage(MessageKind::Info,
                    u"Rozmiar zdjęcia przekracza "_s + QString::number(maxsize) + u"Mb ! "_s);
        return 0;
    }
    if (const QString refusal = ReadPicture(ms).refusal; !refusal.isEmpty()) {
        ShowMessage(MessageKind::Stop, refusal);
        return 0;
    }
    fb::Query& q = query();
    const bool isid = myFib->IsIDinTable(q, id, foto_table);
    const bool newLayout = m_core.DB->FotoBase_New;
    const QString table = newLayout ? u"FOTOG"_s : u"FOTOGRAFIE"_s;
    const QString sizeColumn = newLayout ? u"fsize"_s : u"rozmiar"_s;
    const QVariantList values{ms, filen, int(ms.size())};
    if (isid) {
        bool replaced = false;
        const Result r = RunStatement(
            q, Access::Write, OnError::RollBack,
            u"update %1 set FOTO =:FOTO, orgfilename=:orgfilename,%2=:rozmiar \nWhere id=:idd  "_s.arg(
                table, sizeColumn),
            values + QVariantList{id}, [&] { replaced = q.rowsAffected() > 0; });
        // A refused update keeps the old picture, and the caller must know.
        if (r.error) {
            ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
            return 0;
        }
        // A row deleted since it was found: the picture becomes a new photo.
        if (replaced) return id;
    }
    // The new row's own id: another workstation may insert at the same time,
    // and a failed insert must not hand out an older photo's id.
    const int newId = myFib->InsertReturningID(
        q,
        u"Insert into %1 ( FOTO, orgfilename,%2)\nvalues (:FOTO, :orgfilename,:%2)"_s.arg(
            newLayout ? table : u"fotografie"_s, sizeColumn),
        values);
    if (newId > 0) return newId;
    myFib->ShowSaveFailure();
    return 0;
}

int TKVX_FotoID::InsUpdFromImage(const QLabel* img, int id)
{
    return InsUpdFromImage(img->pixmap().toImage(), id);
}

int TKVX_FotoID::InsUpdFromImage(const QImage& picture, int id)
{
    return InsUpdFromMS(EncodeJpeg(picture), id, QString());
}

int TKVX_FotoID::LoadPicture(int id)
{
    int idd = id;
    const int tag = windows.loadForm ? windows.loadForm(idd) : 0;
    return id < 0 ? tag : idd;
}

bool TKVX_FotoID::JMSToImg(QLabel* img)
{
    img->clear();
    const QImage picture = DecodeJpeg(JMemoryStream);
    if (picture.isNull()) return false;
    img->setPixmap(QPixmap::fromImage(picture));
    return true;
}

bool TKVX_FotoID::DeleteFoto(int id)
{
    return myFib->DeleteRecords(query(), id, foto_table);
}

void TKVX_FotoID::ViewSS(QWidget* form)
{
    const QImage shot = form->grab(form->contentsRect()).toImage();
    if (windows.viewer) windows.viewer(shot, QByteArray(), QString());
}

int TKVX_FotoID::view_fr(int mode)
{
    if (windows.repository) windows.repository(mode);
    return 0;
}
