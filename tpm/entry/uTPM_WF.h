#pragma once

#include "card/uTPM_CardJson.h"
#include "machines/uTPM_MaszynyDB.h"
#include "tool/uTPM_tool.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(TTPM_cmt_set)

// The TPM printouts; the report module sets them. Until it does, the print
// openers do nothing and what leads to them is disabled.
struct TTPM_PrintHooks {
    std::function<void(const TTPM_MaszynyDB_Mdata&)> card_day_manual;
    std::function<void(const TTPM_MaszynyDB_Mdata&, int period)> card_info;
    std::function<void(const TTPM_MaszynyDB_Mdata&)> card_mc_manual;
    std::function<void(const TTPM_MaszynyDB_Mdata&)> card_ppr;
};

// One item of the TPM menu.
struct TTPM_MenuItem {
    QString caption;
    int icon = 0;
    bool enabled = false;
};

// The one door to every TPM window: each opener creates its window through
// the launchers, hands it its inputs, shows it modally and reads its result.
// Also the TPM menu, the button-code dispatcher of the panel and the two
// requests made from the TPM module with their comment. One object, tpmwf.
class TTPM_WF {
public:
    QString ret_name;
    TTPM_PrintHooks reports;

    bool CanOpen(const char* window) const;
    bool CanPrint() const { return bool(reports.card_info); }

    void CmtForm();
    bool CmtAdd(int mode, int idm, int idpp, const QString& card);
    void CmtMCView(const TTPM_cmt_set& cs);
    void Kaizen_rorm();
    bool kaizen_add(int idm, const QString& mnazwa);
    void kazien_list(int mid);
    void Card_editor();
    int Card_editor_select();
    void Card_PPR_editor();
    int Card_PPR_select();
    void view_card_ppr(const TTPM_MaszynyDB_Mdata& MD);
    void view_card_info(const TTPM_MaszynyDB_Mdata& MD);
    int PM_List(const TTPM_MaszynyDB_Mdata& MD);
    int PM_Rok(quint8 mode, const TTPM_MaszynyDB_Mdata& MD);
    bool ppCard_ack(const TTPM_Card_SetPar& cdi);
    void ppCard_view(int id);
    void RmPmView(int id, const QString& mname);
    void legenda();

    void printable_card_day_manual(TTPM_MaszynyDB_Mdata MD);
    void printable_card_info(TTPM_MaszynyDB_Mdata MD);
    void printable_card_manual(TTPM_MaszynyDB_Mdata MD);
    void printable_card_ppr(TTPM_MaszynyDB_Mdata MD);

    // The items of the main window's TPM menu as they are for the user now.
    QList<TTPM_MenuItem> MenuItems() const;
    void memumenu();
    // The panel's button codes; the fill list's result for code 5, else 0.
    int buttonActioon(int tag, TTPM_MaszynyDB_Mdata MD);
    // Whether a button code leads anywhere now.
    bool ActionAvailable(int tag, const TTPM_MaszynyDB_Mdata& MD) const;
    // A request for the machine; true when it was saved. A saved request
    // gets its comment; a refused comment is told and the request stays.
    bool zglos_awarie(const TTPM_MaszynyDB_Mdata& MD);
    bool zglos_eksploatacje(const TTPM_MaszynyDB_Mdata& MD);

private:
    bool request(bool failure, const TTPM_MaszynyDB_Mdata& MD);
    QString cardText(const QString& table, int id) const;
    int select(const char* window);
};

extern std::unique_ptr<TTPM_WF> tpmwf;

TTPM_WF& CreateTpmWF();
