/*
 * Draws a year as a table of months by days and turns clicks into a chosen day or another year.
 * Painting, repainting of single days and hit testing share one geometry: nameWidth and
 * headerHeight set off the headings, and the rest is divided evenly into 31 by 12 cells. Colours,
 * selection and clicks are checked against the shown year, and a change of year drops the colours,
 * so an owner sets them again on yearChanged.
 */
#include "YearDayPlanner.h"

#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

// TColor holds blue, green, red from the high byte down, so kToday 0xFF8000 is a blue and not an
// orange.
constexpr TColor kGround = 0x00FFFF; // yellow
constexpr TColor kHeadings = 0x79D3FF;
constexpr TColor kMonths = 0xFFB775;
constexpr TColor kSelection = 0xFF8484;
constexpr TColor kWeekend = 0xD9E6FF;
constexpr TColor kToday = 0xFF8000;
const QColor kGridLine(0xA0, 0xA0, 0xA0);

} // namespace

// today can be called here because it is declared before m_year and has its default by then. A
// clock put in later changes the painted circle, but not the year and selection taken here.
TYearDayPlanner::TYearDayPlanner(QWidget* parent) : QWidget(parent), m_year(today().year())
{
    for (quint8 m = 1; m <= 12; ++m)
        m_monthNames << (myTime ? myTime->MonthAsStr(m) : QLocale().standaloneMonthName(m));
    m_selected = today();
}

void TYearDayPlanner::setYear(int year)
{
    if (year == m_year) return;
    m_year = year;
    // The colours belong to days of the old year. The selection is kept, and shows again when its
    // year comes back.
    m_colors.clear();
    update();
    // Told last, so a handler can already set colours for the new year.
    emit yearChanged(year);
}

void TYearDayPlanner::select(const QDate& day)
{
    if (!day.isValid() || day.year() != m_year) return;
    m_selected = day;
    update();
}

void TYearDayPlanner::setMonthNames(const QStringList& names)
{
    if (names.size() != 12) return;
    m_monthNames = names;
    update();
}

void TYearDayPlanner::setDayColor(const QDate& day, TColor color)
{
    if (!day.isValid() || day.year() != m_year) return;
    m_colors.insert(day, color);
    // Only this cell is repainted, which keeps colouring many days cheap.
    update(dayRect(day));
}

void TYearDayPlanner::clearDayColors()
{
    m_colors.clear();
    update();
}

int TYearDayPlanner::nameWidth() const
{
    // The column is measured on one long month name, whatever names are set, and is at least 100
    // wide.
    return std::max(100, fontMetrics().horizontalAdvance(u"Październik"_s) + 12);
}

int TYearDayPlanner::headerHeight() const
{
    return std::max(25, fontMetrics().height() + 8);
}

QSize TYearDayPlanner::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return {nameWidth() + Days * (fm.horizontalAdvance(u"31"_s) + 3),
            headerHeight() + 12 * (fm.height() + 2)};
}

QRect TYearDayPlanner::monthNameRect(int month) const
{
    const QRectF row = cell(month, 1);
    return QRectF(4, row.top(), nameWidth() - 4, row.height()).toAlignedRect();
}

QRectF TYearDayPlanner::cell(int month, int day) const
{
    // Cells have fractional sizes, so the columns fill the width without a gap at the end. With a
    // width of 720 and names of 100, a day is 620 / 31 = 20 wide and day 3 starts at 100 + 2 * 20
    // = 140.
    const qreal w = qreal(width() - nameWidth()) / Days;
    const qreal h = qreal(height() - headerHeight()) / 12;
    return {nameWidth() + (day - 1) * w, headerHeight() + (month - 1) * h, w, h};
}

QRect TYearDayPlanner::dayRect(const QDate& day) const
{
    if (!day.isValid() || day.year() != m_year) return {};
    return cell(day.month(), day.day()).toAlignedRect();
}

QDate TYearDayPlanner::dayAt(const QPoint& pos) const
{
    const qreal w = qreal(width() - nameWidth()) / Days;
    const qreal h = qreal(height() - headerHeight()) / 12;
    // The headings must be ruled out before the division: int() cuts towards zero, so a point 5
    // left of the first 20-wide column would give -0.25, then 0, and count as day 1. A widget too
    // small for its headings has no days to hit.
    if (pos.x() < nameWidth() || pos.y() < headerHeight() || w <= 0 || h <= 0) return {};
    const int day = int((pos.x() - nameWidth()) / w) + 1;
    const int month = int((pos.y() - headerHeight()) / h) + 1;
    if (month > 12 || day > Days) return {};
    const QDate first(m_year, month, 1);
    // Shorter months leave cells without a day at the end of their row: column 31 of April gives
    // an invalid date.
    return day <= first.daysInMonth() ? QDate(m_year, month, day) : QDate();
}

QRect TYearDayPlanner::previousYearRect() const
{
    return {2, 2, 20, headerHeight() - 4};
}

QRect TYearDayPlanner::nextYearRect() const
{
    return {nameWidth() - 22, 2, 20, headerHeight() - 4};
}

void TYearDayPlanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(kGround));
    const QRect yearCell(0, 0, nameWidth(), headerHeight());
    p.fillRect(yearCell, ToQColor(kMonths));
    p.setPen(Qt::black);
    p.drawText(yearCell, Qt::AlignCenter, QString::number(m_year));
    p.drawText(previousYearRect(), Qt::AlignCenter, u"◀"_s);
    p.drawText(nextYearRect(), Qt::AlignCenter, u"▶"_s);
    for (int day = 1; day <= Days; ++day) {
        const QRectF c = cell(1, day);
        const QRectF head(c.left(), 0, c.width(), headerHeight());
        p.fillRect(head, ToQColor(kHeadings));
        p.setPen(kGridLine);
        p.drawRect(head);
        p.setPen(Qt::black);
        p.drawText(head, Qt::AlignCenter, QString::number(day));
    }
    const QDate now = today();
    for (int month = 1; month <= 12; ++month) {
        const QRectF row(0, cell(month, 1).top(), nameWidth(), cell(month, 1).height());
        p.fillRect(row, ToQColor(kMonths));
        p.setPen(Qt::black);
        p.drawText(monthNameRect(month), Qt::AlignVCenter | Qt::AlignLeft, m_monthNames.value(month - 1));
        // The cells after a month's last day are not drawn and keep the ground colour filled in at
        // the start.
        const int days = QDate(m_year, month, 1).daysInMonth();
        for (int day = 1; day <= days; ++day) {
            const QDate date(m_year, month, day);
            const QRectF c = cell(month, day);
            // The selection covers a day's own colour, which covers the weekend shade, which
            // covers the ground. Qt counts Monday as 1, so 6 and 7 are the weekend.
            const TColor own = m_colors.value(date, clNone);
            const bool weekend = date.dayOfWeek() >= 6;
            QColor ground = own != clNone ? ToQColor(own) : weekend ? ToQColor(kWeekend) : ToQColor(kGround);
            if (date == m_selected) ground = ToQColor(kSelection);
            p.fillRect(c, ground);
            p.setPen(kGridLine);
            p.drawRect(c);
            if (date == now) {
                p.setPen(Qt::NoPen);
                p.setBrush(ToQColor(kToday));
                // The circle fits the shorter side with a pixel free all round: 18 across in a
                // cell of 20 by 30. It leaves the cell's ground visible, so a selected today shows
                // both.
                const qreal d = std::min(c.width(), c.height()) - 2;
                p.drawEllipse(QRectF(c.center().x() - d / 2, c.center().y() - d / 2, d, d));
                p.setBrush(Qt::NoBrush);
                p.setPen(Qt::white);
            } else {
                p.setPen(Qt::black);
            }
            p.drawText(c, Qt::AlignCenter, QString::number(day));
        }
    }
}

void TYearDayPlanner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // The arrows lie in the corner above the month names, where dayAt finds no day, so a press is
    // either a change of year or a choice of day.
    if (previousYearRect().contains(pos)) return setYear(m_year - 1);
    if (nextYearRect().contains(pos)) return setYear(m_year + 1);
    const QDate day = dayAt(pos);
    if (!day.isValid()) return;
    // The day is selected before the signal, so a handler reading selectedDate gets the new one.
    select(day);
    emit dayClicked(day);
}
