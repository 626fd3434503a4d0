// The printouts and the export of the preventive-maintenance schedule: the
// work order (singly or in series), the list, the export, the order's summary
// and the list of objects a group order covers.

#include "FbDataSet.h"
#include "FbError.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_export.h"
#include "record/EventCodes.h"
#include "reports/EventPrintBands.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "tools/ReportFooter.h"

#include <QDate>
#include <QMap>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace EventPrint;
using namespace PrintBands;

namespace {

// The order's texts, the calculated ones (subject, status) as the schedule
// list shows them.
QString OrderText(const fb::DataSet& hr, int row, const QString& field)
{
    // The list's own calcfields goes along, so a calculated text on paper comes from the same code
    // as on the screen.
    return FieldText(hr, row, field, &TEV_Harmonogram_PP::calcfields);
}

// The fields of an order any of its sheets prints, by the names the layouts use.
const QStringList kOrderFields = {u"spodmiot"_s,  u"name"_s,    u"timea"_s,    u"timeb"_s,   u"timee"_s,
                                  u"Po"_s,        u"TXT1"_s,    u"TXT2"_s,     u"fz_name"_s, u"id"_s,
                                  u"hwork"_s,     u"hdown"_s,   u"koszt"_s,    u"fp_time"_s, u"ptw"_s,
                                  u"FP_NAME"_s,   u"pp_time"_s, u"ppw"_s,      u"PP_NAME"_s, u"sstatus"_s,
                                  u"m_wydzial"_s, u"m_nrfab"_s, u"m_nrewid"_s, u"m_udt"_s,   u"m_opis"_s};

// One order as its sheets print it, read off the list at once: a series
// moves on to the next order before the report is laid out.
struct OrderSheet {
    // Keyed by field name, which is also the variable's name in the layouts. A field that a sheet
    // newly prints therefore has to be added to kOrderFields as well.
    QMap<QString, QString> values;
    bool objectData = false;
    QString code;
    std::vector<QStringList> tasks; // category, name, remarks, state
};

// Copies everything as text, so neither hr nor hc is needed once it returns. hc may be null, as
// for the list of objects, which prints no tasks.
OrderSheet ReadOrder(const fb::DataSet& hr, int row, const fb::DataSet* hc)
{
    OrderSheet sheet;
    for (const QString& field : kOrderFields)
        sheet.values.insert(field, OrderText(hr, row, field));
    // The description or the UDT number alone does not bring the object's line; department,
    // inventory number or serial number has to be there.
    sheet.objectData = AnyText(hr, row, ObjectKeyFields);
    sheet.code = BarcodeOf(hr, row);
    // A null hc ends the loop before the first pass. TasksHtml picks the four texts by position,
    // so their order here is fixed: 0 category, 1 name, 2 remarks, 3 state.
    for (int task = 0; hc && task < hc->rowCount(); ++task)
        sheet.tasks.push_back({RowText(*hc, task, u"kategoria"_s), RowText(*hc, task, u"nazwa"_s),
                               RowText(*hc, task, u"uwagi"_s),
                               TaskStatusText(RowInt(*hc, task, u"status"_s))});
    return sheet;
}

// The variables hold one order at a time: the next call overwrites them, so a sheet's text has to
// be resolved before that.
void PutOrder(TfrxReport& r, const OrderSheet& sheet)
{
    for (auto it = sheet.values.begin(); it != sheet.values.end(); ++it)
        r.SetVariable(it.key(), it.value());
}

// The head of an order's sheet: the title, the order's fields under their
// labels, beside them the bar code and the id. A sheet after the first
// starts a new page.
struct TitleLine {
    // The label comes with its brackets and number, the field as a bare name. Only the value is
    // printed bold, not the label.
    QString label, field;
    bool bold;
};
// Gives a template, not finished text: the caller passes it through the report's Text once the
// order's variables are set.
QString TitleBlock(const std::vector<TitleLine>& lines, const QString& picture, bool newPage)
{
    QString html = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\""_s +
                   (newPage ? u" style=\"page-break-before:always\""_s : QString()) +
                   u"><tr><td width=\"65%\" valign=\"top\">"
                   "<p style=\"font-size:15px; font-weight:bold\">[v_header]</p><p>[v_header2]</p>"
                   "<table cellspacing=\"0\" cellpadding=\"2\">"_s;
    for (const TitleLine& l : lines) {
        // The field timea becomes [timea], the variable that PutOrder sets under the same name.
        const QString value = u'[' + l.field + u']';
        html += u"<tr><td>"_s + l.label + u"</td><td>"_s + (l.bold ? u"<b>"_s + value + u"</b>"_s : value) +
                u"</td></tr>"_s;
    }
    return html + u"</table></td><td width=\"35%\" align=\"right\" valign=\"top\">[@"_s + picture +
           u"]<br>ID: [id]</td></tr></table>"_s;
}

// No separator is needed between the labels, since each one has its own brackets.
QString TitleLabels(const std::vector<TitleLine>& lines)
{
    QString labels;
    for (const TitleLine& l : lines)
        labels += l.label;
    return labels;
}

// ---- the work order ----

const std::vector<TitleLine> kOrderTitle = {{u"[Podmiot zlecenia^L493]"_s, u"spodmiot"_s, true},
                                            {u"[Nazwa zlecenia^L210]"_s, u"name"_s, true},
                                            {u"[Termin wykonania^L606]"_s, u"timea"_s, true},
                                            {u"[Osoba odpowiedzialna^L578]"_s, u"Po"_s, false},
                                            {u"[Firma zewnętrzna^L585]"_s, u"fz_name"_s, false}};
const QString kOrderDescription = u"<p><b>[Opis zlecenia^L579]</b></p><p>[TXT1]</p>"_s;
const QString kOrderTasksHeading = u"<p><b>[lista planowanych czynności^L916]</b></p>"_s;
// The first three headers of the task table; TasksHtml adds the fourth, which depends on the
// sheet.
const QStringList kTaskLabels = {u"[kategoria^L338]"_s, u"[Nazwa^L210]"_s, u"[Uwagi^L352]"_s};

// The tasks of a sheet under their headers; with ticks an "OK" box closes
// each line, else the task's state does.
QString TasksHtml(const TfrxReport& r, const OrderSheet& sheet, bool ticks)
{
    // Works on a copy, as the last header differs by sheet. The headers have to stay four, like
    // the cells of each line below.
    QStringList labels = kTaskLabels;
    labels << (ticks ? u"OK"_s : u"[Status^L259]"_s);
    QString html = ListTable + HeaderRow(r, labels);
    // With ticks the stored state in task[3] is left out, because the box is to be ticked on
    // paper. An order without tasks still gets its header row.
    for (const QStringList& task : sheet.tasks)
        html += u"<tr>"_s + Cell(task[0]) + Cell(task[1]) + Cell(task[2]) +
                (ticks ? TickBoxCell : Cell(task[3])) + u"</tr>"_s;
    return html + u"</table>"_s;
}

QString PictureName(size_t sheet)
{
    // Sheets count from 0 but names from 1: sheet 0 has barcode, sheet 1 barcode2, sheet 2
    // barcode3. The first stays without a number because the single-order layouts and the parts
    // page use that plain name.
    return sheet == 0 ? u"barcode"_s : u"barcode"_s + QString::number(sheet + 1);
}

// The variables of r must already hold this very order, since Text puts their values in here.
QString OrderSheetHtml(const TfrxReport& r, const OrderSheet& sheet, size_t index)
{
    // Only sheets after the first ask for a new page, so the report does not open with an empty
    // one.
    QString html = r.Text(TitleBlock(kOrderTitle, PictureName(index), index > 0));
    // Asked for without the year, because kOrderFields does not read m_rok.
    if (sheet.objectData) html += r.Text(ObjectBand(false));
    return html + r.Text(kOrderDescription + kOrderTasksHeading) + TasksHtml(r, sheet, true) +
           r.Text(HandFillBand);
}

QString OrderLabels()
{
    // Has to cover every label that OrderSheetHtml prints. It holds some more, such as the status
    // header, which the table with tick boxes does not show.
    return TitleLabels(kOrderTitle) + kOrderDescription + kOrderTasksHeading + kTaskLabels.join(QString()) +
           u"[Status^L259]"_s + SharedBandLabels();
}

// ---- the list ----

struct ListColumn {
    QString label, field;
};
// One entry per column, used for both the headers and the cells, so a column is added or moved
// here alone. The mode column has no header, and its number is printed as a short mark.
const std::vector<ListColumn> kListColumns = {{u"Plan"_s, u"timea"_s},
                                              {u"[Podmiot^L493]"_s, u"spodmiot"_s},
                                              {u"[Wydział^L267]"_s, u"m_wydzial"_s},
                                              {u"[Status^L259]"_s, u"sstatus"_s},
                                              {u"[Pracownik odpowiedzialny^L578]"_s, u"po"_s},
                                              {u"[Zadanie^L210]"_s, u"name"_s},
                                              {u"ID"_s, u"id"_s},
                                              {QString(), u"mode"_s},
                                              {u"Wykonano"_s, u"timee"_s}};

QString KindMark(int mode)
{
    // A row of another kind gets an empty cell.
    return mode == EventKind::PlannedOrder ? u"PM"_s : mode == EventKind::FormalLegal ? u"CFP"_s : QString();
}

// Runs as the report's script, so it reads hr while the page is being laid out and not when
// har_lista sets it up.
QString HarListHtml(const TfrxReport& r, const fb::DataSet& hr)
{
    QStringList labels;
    for (const ListColumn& c : kListColumns)
        labels << c.label;
    QString html = r.Text(TitleBand) + ListTable + HeaderRow(r, labels);
    for (int row = 0; row < hr.rowCount(); ++row) {
        html += u"<tr>"_s;
        // All columns but mode go through OrderText, which is what makes the calculated subject
        // and status appear.
        for (const ListColumn& c : kListColumns)
            html +=
                Cell(c.field == u"mode" ? KindMark(RowInt(hr, row, c.field)) : OrderText(hr, row, c.field));
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

// ---- the summary ----

const std::vector<TitleLine> kSummaryTitle = {
    {u"[Podmiot zlecenia^L493]"_s, u"spodmiot"_s, true}, {u"[nazwa^L210]"_s, u"name"_s, true},
    {u"[Planowany termin^L606]"_s, u"timea"_s, true},    {u"[Osoba odpowiedzialna^L578]"_s, u"Po"_s, false},
    {u"[Data rozpoczęcia^L607]"_s, u"timeb"_s, false},   {u"[Data zakończenia^L608]"_s, u"timee"_s, false},
    {u"[Roboczogodzin^L641]"_s, u"hwork"_s, false},      {u"[Czas przestoju^L642]"_s, u"hdown"_s, false},
    {u"[Szacowany koszt^L640]"_s, u"koszt"_s, false}};
// The last heading has no number and is printed as it stands. It closes the band because the
// summary puts the task table straight after it.
const QString kSummaryTexts = u"<p><b>[Opis zlecenia^L631]</b></p><p>[TXT1]</p>"
                              "<p><b>[Uwagi po wykonaniu zlecenia^L676]</b></p><p>[TXT2]</p>"
                              "<p><b>Lista czynności</b></p>"_s;

// ---- the objects of a group order ----

const std::vector<TitleLine> kObjectsTitle = {
    {u"[Podmiot zlecenia^L493]"_s, u"spodmiot"_s, true}, {u"[Nazwa zlecenia^L210]"_s, u"name"_s, true},
    {u"[Planowany termin^L606]"_s, u"timea"_s, true},    {u"[Osoba odpowiedzialna^L578]"_s, u"Po"_s, false},
    {u"[Data rozpoczęcia^L607]"_s, u"timeb"_s, false},   {u"[Data zakończenia^L608]"_s, u"timee"_s, false}};
const QString kObjectsHeading = u"<p><b>[Lista obiektów będących podmiotem zlecenia^L692]</b></p>"_s;
// The fields have to be among the columns that har_lm_wydzial selects.
const std::vector<ListColumn> kObjectColumns = {{u"[Obiekt^L220]"_s, u"nazwa"_s},
                                                {u"[Oznaczenie^L261]"_s, u"symbol"_s},
                                                {u"[nr fabryczny^L265]"_s, u"n_fab"_s},
                                                {u"[nr ewidencyjny^L263]"_s, u"n_ewid"_s},
                                                {u"[Rok^L23]"_s, u"rok"_s},
                                                {u"[Symbol^L262]"_s, u"symbol2"_s}};

// Takes the values as they were read, without calcfields: these are rows of maszyny, not orders.
QString ObjectsHtml(const TfrxReport& r, const fb::DataSet& hrm)
{
    QStringList labels;
    for (const ListColumn& c : kObjectColumns)
        labels << c.label;
    QString html = ListTable + HeaderRow(r, labels);
    for (int row = 0; row < hrm.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const ListColumn& c : kObjectColumns)
            html += Cell(RowText(hrm, row, c.field));
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

// The work orders one after another in r, each with its own bar code.
void LayOrders(TfrxReport& r, const std::vector<OrderSheet>& sheets, const QString& header2)
{
    // The same report object serves every printing, so the values of the previous one are cleared
    // first.
    r.ClearVariables();
    QString pictures;
    // The layout only names the pictures, one per sheet: for three orders it is
    // [@barcode][@barcode2][@barcode3]. The names come from PictureName here and in the sheets, so
    // each bar code lands on its own order.
    for (size_t i = 0; i < sheets.size(); ++i)
        pictures += u"[@"_s + PictureName(i) + u']';
    r.SetLayout(pictures);
    PutPhraseLabels(r, OrderLabels());
    PutStandardVariables(r, slangf(u"Zlecenie pracy^L919"_s), header2);
    QString html;
    // Each sheet is turned into finished text before the next order's values replace its own. If
    // the text were resolved after the loop, every sheet would show the last order.
    for (size_t i = 0; i < sheets.size(); ++i) {
        PutBarcode(r, sheets[i].code, PictureName(i));
        PutOrder(r, sheets[i]);
        html += OrderSheetHtml(r, sheets[i], i);
    }
    const QString document = Document(html);
    // The script keeps its own copy of the finished page, so it does not depend on sheets or on
    // the list's rows.
    r.SetScript([document](const TfrxReport&) { return document; });
}

} // namespace

void TEV_PR::print_zlecenie(const fb::DataSet& hr, int row, const fb::DataSet& hc)
{
    // A series of one, with the second header line empty where a series has the date.
    LayOrders(*frxReport_zlecenie, {ReadOrder(hr, row, &hc)}, QString());
    show(*frxReport_zlecenie);
}

int TEV_PR::print_seria(const fb::DataSet& hr, const std::function<const fb::DataSet&(int idEv)>& tasksOf)
{
    std::vector<OrderSheet> sheets;
    for (int row = 0; row < hr.rowCount(); ++row) {
        const int mode = RowInt(hr, row, u"mode"_s);
        // The list also holds rows of other kinds; they are passed over and do not count in the
        // result.
        if (mode != EventKind::PlannedOrder && mode != EventKind::FormalLegal) continue;
        // The tasks are copied before tasksOf is called again, so it may refill and return the
        // same data set for each order.
        sheets.push_back(ReadOrder(hr, row, &tasksOf(RowInt(hr, row, u"id"_s))));
    }
    // Leaves before the report is touched, so neither an empty sheet nor a preview appears.
    if (sheets.empty()) return 0;
    LayOrders(*frxReport_zlecenie, sheets, ValueText(QDate::currentDate()));
    show(*frxReport_zlecenie);
    return int(sheets.size());
}

void TEV_PR::har_lista(fb::DataSet& hr)
{
    // The script walks the list by its row count, so all rows are brought in beforehand.
    hr.fetchAll();
    TfrxReport& r = *frxReport_har_lista;
    r.ClearVariables();
    QString labels;
    for (const ListColumn& c : kListColumns)
        labels += c.label;
    PutPhraseLabels(r, labels);
    PutStandardVariables(r, slangf(u"Lista zadań^L630"_s));
    // Holds hr by reference, unlike the other scripts here. That works because show runs the
    // script and removes it before this method returns.
    r.SetScript([&hr](const TfrxReport& report) { return HarListHtml(report, hr); });
    show(r);
}

// The headings carry their phrase number without the brackets that the print layouts need.
void TEV_PR::har_export_fields(TKVX_Exporter& e)
{
    e.AddInt(u"id"_s, u"ID"_s);
    e.AddStr(u"sstatus"_s, u"Status^L259"_s);
    e.AddDate(u"timeA"_s, u"Czas planowany^L606"_s);
    e.AddDate(u"timeB"_s, u"Czas rozpoczęcia^L607"_s);
    e.AddDate(u"timeE"_s, u"Czas zakończenia^L608"_s);
    e.AddStr(u"name"_s, u"zadanie^L210"_s);
    e.AddStr(u"spodmiot"_s, u"Podmiot^L493"_s);
    e.AddStr(u"po"_s, u"odpowiedzialny^L578"_s);
}

void TEV_PR::har_export(fb::DataSet& hr)
{
    // The export covers the whole list, and the exporter is pointed at this data set itself, so
    // its rows are completed first.
    hr.fetchAll();
    TKVX_Exporter e;
    e.DS = &hr;
    e.w_iiKey = u"evhar"_s;
    e.show_time_selector = false;
    har_export_fields(e);
    e.Fire();
}

void TEV_PR::har_podsumowanie(const fb::DataSet& hr, int row, const fb::DataSet& hc, const fb::DataSet* rc,
                              bool c)
{
    const OrderSheet sheet = ReadOrder(hr, row, &hc);
    TfrxReport& r = *frxReport_har_podsumowanie;
    r.ClearVariables();
    const QString title = TitleBlock(kSummaryTitle, u"barcode"_s, false);
    // The parts heading is part of the layout even when no parts page follows, since that is only
    // decided further down.
    r.SetLayout(title + PartsHeading);
    PutPhraseLabels(r, TitleLabels(kSummaryTitle) + kSummaryTexts + kTaskLabels.join(QString()) +
                           u"[Status^L259]"_s + SharedBandLabels());
    PutStandardVariables(r, slangf(u"Podsumowanie zlecenia^L690"_s));
    PutBarcode(r, sheet.code);
    PutOrder(r, sheet);
    r.SetVariable(u"v_p2v"_s, c ? u"Y"_s : u"N"_s);
    // A flag of 1 prints TAK and any other value Nie. fp belongs to the formal confirmation, pp to
    // the production one.
    r.SetVariable(u"vptw"_s, RowInt(hr, row, u"fp"_s) == 1 ? u"TAK"_s : u"Nie"_s);
    r.SetVariable(u"vptw2"_s, RowInt(hr, row, u"pp"_s) == 1 ? u"TAK"_s : u"Nie"_s);
    QString html = r.Text(title);
    if (sheet.objectData) html += r.Text(ObjectBand(false));
    // The work is done by now, so the task table closes with each task's state instead of a box.
    html += r.Text(kSummaryTexts) + TasksHtml(r, sheet, false) + r.Text(HandFillBand + ConfirmationsBand);
    // The parts page needs all three: a data set, at least one row and the wish for it. With c set
    // but no parts issued, the summary ends after the confirmations.
    if (rc && rc->rowCount() > 0 && r.Variable(u"v_p2v"_s) == u"Y"_s) html += PartsPageHtml(r, *rc);
    const QString document = Document(html);
    r.SetScript([document](const TfrxReport&) { return document; });
    show(r);
}

bool TEV_PR::har_lm_wydzial(const fb::DataSet& hr, int row, fb::DataSet& hrm, int pmode, int id_w, int id_i)
{
    // Checked before hrm is closed, so a refused call leaves the caller's data set as it was.
    if (pmode != PlannedSubject::Index && pmode != PlannedSubject::Department) return false;
    QString sql = u"select m.id,  m.nazwa, m.symbol,m.symbol2, m.n_ewid, m.n_fab,m.rok from maszyny M "_s;
    // The subquery lists an object once even if the index holds it twice, which a join would not.
    // Both branches use the same parameter name, so one setParam serves them.
    sql += pmode == PlannedSubject::Index
               ? u"where m.id in ( select idM from maszyny_i LI  where LI.ids = :idd) "_s
               : u"where m.id_w = :idd "_s;
    // Starts with "and", so each branch above has to end in a where condition.
    sql += u"and m.status=0  order by m.symbol  "_s;
    hrm.close();
    hrm.setSelectSql(sql);
    // Has to choose by the same test as the SQL above, or a department's id would be looked up as
    // an index.
    hrm.setParam(u"idd"_s, pmode == PlannedSubject::Index ? id_i : id_w);
    try {
        hrm.open();
    } catch (const fb::DbError&) {
        // Nothing of the report has been changed yet at this point.
        return false;
    }
    const OrderSheet sheet = ReadOrder(hr, row, nullptr);
    TfrxReport& r = *frxReport_hr_lm;
    r.ClearVariables();
    const QString title = TitleBlock(kObjectsTitle, u"barcode"_s, false);
    r.SetLayout(title);
    QString labels = TitleLabels(kObjectsTitle) + kObjectsHeading;
    for (const ListColumn& c : kObjectColumns)
        labels += c.label;
    PutPhraseLabels(r, labels);
    PutStandardVariables(r, slangf(u"Załącznik dla podsumowania zlecenia^L693"_s));
    PutBarcode(r, sheet.code);
    PutOrder(r, sheet);
    // When no object is in service, the sheet is still printed, with the header row alone, and the
    // result is true.
    const QString document = Document(r.Text(title + kObjectsHeading) + ObjectsHtml(r, hrm));
    r.SetScript([document](const TfrxReport&) { return document; });
    show(r);
    return true;
}
