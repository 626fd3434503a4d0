#pragma once

#include "registers/RowWindow.h"

#include <memory>

class Panel;
class QLabel;
class QPlainTextEdit;
class StringGrid;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TXiButton;

// The definition of an inspection: its name, the object index it walks, the
// planned date, the tasks and the automatic repeat. mode 0 adds, 1 edits row
// idd, 2 clones row idd (the clone is planned anew). The grid shows the
// index's current objects. After a save idd_out is the row and the window
// closes with tag 10; a write the database refuses is told with its reason
// and the window stays open with what was typed.
class TEV_IC_Add : public RowWindow {
    Q_OBJECT
public:
    explicit TEV_IC_Add(QWidget* parent = nullptr);
    ~TEV_IC_Add() override;

    // Caption and fields by mode; a row to edit or clone that is gone closes
    // the window, the user told why.
    Q_INVOKABLE void buildForm();

    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_index;
    TMultiEdit* MultiEdit_data;
    TMultiEdit* MultiEdit_cm;
    TMultiEdit* MultiEdit_count;
    QLabel* Label_lista;
    StringGrid* sg1;
    QLabel* Label_txt1;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

private:
    // The chosen index's objects into the grid.
    void showMembers();
    void save();
};
