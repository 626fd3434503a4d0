/*
 * Shows one year at two levels: the days coloured by whether their events lie before or after the
 * present moment, and one day's events as cards. Both loads, GetDataY and KartyYear, build their
 * select with the same addConditions and run it through read(), so planner and strip obey the same
 * filters. The "start" command has to create the transaction and the query first; until then both
 * loads return at once. They share m_loading, so neither starts inside the other. The sums per
 * kind go through the shared caltool, while the cards are collected apart and moved into tc only
 * after a read that succeeded.
 */
#include "uORVOS_D_CALYEAR.h"

#include "CalendarGrid.h"
#include "CalendarPanelParts.h"
#include "CalendarSelect.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "YearDayPlanner.h"
#include "core/uKVX_DIC.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "look/controls/UMultiFiltr.h"
#include "record/EventCodes.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <array>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// A TColor holds blue, green and red from the high byte down: 0x4892FF is red 255, green 146, blue
// 72, an orange.
constexpr TColor kPast = 0x4892FF;
constexpr TColor kComing = 0xF5A4FF;
constexpr TColor kStripGround = 0xDDFFFF;
constexpr TColor kHint = 0xB9FFB9;
// The numbers of the dictionaries that KVX->DIC opens for the three filters.
constexpr int kDepartments = 5;
constexpr int kIndexes = 8;
constexpr int kLines = 7;
constexpr int kLeftHeight = 500;
constexpr int kPlannerHeight = 415;
constexpr int kStripHeight = 178;
constexpr int kStripStartColumns = 1000;

// The year's events counted by day, kind and state: the planner needs no
// more of them, and a few thousand groups come faster than every event.
const QString kYearSelect = u"select mode, ok, mc, dz, count(*) as ile, max(timeA) as timeA from EV  "
                            u"where ev.rok = :rok  "_s;
// Kept apart from the select because the conditions of addConditions have to stand between the
// where and the group by.
const QString kYearGroups = u"group by mode, ok, mc, dz"_s;
// Ends inside its where clause, so that addConditions can go on from there. The left joins keep
// events that have no machine, person, tool or index. Columns that the cards know but this select
// does not ask for, such as ex_pw and gorder, come out as empty values.
const QString kDaySelect =
    u"select EV.id ,EV.mode,EV.ok,EV.state,EV.p_podmiot, EV.p_status,EV.dz,EV.mc,EV.rok,EV.timeA,EV.timeB,"
    u"EV.timeE,EV.a_waga, EV.a_typ, EV.kategoria, ev.ex, ev.name,  \n"
    u" m.symbol as symbol, m.nazwa as maszyna, m.abc as abc, u1.nazwisko ||' '||  u1.imie as po, ST.nazwa as "
    u"tool_nazwa,ST.symbol as tool_symbol,OP.nazwa as op_nazwa, OP.symbol as op_symbol, PI.fraza as "
    u"p_index,\n"
    u" ev.hdown, ev.hwork, ev.hwait, ev. hsusp from EV\n"
    u"left join maszyny M on M.id = EV.id_m\n"
    u"left join kp_users U1 on u1.id = EV.id_po\n"
    u"left join tools ST on ST.id = ev.id_t\n"
    u"left join pp_karta OP on OP.id = ev.id_op\n"
    u"Left Join kp_dict PI on PI.id= ev.p_idi \n"
    u"where ev.rok = :rok and ev.mc =:mc and dz=:dz"_s;

// A filter that is switched off gives 0, whatever id it still holds.
int filterId(const TMultiFiltr* f)
{
    return f->filtr_on() ? f->idd : 0;
}

} // namespace

TORVOS_D_CALYEAR::TORVOS_D_CALYEAR(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TORVOS_D_CALYEAR"_s);
    build();
}

// Stands here because unique_ptr needs the complete fb types to delete them. Members go in reverse
// order of declaration, so the query is destroyed before the transaction it works in.
TORVOS_D_CALYEAR::~TORVOS_D_CALYEAR() = default;

// Creates the widgets, lays them out and connects them. The left side has fixed coordinates inside
// a scroll area; the right side stacks error line, planner and strip.
void TORVOS_D_CALYEAR::build()
{
    using namespace CalendarPanel;
    QWidget* left = nullptr;
    QScrollArea* leftScroll = makeLeftPanel(this, left, kLeftHeight);
    MultiFiltr1 = makeFilter(left, "MultiFiltr1", u"Wydział^L267"_s, {3, 7});
    MultiFiltr3 = makeFilter(left, "MultiFiltr3", u"Index^L307"_s, {3, 33});
    MultiFiltr4 = makeFilter(left, "MultiFiltr4", u"Linia^L309"_s, {3, 59});
    CheckBox2 = makeKindBox(left, "CheckBox2", EventKind::Failure, {8, 102});
    CheckBox5 = makeKindBox(left, "CheckBox5", EventKind::PlannedOrder, {68, 102});
    CheckBox3 = makeKindBox(left, "CheckBox3", EventKind::Inspection, {131, 102});
    CheckBox8 = makeKindBox(left, "CheckBox8", EventKind::ToolCheck, {8, 138});
    CheckBox9 = makeKindBox(left, "CheckBox9", EventKind::InstrumentCheck, {68, 138});
    CheckBox1 = makeOnlyOpenBox(left, {8, 176});
    XiButton2 = makeButton(left, "XiButton2", slangf(u"Grafik ^L406"_s), {8, 207, 243, 26});
    auto* sums = new QWidget(left);
    sums->setObjectName(u"Panel_suma"_s);
    // Starts at 500 - 252 = 248 and is 249 high, so it ends at 497, just inside the left panel.
    sums->setGeometry(4, kLeftHeight - 252, 248, 249);
    sums->setStyleSheet(u"background-color: white;"_s);
    Image_suma = new QLabel(sums);
    Image_suma->setObjectName(u"Image_suma"_s);
    Image_suma->setGeometry(0, 0, 248, 249);

    fitLeftPanel(leftScroll);

    auto* right = new QWidget(this);
    Label_error = makeErrorLine(right);
    ScrollPlanner = new QScrollArea(right);
    ScrollPlanner->setObjectName(u"ScrollPlanner"_s);
    ScrollPlanner->setFrameShape(QFrame::NoFrame);
    ScrollPlanner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The planner takes the tab's width, so that the month names stay in
    // sight; only a tab narrower than the days need scrolls it.
    ScrollPlanner->setWidgetResizable(true);
    yp1 = new TYearDayPlanner;
    yp1->setObjectName(u"yp1"_s);
    yp1->setFixedHeight(kPlannerHeight);
    ScrollPlanner->setWidget(yp1);
    // The vertical bar is off, so the height has to include the horizontal one; without that the
    // bar would cover the bottom of the planner.
    ScrollPlanner->setFixedHeight(kPlannerHeight + ScrollPlanner->horizontalScrollBar()->sizeHint().height());
    sgy = new TCalendarGrid(right);
    sgy->setObjectName(u"sgy"_s);
    sgy->setMinimumHeight(kStripHeight);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->setSpacing(0);
    rightBox->addWidget(Label_error);
    rightBox->addWidget(ScrollPlanner);
    rightBox->addWidget(sgy, 1);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(leftScroll);
    box->addWidget(right, 1);

    // compute_y is set while KartyYear exchanges the cards and columns; paintOver below tests it
    // too, as it reads tc directly.
    sgy->busy = [this] { return compute_y; };
    sgy->SetHintColor(kHint);
    sgy->paintOver = [this](QPainter& p, const QRect& cell, int col, int row) {
        if (!compute_y && tc.inUse(col, row)) caltool.DrawCard(tc, col, row, p, cell);
    };
    sgy->hintOf = [this](int col, int row) { return caltool.TCtoHint(tc, col, row); };
    connect(sgy, &TCalendarGrid::cellDoubleClicked, this, [this](int col, int row, bool shift) {
        CalendarPanel::cardDoubleClicked(sgy, tc, col, row, shift);
    });
    connect(yp1, &TYearDayPlanner::dayClicked, this, [this](const QDate& day) { KartyYear(day); });
    // The strip keeps the day listed before until a day of the new year is clicked.
    connect(yp1, &TYearDayPlanner::yearChanged, this, [this] { GetDataY(); });
    connect(XiButton2, &QPushButton::clicked, this, [] {
        if (orvo_wf) orvo_wf->W.EV.grafik();
    });
    // clicked, unlike toggled, comes only from the user's click and not from setChecked, so
    // setting a box in code starts no load.
    for (QCheckBox* b : {CheckBox2, CheckBox5, CheckBox3, CheckBox8, CheckBox9, CheckBox1})
        connect(b, &QCheckBox::clicked, this, &TORVOS_D_CALYEAR::refreshall);
    const std::pair<TMultiFiltr*, int> filters[] = {
        {MultiFiltr1, kDepartments}, {MultiFiltr3, kIndexes}, {MultiFiltr4, kLines}};
    for (const auto& [f, dict] : filters) {
        // f and dict are copied into the lambda, since the filters array is gone by the time of a
        // click. The year is read again only if the dictionary returned something other than 0;
        // the second button reloads in any case.
        connect(f, &TMultiFiltr::OnB1Click, this, [this, f = f, dict = dict] {
            if (KVX->DIC->ToMultiFiltr(dict, f) != 0) refreshall();
        });
        connect(f, &TMultiFiltr::OnB2Click, this, &TORVOS_D_CALYEAR::refreshall);
    }
}

void TORVOS_D_CALYEAR::FormBuild()
{
    // Docked again after "start", the panel goes on loading.
    dblock = !m_q;
    sgy->ClearAll();
    sgy->SetFixedRows(0);
    sgy->SetFixedCols(0);
    // Two rows of 75 take 150 of the strip's least height of 178.
    sgy->SetDefaultRowHeight(75);
    sgy->SetRowCount(StripRows);
    sgy->SetColCount(kStripStartColumns);
    for (int c = 0; c < kStripStartColumns; ++c)
        sgy->SetColWidth(c, 150);
    sgy->SetBanding(true, kStripGround, kStripGround);
    sgy->SetShowSelection(false);
    sgy->SetWheelStep(1);
    // If this makes the planner signal a new year, GetDataY runs; before "start" it returns at
    // once, as dblock is still set.
    yp1->setYear(QDate::currentDate().year());
}

// Without a database "start" creates nothing, and the loads stay held off. Commands not named here
// are ignored, and the result is 0 in every case.
int TORVOS_D_CALYEAR::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"start"_s) {
        fb::Database* db = KVX->DB->BaseDataBase.get();
        if (!db) return 0;
        m_tr = std::make_unique<fb::Transaction>(db);
        m_q = std::make_unique<fb::Query>(db, m_tr.get());
        dblock = false;
        // Only the year is coloured here; the strip waits for a click on a day or for a refresh.
        GetDataY();
    } else if (cmd == u"refresh"_s || cmd == u"time_refresh"_s) {
        refreshall();
    }
    return 0;
}

// Runs the two loads one after the other; each releases m_loading on its way out, or the second
// would be refused. With no valid day selected KartyYear does nothing.
void TORVOS_D_CALYEAR::refreshall()
{
    // A tick that arrives while a load runs waits for the next one.
    if (m_loading) return;
    GetDataY();
    KartyYear(yp1->selectedDate());
}

// Has to be called while the select's where clause is still open, that is before any group by. The
// person filter of the month calendar has no counterpart here, so only three ids are set.
void TORVOS_D_CALYEAR::addConditions(TCalendarSelect& s) const
{
    TPBFiltry f;
    f.dzial_id = filterId(MultiFiltr1);
    f.index_id = filterId(MultiFiltr3);
    f.linia_id = filterId(MultiFiltr4);
    s.addFilters(f, CheckBox1->isChecked());
    QList<const char*> kinds;
    const std::pair<QCheckBox*, const char*> boxes[] = {{CheckBox2, CalendarKinds::Reactive},
                                                        {CheckBox5, CalendarKinds::Planned},
                                                        {CheckBox3, CalendarKinds::Inspections},
                                                        {CheckBox8, CalendarKinds::ToolChecks},
                                                        {CheckBox9, CalendarKinds::InstrumentChecks}};
    for (const auto& [box, line] : boxes)
        if (box->isChecked()) kinds << line;
    s.addKinds(kinds);
}

// take executes the query and walks its rows itself, so that an error while fetching ends in the
// same Result as one in the select. The caller must use what take collected only if this returns
// true, as a failure can come after some rows were taken.
bool TORVOS_D_CALYEAR::read(const TCalendarSelect& s, const std::function<void(fb::Query&)>& take)
{
    const Result r = Run(*m_tr, Access::Read, OnError::RollBack, [&] {
        s.applyTo(*m_q);
        take(*m_q);
    });
    // The query is closed before its transaction ends. A rollback is enough after a success too,
    // since nothing was written, and no read transaction stays open between two loads.
    m_q->close();
    if (m_tr->active()) m_tr->rollback();
    CalendarPanel::showError(Label_error, r.ok() ? QString()
                                                 : u"Nie udało się wczytać zdarzeń roku: "_s +
                                                       SaveFailureReason(*r.error));
    return r.ok();
}

// Counts and colours in one pass over the groups. The colours are gathered in an array first, so a
// failed read leaves the planner as it was.
void TORVOS_D_CALYEAR::GetDataY()
{
    if (dblock || !m_q || m_loading) return;
    TScopedFlag loading(m_loading);
    const int year = yp1->year();
    TCalendarSelect s;
    s.add(kYearSelect);
    addConditions(s);
    s.add(kYearGroups);
    // The sums are counted while the rows arrive, so a failure halfway would leave part of them;
    // this copy is put back then.
    const auto keptSums = std::pair(caltool.suma, caltool.suma_n);
    caltool.sum_res();
    // A colour per day of the year, by the day's number in it (0 = none).
    std::array<TColor, 367> colours{};
    // Read once, so that a load running over midnight judges each day by the same moment.
    const QDateTime at = now();
    // The latest event of a day decides its colour. Before and after today
    // that is the day's own colour whichever event it is; today it is the
    // latest time of the day's groups, so the groups need no ordering.
    bool today = false;
    QDateTime latestToday;
    const bool ok = read(s, [&](fb::Query& q) {
        q.setParam(u"rok"_s, year);
        q.execute();
        const int mode = q.fieldIndex(u"MODE"_s), okCol = q.fieldIndex(u"OK"_s),
                  timeA = q.fieldIndex(u"TIMEA"_s), mc = q.fieldIndex(u"MC"_s), dz = q.fieldIndex(u"DZ"_s),
                  count = q.fieldIndex(u"ILE"_s);
        for (; !q.eof(); q.next()) {
            const int kind = q.value(mode).toInt();
            // Counted before the tests below, so requests and rows without a valid date are in the
            // sums though they colour no day.
            caltool.sum_add(kind, q.value(okCol).toInt() != 0, q.value(count).toInt());
            if (kind == EventKind::Request) continue;
            // The day and month follow timea (the table's trigger keeps them so).
            const QDate day(year, q.value(mc).toInt(), q.value(dz).toInt());
            // A null month or day reads as 0 and makes the date invalid; it has no place in the
            // array.
            if (!day.isValid()) continue;
            if (day != at.date()) {
                colours[size_t(day.dayOfYear())] = day < at.date() ? kPast : kComing;
                continue;
            }
            today = true;
            const QDateTime t = q.value(timeA).toDateTime();
            if (t.isValid() && (!latestToday.isValid() || t > latestToday)) latestToday = t;
        }
    });
    // With groups whose latest times are 09:00 and 15:00, today is coming at 12:00 and past at
    // 16:00.
    if (today) colours[size_t(at.date().dayOfYear())] = latestToday <= at ? kPast : kComing;
    if (ok) {
        yp1->clearDayColors();
        // Day d lies d - 1 days after 1 January: d = 32 gives 1 February. Days without a colour
        // keep the cleared state.
        const QDate first(year, 1, 1);
        for (int d = 1; d <= first.daysInYear(); ++d)
            if (colours[size_t(d)] != 0) yp1->setDayColor(first.addDays(d - 1), colours[size_t(d)]);
    } else {
        std::tie(caltool.suma, caltool.suma_n) = keptSums;
    }
    CalendarPanel::paintSums(Image_suma);
}

// Fills the strip column by column, top row first: the fifth card goes to column 2, row 0. At 30
// columns of 2 rows it stops after 60 cards and leaves the other rows unread.
void TORVOS_D_CALYEAR::KartyYear(const QDate& dt)
{
    if (dblock || !m_q || m_loading || !dt.isValid()) return;
    TScopedFlag loading(m_loading);
    TCalendarSelect s;
    s.add(kDaySelect);
    addConditions(s);
    auto cards = std::make_unique<Tplan_data_a>();
    int cols = 0, row = 0;
    {
        TScopedFlag computing(compute_y);
        // Goes back to the first cell, which still exists after the columns are cut down to the
        // new day.
        sgy->setCurrentIndex(sgy->model()->index(0, 0));
        const bool ok = read(s, [&](fb::Query& q) {
            q.setParam(u"rok"_s, dt.year());
            q.setParam(u"mc"_s, dt.month());
            q.setParam(u"dz"_s, dt.day());
            q.execute();
            const TPlanColumns f(q);
            for (; !q.eof() && cols < StripColumns; q.next()) {
                // Skipped before a place is given out, so requests leave no gaps.
                if (q.value(f.mode).toInt() == EventKind::Request) continue;
                caltool.DStoTC(q.row(), f, *cards, cols, row);
                if (++row == StripRows) {
                    row = 0;
                    ++cols;
                }
            }
        });
        if (ok) {
            // The whole set is exchanged, so a day with fewer cards, or none, leaves none of the
            // earlier day's behind.
            tc = std::move(*cards);
            pb2_cols = cols;
            pb2_row = row;
            // A column begun but not full counts as well: 5 cards end at cols 2, row 1 and need 3
            // columns; 4 cards end at cols 2, row 0 and need 2.
            const int used = cols + (row > 0 ? 1 : 0);
            // An empty day leaves the strip's columns as they were.
            if (used > 0) {
                sgy->SetColCount(used);
                for (int c = 0; c < used; ++c)
                    sgy->SetColWidth(c, 150);
            }
        }
    }
    // The grid's model knows nothing of tc, so with an unchanged column count nothing else would
    // ask for a repaint.
    sgy->viewport()->update();
}
