/*
 * Builds a list view inside cfg.base_panel (title, tool bar, grid, footer, find box and tool
 * strip) around one dataset in slot 1 of DSA, and keeps it in step with the current row. The owner
 * fills cfg first and then calls makeView, which creates the widgets that most other calls work
 * on. Action buttons and double clicks become numbers that leave through raise to OnActionEvent,
 * so the owner does the actual work. A change of row runs rowMoved at once and, when the scroll
 * timer is in use, delayedRowAction after a pause. SaveIni stores the order, stretch state and
 * column layout that makeView reads back.
 */
#include "lists/uKVXC_dataView.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_LDICT.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "lists/DataNavigator.h"
#include "lists/uKVXC_dataView_parts.h"
#include "lists/uKVXC_dataobject.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor kTitleColor = 0xEFEFEF;
constexpr TColor kToolBarColor = 0xE8EAEE;
constexpr TColor kBannerColor = 0x00FFFF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kToolStripColor = 0xD5E9EC;
constexpr TColor kMarkerPanelColor = 0x00FFFF;
constexpr TColor kStripeColor = 0xF4FFFF;

QString phrase(int nr)
{
    return KVX->LANG->fraza(nr);
}

} // namespace

// Null while the core or its configuration is absent; callers then use defaults or skip saving.
IniFile* dataview::settings()
{
    return KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
}

TKVXC_DataView::TKVXC_DataView(QObject* parent)
    : QObject(parent), DSA(std::make_unique<TKVXC_DSA>()), xtimer(new QTimer(this))
{
    DSA->DB = KVX->DB->BaseDataBase.get();
    // Defaults only: they are set in the constructor so that the owner can replace them in cfg
    // before makeView uses them.
    cfg.button_print_caption = phrase(100);
    cfg.no_record_txt = phrase(156);
    // Starting a running QTimer begins its interval again, so with a single shot several quick
    // starts lead to one filterTimer call, 250 ms after the last of them.
    xtimer->setInterval(250);
    xtimer->setSingleShot(true);
    connect(xtimer, &QTimer::timeout, this, &TKVXC_DataView::filterTimer);
}

TKVXC_DataView::~TKVXC_DataView()
{
    // Stopped first, so that no delayed row action reaches a view that is being taken apart.
    DSA->ScrollTimerStop();
    // The grid may outlive the datasets it shows.
    if (m_grid) m_grid->setDataSet(nullptr);
}

void TKVXC_DataView::raise(int nr)
{
    // Without a handler the number is simply dropped.
    if (OnActionEvent) OnActionEvent(nr);
}

// Edit and clone work on the current record, so they are dropped when none is visible. Other
// numbers pass straight on to the owner.
void TKVXC_DataView::raiseTagged(int nr)
{
    if ((nr == dvaEdit || nr == dvaClone) && DSA->NoVisibleRecord(1)) return;
    raise(nr);
}

// Makes a button whose click reports its tag to the owner through raiseTagged. The tag is read at
// the click, not captured when the button is made.
TXiButton* TKVXC_DataView::actionButton(QWidget* parent, TColorScheme scheme, int width, int image, int tag,
                                        int margin, int align, const QString& caption, const char* name)
{
    TXiButton* b =
        KVX->VCL->CreateXIButton(parent, scheme, width, image, tag, margin, TAlign(align), caption);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps the keyboard focus in the grid when the button is clicked; the selected row is drawn
    // in another colour without focus.
    b->setFocusPolicy(Qt::NoFocus);
    // In a dialog, an auto-default button could be pressed by the Enter key meant for something
    // else.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, b] { raiseTagged(GetTag(b)); });
    return b;
}

// The order of steps matters: panels first, then the grid inside them, then the dataset that feeds
// the grid, then the navigator, columns and sort order that need both.
void TKVXC_DataView::makeView()
{
    switch (cfg.select_color_mode) {
    case 0:
        select_bar_color = 0xF2E4D7;
        select_bar_color_focus = 0xFF9933;
        break;
    case 1:
        select_bar_color = 0xA6FFA6;
        select_bar_color_focus = 0x007D00;
        break;
    // Any other mode leaves both colours as they are, so values set beforehand stay in force.
    default:
        break;
    }
    if (auto* frame = qobject_cast<QFrame*>(cfg.base_panel)) frame->setFrameStyle(QFrame::NoFrame);

    // The title, tool bar and banner are all aligned to the top, and are created in the order in
    // which they stand from top to bottom.
    buildTitle();
    buildToolBar();
    buildOneRecordBanner();
    buildGridArea();
    buildFooter();
    buildFindBox();
    buildToolStrip();
    // Bottom panels stack upwards in the order they are aligned: the tool strip
    // lowest, the footer on it, the find box above the footer.
    SetAlign(fpanel_grid_tool, alBottom);
    // There is a footer panel only with cfg.footer_use.
    if (fpanel_bottom) SetAlign(fpanel_bottom, alBottom);
    SetAlign(fpanel_findBox, alBottom);
    // Aligned after the panels at the edges, the grid area takes the space they leave.
    SetAlign(fpanel_grid_base, alClient);

    buildGrid();
    // Must follow buildGrid and buildToolStrip: turning the stretch on touches both the grid and
    // the autosize button.
    readLayout();

    // The callback runs rowMoved whenever the dataset reports a new current row.
    DSA->CreateDS(
        1, [this](fb::DataSet&) { rowMoved(); }, dbgrid, cfg.DataO->Q_table);
    // Optional second reaction to a row change, held back by cfg.timer_time so that work too slow
    // for every row can wait until scrolling pauses.
    if (cfg.use_scroll_timer_action)
        DSA->ScrollTimerSet(
            1, [this](QObject*) { delayedRowAction(); }, cfg.timer_time);

    fNavigator1 = new DataNavigator(fpanel_grid_tool);
    fNavigator1->setObjectName(u"fNavigator1"_s);
    fNavigator1->resize(100, fNavigator1->height());
    SetAlign(fNavigator1, alRight);
    // Clear of a size grip in the window's corner; the strip's buttons need the rest.
    KVX->VCL->SetMargin(fNavigator1, 1, 1, 1, 18);
    // Possible only after CreateDS, which sets up the dataset the navigator moves through.
    fNavigator1->setDataSet(DSA->FDS);

    cfg.DataO->LoadLayout(dbgrid, cfg.ini_section);
    cfg.DataO->makeGrid(dbgrid);
    // A stored order wins; DefaultSortField serves when the entry or the settings as a whole are
    // absent.
    if (IniFile* ini = dataview::settings())
        dbgrid->setOrderFields(ini->readString(cfg.ini_section, u"order"_s, cfg.DataO->DefaultSortField));
    else
        dbgrid->setOrderFields(cfg.DataO->DefaultSortField);

    takeOverFindLists();
    placeGridMenuButton();
}

void TKVXC_DataView::buildTitle()
{
    // An empty title makes no panel at all, so the tool bar moves up to the top.
    if (cfg.aTitle.isEmpty()) return;
    fpanel_title = KVX->VCL->CreatePanel(cfg.base_panel, alTop, kTitleColor, QString());
    fpanel_title->setObjectName(u"fpanel_title"_s);
    fpanel_title->setFixedHeight(18);
    auto* l = new QLabel(u" "_s + cfg.aTitle, fpanel_title);
    l->setObjectName(u"fpanel_title_label"_s);
    SetAlign(l, alClient);
    TCSS css;
    // The default colour goes in before cfg.aTitleCSS is applied, so the owner's style can
    // override it and a style without a background keeps it.
    css.bgcolor = kTitleColor;
    KVX->VCL->CSSSet(css, cfg.aTitleCSS);
    KVX->VCL->CSS(fpanel_title, css);
    // The style was applied to the panel, so the label takes over the resulting font explicitly.
    l->setFont(fpanel_title->font());
}

// With no_lool_bar none of these buttons is made. Code that uses one of them has to test the
// pointer first, as login_change and gridDoubleClick do.
void TKVXC_DataView::buildToolBar()
{
    if (cfg.no_lool_bar) return;
    fpanel_top = KVX->VCL->CreatePanel(cfg.base_panel, alTop, kToolBarColor, QString());
    fpanel_top->setObjectName(u"fpanel_top"_s);
    fpanel_top->setFixedHeight(28);
    fpanel_top->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without tool buttons the bar itself remains and can still carry the print and popup buttons;
    // a double click then selects instead of editing.
    if (!cfg.no_tool_button) {
        fbutton_action_add = actionButton(fpanel_top, csNeoDesert, 80, 11, dvaAdd, 3, alLeft, phrase(150),
                                          "fbutton_action_add");
        fbutton_action_edit = actionButton(fpanel_top, csNeoDesert, 80, 12, dvaEdit, 15, alLeft, phrase(151),
                                           "fbutton_action_edit");
        if (cfg.show_button_clone)
            fbutton_action_clone = actionButton(fpanel_top, csNeoSky, 80, 28, dvaClone, 15, alLeft,
                                                phrase(152), "fbutton_action_clone");
        fbutton_action_delete = actionButton(fpanel_top, csNeoRose, 80, 0, dvaDelete, 5, alLeft, phrase(153),
                                             "fbutton_action_delete");
    }
    if (cfg.show_button_print)
        fbutton_action_print = actionButton(fpanel_top, csNeoSun, cfg.button_print_width, 44, dvaPrint, 0,
                                            alRight, cfg.button_print_caption, "fbutton_action_print");
    if (cfg.show_button_popup)
        popup_button =
            actionButton(fpanel_top, csNeoSky, 32, 55, dvaMore, 5, alLeft, QString(), "popup_button");
}

// Built hidden, to be shown while the list is restricted to one record; its button calls
// HidePanel1R.
void TKVXC_DataView::buildOneRecordBanner()
{
    fpanel_1r = KVX->VCL->CreatePanel(cfg.base_panel, alTop, kBannerColor, QString());
    fpanel_1r->setObjectName(u"fpanel_1r"_s);
    fpanel_1r->setFixedHeight(22);
    fpanel_1r->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* l = new QLabel(u" Tryb wyboru jednego rekordu"_s, fpanel_1r);
    l->setObjectName(u"fpanel_1r_label"_s);
    fbutton_1r = KVX->VCL->CreateXIButton(fpanel_1r, csNeoRose, 80, -1, 0, 10, alRight, u"Zamknij"_s);
    fbutton_1r->setObjectName(u"fbutton_1r"_s);
    fbutton_1r->setAutoDefault(false);
    connect(fbutton_1r, &QPushButton::clicked, this, &TKVXC_DataView::HidePanel1R);
    // Aligned after the button, so that the label fills only the width the button leaves.
    SetAlign(l, alClient);
    fpanel_1r->hide();
}

void TKVXC_DataView::buildGridArea()
{
    fpanel_grid_base = new Panel(cfg.base_panel);
    fpanel_grid_base->setObjectName(u"fpanel_grid_base"_s);
    fpanel_grid_base->setFrameStyle(QFrame::NoFrame);
    dataview::fill(fpanel_grid_base, kSilver);
    // The side grid is made before fpanel_grid_base2, which then fills what remains of the area.
    if (cfg.useVGrid) buildSideGrid();
    fpanel_grid_base2 = new Panel(fpanel_grid_base);
    fpanel_grid_base2->setObjectName(u"fpanel_grid_base2"_s);
    fpanel_grid_base2->setFrameStyle(QFrame::NoFrame);
    dataview::fill(fpanel_grid_base2, kSilver);
    SetAlign(fpanel_grid_base2, alClient);
}

// The text is a placeholder until a real one is set. Without cfg.footer_use the panel and the
// label are not created.
void TKVXC_DataView::buildFooter()
{
    if (!cfg.footer_use) return;
    fpanel_bottom = new Panel(cfg.base_panel);
    fpanel_bottom->setObjectName(u"fpanel_bottom"_s);
    fpanel_bottom->setFixedHeight(22);
    fpanel_bottom->setFrameStyle(QFrame::Box | QFrame::Plain);
    dataview::fill(fpanel_bottom, cfg.footer_color);
    foolerLabel = new HtmlLabel(u"no data"_s, fpanel_bottom);
    foolerLabel->setObjectName(u"foolerLabel"_s);
    SetAlign(foolerLabel, alClient);
}

// Items aligned left stand in the order they are made: marker panel, row count, autosize,
// collapse, refresh, find.
void TKVXC_DataView::buildToolStrip()
{
    fpanel_grid_tool = new Panel(cfg.base_panel);
    fpanel_grid_tool->setObjectName(u"fpanel_grid_tool"_s);
    fpanel_grid_tool->setFixedHeight(20);
    fpanel_grid_tool->setFrameStyle(QFrame::NoFrame);
    dataview::fill(fpanel_grid_tool, kToolStripColor);

    if (cfg.use_column_m) {
        fpanel_m = new Panel(fpanel_grid_tool);
        fpanel_m->setObjectName(u"fpanel_m"_s);
        fpanel_m->setFrameStyle(QFrame::Box | QFrame::Plain);
        dataview::fill(fpanel_m, kMarkerPanelColor);
        // Set on the panel before the check boxes exist: they inherit it, so the size hints below
        // are measured in the font that is really shown.
        QFont small = fpanel_m->font();
        small.setPointSize(7);
        fpanel_m->setFont(small);
        SetAlign(fpanel_m, alLeft);
        fcheckbox_m = new QCheckBox(u"MARK"_s, fpanel_m);
        fcheckbox_m->setObjectName(u"fcheckbox_m"_s);
        // Each as wide as its caption in the small font needs, at least as designed.
        fcheckbox_m->setGeometry(3, 1, std::max(50, fcheckbox_m->sizeHint().width()), 18);
        fcheckbox_m_not = new QCheckBox(u"not"_s, fpanel_m);
        fcheckbox_m_not->setObjectName(u"fcheckbox_m_not"_s);
        // QRect's right() is the last pixel inside. With the first box at 3 and 50 wide it is 52,
        // so this box starts at 54, one pixel clear of it.
        fcheckbox_m_not->setGeometry(fcheckbox_m->geometry().right() + 2, 1,
                                     std::max(40, fcheckbox_m_not->sizeHint().width()), 18);
        // The clicked signal comes only from the user; setting the box from code raises no
        // refresh.
        connect(fcheckbox_m, &QCheckBox::clicked, this, [this] { raise(dvaRefresh); });
        // This box merely reverses the marker condition, so while the marker filter is off there
        // is nothing to refresh.
        connect(fcheckbox_m_not, &QCheckBox::clicked, this, [this] {
            if (fcheckbox_m->isChecked()) raise(dvaRefresh);
        });
        fbutton_mreset = actionButton(fpanel_m, csNeoRose, 22, -1, dvaMarkerReset, 0, alRight, QString(),
                                      "fbutton_mreset");
        // As designed 118 pixels, wider where the captions need it beside the reset button.
        const int frame = fpanel_m->frameWidth();
        // With the boxes at their least widths the second ends at 93; adding 3, a reset button of
        // 22 and a frame of 1 gives 119, which wins over 118.
        fpanel_m->resize(
            std::max(118, fcheckbox_m_not->geometry().right() + 3 + fbutton_mreset->width() + frame), 20);
    }

    // The count label in its one-pixel border.
    auto* countFrame = new Panel(fpanel_grid_tool);
    countFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Created with its longest expected note only so that the size hint can be measured; the text
    // is replaced a few lines below.
    HTMLabel_count = new HtmlLabel(TKVXC_DSA::RowsComingText(), countFrame);
    // Wide enough for the note shown while the rows of a long list come in.
    countFrame->resize(std::max(80, HTMLabel_count->sizeHint().width() + 6), 20);
    SetAlign(countFrame, alLeft);
    HTMLabel_count->setMiniHtml(u"no data.."_s);
    HTMLabel_count->setObjectName(u"HTMLabel_count"_s);
    HTMLabel_count->setAutoFillBackground(true);
    SetAlign(HTMLabel_count, alClient);

    // Made without actionButton because its click stays inside the view and is not reported to the
    // owner.
    fbutton_autosize =
        KVX->VCL->CreateXIButton(fpanel_grid_tool, csNeoSilver, 30, 43, 0, 10, alLeft, QString());
    fbutton_autosize->setObjectName(u"fbutton_autosize"_s);
    fbutton_autosize->setToolTip(u"AutoSize"_s);
    fbutton_autosize->setAutoDefault(false);
    connect(fbutton_autosize, &QPushButton::clicked, this, [this] { setAutosize(!autosize_state); });

    if (cfg.show_button_collaps) {
        fbutton_collaps =
            KVX->VCL->CreateXIButton(fpanel_grid_tool, csNeoSilver, 30, 42, 0, 10, alLeft, QString());
        fbutton_collaps->setObjectName(u"fbutton_collaps"_s);
        fbutton_collaps->setToolTip(u"Collapse"_s);
        fbutton_collaps->setAutoDefault(false);
        // dbgrid does not exist yet at this point. The member is read at the click, by which time
        // buildGrid has set it.
        connect(fbutton_collaps, &QPushButton::clicked, this, [this] { dbgrid->ColumnCUNCollaps(); });
    }

    fbutton_action_refresh = actionButton(fpanel_grid_tool, csNeoDesert, 80, 14, dvaRefresh, 20, alLeft,
                                          phrase(154), "fbutton_action_refresh");

    fbutton_findbox = KVX->VCL->CreateXIButton(fpanel_grid_tool, csNeoSky, 160, 6, 0, 0, alLeft, phrase(155));
    fbutton_findbox->setObjectName(u"fbutton_findbox"_s);
    fbutton_findbox->setAutoDefault(false);
    connect(fbutton_findbox, &QPushButton::clicked, this, &TKVXC_DataView::toggleFindBox);
}

void TKVXC_DataView::buildGrid()
{
    dbgrid = new TKXDBGrid(fpanel_grid_base2);
    // A second pointer to the same grid, tested in the destructor, where the grid may or may not
    // still be there.
    m_grid = dbgrid;
    dbgrid->setObjectName(u"dbgrid"_s);
    SetAlign(dbgrid, alClient);
    dbgrid->setFrameStyle(QFrame::NoFrame);
    dbgrid->SetStyl(1, false);
    // The style is changed in a copy, so only the row line count differs and the rest of SetStyl's
    // settings stay.
    TKXDBGrid::TXDBGridStyle style = dbgrid->gridStyle();
    style.DataRowLines = cfg.lines_count;
    dbgrid->setGridStyle(style);
    dbgrid->ColumnResizeEnable();
    dbgrid->horizontalHeader()->setSectionsMovable(false);
    // Without tracking, mouse moves arrive only while a button is held down; eventFilter uses them
    // to keep the row menu button in place.
    dbgrid->setMouseTracking(true);
    dbgrid->viewport()->installEventFilter(this);

    connect(dbgrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { gridCellClick(index.column()); });
    // Records the column again before acting, so that the double click relies on its own cell and
    // not on an earlier click.
    connect(dbgrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        gridCellClick(index.column());
        gridDoubleClick();
    });
    // A new order is applied only once the dataset has a query; makeView sets an order while the
    // view is still being built.
    connect(dbgrid, &TKXDBGrid::orderChanged, this, [this] {
        if (DSA->FDS && !DSA->FDS->selectSql().isEmpty()) LSort();
    });
    connect(dbgrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TKVXC_DataView::placeGridMenuButton);
    // Later steps win. Odd rows get the stripe only if their brush is still the base colour, then
    // the colour formulas may replace it, and a selected row finally overrides both with the bar
    // colours.
    dbgrid->setOnDrawColumnCell([this](TKXDBGrid& grid, TXDrawCell& cell) {
        if (!cell.Selected && cell.Row % 2 == 1 && cell.BrushColor == grid.palette().color(QPalette::Base))
            cell.BrushColor = ToQColor(kStripeColor);
        ApplyColorFormulas(cell);
        if (!cell.Selected) return;
        cell.FontColor = ToQColor(cell.Focused ? clWhite : clBlack);
        cell.BrushColor = ToQColor(cell.Focused ? select_bar_color_focus : select_bar_color);
    });

    if (cfg.DataO->use_grid_menu) {
        // A child of the grid itself, placed over the rows by placeGridMenuButton. It starts
        // disabled and is enabled there once a row is visible.
        fbutton_gridmenu =
            KVX->VCL->CreateXIButton(dbgrid, csNeoSky, 24, 55, dvaRowMenu, 0, alNone, QString());
        fbutton_gridmenu->setObjectName(u"fbutton_gridmenu"_s);
        fbutton_gridmenu->setAutoDefault(false);
        fbutton_gridmenu->setFocusPolicy(Qt::NoFocus);
        fbutton_gridmenu->setEnabled(false);
        connect(fbutton_gridmenu, &QPushButton::clicked, this, [this] { raise(dvaRowMenu); });
    }
}

// Only a stored "on" needs action: the button is created in the colour for "off", which also
// applies when there are no settings.
void TKVXC_DataView::readLayout()
{
    const IniFile* ini = dataview::settings();
    const bool stretch = ini && ini->readBool(cfg.ini_section, u"autosize_b"_s, false);
    if (stretch) setAutosize(true);
}

// Keeps the flag, the grid and the button colour in agreement; SaveIni stores the flag, so
// changing just one of the three would leave them at odds.
void TKVXC_DataView::setAutosize(bool on)
{
    autosize_state = on;
    dbgrid->setStretch(on);
    fbutton_autosize->setColorScheme(on ? csNeoSun : csNeoSilver);
}

// Only watches: the event always goes on to the base class, so the grid still handles it.
bool TKVXC_DataView::eventFilter(QObject* watched, QEvent* event)
{
    if (dbgrid && watched == dbgrid->viewport() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Resize))
        placeGridMenuButton();
    return QObject::eventFilter(watched, event);
}

void TKVXC_DataView::gridCellClick(int column)
{
    // A column outside the grid, such as the -1 of an invalid index, gives an empty name, and
    // gridDoubleClick then does nothing.
    click_field =
        column >= 0 && column < dbgrid->columnCount() ? dbgrid->column(column).FieldName : QString();
}

// Decides by the column stored in click_field: the marker column toggles the mark, any other
// column selects or edits the record.
void TKVXC_DataView::gridDoubleClick()
{
    if (click_field.isEmpty()) return;
    if (cfg.use_column_m && click_field.compare(u"M"_s, Qt::CaseInsensitive) == 0) {
        // Unless only marked rows are listed, the toggled row stays where it was.
        const bool hold = !MisCheck();
        // Read before the event is raised, because the owner's handler may reload the rows and
        // lose the scroll position.
        const int scroll = dbgrid->verticalScrollBar()->value();
        raise(dvaMarkerToggle);
        if (hold) dbgrid->verticalScrollBar()->setValue(scroll);
        dbgrid->setFocus();
        return;
    }
    // Selecting and editing both need a record; this stops a double click on an empty list.
    if (DSA->NoVisibleRecord(1)) return;
    // Selection comes first. Editing needs the edit button to exist and be enabled, so the rights
    // set through login_change govern the double click as well.
    if (cfg.no_tool_button)
        raise(dvaSelect);
    else if (cfg.mode_select)
        raise(dvaSelect);
    else if (fbutton_action_edit && fbutton_action_edit->isEnabled())
        raise(dvaEdit);
}

void TKVXC_DataView::rowMoved()
{
    // Flags set for the previous row must not count for the new one.
    tabs_flag.fill(false);
    // The underlined count shows that the delayed action for this row is still to come;
    // delayedRowAction takes the underline away.
    if (cfg.use_scroll_timer_action && HTMLabel_count) {
        QFont f = HTMLabel_count->font();
        f.setUnderline(true);
        HTMLabel_count->setFont(f);
    }
    // The owner's handler runs before the memos are filled, so anything it changes in the current
    // row is already there when MemoRefresh reads the fields.
    if (OnDSAfterScroll && DSA->FDS) OnDSAfterScroll(*DSA->FDS);
    MemoRefresh();
    placeGridMenuButton();
}

void TKVXC_DataView::delayedRowAction()
{
    if (cfg.use_scroll_timer_action && HTMLabel_count) {
        QFont f = HTMLabel_count->font();
        f.setUnderline(false);
        HTMLabel_count->setFont(f);
    }
    // Called after the underline is removed, so the label is already back to normal while the
    // owner's handler works.
    if (OnDSAAfterScrollTimer) OnDSAAfterScrollTimer();
}

// Moves the row menu button over the current row; called on row changes, scrolling, mouse moves
// and resizing, as each can shift that row on screen.
void TKVXC_DataView::placeGridMenuButton()
{
    if (!fbutton_gridmenu) return;
    const int rh = dbgrid->verticalHeader()->defaultSectionSize();
    const int position = dbgrid->Position();
    const int title = dbgrid->viewport()->y();
    // Position counts visible rows from 1, and title is the height of the header. With rows of 20
    // and a header of 24, row 3 covers 64 to 83; the button starts at 60 + 24 - 20 - 2 = 62 and is
    // 24 high, two pixels over at each end.
    fbutton_gridmenu->setGeometry(-1, position * rh + title - rh - 2, fbutton_gridmenu->width(), rh + 4);
    // Position 0 means the current row is not on screen, so the button has no row to belong to.
    fbutton_gridmenu->setEnabled(position > 0 && !DSA->NoVisibleRecord(1));
    fbutton_gridmenu->raise();
}

// Also stops the scroll timer, so a delayed action still waiting is not run. Nothing is stored
// without settings or before the grid is built.
void TKVXC_DataView::SaveIni()
{
    DSA->ScrollTimerStop();
    IniFile* ini = dataview::settings();
    if (!ini || !dbgrid) return;
    const QString& s = cfg.ini_section;
    ini->writeString(s, u"order"_s, dbgrid->OrderFields());
    ini->writeBool(s, u"autosize_b"_s, autosize_state);
    if (cfg.useVGrid && vgrid) {
        ini->writeInteger(s, u"sgvgspl"_s, vgrid->width());
        // isHidden tells whether the side grid itself was hidden; isVisible would also be false
        // when just the surrounding window is closed.
        ini->writeBool(s, u"sgvgvis"_s, !vgrid->isHidden());
    }
    if (ffb_find_combobox) ini->writeInteger(s, u"findcb"_s, ffb_find_combobox->currentIndex());
    if (ffb_find_edit) ini->writeString(s, u"findtxt"_s, ffb_find_edit->text());
    cfg.DataO->SaveLayout(dbgrid, s);
}

void TKVXC_DataView::LabelCount()
{
    DSA->LabelCount(1, HTMLabel_count);
}

void TKVXC_DataView::LSort()
{
    // Runs when the user changes the order in the grid, through the orderChanged connection.
    DSA->LocalSort(1, dbgrid);
}

// An id of 0 means there is nothing to look for and counts as found. Otherwise a failed search
// warns the user and returns false.
bool TKVXC_DataView::LocateId(int id)
{
    if (id == 0 || DSA->LocateId(1, id)) return true;
    KVX->D->OK_Warning(cfg.no_record_txt);
    return false;
}

void TKVXC_DataView::login_change(bool badd, bool bedit, bool bdelete, bool bprint)
{
    if (cfg.no_lool_bar) return;
    // Without a logged-in user every right is withdrawn, whatever the caller passed.
    if (!KVX->USR->CU.zalogowany) badd = bedit = bdelete = bprint = false;
    // Clone goes with the edit right, and the mt_ buttons follow the same rights as their
    // counterparts on the tool bar.
    const std::pair<QWidget*, bool> rights[] = {
        {fbutton_action_add, badd},       {fbutton_action_edit, bedit},   {fbutton_action_clone, bedit},
        {fbutton_action_delete, bdelete}, {fbutton_action_print, bprint}, {mt_button_edit, bedit},
        {mt_button_print, bprint},
    };
    // Buttons that were not made are null and skipped.
    for (const auto& [button, on] : rights)
        if (button) button->setEnabled(on);
}

// One right for adding, editing, cloning and deleting, with printing kept apart.
void TKVXC_DataView::login_changeEx(bool bx, bool bpront)
{
    login_change(bx, bx, bx, bpront);
}

// A fragment for the owner's query: for the alias K it gives "And K.M <>0", with the "not" box
// ticked "And K.M =0", and nothing while the marker filter is off.
QString TKVXC_DataView::MAsStr(const QString& al) const
{
    if (!cfg.use_column_m || !MisCheck()) return QString();
    // fcheckbox_m_not needs no test of its own: it is made together with fcheckbox_m, which
    // MisCheck has found to exist.
    return u"And "_s + al + (fcheckbox_m_not->isChecked() ? u".M =0"_s : u".M <>0"_s);
}

// Also false when the view has no marker column, since the box is then never made.
bool TKVXC_DataView::MisCheck() const
{
    return fcheckbox_m && fcheckbox_m->isChecked();
}

// Must list the memos in the same order as memoFields lists their fields: MemoRefresh pairs the
// two arrays by index.
std::array<QPlainTextEdit*, 4> TKVXC_DataView::memos() const
{
    return {cfg.memo1, cfg.memo2, cfg.memo3, cfg.memo4};
}

std::array<QString, 4> TKVXC_DataView::memoFields() const
{
    return {cfg.memo1_field, cfg.memo2_field, cfg.memo3_field, cfg.memo4_field};
}

// Both slots are references into cfg, so a later call for the same pair replaces the earlier memo.
// Binding fills in no text; that comes with the next MemoRefresh, normally on a change of row.
void TKVXC_DataView::bindMemo(QPlainTextEdit*& slot, QString& slotField, QPlainTextEdit* memo,
                              const QString& field)
{
    slot = memo;
    slotField = field;
    KVX->VCL->ADVMemoSetOnlyStyle(memo);
}

// The four binders differ only in the cfg pair they pass on.
void TKVXC_DataView::Memo1Bind(QPlainTextEdit* memo, const QString& field)
{
    bindMemo(cfg.memo1, cfg.memo1_field, memo, field);
}

void TKVXC_DataView::Memo2Bind(QPlainTextEdit* memo, const QString& field)
{
    bindMemo(cfg.memo2, cfg.memo2_field, memo, field);
}

void TKVXC_DataView::Memo3Bind(QPlainTextEdit* memo, const QString& field)
{
    bindMemo(cfg.memo3, cfg.memo3_field, memo, field);
}

void TKVXC_DataView::Memo4Bind(QPlainTextEdit* memo, const QString& field)
{
    bindMemo(cfg.memo4, cfg.memo4_field, memo, field);
}

// Fills each bound memo from its field in the current row of slot 1. The whole text is replaced on
// every row change, so anything typed into a memo and not stored is lost.
void TKVXC_DataView::MemoRefresh()
{
    const auto m = memos();
    const auto f = memoFields();
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i]) m[i]->setPlainText(DSA->FBN(1, f[i]));
}
