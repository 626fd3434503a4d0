#pragma once

#include "database/uKVXL_FIB_rule.h"
#include "util/ColorValue.h"
#include "util/DateTimeValue.h"

#include <QList>
#include <QString>
#include <QVariant>

class StringGrid;
struct TORVO_EVFHRec;
class TKVX_VDSSimple;
class TKVXC_DataObject;
class TKVXC_DataView;
class TKVXC_Filtry;
namespace fb {
class DataSet;
class Query;
} // namespace fb

// The inspections' companion, shared by the inspection list, its editor and
// its execution window and by the information window: the names and colours
// of the per-object results, the readers of an index's objects and of the
// stored results, and the list's columns, calculated fields, filter items and
// statement. It holds no state of its own.
//
// An executed inspection keeps its results in EV.TXT3 as a JSON array, one
// object per object of the index in the order they were shown: "c" the
// object's symbol, "n" its name, "s" the result status (0..3), "o" the
// comment. No object id is stored, so the results stay readable after the
// objects leave the index or are deleted.
class TEIC_pp {
public:
    // An object of an index as the inspection shows it.
    struct Member {
        QString symbol;
        QString nazwa;
    };
    // One element of the stored results.
    struct Result {
        QString symbol;
        QString nazwa;
        int state = 0;
        QString comment;
    };
    // The result statuses: 0 skipped (every object's at the start), 1 OK,
    // 2 needs attention, 3 needs intervention.
    static constexpr int StatusCount = 4;

    // The background of result status nr; white for a status there is not.
    static TColor stcolor(quint8 nr);
    // Its name (phrase 1200 + nr); empty for a status there is not.
    static QString stname(quint8 nr);

    // The list: columns, calculated fields (sZa, sStatus, sAR; the days to
    // the plan reckoned from now, or from the given moment), filter items.
    void SetColumn(TKVXC_DataObject& TDO) const;
    static QVariant calcfields(const fb::DataSet& ds, int physicalRow, const QString& field);
    static QVariant calcfieldsAt(const fb::DataSet& ds, int physicalRow, const QString& field, TDateTime now);
    void FiltrSet(TKVXC_Filtry& fc) const;
    // The list's SELECT up to its WHERE: the inspections with their index,
    // people and file resource.
    static QString ListSelect();
    // The list's statement with its parameters: the one row of the view's
    // one-record mode, otherwise the inspections the filter items let through.
    static void SetListSql(fb::DataSet& ds, const TKVXC_DataView& dv, const TKVXC_Filtry& fc);

    // The objects of index idi by upper-cased symbol, read in a transaction
    // of their own on ibq. A refused read is given back; members then holds
    // nothing.
    static TransactionRule::Result IndexMembers(int idi, fb::Query& ibq, QList<Member>& members);
    // The stored results; a text that is not a JSON array gives none, a
    // missing member an empty text (status 0).
    static QList<Result> Results(const QString& jsa);
    // The results as they are stored: a compact JSON array, "[]" for none.
    static QString ResultsText(const QList<Result>& results);

    // f becomes a planned inspection again, due on timeA: nothing of an
    // execution (summary, results, executor, date) or of its formal
    // confirmation stays.
    static void Replan(TORVO_EVFHRec& f, TDateTime timeA);

    // The objects of index idi into sg: symbol in column 1, name in column 2,
    // one row each. A failed read leaves the grid empty.
    void IndexToSG(int idi, fb::Query& ibq, StringGrid& sg) const;
    // The objects of index idi into the printout dataset, status and comment empty.
    void IndexToVDS(int idi, fb::Query& ibq, TKVX_VDSSimple& vds) const;
    // The object tab of the list: while the inspection is planned (state)
    // the index's current objects, otherwise the stored results jsa with
    // their status names (column 4) and comments (column 5), columns 1 to 4
    // in the status colour; no results at all leave one empty row.
    void InpekcjaToSG(const QString& jsa, StringGrid& sg, fb::Query& ibq, bool state, int p_index) const;
    // The stored results into the printout dataset.
    void inspekcjaToVDS(TKVX_VDSSimple& vds, const QString& jsa) const;
    // The printout dataset's fields (symbol, nazwa, state, cmt), created empty.
    void setVds(TKVX_VDSSimple& vds) const;

private:
    static void prepareGrid(StringGrid& sg, int rows);
};

extern TEIC_pp icpp;
