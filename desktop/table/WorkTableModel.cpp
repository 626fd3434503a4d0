/*
 * Answers the view from the stored rows and one stored clock reading. After construction,
 * setRows() and rerender() are what renew that reading; they then notify the view, which asks
 * data() for texts built on the spot. data() and eventAt() map columns through the same
 * KindOfColumn(), so a click yields the event whose id the cell shows.
 */
#include "WorkTableModel.h"

#include "WallClock.h"
#include "look/ImageList.h"
#include "util/ColorValue.h"

#include <QBrush>

using namespace work_table_cells;

WorkTableModel::WorkTableModel(QObject* parent) : QAbstractTableModel(parent), now(&WallClockNow)
{
    m_now = now();
}

int WorkTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WorkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant WorkTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
    const WorkTableRow& row = m_rows[size_t(index.row())];
    const int kind = KindOfColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == ColObject) return ObjectCell(row);
        // The stored moment is passed, not a fresh reading, so cells drawn one after another agree
        // on the time.
        return kind < 0 ? QString() : KindCell(kind, row.kinds[size_t(kind)], m_now);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(kind < 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                            : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (kind == 3 && row.kinds[3].count > 0) return QBrush(ToQColor(TColor(RequestBackground)));
        return {};
    default:
        return {};
    }
}

QVariant WorkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    const int kind = KindOfColumn(section);
    if (role == Qt::DecorationRole && kind >= 0 && m_images) return m_images->pixmap(kind);
    if (role == Qt::DisplayRole) return QString();
    return {};
}

void WorkTableModel::setRows(std::vector<WorkTableRow> rows)
{
    // Rows and moment change together inside the reset, so the view never pairs new rows with the
    // old reading.
    beginResetModel();
    m_rows = std::move(rows);
    m_now = now();
    endResetModel();
}

void WorkTableModel::rerender()
{
    m_now = now();
    // Without rows the lower corner would be row -1, which is no valid index.
    if (!m_rows.empty()) emit dataChanged(index(0, ColObject), index(rowCount() - 1, ColCount - 1));
}

// Column comes before row here, the reverse of Qt's index().
int WorkTableModel::eventAt(int column, int row) const
{
    const int kind = KindOfColumn(column);
    if (kind < 0 || row < 0 || row >= int(m_rows.size())) return 0;
    const WorkTableKind& k = m_rows[size_t(row)].kinds[size_t(kind)];
    return k.count > 0 ? k.id : 0;
}
