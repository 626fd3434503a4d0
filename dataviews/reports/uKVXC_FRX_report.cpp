#include "reports/ReportFont.h"
#include "reports/uKVXC_FRX.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double PixelsPerMm = 96.0 / 25.4;
// QImage keeps its resolution in dots per metre: 3780 reads back as 96 per inch.
constexpr int DotsPerMetre96 = 3780;

QUrl PictureUrl(size_t index)
{
    return QUrl(u"frx-picture:%1"_s.arg(index));
}

// The body of a whole HTML document, or the text as it is when it has none.
QString HtmlBody(const QString& html)
{
    static const QRegularExpression body(u"<body[^>]*>(.*)</body>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = body.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

// The line breaks and indents a layout has around its paragraphs, cells and
// tables would stay in the page as a blank at the end of a text (a browser
// drops them). A value's own blanks stand inside its span and are kept.
QString WithoutBlanksAroundBlocks(QString html)
{
    static const QRegularExpression blanks(
        u"\\s*(</?(?:p|td|th|tr|table|thead|tbody|li|ul|ol|div|h[1-6]|body|html)\\b[^>]*>)\\s*"_s,
        QRegularExpression::CaseInsensitiveOption);
    return html.replace(blanks, u"\\1"_s);
}

// A number broken over two lines reads as two numbers ("696.0" over "0"). A
// paragraph holding numbers alone, one a line, keeps its lines whole, so that
// a table gives its column the width of the widest of them.
void KeepNumbersWhole(QTextDocument& doc)
{
    static const QRegularExpression number(u"^[-+]?[0-9][0-9 \u00A0]*([.,][0-9]+)?[ \u00A0]?[h%]?$"_s);
    const auto isNumber = [](const QString& line) { return number.match(line.trimmed()).hasMatch(); };
    QTextBlockFormat whole;
    whole.setNonBreakableLines(true);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QStringList lines = block.text().split(QChar::LineSeparator);
        lines.removeAll(QString());
        if (lines.isEmpty() || !std::all_of(lines.begin(), lines.end(), isNumber)) continue;
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(whole);
    }
    cursor.endEditBlock();
}

// Qt lays collapsed borders out at several times the cost of separate ones,
// which a report of thousands of rows feels. Separate borders of the same
// width drawn over one another by a negative spacing look the same: one line
// between two cells. The overlap leaves a table at its narrowest a little
// short of what its collapsed twin had: a margin of one border on its right
// keeps it on the page, and half a border less padding keeps its words whole.
void OverlapCollapsedBorders(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat f = table->format();
            if (f.borderCollapse() && f.border() > 0) {
                f.setBorderCollapse(false);
                f.setCellSpacing(-f.border());
                f.setRightMargin(f.rightMargin() + f.border());
                f.setCellPadding(std::max(0.0, f.cellPadding() - f.border() / 2));
                table->setFormat(f);
            }
        }
        OverlapCollapsedBorders(child);
    }
}

} // namespace

QString ReportValueHtml(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(u"\r\n"_s, u"<br>"_s);
    html.replace(u'\n', u"<br>"_s);
    // Blanks of a value are part of it: HTML would fold them away.
    return u"<span style=\"white-space:pre-wrap\">"_s + html + u"</span>"_s;
}

bool TfrxPictureView::LoadMetafile(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return false;
    QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty()) size = renderer.defaultSize();
    if (size.isEmpty()) return false;
    // Rendered at 300 per inch: the page draws it down to its size, a printer gets the detail.
    constexpr double PrintScale = 300.0 / 96.0;
    QImage image((size * PrintScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    picture = image;
    if (width <= 0) width = qRound(size.width());
    if (height <= 0) height = qRound(size.height());
    highQuality = false;
    return true;
}

TfrxReport::TfrxReport(QObject* parent) : QObject(parent), m_metrics(1, 1, QImage::Format_RGB32)
{
    m_metrics.setDotsPerMeterX(DotsPerMetre96);
    m_metrics.setDotsPerMeterY(DotsPerMetre96);
    PageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
}

TfrxReport::~TfrxReport() = default;

void TfrxReport::SetVariable(const QString& name, const QString& value)
{
    m_variables.insert(name.toUpper(), value);
}

QString TfrxReport::Variable(const QString& name) const
{
    return m_variables.value(name.toUpper());
}

bool TfrxReport::HasVariable(const QString& name) const
{
    return m_variables.contains(name.toUpper());
}

void TfrxReport::ClearVariables()
{
    m_variables.clear();
}

void TfrxReport::SetLayout(const QString& html)
{
    m_layout = html;
    m_pictures.clear();
    m_riches.clear();
    static const QRegularExpression object(u"\\[([@#])([^\\[\\]]+)\\]"_s);
    for (const QRegularExpressionMatch& m : object.globalMatch(html)) {
        const QString name = m.captured(2);
        if (m.captured(1) == u"@"_s) {
            if (!FindPicture(name)) m_pictures.push_back(TfrxPictureView{name, 0, 0, {}, false});
        } else if (!FindRich(name)) {
            m_riches.push_back({name, QString()});
        }
    }
}

TfrxPictureView* TfrxReport::FindPicture(const QString& name)
{
    for (TfrxPictureView& p : m_pictures)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

TfrxRichView* TfrxReport::FindRich(const QString& name)
{
    for (TfrxRichView& r : m_riches)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

QString TfrxReport::Text(const QString& band) const
{
    return expand(band, true, 0);
}

QString TfrxReport::FooterLeftText(int page) const
{
    return expand(FooterLeft, false, page);
}

QString TfrxReport::FooterRightText(int page) const
{
    return expand(FooterRight, false, page);
}

// One pass over the text: what goes in is never read again, so a value holding
// brackets prints as it is.
QString TfrxReport::expand(const QString& text, bool html, int page) const
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'[', i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (close < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        const qsizetype inner = text.lastIndexOf(u'[', close);
        out += QStringView(text).mid(i, inner - i);
        const QString name = text.mid(inner + 1, close - inner - 1);
        i = close + 1;
        const QString whole = text.mid(inner, close - inner + 1);
        if (page > 0 && name.compare(u"Page"_s, Qt::CaseInsensitive) == 0) {
            out += QString::number(page);
        } else if (page > 0 && name.compare(u"TotalPages#"_s, Qt::CaseInsensitive) == 0) {
            out += QString::number(m_pages);
        } else if (html && name.startsWith(u'@')) {
            const auto it = std::find_if(m_pictures.begin(), m_pictures.end(), [&](const TfrxPictureView& p) {
                return p.name.compare(name.mid(1), Qt::CaseInsensitive) == 0;
            });
            if (it == m_pictures.end()) {
                out += whole;
            } else if (!it->picture.isNull()) {
                out += u"<img src=\"%1\""_s.arg(PictureUrl(size_t(it - m_pictures.begin())).toString());
                if (it->width > 0) out += u" width=\"%1\""_s.arg(it->width);
                if (it->height > 0) out += u" height=\"%1\""_s.arg(it->height);
                if (it->floatsRight) out += u" align=\"right\""_s;
                out += u">"_s;
            }
        } else if (html && name.startsWith(u'#')) {
            const auto it = std::find_if(m_riches.begin(), m_riches.end(), [&](const TfrxRichView& r) {
                return r.name.compare(name.mid(1), Qt::CaseInsensitive) == 0;
            });
            out += it == m_riches.end() ? whole : HtmlBody(it->html);
        } else if (HasVariable(name)) {
            out += html ? ReportValueHtml(Variable(name)) : Variable(name);
        } else {
            out += whole;
        }
    }
    return out;
}

void TfrxReport::addResources(QTextDocument& doc) const
{
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const TfrxPictureView& p = m_pictures[i];
        QImage image = p.picture;
        if (p.highQuality && p.width > 0 && p.height > 0 && !image.isNull())
            image = image.scaled(p.width, p.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        doc.addResource(QTextDocument::ImageResource, PictureUrl(i), image);
    }
}

QSizeF TfrxReport::ContentSize() const
{
    return PageLayout.paintRect(QPageLayout::Millimeter).size() * PixelsPerMm;
}

// Whole pixels, so that every page starts on the same fraction of a pixel and
// the rows repeated on each page look alike.
double TfrxReport::bodyHeight() const
{
    // A page without footer texts (a label tape's) gives the band to the body.
    const bool footer = !FooterLeft.isEmpty() || !FooterRight.isEmpty();
    return std::floor(ContentSize().height() - (footer ? FooterHeight : 0));
}

bool TfrxReport::PrepareReport()
{
    if (!m_script && m_layout.isEmpty()) return false;
    // Text documents must go before the application's fonts do.
    if (!m_watchingApplication && QCoreApplication::instance()) {
        m_watchingApplication = true;
        connect(QCoreApplication::instance(), &QObject::destroyed, this, [this] { m_document.reset(); });
    }
    auto doc = std::make_unique<QTextDocument>();
    // A layout's text is set in the report font unless it names its own.
    doc->setDefaultFont(ReportFont());
    doc->setDocumentMargin(0);
    doc->setPageSize(QSizeF(ContentSize().width(), bodyHeight()));
    addResources(*doc);
    doc->setUndoRedoEnabled(false);
    doc->setHtml(WithoutBlanksAroundBlocks(m_script ? m_script(*this) : Text(m_layout)));
    KeepNumbersWhole(*doc);
    OverlapCollapsedBorders(doc->rootFrame());
    // The pages are laid out once, whole: a document gets its layout when
    // first asked for it, and one made before the text would lay the pages
    // out at each edit above.
    doc->documentLayout()->setPaintDevice(&m_metrics);
    m_pages = doc->pageCount();
    m_document = std::move(doc);
    return true;
}

void TfrxReport::PaintPage(QPainter& painter, int page) const
{
    if (!m_document || page < 1 || page > m_pages) return;
    const QSizeF content = ContentSize();
    const double bodyHeight = this->bodyHeight();
    const QRectF body(0, 0, content.width(), bodyHeight);

    painter.save();
    painter.setClipRect(body);
    painter.translate(0, -(page - 1) * bodyHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = body.translated(0, (page - 1) * bodyHeight);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();

    if (FooterLeft.isEmpty() && FooterRight.isEmpty()) return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(0, bodyHeight + 2), QPointF(content.width(), bodyHeight + 2));
    const QRectF footer(0, bodyHeight + 4, content.width(), FooterHeight - 4);
    painter.setFont(QFont(ReportFont(FooterLeftPx), &m_metrics));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, FooterLeftText(page));
    painter.setFont(QFont(ReportFont(ReportFontPx, FooterRightBold), &m_metrics));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, FooterRightText(page));
    painter.restore();
}

bool TfrxReport::PrintTo(QPagedPaintDevice* device)
{
    if (!m_document && !PrepareReport()) return false;
    device->setPageLayout(PageLayout);
    QPainter painter;
    if (!painter.begin(device)) return false;
    const double sx = device->logicalDpiX() / 96.0;
    const double sy = device->logicalDpiY() / 96.0;
    for (int page = 1; page <= m_pages; ++page) {
        if (page > 1 && !device->newPage()) return false;
        painter.save();
        painter.scale(sx, sy);
        PaintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

QImage TfrxReport::PageImage(int page) const
{
    const QSizeF sheet = PageLayout.fullRect(QPageLayout::Millimeter).size() * PixelsPerMm;
    QImage image(sheet.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre96);
    image.setDotsPerMeterY(DotsPerMetre96);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QMarginsF margins = PageLayout.margins(QPageLayout::Millimeter);
    painter.translate(margins.left() * PixelsPerMm, margins.top() * PixelsPerMm);
    PaintPage(painter, page);
    return image;
}

std::vector<ReportTable> ReportTables(const TfrxReport& report)
{
    std::vector<ReportTable> tables;
    const QTextDocument* doc = report.Document();
    if (!doc) return tables;
    const double pageWidth = report.ContentSize().width();
    auto cellText = [doc](int from, int to) {
        QTextCursor c(const_cast<QTextDocument*>(doc));
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        QString text = c.selectedText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        text.replace(QChar::LineSeparator, u'\n');
        text.remove(QChar::ObjectReplacementCharacter);
        return text;
    };
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            ReportTable t;
            t.headerRows = table->format().headerRowCount();
            const auto constraints = table->format().columnWidthConstraints();
            for (int c = 0; c < table->columns(); ++c) {
                const QTextLength w = c < constraints.size() ? constraints[c] : QTextLength();
                t.widths << (w.type() == QTextLength::FixedLength        ? w.rawValue()
                             : w.type() == QTextLength::PercentageLength ? w.rawValue() * pageWidth / 100.0
                                                                         : pageWidth / table->columns());
            }
            for (int r = 0; r < table->rows(); ++r) {
                QStringList row;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // A spanned cell is read once, at its first row and column.
                    row << (cell.row() == r && cell.column() == c
                                ? cellText(cell.firstCursorPosition().position(),
                                           cell.lastCursorPosition().position())
                                : QString());
                }
                t.rows.push_back(row);
            }
            tables.push_back(std::move(t));
        } else if (it.currentBlock().isValid()) {
            const QTextBlock block = it.currentBlock();
            const QString text = cellText(block.position(), block.position() + block.length() - 1);
            if (text.trimmed().isEmpty()) continue;
            tables.push_back({{pageWidth}, {QStringList{text}}, true, 0});
        }
    }
    return tables;
}
