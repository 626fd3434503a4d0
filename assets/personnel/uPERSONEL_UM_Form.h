#pragma once

#include "registers/HeaderRowEditor.h"
#include "registers/uORVOS_RegisterForm.h"

class QPlainTextEdit;
class QTabWidget;

// The register of the staff's formal qualifications, authorisations and
// skills (table uprawnienia): whose each is, its group and, for those valid
// for a limited time, until when. Filtered to the expired ones, by group and
// by employee.
class TPERSONEL_UM_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TPERSONEL_UM_Form(QWidget* parent = nullptr);
    ~TPERSONEL_UM_Form() override;

    QTabWidget* AdvPageControl1; // under the list: the description
    QPlainTextEdit* AdvMemo1;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;

private:
    void addFilters(TKVXC_Filtry& f);
};

// The editor of one qualification: its name is required; the employee comes
// from the user picker and the group from its dictionary; a description
// longer than MaxDescription characters is refused by name.
class TPERSONEL_UM_Form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    static constexpr int MaxDescription = 100000;

    explicit TPERSONEL_UM_Form_Edit(QWidget* parent = nullptr);

    TMultiEdit* MultiEdit_name;
    TMultiEdit* MultiEdit_pracownik; // the employee's name; the user's id in the tag
    TMultiEdit* MultiEdit_grupa;     // the group's name; its dictionary id in the tag
    TMultiEdit* MultiEdit_cu;
    TMultiEdit* MultiEdit_data;
    QPlainTextEdit* AdvMemo1; // on the page under the fields

protected:
    void prepare() override;
    bool load() override;
};
