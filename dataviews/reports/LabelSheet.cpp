#include "reports/LabelSheet.h"

#include "FbDataSet.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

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
