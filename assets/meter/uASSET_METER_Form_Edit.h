#pragma once

#include "registers/HeaderRowEditor.h"

class QPlainTextEdit;
class QTabWidget;

// The editor of one instrument card: identification, technical parameters,
// calibration dates, the object it is used on, the maker (a firm of the
// register or a name typed by hand, "BF" showing the former), a linked file
// and three long texts. Every save writes the card's EAN-13 code from its id.
class TASSET_METER_Form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TASSET_METER_Form_Edit(QWidget* parent = nullptr);
    ~TASSET_METER_Form_Edit() override;

    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_symbol;
    TMultiEdit* ME_nr_fab;
    TMultiEdit* ME_nr_ewid;
    TMultiEdit* ME_rok;
    TMultiEdit* ME_maszyna;   // the object's name; its id in the tag
    TMultiEdit* ME_producent; // the firm's id in the tag, 0 for a name typed by hand
    QLabel* Label_bf;
    TMultiEdit* ME_wydzial;
    TMultiEdit* ME_rodzaj;
    TMultiEdit* ME_dzakupu;
    TMultiEdit* ME_zakres;
    TMultiEdit* ME_jmiary;
    TMultiEdit* ME_dokladnosc;
    TMultiEdit* ME_warunki_s;
    TMultiEdit* ME_olegalizacji;
    TMultiEdit* ME_data_ok;
    TMultiEdit* ME_data_nk;
    TMultiEdit* ME_plik; // the linked resource's name; its id in the tag
    TXiButton* XiButton_plik_clear;
    TXiButton* XiButton_procedury;
    QTabWidget* PageControl;
    QPlainTextEdit* AdvMemo_opis;
    QPlainTextEdit* AdvMemo_instrukcja;
    QPlainTextEdit* AdvMemo_instrukcja2;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;

private:
    void showFirmMark();
};
