#pragma once

#include "exports/ClipboardImport.h"

class TMultiEdit;

// Adds many tools at once from a sheet copied to the clipboard: the user
// pastes it into the grid, chooses the group every new tool gets and runs the
// import. Each tool is inserted marked and usable, with the EAN-13 code of its
// id, so that the register (which clears the markers first) can show exactly
// the added tools.
class TTOOLS_Import : public TASSET_ClipboardImport {
    Q_OBJECT
public:
    explicit TTOOLS_Import(QWidget* parent = nullptr);
    ~TTOOLS_Import() override;

    TMultiEdit* MultiEdit_grupa; // the group; its id in the tag

protected:
    // The group is required.
    bool readyToRun() override;
    void bindMore(fb::Query& q) override;
    QList<QWidget*> ownControls() const override;
};
