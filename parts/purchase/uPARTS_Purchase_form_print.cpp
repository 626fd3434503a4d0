// The order document of the purchase orders window: the orderer, payer and
// supplier boxes, the order's lines with its bar code, the items with their
// values and the sum in the order's currency, and the remarks.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "purchase/PurchaseOrders.h"
#include "purchase/uPARTS_Purchase_form.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

// Eight labels for the eight cells ItemsTable writes per row, in the same order. A column added or
// moved here must be added or moved there too, and the colspan of 7 in the sum row adjusted.
const QString kItemLabels =
    u"[Nazwa^L210][Symbol^L262][KOD^L902][Uwagi^L352][Ilość^L388][j.m.^L386][Cena^L389]"
    u"[Wartość^L294]"_s;

QString ItemsTable(const TfrxReport& r, const fb::DataSet& items, const QString& sum)
{
    QStringList labels;
    // The outermost brackets are cut off, the rest is split at each "][", and every piece gets its
    // brackets back: "[A][B]" becomes "A][B", then "A" and "B", then "[A]" and "[B]".
    for (const QString& l : kItemLabels.mid(1, kItemLabels.size() - 2).split(u"]["_s))
        labels << u'[' + l + u']';
    const QString right = u" align=\"right\""_s;
    QString html = ListTable + HeaderRow(r, labels);
    for (int row = 0; row < items.rowCount(); ++row) {
        // The quantity prints with its fraction, but the value counts its whole part, as itemValue
        // does for the sum.
        const double quantity = RowFloat(items, row, u"ile"_s);
        const double price = RowFloat(items, row, u"cena"_s);
        html += u"<tr>"_s + Cell(RowText(items, row, u"nazwa"_s)) + Cell(RowText(items, row, u"symbol"_s)) +
                Cell(RowText(items, row, u"kod"_s)) + Cell(RowText(items, row, u"uwagi"_s)) +
                Cell(myStr->MyFormatFloat(u"# ##0.##"_s, quantity), right) +
                Cell(RowText(items, row, u"jm"_s)) + Cell(purchase::Amount(price), right) +
                Cell(purchase::Amount(double(qint64(quantity)) * price), right) + u"</tr>"_s;
    }
    html += u"<tr><td colspan=\"7\" align=\"right\"><b>"_s + ReportValueHtml(slang(498)) + u"</b></td>"_s +
            Cell(sum, u" align=\"right\" style=\"font-weight:bold\""_s) + u"</tr>"_s;
    return html + u"</table>"_s;
}

} // namespace

// Expects a visible order row and a finished GetItems: ViewPreview checks the first, and
// UpdateDetails or ItemAction sees to the second.
void TPARTS_Purchase_firm::putDocument()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    const fb::DataSet& order = *dsa.FDS;
    const int row = order.recNo();
    TfrxReport& r = *frxReport1;
    PutStandardVariables(r, slang(1058) + u' ' + dsa.FBN(1, u"nr"_s));
    // The headings go into the report before ItemsTable runs, because HeaderRow is handed that
    // report to build them.
    PutPhraseLabels(r, kItemLabels);
    PutRowVariables(
        r, order, row,
        {u"zam"_s, u"zamp"_s, u"dostawca"_s, u"dodal"_s, u"spp"_s, u"waluta"_s, u"uwagid"_s, u"tadd"_s});
    const QString code = BarcodeOf(order, row, u"id_ean"_s);
    r.SetVariable(u"id_ean"_s, code);
    PutBarcode(r, code);
    const QString sum = sumap_str + u' ' + dsa.FBN(1, u"waluta"_s);
    r.SetVariable(u"sumap"_s, sum);
    // A layout without the pozycje block is accepted: the table is then not built.
    if (TfrxRichView* items = r.FindRich(u"pozycje"_s)) items->html = ItemsTable(r, *PView->DSA->FDS, sum);
}
