/*
 * Parses short style texts into TCSS records, puts such records on panels and labels, and builds
 * buttons and panels already styled, tagged and aligned. The class has no fields: icons, glyphs
 * and the memo set-up come from the shared object behind ResDM(), which must exist before the
 * methods that use it. The Create methods make the control as a child of the given parent, which
 * then owns it, and run it through the same styling methods a caller can use alone.
 */
#include "look/uKVX_VCL.h"

#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/uKVX_RES_DM.h"
#include "util/ColorNames.h"
#include "util/uKVXL.h"
#include "util/uKVXL_graph.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Changes one role and keeps the rest of the palette. A colour that does not resolve to a valid
// one leaves the widget as it was.
void setColorRole(QWidget* w, QPalette::ColorRole role, TColor c)
{
    const QColor color = ResolveColor(c);
    if (!color.isValid()) return;
    QPalette pal = w->palette();
    pal.setColor(role, color);
    w->setPalette(pal);
}

// The text after the first occurrence of key up to the next ';'.
std::optional<QString> styleValue(const QString& style, const QString& key)
{
    // The key is found anywhere, also inside a longer word, so "GROUND:" reads "BACKGROUND:" as
    // well. Without a closing ';' the value runs to the end of the text.
    const qsizetype at = style.indexOf(key);
    if (at < 0) return std::nullopt;
    const qsizetype from = at + key.size();
    const qsizetype end = style.indexOf(u';', from);
    return style.mid(from, end < 0 ? -1 : end - from);
}

// Shades from the colour at the top through two darker steps, 5 at the middle and 8 at the bottom,
// as a value for a style sheet.
QString glowGradient(TColor c)
{
    return u"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:1 %3)"_s.arg(
        ToQColor(c).name(), ToQColor(myGraph->Darker(c, 5)).name(), ToQColor(myGraph->Darker(c, 8)).name());
}

} // namespace

// Starts from a fresh record, so nothing of the earlier contents of c survives. Upper case and
// removed blanks make the keys match: "size: 12; Bold; border: none" becomes
// "SIZE:12;BOLD;BORDER:NONE" and gives fsize 12, bold true and border 1. A colour that cannot be
// read keeps its default.
void TKVX_VCL::CSSSet(TCSS& c, const QString& styl) const
{
    c = TCSS{};
    c.bgcolor = clBtnFace;
    c.fcolor = clBlack;
    const QString s = styl.toUpper().remove(u' ');
    if (const auto v = styleValue(s, u"COLOR:"_s))
        if (const auto color = StringToColor(*v)) c.fcolor = *color;
    if (const auto v = styleValue(s, u"GROUND:"_s))
        if (const auto color = StringToColor(*v)) c.bgcolor = *color;
    if (const auto v = styleValue(s, u"SIZE:"_s)) {
        bool ok = false;
        // The whole value has to be a number: "12" is taken, while "12PT" fails and leaves 0,
        // which CSS treats as no size given.
        const int size = v->toInt(&ok);
        if (ok) c.fsize = size;
    }
    c.bold = s.contains(u"BOLD"_s);
    if (const auto v = styleValue(s, u"BORDER:"_s)) {
        if (*v == u"NONE"_s) c.border = 1;
        if (*v == u"DISPLAY"_s) c.border = 2;
    }
}

void TKVX_VCL::CSS(QFrame* panel, const TCSS& c) const
{
    // Without this a child widget does not paint its Window colour and the parent shows through.
    panel->setAutoFillBackground(true);
    setColorRole(panel, QPalette::Window, c.bgcolor);
    setColorRole(panel, QPalette::WindowText, c.fcolor);
    QFont font = panel->font();
    if (c.fsize > 0) font.setPointSize(c.fsize);
    font.setBold(c.bold);
    panel->setFont(font);
    if (c.border == 1) panel->setFrameStyle(QFrame::NoFrame);
    if (c.border == 2) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// Of the record just the two colours count here; size, bold and border are ignored.
void TKVX_VCL::CSS(QLabel* lb, const TCSS& c) const
{
    lb->setAutoFillBackground(true);
    setColorRole(lb, QPalette::Window, c.bgcolor);
    setColorRole(lb, QPalette::WindowText, c.fcolor);
    QFont font = lb->font();
    font.setBold(true);
    lb->setFont(font);
}

void TKVX_VCL::AdvComboBoxStyle(QComboBox* cb) const
{
    cb->setEditable(false);
    cb->setStyleSheet(u"QComboBox { border: 1px solid black; padding: 1px 4px; }\n"
                      "QComboBox::drop-down { width: 20px; }"_s);
}

void TKVX_VCL::ADVPageControlIndex(QTabWidget* pc, quint8 nr) const
{
    const int count = pc->count();
    if (nr < count) {
        // With 3 pages, nr 0 to 2 picks that page if its tab is visible, 3 picks the first visible
        // tab, and 4 or more goes to page 0.
        pc->setCurrentIndex(pc->isTabVisible(nr) ? nr : 0);
    } else if (nr > count) {
        pc->setCurrentIndex(0);
    } else {
        // When no tab is visible, or there are no pages, the current page stays.
        for (int i = 0; i < count; ++i)
            if (pc->isTabVisible(i)) {
                pc->setCurrentIndex(i);
                return;
            }
    }
}

void TKVX_VCL::ADVMemoSet(QPlainTextEdit* aMemo) const
{
    ResDM()->AdvMemoSet(aMemo, true);
}

void TKVX_VCL::ADVMemoSetOnlyStyle(QPlainTextEdit* aMemo) const
{
    ResDM()->AdvMemoSetOnlyStyle(aMemo, true);
}

// The list belongs to the shared object, so the caller must not delete it.
const ImageList* TKVX_VCL::SysImageList() const
{
    return &ResDM()->ImageList_icob;
}

QPushButton* TKVX_VCL::CreateButton(QWidget* parent, int aWidth, quint8 styl, int idx, int tag, int lmargin,
                                    TAlign Alg, const QString& Caption) const
{
    auto* b = new QPushButton(Caption, parent);
    b->resize(aWidth, b->height());
    // SetMargin takes top, left, bottom, right, so lmargin lands on the right side.
    SetMargin(b, 0, 0, 0, lmargin);
    SetAlign(b, Alg);
    SetTag(b, tag);
    GButtonStyle(b, styl);
    if (idx != -1) GButtonImgList(b, idx);
    return b;
}

TXiButton* TKVX_VCL::CreateXIButton(QWidget* parent, TColorScheme color_scheme, int aWidth, int idx, int tag,
                                    int lmargin, TAlign Alg, const QString& Caption) const
{
    auto* b = new TXiButton(parent);
    b->setText(Caption);
    b->setColorScheme(color_scheme);
    // The glyph is set before the width is worked out, because sizeHint() has to count it. With a
    // caption, aWidth 80 and a hint of 95 give 95, while a hint of 60 keeps 80.
    if (idx != -1) XiButtonImgList(b, idx);
    // The designed width, or what the caption and glyph need where that is more
    // (a phrase or font wider than the design's); a glyph alone shows whole anyway.
    b->resize(Caption.isEmpty() ? aWidth : std::max(aWidth, b->sizeHint().width()), b->height());
    SetMargin(b, 0, 0, 0, lmargin);
    SetAlign(b, Alg);
    SetTag(b, tag);
    return b;
}

Panel* TKVX_VCL::CreatePanel(QWidget* parent, TAlign Alg, TColor aColor, const QString& caption) const
{
    auto* p = new Panel(parent);
    p->setAutoFillBackground(true);
    SetAlign(p, Alg);
    p->setCaption(caption);
    setColorRole(p, QPalette::Window, aColor);
    p->setFrameStyle(QFrame::NoFrame);
    return p;
}

void TKVX_VCL::GButtonStyle(QPushButton* b, quint8 styl) const
{
    struct Colors {
        TColor normal, hot, down, border, checked;
        bool whiteFont;
    };
    // Colours are written with blue in the high byte and red in the low one, so 0x0000FF is red.
    static constexpr Colors styles[] = {
        {0x95DDFF, 0x6FD0FF, 0x2DBBFF, 0x808080, 0x2DBBFF, false},
        {0x0000FF, 0x9595FF, 0x5959FF, 0x0000B0, 0x5959FF, true},
        {0xFFD1A4, 0xFFBF80, 0xFFA346, 0xB35900, 0xFFA346, false},
        {0x666666, 0x7E7E7E, 0x06FFFF, 0x808080, 0x06FFFF, false},
    };
    // A style past the table leaves the button's style sheet untouched.
    if (styl >= std::size(styles)) return;
    const Colors& c = styles[styl];
    // The order of the rules matters: where several match with equal weight the last one wins, so
    // pressed beats hover, and a checked button keeps its checked colour even under the mouse.
    b->setStyleSheet(
        u"QPushButton { background: %1; border: 1px solid %2; border-radius: 0px; padding: 1px 4px;%3 }\n"
        "QPushButton:hover { background: %4; }\n"
        "QPushButton:pressed { background: %5; }\n"
        "QPushButton:checked { background: %6; }"_s.arg(
            glowGradient(c.normal), ToQColor(c.border).name(), c.whiteFont ? u" color: white;"_s : QString(),
            glowGradient(c.hot), glowGradient(c.down), glowGradient(c.checked)));
}

void TKVX_VCL::GButtonImgList(QPushButton* b, int idx) const
{
    const ImageList& list = ResDM()->ImageList_sico;
    b->setIcon(list.icon(idx));
    b->setIconSize(list.size());
}

void TKVX_VCL::XiButtonImgList(TXiButton* b, int idx) const
{
    const ImageList& list = ResDM()->ImageList_icob;
    QPixmap glyph(list.size());
    // A new pixmap has undefined contents, so it is cleared before the icon is drawn over it.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.drawPixmap(0, 0, list.pixmap(idx));
    // Painting has to end before the pixmap is handed on.
    painter.end();
    b->setGlyph(glyph);
}

void TKVX_VCL::XibuttonUpDnIcon(TXiButton* b, bool asUp) const
{
    b->setGlyph(asUp ? ResDM()->Image_up : ResDM()->Image_dn);
}

void TKVX_VCL::SetMargin(QWidget* c, int mt, int ml, int mb, int mr) const
{
    // A parent without an AlignLayout has no place for margins, and the call does nothing.
    // QMargins wants left, top, right, bottom, hence the changed order.
    if (AlignLayout* layout = AlignLayout::of(c->parentWidget()))
        layout->setItemMargins(c, QMargins(ml, mt, mr, mb));
}
