/*
 * Builds and runs the chrome of module windows: colours and fills the title bar, reacts to its
 * buttons, and stores and restores a window's place, active page and lower panel height.
 * TKVX_TitleBar's constructor styles what the window already contains, Make creates the controls
 * from the public fields, AfterActive restores the place, and BeforeClose writes place and panel
 * height back. TKVX_SSimpleForm does the same storing without a bar, and both share the lower
 * panel helpers below. Settings go through localSettings, whose null result means that defaults
 * are used and nothing is written.
 */
#include "windows/uKVXC_SForm.h"

#include "core/uKVX_CORE.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/WindowPlacement.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_RES_DM.h"
#include "look/uKVX_VCL.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"
#include "util/uKVXL_system.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEditableMemoTag = 111;
constexpr int kTitleHeight = 24;
constexpr int kHeaderHeight = 42;
constexpr int kToolButtonWidth = 20;
constexpr int kCloseButtonWidth = 80;
constexpr int kMenuButtonWidth = 70;
constexpr int kMenuRightWidth = 80;
// Entry names for the lower panel's height and the active page, each read and written under the
// window's own ini key.
const QString kLowerPanelKey = u"panel_gd"_s;
const QString kPageKey = u"pg_page"_s;

// Bar colours of the styles 0, 1 and 2: the title and the second bar.
struct BarColours {
    TColor title;
    TColor second;
};
// The index is the style number given to SetStyl, which checks it against the size of this array,
// so a further style needs just a further row.
constexpr BarColours kStyles[] = {{0xA93A1C, 0xF7B188}, {0x4D4D4D, 0xD8D8D8}, {0x2D6514, 0x1DE6B5}};

// Tags of the bar's buttons: the action each click takes.
enum BarAction {
    // The values travel as widget tags: barButton sets them and buttonClick reads them back, so
    // they must differ from each other, while gaps do no harm.
    CloseWindow = 0,
    HideWindow = 3,
    DefaultSize = 4,
    Screenshot = 6,
    About = 7,
    Help = 8,
    Menu = 10
};

// Calls back after every resize of the widget it watches (its parent).
class ResizeFollower : public QObject {
public:
    // As a child of the widget it watches it is deleted with it, so Make can create one without
    // keeping a pointer.
    ResizeFollower(QWidget* watched, std::function<void()> resized)
        : QObject(watched), m_resized(std::move(resized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees the event before the widget does: the widget already has its new size, but
        // its children may still stand at their old places.
        if (event->type() == QEvent::Resize) m_resized();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resized;
};

// Empty until the start pass has opened it.
IniFile* localSettings()
{
    return KVX->CFG->A.AppLIniFile.get();
}

// A flat panel in its own colour, without caption or frame.
void paintPanel(Panel* p, TColor colour)
{
    // Without this a child widget leaves its background unpainted and the Window colour set below
    // would not show.
    p->setAutoFillBackground(true);
    p->setCaption(QString());
    p->setFrameStyle(QFrame::NoFrame);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ToQColor(colour));
    p->setPalette(pal);
}

QLabel* barLabel(QWidget* parent, const QString& text, int pointSize, TColor colour)
{
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    font.setPointSize(pointSize);
    l->setFont(font);
    if (colour != clNone) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ToQColor(colour));
        l->setPalette(pal);
    }
    // No layout sizes these labels, and placeVersion calculates with their widths, so each must
    // have its real size from the start.
    l->adjustSize();
    return l;
}

// Window designs name their controls in any letter case.
template <class W> W* namedChild(const QWidget* f, const QString& name)
{
    // findChild compares names exactly, so all descendants are walked instead; the first match
    // wins, and null means the window has no such control.
    for (W* w : f->findChildren<W*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QWidget* lowerPanelOf(const QWidget* f)
{
    return namedChild<QWidget>(f, u"panel_down"_s);
}

QSplitter* lowerSplitterOf(const QWidget* f)
{
    return namedChild<QSplitter>(f, u"AdvSplitter_PanelDown"_s);
}

// In a splitter the panel's height is its share of the splitter; elsewhere
// (the bottom of an align layout) its own height.
void setLowerPanelHeight(QWidget* panel, int height)
{
    auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget());
    if (!splitter) {
        panel->resize(panel->width(), height);
        return;
    }
    // Example for a vertical splitter with sizes {500, 200}, the panel at index 1 and a wanted
    // height of 150: shared is 700, so the sizes become {550, 150} and the total stays the same.
    QList<int> sizes = splitter->sizes();
    const int at = splitter->indexOf(panel);
    // With no neighbour there is nothing to trade height with.
    if (sizes.size() < 2) return;
    // What the panel takes, the widget beside it gives up; a splitter not laid
    // out yet shares its own height.
    const int other = at == 0 ? 1 : 0;
    int shared = sizes[other] + sizes[at];
    if (shared == 0)
        shared = splitter->orientation() == Qt::Vertical ? splitter->height() : splitter->width();
    // The neighbour keeps at least 1 because a size of 0 would hide it. A stored height of 400 in
    // a splitter sharing 300 gives 1 and 400, which the splitter then scales to the room it has.
    sizes[other] = std::max(shared - height, 1);
    sizes[at] = height;
    splitter->setSizes(sizes);
}

void restoreLowerPanel(QWidget* panel, const QString& ini_key)
{
    const IniFile* ini = localSettings();
    // The present height is the default, so a window without a stored value keeps the height of
    // its design.
    if (panel && ini) setLowerPanelHeight(panel, ini->readInteger(ini_key, kLowerPanelKey, panel->height()));
}

void saveLowerPanel(const QWidget* panel, const QString& ini_key)
{
    IniFile* ini = localSettings();
    if (panel && ini && !ini_key.isEmpty()) ini->writeInteger(ini_key, kLowerPanelKey, panel->height());
}

void styleMemos(const QWidget* f)
{
    // The search reaches memos at any depth, but only those that exist at the time of the call; a
    // memo added later stays unstyled.
    for (QPlainTextEdit* memo : f->findChildren<QPlainTextEdit*>()) {
        const int tag = GetTag(memo);
        if (tag == 0) {
            KVX->VCL->ADVMemoSetOnlyStyle(memo);
            memo->setReadOnly(true);
        } else if (tag == kEditableMemoTag) {
            KVX->VCL->ADVMemoSet(memo);
        }
    }
}

} // namespace

// TsForm

void TsForm::xForms(QWidget* f)
{
    mySystem->FormCenter(f, -1);
    styleMemos(f);
    for (QTabWidget* pc : f->findChildren<QTabWidget*>())
        KVX->VCL->ADVTabStyl(pc, 0, false);
}

void TsForm::ADV_PG_Memo(QWidget* aForm)
{
    styleMemos(aForm);
    for (QTabWidget* pc : aForm->findChildren<QTabWidget*>())
        if (const int tag = GetTag(pc); tag >= 0) KVX->VCL->ADVTabStyl(pc, quint8(tag), false);
}

void TsForm::EditHeader(QWidget* f, Panel* p, quint8 mode, const QString& fCaption, const QString& eCaption,
                        const QString& hDesc, const QPixmap& bmp)
{
    f->setWindowTitle(slangf(fCaption));
    paintPanel(p, clWhite);
    p->setFixedHeight(kHeaderHeight);
    // Modes 0, 1 and 2 take the phrases 150, 151 and 152. For other modes the word is empty and
    // the caption starts with the blank.
    const QString modeWord = mode <= 2 ? slang(150 + mode) : QString();
    barLabel(p, modeWord + u' ' + slangf(eCaption), 12, clNone)->move(10, 2);
    barLabel(p, slangf(hDesc), 9, clNone)->move(10, 22);
    if (!bmp.isNull()) {
        auto* picture = new QLabel(p);
        picture->setPixmap(bmp);
        picture->resize(bmp.size());
        SetAlign(picture, alRight);
    }
}

void TsForm::SavePosition(const QWidget* f, const QString& ini_key)
{
    SaveWindowPlacement(f, ini_key);
}

void TsForm::LoadPosition(QWidget* f, const QString& ini_key)
{
    LoadWindowPlacement(f, ini_key);
}

void TsForm::WindowPositionRestoreHD(QWidget* aF)
{
    // The state bits are cleared before the resize so that the size applies to a normal window,
    // and centring comes last because it depends on the final size.
    aF->setWindowState(aF->windowState() &
                       ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    aF->resize(swin_width, swin_height);
    mySystem->FormCenter(aF, -1);
}

void TsForm::PGSave(const QTabWidget* pg, const QString& ini)
{
    if (IniFile* settings = localSettings()) settings->writeInteger(ini, kPageKey, pg->currentIndex());
}

void TsForm::PGLoad(QTabWidget* pg, const QString& ini)
{
    const IniFile* settings = localSettings();
    // Without a settings file the first page is chosen, the same as for a missing entry.
    const int page = settings ? settings->readInteger(ini, kPageKey, 0) : 0;
    pg->setCurrentIndex(page >= 0 && page < pg->count() ? page : 0);
}

// TKVX_TitleBar

TKVX_TitleBar::TKVX_TitleBar(QWidget* F, Panel* p, const QString& aTitle, const QString& inikey)
    : panel_baza(p), ini_key(inikey), aForm(F), wtitle(aTitle)
{
    F->hide();
    // Gives second_bar_color a value from the start. A window that wants another style must call
    // SetStyl before SetSecondBar, which paints with the colour held at that moment.
    SetStyl(0);
    p->setFixedHeight(kTitleHeight);
    TsForm::ADV_PG_Memo(F);
    Panel_Down = lowerPanelOf(F);
    if (Panel_Down) {
        // The window may not be laid out yet here; setLowerPanelHeight copes by using the
        // splitter's own extent when its sizes are still zero.
        restoreLowerPanel(Panel_Down, ini_key);
        AdvSplitter_PanelDown = lowerSplitterOf(F);
    }
}

QString TKVX_TitleBar::GetSysinfo() const
{
    const TKVX_Config& cfg = *KVX->CFG;
    return cfg.V.S.AppName + u"  [ "_s + cfg.V.ProgramId + u" ]  "_s + nlang->LangPrefixLong +
           QString(16, u' ') + u"Wszelkie prawa zastrzeżone © "_s +
           QString::number(QDate::currentDate().year());
}

// The use_ flags, no_min_max and the menu_right_ fields decide which controls are created, so they
// must be set before this call. close_ack, menu_event and nr_help are read only when a button is
// clicked and may change later.
void TKVX_TitleBar::Make()
{
    // The window reads as its bar does; the main window alone shows the sysinfo.
    aForm->setWindowTitle(wtitle);

    f_label = barLabel(panel_baza, wtitle, 12, clWhite);
    // With the left menu button, 70 pixels wide, the title starts at 80 and so clears it by 10.
    f_label->move(use_menu ? 80 : 5, 2);
    f_label_ver = barLabel(panel_baza, KVX->CFG->V.ProgramId, 8, clWhite);

    if (use_menu)
        f_button_menu = barButton(panel_baza, csNeoSky, kMenuButtonWidth, 15, Menu, alLeft, u"MENU "_s);
    if (use_menu_right)
        f_button_menu =
            barButton(panel_baza, csNeoSilver, menu_right_width == 0 ? kMenuRightWidth : menu_right_width, 55,
                      Menu, alRight, menu_right_caption);

    f_panel_tool = new Panel(panel_baza);
    f_panel_tool->setFrameStyle(QFrame::NoFrame);
    SetAlign(f_panel_tool, alRight);

    f_image_sql = new QLabel(panel_baza);
    f_image_sql->setPixmap(ResDM()->image_sql_connect);
    f_image_sql->resize(ResDM()->image_sql_connect.size());
    SetAlign(f_image_sql, alRight);
    f_image_sql->hide();
    f_label_sql = barLabel(panel_baza, u"SQL"_s, 12, clWhite);
    SetAlign(f_label_sql, alRight);
    // Picture and text stay hidden until showSqlSign, and placeVersion gives hidden ones no room.
    f_label_sql->hide();

    // With help switched off the pointer stays null, so code using f_button_help must test it.
    if (KVX->CFG->S.help_mode != 0) f_button_help = toolButton(25, Help, 10);
    f_button_info = toolButton(26, About, 11);
    f_button_foto = toolButton(16, Screenshot, 12);
    if (!no_min_max) {
        f_button_size = toolButton(72, DefaultSize, 13);
    } else {
        // Changing the flags hides a window that is already shown, so Make belongs before the
        // window's first show.
        aForm->setWindowFlags((aForm->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                              ~Qt::WindowMinMaxButtonsHint);
    }
    if (use_tray) f_button_tray = toolButton(68, HideWindow, 14);
    f_button_close = barButton(f_panel_tool, csNeoRose, kCloseButtonWidth, 0, CloseWindow, alLeft, slang(9));

    int width = 0;
    // Summing the buttons really present keeps the panel tight whatever the options: five tool
    // buttons of 20 and the close button of 80 give 180, and without help and tray it is 140.
    for (const QWidget* b : f_panel_tool->findChildren<TXiButton*>(Qt::FindDirectChildrenOnly))
        width += b->width();
    f_panel_tool->setFixedWidth(width);

    // A long title or a narrow window brings the version closer rather than
    // under the tool buttons.
    placeVersion();
    new ResizeFollower(panel_baza, [this] { placeVersion(); });
}

void TKVX_TitleBar::placeVersion()
{
    // What the bar aligns right, by their widths: their places may not have
    // followed a resize yet.
    int right = panel_baza->width();
    // isVisibleTo answers as if the bar itself were shown, so the sum is right even while the
    // whole window is still hidden, as it is during Make.
    for (const QWidget* w : {static_cast<QWidget*>(f_panel_tool), static_cast<QWidget*>(f_image_sql),
                             static_cast<QWidget*>(f_label_sql)})
        if (w && w->isVisibleTo(panel_baza)) right -= w->width();
    if (use_menu_right && f_button_menu) right -= f_button_menu->width();
    // Example with the title at 5 and 200 wide, a version 60 wide and 180 pixels of controls at
    // the right: a bar of 1280 allows 1036, so the version stands at 750; a bar of 800 allows only
    // 556, and that is taken.
    f_label_ver->move(std::min(f_label->x() + f_label->width() + 545, right - f_label_ver->width() - 4), 2);
}

TXiButton* TKVX_TitleBar::barButton(QWidget* parent, TColorScheme scheme, int width, int glyph, int tag,
                                    TAlign align, const QString& caption)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, width, glyph, tag, 0, align, caption);
    // The tag is read at the click, not when connecting, so a changed tag changes the action. With
    // panel_baza as context the connection ends when the panel is deleted.
    QObject::connect(b, &QAbstractButton::clicked, panel_baza, [this, b] { buttonClick(GetTag(b)); });
    return b;
}

TXiButton* TKVX_TitleBar::toolButton(int glyph, int tag, int hintPhrase)
{
    TXiButton* b = barButton(f_panel_tool, csNeoSilver, kToolButtonWidth, glyph, tag, alLeft, QString());
    b->setToolTip(slang(hintPhrase));
    return b;
}

void TKVX_TitleBar::buttonClick(int tag)
{
    switch (tag) {
    case CloseWindow:
        // Any answer but yes leaves the window open; an empty close_ack skips the question.
        if (!close_ack.isEmpty() && !KVX->D->YesNo(close_ack, false)) return;
        // Only sets the result code, so that whoever ran the dialog reads a rejection; the closing
        // itself goes through close() and the window's own close handler.
        if (auto* dialog = qobject_cast<QDialog*>(aForm)) dialog->setResult(QDialog::Rejected);
        aForm->close();
        break;
    case HideWindow:
        aForm->hide();
        break;
    case DefaultSize:
        TsForm::WindowPositionRestoreHD(aForm);
        break;
    case About:
        KVX->D->SplashShow(true);
        break;
    case Screenshot:
        KVX->FotoID->ViewSS(aForm);
        break;
    case Help:
        KVX->executeHelp(nr_help);
        break;
    case Menu:
        // Calling an empty std::function would throw, so a menu button without a handler does
        // nothing.
        if (menu_event) menu_event();
        break;
    default:
        break;
    }
}

bool TKVX_TitleBar::AfterActive()
{
    if (first) return false;
    // Set before the work, since activateWindow and processEvents below can bring another
    // activation, which then returns at once.
    first = true;
    aForm->setUpdatesEnabled(false);
    if (!ini_key.isEmpty()) TsForm::LoadPosition(aForm, ini_key);
    aForm->setUpdatesEnabled(true);
    aForm->raise();
    aForm->activateWindow();
    // Lets the window appear at its restored place before the caller goes on with its
    // first-activation work. Other handlers may run here too.
    QCoreApplication::processEvents();
    return true;
}

void TKVX_TitleBar::BeforeClose()
{
    if (ini_key.isEmpty()) return;
    TsForm::SavePosition(aForm, ini_key);
    saveLowerPanel(Panel_Down, ini_key);
}

void TKVX_TitleBar::Caption(const QString& s)
{
    wtitle = s;
    aForm->setWindowTitle(s);
    // Before Make there is no label yet; the text then waits in wtitle, from which Make creates
    // it.
    if (f_label) {
        f_label->setText(s);
        f_label->adjustSize();
    }
}

QString TKVX_TitleBar::getCaption() const
{
    return f_label ? f_label->text() : wtitle;
}

void TKVX_TitleBar::SetStyl(quint8 nr)
{
    if (nr >= std::size(kStyles)) return;
    paintPanel(panel_baza, kStyles[nr].title);
    second_bar_color = kStyles[nr].second;
}

void TKVX_TitleBar::SetSecondBar(Panel* p) const
{
    paintPanel(p, second_bar_color);
}

void TKVX_TitleBar::SetSetButtion(TXiButton* b) const
{
    KVX->VCL->XiButtonImgList(b, 22);
    b->setColorScheme(csNeoSky);
}

void TKVX_TitleBar::showSqlSign(const QString& text)
{
    // The first text stays until SQLHideMSG: "Get SQL Data" after "SQL Connect" does not replace
    // it. isHidden tells whether the sign itself was hidden, whatever the state of the window. The
    // labels come from Make, which must have run.
    if (f_image_sql->isHidden()) {
        f_image_sql->show();
        f_label_sql->setText(text);
        f_label_sql->adjustSize();
        f_label_sql->show();
        placeVersion();
    }
    // Paints the sign before the caller starts work that blocks the event loop. Callers must
    // expect other handlers to run in between.
    QCoreApplication::processEvents();
}

void TKVX_TitleBar::SqlConnectMSG()
{
    showSqlSign(u"SQL Connect"_s);
}

void TKVX_TitleBar::SQLGetDataMSG()
{
    showSqlSign(u"Get SQL Data"_s);
}

void TKVX_TitleBar::SQLHideMSG()
{
    if (!f_image_sql->isHidden()) {
        f_image_sql->hide();
        f_label_sql->hide();
        // The sign's room is free again, so the version may move back to the right.
        placeVersion();
    }
    QCoreApplication::processEvents();
}

void TKVX_TitleBar::SysinfoRefresh()
{
    f_label_ver->setText(u"[ "_s + KVX->CFG->V.ProgramId + u" ]"_s);
    f_label_ver->adjustSize();
    placeVersion();
}

void TKVX_TitleBar::MenuFormPosition(QWidget* f) const
{
    // Without a menu button there is no anchor, and f stays where it is.
    if (!f_button_menu) return;
    const QPoint corner = f_button_menu->mapToGlobal(QPoint(0, f_button_menu->height()));
    f->move(corner.x(), corner.y() - 2);
}

// TKVX_SSimpleForm

TKVX_SSimpleForm::TKVX_SSimpleForm(QWidget* aForm, const QString& inikey)
    : sForm(aForm), ini_key(inikey), Panel_Down(lowerPanelOf(aForm)),
      AdvSplitter_PanelDown(lowerSplitterOf(aForm))
{
    TsForm::ADV_PG_Memo(aForm);
}

void TKVX_SSimpleForm::AfterActive()
{
    // No flag guards this as in TKVX_TitleBar: each call puts the window back at its stored place,
    // undoing what the user moved since.
    TsForm::LoadPosition(sForm, ini_key);
    restoreLowerPanel(Panel_Down, ini_key);
}

void TKVX_SSimpleForm::BeforeClose()
{
    TsForm::SavePosition(sForm, ini_key);
    saveLowerPanel(Panel_Down, ini_key);
}
