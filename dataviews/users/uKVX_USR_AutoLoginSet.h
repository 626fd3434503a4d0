#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TXiButton;

// The automatic login of this copy of the program: the switch and the
// password, which is kept only as its hash. An empty box keeps the stored one.
class TKVX_USR_AutoLoginSet : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_USR_AutoLoginSet(QWidget* parent = nullptr);

    int Tag = 0;
    bool autologin_state = false;
    QCheckBox* check;
    QLineEdit* password;
    TXiButton* b_ok;
    TXiButton* b_cancel;

private:
    void save();
};
