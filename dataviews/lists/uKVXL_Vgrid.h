#pragma once

#include "look/grid/StringGrid.h"
#include "util/ColorValue.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;

// Fills a two-column grid of names and values: the side grid of list views
// and the information panels of module windows. A fill runs SVBegin, any
// number of Add..., SVEnd; two fills never interleave.
class TVGRID_Tools {
public:
    // The menu's handler gets the chosen action; its data() is the command.
    using MenuHandler = std::function<void(QAction*)>;

    TColor baseColor = clWhite; // colour of the rows Add fills
    QPointer<StringGrid> sg;    // the grid being filled
    int idx = 0;                // next row to fill
    int ffirst_col_width = 0;
    int fsecond_col_width = 0;
    int row_height = 18;

    // Prepares a grid once, when it is made.
    void VGridSet(StringGrid* sg, const QString& aTitle);
    void SVBegin(StringGrid* svg, int first_col_width, int second_col_width);
    // The name's "^L" markers are resolved through the phrase table. Values
    // are data, shown as typed; on/off texts and masks are the program's markup.
    void Add(const QString& aname, const QString& aValue, bool bold = false);
    void AddBool(bool state, const QString& aname, const QString& off_txt, const QString& on_txt);
    // The value goes into html_mask in place of every "$$$" (any case).
    void AddHtml(const QString& aname, const QString& aValue, const QString& html_mask);
    // With a value the name links to `anchor`.
    void AddNLink(const QString& aname, const QString& aValue, const QString& anchor);
    void AddSeparator();
    void SVEnd();
    void VGridNoData(StringGrid* sg);

    // Commands: 0 hide the side grid (the caller's), 1 print, 2 the whole
    // grid to the clipboard, 3 the current row's value to the clipboard.
    void setPopupMenu(QMenu* p, const MenuHandler& ev);
    void VGridMenu(StringGrid* sg, int command);

private:
    // The next row, added to the grid when a fill runs past its rows.
    int nextRow(int height, TColor color);

    bool m_filling = false; // between SVBegin and SVEnd
};

// Small operations on the grids that module windows use as tables.
class TSG_Tools {
public:
    // The standard look; RowC and ColC of 0 keep the grid's counts.
    void preSet(StringGrid* sg, int RowC, int ColC, int fRow, int fCol);
    void AddButton(StringGrid* sg, int aCol, int aRow, const QString& caption);
    void AddButtonBMP(StringGrid* sg, int aCol, int aRow, const QPixmap& img);
    void AddProgress(StringGrid* sg, int aCol, int aRow, int min, int max, int value, TColor bcolor);
    // Rows below row 0.
    void ColColor(StringGrid* sg, int acol, TColor cl);
    int GetInteger(StringGrid* sg, int aCol, int aRow) const;
    // dcolor is not used.
    QString Link(const QString& txt, const QString& prefix, bool enabled, TColor dcolor) const;
    void Rcells(StringGrid* sg, int aCol, int aRow, const QString& txt);
    void Rints(StringGrid* sg, int aCol, int aRow, int value);
    // The row merged from column 1 to the last, `h` pixels high.
    void separator(StringGrid* sg, int aRow, int h);
    void SetCellBool(StringGrid* sg, int aCol, int aRow, bool state, const QString& onTXT,
                     const QString& offTXT, TColor onColor, TColor offColor);
    // Header cell (row 0) and width of column nr.
    void SetCol(StringGrid* sg, int nr, int aWidth, const QString& aCaption);
    void test() {}
};

extern TVGRID_Tools vgridt;
extern TSG_Tools sg_tools;
