/*
 * Shows a month of events as cards, one column per day, with a small overview of the same cells
 * and the load's sums on the left. A tick, a filter or another period ends in refreshall, which
 * lays out both grids, picks the current cell and then loads, in that order, since the later steps
 * rely on the columns of the first. GetDataM builds the select and readCards sorts its rows into
 * day columns. The cards in tc feed painting, hints and double clicks of both grids; compute_m
 * keeps these off while a load runs. The sums live in the shared caltool.
 */
#include "uORVOS_D_CAL.h"

#include "CalendarCardNames.h"
#include "CalendarGrid.h"
#include "CalendarPanelParts.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// The colours are $BBGGRR: kWeekendHeader 0xA4A4FF has its full byte in red and is a light red.
constexpr TColor kLeftColour = 0xF0F0F0;
constexpr TColor kOverviewGround = 0xDDFFFF;
constexpr TColor kWeekendHeader = 0xA4A4FF;
constexpr TColor kToday = 0xE1FFE1;
constexpr TColor kHint = 0xB9FFB9;
constexpr TColor kOverviewFrame = 0x464646;
// The dictionary numbers that pickDictionary passes on for the department, index and line filters.
constexpr int kDepartments = 5;
constexpr int kIndexes = 8;
constexpr int kLines = 7;
constexpr int kLeftHeight = 600;

// The events alone: the names their cards show are read for the kept cards
// only (CalendarCardNames), and the cards are put in order here, since the
// server would sort whole rows.
const QString kSelectHead =
    u"select EV.id,ev.gorder ,EV.mode, EV.ex,EV.ok,EV.state,EV.name,EV.p_podmiot, EV.p_status,EV.dz,EV.mc,"
    u"EV.rok,EV.timeA,EV.timeB,EV.timeE ,EV.a_waga,  EV.a_typ, EV.kategoria, ev.ex_pw,ex_pr,  \n"
    u" ev.hdown, ev.hwork, ev.hwait, ev. hsusp, "_s +
    QLatin1String(CalendarCardNames::KeyColumns) + u" from EV \nwhere ev.rok = :rok and ev.mc =:mc"_s;

// The rows by gorder, then timea, each with nulls first as the server orders
// them; rows alike keep the order they came in.
std::vector<size_t> planOrder(const std::vector<TPlanRow>& rows, const TPlanColumns& f)
{
    // The set flags put nulls first, since false sorts before true: rows with gorder 2, null and 1
    // come out as null, 1, 2. Without them a null, read as 0, would mix with a real 0.
    struct Key {
        bool gorderSet;
        int gorder;
        bool timeSet;
        QDateTime time;
    };
    // The values are converted once per row here, not again at each comparison of the sort.
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const TPlanRow& row : rows) {
        const QVariant& g = row[size_t(f.gorder)];
        const QVariant& t = row[size_t(f.timeA)];
        keys.push_back({g.isValid(), g.toInt(), t.isValid(), t.toDateTime()});
    }
    // Positions are sorted instead of rows, so no row is copied or moved; the result lists the
    // indexes into rows in plan order.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        return std::tie(x.gorderSet, x.gorder, x.timeSet, x.time) <
               std::tie(y.gorderSet, y.gorder, y.timeSet, y.time);
    });
    return order;
}

QString twoDigits(int n)
{
    // 3 becomes 03, and 12 stays as it is.
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

TORVOS_D_CAL::TORVOS_D_CAL(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TORVOS_D_CAL"_s);
    build();
}

TORVOS_D_CAL::~TORVOS_D_CAL() = default;

// Creates the controls and wires them up without loading anything. The period control is missing
// until FormBuild, and refreshall does nothing before that.
void TORVOS_D_CAL::build()
{
    using namespace CalendarPanel;
    QWidget* left = nullptr;
    QScrollArea* leftScroll = makeLeftPanel(this, left, kLeftHeight);

    Panel_rms = new Panel(left);
    Panel_rms->setObjectName(u"Panel_rms"_s);
    Panel_rms->move(3, 8);
    MultiFiltr1 = makeFilter(left, "MultiFiltr1", u"Wydział^L267"_s, {3, 39});
    MultiFiltr3 = makeFilter(left, "MultiFiltr3", u"Index^L307"_s, {3, 65});
    MultiFiltr4 = makeFilter(left, "MultiFiltr4", u"Linia^L309"_s, {3, 91});
    MultiFiltr2 = makeFilter(left, "MultiFiltr2", u"Pracownik^L576"_s, {3, 117});
    // A box shows the picture of one kind but may stand for several: CheckBox2 lets through modes
    // 0, 1, 2, 4 and 5, and CheckBox3 modes 7 and 8, by the lines GetDataM pairs them with.
    CheckBox2 = makeKindBox(left, "CheckBox2", EventKind::Failure, {1, 150});
    CheckBox5 = makeKindBox(left, "CheckBox5", EventKind::Request, {63, 150});
    CheckBox3 = makeKindBox(left, "CheckBox3", EventKind::PlannedOrder, {126, 150});
    CheckBox4 = makeKindBox(left, "CheckBox4", EventKind::Inspection, {194, 150});
    CheckBox8 = makeKindBox(left, "CheckBox8", EventKind::ToolCheck, {3, 186});
    CheckBox9 = makeKindBox(left, "CheckBox9", EventKind::InstrumentCheck, {63, 186});
    XiButton1 = makeButton(left, "XiButton1", u"setAll"_s, {126, 188, 62, 25});
    // The second button moves along if the first had to widen for its caption. At 62 wide the
    // first ends at 187, so 194 holds; at 80 it ends at 205 and the second starts at 210.
    XiButton2 = makeButton(left, "XiButton2", u"resAll"_s,
                           {std::max(194, XiButton1->geometry().right() + 5), 188, 58, 25});
    CheckBox1 = makeOnlyOpenBox(left, {3, 224});
    Label1 = new QLabel(u"click + shift -> edycja"_s, left);
    Label1->setObjectName(u"Label1"_s);
    Label1->move(3, 252);
    Label1->adjustSize();

    sgmmini = new TCalendarGrid(left);
    sgmmini->setObjectName(u"sgmmini"_s);
    sgmmini->setGeometry(1, 274, 255, 112);
    sgmmini->setCursor(Qt::PointingHandCursor);
    sgmmini->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgmmini->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgmmini->SetShowSelection(false);
    sgmmini->setFrameShape(QFrame::NoFrame);
    auto* panel2 = new QWidget(left);
    panel2->setObjectName(u"Panel2"_s);
    panel2->setGeometry(3, 390, 248, 203);
    panel2->setStyleSheet(u"background-color: white;"_s);
    Image_suma = new QLabel(panel2);
    Image_suma->setObjectName(u"Image_suma"_s);
    Image_suma->setGeometry(0, 0, 248, 203);

    fitLeftPanel(leftScroll);

    auto* right = new QWidget(this);
    Label_error = makeErrorLine(right);
    sgm = new TCalendarGrid(right);
    sgm->setObjectName(u"sgm"_s);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->setSpacing(0);
    rightBox->addWidget(Label_error);
    rightBox->addWidget(sgm, 1);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(leftScroll);
    box->addWidget(right, 1);

    // The grids show cards only once a load has filled them.
    const auto busy = [this] { return compute_m; };
    sgm->busy = busy;
    sgmmini->busy = busy;
    sgm->SetHintColor(kHint);
    // Row 0 holds the day headings, so cards start at row 1. compute_m is tested here because the
    // grid does not ask busy before it calls paintOver.
    sgm->paintOver = [this](QPainter& p, const QRect& cell, int col, int row) {
        if (row >= 1 && !compute_m && tc.inUse(col, row)) caltool.DrawCard(tc, col, row, p, cell);
    };
    sgm->hintOf = [this](int col, int row) { return row >= 1 ? caltool.TCtoHint(tc, col, row) : QString(); };
    sgmmini->paintOver = [this](QPainter& p, const QRect& cell, int col, int row) {
        if (row < 1 || compute_m || !tc.inUse(col, row)) return;
        p.setPen(ToQColor(kOverviewFrame));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1
        // to keep the frame inside the cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    };
    connect(sgm, &TCalendarGrid::cellDoubleClicked, this, [this](int col, int row, bool shift) {
        if (row >= 1) CalendarPanel::cardDoubleClicked(sgm, tc, col, row, shift);
    });
    // A press in the overview brings that day into view in the large grid. The current row is
    // kept, but is at least 1 so that the heading never becomes current.
    connect(sgmmini, &TCalendarGrid::cellPressed, this, [this](int col, int) {
        sgm->setCurrentIndex(sgm->model()->index(std::max(1, sgm->currentIndex().row()), col));
        sgm->scrollTo(sgm->currentIndex());
    });

    QList<QCheckBox*> boxes = kindBoxes();
    boxes << CheckBox1;
    // clicked is not raised by setChecked, so ticking boxes from code starts no load by this path.
    for (QCheckBox* b : boxes)
        connect(b, &QCheckBox::clicked, this, &TORVOS_D_CAL::refreshall);
    connect(XiButton1, &QPushButton::clicked, this, [this] { setAllBoxes(true); });
    connect(XiButton2, &QPushButton::clicked, this, [this] { setAllBoxes(false); });
    connect(MultiFiltr1, &TMultiFiltr::OnB1Click, this,
            [this] { pickDictionary(MultiFiltr1, kDepartments, &TPBFiltry::dzial_id); });
    connect(MultiFiltr3, &TMultiFiltr::OnB1Click, this,
            [this] { pickDictionary(MultiFiltr3, kIndexes, &TPBFiltry::index_id); });
    connect(MultiFiltr4, &TMultiFiltr::OnB1Click, this,
            [this] { pickDictionary(MultiFiltr4, kLines, &TPBFiltry::linia_id); });
    // A cancelled picker leaves the filter as it was: the control and the
    // list go on showing the same person.
    connect(MultiFiltr2, &TMultiFiltr::OnB1Click, this, [this] {
        if (KVX->USR->ToMultiFiltr(MultiFiltr2) == 0) return;
        Filtry.pracownik_id = MultiFiltr2->idd;
        refreshall();
    });
    connect(MultiFiltr1, &TMultiFiltr::OnB2Click, this, [this] { clearFilter(&TPBFiltry::dzial_id); });
    connect(MultiFiltr3, &TMultiFiltr::OnB2Click, this, [this] { clearFilter(&TPBFiltry::index_id); });
    connect(MultiFiltr4, &TMultiFiltr::OnB2Click, this, [this] { clearFilter(&TPBFiltry::linia_id); });
    connect(MultiFiltr2, &TMultiFiltr::OnB2Click, this, [this] { clearFilter(&TPBFiltry::pracownik_id); });
}

QList<QCheckBox*> TORVOS_D_CAL::kindBoxes() const
{
    return {CheckBox2, CheckBox5, CheckBox3, CheckBox4, CheckBox8, CheckBox9};
}

// Ticks or clears all the kinds and reloads once. The only-open box is cleared both ways: it
// narrows the result and is not a kind.
void TORVOS_D_CAL::setAllBoxes(bool on)
{
    {
        // refreshall returns at once while the lock is set. The inner scope ends the lock before
        // the reload below, which would otherwise do nothing.
        TScopedFlag lock(dbgellock);
        for (QCheckBox* b : kindBoxes())
            b->setChecked(on);
        CheckBox1->setChecked(false);
    }
    refreshall();
}

// Fills the filter from a dictionary and stores the choice in the member of Filtry that id points
// to. A result of 0 leaves filter and list unchanged and loads nothing.
void TORVOS_D_CAL::pickDictionary(TMultiFiltr* f, int dict, int TPBFiltry::*id)
{
    if (KVX->DIC->ToMultiFiltr(dict, f) == 0) return;
    Filtry.*id = f->idd;
    refreshall();
}

// Zero means no filter, so addFilter leaves the line and its parameter out of the next select.
void TORVOS_D_CAL::clearFilter(int TPBFiltry::*id)
{
    Filtry.*id = 0;
    refreshall();
}

void TORVOS_D_CAL::FormBuild()
{
    // Stays set until the first load has ended, so nothing is painted from tc and the grids ignore
    // input before there are cards.
    compute_m = true;
    // The period control is made once; later calls only take over its month and year.
    if (!DMS) {
        DMS = TRMDZ::create(Panel_rms, 0, kLeftColour);
        DMS->onChange = [this] { refreshall(); };
    }
    mc = quint16(DMS->mc);
    rok = quint16(DMS->year);
}

int TORVOS_D_CAL::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"start"_s) {
        // Without a database m_q stays empty, and GetDataM then skips the reading.
        fb::Database* db = KVX->DB->BaseDataBase.get();
        if (!db) return 0;
        // The transaction comes first because the query is created on it.
        m_tr = std::make_unique<fb::Transaction>(db);
        m_q = std::make_unique<fb::Query>(db, m_tr.get());
    } else if (cmd == u"refresh"_s || cmd == u"time_refresh"_s) {
        refreshall();
    }
    return 0;
}

// Reloads the whole panel for the period, filters and boxes as they stand. Nothing happens while
// boxes are being set, while another load runs or before FormBuild has made the period control.
void TORVOS_D_CAL::refreshall()
{
    // A tick or a click that arrives while a load lets events run waits for the next one.
    if (dbgellock || m_loading || !DMS) return;
    TScopedFlag loading(m_loading);
    // Set before events run, so a repaint among them draws no cards and the grids take no input.
    compute_m = true;
    QCoreApplication::processEvents();
    // Read after the events above, so a period changed by one of them is already used by this
    // load.
    mc = quint16(DMS->mc);
    rok = quint16(DMS->year);
    SetPlan();
    Dzisiaj();
    GetDataM();
}

// Lays out both grids for the month with headings and no cards. Day d stands in column d - 1 and
// row 0 is the heading in both, so a position in tc fits either grid.
void TORVOS_D_CAL::SetPlan()
{
    // Both grids are held from here to EndUpdate, as they are cleared and refilled in many small
    // steps.
    sgmmini->BeginUpdate();
    sgm->BeginUpdate();
    sgmmini->ClearAll();
    sgmmini->SetBanding(true, kOverviewGround, kOverviewGround);
    const int days = myTime->Dni_w_miesiacu(mc, rok);
    sgm->ClearAll();
    sgm->SetFixedCols(0);
    sgm->SetFixedRows(1);
    sgm->SetColCount(days);
    // One row more than there are cards, for the heading.
    sgm->SetRowCount(CardRows + 1);
    sgm->SetDefaultRowHeight(75);
    sgm->SetRowHeight(0, 40);
    for (int c = 0; c < days; ++c)
        sgm->SetColWidth(c, 150);
    sgm->SetBanding(true, clWhite, clWhite);
    sgm->setShowGrid(false);
    sgm->SetShowSelection(false);
    sgm->SetWheelStep(1);
    sgmmini->SetColCount(days);
    sgmmini->SetRowCount(OverviewRows);
    sgmmini->SetFixedRows(1);
    sgmmini->SetDefaultRowHeight(7);
    sgmmini->SetRowHeight(0, 8);
    for (int c = 0; c < days; ++c)
        sgmmini->SetColWidth(c, 8);
    pb_rows.fill(0);
    for (int d = 1; d <= days; ++d) {
        const int weekday = myTime->DayOfWeekYMD(rok, mc, d);
        // This numbering has the weekend at 1 and 7, unlike Qt's dayOfWeek, where those are Monday
        // and Sunday.
        const bool weekend = weekday == 1 || weekday == 7;
        if (weekend) sgmmini->SetCellColor(d - 1, 0, kWeekendHeader);
        sgm->SetMarkupCell(d - 1, 0,
                           u"<b>"_s + QString::number(rok) + u"-"_s + twoDigits(mc) + u"-"_s + twoDigits(d) +
                               u"</b><br> <font color=\""_s + (weekend ? u"clRed"_s : u"clBlack"_s) +
                               u"\" size=\"12\">"_s + myTime->DzienT(quint16(weekday)) + u"</font>"_s);
    }
    sgm->EndUpdate();
    sgmmini->EndUpdate();
}

// Chooses the current cell and shades today's column. It needs the columns SetPlan made and the
// month refreshall stored.
void TORVOS_D_CAL::Dzisiaj()
{
    const QDate now = today();
    const int last = sgm->ColCount() - 1;
    if (now.year() != rok || now.month() != mc) {
        // In another month there is no today; the second day's first card becomes current.
        sgm->setCurrentIndex(sgm->model()->index(1, std::min(1, last)));
        return;
    }
    // A column past today's scrolls today into view; near the month's end the last one does.
    const int col = now.day() >= 28 ? last : std::min(now.day(), last);
    // Columns count from 0, so on the 10th column 10 is the 11th day; from the 28th on it is the
    // month's last column.
    sgm->setCurrentIndex(sgm->model()->index(1, col));
    sgm->scrollTo(sgm->currentIndex());
    // Starts below the heading, which keeps its own look.
    for (int r = 1; r < sgm->RowCount(); ++r)
        sgm->SetCellColor(now.day() - 1, r, kToday);
}

// Loads the month's cards and sums, or keeps the previous ones with an error line if reading
// fails, then redraws what depends on them.
void TORVOS_D_CAL::GetDataM()
{
    // The query is made at the first load if no start command came before. With no database it is
    // still empty here, and the panel goes on with the cards it has.
    if (!m_q) FormCommand(u"start"_s, 0, 0);
    // Clears compute_m at the end even if an exception leaves this method; otherwise the grids
    // would stay locked.
    TScopedFlag computing(compute_m);
    if (m_q) {
        TCalendarSelect s;
        s.add(kSelectHead);
        s.addFilters(Filtry, CheckBox1->isChecked());
        QList<const char*> kinds;
        const std::pair<QCheckBox*, const char*> boxes[] = {
            {CheckBox2, CalendarKinds::Reactive},   {CheckBox5, CalendarKinds::Requests},
            {CheckBox3, CalendarKinds::Planned},    {CheckBox4, CalendarKinds::Inspections},
            {CheckBox8, CalendarKinds::ToolChecks}, {CheckBox9, CalendarKinds::InstrumentChecks}};
        for (const auto& [box, line] : boxes)
            if (box->isChecked()) kinds << line;
        s.addKinds(kinds);

        // readCards adds to caltool's sums while it reads, so a failure halfway would leave part
        // of a month in them. The old sums are set aside to go back with the old cards.
        const auto keptSums = std::pair(caltool.suma, caltool.suma_n);
        caltool.sum_res();
        // Filled apart from tc, so a failed load cannot leave half a month on the screen.
        auto cards = std::make_unique<Tplan_data_a>();
        const Result r = Run(*m_tr, Access::Read, OnError::RollBack, [&] {
            s.applyTo(*m_q);
            // The year and month belong to the fixed head of the select and are not among the
            // values applyTo sets. They must follow it, since it sets the text.
            m_q->setParam(u"rok"_s, rok);
            m_q->setParam(u"mc"_s, mc);
            m_q->execute();
            readCards(*m_q, *cards);
        });
        // The query is closed only now, because the names were read through it within the same
        // transaction.
        m_q->close();
        // The load only reads, so there is nothing to commit. Ending the transaction here keeps it
        // from staying open between loads.
        if (m_tr->active()) m_tr->rollback();
        if (r.ok()) {
            tc = std::move(*cards);
            CalendarPanel::showError(Label_error, QString());
        } else {
            std::tie(caltool.suma, caltool.suma_n) = keptSums;
            CalendarPanel::showError(Label_error, u"Nie udało się wczytać zdarzeń miesiąca: "_s +
                                                      SaveFailureReason(*r.error));
        }
    }
    // The overview follows the cards shown, loaded now or kept.
    sgmmini->BeginUpdate();
    // Colours each used cell by its event's mode. SetPlan has cleared the overview, so cells
    // without a card keep the ground colour.
    for (int c = 0; c < sgmmini->ColCount(); ++c)
        for (int row = 1; row < OverviewRows; ++row)
            if (const TPlan_data* d = tc.at(c, row); d && d->use)
                sgmmini->SetCellColor(c, row, evtools->modeColor(d->mode));
    sgmmini->EndUpdate();
    // Cleared before the repaints are asked for, since the painting hooks draw nothing while it is
    // set.
    compute_m = false;
    sgm->viewport()->update();
    sgmmini->viewport()->update();
    CalendarPanel::paintSums(Image_suma);
}

// Turns the rows of q into cards and adds them to the sums. It picks the events and their places
// first, then looks up names for those that get a card, and fills cards last. q must be executed
// and its transaction open.
void TORVOS_D_CAL::readCards(fb::Query& q, Tplan_data_a& cards)
{
    pb_rows.fill(0);
    TPlanColumns f(q);
    const int dz = q.fieldIndex(u"DZ"_s);
    const int days = myTime->Dni_w_miesiacu(mc, rok);
    // All rows are taken into memory first: their order is decided here, and Append uses the same
    // query again for the names.
    std::vector<TPlanRow> rows;
    for (; !q.eof(); q.next())
        rows.push_back(q.row());
    std::vector<TPlanRow> kept;
    std::vector<std::pair<int, int>> places;
    // Going through the rows in plan order is what ranks the cards, as each event takes the next
    // free row of its day.
    for (const size_t i : planOrder(rows, f)) {
        const TPlanRow& row = rows[i];
        const int mode = row[size_t(f.mode)].toInt();
        const bool ok = row[size_t(f.ok)].toInt() != 0;
        // Cancelled planned orders and requests already done are passed over before any counting,
        // so they take no place and do not enter the sums.
        if (mode == EventKind::PlannedOrder && row[size_t(f.p_status)].toInt() == PlannedStatus::Cancelled)
            continue;
        if (mode == EventKind::Request && ok) continue;
        const int d = row[size_t(dz)].toInt();
        // A day outside the month has no column, and pb_rows is indexed by the day; this also
        // drops a null day, which reads as 0.
        if (d < 1 || d > days) continue;
        // The count per day gives the row: the first two events of the 5th go to column 4, rows 1
        // and 2.
        const int r = ++pb_rows[size_t(d)];
        // Events beyond CardRows get no card and no name lookup, but are still counted in the sums
        // below.
        if (r <= CardRows) {
            kept.push_back(row);
            places.emplace_back(d - 1, r);
        }
        caltool.sum_add(mode, ok);
    }
    // Must come before the cards are filled: it adds the names to the kept rows and tells f which
    // columns they are in.
    CalendarCardNames::Append(q, kept, f);
    // kept and places were filled together, so the same index gives a row and its column and row
    // in the grid.
    for (size_t k = 0; k < kept.size(); ++k)
        caltool.DStoTC(kept[k], f, cards, places[k].first, places[k].second);
}
