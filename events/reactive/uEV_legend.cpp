/*
 * Shows a modal legend that explains the times of an event. A small widget paints the time line
 * with fixed coordinates, and the text below it comes from TORVO_EV_AR::ME_Legend(), so the
 * wording is kept with the event record. The OK button sets Tag before it closes the dialog.
 */
#include "reactive/uEV_legend.h"

#include "core/uKVX_CORE.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "record/uORVOS_EVR.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The time line: the three moments and the spans between them.
class TimeLinePicture : public QWidget {
public:
    // The size is fixed because the painting uses absolute positions: the last moment stands at x
    // = 390 of 420, and the lowest span at y = 84 of 110.
    explicit TimeLinePicture(QWidget* parent) : QWidget(parent) { setFixedSize(420, 110); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int y = 40;
        const int xs[] = {30, 150, 390};
        p.setPen(QPen(Qt::darkGray, 2));
        p.drawLine(10, y, width() - 10, y);
        const char* moments[] = {"TA", "TB", "TE"};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(xs[i], y - 8, xs[i], y + 8);
            p.drawText(QRect(xs[i] - 20, y - 32, 40, 18), Qt::AlignCenter, QLatin1String(moments[i]));
        }
        // Draws one span with its name centred above it. Row 0 lies at y = 60 and row 1 at 84,
        // which leaves room for the 16 pixel text. Twait and Tserv share row 0 as they meet at TB;
        // Ttotal covers both, 120 + 240 = 360 pixels, and needs its own row.
        const auto span = [&](int x1, int x2, int row, const QColor& c, const char* name) {
            const int sy = y + 20 + row * 24;
            p.setPen(QPen(c, 3));
            p.drawLine(x1, sy, x2, sy);
            p.setPen(Qt::black);
            p.drawText(QRect(x1, sy - 18, x2 - x1, 16), Qt::AlignCenter, QLatin1String(name));
        };
        span(xs[0], xs[1], 0, QColor(0xC0, 0x80, 0x00), "Twait");
        span(xs[1], xs[2], 0, QColor(0x00, 0x60, 0xC0), "Tserv");
        span(xs[0], xs[2], 1, QColor(0xC0, 0x00, 0x00), "Ttotal");
    }
};

} // namespace

TEV_legend::TEV_legend(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TEV_legend"_s);
    setWindowTitle(u"legenda"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TimeLinePicture(this), 0, Qt::AlignHCenter);
    HTMLabel1 = new HtmlLabel(TORVO_EV_AR::ME_Legend(), this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    layout->addWidget(HTMLabel1);
    XiButton1 = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    XiButton1->setObjectName(u"XiButton1"_s);
    layout->addWidget(XiButton1, 0, Qt::AlignRight);
    connect(XiButton1, &QPushButton::clicked, this, [this] {
        // Tag is set first, because accept() ends the dialog and the opener may read it from then
        // on.
        Tag = 10;
        accept();
    });
}
