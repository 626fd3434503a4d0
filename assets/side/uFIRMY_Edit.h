#pragma once

#include "registers/HeaderRowEditor.h"

class QPlainTextEdit;
class QTabWidget;

// The editor of one firm: its names and address (all required), contacts,
// tax numbers, group, activity and black list in two columns, and the
// description and the three contact groups on pages below them. A new firm
// starts in Poland.
class TFIRMY_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TFIRMY_Edit(QWidget* parent = nullptr);

    TMultiEdit* ME_st2; // yes: the firm is no longer active
    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_nazwas;
    TMultiEdit* ME_kraj;
    TMultiEdit* ME_kod;
    TMultiEdit* ME_miasto;
    TMultiEdit* ME_ulica;
    TMultiEdit* ME_grupa; // the group's name; its dictionary id in the tag
    TMultiEdit* ME_tel;
    TMultiEdit* ME_fax;
    TMultiEdit* ME_mail;
    TMultiEdit* ME_www;
    TMultiEdit* ME_nip;
    TMultiEdit* ME_regon;
    TMultiEdit* ME_ocena; // on the black list
    TMultiEdit* ME_mnk;   // why
    QTabWidget* PageControl;
    QPlainTextEdit* AdvMemo_opis;
    QPlainTextEdit* AdvMemo_k1;
    QPlainTextEdit* AdvMemo_k2;
    QPlainTextEdit* AdvMemo_k3;

protected:
    void prepare() override;
    bool load() override;
};
