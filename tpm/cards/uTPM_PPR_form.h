#pragma once

#include "cards/CardRegister.h"

// The register of diagnostic (PPR) cards (table tpm_karty_ppr): the cards
// by group, the machines the current one is assigned to, the card editor
// and the card's preview. As a picker it hands back the chosen card.
class TTPM_PPR_form : public TTPM_CardRegister {
    Q_OBJECT
public:
    explicit TTPM_PPR_form(QWidget* parent = nullptr);

    TXiButton* XiButton_view;
    TXiButton* XiButton_print;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
};
