#pragma once

#include "util/ColorValue.h"

#include <QPixmap>
#include <QString>
#include <QTableView>

class FrozenRows;
class ImageList;
class QPrinter;
class StringGridModel;
class StringGridDelegate;

// A grid of text cells addressed as (column, row) from 0. A cell shows its
// text as typed; only a cell set as markup renders its mini-HTML (the
// program's own, with any data in it escaped by MiniHtml::Fill). Rows and cells carry their own colours,
// alignment, buttons and progress bars; a row may be merged across columns. The first fixed rows and columns
// are header cells; the fixed rows stay in sight when the others scroll. Links in cells do not open anything:
// a click gives the target back through anchorClicked, and the window decides.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count);

    // The height of rows that were given none of their own.
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // The column as wide as its widest text plus `extra` pixels; merged cells
    // do not count.
    void AutoSizeColumn(int col, int extra = 0);
    // The width a cell needs to show its text whole, the style's margins included.
    int CellTextWidth(int col, int row) const;

    // Cells outside the grid read as empty and ignore writes. Cell gives the
    // text as it was set.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    void SetMarkupCell(int col, int row, const QString& miniHtml);
    bool IsMarkupCell(int col, int row) const;
    // The cell's text as an integer, 0 when it is not one.
    int Ints(int col, int row) const;
    void SetInts(int col, int row, int value);

    // Background: the cell's own colour, else its row's, else the band's.
    // clNone clears a colour.
    TColor RowColor(int row) const;
    void SetRowColor(int row, TColor color);
    TColor CellColor(int col, int row) const;
    void SetCellColor(int col, int row, TColor color);
    TColor FontColor(int col, int row) const;
    void SetFontColor(int col, int row, TColor color);
    Qt::Alignment CellAlignment(int col, int row) const;
    void SetCellAlignment(int col, int row, Qt::Alignment alignment);
    // Alternate rows below the fixed ones in `primary` and `secondary`.
    void SetBanding(bool on, TColor primary, TColor secondary = clWhite);
    bool Banding() const { return m_banding; }

    // A cell spanning `colSpan` columns and `rowSpan` rows from (col, row),
    // cut to the grid's size.
    void MergeCells(int col, int row, int colSpan, int rowSpan = 1);
    // 1 × 1 for a cell that is not merged.
    QSize CellSpan(int col, int row) const;

    // A push button in the cell: with `fill` it covers the whole cell, else it
    // is width × height, centred. A disabled button looks the same but does
    // not click.
    void AddButton(int col, int row, const QString& caption, int width, int height, bool fill);
    // A button of the picture's size showing the picture, centred.
    void AddPictureButton(int col, int row, const QPixmap& picture);
    bool HasButton(int col, int row) const;
    void SetButtonEnabled(int col, int row, bool enabled);
    // The cell's integer shown as a bar from `min` to `max`, in `color` on
    // `background`, with its percentage.
    void AddProgress(int col, int row, int min, int max, TColor color, TColor background = clWhite);
    bool HasProgress(int col, int row) const;

    // Every cell, colour, merge, button and progress bar goes; the counts and
    // the default row height stay, every row takes the default height.
    void ClearAll();
    // Painting waits until the last EndUpdate of nested pairs.
    void BeginUpdate();
    void EndUpdate();

    // Rows a wheel notch scrolls.
    void SetWheelStep(int rows);
    // Without it the current cell is not highlighted (it is still tracked).
    void SetShowSelection(bool on);
    // Pictures for the "idx:n" images of the cells' texts; not owned.
    void SetImages(const ImageList* images);
    const ImageList* Images() const;
    // Ctrl+C copies the selected cells (or the current one) as plain text.
    void SetClipboardShortcuts(bool on) { m_clipboardShortcuts = on; }

    // The texts as a user reads them: markup cells' tags dropped, cells split
    // by tabs, rows by line breaks.
    QString PlainText() const;
    QString CellPlainText(int col, int row) const;
    void CopyToClipboard() const;
    void CopyCellToClipboard(int col, int row) const;

    // Printing: the title at the top centre, the grid below it as a table.
    void SetPrintTitle(const QString& title) { m_printTitle = title; }
    QString PrintTitle() const { return m_printTitle; }
    void SetPrintLeftMargin(int pixels) { m_printLeftMargin = pixels; }
    void SetPrintBorders(bool on) { m_printBorders = on; }
    // The page as HTML, for the printer and the preview.
    QString PrintHtml() const;
    void Print(QPrinter* printer) const;
    // A modal preview, from which the user may print.
    void PrintPreview(const QString& caption);

    // The link target at a point of the viewport, empty when none.
    QString AnchorAt(const QPoint& pos) const;

signals:
    void anchorClicked(const QString& href);
    void buttonClicked(int col, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setCellText(int col, int row, const QString& text, bool markup);
    QRect buttonRect(const QModelIndex& index) const;
    QModelIndex cellAt(const QPoint& pos) const;
    // A cell under another one's merge.
    bool covered(int col, int row) const;
    int cellMargins() const;
    void dropMergesOutside();

    StringGridModel* m_model;
    StringGridDelegate* m_delegate;
    FrozenRows* m_frozen;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_banding = false;
    int m_updateDepth = 0;
    int m_wheelStep = 3;
    bool m_clipboardShortcuts = false;
    QString m_printTitle;
    int m_printLeftMargin = 0;
    bool m_printBorders = true;
    QPersistentModelIndex m_pressedButton;
    QString m_pressedAnchor;
    QList<QRect> m_merges; // (col, row) and spans of the merged cells
};
