// The inspection printouts: the order, with boxes to tick each object's
// result by hand, and the summary of an executed inspection with its
// results and formal confirmation.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "inspections/uEV_IC_pp.h"
#include "reports/EventPrintBands.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace EventPrint;
using namespace PrintBands;

namespace {

// One row of a title table. TitleTable turns it into HTML, and Labels takes its label for the
// phrase registration.
struct TitleLine {
    // An empty field asks for a dotted line in place of a value.
    QString label, field;
    // Sets the value in bold; the label stays plain.
    bool bold;
};

// The inspection's fields under their labels; an empty field name leaves a
// dotted line to fill in by hand.
QString TitleTable(const std::vector<TitleLine>& lines)
{
    QString html = u"<table cellspacing=\"0\" cellpadding=\"2\">"_s;
    for (const TitleLine& l : lines) {
        // The field "po" becomes the placeholder "[po]", which the report's Text() later replaces
        // with the variable of that name. The variables therefore have to be set before the table
        // is passed to Text().
        const QString value = l.field.isEmpty() ? DottedLine : u'[' + l.field + u']';
        html += u"<tr><td>"_s + l.label + u"</td><td>"_s + (l.bold ? u"<b>"_s + value + u"</b>"_s : value) +
                u"</td></tr>"_s;
    }
    return html + u"</table>"_s;
}

// Collects the captions alone. The field names stand for variables, which PutInspection and the
// callers set, and are not phrases to translate.
QString Labels(const std::vector<TitleLine>& lines)
{
    QString labels;
    for (const TitleLine& l : lines)
        labels += l.label;
    return labels;
}

// The inspection's fields the layouts print, the status as the list names it.
const QStringList kInspectionFields = {u"name"_s, u"p_index"_s, u"timea"_s,  u"timee"_s,
                                       u"po"_s,   u"TXT1"_s,    u"TXT2"_s,   u"fp_time"_s,
                                       u"ptw"_s,  u"FP_NAME"_s, u"sstatus"_s};

// Copies the inspection's values into report variables named after the fields. Each goes through
// FieldText with TEIC_pp::calcfields, so sstatus can be asked for like a stored column. It has to
// run before OrderHtml or SummaryHtml, which resolve the placeholders.
void PutInspection(TfrxReport& r, const fb::DataSet& ic, int row)
{
    for (const QString& field : kInspectionFields)
        r.SetVariable(field, FieldText(ic, row, field, &TEIC_pp::calcfields));
}

// ---- the order ----

const std::vector<TitleLine> kOrderTitle = {{u"[Inspekcja^L442]"_s, u"name"_s, true},
                                            {u"[Index obiektów^L1208]"_s, u"p_index"_s, true},
                                            {u"[Zaplanowano^L412]"_s, u"timea"_s, true},
                                            {u"[Czynności w ramach inspekcji^L1204]"_s, u"TXT1"_s, false},
                                            {u"[Wykonał^L539]"_s, QString(), false}};
// The list's columns with their share of the width: the object, then a box
// to tick for each result, then room for remarks.
const std::vector<std::pair<QString, int>> kOrderColumns = {{u"[Obiekt^L220]"_s, 12},
                                                            {QString(), 24},
                                                            {u"OK"_s, 8},
                                                            {u"[Wymaga uwagi^L1202]"_s, 16},
                                                            {u"[Wymaga interwencji^L1203]"_s, 22},
                                                            {u"[Uwagi^L352]"_s, 18}};
// Only the heading: OrderHtml adds the dotted lines for the handwritten summary after it.
const QString kOrderFooter = u"<p><b>[Podsumowanie inspekcji^L1210]</b></p>"_s;

// Writes six cells per object: symbol, name, three tick boxes and an empty cell for remarks. They
// have to stay in step with the six entries of kOrderColumns, whose widths add up to 12 + 24 + 8 +
// 16 + 22 + 18 = 100 percent.
QString OrderHtml(const TfrxReport& r, const fb::DataSet& idx)
{
    QString html = r.Text(TitleBand + TitleTable(kOrderTitle)) + ListTable + u"<thead><tr>"_s;
    // Only the digit after the first percent sign is a place marker, so a share of 12 gives
    // width="12%".
    for (const auto& [label, percent] : kOrderColumns)
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\" width=\"%1%\">"_s.arg(percent) + r.Text(label) +
                u"</th>"_s;
    html += u"</tr></thead>"_s;
    for (int row = 0; row < idx.rowCount(); ++row)
        html += u"<tr>"_s + Cell(RowText(idx, row, u"symbol"_s)) + Cell(RowText(idx, row, u"nazwa"_s)) +
                TickBoxCell + TickBoxCell + TickBoxCell + Cell(QString()) + u"</tr>"_s;
    html += u"</table>"_s + r.Text(kOrderFooter);
    // Four lines of 180 dots leave room to write the summary by hand.
    for (int line = 0; line < 4; ++line)
        html += u"<p>"_s + QString(180, u'.') + u"</p>"_s;
    return Document(html);
}

// ---- the summary ----

const std::vector<TitleLine> kSummaryTitle = {{u"[Inspekcja^L442]"_s, u"name"_s, true},
                                              {u"[Index obiektów^L1208]"_s, u"p_index"_s, true},
                                              {u"[Zaplanowano^L412]"_s, u"timea"_s, false},
                                              {u"[Data^L22]"_s, u"timee"_s, true},
                                              {u"[Status^L259]"_s, u"sstatus"_s, false},
                                              {u"[Wykonał^L539]"_s, u"po"_s, false},
                                              {u"[Czynności w ramach inspekcji^L1204]"_s, u"TXT1"_s, false},
                                              {u"[Potwierdzono zakończenie^L663]"_s, u"vPTW"_s, false},
                                              {u"[Data^L22]"_s, u"fp_time"_s, false},
                                              {u"[Potwierdził^L660]"_s, u"ptw"_s, false},
                                              {u"[Formuła potwierdzenia^L656]"_s, u"FP_NAME"_s, false}};
// The second caption is empty because the object fills two columns, its symbol and its name, under
// one heading.
const QStringList kSummaryColumns = {u"[Obiekt^L220]"_s, QString(), u"[Status^L259]"_s, u"[Uwagi^L352]"_s};
// The order leaves this part to be written by hand; here [TXT2] prints the text stored with the
// inspection.
const QString kSummaryFooter = u"<p><b>[Podsumowanie inspekcji^L1210]</b></p><p>[TXT2]</p>"_s;

// Resolves title, header and footer through the report's variables, while the object rows come
// straight from idx. With no objects the table has only its header row.
QString SummaryHtml(const TfrxReport& r, const fb::DataSet& idx)
{
    QString html = r.Text(TitleBand + TitleTable(kSummaryTitle)) + ListTable + HeaderRow(r, kSummaryColumns);
    for (int row = 0; row < idx.rowCount(); ++row) {
        html += u"<tr>"_s;
        // This field order has to match kSummaryColumns.
        for (const QString& field : {u"symbol"_s, u"nazwa"_s, u"state"_s, u"cmt"_s})
            html += Cell(RowText(idx, row, field));
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s + r.Text(kSummaryFooter));
}

} // namespace

// Prints the order for one inspection row and its objects in idx. Nothing here fetches more rows,
// so the caller passes idx with all the objects that are to be printed.
void TEV_PR::ic_zlecenie(const fb::DataSet& ic, int row, const fb::DataSet& idx)
{
    TfrxReport& r = *frxReport_zp;
    r.ClearVariables();
    // Gathers the phrases from title, footer and column captions, the three places where OrderHtml
    // looks them up.
    QString labels = Labels(kOrderTitle) + kOrderFooter;
    for (const auto& column : kOrderColumns)
        labels += column.first;
    PutPhraseLabels(r, labels);
    PutStandardVariables(r, slangf(u"Zlecenie inspekcji^L1214"_s));
    PutInspection(r, ic, row);
    // The page is built here, after the last variable was set. The script just returns a copy of
    // the finished text, so it needs neither data set, and later changes to the variables do not
    // reach it.
    const QString html = OrderHtml(r, idx);
    r.SetScript([html](const TfrxReport&) { return html; });
    show(r);
}

// Follows the same steps as ic_zlecenie with the summary's layout and its own report object.
void TEV_PR::ic_podsumowanie(const fb::DataSet& ic, int row, const fb::DataSet& idx)
{
    TfrxReport& r = *frxReport_pp;
    r.ClearVariables();
    PutPhraseLabels(r, Labels(kSummaryTitle) + kSummaryColumns.join(QString()) + kSummaryFooter);
    PutStandardVariables(r, slangf(u"Podsmowanie inspekcji^L1215"_s));
    PutInspection(r, ic, row);
    // vPTW is not one of kInspectionFields, so it is set separately, and before SummaryHtml
    // resolves [vPTW]. It reads "Tak" when fp is 1 and is empty otherwise.
    r.SetVariable(u"vPTW"_s, RowInt(ic, row, u"fp"_s) == 1 ? u"Tak"_s : QString());
    const QString html = SummaryHtml(r, idx);
    r.SetScript([html](const TfrxReport&) { return html; });
    show(r);
}
