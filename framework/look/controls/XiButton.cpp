#include "look/controls/XiButton.h"

#include <QColor>
#include <QIcon>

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
    case csNeoDesert:
        break;
    }
    return {QColor(0xF8ECD4), QColor(0xE3C48F), QColor(0xA8834A), QColor(0x3A2A10), true};
}

QString gradient(const QColor& top, const QColor& bottom, bool glossy)
{
    if (!glossy)
        return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
            .arg(top.name(), bottom.name());
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.49 %2, stop:0.5 %3, "
                          "stop:1 %4)")
        .arg(top.lighter(104).name(), top.name(), bottom.name(), bottom.darker(106).name());
}

// One style sheet per scheme, with the caption left-aligned or centred.
QString styleSheetOf(TColorScheme scheme, bool leftAligned)
{
    const SchemeColors c = colorsOf(scheme);
    const int hover = 107;
    const int down = 112;
    return QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 3px; "
                          "padding: 1px 6px; background: %3;%4 }\n"
                          "QPushButton:hover { background: %5; }\n"
                          "QPushButton:pressed, QPushButton:checked { background: %6; }\n"
                          "QPushButton:disabled { color: #8A8A8A; border-color: #B4B4B4; }")
        .arg(c.text.name(), c.border.name(), gradient(c.top, c.bottom, c.glossy),
             leftAligned ? QStringLiteral(" text-align: left;") : QString(),
             gradient(c.top.lighter(hover), c.bottom.lighter(hover), c.glossy),
             gradient(c.bottom.darker(down), c.top.darker(down), c.glossy));
}

} // namespace

TXiButton::TXiButton(QWidget* parent) : QPushButton(parent)
{
    restyle();
}

void TXiButton::setColorScheme(TColorScheme scheme)
{
    m_scheme = scheme;
    restyle();
}

void TXiButton::setGlyph(const QPixmap& glyph)
{
    m_glyph = glyph;
    setIcon(glyph.isNull() ? QIcon() : QIcon(glyph));
    if (!glyph.isNull()) setIconSize(glyph.deviceIndependentSize().toSize());
}

void TXiButton::setLeftA(bool on)
{
    m_leftA = on;
    restyle();
}

void TXiButton::restyle()
{
    setStyleSheet(styleSheetOf(m_scheme, m_leftA));
}
