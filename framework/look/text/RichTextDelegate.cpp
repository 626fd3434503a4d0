/*
 * Paints view items in two passes: the style draws the item with its text emptied, then a single
 * shared QTextDocument draws the rich text on top. Painting, measuring and link lookup each refill
 * that document through prepare before reading it, so a result holds only until the next call.
 * paint and anchorAt both go through layOut, which also picks the text's starting point, so a
 * click is looked up in the same layout that was drawn.
 */
#include "look/text/RichTextDelegate.h"

#include "look/ImageList.h"
#include "look/text/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextOption>
#include <cmath>

RichTextDelegate::RichTextDelegate(QObject* parent, int role, Source source)
    : QStyledItemDelegate(parent), m_role(role), m_source(source)
{
}

void RichTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With the text gone the style still draws background, selection, tick box and picture, but
    // not the raw markup under the formatted text.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRectF room = layOut(opt, index);
    painter->save();
    // The document draws from its own origin at (0, 0), so the painter moves to the room's corner
    // and the clip starts at zero too.
    painter->translate(room.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), room.size());
    painter->setClipRect(context.clip);
    // The palette's Text colour reaches only text without a colour of its own. initStyleOption has
    // already put the item's foreground into opt.palette.
    if (opt.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
    else if (index.data(Qt::ForegroundRole).isValid())
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Text));
    m_doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize RichTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    prepare(index, opt.font);
    // The size of the text shown, not of its markup, which a table would
    // wrap into many more lines; the style adds its margins and picture.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const QSize frame = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget);
    // Width is the style's frame plus the text; height is the larger of the two. With a frame 20
    // high, text 30.4 high gives 31 + 2 = 33, and text 12 high leaves 20.
    return QSize(frame.width() + int(std::ceil(m_doc.idealWidth())),
                 std::max(frame.height(), int(std::ceil(m_doc.size().height())) + 2));
}

QString RichTextDelegate::anchorAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                   const QPoint& pos) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QRectF room = layOut(opt, index);
    if (!room.contains(pos)) return {};
    // The layout counts from the text's corner: with the room at (24, 60), a click at (30, 65) is
    // looked up at (6, 5).
    return m_doc.documentLayout()->anchorAt(QPointF(pos) - room.topLeft());
}

int RichTextDelegate::idealTextWidth(const QModelIndex& index, const QFont& font) const
{
    prepare(index, font);
    // No text width is set after prepare, so nothing wraps and this is the width of the longest
    // line.
    return int(std::ceil(m_doc.idealWidth()));
}

void RichTextDelegate::prepare(const QModelIndex& index, const QFont& font) const
{
    m_doc.setDocumentMargin(1);
    m_doc.setDefaultFont(font);
    // layOut may have left another item's alignment and width in the shared document; both are
    // reset here, or the next measurement would use them.
    m_doc.setDefaultTextOption(QTextOption());
    m_doc.setTextWidth(-1);
    const QString text = index.data(m_role).toString();
    if (m_source == Source::RichText) {
        m_doc.setHtml(text);
        return;
    }
    const MiniHtml::Converted converted = MiniHtml::ToRichText(text);
    // Pictures are registered before the HTML is set, so that the layout finds them when it needs
    // their sizes. Without an image list none are registered.
    if (m_images)
        for (const int i : converted.imageIndexes)
            m_doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("idx:%1").arg(i)),
                              m_images->pixmap(i));
    m_doc.setHtml(converted.html);
}

QRectF RichTextDelegate::layOut(const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    prepare(index, opt.font);
    // An item without an alignment keeps the unwrapped layout and starts at the top of the style's
    // text rectangle.
    if (!index.data(Qt::TextAlignmentRole).isValid()) return textRect;
    const Qt::Alignment alignment = opt.displayAlignment;
    // Centred or right-aligned text needs a width to align in, which also makes it wrap there;
    // left-aligned text stays unwrapped. This precedes the height reading below, since wrapping
    // changes the height.
    if (!(alignment & Qt::AlignLeft)) {
        m_doc.setDefaultTextOption(QTextOption(alignment & Qt::AlignHorizontal_Mask));
        m_doc.setTextWidth(textRect.width());
    }
    QRectF room = textRect;
    // In a rectangle 40 high, text 18 high leaves 22 spare: centred text starts 11 lower, bottom
    // text 22 lower. Text taller than the rectangle gives a negative value and stays at the top,
    // so its beginning shows.
    const qreal spare = textRect.height() - m_doc.size().height();
    if (spare > 0 && (alignment & Qt::AlignVCenter))
        room.setTop(room.top() + spare / 2);
    else if (spare > 0 && (alignment & Qt::AlignBottom))
        room.setTop(room.top() + spare);
    return room;
}
