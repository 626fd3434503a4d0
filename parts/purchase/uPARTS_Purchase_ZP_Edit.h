#pragma once

#include "registers/FieldRowsEditor.h"

// The editor of one item of a purchase order (mode 1, item idd): name
// (required), symbol, order code, a whole quantity, price and remarks. The
// item's part and order stay as they are.
class TPARTS_Purchase_ZP_Edit : public FieldRowsEditor {
    Q_OBJECT
public:
    explicit TPARTS_Purchase_ZP_Edit(QWidget* parent = nullptr);

    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_symbol;
    TMultiEdit* ME_kod;
    TMultiEdit* ME_ile;
    TMultiEdit* ME_cena;
    TMultiEdit* ME_uwagi;

protected:
    void prepare() override;
};
