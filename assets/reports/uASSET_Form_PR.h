#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TfrxReport;
class TKVX_Exporter;
class TKVXC_DSA;
struct LabelLayout;

// The printouts and exports of the object and tools registers. Each operation
// is given the register's dataset array: slot 1 is the object or tools list
// (its filtered rows and its current row), and the list is frozen while a
// report is shown.
// Nothing of a register is kept between calls, so a closed register leaves
// nothing behind here.
class TASSET_Form_PR {
public:
    TASSET_Form_PR();
    ~TASSET_Form_PR();
    TASSET_Form_PR(const TASSET_Form_PR&) = delete;
    TASSET_Form_PR& operator=(const TASSET_Form_PR&) = delete;

    // The register reports, by the argument of maszyna_print.
    enum Register { Equipment, Accounting, Card, Vehicles, CheckList };
    // The label layouts, in the order of their menu.
    static constexpr int LabelLayouts = 6;
    static constexpr int ToolLabelLayouts = 5;

    std::unique_ptr<TfrxReport> frxReport_ewidencja;
    std::unique_ptr<TfrxReport> frxReport_ek;
    std::unique_ptr<TfrxReport> frxReport_obiekt;
    std::unique_ptr<TfrxReport> frxReport_pojazd;
    std::unique_ptr<TfrxReport> frxReport_clist;
    std::unique_ptr<TfrxReport> frxReport_tablica1;
    std::unique_ptr<TfrxReport> frxReport_tablica2;
    std::unique_ptr<TfrxReport> frxReport_tpm1;
    std::unique_ptr<TfrxReport> frxReport_tpm2;
    std::unique_ptr<TfrxReport> frxReport_tpm3;
    std::unique_ptr<TfrxReport> frxReport_Bar_1;
    std::unique_ptr<TfrxReport> frxReport_Bar_2;
    std::unique_ptr<TfrxReport> frxReport_Bar_3;
    std::unique_ptr<TfrxReport> frxReport_Bar_4;
    std::unique_ptr<TfrxReport> frxReport_bar_5;
    std::unique_ptr<TfrxReport> frxReport_bar_6;
    std::unique_ptr<TfrxReport> frxReport_tool_bar1;
    std::unique_ptr<TfrxReport> frxReport_tool_bar2;
    std::unique_ptr<TfrxReport> frxReport_tool_bar3;
    std::unique_ptr<TfrxReport> frxReport_tool_bar4;
    std::unique_ptr<TfrxReport> frxReport_tool_bar5;

    // What is done with a prepared report: the preview window.
    std::function<void(TfrxReport&)> Show;

    // The equipment, accounting and vehicle registers and the check list print
    // every row of the list, the card only the current row. The check list
    // asks for its title first. False when nothing was shown (no current row
    // for the card, no title for the check list).
    bool maszyna_print(TKVXC_DSA& maszyny_dsa, int nr);
    // The export window over the list with the columns of variant 1..4.
    void export1(TKVXC_DSA& maszyny_dsa, int nr);
    static void export1_fields(TKVX_Exporter& exporter, int nr);
    // The label menu, then a label of the chosen layout for every row.
    void maszyny_barcode(TKVXC_DSA& maszyny_dsa);
    // The board menu, then the chosen board of the current row.
    void tablica(TKVXC_DSA& maszyny_dsa);
    // The TPM activities of the current object's type: the sheet menu and the
    // chosen sheet, or a note that the type has none.
    void tpm(TKVXC_DSA& maszyny_dsa);
    // The tool label menu, then a label of the chosen layout for every tool
    // of the list, each with the symbol of its barkod.
    void tools_barcode(TKVXC_DSA& tools_dsa);
    // The export window over the tools list.
    void tools_export(TKVXC_DSA& tools_dsa);
    static void tools_export_fields(TKVX_Exporter& exporter);

private:
    // The popup of these entries; the chosen one's index, or -1.
    static int choose(const QStringList& entries);
    void show(TKVXC_DSA& dsa, TfrxReport& report, const QString& document);
    // A label of layout l for every row of the list, its symbol from barcodeField.
    void labels(TKVXC_DSA& dsa, TfrxReport& r, const LabelLayout& l, const QString& barcodeField);
    void board(TKVXC_DSA& dsa, int nr);
};

extern std::unique_ptr<TASSET_Form_PR> ASSET_Form_PR;

// Creates ASSET_Form_PR once at start-up.
void CreateAssetPrints();
