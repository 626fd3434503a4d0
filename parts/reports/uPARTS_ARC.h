#pragma once

#include "lists/uKVXC_DSA.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QSpinBox;
class StringGrid;
class TXiButton;

// How one part went out month by month over a year: per month the issues,
// the quantity, and the quantity of each issue kind (internal, event,
// schedule, stocktaking; project issues count in the first two columns
// only). Quantities are whole numbers; a month without issues shows empty
// cells.
class TPARTS_ARC : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int idc MEMBER idc)
    Q_PROPERTY(QString c_name MEMBER c_name)
public:
    enum Column {
        ColMonth,
        ColCount,
        ColQuantity,
        ColInternal,
        ColEvent,
        ColSchedule,
        ColStocktaking,
        Columns
    };
    static constexpr int Rows = 13; // the header and the twelve months

    // One month's figures; sums of quantities pass 2^31 in a busy store.
    struct TSumy {
        qint64 poz = 0;
        qint64 ile = 0;
        qint64 rw = 0;
        qint64 rhist = 0;
        qint64 rhar = 0;
        qint64 rInw = 0;
    };

    explicit TPARTS_ARC(QWidget* parent = nullptr);
    ~TPARTS_ARC() override;

    // Reads the part's issues of the chosen year into the grid; false (and
    // the reason in the window) when the database refused.
    bool Build();

    int Tag = 0;
    int idc = 0;
    QString c_name;
    bool blok = true; // no rebuild while set
    bool first = true;
    std::array<TSumy, 13> SM{}; // months 1..12

    TKVXC_DSA dsa;
    QLabel* Label_head;
    QSpinBox* SpinEdit_rok;
    StringGrid* sg;
    QLabel* Label_failure;
    TXiButton* XiButton_ok;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeHeader();
};
