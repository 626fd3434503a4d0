/*
 * Builds the start page and keeps its tiles in step with the user's rights and the database.
 * FormBuild creates the tiles, the buttons laid over them and the layout; the login command then
 * sets the rights and loads the first figures. Each load goes through GetData, which fills F and
 * repaints, and the painters bound to the tiles draw from the form's state. The window launchers
 * in orvo_wf must exist before FormBuild, because the buttons bind to them. Tiles stay disabled
 * until the first login command.
 */
#include "uORVOS_D_Menu.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TMetroBtn.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/XiButton.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace ModuleWindow;

namespace {

constexpr TColor kPanelColour = 0xE6FBFF;
constexpr TColor kStripColour = 0xFE9401;
constexpr int kStripWidth = 17;
constexpr int kTallFrom = 951; // visible heights above 950 get the tall layout
// The rightmost tiles end at 887 + 363 = 1250, and 8 more pixels match the margin on the left.
constexpr int kLayoutWidth = 1258;
const QString kSection = u"mgg"_s;
const QString kOverdueKey = u"pm1"_s;

// Where the lower tiles stand in one layout.
struct MenuLayout {
    int requestsTop; // failure and operation request tiles
    int historyHeight;
    int scheduleHeight;
    int inspectionTop;
};
// The values depend on each other, as Historia and Harmonogram start at y 9. Here Historia ends at
// 9 + 505 = 514, six pixels above the requests at 520; in the tall layout it ends at 844, above
// 850. The normal values repeat those of the tile table.
constexpr MenuLayout kNormal{520, 505, 432, 451};
constexpr MenuLayout kTall{850, 835, 765, 780};
// Must equal the height of the ZA and ZAE rows in the tile table, since the bottom of the page is
// worked out from it.
constexpr int kRequestHeight = 63;
constexpr int kRequestButtonOffset = 8; // the ZGŁOŚ buttons inside their tiles

// The tiles' ground: the panel's colour with the strip down its left edge.
class MenuSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(kPanelColour));
        p.fillRect(QRect(0, 0, kStripWidth, height()), ToQColor(kStripColour));
    }
};

TXiButton* overlayButton(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    auto* b = new TXiButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    // The house font may need more room than the design gave the caption.
    at.setWidth(qMax(at.width(), b->sizeHint().width()));
    // Only the width grows and the left edge stays, so a long caption extends the button to the
    // right.
    b->setGeometry(at);
    return b;
}

// The report buttons: a coloured face with white text.
void faceColour(TXiButton* b, const char* face)
{
    b->setStyleSheet(
        u"QPushButton { background-color: %1; color: white; font-weight: bold; border: 1px solid white; }"
        u" QPushButton:disabled { color: #d0d0d0; }"_s.arg(QLatin1String(face)));
}

// Needs orvo_wf to be set; there is no check here.
const TWindowRegistry& windows()
{
    return orvo_wf->W.windows;
}

} // namespace

TORVOS_D_Menu::TORVOS_D_Menu(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TORVOS_D_Menu"_s);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(u"ScrollBox"_s);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // Lets the surface fill a larger viewport, while its minimum size brings up scroll bars on a
    // smaller one.
    ScrollBox->setWidgetResizable(true);
    Surface = new MenuSurface;
    Surface->setObjectName(u"Surface"_s);
    ScrollBox->setWidget(Surface);
    // The height that decides the layout is the viewport's, and its resize events go to the
    // viewport, not to this form.
    ScrollBox->viewport()->installEventFilter(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(ScrollBox);

    Label_error = new QLabel(Surface);
    Label_error->setObjectName(u"Label_error"_s);
    Label_error->setStyleSheet(u"QLabel { background-color: #c00000; color: white; padding: 2px 6px; }"_s);
    Label_error->hide();
}

// Defined here because the header only declares fb::Query and fb::Transaction, and unique_ptr
// needs the full types to delete them. Members go in reverse order, so the query is destroyed
// before its transaction.
TORVOS_D_Menu::~TORVOS_D_Menu() = default;

void TORVOS_D_Menu::FormBuild()
{
    // A repeated FormBuild keeps the existing widgets and only renews their state.
    if (!m_tiles[0]) {
        makeTiles();
        makeButtons();
    }
    // Setting the check box emits toggled when its value changes, and without this flag that would
    // start a database load during the build.
    no_process = true;
    CheckBox_pt->setChecked(KVX->CFG->A.AppLIniFile->readBool(kSection, kOverdueKey, false));
    no_process = false;
    setButtons();
    resizeform(ScrollBox->viewport()->height());
    menu_redraw();
}

void TORVOS_D_Menu::makeTiles()
{
    for (const MenuTileDef& d : MenuTileDefs()) {
        const QPixmap picture = ORVOS_Res ? ORVOS_Res->*d.picture : QPixmap();
        auto* b = new TMetroBtn(Surface, picture, d.colour, d.action, d.caption, d.caption2);
        b->setObjectName(QLatin1String(d.name));
        b->setGeometry(d.x, d.y, d.w, d.h);
        b->spw = d.slide;
        // Stored by enumerator, not by row, so tile() finds the right widget whatever the order of
        // the table.
        m_tiles[size_t(d.tile)] = b;
    }
    // Binds a member painter to a tile. The pointer is captured by value because the stored
    // function outlives this call.
    const auto paint = [this](MenuTile t, void (TORVOS_D_Menu::*painter)(QPainter&) const) {
        tile(t)->goDraw = [this, painter](QPainter& cv) { (this->*painter)(cv); };
    };
    paint(MenuTile::ZA, &TORVOS_D_Menu::btn_ZA_draw);
    paint(MenuTile::ZAE, &TORVOS_D_Menu::btn_ZAE_draw);
    paint(MenuTile::mail, &TORVOS_D_Menu::btn_mail_draw);
    paint(MenuTile::inspekcja, &TORVOS_D_Menu::btn_ic_draw);
    paint(MenuTile::parts, &TORVOS_D_Menu::btn_parts_draw);
    paint(MenuTile::zakupy, &TORVOS_D_Menu::btn_parts_p_draw);
    paint(MenuTile::Projekty, &TORVOS_D_Menu::btn_project_draw);
    paint(MenuTile::Raporty, &TORVOS_D_Menu::btn_raporty_draw);
    paint(MenuTile::Historia, &TORVOS_D_Menu::btn_historia_draw);
    paint(MenuTile::Harmonogram, &TORVOS_D_Menu::btn_harmonogram_draw);
}

void TORVOS_D_Menu::makeButtons()
{
    // The click handlers capture this reference, so the launcher object has to live as long as the
    // buttons.
    TORVOS_Window& W = orvo_wf->W;
    // The buttons are children of the surface, not of the tiles they cover, so their clicks never
    // reach a tile. Their positions are therefore surface coordinates, and resizeform has to move
    // them separately.
    XiButton_count = overlayButton(Surface, "XiButton_count", slangf(u"Liczniki^L409"_s), {352, 16, 113, 25});
    connect(XiButton_count, &QPushButton::clicked, this, &TORVOS_D_Menu::countersMenu);
    XiButton_repozytorium = overlayButton(Surface, "XiButton_repozytorium", slangf(u"do repozytorium^L395"_s),
                                          {253, 344, 104, 25});
    // Both windows change the repository: its count follows at once.
    connect(XiButton_repozytorium, &QPushButton::clicked, this, [this, &W] {
        W.Parts.GetRCtoRepo();
        GetData();
    });
    // Placed after the real width of its neighbour, which a long caption may have stretched.
    // QRect::right() is the last pixel inside, so adding 7 leaves a gap of 6: at the design width
    // 253 + 104 - 1 = 356, and this button starts at 363.
    XiButton2 = overlayButton(Surface, "XiButton2", u"0"_s,
                              {XiButton_repozytorium->geometry().right() + 7, 344, 48, 25});
    connect(XiButton2, &QPushButton::clicked, this, [this, &W] {
        W.Parts.Repo_View();
        GetData();
    });
    XiButton_addEV = overlayButton(Surface, "XiButton_addEV", slangf(u"DODAJ^L396"_s), {808, 16, 73, 25});
    connect(XiButton_addEV, &QPushButton::clicked, this, [this, &W] { afterAdd(W.EV.MultiAdd()); });
    XiButton1 = overlayButton(Surface, "XiButton1", u"Log OP"_s, {848, 70, 65, 25});
    connect(XiButton1, &QPushButton::clicked, this, [&W] { W.EV.logOP(); });
    // Phrase 396 reads "DODAJ": the report buttons keep their own word.
    XiButton_ZA = overlayButton(Surface, "XiButton_ZA", u"ZGŁOŚ"_s, {781, 528, 91, 44});
    faceColour(XiButton_ZA, "#e00000");
    connect(XiButton_ZA, &QPushButton::clicked, this, [this, &W] { afterAdd(W.EV.ZgloszenieAwarii()); });
    XiButton_zae = overlayButton(Surface, "XiButton_zae", u"ZGŁOŚ"_s, {1149, 528, 91, 44});
    faceColour(XiButton_zae, "#1060d0");
    connect(XiButton_zae, &QPushButton::clicked, this,
            [this, &W] { afterAdd(W.EV.ZgloszenieEksploatacji()); });
    XiButton_ppp =
        overlayButton(Surface, "XiButton_ppp", slangf(u"Plan postojów^L609"_s), {1098, 16, 152, 25});
    connect(XiButton_ppp, &QPushButton::clicked, this, [&W] { W.EV.PlanPostojow(); });
    // The captions keep clear of the buttons laid over their lines.
    const std::pair<MenuTile, const TXiButton*> overCaptions[] = {
        {MenuTile::asset, XiButton_count}, {MenuTile::Historia, XiButton_addEV},
        {MenuTile::ZA, XiButton_ZA},       {MenuTile::Harmonogram, XiButton_ppp},
        {MenuTile::ZAE, XiButton_zae},
    };
    // Turns the button's surface position into one counted from the tile's left edge:
    // XiButton_count at 352 over the asset tile at 88 gives 264. Later vertical moves do not
    // change it.
    for (const auto& [t, b] : overCaptions)
        tile(t)->captionEnd = b->x() - tile(t)->x();

    CheckBox_pt = new QCheckBox(Surface);
    CheckBox_pt->setObjectName(u"CheckBox_pt"_s);
    CheckBox_pt->move(1122, 101);
    // The size must be settled first, because the label is placed by the box's right edge and
    // centred on its height.
    CheckBox_pt->adjustSize();
    Label_pt = new QLabel(slangf(u"Przeterminowane^L657"_s), Surface);
    Label_pt->setObjectName(u"Label_pt"_s);
    Label_pt->setStyleSheet(u"QLabel { color: white; }"_s);
    Label_pt->adjustSize();
    Label_pt->move(CheckBox_pt->geometry().right() + 4,
                   CheckBox_pt->y() + (CheckBox_pt->height() - Label_pt->height()) / 2);
    connect(CheckBox_pt, &QCheckBox::toggled, this, [this] {
        if (no_process) return;
        GetData();
    });
    // The label was created before the tiles and would otherwise lie beneath them.
    Label_error->raise();
}

void TORVOS_D_Menu::afterAdd(int id)
{
    // Only a positive id counts as something added; zero or a negative value causes no refresh.
    if (id > 0 && orvo_wf) orvo_wf->allRefresh();
}

void TORVOS_D_Menu::countersMenu()
{
    TTagPUPTable menu;
    // The case numbers below are the positions in which the entries are added. An entry whose
    // window is not registered is still added, so the numbers do not shift.
    KVX->D->TagPUAdd(menu, slangf(u"Liczniki^L409"_s), 47, windows().Registered(TASSET_Counters));
    KVX->D->TagPUAdd(menu, slangf(u"Historia zmian^L313 "_s), 29, windows().Registered(TASSET_Counters_Hist));
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case 0:
        orvo_wf->W.Asset.set_counters();
        break;
    case 1:
        orvo_wf->W.Asset.set_counters_history();
        break;
    default:
        break;
    }
}

void TORVOS_D_Menu::setRights()
{
    const TORVO_SUR& U = orvo_set->U;
    for (const MenuTileDef& d : MenuTileDefs())
        tile(d.tile)->setTileEnabled(m_loggedInOnce && TileRightsAllow(d.tile, U) &&
                                     orvo_wf->W.ActionAvailable(d.action));
}

// Reads the enabled state of the parts tile, so after a login it has to run after setRights.
void TORVOS_D_Menu::setButtons()
{
    const TORVO_SUR& U = orvo_set->U;
    const TWindowRegistry& w = windows();
    // The button opens a menu of two entries, so one usable window is enough.
    XiButton_count->setEnabled(w.Registered(TASSET_Counters) || w.Registered(TASSET_Counters_Hist));
    XiButton_repozytorium->setEnabled(tile(MenuTile::parts)->isTileEnabled() && w.Registered(TPARTS_RC_Get));
    XiButton2->setEnabled(w.Registered(TPARTS_Repozytorium));
    XiButton_addEV->setEnabled(m_loggedInOnce && U.add_ev && orvo_wf->W.EV.AddAvailable());
    XiButton1->setEnabled(m_loggedInOnce && U.zalogowany && w.Registered(TEV_LogOP));
    XiButton_ZA->setEnabled(m_loggedInOnce && U.add_za_zae && w.Registered(TEV_ZA));
    XiButton_zae->setEnabled(m_loggedInOnce && U.add_za_zae && w.Registered(TEV_ZAE));
    XiButton_ppp->setEnabled(w.Registered(TEV_PP_Form));
}

int TORVOS_D_Menu::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"start"_s) {
        fb::Database* db = KVX->DB->BaseDataBase.get();
        // Without a database the query stays unset, and GetData tries this command again at its
        // next call.
        if (!db) return 0;
        m_tr = std::make_unique<fb::Transaction>(db);
        m_q = std::make_unique<fb::Query>(db, m_tr.get());
    } else if (cmd == u"login"_s) {
        m_loggedInOnce = true;
        // Rights come before the buttons that depend on them, and the load comes before the mail
        // note, which reads the count just loaded.
        setRights();
        setButtons();
        menu_redraw();
        GetData();
        if (F.c_mail != 0)
            KVX->D->MSG_Note(u"masz "_s + QString::number(F.c_mail) + u" nieprzeczytanych wiadomości "_s, 10);
    } else if (cmd == u"refresh"_s || cmd == u"time_refresh"_s) {
        GetData();
    }
    return 0;
}

void TORVOS_D_Menu::GetData()
{
    if (!m_q) FormCommand(u"start"_s, 0, 0);
    if (!m_q) return;
    TMenuLoad load;
    // Read once, so that the month window and the due dates of one load refer to the same moment.
    load.now = clock();
    load.overdue = CheckBox_pt && CheckBox_pt->isChecked();
    load.userId = KVX->USR->CU.zalogowany ? KVX->USR->CU.id : 0;
    // On failure F still holds the previous figures, so the lines below show those again beside
    // the error text.
    const std::optional<QString> failure = LoadMenuFigures(*m_q, load, F);
    showLoadError(failure.value_or(QString()));
    if (XiButton2) XiButton2->setText(QString::number(F.c_parts_rep));
    menu_redraw();
}

void TORVOS_D_Menu::showLoadError(const QString& why)
{
    // No layout manages this label, so it has to be resized to each new text by hand.
    Label_error->setText(why);
    Label_error->adjustSize();
    Label_error->setVisible(!why.isEmpty());
}

void TORVOS_D_Menu::menu_redraw()
{
    // update() only schedules painting, so several calls in a row can end in one repaint. The null
    // check allows a call before the tiles exist.
    for (TMetroBtn* b : m_tiles)
        if (b) b->update();
}

void TORVOS_D_Menu::resizeform(int height)
{
    if (!m_tiles[0]) return;
    const bool tall = height >= kTallFrom;
    const MenuLayout& l = tall ? kTall : kNormal;
    // A minimum height of zero marks a surface not yet laid out. Without this test a first call
    // with a low height would match the initial form_big_height of false and return before setting
    // any size.
    const bool first = Surface->minimumHeight() == 0;
    if (!first && tall == form_big_height) return;
    form_big_height = tall;
    tile(MenuTile::ZA)->move(tile(MenuTile::ZA)->x(), l.requestsTop);
    tile(MenuTile::ZAE)->move(tile(MenuTile::ZAE)->x(), l.requestsTop);
    XiButton_ZA->move(XiButton_ZA->x(), l.requestsTop + kRequestButtonOffset);
    XiButton_zae->move(XiButton_zae->x(), l.requestsTop + kRequestButtonOffset);
    tile(MenuTile::Historia)->resize(tile(MenuTile::Historia)->width(), l.historyHeight);
    tile(MenuTile::Harmonogram)->resize(tile(MenuTile::Harmonogram)->width(), l.scheduleHeight);
    tile(MenuTile::inspekcja)->move(tile(MenuTile::inspekcja)->x(), l.inspectionTop);
    const int bottom = l.requestsTop + kRequestHeight;
    Label_error->move(88, bottom + 6);
    // The 36 pixels under the requests hold the error line. The normal page is 520 + 63 + 36 = 619
    // high and the tall one 949, which fits the 951 pixels that select it without vertical
    // scrolling.
    Surface->setMinimumSize(kLayoutWidth, bottom + 36);
    tile(MenuTile::Historia)->update();
    tile(MenuTile::Harmonogram)->update();
    tile(MenuTile::inspekcja)->update();
}

bool TORVOS_D_Menu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize)
        resizeform(ScrollBox->viewport()->height());
    // The event is passed on, not consumed, so the scroll area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void TORVOS_D_Menu::keepOverdueChoice() const
{
    // Uses the key that FormBuild reads, so the choice returns the next time the form is built.
    if (CheckBox_pt) KVX->CFG->A.AppLIniFile->writeBool(kSection, kOverdueKey, CheckBox_pt->isChecked());
}

void TORVOS_D_Menu::closeEvent(QCloseEvent* event)
{
    // The choice is written at closing, not at each toggle.
    keepOverdueChoice();
    QWidget::closeEvent(event);
}
