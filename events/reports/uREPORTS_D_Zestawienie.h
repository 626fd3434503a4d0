#pragma once

#include "core/uKVX_CORE.h"
#include "reports/uREPORTS_HD.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class Panel;
class QBarSet;
class QHorizontalBarSeries;
class TKVX_CHBase;
class TPreviewController;
class TfrxPreview;
class TfrxReport;

// The summary of the report host's scope and period on one page: the counts,
// weights, hours, MTTR, MTBF and costs of every kind of event, the preventive
// and formal-legal orders, the Pareto chart of failure categories and the ten
// longest closed failures and defects.
class TREPORTS_D_Zestawienie : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    // One line of the longest failures and defects.
    struct LongestRow {
        int id = 0;
        QString mname, ename;
        double hwait = 0, hwork = 0, hsusp = 0, hdown = 0;
    };
    // One bar of the Pareto chart, top to bottom.
    struct ParetoBar {
        double value = 0;
        QString label;
        bool used = false;
    };
    // The count axis of the Pareto chart: 0 to top in ticks ticks, each on a
    // whole number.
    struct CountScale {
        int top = 1;
        int ticks = 2;
    };
    static constexpr int ChartWidth = 676;
    static constexpr int ChartHeight = 220;

    explicit TREPORTS_D_Zestawienie(QWidget* parent = nullptr);
    ~TREPORTS_D_Zestawienie() override;

    void FormBuild() override {}
    // "refresh" computes the summary and shows it; anything else is ignored.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return QString(); }

    // The ten bars of the chart: the most frequent category on top, an entry
    // not in use a bar of 0 without a label.
    static std::vector<ParetoBar> ParetoBars(const std::array<TktParetoRec, 11>& pareto);
    // The count axis for a largest count of most: at most eleven ticks.
    static CountScale ParetoScale(double most);

    TORVO_HD CHD;
    std::unique_ptr<TfrxReport> frxReport1;
    Panel* Panel_pv;
    TfrxPreview* frxPreview1;
    std::unique_ptr<TPreviewController> prv;
    std::unique_ptr<TKVX_CHBase> Chart3;
    QHorizontalBarSeries* PieSeries2;
    std::vector<LongestRow> longest;

private:
    bool CreateReport();
    bool readLongest();
    void drawChart();
};
