/*
 * Prints the parts list as a stocktaking sheet, a demand list or a sheet of barcode labels, and
 * exports it. All of them work on the list attached through czesci_dsa and do nothing while there
 * is none. A print first fetches the whole list, builds a complete HTML document from it and hands
 * that to show, which lends it to the report as its script for the time of showing. Tables at the
 * top describe the label layouts and the list columns, so a new layout or column mostly means a
 * new entry there.
 */
#include "reports/uPart_form_PR.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "exports/ExportWholeList.h"
#include "exports/uKVXC_export.h"
#include "lists/uKVXC_DSA.h"
#include "look/uKVX_VCL.h"
#include "reports/LabelSheet.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "tools/ReportFooter.h"

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

std::unique_ptr<TPart_form_PR> Part_form_PR;

// Calling it again is harmless: an existing object stays, with the list attached to it.
void CreatePartPrints()
{
    if (!Part_form_PR) Part_form_PR = std::make_unique<TPart_form_PR>();
}

namespace {

using namespace LabelBands;

constexpr int kLabelIcon = 71;
// Applies to both sides of the code, see Label.
constexpr double kCodeEnlargement = 1.5;

// What a label carries beside its code.
enum Content { NameSymbolId, WithLimits, Full, SymbolId };

struct PartLabel {
    // The common sheet code gets the layout; the other members are turned into its extras by
    // LabelContent.
    LabelLayout layout;
    Content content;
    bool digits;
    double pageWidthMm = 0, pageHeightMm = 0; // a tape's page; 0: A4
};

// Sizes in millimetres, each with its band: the row pitch and column width
// of the sheet (a tape's label height) in pixels at 96 per inch. The codes
// at their designed size, before the enlargement, leave the band room for
// the label's lines.
const std::array<PartLabel, TPart_form_PR::LabelLayouts> kLabels = {{
    {{u"Etykiety 53 x 11 mm"_s, 53, 11, 3, 100, 16, 7, {}, false, {}, NarrowBand, Column53},
     NameSymbolId,
     false},
    {{u"Etykiety 53 x 23 mm"_s, 53, 23, 3, 100, 26, 8, {}, false, {}, StandardBand, Column53},
     WithLimits,
     false},
    {{u"Etykiety 75 x 23 mm"_s, 75, 23, 2, 120, 30, 8, {}, false, {}, StandardBand, Column75},
     WithLimits,
     false},
    {{u"Etykiety 88 x 36 mm"_s, 88, 36, 2, 120, 22, 8, {}, false, {}, StandardBand, Column88}, Full, true},
    {{u"Etykiety 89 x 37 mm tasma"_s, 89, 37, 1, 120, 22, 8, {}, false, {}, TapeBand}, Full, true, 89, 37},
    {{u"Etykiety 58 x 33 mm tasma"_s, 58, 33, 1, 120, 34, 9, {}, false, {}, TapeBand},
     SymbolId,
     true,
     57.97,
     32.54},
    {{u"Etykiety 54 x 12 mm tasma"_s, 54, 12, 1, 100, 16, 7, {}, false, {}, NarrowTapeBand},
     SymbolId,
     false,
     56.91,
     14.82},
}};

// A label's lines: the name first, the symbol with the short values after it
// (kept whole when a long symbol is cut), then place and description.
QList<LabelLine> LabelLines(Content content, const fb::DataSet& ds, int row)
{
    // The order is the printed order. Full gives four lines, WithLimits and NameSymbolId two,
    // SymbolId a single one.
    QList<LabelLine> lines;
    if (content != SymbolId) lines.append({RowText(ds, row, u"nazwa"_s), true, {}});
    // With a minimum of 2, an optimum of 10 and the id 15 the tail reads "2/10   ID: 15"; without
    // limits it is just "ID: 15".
    QString tail = u"ID: "_s + RowText(ds, row, u"id"_s);
    if (content == WithLimits || content == Full)
        tail.prepend(RowText(ds, row, u"imin"_s) + u'/' + RowText(ds, row, u"iopt"_s) + u"   "_s);
    lines.append({RowText(ds, row, u"symbol"_s), false, tail});
    if (content == Full) {
        lines.append({u"Lok.: "_s + RowText(ds, row, u"lokalizacja"_s), false, {}});
        lines.append({u"Opis: "_s + RowText(ds, row, u"opis"_s), false, {}});
    }
    return lines;
}

struct ListColumn {
    QString label, field; // no field: an empty box
};

const std::vector<ListColumn> kStocktaking = {
    {u"Nazwa^L210"_s, u"nazwa"_s}, {u"Symbol^L262"_s, u"symbol"_s}, {u"Lokalizacja^L268"_s, u"lokalizacja"_s},
    {u"ILOŚĆ^L388"_s, u"ile"_s},   {u"j.m.^L386"_s, u"jm"_s},       {u"uwagi^L352"_s, {}}};
const std::vector<ListColumn> kDemand = {{u"Nazwa^L210"_s, u"nazwa"_s},  {u"Symbol^L262"_s, u"symbol"_s},
                                         {u"stan^L945"_s, u"ile"_s},     {u"minimum^L946"_s, u"imin"_s},
                                         {u"optymum^L947"_s, u"iopt"_s}, {u"ZP"_s, u"izp"_s},
                                         {u"ZAMÓWIĆ^L988"_s, {}},        {u"uwagi^L352"_s, {}}};

// title is set for the stocktaking sheet alone; it adds the lines to fill in by hand and widens
// the stock column. The rows are counted by rowCount, so the caller must have fetched the list
// completely.
QString ListHtml(const TfrxReport& r, const fb::DataSet& ds, const std::vector<ListColumn>& columns,
                 bool title)
{
    QString html = r.Text(TitleBand);
    if (title)
        // Who counted, when, and room for remarks.
        html += u"<p>"_s + ReportValueHtml(slangf(u"data^L22"_s)) + u": ....................   "_s +
                ReportValueHtml(slangf(u"Wykonał^L539"_s)) + u": ....................</p><p>"_s +
                ReportValueHtml(slangf(u"uwagi^L352"_s)) + u":<br>&nbsp;<br>&nbsp;</p>"_s;
    QStringList labels;
    for (const ListColumn& c : columns)
        labels << slangf(c.label);
    html += ListTable + HeaderRow(r, labels);
    for (int row = 0; row < ds.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const ListColumn& c : columns) {
            // The choice goes by the label as written in the table, before translation: an empty
            // column whose label begins with ZAM gets a tick box, another one, such as the
            // remarks, an empty cell 120 wide.
            if (c.field.isEmpty())
                html += c.label.startsWith(u"ZAM"_s) ? TickBoxCell : Cell(QString(), u" width=\"120\""_s);
            else if (c.field == u"ile" && title)
                // The recorded stock at the box's right edge: room to write the count.
                html += Cell(RowText(ds, row, c.field), u" align=\"right\" width=\"90\""_s);
            else
                html += Cell(RowText(ds, row, c.field));
        }
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

} // namespace

// Show is a replaceable function that opens the report by default; show() also copes with an empty
// one.
TPart_form_PR::TPart_form_PR()
    : frxReport_i(std::make_unique<TfrxReport>()), frxReport_zp(std::make_unique<TfrxReport>()),
      Show([](TfrxReport& r) { r.ShowReport(); })
{
    // One report per label layout, so czesci_barcode can pick it by the layout's number.
    for (auto& r : frxReport_czesci_Bar)
        r = std::make_unique<TfrxReport>();
}

TPart_form_PR::~TPart_form_PR() = default;

QStringList TPart_form_PR::LabelMenu()
{
    // The entries keep the order of kLabels, because czesci_barcode uses the chosen position as
    // the layout number.
    QStringList entries;
    for (const PartLabel& l : kLabels)
        entries << l.layout.menu;
    return entries;
}

// nr must be within 0 to LabelLayouts - 1, as it is used as an index unchecked. The enlargement
// works on a copy, so repeated calls don't add up: a height of 22 gives 33 each time. Without
// settings the code is enlarged too.
LabelLayout TPart_form_PR::Label(int nr)
{
    LabelLayout l = kLabels[size_t(nr)].layout;
    // Printers of the shop floor read the designed size badly: enlarged unless set so.
    if (!orvo_set || orvo_set->parts_barcode_dev != 1) {
        l.symbolWidth = qRound(l.symbolWidth * kCodeEnlargement);
        l.symbolHeight = qRound(l.symbolHeight * kCodeEnlargement);
    }
    return l;
}

LabelExtras TPart_form_PR::LabelContent(int nr)
{
    const PartLabel& p = kLabels[size_t(nr)];
    LabelExtras e;
    // Zero is passed on as it is and means an A4 sheet.
    e.pageWidthMm = p.pageWidthMm;
    e.pageHeightMm = p.pageHeightMm;
    e.digits = p.digits;
    // A part without a valid code of its own prints none.
    e.blankWithoutCode = true;
    const Content content = p.content;
    // The content is captured by value, since the function is called after this method has
    // returned.
    e.lines = [content](const fb::DataSet& ds, int row) { return LabelLines(content, ds, row); };
    return e;
}

// The document is finished before the list is disabled, because building it reads the list. The
// script holds its own copy of the text and is taken off again at the end, so the report object,
// which lives on, doesn't keep a large page or show an old one.
void TPart_form_PR::show(TfrxReport& report, const QString& document)
{
    report.SetScript([document](const TfrxReport&) { return document; });
    czesci_dsa->Disable(1);
    if (Show) Show(report);
    czesci_dsa->Enable(1, false);
    report.SetScript({});
}

// Needs no object, only the exporter, so export1 can pass it on in a plain function. cena decides
// whether the two prices leave the program; the other fields are exported either way.
void TPart_form_PR::export1_fields(TKVX_Exporter& e, bool cena)
{
    e.AddInt(u"id"_s, u"ID"_s);
    e.AddStr(u"nazwa"_s, u"nazwa^L210"_s);
    e.AddStr(u"symbol"_s, u"symbol^L262"_s);
    e.AddStr(u"kodz"_s, u"kod zam.^L957"_s);
    e.AddStr(u"kategoria"_s, u"kategoria^L338"_s);
    e.AddStr(u"opis"_s, u"opis^L270"_s);
    e.AddStr(u"jm"_s, u"j.m.^L386"_s);
    e.AddFloat(u"ile"_s, u"Ilość^L388"_s);
    e.AddInt(u"imin"_s, u"minimum^L946"_s);
    e.AddInt(u"iopt"_s, u"optimum^L947"_s);
    e.AddStr(u"sax"_s, u"AX"_s);
    if (cena) {
        // The stored second price, whatever its mode.
        e.AddFloat(u"cena"_s, slang(389));
        e.AddFloat(u"cena2"_s, slang(389) + u" 2"_s);
    }
    e.AddStr(u"lokalizacja"_s, u"lokalizacja^L268"_s);
    e.AddStr(u"producent"_s, u"producent^L271"_s);
    e.AddStr(u"dostawca"_s, u"dostawca^L272"_s);
    e.AddStr(u"www"_s, u"www^L341"_s);
    e.AddStr(u"id_ean"_s, u"barcode"_s);
    e.AddStr(u"barkod2"_s, u"barcode 2"_s);
    e.AddStr(u"exid"_s, u"Ext. ID"_s);
    e.AddStr(u"exid_sap"_s, u"Ext ID Sap"_s);
}

void TPart_form_PR::export1(bool cena)
{
    if (czesci_dsa) ExportWholeList(*czesci_dsa, [cena](TKVX_Exporter& e) { export1_fields(e, cena); });
}

void TPart_form_PR::print(int nr)
{
    // Any number but these two is ignored, so below it Demand is what remains when nr isn't
    // Stocktaking.
    if (!czesci_dsa || (nr != Stocktaking && nr != Demand)) return;
    fb::DataSet& list = *czesci_dsa->FDS;
    // ListHtml prints just the rows already fetched; without this a long list would be cut short.
    list.fetchAll();
    TfrxReport& r = nr == Stocktaking ? *frxReport_i : *frxReport_zp;
    // The title variables must be in place before ListHtml runs, as it reads the title band's text
    // from the report. The report object is used again for each print, hence the clearing.
    r.ClearVariables();
    PutStandardVariables(r, slang(nr == Stocktaking ? 368 : 956));
    r.FooterLeft = u"[v_stopka]"_s;
    r.FooterRight = u"[Page]"_s;
    show(r, ListHtml(r, list, nr == Stocktaking ? kStocktaking : kDemand, nr == Stocktaking));
}

void TPart_form_PR::czesci_barcode()
{
    if (!czesci_dsa) return;
    TTagPUPTable menu;
    for (const QString& entry : LabelMenu())
        KVX->D->TagPUAdd(menu, entry, kLabelIcon, true);
    // The result is the position in the menu; a negative one means that nothing was chosen.
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    if (chosen < 0 || chosen >= LabelLayouts) return;
    fb::DataSet& list = *czesci_dsa->FDS;
    list.fetchAll();
    TfrxReport& r = *frxReport_czesci_Bar[size_t(chosen)];
    // The code comes from id_ean; the layout and the extras are taken for the same number, so size
    // and content belong together.
    const QString document = LabelSheetHtml(r, Label(chosen), list, u"id_ean"_s, LabelContent(chosen));
    // Only A4 sheets get a title and footers; a tape's page is the label itself and has no room
    // for them. The exact comparison holds because an A4 layout keeps the member's default of 0.
    if (kLabels[size_t(chosen)].pageWidthMm == 0) {
        PutStandardVariables(r, slang(399));
        r.FooterLeft = u"[v_stopka]"_s;
        r.FooterRight = u"[Page]"_s;
    }
    show(r, document);
}
