#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

// Where a control sits in its parent, as the class library aligns controls:
// top and bottom ones take the full remaining width, left and right ones the full
// remaining height, the client one what is left; alNone leaves it where it is.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Lays out a parent's aligned children: first every top one (downwards, in the
// order they were aligned), then bottom (upwards), left (rightwards), right
// (leftwards) and client. A top or bottom child keeps its height, a left or right
// one its width (set them with setFixedHeight / setFixedWidth, or before aligning).
// Hidden children take no room.
class AlignLayout : public QLayout {
public:
    explicit AlignLayout(QWidget* parent);
    ~AlignLayout() override;

    // The parent's align layout, made when the parent has no layout yet; nullptr
    // when it has a layout of another kind.
    static AlignLayout* of(QWidget* parent);

    void setAlign(QWidget* w, TAlign align);
    // Room kept free around w (the class library's margins with aligning on).
    void setItemMargins(QWidget* w, const QMargins& margins);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Item {
        QLayoutItem* item;
        TAlign align;
        QMargins margins;
    };
    Item* find(const QWidget* w);
    Item& entry(QWidget* w);

    QList<Item> m_items;
};

// Aligns w in its parent (see AlignLayout).
void SetAlign(QWidget* w, TAlign align);
