#pragma once

#include "FbError.h"
#include "util/DateTimeValue.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Panel;
class TKVXC_DataObject;
class TKVXC_DataViewPhoto;
class TKVXC_DataViewSimple;
class TKVXC_DSA;
class TKVXC_Filtry;
namespace fb {
class DataSet;
class Query;
} // namespace fb

// Counts of the schedule rows on display.
struct TEV_Harmonogram_PP_stat_count {
    int task = 0;     // rows counted
    int pmall = 0;    // kept, never counted
    int pm = 0;       // planned orders
    int pmplan = 0;   // planned orders still planned
    int pmok = 0;     // finished
    int pmrun = 0;    // in progress
    int pmcancel = 0; // cancelled
    double pcp = 0;    // expected hours of the planned orders still planned
    int fp = 0;       // formal-legal activities
    int fpok = 0;     // done
    int fpp = 0;      // not done yet
};

// Runs after a photo of the current event was added or removed.
using TEV_FotoEditEvent = std::function<void(TKVXC_DataViewPhoto* sender)>;

// The companion of the preventive-maintenance schedule, shared by the
// schedule list, the planned-order editor, the serial planning and the year
// chart: the list's filter items, columns and calculated fields, the
// statistics of the rows on display, the year-graph cells, the task list of
// an order (and the temporary one of an order not saved yet), the analysis
// views beside the editor, the event's photos and the clone of an order.
// The views a create operation makes belong to the caller, which passes them
// back to the matching load operation.
class TEV_Harmonogram_PP {
public:
    TEV_Harmonogram_PP() = default;
    TEV_Harmonogram_PP(const TEV_Harmonogram_PP&) = delete;
    TEV_Harmonogram_PP& operator=(const TEV_Harmonogram_PP&) = delete;

    qint64 cp_temp_id = 0; // the task list of an order being created or cloned
    TEV_Harmonogram_PP_stat_count cstat;
    int id_coev = 0; // the task list on display: an order's id or cp_temp_id
    QPointer<TKVXC_DataViewPhoto> Foto1;
    QPointer<TKVXC_DataViewPhoto> Foto2;
    TKVXC_DSA* cp_DSA_ref = nullptr; // the task-list view's
    TKVXC_DSA* vh_DSA_ref = nullptr; // the object's open orders
    TKVXC_DSA* zz_DSA_ref = nullptr; // the orders near a date

    // The schedule list: filter items, columns and calculated fields.
    void FiltrSet(TKVXC_Filtry& fc) const;
    void SetColumn(TKVXC_DataObject& TDO) const;
    // Bound as the list's calculated-field handler; reckons the days to the
    // planned date from now.
    static QVariant calcfields(const fb::DataSet& ds, int physicalRow, const QString& field);
    static QVariant calcfieldsAt(const fb::DataSet& ds, int physicalRow, const QString& field, TDateTime now);

    // Statistics of the rows on display: zeroed, then counted row by row.
    void cstatreset();
    void cStatCount(const fb::DataSet& ds);
    QString cstatashtml() const;

    // Year graph: the cell of object mid for month mc of year rok. Each cell
    // reads in a short transaction of its own on the main database, so the
    // companion holds no connection of its own between refills.
    QString ygraf_get_mc(int rok, int mc, int mid) const;

    // The task list of an order. Loading keeps one category when idd_kat is
    // not 0; with lock the view's row events stay held until the caller
    // enables its slot 1 (a walk over many orders holds them once).
    void view_cp_create(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, Panel* panel_dv);
    void view_cp_getData(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int idd, int idd_kat, bool lock);
    // The status menu of the current task item; "Zakończ wszystkie" finishes
    // the task list on display (id_coev), whatever order id_ev names. A
    // refused write is told with its reason.
    void cp_status_popup(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int id_ev);
    // Every item of task list idd done; a refusal leaves the list as it was
    // and is given back for the caller to tell.
    std::optional<fb::DbError> cp_all_end(int idd) const;
    // Closes planned order id as a list read it (row version `version`)
    // together with its whole task list, in one transaction on q: an order
    // held or changed elsewhere is refused and keeps its tasks as they were.
    static std::optional<fb::DbError> CloseWithTasks(fb::Query& q, int id, qint64 version);
    // Reloads the task list on display and makes item idd current; the menu
    // variant first finishes every item of it.
    void cp_all_end_view(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int idd);
    void cp_all_menuend(TKVXC_DataViewSimple& CPDV, TKVXC_DataObject& CPDO, int idd);

    // The temporary task list (cp_temp_id) of an order not saved yet: the
    // items of task list idp copied into it as planned, all of it removed, or
    // moved to the saved order new_id. A refused write is left out.
    void cp_temp_load(fb::Query& ibq, fb::Query& ibq2, int idp) const;
    void cp_temp_remove(fb::Query& ibq) const;
    void cp_temp_rename(fb::Query& ibq, int new_id) const;

    // Analysis views: an object's open orders, the open orders within a week
    // of a date, an object's production-planned stops still to come.
    void view_har_create(TKVXC_DataViewSimple& HRDV, TKVXC_DataObject& HRDO, Panel* panel_dv);
    void view_har_getData(TKVXC_DataViewSimple& HRDV, TKVXC_DataObject& HRDO, int id_m, TDateTime start_date);
    void view_har_zz_create(TKVXC_DataViewSimple& HRZZDV, TKVXC_DataObject& HRZZDO, Panel* panel_dv);
    void view_har_zz_getData(TKVXC_DataViewSimple& HRZZDV, TKVXC_DataObject& HRZZDO, TDateTime start_date);
    void view_har_pp_create(TKVXC_DataViewSimple& HRppDV, TKVXC_DataObject& HRppDO, Panel* panel_dv);
    void view_har_pp_getData(TKVXC_DataViewSimple& HRppDV, TKVXC_DataObject& HRppDO, int id_m);

    // The two photos of the current row of dsa's list.
    void FotoViewCreate(TKVXC_DSA& DSA, Panel* p1, Panel* p2, TEV_FotoEditEvent ev);
    void FotoViewView();

    // Whether the schedule may be written by the logged-in user: adding,
    // editing, cloning, closing in series and shifting dates all need it.
    static bool MayWrite();
    // Whether the current row of dsa's list may be cloned or shifted; a
    // refusal is told to the user.
    bool CleoneEVValidate(TKVXC_DSA& dsa) const;
    // Clones the current row of dsa's list to new_date with its task list, its
    // code and its "[+SR]" change-log line, all in one transaction, and gives
    // the clone's id; 0 when the user may not write the schedule (told) or the
    // database refused (nothing of the clone written; its reason in *failure
    // when given).
    int CloneEV(TKVXC_DSA& dsa, TDateTime new_date, QString* failure = nullptr) const;
};

extern TEV_Harmonogram_PP HRPP;

// The state of a task item as the task list shows it.
QString TaskStatusText(int status);
