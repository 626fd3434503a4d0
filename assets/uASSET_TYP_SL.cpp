/*
 * Shows the rows of maszyna_typ_dcp in a modal window for marking and upkeep, and edits one of
 * them at a time. The list is configured in the constructor, loaded on the first show and read
 * again through ds1_getData for the grid's actions. The list and the editor both build on
 * templateSelect, so they read the same columns. The editor answers with an id in idd_out, which
 * decides whether dv_action reloads the list and which row it seeks.
 */
#include "uASSET_TYP_SL.h"

#include "AssetLists.h"
#include "FbDataSet.h"
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/UKXDBGrid.h"
#include "look/uKVX_VCL.h"
#include "registers/RegisterList.h"
#include "uASSET_Typ_PP.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;
using asset_lists::PanelButton;

namespace {

constexpr int kTemplatesPhrase = 425;

// The templates with their categories' names; `more` adds columns.
QString templateSelect(const QString& more = QString())
{
    // The left join keeps a template whose id_w matches no dictionary row; its kategoria is then
    // null. `more` lands right after the last column, so it must begin with a comma, and the
    // closing newline lets callers append their WHERE.
    return u"select SC.*, s1.fraza as kategoria "_s + more +
           u" from maszyna_typ_dcp SC\n"
           u"left join kp_dict s1 on s1.id = SC.id_w\n"_s;
}

} // namespace

TASSET_TYP_SL::TASSET_TYP_SL(QWidget* parent) : QDialog(parent), ini_key(u"slownikdp "_s)
{
    setObjectName(u"TASSET_TYP_SL"_s);
    setModal(true);
    resize(780, 560);
    Panel_titlebar = new Panel(this);
    Panel_titlebar->setObjectName(u"Panel_titlebar"_s);
    SetAlign(Panel_titlebar, alTop);

    const asset_lists::ChoicePanel choice = asset_lists::MakeChoicePanel(this, slang(426));
    Panel_select = choice.panel;
    Label_select = choice.label;
    XiButton_ok = choice.ok;
    XiButton_close = choice.cancel;
    connect(XiButton_ok, &QPushButton::clicked, this, &TASSET_TYP_SL::okClick);
    connect(XiButton_close, &QPushButton::clicked, this, [this] {
        // Clears the 10 that an earlier OK may have left in this same object.
        Tag = 0;
        reject();
    });

    auto* listPanel = new Panel(this);
    listPanel->setObjectName(u"Panel_dv"_s);
    SetAlign(listPanel, alClient);

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, slang(kTemplatesPhrase), ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
    // The bar keeps the version far right of the title, beyond a window this
    // small; the main window shows it.
    title_bar->f_label_ver->hide();

    TDO.Q_table = u"maszyna_typ_dcp"_s;
    TDO.Q_alias = u"A"_s;
    TDO.DefaultSortField = u"desc nazwa"_s;
    TDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDO.AddInteger(u"m"_s, u"M"_s, QString(), 20);
    TDO.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 200, 0, 0);
    TDO.SetPrintWidth(200, false);
    // Not a column of the table but the alias templateSelect gives to the joined s1.fraza.
    TDO.AddString(u"kategoria"_s, u"Kategoria^L338"_s, u"SLFPX"_s, 120, 0, 0);
    TDO.AddString(u"uwagi"_s, u"Uwagi^L352"_s, u"SLFPX"_s, 400, 0, 0);

    DV.cfg.base_panel = listPanel;
    // The view is given a pointer to TDO, which is declared before DV in the class and so is
    // destroyed after it.
    DV.cfg.DataO = &TDO;
    DV.cfg.ini_section = ini_key;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    DV.cfg.show_button_barcode = false;
    DV.cfg.use_column_m = true;
    DV.cfg.mode_select = false;
    DV.cfg.useVGrid = false;
    DV.cfg.use_scroll_timer_action = false;
    DV.OnActionEvent = [this](int nr) { dv_action(nr); };
    DV.makeView();
}

// Defined here because the header only forward-declares TKVX_TitleBar, and the unique_ptr needs
// the full type to delete it.
TASSET_TYP_SL::~TASSET_TYP_SL() = default;

void TASSET_TYP_SL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange returns the old value: false on the first show, which goes on, and true on later
    // ones, which stop here. The marks are thus reset and the rows loaded once per object.
    if (std::exchange(first, true)) return;
    title_bar->AfterActive();
    // A pick starts from no marks; a refusal has been told to the user.
    DV.DSA->MarkerReset(1, u"M"_s);
    ds1_getData(true, 0);
}

// accept() and reject() both end here, so the title bar and the grid get their closing calls
// whichever way the dialog is left, before QDialog hides it.
void TASSET_TYP_SL::done(int r)
{
    title_bar->BeforeClose();
    DV.SaveIni();
    QDialog::done(r);
}

void TASSET_TYP_SL::ds1_getData(bool scroll_after, int find_id)
{
    register_list::ReloadList(DV, TDO, scroll_after, [this](fb::DataSet& ds) {
        ds.setSelectSql(templateSelect() + u"where SC.id >0"_s + DV.MAsStr(u"SC"_s));
    });
    if (find_id != 0) DV.DSA->LocateId(1, find_id);
}

void TASSET_TYP_SL::dv_action(int nr)
{
    TKVXC_DSA& dsa = *DV.DSA;
    switch (nr) {
    case dvaReload:
    case dvaRefresh:
        ds1_getData(true, 0);
        break;
    case dvaAdd:
    case dvaEdit:
    case dvaClone: {
        int saved = 0;
        {
            TASSET_TYP_SL_Edit editor(this);
            // The editor's mode is one below the action number: number 1 becomes mode 0, for which
            // load() reads nothing.
            editor.mode = nr - 1;
            editor.idd = dsa.NoRecord(1) ? 0 : dsa.ID(1);
            editor.exec();
            saved = editor.idd_out;
        }
        // 0 means the editor stored nothing, so the list and its position stay as they are.
        if (saved == 0) return;
        const int scroll = DV.dbgrid->verticalScrollBar()->value();
        ds1_getData(false, saved);
        // Reloading and seeking the row can move the view; after an edit the user gets the old
        // position back, while an added or cloned row stays where the search left it.
        if (nr == dvaEdit) DV.dbgrid->verticalScrollBar()->setValue(scroll);
        break;
    }
    case dvaDelete:
        // On an empty list the first test fails, so RecordDelete is not called without a row.
        if (!dsa.NoRecord(1) && dsa.RecordDelete(1, u"nazwa"_s)) ds1_getData(true, 0);
        break;
    case dvaMarkerReset:
    case dvaMarkerToggle:
        register_list::MarkerAction(dsa, nr, [this] { ds1_getData(false, 0); });
        break;
    default:
        break;
    }
}

void TASSET_TYP_SL::okClick()
{
    // The walk over the rows is no row change of the user's.
    DV.DSA->Disable(1);
    KVX_DBIdList.GetIdFromDS(*DV.DSA->FDS, u"M"_s);
    DV.DSA->Enable(1, false);
    // Set before accept() so that the caller finds it once the dialog returns. Nothing here
    // requires a marked row.
    Tag = 10;
    accept();
}

TASSET_TYP_SL_Edit::TASSET_TYP_SL_Edit(QWidget* parent) : TASSET_RowEditor(parent, u"maszyna_typ_dcp"_s)
{
    setObjectName(u"TASSET_TYP_SL_Edit"_s);
    setWindowTitle(slang(kTemplatesPhrase));
    MultiEdit1 = field(0);
    MultiEdit1->setObjectName(u"MultiEdit1"_s);
    DIE->AddME(MultiEdit1, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    MultiEdit2 = field(1);
    MultiEdit2->setObjectName(u"MultiEdit2"_s);
    // The field shows kategoria and stores id_w; valid() looks for the chosen id in this field's
    // tag.
    DIE->AddME_join_withDict(MultiEdit2, u"kategoria"_s, u"id_w"_s, u"Kategoria^L338"_s,
                             kFailureCategoryDict);
    MultiEdit3 = field(2);
    MultiEdit3->setObjectName(u"MultiEdit3"_s);
    DIE->AddME(MultiEdit3, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    finishLayout(3);
}

void TASSET_TYP_SL_Edit::prepare()
{
    // Phrases 150 to 152 name the modes 0 to 2, so mode 1 shows 151; a mode outside that range
    // takes the nearest one.
    if (!simple_mode) Label_operacja->setText(slang(150 + qBound(0, mode, 2)));
}

bool TASSET_TYP_SL_Edit::load()
{
    // A caller in simple mode fills the fields itself, and a new row has nothing to read.
    if (simple_mode || mode == 0) return true;
    try {
        DIE->TRDS->start();
        DIE->DS->setSelectSql(templateSelect(u", "_s + LoadedRowCheck::VersionColumn(u"SC"_s)) +
                              u" where SC.id=:id"_s);
        DIE->DS->setParam(0, idd);
        DIE->DS->open();
    } catch (const fb::DbError& e) {
        asset_lists::ShowRefusedWrite(u"Nie udało się odczytać czynności:"_s, e);
        return false;
    }
    return DIE->GetData(true);
}

bool TASSET_TYP_SL_Edit::valid()
{
    // A name of blanks alone counts as missing. Both checks also apply in simple mode.
    if (MultiEdit1->vString().trimmed().isEmpty()) {
        ShowMessage(MessageKind::Stop, u"Nie podano <b>NAZWY</b> czynności"_s);
        return false;
    }
    if (GetTag(MultiEdit2) == 0) {
        ShowMessage(MessageKind::Stop, u"Nie wybrano <b>Kategorii</b>"_s);
        return false;
    }
    return true;
}

int TASSET_TYP_SL_Edit::save()
{
    // The caller stores what was collected; the editor's answer is its tag.
    if (simple_mode) return -1;
    return DIE->OK();
}
