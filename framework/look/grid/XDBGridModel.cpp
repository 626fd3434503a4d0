/*
 * Lays a set of display columns over a DataSetModel: rows pass through one to one, while each
 * column finds its dataset field by name. The field numbers stand in m_fields, parallel to
 * m_columns, and are looked up again by resolveFields() whenever the source resets. data() goes
 * from a grid cell to the source cell through them and then applies the column's check box,
 * pictures, value list and colours. m_ownColumns tells whether a reset may rebuild the columns
 * from the dataset's fields or must keep those set or edited by the caller.
 */
#include "look/grid/XDBGridModel.h"

#include "WallClock.h"
#include "look/ImageList.h"

#include <QFont>

namespace {

// A stored value as the check-box and value lists spell it.
QString valueKey(const QVariant& value)
{
    // A boolean is spelled as a digit, so it can match lists written with "1" and "0".
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return ValueText(value);
}

bool sameText(const QString& a, const QString& b)
{
    // A date-time shows with one blank or two depending on its format.
    return a.simplified() == b.simplified();
}

} // namespace

XDBGridModel::XDBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void XDBGridModel::setSource(DataSetModel* source)
{
    beginResetModel();
    // Drops every connection from the old source; otherwise its resets and inserts would go on
    // driving this model.
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        // The reset is passed on in two halves. The fields are resolved between them, so views do
        // not read new columns through old field numbers.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            resolveFields();
            endResetModel();
        });
        // Row numbers are the same in both models, so first and last go through unchanged.
        connect(
            source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
        // Source columns are fields, not grid columns, and several grid columns may show one
        // field, so the whole grid is reported as changed. An empty grid has no corner cells to
        // name and reports nothing.
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&) {
                    if (rowCount() > 0 && columnCount() > 0)
                        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                });
    }
    resolveFields();
    endResetModel();
}

// Emits nothing itself and may replace all the columns, so callers wrap it in beginResetModel()
// and endResetModel().
void XDBGridModel::resolveFields()
{
    const int fields = m_source ? m_source->columnCount() : 0;
    if (!m_ownColumns) {
        m_columns.clear();
        for (int f = 0; f < fields; ++f) {
            TXColumn c;
            c.FieldName = m_source->headerData(f, Qt::Horizontal).toString();
            c.Title.Caption = c.FieldName;
            m_columns.push_back(c);
        }
    }
    // Every column starts without a field; with no dataset or no fields it stays at -1 and its
    // cells are empty.
    m_fields.assign(m_columns.size(), -1);
    const fb::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || fields == 0) return;
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_fields[c] = ds->fieldIndex(m_columns[c].FieldName);
}

int XDBGridModel::findColumn(const QString& fieldName) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return int(c);
    return -1;
}

void XDBGridModel::addColumn(const QString& fieldName, const QString& caption)
{
    // The first column added replaces those made from the fields. The flag must be set before
    // resolveFields(), which would otherwise fill the list again. After editColumn() or
    // columnChanged() the flag is already set, and the new column joins the existing ones.
    if (!m_ownColumns) {
        beginResetModel();
        m_columns.clear();
        m_ownColumns = true;
        resolveFields();
        endResetModel();
    }
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    TXColumn c;
    c.FieldName = fieldName;
    c.Title.Caption = caption;
    m_columns.push_back(c);
    const fb::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    // Looked up at once, since no source reset need follow. Both vectors grow by one here, which
    // keeps them the same length.
    m_fields.push_back(ds && m_source->columnCount() > 0 ? ds->fieldIndex(fieldName) : -1);
    endInsertColumns();
}

void XDBGridModel::clearColumns()
{
    beginResetModel();
    m_ownColumns = false;
    resolveFields();
    endResetModel();
}

// The reference holds only until the column list grows or is rebuilt. Nothing is signalled here:
// call columnChanged() after the edit so that views repaint. An index out of range throws from
// at().
TXColumn& XDBGridModel::editColumn(int index)
{
    m_ownColumns = true;
    return m_columns.at(size_t(index));
}

void XDBGridModel::columnChanged(int index)
{
    m_ownColumns = true;
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0) emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

int XDBGridModel::fieldColumn(int index) const
{
    // The range check also answers -1 for the column of an invalid index.
    return index >= 0 && size_t(index) < m_fields.size() ? m_fields[size_t(index)] : -1;
}

int XDBGridModel::rowCount(const QModelIndex& parent) const
{
    return m_source && !parent.isValid() ? m_source->rowCount() : 0;
}

int XDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex XDBGridModel::sourceIndex(const QModelIndex& index) const
{
    // m_source is used without a test, so the caller must have checked the index first, as data()
    // does: without a source there are no rows and no index passes.
    const int field = fieldColumn(index.column());
    return field >= 0 ? m_source->index(index.row(), field) : QModelIndex();
}

QString XDBGridModel::pickedText(const TXColumn& column, const QString& shown, const QVariant& value)
{
    // Each entry is compared with both the shown text and the stored value, and the first match
    // wins. With PickList "1", "0" and PickText "Yes", "No", a stored false becomes "0", matches
    // entry 1 and shows "No". An entry without a partner in PickText leaves the shown text.
    const QString raw = valueKey(value);
    for (qsizetype i = 0; i < column.PickList.size(); ++i)
        if (sameText(column.PickList[i], shown) || sameText(column.PickList[i], raw))
            return i < column.PickText.size() ? column.PickText[i] : shown;
    return shown;
}

QVariant XDBGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return QVariant();
    const TXColumn& c = column(index.column());
    const QModelIndex source = sourceIndex(index);
    switch (role) {
    case Qt::DisplayRole: {
        // Check-box and picture columns give no text, so the value is not written beside the box
        // or picture.
        if (!source.isValid() || c.CheckBox || c.Images) return QString();
        const QString shown = source.data(Qt::DisplayRole).toString();
        return c.PickList.isEmpty() ? shown : pickedText(c, shown, source.data(Qt::EditRole));
    }
    case Qt::CheckStateRole: {
        if (!c.CheckBox) return source.isValid() ? source.data(role) : QVariant();
        if (!source.isValid()) return QVariant();
        const QVariant value = source.data(Qt::EditRole);
        // The part before the first semicolon is the ticked value: with "1;0" a stored true ticks
        // the box. Any other value, an invalid one included, leaves it clear.
        const QString ticked = c.CheckBoxValues.section(u';', 0, 0);
        return value.isValid() && valueKey(value) == ticked ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::DecorationRole: {
        if (!c.Images || !source.isValid()) return QVariant();
        const QVariant value = source.data(Qt::EditRole);
        return value.isValid() ? QVariant(c.Images->icon(value.toInt())) : QVariant();
    }
    case Qt::TextAlignmentRole:
        if (c.Alignment) return int(c.Alignment | Qt::AlignVCenter);
        return source.isValid() ? source.data(role) : QVariant();
    case Qt::BackgroundRole:
        return c.Color.isValid() ? QVariant(c.Color) : QVariant();
    case Qt::ForegroundRole:
        return c.FontColor.isValid() ? QVariant(c.FontColor) : QVariant();
    case Qt::FontRole:
        // Only the weight is set, so resolving this font against the view's keeps the view's
        // family and size.
        if (!c.Bold) return QVariant();
        {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    case Qt::EditRole:
        return source.isValid() ? source.data(role) : QVariant();
    default:
        return QVariant();
    }
}

QVariant XDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return m_source ? m_source->headerData(section, orientation, role) : QVariant();
    // Checked here because column() throws on a section out of range.
    if (section < 0 || section >= columnCount()) return QVariant();
    const TXColumn& c = column(section);
    switch (role) {
    case Qt::DisplayRole:
        return c.Title.Caption;
    case Qt::BackgroundRole:
        return c.Title.Color.isValid() ? QVariant(c.Title.Color) : QVariant();
    default:
        return QVariant();
    }
}
