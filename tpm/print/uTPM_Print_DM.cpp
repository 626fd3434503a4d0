/*
 * Fills and shows four TPM card printouts: the manual day card, the manual month card, the
 * information card and the diagnostic card. Each one puts its heading values into its own report,
 * loads rows from the machine's JSON where it needs them, builds one HTML document and passes it
 * to show(), which calls the replaceable Show callback. Reports, data sets and the members filled
 * by LP_Dataset are kept from print to print, so they must be filled again before they are read.
 * Variables have to be set before Text() expands the placeholders that name them.
 */
#include "print/uTPM_Print_DM.h"

#include "FbDataSet.h"
#include "card/uTPM_CardJson.h"
#include "cards/uTPM_PPR_View.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_FotoID.h"
#include "database/uKVXL_FIB.h"
#include "look/ImageList.h"
#include "print/uTPM_Print_View.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uKVXC_VDS.h"
#include "settings/uORVOS_Setup.h"
#include "tool/uTPM_tool.h"
#include "tools/ReportFooter.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

std::unique_ptr<TTPM_Print_DM> TPM_Print_DM;

// Creates the shared instance on the first call and returns the same one afterwards; the reference
// is valid as long as TPM_Print_DM holds it.
TTPM_Print_DM& CreateTpmPrints()
{
    if (!TPM_Print_DM) TPM_Print_DM = std::make_unique<TTPM_Print_DM>();
    return *TPM_Print_DM;
}

namespace {

constexpr int kIconPx = 20;
constexpr int kTextSize = 100;
// Printed in place of the machine name when the record has id 0.
const QString kNoMachine = u"Tu po powiązaniu karty z objektem pojawią się jego dane"_s;
// A box to tick by hand; a glyph, so that it prints as text in every export.
const QString kBox = u"<td align=\"center\" style=\"font-size:16px\">☐</td>"_s;

// The bracketed names are the variables set by StopkaHeader; renaming one here needs the same
// change there.
const QString kTitle =
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
    "<td><p style=\"font-size:16px; font-weight:bold; margin-bottom:0px\">[s_karta]</p>"
    "<p style=\"margin-top:0px\">[s_karta2]</p></td>"
    "<td align=\"right\" style=\"font-size:13px; font-weight:bold\">[v_firma]</td></tr></table>"
    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
    "style=\"border-collapse:collapse; border-style:solid\">"
    "<tr><td width=\"70%\">Maszyna: <b>[s_nazwa]</b></td><td>ID: <b>[s_id]</b></td></tr>"
    "<tr><td>Opis: [s_opis]</td><td>Wydział: [s_wydzial]</td></tr></table><br>"_s;

// The pictures of the task rows and the card graphic, declared for the layouts.
QString PictureObjects()
{
    // The constructor looks up the same Image numbers after setting this layout, so both loops
    // must run over the same range.
    QString objects = u"[@Picture_bi]"_s;
    for (int n = 1; n <= TTPM_Print_DM::kIcons; ++n)
        objects += u"[@Image%1]"_s.arg(n);
    return objects;
}

// The icon legend under the information card's task list.
const QStringList kLegend = {u"Kontrola wizualna"_s,
                             u"Kontrola ręczna"_s,
                             u"Czyszczenie"_s,
                             u"Regulacja"_s,
                             u"Smarowanie, płyny"_s,
                             u"Dokręcanie, mozowanie"_s,
                             u"Bezpieczeństwo"_s,
                             u"Inne"_s,
                             u"Przed pracą"_s,
                             u"Po pracy"_s,
                             u"Podczas pracy"_s,
                             u"w/g Uznania"_s,
                             u"W przerwie"_s,
                             u"Po pracy maszyny"_s,
                             u"Czynność niebezpieczna"_s};

// The diagnostic card uses these same bracketed keys in its table head and section titles, so a
// key added there belongs in this list too.
const QString kPprLabels = u"[PROBLEM^L1538][PRZYCZYNA^L1539][ROZWIĄZANIE^L1540]"
                           "[Kody i komunikaty^L1550][Procedura kontroli przed zgłoszeniem problemu^L1549]"_s;

// The attributes are inserted as they are, directly after the tag's colour, so they must begin
// with a space; only the text goes through ReportValueHtml.
QString Th(const QString& text, const QString& attributes = QString())
{
    return u"<th bgcolor=\"#E0E0E0\""_s + attributes + u'>' + ReportValueHtml(text) + u"</th>"_s;
}

} // namespace

// Prepares the data sets and reports once, so that a print only has to fill in rows and variables.
// The field names given here are used again as plain strings in LP_Dataset, taskRows and the
// diagnostic card. Show starts as big_view and can be replaced by a caller that wants the finished
// report without a window.
TTPM_Print_DM::TTPM_Print_DM()
    : frxReport_kdz(std::make_unique<TfrxReport>()), frxReport_kmc(std::make_unique<TfrxReport>()),
      frxReport_kinfo(std::make_unique<TfrxReport>()), frxReport_ppr(std::make_unique<TfrxReport>()),
      VDS(std::make_unique<TKVX_VDSSimple>()), vdsppr(std::make_unique<TKVX_VDSSimple>()),
      Show([](TfrxReport& report, const QString& caption) { big_view(caption, report); })
{
    for (const char* f : {"nr", "zadanie", "operator", "instrukcja"})
        VDS->AddStr(QLatin1String(f), kTextSize);
    for (const char* f : {"i1", "i2", "i3"})
        VDS->AddInt(QLatin1String(f));
    VDS->CreateDS();
    for (const char* f : {"p1", "p2", "p3"})
        vdsppr->AddStr(QLatin1String(f), kTextSize);
    vdsppr->CreateDS();

    const ImageList& icons = CreateTpmTool().Images();
    for (TfrxReport* r :
         {frxReport_kdz.get(), frxReport_kmc.get(), frxReport_kinfo.get(), frxReport_ppr.get()}) {
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
        // The layout declares the Image names, so it has to be set before the loop looks them up.
        r->SetLayout(PictureObjects());
        for (int n = 1; n <= kIcons; ++n) {
            TfrxPictureView* p = r->FindPicture(u"Image%1"_s.arg(n));
            // The index in the image list equals the picture number, which lets the number from
            // RowPicture select the same icon in whichever report is printed.
            p->picture = icons.pixmap(n).toImage();
            p->width = p->height = kIconPx;
            p->highQuality = true;
        }
    }
}

TTPM_Print_DM::~TTPM_Print_DM() = default;

// Turns a picture column and a row's three codes into an icon number, with 0 for no icon. The
// first column uses i1 as it stands. The second shifts i2 past the first eight icons: i2 = 3 gives
// 11, the eleventh legend entry, while i2 = 0 stays 0. The third shows the hazard icon only when
// i3 is exactly 1. An unknown column name gives 0.
int TTPM_Print_DM::RowPicture(const QString& name, int i1, int i2, int i3)
{
    int n = 0;
    if (name.compare(u"Picturexx", Qt::CaseInsensitive) == 0)
        n = i1;
    else if (name.compare(u"Picturekk", Qt::CaseInsensitive) == 0)
        n = i2 == 0 ? 0 : i2 + 8;
    else if (name.compare(u"Picturebhp", Qt::CaseInsensitive) == 0)
        n = i3 == 1 ? kHazardIcon : 0;
    // Codes outside the icon range also become 0, so icon() never asks for an Image name that the
    // layout lacks.
    return n >= 1 && n <= kIcons ? n : 0;
}

// Sets the variables of the title and the footer. An id of 0 means a card not tied to a machine:
// the name becomes the kNoMachine text, description and department are empty, and the id prints as
// 0. The empty values are set explicitly because the report is reused and could otherwise keep
// those of the previous machine.
void TTPM_Print_DM::StopkaHeader(const QString& karta, const QString& karta2, TfrxReport& r,
                                 const TTPM_MaszynyDB_Mdata& MD) const
{
    const bool machine = MD.id != 0;
    FR_TOOL.VAdd(&r, u"s_karta"_s, karta);
    FR_TOOL.VAdd(&r, u"s_karta2"_s, karta2);
    FR_TOOL.VAdd(&r, u"v_stopka"_s, ReportFooter());
    FR_TOOL.VAdd(&r, u"v_firma"_s, orvo_set ? orvo_set->nazwa_firmy : QString());
    FR_TOOL.VAdd(&r, u"s_nazwa"_s, machine ? MD.nazwa : kNoMachine);
    FR_TOOL.VAdd(&r, u"s_opis"_s, machine ? MD.opis : QString());
    FR_TOOL.VAdd(&r, u"s_wydzial"_s, machine ? MD.wydzia : QString());
    FR_TOOL.VAdd(&r, u"s_id"_s, QString::number(MD.id));
}

// Loads a card definition into VDS and into the photo and remark members. Definition rows count
// from 1 but data set rows from 0, so rows[1] becomes data set row 0 with "1" in its nr field.
void TTPM_Print_DM::LP_Dataset(const QString& json)
{
    const QJsonObject o = TpmJson::Parse(json);
    TTPM_Card_rows rows;
    TTPM_card_set set;
    const int urc = TpmJson::ReadDefinition(o, rows, set);
    // The data set is kept between prints, so the reset has to come before the first append.
    VDS->ResetDS();
    for (int n = 1; n <= urc; ++n) {
        const TTPM_Card_rec_rec& row = rows[size_t(n)];
        VDS->VDS->append();
        VDS->SStr(u"nr"_s, QString::number(n));
        VDS->SStr(u"zadanie"_s, row.nazwa);
        VDS->SStr(u"operator"_s, row.kto);
        VDS->SStr(u"instrukcja"_s, row.opis);
        VDS->SInt(u"i1"_s, row.rodzaj);
        VDS->SInt(u"i2"_s, row.kiedy);
        // Stored as exactly 1 or 0 because RowPicture compares the value with 1.
        VDS->SInt(u"i3"_s, row.bhp ? 1 : 0);
        VDS->VDS->post();
    }
    // These values stay until the next LP_Dataset call; the information card reads them after
    // loading its rows.
    foto_id = set.foto_id;
    foto_use = set.foto_use;
    k_uwagi_use = set.uwagi_use;
    k_uwagi = set.uwagi;
    k_uwagi_caption = set.uwagi_caption;
}

// Takes a data set row counted from 0. The placeholder is expanded by the given report, so that
// report must be one whose layout declares the Image names.
QString TTPM_Print_DM::icon(const TfrxReport& r, const QString& picture, int row) const
{
    const fb::DataSet& ds = *VDS->VDS;
    const int n =
        RowPicture(picture, RowInt(ds, row, u"i1"_s), RowInt(ds, row, u"i2"_s), RowInt(ds, row, u"i3"_s));
    return n == 0 ? QString() : r.Text(u"[@Image%1]"_s.arg(n));
}

// Builds the table body for two cards, and the cells must match the header of the calling method.
// With info set, a row has five cells: number, task, instruction, operator, icons. Without it
// there are eight: number, task, operator, icons, an empty cell for notes and one box for each of
// three shifts.
QString TTPM_Print_DM::taskRows(const TfrxReport& r, bool info) const
{
    const fb::DataSet& ds = *VDS->VDS;
    QString html;
    for (int row = 0; row < ds.rowCount(); ++row) {
        const QString icons = u"<td nowrap>"_s + icon(r, u"Picturexx"_s, row) + icon(r, u"Picturekk"_s, row) +
                              icon(r, u"Picturebhp"_s, row) + u"</td>"_s;
        html += u"<tr>"_s + Cell(RowText(ds, row, u"nr"_s)) + Cell(RowText(ds, row, u"zadanie"_s));
        if (info)
            html += Cell(RowText(ds, row, u"instrukcja"_s)) + Cell(RowText(ds, row, u"operator"_s)) + icons;
        else
            html += Cell(RowText(ds, row, u"operator"_s)) + icons + u"<td></td>"_s + kBox + kBox + kBox;
        html += u"</tr>"_s;
    }
    return html;
}

// The script keeps its own copy of the document and is cleared once Show returns, so a replacement
// callback must finish with the report before returning. An empty Show displays nothing.
void TTPM_Print_DM::show(TfrxReport& r, const QString& caption, const QString& document)
{
    r.SetScript([document](const TfrxReport&) { return document; });
    if (Show) Show(r, caption);
    r.SetScript({});
}

void TTPM_Print_DM::big_view(const QString& caption, TfrxReport& report)
{
    TTPM_Print_View w(QApplication::activeWindow());
    w.BuildForm(caption, u"kdm_km"_s);
    w.SetReport(&report);
    // Blocks until the window is closed, which keeps the report's script in place for as long as
    // the view needs it.
    w.exec();
}

// StopkaHeader and LP_Dataset run first, since the title and the task rows below read what they
// store.
void TTPM_Print_DM::view_print_card_day_manual(const TTPM_MaszynyDB_Mdata& MD)
{
    TfrxReport& r = *frxReport_kdz;
    StopkaHeader(u"Manualna karta kontrolna DZ"_s, u" "_s, r, MD);
    LP_Dataset(MD.jsconfig);
    const QString sign = u"<td height=\"28\"></td>"_s;
    // The table is six columns wide. The last row has only the three signature cells, because the
    // first cell and the two remark cells of the row above span down into it.
    const QString head = ListTable + u"<tr>"_s + Cell(u"Data"_s) + u"<td colspan=\"2\"></td>"_s +
                         Cell(u"Zatwierdził"_s) +
                         u"<td colspan=\"2\"></td></tr><tr><td rowspan=\"2\">Wykonał<br>(wykonali)</td>"_s +
                         Th(u"Zmiana 1"_s) + Th(u"Zmiana 2"_s) + Th(u"Zmiana 3"_s) +
                         u"<td rowspan=\"2\">Uwagi<br>końcowe</td><td rowspan=\"2\" "
                         "width=\"30%\"></td></tr><tr>"_s +
                         sign + sign + sign + u"</tr></table><br>"_s;
    // Five headings span both header rows and the confirmation heading spans Z1 to Z3, which makes
    // the eight columns that taskRows gives without info.
    const QString list = ListTable + u"<thead><tr>"_s + Th(u"Nr"_s, u" rowspan=\"2\""_s) +
                         Th(u"Zadanie"_s, u" rowspan=\"2\""_s) + Th(u"Wykonuje"_s, u" rowspan=\"2\""_s) +
                         Th(QString(), u" rowspan=\"2\""_s) + Th(u"Opis / uwagi"_s, u" rowspan=\"2\""_s) +
                         Th(u"Potwierdzenie"_s, u" colspan=\"3\""_s) + u"</tr><tr>"_s + Th(u"Z1"_s) +
                         Th(u"Z2"_s) + Th(u"Z3"_s) + u"</tr></thead>"_s + taskRows(r, false) + u"</table>"_s;
    show(r, u"karta kontrolna TPM"_s, Document(r.Text(kTitle) + head + list));
}

// Only the heading comes from the machine record; the rest is an empty form, so the card's JSON is
// not loaded.
void TTPM_Print_DM::view_print_card_mc_manual(const TTPM_MaszynyDB_Mdata& MD)
{
    TfrxReport& r = *frxReport_kmc;
    StopkaHeader(u"Manualna karta kontrolna MC"_s, QString(), r, MD);
    const QString blank = u"<td width=\"25%\"></td>"_s;
    QString html = r.Text(kTitle) + ListTable + u"<tr>"_s + Cell(u"Rok"_s) + blank + Cell(u"Miesiąc"_s) +
                   blank + Cell(u"Zatwierdził"_s) + blank + u"</tr></table><br>"_s;
    html += ListTable + u"<thead><tr>"_s + Th(u"Dzień"_s, u" rowspan=\"2\""_s);
    // Each shift takes two columns, a name and a box, so with the day column the table has seven.
    for (int z = 1; z <= 3; ++z)
        html += Th(u"Zmiana %1"_s.arg(z), u" colspan=\"2\""_s);
    html += u"</tr><tr>"_s;
    for (int z = 1; z <= 3; ++z)
        html += Th(u"Wykonał"_s) + Th(u"OK"_s);
    html += u"</tr></thead>"_s;
    // The form has 31 rows whatever the month, since year and month are written in by hand.
    for (int d = 1; d <= 31; ++d) {
        html += u"<tr>"_s + Cell(QString::number(d), u" align=\"center\""_s);
        for (int z = 1; z <= 3; ++z)
            html += u"<td width=\"25%\"></td>"_s + kBox;
        html += u"</tr>"_s;
    }
    html += u"</table><br>"_s;
    // Builds one sign-off table. Rows are numbered only when there is more than one: the weekly
    // table gets 1 to 4, the monthly one a single row without a number.
    const auto lines = [&](const QString& label, int count) {
        QString t =
            ListTable + u"<tr>"_s + Th(label) + Th(u"Wykonał"_s) + Th(u"OK"_s) + Th(u"Dnia"_s) + u"</tr>"_s;
        for (int n = 1; n <= count; ++n)
            t += u"<tr>"_s + Cell(count > 1 ? QString::number(n) : QString(), u" align=\"center\""_s) +
                 u"<td width=\"50%\"></td>"_s + kBox + u"<td width=\"25%\"></td></tr>"_s;
        return t + u"</table><br>"_s;
    };
    html += lines(u"Tydzień"_s, 4) + lines(u"Miesiąc"_s, 1);
    html += ListTable + u"<tr><td width=\"15%\">Uwagi<br>ogólne</td><td height=\"60\"></td></tr></table>"_s;
    show(r, u"karta kontrolna TPM"_s, Document(html));
}

// The period is used only for the cycle text in the heading; tasks, graphic and remarks come from
// MD.jsconfig.
void TTPM_Print_DM::view_print_card_info(const TTPM_MaszynyDB_Mdata& MD, int period)
{
    TfrxReport& r = *frxReport_kinfo;
    StopkaHeader(u"Karta informacyjna"_s, u"cykl "_s + TTPMtool::period_str(period), r, MD);
    LP_Dataset(MD.jsconfig);
    // These copy members that LP_Dataset has just filled, so they cannot move above it.
    FR_TOOL.VAdd(&r, u"k_uwagi"_s, k_uwagi);
    FR_TOOL.VAdd(&r, u"k_uwagi_caption"_s, k_uwagi_caption);
    QString html = r.Text(kTitle) + ListTable + u"<thead><tr>"_s + Th(u"Nr"_s) + Th(u"Zadanie"_s) +
                   Th(u"Opis"_s) + Th(u"Wykonuje"_s) + Th(QString()) + u"</tr></thead>"_s +
                   taskRows(r, true) + u"</table><br>"_s;
    // The legend: three pictures with their names a line.
    html += u"<table cellspacing=\"0\" cellpadding=\"2\">"_s;
    // A row opens at n = 1, 4, 7 and closes at 3, 6, 9, so kIcons must be a multiple of three for
    // the last row to be closed. The 15 names in kLegend give five rows, and the list needs a name
    // for each icon, in RowPicture's numbering.
    for (int n = 1; n <= kIcons; ++n) {
        if ((n - 1) % 3 == 0) html += u"<tr>"_s;
        html += u"<td>"_s + r.Text(u"[@Image%1]"_s.arg(n)) + u"</td>"_s + Cell(kLegend[n - 1]);
        if (n % 3 == 0) html += u"</tr>"_s;
    }
    html += u"</table>"_s;
    if (foto_use) {
        // The graphic as stored: an id without a photo gives an empty picture.
        // The label lives for this print only: no widget outlives the
        // application with the module.
        QLabel holder;
        if (foto_id != 0 && KVX && KVX->FotoID) KVX->FotoID->IMGView(&holder, false, foto_id);
        holder.adjustSize();
        // When no photo was loaded the label has no pixmap and this becomes a null image.
        Image16 = holder.pixmap().toImage();
        // The picture is replaced before its placeholder is expanded on the next line, because the
        // report object is reused from one print to the next.
        FR_TOOL.UpdateImage(&r, &holder, u"Picture_bi"_s);
        html += u"<p align=\"center\">"_s + r.Text(u"[@Picture_bi]"_s) + u"</p>"_s;
    }
    // The flag alone decides: with it set, the heading is printed even if the remark text is
    // empty.
    if (k_uwagi_use)
        html += Heading(r.Variable(u"k_uwagi_caption"_s)) + u"<p>"_s + r.Text(u"[k_uwagi]"_s) + u"</p>"_s;
    show(r, u"karta informacyjna dla karty kontrolnej TPM"_s, Document(html));
}

// Reads the JSON directly instead of through LP_Dataset, since this card keeps its rows under
// numbered keys: pa, pb and pc hold the problem, cause and solution of row n.
void TTPM_Print_DM::view_print_card_ppr(const TTPM_MaszynyDB_Mdata& MD)
{
    TfrxReport& r = *frxReport_ppr;
    StopkaHeader(u"Karta wstępnej diagnostyki"_s, QString(), r, MD);
    const QJsonObject o = TpmJson::Parse(MD.jsconfig);
    vdsppr->ResetDS();
    const int urc = std::max(0, TpmJson::I(o, u"urc"_s));
    for (int n = 1; n <= urc; ++n) {
        vdsppr->VDS->append();
        vdsppr->SStr(u"p1"_s, TpmJson::S(o, TpmJson::K("pa", n)));
        vdsppr->SStr(u"p2"_s, TpmJson::S(o, TpmJson::K("pb", n)));
        vdsppr->SStr(u"p3"_s, TpmJson::S(o, TpmJson::K("pc", n)));
        vdsppr->VDS->post();
    }
    // The database is asked only for a real machine; with id 0 Procedure gets an empty list next
    // to the card's own me1 text.
    const QString clista =
        MD.id != 0 ? myFib->GetString(CreateTpmTool().Q(), MD.id, u"maszyny"_s, u"clista"_s) : QString();
    FR_TOOL.VAdd(&r, u"mlist1"_s, TTPM_PPR_View::Procedure(TpmJson::S(o, u"me1"_s), clista));
    FR_TOOL.VAdd(&r, u"mlist2"_s, TpmJson::S(o, u"me2"_s));
    // The labels must be in the report before HeaderRow and the Text call below expand them.
    PutPhraseLabels(r, kPprLabels);
    const fb::DataSet& ds = *vdsppr->VDS;
    QString html = r.Text(kTitle) + ListTable +
                   HeaderRow(r, {u"[PROBLEM^L1538]"_s, u"[PRZYCZYNA^L1539]"_s, u"[ROZWIĄZANIE^L1540]"_s});
    for (int row = 0; row < ds.rowCount(); ++row)
        html += u"<tr>"_s + Cell(RowText(ds, row, u"p1"_s)) + Cell(RowText(ds, row, u"p2"_s)) +
                Cell(RowText(ds, row, u"p3"_s)) + u"</tr>"_s;
    html += u"</table>"_s;
    // One template holds both closing sections, so the labels and the mlist1 and mlist2 values set
    // above are expanded together.
    html +=
        r.Text(u"<p style=\"font-weight:bold; margin-top:12px\">[Procedura kontroli przed zgłoszeniem "
               u"problemu^L1549]</p>"
               "<p>[mlist1]</p><p style=\"font-weight:bold; margin-top:12px\">[Kody i komunikaty^L1550]</p>"
               "<p>[mlist2]</p>"_s);
    show(r, u"Karta wstępnej diagnostyki"_s, Document(html));
}
