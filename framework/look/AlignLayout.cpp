/*
 * Docks a parent's visible children by cutting strips off a shrinking rectangle. SetAlign() finds
 * or makes the parent's layout and records the widget in m_items; setGeometry() later places the
 * recorded children, one align after another. The order of m_items is the stacking order within
 * one align, so setAlign() moves entries on purpose. The layout owns the item wrappers, not the
 * widgets in them.
 */
#include "look/AlignLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AlignLayout::~AlignLayout()
{
    // takeAt(0) returns nullptr once the list is empty, which ends the loop. Deleting a
    // QWidgetItem leaves its widget alive.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

AlignLayout* AlignLayout::of(QWidget* parent)
{
    if (!parent->layout()) return new AlignLayout(parent);
    // The class declares no Q_OBJECT, so qobject_cast could not be used here.
    return dynamic_cast<AlignLayout*>(parent->layout());
}

AlignLayout::Item* AlignLayout::find(const QWidget* w)
{
    for (Item& i : m_items)
        if (i.item->widget() == w) return &i;
    return nullptr;
}

// The reference points into m_items and holds only until the list next changes. A new entry starts
// as alNone, which no pass of setGeometry() handles.
AlignLayout::Item& AlignLayout::entry(QWidget* w)
{
    if (Item* found = find(w)) return *found;
    addChildWidget(w);
    m_items.append({new QWidgetItem(w), alNone, QMargins()});
    return m_items.last();
}

void AlignLayout::setAlign(QWidget* w, TAlign align)
{
    Item& i = entry(w);
    // Repeating the present align keeps the place in the order. With A and B on top and C left,
    // aligning A left gives B, C, A, so A lands to the right of C.
    if (i.align != align) {
        // A control aligned anew goes after the others of its kind.
        Item moved = i;
        moved.align = align;
        // i refers into the list, so the copy is made and the index taken before the entry goes.
        m_items.removeAt(int(&i - m_items.data()));
        m_items.append(moved);
    }
    invalidate();
}

void AlignLayout::setItemMargins(QWidget* w, const QMargins& margins)
{
    entry(w).margins = margins;
    invalidate();
}

void AlignLayout::addItem(QLayoutItem* item)
{
    // addWidget() on this layout: the widget fills the client area.
    m_items.append({item, alClient, QMargins()});
}

QLayoutItem* AlignLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[index].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= count()) return nullptr;
    return m_items.takeAt(index).item;
}

namespace {

bool takesRoom(const QLayoutItem* item)
{
    // isHidden() is the widget's own state: children of a parent not shown yet still count, which
    // isVisible() would deny.
    return item->widget() && !item->widget()->isHidden();
}

} // namespace

// Adds up only the strips' thickness: a top child 30 high with margins 2 and 3 adds 35 to the
// height and nothing to the width. Client children add nothing.
QSize AlignLayout::minimumSize() const
{
    int w = 0;
    int h = 0;
    for (const Item& i : m_items) {
        if (!takesRoom(i.item)) continue;
        const QWidget* wd = i.item->widget();
        const QMargins& m = i.margins;
        if (i.align == alTop || i.align == alBottom) h += wd->height() + m.top() + m.bottom();
        if (i.align == alLeft || i.align == alRight) w += wd->width() + m.left() + m.right();
    }
    return QSize(w, h);
}

QSize AlignLayout::sizeHint() const
{
    return minimumSize();
}

void AlignLayout::setGeometry(const QRect& rect)
{
    // Stores the rectangle that contentsRect() reads on the next line.
    QLayout::setGeometry(rect);
    QRect r = contentsRect();
    for (const TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (const Item& i : m_items) {
            if (i.align != pass || !takesRoom(i.item)) continue;
            QWidget* w = i.item->widget();
            const QMargins& m = i.margins;
            const QRect inner = r.marginsRemoved(m);
            const int height = std::clamp(w->height(), w->minimumHeight(), w->maximumHeight());
            const int width = std::clamp(w->width(), w->minimumWidth(), w->maximumWidth());
            switch (pass) {
            case alTop:
                w->setGeometry(inner.left(), inner.top(), inner.width(), height);
                r.setTop(r.top() + m.top() + height + m.bottom());
                break;
            case alBottom:
                // QRect::bottom() is the last row inside, hence the + 1: for rows 0 to 99 and
                // height 20 the child starts at 80, and r then ends at 79.
                w->setGeometry(inner.left(), inner.bottom() + 1 - height, inner.width(), height);
                r.setBottom(r.bottom() - m.top() - height - m.bottom());
                break;
            case alLeft:
                w->setGeometry(inner.left(), inner.top(), width, inner.height());
                r.setLeft(r.left() + m.left() + width + m.right());
                break;
            case alRight:
                w->setGeometry(inner.right() + 1 - width, inner.top(), width, inner.height());
                r.setRight(r.right() - m.left() - width - m.right());
                break;
            default:
                // r is not reduced here, so several client children get the same area and overlap.
                w->setGeometry(inner);
                break;
            }
        }
    }
}

void SetAlign(QWidget* w, TAlign align)
{
    // w must already have a parent, because of() dereferences it. A parent with another kind of
    // layout is left alone.
    if (AlignLayout* layout = AlignLayout::of(w->parentWidget())) layout->setAlign(w, align);
}
