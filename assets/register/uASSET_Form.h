#pragma once

#include "dialogs/uKVX_D_Windows.h"
#include "launchers/EmbeddedIssueList.h"
#include "lists/uKVXC_Index.h"
#include "register/uASSET_Form_PP.h"
#include "registers/uORVOS_RegisterForm.h"

#include <memory>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TMultiEdit;
class TORVOS_EVV;
struct TORVO_SUR;

// The register of objects (table maszyny): the filtered list with the
// keyword index of the current object on its first tab, then the object's
// details, descriptions with safety and accidents, apparatus, and its
// history, schedule, parts and file resources. The row texts and the keyword
// index follow every row change; the other tabs are read only when the user
// turns to them or moves with the navigation buttons.
class TASSET_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    // The pages of PGC.
    enum Tab { TabList, TabDetails, TabDescriptions, TabApparatus, TabMaintenance };
    // The more-menu's and the print menu's entries, in their order.
    enum MoreEntry {
        MoreTypes,
        MoreCounters,
        MoreCounterHistory,
        MoreDocuments,
        MoreProcedures,
        MoreAssessment,
        MoreScheduleAnalysis,
        MoreImport
    };
    enum PrintEntry {
        PrintCard,
        PrintRegister,
        PrintRegisterExport,
        PrintAccounts,
        PrintAccountsExport,
        PrintVehicles,
        PrintVehiclesExport,
        PrintCheckList,
        PrintExportFull,
        PrintReserve,
        PrintTpmSheets,
        PrintLabels,
        PrintBoards
    };

    explicit TASSET_Form(QWidget* parent = nullptr);
    ~TASSET_Form() override;

    // The menus as the rights U and the windows there now allow them.
    static TTagPUPTable MoreMenu(const TORVO_SUR& U);
    static TTagPUPTable PrintMenu(const TORVO_SUR& U);

    void ds1_detail_update();

    TKVX_index_controller IndexC;
    TKVXC_DataObject WDO, ADO, ZDO, PDO;
    TKVXC_DataViewSimple WDV, ADV, ZDV, PDV;
    std::unique_ptr<TORVOS_EVV> viewEVH;   // the object's reactive history
    std::unique_ptr<TORVOS_EVV> viewEVHAR; // its planned work
    // Its part issues of the last 100 days (none without the spare-parts store).
    std::unique_ptr<TEmbeddedIssueList> RCV;
    TASSET_FotoViews fotos;

    QTabWidget* PGC;
    // Tab 0.
    Panel* Panel_dv;
    Panel* Panel_index;
    TMultiEdit* MultiEdit_th;
    TXiButton* XiButton_log;
    // Tab 1.
    HtmlLabel* HTMLabel_ng1;
    HtmlLabel* HTMLabel_ng;
    HtmlLabel* HTMLabel1;
    Panel* Panel_dv_minitool;
    // Tab 2.
    QTabWidget* PGC_obhp;
    QPlainTextEdit* AdvMemo1; // uwagio
    QPlainTextEdit* AdvMemo2; // KSERWIS
    QPlainTextEdit* AdvMemo3; // CLISTA
    QPlainTextEdit* AdvMemo4; // UWAGIB
    QLabel* Image_zg;
    // Tab 3.
    Panel* Panel_ap_buttons;
    QPlainTextEdit* AdvMemo5;
    // Tab 4.
    QTabWidget* PRC_PCZ;
    TXiButton* XiButton_akcja;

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

private:
    void buildListTab(QWidget* page);
    void buildDetailsTab(QWidget* page);
    void buildDescriptionsTab(QWidget* page);
    void buildApparatusTab(QWidget* page);
    void buildMaintenanceTab(QWidget* page);
    int currentId() const;

    // Actions and menus (uASSET_Form_actions.cpp).
    void anchorClick(const QString& anchor);
    void apparatusClick(int command);
    // Asks phrase 343 when the vehicle filter is off; true to go on.
    bool vehicleFilterConfirmed();
    // The object import, on a list cleared of markers; the list then shows
    // the last object added.
    void importObjects();
    // The current object's temporary location, and the log of such changes.
    void editTemporaryLocation();
    void showTemporaryLocationLog();
};
