/*
 * Counts planned work by kind and by open or not, turns the counts into the small HTML text of a
 * year-graph cell and draws the icons which that text names. The text refers to icons by index, so
 * YearGraphCellText and FillYearGraphImages must keep to the same order.
 */
#include "schedule/YearGraphCell.h"

#include "look/ImageList.h"
#include "record/EventCodes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

void YearGraphCounts::add(int mode, int pStatus, int count)
{
    const bool open = pStatus == PlannedStatus::Planned;
    if (mode == EventKind::PlannedOrder)
        (open ? ordersOpen : ordersOther) += count;
    else if (mode == EventKind::FormalLegal)
        (open ? legalOpen : legalOther) += count;
}

void YearGraphCounts::add(const YearGraphCounts& other)
{
    ordersOpen += other.ordersOpen;
    ordersOther += other.ordersOther;
    legalOpen += other.legalOpen;
    legalOther += other.legalOther;
}

// Two open orders and one legal activity that is not open give a line with icon 1 and the number
// 2, then a line with icon 2 and the number 1.
QString YearGraphCellText(const YearGraphCounts& c)
{
    QString cell;
    const auto part = [&](int count, int image) {
        if (count != 0) cell += u"<img src=\"idx:%1\"> "_s.arg(image) + QString::number(count) + u"<br>"_s;
    };
    part(c.ordersOpen, 1);
    part(c.ordersOther, 0);
    part(c.legalOpen, 3);
    part(c.legalOther, 2);
    return cell.isEmpty() ? cell : u"<b></b>"_s + cell;
}

void FillYearGraphImages(ImageList& images)
{
    // Orders are squares, formal-legal activities diamonds; open work is an
    // outline still to be filled, the rest is filled in.
    const QSize size = images.size();
    // The inset keeps the 1.5 wide outline inside the pixmap: for a 16 pixel icon the box runs
    // from 1.5 to 14.5.
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath square;
    square.addRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    QPainterPath diamond;
    diamond.moveTo(box.center().x(), box.top());
    diamond.lineTo(box.right(), box.center().y());
    diamond.lineTo(box.center().x(), box.bottom());
    diamond.lineTo(box.left(), box.center().y());
    diamond.closeSubpath();
    const QColor order(0x2e, 0x7d, 0x32);
    const QColor legal(0x6a, 0x3d, 0x9a);
    const auto icon = [&](const QPainterPath& shape, const QColor& colour, bool open) {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, 1.5));
        p.setBrush(open ? QColor(Qt::white) : colour);
        p.drawPath(shape);
        p.end();
        images.add(QIcon(pixmap));
    };
    // An icon's index is its place in the list, so these calls must keep their order and start on
    // an empty list.
    icon(square, order, false);
    icon(square, order, true);
    icon(diamond, legal, false);
    icon(diamond, legal, true);
}
