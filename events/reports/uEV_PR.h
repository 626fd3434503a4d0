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
// it prints from the calling list: the list's data set ("hist"), the row of
// it, and the issued parts of that event ("RC", rows of czesci_r with the
// fields czesc, data, ile and cena). Nothing of a list is kept between calls.
class TEV_PR {
public:
    TEV_PR();
    ~TEV_PR();
    TEV_PR(const TEV_PR&) = delete;
    TEV_PR& operator=(const TEV_PR&) = delete;

    std::unique_ptr<TfrxReport> frxReport_hist_lista;
    std::unique_ptr<TfrxReport> frxReport_hist_lista2;
    std::unique_ptr<TfrxReport> frxReport_hist_mode_0_4;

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
