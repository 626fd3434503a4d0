/*
 * Paints one menu tile and turns mouse events over it into highlighting, sliding and launching.
 * Enter and leave set the inside flag, resize a slide-out tile and ask for a repaint; RD then
 * draws everything from the current fields. The enabled state is the tile's own flag, not Qt's, so
 * a disabled tile still receives the mouse and slides out, but ignores clicks.
 */
#include "TMetroBtn.h"

#include "core/uKVX_CORE.h"
#include "look/HouseFont.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRestWidth = 60; // a slide-out tile at rest shows its icon only

QFont tileFont(int points, bool bold)
{
    QFont f(HouseFontFamily());
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Text with its top-left corner at (x, y), as the canvas text routine places it.
void textAt(QPainter& cv, int x, int y, const QString& text)
{
    cv.drawText(QPoint(x, y + cv.fontMetrics().ascent()), text);
}

constexpr int kCaptionLeft = 60;

// The caption's font, smaller where a long caption is wider than the tile
// allows, so that it stays whole.
QFont fittedFont(int points, const QString& text, int room)
{
    QFont f = tileFont(points, true);
    // Goes down one point at a time and stops at 6, so a text still too wide at 6 points runs past
    // the room.
    while (points > 6 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSize(--points);
    return f;
}

} // namespace

TMetroBtn::TMetroBtn(QWidget* parent, const QPixmap& iico, TColor bgc, int waction, int caption_nr,
                     int caption_nr2)
    : QWidget(parent), ico_img(iico), bgColor(ToQColor(bgc)), action(waction)
{
    bName = slang(caption_nr);
    if (caption_nr2 != 0) bName2 = slang(caption_nr2);
    // Qt no longer clears the background, so RD has to cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMetroBtn::setTileEnabled(bool on)
{
    if (m_enabled == on) return;
    m_enabled = on;
    if (inside) setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

int TMetroBtn::captionRoom() const
{
    // A slide-out tile is measured at its full width even at rest, so the font does not change as
    // it slides: 240 - 60 - 4 leaves 176 pixels.
    const int edge = captionEnd > 0 ? captionEnd : spw ? base_width : width();
    return edge - kCaptionLeft - 4;
}

int TMetroBtn::captionRight() const
{
    int widest = QFontMetrics(fittedFont(12, bName, captionRoom())).horizontalAdvance(bName);
    if (!bName2.isEmpty())
        widest = qMax(widest, QFontMetrics(fittedFont(8, bName2, captionRoom())).horizontalAdvance(bName2));
    return kCaptionLeft + widest;
}

void TMetroBtn::RD(QPainter& cv) const
{
    const QRect all = rect();
    cv.fillRect(all, Qt::white);
    cv.fillRect(all, bgColor);
    if (inside) {
        cv.setPen(QPen(Qt::white, 1));
        cv.setBrush(Qt::NoBrush);
        // A one-pixel outline extends one pixel beyond its rectangle at the right and bottom, so
        // the rectangle is shrunk to keep it inside the tile.
        cv.drawRect(all.adjusted(0, 0, -1, -1));
    }
    cv.drawPixmap(10, 8, ico_img);
    if (!m_enabled && ORVOS_Res) cv.drawPixmap(5, 5, ORVOS_Res->Image_m_disable);

    cv.setPen(Qt::white);
    cv.setFont(fittedFont(12, bName, captionRoom()));
    textAt(cv, kCaptionLeft, 10, bName);
    if (!bName2.isEmpty()) {
        cv.setFont(fittedFont(8, bName2, captionRoom()));
        textAt(cv, kCaptionLeft, 30, bName2);
    }
    cv.setFont(tileFont(14, true));
    if (goDraw) goDraw(cv);
}

void TMetroBtn::paintEvent(QPaintEvent*)
{
    QPainter cv(this);
    RD(cv);
}

void TMetroBtn::onmouseE()
{
    inside = true;
    setCursor(m_enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (spw) {
        resize(base_width, height());
        // The widened tile overlaps its neighbours and would otherwise open beneath those created
        // after it.
        raise();
    }
    update();
}

void TMetroBtn::onmouseL()
{
    inside = false;
    unsetCursor();
    if (spw) resize(kRestWidth, height());
    update();
}

void TMetroBtn::enterEvent(QEnterEvent*)
{
    onmouseE();
}

void TMetroBtn::leaveEvent(QEvent*)
{
    onmouseL();
}

void TMetroBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget that took the press also gets the release, so dragging off the tile before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click_handle();
}

void TMetroBtn::click_handle()
{
    if (action == 0 || !m_enabled || !orvo_wf) return;
    orvo_wf->W.WAction(action);
    if (orvo_wf->data_change_flag) {
        orvo_wf->allRefresh();
        orvo_wf->data_change_flag = false;
    }
}
