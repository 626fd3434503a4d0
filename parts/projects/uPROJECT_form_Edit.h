#pragma once

#include "registers/HeaderRowEditor.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;

// The editor of one project: mode 0 adds a planned project starting today,
// 1 edits project idd. A save that changes the status writes the history
// entry of the change with the project, in the same transaction.
class TPROJECT_form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TPROJECT_form_Edit(QWidget* parent = nullptr);
    ~TPROJECT_form_Edit() override;

    // The status as loaded: its index in the list and its text.
    int old_state = 0;
    QString old_state_name;

    TMultiEdit* ME_status;
    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_kopis;
    TMultiEdit* ME_po;    // the person's name; the user's id in the tag
    TMultiEdit* ME_grupa; // the group's text; its id in the tag
    TMultiEdit* ME_wz;
    TMultiEdit* ME_wz_nazwa; // the firm's id in the tag, 0 for a name typed by hand
    QLabel* Label_bf;
    TMultiEdit* ME_czas_pr;
    TMultiEdit* ME_czas_pz;
    TMultiEdit* ME_czas_d;
    TMultiEdit* ME_czas_z;
    TXiButton* XiButton_czas_d; // copies the planned start
    TXiButton* XiButton_czas_z; // copies the planned end
    TMultiEdit* ME_koszt;
    TMultiEdit* ME_godzzin;
    TMultiEdit* ME_maszyna; // the object's name; its id in the tag
    TXiButton* XiButton_maszyna_clear;
    TXiButton* XiButton_procedury;
    QTabWidget* PageControl;
    QPlainTextEdit* AdvMemo_opis;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;

private:
    void showFirmMark();
};
