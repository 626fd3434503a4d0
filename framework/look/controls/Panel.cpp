/*
 * Paints the frame first and then the caption over it in the panel's foreground colour; an empty
 * caption leaves just the frame.
 */
#include "look/controls/Panel.h"

#include <QPainter>

Panel::Panel(QWidget* parent) : QFrame(parent) {}

void Panel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}
