#pragma once

#include <QGraphicsEffect>
#include <QPixmapCache>
#include <QPointer>
#include <QRectF>

class QGraphicsScene;
class TfrxReport;

// The pages of a report preview are recorded blank and drawn from the report
// only when they come into sight: a report of thousands of pages shows its
// first page as soon as it is laid out. Each page of the preview's scene gets
// this effect on top of its paper.
class PreviewPageEffect : public QGraphicsEffect {
public:
    // pageRect: the printable area on the page's paper, in the paper's pixels
    // at the printer's resolution.
    PreviewPageEffect(const TfrxReport* report, int page, const QRectF& pageRect, double printerDpi);

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<const TfrxReport> m_report;
    int m_page;
    QRectF m_pageRect;
    double m_printerDpi;
    // The page as last drawn, at the scale it was drawn at: scrolling
    // redraws the page often, and a page of a long table takes its time.
    // Kept in the application's pixmap cache, which holds a few pages.
    QPixmapCache::Key m_drawn;
    double m_drawnScale = 0;
};

// Puts the effect on every page of scene that has none yet, numbering the
// pages by their places (row by row, left to right).
void DrawPagesOnDemand(QGraphicsScene& scene, const TfrxReport* report, const QRectF& pageRect,
                       double printerDpi);
