/*
 * Shows mini-HTML items as rich text in a combo box. The list is left to a RichTextDelegate, while
 * the closed box is painted here: first the style's frame and arrow, then the current item from a
 * text document. The size hint measures the items through the same conversion.
 */
#include "look/controls/HtmlComboBox.h"

#include "look/text/MiniHtml.h"
#include "look/text/RichTextDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextDocument>

namespace {

// Fills the caller's document and returns it, so that a call can be used inside an expression.
QTextDocument* document(const QString& miniHtml, const QFont& font, QTextDocument& doc)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setHtml(MiniHtml::ToRichText(miniHtml).html);
    return &doc;
}

} // namespace

HtmlComboBox::HtmlComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new RichTextDelegate(this));
}

QSize HtmlComboBox::sizeHint() const
{
    int widest = 0;
    QTextDocument doc;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, int(std::ceil(document(itemText(i), font(), doc)->idealWidth())));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QSize inner(widest, std::max(fontMetrics().height(), int(std::ceil(doc.size().height()))));
    // The style adds its frame and arrow to the size of the contents.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inner, this);
}

QSize HtmlComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void HtmlComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Otherwise the style would draw the item's tags as text.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    if (currentIndex() < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    QTextDocument doc;
    document(currentText(), font(), doc);
    painter.save();
    painter.setClipRect(field);
    // Centres the text in height: a document 14 high in a field of 20 starts 3 pixels down.
    painter.translate(field.left() + 2, field.top() + (field.height() - doc.size().height()) / 2);
    doc.drawContents(&painter);
    painter.restore();
}
