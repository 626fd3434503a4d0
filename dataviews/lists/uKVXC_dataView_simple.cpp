/*
 * Puts a sortable grid into base_panel and feeds it from dataset 1 of its own DSA. MakeView needs
 * base_panel and DataO set beforehand; DataO supplies the columns and the default order.
 * Scrolling, the scroll timer and double clicks are passed on to the On... handlers, which are
 * looked up at each event and so may be set later.
 */
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/grid/UKXDBGrid.h"

#include <QFrame>
#include <QHeaderView>

TKVXC_DataViewSimple::TKVXC_DataViewSimple(QObject* parent)
    : TKVXC_DataViewSimple(KVX->DB->BaseDataBase.get(), parent)
{
}

TKVXC_DataViewSimple::TKVXC_DataViewSimple(fb::Database* fdb, QObject* parent)
    : QObject(parent), DSA(std::make_unique<TKVXC_DSA>())
{
    DSA->DB = fdb;
}

TKVXC_DataViewSimple::~TKVXC_DataViewSimple()
{
    // The timer's callback uses this object, so it stops first. The grid is a child of base_panel
    // and may live longer, so it lets go of the dataset before DSA is destroyed.
    DSA->ScrollTimerStop();
    if (m_grid) m_grid->setDataSet(nullptr);
}

void TKVXC_DataViewSimple::MakeView()
{
    if (auto* frame = qobject_cast<QFrame*>(base_panel)) frame->setFrameStyle(QFrame::NoFrame);
    dbgrid = new TKXDBGrid(base_panel);
    m_grid = dbgrid;
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    SetAlign(dbgrid, alClient);
    dbgrid->setFrameStyle(QFrame::NoFrame);
    dbgrid->SetStyl(1, false);
    TKXDBGrid::TXDBGridStyle style = dbgrid->gridStyle();
    style.DataRowLines = lines_count;
    QFont font = dbgrid->font();
    font.setPointSize(font_size);
    dbgrid->setFont(font);
    dbgrid->setGridStyle(style);

    DSA->CreateDS(
        1,
        [this](fb::DataSet& ds) {
            if (OnDSAfterScroll) OnDSAfterScroll(ds);
        },
        dbgrid, DataO->Q_table);
    DSA->ScrollTimerSet(
        1,
        [this](QObject*) {
            if (OnDSAAfterScrollTimer) OnDSAAfterScrollTimer();
        },
        timer_time);

    DataO->makeGrid(dbgrid);

    dbgrid->horizontalHeader()->setSectionsMovable(false);
    // A new order sorts only once the dataset has a SELECT; before that there is nothing to sort.
    connect(dbgrid, &TKXDBGrid::orderChanged, this, [this] {
        if (DSA->FDS && !DSA->FDS->selectSql().isEmpty()) LSort();
    });
    connect(dbgrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnActionEvent) OnActionEvent(dvaAdd);
    });
    // Comes after makeGrid, which adds the columns the order refers to.
    if (!DataO->DefaultSortField.isEmpty()) dbgrid->setOrderFields(DataO->DefaultSortField);
}

void TKVXC_DataViewSimple::LSort()
{
    DSA->LocalSort(1, dbgrid);
}
