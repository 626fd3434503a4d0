#pragma once

#include "registers/HeaderRowEditor.h"
#include "registers/uORVOS_RegisterForm.h"

class QPlainTextEdit;
class QTabWidget;

// The register of work accidents at objects (table wypadki): what happened,
// when and where, the accident file's reference and the groups of effects and
// causes. Filtered by object and by the period of the accident's date; the
// side grid's object link opens the object's quick-info card.
class TSAFETY_AC_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TSAFETY_AC_Form(QWidget* parent = nullptr);
    ~TSAFETY_AC_Form() override;

    QTabWidget* AdvPageControl1; // under the list: the description
    QPlainTextEdit* AdvMemo1;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;
    void ds1_record_update() override;
    void sideGridLink(const QString& anchor) override;

private:
    void addFilters(TKVXC_Filtry& f);
    void fillSideGrid();
};

// The editor of one accident: its name, date and object are required; a new
// one is dated today. The groups of effects and causes are chosen from their
// dictionaries and kept as the entries' texts, so that renaming an entry
// leaves the stored accidents as they were.
class TSAFETY_AC_Form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TSAFETY_AC_Form_Edit(QWidget* parent = nullptr);

    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_data;
    TMultiEdit* MultiEdit_maszyna; // the object's name; its id in the tag
    TMultiEdit* MultiEdit_akta;
    TMultiEdit* MultiEdit_gro;
    TMultiEdit* MultiEdit_grp;
    QPlainTextEdit* AdvMemo1; // on the page under the fields

protected:
    void prepare() override;
    bool load() override;
};
