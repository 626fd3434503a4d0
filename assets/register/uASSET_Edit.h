#pragma once

#include "types/uASSET_TYP_Edit.h"

#include <array>

class Panel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

// The object editor: the one window that edits a whole row of maszyny. Mode 0
// adds an object, 1 edits object idd, 2 clones it into a new one. OK saves the
// row with its EAN-13 code and, for a new object or a changed status, the time
// of the status change, all in one unit; the saved id goes to idd_out and the
// window closes with tag 10. A refused save keeps the window open with what
// was typed. Cancel closes with tag 0 and idd_out 0.
class TASSET_Edit : public FieldRowsEditor {
    Q_OBJECT
public:
    // The pages, in the order of the page list.
    enum Page {
        PageBasic,
        PageWarranty,
        PageVehicle,
        PageLine,
        PageAccounts,
        PageIoT,
        PageSafety,
        PageService,
        PageRemarks,
        PageCheckList,
        PageIntegration,
        PageTPM,
        PageCount
    };
    static constexpr int Features = 8;
    static constexpr int Hazards = 8;
    // The clear buttons of the TPM page, by tag: the daily, weekly, monthly and
    // diagnostic cards, then the three files.
    static constexpr int TpmClears = 7;

    explicit TASSET_Edit(QWidget* parent = nullptr);
    ~TASSET_Edit() override;

    int old_status = 0; // the status as loaded

    Panel* Panel_top; // OK, Cancel and the procedures
    TXiButton* XiButton_procedury;
    Panel* Panel_header;
    QLabel* Label10;
    QListWidget* HTMListBox1;
    QTabWidget* PGC;

    // The common strip.
    TMultiEdit* MultiEdit_name;
    TMultiEdit* MultiEdit_ozn;
    TMultiEdit* MultiEdit_sym;
    TMultiEdit* MultiEdit_typ;
    TMultiEdit* MultiEdit_status;
    // Basic.
    TMultiEdit* MultiEdit_opis;
    TMultiEdit* MultiEdit_wydzial;
    TMultiEdit* MultiEdit_lokalizacja;
    TXiButton* XiButton_lokalizacja_clear;
    TMultiEdit* MultiEdit_abc;
    TMultiEdit* MultiEdit_www;
    TMultiEdit* MultiEdit_LM;
    TMultiEdit* MultiEdit_nof;
    TMultiEdit* MultiEdit_noe;
    TMultiEdit* MultiEdit_udt;
    TMultiEdit* MultiEdit_rok;
    TMultiEdit* MultiEdit_producent;
    TMultiEdit* MultiEdit_dostawca;
    QLabel* Label_mp; // "BF": the producer is a firm of the register
    QLabel* Label_md; // the same for the supplier
    TXiButton* XiButton_producent_clear;
    TXiButton* XiButton_dostawca_clear;
    TXiButton* XiButton_copy; // the producer into an empty supplier
    // Warranty and features.
    TMultiEdit* MultiEdit_gw;
    TMultiEdit* MultiEdit_gwdo;
    TMultiEdit* MultiEdit_gwu;
    TMultiEdit* MultiEdit_stant;
    TMultiEdit* MultiEdit_zasilanie;
    TMultiEdit* MultiEdit_wymiary;
    TMultiEdit* MultiEdit_kwh;
    TMultiEdit* MultiEdit_masa;
    std::array<TMultiEdit*, Features> MultiEdit_cechy{}; // MultiEdit10 .. MultiEdit17
    std::array<QLabel*, Features> Label_cechy{};         // Label13 .. Label20
    // Vehicle.
    TMultiEdit* MultiEdit_p;
    TMultiEdit* MultiEdit_pnrs;
    TMultiEdit* MultiEdit_pnrn;
    TMultiEdit* MultiEdit_poc;
    TMultiEdit* MultiEdit_pac;
    TMultiEdit* MultiEdit_pp;
    TMultiEdit* MultiEdit_ppaliwo;
    TMultiEdit* MultiEdit_pl;
    // Production line.
    TMultiEdit* MultiEdit_liniap;
    TXiButton* XiButton_liniap_clear;
    TMultiEdit* MultiEdit_gmlp;
    QLabel* HTMLabel_lp;
    // Accounts.
    TMultiEdit* MultiEdit_k_s;
    TMultiEdit* MultiEdit_kdz;
    TMultiEdit* MultiEdit_k_dtz;
    TMultiEdit* MultiEdit_k_w;
    TMultiEdit* MultiEdit_k_uwagi;
    // IoT.
    TMultiEdit* MultiEdit_iot;
    TMultiEdit* MultiEdit_iothn;
    TMultiEdit* MultiEdit_iotip;
    TMultiEdit* MultiEdit_iotst;
    TMultiEdit* MultiEdit_iotmc;
    TMultiEdit* MultiEdit_iotsn;
    TMultiEdit* MultiEdit_iotsc;
    // Safety, service contacts, remarks, check list.
    QPlainTextEdit* AdvMemo_bzp;
    TMultiEdit* MultiEdit_b_km;
    TMultiEdit* MultiEdit_b_pm;
    QListWidget* clist1; // hazards z1 .. z8
    QPlainTextEdit* AdvMemo_ks;
    QPlainTextEdit* AdvMemo_uwagi;
    QPlainTextEdit* AdvMemo_lista;
    // Integration.
    TMultiEdit* MultiEdit_exid;
    TMultiEdit* MultiEdit_exid_sap;
    // TPM.
    TMultiEdit* MultiEdit_tpm_tpm;
    TMultiEdit* MultiEdit_kkd;
    TMultiEdit* MultiEdit_kkw;
    TMultiEdit* MultiEdit_kkm;
    TMultiEdit* MultiEdit_ppr;
    std::array<TMultiEdit*, 3> MultiEdit_tpmf{};
    std::array<TMultiEdit*, 3> MultiEdit_tpmfc{};
    TMultiEdit* MultiEdit_tpm2off;
    TMultiEdit* MultiEdit_tpm3off;
    std::array<TXiButton*, TpmClears> XiButton_tpm_clear{};

    // The names of the eight features of type id; no such type leaves them.
    void LoadFeatureLabels(int id);
    // The objects of production line id, or "---" for none.
    void LoadLineList(int id);

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;

private:
    QWidget* addPage(int phrase, const QString& caption);
    // A field editor of kind (a TMultiEditTyp) in row `row` of page.
    TMultiEdit* field(QWidget* page, int row, int kind = 0, int width = 0);
    // The button right of me that empties it.
    void buildStrip(QWidget* strip);
    void buildBasic();
    void buildWarranty();
    void buildVehicle();
    void buildLine();
    void buildAccounts();
    void buildIoT();
    void buildSafety();
    void buildLongTexts();
    void buildIntegration();
    void buildTPM();
    void bindAll();
    void showFirmMarks();
    void typeClick();
    void locationClick();
    void copyClick();
    void tpmCardClick(TMultiEdit* me, const char* window);
    // The fields the TPM clear buttons empty, by the buttons' tags.
    std::array<TMultiEdit*, TpmClears> tpmClearedFields() const;
    void tpmClearClick(int tag);
};
