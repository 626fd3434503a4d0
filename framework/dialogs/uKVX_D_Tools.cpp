/*
 * Gives dialog windows a common look, size, position and mouse behaviour through one shared
 * object, dialog_tool, which CreateDialogTool must make before it is used. Dragging and centring
 * are done by event filters that are children of the window they serve and are found again by
 * object name, which keeps them from being installed twice. SetDilogLook paints a message style
 * from the DL table, while SetHlabel fills and measures a text, leaving its size in HLabelW and
 * HlabelH. ShowLayerModal runs a dialog over a half-transparent veil. Screen limits are taken from
 * the primary screen.
 */
#include "dialogs/uKVX_D_Tools.h"

#include "look/text/HtmlLabel.h"
#include "look/text/RichTextDelegate.h"
#include "look/uKVX_RES_DM.h"
#include "phrases/uKVX_Lang.h"
#include "util/uKVXL.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>

std::unique_ptr<tdialog_tool> dialog_tool;

namespace {

// The names are lookup keys: SetMouseDrag and cancelCentreOnShow find an installed filter by them
// among the window's direct children.
constexpr const char* DragFilterName = "formMouseDrag";
constexpr const char* CentreFilterName = "centreOnShow";

QRect primaryScreen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

void setFrameTopAndHeight(QWidget* f, int top, int height)
{
    // The wanted height counts the whole frame, but resize sets only the inside. With a frame of
    // 630 around an inside of 600 the extra is 30, so a height of 1000 resizes the inside to 970.
    const int frameExtra = f->frameGeometry().height() - f->height();
    f->move(f->frameGeometry().x(), top);
    f->resize(f->width(), height - frameExtra);
}

// Drags a window by its background. The drag starts once the mouse has moved
// with the left button held, so that a click (on a link, say) stays a click.
// The window system moves the window where it can; elsewhere (offscreen, some
// compositors) the window follows the mouse here.
class FormMouseDrag : public QObject {
public:
    // The form owns the filter, so m_form stays valid for as long as the filter lives.
    explicit FormMouseDrag(QWidget* form) : QObject(form), m_form(form) { setObjectName(DragFilterName); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            // A press of another button disarms the drag. The event is passed on, so the window
            // still sees an ordinary press.
            m_pressed = press->button() == Qt::LeftButton;
            m_pressAt = press->globalPosition().toPoint();
            return false;
        }
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (m_dragging) {
                m_form->move(at - m_offset);
                return true;
            }
            // With a drag distance of 10, a move by (6, 3) adds up to 9 and is still a click; (6,
            // 4) reaches 10 and starts the drag.
            if (!m_pressed || (at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
                return false;
            // Cleared before the window system is asked, since it may take over the mouse and the
            // release may then never arrive here.
            m_pressed = false;
            if (dialog_tool->h_FormMouseDown(m_form, Qt::LeftButton)) return true;
            // Measured from the press, not from the current point, so the window catches up with
            // the first few pixels. Pressed at (110, 210) on a window at (100, 200), the offset is
            // (10, 10); with the mouse at (116, 214) the window goes to (106, 204).
            m_offset = m_pressAt - m_form->frameGeometry().topLeft();
            m_dragging = true;
            // The grab keeps move events coming when the pointer leaves the window; the release
            // branch must give it back.
            m_form->grabMouse();
            m_form->move(at - m_offset);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            // A release without a drag of our own goes through, so that the click completes; the
            // one that ends a drag is swallowed.
            if (!m_dragging) return false;
            m_dragging = false;
            m_form->releaseMouse();
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* m_form;
    QPoint m_pressAt;
    QPoint m_offset;
    bool m_pressed = false;
    bool m_dragging = false;
};

// Centres a window on the screen when it is shown, after its size is settled.
class CentreOnShow : public QObject {
public:
    explicit CentreOnShow(QWidget* form) : QObject(form) { setObjectName(CentreFilterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            mySystem->FormCenter(static_cast<QWidget*>(watched), -1);
            // Works once: when the window is hidden and shown again, it stays where the user left
            // it.
            watched->removeEventFilter(this);
            // deleteLater leaves the object a child until the event loop runs, so its name is
            // cleared to keep cancelCentreOnShow from finding it meanwhile.
            setObjectName(QString());
            deleteLater();
        }
        return false;
    }
};

// A window placed by hand is no longer centred when it shows.
void cancelCentreOnShow(QWidget* f)
{
    if (QObject* pending = f->findChild<QObject*>(CentreFilterName, Qt::FindDirectChildrenOnly)) {
        f->removeEventFilter(pending);
        pending->setObjectName(QString());
        pending->deleteLater();
    }
}

} // namespace

tdialog_tool::tdialog_tool()
{
    ResDM();
    // style: body, second colour, text, picture
    DL[1] = {0xB3FFFF, clWhite, clBlack, 1};
    DL[2] = {0xF3F3F3, clWhite, clBlack, 2};
    DL[3] = {0xCECEFF, clWhite, clBlack, 3};
    // Styles 4 and 6 share a strong red body and therefore take white text; the other styles use
    // black. YesNo picks style 6 for its red question.
    DL[4] = {0x2424FF, clWhite, clWhite, 4};
    DL[5] = {0xFFD7AE, clWhite, clBlack, 5};
    DL[6] = {0x2424FF, clWhite, clWhite, 6};
    DL[7] = {clWhite, clWhite, clBlack, 0};
}

void tdialog_tool::SetYesNoButton(QAbstractButton* bYes, QAbstractButton* bNo, bool asAnuluj) const
{
    bYes->setText(glang(asAnuluj ? 3 : 1));
    bNo->setText(glang(asAnuluj ? 4 : 2));
}

QString tdialog_tool::glang(int nr) const
{
    // Without a loaded language the phrase is empty, so captions stay blank but the windows still
    // open.
    return nlang ? nlang->fraza(nr) : QString();
}

void tdialog_tool::SetMouseDrag(QWidget* f)
{
    // A second filter would handle each mouse event twice, so repeated calls for the same window
    // add nothing and only update fx.
    if (!f->findChild<QObject*>(DragFilterName, Qt::FindDirectChildrenOnly))
        f->installEventFilter(new FormMouseDrag(f));
    fx = f;
}

bool tdialog_tool::h_FormMouseDown(QWidget* Sender, Qt::MouseButton Button) const
{
    if (Button != Qt::LeftButton) return false;
    // The handle is null until the window has a native counterpart; the answer is then false and
    // FormMouseDrag moves the window itself.
    QWindow* window = Sender->window()->windowHandle();
    return window && window->startSystemMove();
}

void tdialog_tool::PopupPos(QWidget* f, const QWidget* c, bool mvcursor) const
{
    // Global coordinates are needed because c may lie inside another window. For c at (100, 200)
    // sized 80 by 24, f goes to (100, 224) and the cursor to (200, 244).
    const QPoint origin = c->mapToGlobal(QPoint(0, 0));
    const int left = origin.x();
    const int top = origin.y() + c->height();
    f->move(left, top);
    if (mvcursor) QCursor::setPos(left + c->width() + 20, top + 20);
}

bool tdialog_tool::MouseInForm(const QWidget* f) const
{
    // Only the area inside the frame counts; the title bar is outside it.
    return QRect(f->mapToGlobal(QPoint(0, 0)), f->size()).contains(QCursor::pos());
}

void tdialog_tool::mouse_goto(const QWidget* k, int x, int y) const
{
    QCursor::setPos(k->x() + x, k->y() + y);
}

void tdialog_tool::FormPosition(quint8 nr, QWidget* f) const
{
    switch (nr) {
    case 0:
        cancelCentreOnShow(f);
        // A visible window gets no new Show event, so it is centred at once. A hidden one waits
        // for its Show event; the cancel above ensures that a repeated call leaves just one filter
        // pending.
        if (f->isVisible())
            mySystem->FormCenter(f, -1);
        else
            f->installEventFilter(new CentreOnShow(f));
        break;
    case 1:
        FormAtCursor(f);
        break;
    default:
        break;
    }
}

void tdialog_tool::FormAtCursor(QWidget* f) const
{
    const QPoint cursor = QCursor::pos();
    const QSize size = f->frameGeometry().size();
    const QRect screen = primaryScreen();
    int left = cursor.x();
    int top = cursor.y();
    // On a screen 1920 wide, a box of 400 at cursor x 1700 would end at 2100, so it opens to the
    // left, from 1300. The height check also leaves out the task bar.
    if (left + size.width() > screen.width()) left = cursor.x() - size.width();
    if (top + size.height() > screen.height() - GetTaskBarHeight()) top = cursor.y() - size.height();
    // Turned over, a large box could start off the screen, its text and
    // buttons out of reach.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    // Otherwise a centring still pending from FormPosition would move the window away again when
    // it shows.
    cancelCentreOnShow(f);
    f->move(left, top);
}

int tdialog_tool::GetTaskBarHeight() const
{
    return mySystem->GetTaskBarHeight();
}

void tdialog_tool::VFullScreen(QWidget* f) const
{
    // On a screen 1080 high with a task bar of 40, the frame becomes 1000 high and ends at 1005.
    setFrameTopAndHeight(f, 5, primaryScreen().height() - GetTaskBarHeight() - 40);
}

void tdialog_tool::SetDilogLook(int nr, QWidget* p, HtmlLabel* hl, QWidget* S) const
{
    // A number outside the table gets an all-zero look, so the array is never read past its end.
    const TDALook look = nr >= 0 && nr < int(DL.size()) ? DL[nr] : TDALook{};
    FillBackground(p, myGraph->Darker(look.bgcolor, 20));
    QPalette pal = hl->palette();
    pal.setColor(QPalette::WindowText, ToQColor(look.fColor));
    hl->setPalette(pal);
    FillBackground(S, look.bgcolor);
}

void tdialog_tool::SetHlabel(HtmlLabel* hl, const QString& txt, int fsize, int maxWidth)
{
    QString text = txt;
    // Just one digit belongs to the mark: "imgx3" becomes picture 3, while "imgx12" becomes
    // picture 1 followed by the text "2".
    for (int i = 0; i <= 9; ++i)
        text.replace(QStringLiteral("imgx%1").arg(i), QStringLiteral("<img \"idx:%1\">").arg(i),
                     Qt::CaseInsensitive);
    QFont font = hl->font();
    font.setPointSize(fsize);
    hl->setFont(font);
    hl->setImages(&ResDM()->ImageList_info_box);
    // Wrapping is off at first to learn the natural width. With a limit of 400, a text 300 wide
    // keeps its size; one 650 wide is wrapped at 400 and takes the height needed for that.
    hl->setWordWrap(false);
    hl->setMiniHtml(text);
    QSize size = hl->sizeHint();
    if (maxWidth > 0 && size.width() > maxWidth) {
        hl->setWordWrap(true);
        size = QSize(maxWidth, hl->heightForWidth(maxWidth));
    }
    hl->resize(size);
    // The next call overwrites these, so a caller reads them before it measures another label.
    HLabelW = size.width();
    HlabelH = size.height();
}

void tdialog_tool::AdvMemoSetOnlyStyle(QPlainTextEdit* aMemo, bool use_link) const
{
    ResDM()->AdvMemoSetOnlyStyle(aMemo, use_link);
}

QPixmap tdialog_tool::GetGraphic(quint8 nr) const
{
    const TKVX_RES_DM* res = ResDM();
    switch (nr) {
    case 1:
        return res->Imaged1;
    case 2:
        return res->ImageD2;
    case 3:
        return res->ImageD3;
    case 4:
        return res->ImageD4;
    case 5:
        return res->ImageD5;
    case 6:
        return res->ImageD6;
    case 7:
        return res->ImageD7;
    default:
        return {};
    }
}

int tdialog_tool::ShowLayerModal(QDialog* AForm, TColor aColor, QWidget* AParent) const
{
    QWidget* parent = AParent ? AParent : QApplication::activeWindow();
    // Without an active window there is nothing to veil: the form shows plainly.
    std::unique_ptr<QWidget> veil;
    if (parent) {
        // The veil is a separate top-level window that takes no focus, so the dialog remains the
        // one that gets the keyboard.
        veil = std::make_unique<QWidget>(nullptr,
                                         Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        veil->setObjectName(QStringLiteral("layerVeil"));
        veil->setAttribute(Qt::WA_ShowWithoutActivating);
        FillBackground(veil.get(), aColor);
        veil->setWindowOpacity(128.0 / 255.0);
        veil->setGeometry(QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()));
        veil->show();
    }
    const int result = AForm->exec();
    // exec returns only once the dialog has closed; the veil goes then, before the first visible
    // main window found is brought back to the front.
    veil.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            w->raise();
            w->activateWindow();
            break;
        }
    return result;
}

void tdialog_tool::fakeEdit(QWidget* f) const
{
    auto* edit = new QLineEdit(f);
    edit->setObjectName(QStringLiteral("fakeedit"));
    edit->setFixedWidth(0);
    // A child added to a window already on screen stays hidden until shown, and a hidden edit
    // cannot hold the focus.
    edit->show();
    edit->setFocus();
}

void tdialog_tool::SetMaxHeight(QWidget* f) const
{
    setFrameTopAndHeight(f, 1, primaryScreen().height() - GetTaskBarHeight() - 10);
}

void tdialog_tool::SetMounthList(QListWidget* L) const
{
    L->clear();
    // A view does not take ownership of its delegate, so the list is made its parent to free it.
    L->setItemDelegate(new RichTextDelegate(L));
    // Month names are phrases 30 to 41: month 1 gives "01" with phrase 30, month 12 gives phrase
    // 41.
    for (int month = 1; month <= 12; ++month)
        L->addItem(QStringLiteral("<b>%1</b><IND x=\"25\">%2<br>")
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(glang(29 + month)));
}

void tdialog_tool::SpiTime(QSpinBox* sph, QSpinBox* spm, QSpinBox* sps, TDateTime atime) const
{
    const QTime t = atime.time();
    const std::array<std::pair<QSpinBox*, int>, 3> parts = {
        {{sph, t.hour()}, {spm, t.minute()}, {sps, t.second()}}};
    for (const auto& [box, value] : parts) {
        // A spin box clamps to its own range, so the ranges must already cover the hours, minutes
        // and seconds.
        box->setValue(value);
        box->setFrame(false);
    }
}

void FillBackground(QWidget* w, TColor c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    w->setPalette(pal);
    // A child widget does not paint its own palette background by default; without this the colour
    // would not show.
    w->setAutoFillBackground(true);
}

void CreateDialogTool()
{
    // A repeated call keeps the existing object, and with it the fx and label sizes it holds.
    if (!dialog_tool) dialog_tool = std::make_unique<tdialog_tool>();
}
