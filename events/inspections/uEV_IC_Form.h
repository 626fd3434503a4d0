#pragma once

#include "record/uORVOS_EVR.h"
#include "registers/uORVOS_RegisterForm.h"
#include "reports/uKVXC_VDS.h"

#include <memory>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
struct TXDrawCell;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The list of inspections (EV rows of kind 6): defining, editing, cloning,
// deleting and carrying them out, their formal confirmation and two
// printouts, the order of a planned inspection and the summary of an
// executed one. Under the list: the objects (the index's current ones while
// planned, the stored results once executed), the tasks and summary, and the
// formal confirmation of the current row.
class TEV_IC_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TEV_IC_Form(QWidget* parent = nullptr);
    ~TEV_IC_Form() override;

    // The print menu's entries: caption and whether it can be chosen now.
    struct PrintEntry {
        QString caption;
        bool enabled;
    };
    QList<PrintEntry> PrintMenu() const;

    TXiButton* XiButton1; // edit
    TXiButton* XiButton2; // add
    TXiButton* XiButton3; // delete
    TXiButton* XiButton4; // execute
    TXiButton* XiButton5; // clone
    TXiButton* XiButton6; // print
    TXiButton* XiButton_FP;
    QTabWidget* pgc1;
    StringGrid* sg1; // the objects of the current inspection
    QPlainTextEdit* AdvMemo_txt1;
    QPlainTextEdit* AdvMemo_txt2;
    HtmlLabel* HTMLabel_FP;
    TORVO_EV_AR EVR;
    TKVX_VDSSimple vds; // the objects a printout lists

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void deleteRow() override;
    void printMenu() override;
    void ds1_record_update() override;

private:
    bool currentRow() const;
    bool currentPlanned() const;
    void execute();
    void confirm();
    // After a window that may have saved: the list reloaded on id (on the
    // row that was current when nothing was saved).
    void afterChange(int saved, int current, bool keepScroll);
    void fillSideGrid();
    void drawCell(TXDrawCell& cell) const;

    std::unique_ptr<fb::Transaction> m_tr; // the objects' reads
    std::unique_ptr<fb::Query> m_q;
};
