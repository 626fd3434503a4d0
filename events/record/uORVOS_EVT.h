#pragma once

#include "util/ColorValue.h"

#include <QString>
#include <memory>

namespace fb {
class Query;
}

// The texts, mini-HTML texts and colours of the coded values of an event
// (kind, state, status, weight, request priority, whom to call), the same in
// every window that shows events, and the search for an event by its scanned
// code. A value outside a list gives an empty text.
class TORVOOS_EV_Tools {
public:
    QString ModeAsString(int mode) const;
    // An operation request (mode 3, ex 2) is named apart from a failure request.
    QString ModeAsStringEx(int mode, int ex) const;
    // The background of an event's cell in calendars, the terminal and the tiles.
    TColor modeColor(int mode) const;
    TColor modeColorEx(int mode, int ex) const;
    // The background of a failure's or defect's state in the lists.
    static TColor StanColor(int state);

    // Failures and defects.
    QString StanAsString(int nr) const;
    QString StanAsHTML(int nr) const;
    // Operations and modernisations.
    QString ExMoStanAsString(int nr) const;
    QString ExMoStanAsHTML(int nr) const;
    // Warnings: considered or not.
    QString OsStanAsString(bool ok) const;
    QString OsStanAsHTML(bool ok) const;
    // The state text of a reactive event by its kind: failures and defects,
    // operations and modernisations, warnings (by ok); empty for other kinds.
    QString ReactiveStateStr(int mode, int state, bool ok) const;
    // Status of the planned kinds, with "Anulowane" for 3.
    QString PMStateStr(int nr) const;
    // The same in lists, where a cancelled order has no text.
    QString PPStanAsString(int nr) const;
    QString PPStanAsHTML(int nr) const;

    QString wagaAsStr(int nr) const;
    QString wagaAsFullStr(int nr) const; // "Waga 3 POWAŻNA"
    QString wagaAsHTML(int nr) const;
    QString zaPracownikStr(int nr) const;  // whom the reporter asked for; 0 "Nie podano"
    QString zaPriorytetStr(int nr) const;  // priority of a failure request
    QString zaePriorytetStr(int nr) const; // priority of an operation request

    // Asks for a scanned code and gives the id of the event it names: a
    // planned order or formal-legal activity with `har`, a reactive event
    // (kinds below 7) without; 0 for no answer, an invalid code (no query
    // runs then), no such event or a database error.
    int find_ev_barcode(fb::Query& IBQ, bool har) const;
    // The kind of event idd as stored now, read in a transaction of its own
    // (another workstation may have changed or deleted it since a list showed
    // it); -1 when there is no such event. Throws fb::DbError when the
    // database cannot be read.
    int StoredMode(int idd) const;
};

extern std::unique_ptr<TORVOOS_EV_Tools> evtools;
