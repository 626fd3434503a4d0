// The image module: every picture and list at its size, none blank, no two
// alike, and the draw operations that draw nothing for numbers without a picture.

#include "ApplicationPhrases.h"
#include "core/uKVX_CORE.h"
#include "startup/uORVOS_Res.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Picture = QPixmap TORVOS_Res::*;

// One row of the picture table: the field of TORVOS_Res to look at, the text that names it in a
// failure, and the size it must have. The field is held as a pointer to member, so the table can
// be built before any TORVOS_Res object exists.
struct NamedPicture {
    const char* name;
    Picture picture;
    QSize size;
};

// #member turns the field's name into the text shown in failures, so the text and the field
// checked can't drift apart. A misspelt field doesn't compile.
#define PIC(member, w, h)                                                                                    \
    NamedPicture                                                                                             \
    {                                                                                                        \
#member, &TORVOS_Res::member, QSize(w, h)                                                            \
    }

// Both the size test and the comparison of all pictures walk this table, so a picture left out of
// it is checked by neither of them.
const NamedPicture kPictures[] = {
    PIC(Image_mode_32_0, 32, 32),
    PIC(Image_mode_32_1, 32, 32),
    PIC(Image_mode_32_2, 32, 32),
    PIC(Image_mode_32_3, 32, 32),
    PIC(Image_mode_32_4, 32, 32),
    PIC(Image_mode_32_5, 32, 32),
    PIC(Image_mode_32_6, 32, 32),
    PIC(Image_mode_32_7, 32, 32),
    PIC(Image_mode_32_8, 32, 32),
    PIC(Image_mode_32_9, 32, 32),
    PIC(Image_mode_32_10, 32, 32),
    PIC(Image_z1, 80, 70),
    PIC(Image_z2, 80, 70),
    PIC(Image_z3, 80, 70),
    PIC(Image_z4, 80, 70),
    PIC(Image_z5, 80, 70),
    PIC(Image_z6, 80, 70),
    PIC(Image_z7, 80, 70),
    PIC(Image_z8, 80, 70),
    PIC(Image_abc1, 15, 16),
    PIC(Image_abc2, 15, 16),
    PIC(Image_abc3, 15, 16),
    PIC(Image_abc4, 15, 16),
    PIC(Image_m_asset, 42, 42),
    PIC(Image_m_tools, 42, 42),
    PIC(Image_m_parts, 42, 42),
    PIC(Image_m_zakupy, 42, 42),
    PIC(Image_m_dokumenty, 42, 42),
    PIC(Image_m_zasoby, 42, 42),
    PIC(Image_m_personelU, 42, 42),
    PIC(Image_m_firmy, 42, 42),
    PIC(Image_m_wypadki, 42, 42),
    PIC(Image_m_za, 42, 42),
    PIC(Image_m_historia, 42, 42),
    PIC(Image_m_harmonogram, 42, 42),
    PIC(Image_m_opomiarowanie, 42, 42),
    PIC(Image_m_stat, 42, 42),
    PIC(Image_m_projekt, 42, 42),
    PIC(Image_m_mail, 42, 42),
    PIC(Image_m_wzory, 42, 42),
    PIC(Image_m_alert, 42, 42),
    PIC(Image_m_inspekcja, 42, 42),
    PIC(Image_m_null, 42, 42),
    PIC(Image_m_asset_30, 30, 34),
    PIC(image_m_tools_30, 30, 34),
    PIC(Image_m_parts_30, 30, 34),
    PIC(Image_m_zakupy_30, 30, 34),
    PIC(Image_m_dokumenty_30, 30, 34),
    PIC(Image_m_zasoby_30, 30, 34),
    PIC(Image_m_personelU_30, 30, 34),
    PIC(Image_m_firmy_30, 30, 34),
    PIC(Image_m_wypadki_30, 30, 34),
    PIC(Image_m_za_30, 30, 34),
    PIC(Image_historia_30, 30, 34),
    PIC(Image_m_harmonogram_30, 30, 34),
    PIC(Image_m_opomiarowanie_30, 30, 34),
    PIC(Image_m_stat_30, 30, 34),
    PIC(Image_m_projekt_30, 30, 34),
    PIC(Image_m_mail_30, 30, 34),
    PIC(Image_m_wzory_30, 30, 34),
    PIC(Image_m_disable, 18, 18),
    PIC(Image_ok, 32, 32),
    PIC(Image_nav1, 36, 18),
    PIC(Image_nav2, 36, 18),
    PIC(Image_nav3, 36, 18),
    PIC(Image_nav4, 36, 18),
    PIC(Image_time_down, 38, 19),
    PIC(Image_time_up, 38, 19),
    PIC(Image_logo, 351, 131),
};

#undef PIC

struct NamedList {
    const char* name;
    ImageList TORVOS_Res::*list;
    QSize size;
    // The exact number of images the list must hold; one more fails as well as one fewer.
    int count;
};

const NamedList kLists[] = {
    {"ImageList1", &TORVOS_Res::ImageList1, QSize(32, 32), 11},
    {"ImageList_waga", &TORVOS_Res::ImageList_waga, QSize(29, 29), 5},
    {"ImageList2", &TORVOS_Res::ImageList2, QSize(29, 29), 5},
    {"ImageList_waga2", &TORVOS_Res::ImageList_waga2, QSize(20, 29), 5},
    {"ImageList_evm", &TORVOS_Res::ImageList_evm, QSize(24, 24), 11},
    {"ImageList_forum", &TORVOS_Res::ImageList_forum, QSize(32, 32), 7},
};

// QImage comparison also takes the pixel format into account, so both sides are brought to ARGB32
// first. Without this, two pictures with the same pixels could pass as different only because
// their formats differ.
QImage pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Blank means that each pixel is fully transparent: one pixel with alpha 1 is enough for false,
// and an opaque white picture is not blank. An image of no size has no pixels to look at and
// counts as blank, so a null pixmap fails the tests that ask for a picture.
bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// A white canvas after `draw`, and the same canvas with `expected` drawn at (x, y)
// (or untouched when there is none).
constexpr int kX = 7, kY = 5;

QImage canvasAfter(const std::function<void(QPainter&)>& draw)
{
    // The canvas must hold the largest picture drawn here: 80x70 at (7, 5) reaches 87x75, inside
    // 120x100. A larger picture would be clipped in both canvases, and its cut-off part would go
    // uncompared.
    QImage canvas(120, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    draw(painter);
    return canvas;
}

// Goes through canvasAfter too, so the expected canvas has the same size, format and background as
// the one it is compared with.
QImage expectedCanvas(const QPixmap* expected)
{
    return canvasAfter([&](QPainter& p) {
        if (expected) p.drawPixmap(kX, kY, *expected);
    });
}

class ImageResources : public ::testing::Test {
protected:
    // Runs once before the suite's first fixture object is made, so ORVOS_Res is set by the time
    // the member below dereferences it.
    static void SetUpTestSuite() { CreateImageResources(); }
    const TORVOS_Res& res = *ORVOS_Res;
};

} // namespace

TEST_F(ImageResources, MadeOnceAndKeptInTheGlobal)
{
    // The suite's set-up has already made the resources, so this is a repeated call: it must hand
    // back the same object, not a second one.
    EXPECT_EQ(CreateImageResources(), ORVOS_Res);
    EXPECT_NE(ORVOS_Res, nullptr);
}

TEST_F(ImageResources, EveryPictureHasItsSizeAndIsNotBlank)
{
    for (const NamedPicture& p : kPictures) {
        SCOPED_TRACE(p.name);
        const QPixmap& pixmap = res.*p.picture;
        EXPECT_EQ(pixmap.size(), p.size);
        EXPECT_FALSE(blank(pixels(pixmap)));
    }
}

TEST_F(ImageResources, EveryListHasItsSizeAndCountOfNonBlankImages)
{
    for (const NamedList& l : kLists) {
        SCOPED_TRACE(l.name);
        const ImageList& list = res.*l.list;
        EXPECT_EQ(list.size(), l.size);
        // ASSERT rather than EXPECT: with a wrong count the loop below would be checking the wrong
        // set of images. It ends the whole test, so the lists after this one are not checked in
        // that run.
        ASSERT_EQ(list.count(), l.count);
        for (int i = 0; i < list.count(); ++i) {
            SCOPED_TRACE(i);
            const QPixmap pixmap = list.pixmap(i);
            EXPECT_EQ(pixmap.size(), l.size);
            EXPECT_FALSE(blank(pixels(pixmap)));
        }
    }
}

TEST_F(ImageResources, NoTwoPicturesAlike)
{
    struct Rendered {
        QString name;
        QImage image;
    };
    // Single pictures and list images go into one collection, so a list image that repeats a
    // single picture is found too. List images are named by position, such as "ImageList1[3]".
    std::vector<Rendered> all;
    for (const NamedPicture& p : kPictures)
        all.push_back({QLatin1String(p.name), pixels(res.*p.picture)});
    for (const NamedList& l : kLists)
        for (int i = 0; i < (res.*l.list).count(); ++i)
            all.push_back({QStringLiteral("%1[%2]").arg(QLatin1String(l.name)).arg(i),
                           pixels((res.*l.list).pixmap(i))});
    // Starting b at a + 1 compares each pair once and no image with itself. With 69 pictures and
    // 44 list images that is 113 * 112 / 2 = 6328 comparisons; images of different sizes differ at
    // once.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            EXPECT_NE(all[a].image, all[b].image)
                << all[a].name.toStdString() << " and " << all[b].name.toStdString();
}

TEST_F(ImageResources, EventKindPicturesAreTheModulesOwn)
{
    // The position in this array is the mode number, so the order must stay 0 to 10.
    const Picture modes[] = {
        &TORVOS_Res::Image_mode_32_0, &TORVOS_Res::Image_mode_32_1, &TORVOS_Res::Image_mode_32_2,
        &TORVOS_Res::Image_mode_32_3, &TORVOS_Res::Image_mode_32_4, &TORVOS_Res::Image_mode_32_5,
        &TORVOS_Res::Image_mode_32_6, &TORVOS_Res::Image_mode_32_7, &TORVOS_Res::Image_mode_32_8,
        &TORVOS_Res::Image_mode_32_9, &TORVOS_Res::Image_mode_32_10};
    // Addresses are compared, not pixels: GetCLModeBmp must return the module's own picture, and
    // an identical copy would fail.
    for (int mode = 0; mode <= 10; ++mode)
        EXPECT_EQ(res.GetCLModeBmp(mode), &(res.*modes[mode])) << mode;
    // One below the range, one above it and one far beyond must each give a null pointer.
    for (int mode : {-1, 11, 500})
        EXPECT_EQ(res.GetCLModeBmp(mode), nullptr) << mode;
}

// Each draw operation over its numbers and the ones just outside them: the
// number's picture at (x, y), or nothing at all.
TEST_F(ImageResources, DrawsThePictureOfANumberAndNothingOutsideTheRange)
{
    using Draw = void (TORVOS_Res::*)(int, int, int, QPainter&) const;
    struct Operation {
        const char* name;
        Draw draw;
        // The number that draws pictures[0]; the following numbers take the following pictures
        // without gaps.
        int first;
        std::vector<Picture> pictures;
    };
    const Operation operations[] = {
        {"DrawABC",
         &TORVOS_Res::DrawABC,
         1,
         {&TORVOS_Res::Image_abc1, &TORVOS_Res::Image_abc2, &TORVOS_Res::Image_abc3,
          &TORVOS_Res::Image_abc4}},
        {"DrawCLModeBmp",
         &TORVOS_Res::DrawCLModeBmp,
         0,
         {&TORVOS_Res::Image_mode_32_0, &TORVOS_Res::Image_mode_32_1, &TORVOS_Res::Image_mode_32_2,
          &TORVOS_Res::Image_mode_32_3, &TORVOS_Res::Image_mode_32_4, &TORVOS_Res::Image_mode_32_5,
          &TORVOS_Res::Image_mode_32_6, &TORVOS_Res::Image_mode_32_7, &TORVOS_Res::Image_mode_32_8,
          &TORVOS_Res::Image_mode_32_9, &TORVOS_Res::Image_mode_32_10}},
        {"DrawZagrozenieBmp",
         &TORVOS_Res::DrawZagrozenieBmp,
         1,
         {&TORVOS_Res::Image_z1, &TORVOS_Res::Image_z2, &TORVOS_Res::Image_z3, &TORVOS_Res::Image_z4,
          &TORVOS_Res::Image_z5, &TORVOS_Res::Image_z6, &TORVOS_Res::Image_z7, &TORVOS_Res::Image_z8}},
    };
    const QImage untouched = expectedCanvas(nullptr);
    for (const Operation& op : operations) {
        // For DrawABC, first is 1 with four pictures, so last is 4 and the loop tries 0 to 5,
        // where 0 and 5 must draw nothing.
        const int last = op.first + int(op.pictures.size()) - 1;
        for (int nr = op.first - 1; nr <= last + 1; ++nr) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(nr));
            const bool inRange = nr >= op.first && nr <= last;
            const QImage drawn = canvasAfter([&](QPainter& p) { (res.*op.draw)(nr, kX, kY, p); });
            // nr - op.first turns the number into an index and is evaluated only when nr is in
            // range; outside it the index would be -1 or one past the end.
            EXPECT_EQ(drawn, expectedCanvas(inRange ? &(res.*op.pictures[nr - op.first]) : nullptr));
            // Needed beside the comparison above: if a picture were empty, the drawn and expected
            // canvases would both be plain white and match. This also demands that a number in
            // range changes the canvas.
            EXPECT_EQ(drawn == untouched, !inRange);
        }
    }
}

TEST_F(ImageResources, EachHazardPictureHasAHintNamingItsHazard)
{
    const ApplicationPhrases phrases;
    QStringList hints;
    for (int nr = 1; nr <= 8; ++nr) {
        const QString hint = TORVOS_Res::ZagrozenieHint(nr);
        // The hints are consecutive phrases: number 1 is phrase 730 and number 8 is phrase 737.
        EXPECT_EQ(hint, slang(729 + nr)) << nr;
        EXPECT_TRUE(hint.startsWith(u"Zagrożenie"_s)) << qPrintable(hint);
        // Checked before the hint is added to the list, so it is compared only with those of lower
        // numbers and a repeated text fails.
        EXPECT_FALSE(hints.contains(hint)) << qPrintable(hint);
        hints << hint;
    }
    // The numbers just outside 1 to 8 give an empty text, not a neighbour's hint.
    EXPECT_TRUE(TORVOS_Res::ZagrozenieHint(0).isEmpty());
    EXPECT_TRUE(TORVOS_Res::ZagrozenieHint(9).isEmpty());
}
