#pragma once

#include "util/ColorValue.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

// One tile of the start page: a coloured surface with its icon and two
// caption lines, painted by itself, with an optional painter of live figures
// drawn last. A slide-out tile is 60 pixels wide at rest and widens to
// base_width while the mouse is over it. A click on an enabled tile opens its
// module through the window launchers.
class TMetroBtn : public QWidget {
    Q_OBJECT
public:
    // caption_nr2 0: no second line.
    TMetroBtn(QWidget* parent, const QPixmap& iico, TColor bgc, int waction, int caption_nr, int caption_nr2);

    // The tile's live content, drawn last on every repaint (the house font at 14
    // bold points, white, set); unset on plain tiles.
    std::function<void(QPainter&)> goDraw;
    QString bName;
    QString bName2;
    bool spw = false; // slide-out tile
    QPixmap ico_img;
    QColor bgColor;
    int action = 0; // launcher action; 0 none
    int base_width = 240;
    bool inside = false;
    // Where a button laid over the caption lines begins, from the tile's
    // left; 0 when none is. The captions end before it.
    int captionEnd = 0;

    // The right end of the captions as painted, from the tile's left.
    int captionRight() const;

    bool isTileEnabled() const { return m_enabled; }
    void setTileEnabled(bool on);

    // The launcher of the tile's action; afterwards a full refresh when the
    // action marked the data as changed.
    void click_handle();

    // The tile as its painter draws it, on any canvas of the tile's size.
    void RD(QPainter& cv) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The width the captions may take.
    int captionRoom() const;
    void onmouseE();
    void onmouseL();

    bool m_enabled = false;
};
