// The register reports, the object card, the boards and the exports of the
// object list.

#include "reports/uASSET_Form_PR.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "exports/ExportWholeList.h"
#include "exports/uKVXC_export.h"
#include "lists/uKVXC_DSA.h"
#include "look/uKVX_VCL.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

// Null until CreateAssetPrints has run; callers such as TASSET_Form::printMenu check it first.
std::unique_ptr<TASSET_Form_PR> ASSET_Form_PR;

// A second call keeps the existing object, so its reports and any references to them stay valid.
void CreateAssetPrints()
{
    if (!ASSET_Form_PR) ASSET_Form_PR = std::make_unique<TASSET_Form_PR>();
}

namespace {

// The label is a bracketed phrase, its text and number joined by ^L, that the report replaces with
// the phrase in use. The field is the name of the dataset column that fills the cells.
struct Column {
    QString label, field;
};

// The order of the entries is the order of the printed columns. Heading and cells are both made
// from the same entry, so they cannot drift apart when one is moved.
const std::vector<Column> kEquipmentColumns = {
    {u"[Nazwa^L210]"_s, u"nazwa"_s},      {u"[Oznaczenie^L261]"_s, u"symbol"_s},
    {u"[Symbol^L262]"_s, u"symbol2"_s},   {u"[Lokalizacja^L268]"_s, u"lokalizacja"_s},
    {u"[nr. ewid.^L263]"_s, u"n_ewid"_s}, {u"[nr. fab.^L265]"_s, u"n_fab"_s},
    {u"[Rok^L23]"_s, u"rok"_s},           {u"[Status^L259]"_s, u"sstatus"_s},
    {u"[Wydział^L267]"_s, u"wydzial"_s}};
const std::vector<Column> kAccountingColumns = {{u"[Nazwa^L210]"_s, u"nazwa"_s},
                                                {u"[Symbol^L262]"_s, u"symbol2"_s},
                                                {u"[Data zakupu^L293]"_s, u"sDTZK"_s},
                                                {u"[Dokument zakupu^L292]"_s, u"k_dz"_s},
                                                {u"[Dane księgowe - uwagi^L295]"_s, u"k_uwagi"_s},
                                                {u"[Wartość^L294]"_s, u"k_w"_s},
                                                {u"[nr. ewid.^L263]"_s, u"n_ewid"_s},
                                                {u"[Rok^L23]"_s, u"rok"_s},
                                                {u"[Status^L259]"_s, u"sstatus"_s},
                                                {u"[Status własności^L291]"_s, u"sSTW"_s}};
const std::vector<Column> kVehicleColumns = {{u"[Nazwa^L210]"_s, u"nazwa"_s},
                                             {u"[Oznaczenie^L261]"_s, u"symbol"_s},
                                             {u"[nr. ewid.^L263]"_s, u"n_ewid"_s},
                                             {u"[Nr silnika^L284]"_s, u"p_motor"_s},
                                             {u"[Nr polisy OC^L285]"_s, u"p_noc"_s},
                                             {u"[Nr polisy AC^L286]"_s, u"p_nac"_s},
                                             {u"[Pojemność silnika (cm3)^L288]"_s, u"p_p"_s},
                                             {u"[Nr nadwozia (VIN)^L287]"_s, u"p_vin"_s},
                                             {u"[Rok^L23]"_s, u"rok"_s}};
// Three columns from the list; ListHtml adds a fourth for the tick box.
const std::vector<Column> kCheckListColumns = {{u"[Nazwa^L210]"_s, u"nazwa"_s},
                                               {u"[Oznaczenie^L261]"_s, u"symbol"_s},
                                               {u"[Symbol^L262]"_s, u"symbol2"_s}};

// Joins the labels into one text for PutPhraseLabels, for example [Nazwa^L210][Oznaczenie^L261].
// No separator is needed because each label ends with its own bracket.
QString Labels(const std::vector<Column>& columns)
{
    QString labels;
    for (const Column& c : columns)
        labels += c.label;
    return labels;
}

// One line per row of the list; the check list closes each with a box to tick.
QString ListHtml(const TfrxReport& r, const fb::DataSet& ds, const std::vector<Column>& columns, bool ticks)
{
    QStringList labels;
    for (const Column& c : columns)
        labels << c.label;
    // An empty heading for the tick column, so that the heading row has as many cells as the rows
    // below it.
    if (ticks) labels << QString();
    QString html = r.Text(TitleBand) + ListTable + HeaderRow(r, labels);
    // Goes by row number and leaves the cursor alone. It sees the rows fetched so far, so the
    // caller has to fetch the whole list first.
    for (int row = 0; row < ds.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const Column& c : columns)
            html += Cell(RowText(ds, row, c.field));
        html += (ticks ? TickBoxCell : QString()) + u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

// ---- the object card ----

const QString kCard = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                      "<td><p style=\"font-size:18px; font-weight:bold\">[nazwa]</p>"
                      "<p>[Oznaczenie^L261]: <b>[symbol]</b>  [Symbol^L262]: <b>[symbol2]</b></p></td>"
                      "<td align=\"right\">[@barcode]<br>ID: [id]</td></tr></table>"_s;

// The card's lines: label and field; empty values print as empty lines.
const std::vector<Column> kCardLines = {{u"[Status^L259]"_s, u"sstatus"_s},
                                        {u"[Opis^L270]"_s, u"opis"_s},
                                        {u"[Rok produkcji^L274]"_s, u"rok"_s},
                                        {u"[Wydział^L267]"_s, u"kodw"_s},
                                        {u"[Lokalizacja^L268]"_s, u"lokalizacja"_s},
                                        {u"[Typ^L209]"_s, u"typ"_s},
                                        {u"[Numer fabryczny^L266]"_s, u"n_fab"_s},
                                        {u"[Numer ewidencyjny^L264]"_s, u"n_ewid"_s},
                                        {u"[Numer UDT^L273]"_s, u"n_udt"_s},
                                        {u"[Producent^L271]"_s, u"producent"_s},
                                        {u"[Dostawca^L272]"_s, u"dostawca"_s},
                                        {u"[Zasilanie^L279]"_s, u"zasilanie"_s},
                                        {u"[Moc zainstalowana^L281]"_s, u"mocz"_s},
                                        {u"[Wymiary^L280]"_s, u"wymiary"_s},
                                        {u"[Masa^L282]"_s, u"masa"_s}};
// Named here because the same text is needed twice: maszyna_print registers the phrase and
// CardHtml prints it.
const QString kServiceLabel = u"[Kontakty z serwisem^L311]"_s;
const QString kRemarksLabel = u"[Opis i uwagi ogólne^L310]"_s;

// Joins the heading, the table of lines and the two long texts. The heading and the labels are
// resolved through r.Text, so the phrases, the row's variables and the barcode must be in the
// report before this is called.
QString CardHtml(const TfrxReport& r, const fb::DataSet& ds, int row)
{
    QString lines = ListTable;
    for (const Column& c : kCardLines)
        lines += u"<tr><td width=\"35%\">"_s + r.Text(c.label) + u"</td>"_s +
                 Cell(RowText(ds, row, c.field)) + u"</tr>"_s;
    // The type names the features; a feature neither named nor filled is left out.
    for (int i = 1; i <= 8; ++i) {
        // For i = 3 the name is read from nc3 and the value from c3. A named feature without a
        // value still prints, with an empty cell.
        const QString name = RowText(ds, row, u"nc%1"_s.arg(i));
        const QString value = RowText(ds, row, u"c%1"_s.arg(i));
        if (!name.isEmpty() || !value.isEmpty())
            lines += u"<tr>"_s + Cell(name, u" width=\"35%\""_s) + Cell(value) + u"</tr>"_s;
    }
    lines += u"</table>"_s;
    // The long texts stand below the table as paragraphs of their own. The label is printed even
    // when the field is empty.
    const auto text = [&](const QString& label, const QString& field) {
        return u"<p><b>"_s + r.Text(label) + u"</b></p><p>"_s + ReportValueHtml(RowText(ds, row, field)) +
               u"</p>"_s;
    };
    return Document(r.Text(kCard) + lines + text(kServiceLabel, u"kserwis"_s) +
                    text(kRemarksLabel, u"uwagio"_s));
}

// ---- the boards ----

// The boards name the register they come from above the object.
const QString kBoardHeader = u"<p style=\"font-size:11px\">[v_header]</p>"_s;
// The names in single brackets are filled from the row by way of kBoardFields, and those with ^L
// are phrases. A field added to a board has to be added to kBoardFields too.
const QString kBoard1 =
    kBoardHeader +
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\" border=\"2\" style=\"border-style:solid\">"
    "<tr><td colspan=\"2\" align=\"center\"><p style=\"font-size:40px; font-weight:bold\">[nazwa]</p>"
    "<p style=\"font-size:28px\">[symbol]</p><p style=\"font-size:16px\">[opis]</p></td></tr>"
    "<tr><td width=\"50%\" style=\"font-size:16px\">ID: <b>[id]</b><br>[Numer ewidencyjny^L264]: "
    "<b>[n_ewid]</b>"
    "<br>[Rok produkcji^L274]: <b>[rok]</b></td>"
    "<td style=\"font-size:16px\">[Numer fabryczny^L266]: <b>[n_fab]</b><br>[Numer UDT^L273]: <b>[n_udt]</b>"
    "</td></tr></table>"_s;
// The second board has one row of headings and one of values; the five cells of both rows must
// stay in the same order.
const QString kBoard2 =
    kBoardHeader +
    u"<p align=\"center\" style=\"font-size:60px; font-weight:bold\">[symbol]</p>"
    "<p align=\"center\" style=\"font-size:32px\">[nazwa]</p><p align=\"center\" style=\"font-size:16px\">"
    "[opis]</p><table align=\"center\" cellspacing=\"0\" cellpadding=\"6\" border=\"1\" "
    "style=\"border-collapse:collapse; font-size:16px\"><tr><td>ID</td><td>[Numer ewidencyjny^L264]</td>"
    "<td>[Numer fabryczny^L266]</td><td>[Numer UDT^L273]</td><td>[Rok produkcji^L274]</td></tr>"
    "<tr><td><b>[id]</b></td><td><b>[n_ewid]</b></td><td><b>[n_fab]</b></td><td><b>[n_udt]</b></td>"
    "<td><b>[rok]</b></td></tr></table>"_s;
// The union of the fields that both boards name, so board can pass the same list for either of
// them.
const QStringList kBoardFields = {u"id"_s,    u"n_ewid"_s, u"n_fab"_s, u"n_udt"_s,
                                  u"nazwa"_s, u"opis"_s,   u"rok"_s,   u"symbol"_s};

} // namespace

// All the report objects are made once and reused for each print, which is why the print methods
// clear the variables before they fill them. Show starts as a plain call of ShowReport and is kept
// as a callable, so that the display can be replaced without touching the printouts.
TASSET_Form_PR::TASSET_Form_PR()
    : frxReport_ewidencja(std::make_unique<TfrxReport>()), frxReport_ek(std::make_unique<TfrxReport>()),
      frxReport_obiekt(std::make_unique<TfrxReport>()), frxReport_pojazd(std::make_unique<TfrxReport>()),
      frxReport_clist(std::make_unique<TfrxReport>()), frxReport_tablica1(std::make_unique<TfrxReport>()),
      frxReport_tablica2(std::make_unique<TfrxReport>()), frxReport_tpm1(std::make_unique<TfrxReport>()),
      frxReport_tpm2(std::make_unique<TfrxReport>()), frxReport_tpm3(std::make_unique<TfrxReport>()),
      frxReport_Bar_1(std::make_unique<TfrxReport>()), frxReport_Bar_2(std::make_unique<TfrxReport>()),
      frxReport_Bar_3(std::make_unique<TfrxReport>()), frxReport_Bar_4(std::make_unique<TfrxReport>()),
      frxReport_bar_5(std::make_unique<TfrxReport>()), frxReport_bar_6(std::make_unique<TfrxReport>()),
      frxReport_tool_bar1(std::make_unique<TfrxReport>()),
      frxReport_tool_bar2(std::make_unique<TfrxReport>()),
      frxReport_tool_bar3(std::make_unique<TfrxReport>()),
      frxReport_tool_bar4(std::make_unique<TfrxReport>()),
      frxReport_tool_bar5(std::make_unique<TfrxReport>()), Show([](TfrxReport& r) { r.ShowReport(); })
{
    // Each report made above is listed here; a new one must be added too, or it will print without
    // the common footer.
    for (TfrxReport* r : {frxReport_ewidencja.get(), frxReport_ek.get(),        frxReport_obiekt.get(),
                          frxReport_pojazd.get(),    frxReport_clist.get(),     frxReport_tablica1.get(),
                          frxReport_tablica2.get(),  frxReport_tpm1.get(),      frxReport_tpm2.get(),
                          frxReport_tpm3.get(),      frxReport_Bar_1.get(),     frxReport_Bar_2.get(),
                          frxReport_Bar_3.get(),     frxReport_Bar_4.get(),     frxReport_bar_5.get(),
                          frxReport_bar_6.get(),     frxReport_tool_bar1.get(), frxReport_tool_bar2.get(),
                          frxReport_tool_bar3.get(), frxReport_tool_bar4.get(), frxReport_tool_bar5.get()}) {
        // The footers hold placeholders and not finished text, so they can be set once here
        // although the page numbers differ on each page.
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
    }
    // The three wide lists and both boards are turned to landscape. The object card, the check
    // list and the rest keep the page's default orientation.
    for (TfrxReport* r : {frxReport_ewidencja.get(), frxReport_ek.get(), frxReport_pojazd.get(),
                          frxReport_tablica1.get(), frxReport_tablica2.get()})
        r->PageLayout.setOrientation(QPageLayout::Landscape);
}

TASSET_Form_PR::~TASSET_Form_PR() = default;

// Gives the position of the chosen entry, or -1 when the menu was closed or the result lies
// outside the list. With two entries the caller gets 0, 1 or -1.
int TASSET_Form_PR::choose(const QStringList& entries)
{
    TTagPUPTable menu;
    for (const QString& entry : entries)
        KVX->D->TagPUAdd(menu, entry, -1, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    return chosen >= 0 && chosen < entries.size() ? chosen : -1;
}

void TASSET_Form_PR::show(TKVXC_DSA& dsa, TfrxReport& report, const QString& document)
{
    // The pages are laid out from the document made now; the list stays put
    // while they are shown and nothing of it is kept afterwards.
    report.SetScript([document](const TfrxReport&) { return document; });
    dsa.Disable(1);
    // An empty Show skips the display only; the list is still enabled again and the script still
    // cleared. The calls to Disable and Enable belong together, so no return may be put between
    // them.
    if (Show) Show(report);
    dsa.Enable(1, false);
    report.SetScript({});
}

// The first switch settles the title and the conditions before any report is changed. A false
// result means nothing was shown: nr is unknown, the title of the check list was left empty, or
// the card has no visible row. The card then prints the current row, and the other kinds print the
// whole list.
bool TASSET_Form_PR::maszyna_print(TKVXC_DSA& maszyny_dsa, int nr)
{
    fb::DataSet& m = *maszyny_dsa.FDS;
    QString title;
    switch (nr) {
    case Equipment:
        title = slang(345);
        break;
    case Accounting:
        title = slang(347);
        break;
    case Vehicles:
        title = slang(344);
        break;
    case CheckList:
        // The user names the check list; an empty answer gives up the printout.
        title = KVX->D->GetText(slang(421), slang(422), 100, false);
        if (title.isEmpty()) return false;
        break;
    case Card:
        if (maszyny_dsa.NoVisibleRecord(1)) return false;
        break;
    default:
        return false;
    }
    if (nr == Card) {
        TfrxReport& r = *frxReport_obiekt;
        // The report is the one used for the previous card, so its variables go first, or values
        // of the earlier object could remain.
        r.ClearVariables();
        r.SetLayout(kCard);
        // Covers each piece of text whose phrases CardHtml will resolve: the heading, the lines
        // and the two long texts. A label printed on the card but not included here would not get
        // its phrase.
        PutPhraseLabels(r, kCard + Labels(kCardLines) + kServiceLabel + kRemarksLabel);
        PutStandardVariables(r, QString());
        // Only the heading refers to row variables; the lines below it read their fields straight
        // from the dataset in CardHtml.
        PutRowVariables(r, m, m.recNo(), {u"nazwa"_s, u"symbol"_s, u"symbol2"_s, u"id"_s});
        // Supplies the symbol that stands at [@barcode] in the heading, made from the code of the
        // same row.
        PutBarcode(r, BarcodeOf(m, m.recNo()));
        show(maszyny_dsa, r, CardHtml(r, m, m.recNo()));
        return true;
    }
    // The columns and the report are chosen by the same tests and have to stay in step. The last
    // branch means the check list, because Card has returned above and unknown numbers were turned
    // away in the switch.
    const std::vector<Column>& columns = nr == Equipment    ? kEquipmentColumns
                                         : nr == Accounting ? kAccountingColumns
                                         : nr == Vehicles   ? kVehicleColumns
                                                            : kCheckListColumns;
    TfrxReport& r = nr == Equipment    ? *frxReport_ewidencja
                    : nr == Accounting ? *frxReport_ek
                    : nr == Vehicles   ? *frxReport_pojazd
                                       : *frxReport_clist;
    // ListHtml counts on rowCount, so the rows not yet fetched are brought in first; otherwise the
    // printout could end early.
    m.fetchAll();
    r.ClearVariables();
    PutPhraseLabels(r, Labels(columns));
    PutStandardVariables(r, title);
    show(maszyny_dsa, r, ListHtml(r, m, columns, nr == CheckList));
    return true;
}

// Ten columns are common to each export and nr adds to them: 1 gives 13 columns in all, 2 and 3
// give 15, and 4 gives 16. Any other number exports the ten common ones. The order of the calls is
// the order in which the columns are added.
void TASSET_Form_PR::export1_fields(TKVX_Exporter& e, int nr)
{
    e.AddInt(u"id"_s, u"ID"_s);
    e.AddStr(u"nazwa"_s, u"Obiekt^L220"_s);
    e.AddStr(u"symbol"_s, u"Oznaczenie^L261"_s);
    e.AddInt(u"rok"_s, u"Rok^L23"_s);
    e.AddStr(u"typ"_s, u"Typ^L209"_s);
    e.AddStr(u"symbol2"_s, u"Symbol^L262"_s);
    e.AddStr(u"n_ewid"_s, u"Numer ewidencyjny^L264"_s);
    e.AddStr(u"n_fab"_s, u"Numer fabryczny^L266"_s);
    e.AddStr(u"sstatus"_s, u"Status^L259"_s);
    e.AddStr(u"wydzial"_s, u"Wydział^L267"_s);
    // Shared by the cases 1 and 4, so that both exports carry the same three columns for the place
    // and the description.
    const auto place = [&e] {
        e.AddStr(u"Lokalizacja"_s, u"Lokalizacja^L268"_s);
        e.AddStr(u"Liniap"_s, u"Linia^L309"_s);
        e.AddStr(u"opis"_s, u"Opis^L270"_s);
    };
    switch (nr) {
    case 1:
        place();
        break;
    case 2:
        e.AddStr(u"sSTW"_s, u"Status własności^L291"_s);
        e.AddStr(u"k_dz"_s, u"Dokument zakupu^L292"_s);
        e.AddStr(u"sDTZK"_s, u"Data zakupu^L293"_s);
        // Added as a number, unlike the text columns around it, so the value reaches the exporter
        // as a number and not as text.
        e.AddFloat(u"k_w"_s, u"Wartość^L294"_s);
        e.AddStr(u"k_uwagi"_s, u"Dane księgowe - uwagi^L295"_s);
        break;
    case 3:
        e.AddStr(u"p_motor"_s, u"Nr silnika^L284"_s);
        e.AddStr(u"p_vin"_s, u"Nr nadwozia (VIN)^L287"_s);
        e.AddStr(u"p_p"_s, u"Pojemność silnika (cm3)^L288"_s);
        e.AddStr(u"p_noc"_s, u"Nr polisy OC^L285"_s);
        e.AddStr(u"p_nac"_s, u"Nr polisy AC^L286"_s);
        break;
    case 4:
        place();
        e.AddStr(u"stant"_s, u"Stan techniczny^L278"_s);
        e.AddStr(u"producent"_s, u"Producent^L271"_s);
        e.AddStr(u"dostawca"_s, u"Dostawca^L272"_s);
        break;
    default:
        break;
    }
}

// The callback captures nr by value, and ExportWholeList receives the choice of columns together
// with the list.
void TASSET_Form_PR::export1(TKVXC_DSA& maszyny_dsa, int nr)
{
    ExportWholeList(maszyny_dsa, [nr](TKVX_Exporter& e) { export1_fields(e, nr); });
}

// choose counts from 0 and the boards from 1, so the first entry prints board 1; -1 ends without
// printing.
void TASSET_Form_PR::tablica(TKVXC_DSA& maszyny_dsa)
{
    const int chosen = choose({slang(913) + u" 1"_s, slang(913) + u" 2"_s});
    if (chosen >= 0) board(maszyny_dsa, chosen + 1);
}

// Prints the current row only, so a visible record is required. A number other than 1 gives the
// second board.
void TASSET_Form_PR::board(TKVXC_DSA& dsa, int nr)
{
    if (dsa.NoVisibleRecord(1)) return;
    const fb::DataSet& m = *dsa.FDS;
    TfrxReport& r = nr == 1 ? *frxReport_tablica1 : *frxReport_tablica2;
    // The same layout text is used to register the phrases and to make the page, so each phrase
    // that the board shows has been registered.
    const QString& layout = nr == 1 ? kBoard1 : kBoard2;
    r.ClearVariables();
    PutPhraseLabels(r, layout);
    PutStandardVariables(r, slang(345));
    // Must come before r.Text below, which replaces the names in brackets with these values.
    PutRowVariables(r, m, m.recNo(), kBoardFields);
    show(dsa, r, Document(r.Text(layout)));
}
