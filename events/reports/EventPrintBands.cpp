/*
 * Builds the HTML pieces that the event printouts have in common. The bands are templates: their
 * bracketed labels and variables stay unfilled until a printout hands them to its report's Text.
 * The parts page alone is filled in here, because its lines come from the rows of rc. One constant
 * is joined from another at start-up, so their order in the file matters.
 */
#include "reports/EventPrintBands.h"

#include "FbDataSet.h"
#include "reports/uKVXC_FRX.h"

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace EventPrint {

QString ObjectBand(bool withYear)
{
    // The band comes back whatever the data holds; the caller decides by ObjectKeyFields whether
    // to print it. With the year it needs the variable m_rok, which the order sheets do not set.
    return u"<p>[wydział^L267]: [m_wydzial]  [nr. fabryczny^L265]: [m_nrfab]  "
           "[nr. ewidencyjny^L263]: [m_nrewid]  [nr. UDT^L273]: [m_udt]  "_s +
           (withYear ? u"[rok^L23]: [m_rok]  "_s : QString()) + u"[opis^L270]: [m_opis]</p>"_s;
}

const QStringList ObjectFields = {u"m_wydzial"_s, u"m_nrfab"_s,  u"m_opis"_s,
                                  u"m_rok"_s,     u"m_nrewid"_s, u"m_udt"_s};
const QStringList ObjectKeyFields = {u"m_wydzial"_s, u"m_nrewid"_s, u"m_nrfab"_s};

// Has to stay above HandFillBand, which copies it while the constants of this file are built in
// order.
const QString DottedLine = u"......................................................................"_s;

const QString ConfirmationsBand =
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
    u"style=\"border-collapse:collapse\">"
    "<tr><td width=\"50%\"><b>[Formuła potwierdzenia^L1487]</b><br>"
    "[Potwierdzono zakończenie^L663]: [vPTW2]  [data^L22]: [pp_time]<br>[potw^L660]: [ppw]<br>"
    "[Formuła potwierdzenia^L656]: [PP_NAME]<br><br>...............................</td>"
    "<td width=\"50%\"><b>[Formuła potwierdzenia^L1488]</b><br>"
    "[Potwierdzono zakończenie^L663]: [vPTW]  [data^L22]: [fp_time]<br>[potw^L660]: [ptw]<br>"
    "[Formuła potwierdzenia^L656]: [FP_NAME]<br><br>...............................</td></tr></table>"_s;

const QString HandFillBand = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"5\">"
                             "<tr><td width=\"35%\">[Data, godzina rozpoczęcia^L914]</td><td>"_s +
                             DottedLine +
                             u"</td></tr>"
                             "<tr><td>[Data, godzina zakończenia^L915]</td><td>"_s +
                             DottedLine +
                             u"</td></tr>"
                             "<tr><td colspan=\"2\">[Uwagi wykonującego zlecenie^L917]</td></tr>"
                             "<tr><td colspan=\"2\">"_s +
                             QString(180, u'.') +
                             u"</td></tr>"
                             "<tr><td colspan=\"2\">"_s +
                             QString(180, u'.') +
                             u"</td></tr>"
                             "<tr><td>[Podpis osoby potwierdzającej^L918]</td><td>"_s +
                             DottedLine + u"</td></tr></table>"_s;

QString SharedBandLabels()
{
    // Takes in the year's label too, so one list serves sheets with and without it. A new shared
    // band needs its labels joined here.
    return ObjectBand(true) + ConfirmationsBand + HandFillBand + PartsHeading + PartsLabels.join(QString());
}

const QString PartsHeading = u"<table width=\"100%\" style=\"page-break-before:always\"><tr>"
                             "<td><b>[Rozchód części^L378]</b></td><td align=\"right\">[@barcode]</td>"
                             "</tr></table>"_s;
// In the order of the cells in PartsPageHtml; the last one also labels the total.
const QStringList PartsLabels = {u"[Data^L22]"_s, u"[część^L387]"_s, u"[Ilość^L388]"_s, u"[suma^L498]"_s};

// Without rows this would still give headers and a zero total, so the caller checks for rows
// first.
QString PartsPageHtml(const TfrxReport& r, const fb::DataSet& rc)
{
    QString html = r.Text(PartsHeading) + ListTable + HeaderRow(r, PartsLabels);
    double total = 0;
    for (int row = 0; row < rc.rowCount(); ++row) {
        // A part at 2.50 taken 4 times gives 10 and one at 3 taken once gives 3, so the total is
        // 13. It adds up the products, not the printed texts.
        const double value = RowFloat(rc, row, u"cena"_s) * RowFloat(rc, row, u"ile"_s);
        total += value;
        html += u"<tr>"_s + Cell(RowText(rc, row, u"data"_s)) + Cell(RowText(rc, row, u"czesc"_s)) +
                Cell(RowText(rc, row, u"ile"_s), u" align=\"right\""_s) +
                Cell(Money(value), u" align=\"right\""_s) + u"</tr>"_s;
    }
    html += u"<tr><td colspan=\"3\" align=\"right\"><b>"_s + r.Text(PartsLabels.last()) + u"</b></td>"_s +
            Cell(Money(total), u" align=\"right\""_s) + u"</tr></table>"_s;
    return html;
}

} // namespace EventPrint
