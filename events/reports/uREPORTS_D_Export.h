#pragma once

// The per-object KPI grid: one object of the scope per line, one figure per
// column; the user chooses and sorts the columns and saves the grid to a file
// or the clipboard.

#include "core/uKVX_CORE.h"
#include "exports/ExportTable.h"

#include <QWidget>
#include <memory>
#include <vector>

class ExportTableModel;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTableView;
class TORVO_HD;

class TREPORTS_D_Export : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    // ID, name and designation, then the figures of failures, defects,
    // operations and modernisations.
    static constexpr int ColumnCount = 55;
    static constexpr int FixedColumns = 3; // kept by "AOff"

    explicit TREPORTS_D_Export(QWidget* parent = nullptr);
    ~TREPORTS_D_Export() override;

    void FormBuild() override {}
    // "refresh" builds the grid; "stop" keeps the column choice of a built grid.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    void report();
    // Data rows by the column's real index: the names ascending, figures largest first.
    void sortBy(int column);
    // The captions and rows of the shown columns, in the grid's order.
    ExportTable shownTable() const;

    bool data_ok = false;
    QListWidget* lp1;
    QTableView* sg1;
    QCheckBox* CheckBox2; // with the caption row
    QPushButton *XiButton1, *XiButton2, *XiButton3, *XiButton4, *XiButton5, *XiButton6, *XiButton10;
    const ExportTableModel& table() const { return *m_table; }

private:
    void showChosenColumns();
    void setAll(bool on);
    void output(int tag);

    ExportTableModel* m_table;
    std::unique_ptr<TORVO_HD> CHD;
    bool m_stopRequested = false; // the host sent "stop": a run ends after its object
};
