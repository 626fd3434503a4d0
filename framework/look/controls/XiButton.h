#pragma once

#include <QPixmap>
#include <QPushButton>

// The named colour schemes of the gradient button. The numbers are kept: some
// windows choose a scheme by its number.
enum TColorScheme { csNeoDesert, csNeoSky, csNeoRose, csNeoGrass, csNeoSilver, csNeoSun, csSun };

// The gradient button every window of the system uses: a push button painted
// in the colours of its scheme (a rounded border over a vertical gradient),
// with an optional glyph left of the caption. It paints itself: a window
// holds dozens, and a style sheet of each would be parsed and matched per
// button. A style sheet set on the button still takes over its face.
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

    // No room kept between the border and the caption or glyph, for a glyph
    // on a button hardly bigger than it.
    void setNoPadding();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The caption and glyph within the border and the padding.
    QRect contentsRect(const QRect& face) const;
    // The style sheet set on the button paints it instead (empty: none).
    bool styledBySheet() const { return !styleSheet().isEmpty(); }

    TColorScheme m_scheme = csNeoDesert;
    QPixmap m_glyph;
    bool m_leftA = false;
    bool m_padded = true;
};
