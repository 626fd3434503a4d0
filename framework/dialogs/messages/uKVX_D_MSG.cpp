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

constexpr QSize ClientSize(533, 80);
constexpr int FrameWidth = 2;
constexpr int TopStrip = 13;
constexpr int TickMs = 500;
constexpr int NormalFont = 11;
constexpr int SmallFont = 9;

struct MsgLook {
    quint8 picture;
    TColor body;
};
constexpr MsgLook Looks[] = {{1, 0xB3FFFF}, {2, 0xF3F3F3}, {3, 0xCECEFF}, {7, 0x2FFF2F}};

} // namespace

TKVX_D_MSG::TKVX_D_MSG(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(ClientSize);
    FillBackground(this, clBlack);

    Shape1 = new QWidget(this);
    Shape1->setGeometry(FrameWidth, TopStrip, ClientSize.width() - 2 * FrameWidth,
                        ClientSize.height() - TopStrip - FrameWidth);
    Image1 = new QLabel(this);
    Image1->setGeometry(8, TopStrip + 8, 48, 48);
    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setImages(&ResDM()->ImageList_info_box);

    ButtonX = new TXiButton(this);
    ButtonX->setObjectName(QStringLiteral("ButtonX"));
    ButtonX->setColorScheme(csNeoRose);
    ButtonX->setText(QStringLiteral("X"));
    ButtonX->setFocusPolicy(Qt::NoFocus);
    ButtonX->setGeometry(ClientSize.width() - 20 - FrameWidth, 0, 20, TopStrip);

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
    HTMLabel1->setGeometry(63, TopStrip + std::max(0, (Shape1->height() - text.height()) / 2), text.width(),
                           text.height());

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
