#pragma once

#include <QString>
#include <functional>
#include <memory>

class TfrxReport;
class TKVX_Exporter;

namespace fb {
class DataSet;
}

// The printouts and exports of the event lists. Each operation gets the rows
// it prints from the calling list: the list's data set ("hist" of the
// history, "HR" of the schedule), the row of it, the issued parts of that
// event ("RC", rows of czesci_r with the fields czesc, data, ile and cena)
// and for an order its task list ("HC", rows of ev_dp with the category's
// name as kategoria). Nothing of a list is kept between calls.
class TEV_PR {
public:
    TEV_PR();
    ~TEV_PR();
    TEV_PR(const TEV_PR&) = delete;
    TEV_PR& operator=(const TEV_PR&) = delete;

    std::unique_ptr<TfrxReport> frxReport_hist_lista;
    std::unique_ptr<TfrxReport> frxReport_hist_lista2;
    std::unique_ptr<TfrxReport> frxReport_hist_mode_0_4;
    std::unique_ptr<TfrxReport> frxReport_zlecenie;
    std::unique_ptr<TfrxReport> frxReport_har_lista;
    std::unique_ptr<TfrxReport> frxReport_har_podsumowanie;
    std::unique_ptr<TfrxReport> frxReport_hr_lm;

    // What is done with a prepared report: the preview window.
    std::function<void(TfrxReport&)> Show;

    // ---- reactive history ----
    // The simple list: one line per listed event.
    void hist_lista(fb::DataSet& hist);
    // The detailed list: each event with its descriptions, times and weight.
    void hist_lista2(fb::DataSet& hist);
    // The sheet of event `row` of hist; its second page lists rc when czesci
    // is set and rc holds rows. False, and nothing printed, for a kind that
    // has no sheet (only failures, operations, defects and modernisations do).
    bool pozycja(const fb::DataSet& hist, int row, const fb::DataSet* rc, bool czesci);
    // The export window over the whole of hist; with opis also the two
    // description texts.
    void export1(fb::DataSet& hist, bool opis);
    // The columns of that export.
    static void export1_fields(TKVX_Exporter& exporter, bool opis);

    // ---- preventive-maintenance schedule ----
    // The work order of order `row` of hr with its task list hc: what is to
    // be done, each task with a box to tick, and the lines the one who does
    // it fills in by hand.
    void print_zlecenie(const fb::DataSet& hr, int row, const fb::DataSet& hc);
    // The work orders of every planned order and formal-legal activity of hr
    // in one report, each from a new page, dated today; tasksOf gives the
    // task list of an order's id. The rows of hr keep their current row. The
    // number of work orders; nothing is shown without any.
    int print_seria(const fb::DataSet& hr, const std::function<const fb::DataSet&(int idEv)>& tasksOf);
    // One line per listed order.
    void har_lista(fb::DataSet& hr);
    // The export window over the whole of hr.
    void har_export(fb::DataSet& hr);
    static void har_export_fields(TKVX_Exporter& exporter);
    // The summary of order `row` of hr after the work: times, costs, both
    // confirmations, its tasks with their states, and with c a second page
    // of its issued parts rc (when it has any).
    void har_podsumowanie(const fb::DataSet& hr, int row, const fb::DataSet& hc, const fb::DataSet* rc,
                          bool c);
    // The objects in service (status 0) that order `row` of hr covers, by
    // symbol: those of index id_i for pmode 1, of department id_w for pmode
    // 2. hrm is opened on them (its database and transaction set by the
    // caller, the transaction active); false, and nothing printed, when the
    // database refused or the order covers neither.
    bool har_lm_wydzial(const fb::DataSet& hr, int row, fb::DataSet& hrm, int pmode, int id_w, int id_i);

    // ---- inspections (uEV_PR_ic.cpp) ----
    std::unique_ptr<TfrxReport> frxReport_zp;
    std::unique_ptr<TfrxReport> frxReport_pp;
    // The order of inspection `row` of ic (the inspection list's rows): what
    // is to be looked at, each object of idx (fields symbol and nazwa) with
    // boxes to tick by hand for its result, and places for the executor and
    // the remarks.
    void ic_zlecenie(const fb::DataSet& ic, int row, const fb::DataSet& idx);
    // The summary of executed inspection `row` of ic: its dates, executor,
    // tasks and formal confirmation, each object's result of idx (symbol,
    // nazwa, state, cmt) and the summary written at execution.
    void ic_podsumowanie(const fb::DataSet& ic, int row, const fb::DataSet& idx);
    // ---- end of inspections ----

    // The issued parts of event idEv into rc (its database and transaction
    // set by the caller, the transaction active) in the fields the sheet
    // reads; false when the database refused.
    static bool OpenIssuedParts(fb::DataSet& rc, int idEv);

private:
    void show(TfrxReport& report);
};

extern std::unique_ptr<TEV_PR> EV_PR;

// Creates EV_PR once at start-up.
void CreateEventPrints();
