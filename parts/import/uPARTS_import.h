#pragma once

#include "exports/ClipboardImport.h"

class QLabel;
class TMultiEdit;
class TXiButton;

// Adds many parts at once from a sheet copied to the clipboard: the user
// pastes it into the grid, chooses the category every new part gets (and,
// when wanted, the producer or supplier that replaces the sheet's names) and
// runs the import. Each part is inserted marked, in use, without photos and
// with the EAN-13 of its own id, so that the register (which clears the
// markers first) can show exactly the added parts.
class TPARTS_import : public TASSET_ClipboardImport {
    Q_OBJECT
public:
    explicit TPARTS_import(QWidget* parent = nullptr);
    ~TPARTS_import() override;

    TMultiEdit* MultiEdit_kategoria; // the default category; its id in the tag
    TMultiEdit* MultiEdit_dostawca;  // the firm replacing column 9, tag its id
    TMultiEdit* MultiEdit_producent; // the firm replacing column 8, tag its id
    TXiButton* XiButton_dostawcaX;
    TXiButton* XiButton_producentX;
    QLabel* Label_dostawcaWarn;
    QLabel* Label_producentWarn;

protected:
    // The category is required.
    bool readyToRun() override;
    void bindMore(fb::Query& q) override;
    QList<QWidget*> ownControls() const override;

private:
    // A firm field with its clear button and its warning, in row `row` of fields.
    void firmField(class QGridLayout* fields, int row, const QString& caption, TMultiEdit*& field,
                   TXiButton*& clear, QLabel*& warning, const char16_t* name);
};
