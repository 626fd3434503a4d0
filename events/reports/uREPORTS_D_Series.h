#pragma once

// What the series reports share (the year and month reports and the MTBF
// trend): one line per period computed by the window's own engine into its
// own report dataset, a chart of bar rows above a table, a preview inside the
// window and the export of the lines.

#include "core/uKVX_CORE.h"
#include "reports/uREPORTS_HD.h"
#include "util/ColorValue.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Panel;
class TfrxPreview;
class TfrxReport;
class TKVX_Exporter;
class TKVX_TEECanvas_Helper;
class TPreviewController;
class TXiButton;

namespace fb {
class DataSet;
}

// One bar row of a chart: the value of `slot`, summed over `blocks`, of each
// line of the result table.
struct SeriesBarSpec {
    std::vector<int> blocks;
    int slot = 0;
    int height = 0;
    TColor colour = clBlack;
    QString caption; // a phrase label "text^Lnr" or a plain text
    QString format;  // of the largest value in the caption
};

// The chart: its size, the bar positions and the columns of bar rows.
struct SeriesChart {
    int width = 1000, height = 340;
    int positions = 12, barWidth = 28, barStep = 34;
    std::vector<std::pair<int, std::vector<SeriesBarSpec>>> columns; // x, rows
};

// A bar row as drawn: its caption with the largest value and, per position,
// the bar length (0 and flat for a value of no positive per cent).
struct SeriesBarRow {
    QString caption;
    std::vector<int> lengths;
    std::vector<bool> flat;
};

// A column of the table and of the export: field, caption, kind (0 text,
// 1 integer, 2 decimal, as the export names them); summed in the footer.
struct SeriesColumn {
    QString field;
    QString caption;
    int kind = 2;
    bool sum = true;
};

// The printed table: header rows of (caption, span) over the line columns,
// the first column's caption spanning them all; the line columns; the pairs
// of work and parts cost summed together under them in the footer.
struct SeriesTable {
    QString first;
    std::vector<std::vector<std::pair<QString, int>>> header;
    std::vector<SeriesColumn> lines;
    std::vector<std::pair<QString, QString>> costPairs;
    bool landscape = true;
    int pictureWidth = 1032;
};

// The chart column of the year of failures over blocks (left: with the
// count captioned countCaption; right: as the defects' column).
std::vector<SeriesBarSpec> YearChartColumn(std::vector<int> blocks, bool right, const QString& countCaption);
// A half of a table: the columns of kind prefix p (count, weights when asked,
// the five hours, MTTR1, MTTR2, work and parts cost) with its header cells
// in rows 0 to 2 under group; hours captions of tserv, the hours group over
// them (may be empty).
void AddTableHalf(SeriesTable& t, const QString& p, const QString& group, bool weights, const QString& tserv,
                  const QString& hoursGroup);
// The export columns of kind prefix p with caption letter P: count, open
// count, weights when asked, the five hours, costs and both MTTR.
void AddExportHalf(std::vector<SeriesColumn>& columns, const QString& p, const QString& P,
                   const QString& countCaption, const QString& openCaption, bool weights,
                   const QString& tserv);
// The caption of the month column of the exports.
SeriesColumn MonthExportColumn();

class TREPORTS_D_Series : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    ~TREPORTS_D_Series() override;

    void FormBuild() override {}
    // "refresh" computes and shows the report; other words are ignored.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // The lines of the last run: the window's own report dataset.
    const fb::DataSet& Lines() const;
    // The chart of the last run, row by row.
    const std::vector<SeriesBarRow>& ChartRows() const { return m_chartRows; }
    TfrxReport& Report() const { return *frxReport1; }
    // The export over the lines with the report's columns.
    std::unique_ptr<TKVX_Exporter> Exporter() const;

    Panel* Panel3 = nullptr;
    Panel* Panel_pv = nullptr;
    TXiButton* XiButton_export = nullptr; // none in a report without export
    TfrxPreview* frxPreview1 = nullptr;
    std::unique_ptr<TfrxReport> frxReport1;
    TPreviewController* prv = nullptr;
    TORVO_HD CHD;
    TORVO_HD_TOOLS tools;

protected:
    TREPORTS_D_Series(SeriesChart chart, SeriesTable table, std::vector<SeriesColumn> exportColumns,
                      QWidget* parent);

    // Computes and shows the report.
    virtual void raport() = 0;

    // The lines 1..count: each a reset row n of the engine, the period (and
    // any base time of the row) that period(n) sets, an aggregate run (without weight 0 when noW0), then
    // line(n) before the row is loaded. False, and no lines, when the
    // database refused (the user has been told).
    bool fillLines(int count, const std::function<void(int n)>& period, bool noW0,
                   const std::function<void(int n)>& line = {});
    // The twelve months of the criteria's year (their period alone) under
    // the title of phrase label header; nothing without a year.
    void yearReport(const QString& header);
    // A phrase label followed by the scope of the criteria.
    static QString ScopeTitle(const QString& phrase, const QString& gap = QStringLiteral(" "));
    // The title, the chart over the lines 1..lines and the table into the preview.
    void showReport(const QString& header, const QString& header2, int lines);

    SeriesChart m_chart;
    SeriesTable m_table;

private:
    SeriesBarRow barRow(const SeriesBarSpec& spec, int lines);
    void drawRow(TKVX_TEECanvas_Helper& canvas, const SeriesBarRow& row, const SeriesBarSpec& spec, int x,
                 int& y) const;
    QString tableHtml(const TfrxReport& report) const;

    std::vector<SeriesColumn> m_exportColumns;
    std::vector<SeriesBarRow> m_chartRows;
};
