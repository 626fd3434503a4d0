#include "register/uASSET_Form_GET.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PlainPanels.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/grid/StringGrid.h"
#include "register/AssetFilterChoosers.h"
#include "register/AssetListSql.h"

#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 248; // "Wyposażenie"
constexpr int kFilterWidth = 290; // the register pattern's left side
constexpr int kPhotoHeight = 150;
constexpr int kPhotoWidth = 180; // four side by side within the list's width
// Pick-list columns: 0 stays empty, 1 the id, 2 the text, 3 the remove button.
constexpr int kIdColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kRemoveColumn = 3;

} // namespace

TASSET_Form_GET::TASSET_Form_GET(QWidget* parent)
    : TORVOS_RegisterForm(u"assetformget "_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TASSET_Form_GET"_s);
    // A picker shows no current-row texts and no navigation: the pick list
    // takes their place under the filters.
    Panel1->hide();
    Panel_filtr = forms::PlainPanel(PanelF, u"Panel_filtr"_s, alTop);
    SGI = new StringGrid(PanelF);
    SGI->setObjectName(u"SGI"_s);
    SGI->SetColCount(4);
    SGI->SetRowCount(1);
    SGI->SetFixedRows(0);
    SGI->SetColWidth(0, 4);
    SGI->SetColWidth(kIdColumn, 40);
    SGI->SetColWidth(kNameColumn, kFilterWidth - 80);
    SGI->SetColWidth(kRemoveColumn, 20);
    SetAlign(SGI, alClient);
    SGI->hide();
    connect(SGI, &StringGrid::buttonClicked, this, &TASSET_Form_GET::SGIButtonClick);

    // The list's tool strip and find box need more room than a small screen
    // leaves beside the filters: there the list side scrolls.
    ScrollBox_r = new QScrollArea(PanelR);
    ScrollBox_r->setObjectName(u"ScrollBox_r"_s);
    ScrollBox_r->setFrameShape(QFrame::NoFrame);
    ScrollBox_r->setWidgetResizable(true);
    SetAlign(ScrollBox_r, alClient);
    Panel_list = new Panel;
    ScrollBox_r->setWidget(Panel_list); // owns it from here
    Panel_list->setObjectName(u"Panel_list"_s);
    Panel_list->setFrameStyle(QFrame::NoFrame);

    // The list over the photo strip.
    Panel_downx = forms::PlainPanel(Panel_list, u"Panel_downx"_s, alBottom);
    Panel_downx->setFixedHeight(kPhotoHeight);
    for (size_t i = 0; i < Panel_f.size(); ++i) {
        Panel_f[i] = forms::PlainPanel(Panel_downx, u"Panel_f%1"_s.arg(i + 1), alLeft);
        Panel_f[i]->setFixedWidth(kPhotoWidth);
    }
    Panel_dv = forms::PlainPanel(Panel_list, u"Panel_dv"_s, alClient);

    AFPP.ObjectListModel(TDM);

    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.no_lool_bar = true;
    DV.cfg.use_column_m = true;
    DV.cfg.show_button_barcode = false;
    DV.cfg.useVGrid = false;
    DV.OnDSAAfterScrollTimer = [this] { ds1_timer(); };
    makeList(Panel_dv);
    AFPP.ObjectListView(DV);
    // The list side scrolls only when the find box's buttons or the photos
    // do not fit.
    const int findBoxWidth = DV.ffb_button_find_prior->geometry().right() + 1;
    Panel_list->setMinimumWidth(std::max(kPhotoWidth * int(Panel_f.size()), findBoxWidth));

    makeFilters([](TKVXC_Filtry& f) { AFPP.FiltrSet(f); }, Panel_filtr);
    Panel_filtr->setFixedHeight(fc->y + 10);

    AFPP.FotoViewReadOlnyCreate(fotos, Panel_f);
}

TASSET_Form_GET::~TASSET_Form_GET() = default;

void TASSET_Form_GET::setListSql(fb::DataSet& ds)
{
    asset_lists::SetObjectListSql(ds, asset_lists::ObjectList::Picker, DV, *fc);
}

void TASSET_Form_GET::applyRights() {}

void TASSET_Form_GET::firstActivation()
{
    DV.ShowFindBox();
}

void TASSET_Form_GET::rowMenu()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!dsa.NoRecord(1)) fc->FF_Menu(*dsa.FDS);
}

void TASSET_Form_GET::dv_action(int nr)
{
    switch (nr) {
    case dvaSelect:
        if (special_select_mode)
            addPick();
        else
            XiButton_okClick();
        break;
    default:
        TORVOS_RegisterForm::dv_action(nr);
        break;
    }
}

void TASSET_Form_GET::filtr_action(int nr, bool xev)
{
    // The panel reloads the list after this.
    if (!xev) asset_lists::ChooseFilterValue(*fc, nr);
}

QString TASSET_Form_GET::choiceName() const
{
    const TKVXC_DSA& dsa = *DV.DSA;
    return dsa.FBN(1, u"nazwa"_s) + u" [ "_s + dsa.FBN(1, u"symbol"_s) + u" ]"_s;
}

bool TASSET_Form_GET::choiceWithoutRow() const
{
    // A collected list needs no current row.
    return special_select_mode;
}

void TASSET_Form_GET::ds1_timer()
{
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
    if (col != kRemoveColumn || row < 0 || row > spm_idx) return;
    QList<std::pair<int, QString>> picks = m_picks;
    picks.removeAt(row);
    showPicks(picks);
}

void TASSET_Form_GET::showPicks(const QList<std::pair<int, QString>>& picks)
{
    SGI->BeginUpdate();
    SGI->ClearAll();
    SGI->SetRowCount(std::max<int>(1, int(picks.size())));
    for (int r = 0; r < picks.size(); ++r) {
        SGI->SetInts(kIdColumn, r, picks[r].first);
        // The text is shown as written, not read as markup.
        SGI->SetCell(kNameColumn, r, picks[r].second);
        SGI->AddButton(kRemoveColumn, r, u"X"_s, 10, 10, true);
    }
    m_picks = picks;
    spm_idx = int(picks.size()) - 1;
    SGI->EndUpdate();
}
