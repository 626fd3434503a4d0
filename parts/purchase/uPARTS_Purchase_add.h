#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TMultiEdit;
class TXiButton;
namespace fb {
class DataSet;
}

// The new-order wizard: the parts the register lists become the items of one
// new purchase order, each with a quantity (the part's wanted quantity, or 1),
// unit, order code, price and remarks to edit; the orderer, payer, payment,
// currency and remarks come from the purchase settings, the supplier from the
// firm register or typed. "ZAPISZ" writes the order whole or not at all and
// closes with tag 10, or 11 when the orders window is to open on it.
class TPARTS_Purchase_add : public QDialog {
    Q_OBJECT
public:
    // The grid's columns; the editable ones are yellow.
    enum Column {
        ColSpacer0,
        ColId,
        ColName,
        ColSymbol,
        ColCode,
        ColSpacer,
        ColQuantity,
        ColUnit,
        ColPrice,
        ColValue,
        ColRemarks,
        ColumnCount
    };
    static constexpr int MaxQuantity = 99999;
    static constexpr double MaxPrice = 9999.0;

    explicit TPARTS_Purchase_add(QWidget* parent = nullptr);
    ~TPARTS_Purchase_add() override;

    // The header from the settings and the current user, the grid from DS.
    void FormBuild();
    // The sum of quantity × price over the grid.
    double Total() const;

    fb::DataSet* DS = nullptr; // the parts register's list, read first to last
    int idd_out = 0;           // the saved order; 0 when nothing was saved
    int Tag = 0;

    TMultiEdit* ME_osoba; // the ordering person; the user's id in the tag
    QPlainTextEdit* AdvMemo_zam;
    QPlainTextEdit* AdvMemo_zamp;
    QPlainTextEdit* AdvMemo_dostawca;
    int dostawca_id = 0; // the chosen firm; 0 for a block typed by hand
    TXiButton* XiButton_firmy;
    TMultiEdit* ME_spp;
    TMultiEdit* ME_waluta;
    QPlainTextEdit* AdvMemo_uwagi;
    QTableWidget* sg1;
    QLabel* Label_suma;
    QCheckBox* CheckBox1; // open the orders window afterwards
    QCheckBox* CheckBox2; // leave out the items of quantity 0
    TXiButton* XiButton_save;
    TXiButton* XiButton_cancel;

private:
    void addRow(int id, const QString& name, const QString& symbol, const QString& code, int quantity,
                const QString& unit, double price);
    void cellChanged(int row, int column);
    void showTotal();
    void save();

    bool m_filling = false;
};
