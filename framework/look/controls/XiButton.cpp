/*
 * Paints a push button from a table of scheme colours and measures it to match. The setters store
 * a property and ask for a repaint, and also for a new layout where the size depends on it.
 * sizeHint and paintEvent share contentsRect, so the room asked for and the room drawn in use the
 * same border and padding. Both hand over to QPushButton when the button has a style sheet of its
 * own.
 */
#include "look/controls/XiButton.h"

#include <QColor>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>

namespace {

struct SchemeColors {
    QColor top;
    QColor bottom;
    QColor border;
    QColor text;
    bool glossy; // the "Neo" schemes: a bright upper half over a deeper lower one
};

SchemeColors colorsOf(TColorScheme scheme)
{
    switch (scheme) {
    case csNeoSky:
        return {QColor(0xE4F1FC), QColor(0x9DC6EE), QColor(0x4F7FB3), QColor(0x0E2C4F), true};
    case csNeoRose:
        return {QColor(0xFCE3E3), QColor(0xEE9C9C), QColor(0xB35050), QColor(0x4A1010), true};
    case csNeoGrass:
        return {QColor(0xE6F6DA), QColor(0xA6D985), QColor(0x5E9446), QColor(0x1D3A10), true};
    case csNeoSilver:
        return {QColor(0xF7F7F7), QColor(0xC9CDD2), QColor(0x878C93), QColor(0x202020), true};
    case csNeoSun:
        return {QColor(0xFFF6CC), QColor(0xFFCF40), QColor(0xB98F12), QColor(0x3A2C00), true};
    case csSun:
        return {QColor(0xFFE27A), QColor(0xF2AE00), QColor(0xA67800), QColor(0x2E2200), false};
    // The default scheme leaves the switch for the return below it, which also serves a number
    // outside the enumeration.
    case csNeoDesert:
        break;
    }
    return {QColor(0xF8ECD4), QColor(0xE3C48F), QColor(0xA8834A), QColor(0x3A2A10), true};
}

// Top to bottom over the face.
QLinearGradient gradient(const QColor& top, const QColor& bottom, bool glossy)
{
    // The coordinates run from 0 to 1 over whatever shape is filled, so one gradient fits a button
    // of any size.
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    if (glossy) {
        g.setColorAt(0, top.lighter(104));
        // The two stops lie 0.01 apart, which makes the change of colour at half height look like
        // a sharp edge: on a face 20 pixels high it takes 0.2 pixel.
        g.setColorAt(0.49, top);
        g.setColorAt(0.5, bottom);
        g.setColorAt(1, bottom.darker(106));
    } else {
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
    }
    return g;
}

constexpr int kBorder = 1;
constexpr qreal kRadius = 1.5; // the corner as a 3 px style-sheet radius drew it
constexpr int kPadX = 6;
constexpr int kPadY = 1;
constexpr int kGlyphSpacing = 4; // between the glyph and the caption
// This and kDown are percentages for QColor's lighter and darker: 107 raises the brightness by 7%,
// while 112 divides it by 1.12.
constexpr int kHover = 107;
constexpr int kDown = 112;
const QColor kDisabledText(0x8A8A8A);
const QColor kDisabledBorder(0xB4B4B4);

} // namespace

// WA_Hover makes Qt repaint the button as the mouse enters and leaves; paintEvent reads underMouse
// only when it runs.
TXiButton::TXiButton(QWidget* parent) : QPushButton(parent)
{
    // The face lightens under the mouse.
    setAttribute(Qt::WA_Hover);
}

void TXiButton::setColorScheme(TColorScheme scheme)
{
    m_scheme = scheme;
    update();
}

void TXiButton::setGlyph(const QPixmap& glyph)
{
    m_glyph = glyph;
    setIcon(glyph.isNull() ? QIcon() : QIcon(glyph));
    // The icon takes the glyph's logical size, so a high-density pixmap is not laid out at its raw
    // pixel size.
    if (!glyph.isNull()) setIconSize(glyph.deviceIndependentSize().toSize());
}

void TXiButton::setLeftA(bool on)
{
    m_leftA = on;
    update();
}

void TXiButton::setNoPadding()
{
    m_padded = false;
    // The padding is part of sizeHint, so the layout has to ask again; setLeftA changes no size
    // and only repaints.
    updateGeometry();
    update();
}

QRect TXiButton::contentsRect(const QRect& face) const
{
    // With padding this takes 1 + 6 = 7 pixels off the left and right and 1 + 1 = 2 off the top
    // and bottom; without it, 1 on each side.
    const int x = kBorder + (m_padded ? kPadX : 0);
    const int y = kBorder + (m_padded ? kPadY : 0);
    return face.adjusted(x, y, -x, -y);
}

QSize TXiButton::sizeHint() const
{
    if (styledBySheet()) return QPushButton::sizeHint();
    // The caption and glyph as a push button measures them, then the padding
    // and the border around them.
    int w = 0, h = 0;
    if (!icon().isNull()) {
        w += iconSize().width() + kGlyphSpacing;
        h = iconSize().height();
    }
    const bool empty = text().isEmpty();
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text());
    if (!empty || !w) w += caption.width();
    if (!empty || !h) h = std::max(h, caption.height());
    // A trial rectangle shows what contentsRect takes away: 100 becomes 86 by 96 with padding, so
    // 14 and 4 are added to the size.
    const QRect around = contentsRect(QRect(0, 0, 100, 100));
    return {w + 100 - around.width(), h + 100 - around.height()};
}

void TXiButton::paintEvent(QPaintEvent* event)
{
    if (styledBySheet()) {
        QPushButton::paintEvent(event);
        return;
    }
    const SchemeColors c = colorsOf(m_scheme);
    const bool enabled = isEnabled();
    const bool down = isDown() || isChecked();
    QPainter p(this);

    // The face fills the button to its corners; the rounded border goes over it.
    const QRect face = rect();
    // Pressed or checked, the gradient's two colours change places and darken, so the face looks
    // sunken. This goes before the hover test, as a pressed button is usually under the mouse too.
    if (down)
        p.fillRect(face, gradient(c.bottom.darker(kDown), c.top.darker(kDown), c.glossy));
    else if (enabled && underMouse())
        p.fillRect(face, gradient(c.top.lighter(kHover), c.bottom.lighter(kHover), c.glossy));
    else
        p.fillRect(face, gradient(c.top, c.bottom, c.glossy));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(enabled ? c.border : kDisabledBorder, kBorder));
    p.setBrush(Qt::NoBrush);
    // Moving the outline in by half a pixel puts the 1 pixel pen on whole pixels; otherwise
    // antialiasing would smear it over two.
    p.drawRoundedRect(QRectF(face).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The glyph, then the caption: both centred as a group, or from the left.
    QRect textRect = contentsRect(face);
    int flags = Qt::TextShowMnemonic | Qt::AlignVCenter;
    if (!icon().isNull()) {
        QIcon::Mode mode = enabled ? (hasFocus() ? QIcon::Active : QIcon::Normal) : QIcon::Disabled;
        const QPixmap pixmap =
            icon().pixmap(iconSize(), devicePixelRatio(), mode, isChecked() ? QIcon::On : QIcon::Off);
        const QSize glyphSize = pixmap.deviceIndependentSize().toSize();
        int groupWidth = glyphSize.width();
        if (!text().isEmpty())
            groupWidth += fontMetrics().boundingRect(textRect, flags, text()).width() + kGlyphSpacing;
        // In a content area 86 wide from x = 7, a 16 wide glyph and a 40 wide caption form a group
        // of 16 + 4 + 40 = 60, so the glyph starts at 7 + 26 / 2 = 20.
        const int left = m_leftA ? textRect.x() : textRect.x() + (textRect.width() - groupWidth) / 2;
        const QRect glyphRect(left, textRect.y() + (textRect.height() - glyphSize.height()) / 2,
                              glyphSize.width(), glyphSize.height());
        p.drawPixmap(glyphRect, pixmap);
        // A centred group keeps half the spacing, as the style's label does.
        textRect.setLeft(glyphRect.right() + 1 + (m_leftA ? kGlyphSpacing : kGlyphSpacing / 2));
        flags |= Qt::AlignLeft;
    } else {
        flags |= m_leftA ? Qt::AlignLeft : Qt::AlignHCenter;
    }
    p.setPen(enabled ? c.text : kDisabledText);
    p.drawText(textRect, flags, text());
}
