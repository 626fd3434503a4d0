#pragma once

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QScreen>
#include <QString>
#include <QTextItem>
#include <vector>

// A canvas that keeps the texts painted on it with the room each takes (its
// advance by its ascent and descent, where the painter put it) and draws
// nothing: a test checks where texts lie by the fonts' own metrics, whatever
// fonts the machine has, instead of reading pixels.
class PaintedTexts : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF rect;
    };

    explicit PaintedTexts(QSize size) : m_size(size), m_engine(m_texts) {}
    ~PaintedTexts() override = default;

    const std::vector<Text>& texts() const { return m_texts; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(std::vector<Text>& texts) : QPaintEngine(AllFeatures), m_texts(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& ti) override
        {
            const QRectF at(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent());
            m_texts.push_back({ti.text(), painter()->transform().mapRect(at)});
        }
        Type type() const override { return User; }

    private:
        std::vector<Text>& m_texts;
    };

    QSize m_size;
    std::vector<Text> m_texts;
    mutable Engine m_engine;
};
