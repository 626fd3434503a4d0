/*
 * Colours status bars through their palettes: attach records a bar and colours it at once, and
 * setStyle colours the recorded bars again. The bars are held by QPointer, so one destroyed
 * elsewhere leaves a null entry behind.
 */
#include "look/StatusBarStyler.h"

#include <QLinearGradient>
#include <QPalette>
#include <QStatusBar>

StatusBarStyler::StatusBarStyler(Style style, QObject* parent) : QObject(parent), m_style(style) {}

void StatusBarStyler::setStyle(Style style)
{
    m_style = style;
    // Entries of destroyed bars must go before the loop, because apply dereferences what it is
    // given.
    m_bars.removeAll(nullptr);
    for (const QPointer<QStatusBar>& bar : std::as_const(m_bars))
        apply(bar);
}

void StatusBarStyler::attach(QStatusBar* bar)
{
    // A bar attached twice keeps one entry.
    if (!m_bars.contains(bar)) m_bars.append(bar);
    apply(bar);
}

void StatusBarStyler::apply(QStatusBar* bar) const
{
    const bool black = m_style == Style::Office2010Black;
    QLinearGradient face(0, 0, 0, 1);
    // In object mode 0 to 1 spans the painted object, so the gradient fits a bar of any height.
    face.setCoordinateMode(QGradient::ObjectMode);
    face.setColorAt(0, black ? QColor(0x5A5A5A) : QColor(0xF9F8F3));
    face.setColorAt(1, black ? QColor(0x2E2E2E) : QColor(0xDCD8CA));
    QPalette pal = bar->palette();
    pal.setBrush(QPalette::Window, face);
    pal.setColor(QPalette::WindowText, black ? QColor(0xF0F0F0) : QColor(0x1E1E1E));
    pal.setColor(QPalette::Dark, black ? QColor(0x1C1C1C) : QColor(0xC9C4B2));
    pal.setColor(QPalette::BrightText, black ? QColor(0xFFFFFF) : QColor(0x101010));
    // Switched-off panels (a lock key that is off) show greyed.
    const QColor off = black ? QColor(0x7A7A7A) : QColor(0x9A9A9A);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, off);
    pal.setColor(QPalette::Disabled, QPalette::BrightText, off);
    bar->setPalette(pal);
    bar->setAutoFillBackground(true);
}
