/*
 * These tests run the photo store against a temporary Firebird database. A photo goes in through
 * InsUpdFromMS or InsUpdFromImage, which insert when the id is 0 and otherwise replace that row,
 * and comes back through IMGView into a label. The fixture's helpers read the table directly, so
 * what was stored is checked apart from the store's own reading. Refusals are seen as id 0, an
 * unchanged row count and one recorded message. Later tests cover the older table layout, pictures
 * too big to decode, files cut short and EXIF rotation.
 */
#include "FbScript.h"
#include "MessageRecorder.h"
#include "PhotoDatabases.h"
#include "core/uKVX_CORE.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PhotoStore : public ::testing::Test {
protected:
    // Bound to the store of the global root, which must exist before the fixture is built. The
    // object is shared, so what a test changes in it does not go away with the fixture.
    TKVX_FotoID& store = *KVX->FotoID;
    PhotoDatabases dbs;
    MessageRecorder messages;

    QByteArray stored(int id)
    {
        return TempDatabase::firstValue(dbs.photo.db(), u"select foto from fotog where id = %1"_s.arg(id))
            .toByteArray();
    }
    // The name is pasted into the SQL as it stands, so pass only a plain column name.
    QVariant column(int id, const QString& name)
    {
        return TempDatabase::firstValue(dbs.photo.db(),
                                        u"select %1 from fotog where id = %2"_s.arg(name).arg(id));
    }
    int rows() { return TempDatabase::firstValue(dbs.photo.db(), u"select count(*) from fotog"_s).toInt(); }
};

} // namespace

TEST_F(PhotoStore, JpegIsStoredReadBackReplacedAndDeleted)
{
    const QByteArray first = PhotoDatabases::Jpeg(320, 200);
    // Id 0 asks for a new row, and the id of that row is returned.
    const int id = store.InsUpdFromMS(first, 0, u"/zdjecia/pompa.jpg"_s);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored(id), first);
    EXPECT_EQ(column(id, u"orgfilename"_s).toString(), u"/zdjecia/pompa.jpg"_s);
    EXPECT_EQ(column(id, u"fsize"_s).toInt(), first.size());

    QLabel full;
    // Returns the size of the stored bytes, not of the picture; 0 means there was no photo.
    EXPECT_EQ(store.IMGView(&full, false, id), first.size());
    EXPECT_EQ(full.pixmap().size(), QSize(320, 200));
    QLabel thumb;
    thumb.resize(100, 100);
    store.IMGView(&thumb, true, id);
    // The photo is 320 x 200, but the thumbnail takes the label's 100 x 100.
    EXPECT_EQ(thumb.pixmap().size(), QSize(100, 100)) << "the thumbnail fills the control";

    const QByteArray second = PhotoDatabases::Jpeg(64, 48);
    // A replacement returns the id it was given, and the row count below shows that no second row
    // appeared.
    EXPECT_EQ(store.InsUpdFromMS(second, id, QString()), id);
    EXPECT_EQ(stored(id), second);
    EXPECT_EQ(column(id, u"fsize"_s).toInt(), second.size());
    EXPECT_EQ(rows(), 1);

    store.DeleteFoto(id);
    EXPECT_EQ(rows(), 0);
    // Covers both an id whose row is gone and the id 0 of a record without a photo.
    for (int missing : {id, 0}) {
        // Put there so that clearing the label is visible; an empty label would pass even if
        // nothing had been done.
        full.setPixmap(QPixmap(10, 10));
        EXPECT_EQ(store.IMGView(&full, false, missing), 0);
        EXPECT_TRUE(full.pixmap().isNull());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PhotoStore, RefusesWhatIsNoJpegOrTooLarge)
{
    const QByteArray jpeg = PhotoDatabases::Jpeg(40, 30);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(40, 30, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // Bytes after the picture's end do not spoil a JPEG: they give it an exact size.
    auto padded = [&jpeg](qsizetype size) { return jpeg + QByteArray(size - jpeg.size(), '\0'); };
    const QString notJpeg = u"Plik nie jest zdjęciem w formacie jpg !"_s;
    const QString tooLarge = u"Rozmiar zdjęcia przekracza 3Mb ! "_s;
    const struct {
        const char* what;
        QByteArray data;
        QString message; // empty: stored
    } cases[] = {
        {"png", png, notJpeg},
        {"text", "to nie jest zdjęcie", notJpeg},
        {"empty", QByteArray(), notJpeg},
        {"3,000,000 bytes", padded(3000000), tooLarge},
        {"2,999,999 bytes", padded(2999999), QString()},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        // Counted anew for each case, since an accepted one adds a row.
        const int before = rows();
        const int id = store.InsUpdFromMS(c.data, 0, QString());
        if (c.message.isEmpty()) {
            EXPECT_GT(id, 0) << c.what;
            // The padded file comes back byte for byte, so the store does not trim or encode it
            // again.
            EXPECT_EQ(stored(id), c.data) << c.what;
            EXPECT_TRUE(messages.shown.empty()) << c.what;
        } else {
            EXPECT_EQ(id, 0) << c.what;
            EXPECT_EQ(rows(), before) << c.what;
            ASSERT_EQ(messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(messages.shown[0].second, c.message) << c.what;
            // A wrong format is a Stop message, while a file that is too large is only an Info.
            EXPECT_EQ(messages.shown[0].first, c.message == notJpeg ? MessageKind::Stop : MessageKind::Info);
        }
    }
    EXPECT_EQ(store.maxsize, 3);
}

TEST_F(PhotoStore, NewPhotoGetsTheIdOfItsOwnRowAndAFailedInsertNone)
{
    // A row another program left with a high id: the highest id is not ours.
    fb::RunScript(dbs.photo.db(), u"insert into fotog (id, foto, fsize) values (500, null, 0);"_s);
    const QByteArray jpeg = PhotoDatabases::Jpeg(40, 30);
    const int id = store.InsUpdFromMS(jpeg, 0, QString());
    EXPECT_NE(id, 500);
    EXPECT_EQ(stored(id), jpeg);

    // The next generated id collides with row 500: the insert fails and must
    // not hand out that older photo's id.
    fb::RunScript(dbs.photo.db(), u"set generator gen_fotog_id to 499;"_s);
    // The generator stands at 499, so the next id is 500, which the primary key rejects.
    EXPECT_EQ(store.InsUpdFromMS(jpeg, 0, QString()), 0);
    // Row 500 and the one photo stored before.
    EXPECT_EQ(rows(), 2);
}

TEST_F(PhotoStore, ImageIsStoredAsJpegWithoutFileNameAndHandOverShowsOnlyAJpeg)
{
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QLabel img;
    img.setPixmap(QPixmap::fromImage(picture));
    const int id = store.InsUpdFromImage(&img, 0);
    ASSERT_GT(id, 0);
    // Only the size is compared, because JPEG is lossy and the pixels need not come back exactly.
    EXPECT_EQ(TKVX_FotoID::DecodeJpeg(stored(id)).size(), QSize(90, 60));
    EXPECT_EQ(column(id, u"orgfilename"_s).toString(), QString());

    QLabel shown;
    store.JMemoryStream = PhotoDatabases::Jpeg(30, 20);
    EXPECT_TRUE(store.JMSToImg(&shown));
    EXPECT_EQ(shown.pixmap().size(), QSize(30, 20));
    store.JMemoryStream = "nie jpeg";
    // A failed hand-over also clears the label, so the picture shown just before does not stay
    // under the wrong data.
    EXPECT_FALSE(store.JMSToImg(&shown));
    EXPECT_TRUE(shown.pixmap().isNull());
}

TEST_F(PhotoStore, OlderLayoutStoresInFotografieWithItsSizeColumn)
{
    // set term changes the statement terminator to ^, so that the semicolons in the trigger's body
    // do not end it early. The trigger fills in the id when the insert gives none.
    fb::RunScript(dbs.photo.db(), uR"(
create table fotografie (id integer not null primary key, foto blob sub_type binary, orgfilename varchar(400),
  rozmiar integer);
create generator gen_fotografie;
set term ^ ;
create trigger fotografie_bi for fotografie before insert as
begin
  if (new.id is null) then new.id = gen_id(gen_fotografie, 1);
end^
set term ; ^
)"_s);
    // The flag and the table name go together: here the size is kept in rozmiar, while fotog has
    // fsize.
    KVX->DB->FotoBase_New = false;
    store.foto_table = u"fotografie"_s;
    const QByteArray jpeg = PhotoDatabases::Jpeg(40, 30);
    const int id = store.InsUpdFromMS(jpeg, 0, u"a.jpg"_s);
    ASSERT_GT(id, 0);
    EXPECT_EQ(store.InsUpdFromMS(jpeg, id, u"b.jpg"_s), id);
    // Searching by b.jpg finds a row only if the update also changed the file name.
    EXPECT_EQ(TempDatabase::firstValue(dbs.photo.db(),
                                       u"select rozmiar from fotografie where orgfilename = 'b.jpg'"_s)
                  .toInt(),
              jpeg.size());
    QLabel img;
    EXPECT_EQ(store.IMGView(&img, false, id), jpeg.size());
    // rows counts fotog, so 0 shows that nothing went into the newer table.
    EXPECT_EQ(rows(), 0);
}

namespace {

// A JPEG of w x h, its left half red and its right half blue.
QByteArray RedLeftBlueRight(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return TKVX_FotoID::EncodeJpeg(image);
}

// Wide limits, because JPEG compression shifts the colours a little and pure red does not come
// back as exactly 255, 0, 0.
bool Reddish(QColor c)
{
    return c.red() > 200 && c.blue() < 60;
}

} // namespace

TEST_F(PhotoStore, RefusesWhatWouldTakeTooMuchToDecodeOrIsCutShort)
{
    const QByteArray whole = PhotoDatabases::Jpeg(400, 300);
    // An end marker inside the EXIF segment is not the picture's end.
    const QByteArray withThumbnailEnd = PhotoDatabases::WithExifOrientation(whole, 1, "\xFF\xD8\xFF\xD9");
    const QString cut = u"Zdjęcie jest niepełne: plik jest ucięty !"_s;
    const struct {
        const char* what;
        QByteArray data;
        QString message;
    } cases[] = {
        {"claims 20000 x 20000", PhotoDatabases::ClaimingSize(20000, 20000),
         u"Zdjęcie jest za duże: 20000 x 20000 pikseli (najwyżej 100 megapikseli) !"_s},
        {"claims 65000 x 65000", PhotoDatabases::ClaimingSize(65000, 65000),
         u"Zdjęcie jest za duże: 65000 x 65000 pikseli (najwyżej 100 megapikseli) !"_s},
        {"claims 10001 x 10000", PhotoDatabases::ClaimingSize(10001, 10000),
         u"Zdjęcie jest za duże: 10001 x 10000 pikseli (najwyżej 100 megapikseli) !"_s},
        {"cut in half", whole.left(whole.size() / 2), cut},
        {"end marker cut off", whole.chopped(2), cut},
        {"EXIF with an end marker, cut in half", withThumbnailEnd.left(withThumbnailEnd.size() / 2), cut},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        // Every file is far below the 3 MB limit, so it can only be refused for its claimed
        // dimensions or its missing end.
        EXPECT_LT(c.data.size(), 100000) << c.what;
        EXPECT_EQ(store.InsUpdFromMS(c.data, 0, QString()), 0) << c.what;
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0], std::pair(MessageKind::Stop, c.message)) << c.what;
        // The decoder refuses the same data by itself, which matters for photos that did not come
        // in through InsUpdFromMS.
        EXPECT_TRUE(TKVX_FotoID::DecodeJpeg(c.data).isNull()) << c.what;
    }
    EXPECT_EQ(rows(), 0);
    messages.shown.clear();
    EXPECT_GT(store.InsUpdFromMS(withThumbnailEnd, 0, QString()), 0) << "whole, it is a photo";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PhotoStore, PhotoStoredEarlierThatClaimsAHugeSizeIsNeitherThumbnailedNorViewed)
{
    const QByteArray huge = PhotoDatabases::ClaimingSize(65000, 65000);
    // Written straight into the table as a hex literal, since InsUpdFromMS would refuse such a
    // picture.
    fb::RunScript(dbs.photo.db(), u"insert into fotog (id, foto, fsize) values (900, x'%1', %2);"_s
                                      .arg(QString::fromLatin1(huge.toHex()))
                                      .arg(huge.size()));
    ASSERT_EQ(stored(900), huge);
    QLabel thumb;
    thumb.resize(100, 100);
    thumb.setPixmap(QPixmap(10, 10));
    // The stored size is returned although nothing is drawn, so a result above 0 does not mean
    // that a picture is shown.
    EXPECT_EQ(store.IMGView(&thumb, true, 900), huge.size());
    EXPECT_TRUE(thumb.pixmap().isNull());

    int viewed = 0;
    // Swaps in a viewer that only counts its calls, and keeps the former one to put back.
    const auto viewer = std::exchange(store.windows.viewer,
                                      [&](const QImage&, const QByteArray&, const QString&) { ++viewed; });
    store.BigView(900, u"grafika"_s, false);
    // Put back before the checks, since ASSERT_EQ may leave the test early. The counting viewer
    // refers to a local variable and must not remain in the shared store.
    store.windows.viewer = viewer;
    EXPECT_EQ(viewed, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second,
              u"Zdjęcie jest za duże: 65000 x 65000 pikseli (najwyżej 100 megapikseli) !"_s);
}

TEST_F(PhotoStore, PhotoIsTurnedAsItsExifOrientationSays)
{
    // Orientation 6: the camera was turned right, the picture is to be turned
    // a quarter clockwise; its left side becomes its top.
    const QByteArray sideways = PhotoDatabases::WithExifOrientation(RedLeftBlueRight(40, 20), 6);
    const int id = store.InsUpdFromMS(sideways, 0, QString());
    ASSERT_GT(id, 0);
    QLabel full;
    store.IMGView(&full, false, id);
    const QImage upright = full.pixmap().toImage();
    // 40 x 20 becomes 20 x 40 after the quarter turn, and the red left half becomes the top. The
    // pixel at y = 5 is therefore red and the one at y = 35 is not.
    ASSERT_EQ(upright.size(), QSize(20, 40));
    EXPECT_TRUE(Reddish(upright.pixelColor(10, 5)));
    EXPECT_FALSE(Reddish(upright.pixelColor(10, 35)));

    // The orientation that leaves the picture as it is.
    EXPECT_EQ(
        TKVX_FotoID::DecodeJpeg(PhotoDatabases::WithExifOrientation(RedLeftBlueRight(40, 20), 1)).size(),
        QSize(40, 20));
}
