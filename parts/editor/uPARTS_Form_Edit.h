#pragma once

#include "registers/HeaderRowEditor.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TXiButton;

// The editor of one part: new (mode 0), edit (1) or copy (2). Saves raise the
// optimum to the minimum, compute a zero second price in its mode 3, link the
// supplier and producer to the firms register (id 0 for a name typed by hand)
// and write the part's change-log row in the part's own transaction. An edit
// writes the stock only when it was changed here, and is refused when another
// workstation changed a column it writes since it opened; the stock that
// issues change meanwhile does not refuse it.
class TPARTS_Form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TPARTS_Form_Edit(QWidget* parent = nullptr);

    // The second price from the first by the settings' factor and operator;
    // left as it is while the first price or the factor is 0.
    void przelicz();
    // nazwa + " [" + symbol + "]", as the log and the analysis name the part.
    QString partText() const;

    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_symbol;
    TXiButton* XiButton_upper; // "B"
    TMultiEdit* MultiEdit_opis;
    TMultiEdit* MultiEdit_kategoria; // the category's text; its id in the tag
    TMultiEdit* MultiEdit_not_use;
    TMultiEdit* MultiEdit_me;
    TMultiEdit* MultiEdit_rpi;
    TMultiEdit* MultiEdit_kr;
    TMultiEdit* MultiEdit_ile;
    TMultiEdit* MultiEdit_iopt;
    TMultiEdit* MultiEdit_imin;
    TMultiEdit* MultiEdit_izp;
    TMultiEdit* MultiEdit_jm;
    TMultiEdit* MultiEdit_cena;
    TMultiEdit* MultiEdit_cena2; // hidden, and not written, below second-price mode 2
    TXiButton* XiButton_cp;
    TMultiEdit* MultiEdit_kodz;
    TMultiEdit* MultiEdit_barkod2;
    TMultiEdit* MultiEdit_abc;
    TMultiEdit* MultiEdit_abc2;
    TMultiEdit* MultiEdit_lokalizacja;
    QTabWidget* PageControl;
    // Page "Dostawcy, linki".
    TMultiEdit* MultiEdit_dostawca; // the firm's text; its id in the tag, 0 typed by hand
    QLabel* Label_dostawca_bf;
    TXiButton* XiButton_dostawca_clear;
    TXiButton* XiButton_dostawca_copy; // the producer into an empty supplier
    TMultiEdit* MultiEdit_producent;
    QLabel* Label_producent_bf;
    TXiButton* XiButton_producent_clear;
    TMultiEdit* MultiEdit_www;
    TMultiEdit* MultiEdit_plik; // the file resource's name; its id in the tag
    TXiButton* XiButton_plik_clear;
    // Page "Opis / uwagi".
    QPlainTextEdit* AdvMemo_uwagi;
    // Page "Inne".
    TMultiEdit* MultiEdit_exid;
    TMultiEdit* MultiEdit_exid_sap;
    TXiButton* XiButton_arc;
    TXiButton* XiButton_procedury;

protected:
    void prepare() override;
    bool load() override;
    bool valid() override;
    void beforeSave() override;

private:
    void showFirmMarks();
    // The controls' values as one side of the change log.
    void snapshot(bool after);
    double secondPrice() const;

    double m_storedCena2 = 0; // the loaded second price when no control holds it
};
