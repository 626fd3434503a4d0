// The object labels with their EAN-13 symbols and the TPM sheets of an
// object's type.

#include "FbDataSet.h"
#include "FbError.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "forms/RefusedWrite.h"
#include "lists/uKVXC_DSA.h"
#include "look/text/MiniHtml.h"
#include "reports/LabelSheet.h"
#include "reports/PrintBands.h"
#include "reports/uASSET_Form_PR.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "util/uKVXL_ean.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <array>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

// ---- labels ----

using namespace LabelBands;

// The tapes print on A4 in one column.
const std::array<LabelLayout, TASSET_Form_PR::LabelLayouts> kLabels = {{
    {u" 53 x 11 mm"_s, 53, 11, 3, 100, 26, 7, u"symbol2"_s, false, {}, NarrowBand, Column53},
    {u" 53 x 23 mm"_s, 53, 23, 3, 150, 34, 8, u"symbol2"_s, false, {}, StandardBand, Column53},
    {u" 75 x 23 mm"_s, 75, 23, 2, 150, 50, 9, u"symbol2"_s, false, {}, StandardBand, Column75},
    {u" 88 x 36 mm"_s, 88, 36, 2, 200, 30, 10, u"symbol2"_s, false, {}, StandardBand, Column88},
    {u" 89 x 37 mm tape"_s, 89, 37, 1, 180, 50, 10, {}, true, u"opis"_s, TapeBand},
    {u" 58 x 33 mm tape"_s, 58, 33, 1, 180, 50, 9, {}, true, {}, TapeBand},
}};

// ---- TPM sheets ----

const QString kTpmHeader = u"<p style=\"font-size:15px; font-weight:bold\">[v_header]</p>"
                           "<p style=\"font-size:13px\"><b>[nazwa]</b>  [symbol]</p>"_s;
// Passed both to PutPhraseLabels and to TpmHtml, so a phrase label changed here reaches both
// places.
const QString kTpmFooter = u"<p>[Data^L22]: ....................  Podpis: ....................</p>"_s;
// The boxes of each activity's line: one, one per shift, one per weekday.
const std::array<QStringList, 3> kTpmBoxes = {{
    {u"OK"_s},
    {u"I"_s, u"II"_s, u"III"_s},
    {u"Pn"_s, u"Wt"_s, u"Śr"_s, u"Cz"_s, u"Pt"_s, u"So"_s, u"Nd"_s},
}};

// Builds one table with a row for each activity: its phrase, then one empty tick box per entry of
// boxes. The heading comes from the same list, so columns and cells stay in step: the weekday
// sheet has 1 + 7 = 8 in both. The report's variables must be in place beforehand, because the
// header and footer texts go through r.Text here.
QString TpmHtml(const TfrxReport& r, const fb::DataSet& tpm, const QStringList& boxes)
{
    QString html = r.Text(kTpmHeader) + ListTable + HeaderRow(r, QStringList{u"Czynność"_s} + boxes);
    for (int row = 0; row < tpm.rowCount(); ++row) {
        html += u"<tr>"_s + Cell(RowText(tpm, row, u"fraza"_s));
        for (qsizetype i = 0; i < boxes.size(); ++i)
            html += TickBoxCell;
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s + r.Text(kTpmFooter));
}

} // namespace

void TASSET_Form_PR::maszyny_barcode(TKVXC_DSA& maszyny_dsa)
{
    QStringList entries;
    // The layouts' menu texts begin with a space, which parts them from the phrase put in front.
    for (const LabelLayout& l : kLabels)
        entries << slang(399) + l.menu;
    const int chosen = choose(entries);
    if (chosen < 0) return;
    // In the order of kLabels, since one index picks both the report and the layout: choice 4
    // gives frxReport_bar_5 with the 89 x 37 tape. A layout added or moved there needs the same
    // change here.
    const std::array<TfrxReport*, LabelLayouts> reports = {frxReport_Bar_1.get(), frxReport_Bar_2.get(),
                                                           frxReport_Bar_3.get(), frxReport_Bar_4.get(),
                                                           frxReport_bar_5.get(), frxReport_bar_6.get()};
    labels(maszyny_dsa, *reports[size_t(chosen)], kLabels[size_t(chosen)], u"barcode"_s);
}

// Shared by the object and the tool labels, which differ only in the report, the layout and the
// field that holds the code.
void TASSET_Form_PR::labels(TKVXC_DSA& dsa, TfrxReport& r, const LabelLayout& l, const QString& barcodeField)
{
    fb::DataSet& list = *dsa.FDS;
    // The sheet gets a label for every row of the list, so the rows not yet read must be fetched
    // before it is built.
    list.fetchAll();
    const QString document = LabelSheetHtml(r, l, list, barcodeField);
    PutStandardVariables(r, slang(399));
    show(dsa, r, document);
}

// Works on the current row alone and returns silently when there is none. The activities are read
// before the menu appears, so a type without activities gets the note and no choice of sheet.
void TASSET_Form_PR::tpm(TKVXC_DSA& maszyny_dsa)
{
    if (maszyny_dsa.NoVisibleRecord(1)) return;
    const fb::DataSet& m = *maszyny_dsa.FDS;
    const int row = m.recNo();
    // The activities are read for this call alone: the register's slots stay
    // as they are and nothing of them is kept here.
    fb::Transaction tr(maszyny_dsa.DB);
    // Declared after the transaction it uses, so it is destroyed before it on every return path.
    fb::DataSet activities(maszyny_dsa.DB, &tr);
    // Goes from the object to its type, from the type to its activity ids, and from these to the
    // phrases. The "in" yields a dictionary entry once even if the type lists it twice, and
    // upper() keeps case from affecting the order.
    activities.setSelectSql(
        u"select S.fraza, S.id from kp_dict S where S.id in (select T.ids from "
        "maszyna_typ_tpm T where T.idt = (select M.id_t from maszyny M where M.id = :mid)) "
        "order by upper(S.fraza)"_s);
    activities.setParam(u"mid"_s, RowInt(m, row, u"id"_s));
    try {
        tr.start();
        activities.open();
        activities.fetchAll();
    } catch (const fb::DbError& e) {
        forms::ShowRefusedWrite(u"Nie udało się odczytać czynności TPM:"_s, e);
        return;
    }
    if (activities.rowCount() == 0) {
        // The names come from the database and are escaped because the message is markup: a "<" in
        // one would otherwise be read as a tag.
        ShowMessage(MessageKind::Info,
                    u"Dla typu <b>"_s + MiniHtml::Escape(RowText(m, row, u"typ"_s)) +
                        u"</b> do którego należy obiekt <b>"_s +
                        MiniHtml::Escape(RowText(m, row, u"nazwa"_s)) + u" ["_s +
                        MiniHtml::Escape(RowText(m, row, u"symbol"_s)) +
                        u"] </b><br>nie zdefiniowano listy czynności obsługi codziennej TPM"_s);
        return;
    }
    // The entries, the three reports and kTpmBoxes share one order: choice 1 gives frxReport_tpm2
    // with the boxes I, II and III.
    const int chosen = choose({slang(910), slang(911), slang(912)});
    if (chosen < 0) return;
    TfrxReport& r = chosen == 0 ? *frxReport_tpm1 : chosen == 1 ? *frxReport_tpm2 : *frxReport_tpm3;
    // The report objects outlive the call, so what an earlier sheet left is cleared first. The
    // variables are then put before TpmHtml runs, as its texts are filled from them.
    r.ClearVariables();
    PutPhraseLabels(r, kTpmFooter);
    PutStandardVariables(r, u"TPM"_s);
    PutRowVariables(r, m, row, {u"nazwa"_s, u"symbol"_s});
    show(maszyny_dsa, r, TpmHtml(r, activities, kTpmBoxes[size_t(chosen)]));
}
