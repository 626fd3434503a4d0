// The parts register's actions: the more-menu, the print menu with the part
// card, the grid menu, the bar-code search, the copy's links and the import.

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "import/uPARTS_import.h"
#include "issues/uParts_RC_IA.h"
#include "launchers/ModuleWindows.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "purchase/uPARTS_Purchase_add.h"
#include "register/uPARTS_Form.h"
#include "register/uPARTS_Form_PP.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uPart_form_PR.h"
#include "settings/uORVOS_Setup.h"
#include "tools/ReportFooter.h"
#include "tools/uORVOS_Procedury.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;
using namespace PrintBands;

namespace {

constexpr int kPartsProcedure = 1;

// The answer becomes the allowed flag of a menu entry, so an entry whose window is not registered
// is still listed, but without permission.
bool registered(const char* window)
{
    return orvo_wf->W.windows.Registered(QLatin1String(window));
}

// The result is compared with the enumerators in the calling switch; a value that matches none of
// them falls to default and does nothing.
int popup(const TTagPUPTable& menu)
{
    return KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
}

// A part named Filtr with the symbol F12 gives "Filtr [F12]". The text is plain: a caller that
// puts it into markup has to escape it first, as addToRepository does.
QString partText(const TKVXC_DSA& dsa)
{
    return dsa.FBN(1, u"nazwa"_s) + u" ["_s + dsa.FBN(1, u"symbol"_s) + u"]"_s;
}

// The part card: header, photo and bar code, the part's lines, its id and a
// framed box for notes. Made when printed: the title band is another unit's
// constant, not yet made while this unit's constants are.
QString CardLayout()
{
    // printCard fills the bracketed marks: the picture through FindPicture, the bar code through
    // PutBarcode and the id through PutRowVariables. A new mark here needs its value set there
    // before the text is expanded.
    return TitleBand + u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td>[@Picture1]</td>"
                       "<td align=\"right\" valign=\"top\">[@barcode]<br>ID: [id]</td></tr></table>"_s;
}
// Appended behind the expanded card, so nothing in it is treated as a report mark.
const QString kNote = u"<p><b>note</b></p><table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                      "style=\"border-style:solid\"><tr><td>"_s +
                      // The page layout knows no cell height: room to write is blank lines.
                      u"&nbsp;<br>"_s.repeated(8) + u"</td></tr></table>"_s;
// Caption phrase and field, in printing order. A null field marks the stock line, which printCard
// puts together from the quantity and its unit; sax is no stored field but one that
// parts_calcfields works out.
const std::pair<const char16_t*, const char16_t*> kCardLines[] = {
    {u"Kategoria^L338", u"kategoria"}, {u"Kod zamówienia^L957", u"kodz"},
    {u"Opis^L270", u"opis"},           {u"Lokalizacja^L268", u"lokalizacja"},
    {u"Ilość^L388", nullptr},          {u"Minimum^L946", u"imin"},
    {u"Optimum^L947", u"iopt"},        {u"Dostawca^L272", u"dostawca"},
    {u"Klasyfikacja", u"sax"},         {u"WWW^L341", u"www"}};

} // namespace

// The rights come in as a parameter, and moreMenu passes the current ones at each opening. What
// popup returns is matched with the More enumerators there, so an entry added, removed or moved
// here has to be followed in them.
TTagPUPTable TPARTS_Form::MoreMenu(const TORVO_SUR& U)
{
    using namespace ModuleWindow;
    TTagPUPTable m;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(m, slang(1131), 27, true);
    d.TagPUAdd(m, slangf(u"Log operacji^L990"_s), 36, registered(TPARTS_LogView));
    d.TagPUAdd(m, slangf(u"Kreator zamówienia^L1059"_s), 67, U.zakupy);
    d.TagPUAdd(m, slangf(u"Rozchód części przez inwentaryzację^L951"_s), 3, U.parts_i);
    d.TagPUAdd(m, slangf(u"repozytorium^L394"_s), 22, registered(TPARTS_Repozytorium));
    d.TagPUAdd(m, slangf(u"2 cena - info^L1170"_s), 46, true);
    d.TagPUAdd(m, slangf(u"2 cena - przelicznik^L1171"_s), 46, true);
    d.TagPUAdd(m, u"import"_s, 67, U.isAdmin);
    return m;
}

TTagPUPTable TPARTS_Form::PrintMenu()
{
    using namespace ModuleWindow;
    // Marks the entries that run through Part_form_PR. printMenu calls through that pointer
    // without testing it again, so a new entry that uses it must carry this flag as well.
    const bool prints = Part_form_PR != nullptr;
    const std::tuple<QString, int, bool> entries[] = {
        {slangf(u"Karta części^L987"_s), 44, true},
        {u"Eksport"_s, 67, prints},
        {slangf(u"Lista^L972"_s), 44, true},
        {slangf(u"Spis ^L368"_s), 44, prints},
        {slangf(u"Zapotrzebowanie^L956"_s), 44, prints},
        {slangf(u"Zestawienie rozchodu^L1068"_s), 27, registered(TPARTS_RaportRC)},
        {slangf(u"Zestawienie rozchodu^L1069"_s), 27, registered(TPARTS_RaportRC2)},
        {slangf(u"Podsumowanie stanu^L1060"_s), 44, registered(TPARTS_SZ_Preview)},
        {slangf(u"Etykiety^L399"_s), 71, prints},
    };
    TTagPUPTable m;
    for (const auto& [caption, icon, allowed] : entries)
        KVX->D->TagPUAdd(m, caption, icon, allowed);
    return m;
}

TTagPUPTable TPARTS_Form::RowMenu()
{
    TTagPUPTable m;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(m, u"Filtry"_s, 18, true);
    d.TagPUAdd(m, u"Do schowka"_s, 29, true);
    d.TagPUAdd(m, u"Analiza rozchodu"_s, 33, registered(ModuleWindow::TPARTS_ARC));
    d.TagPUAdd(m, u"Dodaj 1 do repozytorium"_s, 33, true);
    return m;
}

TTagPUPTable TPARTS_Form::IssueReportMenu()
{
    using namespace ModuleWindow;
    TTagPUPTable m;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(m, slangf(u"Zestawienie rozchodu ilościowo^L1068"_s), 27, registered(TPARTS_RaportRC));
    d.TagPUAdd(m, slangf(u"Zestawienie rozchodu - operacje^L1069"_s), 27, registered(TPARTS_RaportRC2));
    d.TagPUAdd(m, slangf(u"Analiza ARC^L1057"_s), 33, registered(TPARTS_ARC));
    d.TagPUAdd(m, slangf(u"Repozytorium^L394"_s), 22, registered(TPARTS_Repozytorium));
    return m;
}

// Only the analysis needs a part, so it alone asks for a visible row; the other windows open over
// an empty list too.
void TPARTS_Form::issueReportMenu()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    TORVOS_Window_parts& parts = orvo_wf->W.Parts;
    switch (popup(IssueReportMenu())) {
    case IssueReportQuantities:
        parts.RaportRC();
        break;
    case IssueReportOperations:
        parts.RaportRC2();
        break;
    case IssueReportAnalysis:
        if (!dsa.NoVisibleRecord(1)) parts.ARC(dsa.ID(1), partText(dsa));
        break;
    case IssueReportRepository:
        parts.Repo_View();
        break;
    default:
        break;
    }
}

void TPARTS_Form::barcode()
{
    // The order matters: the code is first tried as that of a part's id, and only a miss goes on
    // to the auxiliary codes. With no code read there is nothing more to look up. find_barcode2
    // answers 0 both for no match and for a database error, and then no row is sought.
    if (DV.FindREan(u"czesci"_s) || DV.last_bar_code.isEmpty()) return;
    // Not the code of a part's id: perhaps the code printed on the part.
    if (const int id = TPARTS_Form_PP::find_barcode2(DV.last_bar_code)) DV.FindWith1R(id);
}

QString TPARTS_Form::idSearchTable() const
{
    // The same table name that barcode hands to FindREan; the two have to stay alike.
    return u"czesci"_s;
}

void TPARTS_Form::moreMenu()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    switch (popup(MoreMenu(orvo_set->U))) {
    case MoreProcedures:
        ShowProcedure(kPartsProcedure, false, this);
        break;
    case MoreLog:
        if (!dsa.NoVisibleRecord(1)) orvo_wf->W.Parts.ViewLog(dsa.ID(1), dsa.FBN(1, u"nazwa"_s));
        break;
    case MoreOrderWizard:
        // The row limit is tested here and not inside orderWizard, so another caller has to ask
        // orderWizardAllowed first.
        if (orderWizardAllowed()) orderWizard();
        break;
    case MoreStocktaking:
        stocktaking();
        break;
    case MoreRepository:
        orvo_wf->W.Parts.Repo_View();
        break;
    case MorePriceInfo:
        orvo_set->przelicz_info(true, false);
        break;
    case MorePriceFactor:
        orvo_set->zmien_przelicznik();
        break;
    case MoreImport:
        importParts();
        break;
    default:
        break;
    }
}

bool TPARTS_Form::orderWizardAllowed()
{
    // A list of exactly OrderWizardRows rows still passes. The message below spells its limit out
    // as text, so a change of the constant needs a change there too.
    if (DV.DSA->FDS->rowCount() <= OrderWizardRows) return true;
    ShowMessage(MessageKind::Info, u"max 20 rekordów"_s);
    return false;
}

void TPARTS_Form::orderWizard()
{
    // Tested again although the menu entry carries the same right: this keeps the rule for a call
    // that does not come from the menu.
    if (!orvo_set->U.zakupy) return;
    // Kept outside the block so that the wizard is already destroyed when the orders window opens.
    int order = 0;
    {
        TPARTS_Purchase_add wizard(this);
        wizard.DS = DV.DSA->FDS;
        // The wizard reads the list from first to last: the row work waits.
        DV.DSA->Disable(1);
        wizard.FormBuild();
        // Only FormBuild runs with the row work off; it is on again before the user gets the
        // dialog.
        DV.DSA->Enable(1, false);
        wizard.exec();
        // With the box unticked, or with idd_out at 0, order stays 0 and no window opens.
        if (wizard.CheckBox1->isChecked()) order = wizard.idd_out;
    }
    if (order != 0) orvo_wf->W.Parts.Zamowienia(order);
}

void TPARTS_Form::stocktaking()
{
    if (!orvo_set->U.parts_i || DV.DSA->NoVisibleRecord(1)) return;
    TPARTS_RC_IA w(this);
    // Lent only: DV keeps the ownership, and w is gone before this method returns.
    w.dsa = DV.DSA.get();
    // The dialog's result is not used; Tag and wrote tell whether the list has to be read again.
    w.exec();
    // A save that stopped part way has written some parts as well.
    if (w.Tag == 10 || w.wrote) ds1_getData(false, 0);
}

void TPARTS_Form::importParts()
{
    importMarked<TPARTS_import>();
}

void TPARTS_Form::printMenu()
{
    switch (popup(PrintMenu())) {
    case PrintCard:
        printCard();
        break;
    case PrintExport:
        Part_form_PR->export1(orvo_set->U.view_price);
        break;
    case PrintList:
        printList(slang(972), QString());
        break;
    case PrintStockList:
        Part_form_PR->print(TPart_form_PR::Stocktaking);
        break;
    case PrintDemand:
        Part_form_PR->print(TPart_form_PR::Demand);
        break;
    case PrintLabels:
        Part_form_PR->czesci_barcode();
        break;
    case PrintIssues:
        orvo_wf->W.Parts.RaportRC();
        break;
    case PrintIssueOperations:
        orvo_wf->W.Parts.RaportRC2();
        break;
    case PrintStockSummary:
        orvo_wf->W.Parts.SumaStanu();
        break;
    default:
        break;
    }
}

// The row's values are collected first, then the card's marks are filled and expanded, and the
// table of lines and the note box are added behind. The finished page is handed to the report as a
// script that merely returns it.
void TPARTS_Form::printCard()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    fb::DataSet& ds = *dsa.FDS;
    // The row is fixed once, so the field texts, the id and the bar code are all taken from the
    // same part.
    const int row = ds.recNo();
    // The photo travels through the form's Image2, which is read back further down. Without a
    // photo the label has to be cleared, or the card would carry the picture left there by another
    // part.
    if (const int photo = dsa.FBNI(1, u"id_foto"_s); photo != 0 && KVX->FotoID) {
        Image2->setFixedSize(340, 250);
        KVX->FotoID->IMGView(Image2, true, photo);
    } else {
        Image2->clear();
    }
    TfrxReport& r = *frxReport_karta;
    // The report object is used again for the next card, so the variables of the previous one must
    // go first.
    r.ClearVariables();
    QList<std::pair<QString, QString>> lines;
    for (const auto& [label, field] : kCardLines) {
        const QString caption = slangf(QString::fromUtf16(label));
        // A stock formatted as 12 with the unit szt becomes "12 szt"; the other lines take their
        // field's text.
        const QString value =
            field ? FieldText(ds, row, QString::fromUtf16(field), &TPARTS_Form_PP::parts_calcfields)
                  : myStr->MyFormatFloat(u"# ##0.##"_s, dsa.FBNFloatS(1, u"ile"_s)) + u' ' +
                        dsa.FBN(1, u"jm"_s);
        lines << std::pair{caption, value};
    }
    // Used twice: as the report's layout, and in r.Text below. That call has to come after the
    // variables, the bar code and the picture are set, because it puts them in place of the marks.
    const QString card = CardLayout();
    r.SetLayout(card);
    PutStandardVariables(r, slangf(u"Karta części^L987"_s) + u' ' + dsa.FBN(1, u"nazwa"_s) + u" [ "_s +
                                dsa.FBN(1, u"symbol"_s) + u" ] "_s);
    PutRowVariables(r, ds, row, {u"id"_s});
    PutBarcode(r, BarcodeOf(ds, row, u"id_ean"_s));
    if (TfrxPictureView* p = r.FindPicture(u"Picture1"_s)) {
        const QPixmap photo = Image2->pixmap();
        p->picture = photo.isNull() ? QImage() : photo.toImage();
        // With a photo this is the 340 by 250 set on Image2 above; without one the empty picture
        // shrinks to 1 by 1 and takes no room in the header.
        p->width = photo.isNull() ? 1 : Image2->width();
        p->height = photo.isNull() ? 1 : Image2->height();
    }
    QString body;
    for (const auto& [caption, value] : lines)
        body += u"<tr><td width=\"35%\">"_s + ReportValueHtml(caption) + u"</td><td><b>"_s +
                ReportValueHtml(value) + u"</b></td></tr>"_s;
    // Only the card goes through r.Text. The lines are joined on afterwards, so a description that
    // happens to contain "[id]" is not replaced by the part's number.
    const QString document = Document(r.Text(card) + u"<table cellspacing=\"0\" cellpadding=\"2\">"_s + body +
                                      u"</table>"_s + kNote);
    // The page is captured by value, so laying it out again gives the same card without reading
    // the data set.
    r.SetScript([document](const TfrxReport&) { return document; });
    dsa.Disable(1);
    r.ShowReport();
    dsa.Enable(1, false);
    // The report outlives this call; dropping the script keeps this part's page out of its later
    // use.
    r.SetScript({});
}

void TPARTS_Form::rowMenu()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    switch (popup(RowMenu())) {
    case RowFilters:
        fc->FF_Menu(*dsa.FDS);
        break;
    case RowClipboard:
        // Name and symbol are parted by two spaces, without the brackets of partText.
        QApplication::clipboard()->setText(dsa.FBN(1, u"nazwa"_s) + u"  "_s + dsa.FBN(1, u"symbol"_s));
        break;
    case RowAnalysis:
        orvo_wf->W.Parts.ARC(dsa.ID(1), partText(dsa));
        break;
    case RowToRepository:
        addToRepository();
        break;
    default:
        break;
    }
}

// Only a refusal is reported: after a success there is no message, and the list is not read again.
void TPARTS_Form::addToRepository()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // The name is escaped because the question is shown as markup, where a "<" in it would be
    // taken for a tag.
    if (!KVX->D->YesNo(u"dodać 1 szt "_s + MiniHtml::Escape(partText(dsa)) + u"  do repozytorium ?"_s, false))
        return;
    if (const std::optional<fb::DbError> refused = TPARTS_Form_PP::PartsToRepo(dsa.ID(1)))
        ShowMessage(MessageKind::Stop,
                    u"Część nie została dodana do repozytorium:<br>"_s + SaveFailureReason(*refused));
}

// Runs in a transaction of its own after the copy has been saved. A refusal therefore rolls back
// only the links: the copied part stays, and the warning says what it lacks.
void TPARTS_Form::cloneLinks(int oldId, int newId)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = Run(tr, Access::Write, OnError::RollBack, [&] {
        q.setSql(u"execute procedure KLONUJ_CZESC(:old,:new)"_s);
        // Parameters go by position: 0 is :old, the part copied from, and 1 is :new, the copy.
        q.setParam(0, oldId);
        q.setParam(1, newId);
        q.execute();
    });
    if (r.error)
        ShowMessage(MessageKind::Warning,
                    u"Kopia części została zapisana bez słów kluczowych i powiązań z obiektami:<br>"_s +
                        SaveFailureReason(*r.error));
}
