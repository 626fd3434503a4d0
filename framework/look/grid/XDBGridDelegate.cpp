/*
 * Draws the grid's data cells and its column titles. For each cell the delegate first settles
 * colours and boldness in cell(), where the grid's cell painter has the last word, and then
 * paint() fills the background, draws a check box, picture or text, and puts the lines on top. The
 * header paints its sections itself, and sortMarker, titleRect and titleWidth share one geometry
 * so that caption and marker do not overlap. Both read column settings and style from the grid at
 * the time of drawing, so a repaint is enough to show changed colours, while changed spacing also
 * needs a new layout.
 */
#include "look/grid/XDBGridDelegate.h"

#include "look/ImageList.h"
#include "look/grid/UKXDBGrid.h"

#include <QApplication>
#include <QPainter>

namespace {

// A flat box is drawn here: white, a thin grey frame, and a black tick or
// (for list markers) a black square, plain on any row colour; the standard
// one as the style draws it.
void paintCheckBox(QPainter* painter, const QStyleOptionViewItem& opt, const TXColumn& column, bool ticked)
{
    // At most 13 pixels, and less in a small cell: a row 10 pixels high gives a box of 8, which
    // leaves a pixel free on either side.
    const int side = std::min({13, opt.rect.height() - 2, opt.rect.width() - 2});
    QRect box(0, 0, side, side);
    box.moveCenter(opt.rect.center());
    if (column.CheckBoxStyle == TXColumn::cbStandard) {
        QStyleOptionButton tick;
        tick.rect = box;
        tick.palette = opt.palette;
        tick.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
        const QWidget* widget = opt.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(Qt::black);
    painter->setPen(QColor(128, 128, 128));
    painter->setBrush(Qt::white);
    // An outline drawn with a one-pixel pen covers one pixel more than its rectangle in each
    // direction, hence the -1 to stay within the box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (ticked && column.CheckBoxKind == TXColumn::cbBox) {
        // In a box of 13 the square is 13 - 6 = 7 pixels wide, clear of the frame on every side.
        painter->fillRect(box.adjusted(3, 3, -3, -3), ink);
    } else if (ticked) {
        // Smoothing is only for the slanted strokes; the frame above is drawn without it to stay
        // sharp.
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(ink, 2));
        const QRectF r = QRectF(box).adjusted(3, 3, -3, -3);
        // Seen from the corner of a box of 13, the tick runs from (3, 6.5) down to (5.8, 10) and
        // up to (10, 3).
        const QPointF tick[] = {
            {r.left(), r.center().y()}, {r.left() + r.width() * 0.4, r.bottom()}, {r.right(), r.top()}};
        painter->drawPolyline(tick, 3);
    }
    painter->restore();
}

} // namespace

XDBGridDelegate::XDBGridDelegate(TKXDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// Gathers what the cell painter may see and change. The order matters: the defaults come first,
// from the palette or the model's colour roles, and the painter runs last so that its changes
// stand.
TXDrawCell XDBGridDelegate::cell(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TXDrawCell c;
    c.Rect = option.rect;
    c.DataCol = index.column();
    c.Row = index.row();
    c.Column = &m_grid->column(index.column());
    c.Selected = option.state.testFlag(QStyle::State_Selected);
    // The focus of the grid is asked, not the state of this one cell, so that a selected row has
    // the same colours in all its cells.
    c.Focused = m_grid->hasFocus();
    c.Bold = c.Column->Bold;
    const QPalette::ColorGroup group = c.Focused ? QPalette::Active : QPalette::Inactive;
    if (c.Selected) {
        c.FontColor = option.palette.color(group, QPalette::HighlightedText);
        c.BrushColor = option.palette.color(group, QPalette::Highlight);
    } else {
        // The model's colours count only for unselected cells; a selected one takes the highlight
        // colours instead. A role without a value falls back to the palette.
        const QVariant fore = index.data(Qt::ForegroundRole);
        const QVariant back = index.data(Qt::BackgroundRole);
        c.FontColor = fore.isValid() ? fore.value<QColor>() : option.palette.color(group, QPalette::Text);
        c.BrushColor = back.isValid() ? back.value<QColor>() : option.palette.color(group, QPalette::Base);
    }
    if (m_grid->onDrawColumnCell()) m_grid->onDrawColumnCell()(*m_grid, c);
    return c;
}

void XDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const TXDrawCell c = cell(opt, index);
    // The whole cell is filled first, so a column whose picture is missing still shows the row's
    // colour.
    painter->fillRect(opt.rect, c.BrushColor);

    const TXColumn& column = *c.Column;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (column.CheckBox) {
        paintCheckBox(painter, opt, column, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    } else if (column.Images) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            QRect where(QPoint(0, 0), column.Images->size());
            where.moveCenter(opt.rect.center());
            icon.paint(painter, where);
        }
    } else {
        // The background is already painted. If the style still saw the cell as selected or
        // focused, it would draw its own highlight and text colour over the ones chosen in cell().
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = Qt::NoBrush;
        opt.palette.setColor(QPalette::Text, c.FontColor);
        opt.font.setBold(c.Bold);
        // A row of several text lines wraps its texts (a date over its time).
        if (m_grid->gridStyle().DataRowLines > 1) opt.features |= QStyleOptionViewItem::WrapText;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    const TKXDBGrid::TXDBGridStyle& gs = m_grid->gridStyle();
    // The lines come last, over the contents, and lie on the cell's own right and bottom pixels.
    // The grid switches Qt's lines off with setShowGrid(false), so these are the ones seen.
    if (m_grid->Options().testFlag(TKXDBGrid::dgColLines)) {
        painter->setPen(gs.DataColLineColor);
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    }
    if (m_grid->Options().testFlag(TKXDBGrid::dgRowLines)) {
        painter->setPen(gs.DataRowLineColor);
        painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    }
}

XDBGridHeader::XDBGridHeader(TKXDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setHighlightSections(false);
}

// At a font height of 16 and a TitleRowSpace of 6, the titles are 16 + 12 + 1 = 29 pixels high;
// the extra pixel takes the line under them. applyStyle announces a change of this hint.
QSize XDBGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(fontMetrics().height() + 2 * m_grid->gridStyle().TitleRowSpace + 1);
    return size;
}

// A square at the right edge inside the title margin, centred in height. It shrinks in a low
// header: a section 14 pixels high allows 10 at most.
QRect XDBGridHeader::sortMarker(const QRect& section) const
{
    const int side = std::min(kSortMarker, section.height() - 4);
    const int right = section.right() - m_grid->gridStyle().TitleColMargin;
    return {right - side, section.center().y() - side / 2, side, side};
}

// Only the sorted section gives up room for the marker, with a gap of 2 pixels; the others use
// their full width between the margins.
QRect XDBGridHeader::titleRect(const QRect& section, int logicalIndex) const
{
    const int margin = m_grid->gridStyle().TitleColMargin;
    QRect text = section.adjusted(margin, 0, -margin, 0);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        text.setRight(sortMarker(section).left() - 2);
    return text;
}

// Room for the marker is counted in even when the column is not sorted, so the caption stays whole
// once it is. The 3 covers the gap of 2 in titleRect and one pixel to spare. An index of -1, from
// a field without a column, gives 0.
int XDBGridHeader::titleWidth(int logicalIndex) const
{
    if (logicalIndex < 0 || logicalIndex >= m_grid->columnCount()) return 0;
    const int margin = m_grid->gridStyle().TitleColMargin;
    return fontMetrics().horizontalAdvance(m_grid->column(logicalIndex).Title.Caption) + 2 * margin +
           kSortMarker + 3;
}

// Replaces the base class's painting entirely, so the marker has to be drawn here too. Sections
// without a column are left unpainted.
void XDBGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || logicalIndex >= m_grid->columnCount()) return;
    const TXColumn& column = m_grid->column(logicalIndex);
    painter->save();
    painter->fillRect(rect,
                      column.Title.Color.isValid() ? column.Title.Color : palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QRect text = titleRect(rect, logicalIndex);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = sortMarker(rect);
        style()->drawPrimitive(sortIndicatorOrder() == Qt::AscendingOrder ? QStyle::PE_IndicatorArrowUp
                                                                          : QStyle::PE_IndicatorArrowDown,
                               &arrow, painter, this);
    }
    painter->setPen(palette().color(QPalette::ButtonText));
    // A caption wider than the room left by margins and marker ends in dots instead of running
    // into the marker.
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter),
                      fontMetrics().elidedText(column.Title.Caption, Qt::ElideRight, text.width()));
    painter->restore();
}
