#pragma once

#include <QColor>
#include <QDateTime>

class QPainter;
class QRect;
class TerminalEvents;
struct Ttdata;

// The drawings of the shop-floor terminal: an open event as a large card and
// the count of open events per kind.
namespace terminal_card {

// The card's width: its times start at x 740.
inline constexpr int Width = 940;
inline constexpr int Height = 60;
inline constexpr int TimesX = 740;

// A failure request's picture shows only while `flash` is set, so that it blinks.
bool Blinks(const Ttdata& d);
void Paint(QPainter& p, const QRect& cell, const Ttdata& d, bool flash, const QDateTime& now);
// The state's name for the card, by the event's kind.
QString StateName(int mode, int state);
// Kinds 3, 0, 4, 1, 2, 5 with their counts, one under another, on `ground`.
void PaintCounts(QPainter& p, const TerminalEvents& events, const QColor& ground, const QSize& size);

} // namespace terminal_card
