/*
 * Holds the export table in memory for a grid view, sorts its rows, and cuts out the columns that
 * go to a file or the clipboard. Rows are replaced or reordered only between beginResetModel and
 * endResetModel, so an attached view drops its old indexes. Sorting changes the stored rows
 * themselves, so what columns() returns afterwards comes in the sorted order. Two helpers beside
 * the model ask for a file name and fill the clipboard.
 */
#include "exports/ExportTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QColor>
#include <QFileDialog>
#include <QMimeData>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

void ExportTableModel::reset(QStringList captions, std::vector<std::vector<ExportCell>> rows)
{
    beginResetModel();
    m_captions = std::move(captions);
    m_rows = std::move(rows);
    // New rows come in the caller's order, so no column is marked as sorted any more.
    m_sorted = -1;
    endResetModel();
}

void ExportTableModel::sortRows(int column, bool ascending)
{
    if (column < 0 || column >= m_captions.size()) return;
    QCollator collator;
    // Digits inside texts compare as numbers: "poz. 2" comes before "poz. 10".
    collator.setNumericMode(true);
    const auto c = size_t(column);
    const auto less = [&](const std::vector<ExportCell>& a, const std::vector<ExportCell>& b) {
        const ExportCell& x = a[c];
        const ExportCell& y = b[c];
        if (x.number && y.number) return x.value < y.value;
        if (x.number != y.number) return x.number; // numbers before texts
        return collator.compare(x.text, y.text) < 0;
    };
    beginResetModel();
    // Descending swaps the arguments instead of reversing the result, so equal rows still keep
    // their order. In a mixed column the texts then come before the numbers.
    if (ascending)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const auto& a, const auto& b) { return less(b, a); });
    m_sorted = column;
    endResetModel();
}

// The result follows the order of chosen, which may differ from the model's. Each index must be a
// valid column, as nothing here checks it.
ExportTable ExportTableModel::columns(const std::vector<int>& chosen) const
{
    ExportTable out;
    for (int c : chosen)
        out.captions << m_captions[c];
    out.rows.reserve(m_rows.size());
    for (const auto& row : m_rows) {
        std::vector<ExportCell> cells;
        cells.reserve(chosen.size());
        for (int c : chosen)
            cells.push_back(row[size_t(c)]);
        out.rows.push_back(std::move(cells));
    }
    return out;
}

int ExportTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a cell has no children, so a valid parent gets 0 rows, and 0 columns
    // below.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant ExportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const ExportCell& cell = m_rows[size_t(index.row())][size_t(index.column())];
    if (role == Qt::DisplayRole) return cell.text;
    if (role == Qt::TextAlignmentRole && cell.number) return int(Qt::AlignRight | Qt::AlignVCenter);
    // With no sorted column m_sorted is -1, which no valid index matches.
    if (role == Qt::BackgroundRole && index.column() == m_sorted) return QColor(0xF9, 0xF9, 0xF9);
    return {};
}

QVariant ExportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_captions.size())
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString AskSaveFileName(QWidget* parent, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // Added when the user types a name without a suffix.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void CopyTable(const ExportTable& t, bool html)
{
    // The captions are always part of the copied text. Tabs and line breaks inside a cell get it
    // quoted, so they do not split it.
    const QString text = DelimitedText(t, true, u'\t', u"\n"_s);
    if (!html) {
        QApplication::clipboard()->setText(text);
        return;
    }
    // One object carries both forms, and the program pasted into takes the one it prefers.
    auto* data = new QMimeData; // the clipboard takes it over
    data->setHtml(HtmlTable(t));
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}
