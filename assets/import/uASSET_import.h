#pragma once

#include "exports/ClipboardImport.h"

class TMultiEdit;

// Adds many objects at once from a sheet copied to the clipboard: the user
// pastes it into the grid, chooses the type and the department every new
// object gets and runs the import. Each row is inserted marked, in use, with
// its own barcode, so that the register (which clears the markers first) can
// show exactly the added objects.
class TASSET_import : public TASSET_ClipboardImport {
    Q_OBJECT
public:
    explicit TASSET_import(QWidget* parent = nullptr);
    ~TASSET_import() override;

    TMultiEdit* MultiEdit_typ;     // the default type; its id in the tag
    TMultiEdit* MultiEdit_wydzial; // the department; its id in the tag

protected:
    // The type and the department are required.
    bool readyToRun() override;
    void bindMore(fb::Query& q) override;
    QList<QWidget*> ownControls() const override;
};
