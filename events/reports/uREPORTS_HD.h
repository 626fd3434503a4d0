#pragma once

// The KPI engine: the figures of the maintenance events of a scope of objects
// over a period (counts, hours, costs, MTTR, MTBF, preventive orders, the
// Pareto of failure categories), one aggregate statement per period.

#include "util/DateTimeValue.h"

#include <QString>
#include <QVariantHash>
#include <array>
#include <memory>
#include <vector>

class TKVX_VDSSimple;

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

struct tMaszyny_rec {
    int id = 0;
    QString nazwa;
    QString oznaczenie;
};

// The criteria of the reports: scope, period and the base time of MTBF. The
// report host writes them; the engine and every report read them.
class Tr_kryteria {
public:
    bool active = false;
    quint16 rok = 0;
    quint16 mc = 0;
    int podstawa_mtbf_mode = 0; // base time correction: 0 none, 1 a third, 2 two thirds
    TDateTime time_start;
    TDateTime time_stop; // the period's last moment as the reports show it
    QString time_as_str;
    qint64 time_as_sec = 0; // base time of MTBF
    QString time_as_sec_str;
    int target = 0; // 0 object, 1 index, 2 department, 3 production line
    QString target_as_str;
    int select_id = 0;
    QString select_as_str;
    int maszyn = 0;
    std::vector<tMaszyny_rec> maszyny = std::vector<tMaszyny_rec>(1101);
    QString sqlwhere; // restricts EV (alias e) to the scope; names :idd

    // The condition of sqlwhere that restricts the events to a target kind.
    static QString ScopeCondition(int target);
};

extern std::unique_ptr<Tr_kryteria> r_kryteria;

// Keeps the scope of r_kryteria (sqlwhere, select_id) as it is when made and
// puts it back when it goes, on every way out (an error or a stop included):
// the per-object reports narrow the scope to one object at a time.
class KryteriaGuard {
public:
    KryteriaGuard();
    ~KryteriaGuard();
    KryteriaGuard(const KryteriaGuard&) = delete;
    KryteriaGuard& operator=(const KryteriaGuard&) = delete;

    // The scope of the next runs: the one object of id idd.
    void ForObject(int idd);
    // The saved scope back now (the destructor does it again, harmlessly).
    void Restore();

private:
    QString m_sqlwhere;
    int m_select_id = 0;
};

// The result table: per row (period, day, month or object) eleven blocks of
// 26 values with their display texts. Blocks: 0 failures, 1 operations, 2
// warnings (counts), 4 defects, 5 modernisations, 6 failures and defects
// together. Values are kept in double precision, so that large money sums
// keep their cents.
class RRetDat {
public:
    static constexpr int Rows = 1101;
    static constexpr int Blocks = 11;
    static constexpr int Slots = 26;
    using Block = std::array<double, Slots>;
    using Row = std::array<Block, Blocks>;
    using BlockTexts = std::array<QString, Slots>;
    using RowTexts = std::array<BlockTexts, Blocks>;
    // The slots of a block.
    enum Slot {
        Count = 0,
        Closed = 1,
        Open = 2,
        Weight0 = 3, // weights 0 to 3 in slots 3 to 6
        Total = 7,
        Wait = 8,
        Service = 9,
        Suspended = 10,
        Work = 11, // service less suspended time
        Cost = 12,
        PartsCost = 13,
        AllCost = 14,
        Mttr1 = 15,
        Mttr2 = 16,
        Mtbf = 17,
        MtbfCumulative = 18,
    };

    int records = 0; // event rows the last aggregate run matched
    std::vector<Row> z = std::vector<Row>(Rows);
    std::vector<RowTexts> zAsStr = std::vector<RowTexts>(Rows);
    std::vector<std::array<QString, Blocks>> ccAsStr = std::vector<std::array<QString, Blocks>>(Rows);
    qint64 mtbf_podstawa = 0; // base seconds of the next recalc; 0: the criteria's

    // Block 6, net work, MTTR, MTBF and every display text of row nr.
    void recalc(int nr);
    // Row nr zeroed, its texts "." and its count texts empty; the base back to the criteria's.
    void reset(int nr);
};

struct TPMRec {
    int pmp = 0;  // planned
    int pmok = 0; // completed
    double pm_cp = 0;
    double pm_koszt = 0;
    double pm_kosztC = 0;
};

struct TktParetoRec {
    bool use = false;
    QString nazwa;
    int awarii = 0;
    QString alabel;
};

// The engine of one report window: it keeps its result rows between runs.
class TORVO_HD {
public:
    TORVO_HD();
    ~TORVO_HD();
    TORVO_HD(const TORVO_HD&) = delete;
    TORVO_HD& operator=(const TORVO_HD&) = delete;

    RRetDat dOut;
    TPMRec spm;  // preventive orders (kind 7)
    TPMRec sfp;  // formal-legal activities (kind 8)
    int idz = 0; // the row the next aggregate run fills
    TDateTime time_start;
    TDateTime time_stop;                   // the period's last moment; its whole last second belongs to it
    std::array<TktParetoRec, 11> KTPareto; // entries 1 to 10

    // One aggregate run of the period into row idz, then its recalc; without
    // the events of weight 0 when no_w0. False when the database could not
    // be read (the user has been told).
    bool GetAll(bool no_w0);
    // The ten most frequent failure categories of the period.
    bool GetKPareto();
    void rok_mc(quint16 rok, quint16 mc);
    void rok_mc_dz(quint16 rok, quint16 mc, quint16 dz);
    void rok_mc_dz_k();

private:
    QVariantHash periodParams() const;

    QString sql_abc;
    std::unique_ptr<fb::Transaction> m_tra;
    std::unique_ptr<fb::Query> m_q;
};

// The report dataset of the chart reports, one record per row of a result
// table, and the scaling of bars. Each report owns its own, so that one
// report's export never shows another's rows.
class TORVO_HD_TOOLS {
public:
    TORVO_HD_TOOLS();
    ~TORVO_HD_TOOLS();

    std::array<double, 32> ch_dat{};   // bar values, 1..31
    std::array<double, 32> ch_dat_p{}; // their lengths in per cent of the largest
    double ch_dat_max = 0;
    std::unique_ptr<TKVX_VDSSimple> vds;

    void ch_dat_recalc(int step);
    // Row mc of chd's result table into the record being appended or edited.
    void VDS_load(const TORVO_HD& chd, int mc);
    void VDS_reset();
};
