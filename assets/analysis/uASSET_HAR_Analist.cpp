/*
 * Lists the objects that pass the filters, one grid row each, with counts and dates of their
 * planned orders by status, and sums them up in the left panel. A filter change or the first
 * showing runs Analysis, which rebuilds everything: readObjects selects the objects into data set
 * 1, fillRow runs a totals query for each in data set 2 and adds to the counters, and showSummary
 * prints these. The check box reads nothing and only changes row heights.
 */
#include "uASSET_HAR_Analist.h"

#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PlainPanels.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "register/AssetFilterChoosers.h"
#include "windows/uKVXC_SForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVariantList>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 427;
constexpr int kLeftWidth = 290;
constexpr int kTypeButtonWidth = 55;
// The dictionaries the filters choose from.
constexpr int kObjectIndexes = 8;
constexpr int kDepartments = 5;
constexpr int kProductionLines = 7;
// One width per column; an entry left out would be 0. The columns 6 pixels wide are gaps between
// the groups.
constexpr int kWidths[TASSET_HAR_Analist::ColCount] = {4,  200, 100, 6,  36, 78, 78, 6,
                                                       56, 6,   36,  78, 78, 6,  64};

// Ends in a condition that is always there, so each filter line can begin with "and".
const QString kObjects = u"select M.id,   M.nazwa, M.symbol from maszyny M\nwhere  M.id<>0\n"_s;
const QString kByType = u"and id_t= :id_t\n"_s;
const QString kByIndex = u"and M.id in ( select  idm from maszyny_i L where L.ids =:indeks1 )\n"_s;
const QString kByDepartment = u"and M.id_w= :id_w\n"_s;
const QString kByLine = u"and M.id_lp= :idlp\n"_s;
const QString kByName = u"order by upper(m.nazwa) "_s;

// The planned orders of one object (not of a tool or instrument), counted
// by status, with the first and last date of the planned and finished ones.
const QString kTotals = u"select 1 as id, \n"
                        u"sum(case WHEN (  e.p_status=0   ) THEN  1 else 0 end)   as z_zp,\n"
                        u"min(case WHEN (  e.p_status=0   ) THEN  e.timea  end)   as z_zp_b,\n"
                        u"max(case WHEN (  e.p_status=0   ) THEN  e.timea  end)   as z_zp_e,\n"
                        u"sum(case WHEN (  e.p_status=1   ) THEN  1 else 0 end)   as z_wt,\n"
                        u"sum(case WHEN (  e.p_status=3   ) THEN  1 else 0 end)   as z_zw,\n"
                        u"sum(case WHEN (  e.p_status=2   ) THEN  1 else 0 end)   as z_zk ,\n"
                        u"min(case WHEN (  e.p_status=2   ) THEN  e.timea  end)   as z_zk_b,\n"
                        u"max(case WHEN (  e.p_status=2   ) THEN  e.timea  end)   as z_zk_e\n"
                        u"from ev e where  e.mode =7 and e.p_podmiot=0   and e.id_m=:mid \n"_s;
// Orders planned after the moment 400 days ago, future ones included.
const QString kRecent = u"and e.timea> current_timestamp-400 "_s;

// A count of 0 gives an empty cell.
QString number(int n)
{
    return n != 0 ? QString::number(n) : QString();
}

} // namespace

TASSET_HAR_Analist::TASSET_HAR_Analist(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_HAR_Analist"_s);
    setModal(true);
    resize(1010, 680);

    Panel_titlebar = forms::PlainPanel(this, u"Panel_titlebar"_s, alTop);
    Panel_left = forms::PlainPanel(this, u"Panel_left"_s, alLeft);
    Panel_left->setFixedWidth(kLeftWidth);
    HTMLabel1 = new HtmlLabel(Panel_left);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    SetAlign(HTMLabel1, alBottom);
    KVX->VCL->SetMargin(HTMLabel1, 4, 10, 8, 4);
    PanelF = forms::PlainPanel(Panel_left, u"PanelF"_s, alClient);

    Panel_t2 = forms::PlainPanel(this, u"Panel_t2"_s, alTop);
    CheckBox1 = new QCheckBox(slangf(u"Ukryj objekty bez zleceń^L1497"_s), Panel_t2);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    auto* strip = new QHBoxLayout(Panel_t2);
    strip->setContentsMargins(8, 4, 4, 4);
    strip->addWidget(CheckBox1);
    strip->addStretch();
    connect(CheckBox1, &QCheckBox::toggled, this, &TASSET_HAR_Analist::hideRowsWithoutPlanned);

    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    SetAlign(sg1, alClient);
    sg1->SetColCount(ColCount);
    sg1->SetFixedRows(HeaderRows);
    sg1->SetFixedCols(1);
    sg1->SetRowCount(HeaderRows);
    for (int c = 0; c < ColCount; ++c)
        sg1->SetColWidth(c, kWidths[c]);
    sg1->SetDefaultRowHeight(22);
    sg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg1->SetClipboardShortcuts(true);

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, slang(kTitlePhrase), ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();

    dsa.setParent(this);
    dsa.DB = KVX->DB->BaseDataBase.get();
    // Two data sets, because fillRow queries the second while Analysis is still stepping through
    // the first.
    dsa.CreateDS(1, {}, nullptr, QString());
    dsa.CreateDS(2, {}, nullptr, QString());

    fc = new TKVXC_Filtry(PanelF);
    fc->ini_section = ini_key;
    fc->AddMultiFiltr(ItemType, u"Typ^L209"_s, kTypeButtonWidth);
    fc->AddMultiFiltrDict(ItemIndex, kObjectIndexes, u"Index^L307"_s, true);
    fc->AddMultiFiltrDict(ItemDepartment, kDepartments, u"Wydział^L267"_s, true);
    fc->AddMultiFiltrDict(ItemLine, kProductionLines, u"Linia^L309"_s, true);
    fc->AddCheckBox(ItemRecent, u"zakończone w ciągu ostatnich 400 dni:^L1500"_s, false, false);
    // The type filter needs a chooser here, as it was added without a dictionary number, unlike
    // the three Dict filters.
    fc->OnActionEvent = [this](int nr, bool xev) {
        if (!xev && nr == ItemType) asset_lists::ChooseObjectType(*fc->ob[ItemType].mf);
    };
    // Set once the grid, the data sets and the filters exist, as Analysis uses them all.
    fc->OnChange = [this](QObject*) { Analysis(); };
    fc->Fire();
}

TASSET_HAR_Analist::~TASSET_HAR_Analist() = default;

void TASSET_HAR_Analist::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(m_activated, true)) return;
    title_bar->AfterActive();
    // Lets the window paint first: Analysis runs one query per object and can take a while.
    QCoreApplication::processEvents();
    Analysis();
}

void TASSET_HAR_Analist::done(int r)
{
    // Accepting, rejecting and closing a QDialog all come through done, so the filters are saved
    // here.
    fc->Save();
    title_bar->BeforeClose();
    QDialog::done(r);
}

void TASSET_HAR_Analist::Analysis()
{
    // fillRow adds to these counters, so each run starts from 0.
    cobiekt = cobiektbz = cobiektbzz = 0;
    czzp = czwk = czwt = czz = 0;
    // The new rows come at full height, so the tick has to go; if it was set, the toggled signal
    // first gives the old rows their height back.
    CheckBox1->setChecked(false);

    sg1->BeginUpdate();
    sg1->ClearAll();
    sg1->SetRowCount(HeaderRows);
    makeHeader();
    if (readObjects()) {
        // The grid grows with the objects, whatever their number.
        fb::DataSet& objects = *dsa.A[1].DS;
        // Fetched to the end first, so that the row count covers every object and the grid is
        // sized in one step.
        objects.fetchAll();
        sg1->SetRowCount(HeaderRows + objects.rowCount());
        int row = HeaderRows;
        for (objects.first(); !objects.eof(); objects.next())
            if (!fillRow(row++)) break;
        // row has already moved past an object whose totals failed: if the third of ten fails,
        // three rows remain, the third with name and symbol only, and the rest are cut off.
        sg1->SetRowCount(row);
    }
    sg1->EndUpdate();
    showSummary();
}

void TASSET_HAR_Analist::makeHeader()
{
    // Row 0 names the groups over merged cells, 2 columns for the object and 3 each for planned
    // and finished; row 1 captions the single columns.
    sg1->SetCell(ColName, 0, slangf(u"Obiekt^L220"_s));
    sg1->MergeCells(ColName, 0, 2);
    sg1->SetCell(ColPlanned, 0, slangf(u"Planowane^L524"_s));
    sg1->MergeCells(ColPlanned, 0, 3);
    sg1->SetCell(ColFinished, 0, slangf(u"Wykonano^L523"_s));
    sg1->MergeCells(ColFinished, 0, 3);
    const std::pair<int, QString> captions[] = {
        {ColName, u"Obiekt^L220"_s},    {ColSymbol, u"Oznaczenie^L261"_s}, {ColPlanned, u"x"_s},
        {ColPlannedFirst, u"p^L455"_s}, {ColPlannedLast, u"o^L456"_s},     {ColInProgress, u"W toku^L581"_s},
        {ColFinished, u"x"_s},          {ColFinishedFirst, u"p^L455"_s},   {ColFinishedLast, u"o^L456"_s},
        {ColCancelled, u"o^L385"_s},
    };
    for (const auto& [col, caption] : captions)
        sg1->SetCell(col, 1, slangf(caption));
}

bool TASSET_HAR_Analist::readObjects()
{
    QString sql = kObjects;
    QVariantList values;
    const auto filter = [&](int item, const QString& line) {
        if (const int id = fc->FilterId(item)) {
            sql += line;
            values << id;
        }
    };
    filter(ItemType, kByType);
    filter(ItemIndex, kByIndex);
    filter(ItemDepartment, kByDepartment);
    filter(ItemLine, kByLine);
    return myFib->SelectSQL(*dsa.A[1].DS, sql + kByName, values);
}

bool TASSET_HAR_Analist::fillRow(int row)
{
    sg1->SetCell(ColName, row, dsa.FBN(1, u"nazwa"_s));
    sg1->SetCell(ColSymbol, row, dsa.FBN(1, u"symbol"_s));
    // The limit narrows the whole query, so it cuts the planned, running and cancelled counts as
    // well as the finished ones.
    const QString sql = fc->Ticked(ItemRecent) ? kTotals + kRecent : kTotals;
    fb::DataSet& totals = *dsa.A[2].DS;
    if (!myFib->SelectSQL(totals, sql, {dsa.FBNI(1, u"id"_s)})) return false;
    // Sums without a group by give one row even for an object without orders, so an empty result
    // needs no test.
    totals.first();
    const int planned = dsa.FBNI(2, u"z_zp"_s);
    const int inProgress = dsa.FBNI(2, u"z_wt"_s);
    const int finished = dsa.FBNI(2, u"z_zk"_s);
    const int cancelled = dsa.FBNI(2, u"z_zw"_s);

    ++cobiekt;
    // The second count includes the first: 2 planned and none finished raise cobiektbzz alone,
    // none of either raises both. Orders in progress play no part.
    if (planned == 0 && finished == 0) ++cobiektbz;
    if (finished == 0) ++cobiektbzz;
    czzp += planned;
    czwk += finished;
    czwt += inProgress;
    czz += cancelled;

    const TDateTime now = TDateTime::now();
    // Only the planned dates ask for the colour, which marks one that is already past; finished
    // dates keep the normal one.
    const auto date = [&](int col, const QString& field, bool pastInRed) {
        sg1->SetCell(col, row, dsa.FBNDate(2, field));
        if (pastInRed && dsa.FBNDateD(2, field) < now) sg1->SetCellColor(col, row, PastPlanned);
    };
    if (planned > 0) {
        sg1->SetCell(ColPlanned, row, number(planned));
        date(ColPlannedFirst, u"z_zp_b"_s, true);
        // With a single order the first and last dates are the same, so the second cell stays
        // empty.
        if (planned > 1) date(ColPlannedLast, u"z_zp_e"_s, true);
    }
    sg1->SetCell(ColInProgress, row, number(inProgress));
    if (finished > 0) {
        sg1->SetCell(ColFinished, row, number(finished));
        date(ColFinishedFirst, u"z_zk_b"_s, false);
        if (finished > 1) date(ColFinishedLast, u"z_zk_e"_s, false);
    }
    sg1->SetCell(ColCancelled, row, number(cancelled));
    return true;
}

void TASSET_HAR_Analist::showSummary()
{
    const std::pair<int, int> lines[] = {{1501, cobiekt}, {1502, cobiektbz}, {1503, cobiektbzz}, {1504, czwk},
                                         {1505, czzp},    {1506, czwt},      {1507, czz}};
    QString text;
    for (const auto& [phrase, count] : lines)
        text += slang(phrase) + u"<ind=\"200\">"_s + QString::number(count) + u"<br>"_s;
    HTMLabel1->setMiniHtml(text);
    // Held to the height of its text, so that the filters above get the rest of the left panel.
    HTMLabel1->setFixedHeight(HTMLabel1->sizeHint().height());
}

void TASSET_HAR_Analist::hideRowsWithoutPlanned(bool hide)
{
    // Row 1 holds captions, and its filled planned cell keeps it in view. fillRow writes that cell
    // only for a count above 0, so an empty one marks a row to hide; height 0 hides it and the
    // default height brings it back.
    for (int row = 1; row < sg1->RowCount(); ++row)
        if (sg1->Cell(ColPlanned, row).isEmpty()) sg1->SetRowHeight(row, hide ? 0 : sg1->DefaultRowHeight());
}
