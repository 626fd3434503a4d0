/*
 * Builds the terminal panel, reads the open events and the machines from the database and shows
 * them on two tabs. FormCommand "start" makes the transaction and the query, without which both
 * reads return at once. A refresh command, a search edit or a filter change runs refreshAll, which
 * loads `events` first because the machine grid shows each machine's first open event from it. The
 * current machine row drives the history and schedule views through showMachine. `sqltpocess`
 * holds off a second refresh while the events are read, and a timer flips `flash`, which the cards
 * read as they paint.
 */
#include "terminal/uORVOS_D_Terminal.h"

#include "DesktopPanelParts.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "calendar/CalendarPanelParts.h"
#include "calendar/CalendarSelect.h"
#include "database/SaveFailure.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "record/uORVOS_EVT.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "terminal/TerminalCard.h"
#include "terminal/TerminalEventsView.h"
#include "uORVOS_WF.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"
#include "views/uORVOS_EVV.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using TransactionRule::Result;

namespace {

constexpr int kLeftWidth = 250;
constexpr int kMachineRow = 40;
constexpr int kBlinkMs = 400;
constexpr int kDefaultDays = 4;
// In the order of the Column enum, so a new column needs its width at the same place. The symbol
// and name widths are starting values that get_maszyny shifts between the two.
constexpr int kColumnWidths[TORVOS_D_Terminal::ColCount] = {4, 1, 110, 220, 120, 140, 44, 44, 44};
constexpr int kMinNameWidth = 120;

// Ends inside the where clause, so that each filter can be appended as an "and ..." line. The left
// joins keep an event whose user or machine is not found, and the aliases tell the machine's name
// from the event's own.
const QString kEvents =
    u"select   e.id,e.id_m, e.mode,e.state, e.timea,e.timeb, e.name, e.ex, u1.nazwisko, m.nazwa "
    u"as mnazwa, m.symbol as msymbol\n"
    u"from ev e\n"
    u"left join kp_users U1 on u1.id = e.id_po\n"
    u"left join maszyny M on m.id = e.id_m \n"
    u"where e.mode <6 and e.ok=0 "_s;
// Gives the listing order that TerminalEvents::add relies on. A machine with a kind 1 event from
// 10:00 and a kind 0 event from 08:00 gets the kind 0 one as its first, since the kind sorts
// before the time.
const QString kEventsOrder =
    u"order by case e.mode   when  3 then 0  when  0 then 1  when  4 then 2  when  1 then 3 "
    u" when  2 then 4  when  5 then 5 end, e.timea desc"_s;
// The condition on m.id also gives the select its where clause, so the filters can follow as "and
// ..." lines even when none is set.
const QString kMachines = u"select m.id, m.id_w, m.nazwa, m.symbol,\n"
                          u"s3.fraza as wydzial, s3.kod as kodw \n"
                          u"from maszyny m\n"
                          u"left join kp_dict S3 on s3.id = m.id_w\n"
                          u"where m.id >0"_s;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new TXiButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    return b;
}

TMultiFiltr* filter(QWidget* parent, const char* name)
{
    auto* f = new TMultiFiltr(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

const QPixmap& buttonPicture(int col)
{
    // The function returns a reference, so the empty picture has to outlive the call.
    static const QPixmap none;
    if (!ORVOS_Res) return none;
    switch (col) {
    case TORVOS_D_Terminal::ColFailure:
        return ORVOS_Res->Image_mode_32_3;
    case TORVOS_D_Terminal::ColOperation:
        return ORVOS_Res->Image_mode_32_1;
    default:
        return ORVOS_Res->Image_m_dokumenty_30;
    }
}

} // namespace

TORVOS_D_Terminal::TORVOS_D_Terminal(QWidget* parent)
    : QWidget(parent), showReport([](TfrxReport& r) { r.ShowReport(); })
{
    setObjectName(u"TORVOS_D_Terminal"_s);
    build();
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
TORVOS_D_Terminal::~TORVOS_D_Terminal() = default;

QWidget* TORVOS_D_Terminal::buildLeft()
{
    auto* left = new QWidget(this);
    left->setObjectName(u"Panel_left"_s);
    left->setFixedWidth(kLeftWidth);
    auto* v = new QVBoxLayout(left);
    auto* searchLabel = new QLabel(slangf(u"Szukaj (nazwa, symbol)^L1184"_s), left);
    searchLabel->setObjectName(u"Label_search"_s);
    v->addWidget(searchLabel);
    auto* searchRow = new QHBoxLayout;
    Edit_search = new QLineEdit(left);
    Edit_search->setObjectName(u"Edit_search"_s);
    XiButton_clear = button(left, "XiButton_clear", u"X"_s);
    XiButton_clear->setFixedWidth(30);
    searchRow->addWidget(Edit_search, 1);
    searchRow->addWidget(XiButton_clear);
    v->addLayout(searchRow);
    MultiFiltr1 = filter(left, "MultiFiltr1");
    MultiFiltr2 = filter(left, "MultiFiltr2");
    MultiFiltr3 = filter(left, "MultiFiltr3");
    for (TMultiFiltr* f : {MultiFiltr1, MultiFiltr2, MultiFiltr3})
        v->addWidget(f);
    XiButton_kontakty = button(left, "XiButton_kontakty", slangf(u"Kontakty^L1141"_s));
    v->addWidget(XiButton_kontakty);

    Panel_legend = new QWidget(left);
    Panel_legend->setObjectName(u"Panel_legend"_s);
    auto* legend = new QGridLayout(Panel_legend);
    legend->setContentsMargins(0, 8, 0, 8);
    // Each grid button column with the number of its caption phrase. The picture comes from the
    // same function as the grid's buttons, so the legend matches them.
    const std::pair<int, int> entries[] = {{ColFailure, 503}, {ColOperation, 511}, {ColWorkOrder, 919}};
    for (int i = 0; i < 3; ++i) {
        auto* picture = new QLabel(Panel_legend);
        picture->setPixmap(buttonPicture(entries[i].first));
        auto* caption = new QLabel(slang(entries[i].second), Panel_legend);
        caption->setObjectName(u"Label_legend%1"_s.arg(i + 1));
        caption->setWordWrap(true);
        legend->addWidget(picture, i, 0);
        legend->addWidget(caption, i, 1);
    }
    legend->setColumnStretch(1, 1);
    v->addWidget(Panel_legend);
    XiButton_fp = button(left, "XiButton_fp", slangf(u"Formalne potwierdzenie^L588"_s));
    XiButton_pp = button(left, "XiButton_pp", slang(1491));
    v->addWidget(XiButton_fp);
    v->addWidget(XiButton_pp);
    Image_counts = new QLabel(left);
    Image_counts->setObjectName(u"Image_counts"_s);
    // 230 by 250 pixels; paintCounts takes the size of its picture from this label.
    Image_counts->setFixedSize(kLeftWidth - 20, 250);
    v->addWidget(Image_counts);
    v->addStretch(1);
    return left;
}

// Creates the widgets first and connects them afterwards, so that filling the tabs does not call
// the slots. It ends in pageChanged, which reads `orvo_set`, so the settings must exist before the
// panel is constructed.
void TORVOS_D_Terminal::build()
{
    QWidget* left = buildLeft();

    auto* right = new QWidget(this);
    // The error line sits above the tabs, so a failed read is visible on either page.
    Label_error = CalendarPanel::makeErrorLine(right);
    PageControl1 = new QTabWidget(right);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setStyleSheet(u"QTabBar::tab { height: 30px; }"_s);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->setSpacing(0);
    rightBox->addWidget(Label_error);
    rightBox->addWidget(PageControl1, 1);

    auto* machinesPage = new QWidget;
    auto* mv = new QVBoxLayout(machinesPage);
    mv->setContentsMargins(0, 0, 0, 0);
    sgm = new StringGrid(machinesPage);
    sgm->setObjectName(u"sgm"_s);
    sgm->SetColCount(ColCount);
    sgm->SetRowCount(1);
    sgm->SetDefaultRowHeight(kMachineRow);
    sgm->horizontalHeader()->hide();
    sgm->verticalHeader()->hide();
    sgm->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < ColCount; ++c)
        sgm->SetColWidth(c, kColumnWidths[c]);
    mv->addWidget(sgm, 3);
    PageControl2 = new QTabWidget(machinesPage);
    PageControl2->setObjectName(u"PageControl2"_s);
    PageControl2->setStyleSheet(u"QTabBar::tab { height: 30px; }"_s);
    Panel_history = new QWidget;
    Panel_history->setObjectName(u"Panel_history"_s);
    Panel_schedule = new QWidget;
    Panel_schedule->setObjectName(u"Panel_schedule"_s);
    // The titles stay empty until FormBuild, because the first one contains the number of days
    // from the settings.
    PageControl2->addTab(Panel_history, QString());
    PageControl2->addTab(Panel_schedule, QString());
    mv->addWidget(PageControl2, 2);
    PageControl1->addTab(machinesPage, slangf(u"Dodawanie zgłoszeń^L1180"_s));

    // Made without a parent; addTab below gives it to the tab widget.
    sge = new TerminalEventsView(events);
    sge->setObjectName(u"sge"_s);
    // Both functions read the panel's flags at paint time, so the view needs no notice of a change
    // beyond a repaint.
    sge->busy = [this] { return sqltpocess; };
    sge->flash = [this] { return flash; };
    PageControl1->addTab(sge, slangf(u"Aktywne zgłoszenia i zdarzenia^L1181"_s));

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(left);
    box->addWidget(right, 1);

    Timer_flash = new QTimer(this);
    Timer_flash->setInterval(kBlinkMs);
    connect(Timer_flash, &QTimer::timeout, this, &TORVOS_D_Terminal::blink);
    Timer_flash->start();

    connect(PageControl1, &QTabWidget::currentChanged, this, &TORVOS_D_Terminal::pageChanged);
    // Each change of the text reads the events and the machines again. The clear button needs no
    // reload of its own, because clearing a non-empty field arrives here as well.
    connect(Edit_search, &QLineEdit::textChanged, this, &TORVOS_D_Terminal::refreshAll);
    connect(XiButton_clear, &QPushButton::clicked, Edit_search, &QLineEdit::clear);
    const auto reload = [this] { refreshAll(); };
    desktop_panel::BindDictionaryFilter(MultiFiltr1, desktop_panel::Departments, this, reload);
    desktop_panel::BindDictionaryFilter(MultiFiltr2, desktop_panel::Indexes, this, reload);
    desktop_panel::BindDictionaryFilter(MultiFiltr3, desktop_panel::Lines, this, reload);
    connect(XiButton_kontakty, &QPushButton::clicked, this, [] {
        if (orvo_wf) orvo_wf->W.procedura(10, false);
    });
    connect(XiButton_fp, &QPushButton::clicked, this, [this] { confirm(false); });
    connect(XiButton_pp, &QPushButton::clicked, this, [this] { confirm(true); });
    connect(sgm, &StringGrid::buttonClicked, this, &TORVOS_D_Terminal::rowButton);
    // The INFO link is the one get_maszyny writes into the name cell. The placeholder row of an
    // empty grid has machine 0 and opens nothing.
    connect(sgm, &StringGrid::anchorClicked, this, [this](const QString& href) {
        if (href == u"INFO"_s && orvo_wf && currentMachine() != 0) orvo_wf->W.Asset.QInfo(currentMachine());
    });
    // The signal comes when the row changes, not on a move between columns of one row, so the
    // history is not read again for that.
    connect(sgm->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TORVOS_D_Terminal::showMachine);
    connect(sge, &TerminalEventsView::eventDoubleClicked, this, [](int id) {
        if (orvo_wf) orvo_wf->W.EV.info(id);
    });
    pageChanged();
}

void TORVOS_D_Terminal::FormBuild()
{
    const TORVO_SetupClass& s = *orvo_set;
    MultiFiltr1->write_ffcaption(slangf(u"Wydział^L267"_s));
    MultiFiltr2->write_ffcaption(slangf(u"Index^L307"_s));
    MultiFiltr3->write_ffcaption(slangf(u"Linia^L309"_s));
    // A preset needs its name and id; mode 2 locks it.
    const auto preset = [](TMultiFiltr* f, quint8 mode, const QString& name, int id) {
        // With mode 0, an empty name or id 0 the filter is left as it is.
        if (mode != 0 && !name.isEmpty() && id != 0) f->ustaw_filtr(mode, name, id);
    };
    preset(MultiFiltr1, s.tm_f1_mode, s.tm_f1_name, s.tm_f1_id);
    preset(MultiFiltr2, s.tm_f2_mode, s.tm_f2_name, s.tm_f2_id);
    preset(MultiFiltr3, s.tm_f3_mode, s.tm_f3_name, s.tm_f3_id);
    // A missing or negative setting falls back to 4 days. FormCommand applies the same rule to the
    // history view, so the tab title and the view get the same number; change both together.
    const int days = s.tm_day > 0 ? s.tm_day : kDefaultDays;
    PageControl2->setTabText(0, slang(1183).replace(u"&&1"_s, QString::number(days)));
    PageControl2->setTabText(1, slangf(u"Harmonogram PM na 30 dni^L1182"_s));
    PageControl1->setCurrentIndex(0);
    // Made once, so another FormBuild keeps the existing view.
    if (!viewEVHAR) viewEVHAR = std::make_unique<TORVOS_EVV>(6, Panel_schedule);
    // Called directly because setCurrentIndex sends no signal when page 0 is already current, and
    // the settings may have changed which buttons show.
    pageChanged();
}

int TORVOS_D_Terminal::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"start"_s) {
        fb::Database* db = KVX->DB->BaseDataBase.get();
        // Without a database no query is made, and later refreshes leave the grids as they are.
        if (!db) return 0;
        // The query is constructed on the transaction, so the transaction comes first. "start"
        // does not fill the grids; refreshAll does.
        m_tr = std::make_unique<fb::Transaction>(db);
        m_q = std::make_unique<fb::Query>(db, m_tr.get());
        if (!viewEVH) {
            viewEVH = std::make_unique<TORVOS_EVV>(0, Panel_history);
            viewEVH->ev_day = orvo_set->tm_day > 0 ? orvo_set->tm_day : kDefaultDays;
            // The view's own scroll handler is kept and runs first; the confirmation buttons are
            // then set for the history row just reached. Assigning without the chain would drop
            // the view's handler.
            auto previous = viewEVH->EVPView->OnDSAfterScroll;
            viewEVH->EVPView->OnDSAfterScroll = [this, previous](fb::DataSet& ds) {
                if (previous) previous(ds);
                enableConfirmations();
            };
        }
    } else if (cmd == u"refresh"_s || cmd == u"time_refresh"_s) {
        refreshAll();
    }
    return 0;
}

void TORVOS_D_Terminal::refreshAll()
{
    // A refresh that arrives while the events are being read is dropped, not queued, since both
    // reads share one query.
    if (sqltpocess) return;
    // The events go first: get_maszyny takes the first open event of each machine from them.
    get_current();
    get_maszyny();
}

// Expects a select that already has its where clause and names the machines table M. Text of
// spaces alone adds no condition.
void TORVOS_D_Terminal::addSearch(TCalendarSelect& s) const
{
    const QString text = Edit_search->text().trimmed();
    if (text.isEmpty()) return;
    // The brackets hold the two alternatives together; without them the "or" would let rows past
    // the filters added before.
    s.add(u"and ("_s);
    s.add(u" upper(M.symbol)  containing upper(:fsymbol)"_s);
    s.add(u"or upper(M.nazwa) containing upper(:fsymbol)"_s);
    s.add(u")"_s);
    // One value serves both lines. With upper on both sides, "pr" finds a symbol "PR-01" as well
    // as a name with "pr" in the middle.
    s.bind(u"fsymbol"_s, text);
}

void TORVOS_D_Terminal::get_current()
{
    if (!m_q || sqltpocess) return;
    // The rows are read into a local object and replace `events` after a good read, so a failure
    // leaves the previous cards in place under the error line.
    TerminalEvents loaded;
    {
        // No card is drawn from the events while they are read.
        TScopedFlag loading(sqltpocess);
        TCalendarSelect s;
        s.add(kEvents);
        s.addFilter(MultiFiltr1->idd,
                    u"and E.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) "_s, u"idw"_s);
        s.addFilter(MultiFiltr2->idd,
                    u"and E.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s, u"ids"_s);
        addSearch(s);
        s.add(u" "_s);
        s.add(kEventsOrder);
        const Result r = desktop_panel::ReadSelect(*m_tr, *m_q, s, [&] {
            // The positions are looked up once before the loop. The names are in capitals because
            // Firebird stores unquoted names that way.
            const int id = m_q->fieldIndex(u"ID"_s), idm = m_q->fieldIndex(u"ID_M"_s),
                      mode = m_q->fieldIndex(u"MODE"_s), state = m_q->fieldIndex(u"STATE"_s),
                      ta = m_q->fieldIndex(u"TIMEA"_s), tb = m_q->fieldIndex(u"TIMEB"_s),
                      name = m_q->fieldIndex(u"NAME"_s), ex = m_q->fieldIndex(u"EX"_s),
                      mname = m_q->fieldIndex(u"MNAZWA"_s), msymbol = m_q->fieldIndex(u"MSYMBOL"_s);
            for (; !m_q->eof(); m_q->next()) {
                Ttdata d;
                d.mode = quint8(m_q->value(mode).toInt());
                d.ex = quint8(m_q->value(ex).toInt());
                d.name = m_q->value(name).toString();
                // The kind name depends on `ex` as well as on the mode, so both must be set before
                // this line.
                d.evname = evtools->ModeAsStringEx(d.mode, d.ex);
                d.evstate = terminal_card::StateName(d.mode, m_q->value(state).toInt());
                d.ev_id = m_q->value(id).toInt();
                d.m_nazwa = m_q->value(mname).toString();
                d.m_oznaczenie = m_q->value(msymbol).toString();
                d.m_id = m_q->value(idm).toInt();
                d.timeA = WallClock(m_q->value(ta));
                const QDateTime started = WallClock(m_q->value(tb));
                // A zero date-time is "not started" as well as a missing one.
                if (started.isValid() && !TDateTime::fromQDateTime(started).isNull()) d.timeB = started;
                loaded.add(std::move(d));
            }
        });
        CalendarPanel::showError(Label_error, r.ok() ? QString()
                                                     : u"Nie udało się wczytać zgłoszeń i zdarzeń: "_s +
                                                           SaveFailureReason(*r.error));
        // Ids, counts and the machine index move together, so the cards and the counts cannot come
        // from different loads.
        if (r.ok()) events = std::move(loaded);
    }
    // Runs after a failed read too. The block above has ended, so `sqltpocess` is back down and
    // the cards may be painted again; the view refers to `events` itself and needs just the new
    // row count.
    sge->reload();
    paintCounts();
    showMachine();
}

// Reads the machines into a local list first and touches the grid after the read has succeeded. It
// then rebuilds the rows with the symbol, name, department, first open event and buttons, and
// returns to the machine that was current before.
void TORVOS_D_Terminal::get_maszyny()
{
    if (!m_q) return;
    TCalendarSelect s;
    s.add(kMachines);
    s.addFilter(MultiFiltr1->idd, u"and  m.id_w =:idw "_s, u"idw"_s);
    s.addFilter(MultiFiltr2->idd, u"and m.id  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s,
                u"ids"_s);
    s.addFilter(MultiFiltr3->idd, u"and M.id_lp= :id_lp"_s, u"id_lp"_s);
    addSearch(s);
    s.add(u"order by m.nazwa"_s);
    struct Machine {
        int id;
        QString symbol, name, departmentCode, department;
    };
    std::vector<Machine> machines;
    const Result r = desktop_panel::ReadSelect(*m_tr, *m_q, s, [&] {
        const int id = m_q->fieldIndex(u"ID"_s), symbol = m_q->fieldIndex(u"SYMBOL"_s),
                  name = m_q->fieldIndex(u"NAZWA"_s), code = m_q->fieldIndex(u"KODW"_s),
                  department = m_q->fieldIndex(u"WYDZIAL"_s);
        for (; !m_q->eof(); m_q->next())
            machines.push_back({m_q->value(id).toInt(), m_q->value(symbol).toString(),
                                m_q->value(name).toString(), m_q->value(code).toString(),
                                m_q->value(department).toString()});
    });
    // The grid, `m_name` and `machineIds` stay as they were. The error line is written here on
    // failure alone, so a good machine read does not wipe a message from get_current.
    if (!r.ok()) {
        CalendarPanel::showError(Label_error,
                                 u"Nie udało się wczytać maszyn: "_s + SaveFailureReason(*r.error));
        return;
    }

    // Taken before the clearing below, because currentMachine needs both the grid's current row
    // and the old `machineIds`.
    const int kept = currentMachine();
    // Keeps the rebuild from calling showMachine for passing rows; the one call at the end does it
    // for the final row.
    const QSignalBlocker quiet(sgm->selectionModel());
    sgm->BeginUpdate();
    sgm->ClearAll();
    // An empty result keeps one blank row. `machineIds` is then empty, so currentMachine returns 0
    // for it.
    sgm->SetRowCount(std::max<int>(1, int(machines.size())));
    m_name.clear();
    machineIds.clear();
    // Stays 0 when the kept machine is no longer in the list, so the first row becomes current.
    int keptRow = 0;
    const QFontMetrics plain(sgm->font());
    int widestSymbolRow = -1, widestSymbol = -1;
    for (int row = 0; row < int(machines.size()); ++row) {
        const Machine& m = machines[size_t(row)];
        if (m.id == kept) keptRow = row;
        // The start value of -1 lets even an empty symbol of width 0 be taken, so a non-empty list
        // has a widest row. Of equal widths the first one stays.
        if (const int w = plain.horizontalAdvance(m.symbol); w > widestSymbol) {
            widestSymbol = w;
            widestSymbolRow = row;
        }
        // One entry per machine in row order here and in `machineIds`; the grid row is the index
        // into both, so the rows must not be reordered on their own.
        m_name << u"["_s + m.symbol + u"] "_s + m.name;
        machineIds.push_back(m.id);
        sgm->SetInts(ColId, row, m.id);
        sgm->SetMarkupCell(ColSymbol, row, MiniHtml::Fill(u"<font size=\"14\">%1</font>"_s, m.symbol));
        sgm->SetMarkupCell(ColName, row, MiniHtml::Fill(u"<b></b>%1<br><a href=\"INFO\">info</a>"_s, m.name));
        sgm->SetMarkupCell(ColDepartment, row,
                           MiniHtml::Fill(u"<b>%1</b><br>%2"_s, m.departmentCode, m.department));
        // A machine without an open event keeps this cell empty.
        if (const Ttdata* e = events.firstOpenEvent(m.id))
            sgm->SetMarkupCell(ColFirstEvent, row,
                               MiniHtml::Fill(u"<b></b>%1<br><font size=\"7\">%2</font>"_s, e->evname,
                                              myTime->AsStr(TDateTime::fromQDateTime(e->timeA), 0, false)));
        sgm->AddPictureButton(ColFailure, row, buttonPicture(ColFailure));
        // The settings can leave out the operation and work order buttons; the failure button is
        // added to each machine's row.
        if (!orvo_set->tm_no_zae) sgm->AddPictureButton(ColOperation, row, buttonPicture(ColOperation));
        if (!orvo_set->tm_no_print) sgm->AddPictureButton(ColWorkOrder, row, buttonPicture(ColWorkOrder));
    }
    sgm->EndUpdate();
    // A symbol shows whole: the column grows to the widest one, found by its
    // plain width and measured as the grid lays it out; the name gives up
    // that room, so that the row's buttons stay in sight.
    const int need = widestSymbolRow >= 0 ? sgm->CellTextWidth(ColSymbol, widestSymbolRow) : 0;
    // Never below the starting 110 pixels, which also covers an empty list, where `need` is 0.
    const int symbol = std::max(kColumnWidths[ColSymbol], need);
    sgm->SetColWidth(ColSymbol, symbol);
    // A symbol of 150 takes 40 pixels from the name, 220 to 180, and the sum stays 330. A symbol
    // of 230 would leave 100, so the name stops at 120 and the row grows wider.
    sgm->SetColWidth(ColName,
                     std::max(kMinNameWidth, kColumnWidths[ColName] - (symbol - kColumnWidths[ColSymbol])));
    // The selection model is still silent here, so showMachine has to be called by hand below.
    sgm->setCurrentIndex(sgm->model()->index(keptRow, ColName));
    showMachine();
}

int TORVOS_D_Terminal::currentMachine() const
{
    const int row = sgm->currentIndex().row();
    // The row is -1 when no cell is current, and the blank row of an empty list lies past the ids;
    // both give 0.
    return row >= 0 && row < int(machineIds.size()) ? machineIds[size_t(row)] : 0;
}

// Either view may not exist yet: the schedule is made in FormBuild and the history at "start".
// Machine 0 is passed on as well, and the confirmation buttons are set after the history has been
// asked for the new machine.
void TORVOS_D_Terminal::showMachine()
{
    const int id = currentMachine();
    if (viewEVH) viewEVH->Get_Mode0(id);
    if (viewEVHAR) viewEVHAR->Get_Mode0(id);
    enableConfirmations();
}

// The legend and the confirmation buttons belong to the machines page, the counts to the events
// page. A setting can keep either confirmation button hidden on both.
void TORVOS_D_Terminal::pageChanged()
{
    const bool first = PageControl1->currentIndex() == 0;
    Panel_legend->setVisible(first);
    XiButton_fp->setVisible(first && !orvo_set->tm_no_potwierdzenie);
    XiButton_pp->setVisible(first && !orvo_set->tm_no_potwierdzenieP);
    Image_counts->setVisible(!first);
}

void TORVOS_D_Terminal::paintCounts()
{
    // A new QPixmap has undefined contents, so the painting must cover it whole; the window colour
    // is passed as its ground.
    QPixmap counts(Image_counts->size());
    QPainter p(&counts);
    terminal_card::PaintCounts(p, events, palette().color(QPalette::Window), counts.size());
    // The painter has to let go of the picture before the label takes it.
    p.end();
    Image_counts->setPixmap(counts);
}

// Each tick of 400 ms flips the flag, so a full blink takes 800 ms.
void TORVOS_D_Terminal::blink()
{
    flash = !flash;
    // An item view paints its cells on the viewport, so the update goes there and not to the view
    // itself.
    sge->viewport()->update();
}
