#pragma once

#include <QDialog>

// A window that edits one row: the caller sets mode (0 new, 1 edit, 2 clone)
// and idd, shows it and reads idd_out when it closed with tag 10; first holds
// until the first showing. The fields are Qt properties too, so that the
// launchers and the registers set and read them by name.
class RowWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    int Tag = 0;
    int mode = 0;
    int idd = 0;
    int idd_out = 0;
    bool first = true;

protected:
    using QDialog::QDialog;
};
