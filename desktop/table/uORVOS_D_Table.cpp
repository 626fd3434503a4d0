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
// The id rides in one key after the time's text (fixed width, so text order
// is time order): one pass over the events picks both. A missing time loses
// to every time; the oldest kinds store the id's complement, so that their
// minimum also takes the higher id.
QString kindLine(int k, bool newest)
{
    const QString K = QString::number(k);
    const QString when = u"(  e.mode="_s + K + u" )"_s;
    const QString aggregate = newest ? u"max"_s : u"min"_s;
    const QString noTime = newest ? QString(24, u' ') : QString(24, u'Z');
    const QString id = newest ? u"E.id"_s : u"2147483647 - E.id"_s;
    const QString key = aggregate + u"( case WHEN "_s + when +
                        u" THEN coalesce(cast(E.timeA as varchar(24)), '"_s + noTime + u"') || lpad("_s + id +
                        u", 10, '0') end )"_s;
    const QString picked = u"cast(substring("_s + key + u" from 25) as integer)"_s;
    return u"sum( case WHEN "_s + when + u" THEN  1 else 0 end) as m"_s + K + u", "_s +
           (newest ? picked : u"2147483647 - "_s + picked) + u" as m"_s + K + u"ID, "_s + aggregate +
           u"( case WHEN "_s + when + u" THEN     E.timeA  end ) as m"_s + K + u"TA, "_s;
}

TMultiFiltr* makeFilter(QWidget* parent, const char* name, int x)
{
    auto* f = new TMultiFiltr(parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(x, 11, kFilterWidth, f->sizeHint().height());
    return f;
}

// Where each kind's count, id and time stand in a result row.
struct KindFields {
    int kind, count, id, time;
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
    QString sql = u"select E.id_m, \n"_s;
    for (const int k : kNewestKinds)
        sql += kindLine(k, true) + u'\n';
    for (const int k : kOldestKinds)
        sql += kindLine(k, false) + u'\n';
    sql += u"count( e.id )as ile \nfrom ev E \n"_s;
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
        for (const int k : {3, 0, 4, 1, 2, 5, 7, 8}) {
            const QString K = QString::number(k);
            fields.push_back({k, m_q->fieldIndex(u"M"_s + K), m_q->fieldIndex(u"M"_s + K + u"ID"_s),
                              m_q->fieldIndex(u"M"_s + K + u"TA"_s)});
        }
        const int name = m_q->fieldIndex(u"NAZWA"_s);
        const int symbol = m_q->fieldIndex(u"SYMBOL"_s);
        for (; !m_q->eof(); m_q->next()) {
            WorkTableRow& row = rows.emplace_back();
            row.name = m_q->value(name).toString();
            row.symbol = m_q->value(symbol).toString();
            for (const KindFields& f : fields) {
                WorkTableKind& k = row.kinds[size_t(f.kind)];
                k.count = m_q->value(f.count).toInt();
                k.id = m_q->value(f.id).toInt();
                k.start = WallClock(m_q->value(f.time));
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
