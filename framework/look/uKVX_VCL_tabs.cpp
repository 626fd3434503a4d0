/*
 * Gives tab controls their look in two steps. TabLookOf and OldTabLookOf turn a style number into
 * a TabLook record, and ApplyTabLook writes that record as one style sheet. Fields left at clNone
 * or 0 mean no rule for that part, so a style sets just what it needs. The records can be compared
 * and changed before they are applied.
 */
#include "look/uKVX_VCL.h"
#include "util/uKVXL.h"
#include "util/uKVXL_graph.h"

#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor clNavy = 0x800000;

// A vertical gradient, or the first colour alone when the second is none.
QString fillOf(TColor from, TColor to)
{
    // The first colour must not be clNone; callers test it before they ask for a fill.
    if (to == clNone || to == from) return ToQColor(from).name();
    return u"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)"_s.arg(ToQColor(from).name(),
                                                                                  ToQColor(to).name());
}

} // namespace

// Styles other than 0, 2 and 4 keep just the common part: margins, height, border, strip colour
// and active font. Their tab, active and hover colours stay clNone, so ApplyTabLook writes no rule
// for them.
TabLook TabLookOf(TColor bg, quint8 styl, bool small_margin)
{
    TabLook t;
    t.activeFontSize = 9;
    t.activeFontColor = 0xFF0000;
    t.borderColor = clBlack;
    t.tabBackground = bg;
    t.tabHeight = 20;
    t.marginLeft = small_margin ? 5 : 20;
    t.marginRight = small_margin ? 10 : 25;
    switch (styl) {
    case 0:
        // Equal ends make fillOf return a flat colour instead of a gradient.
        t.tabFrom = t.tabTo = myGraph->Darker(bg, 10);
        t.activeFrom = myGraph->Lighter(bg, 50);
        t.activeTo = bg;
        t.activeFontColor = clNavy;
        t.hoverFrom = 0xA2CAC9;
        t.hoverTo = 0x9CACB4;
        break;
    case 2:
        t.tabFrom = 0xA85533;
        t.tabTo = clNone;
        t.tabText = clWhite;
        t.activeFrom = myGraph->Lighter(bg, 50);
        t.activeTo = bg;
        t.activeFontColor = clNavy;
        t.hoverFrom = t.hoverTo = 0xD99A80;
        break;
    case 4:
        t.tabFrom = myGraph->Lighter(0xFFFFFF, 50);
        t.tabTo = 0xFFFFFF;
        t.activeFrom = myGraph->Lighter(0xE8EAEE, 50);
        t.activeTo = 0xE8EAEE;
        t.activeFontColor = 0x000080;
        t.hoverFrom = 0xA2CAC9;
        t.hoverTo = 0x9CACB4;
        // This style has fixed colours throughout, so bg has no effect on it.
        t.tabBackground = 0xEBEDF0;
        break;
    default:
        break;
    }
    return t;
}

// tabHeight stays 0 in these looks, so ApplyTabLook writes no height and the tabs size themselves.
TabLook OldTabLookOf(quint8 styl, bool colorbg)
{
    TabLook t;
    t.marginLeft = 6;
    t.marginRight = 6;
    t.overlap = 3;
    t.activeFontSize = 9;
    t.activeFontColor = clNavy;
    if (styl == 1) {
        t.marginLeft = 20;
        t.marginRight = 35;
    }
    // Styles outside 3 to 5 end here without colours, and colorbg does not matter to them.
    if (styl < 3 || styl > 5) return t;
    t.activeFrom = 0xFFFFFF;
    t.activeTo = 0xDADFE2;
    t.tabFrom = 0xCCD4D8;
    t.tabTo = 0xB9C5CA;
    t.borderColor = clBlack;
    t.tabBackground = 0xEBEDF0;
    t.hoverFrom = 0xA2CAC9;
    t.hoverTo = 0x9CACB4;
    if (styl == 5) {
        t.marginLeft = 5;
        t.marginRight = 45;
        t.activeFontSize = 10;
    } else {
        // Style 3 gets margins 20 and 25, style 4 gets 5 and 10. Both drop the overlap of 3 that
        // style 5 keeps.
        t.marginLeft = styl == 3 ? 20 : 5;
        t.marginRight = styl == 3 ? 25 : 10;
        t.overlap = 0;
    }
    // Style 5 always colours its pages, styles 3 and 4 only when colorbg asks for it.
    if (styl == 5 || colorbg) {
        t.sheetFrom = 0xF0F2F4;
        t.sheetTo = 0xBEC8CD;
    }
    return t;
}

// Measures the captions the control has now, so pages and their texts should be in place first; a
// taller caption set later needs another call.
void ApplyTabLook(QTabWidget* pc, const TabLook& look)
{
    QStringList tab = {
        u"padding-left: %1px; padding-right: %2px;"_s.arg(look.marginLeft).arg(look.marginRight)};
    QStringList pane;
    QStringList widget;
    // The design height, or what the tallest caption's lines need.
    if (look.tabHeight > 0) {
        // The style sheet's height leaves out the border, so its two lines are taken off: a design
        // height of 20 with a border gives 18. A caption 24 pixels high raises that to 24.
        int lines = look.tabHeight - (look.borderColor != clNone ? 2 : 0);
        for (int i = 0; i < pc->count(); ++i)
            lines = std::max(lines,
                             pc->tabBar()->fontMetrics().size(Qt::TextShowMnemonic, pc->tabText(i)).height());
        tab << u"height: %1px;"_s.arg(lines);
    }
    if (look.borderColor != clNone) {
        tab << u"border: 1px solid %1;"_s.arg(ToQColor(look.borderColor).name());
        pane << u"border: 1px solid %1;"_s.arg(ToQColor(look.borderColor).name());
    }
    if (look.tabFrom != clNone) tab << u"background: %1;"_s.arg(fillOf(look.tabFrom, look.tabTo));
    if (look.tabText != clNone) tab << u"color: %1;"_s.arg(ToQColor(look.tabText).name());
    if (look.tabBackground != clNone) widget << u"background: %1;"_s.arg(ToQColor(look.tabBackground).name());
    // The pages keep the control's own colour unless they get colours of their own.
    pane << u"background: %1;"_s.arg(look.sheetFrom != clNone ? fillOf(look.sheetFrom, look.sheetTo)
                                                              : pc->palette().color(QPalette::Window).name());
    QStringList active = {
        u"color: %1; font-size: %2pt;"_s.arg(ToQColor(look.activeFontColor).name()).arg(look.activeFontSize)};
    if (look.activeFrom != clNone) active << u"background: %1;"_s.arg(fillOf(look.activeFrom, look.activeTo));
    QString sheet =
        u"QTabWidget { %1 }\nQTabWidget::pane { %2 }\nQTabBar::tab { %3 }\nQTabBar::tab:selected { %4 }\n"_s
            .arg(widget.join(u' '), pane.join(u' '), tab.join(u' '), active.join(u' '));
    // The negative margin pulls each tab over the one before it; the first has none before it and
    // is left out.
    if (look.overlap > 0) sheet += u"QTabBar::tab:!first { margin-left: -%1px; }\n"_s.arg(look.overlap);
    // The selected tab is excluded, so it keeps its active fill under the mouse.
    if (look.hoverFrom != clNone)
        sheet +=
            u"QTabBar::tab:hover:!selected { background: %1; }\n"_s.arg(fillOf(look.hoverFrom, look.hoverTo));
    // Replaces the control's whole earlier style sheet, so rules set on it elsewhere are lost.
    pc->setStyleSheet(sheet);
}

void TKVX_VCL::ADVTabStyl(QTabWidget* pc, quint8 styl, bool small_margin) const
{
    // The colours derive from the control's window colour at this moment, so its palette must be
    // set before the call.
    ApplyTabLook(pc, TabLookOf(FromQColor(pc->palette().color(QPalette::Window)), styl, small_margin));
}

void TKVX_VCL::ADVTabOld(QTabWidget* pc, quint8 styl, bool colorbg) const
{
    ApplyTabLook(pc, OldTabLookOf(styl, colorbg));
}
