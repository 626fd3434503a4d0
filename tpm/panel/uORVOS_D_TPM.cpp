/*
 * Builds the TPM panel, with the machine list and its filters on the left and the current
 * machine's state, card grids, actions, comment counters and hazards on the right. The constructor
 * makes only the widgets; FormBuild() has to follow, since it creates the list, the grid tool and
 * the month selector that the handlers dereference. A cursor move runs scrolled(), which fills
 * mview->MDB and then refreshes what depends on it, while timer() adds the counters and the hazard
 * picture. Actions hand MDB to a window and reload when it reports a change.
 */
#include "panel/uORVOS_D_TPM.h"

#include "FbDataSet.h"
#include "WallClock.h"
#include "core/uKVX_USR.h"
#include "dialogs/uKVX_D.h"
#include "entry/uTPM_WF.h"
#include "entry/uTPM_WF_windows.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "panel/uTPM_PM_File.h"
#include "settings/uORVOS_Setup.h"
#include "tool/uTPM_tool.h"
#include "tools/LoginOnDemand.h"
#include "uORVOS_WF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kNarrowLeft = 308;
constexpr int kWideLeft = 1000;
constexpr int kNoCardPhrase = 1591;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(slangf(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* counter(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(36);
    l->setFrameShape(QFrame::Panel);
    return l;
}

// Zero is shown as an empty field, so only counters with something to report stand out.
QString countText(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// The date comes from a stored function asked at each use, not from a value kept at creation, so a
// panel left open past midnight works with the new day.
TORVOS_D_TPM::TORVOS_D_TPM(QWidget* parent) : QWidget(parent), today([] { return WallClockNow().date(); })
{
    setObjectName(u"TORVOS_D_TPM"_s);
    build();
}

TORVOS_D_TPM::~TORVOS_D_TPM()
{
    // Makes SetGrids(), GetAll() and GetCount() return at once if a signal still arrives while the
    // members and child widgets are being taken down.
    not_ready = true;
}

// Runs before mview, sgbox1 and the selector exist. The handlers therefore capture this and look
// those members up at the click, instead of capturing the objects themselves.
void TORVOS_D_TPM::build()
{
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);

    Panel_left = new QWidget(this);
    Panel_left->setObjectName(u"Panel_left"_s);
    Panel_left->setFixedWidth(kNarrowLeft);
    auto* left = new QVBoxLayout(Panel_left);
    left->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel(u"szukaj w  nazwa/symbol"_s, Panel_left);
    left->addWidget(searchLabel);
    auto* searchRow = new QHBoxLayout;
    Edit1 = new QLineEdit(Panel_left);
    Edit1->setObjectName(u"Edit1"_s);
    searchRow->addWidget(Edit1, 1);
    auto* clear = button(Panel_left, "XiButton_clear", u"X"_s);
    clear->setToolTip(u"Skasuj wszystkie markery"_s);
    // Emptying the field is enough: its textChanged signal, connected by the machine list, starts
    // the reload.
    connect(clear, &QPushButton::clicked, Edit1, &QLineEdit::clear);
    searchRow->addWidget(clear);
    left->addLayout(searchRow);
    const auto filter = [&](const char* name, const QString& caption) {
        auto* f = new TMultiFiltr(Panel_left);
        f->setObjectName(QLatin1String(name));
        f->write_ffcaption(caption);
        left->addWidget(f);
        return f;
    };
    MultiFiltr_w = filter("MultiFiltr_w", u"Wydział"_s);
    MultiFiltr_index = filter("MultiFiltr_index", u"Indeks"_s);
    MultiFiltr_l = filter("MultiFiltr_l", u"Linia"_s);
    auto* listRow = new QHBoxLayout;
    auto* reload = button(Panel_left, "XiButton_reload", u"Odśwież"_s);
    // The current id is passed so that the same machine stays selected after the reload. The check
    // covers a click made before FormBuild() has created the list.
    connect(reload, &QPushButton::clicked, this, [this] {
        if (mview) mview->Get_Data(true, mview->id());
    });
    listRow->addWidget(reload);
    listRow->addStretch();
    XiButton_slide = button(Panel_left, "XiButton_slide", u">>"_s);
    connect(XiButton_slide, &QPushButton::clicked, this, &TORVOS_D_TPM::slide);
    listRow->addWidget(XiButton_slide);
    left->addLayout(listRow);
    Panel_m = new QWidget(Panel_left);
    Panel_m->setObjectName(u"Panel_m"_s);
    left->addWidget(Panel_m, 1);
    main->addWidget(Panel_left);

    ScrollRight = new QScrollArea(this);
    ScrollRight->setObjectName(u"ScrollRight"_s);
    // Lets Panel2 grow with the window; scroll bars appear only when the space falls below its
    // minimum size.
    ScrollRight->setWidgetResizable(true);
    ScrollRight->setFrameShape(QFrame::NoFrame);
    // Created without a parent, because setWidget() at the end of build() hands it to the scroll
    // area.
    Panel2 = new QWidget;
    Panel2->setObjectName(u"Panel2"_s);
    // Needed for the window colour that disableElements() puts into the palette to be painted at
    // all.
    Panel2->setAutoFillBackground(true);
    auto* right = new QVBoxLayout(Panel2);

    auto* head = new QHBoxLayout;
    HTMLabel3 = new HtmlLabel(Panel2);
    HTMLabel3->setObjectName(u"HTMLabel3"_s);
    head->addWidget(HTMLabel3, 1);
    auto* stan = new QGroupBox(u"STAN"_s, Panel2);
    stan->setObjectName(u"Panel_stan"_s);
    auto* stanRow = new QHBoxLayout(stan);
    MultiEdit_status = new QLineEdit(stan);
    MultiEdit_status->setObjectName(u"MultiEdit_status"_s);
    MultiEdit_status->setReadOnly(true);
    MultiEdit_status->setMinimumWidth(160);
    stanRow->addWidget(MultiEdit_status);
    XiButton_status = button(stan, "XiButton_status", u"..."_s);
    stanRow->addWidget(XiButton_status);
    Label_stan_time = new QLabel(stan);
    Label_stan_time->setObjectName(u"Label_stan_time"_s);
    Label_stan_time->setTextFormat(Qt::PlainText);
    stanRow->addWidget(Label_stan_time);
    head->addWidget(stan);
    right->addLayout(head);

    auto* monthRow = new QHBoxLayout;
    combo_rok = new QComboBox(Panel2);
    combo_rok->setObjectName(u"combo_rok"_s);
    combo_mc = new QComboBox(Panel2);
    combo_mc->setObjectName(u"combo_mc"_s);
    monthRow->addWidget(combo_rok);
    monthRow->addWidget(combo_mc);
    auto* Label_opt = new QLabel(slangf(u"Przegldy TPM^L1576"_s), Panel2);
    Label_opt->setObjectName(u"Label_opt"_s);
    monthRow->addWidget(Label_opt);
    monthRow->addStretch();
    Label_pm_id = new QLabel(Panel2);
    Label_pm_id->setObjectName(u"Label_pm_id"_s);
    Label_pm_id->setTextFormat(Qt::PlainText);
    monthRow->addWidget(Label_pm_id);
    right->addLayout(monthRow);

    auto* grids = new QHBoxLayout;
    tpm_grid = new StringGrid(Panel2);
    tpm_grid->setObjectName(u"tpm_grid"_s);
    tpm_grid2 = new StringGrid(Panel2);
    tpm_grid2->setObjectName(u"tpm_grid2"_s);
    grids->addWidget(tpm_grid);
    grids->addSpacing(10);
    grids->addWidget(tpm_grid2);
    grids->addStretch();
    right->addLayout(grids);
    auto* legendRow = new QHBoxLayout;
    HTMLabel2 = new HtmlLabel(Panel2);
    HTMLabel2->setObjectName(u"HTMLabel2"_s);
    legendRow->addWidget(HTMLabel2);
    legendRow->addStretch();
    right->addLayout(legendRow);

    auto* lower = new QHBoxLayout;
    auto* actions = new QVBoxLayout;
    auto* zglos = new QGroupBox(u"  Zgloś"_s, Panel2);
    zglos->setObjectName(u"Panel4"_s);
    auto* zglosRow = new QHBoxLayout(zglos);
    XiButton_awaria = button(zglos, "XiButton_awaria", u"AWARIĘ"_s);
    XiButton_eksploatacja = button(zglos, "XiButton_eksploatacja", u"EKSPLOATACJĘ"_s);
    zglosRow->addWidget(XiButton_awaria);
    zglosRow->addWidget(XiButton_eksploatacja);
    actions->addWidget(zglos);
    auto* machineRow = new QHBoxLayout;
    XiButton_info = button(Panel2, "XiButton_info", u"Info"_s);
    XiButton_ppr = button(Panel2, "XiButton_ppr", u"Diagnostyka^L1542"_s);
    XiButton_ppr_print = button(Panel2, "XiButton_ppr_print", u"Druk"_s);
    XiButton_rmpm = button(Panel2, "XiButton_rmpm", u"RM / PM"_s);
    for (QPushButton* b : {XiButton_info, XiButton_ppr, XiButton_ppr_print, XiButton_rmpm})
        machineRow->addWidget(b);
    actions->addLayout(machineRow);
    auto* kaizen = new QGroupBox(u"KAIZEN"_s, Panel2);
    kaizen->setObjectName(u"Panel_kbtn"_s);
    auto* kaizenGrid = new QGridLayout(kaizen);
    XiButton_lista = button(kaizen, "XiButton_lista", u"Lista kart ^L1563"_s);
    XiButton_rok = button(kaizen, "XiButton_rok", u"ROK"_s);
    XiButton_grupa = button(kaizen, "XiButton_grupa", u"Grupa"_s);
    XiButton_pliki = button(kaizen, "XiButton_pliki", u"Instrukcje / pliki^L1575"_s);
    XiButton_kaizen_add = button(kaizen, "XiButton_kaizen_add", u"Dodaj^L150"_s);
    XiButton_wnioski = button(kaizen, "XiButton_wnioski", u"Wnioski"_s);
    kaizenGrid->addWidget(XiButton_lista, 0, 0);
    kaizenGrid->addWidget(XiButton_rok, 0, 1);
    kaizenGrid->addWidget(XiButton_grupa, 0, 2);
    kaizenGrid->addWidget(XiButton_pliki, 1, 0);
    kaizenGrid->addWidget(XiButton_kaizen_add, 1, 1);
    kaizenGrid->addWidget(XiButton_wnioski, 1, 2);
    actions->addWidget(kaizen);
    auto* cmt = new QGroupBox(u"Komentarze"_s, Panel2);
    cmt->setObjectName(u"Panel3"_s);
    auto* cmtGrid = new QGridLayout(cmt);
    XiButton_cmt_add = button(cmt, "XiButton_cmt_add", u"Dodaj^L150"_s);
    XiButton_cmt_mc = button(cmt, "XiButton_cmt_mc", u"Miesiąc"_s);
    XiButton_cmt_gr = button(cmt, "XiButton_cmt_gr", u"Grupa"_s);
    XiButton_cmt_rl = button(cmt, "XiButton_cmt_rl", u"Red Label"_s);
    Panel_mc1 = counter(cmt, "Panel_mc1");
    Panel_mc2 = counter(cmt, "Panel_mc2");
    Panel_mc3 = counter(cmt, "Panel_mc3");
    Panel_gc1 = counter(cmt, "Panel_gc1");
    Panel_gc2 = counter(cmt, "Panel_gc2");
    Panel_gc3 = counter(cmt, "Panel_gc3");
    cmtGrid->addWidget(XiButton_cmt_add, 0, 0);
    cmtGrid->addWidget(XiButton_cmt_mc, 0, 1);
    cmtGrid->addWidget(Panel_mc1, 0, 2);
    cmtGrid->addWidget(Panel_mc2, 0, 3);
    cmtGrid->addWidget(Panel_mc3, 0, 4);
    cmtGrid->addWidget(XiButton_cmt_rl, 1, 0);
    cmtGrid->addWidget(XiButton_cmt_gr, 1, 1);
    cmtGrid->addWidget(Panel_gc1, 1, 2);
    cmtGrid->addWidget(Panel_gc2, 1, 3);
    cmtGrid->addWidget(Panel_gc3, 1, 4);
    actions->addWidget(cmt);
    lower->addLayout(actions);
    Panel_f1 = new QWidget(Panel2);
    Panel_f1->setObjectName(u"Panel_f1"_s);
    Panel_f2 = new QWidget(Panel2);
    Panel_f2->setObjectName(u"Panel_f2"_s);
    // The panels stay empty here; FormBuild() has the photo views made in them.
    for (QWidget* p : {Panel_f1, Panel_f2}) {
        p->setFixedSize(190, 190);
        lower->addWidget(p, 0, Qt::AlignTop);
    }
    lower->addStretch();
    right->addLayout(lower);

    auto* bhp = new QWidget(Panel2);
    bhp->setObjectName(u"Panel_bhp"_s);
    auto* bhpRow = new QHBoxLayout(bhp);
    bhpRow->setContentsMargins(0, 0, 0, 0);
    Image_bhp = new QLabel(bhp);
    Image_bhp->setObjectName(u"Image_bhp"_s);
    // The same size as the picture from draw_safety_icon(), 673 by 84, so the icons are not cut
    // off and the layout does not move from machine to machine.
    Image_bhp->setFixedSize(TTPM_MaszynyDB::hazardImageSize());
    bhpRow->addWidget(Image_bhp);
    auto* bhpText = new QVBoxLayout;
    HTMLabel_wm = new QLabel(bhp);
    HTMLabel_wm->setObjectName(u"HTMLabel_wm"_s);
    HTMLabel_wm->setTextFormat(Qt::PlainText);
    bhpText->addWidget(HTMLabel_wm);
    XiButton_bhp = button(bhp, "XiButton_bhp", u"Opis bezpieczeństwa"_s);
    bhpText->addWidget(XiButton_bhp);
    bhpText->addStretch();
    bhpRow->addLayout(bhpText);
    bhpRow->addStretch();
    right->addWidget(bhp);
    right->addStretch();

    ScrollRight->setWidget(Panel2);
    main->addWidget(ScrollRight, 1);

    // All buttons wired through this helper share the one guard in once(): while the action of one
    // is running, a click on another is ignored too. Clear, reload and slide are connected
    // directly and stay outside it.
    const auto on = [this](QPushButton* b, std::function<void()> action) {
        connect(b, &QPushButton::clicked, this, [this, action] { once(action); });
    };
    // Makes the action for a button number. MDB is read at the click, so the action gets the
    // machine that is current then.
    const auto code = [this](int tag) {
        return [this, tag] { reloadAfter(tpmwf->buttonActioon(tag, mview->MDB)); };
    };
    // The helper is captured by value, since the handlers live on after build() has returned and
    // its locals are gone.
    const auto kaizenRight = [this, code](int tag) {
        return [this, code, tag] { withRight(&TORVO_SUR::tpm_kaizen, code(tag)); };
    };
    on(XiButton_info, kaizenRight(1));
    on(XiButton_ppr_print, kaizenRight(2));
    on(XiButton_ppr, kaizenRight(3));
    on(XiButton_rmpm, kaizenRight(4));
    on(XiButton_kaizen_add, kaizenRight(8));
    // The month has to be copied first: header_and_datac() does not set rok and mc, so MDB would
    // carry the month of an earlier action.
    on(XiButton_lista, [this] {
        mview->MDB.rok = sgbox1->year;
        mview->MDB.mc = sgbox1->mc;
        reloadAfter(tpmwf->buttonActioon(5, mview->MDB));
    });
    for (auto [b, m] : {std::pair{XiButton_rok, 0}, std::pair{XiButton_grupa, 1}})
        on(b, [this, m] {
            mview->MDB.rok = sgbox1->year;
            mview->MDB.mc = sgbox1->mc;
            reloadAfter(tpmwf->PM_Rok(quint8(m), mview->MDB));
        });
    on(XiButton_pliki, [this] { files(); });
    on(XiButton_wnioski, [this] { tpmwf->kazien_list(mview->MDB.id); });
    on(XiButton_awaria, [this] { request(true); });
    on(XiButton_eksploatacja, [this] { request(false); });
    on(XiButton_cmt_add, [this] { addComment(); });
    on(XiButton_cmt_mc, [this] { commentView(1); });
    on(XiButton_cmt_gr, [this] { commentView(2); });
    on(XiButton_cmt_rl, [this] { commentView(3); });
    on(XiButton_bhp,
       [this] { KVX->D->BigStringView(u"Opis bezpieczeństwa"_s, mview->MDB.safetystr, false); });
    // changeStatus() reloads the machine list itself. It also writes a comment, which is why the
    // counters are refreshed here along with the grids.
    on(XiButton_status, [this] {
        if (mview->changeStatus()) GetAll(true);
    });
}

// The order matters. The TPM tool has to exist before mview->create(), which asks it for the
// terminal mode, and the callbacks have to be set before the first Get_Data(), whose scroll fills
// the right side.
void TORVOS_D_TPM::FormBuild()
{
    // Until the grid tool and the selector both exist, not_ready keeps the load methods from
    // running, and no_resize keeps resize events from setting up the grids.
    not_ready = true;
    no_resize = true;
    CreateTpmWF();
    CreateTpmTool().initDB();
    mview = std::make_unique<TTPM_MaszynyDB>();
    mview->create(0, Panel_m, MultiFiltr_w, MultiFiltr_index, MultiFiltr_l, Edit1);
    mview->OnDSAfterScroll = [this] { scrolled(); };
    mview->OnDSAfterTimer = [this] { timer(); };
    mview->FotoViewReadOlnyCreate(Panel_f1, Panel_f2);
    sgbox1 = std::make_unique<TTPMtoolSG>();
    sgbox1->SGGEvent = [this](int mode, int cfg, int acol, int arow) {
        once([=, this] { ggcevent(mode, cfg, acol, arow); });
    };
    sgbox1->init(tpm_grid, tpm_grid2);
    HTMLabel2->setMiniHtml(sgbox1->htmllegend());
    RMSelect = new TTPMtoolRM(combo_rok, combo_mc, false);
    RMSelect->onChange = [this] { timechange(); };
    // onChange is set only after the selector has been constructed, so the initial month does not
    // arrive through timechange() and is copied by hand.
    sgbox1->year = RMSelect->year;
    sgbox1->mc = RMSelect->mc;
    setRights();
    not_ready = false;
    // Comes after not_ready is cleared; otherwise SetGrids() and GetAll() would ignore the first
    // machine and its grids would stay empty.
    mview->Get_Data(true, 0);
    // The argument true forces the setup even if big_scr already has the right value.
    change_screen(true);
    no_resize = false;
}

// The refresh commands reload the grids and counters of the current machine but not the machine
// list. Other commands are ignored, and the result is 0 in every case.
int TORVOS_D_TPM::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"refresh" || cmd == u"time_refresh") GetAll(true);
    if (cmd == u"login") setRights();
    return 0;
}

// Runs on each scroll as well as after a login, because the machine record takes part in deciding
// whether an action is available. Before the list exists an empty record stands in for it.
void TORVOS_D_TPM::setRights()
{
    // Buttons whose window or printout has not arrived yet stay disabled;
    // rights are checked at the click, after a login on demand.
    const TTPM_MaszynyDB_Mdata md = mview ? mview->MDB : TTPM_MaszynyDB_Mdata{};
    const TTPM_WF& wf = CreateTpmWF();
    XiButton_info->setEnabled(wf.ActionAvailable(1, md));
    XiButton_ppr->setEnabled(wf.ActionAvailable(3, md));
    XiButton_ppr_print->setEnabled(wf.ActionAvailable(2, md));
    XiButton_kaizen_add->setEnabled(wf.ActionAvailable(8, md));
    XiButton_lista->setEnabled(wf.ActionAvailable(5, md));
    XiButton_rok->setEnabled(wf.CanOpen("TTPM_PM_ROK"));
    XiButton_grupa->setEnabled(wf.CanOpen("TTPM_PM_ROK"));
    XiButton_wnioski->setEnabled(wf.CanOpen("TTPM_Kaizen_list"));
    XiButton_cmt_add->setEnabled(wf.CanOpen("TTPM_CMT_Add"));
    for (QPushButton* b : {XiButton_cmt_mc, XiButton_cmt_gr, XiButton_cmt_rl})
        b->setEnabled(wf.CanOpen("TTPM_CMT_MCV"));
    // Without orvo_wf there is nothing to take a request, so both buttons stay disabled.
    XiButton_awaria->setEnabled(orvo_wf && orvo_wf->W.EV.RequestAvailable(true));
    XiButton_eksploatacja->setEnabled(orvo_wf && orvo_wf->W.EV.RequestAvailable(false));
}

// A window opened by an action runs its own event loop, which can deliver further clicks. Such a
// click is dropped, not queued.
void TORVOS_D_TPM::once(const std::function<void()>& action)
{
    if (m_running) return;
    m_running = true;
    // The destructor clears the flag on every way out. If an action threw and the flag stayed set,
    // no guarded button would react again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_running};
    action();
}

// The right is given as a pointer to a member of TORVO_SUR, so one helper serves all of them. The
// action runs while login is still alive; without the right it is not run.
void TORVOS_D_TPM::withRight(bool TORVO_SUR::*right, const std::function<void()>& action)
{
    LoginOnDemand login;
    if (login.userWith(right)) action();
}

// Only the result 10 calls for a reload; with any other result the grids and counters stay as they
// are.
void TORVOS_D_TPM::reloadAfter(int result)
{
    if (result == 10) GetAll(true);
}

// The right is asked for before the request window opens, and a request that was not saved causes
// no reload.
void TORVOS_D_TPM::request(bool failure)
{
    withRight(&TORVO_SUR::add_za_zae, [this, failure] {
        const bool saved = failure ? tpmwf->zglos_awarie(mview->MDB) : tpmwf->zglos_eksploatacje(mview->MDB);
        if (saved) GetAll(true);
    });
}

void TORVOS_D_TPM::addComment()
{
    withRight(&TORVO_SUR::tpm_karty, [this] {
        if (tpmwf->CmtAdd(0, mview->MDB.id, 0, QString())) GetAll(true);
    });
}

// Both the machine's id and the group's id list are filled in whatever the mode, so the view can
// work on either. The month is the one shown in the grids.
void TORVOS_D_TPM::commentView(int mode)
{
    TTPM_cmt_set cs;
    cs.mode = quint8(mode);
    cs.m_id = mview->MDB.id;
    cs.key = mview->id_list_str;
    cs.mname = mview->MDB.nazwa;
    cs.rok = sgbox1->year;
    cs.mc = sgbox1->mc;
    tpmwf->CmtMCView(cs);
}

void TORVOS_D_TPM::files()
{
    TTPM_PM_File w(mview->MDB, window());
    w.exec();
    // Result is a button number. It is acted on only after exec() has returned, so the next window
    // does not open on top of the file list.
    if (w.Result != 0) tpmwf->buttonActioon(w.Result, mview->MDB);
}

void TORVOS_D_TPM::scrolled()
{
    // Has to come first: it fills MDB, and all the steps below read the machine from there.
    HTMLabel3->setMiniHtml(mview->header_and_datac());
    // Follows the header because, without a machine, it replaces the header text with a hint about
    // the filters.
    disableElements(mview->MDB.id == 0);
    setRights();
    const fb::DataSet& ds = mview->dataset();
    const bool row = mview->MDB.id != 0;
    MultiEdit_status->setText(row ? ds.field(u"stname"_s).asString() : QString());
    Label_stan_time->setText(row ? ds.field(u"tpmst"_s).asString() : QString());
    SetGrids();
    // The counters are left out here and follow in timer(), which spares a count for each machine
    // the user merely passes.
    GetAll(false);
}

// Relies on scrolled() having filled MDB for this machine. The image starts out null, so it gets
// the full size for eight hazards.
void TORVOS_D_TPM::timer()
{
    GetCount();
    QImage bhp;
    mview->draw_safety_icon(bhp);
    Image_bhp->setPixmap(QPixmap::fromImage(bhp));
}

void TORVOS_D_TPM::disableElements(bool d)
{
    // Disabling the parent disables every button in it, whatever setRights() gives the single
    // ones; enabling it again brings their own settings back.
    Panel2->setEnabled(!d);
    QPalette p = Panel2->palette();
    p.setColor(QPalette::Window, d ? QColor(238, 238, 238) : QColor(Qt::white));
    Panel2->setPalette(p);
    if (d) HTMLabel3->setMiniHtml(u"Nie zaznaczono żadnego obiektu.<br> Sprawdź ustawienia filtrów."_s);
}

// GetData() takes no arguments, so month, size, switched-off parts and machine have to be stored
// in sgbox1 beforehand. RMSelect has no check of its own: not_ready is cleared only once it
// exists.
void TORVOS_D_TPM::SetGrids()
{
    if (not_ready || !sgbox1) return;
    sgbox1->year = RMSelect->year;
    sgbox1->mc = RMSelect->mc;
    sgbox1->sgm_size(big_scr, false, mview->MDB.z2off, mview->MDB.z3off);
    sgbox1->m_id = mview->MDB.id;
    sgbox1->GetData();
    Label_pm_id->setText(
        u"%1 / %2 / %3"_s.arg(mview->MDB.id_kkd).arg(mview->MDB.id_kkw).arg(mview->MDB.id_kkm));
}

// Reloads with the machine and month already stored in sgbox1. After a change of either,
// SetGrids() has to run instead, as it is the one that copies them.
void TORVOS_D_TPM::GetAll(bool gc)
{
    if (not_ready || !sgbox1) return;
    sgbox1->GetData();
    if (gc) GetCount();
}

// An accident yesterday gives "1 dni temu", one today 0. With a count of 0 the date is not looked
// at, so it may be invalid then.
QString TORVOS_D_TPM::AccidentLine(int count, const QDate& last, const QDate& today)
{
    if (count == 0) return u"Bez wypadków"_s;
    return u"Wypadków w grupie: "_s + QString::number(count) + u"  ostatni "_s +
           last.toString(u"yyyy-MM-dd"_s) + u"    "_s + QString::number(last.daysTo(today)) + u" dni temu"_s;
}

void TORVOS_D_TPM::GetCount()
{
    if (not_ready || !mview) return;
    TTPMtool& tool = CreateTpmTool();
    // The results are left in tool.cmtc, not returned, so the labels are filled directly after the
    // call. The group is passed as ids parsed back from the comma-separated text of the list.
    tool.get_cmt_count(mview->MDB.id, sgbox1->year, TTPMtool::IdsFromText(mview->id_list_str), sgbox1->mc);
    const TTPM_cmt_counts& c = tool.cmtc;
    Panel_mc1->setText(countText(c.mc));
    Panel_mc2->setText(countText(c.mck));
    Panel_mc3->setText(countText(c.mcck));
    Panel_gc1->setText(countText(c.gc));
    Panel_gc2->setText(countText(c.gck));
    Panel_gc3->setText(countText(c.gcck));
    HTMLabel_wm->setText(AccidentLine(c.gw_count, c.gw_last, today()));
}

// SetGrids() must come first: it copies the newly chosen month into sgbox1, and GetCount() takes
// the month from there.
void TORVOS_D_TPM::timechange()
{
    SetGrids();
    GetCount();
}

void TORVOS_D_TPM::change_screen(bool first)
{
    // Both limits have to be exceeded: 1800 by 900 counts as big, 1800 by 880 does not.
    const bool big = height() > 880 && width() > 1750;
    // Dragging the window edge sends many resize events; the grids are set up and loaded again
    // only when the size class changes.
    if (big == big_scr && !first) return;
    big_scr = big;
    SetGrids();
}

void TORVOS_D_TPM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes during FormBuild() are skipped, as it calls change_screen() itself at the end.
    if (!no_resize) change_screen(false);
}

void TORVOS_D_TPM::slide()
{
    pl_slide = !pl_slide;
    // Only the left width is set. The scroll area is the one with a stretch factor in the main
    // layout and takes whatever remains.
    Panel_left->setFixedWidth(pl_slide ? kWideLeft : kNarrowLeft);
    XiButton_slide->setText(pl_slide ? u"<<"_s : u">>"_s);
    XiButton_slide->setStyleSheet(pl_slide ? u"background: #87cefa;"_s : QString());
}

// Turns a clicked grid cell into the card to acknowledge. The rows of both grids are numbered
// through in zr: 0 to 3 daily, 4 to 7 weekly, from 8 monthly. Row 2, column 14 of the first grid
// gives zr 2, dz 14 and the daily card; row 1 of the second gives 5 and the weekly card, row 5
// gives 9 and the monthly one.
void TORVOS_D_TPM::ggcevent(int mode, int, int acol, int arow)
{
    TTPM_Card_SetPar cdi;
    cdi.zr = quint16(mode == 0 ? arow : arow + 4);
    cdi.dz = quint16(mode == 0 ? acol : 0);
    const TTPM_MaszynyDB_Mdata& md = mview->MDB;
    if (cdi.zr <= 3) {
        cdi.card_id = md.id_kkd;
        cdi.period = 0;
    } else if (cdi.zr <= 7) {
        cdi.card_id = md.id_kkw;
        cdi.period = 1;
    } else {
        cdi.card_id = md.id_kkm;
        cdi.period = 2;
    }
    // A machine may have no card for this period. That is settled before the login, so nobody has
    // to identify themselves just to get the warning.
    if (cdi.card_id == 0) {
        const QString phrase = slang(kNoCardPhrase);
        // The Polish text steps in when the phrase has no translation.
        KVX->D->MSG_Warning(phrase.isEmpty() ? u"Nie podpięto karty kontrolnej"_s : phrase, 5);
        return;
    }
    cdi.rok = sgbox1->year;
    cdi.mc = sgbox1->mc;
    cdi.m_id = md.id;
    cdi.m_name = mview->namestr();

    LoginOnDemand login;
    // The rights are looked at only after this, so they are those in force once the user has
    // logged in.
    if (!login.user()) return;
    const TORVO_SUR& U = orvo_set->U;
    // The first grid keeps four entries per column: column 14, row 2 is RM[14 * 4 + 2], that is
    // RM[58]. This only works for rows 0 to 3. For the second grid the 4 added above is taken off
    // again, so zr 5 reads RMW[1].
    const bool acknowledged =
        mode == 0 ? sgbox1->RM[size_t(cdi.dz * 4 + cdi.zr)].ack : sgbox1->RMW[size_t(cdi.zr - 4)].ack;
    const QDate now = today();
    const bool currentMonth = cdi.rok == now.year() && cdi.mc == now.month();
    // With tpm_karty alone a card can be opened only if it is not yet acknowledged and belongs to
    // the current month. With tpm_karty_audyt both limits fall away: last month's open card is
    // refused to the first user and opened for the second.
    const bool allowed = (U.tpm_karty || U.tpm_karty_audyt) && (!acknowledged || U.tpm_karty_audyt) &&
                         (currentMonth || U.tpm_karty_audyt);
    if (!allowed) {
        KVX->USR->nie_masz_uprawnien_msg();
        return;
    }
    // Only the grids are reloaded; the comment and accident counters keep their values.
    if (tpmwf->ppCard_ack(cdi)) GetAll(false);
}
