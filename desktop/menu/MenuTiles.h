#pragma once

#include "util/ColorValue.h"

#include <QPixmap>
#include <span>

class TORVOS_Res;
struct TORVO_SUR;

// The 22 tiles of the start page, in the order they are made.
enum class MenuTile {
    kontakty,
    firmy,
    dokumenty,
    zasoby,
    Wzory,
    personelU,
    wypadki,
    FEMA,
    asset,
    tools,
    opomiarowanie,
    zakupy,
    parts,
    Projekty,
    mail,
    pilne,
    Raporty,
    Historia,
    ZA,
    Harmonogram,
    inspekcja,
    ZAE,
};
inline constexpr int kMenuTileCount = 22;

// One tile as the panel places it: where, which picture of the image module,
// its colour ($BBGGRR), its launcher action, the phrases of its two caption
// lines (0: none) and whether it slides out.
struct MenuTileDef {
    MenuTile tile;
    const char* name; // the tile's object name
    int x, y, w, h;
    QPixmap TORVOS_Res::*picture;
    TColor colour;
    int action;
    int caption, caption2;
    bool slide;
};

std::span<const MenuTileDef> MenuTileDefs();

// Whether the user's profile and right flags let him use the tile; a tile
// is usable only when its window is there to open as well.
bool TileRightsAllow(MenuTile t, const TORVO_SUR& U);
