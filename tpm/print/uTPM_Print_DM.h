#pragma once

#include "machines/uTPM_MaszynyDB.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TKVX_VDSSimple;
class TfrxReport;

// The printed TPM cards: the manual day/shift card and the manual month card
// to fill by hand, the information card of a control card and the
// preliminary-diagnostics card. Each operation fills its report from the
// machine record and the card's text (read into jsconfig by the entry layer)
// and shows it in the preview. One object, TPM_Print_DM, for the whole run.
class TTPM_Print_DM {
public:
    // The pictures of the task rows: 1..8 the task kinds, 9..14 the timing
    // kinds 1..6, 15 the hazard mark; 16 holds the card graphic.
    static constexpr int kHazardIcon = 15;
    static constexpr int kIcons = 15;

    TTPM_Print_DM();
    ~TTPM_Print_DM();
    TTPM_Print_DM(const TTPM_Print_DM&) = delete;
    TTPM_Print_DM& operator=(const TTPM_Print_DM&) = delete;

    void view_print_card_day_manual(const TTPM_MaszynyDB_Mdata& MD);
    void view_print_card_mc_manual(const TTPM_MaszynyDB_Mdata& MD);
    void view_print_card_info(const TTPM_MaszynyDB_Mdata& MD, int period);
    void view_print_card_ppr(const TTPM_MaszynyDB_Mdata& MD);

    // The title and footer variables of report r for machine MD.
    void StopkaHeader(const QString& karta, const QString& karta2, TfrxReport& r,
                      const TTPM_MaszynyDB_Mdata& MD) const;
    // The task rows of a control card into VDS and its card settings below.
    void LP_Dataset(const QString& json);
    // The preview window, modal, under caption.
    static void big_view(const QString& caption, TfrxReport& report);

    // The icon a row picture of the task list shows: "Picturexx" the task
    // kind i1, "Picturekk" the timing kind i2 (none for 0), "Picturebhp" the
    // hazard mark when i3 is 1. 0 for none.
    static int RowPicture(const QString& name, int i1, int i2, int i3);

    std::unique_ptr<TfrxReport> frxReport_kdz;
    std::unique_ptr<TfrxReport> frxReport_kmc;
    std::unique_ptr<TfrxReport> frxReport_kinfo;
    std::unique_ptr<TfrxReport> frxReport_ppr;
    std::unique_ptr<TKVX_VDSSimple> VDS;
    std::unique_ptr<TKVX_VDSSimple> vdsppr;
    QImage Image16; // the card graphic last printed

    int foto_id = 0;
    bool foto_use = false;
    bool k_uwagi_use = false;
    QString k_uwagi;
    QString k_uwagi_caption;

    // What is done with a filled report: the preview window.
    std::function<void(TfrxReport& report, const QString& caption)> Show;

private:
    QString taskRows(const TfrxReport& r, bool info) const;
    QString icon(const TfrxReport& r, const QString& picture, int row) const;
    void show(TfrxReport& r, const QString& caption, const QString& document);
};

extern std::unique_ptr<TTPM_Print_DM> TPM_Print_DM;

// Creates TPM_Print_DM once at start-up.
TTPM_Print_DM& CreateTpmPrints();
