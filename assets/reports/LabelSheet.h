#pragma once

// The label sheets of the asset printouts: one label per row of a list, each
// with its name, symbol and EAN-13 symbol, laid out in columns.

#include <QString>

class TfrxReport;
namespace fb {
class DataSet;
}

// A label's size, its columns on the page, the size its symbol is printed at
// (pixels at 96 per inch) and what it carries beside name and symbol: a field
// after the symbol, the id above and a field below (none when empty).
struct LabelLayout {
    QString menu;
    int widthMm, heightMm, columns;
    int symbolWidth, symbolHeight, fontPx;
    QString besideSymbol;
    bool id;
    QString below;
};

// Lays out r with a label for every row of ds, the symbol drawn from the
// code in barcodeField (the id's code when that holds none valid); the
// document to print.
QString LabelSheetHtml(TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds,
                       const QString& barcodeField);
