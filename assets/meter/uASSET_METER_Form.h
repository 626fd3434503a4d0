#pragma once

#include "registers/uORVOS_RegisterForm.h"

#include <QPointer>
#include <functional>
#include <memory>

class Panel;
class QPlainTextEdit;
class QTabWidget;
class TfrxReport;
class TKVXC_DataViewPhoto;
class TORVOS_EVV;

// The measuring instruments of the plant (table pp_karta): each card with the
// object it is used on, its calibration dates, two photos, a linked file and
// its calibration and check tasks (events of kind 10) under the list. Every
// logged-in user may add, change, delete and print the cards. It prints the
// list of the equipment and the card of one instrument with its bar code.
class TASSET_METER_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    // The lower pages, in their order.
    enum Page { PagePhotos, PageTasks };
    // The printouts of the print menu, in its order.
    enum Printout { PrintList, PrintCard };
    // The buttons of the task page, by their tags.
    enum TaskButton { TaskAdd = 0, TaskEdit = 1, TaskDelete = 5 };

    explicit TASSET_METER_Form(QWidget* parent = nullptr);
    ~TASSET_METER_Form() override;

    // The list of the cards with the texts of their object, purpose,
    // department and linked file; the caller adds the conditions.
    static QString SelectSql(bool withFilePath);

    // The photos and the tasks of the current card.
    void UpdateDetails();
    // The tasks of the current card; their count.
    int GetTasks();
    // The task page's buttons (TaskButton).
    void TaskAction(int tag);
    // The import of cards from the clipboard (the more-menu's entry).
    void ImportCards();
    void Print(Printout which);

    QTabWidget* AdvPageControl1;
    QPlainTextEdit* AdvMemo1; // the card's description
    QPointer<TKVXC_DataViewPhoto> Foto1;
    QPointer<TKVXC_DataViewPhoto> Foto2;
    std::unique_ptr<TORVOS_EVV> viewEVHAR; // the card's tasks
    QPlainTextEdit* AdvMemo_task;          // the current task's description
    Panel* Panel_tasks_buttons;
    TXiButton* XiButton_task_delete;
    TXiButton* XiButton_task_add;
    TXiButton* XiButton_task_edit;
    std::unique_ptr<TfrxReport> frxReport2; // the list of the equipment
    std::unique_ptr<TfrxReport> frxReport3; // the instrument card
    // What is done with a prepared report: the preview window.
    std::function<void(TfrxReport&)> ShowReport;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void moreMenu() override;
    void printMenu() override;
    QString idSearchTable() const override;
    void ds1_scroll() override;
    void ds1_record_update() override;
    void sideGridLink(const QString& anchor) override;

private:
    void addFilters(TKVXC_Filtry& f);
    void buildPhotoPage(QWidget* page);
    void buildTaskPage(QWidget* page);
    void fillSideGrid();
    void printList();
    void printCard();
};
