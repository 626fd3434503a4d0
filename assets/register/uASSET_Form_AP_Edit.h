#pragma once

#include "types/uASSET_TYP_Edit.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;

// The editor of one apparatus of an object (a controller, a drive, a safety
// barrier): its name, group, whether it is a safety apparatus and its
// description. id_m is the object the apparatus belongs to.
class TASSET_Form_AP_Edit : public FieldRowsEditor {
    Q_OBJECT
    Q_PROPERTY(int id_m MEMBER id_m)
public:
    explicit TASSET_Form_AP_Edit(QWidget* parent = nullptr);

    int id_m = 0;
    QLabel* Label_opis;      // what an apparatus is
    TMultiEdit* MultiEdit1;  // name, required
    TMultiEdit* MultiEdit2;  // group: its text, the dictionary id in the tag
    TMultiEdit* MultiEdit3;  // safety apparatus
    QTabWidget* PageControl; // the description's tab
    QPlainTextEdit* AdvMemo1;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;
};
