#pragma once

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "util/DateTimeValue.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class HtmlLabel;
class QTimer;
class TKXDBGrid;
namespace fb {
class Database;
}

using TDataSetNotifyEvent = std::function<void(fb::DataSet& ds)>;
using TNotifyEvent = std::function<void(QObject* sender)>;
using TStrEvent = std::function<void(const QString& text)>;

// One slot of a dataset array: the dataset with its transaction, a command
// query with its own, and the scroll bookkeeping.
struct TDSARRAYREC {
    bool use = false;
    std::unique_ptr<fb::DataSet> DS; // named "ADS" + slot number
    std::unique_ptr<fb::Query> Q;
    std::unique_ptr<fb::Transaction> T;
    std::unique_ptr<fb::Transaction> TQ;
    int LockId = 0;
    int IDx = 0;
    int OldID = 0;
    int Scroll_Count = 0;
    QString table;
    bool ScrollTimerFlag = false;
    int ScrollTimerSet = 0;
    int ScrollTimerCount = 0;
    TNotifyEvent OnScrollTimer;
    std::vector<fb::DataSet::SortKey> LocalOrder; // the current in-memory sort
    qint64 tick_start = 0;
    qint64 tick_stop = 0;
    int disabled = 0;                         // nested Disable calls still open
    QMetaObject::Connection countWhenFetched; // the count label waiting for the last rows
};

// The datasets of one list window in ten numbered slots (1..10): the list
// itself in slot 1, details, lookups and report sources in the others. A row
// change reaches the window only when the row's ID changed, and a delayed
// action runs once the list has stayed on a row for a few 100 ms ticks.
class TKVXC_DSA : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotCount = 10;

    explicit TKVXC_DSA(QObject* parent = nullptr);
    ~TKVXC_DSA() override;

    std::array<TDSARRAYREC, SlotCount + 1> A{}; // entry 0 is never used
    fb::DataSet* FDS = nullptr;                 // slot 1's dataset
    fb::Database* DB = nullptr;                 // set by the owner before the first CreateDS
    TStrEvent onScrollName;
    std::array<TDataSetNotifyEvent, SlotCount + 1> sa{};

    void CreateDS(quint8 nr, TDataSetNotifyEvent AScroll, TKXDBGrid* xdbgrid, const QString& table);
    // Scroll events off and on; calls nest. scroll_after runs the scroll
    // handling for the current row even when its id did not change.
    void Disable(quint8 nr);
    void Enable(quint8 nr, bool scroll_after);

    QString FBN(quint8 nr, const QString& aName) const;
    int FBNI(quint8 nr, const QString& aName) const;
    QString FBNIasS(quint8 nr, const QString& aName) const;
    bool FBNL(quint8 nr, const QString& aName) const;
    QString FBNDate(quint8 nr, const QString& aName) const;
    TDateTime FBNDateD(quint8 nr, const QString& aName) const;
    QString FBNDateTime(quint8 nr, const QString& aName) const;
    QString FBNFloat(quint8 nr, const QString& aName, const QString& aformat) const;
    double FBNFloatS(quint8 nr, const QString& aName) const;
    int ID(quint8 nr) const;
    int GetID(quint8 nr, const QString& aName) const;

    // The calculated columns of the column model on slot nr get their values
    // from ACalc, by field name.
    void BindCalcEvent(quint8 nr, fb::DataSet::CalcFields ACalc);

    bool LocateId(quint8 nr, int idd);
    bool LocateIdEx(quint8 nr, int idd);
    void LockId(quint8 nr);
    bool LocateLockId(quint8 nr);
    bool IsIdInTable(int nr, int id, const QString& table);
    bool NoRecord(quint8 nr) const;
    bool NoVisibleRecord(quint8 nr) const;
    int RecNo(int nr) const; // from 1; 0 when there is no current row

    // Markers: the 0/1 column afield of the slot's table. False, after telling
    // the user why, when the database refused the change; the list reloaded
    // between _before and _end shows what is stored either way.
    bool MarkerChange_before(quint8 nr, const QString& afield);
    bool MarkerReset_before(quint8 nr, const QString& afield);
    bool MarkerReset(quint8 nr, const QString& afield);
    void MarkerChange_end(quint8 nr);

    // True only when the user confirmed and the database deleted the row; a
    // refusal is told to the user with its reason.
    bool RecordDelete(quint8 nr, const QString& question_field);
    bool RecordDeleteProcedure(quint8 nr, const QString& procedure_name, const QString& question_field,
                               const QString& guestion2);

    // In-memory filter, search and sort over the whole list (rows still to
    // come are read first). A filter with no column to look in hides nothing.
    void ExtFiltr(quint8 nr, const QString& txt, const QStringList& flist);
    bool ExtFind(quint8 nr, bool dir_next, const QString& txt, const QString& aField, quint8 mode);
    void LocalSort(quint8 nr, const TKXDBGrid* Grid);

    void tpomiar_start(quint8 nr);
    // The count of the rows; while rows are still to come, a note that they
    // are, replaced by the count once the last has come.
    void LabelCount(quint8 nr, HtmlLabel* hl);
    static QString RowsComingText();

    void ScrollTimerSet(quint8 nr, TNotifyEvent AScroll, int aDelay);
    void ScrollTimerStop();
    void ScrollEvent(quint8 nr);
    void CloseAll();

    QTimer* Timer1() const { return m_timer; }

private:
    void scrollHandling(quint8 nr);
    void timerTick();

    QTimer* m_timer;
};
