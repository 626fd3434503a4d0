#pragma once

#include "registers/uORVOS_RegisterForm.h"

class QPlainTextEdit;

// The register of the TPM comments and remarks (table tpm_pm_cmt), filtered
// by machine, period (the whole current year when it opens), author and the
// "Waźne" and "Red Label" marks; no filter is kept between openings. The
// remark editor adds, edits and deletes for a setup administrator only. A
// comment without kind lists as a general one.
class TTPM_CMT_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    enum FilterItem { ItemObject = 1, ItemPeriod = 2, ItemAuthor = 3, ItemImportant = 4, ItemRedLabel = 5 };

    explicit TTPM_CMT_Form(QWidget* parent = nullptr);
    ~TTPM_CMT_Form() override;

    // The select of the list, before its conditions.
    static QString SelectSql();

    QPlainTextEdit* AdvMemo1;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void ds1_record_update() override;
    void sideGridLink(const QString& anchor) override;

private:
    void addFilters(TKVXC_Filtry& f);
    void fillSideGrid();
};
