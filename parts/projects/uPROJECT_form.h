#pragma once

#include "registers/uORVOS_RegisterForm.h"

#include <functional>
#include <memory>

class Panel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TfrxReport;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TParts_RCV;

// The register of projects and investments (table projekty): filtered by the
// planned start, group, responsible person and status, with the current
// project's details beside the list and under it its description, its
// history of dated entries and the parts issued to it. Changes need the right
// projekty, printouts enable_raporty; the issue buttons follow the issue
// rights as well.
class TPROJECT_form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    enum FilterItem { ItemPeriod = 1, ItemGroup = 2, ItemPerson = 3, ItemStatus = 4 };
    enum Page { PageDescription, PageHistory, PageIssues };
    enum PrintEntry { PrintList, PrintProject, PrintExport };
    // The history and issue buttons carry these commands in their tags.
    enum Command { CommandAdd = 0, CommandEdit = 1, CommandDelete = 5 };

    explicit TPROJECT_form(QWidget* parent = nullptr);
    ~TPROJECT_form() override;

    // The page shown of the current project: its history or its issues.
    void UpdateDetails();
    // The history of the current project, newest first; find_id is located.
    void GetHistory(int find_id);
    // The issues of the current project with their sum.
    void GetIssues(int find_id);
    // A history button's command (Command).
    void HistoryAction(int command);
    // An issue button's command (Command) through the issue list.
    void IssueAction(int command);
    void Print(PrintEntry which);

    QTabWidget* AdvPageControl1;
    QPlainTextEdit* AdvMemo1; // the description
    // The history page.
    Panel* Panel_h_buttons;
    TXiButton* XiButton_hAdd;
    TXiButton* XiButton_hEdit;
    TXiButton* XiButton_hDelete;
    QPlainTextEdit* AdvMemo_h; // the current entry's text
    std::unique_ptr<TKVXC_DataObject> HDO;
    std::unique_ptr<TKVXC_DataViewSimple> HView;
    // The issue page.
    Panel* Panel_rc_buttons;
    TXiButton* XiButton_rcAdd;
    TXiButton* XiButton_rcDelete;
    TXiButton* XiButton_rcEdit;
    QLabel* Label_sumarc;
    std::unique_ptr<TParts_RCV> RCV;

    std::unique_ptr<TfrxReport> frxReport1;        // the list
    std::unique_ptr<TfrxReport> frxReport_pozycja; // one project
    // What is done with a prepared report: the preview window.
    std::function<void(TfrxReport&)> ShowReport;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;
    void ds1_record_update() override;
    QString choiceName() const override;
    void sideGridLink(const QString& anchor) override;

private:
    void addFilters(TKVXC_Filtry& f);
    void buildHistoryPage(QWidget* page);
    void buildIssuesPage(QWidget* page);
    void fillSideGrid();
    void printList();
    void printProject();
};
