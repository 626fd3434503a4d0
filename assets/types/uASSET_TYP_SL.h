#pragma once

#include "registers/uORVOS_RegisterForm.h"
#include "types/uASSET_TYP_Edit.h"

class TMultiEdit;

// The dictionary of inspection-task templates, a list with no filter items.
// The user marks templates in column M; OK hands the marked ids to the caller
// in KVX_DBIdList and closes with tag 10. The marks are cleared whenever the
// window opens.
class TASSET_TYP_SL : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TASSET_TYP_SL(QWidget* parent = nullptr);
    ~TASSET_TYP_SL() override;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void deleteRow() override;
    bool choiceWithoutRow() const override;
    void firstActivation() override;
    void done(int r) override;
};

// The editor of a task template. With simple_mode it only collects the name,
// the category (its id in MultiEdit2's tag) and the remarks for its caller,
// who stores them; otherwise it saves the template itself.
class TASSET_TYP_SL_Edit : public FieldRowsEditor {
    Q_OBJECT
    Q_PROPERTY(bool simple_mode MEMBER simple_mode)
public:
    explicit TASSET_TYP_SL_Edit(QWidget* parent = nullptr);

    bool simple_mode = false;
    TMultiEdit* MultiEdit1; // name
    TMultiEdit* MultiEdit2; // category: its text, the dictionary id in the tag
    TMultiEdit* MultiEdit3; // remarks

protected:
    void prepare() override;
    bool load() override;
    bool valid() override;
    int save() override;
};
