#pragma once

#include "database/DataSetModel.h"
#include "look/grid/XDBGridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

// The data grid's columns over a dataset's model: each column shows the field
// of its name, with the column's caption, colours, check box, pictures and
// value list. Without columns of its own the grid shows every field.
class XDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit XDBGridModel(QObject* parent = nullptr);

    void setSource(DataSetModel* source);
    DataSetModel* source() const { return m_source; }

    const std::vector<TXColumn>& columns() const { return m_columns; }
    const TXColumn& column(int index) const { return m_columns.at(size_t(index)); }
    int findColumn(const QString& fieldName) const; // letter case ignored; -1 when none
    void addColumn(const QString& fieldName, const QString& caption);
    void clearColumns();
    // A changed column keeps the column set as it is, also when it was made
    // from the fields.
    void columnChanged(int index);
    TXColumn& editColumn(int index);
    // The dataset's field a column shows; -1 when the dataset has none of that name.
    int fieldColumn(int index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a value-list or date column shows for one of its stored values.
    static QString pickedText(const TXColumn& column, const QString& shown, const QVariant& value);

private:
    void resolveFields();
    QModelIndex sourceIndex(const QModelIndex& index) const;

    QPointer<DataSetModel> m_source;
    std::vector<TXColumn> m_columns;
    std::vector<int> m_fields; // per column
    bool m_ownColumns = false; // false: made from the fields on every reset
};
