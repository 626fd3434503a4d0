#pragma once

#include "cards/CardRegister.h"

// The register of control cards (table tpm_karty): the cards by period and
// group, the machines that use the current one as their daily, weekly or
// monthly card, the card editor, and the previews of a card. As a picker it
// hands back the chosen card.
class TTPM_Karty_form : public TTPM_CardRegister {
    Q_OBJECT
public:
    explicit TTPM_Karty_form(QWidget* parent = nullptr);

    TXiButton* XiButton_card;
    TXiButton* XiButton_info;
    TXiButton* XiButton_info_print;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;

private:
    // A machine record that shows the current card in every slot.
    struct TTPM_MaszynyDB_Mdata cardRecord() const;
};
