/*
 * Shows the history of events as a list, with tabs for the current row's details, its issued parts
 * and a statistics picture of the whole list. The constructor builds the pages first, then
 * configures and creates the list, and connects the signals last. On a row change the record is
 * loaded into EVR, the labels are filled from it, and pageRefresh loads what the open tab needs.
 * The statistics go stale whenever the dataset is reset and are counted again once the rows are
 * in, or earlier by a query if the summary is on screen.
 */
#include "history/uEV_Historia.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/ModuleWindows.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/grid/XDBGridColumn.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "record/uORVOS_EVVLog.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/IniFile.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 687;
// Heights of the time panel, open and folded down to its button.
constexpr int kTimeGraphOpen = 164;
constexpr int kTimeGraphClosed = 28;
constexpr TColor kTimeGraphClosedColor = 0xE6FBFF;
// The summary page's canvas.
constexpr QSize kSummarySize(480, 650);

// May be null, so both callers test the result before they read or write settings.
IniFile* userSettings()
{
    return KVX->CFG->A.AppLIniFile.get();
}

Panel* bare(QWidget* parent, const QString& name)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    p->setCaption(QString());
    return p;
}

HtmlLabel* htmlLabel(QWidget* parent, const QString& name)
{
    auto* l = new HtmlLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// Made without a parent: the tab widget takes it over in addTab.
QPlainTextEdit* memo(const QString& name)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(name);
    m->setReadOnly(true);
    return m;
}

// The tag is what GetTag later returns, and the parts page uses it as the action code.
// Auto-default is switched off because in a dialog the Enter key would otherwise press a button
// nobody chose.
TXiButton* button(QWidget* parent, const QString& caption, int width, int tag, TColorScheme scheme,
                  const QString& name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, width, 26, tag, 0, alNone, slangf(caption));
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order of the steps matters. The pages come first because the list is placed in Panel_dv and
// DV is given the memos; makeList comes before everything that uses DV.DSA or the grid.
TEV_Historia::TEV_Historia(QWidget* parent)
    : TORVOS_RegisterForm(u"evhist "_s, slangf(u"HISTORIA - Obsługa reaktywna^L687"_s), parent)
{
    setObjectName(u"TEV_Historia"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);

    // pageRefresh and countWhenRead compare the current index with page constants, so the order of
    // the addTab calls must stay in step with those.
    PGC = new QTabWidget(PanelR);
    PGC->setObjectName(u"PGC"_s);
    SetAlign(PGC, alClient);
    auto* listPage = new QWidget;
    PGC->addTab(listPage, slangf(u"lz^L575"_s));
    auto* detailsPage = new QWidget;
    PGC->addTab(detailsPage, slangf(u"soz^L571"_s));
    auto* partsPage = new QWidget;
    PGC->addTab(partsPage, slangf(u"RC^L378"_s));
    Image_pg = new QLabel;
    Image_pg->setObjectName(u"Image_pg"_s);
    Image_pg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image_pg->setStyleSheet(u"background: white"_s);
    PGC->addTab(Image_pg, slangf(u"STAT^L342"_s));
    buildListPage(listPage);
    buildDetailsPage(detailsPage);
    buildPartsPage(partsPage);

    // The list: the grid-menu column, then the companion's columns.
    TDM.Q_table = u"EV"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"timeA DESC"_s;
    // Newest first as the statement reads them: the first screen shows
    // before the last row has come.
    statement_order = TDM.DefaultSortField;
    TDM.AddGridMenuColumn();
    HFPP.SetColumn(TDM);

    useReportingToolBar();
    DV.cfg.show_button_clone = false;
    // The view fills these three memos from the text fields of the current row; ds1_record_update
    // asks for that through MemoRefresh.
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"txt1"_s;
    DV.cfg.memo2 = AdvMemo2;
    DV.cfg.memo2_field = u"txt2"_s;
    DV.cfg.memo3 = AdvMemo3;
    DV.cfg.memo3_field = u"txt3"_s;
    DV.cfg.lines_count = 2;
    DV.cfg.useVGrid = false;
    DV.OnDSAAfterScrollTimer = [] {};
    makeList(Panel_dv);
    DV.DSA->BindCalcEvent(1, &TEV_Historia_PP::ev_calcfields);
    DV.AddMiniTool(Panel_dv_minitool);
    DV.AddNavButtons(Panel_dbnav, PGC, [this] { pageRefresh(); });
    // The view's own painter is kept and runs first, so that colourCell can override its colours.
    // Selected cells are left alone to keep the selection visible.
    const auto viewColours = DV.dbgrid->onDrawColumnCell();
    DV.dbgrid->setOnDrawColumnCell([this, viewColours](TKXDBGrid& grid, TXDrawCell& cell) {
        if (viewColours) viewColours(grid, cell);
        if (!cell.Selected) colourCell(cell);
    });
    // Counted when the list has been read, not before its first screen.
    connect(DV.DSA->FDS, &fb::DataSet::reset, this, [this] {
        // The counts belong to the rows just replaced; until drawStatistics runs again the summary
        // page knows it has to recount.
        m_statisticsCurrent = false;
        countWhenRead();
    });

    HFPP.FotoViewCreate(fotos, *DV.DSA, Panel_foto1, Panel_foto2, [this](TKVXC_DataViewPhoto*) {
        ReloadOn(DV.DSA->NoVisibleRecord(1) ? 0 : DV.DSA->ID(1), true);
    });

    makeFilters([](TKVXC_Filtry& f) { HFPP.FiltrSet(f); });

    // Restored before the tab signals are connected below, so setting the saved page does not
    // start a refresh.
    if (const IniFile* ini = userSettings()) {
        AdvPageControl1->setCurrentIndex(ini->readInteger(ini_key, u"pg2"_s, 0));
        gt = ini->readBool(ini_key, u"gt"_s, false);
    }
    // Called even when there are no settings, because it also gives the panel its height, colour
    // and icon.
    SetTimeGraph(gt);
    connect(PGC, &QTabWidget::currentChanged, this, [this] { pageRefresh(); });
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { pageRefresh(); });
}

// Qt drops an object's connections only in the QObject destructor, when the members used by the
// handlers are already gone. Naming no signal also removes the fetchFinished connection that
// countWhenRead may have left waiting.
TEV_Historia::~TEV_Historia()
{
    // The base closes the list after this part is gone: nothing is counted then.
    disconnect(DV.DSA->FDS, nullptr, this, nullptr);
}

// The list has the only stretch on this page, so the height the time graph gains when opened is
// taken from the list.
void TEV_Historia::buildListPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_dv = bare(page, u"Panel_dv"_s);
    layout->addWidget(Panel_dv, 1);
    Panel_dv_minitool = bare(page, u"Panel_dv_minitool"_s);
    Panel_dv_minitool->setFixedHeight(30);
    layout->addWidget(Panel_dv_minitool);

    Panel_gt = bare(page, u"Panel_gt"_s);
    Panel_gt->setAutoFillBackground(true);
    auto* gtLayout = new QHBoxLayout(Panel_gt);
    gtLayout->setContentsMargins(2, 2, 2, 2);
    XiButton_gt = KVX->VCL->CreateXIButton(Panel_gt, csNeoSilver, 44, -1, 0, 0, alNone, QString());
    XiButton_gt->setObjectName(u"XiButton_gt"_s);
    XiButton_gt->setAutoDefault(false);
    gtLayout->addWidget(XiButton_gt, 0, Qt::AlignTop);
    Image_gt = new QLabel(Panel_gt);
    Image_gt->setObjectName(u"Image_gt"_s);
    Image_gt->setFixedWidth(60);
    gtLayout->addWidget(Image_gt);
    HTMLabel_gt = htmlLabel(Panel_gt, u"HTMLabel_gt"_s);
    gtLayout->addWidget(HTMLabel_gt, 1);
    layout->addWidget(Panel_gt);
    connect(XiButton_gt, &QPushButton::clicked, this, [this] { SetTimeGraph(!gt); });

    // The current row's name under its kind and time.
    Panel1->setFixedHeight(100);
    Label_name2 = new QLabel(Panel1);
    Label_name2->setObjectName(u"Label_name2"_s);
    Label_name2->setWordWrap(true);
    SetAlign(Label_name2, alBottom);
}

void TEV_Historia::buildDetailsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    // The inner pages' captions need the page's whole width.
    layout->setContentsMargins(0, 4, 0, 0);
    HTMLabel_h = htmlLabel(page, u"HTMLabel_h"_s);
    layout->addWidget(HTMLabel_h);
    auto* data = new QHBoxLayout;
    HTMLabel_dat = htmlLabel(page, u"HTMLabel_dat"_s);
    HTMLabel_dat2 = htmlLabel(page, u"HTMLabel_dat2"_s);
    data->addWidget(HTMLabel_dat, 1);
    data->addWidget(HTMLabel_dat2, 1);
    layout->addLayout(data);
    // The three labels share one link handler, which gets just the link's target.
    for (HtmlLabel* l : {HTMLabel_h, HTMLabel_dat, HTMLabel_dat2})
        connect(l, &HtmlLabel::linkClicked, this, [this](const QString& a) { dataLink(a); });

    AdvPageControl1 = new QTabWidget(page);
    AdvPageControl1->setObjectName(u"AdvPageControl1"_s);
    layout->addWidget(AdvPageControl1, 1);
    AdvMemo1 = memo(u"AdvMemo1"_s);
    AdvPageControl1->addTab(AdvMemo1, slangf(u"N^L571"_s));
    AdvMemo2 = memo(u"AdvMemo2"_s);
    AdvPageControl1->addTab(AdvMemo2, slangf(u"N^L572"_s));

    auto* photos = new QWidget;
    auto* photoLayout = new QHBoxLayout(photos);
    Panel_foto1 = bare(photos, u"Panel_foto1"_s);
    Panel_foto2 = bare(photos, u"Panel_foto2"_s);
    photoLayout->addWidget(Panel_foto1);
    photoLayout->addWidget(Panel_foto2);
    AdvPageControl1->addTab(photos, u"foto"_s);

    auto* log = new QWidget;
    auto* logLayout = new QVBoxLayout(log);
    logLayout->setContentsMargins(0, 0, 0, 0);
    auto* logGrid = new QWidget(log);
    sg1 = new StringGrid(logGrid);
    sg1->setObjectName(u"sg1"_s);
    logLayout->addWidget(logGrid, 1);
    XiButton_legenda = button(log, u"legenda"_s, 90, 0, csNeoSilver, u"XiButton_legenda"_s);
    logLayout->addWidget(XiButton_legenda, 0, Qt::AlignLeft);
    connect(XiButton_legenda, &QPushButton::clicked, this, [] { TORVO_EV_AR::log_legenda(true); });
    AdvPageControl1->addTab(log, slangf(u"LOP^L573"_s));
    // The log view writes into sg1. It is filled by pageRefresh with the current row's id, not
    // here.
    EVL = std::make_unique<TORVOS_EVVLog>(sg1);

    auto* confirmations = new QWidget;
    auto* cLayout = new QVBoxLayout(confirmations);
    HTMLabel_fp = htmlLabel(confirmations, u"HTMLabel_fp"_s);
    XiButton_fp = button(confirmations, u"Potwierdź^L658"_s, 110, 0, csNeoGrass, u"XiButton_fp"_s);
    HTMLabel_pp = htmlLabel(confirmations, u"HTMLabel_pp"_s);
    XiButton_pp = button(confirmations, u"Potwierdź^L658"_s, 110, 1, csNeoGrass, u"XiButton_pp"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{HTMLabel_fp, XiButton_fp, HTMLabel_pp, XiButton_pp})
        cLayout->addWidget(w, 0, Qt::AlignLeft);
    cLayout->addStretch();
    // Confirm takes 0 for fp and 1 for pp, the same numbers the two buttons carry as tags.
    connect(XiButton_fp, &QPushButton::clicked, this, [this] { Confirm(0); });
    connect(XiButton_pp, &QPushButton::clicked, this, [this] { Confirm(1); });
    AdvPageControl1->addTab(confirmations, slangf(u"POTW^L1086"_s));

    AdvMemo3 = memo(u"AdvMemo3"_s);
    AdvPageControl1->addTab(AdvMemo3, slangf(u"oz^L587"_s));
}

void TEV_Historia::buildPartsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout;
    XiButton_rc_add = button(page, slangf(u"Dodaj^L150"_s), 90, 0, csNeoGrass, u"XiButton_rc_add"_s);
    XiButton_rc_edit = button(page, slangf(u"Edytuj^L151"_s), 90, 1, csNeoSky, u"XiButton_rc_edit"_s);
    XiButton_rc_delete = button(page, slangf(u"Usuń^L153"_s), 90, 5, csNeoRose, u"XiButton_rc_delete"_s);
    // The buttons start disabled, and applyRights enables them by the user's rights. One handler
    // serves all three: the tag 0, 1 or 5 tells issueAction what to do.
    for (TXiButton* b : {XiButton_rc_add, XiButton_rc_edit, XiButton_rc_delete}) {
        buttons->addWidget(b);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, b] { issueAction(GetTag(b)); });
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    Panel_RC = bare(page, u"Panel_RC"_s);
    layout->addWidget(Panel_RC, 1);
    // The factory may give no list, so RCV is tested here and in applyRights before it is used.
    RCV = orvo_wf->W.IssueList(TEmbeddedIssueList::EventMode, Panel_RC);
    Label_sumarc = new QLabel(page);
    Label_sumarc->setObjectName(u"Label_sumarc"_s);
    layout->addWidget(Label_sumarc);
    if (RCV) RCV->OnSumChanged = [this] { Label_sumarc->setText(RCV->suma_rc_str); };
    auto* all = new QHBoxLayout;
    XiButton_rcall = button(page, u"Podlicz cały rozchód "_s, 160, 0, csNeoSilver, u"XiButton_rcall"_s);
    all->addWidget(XiButton_rcall);
    // The dots stand for a total not yet asked for. It is worked out only on the button, and
    // setListSql puts the dots back because a new select makes the old total wrong.
    Label_rcall = new QLabel(u"........"_s, page);
    Label_rcall->setObjectName(u"Label_rcall"_s);
    all->addWidget(Label_rcall, 1);
    layout->addLayout(all);
    connect(XiButton_rcall, &QPushButton::clicked, this, &TEV_Historia::SumAllIssues);
}

// Colours three columns and leaves the others as the view painted them. For example, a row with OK
// = 0 gets 0xA4A4FF in its ok cell and any other value 0xA4FFA4. The status is coloured only for
// failures and defects.
void TEV_Historia::colourCell(TXDrawCell& cell) const
{
    const fb::DataSet& ds = *DV.DSA->FDS;
    if (!cell.Column || cell.Row < 0 || cell.Row >= ds.rowCount()) return;
    // The grid counts the rows it displays, while physicalValue wants the stored row, and sorting
    // or filtering can make the two differ.
    const int row = ds.physicalRow(cell.Row);
    const auto number = [&](const QString& f) { return ds.physicalValue(row, ds.fieldIndex(f)).toInt(); };
    const QString field = cell.Column->FieldName.toLower();
    const int kind = number(u"MODE"_s);
    TColor background = 0;
    if (field == u"ok")
        background = number(u"OK"_s) != 0 ? 0xA4FFA4 : 0xA4A4FF;
    else if (field == u"smode")
        background = kind < EventKind::Inspection ? clWhite : TColor(0xDFDFDF);
    else if (field == u"sstatus" && (kind == EventKind::Failure || kind == EventKind::Defect))
        background = TORVOOS_EV_Tools::StanColor(number(u"STATE"_s));
    else
        return;
    // Set together with the background, so the text stays black on these light colours whatever
    // the view chose before.
    cell.FontColor = ToQColor(clBlack);
    cell.BrushColor = ToQColor(background);
}

// Serves both the constructor and the toggle button. While the panel is folded, row changes skip
// the graph, so opening it has to draw the current row from what EVR holds.
void TEV_Historia::SetTimeGraph(bool open)
{
    gt = open;
    Panel_gt->setFixedHeight(open ? kTimeGraphOpen : kTimeGraphClosed);
    QPalette pal = Panel_gt->palette();
    pal.setColor(QPalette::Window, ToQColor(open ? clWhite : kTimeGraphClosedColor));
    Panel_gt->setPalette(pal);
    Image_gt->setVisible(open);
    HTMLabel_gt->setVisible(open);
    if (ORVOS_Res) XiButton_gt->setIcon(open ? ORVOS_Res->Image_time_down : ORVOS_Res->Image_time_up);
    if (open && DV.DSA->FDS && !DV.DSA->NoVisibleRecord(1)) EVR.graph_time_info(*HTMLabel_gt, *Image_gt);
}

void TEV_Historia::setListSql(fb::DataSet& ds)
{
    Label_rcall->setText(u"........"_s);
    HFPP.ListSelect(DV, *fc).applyTo(ds);
}

// Runs on a dataset reset, on turning to a stale summary page, and again when the fetch it waited
// for ends. The old wait is dropped first, so repeated calls during one fetch leave a single
// connection and not one for each call.
void TEV_Historia::countWhenRead()
{
    fb::DataSet& ds = *DV.DSA->FDS;
    disconnect(m_countWhenRead);
    if (!ds.active()) return;
    // With the summary open and the find box empty, a query can give the figures at once, and no
    // later count is queued. If that query fails, the code falls through to waiting for the last
    // row, as it does on the other tabs.
    if (ds.fetching()) {
        // Wanted on screen before the last row: the database counts the
        // same rows, unless the find box hides some of them.
        if (PGC->currentIndex() == PageSummary && !findBoxFilters() &&
            HFPP.EVStatCountQuery(ds, HFPP.StatisticsSelect(DV, *fc))) {
            drawStatistics();
            return;
        }
        m_countWhenRead = connect(&ds, &fb::DataSet::fetchFinished, this, [this] { countWhenRead(); });
        return;
    }
    CountStatistics();
}

// A find box that was not created counts as no filter.
bool TEV_Historia::findBoxFilters() const
{
    return DV.ffb_localfiltr_edit && !DV.ffb_localfiltr_edit->text().isEmpty();
}

void TEV_Historia::CountStatistics()
{
    HFPP.EVStatCountList(*DV.DSA->FDS);
    drawStatistics();
}

// Both ways of counting, from the rows and by query, end here, so this is where the figures are
// marked current.
void TEV_Historia::drawStatistics()
{
    m_statisticsCurrent = true;
    QImage image(kSummarySize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is turned into a pixmap.
        QPainter p(&image);
        HFPP.EVStatDraw(p);
    }
    Image_pg->setPixmap(QPixmap::fromImage(image));
}

void TEV_Historia::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    DV.login_change(U.historia_edit, U.historia_edit, U.historia_del, U.enable_raporty);
    HFPP.FotoLogin(fotos, U.historia_edit);
    // Without the embedded list or a signed-in user all three issue buttons stay off, whatever the
    // rights say.
    const bool issues = RCV && SignedIn();
    // Adding goes through the issue picker: on with its window.
    XiButton_rc_add->setEnabled(issues && U.parts_rc_add && RCV->CanAdd());
    // Editing an issue depends on the same right as deleting one.
    XiButton_rc_edit->setEnabled(issues && U.parts_rc_delete);
    XiButton_rc_delete->setEnabled(issues && U.parts_rc_delete);
}

void TEV_Historia::ds1_scroll()
{
    ds1_record_update();
}

void TEV_Historia::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = dsa.FDS->active() && !dsa.NoVisibleRecord(1);
    // With no row, all texts are emptied and both confirmations switched off, so nothing of the
    // previous event stays on screen or can be confirmed.
    if (!row) {
        Label_name->clear();
        Label_name2->clear();
        for (HtmlLabel* l : {HTMLabel_h, HTMLabel_dat, HTMLabel_dat2, HTMLabel_fp, HTMLabel_pp, HTMLabel_gt})
            l->setMiniHtml(QString());
        XiButton_fp->setEnabled(false);
        XiButton_pp->setEnabled(false);
        DV.MemoRefresh();
        return;
    }
    // Must come before the labels: the html_info texts and the time graph are made from the record
    // held in EVR, not from the dataset.
    EVR.DataSetToFO(*dsa.FDS);
    EVR.id = dsa.ID(1);
    const int kind = EVR.f.mode;
    Label_name->setText(u"("_s + QString::number(dsa.RecNo(1)) + u")  "_s + dsa.FBN(1, u"smode"_s) + u"  "_s +
                        dsa.FBNDateTime(1, u"timeA"_s));
    Label_name2->setText(dsa.FBN(1, u"name"_s));
    HTMLabel_h->setMiniHtml(EVR.html_info_header());
    HTMLabel_dat->setMiniHtml(EVR.html_info_data());
    HTMLabel_dat2->setMiniHtml(EVR.html_info_data2());
    HTMLabel_fp->setMiniHtml(EVR.html_info_fp());
    HTMLabel_pp->setMiniHtml(EVR.html_info_pp());
    // The kind alone decides: these four take no confirmation, and the rest enable both buttons.
    const bool confirmable = kind != EventKind::Warning && kind != EventKind::FormalLegal &&
                             kind != EventKind::ToolCheck && kind != EventKind::InstrumentCheck;
    XiButton_fp->setEnabled(confirmable);
    XiButton_pp->setEnabled(confirmable);
    // Skipped while the panel is folded, since SetTimeGraph draws it on opening.
    if (gt) EVR.graph_time_info(*HTMLabel_gt, *Image_gt);
    DV.MemoRefresh();
    pageRefresh();
}

// Loads only what the open tab shows, so moving through the list does not read the log or the
// parts of each row passed. For the same reason every change of tab has to come through here. With
// no visible row the id is 0.
void TEV_Historia::pageRefresh()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const int id = dsa.FDS->active() && !dsa.NoVisibleRecord(1) ? dsa.ID(1) : 0;
    switch (PGC->currentIndex()) {
    case PageDetails:
        HFPP.FotoViewView(fotos);
        EVL->GetData(id);
        break;
    case PageParts:
        partsReload(0);
        break;
    case PageSummary:
        // A picture that still matches the list is kept; paging back and forth does not count
        // again.
        if (!m_statisticsCurrent) countWhenRead();
        break;
    default:
        break;
    }
}

// The number is both the button's case and the index of its filter in fc->ob, so it must be a
// valid index even where no case handles it.
void TEV_Historia::filtr_action(int nr, bool xev)
{
    // The panel reloads the list after the button either way.
    if (xev) return;
    TMultiFiltr* mf = fc->ob[size_t(nr)].mf;
    switch (nr) {
    case 9:
        orvo_wf->W.Asset.AssetGetToMultiFiltr(mf);
        break;
    case 14:
        KVX->USR->ToMultiFiltr(mf);
        break;
    case 17:
        // Offers the failure types for the current row's machine, or asks with 0 when the list
        // shows no row.
        ctools->Typ_Awarii_To_MultiFiltr(DV.DSA->NoVisibleRecord(1) ? 0 : DV.DSA->FBNI(1, u"id_m"_s), mf);
        break;
    case 18:
        ctools->Kod_Awarii_To_MultiFiltr(mf);
        break;
    // An empty answer leaves the filter as it was.
    case 22:
        // Departments, then their locations: the location is the filter.
        if (!KVX->DIC->GetFrazaDD(5, 6).isEmpty())
            mf->set_filtr(KVX->DIC->RET.Return_Field, KVX->DIC->RET.Return_id);
        break;
    default:
        break;
    }
}

// Saves the same two keys the constructor reads, whatever the result code, before the base class
// closes the window.
void TEV_Historia::done(int r)
{
    if (IniFile* ini = userSettings()) {
        ini->writeInteger(ini_key, u"pg2"_s, AdvPageControl1->currentIndex());
        ini->writeBool(ini_key, u"gt"_s, gt);
    }
    TORVOS_RegisterForm::done(r);
}
