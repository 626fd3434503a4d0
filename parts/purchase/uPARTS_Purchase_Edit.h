#pragma once

#include "registers/HeaderRowEditor.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;

// The editor of an order's header (mode 1, order idd): status, the orderer,
// payer and supplier blocks, payment, currency, the three dates (days only),
// approval, invoice and remarks. With the setting zakupy_ask on, only an
// administrator or chief approves: for others the approval fields are off and
// a label says so.
class TPARTS_Purchase_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    enum Page { PageApproval, PageSummary };

    explicit TPARTS_Purchase_Edit(QWidget* parent = nullptr);
    ~TPARTS_Purchase_Edit() override;

    QPlainTextEdit* AdvMemo_zam;
    QPlainTextEdit* AdvMemo_zamp;
    QPlainTextEdit* AdvMemo_dostawca;
    QPlainTextEdit* AdvMemo_uwagid;
    TXiButton* XiButton_firmy;
    TMultiEdit* ME_status;
    TMultiEdit* ME_waluta;
    TMultiEdit* ME_spp;
    TMultiEdit* ME_tadd;
    TMultiEdit* ME_tbegin;
    TMultiEdit* ME_tend;
    QTabWidget* PageControl1;
    TMultiEdit* ME_zw;
    TMultiEdit* ME_zatwierdzil; // the approver's name; the user's id in the tag
    TMultiEdit* ME_zatw;
    QLabel* Label_ask;
    TMultiEdit* ME_fvat;
    QPlainTextEdit* AdvMemo_uwagia;

protected:
    void prepare() override;
    bool load() override;

private:
    QPlainTextEdit* blockAt(const QString& name, int row, const QString& column, const QString& caption);
    void chooseSupplier();
};
