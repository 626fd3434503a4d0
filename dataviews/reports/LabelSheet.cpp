#include "reports/LabelSheet.h"

#include "FbDataSet.h"
#include "reports/PrintBands.h"
#include "reports/ReportFont.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

double PxOf(double mm)
{
    return mm * 96 / 25.4;
}

QString PictureName(int row)
{
    return row == 0 ? u"barcode"_s : u"barcode"_s + QString::number(row + 1);
}

// A sheet's cell: padding, spacing and border around the label's text.
constexpr int kCellChrome = 2 * 2 + 2 + 2 * 1;
// What a line keeps clear of its column's edges: the cell's padding and
// borders, the strut and a margin for the rounding of glyph advances.
constexpr int kLineMargin = 2 * 2 + 2 * 1 + 1 + 8;
// Rows of a sheet stand a band apart: a row k of its page starts at
// round(k x band), whatever fraction of a pixel the band has, through two
// struts a pixel apart.
const QString kPitch = u"labelpitch"_s;
const QString kPitchLonger = u"labelpitch2"_s;

// The device the report lays its pages out on: 96 per inch.
const QImage& MeasuringDevice()
{
    static const QImage device = [] {
        QImage d(1, 1, QImage::Format_RGB32);
        d.setDotsPerMeterX(qRound(96 / 0.0254));
        d.setDotsPerMeterY(qRound(96 / 0.0254));
        return d;
    }();
    return device;
}

double LineHeight(int fontPx, bool bold)
{
    const QFontMetricsF fm(ReportFont(fontPx, bold), &MeasuringDevice());
    return std::ceil(fm.ascent()) + std::ceil(fm.descent());
}

// The lines that fit in height, each on one line cut to width: a long text
// never wraps, so the label keeps its band.
QString FittedLines(const QList<LabelLine>& lines, int fontPx, double width, double height)
{
    QString html;
    double used = 0;
    for (const LabelLine& line : lines) {
        const double h = LineHeight(fontPx, line.bold);
        if (used + h > height) break;
        used += h;
        const QFontMetricsF fm(ReportFont(fontPx, line.bold), &MeasuringDevice());
        const QString tail = line.tail.trimmed().isEmpty() ? QString() : u"   "_s + line.tail.trimmed();
        const QString text = line.text.simplified();
        const double tailWidth = fm.horizontalAdvance(tail);
        // A short tail stays whole; a long one is cut with the text.
        const QString fitted = tailWidth <= width / 2
                                   ? fm.elidedText(text, Qt::ElideRight, width - tailWidth) + tail
                                   : fm.elidedText(text + tail, Qt::ElideRight, width);
        const QString span = u"<span style=\"white-space:pre\">"_s + fitted.toHtmlEscaped() + u"</span>"_s;
        html += (line.bold ? u"<b>"_s + span + u"</b>"_s : span) + u"<br>"_s;
    }
    return html;
}

double ColumnPx(const LabelLayout& l)
{
    return l.columnPx > 0 ? l.columnPx : PxOf(l.widthMm);
}

// What a layout carries without lines of its own: the id, the name, the
// symbol with the field beside it (kept whole when a long symbol is cut) and
// the field below.
QList<LabelLine> LayoutLines(const LabelLayout& l, const fb::DataSet& ds, int row)
{
    QList<LabelLine> lines;
    if (l.id) lines.append({u"ID: "_s + RowText(ds, row, u"id"_s), false, {}});
    lines.append({RowText(ds, row, u"nazwa"_s), true, {}});
    lines.append({RowText(ds, row, u"symbol"_s), false,
                  l.besideSymbol.isEmpty() ? QString() : RowText(ds, row, l.besideSymbol)});
    if (!l.below.isEmpty()) lines.append({RowText(ds, row, l.below), false, {}});
    return lines;
}

// The row's values go in as they are, outside the report's expansion: only
// the picture is put in by the report.
QString LabelHtml(const TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds, int row,
                  const LabelExtras& extras, const QString& code)
{
    const bool tape = extras.pageWidthMm > 0;
    const double width = (tape ? PxOf(extras.pageWidthMm) : ColumnPx(l)) - kLineMargin;
    // The code (on its line, over the font's descent), its digits and the
    // row's rounding take their room first.
    const QFontMetricsF fm(ReportFont(l.fontPx), &MeasuringDevice());
    const double codeHeight =
        l.symbolHeight + std::ceil(fm.descent()) + (extras.digits ? LineHeight(l.fontPx, false) : 0) + 1;
    const double height = (tape ? l.bandPx : l.bandPx - kCellChrome) - codeHeight;
    const QString text =
        FittedLines(extras.lines ? extras.lines(ds, row) : LayoutLines(l, ds, row), l.fontPx, width, height);
    QString symbol = r.Text(u"[@"_s + PictureName(row) + u']');
    if (extras.digits && !code.isEmpty()) symbol += u"<br>"_s + code;
    return text + symbol;
}

// Rich text has no fixed cell height: an invisible strut as high as the
// row, floated beside the text, keeps every row of the sheet on the label's
// pitch, whatever (or however little) the labels carry.
void PutPitchStruts(TfrxReport& r, double pitch)
{
    for (const QString& name : {kPitch, kPitchLonger}) {
        TfrxPictureView* p = r.FindPicture(name);
        if (!p) continue;
        p->picture = QImage(1, 1, QImage::Format_ARGB32);
        p->picture.fill(Qt::transparent);
        p->width = 1;
        p->height = int(std::floor(pitch)) - kCellChrome + (name == kPitchLonger ? 1 : 0);
        p->floatsRight = true;
    }
}

QString LabelCell(const TfrxReport& r, const LabelLayout& l, const QString& strut, const QString& label)
{
    return u"<td width=\"%1\" valign=\"top\" style=\"font-size:%2px\">"_s.arg(qRound(ColumnPx(l)))
               .arg(l.fontPx) +
           r.Text(u"[@"_s + strut + u']') + label + u"</td>"_s;
}

// The strut of the page's row k.
QString StrutOf(int k, double pitch)
{
    const long step = std::lround((k + 1) * pitch) - std::lround(k * pitch);
    return step > long(std::floor(pitch)) ? kPitchLonger : kPitch;
}

} // namespace

QString LabelSheetHtml(TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds,
                       const QString& barcodeField, const LabelExtras& extras)
{
    r.ClearVariables();
    const bool tape = extras.pageWidthMm > 0;
    const double pitch = l.bandPx;
    QString pictures = tape ? QString() : u"[@"_s + kPitch + u"][@"_s + kPitchLonger + u']';
    for (int row = 0; row < ds.rowCount(); ++row)
        pictures += u"[@"_s + PictureName(row) + u']';
    r.SetLayout(pictures);
    if (!tape) PutPitchStruts(r, pitch);
    if (tape) {
        r.PageLayout = QPageLayout(QPageSize(QSizeF(extras.pageWidthMm, extras.pageHeightMm),
                                             QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF());
        r.FooterLeft.clear();
        r.FooterRight.clear();
    }
    // A page of the sheet holds the rows that fit whole above its footer, the
    // next row starts the next page.
    const int rowsPerPage =
        tape ? 0 : std::max(1, int(std::floor(r.ContentSize().height() - TfrxReport::FooterHeight) / pitch));
    const QString table =
        u"<table cellspacing=\"2\" cellpadding=\"2\" border=\"1\" style=\"border-style:dotted%1\">"_s;
    QString html = tape ? QString() : table.arg(QString());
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
        const int sheetRow = row / l.columns;
        const int pageRow = sheetRow % rowsPerPage;
        if (row % l.columns == 0) {
            if (sheetRow > 0 && pageRow == 0)
                html += u"</table>"_s + table.arg(u"; page-break-before:always"_s);
            html += u"<tr>"_s;
        }
        html += LabelCell(r, l, StrutOf(pageRow, pitch), LabelHtml(r, l, ds, row, extras, code));
        if (row % l.columns == l.columns - 1 || row == ds.rowCount() - 1) html += u"</tr>"_s;
    }
    return Document(tape ? html : html + u"</table>"_s);
}
