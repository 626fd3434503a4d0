#pragma once

#include "registers/uORVOS_RegisterForm.h"

#include <memory>

class HtmlLabel;
class Panel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class ReportPreviewPane;
class TfrxReport;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;

// The register of purchase orders (table czesci_z): filtered by status,
// creation period and the names and symbols of their items; the current
// order's items under the list with their sum, its internal remarks, and the
// order document in the preview page. Orders come from the new-order wizard of
// the parts register; here they are edited, renumbered, deleted and printed.
// Changes need the right zakupy.
class TPARTS_Purchase_firm : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    enum FilterItem { ItemStatus = 1, ItemPeriod = 2, ItemName = 3, ItemSymbol = 4 };
    // The status combo: every order, the open ones (status below 3), then each status.
    enum StatusEntry { StatusAll = 0, StatusOpen = 1, StatusFirst = 2 };
    enum Page { PageList, PagePreview };
    enum DetailPage { PageItems, PageSummary };
    // The item buttons carry these commands in their tags.
    enum ItemCommand { ItemEdit = 1, ItemDelete = 5 };

    explicit TPARTS_Purchase_firm(QWidget* parent = nullptr);
    ~TPARTS_Purchase_firm() override;

    // The items of the current order with their sum; find_id is located.
    void GetItems(int find_id);
    // The items, and the document when its page is shown.
    void UpdateDetails();
    // An item button's command (ItemCommand).
    void ItemAction(int command);
    // The grid menu's renumbering: a new number typed for the current order.
    void Renumber();
    // The current order's document laid out in the preview page.
    void ViewPreview();

    double sumap = 0; // the current order's total
    QString sumap_str;

    QTabWidget* PageControl_main; // the list and the preview
    QWidget* TabSheet_podglad;
    QTabWidget* AdvPageControl1; // under the list: items and summary
    Panel* Panel_pz_buttons;
    TXiButton* XiButton_pzEdit;
    TXiButton* XiButton_pzDelete;
    QLabel* Label_suma;
    HtmlLabel* HTMLabel_suma;
    QPlainTextEdit* AdvMemo_uwagia;
    std::unique_ptr<TKVXC_DataObject> PDO;
    std::unique_ptr<TKVXC_DataViewSimple> PView;
    std::unique_ptr<TfrxReport> frxReport1;
    std::unique_ptr<ReportPreviewPane> pane; // once the preview page was shown

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void barcode() override;
    void rowMenu() override;
    void ds1_record_update() override;

private:
    void addFilters(TKVXC_Filtry& f);
    void buildItemsPage(QWidget* page);
    void fillSideGrid();
    // The document's texts of the current order into the report.
    void putDocument();
};
