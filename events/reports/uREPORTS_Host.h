#pragma once

#include "windows/uKVX_WF.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class Panel;
class QLabel;
class QTabWidget;
class StringGrid;
class TKVXC_Filtry;
class TKVX_TitleBar;
class TXiButton;

// The statistics window: the criteria of the KPI reports on the left (period,
// kind of scope, the element and the correction of the MTBF base) with the
// objects of the scope under them, the report windows as tabs on the right.
// Every change of the criteria rewrites r_kryteria and has the reports
// recompute: the visible one at once, the others when next shown.
class TREPORTS_Host : public QDialog {
    Q_OBJECT
public:
    // A report window docked as a tab: its slot, class, caption and image.
    struct ReportTab {
        int slot;
        TFormClass form;
        QString caption;
    };
    static std::vector<ReportTab> ReportTabs();

    explicit TREPORTS_Host(QWidget* parent = nullptr);
    ~TREPORTS_Host() override;

    // Rewrites r_kryteria from the criteria panel and lists the scope's objects.
    void Kryteria();

    std::unique_ptr<TKVX_TitleBar> title_bar;
    std::unique_ptr<TKVX_WF> RWF;
    TKVXC_Filtry* fc = nullptr;
    int select_id = 0;
    int old_cmd = 0;

    Panel* panel_title_bar;
    QLabel* Panel1; // the base time
    Panel* PanelF;  // the criteria and the object list
    Panel* PanelItems;
    QLabel* Label1; // number of objects
    StringGrid* sg1;
    Panel* Panel2;
    TXiButton* XiButton1;
    QTabWidget* PGC;

protected:
    void showEvent(QShowEvent* event) override;
    // A close asked for while a report runs stops it and closes after it.
    void done(int r) override;

private:
    void filtr_action(int nr, bool xev);
    void sg1AnchorClick(const QString& href);
    void reportRunning(bool running);
    bool listObjects(int target);

    bool first = true;
    bool m_running = false;
    int m_closeAfterRun = -1;
};
