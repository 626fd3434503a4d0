#pragma once

#include "exports/ClipboardImport.h"

// Adds many instrument cards at once from a sheet copied to the clipboard.
// Each card is inserted marked, with the barcode of its own id, so that the
// register (which clears the markers first) can show exactly the added cards.
class TASSET_METER_Import : public TASSET_ClipboardImport {
    Q_OBJECT
public:
    explicit TASSET_METER_Import(QWidget* parent = nullptr);
    ~TASSET_METER_Import() override;
};
