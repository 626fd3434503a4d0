#include "table/uORVOS_D_Table.h"

#include "DesktopPanelParts.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "calendar/CalendarPanelParts.h"
#include "calendar/CalendarSelect.h"
#include "database/SaveFailure.h"
#include "look/controls/UMultiFiltr.h"
#include "look/text/RichTextDelegate.h"
#include "startup/uORVOS_Res.h"
#include "table/WorkTableModel.h"
#include "table/WorkTableView.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using TransactionRule::Result;

namespace {

constexpr int kBarHeight = 41;
constexpr int kFilterWidth = 255;
constexpr int kRowHeight = 46;
constexpr int kColumnWidths[WorkTableModel::ColCount] = {4, 307, 120, 120, 120, 120, 120, 120, 10, 110, 110};
// Kinds read as their newest open event, then those read as their oldest.
constexpr int kNewestKinds[] = {0, 3, 1, 4, 2};
constexpr int kOldestKinds[] = {7, 8, 5};

// A cell shows one event: its kind's newest (or oldest) time, and of the
// events at that time the one with the higher id, which a double click opens.
// One aggregated key per cell picks both in one pass over the events: the
// time as milliseconds since year 1 (to a tenth) and the id, each as digits
// of fixed width in octets, so that text order is time order and then id
// order. Numbers are cheaper for the database to write than a timestamp's
// text, and the key is read back here. A missing time loses to every time;
// the oldest kinds store the id's complement, so that their minimum also
// takes the higher id.
constexpr qint64 kMsOffset = 1'000'000'000'000'000; // 16 digits for every millisecond count
constexpr qint64 kIdOffset = 20'000'000'000;        // 11 digits for every integer
constexpr qint64 kComplement = 2147483647;
constexpr int kMsDigits = 16;
constexpr int kMsWidth = 18; // the count, its point and its tenth
constexpr qint64 kMsPerDay = 86'400'000;
const QDate kEpoch(1, 1, 1);

// Kind k's count and key, grouped by object.
QString kindColumns(int k, bool newest)
{
    const QString K = QString::number(k);
    const QString id = newest ? u"E.id"_s : QString::number(kComplement) + u" - E.id"_s;
    return u"count( case WHEN e.mode="_s + K + u" THEN 1 end ) as m"_s + K + u", "_s +
           (newest ? u"max"_s : u"min"_s) + u"( case WHEN e.mode="_s + K +
           u" THEN coalesce(cast(datediff(millisecond from timestamp '0001-01-01 00:00:00' to E.timeA) + "_s +
           QString::number(kMsOffset) + u" as varchar(18) character set octets), _octets '"_s +
           QString(kMsWidth, newest ? u' ' : u'Z') + u"') || cast("_s + id + u" + "_s +
           QString::number(kIdOffset) + u" as varchar(11) character set octets) end ) as k"_s + K + u",\n"_s;
}

// The event a key names: its id and its time (none for a missing time).
void readKey(const QByteArray& key, bool newest, WorkTableKind& k)
{
    if (key.size() <= kMsWidth) return;
    const qint64 id = key.sliced(kMsWidth).toLongLong() - kIdOffset;
    k.id = int(newest ? id : kComplement - id);
    bool isTime = false;
    const qint64 ms = key.first(kMsDigits).toLongLong(&isTime) - kMsOffset;
    if (isTime)
        k.start =
            WallClock(kEpoch.addDays(ms / kMsPerDay), QTime::fromMSecsSinceStartOfDay(int(ms % kMsPerDay)));
}

TMultiFiltr* makeFilter(QWidget* parent, const char* name, int x)
{
    auto* f = new TMultiFiltr(parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(x, 11, kFilterWidth, f->sizeHint().height());
    return f;
}

// Where each kind's count and key stand in a result row.
struct KindFields {
    int kind;
    bool newest;
    int count, key;
};

} // namespace

TORVOS_D_Table::TORVOS_D_Table(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TORVOS_D_Table"_s);
    auto* bar = new QWidget(this);
    bar->setObjectName(u"Panel_top"_s);
    bar->setFixedHeight(kBarHeight);
    MultiFiltr1 = makeFilter(bar, "MultiFiltr1", 8);
    MultiFiltr3 = makeFilter(bar, "MultiFiltr3", 275);
    MultiFiltr2 = makeFilter(bar, "MultiFiltr2", 539);
    CheckBox1 = new QCheckBox(u"+PM"_s, bar);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->move(800, 16);
    CheckBox1->adjustSize();

    Label_error = CalendarPanel::makeErrorLine(this);
    model = new WorkTableModel(this);
    sg1 = new WorkTableView(this);
    sg1->setObjectName(u"sg1"_s);
    sg1->setModel(model);
    sg1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sg1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < WorkTableModel::ColCount; ++c)
        sg1->setColumnWidth(c, kColumnWidths[c]);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(Label_error);
    box->addWidget(sg1, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TORVOS_D_Table::tick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TORVOS_D_Table::getData);
    const auto reload = [this] { getData(); };
    desktop_panel::BindDictionaryFilter(MultiFiltr1, desktop_panel::Departments, this, reload);
    desktop_panel::BindDictionaryFilter(MultiFiltr3, desktop_panel::Indexes, this, reload);
    desktop_panel::BindDictionaryFilter(MultiFiltr2, desktop_panel::Lines, this, reload);
    connect(sg1, &WorkTableView::cellDoubleClicked, this, &TORVOS_D_Table::openCell);
    toGrid();
}

TORVOS_D_Table::~TORVOS_D_Table() = default;

void TORVOS_D_Table::FormBuild()
{
    auto* delegate = new RichTextDelegate(sg1);
    sg1->setItemDelegate(delegate);
    if (ORVOS_Res) {
        model->setHeaderImages(&ORVOS_Res->ImageList1);
        sg1->horizontalHeader()->setIconSize(ORVOS_Res->ImageList1.size());
    }
    MultiFiltr1->write_ffcaption(slangf(u"Wydział^L267"_s));
    MultiFiltr2->write_ffcaption(slangf(u"Linia^L309"_s));
    MultiFiltr3->write_ffcaption(slangf(u"Index^L307"_s));
}

int TORVOS_D_Table::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"start"_s) {
        fb::Database* db = KVX->DB->BaseDataBase.get();
        if (!db) return 0;
        m_tr = std::make_unique<fb::Transaction>(db);
        m_q = std::make_unique<fb::Query>(db, m_tr.get());
        Timer1->start();
    } else if (cmd == u"refresh"_s || cmd == u"time_refresh"_s) {
        getData();
    }
    return 0;
}

QString TORVOS_D_Table::select() const
{
    QString sql = u"select E.id_m,\n"_s;
    for (const int k : kNewestKinds)
        sql += kindColumns(k, true);
    for (const int k : kOldestKinds)
        sql += kindColumns(k, false);
    sql.chop(2);
    sql += u"\nfrom ev E \n"_s;
    sql += CheckBox1->isChecked()
               ? u"where e.id_m <>0 and e.ok = 0  and (  e.mode in (7,8)  or ( e.p_podmiot=0  "
                 u"and e.p_status<2 ) )\n"_s
               : u"where e.id_m <>0 and e.ok = 0 and  e.mode in (0,1,2,3,4,5) \n"_s;
    return sql;
}

void TORVOS_D_Table::getData()
{
    if (!m_q || processdb) return;
    // However the read ends, the clock goes on re-rendering afterwards.
    TScopedFlag loading(processdb);
    // The events are grouped by object alone and the names joined to the
    // groups, and the rows are put in order here: grouping and sorting by the
    // long name texts in the database took four times as long.
    TCalendarSelect s;
    s.add(u"select g.*, m.nazwa, m.symbol from ("_s);
    s.add(select());
    s.addFilter(MultiFiltr1->idd, u"and E.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) "_s,
                u"idw"_s);
    s.addFilter(MultiFiltr3->idd, u"and E.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s,
                u"ids"_s);
    s.addFilter(MultiFiltr2->idd, u"and E.id_m  in ( select id from maszyny  where maszyny.id_lp = :idlp) "_s,
                u"idlp"_s);
    s.add(u"group by e.id_m ) g \nleft join maszyny M on M.id = g.id_m"_s);

    std::vector<WorkTableRow> rows;
    const Result r = desktop_panel::ReadSelect(*m_tr, *m_q, s, [&] {
        std::vector<KindFields> fields;
        for (const int k : kNewestKinds)
            fields.push_back({k, true, m_q->fieldIndex(u"M"_s + QString::number(k)),
                              m_q->fieldIndex(u"K"_s + QString::number(k))});
        for (const int k : kOldestKinds)
            fields.push_back({k, false, m_q->fieldIndex(u"M"_s + QString::number(k)),
                              m_q->fieldIndex(u"K"_s + QString::number(k))});
        const int name = m_q->fieldIndex(u"NAZWA"_s);
        const int symbol = m_q->fieldIndex(u"SYMBOL"_s);
        for (; !m_q->eof(); m_q->next()) {
            WorkTableRow& row = rows.emplace_back();
            row.name = m_q->value(name).toString();
            row.symbol = m_q->value(symbol).toString();
            for (const KindFields& f : fields) {
                WorkTableKind& k = row.kinds[size_t(f.kind)];
                k.count = m_q->value(f.count).toInt();
                readKey(m_q->value(f.key).toByteArray(), f.newest, k);
            }
        }
    });
    if (r.ok()) {
        work_table_cells::SortRows(rows);
        if (rows.size() > size_t(MaxRows)) rows.resize(size_t(MaxRows));
        model->setRows(std::move(rows));
        CalendarPanel::showError(Label_error, QString());
    } else {
        CalendarPanel::showError(Label_error,
                                 u"Nie udało się wczytać prac w toku: "_s + SaveFailureReason(*r.error));
    }
    toGrid();
}

void TORVOS_D_Table::toGrid()
{
    const bool pm = CheckBox1->isChecked();
    sg1->setColumnHidden(WorkTableModel::ColPM, !pm);
    sg1->setColumnHidden(WorkTableModel::ColFormal, !pm);
    model->rerender();
    sg1->fitRowsInView();
}

void TORVOS_D_Table::tick()
{
    if (!processdb) toGrid();
}

void TORVOS_D_Table::openCell(int column, int row, bool shift)
{
    const int id = model->eventAt(column, row);
    if (id == 0 || !orvo_wf) return;
    if (!shift) {
        orvo_wf->W.EV.info(id);
        return;
    }
    if (orvo_wf->W.EV.MultiEdit(id, work_table_cells::KindOfColumn(column)) != 0) getData();
}
