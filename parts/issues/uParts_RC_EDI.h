#pragma once

#include <QDialog>
#include <memory>

class LoadedRowCheck;
class QLabel;
class TMultiEdit;
class TXiButton;

// Adds one issue of a part (from the parts register: an internal issue with
// its reason) or edits one issue of any kind. An add lowers the part's stock
// by the quantity in the same transaction as the issue's row, so that issues
// booked at once on two workstations both count; an edit leaves the stock
// alone (the window says so) and is refused when the issue was changed or
// deleted meanwhile. A refused write is told and the window stays open with
// what was typed.
class TParts_RC_EDI : public QDialog {
    Q_OBJECT
public:
    explicit TParts_RC_EDI(QWidget* parent = nullptr);
    ~TParts_RC_EDI() override;

    // Set by the opener.
    int idd = 0;    // the issue edited
    int mode = 0;   // 0 add, 1 edit
    int typ = 0;    // the issue kind
    int id_c = 0;   // the part, when adding
    int r_mode = 0; // 0 from the parts register, 1 from the other hosts
    // The result, with Tag 10.
    int idd_out = 0;
    int Tag = 0;

    // The part's stock when the window opened.
    double xile = 0;

    // OK: writes the issue (and, adding, the stock); false after telling the
    // user why it was refused.
    bool Save();

    TMultiEdit* MultiEdit_czesc;
    TMultiEdit* MultiEdit_ile;
    TMultiEdit* MultiEdit_cena;
    TMultiEdit* MultiEdit_data;
    QLabel* Label_powod;
    TMultiEdit* MultiEdit_powod;
    TMultiEdit* MultiEdit_obiekt; // the object's id in the tag
    TXiButton* XiButton_x;
    QLabel* Label_stan;
    QLabel* Label_note;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The first showing: the row or the part read, the fields filled.
    void prepare();
    bool loadIssue();
    void loadPart();
    void showStock();

    bool first = true;
    int tid_m = 0;
    int tid_ev = 0;
    int tido = 0;
    std::unique_ptr<LoadedRowCheck> m_row;
};
