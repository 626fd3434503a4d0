/*
 * Draws a mini-HTML text through a QTextDocument and reports clicks on its links. The setters
 * store their value and call rebuild(), which converts the text and lays the document out afresh.
 * Painting and link lookup both go through documentOrigin(), so a click is matched to the text
 * where it was drawn.
 */
#include "look/text/HtmlLabel.h"

#include "look/ImageList.h"
#include "look/text/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <memory>

HtmlLabel::HtmlLabel(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // over a link.
    setMouseTracking(true);
    m_doc.setDocumentMargin(0);
    rebuild();
}

HtmlLabel::HtmlLabel(const QString& miniHtml, QWidget* parent) : HtmlLabel(parent)
{
    setMiniHtml(miniHtml);
}

void HtmlLabel::setMiniHtml(const QString& miniHtml)
{
    m_text = miniHtml;
    rebuild();
}

void HtmlLabel::setImages(const ImageList* images)
{
    // The list is read again on each rebuild, a font change included, so it must outlive the label
    // or be replaced first.
    m_images = images;
    rebuild();
}

void HtmlLabel::setWordWrap(bool on)
{
    m_wordWrap = on;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(on);
    setSizePolicy(policy);
    rebuild();
}

void HtmlLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    rebuild();
}

void HtmlLabel::rebuild()
{
    const MiniHtml::Converted converted = MiniHtml::ToRichText(m_text);
    m_doc.setDefaultFont(font());
    QTextOption option = m_doc.defaultTextOption();
    option.setAlignment(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(m_wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    m_doc.setDefaultTextOption(option);
    // Pictures are registered under the same "idx:n" address the converter writes into its image
    // tags, before setHtml() brings in the text that refers to them. Without an image list an
    // empty pixmap stands in.
    for (const int index : converted.imageIndexes)
        m_doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("idx:%1").arg(index)),
                          m_images ? m_images->pixmap(index) : QPixmap());
    m_doc.setHtml(converted.html);
    // A width of -1 lifts the limit, so unwrapped text takes the width it needs.
    m_doc.setTextWidth(m_wordWrap ? qreal(std::max(width(), 1)) : -1);
    updateGeometry();
    update();
}

QSize HtmlLabel::sizeHint() const
{
    if (!m_wordWrap) return m_doc.size().toSize().expandedTo(QSize(1, fontMetrics().height()));
    // Measured on a copy, as setting a width on m_doc would disturb the layout being shown. The
    // added 1 makes up for the fraction int() cuts off: 57.4 gives 58.
    const std::unique_ptr<QTextDocument> probe(m_doc.clone());
    probe->setTextWidth(-1);
    return QSize(int(probe->idealWidth()) + 1, int(probe->size().height()) + 1);
}

QSize HtmlLabel::minimumSizeHint() const
{
    return m_wordWrap ? QSize(fontMetrics().averageCharWidth() * 10, heightForWidth(width())) : sizeHint();
}

int HtmlLabel::heightForWidth(int width) const
{
    const std::unique_ptr<QTextDocument> probe(m_doc.clone());
    probe->setTextWidth(width);
    return int(probe->size().height()) + 1;
}

QPointF HtmlLabel::documentOrigin() const
{
    const QSizeF size = m_doc.size();
    qreal x = 0;
    qreal y = 0;
    // Wrapped text fills the label's width and is aligned by the document itself, so only
    // unwrapped text is shifted sideways. A text 120 wide centred in a label of 200 starts at 40.
    if (!m_wordWrap) {
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - size.width()) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - size.width();
    }
    if (m_alignment & Qt::AlignVCenter)
        y = (height() - size.height()) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - size.height();
    // Text larger than the label starts at its edge, so the beginning stays visible: 120 in 100
    // would give -10 and becomes 0.
    return QPointF(std::max<qreal>(0, x), std::max<qreal>(0, y));
}

void HtmlLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(documentOrigin());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document layout draws with the palette's Text colour, while the label's own colour is
    // that of its foreground role.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    m_doc.documentLayout()->draw(&painter, context);
}

void HtmlLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_wordWrap) m_doc.setTextWidth(width());
}

QString HtmlLabel::linkAt(const QPoint& pos) const
{
    return m_doc.documentLayout()->anchorAt(QPointF(pos) - documentOrigin());
}

void HtmlLabel::mousePressEvent(QMouseEvent* event)
{
    // A press on a link stays with the label, so that a window dragged by its
    // background does not take the mouse before the click is reported.
    if (event->button() == Qt::LeftButton && !linkAt(event->position().toPoint()).isEmpty())
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void HtmlLabel::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(linkAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void HtmlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const QString target =
        event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    if (!target.isEmpty()) emit linkClicked(target);
    QWidget::mouseReleaseEvent(event);
}

void HtmlLabel::changeEvent(QEvent* event)
{
    // The document keeps its own copy of the font, and the conversion writes colours out as fixed
    // values, so both have to be made again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) rebuild();
    QWidget::changeEvent(event);
}
