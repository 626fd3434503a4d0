/*
 * Sets up the register of control cards on top of the shared card register and opens previews of
 * the current card. The period takes three forms here: a number in the database, a text in the
 * cPeriod column, and a position one higher in the filter.
 */
#include "cards/uTPM_Karty_form.h"

#include "FbDataSet.h"
#include "cards/uTPM_Karty_Edit.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "entry/uTPM_WF.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/XiButton.h"
#include "tool/uTPM_tool.h"
#include "util/uKVXL.h"

using namespace Qt::Literals::StringLiterals;

// One :kid is compared with all three card columns of a machine, so a machine is matched whichever
// of them holds the card.
TTPM_Karty_form::TTPM_Karty_form(QWidget* parent)
    : TTPM_CardRegister(u"karty_list"_s, u"Rejestr kart kontrolnych^L1562"_s, u"tpm_karty"_s,
                        u"M.tpmdid=:kid or m.tpmwid=:kid or m.tpmmid=:kid "_s, parent)
{
    setObjectName(u"TTPM_Karty_form"_s);
    // cPeriod does not come from the query; the calc event bound at the end of the constructor
    // supplies its text.
    TDM.AddCalcString(u"cPeriod"_s, u"Cykl^L1532"_s, u"S"_s, 140, 0, 0);
    addGroupColumn();
    addNameColumns(u"Nazwa^L1580"_s);

    XiButton_card = addButton(u"Podgląd karty kontrolnej^L1579"_s, "XiButton_card",
                              [this] { tpmwf->printable_card_day_manual(cardRecord()); });
    XiButton_info = addButton(u"Podgląd karty informacyjnej ^L1577"_s, "XiButton_info",
                              [this] { tpmwf->view_card_info(cardRecord()); });
    XiButton_info_print =
        addButton(u"Druk"_s, "XiButton_info_print", [this] { tpmwf->printable_card_info(cardRecord()); });

    useEditor<TTPM_Karty_Edit>();
    finishBuild([](TKVXC_Filtry& f) {
        // Entry 0 means all periods, so periods 0, 1 and 2 stand at positions 1, 2 and 3.
        // setListSql relies on this shift.
        QStringList periods{u"wszytskie"_s};
        for (int p = 0; p <= 2; ++p)
            periods << TTPMtool::period_str(p);
        f.AddComboBox(ItemPeriod, TmyStr::CommaText(periods), 0, true, false);
    });
    DV.DSA->BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        // The event answers for cPeriod alone and gives an empty value for other fields. It reads
        // the period of the row it is asked about.
        if (field.compare(u"cPeriod"_s, Qt::CaseInsensitive) != 0) return {};
        return TTPMtool::period_str(ds.physicalValue(row, ds.fieldIndex(u"period"_s)).toInt());
    });
}

TTPM_MaszynyDB_Mdata TTPM_Karty_form::cardRecord() const
{
    TTPM_MaszynyDB_Mdata md;
    md.id = 0;
    // The same card goes into all three slots, so a preview finds it whichever slot it reads.
    md.id_kkd = md.id_kkw = md.id_kkm = currentRowId();
    md.period = quint8(DV.DSA->FBNI(1, u"period"_s));
    return md;
}

void TTPM_Karty_form::setListSql(fb::DataSet& ds)
{
    const int period = fc->ComboIndex(ItemPeriod);
    if (period > 0)
        setCardSql(ds, u"and K.period = :idp "_s, u"idp"_s, period - 1);
    else
        setCardSql(ds);
}

void TTPM_Karty_form::applyRights()
{
    // The base goes first, so the settings below have the last word on these three buttons.
    TTPM_CardRegister::applyRights();
    // The printouts and the information-card view come with their own work.
    XiButton_card->setEnabled(bool(tpmwf->reports.card_day_manual));
    XiButton_info->setEnabled(tpmwf->CanOpen(ModuleWindow::TTPM_PM_View));
    XiButton_info_print->setEnabled(bool(tpmwf->reports.card_info));
}
