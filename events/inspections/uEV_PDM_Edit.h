#pragma once

#include "registers/RowEditor.h"

class Panel;
class QPlainTextEdit;
class QTabWidget;
class TMultiEdit;
class TXiButton;

// One condition-monitoring examination: what was examined (required), its
// result, the file reference number, the date, the object, index and group it
// concerns, a file of the resources, the own rating 0 to 6 and a description.
class TEV_PDM_Edit : public RowEditor {
    Q_OBJECT
public:
    explicit TEV_PDM_Edit(QWidget* parent = nullptr);
    ~TEV_PDM_Edit() override;

    Panel* Panel_header;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_wynik;
    TMultiEdit* MultiEdit_sa;
    TMultiEdit* MultiEdit_date;
    TMultiEdit* MultiEdit_maszyna;
    TMultiEdit* MultiEdit_i;
    TMultiEdit* MultiEdit_grupa;
    TMultiEdit* MultiEdit_file;
    TMultiEdit* MultiEdit_ow;
    // "X" beside the object, the index and the file: no link.
    TXiButton* XiButton_xm;
    TXiButton* XiButton_xi;
    TXiButton* XiButton_xf;
    QTabWidget* PageControl1;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void prepare() override;
    bool load() override;
};
