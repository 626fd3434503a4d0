/*
 * Shows a short message in a small black-edged window and takes it away again by itself. The
 * constructor builds the controls once; each ShowTimed call then refits the text, look and place
 * and restarts Timer1. From there Timer1Timer counts down the shared count field and hides the
 * window at zero, unless the "X" button has already stopped the timer.
 */
#include "dialogs/messages/uKVX_D_MSG.h"

#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_RES_DM.h"
#include "util/uKVXL.h"

#include <QLabel>
#include <QTimer>

QPointer<TKVX_D_MSG> KVX_D_MSG;

namespace {

constexpr int ClientWidth = 533;
constexpr int BodyHeight = 65;
constexpr int FrameWidth = 2;
constexpr QSize MinButton(20, 13);
constexpr int TickMs = 500;
constexpr int NormalFont = 11;
constexpr int SmallFont = 9;

struct MsgLook {
    quint8 picture;
    TColor body;
};
// Indexed by the styl argument of ShowTimed, so the order of the rows matters to its callers.
constexpr MsgLook Looks[] = {{1, 0xB3FFFF}, {2, 0xF3F3F3}, {3, 0xCECEFF}, {7, 0x2FFF2F}};

} // namespace

TKVX_D_MSG::TKVX_D_MSG(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Together with the button's NoFocus policy this leaves the keyboard focus in the window the
    // user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    FillBackground(this, clBlack);

    // The close button takes the room its caption needs; the black strip
    // above the body is as high as the button.
    ButtonX = new TXiButton(this);
    ButtonX->setObjectName(QStringLiteral("ButtonX"));
    ButtonX->setColorScheme(csNeoRose);
    ButtonX->setText(QStringLiteral("X"));
    ButtonX->setFocusPolicy(Qt::NoFocus);
    const QSize button = ButtonX->sizeHint().expandedTo(MinButton);
    const int strip = button.height();
    setFixedSize(ClientWidth, strip + BodyHeight + FrameWidth);
    ButtonX->setGeometry(ClientWidth - button.width() - FrameWidth, 0, button.width(), strip);

    Shape1 = new QWidget(this);
    Shape1->setGeometry(FrameWidth, strip, ClientWidth - 2 * FrameWidth, BodyHeight);
    Shape1->lower();
    Image1 = new QLabel(this);
    Image1->setGeometry(8, strip + 8, 48, 48);
    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setImages(&ResDM()->ImageList_info_box);

    Timer1 = new QTimer(this);
    Timer1->setInterval(TickMs);
    connect(Timer1, &QTimer::timeout, this, &TKVX_D_MSG::Timer1Timer);
    connect(ButtonX, &QAbstractButton::clicked, this, [this] {
        Timer1->stop();
        hide();
    });
    FillBackground(Shape1, Looks[0].body);
    dialog_tool->SetMouseDrag(this);
}

void TKVX_D_MSG::ShowTimed(const QString& msg, quint8 styl, int atime, bool smallFont, const QWidget* master)
{
    QFont font = HTMLabel1->font();
    font.setPointSize(smallFont ? SmallFont : NormalFont);
    HTMLabel1->setFont(font);
    HTMLabel1->setMiniHtml(msg);
    const QSize text = HTMLabel1->sizeHint();
    // Text up to 65 pixels high is centred in the body: 25 high starts 20 below its top. Taller
    // text starts at the top edge instead of running up over the button strip.
    HTMLabel1->setGeometry(63, Shape1->y() + std::max(0, (Shape1->height() - text.height()) / 2),
                           text.width(), text.height());

    if (styl < std::size(Looks)) {
        Image1->setPixmap(dialog_tool->GetGraphic(Looks[styl].picture));
        FillBackground(Shape1, Looks[styl].body);
    }

    if (master)
        move(master->frameGeometry().topLeft() + QPoint(30, 50));
    else
        mySystem->FormCenter(this, -1);

    show();
    raise();
    // A call during an earlier message replaces it and gets its full time, as start() restarts a
    // running timer. With atime 4 the window hides after about 2 seconds; 0 or less still shows it
    // until the first tick.
    count = atime;
    Timer1->start();
}

void TKVX_D_MSG::Timer1Timer()
{
    raise();
    --count;
    if (count <= 0) {
        Timer1->stop();
        hide();
    }
}
