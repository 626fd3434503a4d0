#pragma once

#include "util/DateTimeValue.h"

#include <QDialog>
#include <QList>

class HtmlLabel;
class QCheckBox;
class QSpinBox;
class StringGrid;
class TORVO_EV_AR;
class TXiButton;

// One order of the date shift: its new planned date and the one it had.
struct Tthm {
    int id = 0;
    TDateTime date;  // the new planned date
    TDateTime date2; // as loaded
    bool use = false;
    QString name;
    qint64 version = 0; // the row's version as listed: only an unchanged row is moved
};

// The date shift of an object's open planned orders still to come: every
// one of them listed, a number of days added to all or a single date set
// (the later ones moved with it). Closes with tag 10 for the list to write
// the dates that changed, each only while its order is as it was listed.
class TEV_Harmonogram_seria_shd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TEV_Harmonogram_seria_shd(QWidget* parent = nullptr);

    // The object's text from EVR.
    void build();
    // The grid from thm.
    void wpisz();
    // Every order's date moved by `days` whole days.
    void AddDays(int days);
    // Order k (from 0) takes `date`; with "Po zmianie przesuń kolejne daty"
    // checked the later ones move by the same whole days.
    void ChangeEntry(int k, TDateTime date);

    int Tag = 0;
    bool first = true;
    int idx = 0;     // orders loaded
    int d_count = 0; // orders shown
    QList<Tthm> thm;
    const TORVO_EV_AR* EVR = nullptr; // the current order; not owned

    HtmlLabel* HTMLabel1;
    StringGrid* sg1;
    QSpinBox* SpinEdit1;
    TXiButton* XiButton_add;
    QCheckBox* CheckBox2;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void editRow(int r);
};
