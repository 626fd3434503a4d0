/*
 * Builds the window of the object register and keeps its five pages in step with the current row
 * of the list. The constructor makes the pages first, ties the list, filters and keyword index to
 * them, and listens to page changes last. A row change then goes through ds1_scroll, which
 * rewrites the row texts at once, while ds1_detail_update reads what belongs to the page in front
 * when the user turns a page or uses the navigation buttons. Both take the row from currentId(),
 * where 0 stands for an empty list. The texts come from the record AFPP.AD, which has to be loaded
 * before any of them is formatted.
 */
#include "register/uASSET_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "register/AssetFilterChoosers.h"
#include "register/AssetListSql.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "views/uORVOS_EVV.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kBlockLabelWidth = 130; // the label column of the detail blocks

Panel* namedPanel(QWidget* parent, const QString& name)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    p->setCaption(QString());
    return p;
}

// Made without a parent: the tab widget or layout that receives the memo becomes responsible for
// deleting it.
QPlainTextEdit* memo(const QString& name)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(name);
    m->setReadOnly(true);
    return m;
}

// A page that is one panel filling it.
Panel* panelPage(QTabWidget* tabs, const QString& name, const QString& caption)
{
    // No parent is needed here, because addTab takes the panel over.
    Panel* p = namedPanel(nullptr, name);
    tabs->addTab(p, slangf(caption));
    return p;
}

} // namespace

TASSET_Form::TASSET_Form(QWidget* parent) : TORVOS_RegisterForm(u"asset_frm"_s, slang(248), parent)
{
    setObjectName(u"TASSET_Form"_s);
    setWindowTitle(slang(248));
    resize(1020, 720);

    PGC = new QTabWidget(PanelR);
    PGC->setObjectName(u"PGC"_s);
    SetAlign(PGC, alClient);
    // The pages are added in the order of the enum Tab, as ds1_scroll and ds1_detail_update
    // compare PGC->currentIndex() with its values. A page put in between without a matching enum
    // entry would make the later pages read each other's data.
    auto* listPage = new QWidget;
    PGC->addTab(listPage, slangf(u"Lista obiektów^L327"_s));
    auto* detailsPage = new QWidget;
    PGC->addTab(detailsPage, slangf(u"Szczegóły obiektu^L328"_s));
    auto* descriptionsPage = new QWidget;
    PGC->addTab(descriptionsPage, slangf(u"Opis, serwis, bezpieczeństwo^L318"_s));
    auto* apparatusPage = new QWidget;
    PGC->addTab(apparatusPage, slangf(u"Aparaty^L312"_s));
    auto* maintenancePage = new QWidget;
    PGC->addTab(maintenancePage, slangf(u"PM, RM, części, zasoby^L319"_s));

    // These three come before the list is set up: DV.cfg below takes the AdvMemo pointers, and the
    // list, its small tool bar and the index need Panel_dv, Panel_dv_minitool and Panel_index.
    buildListTab(listPage);
    buildDetailsTab(detailsPage);
    buildDescriptionsTab(descriptionsPage);

    // The list: the grid-menu column, then the companion's columns.
    AFPP.ObjectListModel(TDM);
    useReportingToolBar();
    DV.cfg.show_button_clone = true;
    DV.cfg.useVGrid = false;
    DV.cfg.mode_select = false;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"uwagio"_s;
    DV.cfg.memo2 = AdvMemo2;
    DV.cfg.memo2_field = u"KSERWIS"_s;
    // The numbers cross here on purpose of the fields: UWAGIB goes to AdvMemo4 on the safety page,
    // and CLISTA to AdvMemo3 on the check list page.
    DV.cfg.memo3 = AdvMemo4;
    DV.cfg.memo3_field = u"UWAGIB"_s;
    DV.cfg.memo4 = AdvMemo3;
    DV.cfg.memo4_field = u"CLISTA"_s;
    // The delayed row event has nothing to do here: the details wait for
    // their tab.
    DV.OnDSAAfterScrollTimer = [] {};
    makeList(Panel_dv);
    AFPP.ObjectListView(DV);
    DV.AddMiniTool(Panel_dv_minitool);
    // These buttons move the row while another page is in front, and ds1_scroll does not read the
    // detail pages, so the callback does it.
    DV.AddNavButtons(Panel_dbnav, PGC, [this] { ds1_detail_update(); });

    // The filters are set up before the index, which is handed the mf of filter 3 and reloads the
    // list through its callback.
    makeFilters([](TKVXC_Filtry& f) { AFPP.FiltrSet(f); });
    AFPP.asset_index_set(
        IndexC, Panel_index, [this](QObject*) { ds1_getData(true, 0); }, fc->ob[3].mf);

    buildApparatusTab(apparatusPage);
    buildMaintenanceTab(maintenancePage);

    // Connected last: a tab widget already signals a change when its first page is added, and
    // ds1_detail_update uses viewEVH and viewEVHAR without a null check, which exist only after
    // buildMaintenanceTab. On return to the list the keyword index is read again, since ds1_scroll
    // leaves it alone while another page is in front.
    connect(PGC, &QTabWidget::currentChanged, this, [this](int page) {
        ds1_detail_update();
        if (page == TabList) IndexC.GetData(currentId());
    });
}

// Defined here, not in the header, because the unique_ptr members need the full type TORVOS_EVV to
// delete it, and the header only declares that name.
TASSET_Form::~TASSET_Form() = default;

void TASSET_Form::buildListTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_dv = namedPanel(page, u"Panel_dv"_s);
    layout->addWidget(Panel_dv, 1);
    Panel_index = namedPanel(page, u"Panel_index"_s);
    Panel_index->setFixedHeight(120);
    layout->addWidget(Panel_index);
    auto* place = new QHBoxLayout;
    auto* caption = new QLabel(slangf(u"Lokalizacja tymczasowa^L1475"_s), page);
    caption->setObjectName(u"Label_th"_s);
    place->addWidget(caption);
    // Shows the place that ds1_record_update writes into it; its button starts
    // editTemporaryLocation.
    MultiEdit_th = new TMultiEdit(page);
    MultiEdit_th->setObjectName(u"MultiEdit_th"_s);
    MultiEdit_th->setFixedWidth(260);
    MultiEdit_th->changeronly(true);
    connect(MultiEdit_th, &TMultiEdit::OnButtonClick, this, &TASSET_Form::editTemporaryLocation);
    place->addWidget(MultiEdit_th);
    XiButton_log = forms::PanelButton(page, u"LOG"_s, 0, alNone);
    XiButton_log->setObjectName(u"XiButton_log"_s);
    connect(XiButton_log, &QAbstractButton::clicked, this, &TASSET_Form::showTemporaryLocationLog);
    place->addWidget(XiButton_log);
    place->addStretch();
    layout->addLayout(place);
}

void TASSET_Form::buildDetailsTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Panel_dv_minitool = namedPanel(page, u"Panel_dv_minitool"_s);
    layout->addWidget(Panel_dv_minitool, 0, Qt::AlignLeft);
    HTMLabel_ng1 = forms::TextBlock(u"HTMLabel_ng1"_s);
    layout->addWidget(HTMLabel_ng1);
    // The two blocks one over the other beside the photos, two by two: four
    // in a row are wider than the page.
    auto* row = new QHBoxLayout;
    auto* blocks = new QWidget;
    auto* blocksLayout = new QVBoxLayout(blocks);
    blocksLayout->setContentsMargins(0, 0, 0, 0);
    HTMLabel_ng = forms::TextBlock(u"HTMLabel_ng"_s);
    HTMLabel1 = forms::TextBlock(u"HTMLabel1"_s);
    blocksLayout->addWidget(HTMLabel_ng);
    blocksLayout->addWidget(HTMLabel1);
    blocksLayout->addStretch();
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(u"ScrollBox_ng"_s);
    scroll->setWidget(blocks);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    row->addWidget(scroll, 1);
    connect(HTMLabel_ng, &HtmlLabel::linkClicked, this, &TASSET_Form::anchorClick);
    auto* photos = new QGridLayout;
    photos->setSpacing(4);
    std::array<Panel*, 4> panels{};
    for (int i = 0; i < 4; ++i) {
        panels[size_t(i)] = namedPanel(page, u"Panel_f%1"_s.arg(i + 1));
        panels[size_t(i)]->setFixedSize(193, 170);
        // Fills row by row: i = 2 gives row 1, column 0, so Panel_f3 stands under Panel_f1.
        photos->addWidget(panels[size_t(i)], i / 2, i % 2);
    }
    row->addLayout(photos);
    layout->addLayout(row, 1);
    // A changed photo is the edited object's: the list keeps its place.
    AFPP.FotoViewCreate(fotos, *DV.DSA, panels, [this](TKVXC_DataViewPhoto* sender) {
        // Without a sender, or with idd_out 0, the reload stays on the current object.
        ReloadOn(sender && sender->idd_out ? sender->idd_out : currentId(), true);
    });
}

void TASSET_Form::buildDescriptionsTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    PGC_obhp = new QTabWidget(page);
    PGC_obhp->setObjectName(u"PGC_obhp"_s);
    layout->addWidget(PGC_obhp);
    AdvMemo1 = memo(u"AdvMemo1"_s);
    PGC_obhp->addTab(AdvMemo1, slangf(u"Opis i uwagi ogólne^L310"_s));
    AdvMemo2 = memo(u"AdvMemo2"_s);
    PGC_obhp->addTab(AdvMemo2, slangf(u"Kontakty z serwisem^L311"_s));
    AdvMemo3 = memo(u"AdvMemo3"_s);
    PGC_obhp->addTab(AdvMemo3, slangf(u"Lista kontrolna^L230"_s));
    auto* safety = new QWidget;
    auto* safetyLayout = new QVBoxLayout(safety);
    AdvMemo4 = memo(u"AdvMemo4"_s);
    safetyLayout->addWidget(AdvMemo4, 1);
    Image_zg = new QLabel(safety);
    Image_zg->setObjectName(u"Image_zg"_s);
    // Room for eight squares of 70 pixels side by side, 560 by 70 in all.
    Image_zg->setFixedSize(8 * 70, 70);
    safetyLayout->addWidget(Image_zg);
    PGC_obhp->addTab(safety, slangf(u"Wymogi BHP^L322"_s));
    Panel* accidents = panelPage(PGC_obhp, u"Panel_dv_wypadki"_s, u"Wypadki^L323"_s);
    // Creates the accident list alone; its rows are read by ds1_detail_update once this page is in
    // front.
    AFPP.view_wypadki_create(WDV, WDO, accidents);
}

void TASSET_Form::buildApparatusTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Panel_ap_buttons = namedPanel(page, u"Panel_ap_buttons"_s);
    Panel_ap_buttons->setFixedHeight(30);
    layout->addWidget(Panel_ap_buttons);
    // The second value is the command given to apparatusClick, not the position: the fourth button
    // sends 5, and that value also picks its colour. applyRights switches the buttons by searching
    // Panel_ap_buttons, so one added here follows the edit right with no further code.
    const std::pair<const char*, int> buttons[] = {
        {"Dodaj^L150", 0}, {"Edytuj^L151", 1}, {"Klonuj^L152", 2}, {"Usuń^L153", 5}};
    for (const auto& [caption, tag] : buttons) {
        TXiButton* b = forms::PanelButton(Panel_ap_buttons, QString::fromUtf8(caption), tag, alLeft,
                                          tag == 5 ? csNeoRose : csNeoDesert);
        connect(b, &QPushButton::clicked, this, [this, tag] { apparatusClick(tag); });
    }
    auto* row = new QHBoxLayout;
    Panel* list = namedPanel(page, u"Panel_dv_aparaty"_s);
    row->addWidget(list, 1);
    auto* side = new QVBoxLayout;
    Panel* photo = namedPanel(page, u"Panel_img_ap"_s);
    photo->setFixedSize(220, 180);
    side->addWidget(photo);
    AdvMemo5 = memo(u"AdvMemo5"_s);
    AdvMemo5->setFixedWidth(220);
    side->addWidget(AdvMemo5, 1);
    row->addLayout(side);
    layout->addLayout(row, 1);
    // Uses fotos, which buildDetailsTab has passed to FotoViewCreate before, so that page has to
    // be built first. The callback puts the description of the current apparatus into the memo.
    AFPP.view_aparaty_create(ADV, ADO, list, photo, fotos,
                             [this](fb::DataSet&) { AdvMemo5->setPlainText(ADV.DSA->FBN(1, u"opis"_s)); });
}

void TASSET_Form::buildMaintenanceTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    PRC_PCZ = new QTabWidget(page);
    PRC_PCZ->setObjectName(u"PRC_PCZ"_s);
    layout->addWidget(PRC_PCZ);
    Panel* history = panelPage(PRC_PCZ, u"Panel_ev_h"_s, u"Podgląd historii (RM)^L333"_s);
    viewEVH = std::make_unique<TORVOS_EVV>(0, history);
    auto* schedule = new QWidget;
    auto* scheduleLayout = new QVBoxLayout(schedule);
    auto* reach = new QLabel(slangf(u"następne 100 dni^L353"_s), schedule);
    reach->setObjectName(u"Label_har"_s);
    scheduleLayout->addWidget(reach);
    Panel* planned = namedPanel(schedule, u"Panel_ev_har"_s);
    scheduleLayout->addWidget(planned, 1);
    PRC_PCZ->addTab(schedule, slangf(u"Podgląd harmonogramu (PM)^L334"_s));
    viewEVHAR = std::make_unique<TORVOS_EVV>(1, planned);
    Panel* parts = panelPage(PRC_PCZ, u"Panel_dv_dczesci"_s, u"Dostępne części^L320"_s);
    AFPP.view_parts_create(PDV, PDO, parts);
    // The parts register and the part issues come with the spare-parts module.
    PRC_PCZ->setTabEnabled(PRC_PCZ->count() - 1, TASSET_Form_PP::view_parts_ready());
    Panel* issues = panelPage(PRC_PCZ, u"Panel_dv_rc"_s, u"Rozchód części^L321"_s);
    // Listed only: the issues are booked in the parts register and the event windows.
    RCV = orvo_wf->W.IssueList(TEmbeddedIssueList::ObjectMode, issues);
    PRC_PCZ->setTabEnabled(PRC_PCZ->count() - 1, RCV != nullptr);
    auto* resources = new QWidget;
    auto* resourcesLayout = new QVBoxLayout(resources);
    XiButton_akcja = forms::PanelButton(resources, u"AKCJA^L885"_s, 0, alNone);
    XiButton_akcja->setObjectName(u"XiButton_akcja"_s);
    // Off until the scroll handler below finds a record with a path.
    XiButton_akcja->setEnabled(false);
    resourcesLayout->addWidget(XiButton_akcja, 0, Qt::AlignLeft);
    Panel* files = namedPanel(resources, u"Panel_dv_zasoby"_s);
    resourcesLayout->addWidget(files, 1);
    PRC_PCZ->addTab(resources, slangf(u"Zasoby^L317"_s));
    AFPP.view_zasoby_create(ZDV, ZDO, files);
    ZDV.OnDSAfterScroll = [this](fb::DataSet&) {
        XiButton_akcja->setEnabled(!ZDV.DSA->NoRecord(1) && !ZDV.DSA->FBN(1, u"path"_s).isEmpty());
    };
    connect(XiButton_akcja, &QPushButton::clicked, this, [this] {
        if (ZDV.DSA->NoRecord(1)) return;
        ctools->Zasoby_action(ZDV.DSA->FBN(1, u"path"_s), ZDV.DSA->FBNL(1, u"ofolder"_s));
    });
}

// The id of the current object, or 0 when the list has no record. The detail reads get that 0 as
// well, so they are also called for an empty list.
int TASSET_Form::currentId() const
{
    return DV.DSA->NoRecord(1) ? 0 : DV.DSA->ID(1);
}

void TASSET_Form::setListSql(fb::DataSet& ds)
{
    asset_lists::SetObjectListSql(ds, asset_lists::ObjectList::Register, DV, *fc);
}

void TASSET_Form::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    DV.login_change(U.asset_edit, U.asset_edit, U.asset_delete, U.enable_raporty);
    // Both a signed-in user and the edit right are required; the result governs photos, keyword
    // index, temporary location and the apparatus buttons together.
    const bool edit = SignedIn() && U.asset_edit;
    AFPP.FotoLogin(fotos, edit);
    IndexC.login_change(edit);
    MultiEdit_th->setEnabled(edit);
    for (TXiButton* b : Panel_ap_buttons->findChildren<TXiButton*>())
        b->setEnabled(edit);
}

void TASSET_Form::ds1_scroll()
{
    ds1_record_update();
    // The index is read just while its page is visible; the page-change handler in the constructor
    // catches up later.
    if (PGC->currentIndex() == TabList) IndexC.GetData(currentId());
}

void TASSET_Form::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    // A reference, so the assignments below change the record held by AFPP itself, not a local
    // copy.
    Tasset_data_rec& AD = AFPP.AD;
    if (dsa.NoRecord(1)) {
        // With no record the shared data is reset too, so that nothing of the previous object
        // stays in it after the labels are emptied.
        AD = Tasset_data_rec();
        Label_name->clear();
        for (HtmlLabel* l : {HTMLabel_ng1, HTMLabel_ng, HTMLabel1})
            l->setMiniHtml(QString());
        MultiEdit_th->writevstring(QString());
        return;
    }
    // Must precede the texts below: mini_head, d1, d2 and head are all formatted from AD, and
    // would otherwise describe the previous row.
    AD.fromDS(*dsa.FDS, true);
    // The row number goes before the short heading: row 12 starts with "(12)" and two spaces.
    Label_name->setText(u"("_s + QString::number(dsa.RecNo(1)) + u")  "_s + AD.mini_head());
    // The view_price right is passed on to this block alone; d2 and head take no such argument.
    HTMLabel_ng->setMiniHtml(AD.d1(orvo_set->U.view_price));
    HTMLabel1->setMiniHtml(AD.d2());
    HTMLabel_ng1->setMiniHtml(AD.head());
    DV.MemoRefresh();
    MultiEdit_th->writevstring(AD.dt.id_th_string);
}

void TASSET_Form::ds1_detail_update()
{
    const int id = currentId();
    // The list page falls to the default branch, as its own data is handled by ds1_scroll and the
    // page-change handler.
    switch (PGC->currentIndex()) {
    case TabDetails:
        AFPP.FotoViewView(fotos);
        break;
    case TabDescriptions:
        AFPP.view_wypadki_getData(WDV, WDO, id);
        AFPP.view_zagrozenia(Image_zg);
        break;
    case TabApparatus:
        AFPP.view_aparaty_getData(ADV, ADO, id);
        break;
    case TabMaintenance:
        // Repeats the test that enabled the page in buildMaintenanceTab, so the parts are not
        // queried when their view is not ready.
        if (TASSET_Form_PP::view_parts_ready()) AFPP.view_parts_getData(PDV, PDO, id);
        if (RCV) RCV->GetData(id, 0);
        AFPP.view_zasoby_getData(ZDV, ZDO, id);
        break;
    default:
        break;
    }
    // Outside the switch: both event views are given the id on every call, whichever page is in
    // front.
    viewEVH->Get_Mode0(id);
    viewEVHAR->Get_Mode0(id);
}

void TASSET_Form::filtr_action(int nr, bool xev)
{
    // The panel reloads the list after the button either way.
    if (!xev) asset_lists::ChooseFilterValue(*fc, nr);
}
