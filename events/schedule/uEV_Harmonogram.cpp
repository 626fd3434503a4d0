/*
 * Runs the schedule window: a filtered list of planned work with detail pages, part issues,
 * statistics and a two-year graph for the current row. The constructor builds the pages first and
 * then hangs the list, the filters and the helper views on them. A change of row rewrites the
 * labels at once through ds1_record_update(), while detailUpdate() runs the queries for the detail
 * pages from a timer hook. Edits, confirmations and deletions go to other windows or procedures,
 * and what comes back is followed by a reload of the list and the shared data_change_flag. The
 * year graph and the statistics keep their last result, so code that changes rows must reset
 * old_mi, and a new list statement sets m_statStale.
 */
#include "schedule/uEV_Harmonogram.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_dataView.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_FPEdit.h"
#include "record/uORVOS_EVT.h"
#include "record/uORVOS_EVVLog.h"
#include "schedule/ScheduleListSql.h"
#include "schedule/YearGraphCell.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 688;
// The largest list that SelectClose() will work through; 20 rows pass, 21 are turned away.
constexpr int kMaxSerialClose = 20;
// The year graph: twelve months, a narrow gap, the next twelve.
constexpr int kGap = 12;
// Phrase shown when someone tries to edit or delete a tool or instrument check from this list.
constexpr int kCheckNote = 595;
// Must equal the position of the statistics tab, which the constructor adds fourth to pgc.
constexpr int kStatPage = 3;

// Callers test the pointer for null and then go without remembered pages. The configuration keeps
// ownership of the file.
IniFile* userSettings()
{
    return KVX->CFG->A.AppLIniFile.get();
}

// Checks appear in the list beside orders and legal activities, but they are neither edited nor
// deleted from here.
bool isCheck(int mode)
{
    return mode == EventKind::ToolCheck || mode == EventKind::InstrumentCheck;
}

// Made without a parent, because addTab hands the widget to the tab control, which then owns it.
QWidget* page(QTabWidget* tabs, const QString& caption, const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    tabs->addTab(w, caption);
    return w;
}

// Has no parent until the caller puts it into a layout, so each panel made here must end up in
// one.
Panel* framelessPanel(const QString& name)
{
    auto* p = new Panel;
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    p->setCaption(QString());
    return p;
}

HtmlLabel* htmlLabel(const QString& name)
{
    auto* l = new HtmlLabel;
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The order of the steps matters: panels, memos and grids come before the views that are given
// them, the list before the code that uses DV.DSA, and the saved pages last.
TEV_Harmonogram::TEV_Harmonogram(QWidget* parent)
    : TORVOS_RegisterForm(u"ev_har"_s, slang(kTitlePhrase), parent),
      CPDV(std::make_unique<TKVXC_DataViewSimple>()), HRMDV(std::make_unique<TKVXC_DataViewSimple>())
{
    setObjectName(u"TEV_Harmonogram"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1016, 740);
    // The filter item for the checks has the longest caption.
    Panel_left->setFixedWidth(295);

    Label_name2 = new QLabel(Panel1);
    Label_name2->setObjectName(u"Label_name2"_s);
    Label_name2->setWordWrap(true);
    SetAlign(Label_name2, alBottom);
    Panel1->setFixedHeight(100);

    auto* right = new QWidget(PanelR);
    SetAlign(right, alClient);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    pgc = new QTabWidget(right);
    pgc->setObjectName(u"pgc"_s);
    rightLayout->addWidget(pgc);

    // 0: the list over the object's year graph.
    QWidget* listPage = page(pgc, slangf(u"Lista zadań^L630"_s), u"TabSheet_lista"_s);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    Panel* listPanel = framelessPanel(u"Panel_dv"_s);
    listLayout->addWidget(listPanel, 1);
    Label_yg = new QLabel(u"------"_s, listPage);
    Label_yg->setObjectName(u"Label_yg"_s);
    listLayout->addWidget(Label_yg);
    SG_YG = new StringGrid(listPage);
    SG_YG->setObjectName(u"SG_YG"_s);
    // There are 25 columns: 0 to 11 are the first year, 12 is the gap, 13 to 24 are the next year.
    // yearGraph() relies on this layout.
    SG_YG->SetColCount(2 * 12 + 1);
    SG_YG->SetRowCount(2);
    SG_YG->SetFixedRows(1);
    SG_YG->SetFixedCols(0);
    for (int c = 0; c < SG_YG->ColCount(); ++c)
        SG_YG->SetColWidth(c, c == kGap ? 9 : 36);
    SG_YG->SetRowHeight(1, 44);
    SG_YG->setFixedHeight(74);
    // The cell texts name these icons by index, so the list is filled once, here, before the grid
    // is given its address. Being a member, it stays alive as long as the window does.
    FillYearGraphImages(yearGraphImages);
    SG_YG->SetImages(&yearGraphImages);
    listLayout->addWidget(SG_YG);

    // 1: the current order in detail.
    QWidget* detailPage = page(pgc, slangf(u"Szczegółowy opis zadania^L631"_s), u"TabSheet_opis"_s);
    auto* detailLayout = new QVBoxLayout(detailPage);
    detailLayout->setContentsMargins(2, 2, 2, 2);
    HTMLabel_h = htmlLabel(u"HTMLabel_h"_s);
    detailLayout->addWidget(HTMLabel_h);
    auto* dataRow = new QHBoxLayout;
    HTMLabel_dat = htmlLabel(u"HTMLabel_dat"_s);
    HTMLabel_dat2 = htmlLabel(u"HTMLabel_dat2"_s);
    dataRow->addWidget(HTMLabel_dat, 1);
    dataRow->addWidget(HTMLabel_dat2, 1);
    // The two labels get their parent only now, when their row joins a layout that already belongs
    // to the page.
    detailLayout->addLayout(dataRow);
    Panel* miniTool = framelessPanel(u"Panel_dv_minitool"_s);
    miniTool->setFixedHeight(30);
    detailLayout->addWidget(miniTool);
    pgc2 = new QTabWidget(detailPage);
    pgc2->setObjectName(u"pgc2"_s);
    detailLayout->addWidget(pgc2, 1);

    // Two-line captions keep every page's tab on a 1024-pixel screen.
    const auto twoLines = [](const QString& caption) {
        // The break replaces the last space, so "Potwierdzenie zakończenia prac" would become two
        // words over one. A caption with no space gives -1 and is returned unchanged.
        const qsizetype gap = caption.lastIndexOf(u' ');
        return gap > 0 ? caption.left(gap) + u'\n' + caption.mid(gap + 1) : caption;
    };
    QWidget* tasksPage = page(pgc2, twoLines(slangf(u"Czynności w ramach zadania^L632"_s)), u"TabSheet_cp"_s);
    auto* tasksLayout = new QVBoxLayout(tasksPage);
    tasksLayout->setContentsMargins(0, 0, 0, 0);
    auto* tasksBar = new QHBoxLayout;
    MultiFiltr_C_kategoria = new TMultiFiltr(tasksPage);
    MultiFiltr_C_kategoria->setObjectName(u"MultiFiltr_C_kategoria"_s);
    MultiFiltr_C_kategoria->write_ffcaption(slangf(u"Kategoria^L301"_s));
    tasksBar->addWidget(MultiFiltr_C_kategoria);
    const auto button = [](QWidget* parent, const QString& caption, int image, int tag, int width,
                           const QString& name) {
        TXiButton* b = KVX->VCL->CreateXIButton(parent, csNeoDesert, width, image, tag, 0, alNone, caption);
        b->setObjectName(name);
        // A push button in a dialog may otherwise answer the Enter key, which here could start a
        // printout or a confirmation.
        b->setAutoDefault(false);
        return b;
    };
    XiButton_print1 =
        button(tasksPage, slangf(u"Drukuj zlecenie pracy^L920"_s), 44, 0, 170, u"XiButton_print1"_s);
    XiButton_print2 = button(tasksPage, slangf(u"Drukuj serię^L937"_s), 44, 0, 130, u"XiButton_print2"_s);
    tasksBar->addWidget(XiButton_print1);
    tasksBar->addWidget(XiButton_print2);
    tasksBar->addStretch();
    tasksLayout->addLayout(tasksBar);
    Panel* cpPanel = framelessPanel(u"Panel_dv_cp"_s);
    tasksLayout->addWidget(cpPanel, 1);

    // Joins the text and the phrase number into the form slangf takes, for example "Podsumowanie
    // zadania^L676", and puts the memo on its own page of pgc2.
    const auto memoPage = [&](int phrase, const QString& text, const QString& name) {
        auto* memo = new QPlainTextEdit;
        memo->setObjectName(name);
        memo->setReadOnly(true);
        pgc2->addTab(memo, twoLines(slangf(text + u"^L"_s + QString::number(phrase))));
        return memo;
    };
    memo_txt1 = memoPage(631, u"Szczegółowy opis zadania"_s, u"AdvMemo_txt1"_s);
    memo_txt2 = memoPage(676, u"Podsumowanie zadania"_s, u"AdvMemo_txt2"_s);

    QWidget* logPage = page(pgc2, slangf(u"Log operacji^L573"_s), u"TabSheet_log"_s);
    auto* logLayout = new QVBoxLayout(logPage);
    logLayout->setContentsMargins(0, 0, 0, 0);
    TXiButton* legend = button(logPage, u"legenda"_s, -1, 0, 90, u"XiButton_legenda"_s);
    connect(legend, &QPushButton::clicked, this, [] { TORVO_EV_AR::log_legenda(false); });
    logLayout->addWidget(legend, 0, Qt::AlignLeft);
    sg1 = new StringGrid(logPage);
    sg1->setObjectName(u"sg1"_s);
    logLayout->addWidget(sg1, 1);

    QWidget* confirmPage = page(pgc2, slangf(u"Potwierdzenie^L1086"_s), u"TabSheet_fp"_s);
    auto* confirmLayout = new QVBoxLayout(confirmPage);
    // The label and button come in as references to the member pointers, so the block fills in
    // HTMLabel_FP and XiButton_FP or their production counterparts. The tag is captured by value
    // because the click happens long after this lambda's arguments are gone; confirm() receives 0
    // for the formal and 1 for the production confirmation.
    const auto confirmBlock = [&](const QString& caption, HtmlLabel*& label, TXiButton*& b, int tag,
                                  const QString& name) {
        auto* head = new QLabel(slangf(caption), confirmPage);
        head->setWordWrap(true);
        confirmLayout->addWidget(head);
        label = htmlLabel(name);
        confirmLayout->addWidget(label);
        b = button(confirmPage, slangf(u"Potwierdź^L658"_s), -1, tag, 110,
                   tag == 0 ? u"XiButton_FP"_s : u"XiButton_PP"_s);
        connect(b, &QPushButton::clicked, this, [this, tag] { confirm(tag); });
        confirmLayout->addWidget(b, 0, Qt::AlignLeft);
    };
    confirmBlock(u"Potwierdzenie zakończenia prac zgodznie z wymogami formalnymi^L1488"_s, HTMLabel_FP,
                 XiButton_FP, 0, u"HTMLabel_FP"_s);
    confirmBlock(u"Potwierdzenie zakończenia prac przez produkcję^L1487"_s, HTMLabel_pp, XiButton_PP, 1,
                 u"HTMLabel_pp"_s);
    confirmLayout->addStretch();

    QWidget* photoPage = page(pgc2, u"Foto"_s, u"TabSheet_foto"_s);
    auto* photoLayout = new QHBoxLayout(photoPage);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    Panel* f1 = framelessPanel(u"Panel_f1"_s);
    Panel* f2 = framelessPanel(u"Panel_f2"_s);
    photoLayout->addWidget(f1, 1);
    photoLayout->addWidget(f2, 1);

    // 2: part issues of the order, through the spare-parts store's list.
    QWidget* partsPage = page(pgc, slangf(u"Rozchód części^L378"_s), u"TabSheet_rc"_s);
    auto* partsLayout = new QVBoxLayout(partsPage);
    auto* partsBar = new QHBoxLayout;
    XiButton_rcAdd = button(partsPage, slangf(u"Dodaj^L150"_s), -1, 0, 90, u"XiButton_rcAdd"_s);
    XiButton_rcDelete = button(partsPage, slangf(u"Usuń^L153"_s), -1, 5, 90, u"XiButton_rcDelete"_s);
    XiButton_rcEdit = button(partsPage, slangf(u"Edytuj^L151"_s), -1, 1, 90, u"XiButton_rcEdit"_s);
    partsBar->addWidget(XiButton_rcAdd);
    partsBar->addWidget(XiButton_rcDelete);
    partsBar->addWidget(XiButton_rcEdit);
    partsBar->addStretch();
    partsLayout->addLayout(partsBar);
    Panel* rcPanel = framelessPanel(u"Panel_RC"_s);
    partsLayout->addWidget(rcPanel, 1);
    // The pointer may be null, which is why partsReload(), issueAction() and applyRights() test it
    // before use.
    RCV = orvo_wf->W.IssueList(TEmbeddedIssueList::ScheduleMode, rcPanel);

    // 3: what the list shows summed up, and the object's open orders.
    QWidget* statPage =
        page(pgc, slang(965).trimmed() + u" ,\n"_s + slang(633).trimmed(), u"TabSheet_stat"_s);
    auto* statLayout = new QHBoxLayout(statPage);
    HTMLabel_stat = htmlLabel(u"HTMLabel_stat"_s);
    HTMLabel_stat->setMinimumWidth(260);
    statLayout->addWidget(HTMLabel_stat, 0, Qt::AlignTop);
    auto* openOrders = new QVBoxLayout;
    Panel6 = new QLabel(statPage);
    Panel6->setObjectName(u"Panel6"_s);
    openOrders->addWidget(Panel6);
    Panel* harPanel = framelessPanel(u"Panel_har_m"_s);
    openOrders->addWidget(harPanel, 1);
    statLayout->addLayout(openOrders, 1);

    // The columns and the list.
    TDM.Q_table = u"EV"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"timeA DESC"_s;
    // EV_TIMEA_DESC gives the rows in this order: the first screen shows
    // before the last row is read.
    statement_order = TDM.DefaultSortField;
    // Columns, table, alias and default order are set in TDM before makeList() is called.
    HRPP.SetColumn(TDM);

    useReportingToolBar();
    DV.cfg.show_button_clone = true;
    DV.cfg.memo1 = memo_txt1;
    DV.cfg.memo1_field = u"txt1"_s;
    DV.cfg.memo2 = memo_txt2;
    DV.cfg.memo2_field = u"txt2"_s;
    DV.cfg.lines_count = 2;
    DV.cfg.useVGrid = false;
    // The costly part of following the current row hangs on this hook. ds1_scroll() itself only
    // rewrites labels from the row already read.
    DV.OnDSAAfterScrollTimer = [this] { detailUpdate(); };
    // DV.DSA and DV.dbgrid are used only after this call; the lines above touch nothing but the
    // settings and the hook.
    makeList(listPanel);
    DV.DSA->BindCalcEvent(1, &TEV_Harmonogram_PP::calcfields);
    DV.dbgrid->setOnDrawColumnCell([this](TKXDBGrid&, TXDrawCell& cell) { drawCell(cell); });
    DV.AddNavButtons(Panel_dbnav, pgc, [this] { detailUpdate(); });
    DV.AddMiniTool(miniTool);

    makeFilters([](TKVXC_Filtry& f) { HRPP.FiltrSet(f); });
    // The panel gives its boxes a fixed width; this caption needs more.
    if (QCheckBox* cb = fc->ob[3].cb) cb->resize(std::max(cb->width(), cb->sizeHint().width()), cb->height());

    // The log view writes into sg1, so the grid of the log page has to exist by now.
    EVL = std::make_unique<TORVOS_EVVLog>(sg1);
    HRPP.view_cp_create(*CPDV, CPDO, cpPanel);
    HRPP.view_har_create(*HRMDV, HRMDO, harPanel);
    // A change of photo reloads the list on the current row and keeps the scroll position; with no
    // visible row the id is 0.
    HRPP.FotoViewCreate(*DV.DSA, f1, f2, [this](TKVXC_DataViewPhoto*) {
        const int id = DV.DSA->NoVisibleRecord(1) ? 0 : DV.DSA->ID(1);
        ReloadOn(id, true);
    });
    // loadTasks() reads the chosen category from the filter box, so the dictionary has to write
    // its choice there before the reload.
    connect(MultiFiltr_C_kategoria, &TMultiFiltr::OnB1Click, this, [this](TMultiFiltr* mf) {
        KVX->DIC->ToMultiFiltr(16, mf);
        loadTasks();
    });
    connect(MultiFiltr_C_kategoria, &TMultiFiltr::OnB2Click, this, [this] { loadTasks(); });
    connect(HTMLabel_dat, &HtmlLabel::linkClicked, this, &TEV_Harmonogram::anchorClick);
    connect(HTMLabel_dat2, &HtmlLabel::linkClicked, this, &TEV_Harmonogram::anchorClick);

    // Statistics are counted on the first visit to their page after the list changed; statistics()
    // returns at once when its figures are current.
    connect(pgc, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kStatPage) statistics();
    });
    // The buttons start disabled and stay so until applyRights() runs. The tag each was made with
    // (0 add, 1 edit, 5 delete) is the command handed on to issueAction().
    for (TXiButton* b : {XiButton_rcAdd, XiButton_rcDelete, XiButton_rcEdit}) {
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, b] { issueAction(GetTag(b)); });
    }
    connect(XiButton_print1, &QPushButton::clicked, this, &TEV_Harmonogram::PrintOrder);
    connect(XiButton_print2, &QPushButton::clicked, this, &TEV_Harmonogram::PrintSeries);
    // The printouts' other rows: the objects a group order covers, the
    // order's issued parts.
    DV.DSA->CreateDS(kObjectsSlot, {}, nullptr, u"maszyny"_s);

    // Comes after currentChanged is connected, so restoring the statistics page also passes
    // through statistics(). A missing entry means page 0.
    if (const IniFile* ini = userSettings()) {
        pgc->setCurrentIndex(ini->readInteger(ini_key, u"pgc1"_s, 0));
        pgc2->setCurrentIndex(ini->readInteger(ini_key, u"pgc2"_s, 0));
    }
}

TEV_Harmonogram::~TEV_Harmonogram() = default;

// Uses the filter panel through fc, so makeFilters() must have run. Each new statement makes the
// shown statistics outdated, whatever page is open.
void TEV_Harmonogram::setListSql(fb::DataSet& ds)
{
    // The default order comes from the descending index on TIMEA.
    schedule_list::SetScheduleListSql(ds, DV, *fc, u"H.timeA desc"_s);
    // Counting reads every row: it waits until its page is shown, so the
    // list's first screen does not wait for the last row.
    m_statStale = true;
    // At this point the statement is only being set. The zero timer postpones the count until
    // control is back in the event loop, and it is dropped if the window is gone by then.
    if (pgc->currentIndex() == kStatPage) QTimer::singleShot(0, this, &TEV_Harmonogram::statistics);
}

// Counts by moving the dataset itself from row to row, because cStatCount() reads the current
// record. An inactive dataset shows the figures of a fresh reset.
void TEV_Harmonogram::statistics()
{
    if (!m_statStale) return;
    fb::DataSet& ds = *DV.DSA->FDS;
    HRPP.cstatreset();
    if (ds.active()) {
        TKVXC_DSA& dsa = *DV.DSA;
        // Visible controls are cut off during the walk, or each step would act as a change of the
        // current row.
        dsa.Disable(1);
        const int kept = ds.recNo();
        // Rows are read as they are needed, so without this rowCount() would cover only those
        // fetched so far.
        ds.fetchAll();
        for (int row = 0; row < ds.rowCount(); ++row) {
            ds.setRecNo(row);
            HRPP.cStatCount(ds);
        }
        // The former position is put back before the controls are switched on, so the user's row
        // is still the current one.
        ds.setRecNo(kept);
        dsa.Enable(1, false);
    }
    m_statStale = false;
    HTMLabel_stat->setMiniHtml(HRPP.cstatashtml());
}

// Deleting has its own right and does not follow from the right to write. The method also goes
// back to the pages last saved in the settings, so a page opened since then is left.
void TEV_Harmonogram::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    const bool write = HRPP.MayWrite();
    const bool print = SignedIn() && U.enable_raporty;
    DV.login_change(write, write, SignedIn() && U.harmonogram_del, print);
    XiButton_print1->setEnabled(print);
    XiButton_print2->setEnabled(print);
    // A null RCV makes this false, and the short circuit below then keeps RCV->CanAdd() from being
    // reached.
    const bool issues = RCV && SignedIn();
    // Adding goes through the issue picker: on with its window.
    XiButton_rcAdd->setEnabled(issues && U.parts_rc_add && RCV->CanAdd());
    XiButton_rcEdit->setEnabled(issues && U.parts_rc_delete);
    XiButton_rcDelete->setEnabled(issues && U.parts_rc_delete);
    if (const IniFile* ini = userSettings()) {
        pgc->setCurrentIndex(ini->readInteger(ini_key, u"pgc1"_s, 0));
        pgc2->setCurrentIndex(ini->readInteger(ini_key, u"pgc2"_s, 0));
    }
}

// Items 5 and 10 are picked from the users and from the assets. Other item numbers have no
// dictionary here and are ignored.
void TEV_Harmonogram::filtr_action(int nr, bool xev)
{
    if (xev) return;
    TMultiFiltr* mf = fc->ob[size_t(nr)].mf;
    if (nr == 5)
        KVX->USR->ToMultiFiltr(mf);
    else if (nr == 10)
        orvo_wf->W.Asset.AssetGetToMultiFiltr(mf);
}

void TEV_Harmonogram::ds1_scroll()
{
    ds1_record_update();
}

// Refreshes what can be had from the row already in memory, without the queries of detailUpdate().
// It also keeps EVR in step with the list; confirm() and the info links work on that record.
void TEV_Harmonogram::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = dsa.FDS->active() && !dsa.NoVisibleRecord(1);
    if (!row) {
        Label_name->clear();
        Label_name2->clear();
        // With no row the record is emptied as well, so nothing can later act on the order shown
        // before.
        EVR.reset();
        for (HtmlLabel* l : {HTMLabel_h, HTMLabel_dat, HTMLabel_dat2, HTMLabel_FP, HTMLabel_pp})
            l->setMiniHtml(QString());
        XiButton_FP->setEnabled(false);
        XiButton_PP->setEnabled(false);
        DV.MemoRefresh();
        return;
    }
    Label_name->setText(u"("_s + QString::number(dsa.RecNo(1)) + u")    "_s + dsa.FBNDateTime(1, u"timeA"_s));
    Label_name2->setText(dsa.FBN(1, u"name"_s));
    // The header and info texts below are built from EVR, so the record, its id and p_sza must be
    // set before the first of them.
    EVR.DataSetToFO(*dsa.FDS);
    EVR.id = dsa.ID(1);
    const QString za = dsa.FBN(1, u"sZA"_s);
    // A minus sign anywhere marks the value: -3 is shown red in brackets, 5 in plain brackets, and
    // an empty value stays empty with no brackets.
    EVR.f.p_sza = za.isEmpty()        ? QString()
                  : za.contains(u'-') ? u"[ <font color=\"clRed\">"_s + za + u"</font> ]"_s
                                      : u"[ "_s + za + u" ]"_s;
    HTMLabel_h->setMiniHtml(EVR.html_info_header());
    HTMLabel_dat->setMiniHtml(EVR.html_info_data());
    HTMLabel_dat2->setMiniHtml(EVR.html_info_data2());
    HTMLabel_FP->setMiniHtml(EVR.html_info_fp());
    HTMLabel_pp->setMiniHtml(EVR.html_info_pp());
    XiButton_FP->setEnabled(EVR.FP_btn_enable());
    XiButton_PP->setEnabled(EVR.FP_btn_enable());
    DV.MemoRefresh();
}

// Without a current row the id is 0 and the task view is still asked, so the tasks of the previous
// order do not stay on screen.
void TEV_Harmonogram::loadTasks()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const int id = dsa.FDS->active() && !dsa.NoVisibleRecord(1) ? dsa.ID(1) : 0;
    HRPP.view_cp_getData(*CPDV, CPDO, id, MultiFiltr_C_kategoria->idd, false);
}

// Brings the detail pages in line with the current row. With no row it goes through the same calls
// with 0 for the row and the object, which replaces the earlier content.
void TEV_Harmonogram::detailUpdate()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = dsa.FDS->active() && !dsa.NoVisibleRecord(1);
    const int id = row ? dsa.ID(1) : 0;
    loadTasks();
    partsReload(0);
    EVL->GetData(id);
    // The object is 0 when there is no row or the row names no single object; the caption then
    // shows dashes.
    const int object = row ? dsa.FBNI(1, u"id_m"_s) : 0;
    Panel6->setText(u" "_s + (object != 0 ? slang(928) + u": "_s + dsa.FBN(1, u"maszyna"_s) : u" ---"_s));
    HRPP.view_har_getData(*HRMDV, HRMDO, object, TDateTime::fromQDateTime(QDateTime::currentDateTime()));
    HRPP.FotoViewView();
    yearGraph();
}

// find_id names the issue to stand on after the reload; detailUpdate() passes 0 because a new
// order has none to look for.
void TEV_Harmonogram::partsReload(int find_id)
{
    if (!RCV) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    RCV->GetData(dsa.FDS->active() && !dsa.NoVisibleRecord(1) ? dsa.ID(1) : 0, find_id);
}

void TEV_Harmonogram::issueAction(int command)
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!RCV || !dsa.FDS->active() || dsa.NoVisibleRecord(1)) return;
    // Only adding is bound to planned orders; editing and deleting go on to the issue list for
    // other kinds of row too.
    if (command == TEmbeddedIssueList::Add && dsa.FBNI(1, u"mode"_s) != EventKind::PlannedOrder) {
        KVX->D->OK_Note(slangf(u"Cześći można dodać tylko dla zlecenia^L938"_s));
        return;
    }
    const int found = RCV->IED_Action(2, command, 0, dsa.FBNI(1, u"id_m"_s), dsa.ID(1), QString(),
                                      dsa.FBN(1, u"maszyna"_s), dsa.FBN(1, u"name"_s));
    // A 0 means there is nothing to show anew; otherwise the list is read again and placed on the
    // issue returned.
    if (found != 0) partsReload(found);
}

// A full graph asks for 24 months one by one, so it is kept while the object and the first year
// stay the same. Code that changes rows sets old_mi to 0, and the next call for a row with an
// object then draws again even if that object is unchanged.
void TEV_Harmonogram::yearGraph()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const int object = dsa.FDS->active() && !dsa.NoVisibleRecord(1) ? dsa.FBNI(1, u"id_m"_s) : 0;
    // The first year comes from the period filter; with no period or a year of 0 it is the current
    // one.
    const TKFRMD* period = fc->ob[1].rmd;
    const int year = period && period->year != 0 ? period->year : QDate::currentDate().year();
    if (object == old_mi && year == old_y) return;
    SG_YG->BeginUpdate();
    for (int c = 0; c < SG_YG->ColCount(); ++c) {
        if (c == kGap) continue;
        SG_YG->SetCell(c, 1, QString());
        // Taking the remainder by 13 skips the gap: columns 0 and 13 become month 1, columns 11
        // and 24 become month 12.
        SG_YG->SetCell(c, 0, QString::number(c % (kGap + 1) + 1));
    }
    if (object == 0) {
        Label_yg->setText(u"------"_s);
        old_mi = 0;
        old_y = year;
        // This early exit needs its own EndUpdate() to match BeginUpdate(). The cells have already
        // been cleared above.
        SG_YG->EndUpdate();
        return;
    }
    for (int m = 1; m <= 12; ++m) {
        SG_YG->SetMarkupCell(m - 1, 1, HRPP.ygraf_get_mc(year, m, object));
        // Month 1 of the next year lands in column 13 and month 12 in column 24, just past the
        // gap.
        SG_YG->SetMarkupCell(kGap + m, 1, HRPP.ygraf_get_mc(year + 1, m, object));
    }
    SG_YG->EndUpdate();
    old_mi = object;
    old_y = year;
    Label_yg->setText(QString::number(year) + u" - "_s + QString::number(year + 1) + QString(10, u' ') +
                      dsa.FBN(1, u"maszyna"_s));
}

// Colours a cell by its field and the values of its own row, not of the current record, so
// painting never moves the dataset.
void TEV_Harmonogram::drawCell(TXDrawCell& cell) const
{
    const fb::DataSet& ds = *DV.DSA->FDS;
    const QString field = cell.Column ? cell.Column->FieldName.toLower() : QString();
    // The grid's row is turned into the dataset's physical row, which the values are read by. A
    // row outside the range gives -1 and gets no field colours, only those of the selection.
    const int row = cell.Row >= 0 && cell.Row < ds.rowCount() ? ds.physicalRow(cell.Row) : -1;
    const auto number = [&](const QString& f) { return ds.physicalValue(row, ds.fieldIndex(f)).toInt(); };
    const auto paint = [&](TColor font, TColor brush) {
        cell.FontColor = ToQColor(font);
        cell.BrushColor = ToQColor(brush);
    };
    if (row >= 0) {
        if (field == u"p_cm") {
            paint(clBlack, number(u"acmax"_s) != 0 ? TColor(0x0000FF) : clWhite);
        } else if (field == u"mode") {
            paint(clBlack, number(u"mode"_s) == EventKind::FormalLegal ? TColor(0x000EC9FF) : clWhite);
        } else if (field == u"spodmiot") {
            static const TColor kSubject[] = {clWhite,    0x00F3EBC7, 0x00F3EBC7, 0x00F3EBC7,
                                              0x00F4F4F4, 0x00F4F4F4, 0x00F3EBC7};
            // The value is an index into the table, 0 to 6; a negative or larger one is painted
            // white instead of reading past the end.
            const int s = number(u"p_podmiot"_s);
            paint(clBlack, s >= 0 && s < int(std::size(kSubject)) ? kSubject[s] : clWhite);
        } else if (field == u"sstatus") {
            static const TColor kStatus[] = {clWhite, 0x008CFAFF, 0x0069FF69, 0x00C1C1FF};
            // Same rule for the status: 0 to 3 have a colour of their own, and any other value is
            // white.
            const int s = number(u"p_status"_s);
            paint(clBlack, s >= 0 && s < int(std::size(kStatus)) ? kStatus[s] : clWhite);
        } else if (field == u"sprior") {
            // A row without a priority text keeps the grid's own colours, whatever number p_prior
            // holds.
            if (!ds.physicalValue(row, ds.fieldIndex(field)).toString().isEmpty()) {
                const int p = number(u"p_prior"_s);
                paint(p == 2 ? clWhite : clBlack, p == 1   ? TColor(0x0000FFFF)
                                                  : p == 2 ? TColor(0x0000FF)
                                                           : clWhite);
            }
        } else if (field == u"sza") {
            // The minus sign in the text decides here as it does in ds1_record_update(), so the
            // two must change together.
            const bool overdue = ds.physicalValue(row, ds.fieldIndex(field)).toString().contains(u'-');
            paint(overdue ? clWhite : clBlack, overdue ? TColor(0x0000FF) : clWhite);
        }
    }
    // Stands last so that the selection replaces the field colours. A selected cell without focus
    // gets a different colour pair.
    if (cell.Selected)
        paint(cell.Focused ? clWhite : clBlack, cell.Focused ? TColor(0xFF0000) : TColor(0xFFCCCC));
}

bool TEV_Harmonogram::currentIsCheck() const
{
    const TKVXC_DSA& dsa = *DV.DSA;
    return dsa.FDS->active() && !dsa.NoVisibleRecord(1) && isCheck(dsa.FBNI(1, u"mode"_s));
}

// Tells why the check is not edited here and then opens its information window. It reads the
// current id, so callers must first know there is a row, as currentIsCheck() ensures.
void TEV_Harmonogram::checkRefused()
{
    KVX->D->msg_small_font = true;
    KVX->D->MSG_Note(slang(kCheckNote), 10);
    orvo_wf->W.EV.info(DV.DSA->ID(1));
}

// Common end of an editing action: an id of 0 means nothing was saved and leaves the list alone.
void TEV_Harmonogram::afterChange(int id, bool keepScroll)
{
    if (id == 0) return;
    // The object may be the same while its counts have changed, so the kept graph is dropped
    // before the reload.
    old_mi = 0;
    ReloadOn(id, keepScroll);
    orvo_wf->data_change_flag = true;
}

void TEV_Harmonogram::editRow(int nr)
{
    if (currentIsCheck()) {
        checkRefused();
        return;
    }
    // The planned-order and formal-legal editors open only once they exist.
    const TWindowRegistry& windows = orvo_wf->W.windows;
    TORVOS_Window_EV& ev = orvo_wf->W.EV;
    if (nr == dvaAdd) {
        TTagPUPTable menu;
        KVX->D->TagPUAdd(menu, slang(929), 22, windows.Registered(ModuleWindow::TEV_Harmonogram_Edit));
        KVX->D->TagPUAdd(menu, slang(930), 22, windows.Registered(ModuleWindow::TEV_EHAR_CFP));
        // The result is the position in the menu, 0 for an order and 1 for a legal activity;
        // leaving the menu matches neither and adds nothing.
        const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
        if (chosen == 0) afterChange(ev.HR_Z_Edit(0, 0), false);
        if (chosen == 1) afterChange(ev.HR_CFP_Edit(0, 0), false);
        return;
    }
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    const int mode = dsa.FBNI(1, u"mode"_s);
    const int id = dsa.ID(1);
    // nr - 1 turns the list's action number into the editor's first argument, which is 0 when
    // adding. Only an edit keeps the scroll position, since a clone ends on a different row.
    if (mode == EventKind::PlannedOrder) afterChange(ev.HR_Z_Edit(nr - 1, id), nr == dvaEdit);
    if (mode == EventKind::FormalLegal) afterChange(ev.HR_CFP_Edit(nr - 1, id), nr == dvaEdit);
}

// The position of an entry is its meaning: moreMenu() switches on the index. Entries that are not
// available are disabled rather than left out, so the numbers do not shift.
QList<TEV_Harmonogram::MoreEntry> TEV_Harmonogram::MoreMenu() const
{
    const TWindowRegistry& windows = orvo_wf->W.windows;
    const bool write = HRPP.MayWrite();
    return {
        {slang(406), 36, windows.Registered(ModuleWindow::TEV_Harmonogram_grafik)},
        {slang(427), 36, windows.Registered(ModuleWindow::TASSET_HAR_Analist)},
        {slang(755), -1, write},
        {slang(756), -1, write},
        {slang(757), -1, write},
        {slang(1131), 27, true},
    };
}

void TEV_Harmonogram::moreMenu()
{
    TTagPUPTable menu;
    for (const MoreEntry& e : MoreMenu())
        KVX->D->TagPUAdd(menu, e.caption, e.image, e.enabled);
    // The case numbers follow the order of MoreMenu(), so an entry inserted there needs the cases
    // below renumbered.
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case 0:
        orvo_wf->W.EV.grafik();
        break;
    case 1:
        orvo_wf->W.Asset.Asset_harmonogram();
        break;
    case 2:
        Seria();
        break;
    case 3:
        SelectClose();
        break;
    case 4:
        SelectMove();
        break;
    case 5:
        orvo_wf->W.procedura(6, false);
        break;
    default:
        break;
    }
}

// Closes the open planned orders of the list, with their tasks, one after another. It first
// narrows the work to the marked rows and a small number, and reports the refused ones together at
// the end.
void TEV_Harmonogram::SelectClose()
{
    TKVXC_DSA& dsa = *DV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    if (!HRPP.MayWrite() || !ds.active() || dsa.NoRecord(1)) return;
    if (!KVX->D->YesNo(slang(1145) + u" "_s + slang(1146), false)) return;
    // The list has to be limited by fcheckbox_m, otherwise every listed order would be closed.
    // With only fcheckbox_m_not ticked the method ends without a word; with neither it shows a
    // note.
    if (!DV.fcheckbox_m || !DV.fcheckbox_m->isChecked()) {
        if (!DV.fcheckbox_m_not || !DV.fcheckbox_m_not->isChecked())
            ShowMessage(MessageKind::Note, slang(1147));
        return;
    }
    // The limit is tested against the complete list, so the remaining rows must be read first. It
    // counts rows of other kinds and finished orders too.
    ds.fetchAll();
    if (ds.rowCount() > kMaxSerialClose) {
        ShowMessage(MessageKind::Note, slang(1148));
        return;
    }
    // Each order as the list read it: one changed elsewhere since is refused.
    QList<std::pair<int, qint64>> orders;
    const int idColumn = ds.fieldIndex(u"ID"_s);
    const int modeColumn = ds.fieldIndex(u"MODE"_s);
    const int okColumn = ds.fieldIndex(u"OK"_s);
    const int versionColumn = ds.fieldIndex(LoadedRowCheck::VersionField);
    // Finished orders and other kinds are passed over. The ids are collected before anything is
    // written, so the later reload cannot disturb the loop.
    for (int row = 0; row < ds.rowCount(); ++row)
        if (ds.value(row, modeColumn).toInt() == EventKind::PlannedOrder &&
            ds.value(row, okColumn).toInt() == 0)
            orders.append({ds.value(row, idColumn).toInt(), ds.value(row, versionColumn).toLongLong()});

    dsa.Disable(1);
    int failed = 0;
    std::optional<fb::DbError> reason;
    fb::Query& q = *dsa.A[1].Q;
    // A refused order does not stop the others. Only the first reason is kept, and it is the one
    // told at the end.
    for (const auto& [id, version] : orders) {
        if (auto refused = TEV_Harmonogram_PP::CloseWithTasks(q, id, version)) {
            ++failed;
            if (!reason) reason = refused;
        }
    }
    // Closing moves orders from the open to the other count, so the kept year graph no longer
    // holds.
    old_mi = 0;
    dsa.Enable(1, false);
    ds1_getData(true, 0);
    if (failed != 0)
        ShowMessage(MessageKind::Warning, u"Nie zatwierdzono zleceń: <b>"_s + QString::number(failed) +
                                              u"</b> z "_s + QString::number(orders.size()) + u"<br>"_s +
                                              SaveFailureText(*reason));
    // With 3 orders and 2 refused one has changed, so others are told. With no open orders both
    // numbers are 0 and the flag stays as it was.
    if (failed != orders.size()) orvo_wf->data_change_flag = true;
}

void TEV_Harmonogram::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    if (currentIsCheck()) {
        // Here a note is enough; the information window that editing opens is left out.
        ShowMessage(MessageKind::Note, slang(kCheckNote));
        return;
    }
    // Reset before the delete, so the graph is drawn anew by the reload. After a refusal this
    // costs no more than one extra drawing.
    old_mi = 0;
    // A refusal has been told with its reason; the row stays.
    if (dsa.RecordDeleteProcedure(1, u"delete_ev"_s, u"name"_s, QString())) {
        ds1_getData(true, 0);
        orvo_wf->data_change_flag = true;
    }
}

void TEV_Harmonogram::barcode()
{
    fb::Query& q = *DV.DSA->A[1].Q;
    // An id of 0 means no order was found, and the list stays where it is.
    if (const int id = evtools->find_ev_barcode(q, true)) DV.FindWith1R(id);
}

void TEV_Harmonogram::rowMenu()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    const TWindowRegistry& windows = orvo_wf->W.windows;
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Filtry"_s, 18, true);
    KVX->D->TagPUAdd(menu, slang(141), -1, true);
    KVX->D->TagPUAdd(menu, slang(843), -1, windows.Registered(ModuleWindow::TMiniMail_Edit));
    KVX->D->TagPUAdd(menu, slang(842), -1, windows.Registered(ModuleWindow::TMMForum_edit));
    // Kind, id and name are read before the menu opens, so the mail and forum entries use the row
    // it was opened for.
    const int mode = dsa.FBNI(1, u"mode"_s);
    const int id = dsa.ID(1);
    const QString name = dsa.FBN(1, u"name"_s);
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case 0:
        fc->FF_Menu(*dsa.FDS);
        break;
    case 1:
        QApplication::clipboard()->setText(name + u"  "_s + dsa.FBN(1, u"sstatus"_s) + u"  "_s +
                                           dsa.FBNDateTime(1, u"timea"_s) + u"  "_s +
                                           dsa.FBN(1, u"spodmiot"_s));
        break;
    case 2:
        orvo_wf->W.MM.MiniMailAddEV(mode, id, name);
        break;
    case 3:
        orvo_wf->W.MM.MForumAddEv(mode, id, name);
        break;
    default:
        break;
    }
}

void TEV_Harmonogram::confirm(int tag)
{
    // Works on EVR as ds1_record_update() last filled it. A result of 0 means nothing was
    // confirmed, otherwise the list is reloaded on the saved row at the same scroll position.
    if (const int saved = TEV_FPEdit::ConfirmCurrent(this, tag, *DV.DSA, EVR)) afterChange(saved, true);
}

void TEV_Harmonogram::anchorClick(const QString& anchor)
{
    // The links were written by EVR in its info texts, so the same record resolves them.
    EVR.OpenInfoLink(anchor);
}

QString TEV_Harmonogram::idSearchTable() const
{
    return u"ev"_s;
}

// Saves the open pages before the base class closes the window. The keys must match those read in
// the constructor and in applyRights().
void TEV_Harmonogram::done(int r)
{
    if (IniFile* ini = userSettings()) {
        ini->writeInteger(ini_key, u"pgc1"_s, pgc->currentIndex());
        ini->writeInteger(ini_key, u"pgc2"_s, pgc2->currentIndex());
    }
    TORVOS_RegisterForm::done(r);
}
