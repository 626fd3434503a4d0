#include "cards/uTPM_PPR_form.h"

#include "cards/uTPM_PPR_Edit.h"
#include "core/uKVX_CORE.h"
#include "entry/uTPM_WF.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/XiButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The register's preview shows the card itself: machine 0 has no control
// list of its own to put before the card's procedure.
TTPM_MaszynyDB_Mdata cardOfNoMachine(int card)
{
    TTPM_MaszynyDB_Mdata md;
    md.id = 0;
    md.id_ppr = card;
    return md;
}

} // namespace

TTPM_PPR_form::TTPM_PPR_form(QWidget* parent)
    : TTPM_CardRegister(u"karty_ppr_list"_s, u"Rejestr kart wstępnej diagnostyki^L1543"_s, u"tpm_karty_ppr"_s,
                        u"M.tpmppr=:kid "_s, parent)
{
    setObjectName(u"TTPM_PPR_form"_s);
    addGroupColumn();
    addNameColumns(u"Nazwa karty^L1546"_s);
    XiButton_view = addButton(u"Podgląd karty PPR^L1544"_s, "XiButton_view",
                              [this] { tpmwf->view_card_ppr(cardOfNoMachine(currentRowId())); });
    XiButton_print = addButton(u"Druk"_s, "XiButton_print",
                               [this] { tpmwf->printable_card_ppr(cardOfNoMachine(currentRowId())); });
    useEditor<TTPM_PPR_Edit>();
    finishBuild();
}

void TTPM_PPR_form::setListSql(fb::DataSet& ds)
{
    setCardSql(ds);
}

void TTPM_PPR_form::applyRights()
{
    TTPM_CardRegister::applyRights();
    XiButton_view->setEnabled(tpmwf->CanOpen(ModuleWindow::TTPM_PPR_View));
    // The printout comes with the TPM printouts.
    XiButton_print->setEnabled(bool(tpmwf->reports.card_ppr));
}
