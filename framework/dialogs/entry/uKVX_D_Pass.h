#pragma once

#include "dialogs/FramedDialog.h"
#include "dialogs/uKVX_D_Tools.h"

class QLineEdit;

// The password window; in new-password mode the password is typed twice.
class TKVX_D_PASS : public FramedDialog {
    Q_OBJECT
public:
    // Uses dset.asGetPass, dset.big_size and dset.tbody (the prompt, when given).
    explicit TKVX_D_PASS(const TDialogSet& dset, QWidget* parent = nullptr);

    QString pass; // the answer, empty unless confirmed

    void reject() override;

protected:
    void confirm() override;
    void activated(bool first) override;

private:
    TDialogSet dset;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
};
