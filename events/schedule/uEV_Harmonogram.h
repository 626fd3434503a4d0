#pragma once

#include "launchers/EmbeddedIssueList.h"
#include "lists/uKVXC_dataobject.h"
#include "look/ImageList.h"
#include "record/uORVOS_EVR.h"
#include "registers/uORVOS_RegisterForm.h"

#include <memory>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TKVXC_DataViewSimple;
class TORVOS_EVVLog;
class TMultiFiltr;
struct TXDrawCell;

// The preventive-maintenance schedule: planned orders and formal-legal
// activities (with the tool and instrument checks when the filter asks for
// them), under the list the object's year graph over two years, beside it
// the details of the current order. Also closes up to 20 marked orders at
// once.
class TEV_Harmonogram : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TEV_Harmonogram(QWidget* parent = nullptr);
    ~TEV_Harmonogram() override;

    // Closes every marked planned order still open when the marker filter
    // shows at most 20 rows: its tasks done, the order finished on its planned
    // time. Rows the database refuses stay as they were and are counted to
    // the user.
    void SelectClose();

    // Serial planning (uEV_Harmonogram_series.cpp). Seria clones the current
    // order to each date of a sequence the user builds, each clone with its
    // log line in one transaction, and stops at the first refusal, telling
    // how many were made and the date the series would go on from;
    // SelectMove shifts the planned dates of the object's open orders still
    // to come. Both refuse what the clone check refuses, and a refusal of the
    // database is told with its reason and what was written before it.
    void Seria();
    void SelectMove();

    // The more-menu's entries: caption and whether it can be chosen now.
    struct MoreEntry {
        QString caption;
        int image;
        bool enabled;
    };
    QList<MoreEntry> MoreMenu() const;

    // The work order of the current row, and the work orders of every row on
    // display (at most 50) after the user's yes.
    void PrintOrder();
    void PrintSeries();
    static constexpr int MaxSeries = 50;

    QTabWidget* pgc;  // list, description, part issues, statistics
    QTabWidget* pgc2; // the description's pages
    QLabel* Label_name2;
    QLabel* Label_yg;
    StringGrid* SG_YG;
    ImageList yearGraphImages{QSize(14, 14)};
    HtmlLabel* HTMLabel_h;
    HtmlLabel* HTMLabel_dat;
    HtmlLabel* HTMLabel_dat2;
    HtmlLabel* HTMLabel_FP;
    HtmlLabel* HTMLabel_pp;
    HtmlLabel* HTMLabel_stat;
    QLabel* Panel6;
    QPlainTextEdit* memo_txt1;
    QPlainTextEdit* memo_txt2;
    TMultiFiltr* MultiFiltr_C_kategoria;
    TXiButton* XiButton_FP;
    TXiButton* XiButton_PP;
    TXiButton* XiButton_print1; // the work order
    TXiButton* XiButton_print2; // the work orders of the rows on display
    TXiButton* XiButton_rcAdd;  // part issues
    TXiButton* XiButton_rcDelete;
    TXiButton* XiButton_rcEdit;
    StringGrid* sg1; // the change log
    // The issued parts of the current order (none without the spare-parts store).
    std::unique_ptr<TEmbeddedIssueList> RCV;
    TORVO_EV_AR EVR;
    int old_mi = 0; // object and year the year graph shows
    int old_y = 0;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void deleteRow() override;
    void moreMenu() override;
    void printMenu() override;
    void barcode() override;
    void rowMenu() override;
    QString idSearchTable() const override;
    void filtr_action(int nr, bool xev) override;
    void ds1_scroll() override;
    void ds1_record_update() override;
    void done(int r) override;

private:
    void confirm(int tag);
    void anchorClick(const QString& anchor);
    void detailUpdate();
    void yearGraph();
    void drawCell(TXDrawCell& cell) const;
    void loadTasks();
    // Whether the current row is a tool or instrument check, which is edited
    // only in its own register.
    bool currentIsCheck() const;
    void checkRefused();
    void afterChange(int id, bool keepScroll);
    // After a serial clone or shift: the list on the first of rows its filter
    // shows (a hidden one is no error here) and the year graph refilled, since
    // the new dates count there even where the filter hides them.
    void reloadAfterSeries(const QList<int>& rows, bool keepScroll);
    // The statistics of the rows on display, counted once per load.
    void statistics();
    // The task list of order id in the task view (the category chosen kept),
    // its row events held while lock.
    const fb::DataSet& tasksOf(int id, bool lock);
    static constexpr int kObjectsSlot = 2;
    // The issues of the current order, the issue found after a change.
    void partsReload(int find_id);
    // An issue button's command (its tag) through the issue list.
    void issueAction(int command);

    TKVXC_DataObject CPDO;
    std::unique_ptr<TKVXC_DataViewSimple> CPDV;
    TKVXC_DataObject HRMDO;
    std::unique_ptr<TKVXC_DataViewSimple> HRMDV;
    std::unique_ptr<TORVOS_EVVLog> EVL;
    bool m_statStale = true;
};
