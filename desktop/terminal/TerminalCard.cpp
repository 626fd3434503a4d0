/*
 * Paints one terminal event as a card and, separately, a column of counts per event kind. Paint()
 * lays down ground, frame and coloured stripe first, then the symbol and texts over them, with
 * positions relative to the cell's corner. Whether timeB is valid decides the colours, the second
 * time line and the start of the elapsed time. evtools must be set before a card is painted.
 */
#include "terminal/TerminalCard.h"

#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "startup/uORVOS_Res.h"
#include "terminal/TerminalEvents.h"
#include "util/ColorValue.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QFontMetrics>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace terminal_card {

namespace {

constexpr TColor kFrame = 0xC0C0C0;
constexpr TColor kKindName = 0x5B5B5B;
constexpr TColor kNotStarted = 0x0000FF;
constexpr TColor kStarted = 0x808080;
constexpr int kCountKinds[] = {3, 0, 4, 1, 2, 5};

// The painter draws text from its baseline, so the ascent is added to make y the top of the text.
// Font and pen stay changed afterwards; Paint() undoes that with its save and restore.
void text(QPainter& p, const QRect& cell, int x, int y, int size, const QString& s, TColor colour = clBlack)
{
    QFont f = p.font();
    f.setPointSize(size);
    p.setFont(f);
    p.setPen(ToQColor(colour));
    const QFontMetrics fm(f);
    p.drawText(cell.left() + x, cell.top() + y + fm.ascent(), s);
}

QString when(const QDateTime& t)
{
    return myTime->AsStr(TDateTime::fromQDateTime(t), 0, false);
}

} // namespace

bool Blinks(const Ttdata& d)
{
    return d.mode == EventKind::Request && d.ex == EventOrigin::FailureRequest;
}

QString StateName(int mode, int state)
{
    if (mode == EventKind::Operation || mode == EventKind::Modernisation)
        return evtools->ExMoStanAsString(state);
    return evtools->StanAsString(state);
}

void Paint(QPainter& p, const QRect& cell, const Ttdata& d, bool flash, const QDateTime& now)
{
    p.save();
    p.fillRect(cell, Qt::white);
    p.setPen(ToQColor(kFrame));
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.fillRect(QRect(cell.left() + 2, cell.top() + 2, 46, cell.height() - 8),
               ToQColor(evtools->modeColorEx(d.mode, d.ex)));
    // A blinking card shows its symbol only while flash is true, so the caller makes it blink by
    // alternating flash between paints.
    if (ORVOS_Res && (!Blinks(d) || flash))
        ORVOS_Res->DrawCLModeBmp(d.mode, cell.left() + 8, cell.top() + 6, p);

    text(p, cell, 60, 4, 16, d.m_oznaczenie);
    text(p, cell, 60, 40, 10, d.m_nazwa.left(40));
    text(p, cell, 330, 1, 9, d.evname, kKindName);
    text(p, cell, 330, 15, 10, d.evstate);
    text(p, cell, 330, 40, 9, d.name.left(120));

    const bool started = d.timeB.isValid();
    text(p, cell, TimesX, 1, 9, when(d.timeA), started ? kStarted : kNotStarted);
    if (started) text(p, cell, TimesX, 15, 9, when(d.timeB));
    // With timeA 08:00, timeB 09:30 and now 10:00 the card counts 30 minutes; without timeB it
    // counts two hours from timeA.
    const QDateTime from = started ? d.timeB : d.timeA;
    text(p, cell, TimesX, 33, 12, myTime->SecTcDGM(from.secsTo(now)));
    p.restore();
}

void PaintCounts(QPainter& p, const TerminalEvents& events, const QColor& ground, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), ground);
    const QRect all(QPoint(0, 0), size);
    int y = 10;
    // Symbols stand 40 pixels apart, from y 10 for kind 3 to y 210 for kind 5; the numbers are
    // drawn even when ORVOS_Res is null.
    for (const int kind : kCountKinds) {
        if (ORVOS_Res) ORVOS_Res->DrawCLModeBmp(kind, 10, y, p);
        text(p, all, 45, y + 12, 12, QString::number(events.count(kind)));
        y += 40;
    }
}

} // namespace terminal_card
