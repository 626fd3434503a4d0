/*
 * Shows the object types in one grid and, in the tabs below it, the data of the type the grid
 * stands on. A change of row or of tab leads to zakladki, which reads the current type's id and
 * reloads just the visible tab. Actions on types open an editor or run a procedure and then reload
 * the grid through GetTyp, which brings the tabs up to date again. As a picker, the same window
 * also shows the OK and Cancel panel and leaves the chosen id and name for its caller.
 */
#include "types/uASSET_TYP.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB_rule.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/uKVX_VCL.h"
#include "registers/RegisterList.h"
#include "settings/uORVOS_Setup.h"
#include "types/uASSET_TYP_Edit.h"
#include "types/uASSET_Typ_PP.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;
using forms::PanelButton;

namespace {

constexpr int kFirstCounterPhrase = 200;
constexpr int kButtonPanelHeight = 30;

// Tabs on the side of a page control with their captions read across, as
// on tabs above the pages.
class TabsReadAcross : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // For tabs at the side Qt reckons the size for a caption turned on its end, say 30 wide
        // and 160 high. Swapping the two gives 160 by 30, room for the same caption read across.
        if (type == CT_TabBarTab) s.transpose();
        return s;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_TabBarTabLabel)
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                // The option is const and belongs to the caller, so a copy is changed. With the
                // shape of a tab above the pages the base style draws the text unturned; the tab's
                // frame is another element and keeps its side shape.
                QStyleOptionTab across(*tab);
                across.shape = QTabBar::RoundedNorth;
                QProxyStyle::drawControl(element, &across, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

TASSET_TYP::TASSET_TYP(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_TYP"_s);
    setModal(true);
    setWindowTitle(slang(443));
    resize(1000, 700);

    // Bottom up: the picker's panel under everything, the tabs over it.
    const forms::ChoicePanel choice = forms::MakeChoicePanel(this, slang(219));
    Panel_select = choice.panel;
    Label_select = choice.label;
    XiButton_ok = choice.ok;
    XiButton_close = choice.cancel;
    connect(XiButton_ok, &QPushButton::clicked, this, &TASSET_TYP::okClick);
    connect(XiButton_close, &QPushButton::clicked, this, &TASSET_TYP::cancelClick);
    // Stays hidden in the maintenance register; AsSelect shows it.
    Panel_select->hide();

    Panel_down = forms::PlainPanel(this, u"Panel_down"_s, alBottom);
    Panel_down->resize(width(), 350);
    PGC = new QTabWidget(Panel_down);
    PGC->setObjectName(u"PGC"_s);
    // Six long captions fit no row of tabs: they stand in a column, read
    // across. The chrome leaves this page control's look as it is.
    SetTag(PGC, -1);
    PGC->setTabPosition(QTabWidget::West);
    auto* across = new TabsReadAcross;
    // QWidget::setStyle takes no ownership, so the page control is made the parent and deletes the
    // style with itself.
    across->setParent(PGC);
    PGC->tabBar()->setStyle(across);
    SetAlign(PGC, alClient);

    Panel3 = forms::PlainPanel(this, u"Panel3"_s, alTop);
    Panel3->setFixedHeight(kButtonPanelHeight);
    Panel_types = forms::PlainPanel(this, u"Panel_types"_s, alClient);
    buildTypeList(Panel_types);

    auto* pm = new Panel;
    buildDefinitionsTab(pm);
    PGC->addTab(pm, slangf(u"pm^L212"_s));
    auto* da = new Panel;
    da->setObjectName(u"Panel_da"_s);
    PGC->addTab(da, slangf(u"da^L213"_s));
    TFPP.IndexAwarieCreate(IndexAW, da);
    // The clicks of this index come back as button numbers, which failureIndexClick tells apart.
    IndexAW.OnBClick = [this](int nr) { failureIndexClick(nr); };
    auto* ce = new Panel;
    PGC->addTab(ce, slangf(u"ce^L214"_s));
    TFPP.CreateIndexCE(IndexCE, ce);
    auto* fp = new Panel;
    PGC->addTab(fp, slangf(u"fp^L215"_s));
    TFPP.CreateIndexFP(IndexFP, fp);
    auto* ka = new Panel;
    buildFailureCodesTab(ka);
    PGC->addTab(ka, slangf(u"KA^L217"_s));
    auto* tpm = new Panel;
    PGC->addTab(tpm, slangf(u"tpm^L216"_s));
    TFPP.CreateIndexTPM(IndexTPM, tpm);
    // Connected after all pages are in: adding the first page to a QTabWidget changes its current
    // index, which would start loading data while the form is still being built.
    connect(PGC, &QTabWidget::currentChanged, this, [this] { zakladki(); });

    SF = std::make_unique<TKVX_SSimpleForm>(this, u"mtyp"_s);
}

TASSET_TYP::~TASSET_TYP() = default;

void TASSET_TYP::buildTypeList(QWidget* top)
{
    TDO.Q_table = u"maszyna_typ"_s;
    TDO.Q_alias = u"MT"_s;
    TDO.DefaultSortField = u"nazwa desc"_s;
    TDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDO.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLF"_s, 160, 0, 0);
    // sCount is no column of the table; the calc event bound below works it out from CMODE.
    TDO.AddCalcString(u"sCount"_s, u"Liczniki^L204"_s, QString(), 130, 0, 0);
    for (int i = 1; i <= 8; ++i)
        TDO.AddString(u"nazwa_c%1"_s.arg(i), slang(205) + u" %1"_s.arg(i), u"SL"_s, 120, 0, 0);
    TDV.base_panel = top;
    TDV.DataO = &TDO;
    TDV.OnDSAfterScroll = [this](fb::DataSet&) { zakladki(); };
    TDV.MakeView();
    TDV.DSA->BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        // An empty variant for the other fields: this handler has a value for sCount alone.
        if (field.compare(u"sCount"_s, Qt::CaseInsensitive) != 0) return {};
        const int cmode = ds.physicalValue(row, ds.fieldIndex(u"CMODE"_s)).toInt();
        // CMODE 0 to 3 picks phrase 200 to 203, so 2 shows phrase 202; a value outside that range
        // shows an empty cell.
        return cmode >= 0 && cmode <= 3 ? slang(kFirstCounterPhrase + cmode) : QString();
    });

    // The number is the button's tag and, except for 5 (delete), also the editor's mode: 0 new, 1
    // edit, 2 clone.
    const std::pair<const char*, int> buttons[] = {
        {"Dodaj^L150", 0}, {"Edytuj^L151", 1}, {"Klonuj^L152", 2}, {"Usuń^L153", 5}};
    for (const auto& [caption, tag] : buttons) {
        TXiButton* b =
            PanelButton(Panel3, QString::fromUtf8(caption), tag, alLeft, tag == 5 ? csNeoRose : csNeoDesert);
        connect(b, &QPushButton::clicked, this, [this, tag] {
            if (tag == 5)
                typeDelete();
            else
                typeAction(tag);
        });
    }
}

void TASSET_TYP::buildFailureCodesTab(QWidget* page)
{
    page->setObjectName(u"Panel_ka"_s);
    Panel1 = forms::PlainPanel(page, u"Panel1"_s, alTop);
    Panel1->setFixedHeight(kButtonPanelHeight);
    const std::pair<const char*, int> buttons[] = {{"Dodaj^L150", 0}, {"Edytuj^L151", 1}, {"Usuń^L153", 5}};
    for (const auto& [caption, tag] : buttons) {
        TXiButton* b =
            PanelButton(Panel1, QString::fromUtf8(caption), tag, alLeft, tag == 5 ? csNeoRose : csNeoDesert);
        connect(b, &QPushButton::clicked, this, [this, tag] { failureCodeAction(tag); });
    }
    Panel* grid = forms::PlainPanel(page, u"Panel_dv_ka"_s, alClient);
    TFPP.view_kod_create(KDV, KDO, grid);
}

void TASSET_TYP::BuildForm()
{
    applyRights();
}

void TASSET_TYP::AsSelect()
{
    get_mode = true;
    // A picker changes types as the register does: only with the right to.
    applyRights();
    Panel_select->show();
}

void TASSET_TYP::applyRights()
{
    // Without the settings object nobody counts as an administrator, and the window opens for
    // viewing.
    const bool admin = orvo_set && orvo_set->U.isAdminS;
    // The buttons are hidden by whole panels, so a new button that changes data belongs on one of
    // these four to follow the rights.
    for (Panel* p : {Panel3, Panel5, Panel7, Panel1})
        p->setVisible(admin);
    IndexAW.Loginchange(admin);
    for (const auto* c : {&IndexCE, &IndexFP, &IndexTPM})
        (*c)->login_change(admin);
}

void TASSET_TYP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange returns the old value and sets the flag, so the first showing goes on and later
    // ones stop here. A window hidden and shown again does not reload.
    if (std::exchange(first, true)) return;
    SF->AfterActive();
    // Lets pending layout and paint events run first, so the window can appear before the query
    // does.
    QCoreApplication::processEvents();
    // fid is set by the caller before showing; 0 asks for no particular row.
    GetTyp(true, fid);
}

int TASSET_TYP::typeId() const
{
    // 0 stands for "no current type"; the tabs are then loaded with 0 and the actions that need a
    // type stop.
    return TDV.DSA->NoRecord(1) ? 0 : TDV.DSA->ID(1);
}

void TASSET_TYP::GetTyp(bool scroll_after, int find_id)
{
    TKVXC_DSA& dsa = *TDV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // The list is disabled before it is closed, so that passing through the reload is not taken
    // for the user changing rows.
    dsa.Disable(1);
    ds.close();
    ds.setSelectSql(u"select * from maszyna_typ order by upper (nazwa)"_s);
    OpenListOrTell(TDO, ds);
    dsa.Enable(1, scroll_after);
    // Done after Enable, so the move to the row is an ordinary row change and loads the tabs.
    // GetData_DP locates while disabled and loads its dependent list itself.
    if (find_id != 0) dsa.LocateId(1, find_id);
    // An empty list scrolls nowhere: its tabs are emptied here.
    if (dsa.NoRecord(1)) zakladki();
}

void TASSET_TYP::zakladki()
{
    const int id = typeId();
    // The numbers follow the order of the addTab calls in the constructor, from pm at 0 to tpm at
    // 5; moving a page there means moving its constant in Tab. The other tabs keep old data until
    // they are selected, when currentChanged leads here again.
    switch (PGC->currentIndex()) {
    case TabDefinitions:
        GetData_DP();
        break;
    case TabFailureIndex:
        TFPP.IndeksAwarieGet(IndexAW, id);
        break;
    case TabOperational:
        IndexCE->GetData(id);
        break;
    case TabFormalLegal:
        IndexFP->GetData(id);
        break;
    case TabFailureCodes:
        TFPP.view_kod_getData(KDV, KDO, id);
        break;
    case TabTPM:
        IndexTPM->GetData(id);
        break;
    default:
        break;
    }
}

void TASSET_TYP::typeAction(int mode)
{
    TKVXC_DSA& dsa = *TDV.DSA;
    if (mode != 0 && dsa.NoRecord(1)) return;
    // Taken before the editor opens, since the clone below needs the id of the original as well as
    // that of the new type.
    const int source = mode == 0 ? 0 : dsa.ID(1);
    int saved = 0;
    {
        TASSET_TYP_Edit editor(this);
        editor.mode = mode;
        editor.idd = source;
        editor.exec();
        // Copied out because the editor is gone after this block; 0 means that nothing was saved.
        saved = editor.idd_out;
    }
    if (saved == 0) return;
    if (mode == 2) {
        // The editor has stored just the row of the new type; the procedure copies what belongs to
        // it. Cloning type 7 into a new type 12 runs KLONUJ_TYP(7,12). If it is refused, the new
        // type remains, the user is told and the reload below still shows it.
        const Result r = RunStatement(*dsa.A[1].Q, Access::Write, OnError::RollBack,
                                      u"execute procedure KLONUJ_TYP(:old,:new)"_s, {source, saved});
        if (r.error)
            forms::ShowRefusedWrite(
                u"Nowy typ zapisano, ale jego definicji, indeksów i kodów awarii nie skopiowano:"_s,
                *r.error);
    }
    // An edited row stays where the user sees it; a new one is moved to.
    const int scroll = TDV.dbgrid->verticalScrollBar()->value();
    GetTyp(false, saved);
    if (mode == 1) TDV.dbgrid->verticalScrollBar()->setValue(scroll);
}

void TASSET_TYP::typeDelete()
{
    if (TDV.DSA->NoRecord(1)) return;
    // A refused delete has been told to the user and the list stays as it is.
    if (TDV.DSA->RecordDeleteProcedure(1, u"delete_maszyna_typ"_s, u"nazwa"_s, QString())) GetTyp(true, 0);
}

void TASSET_TYP::failureCodeAction(int tag)
{
    const int type = typeId();
    // A failure code belongs to a type, so without one there is nothing to add it to.
    if (type == 0) return;
    TKVXC_DSA& dsa = *KDV.DSA;
    if (tag == 5) {
        if (!dsa.NoRecord(1) && dsa.RecordDelete(1, u"kod"_s)) TFPP.view_kod_getData(KDV, KDO, type);
        return;
    }
    if (tag == 1 && dsa.NoRecord(1)) return;
    // Tag 0 adds and passes id 0; tag 1 edits the current code. The answer is the id of the saved
    // code, or 0 when nothing was saved and the list may stay as it is.
    const int saved = TFPP.view_kod_edit(tag, type, tag == 1 ? dsa.ID(1) : 0, this);
    if (saved == 0) return;
    TFPP.view_kod_getData(KDV, KDO, type);
    dsa.LocateId(1, saved);
}

void TASSET_TYP::failureIndexClick(int nr)
{
    const int type = typeId();
    if (nr == 0) {
        // Reloads the tab only when the call reports success, and does nothing for an empty type
        // list.
        if (type != 0 && TFPP.IndeksAwarie_SetDK(IndexAW, type)) zakladki();
    } else if (nr == 1) {
        // Categories and failure kinds kept up to date; the choice is not used.
        KVX->DIC->GetFrazaDD(kFailureCategoryDict, kFailureKindsDict);
    }
}

void TASSET_TYP::okClick()
{
    TKVXC_DSA& dsa = *TDV.DSA;
    // With no type to choose, OK leaves the window open.
    if (dsa.NoRecord(1)) return;
    id_out = dsa.ID(1);
    orvo_wf->RV.rid = id_out;
    orvo_wf->RV.rname = dsa.FBN(1, u"nazwa"_s);
    // Tag 10 tells the caller that a choice was made; the results above are in place before accept
    // closes the window.
    Tag = 10;
    accept();
}

void TASSET_TYP::cancelClick()
{
    Tag = 0;
    reject();
}

void TASSET_TYP::done(int r)
{
    // accept, reject, Escape and the title bar's close button all end in done. The state is stored
    // before QDialog::done hides the window, while its size and place still hold.
    SF->BeforeClose();
    QDialog::done(r);
}
