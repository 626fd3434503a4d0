/*
 * Keeps one chosen value as a text and an id, and shows it in a row of a caption button, a clear
 * button and a coloured field. A value comes in through set_filtr or ustaw_filtr, which both hand
 * it to showValue; reset_filtr empties it again. Button clicks leave as signals carrying the
 * control itself. Changes of caption, width or size go through layoutParts, which places the parts
 * by the buttons' size hints.
 */
#include "look/controls/UMultiFiltr.h"

#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "util/ColorValue.h"

#include <QFrame>
#include <QPalette>
#include <QResizeEvent>
#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int kHeight = 20;
constexpr int kClearWidth = 17;
constexpr int kValueWidth = 108;
constexpr int kLabelTop = 3;
constexpr TColor kEmptyColor = clWhite;
constexpr TColor kSetColor = 0xAAFFFF; // light yellow

} // namespace

TMultiFiltr::TMultiFiltr(QWidget* parent)
    : Panel(parent), Fbutton1(new TXiButton(this)), Fbutton2(new TXiButton(this)), fshape(new QFrame(this)),
      flabel1(new HtmlLabel(this))
{
    resize(200, kHeight);
    setFrameStyle(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    ffcaption = QStringLiteral(".....");
    Fbutton1->setGeometry(1, 0, fb1width, kHeight);
    Fbutton1->setText(ffcaption);
    Fbutton1->setFocusPolicy(Qt::NoFocus);
    Fbutton1->setAutoDefault(false);
    connect(Fbutton1, &QPushButton::clicked, this, [this] { emit OnB1Click(this); });

    // For Fbutton2 and fshape only the y and height given here last: layoutParts, called at the
    // end, works out x and width anew.
    Fbutton2->setGeometry(76, 0, kClearWidth, kHeight);
    Fbutton2->setText(QStringLiteral("X"));
    Fbutton2->setFocusPolicy(Qt::NoFocus);
    Fbutton2->setAutoDefault(false);
    Fbutton2->setToolTip(QStringLiteral("Usuń filtr"));
    connect(Fbutton2, &QPushButton::clicked, this, [this] {
        reset_filtr();
        emit OnB2Click(this);
    });

    fshape->setGeometry(93, 0, 108, kHeight);
    fshape->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Makes Qt fill the frame with its palette's Window colour, the one paintValueField changes.
    fshape->setAutoFillBackground(true);
    paintValueField(false);

    flabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    flabel1->setGeometry(95, kLabelTop, 1, kHeight - kLabelTop);
    flabel1->setMiniHtml(QString());

    layoutParts();
}

void TMultiFiltr::write_ffcaption(const QString& caption)
{
    ffcaption = caption;
    // The text must be in the button before layoutParts runs, as the button's width is measured
    // from it.
    Fbutton1->setText(caption);
    layoutParts();
    updateGeometry();
}

void TMultiFiltr::write_fb1width(int width)
{
    // This is a lower bound: with 75 set and a caption that needs 90, the button becomes 90 wide.
    fb1width = width;
    layoutParts();
    updateGeometry();
}

void TMultiFiltr::showValue(const QString& s, int fidd)
{
    ftext = s;
    flabel1->setMiniHtml(MiniHtml::Escape(s));
    // The label starts 1 pixel wide and layoutParts only moves it, so a new text has to size it
    // here.
    flabel1->resize(flabel1->sizeHint().width(), flabel1->height());
    idd = fidd;
    paintValueField(true);
}

void TMultiFiltr::set_filtr(const QString& s, int fidd)
{
    // An empty text with an id of 0 leaves the previous value standing; emptying the control takes
    // reset_filtr.
    if (s.isEmpty() && fidd == 0) return;
    showValue(s, fidd);
    // A tip renders what looks like markup: the value is data.
    flabel1->setToolTip(s.isEmpty() ? QString() : Qt::convertFromPlainText(s));
}

void TMultiFiltr::reset_filtr()
{
    ftext.clear();
    flabel1->setMiniHtml(QString());
    flabel1->resize(flabel1->sizeHint().width(), flabel1->height());
    idd = 0;
    paintValueField(false);
}

bool TMultiFiltr::filtr_on() const
{
    return !ftext.isEmpty();
}

QString TMultiFiltr::filtr_txt() const
{
    return ftext;
}

void TMultiFiltr::ustaw_filtr(quint8 mode, const QString& s, int sidd)
{
    if (sidd == 0 || (mode != 1 && mode != 2)) return;
    showValue(s, sidd);
    // The lock is just the buttons' disabled state, so a later SetEnable lifts it while the
    // control itself is enabled.
    if (mode == 2) {
        Fbutton1->setEnabled(false);
        Fbutton2->setEnabled(false);
    }
}

void TMultiFiltr::SetEnable()
{
    // The control's own state, not one inherited from a disabled parent.
    const bool on = !testAttribute(Qt::WA_ForceDisabled);
    Fbutton1->setEnabled(on);
    Fbutton2->setEnabled(on);
}

QSize TMultiFiltr::sizeHint() const
{
    return QSize(valueButtonWidth() + clearButtonWidth() + kValueWidth, kHeight);
}

void TMultiFiltr::paintValueField(bool set)
{
    QPalette pal = fshape->palette();
    pal.setColor(QPalette::Window, ToQColor(set ? kSetColor : kEmptyColor));
    fshape->setPalette(pal);
    Fbutton2->setColorScheme(set ? csNeoRose : csNeoDesert);
}

// The buttons are as wide as designed, wider where their captions need it (a
// dictionary's name on the value button).
int TMultiFiltr::valueButtonWidth() const
{
    return std::max(fb1width, Fbutton1->sizeHint().width());
}

int TMultiFiltr::clearButtonWidth() const
{
    return std::max(kClearWidth, Fbutton2->sizeHint().width());
}

void TMultiFiltr::layoutParts()
{
    // With buttons of 75 and 17 in a control 200 wide, the field starts at 75 + 17 - 1 = 91 and is
    // 200 - 75 - 17 = 108 wide.
    const int left = valueButtonWidth();
    const int clear = clearButtonWidth();
    Fbutton1->resize(left, Fbutton1->height());
    Fbutton2->setGeometry(left, Fbutton2->y(), clear, Fbutton2->height());
    // The value field's frame overlaps the clear button's right edge.
    fshape->setGeometry(left + clear - 1, fshape->y(), width() - left - clear, fshape->height());
    flabel1->move(fshape->x() + 3, flabel1->y());
    update();
}

void TMultiFiltr::resizeEvent(QResizeEvent* event)
{
    Panel::resizeEvent(event);
    // The height is forced back to one row; the resize event this causes finds the height right,
    // so it does not repeat.
    if (height() != kHeight) resize(width(), kHeight);
    layoutParts();
}
