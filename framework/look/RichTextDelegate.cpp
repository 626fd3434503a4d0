/*
 * Draws list items in two passes: the style paints the item without its text, then a QTextDocument
 * paints the rich text into the rectangle the style reserves for it. Painting and measuring both
 * load the one shared document through prepare, so what it holds belongs to the item handled last.
 */
#include "look/RichTextDelegate.h"

#include "look/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>

RichTextDelegate::RichTextDelegate(QObject* parent, int role, Source source)
    : QStyledItemDelegate(parent), m_role(role), m_source(source)
{
}

void RichTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With the text left in, the style would draw the raw markup underneath the document.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    prepare(index, opt.font);
    painter->save();
    painter->translate(textRect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), textRect.size());
    // Set after the translate, so the clip is in the document's own coordinates, which start at 0,
    // 0.
    painter->setClipRect(context.clip);
    if (opt.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
    m_doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize RichTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    prepare(index, opt.font);
    const QSize plain = QStyledItemDelegate::sizeHint(option, index);
    // The width is the base delegate's; the height grows where the document is taller: one 30 high
    // gives 32.
    return QSize(plain.width(), std::max(plain.height(), int(m_doc.size().height()) + 2));
}

void RichTextDelegate::prepare(const QModelIndex& index, const QFont& font) const
{
    m_doc.setDocumentMargin(1);
    m_doc.setDefaultFont(font);
    const QString text = index.data(m_role).toString();
    m_doc.setHtml(m_source == Source::MiniHtml ? MiniHtml::ToRichText(text).html : text);
}
