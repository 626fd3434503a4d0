/*
 * Draws a year as twelve rows of day cells and turns mouse positions back into dates. The marking
 * is a fixed end, m_anchor, and a moving end, m_end, which may lie before it; selectionStart and
 * selectionEnd put them in order. The year change, select and the mouse handlers all go through
 * mark, which repaints and signals only on a real change. Painting and hit testing share
 * nameWidth, headerHeight and firstColumn, so these must stay in step for clicks to land on the
 * day drawn.
 */
#include "look/controls/YearPlanner.h"

#include "util/FormatSettings.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

const QColor WeekendShade(0xE4, 0xE4, 0xE4);
const QColor MarkColor(0x33, 0x99, 0xFF);
const QColor TodayFrame(Qt::red);

bool weekend(int column)
{
    // Column 0 is a Monday, so remainders 5 and 6 are Saturday and Sunday: column 33 leaves 5, a
    // Saturday.
    return column % 7 >= 5;
}

} // namespace

YearPlanner::YearPlanner(QWidget* parent) : QWidget(parent), m_year(QDate::currentDate().year())
{
    for (int month = 1; month <= 12; ++month)
        m_monthNames << CalendarLocale().standaloneMonthName(month);
    setMouseTracking(false);
    setYear(m_year);
}

void YearPlanner::setYear(int year)
{
    m_year = year;
    const QDate today = QDate::currentDate();
    const QDate start = today.year() == year ? today : QDate(year, 1, 1);
    // Moving to another year gives a marking that differs from the old one, so the repaint in mark
    // also shows the new year.
    mark(start, start);
}

void YearPlanner::setMonthNames(const QStringList& names)
{
    // A list of any other length is ignored and the names in use stay.
    if (names.size() != 12) return;
    m_monthNames = names;
    update();
}

void YearPlanner::setRangesAllowed(bool on)
{
    m_rangesAllowed = on;
    // The range shrinks to its earliest day, which after a backward drag is m_end and not the
    // anchor.
    if (!on) mark(selectionStart(), selectionStart());
}

void YearPlanner::select(const QDate& from, const QDate& to)
{
    // One date outside the year drops the whole call; the range is not cut to fit.
    if (from.year() != m_year || to.year() != m_year) return;
    mark(from, m_rangesAllowed ? to : from);
}

void YearPlanner::mark(const QDate& anchor, const QDate& end)
{
    if (anchor == m_anchor && end == m_end) return;
    m_anchor = anchor;
    m_end = end;
    update();
    emit selectionChanged();
}

int YearPlanner::nameWidth() const
{
    // The column takes a tenth of the width, but no less than a long month name needs in the
    // current font; it does not measure the names set by the caller.
    return std::max(fontMetrics().horizontalAdvance(QStringLiteral("Październik")) + 8, width() / 10);
}

int YearPlanner::headerHeight() const
{
    return fontMetrics().height() + 6;
}

int YearPlanner::firstColumn(int month) const
{
    // Qt numbers Monday 1 to Sunday 7, so the result runs from 0 to 6.
    return QDate(m_year, month, 1).dayOfWeek() - 1;
}

QRectF YearPlanner::cellRect(int month, int column) const
{
    // Fractional sizes spread the leftover pixels over the row; whole ones would leave a gap at
    // the right edge.
    const qreal w = qreal(width() - nameWidth()) / Columns;
    const qreal h = qreal(height() - headerHeight()) / 12;
    return {nameWidth() + column * w, headerHeight() + (month - 1) * h, w, h};
}

QRect YearPlanner::dayRect(const QDate& day) const
{
    if (!day.isValid() || day.year() != m_year) return {};
    return cellRect(day.month(), firstColumn(day.month()) + day.day() - 1)
        .toAlignedRect()
        .adjusted(1, 1, -1, -1);
}

QDate YearPlanner::dayAt(const QPoint& pos) const
{
    const qreal w = qreal(width() - nameWidth()) / Columns;
    const qreal h = qreal(height() - headerHeight()) / 12;
    // Points left of or above the cells must go before the division, since int() rounds towards
    // zero and would put a near miss in the first column or row. The size test keeps a tiny widget
    // from dividing by zero.
    if (pos.x() < nameWidth() || pos.y() < headerHeight() || w <= 0 || h <= 0) return {};
    const int column = int((pos.x() - nameWidth()) / w);
    const int month = int((pos.y() - headerHeight()) / h) + 1;
    if (month > 12 || column >= Columns) return {};
    // The reverse of the column sum in dayRect: in a month starting on Wednesday, column 2, a hit
    // in column 4 is day 4 - 2 + 1 = 3, and one in column 1 gives 0, which is no day.
    const int day = column - firstColumn(month) + 1;
    const QDate first(m_year, month, 1);
    return day >= 1 && day <= first.daysInMonth() ? QDate(m_year, month, day) : QDate();
}

void YearPlanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QDate today = QDate::currentDate();
    static const QString weekdays = QStringLiteral("PWŚCPSN");
    for (int column = 0; column < Columns; ++column) {
        const QRectF cell = cellRect(1, column);
        const QRectF head(cell.left(), 0, cell.width(), headerHeight());
        if (weekend(column)) p.fillRect(head, WeekendShade);
        p.drawText(head, Qt::AlignCenter, QString(weekdays[column % 7]));
    }
    for (int month = 1; month <= 12; ++month) {
        const QRectF row = cellRect(month, 0);
        // The day cells leave their own pen behind, so it is set again for each name.
        p.setPen(Qt::black);
        p.drawText(QRectF(4, row.top(), nameWidth() - 4, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   m_monthNames.value(month - 1));
        const QDate first(m_year, month, 1);
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const QDate date(m_year, month, day);
            const int column = firstColumn(month) + day - 1;
            const QRectF cell = cellRect(month, column);
            const bool marked = date >= selectionStart() && date <= selectionEnd();
            p.fillRect(cell, marked ? MarkColor : weekend(column) ? WeekendShade : QColor(Qt::white));
            p.setPen(QColor(0xC0, 0xC0, 0xC0));
            p.drawRect(cell);
            p.setPen(marked ? Qt::white : Qt::black);
            p.drawText(cell, Qt::AlignCenter, QString::number(day));
            if (date == today) {
                p.setPen(QPen(TodayFrame, 2));
                // The frame is drawn inside the cell, so the next day's fill does not paint over
                // it.
                p.drawRect(cell.adjusted(1, 1, -1, -1));
            }
        }
    }
}

void YearPlanner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QDate day = dayAt(event->position().toPoint());
    if (!day.isValid()) return;
    if (m_rangesAllowed && event->modifiers().testFlag(Qt::ShiftModifier)) {
        // Shift moves only the far end; the anchor stays where the last plain click or select put
        // it.
        mark(m_anchor, day);
    } else {
        mark(day, day);
        m_dragging = m_rangesAllowed;
    }
}

void YearPlanner::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    if (const QDate day = dayAt(event->position().toPoint()); day.isValid()) mark(m_anchor, day);
}

void YearPlanner::mouseReleaseEvent(QMouseEvent* event)
{
    // Takes in the final position before the drag ends; without a drag it does nothing.
    mouseMoveEvent(event);
    m_dragging = false;
}

void YearPlanner::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (const QDate day = dayAt(event->position().toPoint()); day.isValid()) {
        // Reduces the marking to this day first, so a handler of the signal finds it selected.
        mark(day, day);
        emit dayDoubleClicked(day);
    }
}
