/*
 * Fills two-column grids of names and values row by row, and offers small operations on grids used
 * as tables. A fill keeps its state in the shared object vgridt: SVBegin takes the grid and gives
 * it spare rows, the Add methods take the next row through nextRow, and SVEnd cuts the grid to the
 * rows used and lets it paint again. As there is one such state, a fill must end before another
 * begins. TSG_Tools keeps no state and works on what a call passes in.
 */
#include "lists/uKVXL_Vgrid.h"

#include "core/uKVX_CORE.h"
#include "look/text/MiniHtml.h"
#include "util/uKVXL.h"

#include <QAction>
#include <QMenu>
#include <utility>

TVGRID_Tools vgridt;
TSG_Tools sg_tools;

namespace {

// Rows made ahead of a fill, so that the row count need not change at each Add. It is a starting
// size, not a limit: nextRow adds rows past it.
constexpr int FillRows = 100;
constexpr TColor BandColor = 0xFDF7F4;
constexpr TColor SeparatorColor = 0x808080;
constexpr int SeparatorHeight = 2;
constexpr int ValueColumnSpace = 15;

} // namespace

void TVGRID_Tools::VGridSet(StringGrid* sg, const QString& aTitle)
{
    // No fixed rows or columns: row 0 already holds data, which is where a fill's idx starts.
    sg_tools.preSet(sg, FillRows, 2, 0, 0);
    sg->SetBanding(true, BandColor);
    sg->SetPrintTitle(aTitle);
    sg->SetPrintBorders(false);
    sg->SetPrintLeftMargin(10);
}

void TVGRID_Tools::SVBegin(StringGrid* svg, int first_col_width, int second_col_width)
{
    // A fill left unfinished would keep its grid from painting for good.
    if (m_filling && sg) sg->EndUpdate();
    // Reset before the null check, so that a call without a grid leaves no fill marked as open.
    m_filling = false;
    sg = svg;
    idx = 0;
    if (!sg) return;
    // Pairs with BeginUpdate below: the flag is given back with one EndUpdate, by SVEnd or by the
    // next SVBegin. baseColor is not reset here, so a colour set earlier holds until AddSeparator.
    m_filling = true;
    sg->ClearAll();
    sg->BeginUpdate();
    sg->SetRowCount(FillRows);
    ffirst_col_width = first_col_width;
    fsecond_col_width = second_col_width;
    row_height = sg->DefaultRowHeight();
}

// Sets up row idx, moves idx on and returns the row just taken. With 100 rows, idx 99 still fits;
// at idx 100 the count first becomes 101. Returns -1 without a grid, also when the grid was
// deleted during the fill, since sg is a QPointer; the Add methods then write nothing.
int TVGRID_Tools::nextRow(int height, TColor color)
{
    if (!sg) return -1;
    // A fill longer than the rows SVBegin made grows the grid rather than
    // writing past its end.
    if (idx >= sg->RowCount()) sg->SetRowCount(idx + 1);
    sg->SetRowHeight(idx, height);
    sg->SetRowColor(idx, color);
    return idx++;
}

void TVGRID_Tools::Add(const QString& aname, const QString& aValue, bool bold)
{
    const int row = nextRow(row_height, baseColor);
    if (row < 0) return;
    sg->SetCell(0, row, slangf(aname));
    if (bold)
        sg->SetMarkupCell(1, row, MiniHtml::Fill(QStringLiteral("<b>%1</b>"), aValue));
    else
        sg->SetCell(1, row, aValue);
}

void TVGRID_Tools::AddBool(bool state, const QString& aname, const QString& off_txt, const QString& on_txt)
{
    // White whatever baseColor is: that colour applies to the rows of Add alone.
    const int row = nextRow(row_height, clWhite);
    if (row < 0) return;
    sg->SetCell(0, row, slangf(aname));
    sg->SetMarkupCell(1, row, state ? on_txt : off_txt);
}

void TVGRID_Tools::AddHtml(const QString& aname, const QString& aValue, const QString& html_mask)
{
    const int row = nextRow(row_height, clWhite);
    if (row < 0) return;
    sg->SetCell(0, row, aname);
    // Only the value is escaped, and before it enters the mask, so its special characters show as
    // text while the mask's own markup still works.
    sg->SetMarkupCell(1, row,
                      myStr->MyStringReplace(html_mask, QStringLiteral("$$$"), MiniHtml::Escape(aValue)));
}

void TVGRID_Tools::AddNLink(const QString& aname, const QString& aValue, const QString& anchor)
{
    const int row = nextRow(row_height, clWhite);
    if (row < 0) return;
    sg->SetMarkupCell(0, row,
                      aValue.isEmpty() ? aname
                                       : QStringLiteral("<a href=\"") + anchor + QStringLiteral("\">") +
                                             aname + QStringLiteral("</a>"));
    sg->SetCell(1, row, aValue);
}

void TVGRID_Tools::AddSeparator()
{
    // A colour set for a block of Add rows ends at the separator. The separator takes a row number
    // like other rows, so idx counts it.
    baseColor = clWhite;
    nextRow(SeparatorHeight, SeparatorColor);
}

void TVGRID_Tools::SVEnd()
{
    if (!sg) return;
    sg->SetColWidth(0, ffirst_col_width);
    // The second width is a minimum, the first is exact. With a minimum of 120, a column sized to
    // 90 becomes 120 and one sized to 200 stays.
    sg->AutoSizeColumn(1, ValueColumnSpace);
    if (sg->ColWidth(1) < fsecond_col_width) sg->SetColWidth(1, fsecond_col_width);
    // Drops the spare rows: after 7 rows idx is 7, and the other 93 of the 100 go.
    sg->SetRowCount(idx);
    // The exchange clears the flag as it reads it, so a repeated SVEnd does not call EndUpdate a
    // second time.
    if (std::exchange(m_filling, false)) sg->EndUpdate();
}

// The parameter hides the member sg, so the state of a fill is left alone. Column 1 gets no width,
// which leaves the message by itself.
void TVGRID_Tools::VGridNoData(StringGrid* sg)
{
    sg->ClearAll();
    sg->SetRowCount(1);
    sg->SetColWidth(0, 100);
    sg->SetCell(0, 0, QStringLiteral("NO DATA"));
    sg->SetColWidth(1, 0);
}

void TVGRID_Tools::setPopupMenu(QMenu* p, const MenuHandler& ev)
{
    // Lets the menu be set up again without doubling its items.
    p->clear();
    const QList<std::pair<int, QString>> items = {
        {0, slang(147)},
        {1, slang(100)},
        {2, QStringLiteral("Całość dana do schowka")},
        {3, QStringLiteral("Zaznaczona dana do schowka")},
    };
    for (const auto& [command, caption] : items) {
        QAction* item = p->addAction(caption);
        item->setData(command);
        // The lambda holds its own copy of the handler, so the caller's may go away; with the menu
        // as context, the connection ends with the menu.
        QObject::connect(item, &QAction::triggered, p, [item, ev] {
            if (ev) ev(item);
        });
    }
}

void TVGRID_Tools::VGridMenu(StringGrid* sg, int command)
{
    switch (command) {
    case 1:
        sg->PrintPreview(QStringLiteral("Podgląd"));
        break;
    case 2:
        sg->CopyToClipboard();
        break;
    case 3: {
        const QModelIndex current = sg->currentIndex();
        // With no current cell the first row below the fixed ones is used, which is row 0 in a
        // grid set up by VGridSet.
        sg->CopyCellToClipboard(1, current.isValid() ? current.row() : sg->FixedRows());
        break;
    }
    default:
        break;
    }
}

void TSG_Tools::preSet(StringGrid* sg, int RowC, int ColC, int fRow, int fCol)
{
    sg->SetWheelStep(1);
    sg->SetDefaultRowHeight(18);
    sg->SetFixedRows(fRow);
    sg->SetFixedCols(fCol);
    if (ColC != 0) sg->SetColCount(ColC);
    sg->SetShowSelection(false);
    sg->SetClipboardShortcuts(true);
    if (RowC != 0) sg->SetRowCount(RowC);
}

void TSG_Tools::AddButton(StringGrid* sg, int aCol, int aRow, const QString& caption)
{
    sg->AddButton(aCol, aRow, caption, 30, 30, true);
}

void TSG_Tools::AddButtonBMP(StringGrid* sg, int aCol, int aRow, const QPixmap& img)
{
    sg->AddPictureButton(aCol, aRow, img);
}

void TSG_Tools::AddProgress(StringGrid* sg, int aCol, int aRow, int min, int max, int value, TColor bcolor)
{
    sg->AddProgress(aCol, aRow, min, max, bcolor, clWhite);
    sg->SetInts(aCol, aRow, value);
}

void TSG_Tools::ColColor(StringGrid* sg, int acol, TColor cl)
{
    // Colours the rows present now; rows added later are not covered.
    for (int row = 1; row < sg->RowCount(); ++row)
        sg->SetCellColor(acol, row, cl);
}

int TSG_Tools::GetInteger(StringGrid* sg, int aCol, int aRow) const
{
    return sg->Ints(aCol, aRow);
}

QString TSG_Tools::Link(const QString& txt, const QString& prefix, bool enabled, TColor /*dcolor*/) const
{
    // A disabled link is grey text without an anchor, so there is nothing to click.
    if (enabled)
        return QStringLiteral("<a href=\"") + prefix + QStringLiteral("\" >") + txt + QStringLiteral("</a>");
    return QStringLiteral("<font color=\"clGray\">") + txt + QStringLiteral("</font>");
}

void TSG_Tools::Rcells(StringGrid* sg, int aCol, int aRow, const QString& txt)
{
    sg->SetCell(aCol, aRow, txt);
    sg->SetCellAlignment(aCol, aRow, Qt::AlignRight | Qt::AlignVCenter);
}

void TSG_Tools::Rints(StringGrid* sg, int aCol, int aRow, int value)
{
    Rcells(sg, aCol, aRow, QString::number(value));
}

void TSG_Tools::separator(StringGrid* sg, int aRow, int h)
{
    sg->MergeCells(1, aRow, sg->ColCount(), 1);
    sg->SetRowHeight(aRow, h);
}

void TSG_Tools::SetCellBool(StringGrid* sg, int aCol, int aRow, bool state, const QString& onTXT,
                            const QString& offTXT, TColor onColor, TColor offColor)
{
    sg->SetCell(aCol, aRow, state ? onTXT : offTXT);
    sg->SetFontColor(aCol, aRow, state ? onColor : offColor);
}

void TSG_Tools::SetCol(StringGrid* sg, int nr, int aWidth, const QString& aCaption)
{
    sg->SetCell(nr, 0, aCaption);
    sg->SetColWidth(nr, aWidth);
}
