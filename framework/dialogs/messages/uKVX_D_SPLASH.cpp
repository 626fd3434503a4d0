/*
 * Builds one window that serves as start-up splash and as information box: a left part 400 pixels
 * wide with picture, texts and links, and a log memo to its right. The constructor lays out both
 * parts at full width. Configure fills the texts and, in information mode, narrows the window so
 * that the memo falls outside it; ShowLog widens it again. A click on the ">>" label only emits
 * logRequested, leaving it to the receiver to supply the log. Timer1 drives the automatic closing
 * through tcount.
 */
#include "dialogs/messages/uKVX_D_SPLASH.h"

#include "core/uKVX_CORE_config.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "phrases/uKVX_Lang.h"
#include "util/uKVXL.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

QPointer<TKVX_D_SPLASH> KVX_D_SPLASH;

namespace {

constexpr QSize ClientSize(710, 393);
constexpr int InfoWidth = 400;
constexpr QRect PictureRect(0, 0, InfoWidth, 190);
constexpr int TickMs = 10;
constexpr int LastTick = 3;

const QString MakerAddress = QStringLiteral("https://velmorsoft.pl");
const QString MakerName = QStringLiteral("www.velmorsoft.pl");

// Our own splash picture, for installations without "spld.bin".
QPixmap ownPicture()
{
    QPixmap pixmap(PictureRect.size());
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, PictureRect.width(), PictureRect.height());
    sky.setColorAt(0, QColor(0x12, 0x2C, 0x5A));
    sky.setColorAt(1, QColor(0x2E, 0x86, 0xC1));
    painter.fillRect(pixmap.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 2));
    // Seven rings with radii from 40 to 220 around a point 20 pixels below the picture, so only
    // their upper arcs show.
    for (int r = 40; r <= 220; r += 30)
        painter.drawEllipse(QPoint(PictureRect.width() - 60, PictureRect.height() + 20), r, r);
    return pixmap;
}

// "name:" and a link to address, indented like the first line.
QString linkLine(const QString& name, const QString& address, const QString& text)
{
    return name + QStringLiteral(":<ind=\"120\"><a href=\"%1\">%2</a>").arg(address, MiniHtml::Escape(text));
}

} // namespace

TKVX_D_SPLASH::TKVX_D_SPLASH(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    resize(ClientSize);
    setWindowOpacity(240.0 / 255.0);
    FillBackground(this, clWhite);

    Image1 = new QLabel(this);
    Image1->setGeometry(PictureRect);
    // A picture of another size is centred in the 400 x 190 area, not scaled; what is larger is
    // cut off.
    Image1->setAlignment(Qt::AlignCenter);
    HTMLabel_title = new HtmlLabel(this);
    HTMLabel_title->setGeometry(12, 198, 380, 60);
    Label_info = new QLabel(this);
    Label_info->setGeometry(12, 262, 380, 18);
    HTMLabel_info_c = new HtmlLabel(this);
    HTMLabel_info_c->setGeometry(12, 282, 380, 20);
    HTMLabel_links = new HtmlLabel(this);
    HTMLabel_links->setGeometry(12, 306, 380, 50);
    connect(HTMLabel_links, &HtmlLabel::linkClicked, this,
            [](const QString& target) { mySystem->execute_www(target); });

    ButtonOK = new TXiButton(this);
    ButtonOK->setColorScheme(csNeoSilver);
    ButtonOK->setText(QStringLiteral("OK^L3"));
    ButtonOK->setGeometry(300, 360, 90, 26);
    connect(ButtonOK, &QAbstractButton::clicked, this, &QWidget::close);

    Label_more = new QLabel(QStringLiteral(">>"), this);
    Label_more->setGeometry(InfoWidth - 24, 4, 20, 16);
    Label_more->setCursor(Qt::PointingHandCursor);
    Label_more->setStyleSheet(QStringLiteral("color: white;")); // over the picture
    // QLabel has no click signal of its own, so eventFilter watches this label for the mouse.
    Label_more->installEventFilter(this);
    Label_count = new QLabel(this);
    Label_count->setGeometry(4, ClientSize.height() - 14, 40, 12);
    QFont small = Label_count->font();
    small.setPointSize(6);
    Label_count->setFont(small);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    // Starts at x = 402, right of the information part: at a window width of 400 the memo is out
    // of sight without being hidden.
    Memo1->setGeometry(InfoWidth + 2, 2, ClientSize.width() - InfoWidth - 4, ClientSize.height() - 4);
    dialog_tool->AdvMemoSetOnlyStyle(Memo1, false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(TickMs);
    connect(Timer1, &QTimer::timeout, this, &TKVX_D_SPLASH::Timer1Timer);

    showPicture();
    nlang->FormCaptions(this);
    mySystem->FormCenter(this, -1);
}

void TKVX_D_SPLASH::Configure(bool info, const TappVersion& V)
{
    asInfo = info;
    Label_info->setText(V.S.splash_info);
    HTMLabel_info_c->setMiniHtml(V.S.spalsh_info_c);
    ButtonOK->setVisible(info);
    // Splash mode leaves the width as it is, which is the full 710 after construction.
    if (info) resize(InfoWidth, height());
    HTMLabel_title->setMiniHtml(nlang->fraza2Param(124, V.S.AppName, V.ProgramIDhtml_full));

    QString links = QStringLiteral("www:<ind=\"120\"><a href=\"%1\">%2</a>").arg(MakerAddress, MakerName);
    // Each optional page brings its own line break in front, so a page without an address leaves
    // no empty line.
    if (!V.S.strona_produktu.isEmpty())
        links += QStringLiteral("<br>") +
                 linkLine(V.S.strona_produktu_name, V.S.strona_produktu, V.S.strona_produktu);
    if (!V.S.strona_doc.isEmpty())
        links += QStringLiteral("<br>") + linkLine(V.S.strona_doc_name, V.S.strona_doc, V.S.strona_doc);
    HTMLabel_links->setMiniHtml(links);
}

void TKVX_D_SPLASH::SetPicture(const QImage& bmp)
{
    m_picture = bmp;
    showPicture();
}

void TKVX_D_SPLASH::showPicture()
{
    // A null image passed to SetPicture brings the drawn picture back; m_picture itself stays
    // null, so picture() still tells that none was given.
    Image1->setPixmap(m_picture.isNull() ? ownPicture() : QPixmap::fromImage(m_picture));
}

void TKVX_D_SPLASH::ShowLog(const QStringList& log)
{
    resize(ClientSize.width(), height());
    Memo1->setPlainText(log.join(QLatin1Char('\n')));
}

void TKVX_D_SPLASH::Timer1Timer()
{
    ++tcount;
    Label_count->setText(QString::number(tcount));
    // With LastTick 3, ticks 1 to 3 only update the number and the fourth closes the window, about
    // 40 ms after the timer starts.
    if (tcount > LastTick) {
        close();
        Timer1->stop();
    }
}

bool TKVX_D_SPLASH::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label_more && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit logRequested();
        // The release is consumed here; other events and other mouse buttons go on to the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
