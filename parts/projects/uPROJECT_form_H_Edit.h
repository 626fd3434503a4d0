#pragma once

#include "registers/HeaderRowEditor.h"

class QPlainTextEdit;

// The editor of one history entry of project id_p: mode 0 adds an entry
// dated now, 1 edits entry idd (of the project it belongs to).
class TPROJECT_form_H_Edit : public HeaderRowEditor {
    Q_OBJECT
    Q_PROPERTY(int id_p MEMBER id_p)
public:
    explicit TPROJECT_form_H_Edit(QWidget* parent = nullptr);
    ~TPROJECT_form_H_Edit() override;

    int id_p = 0;
    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_czas;
    QPlainTextEdit* AdvMemo_opis;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;
};
