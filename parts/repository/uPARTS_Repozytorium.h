#pragma once

#include "registers/uORVOS_RegisterForm.h"

// The parts repository (czesci_repo): the parts users set aside, with who set
// them aside, optionally of one user; a row may be deleted by anyone. Opened
// as a chooser (get_mode, then FormBuild) it hands one row to the issue
// picker through the parts launcher's ret and closes with Tag 10; the row
// itself stays until the picker issues it.
class TPARTS_Repozytorium : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(bool get_mode MEMBER get_mode)
public:
    enum FilterItem { ItemUser = 1 };

    explicit TPARTS_Repozytorium(QWidget* parent = nullptr);
    ~TPARTS_Repozytorium() override;

    Q_INVOKABLE void FormBuild();

    bool get_mode = false;

    // Whether the current user may take a row out.
    static bool MayTakeOut();
    // The current row into the launcher's ret, then closed with Tag 10;
    // nothing without a row or the right.
    void takeOut();

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void dv_action(int nr) override;
};
