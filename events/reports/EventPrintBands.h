#pragma once

// What the event printouts share beyond the common bands: the object's line,
// the confirmations, what is filled in by hand and the page of issued parts
// that the event sheet and the order summary end with.

#include "reports/PrintBands.h"

namespace EventPrint {

// The object's data line (variables m_wydzial, m_nrfab, m_nrewid, m_udt,
// m_opis, and with the year m_rok). It is left out when the fields that tell
// the object apart are all empty.
QString ObjectBand(bool withYear);
extern const QStringList ObjectFields;    // with the year
extern const QStringList ObjectKeyFields; // department, inventory and serial numbers

// Both confirmations of finished work, each with its place to sign: the
// production one (vPTW2, pp_time, ppw, PP_NAME) and the formal one (vPTW,
// fp_time, ptw, FP_NAME).
extern const QString ConfirmationsBand;
extern const QString DottedLine;
// What the one who did the work fills in by hand: start, end, remarks and
// the confirming signature, each on a dotted line.
extern const QString HandFillBand;
// Every "[text^Lnr]" label of the shared bands.
QString SharedBandLabels();

// The issued-parts page: it starts a new page with the bar code, one line per
// row of rc (fields czesc, data, ile, cena) and the total of cena x ile.
extern const QString PartsHeading;
extern const QStringList PartsLabels;
QString PartsPageHtml(const TfrxReport& r, const fb::DataSet& rc);

} // namespace EventPrint
