#pragma once

#include "registers/uORVOS_RegisterForm.h"

#include <QPointer>

class QPlainTextEdit;
class QTabWidget;
class TKVXC_DataViewPhoto;

// The register of the Kaizen proposals (table tpm_kaizen): every proposal
// filtered by the filing period (the current year when it opens), machine,
// author, status and "Tylko ogólne"; under the list the four descriptions,
// the internal note and the before and after photos. Changes need the right
// tpm_kaizen_edit; the list prints and exports for everyone. No filter is
// kept between openings.
class TTPM_KAIZEN_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    enum FilterItem { ItemPeriod = 1, ItemObject = 2, ItemAuthor = 3, ItemStatus = 4, ItemGeneral = 5 };
    enum Page { PageProblem, PageOpinion, PageNote, PagePhotos };
    enum PrintEntry { PrintList, PrintExport };

    explicit TTPM_KAIZEN_Form(QWidget* parent = nullptr);
    ~TTPM_KAIZEN_Form() override;

    // The photos of the current proposal.
    void ShowPhotos();

    QTabWidget* AdvPageControl1;
    QPlainTextEdit* AdvMemo_problem;
    QPlainTextEdit* AdvMemo_propozycja;
    QPlainTextEdit* AdvMemo_opinia;
    QPlainTextEdit* AdvMemo_rozwiazanie;
    QPlainTextEdit* AdvMemo_opisw;
    QPointer<TKVXC_DataViewPhoto> Foto1, Foto2;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;
    void ds1_scroll() override;
    void ds1_record_update() override;

private:
    void addFilters(TKVXC_Filtry& f);
    void buildPages();
    void fillSideGrid();
};
