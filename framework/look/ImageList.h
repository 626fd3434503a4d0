#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

// A numbered list of small pictures of one size, as menus, buttons, tabs and
// mini-HTML texts ("idx:n") refer to them by index.
class ImageList {
public:
    explicit ImageList(QSize size = QSize(16, 16)) : m_size(size) {}

    void add(const QIcon& icon) { m_icons << icon; }
    int count() const { return int(m_icons.size()); }
    QSize size() const { return m_size; }
    // An empty icon or pixmap for an index out of range.
    QIcon icon(int index) const { return index >= 0 && index < count() ? m_icons[index] : QIcon(); }
    QPixmap pixmap(int index) const { return icon(index).pixmap(m_size); }

private:
    QSize m_size;
    QList<QIcon> m_icons;
};
