#pragma once

#include "registers/HeaderRowEditor.h"

class QPlainTextEdit;
class TXiButton;

// A tool's row as the register lists it and its editor loads it: the tool
// with the machine it is installed on, its group's name and its linked file;
// `more` adds columns, the caller the conditions.
QString ToolSelect(const QString& more = QString());

// The editor of one tool: identity, group and status, features, the lending
// firm, the inspection, where it is and its linked file in two columns, the
// description below. Every save writes the EAN-13 code of the tool's id into
// barkod; a clone keeps the installation of the tool it copies.
class TTOOLS_Form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TTOOLS_Form_Edit(QWidget* parent = nullptr);

    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_symbol;
    TMultiEdit* MultiEdit_grupa; // the group's name; its dictionary id in the tag
    TMultiEdit* MultiEdit_uwagi;
    TMultiEdit* MultiEdit_status;
    TMultiEdit* MultiEdit_cecha1;
    TMultiEdit* MultiEdit_cecha2;
    TMultiEdit* MultiEdit_cechan1;
    TMultiEdit* MultiEdit_cechan2;
    TMultiEdit* MultiEdit_trwalosc;
    TMultiEdit* MultiEdit_kod;
    TMultiEdit* MultiEdit_np;
    TMultiEdit* MultiEdit_firma; // the firm's text; its id in the tag, 0 for a typed name
    TMultiEdit* MultiEdit_npi;
    TMultiEdit* MultiEdit_ti;
    TMultiEdit* MultiEdit_ri;
    TMultiEdit* MultiEdit_n_inw;
    TMultiEdit* MultiEdit_rok;
    TMultiEdit* MultiEdit_lokalizacja;
    TMultiEdit* MultiEdit_plik; // the file's name; its id in the tag
    TXiButton* XiButton_plik_clear;
    TXiButton* XiButton_procedury;
    QPlainTextEdit* AdvMemo_opis;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;
};
