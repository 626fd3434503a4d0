#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>

class Panel;
class QLabel;
class TMultiFiltr;

// The stored counter changes, every object's or one chosen object's: when,
// the new and the previous reading, and who typed it.
class TASSET_Counters_Hist : public QDialog {
    Q_OBJECT
public:
    explicit TASSET_Counters_Hist(QWidget* parent = nullptr);
    ~TASSET_Counters_Hist() override;

    // Reloads the list under the object filter.
    void GetData();

    bool first = true;
    TKVXC_DataObject TDO;
    TKVXC_DataViewSimple DVS;
    TMultiFiltr* MultiFiltr3; // the object
    QLabel* Label_note;
    Panel* Panel_dv;

protected:
    void showEvent(QShowEvent* event) override;
};
