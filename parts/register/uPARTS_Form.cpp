/*
 * Keeps the register of parts from czesci on three pages: the list, the details and the issues of
 * the current part. A new row refreshes the texts and the rack button at once, while the keyword
 * and object links wait for the scroll timer, and photos and issues are read on a click, a
 * navigation button, a page change or a new period. Filters reopen the list through setListSql.
 * Totals over the list are worked out only when its last row has been fetched. An action that
 * changes a part ends in a reload of that row.
 */
#include "register/uPARTS_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editor/uPARTS_Form_Edit.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "issues/uParts_RCV.h"
#include "lists/uKVXC_DSA.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "register/uPARTS_Form_PP.h"
#include "registers/ListStatement.h"
#include "registers/RegisterList.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uPart_form_PR.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Item = TPARTS_Form_PP::FilterItem;

namespace {

constexpr int kPhotoHeight = 170;
constexpr int kIndexHeight = 112;

// The tag is both the command and the choice of colour: 5, the deletion, gets the rose scheme.
// issueAction later passes the same tag on to the issue list, so it cannot be changed for looks
// alone.
TXiButton* issueButton(QWidget* parent, const QString& caption, int tag, const char* name)
{
    TXiButton* b = forms::PanelButton(parent, caption, tag, alLeft, tag == 5 ? csNeoRose : csNeoDesert);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Creates the pages first, since the list, the issue view, the photos and the link panels are all
// placed on panels made there. The link panels come after makeFilters because they are tied to
// filter fields.
TPARTS_Form::TPARTS_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"parts_form "_s, u"Części i materiały"_s, parent),
      frxReport_karta(std::make_unique<TfrxReport>())
{
    setObjectName(u"TPARTS_Form"_s);
    setWindowTitle(u"Części i materiały"_s);
    resize(1020, 720);

    const TORVO_SUR& U = orvo_set->U;
    PFPP.c1_view = U.view_price;
    // The second price needs two things: the installation must use it, and the user must be
    // allowed to see prices. Both switches are set before SetColumn and SetFiltr are called on the
    // same object.
    PFPP.c2_view = orvo_set->cena2_mode != 0 && U.view_price;

    // Above the pages: the storage rack's button.
    Panel* strip = forms::PlainPanel(PanelR, u"Panel_strip"_s, alTop);
    strip->setFixedHeight(30);
    XiButton1 = forms::PanelButton(strip, u"Regał"_s, 0, alRight);
    XiButton1->setObjectName(u"XiButton1"_s);
    // The button starts out disabled. ds1_record_update gives kardex the location of each new row,
    // and only a location with a readable marker enables it.
    kardex.create(XiButton1);
    connect(XiButton1, &QPushButton::clicked, this, [this] { kardex.click(); });

    PGC = new QTabWidget(PanelR);
    PGC->setObjectName(u"PGC"_s);
    SetAlign(PGC, alClient);
    auto* listPage = new QWidget;
    PGC->addTab(listPage, slangf(u"Lista czesci^L972"_s));
    auto* detailsPage = new QWidget;
    PGC->addTab(detailsPage, slangf(u"Szczegoly^L971"_s));
    // The issues page is added third and so has index 2. ds1_detail_update compares the current
    // index with TabIssues, so the order of the pages must not change on its own.
    auto* issuesPage = new QWidget;
    PGC->addTab(issuesPage, slangf(u"RC^L378"_s));
    buildListTab(listPage);
    buildDetailsTab(detailsPage);
    buildIssuesTab(issuesPage);

    TDM.Q_table = u"czesci"_s;
    TDM.Q_alias = u"p"_s;
    // The statement gives the rows in this order: the first screen shows
    // before the last row is read.
    TDM.DefaultSortField = u"nazwa"_s;
    // Has to agree with the order by C.nazwa at the end of setListSql.
    statement_order = TDM.DefaultSortField;
    TDM.AddGridMenuColumn();
    PFPP.SetColumn(TDM);

    name_column = u"nazwa"_s;
    // The procedure takes the part's keywords, object links and repository
    // rows along; a part with issues is refused with the reason.
    useRowDelete(u"DELETE_CZESCI"_s);
    // A copy takes the original's keywords and object links along.
    useEditor<TPARTS_Form_Edit>([this](int nr, int source, int saved) {
        if (nr == dvaClone) cloneLinks(source, saved);
    });
    chooseObjectIn(Item::ItemObject);
    useReportingToolBar();
    DV.cfg.useVGrid = false;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"uwagi"_s;
    DV.OnDSAAfterScrollTimer = [this] { ds1_timer(); };
    makeList(Panel_dv);
    DV.DSA->BindCalcEvent(1, &TPARTS_Form_PP::parts_calcfields);
    // The list printouts work on this list while the register is open.
    if (Part_form_PR) Part_form_PR->czesci_dsa = DV.DSA.get();
    DV.dbgrid->setOnDrawColumnCell(
        [this](TKXDBGrid&, TXDrawCell& cell) { TPARTS_Form_PP::CellColours(*DV.DSA->FDS, cell); });
    DV.AddMiniTool(Panel_dv_minitool);
    DV.AddNavButtons(Panel_dbnav, PGC, [this] { ds1_detail_update(); });
    // A click on the grid counts as choosing a part, so its photos and issues are read then. The
    // link panels are filled separately by ds1_timer.
    connect(DV.dbgrid, &QAbstractItemView::clicked, this, [this] { ds1_detail_update(); });
    // Each reopening of the list resets the data set, so the totals follow every change of filter.
    connect(DV.DSA->FDS, &fb::DataSet::reset, this, [this] { statsWhenRead(); });

    makeFilters([this](TKVXC_Filtry& f) {
        PFPP.SetFiltr(f);
        // The period of the issues shown on the issues page.
        f.AddExTimeSelector(slangf(u"Zakres dla rochodu części^L986"_s), 50, 2, 2,
                            [this](QObject*) { ds1_detail_update(); });
    });
    RCV = std::make_unique<TParts_RCV>(TEmbeddedIssueList::PartMode, Panel_RC);
    RCV->OnSumChanged = [this] { Label_sumarc->setText(RCV->suma_rc_str); };
    // These three are told apart by their tags 0, 1 and 5. XiButton4 also carries tag 0, so it is
    // connected on its own below; in this loop it would act as the add button.
    for (TXiButton* b : {XiButton_rcAdd, XiButton_rcEdit, XiButton_rcDelete})
        connect(b, &QPushButton::clicked, this, [this, b] { issueAction(GetTag(b)); });
    connect(XiButton4, &QPushButton::clicked, this, &TPARTS_Form::issueReportMenu);

    // A changed value of 0 names no part, and the current row is reloaded instead. Both photo
    // panels share this handler.
    const auto photosChanged = [this](int changed) {
        ReloadOn(changed != 0 ? changed : currentRowId(), true);
    };
    Foto1 = register_list::PhotoPanel(detailsPage, u"Panel_f1"_s, DV.DSA.get(), u"czesci"_s, u"id_foto"_s,
                                      kPhotoHeight, photosChanged);
    foto2 = register_list::PhotoPanel(detailsPage, u"Panel_f2"_s, DV.DSA.get(), u"czesci"_s, u"id_foto2"_s,
                                      kPhotoHeight, photosChanged);
    m_photos->addWidget(Foto1->panel_baza, 0, Qt::AlignTop);
    m_photos->addWidget(foto2->panel_baza, 0, Qt::AlignTop);

    IndexC.i_table = u"czesci_l"_s;
    IndexC.i_table_field = u"idc"_s;
    IndexC.i_table_field_dic = u"ids"_s;
    IndexC.i_table_caption = u"Index"_s;
    IndexC.i_table_dic = TPARTS_Form_PP::KeywordDictionary;
    IndexC.i_edit_caption = slang(994);
    IndexC.panel_baza = Panel_index;
    // The filter field exists only once makeFilters has run. The panel and the list's keyword
    // filter then work on the same field, and a choice made in the panel reopens the list through
    // OnFilter.
    IndexC.multifiltr = fc->ob[Item::ItemKeyword].mf;
    IndexC.OnFilter = [this](QObject*) { ds1_getData(true, 0); };
    IndexC.Fire();

    asset_index.mode = TAssetIndexController::Parts;
    asset_index.panel_baza = Panel_indexM;
    asset_index.multifiltr = fc->ob[Item::ItemObject].mf;
    asset_index.OnFilter = [this](QObject*) { ds1_getData(true, 0); };
    // As with IndexC, all settings are in place before Fire starts the controller.
    asset_index.Fire();

    // Connected last on purpose: QTabWidget already emits currentChanged when its first page is
    // added, and at that time neither the filters nor RCV exist for ds1_detail_update to use.
    connect(PGC, &QTabWidget::currentChanged, this, [this] { ds1_detail_update(); });
}

TPARTS_Form::~TPARTS_Form()
{
    // The base closes the list after this part is gone: nothing is counted then.
    disconnect(DV.DSA->FDS, nullptr, this, nullptr);
    disconnect(m_statsWhenRead);
    // Cleared only while it still points at this list. If another list has been entered in the
    // meantime, that one is left in place.
    if (Part_form_PR && Part_form_PR->czesci_dsa == DV.DSA.get()) Part_form_PR->czesci_dsa = nullptr;
}

void TPARTS_Form::buildListTab(QWidget* page)
{
    // The two link panels under the list: their buttons stand right of their
    // grids and need the list's width.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_dv = forms::PlainPanel(page, u"Panel_dv"_s, alNone);
    // The stretch of 1 gives the grid all the height the two fixed link panels leave.
    layout->addWidget(Panel_dv, 1);
    Panel_indexM = forms::PlainPanel(page, u"Panel_indexM"_s, alNone);
    Panel_indexM->setFixedHeight(kIndexHeight);
    layout->addWidget(Panel_indexM);
    Panel_index = forms::PlainPanel(page, u"Panel_index"_s, alNone);
    Panel_index->setFixedHeight(kIndexHeight);
    layout->addWidget(Panel_index);
}

void TPARTS_Form::buildDetailsTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Panel_dv_minitool = forms::PlainPanel(page, u"Panel_dv_minitool"_s, alNone);
    layout->addWidget(Panel_dv_minitool, 0, Qt::AlignLeft);
    HTMLabel_dth = forms::TextBlock(u"HTMLabel_dth"_s);
    layout->addWidget(HTMLabel_dth);

    auto* row = new QHBoxLayout;
    auto* texts = new QWidget;
    auto* textsLayout = new QHBoxLayout(texts);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    HTMLabel_ng = forms::TextBlock(u"HTMLabel_ng"_s);
    HTMLabel_ng2 = forms::TextBlock(u"HTMLabel_ng2"_s);
    HTMLabel_mstat = forms::TextBlock(u"HTMLabel_mstat"_s);
    textsLayout->addWidget(HTMLabel_ng, 3);
    textsLayout->addWidget(HTMLabel_ng2, 2);
    textsLayout->addWidget(HTMLabel_mstat, 2);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(u"ScrollBox_ng"_s);
    scroll->setWidget(texts);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    row->addWidget(scroll, 1);
    layout->addLayout(row, 1);
    // This is the text block whose links are connected to anchorClick; links put into the other
    // blocks would need a connection of their own.
    connect(HTMLabel_ng, &HtmlLabel::linkClicked, this, &TPARTS_Form::anchorClick);

    auto* bottom = new QHBoxLayout;
    // Stays empty here. The constructor adds the two photo panels later, since they need the
    // list's DSA.
    m_photos = new QHBoxLayout;
    bottom->addLayout(m_photos);
    auto* notes = new QVBoxLayout;
    auto* caption = new QLabel(u"Opis / uwagi"_s, page);
    caption->setObjectName(u"Label_uwagi"_s);
    notes->addWidget(caption);
    AdvMemo1 = new QPlainTextEdit(page);
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    // The memo only displays the part's remarks, which ds1_scroll puts in.
    AdvMemo1->setReadOnly(true);
    notes->addWidget(AdvMemo1, 1);
    bottom->addLayout(notes, 1);
    layout->addLayout(bottom);

    Image2 = new QLabel(page);
    Image2->setObjectName(u"Image2"_s);
    Image2->setFixedSize(340, 250);
    Image2->hide();
}

void TPARTS_Form::buildIssuesTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Panel* buttons = forms::PlainPanel(page, u"Panel_rc_buttons"_s, alNone);
    buttons->setFixedHeight(30);
    XiButton_rcAdd = issueButton(buttons, slangf(u"Dodaj^L150"_s), 0, "XiButton_rcAdd");
    XiButton_rcEdit = issueButton(buttons, slangf(u"Edytuj^L151"_s), 1, "XiButton_rcEdit");
    XiButton_rcDelete = issueButton(buttons, slangf(u"Usuń^L153"_s), 5, "XiButton_rcDelete");
    XiButton4 = issueButton(buttons, u"..."_s, 0, "XiButton4");
    Label_sumarc = new QLabel(buttons);
    Label_sumarc->setObjectName(u"Label_sumarc"_s);
    SetAlign(Label_sumarc, alClient);
    layout->addWidget(buttons);
    // An empty panel for now; the constructor hands it to the issue view.
    Panel_RC = forms::PlainPanel(page, u"Panel_RC"_s, alNone);
    layout->addWidget(Panel_RC, 1);
}

// Builds the select from the filters in three steps: the joins, the conditions with their
// parameters, and the order. A filter that is not set adds nothing, and the conditions that are
// added must all hold together.
void TPARTS_Form::setListSql(fb::DataSet& ds)
{
    const TKVXC_Filtry& f = *fc;
    const bool one = DV.id_1r_mode;
    // The joins of the keyword and the object filters list a part once per
    // matching link; the one record is listed once whatever they hold.
    QString select =
        u"select C.*, Z.nazwa as lplik, Z.id as lplikid ,S.fraza as Kategoria  from czesci C\n"_s;
    // An inner join drops parts that have no matching link. That is wanted under the filter, but
    // without it parts with no keyword would vanish from the list, so it is added only when
    // needed.
    if (!one && f.FilterId(Item::ItemKeyword)) select += u"inner JOIN CZESCI_L L1 ON  C.ID = L1.IDC \n"_s;
    if (!one && f.FilterId(Item::ItemObject)) select += u"inner  JOIN CZESCI_LM L2 ON  C.ID = L2.IDC \n"_s;
    // Left joins, because a part without a category or a file must still be listed, just with
    // those names empty.
    select += u" left join KP_dict S on s.id = C.id_k\n left join Zasoby Z on z.id = C.file_id\n"_s;
    register_list::ListStatement s(select, DV, u"C"_s);

    // Entry 0 shows the parts in use and entry 2 those no longer used; any other entry leaves the
    // condition out and shows both.
    switch (f.ComboIndex(Item::ItemUse)) {
    case 0:
        s.add(u"and C.not_use=0"_s);
        break;
    case 2:
        s.add(u"and C.not_use=1"_s);
        break;
    default:
        break;
    }
    s.addFilterConditions(f, {{Item::ItemKeyword, u"and L1.IDS= :index1"_s, u"index1"_s},
                              {Item::ItemObject, u"and L2.IDM= :idm"_s, u"idm"_s},
                              {Item::ItemCategory, u"and  c.id_k  =:idk"_s, u"idk"_s}});
    // The combo entry is the index: entry 3 picks C.ile < 0, stock below zero. Slot 0 stays null
    // because entry 0 means no condition, and the range test below keeps both it and anything past
    // 6 from being read.
    static const char16_t* const stock[] = {nullptr,
                                            u"and C.ile < C.iopt ",
                                            u"and C.ile < C.imin ",
                                            u"and C.ile < 0 ",
                                            u"and C.ile > C.iopt and c.iopt >0",
                                            u"and C.imin = 0 ",
                                            u"and C.iopt = 0 "};
    if (const int i = f.ComboIndex(Item::ItemStock); i >= 1 && i <= 6) s.add(QString::fromUtf16(stock[i]));
    static const char16_t* const availability[] = {nullptr, u"and C.abc = :abc ", u"and C.abc2 = :abc2 "};
    // The entry number is itself the stored class: entry 2 of the availability combo asks for
    // C.abc = 2. Separate parameter names let both filters be set together.
    for (const int item : {int(Item::ItemAvailability), int(Item::ItemDemandClass)}) {
        const int i = f.ComboIndex(item);
        const int which = item == Item::ItemAvailability ? 1 : 2;
        if (i >= 1) s.add(QString::fromUtf16(availability[which]), which == 1 ? u"abc"_s : u"abc2"_s, i);
    }
    if (f.Ticked(Item::ItemCritical)) s.add(u"and C.KR = 1 "_s);
    if (f.Ticked(Item::ItemConsumable)) s.add(u"and C.ME = 1 "_s);
    if (f.Ticked(Item::ItemStocktaking)) s.add(u"and C.RPI = 1 "_s);
    if (f.Ticked(Item::ItemDemand)) s.add(u"and C.IZP >0 "_s);
    s.addFilterConditions(f, {{Item::ItemProducer, u"and C.producent_id = :pid "_s, u"pid"_s},
                              {Item::ItemSupplier, u"and C.dostawca_id = :did "_s, u"did"_s}});
    // The price bands are half open: a price on a limit starts the next band.
    const TORVO_SetupClass& set = *orvo_set;
    // The limits are placed so that a band's number is the index of its upper limit; the 0 in
    // front only shifts them. The limits are expected to rise from cg1 to cg5, since a band whose
    // lower limit is not below its upper one finds nothing.
    const int limits[] = {0, set.cg1, set.cg2, set.cg3, set.cg4, set.cg5};
    if (const int band = f.ComboIndex(Item::ItemPrice); band == 1) {
        s.add(u"and C.cena < :g1 "_s, u"g1"_s, limits[1]);
    } else if (band >= 2 && band <= 5) {
        // Band 3 uses g2 and g3. With cg2 at 100 and cg3 at 500 it lists prices from 100 up to,
        // but not including, 500.
        const QString lo = u"g%1"_s.arg(band - 1);
        const QString hi = u"g%1"_s.arg(band);
        s.add(u"and C.cena >= :%1 and c.cena < :%2 "_s.arg(lo, hi), lo, limits[band - 1]);
        // One add call takes one parameter, while the condition above names two. This call adds no
        // text and only supplies the upper limit.
        s.add(QString(), hi, limits[band]);
    } else if (band == 6) {
        s.add(u"and C.cena >= :g5 "_s, u"g5"_s, limits[5]);
    }
    // A subquery instead of a join keeps each part to one row, however many issues it has.
    switch (f.ComboIndex(Item::ItemIssues)) {
    case 1:
        s.add(u"and exists (select 1 from czesci_r RC where     RC.id_c = C.id )"_s);
        break;
    case 2:
        s.add(u"and not exists (select 1 from czesci_r RC where     RC.id_c = C.id )"_s);
        break;
    default:
        break;
    }
    s.orderBy(u"C.nazwa"_s);
    s.applyTo(ds);
}

// Runs on each reset of the list and, if rows are still arriving, once more when the fetch has
// finished. Totals taken earlier would cover only the rows read so far.
void TPARTS_Form::statsWhenRead()
{
    fb::DataSet& ds = *DV.DSA->FDS;
    // A list reopened while it is being read would otherwise leave the old wait connected beside
    // the new one.
    disconnect(m_statsWhenRead);
    if (!ds.active()) return;
    if (ds.fetching()) {
        m_statsWhenRead = connect(&ds, &fb::DataSet::fetchFinished, this, [this] { statsWhenRead(); });
        return;
    }
    PFPP.MStatSumAll(ds);
    HTMLabel_mstat->setMiniHtml(PFPP.MStatHtnl());
}

// Rights to change data count only for a signed-in user, so signing out switches the editing
// controls off whatever the user's flags say.
void TPARTS_Form::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    const bool signedIn = SignedIn();
    const bool edit = signedIn && U.parts_edit;
    DV.login_change(edit, edit, signedIn && U.parts_delete, U.enable_raporty);
    // The photo panels may be missing, so each pointer is tested before use.
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), foto2.data()})
        if (photo) photo->login_change_ex(edit);
    IndexC.login_change(edit);
    asset_index.editEnable(edit);
    XiButton_rcAdd->setEnabled(signedIn && U.parts_rc_add);
    XiButton_rcEdit->setEnabled(signedIn && U.parts_rc_delete);
    XiButton_rcDelete->setEnabled(signedIn && U.parts_rc_delete);
}

void TPARTS_Form::ds1_scroll()
{
    ds1_record_update();
    const fb::DataSet& ds = *DV.DSA->FDS;
    // A closed data set or a position before the first row clears the memo, so the remarks of the
    // previous part do not linger.
    AdvMemo1->setPlainText(ds.active() && ds.recNo() >= 0 ? ds.field(u"uwagi"_s).asString() : QString());
}

void TPARTS_Form::ds1_record_update()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    const fb::DataSet& ds = *dsa.FDS;
    // An empty location makes kardex disable its button; otherwise a press could still send the
    // rack to the previous part's place. A location holding "{{3,12}}" turns the caption into
    // "Shelf:3  Sector:12".
    kardex.after_scroll(dsa.NoVisibleRecord(1) ? QString() : dsa.FBN(1, u"lokalizacja"_s));
    if (dsa.NoVisibleRecord(1)) {
        Label_name->clear();
    } else {
        // Gives for example "(4)  AB-1  Filter": the row's number in the list, then symbol and
        // name.
        Label_name->setText(u"("_s + QString::number(dsa.RecNo(1)) + u")  "_s + dsa.FBN(1, u"symbol"_s) +
                            u"  "_s + dsa.FBN(1, u"nazwa"_s));
    }
    // The three texts are requested even when no row is visible, so these functions have to cope
    // with an empty data set.
    HTMLabel_dth->setMiniHtml(PFPP.info_head(ds));
    HTMLabel_ng->setMiniHtml(PFPP.info_b1(ds));
    HTMLabel_ng2->setMiniHtml(PFPP.info_b2(ds));
}

void TPARTS_Form::ds1_detail_update()
{
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), foto2.data()})
        if (photo) photo->ViewImage(false, 0);
    // The issues are read for the page that shows them.
    if (PGC->currentIndex() != TabIssues) return;
    // The period belongs to the issues alone: setListSql does not use it, so changing it leaves
    // the list of parts as it is.
    const TKFRMD& period = *fc->ob[TKVXC_Filtry::Items].rmd;
    // The two flags have opposite senses, hence the negation. The period has to be set before
    // GetData, which reads the issues.
    RCV->tenable = !period.range_disable;
    RCV->tstart = period.dtStart;
    RCV->tstop = period.dtStop;
    RCV->GetData(currentRowId(), 0);
}

void TPARTS_Form::issueAction(int command)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // The id is kept because ReloadOn reads the list again, and the row may then stand elsewhere
    // or be gone.
    const int part = dsa.ID(1);
    // A result of 0 ends the method without any reload; any other is the issue to find again after
    // the lists have been refreshed.
    const int found = RCV->IED_Action(0, command, part, 0, 0, dsa.FBN(1, u"nazwa"_s), QString(), QString());
    if (found == 0) return;
    // A new issue lowered the stock: the list shows the part's new stock, and
    // the stocktaking window starts from it.
    ReloadOn(part, true);
    RCV->GetData(part, found);
}

// The links of keywords and objects are read only for a row the user has stopped on, which spares
// two reads for every row passed on the way.
void TPARTS_Form::ds1_timer()
{
    const int id = currentRowId();
    IndexC.GetData(id);
    asset_index.GetDataParts(id);
}

void TPARTS_Form::filtr_action(int nr, bool xev)
{
    // For the producer and supplier filters a call with xev false goes to the company tool, which
    // is given the filter's field, and the base does not see it. With xev true they are handled by
    // the base like the other filters.
    if (!xev && (nr == Item::ItemProducer || nr == Item::ItemSupplier)) {
        ctools->FirmaToMF(fc->ob[size_t(nr)].mf);
        return;
    }
    TORVOS_RegisterForm::filtr_action(nr, xev);
}

void TPARTS_Form::anchorClick(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // Upper case makes "fda" and "FDA" the same link. An anchor not named below does nothing.
    const QString a = anchor.toUpper();
    if (a == u"FDA")
        orvo_wf->W.Firmy(dsa.FBNI(1, u"dostawca_id"_s));
    else if (a == u"FPA")
        orvo_wf->W.Firmy(dsa.FBNI(1, u"producent_id"_s));
    else if (a == u"WWW")
        ctools->www_action(dsa.FBN(1, u"www"_s));
    else if (a == u"FIL")
        ctools->Zasoby_action_ID(dsa.FBNI(1, u"file_id"_s));
}
