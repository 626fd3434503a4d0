#pragma once

#include "registers/uORVOS_RegisterForm.h"

class HtmlLabel;
class QLabel;

// The change log of the parts register (table czesci_lg): one row for each
// add, edit, copy or delete of a part, with its stock, thresholds, prices and
// withdrawal before and after. Opened on one part (idc, c_name), it lists
// every part's rows until its filter "this part" is ticked.
class TPARTS_LogView : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(int idc MEMBER idc)
    Q_PROPERTY(QString c_name MEMBER c_name)
public:
    enum FilterItem { ItemPart = 1, ItemUser = 2, ItemOperation = 3, ItemQuantities = 4, ItemPeriod = 5 };
    enum Operation { OperationAll, OperationAdded, OperationEdited, OperationDeleted };

    explicit TPARTS_LogView(QWidget* parent = nullptr);
    ~TPARTS_LogView() override;

    // The operation's text of a log mode (0 add, 1 edit, 2 copy, 3 delete).
    static QString OperationText(int mode);
    // The before (after false) or after panel of a physical row, as mini-HTML.
    static QString SideHtml(const fb::DataSet& ds, int row, bool after);

    int idc = 0;
    QString c_name;
    QLabel* Label_part;
    HtmlLabel* HTMLabel_before;
    HtmlLabel* HTMLabel_after;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;
    void ds1_record_update() override;
};
