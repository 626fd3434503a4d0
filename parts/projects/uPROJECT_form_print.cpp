// The printouts of the projects register: the list as filtered and ordered,
// and one project with its history and the parts issued to it.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "issues/uParts_RCV.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "projects/ProjectRows.h"
#include "projects/uPROJECT_form.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

struct Column {
    QString label, field;
};

// The order here is the order of the printed columns, for headings and cells alike. The name
// cstatus is no field to be read: ListHtml catches it and prints the status text instead.
const std::vector<Column> kListColumns = {
    {u"[Grupa^L298]"_s, u"grupa"_s},
    {u"[Projekt^L790]"_s, u"nazwa"_s},
    {u"[Status^L259]"_s, u"cstatus"_s},
    {u"[Planowany początek^L536]."_s, u"czas_pr"_s},
    {u"[Planowane zakończenie^L537]."_s, u"czas_pz"_s},
    {u"[Rozpoczęto^L534]"_s, u"czas_d"_s},
    {u"[Zakończono^L535]"_s, u"czas_z"_s},
    {u"[Odpowiedzialny^L578]"_s, u"po"_s},
    {u"[Zewnętrzny wykonawca^L585]"_s, u"wz_nazwa"_s},
};

QString statusOf(const fb::DataSet& ds, int row)
{
    return KVX->LD->FN(project::StatusList, RowInt(ds, row, u"status"_s));
}

// Walks the rows by index in the order of the data set; with no rows the table has its headings
// only.
QString ListHtml(const TfrxReport& r, const fb::DataSet& ds)
{
    QStringList labels;
    for (const Column& c : kListColumns)
        labels << c.label;
    QString html = r.Text(TitleBand) + ListTable + HeaderRow(r, labels);
    for (int row = 0; row < ds.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const Column& c : kListColumns)
            html += Cell(c.field == u"cstatus" ? statusOf(ds, row) : RowText(ds, row, c.field));
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

QString Amount(double value)
{
    return myStr->MyFormatFloat(u"# ##0.00"_s, value).trimmed();
}

QString HistoryTable(const fb::DataSet& ev)
{
    QString html = ListTable + u"<thead><tr>"_s;
    // The phrases are the headings for date, event and description, in the same order as the cells
    // below.
    for (const int phrase : {22, 530, 270})
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\">"_s + ReportValueHtml(slang(phrase)) + u"</th>"_s;
    html += u"</tr></thead>"_s;
    for (int row = 0; row < ev.rowCount(); ++row)
        html += u"<tr>"_s + Cell(RowText(ev, row, u"czas"_s)) + Cell(RowText(ev, row, u"nazwa"_s)) +
                Cell(RowText(ev, row, u"opis"_s)) + u"</tr>"_s;
    return html + u"</table>"_s;
}

// Each row's cost is price times quantity: 3 pieces at 2.50 add 7.50. The costs are summed as
// computed and formatted only for printing.
QString IssueTable(const fb::DataSet& rc)
{
    QString html = ListTable + u"<thead><tr>"_s;
    for (const int phrase : {22, 329, 388, 379})
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\">"_s + ReportValueHtml(slang(phrase)) + u"</th>"_s;
    html += u"</tr></thead>"_s;
    double sum = 0;
    for (int row = 0; row < rc.rowCount(); ++row) {
        const double quantity = RowFloat(rc, row, u"ile"_s);
        const double cost = RowFloat(rc, row, u"cena"_s) * quantity;
        sum += cost;
        html += u"<tr>"_s + Cell(RowText(rc, row, u"data"_s)) + Cell(RowText(rc, row, u"czesc"_s)) +
                Cell(myStr->MyFormatFloat(u"#0.##"_s, quantity), u" align=\"right\""_s) +
                Cell(Amount(cost), u" align=\"right\""_s) + u"</tr>"_s;
    }
    // The empty cell spans date, part and quantity, which puts the sum under the costs. Another
    // column before the cost needs a wider span. Without issues the row still appears, with a sum
    // of zero.
    html += u"<tr><td colspan=\"3\"></td>"_s +
            Cell(Amount(sum), u" align=\"right\" style=\"font-weight:bold\""_s) + u"</tr>"_s;
    return html + u"</table>"_s;
}

} // namespace

void TPROJECT_form::printList()
{
    TfrxReport& r = *frxReport1;
    // Must come first, or it would remove the labels and standard variables set below.
    r.ClearVariables();
    // The bracketed phrases of all columns are joined into one string, from which the labels are
    // set in a single call.
    QString labels;
    for (const Column& c : kListColumns)
        labels += c.label;
    PutPhraseLabels(r, labels);
    PutStandardVariables(r, slang(441));
    TKVXC_DSA& dsa = *DV.DSA;
    // The printout reads the rows by index; the list waits meanwhile.
    dsa.Disable(1);
    const QString page = ListHtml(r, *dsa.FDS);
    // The script holds its own copy of the finished page and does not go back to the data set.
    r.SetScript([page](const TfrxReport&) { return page; });
    ShowReport(r);
    r.SetScript({});
    // Pairs with Disable(1) above; a return added between the two would leave the list waiting.
    dsa.Enable(1, true);
}

void TPROJECT_form::printProject()
{
    TKVXC_DSA& dsa = *DV.DSA;
    // Without a current project there is nothing to print, and no report or list has been touched
    // yet.
    if (dsa.NoVisibleRecord(1)) return;
    // Both are loaded here because the form otherwise refreshes only the page being shown, so the
    // other one could still belong to another project. The 0 means that no entry is to be located.
    GetHistory(0);
    GetIssues(0);
    const fb::DataSet& p = *dsa.FDS;
    // The details are read by index from the list's current row, so the printout follows the
    // selection.
    const int row = p.recNo();
    TfrxReport& r = *frxReport_pozycja;
    r.ClearVariables();
    PutStandardVariables(r, slang(790) + u' ' + RowText(p, row, u"nazwa"_s));
    const auto value = [&](const char* field) { return RowText(p, row, QLatin1String(field)); };
    QString html = r.Text(TitleBand);
    html += FieldLines({{slang(299), value("kopis")},
                        {slang(298), value("grupa")},
                        {slang(259), statusOf(p, row)},
                        {slang(578), value("po")},
                        {slang(536), value("czas_pr")},
                        {slang(537), value("czas_pz")},
                        {slang(534), value("czas_d")},
                        {slang(535), value("czas_z")},
                        {slang(585), value("wz_nazwa")}});
    // The description is fetched by the project's id and not taken from the list row like the
    // fields above.
    html += Heading(slang(270)) + u"<p>"_s + ReportValueHtml(project::Description(dsa.ID(1))) + u"</p>"_s;
    html += Heading(slang(305)) + HistoryTable(*HView->DSA->FDS);
    html += Heading(slang(378)) + IssueTable(RCV->GetDataSet());
    // By now the row, the history and the issues have all been turned into text, so the list can
    // be disabled without affecting the page.
    const QString page = Document(html);
    dsa.Disable(1);
    r.SetScript([page](const TfrxReport&) { return page; });
    ShowReport(r);
    r.SetScript({});
    dsa.Enable(1, false);
}
