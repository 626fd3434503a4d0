#pragma once

#include "exports/ExportTable.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class QWidget;

// A whole export table as built, every column: a grid shows it, the outputs
// take the shown columns from it.
class ExportTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(QStringList captions, std::vector<std::vector<ExportCell>> rows);
    const QStringList& captions() const { return m_captions; }
    const std::vector<std::vector<ExportCell>>& rows() const { return m_rows; }

    // Rows ordered by column: numbers by value, texts by their letters; equal
    // cells keep their order. The column's cells get a background of their own.
    void sortRows(int column, bool ascending);
    int sortedColumn() const { return m_sorted; }

    // The captions and rows of the given columns only.
    ExportTable columns(const std::vector<int>& chosen) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_captions;
    std::vector<std::vector<ExportCell>> m_rows;
    int m_sorted = -1;
};

// The file name the user picks in a save dialog; empty when cancelled.
QString AskSaveFileName(QWidget* parent, const QString& filter, const QString& suffix);

// The table on the clipboard as tab-separated text with its captions, and as
// an HTML table too when html.
void CopyTable(const ExportTable& t, bool html);
