#include "dialogs/messages/uKVX_D_Help.h"

#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "look/WindowPlacement.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"
#include "util/uKVXL_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

QPointer<TKVX_D_HtmlHelpView> KVX_D_HtmlHelpView;
QPointer<TKVX_D_fHELP> KVX_D_fHELP;

namespace {

constexpr int TopicCount = 1001;
const QString PositionSection = u"htmlhelp"_s;

// The help windows are made on first use and kept for the run; they belong to
// the application and go when it quits.
template <class Window> Window* keptWindow(QPointer<Window>& slot)
{
    if (!slot) {
        slot = new Window();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, slot.data(), &QObject::deleteLater);
    }
    return slot.data();
}

QString missingFileText(const QString& fileName)
{
    return u"Brak pliku "_s + MiniHtml::Escape(fileName);
}

// A modal window blocks every other window of the program. The help windows go
// along with the modal one (a window's transient children are not blocked by
// it), and leave it again when it closes.
void followModalWindow(QWidget* w)
{
    QMetaObject::invokeMethod(
        w,
        [w] {
            QWindow* own = w->windowHandle();
            QWindow* modal = QGuiApplication::modalWindow();
            if (!own || !modal || modal == own) return;
            own->setTransientParent(modal);
            QObject::connect(
                modal, &QWindow::visibleChanged, w,
                [own, modal](bool visible) {
                    if (!visible && own->transientParent() == modal) own->setTransientParent(nullptr);
                },
                Qt::SingleShotConnection);
        },
        Qt::QueuedConnection);
}

// Pages on disk: links between them follow inside, web links go to the
// desktop's browser, and a page that is missing says so.
class HelpPageBrowser : public QTextBrowser {
public:
    explicit HelpPageBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenExternalLinks(true); }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && name.isLocalFile() &&
            !QFileInfo::exists(name.toLocalFile()))
            return u"<p>"_s + missingFileText(name.toLocalFile()) + u"</p>"_s;
        return QTextBrowser::loadResource(type, name);
    }
};

// The bottom edge of a control (just below it).
int bottomOf(const QWidget* w)
{
    return w->y() + w->height();
}

} // namespace

void THtmlHelp::Go(int nr)
{
    // A topic out of the table has no page of its own.
    const QString link = nr >= 0 && nr < TopicCount ? lt[size_t(nr)] : QString();
    GoLink(link.isEmpty() ? default_link : link);
}

void THtmlHelp::GoLink(const QString& aLink)
{
    // Only the page's name goes to lower case: folders on disk keep their letters.
    const QString address = (local ? disk_link : www_link) + aLink.toLower();
    // Web pages open in the desktop's browser, files in the help page window.
    if (WebAddress(address) == address) {
        mySystem->execute_www(address);
        return;
    }
    keptWindow(KVX_D_HtmlHelpView)
        ->ShowPage(address, local ? u"Pomoc z dysku"_s : u"Pomoc z serwera producenta"_s);
}

TKVX_D_HtmlHelpView::TKVX_D_HtmlHelpView(QWidget* parent) : QWidget(parent, Qt::Window)
{
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new Panel(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFixedHeight(24);
    layout->addWidget(Panel1);
    WebBrowser1 = new HelpPageBrowser(this);
    WebBrowser1->setObjectName(u"WebBrowser1"_s);
    layout->addWidget(WebBrowser1, 1);
}

void TKVX_D_HtmlHelpView::ShowPage(const QString& address, const QString& panelText)
{
    setWindowTitle(address);
    Panel1->setCaption(panelText);
    WebBrowser1->setSource(QUrl::fromLocalFile(address));
    show();
    raise();
    activateWindow();
}

bool TKVX_D_HtmlHelpView::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked) followModalWindow(this);
    return QWidget::event(event);
}

void TKVX_D_HtmlHelpView::showEvent(QShowEvent* event)
{
    // The place is restored before the window first appears, so it never jumps.
    if (!first) {
        first = true;
        LoadWindowPlacement(this, PositionSection);
    }
    QWidget::showEvent(event);
}

void TKVX_D_HtmlHelpView::closeEvent(QCloseEvent* event)
{
    SaveWindowPlacement(this, PositionSection);
    QWidget::closeEvent(event);
}

TKVX_D_fHELP::TKVX_D_fHELP(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    ButtonOK = new TXiButton(this);
    ButtonOK->setObjectName(u"ButtonOK"_s);
    ButtonOK->setText(u"OK"_s);
    ButtonOK->resize(75, 25);

    PanelPdf = new QWidget(this);
    PanelPdf->setObjectName(u"PanelPdf"_s);
    LabelPdf = new QLabel(u"PDF online"_s, PanelPdf);
    LabelPdf->setGeometry(5, 4, 70, 17);
    LabelPdfName = new QLabel(PanelPdf);
    LabelPdfName->setObjectName(u"LabelPdfName"_s);
    LabelPdfName->setGeometry(80, 4, 160, 17);
    ButtonOpen = new TXiButton(PanelPdf);
    ButtonOpen->setObjectName(u"ButtonOpen"_s);
    ButtonOpen->setText(u"Open"_s);
    ButtonOpen->setGeometry(245, 0, 75, 25);
    PanelPdf->resize(320, 25);

    connect(ButtonOK, &QAbstractButton::clicked, this, &QWidget::hide);
    connect(ButtonOpen, &QAbstractButton::clicked, this, [this] { mySystem->execute_www(pdf_adress); });
}

void TKVX_D_fHELP::Build(int nr)
{
    ButtonOK->setToolTip(QString::number(nr));
    const QString folder = MojKatalog() + u"fhelp/"_s;
    const IniFile ini(folder + u"_h.ini"_s);
    const QString card = u"h"_s + QString::number(nr);
    setWindowTitle(ini.readString(card, u"c"_s));
    const bool pictureOnTop = ini.readBool(card, u"it"_s, false);
    PanelPdf->setVisible(ini.readBool(card, u"pdf"_s, false));
    LabelPdfName->setText(ini.readString(card, u"pdfn"_s, u"??"_s));
    pdf_adress = ini.readString(card, u"pdfa"_s);

    resize(width(), 100);
    QFile textFile(folder + card + u".txt"_s);
    HTMLabel1->setMiniHtml(textFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(textFile.readAll())
                                                              : missingFileText(textFile.fileName()));
    HTMLabel1->resize(HTMLabel1->sizeHint());

    const QImage picture(folder + card + u".bmp"_s);
    constexpr int Left = 10;
    if (!picture.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->resize(picture.size());
        Image1->show();
        if (pictureOnTop) {
            Image1->move(Left, 23);
            HTMLabel1->move(Left, bottomOf(Image1) + 20);
            ButtonOK->move(Left, bottomOf(HTMLabel1) + 20);
        } else {
            HTMLabel1->move(Left, 23);
            Image1->move(Left, bottomOf(HTMLabel1) + 10);
            ButtonOK->move(Left, bottomOf(Image1) + 20);
        }
    } else {
        Image1->hide();
        HTMLabel1->move(Left, 20);
        ButtonOK->move(Left, bottomOf(HTMLabel1) + 20);
    }
    PanelPdf->move(ButtonOK->x() + ButtonOK->width() + 10, ButtonOK->y());

    // As large as the controls (with a margin at the right); the buttons then go
    // up 10 pixels, leaving that margin at the bottom too.
    QRect contents;
    for (const QWidget* c : {static_cast<QWidget*>(HTMLabel1), static_cast<QWidget*>(Image1),
                             static_cast<QWidget*>(ButtonOK), PanelPdf})
        if (!c->isHidden()) contents |= c->geometry();
    resize(contents.right() + 1 + Left, contents.bottom() + 1);
    ButtonOK->move(ButtonOK->pos() - QPoint(0, 10));
    PanelPdf->move(PanelPdf->pos() - QPoint(0, 10));
    mySystem->FormCenter(this, -1);
}

bool TKVX_D_fHELP::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked) followModalWindow(this);
    return QWidget::event(event);
}

QString FastHelpBlock(const QStringList& lines, int nr)
{
    QString text;
    bool selected = false;
    for (const QString& line : lines) {
        if (line.startsWith(u"###"_s)) {
            // A header whose number cannot be read opens a block nobody asks for.
            bool ok = false;
            const int number = line.mid(3, 4).toInt(&ok);
            selected = ok && number == nr;
        } else if (selected && !line.startsWith(u'#')) {
            text += line;
        }
    }
    return text;
}

namespace kvx_windows {

void FHelpShow(int nr)
{
    TKVX_D_fHELP* card = keptWindow(KVX_D_fHELP);
    card->Build(nr);
    card->show();
    card->raise();
    card->activateWindow();
}

void FastHelpKP(int nr, const QString& fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.exists()) {
        ShowMessage(MessageKind::Stop, missingFileText(fileName));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) return;
    QStringList lines = FromUtf8OrWin1250(file.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    const QString text = FastHelpBlock(lines, nr);
    if (!text.isEmpty()) ShowMessage(MessageKind::Info, text);
}

} // namespace kvx_windows
