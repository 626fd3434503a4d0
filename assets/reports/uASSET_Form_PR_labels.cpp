// The object labels with their EAN-13 symbols and the TPM sheets of an
// object's type.

#include "FbDataSet.h"
#include "FbError.h"
#include "FbTransaction.h"
#include "ReportFooter.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_DSA.h"
#include "look/text/MiniHtml.h"
#include "register/AssetLists.h"
#include "reports/LabelSheet.h"
#include "reports/PrintBands.h"
#include "reports/uASSET_Form_PR.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <array>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

// ---- labels ----

const std::array<LabelLayout, TASSET_Form_PR::LabelLayouts> kLabels = {{
    {u" 53 x 11 mm"_s, 53, 11, 3, 100, 26, 7, u"symbol2"_s, false, QString()},
    {u" 53 x 23 mm"_s, 53, 23, 3, 150, 34, 8, u"symbol2"_s, false, QString()},
    {u" 75 x 23 mm"_s, 75, 23, 2, 150, 50, 9, u"symbol2"_s, false, QString()},
    {u" 88 x 36 mm"_s, 88, 36, 2, 200, 70, 10, u"symbol2"_s, false, QString()},
    {u" 89 x 37 mm tape"_s, 89, 37, 1, 180, 50, 10, QString(), true, u"opis"_s},
    {u" 58 x 33 mm tape"_s, 58, 33, 1, 180, 50, 9, QString(), true, QString()},
}};

int Px(int mm)
{
    return qRound(mm * 96 / 25.4);
}

QString PictureName(int row)
{
    return row == 0 ? u"barcode"_s : u"barcode"_s + QString::number(row + 1);
}

// The row's values go in as they are, outside the report's expansion: only
// the picture is put in by the report.
QString LabelHtml(const TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds, int row,
                  const LabelExtras& extras, const QString& code)
{
    QString text;
    if (extras.text) {
        text = extras.text(ds, row);
    } else {
        text = u"<b>"_s + ReportValueHtml(RowText(ds, row, u"nazwa"_s)) + u"</b><br>"_s +
               ReportValueHtml(RowText(ds, row, u"symbol"_s));
        if (!l.besideSymbol.isEmpty()) text += u"  "_s + ReportValueHtml(RowText(ds, row, l.besideSymbol));
        if (l.id) text = u"ID: "_s + RowText(ds, row, u"id"_s) + u"<br>"_s + text;
        if (!l.below.isEmpty()) text += u"<br>"_s + ReportValueHtml(RowText(ds, row, l.below));
    }
    QString symbol = r.Text(u"[@"_s + PictureName(row) + u']');
    if (extras.digits && !code.isEmpty()) symbol += u"<br>"_s + code;
    return text + u"<br>"_s + symbol;
}

// A sheet's cell: padding, spacing and border around the label's text.
constexpr int kCellChrome = 2 * 2 + 2 + 2 * 1;
const QString kPitch = u"labelpitch"_s;

// Rich text has no fixed cell height: an invisible strut as high as the
// label, floated beside the text, keeps every row of the sheet on the
// label's pitch, whatever (or however little) the labels carry.
void PutPitchStrut(TfrxReport& r, const LabelLayout& l)
{
    TfrxPictureView* p = r.FindPicture(kPitch);
    if (!p) return;
    p->picture = QImage(1, 1, QImage::Format_ARGB32);
    p->picture.fill(Qt::transparent);
    p->width = 1;
    p->height = Px(l.heightMm) - kCellChrome;
    p->floatsRight = true;
}

QString LabelCell(const TfrxReport& r, const LabelLayout& l, const QString& label)
{
    return u"<td width=\"%1\" valign=\"top\" style=\"font-size:%2px\">"_s.arg(Px(l.widthMm)).arg(l.fontPx) +
           r.Text(u"[@"_s + kPitch + u']') + label + u"</td>"_s;
}

} // namespace

QString LabelSheetHtml(TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds,
                       const QString& barcodeField, const LabelExtras& extras)
{
    r.ClearVariables();
    const bool tape = extras.pageWidthMm > 0;
    QString pictures = tape ? QString() : u"[@"_s + kPitch + u']';
    for (int row = 0; row < ds.rowCount(); ++row)
        pictures += u"[@"_s + PictureName(row) + u']';
    r.SetLayout(pictures);
    if (!tape) PutPitchStrut(r, l);
    if (tape) {
        r.PageLayout = QPageLayout(QPageSize(QSizeF(extras.pageWidthMm, extras.pageHeightMm),
                                             QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF());
        r.FooterLeft.clear();
        r.FooterRight.clear();
    } else {
        PutStandardVariables(r, slang(399));
    }
    const QString table =
        u"<table cellspacing=\"2\" cellpadding=\"2\" border=\"1\" style=\"border-style:dotted\">"_s;
    QString html = tape ? QString() : table;
    TCode_Ean ean;
    for (int row = 0; row < ds.rowCount(); ++row) {
        const QString stored = RowText(ds, row, barcodeField);
        const QString code = extras.blankWithoutCode && !ean.EAN13Validator(stored)
                                 ? QString()
                                 : BarcodeOf(ds, row, barcodeField);
        PutBarcode(r, code, PictureName(row));
        if (TfrxPictureView* p = r.FindPicture(PictureName(row))) {
            p->width = code.isEmpty() ? 1 : l.symbolWidth;
            p->height = code.isEmpty() ? 1 : l.symbolHeight;
        }
        if (tape) {
            // One label a page.
            html += (row == 0 ? u"<p style=\"font-size:%1px\">"_s
                              : u"<p style=\"page-break-before:always; font-size:%1px\">"_s)
                        .arg(l.fontPx) +
                    LabelHtml(r, l, ds, row, extras, code) + u"</p>"_s;
            continue;
        }
        if (row % l.columns == 0) html += u"<tr>"_s;
        html += LabelCell(r, l, LabelHtml(r, l, ds, row, extras, code));
        if (row % l.columns == l.columns - 1 || row == ds.rowCount() - 1) html += u"</tr>"_s;
    }
    return Document(tape ? html : html + u"</table>"_s);
}

namespace {

// ---- TPM sheets ----

const QString kTpmHeader = u"<p style=\"font-size:15px; font-weight:bold\">[v_header]</p>"
                           "<p style=\"font-size:13px\"><b>[nazwa]</b>  [symbol]</p>"_s;
const QString kTpmFooter = u"<p>[Data^L22]: ....................  Podpis: ....................</p>"_s;
// The boxes of each activity's line: one, one per shift, one per weekday.
const std::array<QStringList, 3> kTpmBoxes = {{
    {u"OK"_s},
    {u"I"_s, u"II"_s, u"III"_s},
    {u"Pn"_s, u"Wt"_s, u"Śr"_s, u"Cz"_s, u"Pt"_s, u"So"_s, u"Nd"_s},
}};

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
    for (const LabelLayout& l : kLabels)
        entries << slang(399) + l.menu;
    const int chosen = choose(entries);
    if (chosen < 0) return;
    const std::array<TfrxReport*, LabelLayouts> reports = {frxReport_Bar_1.get(), frxReport_Bar_2.get(),
                                                           frxReport_Bar_3.get(), frxReport_Bar_4.get(),
                                                           frxReport_bar_5.get(), frxReport_bar_6.get()};
    labels(maszyny_dsa, *reports[size_t(chosen)], kLabels[size_t(chosen)], u"barcode"_s);
}

void TASSET_Form_PR::labels(TKVXC_DSA& dsa, TfrxReport& r, const LabelLayout& l, const QString& barcodeField)
{
    fb::DataSet& list = *dsa.FDS;
    list.fetchAll();
    show(dsa, r, LabelSheetHtml(r, l, list, barcodeField));
}

void TASSET_Form_PR::tpm(TKVXC_DSA& maszyny_dsa)
{
    if (maszyny_dsa.NoVisibleRecord(1)) return;
    const fb::DataSet& m = *maszyny_dsa.FDS;
    const int row = m.recNo();
    // The activities are read for this call alone: the register's slots stay
    // as they are and nothing of them is kept here.
    fb::Transaction tr(maszyny_dsa.DB);
    fb::DataSet activities(maszyny_dsa.DB, &tr);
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
        asset_lists::ShowRefusedWrite(u"Nie udało się odczytać czynności TPM:"_s, e);
        return;
    }
    if (activities.rowCount() == 0) {
        ShowMessage(MessageKind::Info,
                    u"Dla typu <b>"_s + MiniHtml::Escape(RowText(m, row, u"typ"_s)) +
                        u"</b> do którego należy obiekt <b>"_s +
                        MiniHtml::Escape(RowText(m, row, u"nazwa"_s)) + u" ["_s +
                        MiniHtml::Escape(RowText(m, row, u"symbol"_s)) +
                        u"] </b><br>nie zdefiniowano listy czynności obsługi codziennej TPM"_s);
        return;
    }
    const int chosen = choose({slang(910), slang(911), slang(912)});
    if (chosen < 0) return;
    TfrxReport& r = chosen == 0 ? *frxReport_tpm1 : chosen == 1 ? *frxReport_tpm2 : *frxReport_tpm3;
    r.ClearVariables();
    PutPhraseLabels(r, kTpmFooter);
    PutStandardVariables(r, u"TPM"_s);
    PutRowVariables(r, m, row, {u"nazwa"_s, u"symbol"_s});
    show(maszyny_dsa, r, TpmHtml(r, activities, kTpmBoxes[size_t(chosen)]));
}
