#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "register/uASSET_IndexController.h"
#include "registers/uORVOS_RegisterForm.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TORVOS_EVV;

// The tool whose auxiliary code (the text printed on it, any letter case)
// is st; 0 when none has it or the database could not be read.
int find_barcode2(const QString& st);

// The register of tools, dies, moulds and exchangeable machine parts (table
// tools): the filtered list with its side grid and, for the current tool,
// the machines it is linked to with its installation on one of them, its
// photos and description, its history and its inspection tasks (events of
// kind 9). The history and the tasks follow the period chosen under the
// filters.
class TTOOLS_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    // The pages under the list.
    enum Tab { TabMachines, TabPhotos, TabHistory, TabTasks };
    // The filter items.
    enum FilterItem {
        ItemStatus = 1,
        ItemGroup = 2,
        ItemObject = 3,
        ItemLent = 4,
        ItemInspected = 5,
        ItemInstalled = 6
    };
    // The print menu's entries, in their order.
    enum PrintEntry { PrintList, PrintExport, PrintLabels };
    // The tasks of every tool are asked for with this id; with no current
    // tool this one, which no tool has.
    static constexpr int NoTool = 100000000;

    explicit TTOOLS_Form(QWidget* parent = nullptr);
    ~TTOOLS_Form() override;

    // The page shown, for the current tool.
    void ds1_detail_update();

    TKVXC_DataObject HDO;
    TKVXC_DataViewSimple HDV; // the history
    TAssetIndexController asset_index;
    std::unique_ptr<TORVOS_EVV> viewEVHAR; // the tasks
    bool allpm = false;                    // the tasks of every tool
    QPointer<TKVXC_DataViewPhoto> Foto1, Foto2, Foto3;

    QTabWidget* AdvPageControl1;
    Panel* Panel_links;
    QLabel* Label_znm;
    TXiButton* XiButton_znm; // tag 1 when the tool is installed
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo_h;
    QPlainTextEdit* AdvMemo_t;
    TXiButton* XiButton_h_add;
    TXiButton* XiButton_h_edit;
    TXiButton* XiButton_h_clone;
    TXiButton* XiButton_h_delete;
    TXiButton* XiButton_t_add;
    TXiButton* XiButton_t_edit;
    TXiButton* XiButton_t_delete;
    QCheckBox* CheckBox_allpm;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void moreMenu() override;
    void printMenu() override;
    void barcode() override;
    QString idSearchTable() const override;
    void ds1_record_update() override;
    void sideGridLink(const QString& anchor) override;

private:
    void addFilters(TKVXC_Filtry& f);
    void buildMachinesTab(QWidget* page);
    void buildPhotosTab(QWidget* page);
    void buildHistoryTab(QWidget* page);
    void buildTasksTab(QWidget* page);
    void fillSideGrid();
    void showInstallation();
    void installClick();
    // The current tool's history and tasks within the period, found on id
    // when it is not 0.
    void loadHistory(int id);
    void loadTasks(int id);
    void historyClick(int mode);
    void historyDelete();
    // A new task (mode 0) of the current tool, or the current task (1).
    void taskClick(int mode);
    void taskDelete();
    void allTasksClick();
    void enableHistoryButtons();
    void enableTaskButtons();
    int currentHistoryId() const;
    int currentTaskId() const;
};
