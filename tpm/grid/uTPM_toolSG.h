#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QComboBox;
class StringGrid;

// One slot's cell: fill state, audit mark "A", comment mark "C".
struct TTPMtoolSGRMRec {
    int kid = 0; // reserved
    quint8 status = 0;
    bool ack = false;
    bool cmt = false;
};
// Day d (1..31), shift z (1..3) at d * 4 + z.
using TTPMtoolSGRM = std::array<TTPMtoolSGRMRec, 128>;
// Weeks 1..4 at 0..3, the month at 4: slot zr at zr - 4.
using TTPMtoolSGRMW = std::array<TTPMtoolSGRMRec, 5>;

// A double click on a slot: mode 0 the day grid, 1 the week and month grid;
// cfg 10 with Shift held, else 1; the cell's column and row.
using TSGGEvent = std::function<void(int mode, int cfg, int acol, int arow)>;

// The fill states of one machine's control cards for one month: a day grid
// (shifts x days) and a week and month grid, with counters per shift.
class TTPMtoolSG : public QObject {
public:
    // Counters of a row, in order.
    enum Counter { cFilled = 0, cOK, cNC, cP, cAck, cCmt, cOff };

    TTPMtoolSG();

    void init(StringGrid* sg, StringGrid* sgw);
    void sgm_size(bool big, bool ib, bool z2, bool z3);
    // Reloads the month of m_id and, unless simple_data, paints. False when
    // the database refused the read (the cells are then empty).
    bool GetData();
    void sgm_update();
    void RMReset();
    QString htmllegend() const;
    QString getShiftCount(int zr) const;
    QString getShiftCountZR(int zr) const;

    // One tpm_pm row into its cell; a slot without a cell is left alone.
    void SetSlot(int dz, int zr, int state, int astate, int ccount);
    // The counters from the cells (rows 1..3, row 0 their sum).
    void CountSlots();
    // The mark a cell shows.
    static QString CellMark(const TTPMtoolSGRMRec& r);

    quint16 year = 0, mc = 0;
    int m_id = 0;
    TTPMtoolSGRM RM{};
    TTPMtoolSGRMW RMW{};
    std::array<std::array<int, 7>, 5> count{};
    int day_count = 0;
    bool info_col = false;
    bool big_screen = false;
    bool z2off = false, z3off = false;
    StringGrid* sgm = nullptr;
    StringGrid* sgwm = nullptr;
    TSGGEvent SGGEvent;
    bool simple_data = false;

private:
    void dayDoubleClicked(int col, int row);
    void weekDoubleClicked(int col, int row);
    bool shiftOff(int z) const { return (z == 2 && z2off) || (z == 3 && z3off); }
};

// The year and month selector over two combo boxes.
class TTPMtoolRM : public QObject {
public:
    TTPMtoolRM(QComboBox* cr, QComboBox* cm, bool mc_hide);

    quint16 year = 0, mc = 0;
    std::function<void()> onChange;
    bool mchide = false;
    QComboBox* combo_rok;
    QComboBox* combo_mc;
    int year_base = 0;

private:
    void changed();
};
