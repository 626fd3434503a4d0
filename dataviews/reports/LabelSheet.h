#pragma once

// The label sheets of the asset printouts: one label per row of a list, each
// with its name, symbol and EAN-13 symbol, laid out in columns.

#include <QString>
#include <functional>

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

// A tape's page and what a register's own labels carry: a label a page of
// pageWidthMm x pageHeightMm with no margins (0: the labels run in columns on
// A4), the code's digits printed under it, a blank code area for a row whose
// field holds no valid code (instead of the id's code), and text: the label's
// lines in place of name, symbol and the fields above (mini-HTML of the
// report, values escaped).
struct LabelExtras {
    double pageWidthMm = 0, pageHeightMm = 0;
    bool digits = false;
    bool blankWithoutCode = false;
    std::function<QString(const fb::DataSet& ds, int row)> text;
};

// Lays out r with a label for every row of ds (its variables cleared: a
// sheet on A4 gets the standard ones from the caller), the symbol drawn from the
// code in barcodeField (the id's code when that holds none valid); the
// document to print.
QString LabelSheetHtml(TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds,
                       const QString& barcodeField, const LabelExtras& extras = {});
