#pragma once

#include "look/ImageList.h"

#include <QObject>
#include <QPixmap>

class QPainter;

// The pictures and image lists that module windows draw: event kinds, hazards,
// criticality classes, menu tiles, marks and list icons. Never shown; made once
// after the application object and owned by it.
class TORVOS_Res : public QObject {
    Q_OBJECT
public:
    explicit TORVOS_Res(QObject* owner);
    ~TORVOS_Res() override;

    // Event kinds 0 to 10 (EV.MODE), 32 x 32.
    QPixmap Image_mode_32_0, Image_mode_32_1, Image_mode_32_2, Image_mode_32_3, Image_mode_32_4,
        Image_mode_32_5, Image_mode_32_6, Image_mode_32_7, Image_mode_32_8, Image_mode_32_9, Image_mode_32_10;
    // Hazards 1 to 8 (amputation, impact, burn, hearing, eyes, chemical,
    // explosion, other), 80 x 70 on a transparent ground.
    QPixmap Image_z1, Image_z2, Image_z3, Image_z4, Image_z5, Image_z6, Image_z7, Image_z8;
    // Criticality classes A to D, 15 x 16.
    QPixmap Image_abc1, Image_abc2, Image_abc3, Image_abc4;

    // Module tiles, 42 x 42: white pictograms for the tile's own colour.
    QPixmap Image_m_asset, Image_m_tools, Image_m_parts, Image_m_zakupy, Image_m_dokumenty, Image_m_zasoby,
        Image_m_personelU, Image_m_firmy, Image_m_wypadki, Image_m_za, Image_m_historia, Image_m_harmonogram,
        Image_m_opomiarowanie, Image_m_stat, Image_m_projekt, Image_m_mail, Image_m_wzory, Image_m_alert,
        Image_m_inspekcja, Image_m_null;
    // The same tiles, small: 30 x 34.
    QPixmap Image_m_asset_30, image_m_tools_30, Image_m_parts_30, Image_m_zakupy_30, Image_m_dokumenty_30,
        Image_m_zasoby_30, Image_m_personelU_30, Image_m_firmy_30, Image_m_wypadki_30, Image_m_za_30,
        Image_historia_30, Image_m_harmonogram_30, Image_m_opomiarowanie_30, Image_m_stat_30,
        Image_m_projekt_30, Image_m_mail_30, Image_m_wzory_30;

    QPixmap Image_m_disable; // over a disabled tile, 18 x 18
    QPixmap Image_ok;        // on a calendar cell whose event is confirmed, 32 x 32
    // First, previous, next and last, 36 x 18.
    QPixmap Image_nav1, Image_nav2, Image_nav3, Image_nav4;
    QPixmap Image_time_down, Image_time_up; // time earlier and later, 38 x 19
    QPixmap Image_logo;                     // the application logo, 351 x 131

    ImageList ImageList1;      // event kinds as work-table header pictures, index = kind
    ImageList ImageList_waga;  // weights as level bars: 0 none given, weight w at w + 1
    ImageList ImageList2;      // weights as numbered badges (Waga 1 to 4): 0 none given, weight w at w + 1
    ImageList ImageList_waga2; // weights as level gauges: 0 none given, weight w at w + 1
    ImageList ImageList_evm;   // event kinds, small, index = kind
    ImageList ImageList_forum; // forum topic kinds 0 to 5; 6 all of them
    // TPM: 0 an unspecified task or timing kind, 1 to 8 the task kinds, 9 to
    // 14 the timing kinds 1 to 6, 15 the attention (safety) sign.
    ImageList ImageList_tpm;

    // Each draws with its picture's top-left corner at (x, y); numbers without a
    // picture draw nothing.
    void DrawABC(int nr, int x, int y, QPainter& cv) const;
    void DrawCLModeBmp(int mode, int x, int y, QPainter& cv) const;
    // Always from the one module ORVOS_Res.
    void DrawZagrozenieBmp(int nr, int x, int y, QPainter& cv) const;
    // The hint of hazard picture nr (1 to 8, Image_z1 to Image_z8) naming its
    // hazard in the user's language; empty for numbers without a picture.
    static QString ZagrozenieHint(int nr);
    // The event kind's picture, kept by this object; null for a kind without one.
    const QPixmap* GetCLModeBmp(int mode) const;

private:
    void loadPictures();
    void loadLists();
};

// The image module, empty until CreateImageResources makes it.
extern TORVOS_Res* ORVOS_Res;

// Makes the image module when it does not exist yet; needs the application object.
TORVOS_Res* CreateImageResources();
