#pragma once

// The label sheets of the asset printouts: one label per row of a list, each
// with its name, symbol and EAN-13 symbol, laid out in columns.

#include <QList>
#include <QString>
#include <functional>

class TfrxReport;
namespace fb {
class DataSet;
}

// A label's size, its columns on the page, the size its symbol is printed at
// (pixels at 96 per inch) and what it carries beside name and symbol: a field
// after the symbol, the id above and a field below (none when empty).
// Every layout keeps its band (bandPx, the row pitch, and columnPx, the
// column width, in pixels at 96 per inch; no column width: the label's)
// whatever its rows carry: each line is cut to the column, lines that would
// pass the band are left out, and a page holds whole rows only.
struct LabelLayout {
    QString menu;
    int widthMm, heightMm, columns;
    int symbolWidth, symbolHeight, fontPx;
    QString besideSymbol;
    bool id;
    QString below;
    double bandPx, columnPx = 0;
};

// The bands of the label stocks, whichever register prints on them: labels
// on one stock stand as far apart.
namespace LabelBands {
inline constexpr double NarrowBand = 57.1;      // 53 x 11 mm
inline constexpr double StandardBand = 98.49;   // 53 x 23, 75 x 23 and 88 x 36 mm
inline constexpr double TapeBand = 121.2;       // 89 x 37 and 58 x 33 mm tape
inline constexpr double NarrowTapeBand = 45.17; // 54 x 12 mm tape
inline constexpr double Column53 = 230, Column75 = 302.4, Column88 = 347.7;
} // namespace LabelBands

// One line of a label's text, as plain text; a long text is cut to leave
// room for its tail, a tail longer than half the line is cut with it.
struct LabelLine {
    QString text;
    bool bold = false;
    QString tail;
};

// A tape's page and what a register's own labels carry: a label a page of
// pageWidthMm x pageHeightMm with no margins (0: the labels run in columns on
// A4), the code's digits printed under it, a blank code area for a row whose
// field holds no valid code (instead of the id's code), and lines: the
// label's text above its code in place of name, symbol and the fields above.
struct LabelExtras {
    double pageWidthMm = 0, pageHeightMm = 0;
    bool digits = false;
    bool blankWithoutCode = false;
    std::function<QList<LabelLine>(const fb::DataSet& ds, int row)> lines;
};

// Lays out r with a label for every row of ds (its variables cleared: a
// sheet on A4 gets the standard ones from the caller), the symbol drawn from the
// code in barcodeField (the id's code when that holds none valid); the
// document to print.
QString LabelSheetHtml(TfrxReport& r, const LabelLayout& l, const fb::DataSet& ds,
                       const QString& barcodeField, const LabelExtras& extras = {});
