/*
 * Runs a caller's paint function against a QPainter on a canvas of a given size, which answers its
 * size and resolution questions and passes each drawing call to its own engine, where text calls
 * alone leave a trace in the set handed back.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QTextItem>
#include <functional>

// The font families a painting sets its texts in, as it asked for them (not
// as the machine's font matching resolved them): a canvas that draws nothing
// and notes the family of every text.
class TextFamilies : public QPaintDevice {
public:
    explicit TextFamilies(QSize size) : m_size(size) {}

    static QSet<QString> of(QSize size, const std::function<void(QPainter&)>& paint)
    {
        TextFamilies canvas(size);
        {
            // The block ends the painting before the families are read and the canvas goes away.
            QPainter p(&canvas);
            paint(p);
        }
        return canvas.m_engine.families;
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres at 96 dots per inch (25.4 / 96) in whole numbers, rounded down: 960
            // pixels give 254, 100 give 26.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With every feature claimed, QPainter has no cause to emulate one and turn text into
        // other drawing calls.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            // QFont::family() is the requested name; QFontInfo would give the matched one.
            families << item.font().family();
        }
        Type type() const override { return User; }

        QSet<QString> families;
    };

    QSize m_size;
    // Mutable because the const paintEngine() must hand out a pointer through which painting
    // changes the engine.
    mutable Engine m_engine;
};
