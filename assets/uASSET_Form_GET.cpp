/*
 * Shows a filtered object list in a modal dialog and hands back either the current row or a
 * collected list. The constructor builds the controls but loads no rows; the caller sets the mode
 * fields, calls FormBuild and shows the dialog, and the first show loads the list. Filter changes,
 * marker actions and refreshes reload through ds1_getData, while a scroll timer brings the photos
 * into line with the current row. Collected objects live in m_picks, which showPicks replaces
 * together with the grid and spm_idx so that the three agree.
 */
#include "uASSET_Form_GET.h"

#include "AssetFilterChoosers.h"
#include "AssetListSql.h"
#include "AssetLists.h"
#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_filtry.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "registers/RegisterList.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 248; // "Wyposażenie"
constexpr int kFilterWidth = 290;
constexpr int kPhotoHeight = 150;
constexpr int kPhotoWidth = 180; // four side by side within the list's width
constexpr int kListMinWidth = 760;
// Pick-list columns: 0 stays empty, 1 the id, 2 the text, 3 the remove button.
constexpr int kIdColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kRemoveColumn = 3;

} // namespace

TASSET_Form_GET::TASSET_Form_GET(QWidget* parent) : QDialog(parent), ini_key(u"assetformget "_s)
{
    setObjectName(u"TASSET_Form_GET"_s);
    setModal(true);
    resize(1000, 700);

    Panel_titlebar = asset_lists::PlainPanel(this, u"Panel_titlebar"_s, alTop);
    PanelF = asset_lists::PlainPanel(this, u"PanelF"_s, alLeft);
    PanelF->setFixedWidth(kFilterWidth);
    // The list's tool strip and find box need more room than a small screen
    // leaves beside the filters: there the list side scrolls.
    ScrollBox_r = new QScrollArea(this);
    ScrollBox_r->setObjectName(u"ScrollBox_r"_s);
    ScrollBox_r->setFrameShape(QFrame::NoFrame);
    // The panel stretches with the window but not below its minimum width. In a window 1000 wide,
    // the filters leave 710, less than kListMinWidth, so the list side scrolls sideways.
    ScrollBox_r->setWidgetResizable(true);
    SetAlign(ScrollBox_r, alClient);
    PanelR = new Panel;
    ScrollBox_r->setWidget(PanelR); // owns it from here
    PanelR->setObjectName(u"PanelR"_s);
    PanelR->setFrameStyle(QFrame::NoFrame);
    PanelR->setMinimumWidth(kListMinWidth);

    // Left: the filters on top, the choice at the bottom, the pick list between.
    const asset_lists::ChoicePanel choice = asset_lists::MakeChoicePanel(PanelF, QString());
    Panel_select = choice.panel;
    Label_select = choice.label;
    XiButton_ok = choice.ok;
    XiButton_close = choice.cancel;
    connect(XiButton_ok, &QPushButton::clicked, this, &TASSET_Form_GET::XiButton_okClick);
    connect(XiButton_close, &QPushButton::clicked, this, &TASSET_Form_GET::XiButton_closeClick);
    Panel_select->hide();
    Panel_filtr = asset_lists::PlainPanel(PanelF, u"Panel_filtr"_s, alTop);
    SGI = new StringGrid(PanelF);
    SGI->setObjectName(u"SGI"_s);
    SGI->SetColCount(4);
    SGI->SetRowCount(1);
    SGI->SetFixedRows(0);
    SGI->SetColWidth(0, 4);
    SGI->SetColWidth(kIdColumn, 40);
    // 290 - 80 gives 210; with 4, 40 and 20 the columns take 274, which is 16 less than the filter
    // panel's width.
    SGI->SetColWidth(kNameColumn, kFilterWidth - 80);
    SGI->SetColWidth(kRemoveColumn, 20);
    SetAlign(SGI, alClient);
    SGI->hide();
    connect(SGI, &StringGrid::buttonClicked, this, &TASSET_Form_GET::SGIButtonClick);

    // Right: the list over the photo strip.
    Panel_downx = asset_lists::PlainPanel(PanelR, u"Panel_downx"_s, alBottom);
    Panel_downx->setFixedHeight(kPhotoHeight);
    for (size_t i = 0; i < Panel_f.size(); ++i) {
        Panel_f[i] = asset_lists::PlainPanel(Panel_downx, u"Panel_f%1"_s.arg(i + 1), alLeft);
        Panel_f[i]->setFixedWidth(kPhotoWidth);
    }
    Panel_dv = asset_lists::PlainPanel(PanelR, u"Panel_dv"_s, alClient);

    // The title bar, the list and the filters share ini_key for their stored settings.
    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, slang(kTitlePhrase), ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();

    TDM.Q_table = u"maszyny"_s;
    TDM.Q_alias = u"M"_s;
    TDM.AddGridMenuColumn();
    AFPP.SetColumn(TDM);

    DV.cfg.base_panel = Panel_dv;
    DV.cfg.DataO = &TDM;
    DV.cfg.ini_section = ini_key;
    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.no_lool_bar = true;
    DV.cfg.use_column_m = true;
    DV.cfg.show_button_barcode = false;
    DV.cfg.useVGrid = false;
    DV.OnDSAAfterScrollTimer = [this] { ds1_timer(); };
    DV.OnActionEvent = [this](int nr) { dv_action(nr); };
    AFPP.SetGridColor(DV);
    DV.makeView();
    // The calculated fields are bound before any rows are loaded, since the first load waits for
    // showEvent.
    DV.DSA->BindCalcEvent(1, &TASSET_Form_PP::maszyny_calcfields);

    fc = new TKVXC_Filtry(Panel_filtr);
    fc->ini_section = ini_key;
    fc->OnChange = [this](QObject*) { ds1_getData(true, 0); };
    fc->OnActionEvent = [this](int nr, bool xev) { filtr_action(nr, xev); };
    AFPP.FiltrSet(*fc);
    fc->Fire();
    // y is read after Fire, and the pick list below gets the height that the filters leave.
    Panel_filtr->setFixedHeight(fc->y + 10);

    AFPP.FotoViewReadOlnyCreate(fotos, Panel_f);
}

// Defined here rather than in the header, where TKVX_TitleBar is only declared: the unique_ptr
// needs the complete type to delete it.
TASSET_Form_GET::~TASSET_Form_GET() = default;

// Call it after setting select_mode and select_label. Clearing the result keeps a cancelled dialog
// from handing back the choice of an earlier run.
void TASSET_Form_GET::FormBuild()
{
    DV.cfg.mode_select = select_mode;
    Panel_select->setVisible(select_mode);
    Label_select->setText(select_label);
    // Measured after setText, so the width follows the new text.
    Label_select->setFixedWidth(Label_select->sizeHint().width() + 8);
    return_id = 0;
    return_name.clear();
}

void TASSET_Form_GET::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Despite its name, first turns true at the first show and stays so; later shows return here
    // and keep the loaded list. So find_id has to be set before the first show.
    if (std::exchange(first, true)) return;
    title_bar->AfterActive();
    DV.ShowFindBox();
    // Lets pending events, such as painting the window, run before the load.
    QCoreApplication::processEvents();
    ds1_getData(true, find_id);
}

// accept and reject both end here, so the settings are stored on cancel too.
void TASSET_Form_GET::done(int r)
{
    title_bar->BeforeClose();
    DV.SaveIni();
    fc->Save();
    QDialog::done(r);
}

// The parameter hides the member of the same name. Only the first show passes the member on;
// reloads from filters and list actions pass 0 and so do not jump back to that object.
void TASSET_Form_GET::ds1_getData(bool scroll_after, int find_id)
{
    register_list::ReloadList(DV, TDM, scroll_after, [this](fb::DataSet& ds) {
        asset_lists::SetObjectListSql(ds, asset_lists::ObjectList::Picker, DV, *fc);
    });
    if (find_id == 0) return;
    DV.SetSFID(find_id);
    DV.LocateId(find_id);
}

void TASSET_Form_GET::dv_action(int nr)
{
    TKVXC_DSA& dsa = *DV.DSA;
    switch (nr) {
    case dvaReload:
    case dvaRefresh:
        ds1_getData(true, 0);
        break;
    case dvaMarkerReset:
    case dvaMarkerToggle:
        register_list::MarkerAction(dsa, nr, [this] { ds1_getData(false, 0); });
        break;
    case dvaSelect:
        // Collecting leaves the dialog open for the next object, while a single choice confirms
        // and closes it.
        if (special_select_mode)
            addPick();
        else
            XiButton_okClick();
        break;
    case dvaRowMenu:
        if (!dsa.NoRecord(1)) fc->FF_Menu(*dsa.FDS);
        break;
    default:
        break;
    }
}

void TASSET_Form_GET::filtr_action(int nr, bool xev)
{
    // The panel reloads the list after this.
    if (!xev) asset_lists::ChooseFilterValue(*fc, nr);
}

void TASSET_Form_GET::ds1_timer()
{
    // With no current row the ids are zeroed, so the call below does not work with the previous
    // object's photos.
    if (DV.DSA->NoRecord(1))
        fotos.fid.fill(0);
    else
        AFPP.FotoViewGetId(fotos, *DV.DSA->FDS);
    AFPP.FotoViewReadOnly(fotos);
}

QList<std::pair<int, QString>> TASSET_Form_GET::Picks() const
{
    return m_picks;
}

// A duplicate is dropped silently, and before the limit is checked, so choosing a listed object
// again at 101 brings no warning. With 100 picks one more is taken; with 101 it is refused. Symbol
// P7 and name Pompa give "[P7] Pompa".
void TASSET_Form_GET::addPick()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoRecord(1)) return;
    const int id = dsa.ID(1);
    QList<std::pair<int, QString>> picks = m_picks;
    for (const auto& pick : picks)
        if (pick.first == id) return;
    if (picks.size() >= MaxPicks) {
        ShowMessage(MessageKind::Warning,
                    u"Na liście może być najwyżej <b>%1</b> obiektów.<br>Usuń z niej obiekt, zanim dodasz "
                    u"następny."_s.arg(MaxPicks));
        return;
    }
    picks.append({id, u"["_s + dsa.FBN(1, u"symbol"_s) + u"] "_s + dsa.FBN(1, u"nazwa"_s)});
    showPicks(picks);
}

void TASSET_Form_GET::SGIButtonClick(int col, int row)
{
    // The grid keeps one row even when no object is picked; spm_idx is then -1, so row 0 is
    // rejected and removeAt never gets an index outside the list.
    if (col != kRemoveColumn || row < 0 || row > spm_idx) return;
    QList<std::pair<int, QString>> picks = m_picks;
    picks.removeAt(row);
    showPicks(picks);
}

// Rebuilds the whole grid so that row r shows picks[r], which lets a clicked row serve as the list
// index. Removing row 1 of three leaves rows 0 and 1 and spm_idx 1.
void TASSET_Form_GET::showPicks(const QList<std::pair<int, QString>>& picks)
{
    SGI->BeginUpdate();
    SGI->ClearAll();
    SGI->SetRowCount(std::max<int>(1, int(picks.size())));
    for (int r = 0; r < picks.size(); ++r) {
        SGI->SetInts(kIdColumn, r, picks[r].first);
        // The text is shown as written, not read as markup.
        SGI->SetCell(kNameColumn, r, MiniHtml::Escape(picks[r].second));
        SGI->AddButton(kRemoveColumn, r, u"X"_s, 10, 10, true);
    }
    m_picks = picks;
    spm_idx = int(picks.size()) - 1;
    SGI->EndUpdate();
}

void TASSET_Form_GET::XiButton_okClick()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    // A single choice needs a row; a collected list does not.
    if (dsa.NoRecord(1) && !special_select_mode) return;
    // In collecting mode the current row, if there is one, is returned as well; without one,
    // return_id and return_name keep their values.
    if (!dsa.NoRecord(1)) {
        return_id = dsa.ID(1);
        return_name = dsa.FBN(1, u"nazwa"_s) + u" [ "_s + dsa.FBN(1, u"symbol"_s) + u" ]"_s;
    }
    // Set before accept, so code that reacts to the closing already finds 10 for OK; the close
    // button sets 0.
    Tag = 10;
    accept();
}

void TASSET_Form_GET::XiButton_closeClick()
{
    Tag = 0;
    reject();
}
