// The printouts and the export of the reactive history.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_export.h"
#include "history/uEV_Historia_PP.h"
#include "record/EventCodes.h"
#include "reports/EventPrintBands.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace EventPrint;
using namespace PrintBands;

namespace {

// The kind, status and weight texts as the history shows them; a list that
// computes them itself is taken at its word.
QString CalcText(const fb::DataSet& ds, int row, const QString& field)
{
    // The calculation callback is handed on with each request, so callers need not know which
    // columns are stored and which are computed.
    return FieldText(ds, row, field, &TEV_Historia_PP::ev_calcfields);
}

// ---- the simple list ----

const QStringList kListLabels = {u"Typ"_s, u"[Czas^L21]"_s, u"[Objekt^L220]"_s, u"[Pracownik^L578]"_s,
                                 u"[Zdarzenie^L530]"_s};

// Builds one table, with a header row from kListLabels and five cells per event. Captions and
// cells are matched by position alone, so a change to one order has to be made in the other. An
// empty history still gives the title and the header row.
QString HistListHtml(const TfrxReport& r, const fb::DataSet& hist)
{
    QString html = r.Text(TitleBand) + ListTable + HeaderRow(r, kListLabels);
    for (int row = 0; row < hist.rowCount(); ++row) {
        html += u"<tr>"_s + Cell(CalcText(hist, row, u"smode"_s)) + Cell(RowText(hist, row, u"timea"_s)) +
                Cell(RowText(hist, row, u"maszyna"_s)) + Cell(RowText(hist, row, u"po"_s)) +
                Cell(RowText(hist, row, u"name"_s)) + u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

// ---- the detailed list ----

// The detail line: each value under its caption, the three durations by what
// they measure (waiting, service, total down time).
struct DetailColumn {
    // The caption as a bracketed phrase, which the report's Text() resolves when the row is built.
    QString label;
    // The column name handed to CalcText for the value under the caption.
    QString field;
};
// The order here sets both the caption row and the value row of the detailed list, and the number
// of entries sets the width of the full-width rows. The heading row takes four columns for the
// kind and the object, so at least five entries are needed to leave room for the name.
const std::vector<DetailColumn> kDetailColumns = {
    {u"[Pracownik^L576]"_s, u"po"_s},
    {u"Status"_s, u"sstatus"_s},
    {u"[czas zgłoszenia^L610 ]"_s, u"timea"_s},
    {u"[czas rozpoczęcia^L611 ]"_s, u"timeb"_s},
    {u"[czas zakończenia^L612 ]"_s, u"timee"_s},
    {u"[czas oczekiwania^L613]"_s, u"hwait"_s},
    {u"[czas pracy^L614]"_s, u"hwork"_s},
    {u"[czas postoju^L617]"_s, u"hdown"_s},
    {u"[waga^L562]"_s, u"swaga"_s},
};
// Used twice, in the table itself and in the labels hist_lista2 registers, so both places have to
// go on sharing this constant.
const QString kDescriptionLabel = u"[opis ^L571]"_s;
const QString kActionsLabel = u"[podjęte działania^L572]"_s;

// Gives each event a table of its own with five rows: heading, description, captions, values and
// actions taken. An empty history gives the title alone.
QString HistList2Html(const TfrxReport& r, const fb::DataSet& hist)
{
    QStringList labels;
    for (const DetailColumn& c : kDetailColumns)
        labels << c.label;
    // The entry count, now 9, is the one source for every colspan below, so a new detail column
    // widens the other rows without further edits.
    const int columns = int(kDetailColumns.size());
    const QString span = u" colspan=\"%1\""_s.arg(columns);
    QString html = r.Text(TitleBand);
    for (int row = 0; row < hist.rowCount(); ++row) {
        html += ListTable;
        // The spans of the heading row have to add up to the column count: with 9 columns the kind
        // takes 2, the id and name 9 - 4 = 5, and the object 2.
        html += u"<tr bgcolor=\"#E0E0E0\">"_s + Cell(CalcText(hist, row, u"smode"_s), u" colspan=\"2\""_s) +
                u"<td colspan=\"%1\"><b>"_s.arg(columns - 4) +
                ReportValueHtml(u"id:"_s + RowText(hist, row, u"id"_s) + u"  "_s +
                                RowText(hist, row, u"name"_s)) +
                u"</b></td>"_s + Cell(RowText(hist, row, u"maszyna"_s), u" colspan=\"2\""_s) + u"</tr>"_s;
        html += u"<tr><td"_s + span + u"><i>"_s + r.Text(kDescriptionLabel) + u"</i><br>"_s +
                ReportValueHtml(RowText(hist, row, u"txt1"_s)) + u"</td></tr>"_s;
        html += u"<tr>"_s;
        // The captions are repeated for every event because each table stands alone.
        for (const QString& l : labels)
            html += u"<td><i>"_s + r.Text(l) + u"</i></td>"_s;
        html += u"</tr><tr>"_s;
        // All columns go through CalcText, not just the computed ones, so the loop needs no
        // special case for sstatus and swaga.
        for (const DetailColumn& c : kDetailColumns)
            html += Cell(CalcText(hist, row, c.field));
        html += u"</tr><tr><td"_s + span + u"><i>"_s + r.Text(kActionsLabel) + u"</i><br>"_s +
                ReportValueHtml(RowText(hist, row, u"txt2"_s)) + u"</td></tr></table><p></p>"_s;
    }
    return Document(html);
}

// Joins without a separator because the brackets already delimit each phrase: the first labels of
// the simple list become "Typ[Czas^L21][Objekt^L220]". The result is input for PutPhraseLabels and
// is never printed.
QString LayoutLabels(const QStringList& labels)
{
    return labels.join(QString());
}

// ---- the event sheet ----

const QString kSheetPage1 =
    u"<p style=\"font-size:15px; font-weight:bold\">[v_header]</p>"
    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">"
    "<tr><td width=\"60%\">"
    "<table cellspacing=\"0\" cellpadding=\"2\">"
    "<tr><td>[Czas zgłoszenia^L610]</td><td><b>[timeA]</b></td></tr>"
    "<tr><td>[Czas rozpoczęcia^L611]</td><td><b>[timeB]</b></td></tr>"
    "<tr><td>[Czas zakończenia^L612]</td><td><b>[timeE]</b></td></tr>"
    "<tr><td>[Pracownik odpowiedzialny^L578]</td><td><b>[PO]</b></td></tr>"
    "<tr><td>[Obiekt^L220]</td><td><b>[maszyna]</b></td></tr>"
    "<tr><td>[Wpisu dokonał^L531]</td><td>[PW]</td></tr>"
    "<tr><td>[par1_n]</td><td>[par1]</td></tr>"
    "<tr><td>[Koszt^L379] ([bez części^L644])</td><td>[koszt]</td></tr>"
    "<tr><td>[par2_n]</td><td>[par2]</td></tr>"
    "<tr><td>[Czas naprawy^L614]</td><td>[hwork]</td></tr>"
    "<tr><td>[Czas postoju^L617]</td><td>[hdown]</td></tr>"
    "<tr><td>[Czas oczekiwania^L613]</td><td>[hwait]</td></tr>"
    "<tr><td>[Czas zawieszenia^L616]</td><td>[hsusp]</td></tr>"
    "<tr><td>[Zewnętrzna firma ^L590]</td><td>[FZ_NAME]</td></tr>"
    "</table></td>"
    "<td width=\"40%\" align=\"right\">[@barcode]<br>ID: [id]<br>[Status^L259]: <b>[sstatus]</b><br>"
    "[Waga^L562]: <b>[swaga]</b></td></tr></table>"_s;

// Kept apart from kSheetPage1 so that pozycja can put the object band between the two, or leave it
// out.
const QString kSheetTexts = u"<p><b>[Szczegółowy opis^L571]</b></p><p>[TXT1]</p>"
                            "<p><b>[Podjęte działania^L572]</b></p><p>[TXT2]</p>"_s;

// The row's fields the sheet prints under their own names.
const QStringList kSheetFields = {
    u"timeA"_s,   u"timeB"_s,     u"timeE"_s,   u"PO"_s,      u"maszyna"_s, u"PW"_s,       u"koszt"_s,
    u"hwork"_s,   u"hdown"_s,     u"hwait"_s,   u"hsusp"_s,   u"FZ_NAME"_s, u"TXT1"_s,     u"TXT2"_s,
    u"id"_s,      u"m_wydzial"_s, u"m_nrfab"_s, u"m_opis"_s,  u"m_rok"_s,   u"m_nrewid"_s, u"m_udt"_s,
    u"pp_time"_s, u"ppw"_s,       u"PP_NAME"_s, u"fp_time"_s, u"ptw"_s,     u"FP_NAME"_s};

// The title and first parameter of a kind's sheet; an empty title for a
// kind that has none.
struct SheetKind {
    // The sheet's heading, then the caption and the value of its first parameter row.
    QString title, par1_n, par1;
};
// Chooses by the numeric mode of the row, not by its smode text. An unlisted mode yields an empty
// title, which pozycja takes as the sign that there is nothing to print.
SheetKind SheetFor(const fb::DataSet& hist, int row)
{
    const QString name = RowText(hist, row, u"name"_s);
    // Still the phrase with its mark; the cases that show it pass it through slangf.
    const QString category = u"Kategoria i typ^L652"_s;
    const QString categoryAndType =
        RowText(hist, row, u"kategorias"_s) + u"  "_s + RowText(hist, row, u"tawarii"_s);
    switch (RowInt(hist, row, u"mode"_s)) {
    case EventKind::Failure:
        // Where slangf gives "Awaria", an event named "Wyciek" is headed "Awaria: Wyciek".
        return {slangf(u"Awaria^L500"_s) + u": "_s + name, slangf(category), categoryAndType};
    case EventKind::Operation:
        // An operation takes its type from teksploatacji alone, where failures and defects combine
        // kategorias and tawarii.
        return {slangf(u"exp^L501"_s) + u": "_s + name, slangf(category),
                RowText(hist, row, u"teksploatacji"_s)};
    case EventKind::Defect:
        return {slangf(u"ust^L504"_s) + u": "_s + name, slangf(category), categoryAndType};
    case EventKind::Modernisation:
        // A modernisation has a title but no category, so its parameter row is printed with both
        // cells empty.
        return {slangf(u"mod^L505"_s) + u": "_s + name, QString(), QString()};
    default:
        return {};
    }
}

} // namespace

// Prepares the report in a fixed order: load the rows, drop the old variables, set the new ones,
// install the script, show. The report object is a member used again by every call, so values of
// the previous printout would remain without ClearVariables.
void TEV_PR::hist_lista(fb::DataSet& hist)
{
    // HistListHtml loops up to rowCount(), so the whole list is fetched before the script can run.
    hist.fetchAll();
    TfrxReport& r = *frxReport_hist_lista;
    r.ClearVariables();
    PutPhraseLabels(r, LayoutLabels(kListLabels));
    PutStandardVariables(r, slangf(u"Historia - lista^L683"_s));
    // The script holds a reference to hist and reads the rows when it runs, so the data set has to
    // live as long as the script may be run.
    r.SetScript([&hist](const TfrxReport& report) { return HistListHtml(report, hist); });
    show(r);
}

void TEV_PR::hist_lista2(fb::DataSet& hist)
{
    hist.fetchAll();
    TfrxReport& r = *frxReport_hist_lista2;
    r.ClearVariables();
    // Every phrase HistList2Html resolves has to be collected here: the two long texts first, then
    // the detail captions.
    QStringList labels{kDescriptionLabel, kActionsLabel};
    for (const DetailColumn& c : kDetailColumns)
        labels << c.label;
    PutPhraseLabels(r, LayoutLabels(labels));
    PutStandardVariables(r, u"Historia - lista szczegółowa"_s);
    r.SetScript([&hist](const TfrxReport& report) { return HistList2Html(report, hist); });
    show(r);
}

// Returns false, with the report untouched, when the row's kind has no sheet, and true once the
// sheet was handed to show(). The parts page needs czesci as well as a non-null rc with at least
// one row.
bool TEV_PR::pozycja(const fb::DataSet& hist, int row, const fb::DataSet* rc, bool czesci)
{
    const SheetKind kind = SheetFor(hist, row);
    // Tested before ClearVariables, so a refused row leaves the variables of the last sheet as
    // they were.
    if (kind.title.isEmpty()) return false;
    TfrxReport& r = *frxReport_hist_mode_0_4;
    r.ClearVariables();
    const QString objectBand = ObjectBand(true);
    // The layout contains every band, even the object band the script may leave out, so the phrase
    // labels are registered for the whole sheet in one go.
    const QString layout = kSheetPage1 + objectBand + kSheetTexts + ConfirmationsBand + PartsHeading;
    r.SetLayout(layout);
    // The captions of the parts table are added to the layout text so that they are registered
    // along with the sheet's own.
    PutPhraseLabels(r, layout + LayoutLabels(PartsLabels));
    PutStandardVariables(r, kind.title);
    PutRowVariables(r, hist, row, kSheetFields);
    // Status and weight are missing from kSheetFields on purpose of their source: they need
    // CalcText, while the listed fields are put by PutRowVariables.
    r.SetVariable(u"sstatus"_s, CalcText(hist, row, u"sstatus"_s));
    r.SetVariable(u"swaga"_s, CalcText(hist, row, u"swaga"_s));
    // The script reads this variable back on each run, so its value at that moment, together with
    // partsPage, decides about the parts page.
    r.SetVariable(u"v_p2v"_s, czesci ? u"Y"_s : u"N"_s);
    // vPTW follows FP and vPTW2 follows PP. Any value other than 1 leaves the text empty.
    r.SetVariable(u"vPTW"_s, RowInt(hist, row, u"FP"_s) == 1 ? slang(1) : QString());
    r.SetVariable(u"vPTW2"_s, RowInt(hist, row, u"PP"_s) == 1 ? slang(1) : QString());
    r.SetVariable(u"par1_n"_s, kind.par1_n);
    r.SetVariable(u"par1"_s, kind.par1);
    // No kind fills a second parameter, but the layout still contains [par2_n] and [par2], so both
    // are set to empty text.
    r.SetVariable(u"par2_n"_s, QString());
    r.SetVariable(u"par2"_s, QString());
    PutBarcode(r, BarcodeOf(hist, row));
    // Decides on the object band once for the whole sheet: it is printed if any of ObjectFields
    // has text in this row.
    const bool objectData = AnyText(hist, row, ObjectFields);
    // The null test has to come before rowCount(), and the script dereferences rc only when this
    // flag is true.
    const bool partsPage = czesci && rc && rc->rowCount() > 0;
    r.SetScript([&, objectBand, objectData, partsPage](const TfrxReport& report) {
        QString html = report.Text(kSheetPage1);
        if (objectData) html += report.Text(objectBand);
        html += report.Text(kSheetTexts + ConfirmationsBand);
        if (partsPage && report.Variable(u"v_p2v"_s) == u"Y"_s) html += PartsPageHtml(report, *rc);
        return Document(html);
    });
    show(r);
    return true;
}

// The order of the calls is the order in which the columns are registered. The two long texts come
// last, so switching opis on leaves the positions of the other columns unchanged.
void TEV_PR::export1_fields(TKVX_Exporter& e, bool opis)
{
    e.AddInt(u"id"_s, u"ID"_s);
    e.AddStr(u"smode"_s, u"typ"_s);
    e.AddStr(u"sstatus"_s, u"status^L259"_s);
    e.AddStr(u"swaga"_s, u"waga^L562"_s);
    e.AddDateTime(u"timeA"_s, u"Czas zgłoszenia^L610"_s);
    e.AddDateTime(u"timeB"_s, u"Czas rozpoczęcia^L611"_s);
    e.AddDateTime(u"timeE"_s, u"Czas zakończenia^L612"_s);
    e.AddStr(u"name"_s, u"zdarzenie^L530"_s);
    e.AddStr(u"maszyna"_s, u"obiekt^L220"_s);
    e.AddStr(u"m_wydzial"_s, u"Wydział^L267"_s);
    e.AddStr(u"po"_s, u"odpowiedzialny^L578"_s);
    e.AddStr(u"kategorias"_s, u"kategoria^L338"_s);
    e.AddStr(u"tawarii"_s, u"typ awarii^L666"_s);
    e.AddStr(u"teksploatacji"_s, u"typ eksploatacji^L667"_s);
    // The four durations are added as numbers and not as text, unlike the status and weight above.
    e.AddFloat(u"hwait"_s, u"czas oczekiwania^L613"_s);
    e.AddFloat(u"hwork"_s, u"czas pracy^L614"_s);
    e.AddFloat(u"hdown"_s, u"czas postoju^L617"_s);
    e.AddFloat(u"hsusp"_s, u"czas zawieszenia^L616"_s);
    e.AddStr(u"kod_kod"_s, u"Kod awarii^L217"_s);
    e.AddStr(u"kod_opis"_s, u"Kod awarii opis^L217"_s);
    e.AddStr(u"ex_dodal"_s, u"Zgłosił"_s);
    e.AddInt(u"id_m"_s, u"IDM"_s);
    if (!opis) return;
    e.AddStr(u"txt1"_s, u"opis^L270"_s);
    e.AddStr(u"txt2"_s, u"podjęte działania^L572"_s);
}

void TEV_PR::export1(fb::DataSet& hist, bool opis)
{
    // Loads the remaining rows before the exporter is given the data set.
    hist.fetchAll();
    TKVX_Exporter e;
    // The exporter gets a pointer to the caller's data set; the exporter itself lives only until
    // this method returns.
    e.DS = &hist;
    e.w_iiKey = u"evhist"_s;
    e.show_time_selector = false;
    // The columns have to be registered before Fire() starts the export.
    export1_fields(e, opis);
    e.Fire();
}
