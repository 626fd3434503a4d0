#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <limits>

class StringGrid;

// One declared import column.
struct TKVXC_Import_Rec {
    bool use = false;
    QString colName;   // caption
    int colWidth = 0;  // pixels
    QString field;     // the target column, for the window
    QString mode;      // kind of the column (TKVXC_Import::Text, Integer, Number, Rounded)
    int maxLength = 0; // characters a text column holds; 0: no limit
    // The values a whole-number column (Integer, Rounded) holds.
    qint64 least = std::numeric_limits<qint32>::min();
    qint64 most = std::numeric_limits<qint32>::max();
};

// The common part of the import windows: the user copies rows of a spreadsheet
// (or a tab-separated text) with its caption line, pastes them into the
// window's grid and runs the import, which the window does row by row with its
// own SQL. This class declares the grid's columns, gives the column template,
// pastes and checks, reads cells as numbers and builds the help and progress
// texts.
//
// The clipboard is read as spreadsheets copy cells: tabs between cells, line
// breaks between rows, and a cell holding a tab, a line break or a quote in
// quotes (its own quotes doubled), which is taken whole without them.
//
// The grid holds the pasted caption line in row 0 and the data rows in rows 1
// to `rows`, without gaps. The import goes by the first column: a data row
// whose first cell is empty is left out, and counted apart in the text. A
// paste that does not fit (more than 200 data rows, a row of another width
// than the declared columns, a cell of a number column that is no number, of
// an integer column that is no whole number, a whole number outside its
// column's range, a text longer than its column holds) is refused with a message naming every fault and
// leaves no data rows. Messages name a row as the sheet numbers it: its caption line is row 1.
class TKVXC_Import {
public:
    static constexpr int MaxColumns = 31;
    static constexpr int MaxRows = 200;
    // Column kinds: the paste checks the cells of the number kinds. Integer
    // takes a whole number as a sheet shows it, Rounded any number taken to
    // the nearest whole one.
    static inline const QString Text = QStringLiteral("S");
    static inline const QString Integer = QStringLiteral("I");
    static inline const QString Number = QStringLiteral("F");
    static inline const QString Rounded = QStringLiteral("R");

    int idx = 0; // columns declared
    std::array<TKVXC_Import_Rec, MaxColumns> cl{};
    QPointer<StringGrid> sg; // the window's grid, set by the window
    int rows = 0;            // data rows of the last paste: grid rows 1 to rows
    QString info2;           // the window's own lines of the help

    // Declares the next column; the caption goes through the phrase table.
    // Columns past the 31st are ignored.
    void Add(const QString& field, const QString& nazwa, const QString& mode, int cwidth, int maxLength = 0);
    // The grid gets the declared columns with their captions and widths, a
    // caption row and room for 200 data rows.
    void SetGrid();
    // The captions of row 0, each followed by a tab, as the template for the sheet.
    void ColsToClipboard() const;
    // Pastes the clipboard into the grid and counts its data rows; the text
    // for the window: "rekordów do dodania: " and the count, then how many
    // rows without a first cell were left out when there were any; empty when
    // the paste held no data rows.
    QString FromClipboard();
    // A cell as a number, "," read as "." and blanks between digits ignored;
    // 0 when empty or not a number.
    double asFloat(int col, int row) const;
    // A cell of a whole-number column as its kind reads it (an Integer cell
    // may show decimal places of zeros, as a sheet does); 0 when empty, no
    // whole number or outside the column's range, which the paste refuses.
    qint64 asWhole(int col, int row) const;
    // The sheet's row number of grid row `row` of the last paste (its caption
    // line is 1), for the messages of the import.
    int SheetRow(int row) const;
    // Shows the help in an information box and returns it.
    QString info() const;
    // The progress text after data row sn was added.
    QString postep(int sn) const;

private:
    void clearGrid();

    std::array<int, MaxRows + 1> m_sheetRows{};
};
