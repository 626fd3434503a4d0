// The printouts of the instrument register: the list of the equipment and the
// card of one instrument with its bar code and tasks.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "meter/uASSET_METER_Form.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "views/uORVOS_EVV.h"

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

// One column of the printed list. The label is a phrase in square brackets that the report
// replaces with its text, and the field is a column or alias of SelectSql.
struct ListColumn {
    QString label, field;
    bool wholeHeading = false; // its column keeps the heading on one line
};
// The order here is the printed order. ListHtml and printList both run through this table, so a
// new column needs an entry here and nothing else, provided SelectSql returns its field.
const std::vector<ListColumn> kListColumns = {
    {u"[Symbol^L262]"_s, u"symbol"_s},
    {u"[Nazwa miernika^L210]"_s, u"nazwa"_s},
    {u"[Zastosowany w urządzeniu^L823]"_s, u"maszyna"_s},
    {u"[Jednostka miary^L802]"_s, u"jmiary"_s},
    {u"[Ostatnia kalibracja^L806]"_s, u"data_ok"_s},
    {u"[Następna kalibracja^L807]"_s, u"data_nk"_s},
    // A short value under a long word: left to the table, the column would
    // take the width of its values and break the word.
    {u"[Dokładność^L803]"_s, u"dokladnosc"_s, true},
    {u"[Okres kalibracji^L805]"_s, u"olegalizacji"_s},
};

// Builds the whole list page as HTML. The phrase labels must be in the report before the call,
// since the title and the headings are resolved through it. An empty list gives the heading row
// alone.
QString ListHtml(const TfrxReport& r, const fb::DataSet& pp)
{
    // Labels and widths run in parallel, and both begin with the row number column. A width of 0
    // leaves the column to the table.
    QStringList labels{u"l.p."_s};
    QList<int> widths{0};
    for (const ListColumn& c : kListColumns) {
        labels << c.label;
        widths << (c.wholeHeading ? OneLineHeaderWidth(r, c.label) : 0);
    }
    QString html = r.Text(TitleBand) + ListTable + HeaderRow(r, labels, widths);
    for (int row = 0; row < pp.rowCount(); ++row) {
        // The printed number counts from 1, so row 0 becomes 1.
        html += u"<tr>"_s + Cell(QString::number(row + 1), u" align=\"right\""_s);
        for (const ListColumn& c : kListColumns)
            html += Cell(RowText(pp, row, c.field));
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

// The bracketed names are placeholders. printCard fills them through PutPhraseLabels,
// PutStandardVariables and PutBarcode, then resolves this same text with r.Text.
const QString kCardTitle =
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td width=\"65%\" valign=\"top\">"
    "<p style=\"font-size:15px; font-weight:bold\">[Karta identyfikacyjna urządzenia pomiarowego ^L824]</p>"
    "<p>[v_header]</p><p>[v_header2]</p></td>"
    "<td width=\"35%\" align=\"right\" valign=\"top\">[@barcode]</td></tr></table>"_s;

QString TaskTable(const fb::DataSet& ph)
{
    QString html = ListTable + u"<thead><tr>"_s;
    for (const QString& label : {slang(22), slang(259), slang(529), slang(815)})
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\">"_s + ReportValueHtml(label) + u"</th>"_s;
    html += u"</tr></thead>"_s;
    // Only the first ten characters of timea are printed, so "2024-05-17 08:30" would become
    // "2024-05-17". An ok of 1 reads as done, and any other value as planned.
    for (int row = 0; row < ph.rowCount(); ++row)
        html += u"<tr>"_s + Cell(RowText(ph, row, u"timea"_s).left(10)) +
                Cell(RowInt(ph, row, u"ok"_s) == 1 ? u"Wykonany"_s : u"Zaplanowany"_s) +
                Cell(RowText(ph, row, u"name"_s)) + Cell(RowText(ph, row, u"uwagiw"_s)) + u"</tr>"_s;
    return html + u"</table>"_s;
}

// Puts the card together from one row of the list and the task data set. The section numbers are
// written into the headings by hand, so a section added in the middle means renumbering those
// after it. Without tasks, section 5 still prints the heading row of its table.
QString CardBody(const fb::DataSet& pp, int row, const fb::DataSet& ph)
{
    const auto value = [&](const char* column) { return RowText(pp, row, QLatin1String(column)); };
    QString html = Heading(u"1. IDENTYFIKACJA"_s);
    html += FieldLines({{slang(210), value("nazwa")},
                        {slang(262), value("symbol")},
                        {slang(265), value("nr_fab")},
                        {slang(263), value("nr_ewid")},
                        {slang(271), value("producent")},
                        {slang(274), value("rok")},
                        {slang(293), value("dzakupu")}});
    html += Heading(u"2. PARAMETRY TECHNICZNE I WARUNKI UŻYTKOWANIA"_s);
    html += FieldLines({{slang(800), value("rodzaj")},
                        {slang(801), value("zakres")},
                        {slang(802), value("jmiary")},
                        {slang(803), value("dokladnosc")},
                        {slang(804), value("warunki_s")},
                        {slangf(u"Miejsce użytkowania^L220"_s), value("maszyna")}});
    html += Heading(u"3. "_s + slang(270)) + u"<p>"_s + ReportValueHtml(value("opis")) + u"</p>"_s;
    html += Heading(u"4. KALIBRACJA, SPRAWDZANIE I KONSERWACJA"_s);
    html += FieldLines({{u"Okres kalibracji / legalizacji"_s, value("olegalizacji")},
                        {slang(806), value("data_ok")},
                        {slang(807), value("data_nk")}});
    html += u"<p><b>"_s + ReportValueHtml(slang(808)) + u"</b></p><p>"_s +
            ReportValueHtml(value("instrukcja")) + u"</p>"_s;
    html += u"<p><b>"_s + ReportValueHtml(slang(810)) + u"</b></p><p>"_s +
            ReportValueHtml(value("instrukcja2")) + u"</p>"_s;
    html += Heading(u"5. "_s + slang(510)) + TaskTable(ph);
    return html;
}

} // namespace

// The list is printed without regard to the current row, while the card needs one. GetTasks runs
// first because printCard takes the tasks from the view's data set and does not load them itself.
void TASSET_METER_Form::Print(Printout which)
{
    if (which == PrintList) {
        printList();
        return;
    }
    if (DV.DSA->NoVisibleRecord(1)) return;
    GetTasks();
    printCard();
}

void TASSET_METER_Form::printList()
{
    TfrxReport& r = *frxReport2;
    // The report object is kept between printouts, so the variables of the previous one are
    // cleared before new ones are set.
    r.ClearVariables();
    QString labels;
    // The labels are joined into one text so that a single call can register every phrase found in
    // it. This must happen before ListHtml, which already resolves them.
    for (const ListColumn& c : kListColumns)
        labels += c.label;
    PutPhraseLabels(r, labels);
    PutStandardVariables(r, slang(816));
    TKVXC_DSA& dsa = *DV.DSA;
    // The printout reads the rows by index; the list waits meanwhile.
    dsa.Disable(1);
    const QString page = ListHtml(r, *dsa.FDS);
    // The script holds its own copy of the finished page and reads no rows. It is removed after
    // the preview, so the report does not keep the page.
    r.SetScript([page](const TfrxReport&) { return page; });
    if (ShowReport) ShowReport(r);
    r.SetScript({});
    // Pairs with the Disable above. Anything added between the two must not return early, or the
    // list would stay disabled.
    dsa.Enable(1, false);
}

// Relies on Print having checked that there is a visible record and having loaded the tasks.
void TASSET_METER_Form::printCard()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const fb::DataSet& pp = *dsa.FDS;
    // The row number is taken before the list is disabled, and everything below reads that row by
    // index and not through the current position.
    const int row = pp.recNo();
    TfrxReport& r = *frxReport3;
    r.ClearVariables();
    r.SetLayout(kCardTitle);
    PutPhraseLabels(r, kCardTitle);
    PutStandardVariables(r, RowText(pp, row, u"nazwa"_s) + u' ' + RowText(pp, row, u"symbol"_s));
    PutBarcode(r, BarcodeOf(pp, row));
    dsa.Disable(1);
    // The title is resolved only now, after the phrases, the name with symbol and the bar code
    // have been set. The body is added as it is, without passing through r.Text.
    const QString page = Document(r.Text(kCardTitle) + CardBody(pp, row, viewEVHAR->GetDataset()));
    r.SetScript([page](const TfrxReport&) { return page; });
    if (ShowReport) ShowReport(r);
    r.SetScript({});
    dsa.Enable(1, false);
}
