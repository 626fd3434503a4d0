/*
 * Runs the shared life of a register window: it builds the panels, loads the list on the first
 * showing, answers the list's actions and stores the layout on closing. The list view and the
 * filter panel call back into dv_action, ds1_scroll, filtr_action and filtr_change. Reloads go
 * through ds1_getData, which takes the statement from the derived register's setListSql. A
 * register has to call makeList, and makeFilters if it has filter items, before the window is
 * shown, since showEvent loads at once. OK and Cancel report through Tag; a chosen row also fills
 * return_id and return_name.
 */
#include "registers/uORVOS_RegisterForm.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D_Windows.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/uKVX_VCL.h"
#include "registers/RegisterList.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "tools/ReportFooter.h"
#include "uORVOS_WF.h"
#include "util/IniFile.h"
#include "windows/uKVXC_SForm.h"

#include <QDateTime>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeftWidth = 290;

IniFile* userSettings()
{
    // May be null; both callers test the pointer and then go without the stored page.
    return KVX->CFG->A.AppLIniFile.get();
}

Panel* plainPanel(QWidget* parent, const QString& name, TAlign align)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    p->setCaption(QString());
    SetAlign(p, align);
    return p;
}

TXiButton* choiceButton(QWidget* panel, const QString& caption, int tag, TColorScheme scheme,
                        const char* name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(panel, scheme, 90, -1, tag, 0, alNone, caption);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter pressed in another field could click
    // one of them and close the window.
    b->setAutoDefault(false);
    b->setFixedHeight(26);
    SetAlign(b, alRight);
    KVX->VCL->SetMargin(b, 4, 4, 4, 4);
    return b;
}

} // namespace

TORVOS_RegisterForm::TORVOS_RegisterForm(const QString& iniKey, const QString& title, QWidget* parent)
    : QDialog(parent), ini_key(iniKey)
{
    setModal(true);
    resize(1000, 700);
    Panel_titlebar = plainPanel(this, u"Panel_titlebar"_s, alTop);

    // Left: the picker's panel at the bottom, the current row over it, the
    // filter items above both.
    Panel_left = plainPanel(this, u"Panel_left"_s, alLeft);
    Panel_left->setFixedWidth(kLeftWidth);
    Panel_select = plainPanel(Panel_left, u"Panel_select"_s, alBottom);
    Panel_select->setFixedHeight(64);
    Label_select = new QLabel(Panel_select);
    Label_select->setObjectName(u"Label_select"_s);
    Label_select->setFixedHeight(24);
    SetAlign(Label_select, alTop);
    KVX->VCL->SetMargin(Label_select, 2, 8, 0, 4);
    XiButton_close = choiceButton(Panel_select, slang(4), 0, csNeoSilver, "XiButton_close");
    XiButton_ok = choiceButton(Panel_select, slang(3), 10, csNeoGrass, "XiButton_ok");
    connect(XiButton_ok, &QPushButton::clicked, this, &TORVOS_RegisterForm::XiButton_okClick);
    connect(XiButton_close, &QPushButton::clicked, this, &TORVOS_RegisterForm::XiButton_closeClick);
    // Stays hidden until FormBuild shows it for a picker or withoutFilterColumn moves it to the
    // window.
    Panel_select->hide();

    Panel1 = plainPanel(Panel_left, u"Panel1"_s, alBottom);
    Panel1->setFixedHeight(64);
    Panel_dbnav = plainPanel(Panel1, u"Panel_dbnav"_s, alBottom);
    Label_name = new QLabel(Panel1);
    Label_name->setObjectName(u"Label_name"_s);
    Label_name->setWordWrap(true);
    SetAlign(Label_name, alClient);
    KVX->VCL->SetMargin(Label_name, 2, 6, 2, 4);
    PanelF = plainPanel(Panel_left, u"PanelF"_s, alClient);

    PanelR = plainPanel(this, u"PanelR"_s, alClient);

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, title, ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
}

TORVOS_RegisterForm::~TORVOS_RegisterForm() = default;

bool TORVOS_RegisterForm::SignedIn()
{
    return KVX->USR->CU.zalogowany;
}

void TORVOS_RegisterForm::makeList(QWidget* base)
{
    DV.cfg.base_panel = base;
    DV.cfg.DataO = &TDM;
    DV.cfg.ini_section = ini_key;
    // The callbacks go in before makeView, so an event raised while the view is being built would
    // already reach the window.
    DV.OnDSAfterScroll = [this](fb::DataSet&) { ds1_scroll(); };
    DV.OnActionEvent = [this](int nr) { dv_action(nr); };
    DV.makeView();
}

void TORVOS_RegisterForm::makeFilters(const std::function<void(TKVXC_Filtry&)>& addItems, Panel* host)
{
    // The host widget owns the panel, hence no delete in the destructor. In a register without
    // filter items fc stays null, and done tests for that.
    fc = new TKVXC_Filtry(host ? host : PanelF);
    fc->ini_section = ini_key;
    fc->OnChange = [this](QObject*) { filtr_change(); };
    fc->OnActionEvent = [this](int nr, bool xev) { filtr_action(nr, xev); };
    addItems(*fc);
    // Fire comes last: the items and both callbacks have to be in place by then.
    fc->Fire();
}

void TORVOS_RegisterForm::useReportingToolBar()
{
    usePrintToolBar();
    DV.cfg.show_button_popup = true;
    DV.cfg.show_button_barcode = true;
    DV.cfg.show_button_ID = true;
}

void TORVOS_RegisterForm::usePrintToolBar()
{
    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_print = true;
    DV.cfg.button_print_caption = slang(172);
    DV.cfg.button_print_width = 130;
    DV.cfg.use_column_m = true;
}

void TORVOS_RegisterForm::withoutFilterColumn()
{
    // The panel leaves Panel_left first, or hiding the column would hide it too. setParent itself
    // hides a widget, which is why show is called below.
    Panel_select->setParent(this);
    SetAlign(Panel_select, alBottom);
    Panel_select->setFixedHeight(40);
    SetAlign(Label_select, alClient);
    Panel_select->show();
    Panel_left->hide();
}

void TORVOS_RegisterForm::keepPage(QTabWidget* pages)
{
    // m_keptPages is a QPointer, so it turns null if the tab widget is destroyed before done reads
    // it. The pages must be added before this call, as setCurrentIndex ignores an index that has
    // no page.
    m_keptPages = pages;
    if (const IniFile* ini = userSettings()) pages->setCurrentIndex(ini->readInteger(ini_key, u"pgc1"_s, 0));
}

void TORVOS_RegisterForm::printOrExportList(const QString& header, const QString& header2)
{
    TTagPUPTable menu;
    // 0 prints and 1 exports; with another value nothing happens.
    switch (DV.SimplePPEMPopup(menu)) {
    case 0:
        printList(header, header2);
        break;
    case 1:
        DV.CreateExport();
        break;
    default:
        break;
    }
}

void TORVOS_RegisterForm::printList(const QString& header, const QString& header2)
{
    TKVXC_DSA& dsa = *DV.DSA;
    TKVX_FRX_SP& sp = FR_Simple_Print;
    sp.header = header;
    sp.header2 = header2;
    sp.stopka = ReportFooter();
    TDM.PreparePrint();
    // The print reads the rows by index; the row events wait meanwhile.
    dsa.Disable(1);
    sp.LinkDS(dsa.FDS);
    sp.Print();
    // Pairs with Disable(1) above; a return added between the two would leave the row events held.
    dsa.Enable(1, false);
}

QString TORVOS_RegisterForm::PrintedNow()
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

bool TORVOS_RegisterForm::sideGridBegin(int nameWidth, int valueWidth)
{
    StringGrid* grid = DV.vgrid;
    // False has three causes: no side grid, no visible row or a closed dataset. Only the last two
    // put the grid into its empty state.
    if (!grid) return false;
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1) || !dsa.FDS->active()) {
        vgridt.VGridNoData(grid);
        return false;
    }
    vgridt.SVBegin(grid, nameWidth, valueWidth);
    return true;
}

void TORVOS_RegisterForm::showRowName(const QString& column)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    const bool row = !dsa.NoVisibleRecord(1) && dsa.FDS->active();
    // Row 3 with the text Pump reads "(3)  Pump".
    Label_name->setText(row ? u"("_s + QString::number(dsa.RecNo(1)) + u")  "_s + dsa.FBN(1, column)
                            : QString());
}

int TORVOS_RegisterForm::currentRowId() const
{
    const TKVXC_DSA& dsa = *DV.DSA;
    return dsa.NoVisibleRecord(1) ? 0 : dsa.ID(1);
}

void TORVOS_RegisterForm::FormBuild()
{
    // To be called after select_mode and select_label are set, since they are copied to the view
    // and the label only here. The return fields are cleared so that a cancelled window does not
    // hand back an older choice.
    DV.cfg.mode_select = select_mode;
    Panel_select->setVisible(select_mode);
    Label_select->setText(select_label);
    return_id = 0;
    return_name.clear();
    applyRights();
}

void TORVOS_RegisterForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event at every showing, and the exchange lets only the first one through.
    // firstActivation runs before the load, so what it sets can still shape the statement.
    if (std::exchange(m_activated, true)) return;
    title_bar->AfterActive();
    firstActivation();
    // The window is not on screen yet: it paints once it is, with the first
    // rows, before the dataset reads more.
    ds1_getData(true, find_id);
}

// accept and reject both end here, and so does closing a visible dialog by its window button. The
// state is stored before QDialog::done hides the window, while the widgets still show what is to
// be kept.
void TORVOS_RegisterForm::done(int r)
{
    title_bar->BeforeClose();
    DV.SaveIni();
    if (fc) fc->Save();
    if (IniFile* ini = userSettings(); ini && m_keptPages)
        ini->writeInteger(ini_key, u"pgc1"_s, m_keptPages->currentIndex());
    QDialog::done(r);
}

void TORVOS_RegisterForm::ds1_getData(bool scroll_after, int find_id)
{
    register_list::ReloadList(
        DV, TDM, scroll_after, [this](fb::DataSet& ds) { setListSql(ds); }, statement_order);
    TKVXC_DSA& dsa = *DV.DSA;
    // The parameter hides the member of the same name; only showEvent passes the member's value.
    // With 0 the view's searched record is left as it was.
    if (find_id != 0) {
        DV.SetSFID(find_id);
        DV.LocateId(find_id);
    }
    // An empty list scrolls nowhere: its texts are emptied here.
    if (dsa.NoRecord(1)) ds1_scroll();
}

void TORVOS_RegisterForm::ReloadOn(int id, bool freeze)
{
    QScrollBar* bar = DV.dbgrid->verticalScrollBar();
    // Read before the reload and put back after ds1_getData has moved to the row, since that move
    // may scroll the grid.
    const int scroll = bar->value();
    ds1_getData(false, id);
    if (freeze) bar->setValue(scroll);
    // The reload ran with scroll_after false, so the current row's texts are refreshed explicitly.
    ds1_record_update();
}

void TORVOS_RegisterForm::dv_action(int nr)
{
    TKVXC_DSA& dsa = *DV.DSA;
    switch (nr) {
    case dvaReload:
    case dvaRefresh:
        ds1_getData(true, 0);
        break;
    case dvaMarkerReset:
    case dvaMarkerToggle:
        // The result can be dropped: MarkerAction returns false only for actions that do not reach
        // this branch. The reload asks for no row work, so the texts are updated in the next step.
        register_list::MarkerAction(dsa, nr, [this] { ds1_getData(false, 0); });
        ds1_record_update();
        break;
    case dvaSelect:
        XiButton_okClick();
        break;
    case dvaSideGridLink:
        sideGridLink(DV.last_anchor);
        break;
    case dvaSideGridShown:
        // A hidden side grid is not filled: it catches up with the row.
        ds1_record_update();
        break;
    case dvaAdd:
    case dvaEdit:
    case dvaClone:
        editRow(nr);
        break;
    case dvaDelete:
        deleteRow();
        break;
    case dvaMore:
        moreMenu();
        break;
    case dvaPrint:
        printMenu();
        break;
    case dvaBarCode:
        barcode();
        break;
    case dvaSearchId:
        if (const QString table = idSearchTable(); !table.isEmpty()) DV.FindRId(table);
        break;
    case dvaRowMenu:
        rowMenu();
        break;
    default:
        break;
    }
}

void TORVOS_RegisterForm::useRowDelete(const QString& procedure)
{
    // Even an empty name sets the optional and so turns deleting on: deleteRow then uses
    // RecordDelete, and with a name RecordDeleteProcedure. Without this call deleteRow does
    // nothing.
    m_deleteProcedure = procedure;
}

void TORVOS_RegisterForm::chooseObjectIn(int item)
{
    // The item number is both the action filtr_action receives and the index into fc->ob. A second
    // chooser for the same item replaces the first.
    m_choosers.insert(item, [](TMultiFiltr* mf) { orvo_wf->W.Asset.AssetGetToMultiFiltr(mf); });
}

void TORVOS_RegisterForm::chooseUserIn(int item)
{
    m_choosers.insert(item, [](TMultiFiltr* mf) { KVX->USR->ToMultiFiltr(mf); });
}

void TORVOS_RegisterForm::editRow(int nr)
{
    // m_editRow is empty until the register calls useEditor; until then add, edit and clone do
    // nothing here.
    if (m_editRow) m_editRow(nr);
}

void TORVOS_RegisterForm::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!m_deleteProcedure || dsa.NoVisibleRecord(1)) return;
    const QString& procedure = *m_deleteProcedure;
    const bool deleted = procedure.isEmpty()
                             ? dsa.RecordDelete(1, name_column)
                             : dsa.RecordDeleteProcedure(1, procedure, name_column, QString());
    // A refusal has been told to the user with its reason; the list stays.
    if (deleted) ds1_getData(true, 0);
}

// The empty bodies make these actions optional: a register overrides the hooks for the buttons and
// menus it offers.
void TORVOS_RegisterForm::moreMenu() {}
void TORVOS_RegisterForm::printMenu() {}
void TORVOS_RegisterForm::barcode() {}
void TORVOS_RegisterForm::rowMenu() {}

QString TORVOS_RegisterForm::idSearchTable() const
{
    // An empty name makes dv_action skip the search by id.
    return {};
}

// For nr 2 with xev false, the chooser stored under 2 gets fc->ob[2].mf. With xev true, or with no
// chooser under 2, nothing is done here.
void TORVOS_RegisterForm::filtr_action(int nr, bool xev)
{
    // The panel reloads the list after the button either way.
    if (const auto choose = m_choosers.constFind(nr); !xev && choose != m_choosers.cend())
        (*choose)(fc->ob[size_t(nr)].mf);
}

void TORVOS_RegisterForm::filtr_change()
{
    ds1_getData(true, 0);
}

void TORVOS_RegisterForm::ds1_scroll()
{
    ds1_record_update();
}

void TORVOS_RegisterForm::ds1_record_update()
{
    // A register without name_column gets neither the row's name nor a memo refresh from here and
    // overrides this method if it needs them.
    if (name_column.isEmpty()) return;
    showRowName(name_column);
    DV.MemoRefresh();
}

QString TORVOS_RegisterForm::choiceName() const
{
    // A picker without name_column hands back its id with an empty name unless this is overridden.
    return name_column.isEmpty() ? QString() : DV.DSA->FBN(1, name_column);
}

bool TORVOS_RegisterForm::choiceWithoutRow() const
{
    return false;
}

void TORVOS_RegisterForm::firstActivation() {}

void TORVOS_RegisterForm::sideGridLink(const QString&) {}

void TORVOS_RegisterForm::XiButton_okClick()
{
    TKVXC_DSA& dsa = *DV.DSA;
    // With no visible row OK is ignored unless choiceWithoutRow allows it; return_id then keeps
    // the 0 that FormBuild gave it.
    if (!dsa.NoVisibleRecord(1)) {
        return_id = dsa.ID(1);
        return_name = choiceName();
    } else if (!choiceWithoutRow()) {
        return;
    }
    // Set before accept, so that the value stands by the time exec returns to the caller.
    Tag = 10;
    accept();
}

void TORVOS_RegisterForm::XiButton_closeClick()
{
    // The return fields are not touched here; the caller tells the outcome by Tag, 0 now and 10
    // after OK.
    Tag = 0;
    reject();
}
