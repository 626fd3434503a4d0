#pragma once

#include "exports/ExportTable.h"
#include "exports/uKVXC_export.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTableView;
class QWidget;
class ExportTableModel;

// The export window: the rows of a dataset as a table, the choice of columns,
// and the file and clipboard outputs.
class TKVXC_Export_Form : public QDialog {
    Q_OBJECT
public:
    // The entries of the time-format combo, in order.
    enum TimeFormat { DaysAndClock, Seconds, Minutes, Hours };
    // The widest a column is made to fit its texts, in pixels.
    static constexpr int MaxColumnWidth = 320;

    explicit TKVXC_Export_Form(QWidget* parent = nullptr);
    ~TKVXC_Export_Form() override;

    const fb::DataSet* DS = nullptr;
    QString w_name;
    QString ini_key; // settings section of the column choice; empty: not kept
    int c_fields = 0;
    bool show_time_selector = false;
    std::array<TExport_set_field, TKVX_Exporter::MaxColumns> f{};

    // The text (and number) a value of a column of kind mode shows.
    static ExportCell CellFor(const QVariant& value, int mode, bool comma, TimeFormat timeFormat);

    // True once the table has been built on the first showing.
    bool built() const { return !first; }
    QTableView* grid() const { return sg1; }
    QListWidget* columnList() const { return lp1; }
    // The captions and rows of the ticked columns.
    ExportTable chosenTable() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildTable();
    void ReadTicks();
    void SaveTicks() const;
    void ShowTickedColumns();
    QString AskFileName(const QString& filter, const QString& suffix);
    void SaveXlsx();
    void SaveCsv();
    void SaveHtml();
    void SaveXml();
    void CopyText();
    void CopyHtml();

    bool first = true;
    QCheckBox* withHeader;
    QCheckBox* commaSeparator;
    QLabel* timeLabel;
    QComboBox* timeFormat;
    QListWidget* lp1;
    QTableView* sg1;
    QLabel* loadingPanel;
    ExportTableModel* table;
};
