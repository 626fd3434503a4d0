#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TfrxReport;
class TKVX_Exporter;
class TKVXC_DSA;
struct LabelExtras;
struct LabelLayout;

// The printouts of the parts register over its whole current list: the
// export, the stocktaking and demand lists and the labels in seven sizes. The
// register hands over its dataset array when it is built (slot 1, the list,
// under the filters of the moment and in its order); the list is frozen while
// a printout or the export runs.
class TPart_form_PR {
public:
    TPart_form_PR();
    ~TPart_form_PR();
    TPart_form_PR(const TPart_form_PR&) = delete;
    TPart_form_PR& operator=(const TPart_form_PR&) = delete;

    static constexpr int LabelLayouts = 7;
    enum List { Stocktaking = 0, Demand = 1 };

    TKVXC_DSA* czesci_dsa = nullptr;
    std::array<std::unique_ptr<TfrxReport>, LabelLayouts> frxReport_czesci_Bar;
    std::unique_ptr<TfrxReport> frxReport_i;
    std::unique_ptr<TfrxReport> frxReport_zp;
    // What is done with a prepared report: the preview window.
    std::function<void(TfrxReport&)> Show;

    // The export window over the list; prices only with cena (the price right).
    void export1(bool cena);
    static void export1_fields(TKVX_Exporter& e, bool cena);
    // 0 the stocktaking list, 1 the demand list; anything else nothing.
    void print(int nr);
    // The label menu, then a label of the chosen layout for every listed part.
    void czesci_barcode();
    // Layout nr (0..6) as printed: the code 1.5 times its size unless the
    // setting parts_barcode_dev is 1.
    static LabelLayout Label(int nr);
    static LabelExtras LabelContent(int nr);
    static QStringList LabelMenu();

private:
    void show(TfrxReport& report, const QString& document);
};

extern std::unique_ptr<TPart_form_PR> Part_form_PR;

// Creates Part_form_PR once at start-up.
void CreatePartPrints();
