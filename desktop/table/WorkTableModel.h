#pragma once

#include "WorkTableCells.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

class ImageList;

// The work table's rows, one object each, with a column per kind of work.
// Cell texts are made when the view asks for them, from the rows and the
// clock: a re-render moves the times on for the rows in sight only.
class WorkTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColMargin, ColObject, ColFirstKind = 2, ColGap = 8, ColPM = 9, ColFormal = 10, ColCount };

    explicit WorkTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows of a load take the place of the shown ones.
    void setRows(std::vector<WorkTableRow> rows);
    const std::vector<WorkTableRow>& rows() const { return m_rows; }
    // Every cell is to be drawn again with the clock as it reads now.
    void rerender();
    // Pictures of the kind columns' headers, by kind; not owned.
    void setHeaderImages(const ImageList* images) { m_images = images; }
    // The event of a kind cell, 0 for an empty or non-kind cell.
    int eventAt(int column, int row) const;

    // The clock the times are reckoned against; tests set a fixed one.
    std::function<QDateTime()> now;

private:
    std::vector<WorkTableRow> m_rows;
    const ImageList* m_images = nullptr;
    QDateTime m_now; // read once per re-render, so that a screen shows one moment
};
