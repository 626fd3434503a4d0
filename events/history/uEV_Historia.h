#pragma once

#include "history/uEV_Historia_PP.h"
#include "launchers/EmbeddedIssueList.h"
#include "record/uORVOS_EVR.h"
#include "registers/uORVOS_RegisterForm.h"

#include <memory>

class HtmlLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TORVOS_EVVLog;
struct TXDrawCell;

// The history of reactive maintenance: failures, defects, operations,
// warnings and modernisations, with the finished PM orders and formal-legal
// activities when asked for. Under the list the current event in full (its
// descriptions, photos, change log and confirmations), its issued parts and
// the summary of everything listed. Planned kinds are only shown here: they
// are edited in the schedule.
class TEV_Historia : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TEV_Historia(QWidget* parent = nullptr);
    ~TEV_Historia() override;

    // Main pages.
    enum Page { PageList = 0, PageDetails = 1, PageParts = 2, PageSummary = 3 };

    // The statistics of every listed row counted and drawn on the summary
    // page; the list runs it itself once its last row has been read.
    void CountStatistics();
    // Adds up the issued parts of every listed event into Label_rcall.
    void SumAllIssues();
    // The confirmation of the current event: formal (tag 0) or by production (tag 1).
    void Confirm(int tag);
    // Opens or closes the time-graph panel under the list.
    void SetTimeGraph(bool open);

    static QString NoIssuesText();

    TORVO_EV_AR EVR;
    std::unique_ptr<TORVOS_EVVLog> EVL;
    THistoria_FotoViews fotos;
    bool gt = false;

    QTabWidget* PGC;
    Panel* Panel_dv;
    Panel* Panel_dv_minitool;
    Panel* Panel_gt;
    HtmlLabel* HTMLabel_gt;
    QLabel* Image_gt;
    TXiButton* XiButton_gt;
    QLabel* Label_name2;
    HtmlLabel* HTMLabel_h;
    HtmlLabel* HTMLabel_dat;
    HtmlLabel* HTMLabel_dat2;
    QTabWidget* AdvPageControl1;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    QPlainTextEdit* AdvMemo3;
    Panel* Panel_foto1;
    Panel* Panel_foto2;
    StringGrid* sg1;
    TXiButton* XiButton_legenda;
    HtmlLabel* HTMLabel_fp;
    HtmlLabel* HTMLabel_pp;
    TXiButton* XiButton_fp;
    TXiButton* XiButton_pp;
    Panel* Panel_RC;
    TXiButton* XiButton_rc_add;
    TXiButton* XiButton_rc_edit;
    TXiButton* XiButton_rc_delete;
    QLabel* Label_sumarc;
    TXiButton* XiButton_rcall;
    QLabel* Label_rcall;
    QLabel* Image_pg;
    // The issued parts of the current event (none without the spare-parts store).
    std::unique_ptr<TEmbeddedIssueList> RCV;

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
    void buildListPage(QWidget* page);
    void buildDetailsPage(QWidget* page);
    void buildPartsPage(QWidget* page);
    void colourCell(TXDrawCell& cell) const;
    // The page shown follows the current row.
    void pageRefresh();
    // The issues of the current event and their sum.
    void partsReload(int find_id);
    // An issue button's command (its tag) through the issue list.
    void issueAction(int command);
    // The list after a change, on event id.
    void changed(int id, bool freeze);
    // The statistics of the list, counted once every row has been read.
    void countWhenRead();
    void drawStatistics();       // row 0 of the statistics onto the summary page
    bool findBoxFilters() const; // the find box holds a text that hides rows of the list
    bool plannedRow() const;
    void plannedNote();
    void dataLink(const QString& anchor);

    QMetaObject::Connection m_countWhenRead;
    bool m_statisticsCurrent = false; // the summary page shows the list as loaded
};
