/*
 * Keeps the grid's cells in a table model, draws them through a delegate and turns mouse, key and
 * wheel input into clicks, copied text and scrolling. Setters write into the model's cell records
 * and emit its change signals; on repaint the delegate gets text and colours through data() but
 * looks up buttons and progress bars in the records directly. The grid and the model address cells
 * as (column, row), while Qt's own calls take (row, column). Merges are set as spans of the view
 * and listed again in m_merges for measuring and printing. A mouse press only remembers the button
 * or link under it; the release decides whether that was a click.
 */
#include "look/grid/StringGrid.h"

#include "look/grid/FrozenRows.h"
#include "look/text/MiniHtml.h"
#include "look/text/RichTextDelegate.h"
#include "util/ColorNames.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>
#include <optional>

namespace {

// With fill set, size is not used. The enabled flag is read when a click is about to be reported,
// not when the button is painted.
struct GridButton {
    QString caption;
    QPixmap picture;
    QSize size;
    bool fill = false;
    bool enabled = true;
};

// Holds the range and the colours only. The value is the cell's text read as an integer, so
// rewriting the text moves the bar.
struct GridProgress {
    int min = 0;
    int max = 100;
    TColor color = clBlack;
    TColor background = clWhite;
};

// clNone and a zero alignment mean "not set": the background then falls back to the row's colour
// and the later defaults, and the text goes left and vertically centred.
struct GridCell {
    QString text;
    bool markup = false; // the program's own mini-HTML; otherwise shown as typed
    TColor color = clNone;
    TColor fontColor = clNone;
    Qt::Alignment alignment;
    std::optional<GridButton> button;
    std::optional<GridProgress> progress;
};

struct GridRow {
    QList<GridCell> cells;
    TColor color = clNone;
};

// The whole text has to be a number: "42" gives 42, while "42%", an empty text or a number too
// large for int gives 0.
int toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// The cell store behind the grid. Each row holds m_cols cells, and cell() relies on that, since it
// checks the column against m_cols and not against the row's own list. The public settings at the
// end are plain fields that emit nothing, so whoever writes them has to call allChanged() for a
// repaint.
class StringGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const GridCell* c = cell(index.column(), index.row());
        if (!c) return {};
        switch (role) {
        case Qt::DisplayRole:
            // The delegate renders this text as mini-HTML, so text that is not markup is escaped
            // first; otherwise a typed "a<b" could be taken for a tag. PrintHtml depends on the
            // same escaping.
            return c->markup ? c->text : MiniHtml::Escape(c->text);
        case Qt::BackgroundRole: {
            const TColor color = background(index.column(), index.row());
            return color == clNone ? QVariant() : QVariant(QBrush(ResolveColor(color)));
        }
        case Qt::ForegroundRole:
            return c->fontColor == clNone ? QVariant() : QVariant(QBrush(ResolveColor(c->fontColor)));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c->alignment ? c->alignment : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return {};
        // Header cells stay enabled but cannot be selected, so clicking one does not move the
        // selection onto it.
        if (fixed(index.column(), index.row())) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Null outside the grid, including the (-1, -1) of an invalid index, which is why callers can
    // pass any index and test the result. The pointer goes stale once the row or column count
    // changes or the cells are cleared, so don't keep it.
    const GridCell* cell(int col, int row) const
    {
        if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_cols) return nullptr;
        return &m_rows[row].cells[col];
    }
    // Through the non-const accessors: rows added together share their cells
    // until one of them is written.
    GridCell* cell(int col, int row)
    {
        if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_cols) return nullptr;
        return &m_rows[row].cells[col];
    }
    GridRow* row(int r) { return r >= 0 && r < m_rows.size() ? &m_rows[r] : nullptr; }
    const GridRow* row(int r) const { return r >= 0 && r < m_rows.size() ? &m_rows[r] : nullptr; }

    void changed(int col, int row)
    {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, m_cols - 1)); }
    void allChanged()
    {
        // An empty grid has no corner cells to name in the signal.
        if (!m_rows.isEmpty() && m_cols > 0)
            emit dataChanged(index(0, 0), index(m_rows.size() - 1, m_cols - 1));
    }

    void setRowCount(int count)
    {
        count = std::max(0, count);
        const int now = m_rows.size();
        if (count > now) {
            // Qt wants the range announced before the rows exist, as first and last index: growing
            // from 5 to 8 rows announces 5 to 7.
            beginInsertRows({}, now, count - 1);
            // New rows must come with m_cols cells already in place, or cell() would index past
            // their lists.
            GridRow blank;
            blank.cells.resize(m_cols);
            m_rows.insert(now, count - now, blank);
            endInsertRows();
        } else if (count < now) {
            beginRemoveRows({}, count, now - 1);
            m_rows.resize(count);
            endRemoveRows();
        }
    }

    void setColCount(int count)
    {
        count = std::max(0, count);
        if (count > m_cols) {
            beginInsertColumns({}, m_cols, count - 1);
            // This also sets m_cols, so columnCount() gives the old number until the insertion has
            // been announced, as views expect.
            resizeRows(count);
            endInsertColumns();
        } else if (count < m_cols) {
            beginRemoveColumns({}, count, m_cols - 1);
            resizeRows(count);
            endRemoveColumns();
        }
    }

    void clearCells()
    {
        // Each row is replaced whole, which drops texts, colours, buttons and progress bars at
        // once. The row and column counts do not change, so a data change is signal enough.
        for (GridRow& r : m_rows)
            r = GridRow{QList<GridCell>(m_cols), clNone};
        allChanged();
    }

    bool fixed(int col, int row) const { return row < fixedRows || col < fixedCols; }

    // The first colour that is set wins: cell, row, header face, band. A row colour therefore also
    // covers header cells, and bands never reach fixed columns. The row has to be inside the grid,
    // because m_rows is indexed here without a check.
    TColor background(int col, int row) const
    {
        const GridCell* c = cell(col, row);
        if (c && c->color != clNone) return c->color;
        if (m_rows[row].color != clNone) return m_rows[row].color;
        if (fixed(col, row)) return clBtnFace;
        // Counting starts below the fixed rows, so the first scrolling row is always primary: with
        // 2 fixed rows, row 2 gives 0 and is primary, row 3 gives 1 and is secondary.
        if (banding) return (row - fixedRows) % 2 == 0 ? bandPrimary : bandSecondary;
        return clNone;
    }

    int fixedRows = 0;
    int fixedCols = 0;
    bool banding = false;
    TColor bandPrimary = clWhite;
    TColor bandSecondary = clWhite;

private:
    void resizeRows(int count)
    {
        m_cols = count;
        for (GridRow& r : m_rows)
            r.cells.resize(count);
    }

    QList<GridRow> m_rows;
    int m_cols = 0;
};

// Cells as rich text; buttons and progress bars drawn in their cells.
class StringGridDelegate : public RichTextDelegate {
public:
    StringGridDelegate(StringGridModel* model, QObject* parent) : RichTextDelegate(parent), m_model(model) {}

    // Painting and hit testing both take the rectangle from here, so the area that clicks is the
    // area that is drawn.
    static QRect buttonRect(const QRect& cellRect, const GridButton& button)
    {
        if (button.fill) return cellRect.adjusted(1, 1, -1, -1);
        QRect r(QPoint(0, 0), button.size);
        r.moveCenter(cellRect.center());
        return r;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        // Works on a copy of the option and hides the highlight only; the selection model still
        // tracks the current cell.
        if (!showSelection) opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const GridCell* c = m_model->cell(index.column(), index.row());
        // Progress is tested before the button, so a cell that has both shows the bar.
        if (c && c->progress) return paintProgress(painter, opt, *c);
        if (c && c->button) {
            // Draws the item with its text removed, which leaves the cell's background and
            // highlight behind the button.
            QStyleOptionViewItem back = opt;
            initStyleOption(&back, index);
            back.text.clear();
            QStyle* style = back.widget ? back.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &back, painter, back.widget);
            return paintButton(painter, opt, *c->button);
        }
        RichTextDelegate::paint(painter, opt, index);
    }

    bool showSelection = true;

private:
    static void paintButton(QPainter* painter, const QStyleOptionViewItem& opt, const GridButton& button)
    {
        QStyleOptionButton b;
        b.rect = buttonRect(opt.rect, button);
        // A disabled button keeps the look of an enabled one.
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.text = button.caption;
        b.palette = opt.palette;
        b.fontMetrics = opt.fontMetrics;
        if (!button.picture.isNull()) {
            b.icon = QIcon(button.picture);
            b.iconSize = button.picture.size();
        }
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &b, painter, opt.widget);
    }

    void paintProgress(QPainter* painter, const QStyleOptionViewItem& opt, const GridCell& c) const
    {
        const GridProgress& p = *c.progress;
        const QRect r = opt.rect.adjusted(1, 1, -1, -1);
        // At least 1, so that an empty or reversed range does not divide by zero below.
        const int span = std::max(1, p.max - p.min);
        // std::clamp needs its upper bound not to be below the lower one, hence the inner max. A
        // reversed range of 10 to 5 pins the value to 10 and shows 0%.
        const int value = std::clamp(toInteger(c.text), p.min, std::max(p.min, p.max));
        // With a range of 50 to 250, the text "100" and 120 pixels of width, the span is 200, so
        // the bar fills 120 * 50 / 200 = 30 pixels and the label reads 25%. The 64-bit product
        // keeps large ranges from overflowing, and the division rounds down, so 100% appears only
        // at the maximum.
        const int filled = int(qint64(r.width()) * (value - p.min) / span);
        const QString percent = QString::number(qint64(100) * (value - p.min) / span) + QLatin1Char('%');
        const QColor bar = ResolveColor(p.color);
        const QColor back = ResolveColor(p.background);
        // The pen and the clip set below must not carry over to the cells painted next with the
        // same painter.
        painter->save();
        painter->fillRect(r, back);
        const QRect done(r.topLeft(), QSize(filled, r.height()));
        painter->fillRect(done, bar);
        painter->setPen(bar);
        painter->drawText(r, Qt::AlignCenter, percent);
        // Over the bar the text takes the background's colour.
        painter->setClipRect(done);
        painter->setPen(back);
        painter->drawText(r, Qt::AlignCenter, percent);
        painter->restore();
    }

    StringGridModel* m_model;
};

// The delegate is given m_model in the initializer list, which works because the header declares
// m_model before m_delegate; keep that order.
StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), m_model(new StringGridModel(this)),
      m_delegate(new StringGridDelegate(m_model, this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    m_frozen = new FrozenRows(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Allows sections of zero size, so a column or row can be hidden by giving it width or height
    // 0. PrintHtml leaves out columns of width 0.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Makes the vertical scroll bar count rows instead of pixels; wheelEvent depends on it.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Without tracking, moves would arrive only while a button is held, and the cursor would not
    // change over links.
    setMouseTracking(true);
    SetColCount(5);
    SetRowCount(5);
}

// The model and the delegate are QObject children of the grid and go with it.
StringGrid::~StringGrid() = default;

int StringGrid::ColCount() const
{
    return m_model->columnCount();
}

void StringGrid::SetColCount(int count)
{
    m_model->setColCount(count);
    dropMergesOutside();
}

int StringGrid::RowCount() const
{
    return m_model->rowCount();
}

void StringGrid::SetRowCount(int count)
{
    m_model->setRowCount(count);
    dropMergesOutside();
}

// A merge that no longer fits whole leaves the list instead of being shortened: one over columns 3
// and 4 goes when the grid shrinks to 4 columns.
void StringGrid::dropMergesOutside()
{
    const QRect grid(0, 0, ColCount(), RowCount());
    m_merges.removeIf([&grid](const QRect& m) { return !grid.contains(m); });
}

// The count is kept twice: here for FixedRows(), and in the model, where it decides flags, header
// colour and where the bands start. The strip of frozen rows is told last, once the model has the
// new count.
void StringGrid::SetFixedRows(int count)
{
    m_fixedRows = m_model->fixedRows = std::max(0, count);
    m_model->allChanged();
    m_frozen->follow(m_fixedRows);
}

// Changes flags and colours only. Fixed columns have no counterpart to the frozen strip, so they
// scroll sideways with the rest.
void StringGrid::SetFixedCols(int count)
{
    m_fixedCols = m_model->fixedCols = std::max(0, count);
    m_model->allChanged();
}

int StringGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(std::max(0, height));
}

int StringGrid::RowHeight(int row) const
{
    return verticalHeader()->sectionSize(row);
}

void StringGrid::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < RowCount()) verticalHeader()->resizeSection(row, std::max(0, height));
}

int StringGrid::ColWidth(int col) const
{
    return horizontalHeader()->sectionSize(col);
}

void StringGrid::SetColWidth(int col, int width)
{
    if (col >= 0 && col < ColCount()) horizontalHeader()->resizeSection(col, std::max(0, width));
}

// Measures each row's text and takes the largest, so the cost grows with the number of rows. A
// column without text ends up as wide as the margins plus extra.
void StringGrid::AutoSizeColumn(int col, int extra)
{
    if (col < 0 || col >= ColCount()) return;
    int widest = cellMargins();
    for (int row = 0; row < RowCount(); ++row) {
        // A cell merged across columns has more room than this column, and a covered one is not
        // visible. A cell merged only downwards still counts.
        if (CellSpan(col, row).width() > 1 || covered(col, row)) continue;
        if (m_model->cell(col, row)->text.isEmpty()) continue;
        widest = std::max(widest, CellTextWidth(col, row));
    }
    SetColWidth(col, widest + extra);
}

int StringGrid::CellTextWidth(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return 0;
    return m_delegate->idealTextWidth(m_model->index(row, col), font()) + cellMargins();
}

// With a style margin of 2 this is 2 * (2 + 1) = 6 pixels.
int StringGrid::cellMargins() const
{
    // The style's margins around the text of a cell.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

QString StringGrid::Cell(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c ? c->text : QString();
}

void StringGrid::SetCell(int col, int row, const QString& text)
{
    setCellText(col, row, text, false);
}

void StringGrid::SetMarkupCell(int col, int row, const QString& miniHtml)
{
    setCellText(col, row, miniHtml, true);
}

bool StringGrid::IsMarkupCell(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c && c->markup;
}

// Text and markup flag are written together, so a plain SetCell over a markup cell also turns its
// markup off. Colours, alignment, button and progress bar stay as they were.
void StringGrid::setCellText(int col, int row, const QString& text, bool markup)
{
    if (GridCell* c = m_model->cell(col, row)) {
        c->text = text;
        c->markup = markup;
        m_model->changed(col, row);
    }
}

int StringGrid::Ints(int col, int row) const
{
    return toInteger(Cell(col, row));
}

void StringGrid::SetInts(int col, int row, int value)
{
    SetCell(col, row, QString::number(value));
}

TColor StringGrid::RowColor(int row) const
{
    const GridRow* r = m_model->row(row);
    return r ? r->color : clNone;
}

void StringGrid::SetRowColor(int row, TColor color)
{
    if (GridRow* r = m_model->row(row)) {
        r->color = color;
        m_model->rowChanged(row);
    }
}

TColor StringGrid::CellColor(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c ? c->color : clNone;
}

void StringGrid::SetCellColor(int col, int row, TColor color)
{
    if (GridCell* c = m_model->cell(col, row)) {
        c->color = color;
        m_model->changed(col, row);
    }
}

TColor StringGrid::FontColor(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c ? c->fontColor : clNone;
}

void StringGrid::SetFontColor(int col, int row, TColor color)
{
    if (GridCell* c = m_model->cell(col, row)) {
        c->fontColor = color;
        m_model->changed(col, row);
    }
}

Qt::Alignment StringGrid::CellAlignment(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c && c->alignment ? c->alignment : Qt::AlignLeft | Qt::AlignVCenter;
}

void StringGrid::SetCellAlignment(int col, int row, Qt::Alignment alignment)
{
    if (GridCell* c = m_model->cell(col, row)) {
        c->alignment = alignment;
        m_model->changed(col, row);
    }
}

void StringGrid::SetBanding(bool on, TColor primary, TColor secondary)
{
    m_banding = m_model->banding = on;
    m_model->bandPrimary = primary;
    m_model->bandSecondary = secondary;
    m_model->allChanged();
}

// Merging again from the same cell replaces its earlier merge, and a span of 1 × 1 undoes it: the
// view's span is reset and nothing is listed.
void StringGrid::MergeCells(int col, int row, int colSpan, int rowSpan)
{
    // Also guarantees that the upper bounds of the clamps below are at least 1, as std::clamp
    // requires.
    if (!m_model->cell(col, row)) return;
    // In a grid of 5 columns, a span of 4 from column 3 is cut to 2.
    colSpan = std::clamp(colSpan, 1, ColCount() - col);
    rowSpan = std::clamp(rowSpan, 1, RowCount() - row);
    m_merges.removeIf([col, row](const QRect& m) { return m.topLeft() == QPoint(col, row); });
    // setSpan takes row before column, for the position and for the spans, while the QRect has the
    // column as x and the row as y.
    setSpan(row, col, rowSpan, colSpan);
    if (colSpan > 1 || rowSpan > 1) m_merges << QRect(col, row, colSpan, rowSpan);
}

// The top left cell of a merge is not covered: it is the one that shows.
bool StringGrid::covered(int col, int row) const
{
    for (const QRect& m : m_merges)
        if (m.contains(col, row) && m.topLeft() != QPoint(col, row)) return true;
    return false;
}

// A covered cell also gives 1 × 1, so callers that care have to ask covered() as well.
QSize StringGrid::CellSpan(int col, int row) const
{
    for (const QRect& m : m_merges)
        if (m.topLeft() == QPoint(col, row)) return m.size();
    return QSize(1, 1);
}

// Replaces a button already in the cell and starts it enabled. The cell keeps its text, which is
// not drawn while the button is there.
void StringGrid::AddButton(int col, int row, const QString& caption, int width, int height, bool fill)
{
    if (GridCell* c = m_model->cell(col, row)) {
        c->button = GridButton{caption, QPixmap(), QSize(width, height), fill, true};
        m_model->changed(col, row);
    }
}

// A picture of 16 × 16 gives a button of 20 × 20.
void StringGrid::AddPictureButton(int col, int row, const QPixmap& picture)
{
    if (GridCell* c = m_model->cell(col, row)) {
        // The frame of the button around the picture.
        c->button = GridButton{QString(), picture, picture.size() + QSize(4, 4), false, true};
        m_model->changed(col, row);
    }
}

bool StringGrid::HasButton(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c && c->button;
}

// No change signal is needed, because the button is painted the same either way; mouseReleaseEvent
// reads the flag. Without a button in the cell the call does nothing.
void StringGrid::SetButtonEnabled(int col, int row, bool enabled)
{
    GridCell* c = m_model->cell(col, row);
    if (c && c->button) c->button->enabled = enabled;
}

void StringGrid::AddProgress(int col, int row, int min, int max, TColor color, TColor background)
{
    if (GridCell* c = m_model->cell(col, row)) {
        c->progress = GridProgress{min, max, color, background};
        m_model->changed(col, row);
    }
}

bool StringGrid::HasProgress(int col, int row) const
{
    const GridCell* c = m_model->cell(col, row);
    return c && c->progress;
}

void StringGrid::ClearAll()
{
    // The view's spans and the m_merges list are emptied together; an entry left behind would
    // still hide cells from PrintHtml and AutoSizeColumn.
    clearSpans();
    m_merges.clear();
    m_model->clearCells();
    // Clearing keeps the rows themselves, and with them the heights they were given, so each one
    // is put back by hand. Column widths stay.
    const int height = DefaultRowHeight();
    for (int row = 0; row < RowCount(); ++row)
        verticalHeader()->resizeSection(row, height);
}

// Only painting is held back; the model still changes and signals at once. Each call needs its own
// EndUpdate, or the grid stays frozen.
void StringGrid::BeginUpdate()
{
    if (m_updateDepth++ == 0) setUpdatesEnabled(false);
}

void StringGrid::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the depth cannot go below zero and
    // unbalance the next pair.
    if (m_updateDepth == 0) return;
    if (--m_updateDepth == 0) setUpdatesEnabled(true);
}

void StringGrid::SetWheelStep(int rows)
{
    m_wheelStep = std::max(1, rows);
}

void StringGrid::SetShowSelection(bool on)
{
    // The flag lives in the delegate, outside the model, so no signal reports the change and the
    // repaint is asked for here.
    m_delegate->showSelection = on;
    viewport()->update();
}

void StringGrid::SetImages(const ImageList* images)
{
    m_delegate->setImages(images);
    viewport()->update();
}

const ImageList* StringGrid::Images() const
{
    return m_delegate->images();
}

QString StringGrid::CellPlainText(int col, int row) const
{
    return IsMarkupCell(col, row) ? MiniHtml::ToPlainText(Cell(col, row)) : Cell(col, row);
}

// Takes in fixed rows and covered cells too, so each line has the same number of tabs: a 2 × 2
// grid gives "a", tab, "b", line break, "c", tab, "d".
QString StringGrid::PlainText() const
{
    QStringList lines;
    for (int row = 0; row < RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < ColCount(); ++col)
            cells << CellPlainText(col, row);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void StringGrid::CopyToClipboard() const
{
    QApplication::clipboard()->setText(PlainText());
}

void StringGrid::CopyCellToClipboard(int col, int row) const
{
    QApplication::clipboard()->setText(CellPlainText(col, row));
}

// Builds the page from the same model calls as the screen, so header colours, row colours and
// bands appear on paper as well.
QString StringGrid::PrintHtml() const
{
    QString html = QStringLiteral("<html><body style=\"margin-left:%1px\">").arg(m_printLeftMargin);
    if (!m_printTitle.isEmpty())
        html += QStringLiteral("<p align=\"center\"><b>%1</b></p>").arg(m_printTitle.toHtmlEscaped());
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" border=\"%1\">")
                .arg(m_printBorders ? 1 : 0);
    for (int row = 0; row < RowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int col = 0; col < ColCount(); ++col) {
            // A covered cell must not get a td of its own: the colspan or rowspan of its merge
            // already takes that place, and an extra one would push the rest of the row aside.
            if (covered(col, row) || ColWidth(col) == 0) continue;
            QString attrs;
            const QSize span = CellSpan(col, row);
            if (span.width() > 1) attrs += QStringLiteral(" colspan=\"%1\"").arg(span.width());
            if (span.height() > 1) attrs += QStringLiteral(" rowspan=\"%1\"").arg(span.height());
            const TColor back = m_model->background(col, row);
            if (back != clNone) attrs += QStringLiteral(" bgcolor=\"%1\"").arg(ResolveColor(back).name());
            // Plain text comes out of data() already escaped, so it can go through the same
            // conversion as markup. Both values are passed to one arg() call on purpose: with
            // chained calls, a "%2" inside the first value would be replaced as well.
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(attrs, MiniHtml::ToRichText(m_model->index(row, col).data().toString()).html);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

void StringGrid::Print(QPrinter* printer) const
{
    QTextDocument doc;
    doc.setHtml(PrintHtml());
    doc.print(printer);
}

void StringGrid::PrintPreview(const QString& caption)
{
    QPrintPreviewDialog dialog(this);
    dialog.setWindowTitle(caption);
    dialog.resize(600, 600);
    // The dialog asks for the pages each time it has to lay them out, for instance after a change
    // of paper or orientation, so the document is built anew on each request. The connection has
    // to be there before exec().
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { Print(printer); });
    dialog.exec();
}

// Takes viewport coordinates. Inside a merge this gives its top left cell, the one that holds the
// text or button; past the last row or column the index is invalid.
QModelIndex StringGrid::cellAt(const QPoint& pos) const
{
    return indexAt(pos);
}

// Empty for an invalid index or a cell without a button, so contains() on the result is false and
// callers need no check of their own.
QRect StringGrid::buttonRect(const QModelIndex& index) const
{
    const GridCell* c = m_model->cell(index.column(), index.row());
    if (!c || !c->button) return {};
    return StringGridDelegate::buttonRect(visualRect(index), *c->button);
}

QString StringGrid::AnchorAt(const QPoint& pos) const
{
    const QModelIndex index = cellAt(pos);
    const GridCell* c = m_model->cell(index.column(), index.row());
    // These cells do not draw their text as rich text, so a link in it is not on screen to be hit.
    if (!c || c->button || c->progress) return {};
    // Sets up the view's own option with the cell's rectangle, as for painting, so that the
    // delegate can match the point against the text as laid out.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(index);
    opt.widget = this;
    return m_delegate->anchorAt(opt, index, pos);
}

// At most one of the two is remembered: the button if the point is on it, else the link, if any. A
// press of another mouse button forgets both.
void StringGrid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    m_pressedButton = QPersistentModelIndex();
    m_pressedAnchor.clear();
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = cellAt(pos);
    if (buttonRect(index).contains(pos))
        m_pressedButton = index;
    else
        m_pressedAnchor = AnchorAt(pos);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = cellAt(pos);
    // The remembered press is taken out before any signal goes out, so a slot that changes the
    // grid or opens a window finds nothing left over.
    const QPersistentModelIndex pressed = std::exchange(m_pressedButton, QPersistentModelIndex());
    const QString anchor = std::exchange(m_pressedAnchor, QString());
    // Pressing a button and letting go elsewhere does not click. The persistent index moves with
    // its cell when rows are inserted and turns invalid when the cell is removed meanwhile.
    if (pressed.isValid() && pressed == index && buttonRect(index).contains(pos)) {
        const GridCell* c = m_model->cell(index.column(), index.row());
        if (c && c->button && c->button->enabled) emit buttonClicked(index.column(), index.row());
    } else if (!anchor.isEmpty() && AnchorAt(pos) == anchor) {
        emit anchorClicked(anchor);
    }
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (AnchorAt(event->position().toPoint()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_clipboardShortcuts && event->matches(QKeySequence::Copy)) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        // The constructor sets single selection, so this branch runs only after a caller has
        // chosen another mode. The texts go on one line, split by tabs, even when they come from
        // different rows.
        if (selected.size() > 1) {
            QStringList texts;
            for (const QModelIndex& i : selected)
                texts << CellPlainText(i.column(), i.row());
            QApplication::clipboard()->setText(texts.join(QLatin1Char('\t')));
        } else if (currentIndex().isValid()) {
            CopyCellToClipboard(currentIndex().column(), currentIndex().row());
        }
        event->accept();
        // Returns before the base class, whose own copy would put the display text, escapes and
        // tags included, on the clipboard.
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Sideways wheel movement has no vertical delta and is left to the view.
    if (delta == 0) return QTableView::wheelEvent(event);
    // A usual notch is 120 units: 240 gives 2. Smaller steps, as touchpads send, would divide to
    // 0, so they count as one notch in their direction.
    const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
    // A positive delta scrolls up: 2 notches at the default step of 3 move the grid 6 rows towards
    // the top. The scroll bar keeps the value within its range.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * m_wheelStep);
    event->accept();
}
