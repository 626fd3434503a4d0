/*
 * Holds the fixed table of the start page's tiles and the rule for who may use each one. The menu
 * form walks the table to create the tile widgets and again at every login command to enable them,
 * asking TileRightsAllow for each row. Both parts are keyed by MenuTile, so a new tile needs an
 * enumerator, a table row, a case in the switch and a higher kMenuTileCount. No state is kept
 * here: the answer depends only on the user record passed in.
 */
#include "MenuTiles.h"

#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"

namespace {

using R = TORVOS_Res;
using T = MenuTile;

// The bytes run blue, green, red: 0x0000FF is pure red, and kOrange 0x008CFF has red FF, green 8C
// and blue 00. A web colour needs its outer bytes swapped first.
constexpr TColor kGreen = 0x00B977, kGraphite = 0x58544A, kRed = 0x0000FF, kNavy = 0x9F3F2F, kBlue = 0xC57200,
                 kCoral = 0x2C4AE6, kPlum = 0x7B3980, kOrange = 0x008CFF, kLeaf = 0x3E8810, kSky = 0xCA9F20;

// clang-format off
const MenuTileDef kTiles[] = {
    {T::kontakty,      "btn_kontakty",      8,   8,   60,  58,  &R::Image_m_firmy,         kGreen,    22,  308, 0,   true},
    {T::firmy,         "btn_firmy",         8,   72,  60,  58,  &R::Image_m_firmy,         kGreen,    11,  238, 0,   true},
    {T::dokumenty,     "btn_dokumenty",     8,   155, 60,  60,  &R::Image_m_dokumenty,     kGraphite, 4,   430, 0,   true},
    {T::zasoby,        "btn_zasoby",        8,   221, 60,  59,  &R::Image_m_zasoby,        kGraphite, 6,   433, 434, true},
    {T::Wzory,         "btn_Wzory",         8,   286, 60,  58,  &R::Image_m_wzory,         kGraphite, 16,  439, 0,   true},
    {T::personelU,     "btn_personelU",     8,   350, 60,  59,  &R::Image_m_personelU,     kGraphite, 7,   435, 0,   true},
    {T::wypadki,       "btn_wypadki",       8,   415, 60,  58,  &R::Image_m_wypadki,       kRed,      10,  323, 0,   true},
    {T::FEMA,          "btn_FEMA",          8,   479, 60,  58,  &R::Image_m_wypadki,       kRed,      13,  324, 0,   true},
    {T::asset,         "btn_asset",         88,  8,   377, 87,  &R::Image_m_asset,         kNavy,     1,   248, 247, false},
    {T::tools,         "btn_tools",         88,  101, 377, 60,  &R::Image_m_tools,         kBlue,     2,   325, 326, false},
    {T::opomiarowanie, "btn_opomiarowanie", 88,  167, 377, 60,  &R::Image_m_opomiarowanie, kBlue,     3,   437, 438, false},
    {T::zakupy,        "btn_zakupy",        88,  233, 152, 141, &R::Image_m_zakupy,        kCoral,    5,   436, 0,   false},
    {T::parts,         "btn_parts",         246, 233, 219, 141, &R::Image_m_parts,         kCoral,    9,   316, 0,   false},
    {T::Projekty,      "btn_Projekty",      88,  380, 377, 77,  &R::Image_m_projekt,       kPlum,     17,  441, 0,   false},
    {T::mail,          "btn_mail",          88,  463, 129, 60,  &R::Image_m_mail,          kOrange,   23,  339, 0,   false},
    {T::pilne,         "btn_pilne",         88,  529, 129, 54,  &R::Image_m_alert,         kRed,      24,  349, 0,   false},
    {T::Raporty,       "btn_Raporty",       223, 463, 242, 120, &R::Image_m_stat,          kLeaf,     20,  440, 0,   false},
    {T::Historia,      "btn_Historia",      481, 9,   400, 505, &R::Image_m_historia,      kGraphite, 15,  315, 0,   false},
    {T::ZA,            "btn_ZA",            481, 520, 400, 63,  &R::Image_m_za,            kRed,      14,  503, 0,   false},
    {T::Harmonogram,   "btn_Harmonogram",   887, 9,   363, 432, &R::Image_m_harmonogram,   kGraphite, 21,  314, 0,   false},
    {T::inspekcja,     "btn_inspekcja",     887, 451, 363, 63,  &R::Image_m_inspekcja,     kGraphite, 40,  442, 0,   false},
    {T::ZAE,           "btn_ZAE",           887, 520, 363, 63,  &R::Image_m_za,            kSky,      140, 511, 0,   false},
};
// clang-format on
static_assert(std::size(kTiles) == kMenuTileCount);

// Both ends are included: profileIn(U, 1, 4) accepts 1, 2, 3 and 4 and refuses 0 and 5.
bool profileIn(const TORVO_SUR& U, int from, int to)
{
    return U.profil >= from && U.profil <= to;
}

} // namespace

std::span<const MenuTileDef> MenuTileDefs()
{
    // The span points into a static table, so it stays valid for the life of the program.
    return kTiles;
}

// A logged-in user with profile 6 passes by profile for asset, firmy and parts, while mail and
// opomiarowanie look at a flag and at no profile.
bool TileRightsAllow(MenuTile t, const TORVO_SUR& U)
{
    const bool in = U.zalogowany;
    switch (t) {
    case T::pilne:
    case T::kontakty:
        // These two ask for no login; the menu form keeps them disabled until the first login
        // command.
        return true;
    case T::asset:
    case T::firmy:
        return in && (profileIn(U, 1, 4) || U.profil == 6);
    case T::tools:
    case T::Projekty:
        return in && profileIn(U, 1, 4);
    case T::opomiarowanie:
        return U.opomiarowanie_edit;
    case T::Historia:
    case T::Harmonogram:
    case T::inspekcja:
    case T::dokumenty:
    case T::zasoby:
    case T::personelU:
        return in && profileIn(U, 1, 5);
    case T::Wzory:
        return in && U.gen_doc_gen && profileIn(U, 1, 4);
    case T::parts:
        return in && profileIn(U, 1, 6);
    case T::zakupy:
        return in && profileIn(U, 1, 3);
    case T::wypadki:
    case T::FEMA:
        return in && (profileIn(U, 1, 4) || U.profil == 9);
    case T::ZA:
    case T::ZAE:
        return in && (profileIn(U, 1, 5) || U.profil == 8);
    case T::Raporty:
        return in && U.enable_raporty && profileIn(U, 1, 4);
    case T::mail:
        return in && U.mail;
    }
    // Every enumerator has its own case, and without a default label the compiler can warn when a
    // new one lacks it. A value outside the enumeration is refused.
    return false;
}
