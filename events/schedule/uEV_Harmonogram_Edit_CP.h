#pragma once

#include "registers/RowEditor.h"

class QLabel;
class TMultiEdit;
class TXiButton;

// One task item of a planned order's task list idd_ev: its name, remarks and
// category (mode 0 add, 1 edit). Whatever the item was, saving makes it
// planned again.
class TEV_Harmonogram_Edit_CP : public RowEditor {
    Q_OBJECT
    Q_PROPERTY(int idd_ev MEMBER idd_ev)
public:
    explicit TEV_Harmonogram_Edit_CP(QWidget* parent = nullptr);
    ~TEV_Harmonogram_Edit_CP() override;

    int idd_ev = 0; // the task list a new item joins

    QLabel* Label_operacja;
    TMultiEdit* MultiEdit1; // name
    TMultiEdit* MultiEdit2; // remarks
    TMultiEdit* MultiEdit3; // category: its text, the dictionary id in the tag
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;
};
