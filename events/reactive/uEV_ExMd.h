#pragma once

#include "registers/RowWindow.h"

#include <memory>

class HtmlComboBox;
class HtmlLabel;
class HtmlRadioGroup;
class Panel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TORVOS_EVVLog;
class TXiButton;

// The editor of the reactive events: failures, operations, defects and
// modernisations. It also turns a request into one of them on the same row
// (za_mode 1 or 2) and lets the user change the kind once per opening. The
// time page is the time editor of the event record.
class TEV_ExMd : public RowWindow {
    Q_OBJECT
    Q_PROPERTY(int ev_mode MEMBER ev_mode)
    Q_PROPERTY(int za_mode MEMBER za_mode)
public:
    explicit TEV_ExMd(QWidget* parent = nullptr);
    ~TEV_ExMd() override;

    Q_INVOKABLE void FormBuild();

    int old_mode = -1; // the kind before a change of kind in this window
    bool is_load = false;
    int ev_mode = 0; // the kind being edited
    int za_mode = 0; // 0 plain, 1 from a failure request, 2 from an operation request
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;
    std::unique_ptr<TORVOS_EVVLog> EVL;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TXiButton* XiButton_ot;
    TMultiEdit* MultiEdit_pracownik;
    TMultiEdit* MultiEdit_udp;
    TMultiEdit* MultiEdit_FZ;
    TMultiEdit* MultiEdit_FZName;
    QLabel* Label_bf;
    TMultiEdit* MultiEdit_bw;
    TMultiEdit* MultiEdit_file;
    TXiButton* XiButton10;
    QWidget* Panel_e1;
    TMultiEdit* MultiEdit_Atyp;
    TXiButton* XiButton_atyp;
    TMultiEdit* MultiEdit_kategoria;
    TMultiEdit* MultiEdit_KA;
    HtmlComboBox* combobox_waga;
    QWidget* Panel_e2;
    TMultiEdit* MultiEdit_typ;
    TXiButton* XiButton_typ;
    QTabWidget* PageControl1;
    HtmlRadioGroup* rg1;
    TMultiEdit* MultiEdit_TA;
    TMultiEdit* MultiEdit_TB;
    TMultiEdit* MultiEdit_TE;
    TMultiEdit* MultiEdit_hsusp;
    TMultiEdit* MultiEdit_koszt;
    TXiButton* XiButton_TA;
    TXiButton* XiButton_TB;
    TXiButton* XiButton_sp;
    TXiButton* XiButton_koszt;
    HtmlLabel* HTMLabel_hh;
    HtmlLabel* HTMLabel_err;
    QLabel* Label23;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    QPlainTextEdit* AdvMemo3;
    QLabel* Label_za1;
    QLabel* Label_za2;
    StringGrid* sg1;
    TXiButton* XiButton_cev;
    TXiButton* XiButton_proc;
    TXiButton* XiButton5;
    TXiButton* XiButton1;
    TXiButton* XiButton4;
    TXiButton* XiButton2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    // The header, the status list, the panels and the weights of ev_mode.
    void buildKind();
    void statusClick();
    void afterObject();
    void changeKind();
    void save(int tag);
};
