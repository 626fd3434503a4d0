/*
 * Keeps the tools register: a filtered list, a side grid and four lower pages for machine links,
 * photos, history and scheduled tasks. A row change updates the side grid, the install button and
 * the button states; ds1_detail_update then loads only the page on view, and runs again when the
 * page or the period changes. History and tasks have their own datasets, and their editors and
 * deletions reload just that part. The pages are built before the main list, because the list's
 * settings point to controls on them. Buttons follow both the user's rights and the presence of a
 * current row.
 */
#include "tools/uTOOLS_Form.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "registers/ListStatement.h"
#include "registers/RegisterList.h"
#include "reports/uASSET_Form_PR.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "tools/uTOOLS_Form_Edit.h"
#include "tools/uTOOLS_Har_Edit.h"
#include "tools/uTOOLS_Hist_Edit.h"
#include "tools/uTOOLS_Import.h"
#include "uORVOS_WF.h"
#include "views/uORVOS_EVV.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// The same list gives the status column its text and the status filter its entries, which keeps
// the two in step.
constexpr int kToolStatusList = 4;
constexpr int kFeaturePhrase = 205;
constexpr int kNumericFeaturePhrase = 708;
constexpr int kAllPhrase = 239; // "Wszystko"
constexpr int kToolGroupDict = 13;
constexpr int kLinkPanelHeight = 110;
constexpr int kPhotoHeight = 170;
constexpr QStringView kFileAnchor = u"Z";

// The status's text: "????" outside the four states.
QVariant calcFields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    // Letter case is ignored because the column is declared as sStatus but also read as sstatus.
    // Other fields get an empty value.
    if (field.compare(u"sStatus"_s, Qt::CaseInsensitive) != 0) return {};
    return KVX->LD->FN(kToolStatusList, ds.value(physicalRow, ds.fieldIndex(u"STATUS"_s)).toInt());
}

QPlainTextEdit* readOnlyMemo(const QString& name)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(name);
    m->setReadOnly(true);
    return m;
}

// An open dataset may be empty or stand on no record, so all three conditions are needed before a
// field is read.
bool hasRow(const fb::DataSet& ds)
{
    return ds.active() && !ds.isEmpty() && ds.recNo() >= 0;
}

} // namespace

// Finds a tool by its kod column, ignoring letter case, and returns its id. The result is 0 both
// when nothing matches and when the query fails, so callers must take 0 as "not found".
int find_barcode2(const QString& st)
{
    int id = 0;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    // The search has a transaction of its own and does not touch the one the list uses.
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = RunStatement(q, Access::Read, OnError::RollBack,
                                  u"select id  from tools where upper(kod) = upper(  :st ) "_s, {st},
                                  [&] { id = q.eof() ? 0 : q.value(0).toInt(); });
    return r.ok() ? id : 0;
}

// Pages come first, then columns and DV.cfg, then makeList, and the filters after that. The link
// controller needs both Panel_links from the first page and the object filter, so it is set up
// near the end.
TTOOLS_Form::TTOOLS_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"tools"_s, slangf(u"Narzędzia^L325"_s), parent)
{
    setObjectName(u"TTOOLS_Form"_s);
    setWindowTitle(slangf(u"Narzędzia^L325"_s));
    resize(1020, 720);

    const ListOverMemo sides(PanelR, QString(), 400, 250);
    AdvPageControl1 = sides.pages;
    // The order here fixes the tab positions, which ds1_detail_update and allTasksClick compare
    // with the Tab values. A page moved here without changing those values would load the wrong
    // data.
    const std::pair<const char*, void (TTOOLS_Form::*)(QWidget*)> pages[] = {
        {"Powiązania z maszynami, instalacja na maszynach^L712", &TTOOLS_Form::buildMachinesTab},
        {"Zdjęcie, opis^L356", &TTOOLS_Form::buildPhotosTab},
        {"Historia^L305", &TTOOLS_Form::buildHistoryTab},
        {"Harmonogram^L306", &TTOOLS_Form::buildTasksTab},
    };
    for (const auto& [caption, build] : pages) {
        auto* page = new QWidget;
        AdvPageControl1->addTab(page, slangf(QString::fromUtf8(caption)));
        (this->*build)(page);
    }

    TDM.Q_table = u"tools"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"desc nazwa"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, u"S"_s, 40);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 250, 0, 0);
    TDM.AddString(u"symbol"_s, u"Symbol^L262"_s, u"SPXLF"_s, 80, 0, 0);
    // This column is not in the table. calcFields supplies its text from STATUS.
    TDM.AddCalcString(u"sStatus"_s, u"Status^L259"_s, u"SPX"_s, 100, 0, 0);
    TDM.AddString(u"grupa"_s, u"Grupa^L298"_s, u"SPX"_s, 150, 0, 0);
    TDM.AddString(u"uwagi"_s, u"Uwagi^L352"_s, u"XLF"_s, 200, 0, 0);
    TDM.AddString(u"lokalizacja"_s, u"Lokalizcja^L268"_s, u"XLF"_s, 150, 0, 0);
    TDM.AddString(u"n_inw"_s, u"Nr. ewidencyjny^L264"_s, u"XLF"_s, 100, 0, 0);
    TDM.AddString(u"cecha1"_s, slang(kFeaturePhrase) + u" 1"_s, u"XLF"_s, 150, 0, 0);
    TDM.AddString(u"cecha2"_s, slang(kFeaturePhrase) + u" 2"_s, u"XLF"_s, 150, 0, 0);

    name_column = u"nazwa"_s;
    useEditor<TTOOLS_Form_Edit>();
    // The procedure removes the tool's tasks, history and links with the tool
    // in one statement: a refusal keeps them all.
    useRowDelete(u"delete_tool"_s);
    chooseObjectIn(ItemObject);
    useReportingToolBar();
    DV.cfg.useVGrid = true;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"opis"_s;
    // Detail data is read after the delayed row event, so moving quickly through the list does not
    // query for every row passed.
    DV.OnDSAAfterScrollTimer = [this] { ds1_detail_update(); };
    makeList(sides.list);
    // Bound after makeList to the list's dataset 1.
    DV.DSA->BindCalcEvent(1, &calcFields);
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });

    // Mode, panel and filter are set before Fire. A choice in the object filter rereads the whole
    // list.
    asset_index.mode = TAssetIndexController::Tools;
    asset_index.panel_baza = Panel_links;
    asset_index.multifiltr = fc->ob[ItemObject].mf;
    asset_index.OnFilter = [this](QObject*) { ds1_getData(true, 0); };
    asset_index.Fire();

    // The box has not been toggled yet, so its handler is run by hand once to set allpm and hide
    // the tool columns.
    allTasksClick();
    keepPage(AdvPageControl1);
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { ds1_detail_update(); });
}

TTOOLS_Form::~TTOOLS_Form() = default;

// The links panel stands over a line that says where the tool is installed, with the button that
// installs or removes it. showInstallation later sets the button's caption, colour and tag.
void TTOOLS_Form::buildMachinesTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Panel_links = forms::PlainPanel(page, u"Panel_links"_s, alNone);
    Panel_links->setFixedHeight(kLinkPanelHeight);
    layout->addWidget(Panel_links);
    auto* row = new QHBoxLayout;
    Label_znm = new QLabel(page);
    Label_znm->setObjectName(u"Label_znm"_s);
    row->addWidget(Label_znm, 1);
    XiButton_znm =
        KVX->VCL->CreateXIButton(page, csNeoSky, 130, -1, 0, 0, alNone, slangf(u"Zainstaluj^L715"_s));
    XiButton_znm->setObjectName(u"XiButton_znm"_s);
    connect(XiButton_znm, &QPushButton::clicked, this, &TTOOLS_Form::installClick);
    row->addWidget(XiButton_znm);
    layout->addLayout(row);
    layout->addStretch();
}

// Two photos of the tool, kept in the columns id_f and r1, beside its description. Both report
// changes to the same handler.
void TTOOLS_Form::buildPhotosTab(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    // A changed photo reloads the list where it is.
    const auto photosChanged = [this](int changed) {
        // A zero means no particular row was named, so the current one is kept.
        ReloadOn(changed != 0 ? changed : currentRowId(), true);
    };
    Foto1 = register_list::PhotoPanel(page, u"Panel_f1"_s, DV.DSA.get(), u"tools"_s, u"id_f"_s, kPhotoHeight,
                                      photosChanged);
    Foto2 = register_list::PhotoPanel(page, u"Panel_f2"_s, DV.DSA.get(), u"tools"_s, u"r1"_s, kPhotoHeight,
                                      photosChanged);
    row->addWidget(Foto1->panel_baza, 0, Qt::AlignTop);
    row->addWidget(Foto2->panel_baza, 0, Qt::AlignTop);
    AdvMemo1 = readOnlyMemo(u"AdvMemo1"_s);
    row->addWidget(AdvMemo1, 1);
}

// Lays out the buttons, the history grid, its memo and the entry's photo. HDV.MakeView must come
// before the photo panel, which takes HDV's dataset, and the scroll handler is set last.
void TTOOLS_Form::buildHistoryTab(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    Panel* buttons = forms::PlainPanel(page, u"Panel_h_buttons"_s, alNone);
    buttons->setFixedHeight(30);
    XiButton_h_add = forms::PanelButton(buttons, u"Dodaj^L150"_s, 0);
    XiButton_h_edit = forms::PanelButton(buttons, u"Edytuj^L151"_s, 1);
    XiButton_h_clone = forms::PanelButton(buttons, u"Klonuj^L152"_s, 2);
    XiButton_h_delete = forms::PanelButton(buttons, u"Usuń^L153"_s, 5, alLeft, csNeoRose);
    const std::pair<TXiButton*, const char*> named[] = {{XiButton_h_add, "XiButton_h_add"},
                                                        {XiButton_h_edit, "XiButton_h_edit"},
                                                        {XiButton_h_clone, "XiButton_h_clone"}};
    // The three buttons share one handler, and the tag tells them apart: it is passed on as the
    // editor's mode. Delete is connected separately because it opens no editor.
    for (const auto& [b, name] : named) {
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, b] { historyClick(GetTag(b)); });
    }
    XiButton_h_delete->setObjectName(u"XiButton_h_delete"_s);
    connect(XiButton_h_delete, &QPushButton::clicked, this, &TTOOLS_Form::historyDelete);
    left->addWidget(buttons);
    Panel* grid = forms::PlainPanel(page, u"Panel_h_grid"_s, alNone);
    left->addWidget(grid, 1);
    row->addLayout(left, 1);
    AdvMemo_h = readOnlyMemo(u"AdvMemo_h"_s);
    AdvMemo_h->setFixedWidth(220);
    row->addWidget(AdvMemo_h);

    HDO.Q_table = u"tools_h"_s;
    HDO.Q_alias = u"H"_s;
    HDO.DefaultSortField = u"desc nazwa"_s;
    HDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    HDO.AddDate(u"czas"_s, u"Data^L22"_s, QString(), 70);
    HDO.AddString(u"nazwa"_s, u"Nazwa^L530"_s, QString(), 250, 0, 0);
    HDV.base_panel = grid;
    HDV.DataO = &HDO;
    HDV.MakeView();
    // This photo belongs to the history entry, not to the tool, so a change reloads the history
    // and returns to that entry.
    Foto3 = register_list::PhotoPanel(page, u"Panel_f3"_s, HDV.DSA.get(), u"tools_h"_s, u"fid"_s,
                                      kPhotoHeight, [this](int changed) { loadHistory(changed); });
    row->addWidget(Foto3->panel_baza, 0, Qt::AlignTop);
    // Keeps the memo, photo and buttons in line with the current entry. With no entry the memo is
    // cleared, so the previous text does not linger.
    HDV.OnDSAfterScroll = [this](fb::DataSet& ds) {
        AdvMemo_h->setPlainText(hasRow(ds) ? ds.field(u"opis"_s).asString() : QString());
        if (Foto3) Foto3->ViewImage(false, 0);
        enableHistoryButtons();
    };
}

// Builds the task page around a TORVOS_EVV view. The view is created after the grid panel and the
// memo it is given.
void TTOOLS_Form::buildTasksTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Panel* buttons = forms::PlainPanel(page, u"Panel_t_buttons"_s, alNone);
    buttons->setFixedHeight(30);
    XiButton_t_add = forms::PanelButton(buttons, u"Dodaj^L150"_s, 0);
    XiButton_t_add->setObjectName(u"XiButton_t_add"_s);
    XiButton_t_edit = forms::PanelButton(buttons, u"Edytuj^L151"_s, 1);
    XiButton_t_edit->setObjectName(u"XiButton_t_edit"_s);
    // Add and edit share taskClick, with the button's tag as the mode.
    for (TXiButton* b : {XiButton_t_add, XiButton_t_edit})
        connect(b, &QPushButton::clicked, this, [this, b] { taskClick(GetTag(b)); });
    XiButton_t_delete = forms::PanelButton(buttons, u"Usuń^L153"_s, 5, alLeft, csNeoRose);
    XiButton_t_delete->setObjectName(u"XiButton_t_delete"_s);
    connect(XiButton_t_delete, &QPushButton::clicked, this, &TTOOLS_Form::taskDelete);
    CheckBox_allpm = new QCheckBox(slang(1496), buttons);
    CheckBox_allpm->setObjectName(u"CheckBox_allpm"_s);
    SetAlign(CheckBox_allpm, alLeft);
    connect(CheckBox_allpm, &QCheckBox::toggled, this, &TTOOLS_Form::allTasksClick);
    layout->addWidget(buttons);
    auto* row = new QHBoxLayout;
    Panel* grid = forms::PlainPanel(page, u"Panel_t_grid"_s, alNone);
    row->addWidget(grid, 1);
    AdvMemo_t = readOnlyMemo(u"AdvMemo_t"_s);
    AdvMemo_t->setFixedWidth(260);
    row->addWidget(AdvMemo_t);
    layout->addLayout(row, 1);

    viewEVHAR = std::make_unique<TORVOS_EVV>(3, grid);
    viewEVHAR->MemoBind(AdvMemo_t, u"txt1"_s);
    // The view's present scroll handler is moved into the new one and called first. Simply
    // assigning a new handler would drop what the view already does on a row change.
    TKVXC_DataViewSimple& tasks = *viewEVHAR->EVPView;
    tasks.OnDSAfterScroll = [this, memo = std::move(tasks.OnDSAfterScroll)](fb::DataSet& ds) {
        // An empty std::function throws when called, so it is tested first.
        if (memo) memo(ds);
        enableTaskButtons();
    };
}

// The numbers used here are the ones setListSql asks about. The period at the end does not narrow
// the list of tools; it limits the history and tasks, so a change reloads only the lower page.
void TTOOLS_Form::addFilters(TKVXC_Filtry& f)
{
    // The list opens on the usable tools; the last entry shows every state.
    f.AddComboBox(ItemStatus, KVX->LD->GetComboText(kToolStatusList, slang(kAllPhrase), true), 0, false,
                  false);
    f.AddMultiFiltrDict(ItemGroup, kToolGroupDict, u"Grupa^L298"_s, true);
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddCheckBox(ItemLent, u"Narzędzie powierzone^L703"_s, false, false);
    f.AddCheckBox(ItemInspected, u"Podlega inspekcji^L705"_s, false, false);
    f.AddCheckBox(ItemInstalled, u"Zainstalowane na maszynie^L714"_s, false, false);
    f.AddExTimeSelector(u"Zakres dla historii / harmonogramu^L357 "_s, 100, 2, 2,
                        [this](QObject*) { ds1_detail_update(); });
}

// Adds a condition for each filter in use to the common tool query, whose tool table has the alias
// T.
void TTOOLS_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(ToolSelect(), DV, u"T"_s);
    // Entries 0 to 3 are the four states and are compared directly with the column. The entry
    // after them, or no choice at all, adds no condition.
    if (const int status = fc->ComboIndex(ItemStatus); status >= 0 && status <= 3)
        s.add(u"and T.status=:status"_s, u"status"_s, status);
    // The object filter goes through tools_l, so a tool linked to several objects is still listed
    // once.
    s.addFilterConditions(
        *fc, {{ItemGroup, u"and T.id_gr=:grupa"_s, u"grupa"_s},
              {ItemObject, u"and T.id in ( select tools_l.idn from tools_l where tools_l.idm=:idm )"_s,
               u"idm"_s}});
    if (fc->Ticked(ItemLent)) s.add(u"and T.np=1"_s);
    if (fc->Ticked(ItemInspected)) s.add(u"and T.npi=1"_s);
    if (fc->Ticked(ItemInstalled)) s.add(u"and T.znm=1"_s);
    s.applyTo(ds);
}

// Changing tools needs a signed-in user with the tools right, while reports have a right of their
// own. The history photo is not set here but in enableHistoryButtons, since it also depends on the
// current entry.
void TTOOLS_Form::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    const bool edit = SignedIn() && U.tools;
    DV.login_change(edit, edit, edit, U.enable_raporty);
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->login_change_ex(edit);
    asset_index.editEnable(edit);
    enableHistoryButtons();
    enableTaskButtons();
}

// The menu has one entry, so a result of 0 means import was chosen. The entry is enabled for
// administrators.
void TTOOLS_Form::moreMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Import"_s, -1, orvo_set->U.isAdmin);
    if (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList()) == 0) importMarked<TTOOLS_Import>();
}

// The result is the position in the menu, so the captions must stay in the order of PrintList,
// PrintExport and PrintLabels. Other results, such as a closed menu, do nothing.
void TTOOLS_Form::printMenu()
{
    TTagPUPTable menu;
    for (const char* caption : {"Drukuj^L100", "Eksportuj^L102", "Etykiety^L399"})
        KVX->D->TagPUAdd(menu, slangf(QString::fromUtf8(caption)), -1, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    switch (chosen) {
    case PrintList:
        printList(slangf(u"Narzędzia^L325"_s), PrintedNow());
        break;
    case PrintExport:
        // The reports object may not exist, in which case the choice has no effect.
        if (ASSET_Form_PR) ASSET_Form_PR->tools_export(*DV.DSA);
        break;
    case PrintLabels:
        if (ASSET_Form_PR) ASSET_Form_PR->tools_barcode(*DV.DSA);
        break;
    default:
        break;
    }
}

// Tries the scanned code as a tool id first and looks in the kod column only if that fails. An
// empty code ends the search, and find_barcode2's 0 leaves the list where it is.
void TTOOLS_Form::barcode()
{
    if (DV.FindREan(u"tools"_s) || DV.last_bar_code.isEmpty()) return;
    // Not the code of a tool's id: perhaps the code printed on the tool.
    if (const int id = find_barcode2(DV.last_bar_code)) DV.FindWith1R(id);
}

QString TTOOLS_Form::idSearchTable() const
{
    return u"tools"_s;
}

// Brings everything that depends on the current row's own values up to date. Data of the lower
// pages is left to ds1_detail_update.
void TTOOLS_Form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
    showInstallation();
    enableHistoryButtons();
    enableTaskButtons();
}

// Nothing may be added when sideGridBegin returns false. The file, inspection and lending parts
// appear only for tools that have them.
void TTOOLS_Form::fillSideGrid()
{
    if (!sideGridBegin(130)) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    const auto value = [&](const char* column) { return dsa.FBN(1, QLatin1String(column)); };
    vgridt.Add(slangf(u"nazwa^L210"_s), value("nazwa"), true);
    vgridt.Add(slangf(u"symbol^L262"_s), value("symbol"));
    vgridt.Add(slangf(u"Nr. ewid.^L264"_s), value("n_inw"));
    // The calculated status text, not the number kept in the table.
    vgridt.Add(slangf(u"status^L259"_s), dsa.FBN(1, u"sstatus"_s));
    vgridt.Add(slangf(u"grupa^L298"_s), value("grupa"));
    vgridt.Add(slangf(u"uwagi^L352"_s), value("uwagi"));
    vgridt.Add(slangf(u"rok^L274"_s), value("rok"));
    vgridt.Add(slang(kFeaturePhrase) + u" 1"_s, value("cecha1"));
    vgridt.Add(slang(kFeaturePhrase) + u" 2"_s, value("cecha2"));
    vgridt.Add(slang(kNumericFeaturePhrase) + u" 1"_s, value("cechan1"));
    vgridt.Add(slang(kNumericFeaturePhrase) + u" 2"_s, value("cechan2"));
    vgridt.Add(slangf(u"lokalizacja^L268"_s), value("lokalizacja"));
    // The link is shown only when a file resource is set; the click is answered in sideGridLink.
    if (dsa.FBNI(1, u"lplikid"_s) != 0) vgridt.AddNLink(u"File"_s, value("lplik"), kFileAnchor.toString());
    if (dsa.FBNI(1, u"npi"_s) == 1) {
        vgridt.AddSeparator();
        vgridt.Add(slangf(u"inspekcja^L713"_s), QString(), true);
        vgridt.Add(slangf(u"data ostatniej^L706"_s), dsa.FBNDate(1, u"ti"_s));
        vgridt.Add(slangf(u"uwagi^L707"_s), value("ri"));
    }
    if (dsa.FBNI(1, u"np"_s) == 1) {
        vgridt.AddSeparator();
        vgridt.Add(slangf(u"powierzone^L703"_s), QString(), true);
        vgridt.Add(slangf(u"przez firmę^L704"_s), value("firma"));
    }
    vgridt.SVEnd();
}

// Opens the tool's file, or its folder when ofolder is set. Other anchors and clicks without a
// visible row are ignored.
void TTOOLS_Form::sideGridLink(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (anchor != kFileAnchor || dsa.NoVisibleRecord(1)) return;
    ctools->Zasoby_action(dsa.FBN(1, u"path"_s), dsa.FBNL(1, u"ofolder"_s));
}

// Shows the machine for a tool with znm = 1, and "---" for one that is not installed or when there
// is no row. The button always offers the opposite of the present state.
void TTOOLS_Form::showInstallation()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    const bool installed = !dsa.NoVisibleRecord(1) && dsa.FBNI(1, u"znm"_s) == 1;
    Label_znm->setText(installed
                           ? slangf(u"zainstalowano na maszynie^L714"_s) + u"  "_s + dsa.FBN(1, u"maszyna"_s)
                           : u"---"_s);
    XiButton_znm->setText(installed ? slangf(u"Odinstaluj^L716"_s) : slangf(u"Zainstaluj^L715"_s));
    XiButton_znm->setColorScheme(installed ? csNeoRose : csNeoSky);
    // installClick reads this tag to decide what to do: 0 installs, 1 removes. It must be set
    // together with the caption.
    SetTag(XiButton_znm, installed ? 1 : 0);
    XiButton_znm->setEnabled(!dsa.NoVisibleRecord(1));
}

// Installs the tool on the link current in the links panel, or removes it, then reloads the list.
// The direction comes from the button's tag.
void TTOOLS_Form::installClick()
{
    const int id = currentRowId();
    if (id == 0) return;
    // Both zeros stand for removal; the branch below replaces them for an installation.
    int znm = 0;
    int znmId = 0;
    if (GetTag(XiButton_znm) == 0) {
        // The links shown must be this tool's, even before the row event caught up.
        if (asset_index.master_id != id) asset_index.GetDataTool(id);
        const fb::DataSet& links = *asset_index.DSA->FDS;
        // Without a link there is nothing to install the tool on, so nothing is written.
        if (!hasRow(links)) return;
        znm = 1;
        znmId = int(links.field(u"ID"_s).asInteger());
    }
    // Written only over the installation the list shows: another workstation
    // may have installed or removed the tool since the list was read.
    const fb::DataSet& shown = *DV.DSA->FDS;
    LoadedRowCheck row(u"tools"_s);
    // The values as the list shows them are the expected old state that the update is checked
    // against. Reading them from the database here would defeat the check.
    row.LoadedValues(
        id, {{u"znm"_s, shown.field(u"znm"_s).value()}, {u"znm_id"_s, shown.field(u"znm_id"_s).value()}});
    // Uses the list's own query and its transaction. A failed update is rolled back.
    fb::Query& q = *DV.DSA->A[1].Q;
    const Result r = Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        // The last argument names the columns this update changes, and the function before it
        // fills their parameters.
        row.Update(q, u"UPDATE tools set  znm=:znm, znm_id=:znm_id"_s,
                   [&] {
                       q.setParam(u"znm"_s, znm);
                       q.setParam(u"znm_id"_s, znmId);
                   },
                   {u"znm"_s, u"znm_id"_s});
    });
    // The tool's name is escaped because the message contains markup; a name with "<" would
    // otherwise break it.
    if (r.error)
        forms::ShowRefusedWrite(u"Nie zmieniono instalacji narzędzia <b>%1</b>:"_s.arg(
                                    MiniHtml::Escape(DV.DSA->FBN(1, u"nazwa"_s))),
                                *r.error);
    // Runs after a refusal too, so the user then sees the installation as it stands in the
    // database.
    ReloadOn(id, true);
}

// Loads data for the page on view only; the others are read when the user turns to them. Called
// after a settled row change, a page change and a new period.
void TTOOLS_Form::ds1_detail_update()
{
    const int id = currentRowId();
    switch (AdvPageControl1->currentIndex()) {
    case TabMachines:
        asset_index.GetDataTool(id);
        // Loading enables removing a link whenever there is one.
        if (!(SignedIn() && orvo_set->U.tools)) asset_index.f_button_del->setEnabled(false);
        break;
    case TabPhotos:
        for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
            if (photo) photo->ViewImage(false, 0);
        break;
    case TabHistory:
        loadHistory(0);
        break;
    case TabTasks:
        loadTasks(0);
        break;
    default:
        break;
    }
}

// Reads the current tool's history, newest first, and goes to entry id unless it is 0. The dataset
// is disabled from the close until the entry has been found, so the controls do not follow the
// steps in between.
void TTOOLS_Form::loadHistory(int id)
{
    TKVXC_DSA& dsa = *HDV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    dsa.Disable(1);
    ds.close();
    QString sql = u"select * from tools_h H where H.id_n= :idd  \n"_s;
    const TKFRMD* period = fc->ob[30].rmd;
    // Without a period, or with its range switched off, the whole history is read.
    const bool limited = period && !period->range_disable;
    // Both ends belong to the period. The parameters exist only when this line is added, so they
    // are set under the same condition below.
    if (limited) sql += u"and h.czas>= :day  and h.czas <= :day2 \n"_s;
    ds.setSelectSql(sql + u"order by h.czas desc  "_s);
    // With no current tool the parameter is 0.
    ds.setParam(u"idd"_s, currentRowId());
    if (limited) {
        ds.setParam(u"day"_s, period->dtStart.toQDateTime());
        ds.setParam(u"day2"_s, period->dtStop.toQDateTime());
    }
    OpenListOrTell(HDO, ds);
    if (id != 0) dsa.LocateId(1, id);
    dsa.Enable(1, true);
}

// Reads the tasks of all tools or of the current one, within the chosen period, and goes to task
// id unless it is 0.
void TTOOLS_Form::loadTasks(int id)
{
    // A 0 asks for every tool's tasks, so a missing current row must not be passed on as 0. NoTool
    // is sent instead: with allpm off, row 57 gives 57 and no row gives NoTool.
    const int tool = allpm ? 0 : (currentRowId() != 0 ? currentRowId() : NoTool);
    const TKFRMD* period = fc->ob[30].rmd;
    const bool limited = period && !period->range_disable;
    viewEVHAR->Get_Tools(tool, limited, limited ? period->dtStart : TDateTime(),
                         limited ? period->dtStop : TDateTime());
    if (id != 0) viewEVHAR->GetDSA().LocateId(1, id);
    // The current task may have changed or vanished with the reload.
    enableTaskButtons();
}

// Gives 0 when there is no current entry, which the callers use as their test before editing or
// deleting.
int TTOOLS_Form::currentHistoryId() const
{
    const fb::DataSet& ds = *HDV.DSA->FDS;
    return hasRow(ds) ? int(ds.field(u"ID"_s).asInteger()) : 0;
}

// The same rule as for the history: 0 means no current task.
int TTOOLS_Form::currentTaskId() const
{
    const fb::DataSet& ds = viewEVHAR->GetDataset();
    return hasRow(ds) ? int(ds.field(u"ID"_s).asInteger()) : 0;
}

// Adding needs a current tool, because the entry is tied to it; the other buttons need a current
// entry. Called on each change of tool, entry or rights.
void TTOOLS_Form::enableHistoryButtons()
{
    const bool edit = SignedIn() && orvo_set->U.tools;
    const bool row = currentHistoryId() != 0;
    XiButton_h_add->setEnabled(edit && currentRowId() != 0);
    // Edit, like clone, needs the entry it starts from.
    XiButton_h_edit->setEnabled(edit && row);
    XiButton_h_clone->setEnabled(edit && row);
    XiButton_h_delete->setEnabled(edit && row);
    if (Foto3) Foto3->login_change_ex(row);
}

// Tasks have a right of their own, tools_har, apart from the one for tools and history. Until the
// task view exists there is no current task to ask for, so the method leaves early.
void TTOOLS_Form::enableTaskButtons()
{
    if (!viewEVHAR) return;
    const bool edit = SignedIn() && orvo_set->U.tools_har;
    const bool row = currentTaskId() != 0;
    // Among every tool's tasks no single tool is meant, so adding is switched off there.
    XiButton_t_add->setEnabled(edit && !allpm && currentRowId() != 0);
    XiButton_t_edit->setEnabled(edit && row);
    XiButton_t_delete->setEnabled(edit && row);
}

// Mode 0 adds an entry and needs only a tool; other modes also need the entry they start from. The
// conditions are tested again here and do not rely on the button states.
void TTOOLS_Form::historyClick(int mode)
{
    const int tool = currentRowId();
    if (tool == 0 || (mode != 0 && currentHistoryId() == 0)) return;
    int saved = 0;
    {
        TTOOLS_Hist_Edit editor(this);
        editor.mode = mode;
        editor.idd = currentHistoryId();
        editor.id_tool = tool;
        editor.exec();
        // Tag 10 marks a saved entry. Otherwise saved stays 0 and the history is not read again.
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    // Done after the block, when the editor has been destroyed, and returns to the saved entry.
    if (saved != 0) loadHistory(saved);
}

void TTOOLS_Form::historyDelete()
{
    TKVXC_DSA& dsa = *HDV.DSA;
    if (currentHistoryId() == 0) return;
    // A refusal has been told to the user with its reason.
    if (dsa.RecordDelete(1, u"nazwa"_s)) loadHistory(0);
}

// Opens the task editor for a new task or the current one. The tool's id and text come from the
// task row when all tools are shown, and from the main list otherwise.
void TTOOLS_Form::taskClick(int mode)
{
    const TKVXC_DSA& tools = *DV.DSA;
    // Adding is refused among all tools' tasks or without a visible tool; other modes are refused
    // without a current task.
    if (mode == 0 ? allpm || tools.NoVisibleRecord(1) : currentTaskId() == 0) return;
    // Among every tool's tasks the task says whose it is.
    const fb::DataSet& tasks = viewEVHAR->GetDataset();
    // A tool "Klucz" with symbol "K1" becomes "Klucz  [K1]".
    const auto toolText = [](const QString& nazwa, const QString& symbol) {
        return nazwa + u"  ["_s + symbol + u"]"_s;
    };
    int saved = 0;
    {
        TTOOLS_Har_Edit editor(this);
        editor.mode = mode;
        editor.idd = mode == 0 ? 0 : currentTaskId();
        if (allpm) {
            // The main list may stand on a different tool than this task's, so its current row
            // must not be used here.
            editor.id_tool = int(tasks.field(u"tool_id"_s).asInteger());
            editor.tool =
                toolText(tasks.field(u"tool_nazwa"_s).asString(), tasks.field(u"tool_symbol"_s).asString());
        } else {
            editor.id_tool = tools.ID(1);
            editor.tool = toolText(tools.FBN(1, u"nazwa"_s), tools.FBN(1, u"symbol"_s));
        }
        editor.exec();
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    if (saved != 0) loadTasks(saved);
}

// The deletion goes through the procedure delete_ev, and the tasks are read again only if it
// succeeds.
void TTOOLS_Form::taskDelete()
{
    if (currentTaskId() == 0) return;
    if (viewEVHAR->GetDSA().RecordDeleteProcedure(1, u"delete_ev"_s, u"name"_s, QString())) loadTasks(0);
}

// Switches between the current tool's tasks and everyone's. allpm must be set first, as both
// loadTasks and enableTaskButtons read it.
void TTOOLS_Form::allTasksClick()
{
    allpm = CheckBox_allpm->isChecked();
    // Among every tool's tasks each row says whose it is.
    if (TKXDBGrid* grid = viewEVHAR->EVPView->dbgrid) {
        grid->Column_Visible(u"tool_symbol"_s, allpm);
        grid->Column_Visible(u"tool_nazwa"_s, allpm);
    }
    // On another page nothing is read yet: turning to the task page loads it with the new setting
    // through ds1_detail_update.
    if (AdvPageControl1 && AdvPageControl1->currentIndex() == TabTasks) loadTasks(0);
    enableTaskButtons();
}
