#pragma once

#include <QStyledItemDelegate>
#include <QTextDocument>

class ImageList;

// Draws each item of a list the way the style does (tick box, selection) with
// its text as rich text. The text comes from `role`: Qt rich text, or a
// mini-HTML text that is converted first. An item's foreground colour and,
// when it gives one, its alignment apply to the text.
class RichTextDelegate : public QStyledItemDelegate {
public:
    enum class Source { RichText, MiniHtml };

    explicit RichTextDelegate(QObject* parent, int role = Qt::DisplayRole, Source source = Source::MiniHtml);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The link target under `pos` (in the coordinates of `option.rect`) of an
    // item drawn in `option`, empty when none.
    QString anchorAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& pos) const;
    // The width the item's text takes on one line.
    int idealTextWidth(const QModelIndex& index, const QFont& font) const;
    // Pictures for the "idx:n" images of mini-HTML texts; not owned.
    void setImages(const ImageList* images) { m_images = images; }
    const ImageList* images() const { return m_images; }

private:
    void prepare(const QModelIndex& index, const QFont& font) const;
    // Prepares the text of an item drawn in `opt` (already initialised) and
    // gives where the text starts and the room it has.
    QRectF layOut(const QStyleOptionViewItem& opt, const QModelIndex& index) const;

    int m_role;
    Source m_source;
    const ImageList* m_images = nullptr;
    mutable QTextDocument m_doc;
};
