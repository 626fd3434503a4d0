#include "reports/uEV_PR.h"

#include "EventCodes.h"
#include "FbDataSet.h"
#include "FbError.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_export.h"
#include "reports/uKVXC_FRX.h"
#include "uORVOS_EVT.h"
#include "uORVOS_Setup.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL_ean.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<TEV_PR> EV_PR;

void CreateEventPrints()
{
    if (!EV_PR) EV_PR = std::make_unique<TEV_PR>();
}

namespace {

// ---- the rows ----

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

// A field as printed: dates in the house format (none for the zero date), hours and amounts with two
// decimals, nothing for a null.
QString RowText(const fb::DataSet& ds, int row, const QString& field)
{
    const QVariant v = RowValue(ds, row, field);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return Money(v.toDouble());
    // A time not yet given is stored as the zero date.
    if (v.typeId() == QMetaType::QDateTime && TDateTime::fromQDateTime(WallClock(v)).isNull()) return {};
    return ValueText(v);
}

// The kind, status and weight texts as the history shows them; a list that
// computes them itself is taken at its word.
QString CalcText(const fb::DataSet& ds, int row, const QString& field)
{
    if (ds.fieldIndex(field) >= 0) return RowText(ds, row, field);
    const int kind = RowInt(ds, row, u"mode"_s);
    const bool weighed = kind == EventKind::Failure || kind == EventKind::Defect;
    if (field.compare(u"smode"_s, Qt::CaseInsensitive) == 0) return evtools->ModeAsString(kind);
    if (field.compare(u"swaga"_s, Qt::CaseInsensitive) == 0)
        return weighed ? evtools->wagaAsStr(RowInt(ds, row, u"a_waga"_s)) : QString();
    switch (kind) {
    case EventKind::PlannedOrder:
    case EventKind::FormalLegal:
    case EventKind::ToolCheck:
    case EventKind::InstrumentCheck:
        // The history lists only finished ones.
        return evtools->PPStanAsString(PlannedStatus::Finished);
    default:
        return evtools->ReactiveStateStr(kind, RowInt(ds, row, u"state"_s), RowInt(ds, row, u"ok"_s) > 0);
    }
}

// ---- the layouts ----

// Every "[text^Lnr]" label of a layout becomes a variable printing phrase nr
// of the active language.
void PutPhraseLabels(TfrxReport& report, const QString& layout)
{
    static const QRegularExpression label(u"\\[([^\\[\\]]*\\^L[^\\[\\]]*)\\]"_s);
    for (const QRegularExpressionMatch& m : label.globalMatch(layout))
        report.SetVariable(m.captured(1), slangf(m.captured(1)));
}

void PutStandardVariables(TfrxReport& report, const QString& title)
{
    FR_TOOL.SetStdVariable(&report, title, QString(), orvo_set ? orvo_set->stopka1 : QString());
}

const QString kTitleBand =
    u"<p style=\"font-family:Arial; font-size:15px; font-weight:bold; margin-bottom:2px\">[v_header]</p>"
    "<p style=\"font-family:Arial; font-size:11px; margin-top:0px; margin-bottom:6px\">[v_header2]</p>"_s;

const QString kListTable = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                           "style=\"border-collapse:collapse; border-color:#808080; border-style:solid\">"_s;

QString Cell(const QString& text, const QString& attributes = QString())
{
    return u"<td"_s + attributes + u'>' + ReportValueHtml(text) + u"</td>"_s;
}

QString HeaderRow(const TfrxReport& r, const QStringList& labels)
{
    QString html = u"<thead><tr>"_s;
    for (const QString& l : labels)
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\">"_s + r.Text(l) + u"</th>"_s;
    return html + u"</tr></thead>"_s;
}

QString Document(const QString& body)
{
    return u"<html><body style=\"font-family:Arial; font-size:11px\">"_s + body + u"</body></html>"_s;
}

// ---- the simple list ----

const QStringList kListLabels = {u"Typ"_s, u"[Czas^L21]"_s, u"[Objekt^L220]"_s, u"[Pracownik^L578]"_s,
                                 u"[Zdarzenie^L530]"_s};

QString HistListHtml(const TfrxReport& r, const fb::DataSet& hist)
{
    QString html = r.Text(kTitleBand) + kListTable + HeaderRow(r, kListLabels);
    for (int row = 0; row < hist.rowCount(); ++row) {
        html += u"<tr>"_s + Cell(CalcText(hist, row, u"smode"_s)) + Cell(RowText(hist, row, u"timea"_s)) +
                Cell(RowText(hist, row, u"maszyna"_s)) + Cell(RowText(hist, row, u"po"_s)) +
                Cell(RowText(hist, row, u"name"_s)) + u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

// ---- the detailed list ----

// Each time column under its own caption.
struct DetailColumn {
    QString label;
    QString field;
};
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
const QString kDescriptionLabel = u"[opis ^L571]"_s;
const QString kActionsLabel = u"[podjęte działania^L572]"_s;

QString HistList2Html(const TfrxReport& r, const fb::DataSet& hist)
{
    QStringList labels;
    for (const DetailColumn& c : kDetailColumns)
        labels << c.label;
    const int columns = int(kDetailColumns.size());
    const QString span = u" colspan=\"%1\""_s.arg(columns);
    QString html = r.Text(kTitleBand);
    for (int row = 0; row < hist.rowCount(); ++row) {
        html += kListTable;
        html += u"<tr bgcolor=\"#E0E0E0\">"_s + Cell(CalcText(hist, row, u"smode"_s), u" colspan=\"2\""_s) +
                u"<td colspan=\"%1\"><b>"_s.arg(columns - 4) +
                ReportValueHtml(u"id:"_s + RowText(hist, row, u"id"_s) + u"  "_s +
                                RowText(hist, row, u"name"_s)) +
                u"</b></td>"_s + Cell(RowText(hist, row, u"maszyna"_s), u" colspan=\"2\""_s) + u"</tr>"_s;
        html += u"<tr><td"_s + span + u"><i>"_s + r.Text(kDescriptionLabel) + u"</i><br>"_s +
                ReportValueHtml(RowText(hist, row, u"txt1"_s)) + u"</td></tr>"_s;
        html += u"<tr>"_s;
        for (const QString& l : labels)
            html += u"<td><i>"_s + r.Text(l) + u"</i></td>"_s;
        html += u"</tr><tr>"_s;
        for (const DetailColumn& c : kDetailColumns)
            html += Cell(CalcText(hist, row, c.field));
        html += u"</tr><tr><td"_s + span + u"><i>"_s + r.Text(kActionsLabel) + u"</i><br>"_s +
                ReportValueHtml(RowText(hist, row, u"txt2"_s)) + u"</td></tr></table><p></p>"_s;
    }
    return Document(html);
}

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

const QString kSheetObject =
    u"<p>[wydział^L267]: [m_wydzial]  [nr. fabryczny^L265]: [m_nrfab]  "
    "[nr. ewidencyjny^L263]: [m_nrewid]  [nr. UDT^L273]: [m_udt]  [rok^L23]: [m_rok]  "
    "[opis^L270]: [m_opis]</p>"_s;

const QString kSheetTexts = u"<p><b>[Szczegółowy opis^L571]</b></p><p>[TXT1]</p>"
                            "<p><b>[Podjęte działania^L572]</b></p><p>[TXT2]</p>"_s;

const QString kSheetConfirmations =
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
    u"style=\"border-collapse:collapse\">"
    "<tr><td width=\"50%\"><b>[Formuła potwierdzenia^L1487]</b><br>"
    "[Potwierdzono zakończenie^L663]: [vPTW2]  [data^L22]: [pp_time]<br>[potw^L660]: [ppw]<br>"
    "[Formuła potwierdzenia^L656]: [PP_NAME]<br><br>[sign]</td>"
    "<td width=\"50%\"><b>[Formuła potwierdzenia^L1488]</b><br>"
    "[Potwierdzono zakończenie^L663]: [vPTW]  [data^L22]: [fp_time]<br>[potw^L660]: [ptw]<br>"
    "[Formuła potwierdzenia^L656]: [FP_NAME]<br><br>[sign]</td></tr></table>"_s;

const QString kPartsHeading = u"<table width=\"100%\" style=\"page-break-before:always\"><tr>"
                              "<td><b>[Rozchód części^L378]</b></td><td align=\"right\">[@barcode]</td>"
                              "</tr></table>"_s;
const QStringList kPartsLabels = {u"[Data^L22]"_s, u"[część^L387]"_s, u"[Ilość^L388]"_s, u"[suma^L498]"_s};

// The row's fields the sheet prints under their own names.
const QStringList kSheetFields = {
    u"timeA"_s,   u"timeB"_s,     u"timeE"_s,   u"PO"_s,      u"maszyna"_s, u"PW"_s,       u"koszt"_s,
    u"hwork"_s,   u"hdown"_s,     u"hwait"_s,   u"hsusp"_s,   u"FZ_NAME"_s, u"TXT1"_s,     u"TXT2"_s,
    u"id"_s,      u"m_wydzial"_s, u"m_nrfab"_s, u"m_opis"_s,  u"m_rok"_s,   u"m_nrewid"_s, u"m_udt"_s,
    u"pp_time"_s, u"ppw"_s,       u"PP_NAME"_s, u"fp_time"_s, u"ptw"_s,     u"FP_NAME"_s};
const QStringList kObjectFields = {u"m_wydzial"_s, u"m_nrfab"_s,  u"m_opis"_s,
                                   u"m_rok"_s,     u"m_nrewid"_s, u"m_udt"_s};

QString PartsHtml(const TfrxReport& r, const fb::DataSet& rc)
{
    QString html = r.Text(kPartsHeading) + kListTable + HeaderRow(r, kPartsLabels);
    double total = 0;
    for (int row = 0; row < rc.rowCount(); ++row) {
        const double value = RowFloat(rc, row, u"cena"_s) * RowFloat(rc, row, u"ile"_s);
        total += value;
        html += u"<tr>"_s + Cell(RowText(rc, row, u"data"_s)) + Cell(RowText(rc, row, u"czesc"_s)) +
                Cell(RowText(rc, row, u"ile"_s), u" align=\"right\""_s) +
                Cell(Money(value), u" align=\"right\""_s) + u"</tr>"_s;
    }
    html += u"<tr><td colspan=\"3\" align=\"right\"><b>"_s + r.Text(kPartsLabels.last()) + u"</b></td>"_s +
            Cell(Money(total), u" align=\"right\""_s) + u"</tr></table>"_s;
    return html;
}

// The title and first parameter of a kind's sheet; an empty title for a
// kind that has none.
struct SheetKind {
    QString title, par1_n, par1;
};
SheetKind SheetFor(const fb::DataSet& hist, int row)
{
    const QString name = RowText(hist, row, u"name"_s);
    const QString category = u"Kategoria i typ^L652"_s;
    const QString categoryAndType =
        RowText(hist, row, u"kategorias"_s) + u"  "_s + RowText(hist, row, u"tawarii"_s);
    switch (RowInt(hist, row, u"mode"_s)) {
    case EventKind::Failure:
        return {slangf(u"Awaria^L500"_s) + u": "_s + name, slangf(category), categoryAndType};
    case EventKind::Operation:
        return {slangf(u"exp^L501"_s) + u": "_s + name, slangf(category),
                RowText(hist, row, u"teksploatacji"_s)};
    case EventKind::Defect:
        return {slangf(u"ust^L504"_s) + u": "_s + name, slangf(category), categoryAndType};
    case EventKind::Modernisation:
        return {slangf(u"mod^L505"_s) + u": "_s + name, QString(), QString()};
    default:
        return {};
    }
}

QString BarcodeOf(const fb::DataSet& hist, int row)
{
    TCode_Ean ean;
    const QString stored = RowText(hist, row, u"barcode"_s);
    return ean.EAN13Validator(stored) ? stored : ean.Ean13Create(RowInt(hist, row, u"id"_s));
}

} // namespace

TEV_PR::TEV_PR()
    : frxReport_hist_lista(std::make_unique<TfrxReport>()),
      frxReport_hist_lista2(std::make_unique<TfrxReport>()),
      frxReport_hist_mode_0_4(std::make_unique<TfrxReport>()), Show([](TfrxReport& r) { r.ShowReport(); })
{
    for (TfrxReport* r :
         {frxReport_hist_lista.get(), frxReport_hist_lista2.get(), frxReport_hist_mode_0_4.get()}) {
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
    }
    frxReport_hist_mode_0_4->SetLayout(kSheetPage1 + kSheetObject + kSheetTexts + kSheetConfirmations +
                                       kPartsHeading);
}

TEV_PR::~TEV_PR() = default;

void TEV_PR::show(TfrxReport& report)
{
    if (Show) Show(report);
    // The rows belong to the list: nothing of them stays behind.
    report.SetScript({});
}

void TEV_PR::hist_lista(fb::DataSet& hist)
{
    hist.fetchAll();
    TfrxReport& r = *frxReport_hist_lista;
    r.ClearVariables();
    PutPhraseLabels(r, LayoutLabels(kListLabels));
    PutStandardVariables(r, slangf(u"Historia - lista^L683"_s));
    r.SetScript([&hist](const TfrxReport& report) { return HistListHtml(report, hist); });
    show(r);
}

void TEV_PR::hist_lista2(fb::DataSet& hist)
{
    hist.fetchAll();
    TfrxReport& r = *frxReport_hist_lista2;
    r.ClearVariables();
    QStringList labels{kDescriptionLabel, kActionsLabel};
    for (const DetailColumn& c : kDetailColumns)
        labels << c.label;
    PutPhraseLabels(r, LayoutLabels(labels));
    PutStandardVariables(r, u"Historia - lista szczegółowa"_s);
    r.SetScript([&hist](const TfrxReport& report) { return HistList2Html(report, hist); });
    show(r);
}

bool TEV_PR::pozycja(const fb::DataSet& hist, int row, const fb::DataSet* rc, bool czesci)
{
    const SheetKind kind = SheetFor(hist, row);
    if (kind.title.isEmpty()) return false;
    TfrxReport& r = *frxReport_hist_mode_0_4;
    r.ClearVariables();
    const QString page1 = kSheetPage1 + kSheetObject + kSheetTexts + kSheetConfirmations;
    PutPhraseLabels(r, page1 + kPartsHeading + LayoutLabels(kPartsLabels));
    PutStandardVariables(r, kind.title);
    for (const QString& field : kSheetFields)
        r.SetVariable(field, RowText(hist, row, field));
    r.SetVariable(u"sstatus"_s, CalcText(hist, row, u"sstatus"_s));
    r.SetVariable(u"swaga"_s, CalcText(hist, row, u"swaga"_s));
    r.SetVariable(u"v_p2v"_s, czesci ? u"Y"_s : u"N"_s);
    r.SetVariable(u"vPTW"_s, RowInt(hist, row, u"FP"_s) == 1 ? slang(1) : QString());
    r.SetVariable(u"vPTW2"_s, RowInt(hist, row, u"PP"_s) == 1 ? slang(1) : QString());
    r.SetVariable(u"par1_n"_s, kind.par1_n);
    r.SetVariable(u"par1"_s, kind.par1);
    r.SetVariable(u"par2_n"_s, QString());
    r.SetVariable(u"par2"_s, QString());
    r.SetVariable(u"sign"_s, u"..............................."_s);
    if (TfrxPictureView* p = r.FindPicture(u"barcode"_s)) {
        p->picture = Ean13Image(BarcodeOf(hist, row), 2, 50);
        p->width = p->picture.width();
        p->height = p->picture.height();
    }
    bool objectData = false;
    for (const QString& field : kObjectFields)
        objectData = objectData || !RowText(hist, row, field).isEmpty();
    const bool partsPage = czesci && rc && rc->rowCount() > 0;
    r.SetScript([&, objectData, partsPage](const TfrxReport& report) {
        QString html = report.Text(kSheetPage1);
        if (objectData) html += report.Text(kSheetObject);
        html += report.Text(kSheetTexts + kSheetConfirmations);
        if (partsPage && report.Variable(u"v_p2v"_s) == u"Y"_s) html += PartsHtml(report, *rc);
        return Document(html);
    });
    show(r);
    return true;
}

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

void TEV_PR::export1(const fb::DataSet& hist, bool opis)
{
    TKVX_Exporter e;
    e.DS = &hist;
    e.w_iiKey = u"evhist"_s;
    e.show_time_selector = false;
    export1_fields(e, opis);
    e.Fire();
}

bool TEV_PR::OpenIssuedParts(fb::DataSet& rc, int idEv)
{
    rc.close();
    rc.setSelectSql(u"select c.nazwa as czesc, r.data, r.ile, r.cena, r.id, r.id_c from czesci_r r "
                    "left join czesci c on c.id = r.id_c where r.id_ev = :id order by r.data, r.id"_s);
    rc.setParam(u"id"_s, idEv);
    try {
        rc.open();
    } catch (const fb::DbError&) {
        return false;
    }
    return true;
}
