#pragma once

#include "machines/uTPM_MaszynyDB.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QComboBox;
class QPushButton;
class QWidget;
class StringGrid;
class TTPMtoolRM;
class TTPMtoolSG;

// The counts of filled cards by state for each shift: mode 0 one machine's
// twelve months of the selected year, mode 1 every machine of the listed
// group in the opener's month. "Lista" opens the fill list of a row; Tag 10
// when one of them changed a card.
class TTPM_PM_ROK : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QVariant MD READ mdValue WRITE setMdValue)
    Q_PROPERTY(int mode MEMBER mode)
public:
    explicit TTPM_PM_ROK(QWidget* parent = nullptr);
    ~TTPM_PM_ROK() override;

    QVariant mdValue() const { return QVariant::fromValue(MD); }
    void setMdValue(const QVariant& v) { MD = v.value<TTPM_MaszynyDB_Mdata>(); }

    // The counts cell of machine mid in month mc of year rok: empty when the
    // machine has no filled card then.
    QString CountsText(int mid, int rok, int mc);
    void FillMonths();
    void FillMachines();
    // The "Lista" button of a row.
    void openList(int row);

    int Tag = 0;
    int mode = 0;
    TTPM_MaszynyDB_Mdata MD;
    std::unique_ptr<TTPMtoolSG> sgbox_temp;
    TTPMtoolRM* RMSelect;
    QWidget* Panel_rm;
    QComboBox* combo_rok;
    QComboBox* combo_mc;
    StringGrid* sg1;
    QPushButton* XiButton_ok;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void yearChanged();
    bool m_shown = false;
};
