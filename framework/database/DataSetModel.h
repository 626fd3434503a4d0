#pragma once

#include "FbDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

// A dataset shown in a grid: one row per visible row of the dataset (after its
// filter and sort), one column per field. Texts follow the fields' display
// formats; the model is read-only and follows the dataset through every reset,
// reopen, rows appended by an open in blocks, and its destruction.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(fb::DataSet* dataSet, QObject* parent = nullptr);

    fb::DataSet* dataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static QString displayText(const QVariant& value, fb::FieldType type, const QString& format);

    QPointer<fb::DataSet> m_dataSet;
};
