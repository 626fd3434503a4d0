#pragma once

#include <QPixmap>
#include <QPushButton>

// The named colour schemes of the gradient button. The numbers are kept: some
// windows choose a scheme by its number.
enum TColorScheme { csNeoDesert, csNeoSky, csNeoRose, csNeoGrass, csNeoSilver, csNeoSun, csSun };

// The gradient button every window of the system uses: a push button painted
// with the style sheet of its colour scheme, with an optional glyph left of the
// caption.
class TXiButton : public QPushButton {
    Q_OBJECT
public:
    explicit TXiButton(QWidget* parent = nullptr);

    TColorScheme colorScheme() const { return m_scheme; }
    void setColorScheme(TColorScheme scheme);

    // A null pixmap shows no glyph.
    const QPixmap& glyph() const { return m_glyph; }
    void setGlyph(const QPixmap& glyph);

    // The caption starts at the left edge instead of the centre.
    bool leftA() const { return m_leftA; }
    void setLeftA(bool on);

private:
    void restyle();

    TColorScheme m_scheme = csNeoDesert;
    QPixmap m_glyph;
    bool m_leftA = false;
};
