#pragma once

#include "dialogs/uKVX_D_Windows.h"
#include "lists/uKVXC_Index.h"
#include "rack/uPart_kardex.h"
#include "register/uASSET_IndexController.h"
#include "registers/uORVOS_RegisterForm.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

class HtmlLabel;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TfrxReport;
class TKVXC_Filtry;
class TParts_RCV;
struct TORVO_SUR;

// The parts register (table czesci): the filtered list with the machines the
// current part is used in and its keywords beside it, then the part's details
// with the summary of the listed parts and its photos, and its issues. The
// companion PFPP gives the columns, filters, calculated fields, texts and
// statistics.
class TPARTS_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    enum Tab { TabList, TabDetails, TabIssues };
    enum MoreEntry {
        MoreProcedures,
        MoreLog,
        MoreOrderWizard,
        MoreStocktaking,
        MoreRepository,
        MorePriceInfo,
        MorePriceFactor,
        MoreImport
    };
    enum PrintEntry {
        PrintCard,
        PrintExport,
        PrintList,
        PrintStockList,
        PrintDemand,
        PrintIssues,
        PrintIssueOperations,
        PrintStockSummary,
        PrintLabels
    };
    enum RowMenuEntry { RowFilters, RowClipboard, RowAnalysis, RowToRepository };
    enum IssueReportEntry {
        IssueReportQuantities,
        IssueReportOperations,
        IssueReportAnalysis,
        IssueReportRepository
    };
    // The order wizard takes at most this many parts.
    static constexpr int OrderWizardRows = 20;

    explicit TPARTS_Form(QWidget* parent = nullptr);
    ~TPARTS_Form() override;

    // The menus as the rights U and the windows there now allow them.
    static TTagPUPTable MoreMenu(const TORVO_SUR& U);
    static TTagPUPTable PrintMenu();
    static TTagPUPTable RowMenu();
    // The issue-report pop-up of the issues page ("...").
    static TTagPUPTable IssueReportMenu();

    // The photos, the issues of the current part (for the page shown).
    void ds1_detail_update();
    // After the editor saved newId as a copy of oldId: the copy gets the
    // keywords and object links of the original. A refusal is told (the copy
    // stays, without them).
    void cloneLinks(int oldId, int newId);
    // One piece of the current part into the repository, after asking.
    void addToRepository();
    // The part card of the current row in the report preview.
    void printCard();
    // The order wizard's limit: with more visible rows the user is told so;
    // true when the list may go to the wizard.
    bool orderWizardAllowed();
    // The new-order wizard on the parts the list shows; the orders window
    // opens on the saved order when the wizard asks for it.
    void orderWizard();
    // The stocktaking window on the parts the list shows; the list reloads
    // after it saved anything.
    void stocktaking();

    TKVX_index_controller IndexC;
    TAssetIndexController asset_index;
    Tkardex kardex;
    QPointer<TKVXC_DataViewPhoto> Foto1, foto2;
    std::unique_ptr<TfrxReport> frxReport_karta;

    QTabWidget* PGC;
    TXiButton* XiButton1; // the storage rack
    // Page 0.
    Panel* Panel_dv;
    Panel* Panel_indexM;
    Panel* Panel_index;
    // Page 1.
    HtmlLabel* HTMLabel_mstat;
    HtmlLabel* HTMLabel_dth;
    HtmlLabel* HTMLabel_ng;
    HtmlLabel* HTMLabel_ng2;
    QPlainTextEdit* AdvMemo1;
    Panel* Panel_dv_minitool;
    QLabel* Image2; // carries the photo into the part card
    // Page 2.
    Panel* Panel_RC;
    TXiButton* XiButton_rcAdd;
    TXiButton* XiButton_rcEdit;
    TXiButton* XiButton_rcDelete;
    TXiButton* XiButton4;
    QLabel* Label_sumarc;
    std::unique_ptr<TParts_RCV> RCV; // the issues of the current part

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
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
    void buildIssuesTab(QWidget* page);
    void ds1_timer();
    void anchorClick(const QString& anchor);
    // The statistics once the whole list is read.
    void statsWhenRead();
    void importParts();
    // An issue button's command through the issue list, then the list again.
    void issueAction(int command);
    void issueReportMenu();

    QMetaObject::Connection m_statsWhenRead;
    QHBoxLayout* m_photos = nullptr; // the two photo panels
};
