/*
 * Paints a preview page when the scene asks for it and reuses the pixmap while the zoom stays the
 * same. DrawPagesOnDemand numbers the pages by place, and each effect then draws its own page over
 * its paper.
 */
#include "reports/PreviewPages.h"

#include "reports/uKVXC_FRX.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <algorithm>
#include <cmath>

PreviewPageEffect::PreviewPageEffect(const TfrxReport* report, int page, const QRectF& pageRect,
                                     double printerDpi)
    : m_report(report), m_page(page), m_pageRect(pageRect), m_printerDpi(printerDpi)
{
}

void PreviewPageEffect::draw(QPainter* painter)
{
    drawSource(painter);
    // The QPointer turns null when the report is destroyed, and the page then shows its paper
    // alone.
    if (!m_report) return;
    const double scale = std::hypot(painter->transform().m11(), painter->transform().m12());
    if (scale <= 0) return;
    QPixmap drawn;
    // The pixmap cache may have dropped the page meanwhile, so a matching scale alone is not
    // enough.
    if (m_drawnScale != scale || !QPixmapCache::find(m_drawn, &drawn)) {
        // Drawn at the screen's pixels, so that the text stays as sharp as
        // the paper around it.
        const QSize size = (m_pageRect.size() * scale).toSize();
        if (size.isEmpty()) return;
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter page(&pixmap);
        page.setRenderHint(QPainter::Antialiasing);
        page.setRenderHint(QPainter::TextAntialiasing);
        // From the report's 96 per inch to screen pixels: at 600 dpi and scale 0.16 the factor is
        // 0.16 x 600 / 96 = 1.
        page.scale(scale * m_printerDpi / 96.0, scale * m_printerDpi / 96.0);
        m_report->PaintPage(page, m_page);
        page.end();
        QPixmapCache::remove(m_drawn);
        m_drawn = QPixmapCache::insert(pixmap);
        m_drawnScale = scale;
        drawn = pixmap;
    }
    painter->save();
    painter->translate(m_pageRect.topLeft());
    // The pixmap is already at screen size, so the view's scale is undone.
    painter->scale(1 / scale, 1 / scale);
    painter->drawPixmap(0, 0, drawn);
    painter->restore();
}

void DrawPagesOnDemand(QGraphicsScene& scene, const TfrxReport* report, const QRectF& pageRect,
                       double printerDpi)
{
    QList<QGraphicsItem*> pages = scene.items();
    if (pages.isEmpty() || pages.first()->graphicsEffect()) return;
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return std::pair(a->pos().y(), a->pos().x()) < std::pair(b->pos().y(), b->pos().x());
    });
    for (int i = 0; i < pages.size(); ++i)
        pages[i]->setGraphicsEffect(new PreviewPageEffect(report, i + 1, pageRect, printerDpi));
}
