#pragma once

#include "exports/uKVXC_Import.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class StringGrid;
class TMultiEdit;
class TXiButton;

// Adds many objects at once from a sheet copied to the clipboard: the user
// pastes it into the grid, chooses the type and the department every new
// object gets and runs the import. Each row is inserted marked, in use, with
// its own barcode, so that the register (which clears the markers first) can
// show exactly the added objects.
class TASSET_import : public QDialog {
    Q_OBJECT
public:
    explicit TASSET_import(QWidget* parent = nullptr);
    ~TASSET_import() override;

    TKVXC_Import imp;
    int last_id = 0; // the last object added, 0 when none
    int Tag = 0;     // 10 after a run

    StringGrid* sg1;
    TXiButton* XiButton_paste;
    TXiButton* XiButton_columns;
    TXiButton* XiButton_info;
    TMultiEdit* MultiEdit_typ;     // the default type; its id in the tag
    TMultiEdit* MultiEdit_wydzial; // the department; its id in the tag
    QLabel* Label_count;
    QLabel* Label_progress;
    TXiButton* XiButton_run;
    TXiButton* XiButton_cancel;
    QCheckBox* CheckBox_close;

    // "WYKONAJ": asks, checks the type and the department and inserts the
    // pasted rows in order, each in a unit of its own; a refused row ends the
    // run with the rows before it kept and the window open.
    void run();

protected:
    // No closing while a run goes on (it lets pending events through).
    void reject() override;

private:
    // Inserts grid row r with its barcode; its id, or 0 after telling the user
    // why the database refused it.
    int insertRow(int r);
    void setButtonsEnabled(bool on);

    bool m_running = false;
};
