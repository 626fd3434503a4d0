/*
 * Draws the program's SVG pictures once into pixmaps and icon lists and hands them out by number.
 * The constructor publishes the object in ORVOS_Res, then loadPictures fills the pixmap members
 * and loadLists the image lists, both by way of picture(). Tables of member pointers link a number
 * to its member: loadPictures writes through them, and the Draw methods read through pick, whose
 * null for an unknown number makes drawAt draw nothing. Pixmaps need a running GUI application, so
 * CreateImageResources must not be called before it exists.
 */
#include "startup/uORVOS_Res.h"

#include "core/uKVX_CORE.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

// Set by the first instance and cleared when that same instance is destroyed.
TORVOS_Res* ORVOS_Res = nullptr;

namespace {

using Picture = QPixmap TORVOS_Res::*;

// The index is both the event kind and the number in the file name: entry 3 is loaded from mode_3.
// ImageList1 and ImageList_evm take their length from this table, so a kind added here needs its
// drawing and also lengthens both lists.
constexpr std::array<Picture, 11> kModes = {
    &TORVOS_Res::Image_mode_32_0, &TORVOS_Res::Image_mode_32_1, &TORVOS_Res::Image_mode_32_2,
    &TORVOS_Res::Image_mode_32_3, &TORVOS_Res::Image_mode_32_4, &TORVOS_Res::Image_mode_32_5,
    &TORVOS_Res::Image_mode_32_6, &TORVOS_Res::Image_mode_32_7, &TORVOS_Res::Image_mode_32_8,
    &TORVOS_Res::Image_mode_32_9, &TORVOS_Res::Image_mode_32_10};
// Hazard numbers start at 1, so hazard nr is at index nr - 1 here and in kHazardHints.
constexpr std::array<Picture, 8> kHazards = {
    &TORVOS_Res::Image_z1, &TORVOS_Res::Image_z2, &TORVOS_Res::Image_z3, &TORVOS_Res::Image_z4,
    &TORVOS_Res::Image_z5, &TORVOS_Res::Image_z6, &TORVOS_Res::Image_z7, &TORVOS_Res::Image_z8};
// The hints of the hazard pictures, in their order.
const char* const kHazardHints[] = {
    "Zagrożenie amputacją, okaleczeniem ( ruchome elementy)^L730",
    "Zagrożenie udarem, uderzeniem^L731",
    "Zagrożenie poparzeniem (gorące elementy)^L732",
    "Zagrożenie słuchu^L733",
    "Zagrożenie oczu, wzroku^L734",
    "Zagrożenie chemiczne (zatrucie, poparzenie)^L735",
    "Zagrożenie wybuchem^L736",
    "Zagrożenie INNE^L737",
};
// ZagrozenieHint checks its number against kHazards and then indexes kHazardHints, so a shorter
// hint table would be read past its end.
static_assert(std::size(kHazardHints) == kHazards.size());
constexpr std::array<Picture, 4> kClasses = {&TORVOS_Res::Image_abc1, &TORVOS_Res::Image_abc2,
                                             &TORVOS_Res::Image_abc3, &TORVOS_Res::Image_abc4};

// A tile's picture in both sizes; the small one is absent for the last three.
struct Tile {
    // The bare picture name; picture() adds folder and extension, so m_asset is read from
    // :/orvo/images/m_asset.svg.
    const char* file;
    Picture large;
    // Null when the tile has no small picture; loadPictures tests this before it writes through
    // the pointer.
    Picture small;
};

// Two small members break the naming pattern, image_m_tools_30 and Image_historia_30, so a member
// name cannot be derived from the file name.
const Tile kTiles[] = {
    {"m_asset", &TORVOS_Res::Image_m_asset, &TORVOS_Res::Image_m_asset_30},
    {"m_tools", &TORVOS_Res::Image_m_tools, &TORVOS_Res::image_m_tools_30},
    {"m_parts", &TORVOS_Res::Image_m_parts, &TORVOS_Res::Image_m_parts_30},
    {"m_zakupy", &TORVOS_Res::Image_m_zakupy, &TORVOS_Res::Image_m_zakupy_30},
    {"m_dokumenty", &TORVOS_Res::Image_m_dokumenty, &TORVOS_Res::Image_m_dokumenty_30},
    {"m_zasoby", &TORVOS_Res::Image_m_zasoby, &TORVOS_Res::Image_m_zasoby_30},
    {"m_personelU", &TORVOS_Res::Image_m_personelU, &TORVOS_Res::Image_m_personelU_30},
    {"m_firmy", &TORVOS_Res::Image_m_firmy, &TORVOS_Res::Image_m_firmy_30},
    {"m_wypadki", &TORVOS_Res::Image_m_wypadki, &TORVOS_Res::Image_m_wypadki_30},
    {"m_za", &TORVOS_Res::Image_m_za, &TORVOS_Res::Image_m_za_30},
    {"m_historia", &TORVOS_Res::Image_m_historia, &TORVOS_Res::Image_historia_30},
    {"m_harmonogram", &TORVOS_Res::Image_m_harmonogram, &TORVOS_Res::Image_m_harmonogram_30},
    {"m_opomiarowanie", &TORVOS_Res::Image_m_opomiarowanie, &TORVOS_Res::Image_m_opomiarowanie_30},
    {"m_stat", &TORVOS_Res::Image_m_stat, &TORVOS_Res::Image_m_stat_30},
    {"m_projekt", &TORVOS_Res::Image_m_projekt, &TORVOS_Res::Image_m_projekt_30},
    {"m_mail", &TORVOS_Res::Image_m_mail, &TORVOS_Res::Image_m_mail_30},
    {"m_wzory", &TORVOS_Res::Image_m_wzory, &TORVOS_Res::Image_m_wzory_30},
    {"m_alert", &TORVOS_Res::Image_m_alert, nullptr},
    {"m_inspekcja", &TORVOS_Res::Image_m_inspekcja, nullptr},
    {"m_null", &TORVOS_Res::Image_m_null, nullptr},
};

// One of the program's pictures at `size`: drawn as large as it fits without
// distortion, centred, on a transparent ground.
QPixmap picture(const QString& name, QSize size)
{
    QPixmap pixmap(size);
    // A new QPixmap has undefined content, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/orvo/images/%1.svg").arg(name));
    // A square drawing asked for at 80 x 70 becomes 70 x 70 and lands at x = (80 - 70) / 2 = 5, y
    // = 0.
    const QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    renderer.render(
        &painter,
        QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    return pixmap;
}

QString numbered(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// A work-table header picture: the event kind's sign on a light card.
QPixmap headerPicture(int kind)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9a, 0xa7, 0xb4), 1));
    painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the border fills whole
    // pixels 0 and 31 and is not smeared over two.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    // A 24 x 24 sign at (4, 4) leaves an even margin of 4 on the 32 x 32 card.
    painter.drawPixmap(4, 4, picture(numbered("mode_", kind), QSize(24, 24)));
    return pixmap;
}

// Numbers start at 0: prefix "waga_" with count 5 adds waga_0 to waga_4. In a list that was empty
// before, each index therefore equals the file number, and the pictures are drawn at the list's
// own size.
void fill(ImageList& list, const char* prefix, int count)
{
    for (int i = 0; i < count; ++i)
        list.add(QIcon(picture(numbered(prefix, i), list.size())));
}

// The picture of `table` at `index`, null outside it.
template <std::size_t N>
const QPixmap* pick(const TORVOS_Res& res, const std::array<Picture, N>& table, int index)
{
    // Callers with numbers from 1 subtract one first, so number 0 arrives as -1 and gives null.
    // The pointer leads into res and is valid only as long as res is.
    return index >= 0 && std::size_t(index) < N ? &(res.*table[index]) : nullptr;
}

void drawAt(const QPixmap* pixmap, int x, int y, QPainter& cv)
{
    if (pixmap) cv.drawPixmap(x, y, *pixmap);
}

} // namespace

// The list sizes are fixed here, before loadLists runs, because fill asks each list for its size.
TORVOS_Res::TORVOS_Res(QObject* owner)
    : QObject(owner), ImageList1(QSize(32, 32)), ImageList_waga(QSize(29, 29)), ImageList2(QSize(29, 29)),
      ImageList_waga2(QSize(20, 29)), ImageList_evm(QSize(24, 24)), ImageList_forum(QSize(32, 32)),
      ImageList_tpm(QSize(24, 24))
{
    // A further instance loads its own pictures but does not replace the published one.
    if (!ORVOS_Res) ORVOS_Res = this;
    loadPictures();
    loadLists();
}

TORVOS_Res::~TORVOS_Res()
{
    // Only the published instance clears the global; another one going away leaves it alone.
    if (ORVOS_Res == this) ORVOS_Res = nullptr;
}

void TORVOS_Res::loadPictures()
{
    // The subscript binds tighter than ->*, so this assigns to the member that entry i points to.
    for (std::size_t i = 0; i < kModes.size(); ++i)
        this->*kModes[i] = picture(numbered("mode_", int(i)), {32, 32});
    // The files are numbered from 1: index 0 is loaded from z1, index 7 from z8.
    for (std::size_t i = 0; i < kHazards.size(); ++i)
        this->*kHazards[i] = picture(numbered("z", int(i) + 1), {80, 70});
    for (std::size_t i = 0; i < kClasses.size(); ++i)
        this->*kClasses[i] = picture(numbered("abc", int(i) + 1), {15, 16});
    for (const Tile& tile : kTiles) {
        const QString name = QLatin1String(tile.file);
        this->*tile.large = picture(name, {42, 42});
        if (tile.small) this->*tile.small = picture(name, {30, 34});
    }
    Image_m_disable = picture(QStringLiteral("disable"), {18, 18});
    Image_ok = picture(QStringLiteral("ok"), {32, 32});
    Image_nav1 = picture(QStringLiteral("nav1"), {36, 18});
    Image_nav2 = picture(QStringLiteral("nav2"), {36, 18});
    Image_nav3 = picture(QStringLiteral("nav3"), {36, 18});
    Image_nav4 = picture(QStringLiteral("nav4"), {36, 18});
    Image_time_down = picture(QStringLiteral("time_down"), {38, 19});
    Image_time_up = picture(QStringLiteral("time_up"), {38, 19});
    Image_logo = picture(QStringLiteral("logo"), {351, 131});
}

void TORVOS_Res::loadLists()
{
    // Not done by fill, since each sign here is first set on its card by headerPicture.
    for (std::size_t kind = 0; kind < kModes.size(); ++kind)
        ImageList1.add(QIcon(headerPicture(int(kind))));
    fill(ImageList_waga, "waga_", 5);
    fill(ImageList2, "waga_nr_", 5);
    fill(ImageList_waga2, "waga_level_", 5);
    // The same drawings as the Image_mode_32 members, rendered anew at 24 x 24 and without a card.
    fill(ImageList_evm, "mode_", int(kModes.size()));
    fill(ImageList_forum, "forum_", 7);
    fill(ImageList_tpm, "tpm_", 16);
}

void TORVOS_Res::DrawABC(int nr, int x, int y, QPainter& cv) const
{
    drawAt(pick(*this, kClasses, nr - 1), x, y, cv);
}

void TORVOS_Res::DrawCLModeBmp(int mode, int x, int y, QPainter& cv) const
{
    drawAt(GetCLModeBmp(mode), x, y, cv);
}

void TORVOS_Res::DrawZagrozenieBmp(int nr, int x, int y, QPainter& cv) const
{
    // Reads from ORVOS_Res and not from this object, so nothing is drawn while no instance is
    // published.
    if (ORVOS_Res) drawAt(pick(*ORVOS_Res, kHazards, nr - 1), x, y, cv);
}

QString TORVOS_Res::ZagrozenieHint(int nr)
{
    // The range has to be checked here because the hints are read without pick: 8 reads entry 7,
    // while 0 and 9 return an empty text.
    if (nr < 1 || nr > int(kHazards.size())) return {};
    return slangf(QString::fromUtf8(kHazardHints[nr - 1]));
}

const QPixmap* TORVOS_Res::GetCLModeBmp(int mode) const
{
    // The caller gets a pointer to a member of this object and must neither delete it nor keep it
    // beyond the object's life.
    return pick(*this, kModes, mode);
}

TORVOS_Res* CreateImageResources()
{
    // The result of new need not be kept: the constructor stores the object in ORVOS_Res, and the
    // application object, as its parent, deletes it. Later calls return the same instance.
    if (!ORVOS_Res) new TORVOS_Res(QCoreApplication::instance());
    return ORVOS_Res;
}
