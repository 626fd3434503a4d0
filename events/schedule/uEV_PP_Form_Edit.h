#pragma once

#include "registers/RowEditor.h"

class Panel;
class QPlainTextEdit;
class QTabWidget;
class TMultiEdit;
class TXiButton;

// One stop planned by production: what it is, the object, from when to when
// and who entered it, with remarks. All five fields are required; the end can
// also be given as the stop's length. OK saves, keeps the saved id in idd_out
// and closes with tag 10; Cancel closes with tag 0 and idd_out 0.
class TEV_PP_Form_Edit : public RowEditor {
    Q_OBJECT
public:
    explicit TEV_PP_Form_Edit(QWidget* parent = nullptr);
    ~TEV_PP_Form_Edit() override;

    Panel* Panel_header;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TMultiEdit* MultiEdit_od;
    TMultiEdit* MultiEdit_do;
    TXiButton* XiButton_TA; // the end as the stop's length
    TMultiEdit* MultiEdit_pracownik;
    QTabWidget* PageControl1;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void prepare() override;
    bool load() override;
};
