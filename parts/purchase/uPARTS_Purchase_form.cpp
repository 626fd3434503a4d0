/*
 * Keeps the list of purchase orders from czesci_z and, in a second view built by hand, the items
 * from czesci_zp of the order the list stands on. When the row has settled, UpdateDetails has
 * GetItems read the items and work out their sum, and then lays out the document if the preview
 * page is showing. The document prints the sum text and the item rows GetItems left behind, so the
 * items must be read first. Renumbering and item changes go to the database, and the lists are
 * then read again. Changes are refused without the right zakupy.
 */
#include "purchase/uPARTS_Purchase_form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "messaging/MessageWrite.h"
#include "purchase/PurchaseOrders.h"
#include "purchase/uPARTS_Purchase_Edit.h"
#include "purchase/uPARTS_Purchase_ZP_Edit.h"
#include "registers/ListStatement.h"
#include "reports/PrintBands.h"
#include "reports/ReportPreviewPane.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL_str.h"
#include "views/EventListOpen.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using forms::PanelButton;

namespace {

constexpr int kTitlePhrase = 436;
constexpr int kRenumberIcon = 10;
// Under an item search each order listed costs a look at its items: the first
// screen waits for what a full-height list shows on a common screen, and the
// rest follows in blocks while it shows.
constexpr int kSearchFirstRows = 60;

// Fills the list's status text, which the table does not hold: only the number in status is
// stored. The row is read with physicalValue, so it must be a physical row, not a position in the
// sorted list. For other fields the empty value is returned.
QVariant orderCalc(const fb::DataSet& ds, int row, const QString& field)
{
    if (field.compare(u"cstatus"_s, Qt::CaseInsensitive) != 0) return {};
    return KVX->LD->FN(purchase::StatusList, ds.physicalValue(row, ds.fieldIndex(u"status"_s)).toInt());
}

// Every writer enters whole quantities: the value counts the whole part.
double itemValue(const fb::DataSet& ds, int physicalRow)
{
    // The cast cuts the fraction off rather than rounding: a quantity of 2.7 at a price of 10.00
    // gives 2 * 10.00 = 20.00. The document's ItemsTable applies the same rule, so a change here
    // needs one there, or the printed lines no longer add up to the sum.
    return double(qint64(ds.physicalValue(physicalRow, ds.fieldIndex(u"ile"_s)).toDouble())) *
           ds.physicalValue(physicalRow, ds.fieldIndex(u"cena"_s)).toDouble();
}

// The value column goes through the same itemValue as the total in GetItems, so the rows and the
// sum under them cannot drift apart.
QVariant itemCalc(const fb::DataSet& ds, int row, const QString& field)
{
    if (field.compare(u"cwartosc"_s, Qt::CaseInsensitive) != 0) return {};
    return purchase::Amount(itemValue(ds, row));
}

} // namespace

// Builds the widgets first, then the data object's columns and the view's settings, then the list
// itself, and last the filters. Several steps use pointers that earlier ones set, so the order of
// the blocks matters.
TPARTS_Purchase_firm::TPARTS_Purchase_firm(QWidget* parent)
    : TORVOS_RegisterForm(u"zakupy"_s, slang(kTitlePhrase), parent),
      PDO(std::make_unique<TKVXC_DataObject>()), PView(std::make_unique<TKVXC_DataViewSimple>()),
      frxReport1(std::make_unique<TfrxReport>())
{
    setObjectName(u"TPARTS_Purchase_firm"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);

    PageControl_main = new QTabWidget(PanelR);
    PageControl_main->setObjectName(u"PageControl_main"_s);
    SetAlign(PageControl_main, alClient);
    auto* listPage = new QWidget;
    listPage->setObjectName(u"TabSheet_lista"_s);
    // The order of the addTab calls gives the page numbers: the list is 0 and the preview 1. Enum
    // Page and the comparisons with PagePreview depend on it.
    PageControl_main->addTab(listPage, slangf(u"Lista zamówień^L1056"_s));
    TabSheet_podglad = new QWidget;
    TabSheet_podglad->setObjectName(u"TabSheet_podglad"_s);
    PageControl_main->addTab(TabSheet_podglad, slang(1055));

    const ListOverMemo sides(listPage, QString(), 400, 240);
    AdvPageControl1 = sides.pages;
    auto* items = new QWidget;
    items->setObjectName(u"TabSheet_pozycje"_s);
    AdvPageControl1->addTab(items, slang(1054));
    auto* summary = new QWidget;
    summary->setObjectName(u"pods"_s);
    AdvPageControl1->addTab(summary, slang(342));
    auto* summaryLayout = new QVBoxLayout(summary);
    HTMLabel_suma = new HtmlLabel(summary);
    HTMLabel_suma->setObjectName(u"HTMLabel_suma"_s);
    summaryLayout->addWidget(HTMLabel_suma);
    AdvMemo_uwagia = new QPlainTextEdit;
    summaryLayout->addWidget(LabelledMemo(summary, AdvMemo_uwagia, slangf(u"Uwagi^L352"_s)), 1);
    AdvMemo_uwagia->setObjectName(u"AdvMemo_uwagia"_s);

    TDM.Q_table = u"czesci_z"_s;
    TDM.Q_alias = u"P"_s;
    // The newest first, as the statement reads them: the first screen shows
    // before the last row has come.
    TDM.DefaultSortField = u"tadd DESC"_s;
    // setListSql ends with the same order, P.tadd DESC. The two must be changed together, or the
    // list would claim an order the rows do not come in.
    statement_order = TDM.DefaultSortField;
    TDM.AddGridMenuColumn();
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddString(u"nr"_s, u"Nr.^L1058"_s, u"SLFPX"_s, 150, 0, 0);
    TDM.AddDate(u"tadd"_s, u"Dodano^L22"_s, u"S"_s, 70);
    TDM.AddCalcString(u"cstatus"_s, u"Status"_s, u"S"_s, 190, 0, 0);
    TDM.AddString(u"dodal"_s, u"Dodał^L531"_s, u"SLPX"_s, 120, 40, 200);
    TDM.AddBoolean(u"zw"_s, u"Z"_s, QString(), 1);
    TDM.AddString(u"zatwierdzil"_s, u"Zatwierdził^L1085"_s, u"SLPX"_s, 120, 40, 200);

    name_column = u"nr"_s;
    // The procedure takes the order's items along.
    useRowDelete(u"DELETE_ZAKUPY"_s);
    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.show_button_clone = false;
    DV.cfg.show_button_barcode = true;
    DV.cfg.useVGrid = true;
    // This memo shows uwagia, the internal remarks. The printed document takes uwagid instead, so
    // internal text stays out of it.
    DV.cfg.memo1 = AdvMemo_uwagia;
    DV.cfg.memo1_field = u"uwagia"_s;
    // The items and the document follow the row once it has settled: a row
    // passed on the way reads nothing.
    DV.OnDSAAfterScrollTimer = [this] { UpdateDetails(); };
    makeList(sides.list);
    DV.DSA->BindCalcEvent(1, &orderCalc);
    DV.AddNavButtons(Panel_dbnav, PageControl_main, [this] { UpdateDetails(); });
    // GetItems writes to Label_suma and works on PView's DSA, both set up in here. UpdateDetails
    // must therefore not run before this call has finished.
    buildItemsPage(items);

    // The bracketed names are filled in from several places: phrases such as [Dostawca^L272] by
    // PutPhraseLabels, the plain names such as [zam] by the variables putDocument sets, and
    // [#pozycje] by the table of items. A new plain name here prints an order's value only if
    // putDocument supplies it.
    const QString layout = u"<p style=\"font-size:15px; font-weight:bold\">[v_header]</p>"
                           u"<table width=\"100%\" cellspacing=\"6\" cellpadding=\"4\"><tr>"
                           u"<td width=\"33%\" valign=\"top\" style=\"border:1px solid "
                           u"#808080\"><b>[Zamawiający^L1070]</b><br>[zam]</td>"
                           u"<td width=\"33%\" valign=\"top\" style=\"border:1px solid "
                           u"#808080\"><b>[Płatnik^L1071]</b><br>[zamp]</td>"
                           u"<td width=\"33%\" valign=\"top\" style=\"border:1px solid "
                           u"#808080\"><b>[Dostawca^L272]</b><br>[dostawca]</td>"
                           u"</tr></table>"
                           u"<table width=\"100%\" cellpadding=\"2\"><tr><td valign=\"top\">"
                           u"[Data^L22]: <b>[tadd]</b><br>[Osoba zamawiająca^L1076]: <b>[dodal]</b><br>"
                           u"[Sposób płatności^L1079]: <b>[spp]</b><br>[Waluta^L1073]: <b>[waluta]</b></td>"
                           u"<td align=\"right\" valign=\"top\">[@barcode]<br>[id_ean]</td></tr></table>"
                           u"[#pozycje]<p>[uwagid]</p>"_s;
    frxReport1->SetLayout(layout);
    // The layout itself is the list of phrases, so a phrase added to it is picked up here. The
    // headings of the item table are not part of the layout; putDocument adds them.
    PrintBands::PutPhraseLabels(*frxReport1, layout);
    // The document of the order the list stands on, with its items as they are now.
    connect(PageControl_main, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == PagePreview) UpdateDetails();
    });

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(AdvPageControl1);
}

// The view holds a plain pointer to PDO, so PDO has to outlive it. The reset here keeps that order
// too.
TPARTS_Purchase_firm::~TPARTS_Purchase_firm()
{
    // The items' grid lives on its page: the view goes first.
    PView.reset();
}

// Sets up the items' own data object and view step by step, apart from the base form's list. The
// button strip has a fixed height and the grid takes the rest of the page.
void TPARTS_Purchase_firm::buildItemsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_pz_buttons = forms::PlainPanel(page, u"Panel_pz_buttons"_s, alNone);
    Panel_pz_buttons->setFixedHeight(30);
    XiButton_pzEdit = PanelButton(Panel_pz_buttons, u"Edytuj^L151"_s, ItemEdit);
    XiButton_pzEdit->setObjectName(u"XiButton_pzEdit"_s);
    XiButton_pzDelete = PanelButton(Panel_pz_buttons, u"Usuń^L153"_s, ItemDelete, alLeft, csNeoRose);
    XiButton_pzDelete->setObjectName(u"XiButton_pzDelete"_s);
    // Both buttons share one handler, and the tag given at creation decides the command: 1 edits,
    // 5 deletes. The button is captured by value because the loop variable is gone by the time of
    // a click.
    for (TXiButton* b : {XiButton_pzEdit, XiButton_pzDelete})
        connect(b, &QPushButton::clicked, this, [this, b] { ItemAction(GetTag(b)); });
    Label_suma = new QLabel(Panel_pz_buttons);
    Label_suma->setObjectName(u"Label_suma"_s);
    SetAlign(Label_suma, alClient);
    KVX->VCL->SetMargin(Label_suma, 12, 0, 0, 0);
    layout->addWidget(Panel_pz_buttons);
    Panel* list = forms::PlainPanel(page, u"Panel_pz"_s, alNone);
    layout->addWidget(list, 1);

    TKVXC_DataObject& o = *PDO;
    o.Q_table = u"czesci_zp"_s;
    o.Q_alias = u"P"_s;
    o.DefaultSortField = u"nazwa"_s;
    o.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    o.AddString(u"nazwa"_s, u"Pozycja^L210"_s, u"S"_s, 220, 0, 0);
    o.AddString(u"symbol"_s, u"Symbol^L262"_s, u"S"_s, 120, 0, 0);
    o.AddString(u"kod"_s, u"Kod zam.^L902"_s, u"S"_s, 120, 0, 0);
    o.AddFloat(u"ile"_s, u"Ile^L388"_s, QString(), 80, u"##0.##"_s);
    o.AddString(u"jm"_s, u"j.m.^L386"_s, u"S"_s, 50, 0, 0);
    o.AddFloat(u"cena"_s, u"Cena^L389"_s, QString(), 90, u"# ##0.00"_s);
    // No stored column stands behind cwartosc; itemCalc, bound below, computes it for each row.
    o.AddCalcString(u"cwartosc"_s, u"Wartosc^L294"_s, u"R"_s, 90, 0, 0);
    o.AddString(u"uwagi"_s, u"Uwagi^L352"_s, QString(), 180, 0, 0);
    TKVXC_DataViewSimple& v = *PView;
    // The panel and the data object are handed over before MakeView, which has to find them in
    // place. The calculation is bound afterwards, on the view's finished DSA.
    v.base_panel = list;
    v.DataO = PDO.get();
    v.MakeView();
    v.DSA->BindCalcEvent(1, &itemCalc);
}

void TPARTS_Purchase_firm::addFilters(TKVXC_Filtry& f)
{
    // The position of each text is its meaning: 0 for every order, 1 for the open ones, then
    // statuses 0 to 5 at entries 2 to 7. setListSql turns an entry back into a status by
    // subtracting StatusFirst, so nothing may be inserted between them.
    QStringList statuses{slangf(u"Wszystkie^L239"_s), slang(1087)};
    for (int status = 0; status <= 5; ++status)
        statuses << KVX->LD->FN(purchase::StatusList, status);
    f.AddComboBox(ItemStatus, TmyStr::CommaText(statuses), StatusAll, true, false);
    f.AddTimeSelector(ItemPeriod, 2, 2, QString());
    // Text boxes: the panel searches as the text is typed.
    f.cfg[ItemName].mode = 8;
    f.cfg[ItemName].caption = slangf(u"Szukaj (nazwa)^L1185"_s);
    f.cfg[ItemSymbol].mode = 8;
    f.cfg[ItemSymbol].caption = slangf(u"Szukaj (symbol)^L1186"_s);
}

// Collects the conditions of the filters that are set and hands the finished statement to the data
// set. Each value goes in as a named parameter, so a quote mark typed into a search stays part of
// the text.
void TPARTS_Purchase_firm::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(purchase::HeaderSql(), DV, u"P"_s);
    // Entry 1 asks for status below 3; entry 4 gives 4 - 2, so status 2. Entry 0 adds no
    // condition, which leaves every status in.
    if (const int entry = fc->ComboIndex(ItemStatus); entry == StatusOpen)
        s.add(u"and ( p.status < 3 )"_s);
    else if (entry >= StatusFirst)
        s.add(u"and p.status = :status"_s, u"status"_s, entry - StatusFirst);
    s.addPeriod(*fc, ItemPeriod, u"p.tadd"_s);
    // An order whose items hold the text, in any letter case.
    const struct {
        int item;
        const char16_t* condition;
        const char16_t* param;
    } searches[] = {
        {ItemName,
         u"and p.id in ( select zp.id_z from czesci_zp zp where upper( zp.nazwa ) containing upper(:zpn) )",
         u"zpn"},
        {ItemSymbol,
         u"and p.id in ( select zp.id_z from czesci_zp zp where upper( zp.symbol ) containing upper(:zps) )",
         u"zps"}};
    bool searching = false;
    // With both texts filled in, both conditions apply, but different items may satisfy them: an
    // order with one item matching the name and another matching the symbol is listed. The
    // parameter names differ so that both can be bound at once.
    for (const auto& search : searches) {
        if (const QString text = fc->SearchText(search.item); !text.isEmpty()) {
            s.add(QString::fromUtf16(search.condition), QString::fromUtf16(search.param), text);
            searching = true;
        }
    }
    // Set on every opening because TDM keeps the value: once the search is cleared, the default
    // has to come back.
    TDM.first_rows = searching ? kSearchFirstRows : TKVXC_DataObject::DefaultFirstRows;
    s.orderBy(u"P.tadd DESC"_s);
    s.applyTo(ds);
}

// Without the right the item buttons disappear as well. ItemAction, Renumber and the editing
// branch of editRow test the right again, so a command arriving by another way changes nothing.
void TPARTS_Purchase_firm::applyRights()
{
    const bool changes = orvo_set->U.zakupy;
    DV.login_change(changes, changes, changes, false);
    Panel_pz_buttons->setVisible(changes);
}

void TPARTS_Purchase_firm::editRow(int nr)
{
    if (nr == dvaAdd) {
        // Orders are made from the parts they order, in the parts register.
        ShowMessage(MessageKind::Info, slang(393));
        return;
    }
    // Commands other than adding and editing fall through without effect.
    if (nr == dvaEdit && orvo_set->U.zakupy) editWith<TPARTS_Purchase_Edit>(nr);
}

void TPARTS_Purchase_firm::barcode()
{
    DV.FindREan(u"czesci_z"_s);
}

void TPARTS_Purchase_firm::rowMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, slangf(u"Zmień numer zamówienia^L1053"_s), kRenumberIcon, orvo_set->U.zakupy);
    // The result is compared with 0, the position of the only entry. A second entry would need the
    // result kept and tested for each position.
    if (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList()) == 0) Renumber();
}

void TPARTS_Purchase_firm::Renumber()
{
    const int id = currentRowId();
    // An id of 0 means the list has no current row. Both tests come before the question, so nobody
    // types a number that could not be stored.
    if (id == 0 || !orvo_set->U.zakupy) return;
    const QString nr = KVX->D->GetText(QString(), slang(1052), purchase::NumberLength, false);
    // An empty answer writes nothing, so an order's number cannot be blanked here.
    if (nr.isEmpty()) return;
    // A refusal has been told to the user with its reason; the list shows
    // what is stored either way.
    messaging::WriteOrTell(u"update czesci_z set nr = :nr where id = :id"_s, {nr, id});
    ReloadOn(id, true);
}

void TPARTS_Purchase_firm::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

void TPARTS_Purchase_firm::fillSideGrid()
{
    // When the base declines to start the grid, nothing is added and SVEnd is not called; the two
    // calls belong together.
    if (!sideGridBegin(100, 150)) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    const int status = dsa.FBNI(1, u"status"_s);
    vgridt.Add(u"Zamówienie nr^L1058"_s, dsa.FBN(1, u"nr"_s), true);
    vgridt.Add(u"status "_s, dsa.FBN(1, u"cstatus"_s));
    vgridt.Add(u"Utworzono^L1081"_s, dsa.FBNDate(1, u"tadd"_s));
    // The dates follow the order's progress: the sending date appears from StatusSent upwards, the
    // closing date only for a completely or partly completed order. Earlier orders show just the
    // creation date.
    if (status >= purchase::StatusSent) vgridt.Add(u"Wysłano^L1082"_s, dsa.FBNDate(1, u"tbegin"_s));
    if (status == purchase::StatusCompleted || status == purchase::StatusPartlyCompleted)
        vgridt.Add(u"Zakończono^L1083"_s, dsa.FBNDate(1, u"tend"_s));
    vgridt.SVEnd();
}

void TPARTS_Purchase_firm::UpdateDetails()
{
    // The 0 asks for no particular item, so the cursor goes to the first one. This call precedes
    // the preview because the document prints the sum and rows it loads.
    GetItems(0);
    if (PageControl_main->currentIndex() == PagePreview) ViewPreview();
}

// Reads the items afresh and works the total out from nothing, so it can be called after any
// change. It leaves sumap, sumap_str and the open data set for putDocument.
void TPARTS_Purchase_firm::GetItems(int find_id)
{
    TKVXC_DSA& dsa = *PView->DSA;
    OpenEventList(*PDO, dsa, u"select P.* from czesci_zp P where P.id_z= :idd order by p.nazwa"_s,
                  {{u"idd"_s, currentRowId()}});
    fb::DataSet& ds = *dsa.FDS;
    sumap = 0;
    // The loop counts rows as the view shows them, while itemValue wants physical rows, hence the
    // conversion. Items of 2 at 10.50 and 3 at 4.00 give 21.00 + 12.00 = 33.00.
    for (int row = 0; row < ds.rowCount(); ++row)
        sumap += itemValue(ds, ds.physicalRow(row));
    sumap_str = purchase::Amount(sumap);
    Label_suma->setText(u"suma: "_s + sumap_str);
    // An empty order list has no currency to read, so the sum stands alone. The currency is stored
    // text and is escaped below, so that a character such as < is shown and not taken as markup.
    const QString currency = DV.DSA->NoVisibleRecord(1) ? QString() : DV.DSA->FBN(1, u"waluta"_s);
    HTMLabel_suma->setMiniHtml(u"<b>"_s + slang(498) + u":</b> "_s + sumap_str + u' ' +
                               MiniHtml::Escape(currency));
    // An id that is not among these items is treated like 0: the cursor goes to the first row, or
    // nowhere when the order has no items.
    if (find_id == 0 || !dsa.LocateId(1, find_id)) {
        if (!ds.isEmpty()) ds.first();
    }
}

void TPARTS_Purchase_firm::ItemAction(int command)
{
    if (!orvo_set->U.zakupy) return;
    TKVXC_DSA& items = *PView->DSA;
    if (items.NoRecord(1)) return;
    // Only deletion is singled out; any other command goes on to the editor. After a refused
    // deletion nothing is read again, since the items are unchanged.
    if (command == ItemDelete) {
        // A refusal has been told to the user with its reason.
        if (items.RecordDelete(1, u"nazwa"_s)) UpdateDetails();
        return;
    }
    // The id is carried out of the inner block so that the editor is destroyed before the items
    // are read again. idd_out counts only when Tag is 10; otherwise saved stays 0 and the method
    // ends.
    int saved = 0;
    {
        TPARTS_Purchase_ZP_Edit editor(this);
        editor.mode = 1;
        editor.idd = items.ID(1);
        editor.exec();
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    if (saved == 0) return;
    // UpdateDetails would put the cursor on the first item. The saved id is passed here to keep it
    // on the edited one, and the preview step is therefore repeated below.
    GetItems(saved);
    if (PageControl_main->currentIndex() == PagePreview) ViewPreview();
}

void TPARTS_Purchase_firm::ViewPreview()
{
    // Made when first shown: a preview sets up a printer, which the list
    // need not wait for.
    if (!pane) {
        auto* host = new QWidget(TabSheet_podglad);
        SetAlign(host, alClient);
        pane = std::make_unique<ReportPreviewPane>(host, *frxReport1, u"Panel_pv"_s);
        // A Qt child widget created after its parent has been shown stays hidden until it is shown
        // itself.
        host->show();
    }
    // This test follows the creation of the pane because the pane also displays the failure when
    // there is no order to print.
    if (DV.DSA->NoVisibleRecord(1)) {
        pane->ShowFailure(slang(1055));
        return;
    }
    putDocument();
    // The items' DSA is held only while the report is being shown. A return placed between Disable
    // and Enable would leave it disabled.
    PView->DSA->Disable(1);
    pane->ShowReport();
    PView->DSA->Enable(1, false);
}
