/*
 * Turns dataset rows into printable text and wraps that text in the HTML pieces the printouts are
 * joined from. Readers of a row go through RowValue, so a missing field or row ends as an empty
 * value and not as an error. The report's variables and pictures are filled by the Put functions,
 * while the HTML functions only return strings for the caller to put together, Document coming
 * last around the body.
 */
#include "reports/PrintBands.h"

#include "FbDataSet.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "reports/ReportFont.h"
#include "reports/uKVXC_FRX.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL_ean.h"
#include "util/uKVXL_time.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace PrintBands {

QVariant RowValue(const fb::DataSet& ds, int row, const QString& field)
{
    const int column = ds.fieldIndex(field);
    // The invalid variant becomes 0 in RowInt and RowFloat and an empty text in RowText.
    return column < 0 || row < 0 || row >= ds.rowCount() ? QVariant() : ds.value(row, column);
}

int RowInt(const fb::DataSet& ds, int row, const QString& field)
{
    return RowValue(ds, row, field).toInt();
}

double RowFloat(const fb::DataSet& ds, int row, const QString& field)
{
    return RowValue(ds, row, field).toDouble();
}

QString Money(double value)
{
    return QString::number(value, 'f', 2);
}

QString RowText(const fb::DataSet& ds, int row, const QString& field)
{
    const QVariant v = RowValue(ds, row, field);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return Money(v.toDouble());
    const bool dated = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
    // A date that is set but equals the zero date is caught here, before ValueText would print it
    // as an ordinary date.
    if (dated && TDateTime::fromQDateTime(WallClock(v)).isNull()) return UnsetDateText();
    return ValueText(v);
}

QString FieldText(const fb::DataSet& ds, int row, const QString& field, const RowCalc& calc)
{
    // A field the dataset has wins even when its value is null; calc is asked only about fields it
    // lacks.
    if (ds.fieldIndex(field) >= 0 || !calc) return RowText(ds, row, field);
    if (row < 0 || row >= ds.rowCount()) return {};
    // calc expects the physical row, so the row is checked against the range first and then
    // translated.
    return calc(ds, ds.physicalRow(row), field).toString();
}

void PutRowVariables(TfrxReport& report, const fb::DataSet& ds, int row, const QStringList& fields)
{
    for (const QString& field : fields)
        report.SetVariable(field, RowText(ds, row, field));
}

bool AnyText(const fb::DataSet& ds, int row, const QStringList& fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&](const QString& f) { return !RowText(ds, row, f).trimmed().isEmpty(); });
}

QString BarcodeOf(const fb::DataSet& ds, int row, const QString& field)
{
    TCode_Ean ean;
    const QString stored = RowText(ds, row, field);
    // A row without an id counts as id 0 here, so a code is still asked for.
    return ean.EAN13Validator(stored) ? stored : ean.Ean13Create(RowInt(ds, row, u"id"_s));
}

void PutPhraseLabels(TfrxReport& report, const QString& layout)
{
    // Matches a bracketed text with no brackets inside that holds "^L". For "[Nazwa^L12]" the
    // variable is named "Nazwa^L12", marker included, because that is the name the layout refers
    // to.
    static const QRegularExpression label(u"\\[([^\\[\\]]*\\^L[^\\[\\]]*)\\]"_s);
    for (const QRegularExpressionMatch& m : label.globalMatch(layout))
        report.SetVariable(m.captured(1), slangf(m.captured(1)));
}

void PutBarcode(TfrxReport& report, const QString& code, const QString& picture)
{
    TfrxPictureView* p = report.FindPicture(picture);
    // A layout without this picture is left as it is.
    if (!p) return;
    p->picture = Ean13Image(code, 2, 50);
    // The picture takes the image's own size; a caller that wants another sets it afterwards, as
    // LabelSheetHtml does.
    p->width = p->picture.width();
    p->height = p->picture.height();
}

QString Heading(const QString& text)
{
    return u"<p style=\"font-size:13px; font-weight:bold; margin-top:12px; margin-bottom:4px\">"_s +
           ReportValueHtml(text) + u"</p>"_s;
}

QString FieldLines(const QList<std::pair<QString, QString>>& lines)
{
    QString html = u"<table cellspacing=\"0\" cellpadding=\"2\">"_s;
    for (const auto& [label, value] : lines)
        html += u"<tr><td>"_s + ReportValueHtml(label) + u"</td><td><b>"_s + ReportValueHtml(value) +
                u"</b></td></tr>"_s;
    return html + u"</table>"_s;
}

const QString TitleBand = u"<p style=\"font-size:15px; font-weight:bold; margin-bottom:2px\">[v_header]</p>"
                          "<p style=\"font-size:11px; margin-top:0px; margin-bottom:6px\">[v_header2]</p>"_s;

const QString ListTable = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                          "style=\"border-collapse:collapse; border-color:#808080; border-style:solid\">"_s;

QString Cell(const QString& text, const QString& attributes)
{
    // The attributes follow "<td" directly, so they must begin with a space, as in "
    // align=\"right\"".
    return u"<td"_s + attributes + u'>' + ReportValueHtml(text) + u"</td>"_s;
}

QString HeaderRow(const TfrxReport& r, const QStringList& labels, const QList<int>& widths)
{
    QString html = u"<thead><tr>"_s;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // value() gives 0 past the end of widths, so a list shorter than labels leaves the
        // remaining columns without a width.
        const int width = widths.value(i);
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\""_s +
                (width > 0 ? u" width=\"%1\""_s.arg(width) : QString()) + u'>' + r.Text(labels[i]) +
                u"</th>"_s;
    }
    return html + u"</tr></thead>"_s;
}

int OneLineHeaderWidth(const TfrxReport& r, const QString& label)
{
    // Header labels are bold; the cell of ListTable adds its padding (2) on
    // both sides and its borders, and a pixel spare keeps rounding from
    // breaking the line.
    constexpr int CellExtra = 2 * 2 + 2 + 1;
    // The label is expanded and stripped of its markup first, so that tags and entities are not
    // measured as text.
    const QString text = QTextDocumentFragment::fromHtml(r.Text(label)).toPlainText();
    // The width is rounded up before the extra is added: a text of 52.3 pixels gives 53 + 7 = 60.
    return int(std::ceil(QFontMetricsF(ReportFont(ReportFontPx, true)).horizontalAdvance(text))) + CellExtra;
}

QString Document(const QString& body)
{
    return u"<html><body style=\"font-size:11px\">"_s + body + u"</body></html>"_s;
}

const QString TickBoxCell = u"<td width=\"40\" align=\"center\"><table border=\"1\" cellspacing=\"0\" "
                            "cellpadding=\"0\" style=\"border-style:solid; border-color:#000000\">"
                            "<tr><td width=\"14\" height=\"14\">&nbsp;</td></tr></table></td>"_s;

} // namespace PrintBands
