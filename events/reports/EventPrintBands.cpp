#include "reports/EventPrintBands.h"

#include "FbDataSet.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "reports/ReportFont.h"
#include "reports/uKVXC_FRX.h"
#include "uORVOS_Setup.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL_ean.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace EventPrint {

QVariant RowValue(const fb::DataSet& ds, int row, const QString& field)
{
    const int column = ds.fieldIndex(field);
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
    if (v.typeId() == QMetaType::QDateTime && TDateTime::fromQDateTime(WallClock(v)).isNull()) return {};
    return ValueText(v);
}

QString FieldText(const fb::DataSet& ds, int row, const QString& field, const RowCalc& calc)
{
    if (ds.fieldIndex(field) >= 0 || !calc) return RowText(ds, row, field);
    if (row < 0 || row >= ds.rowCount()) return {};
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
    return ean.EAN13Validator(stored) ? stored : ean.Ean13Create(RowInt(ds, row, u"id"_s));
}

void PutPhraseLabels(TfrxReport& report, const QString& layout)
{
    static const QRegularExpression label(u"\\[([^\\[\\]]*\\^L[^\\[\\]]*)\\]"_s);
    for (const QRegularExpressionMatch& m : label.globalMatch(layout))
        report.SetVariable(m.captured(1), slangf(m.captured(1)));
}

void PutStandardVariables(TfrxReport& report, const QString& title, const QString& header2)
{
    FR_TOOL.SetStdVariable(&report, title, header2, orvo_set ? orvo_set->stopka1 : QString());
}

void PutBarcode(TfrxReport& report, const QString& code, const QString& picture)
{
    TfrxPictureView* p = report.FindPicture(picture);
    if (!p) return;
    p->picture = Ean13Image(code, 2, 50);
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
    return u"<td"_s + attributes + u'>' + ReportValueHtml(text) + u"</td>"_s;
}

QString HeaderRow(const TfrxReport& r, const QStringList& labels, const QList<int>& widths)
{
    QString html = u"<thead><tr>"_s;
    for (qsizetype i = 0; i < labels.size(); ++i) {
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
    const QString text = QTextDocumentFragment::fromHtml(r.Text(label)).toPlainText();
    return int(std::ceil(QFontMetricsF(ReportFont(ReportFontPx, true)).horizontalAdvance(text))) + CellExtra;
}

QString Document(const QString& body)
{
    return u"<html><body style=\"font-size:11px\">"_s + body + u"</body></html>"_s;
}

QString ObjectBand(bool withYear)
{
    return u"<p>[wydział^L267]: [m_wydzial]  [nr. fabryczny^L265]: [m_nrfab]  "
           "[nr. ewidencyjny^L263]: [m_nrewid]  [nr. UDT^L273]: [m_udt]  "_s +
           (withYear ? u"[rok^L23]: [m_rok]  "_s : QString()) + u"[opis^L270]: [m_opis]</p>"_s;
}

const QStringList ObjectFields = {u"m_wydzial"_s, u"m_nrfab"_s,  u"m_opis"_s,
                                  u"m_rok"_s,     u"m_nrewid"_s, u"m_udt"_s};
const QStringList ObjectKeyFields = {u"m_wydzial"_s, u"m_nrewid"_s, u"m_nrfab"_s};

const QString DottedLine = u"......................................................................"_s;

const QString TickBoxCell = u"<td width=\"40\" align=\"center\"><table border=\"1\" cellspacing=\"0\" "
                            "cellpadding=\"0\" style=\"border-style:solid; border-color:#000000\">"
                            "<tr><td width=\"14\" height=\"14\">&nbsp;</td></tr></table></td>"_s;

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
    return ObjectBand(true) + ConfirmationsBand + HandFillBand + PartsHeading + PartsLabels.join(QString());
}

const QString PartsHeading = u"<table width=\"100%\" style=\"page-break-before:always\"><tr>"
                             "<td><b>[Rozchód części^L378]</b></td><td align=\"right\">[@barcode]</td>"
                             "</tr></table>"_s;
const QStringList PartsLabels = {u"[Data^L22]"_s, u"[część^L387]"_s, u"[Ilość^L388]"_s, u"[suma^L498]"_s};

QString PartsPageHtml(const TfrxReport& r, const fb::DataSet& rc)
{
    QString html = r.Text(PartsHeading) + ListTable + HeaderRow(r, PartsLabels);
    double total = 0;
    for (int row = 0; row < rc.rowCount(); ++row) {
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
