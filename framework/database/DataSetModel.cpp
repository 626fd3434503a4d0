/*
 * Adapts a dataset to Qt's item views. The constructor turns the dataset's signals into the begin
 * and end calls a model owes its views, and the overridden methods read rows and fields straight
 * from the dataset, with no copy kept here. The pointer clears itself when the dataset is
 * destroyed, so those methods test it before use and answer as an empty table.
 */
#include "database/DataSetModel.h"

#include "WallClock.h"
#include "util/uKVXL_str.h"

DataSetModel::DataSetModel(fb::DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    if (!dataSet) return;
    // Qt wants the begin call before the rows change and the end call after, which is why both
    // signals of a pair are needed.
    connect(dataSet, &fb::DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataSet, &fb::DataSet::reset, this, [this] { endResetModel(); });
    // Both ends are included: 50 rows added after 100 shown ones are 100 to 149.
    connect(dataSet, &fb::DataSet::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(dataSet, &fb::DataSet::rowsAppended, this, [this] { endInsertRows(); });
    // The pointer is already cleared here, so the model comes back empty.
    connect(dataSet, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // The cells of a table have no children, so a valid parent gets 0.
    return m_dataSet && !parent.isValid() ? m_dataSet->rowCount() : 0;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return m_dataSet && !parent.isValid() ? m_dataSet->fieldCount() : 0;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataSet || !checkIndex(index, CheckIndexOption::IndexIsValid)) return QVariant();
    const int row = index.row();
    const int column = index.column();
    const fb::FieldType type = m_dataSet->fieldDef(column).type;
    switch (role) {
    case Qt::DisplayRole:
        // Flags show as check boxes and binary data not at all.
        if (type == fb::FieldType::Boolean || type == fb::FieldType::BinaryBlob) return QString();
        return displayText(m_dataSet->value(row, column), type, m_dataSet->displayFormat(column));
    case Qt::EditRole:
        return m_dataSet->value(row, column);
    case Qt::CheckStateRole: {
        if (type != fb::FieldType::Boolean) return QVariant();
        const QVariant value = m_dataSet->value(row, column);
        // A flag without a value gets no check box, which keeps it apart from an unticked false.
        if (!value.isValid()) return QVariant();
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return fb::IsNumericType(type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QString DataSetModel::displayText(const QVariant& value, fb::FieldType type, const QString& format)
{
    if (!value.isValid()) return QString();
    if (format.isEmpty()) return ValueText(value);
    if (fb::IsNumericType(type)) return TmyStr().MyFormatFloat(format, value.toDouble());
    return ValueText(value, {format, format, format});
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataSet || section < 0) return QVariant();
    if (orientation == Qt::Vertical)
        return section < m_dataSet->rowCount() ? QVariant(section + 1) : QVariant();
    return section < m_dataSet->fieldCount() ? QVariant(m_dataSet->fieldDef(section).name) : QVariant();
}
