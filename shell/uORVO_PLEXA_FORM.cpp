/*
 * Carries the main window from construction to exit. The constructor builds the controls and runs
 * the start checks, and the first show queues the long part of the start: connect, update the
 * structure, build the desktop through orvo_wf, log in, and start the refresh timer. That part
 * lets events run between its steps, so it looks at m_closing again and again, a flag that
 * closeEvent sets before it tears things down. After the start, a one-second timer drives the
 * timed refresh through counters kept in orvo_wf, and the strip's buttons hand their work to
 * orvo_wf, KVX and the dialogs.
 */
#include "uORVO_PLEXA_FORM.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "core/uKVX_USR_LPANEL.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/WindowPlacement.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"
#include "settings/uORVOS_Setup.h"
#include "settings/uORVOS_SetupForm.h"
#include "settings/uORVOS_Setup_Dict.h"
#include "startup/uORVOS_IniMenu.h"
#include "startup/uORVOS_KVX.h"
#include "startup/uORVOS_UpdateDB.h"
#include "tools/uORVOS_Todo.h"
#include "uORVOS_WF.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The name other copies of the program look for.
const QString kSingleCopyName = QStringLiteral("znra xnhzzs vzvjo hqdcwnveje 7424");
const QString kUserFolder = QStringLiteral("velmorsoft/orvo_kelmar_plexa/");
const QString kMainDatabase = QStringLiteral("ORVO_PLEXA.FDB");

// Status bar panels: company, program id, version, empty, language, clock, date,
// filler. The company and the filler share what the others leave (a fixed
// company panel would push the date off a 1024 pixel wide screen).
constexpr int kStatusWidths[8] = {0, 95, 269, 50, 93, 80, 100, 0};
// These values index both asb1 and kStatusWidths, so the three must keep one order. Panel 3 has no
// name because nothing here writes to it.
enum StatusPanel { Company = 0, ProgramId = 1, Version = 2, Language = 4, Clock = 5, Date = 6, Filler = 7 };

// The company panel while the settings name no company.
const QString kNoCompanyName = QStringLiteral("(brak nazwy firmy)");

// FormActivate reads the refresh choice under this section and key, and closeEvent writes it back
// under the same pair.
const QString kSection = QStringLiteral("sfg");
const QString kRefreshKey = QStringLiteral("rt");

// At least width wide, wider where the caption needs it (a larger font).
TXiButton* stripButton(QWidget* parent, const char* name, const QString& caption, int width)
{
    auto* b = new TXiButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setMinimumWidth(width);
    return b;
}

} // namespace

int TRefreshClock::limit(int choice)
{
    // The cases follow the order in which buildControls fills ComboBox1, so an entry added or
    // moved there needs its case changed here too.
    switch (choice) {
    case 1:
        return 600;
    case 2:
        return 300;
    case 3:
        return 60;
    default:
        return 0;
    }
}

// The count is not reset here: timeRefresh and allRefresh do that through restartCount, and until
// one of them runs each further tick reports due again. With "1 min" a count of 59 becomes 60 and
// is due. After a change from "10 min" to "1 min" at 200, the next tick gives 201 and is due at
// once.
bool TRefreshClock::tick(int choice, qint32& count)
{
    if (choice == 0) return false;
    ++count;
    const int l = limit(choice);
    // A choice outside the list has limit 0; without the first test any count would satisfy count
    // >= 0 and a refresh would run every second.
    return l > 0 && count >= l;
}

// XiButton_setClick casts the answer to SetMenuEntry, so the order here must match that enum.
// Entries the user may not use are still added, with a false flag, because leaving one out would
// shift the slots of those after it.
TTagPUPTable SetMenuTable(const TORVO_SUR& U)
{
    TTagPUPTable t;
    kvx_windows::TagPUAdd(t, QStringLiteral("Ustawienia programu^L1345"), 22, U.isAdmin);
    kvx_windows::TagPUAdd(t, QStringLiteral("Personel - konta użytkowników i ich uprawnienia^L1352"), 35,
                          U.isAdmin);
    kvx_windows::TagPUAdd(t, QStringLiteral("Procedury postępowania^L1131"), 27, U.isAdminS);
    kvx_windows::TagPUAdd(t, QStringLiteral("Słowniki^L174"), 27, U.isAdminS);
    kvx_windows::TagPUAdd(t, QStringLiteral("Lokalizacja baz danych^L175"), 6, true);
    kvx_windows::TagPUAdd(t, QStringLiteral("Kopie baz danych^L1346"), 28, U.isAdminS);
    kvx_windows::TagPUAdd(t, QStringLiteral("folder danych aplikacji^L1347"), 28, U.isAdminS);
    return t;
}

TTagPUPTable ProceduresMenuTable()
{
    // The position is the procedure number less one, so new names belong at the end. They are
    // plain char strings with Polish letters, hence fromUtf8 in the loop.
    static const char* const names[] = {"Zarządzanie częściami zamiennymi^L1132",
                                        "Zarządzanie wyposażeniem ^L1133",
                                        "Zarządzanie narzędziami^L1134",
                                        "Zarządzanie opomiarowaniem^L1135",
                                        "Zarządzanie historią^L1136",
                                        "Zarządzanie harmonogramem^L1137",
                                        "Zarządzanie inwestycjami^L1138"};
    TTagPUPTable t;
    for (const char* name : names)
        kvx_windows::TagPUAdd(t, QString::fromUtf8(name), 27, true);
    return t;
}

TORVO_PLEXA_FORM::TORVO_PLEXA_FORM(QWidget* parent) : QMainWindow(parent)
{
    buildControls();
    FormCreate();
}

TORVO_PLEXA_FORM::~TORVO_PLEXA_FORM()
{
    // Both pointers are cleared only while they still refer to this window, so a value set since
    // by another window is kept. The factory is a global with its own lifetime and may already be
    // gone, hence the null test.
    if (orvo_wf && orvo_wf->PGC == PGC) orvo_wf->PGC = nullptr;
    if (orvo_wf && orvo_wf->W.windows.Owner == this) orvo_wf->W.windows.Owner = nullptr;
}

// Each early return leaves title_bar empty, which is how FormActivate knows that it must not go
// on. The caller learns the reason from startState().
void TORVO_PLEXA_FORM::FormCreate()
{
    KVX->CFG->S.path_user_folder = kUserFolder;
    if (!KVX->Start(false)) {
        m_startState = StartState::Failed;
        return;
    }
    no_iostance_controll =
        KVX->CFG->A.AppIniFile->readBool(QStringLiteral("set"), QStringLiteral("dci"), false);
    // With several copies allowed, the test stops at its first half and the name is not claimed at
    // all. The check stands before orvo_kvx->init(), so a second copy leaves without running it.
    if (!no_iostance_controll && !KVX->OneInstanceMutex(kSingleCopyName)) {
        m_startState = StartState::SecondCopy;
        return;
    }
    if (!orvo_kvx->init()) {
        m_startState = StartState::Failed;
        return;
    }
    buildChrome();
    KVX->D->master_form = this;
    orvo_wf->PGC = PGC;
    orvo_wf->W.windows.Owner = this;
    panel_login = std::make_unique<TKVX_USR_LPANEL>(Panel_l, false);
    // The callback holds a bare this; that works because the window owns panel_login and so
    // outlives it.
    panel_login->onChange = [this] { panel_login_change(); };
    XiButton1->setLeftA(true);
    KVX->LANG->FormCaptions(this);
    // Fills the clock now, since the timer's first tick comes a second later.
    showClock();
    clockTimer->start();
}

// Runs before the framework is started in FormCreate, so nothing here may rely on settings or the
// database. orvo_wf must exist already, because the TPM button's state is read from it.
void TORVO_PLEXA_FORM::buildControls()
{
    // Smaller screens get the window as large as they can show whole.
    resize(FitOnScreen(this, QRect(pos(), QSize(1280, 800))).size());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panel_title_bar = new Panel(central);
    layout->addWidget(panel_title_bar);

    Panel2 = new Panel(central);
    Panel2->setFixedHeight(29);
    auto* strip = new QHBoxLayout(Panel2);
    strip->setContentsMargins(2, 1, 2, 1);
    strip->setSpacing(1);
    Panel_l = new Panel(Panel2);
    Panel_l->setObjectName(QStringLiteral("Panel_l"));
    Panel_l->setFixedWidth(473);
    strip->addWidget(Panel_l);
    XiButton_set = stripButton(Panel2, "XiButton_set", QStringLiteral("SET"), 50);
    strip->addWidget(XiButton_set);
    XiButton_todo = stripButton(Panel2, "XiButton_todo", QStringLiteral("My ToDo"), 80);
    // Stays disabled until panel_login_change sees a user id other than 0.
    XiButton_todo->setEnabled(false);
    strip->addWidget(XiButton_todo);
    XiButton_menu = stripButton(Panel2, "XiButton_menu", QStringLiteral("MENU"), 60);
    strip->addWidget(XiButton_menu);
    XiButton_mtpm = stripButton(Panel2, "XiButton_mtpm", QStringLiteral("TPM"), 50);
    strip->addWidget(XiButton_mtpm);
    // Takes up the spare width, which keeps the refresh controls and HELP at the right edge.
    strip->addStretch();

    Panel1 = new QWidget(Panel2);
    auto* refresh = new QHBoxLayout(Panel1);
    refresh->setContentsMargins(0, 0, 0, 0);
    refresh->setSpacing(2);
    Gauge1 = new QProgressBar(Panel1);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->setFixedWidth(50);
    Gauge1->setVisible(false);
    refresh->addWidget(Gauge1);
    XiButton1 = stripButton(Panel1, "XiButton1", QStringLiteral("00:00:00"), 105);
    refresh->addWidget(XiButton1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Manual"), QStringLiteral("10 min"), QStringLiteral("5 min"),
                         QStringLiteral("1 min")});
    ComboBox1->setCurrentIndex(0);
    refresh->addWidget(ComboBox1);
    strip->addWidget(Panel1);

    XiButton2 = stripButton(Panel2, "XiButton2", QStringLiteral("HELP"), 60);
    XiButton2->setToolTip(QStringLiteral("Pomoc^L10"));
    strip->addWidget(XiButton2);
    layout->addWidget(Panel2);

    PGC = new QTabWidget(central);
    PGC->setDocumentMode(true);
    layout->addWidget(PGC, 1);
    setCentralWidget(central);

    for (int i = 0; i < 8; ++i) {
        asb1[i] = new QLabel(this);
        asb1[i]->setObjectName(QStringLiteral("asb1_%1").arg(i));
        // Width 0 marks a stretching panel. Company and Filler have it with the same stretch
        // factor 1, so they divide the free space between them.
        if (kStatusWidths[i] > 0) {
            asb1[i]->setFixedWidth(kStatusWidths[i]);
            statusBar()->addWidget(asb1[i]);
        } else {
            statusBar()->addWidget(asb1[i], 1);
        }
    }
    asb1[ProgramId]->setAlignment(Qt::AlignCenter);
    asb1[Filler]->setStyleSheet(QStringLiteral("background: #f4f4f4;"));

    // Only created here. It is started at the end of FormActivate, because its handler reads
    // orvo_wf->dt_refresh and can refresh panels that must have been docked first.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TORVO_PLEXA_FORM::Timer1Timer);
    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &TORVO_PLEXA_FORM::showClock);

    connect(XiButton1, &QPushButton::clicked, this, &TORVO_PLEXA_FORM::XiButton1Click);
    connect(XiButton2, &QPushButton::clicked, this, &TORVO_PLEXA_FORM::XiButton2Click);
    connect(XiButton_todo, &QPushButton::clicked, this, &TORVO_PLEXA_FORM::XiButton_todoClick);
    connect(XiButton_set, &QPushButton::clicked, this, &TORVO_PLEXA_FORM::XiButton_setClick);
    connect(XiButton_menu, &QPushButton::clicked, this, [] { orvo_wf->W.WMenu(); });
    // The TPM module sets the TPM menu; a program without it keeps the button disabled.
    XiButton_mtpm->setEnabled(bool(orvo_wf->W.TpmMenu));
    connect(XiButton_mtpm, &QPushButton::clicked, this, [] {
        // Tested again at the click, because the button's state was taken just once, when the
        // window was built.
        if (orvo_wf->W.TpmMenu) orvo_wf->W.TpmMenu();
    });
}

// Needs Panel2, panel_title_bar and XiButton_set from buildControls. The options are set before
// Make(), and the window title is read from the bar after it.
void TORVO_PLEXA_FORM::buildChrome()
{
    title_bar = std::make_unique<TKVX_TitleBar>(this, panel_title_bar, QStringLiteral("ORVO KELMAR PLEXA"),
                                                QStringLiteral("orvo_kelmar_form"));
    title_bar->SetStyl(1);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->SetSecondBar(Panel2);
    title_bar->close_ack = slangf(QStringLiteral("zamknąć program <br>ORVO KElmar PLEXA?^L449"));
    title_bar->SetSetButtion(XiButton_set);
    title_bar->Make();
    setWindowTitle(title_bar->GetSysinfo());
}

// Either flag is enough. These are the two flags by which TORVOS_MFactory::Init docks a single
// panel instead of the office desktop, so both places must agree on them.
bool TORVO_PLEXA_FORM::terminalMode() const
{
    return orvo_set->tm_use || orvo_set->tpm_terminal_use;
}

void TORVO_PLEXA_FORM::showClock()
{
    // One reading serves both panels. Two readings around midnight could show 23:59:59 beside the
    // next day's date.
    const QDateTime now = QDateTime::currentDateTime();
    asb1[Clock]->setText(now.time().toString(QStringLiteral("hh:mm:ss")));
    asb1[Date]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void TORVO_PLEXA_FORM::fillStatusBar()
{
    const TappVersion& V = KVX->CFG->V;
    // Must come first, because the start log line below reads the company text back from its
    // panel.
    showCompanyName();
    asb1[ProgramId]->setText(QStringLiteral("ID:") + V.ProgramId);
    asb1[Version]->setText(V.ProgramVer);
    KVX->add_start_info(QStringLiteral("pasek stanu: %1 | %2 | %3")
                            .arg(asb1[Company]->text(), asb1[ProgramId]->text(), asb1[Version]->text()));
}

void TORVO_PLEXA_FORM::showCompanyName()
{
    // A new database has no company name yet: the panel says so rather than stay blank.
    const QString name = orvo_set->nazwa_firmy.trimmed();
    // The trimmed name only decides whether there is one; the stored text is shown as it is. With
    // menu_ini_nr "[2]" and a name of blanks the panel reads "[2](brak nazwy firmy)".
    asb1[Company]->setText(menu_ini_nr + (name.isEmpty() ? kNoCompanyName : orvo_set->nazwa_firmy));
}

void TORVO_PLEXA_FORM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window can be shown again after being hidden; the flag keeps the start from running
    // twice.
    if (!m_shownOnce) {
        m_shownOnce = true;
        KVX->add_start_info(QStringLiteral("okno główne pokazane"));
        // The start waits until the window is on screen, so that its messages
        // have a window to stand in front of.
        QTimer::singleShot(0, this, &TORVO_PLEXA_FORM::FormActivate);
    }
}

void TORVO_PLEXA_FORM::terminate()
{
    // Goes through closeEvent, which sets m_closing and ends the event loop, so an aborted start
    // cleans up the same way as a normal close.
    close();
}

void TORVO_PLEXA_FORM::FormActivate()
{
    // Covers a window closed before the queued call arrived and a FormCreate that stopped before
    // buildChrome.
    if (m_closing || !title_bar || !title_bar->AfterActive()) return;
    QCoreApplication::processEvents();
    if (m_closing) return;
    menu_ini_nr = RunDatabaseSelector();
    if (m_closing) return;
    // A first start on a local installation makes its databases here.
    if (!KVX->DBTool->CreateLocalDatabases(kMainDatabase) || m_closing) return terminate();
    // Opens the same database file name that the step above may just have created.
    if (!KVX->DBTool->Simple_Connect_Databases(kMainDatabase, QString())) return terminate();
    KVX->DB->BindAutoreconnect();
    KVX->add_start_info(QStringLiteral("bazy danych połączone"));
    // Started before the first box of the start, so that a crash there is reported too.
    KVX->EUREKA->Start();
    KVX->D->SplashShow(true);
    KVX->D->SplashMemo(QStringLiteral("database connecting ..."));
    switch (orvo_structure_update->go()) {
    case Torvo_structure_update::Outcome::Updated:
        // The running program still holds the old structure.
        if (!m_closing)
            KVX->D->OK_Info(
                QStringLiteral("Struktura bazy danych została zaktualizowana.<br>Uruchom program ponownie."));
        return terminate();
    case Torvo_structure_update::Outcome::Failed:
        return terminate();
    case Torvo_structure_update::Outcome::Current:
    case Torvo_structure_update::Outcome::NotRun:
        break;
    }
    if (m_closing) return;
    // Read after the structure step, and before Init, which picks the panels from these settings.
    orvo_set->GetData();

    // The order matters: Init docks the panels, start sends them their first command, and Init_end
    // runs the page-change logic for the tab in front.
    orvo_wf->Init();
    orvo_wf->start();
    orvo_wf->Init_end();
    // From here on closeEvent also closes the desktop panels.
    m_desktopBuilt = true;
    QCoreApplication::processEvents();
    if (m_closing) return;
    orvo_wf->allRefresh();

    fillStatusBar();
    KVX->D->SplashStartHide();
    if (terminalMode()) {
        XiButton_todo->hide();
        XiButton_menu->hide();
        XiButton_mtpm->hide();
        Panel_l->hide();
    }
    // The desktop shows with its figures before a login is tried or asked
    // for (a login reloads the start page).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    repaint();
    KVX->add_start_info(QStringLiteral("pulpit pokazany"));
    if (!terminalMode()) {
        // The login box follows only if the automatic login left nobody logged in. A terminal
        // skips both and asks for a login at the SET button instead.
        panel_login->AutoLogin();
        if (!KVX->USR->CU.zalogowany && !m_closing) panel_login->logowanie();
        if (m_closing) return;
    }
    ComboBox1->setCurrentIndex(KVX->CFG->A.AppLIniFile->readInteger(kSection, kRefreshKey, 0));
    m_choiceRestored = true;
    Timer1->start();
    asb1[Language]->setText(nlang->LangPrefixLong);
}

void TORVO_PLEXA_FORM::Timer1Timer()
{
    // The caption is real time since dt_refresh and runs in "Manual" too, while the timed refresh
    // goes by dt_count, the number of ticks counted.
    XiButton1->setText(myTime->SecToGMS(
        myTime->SekundOdDo(TDateTime::fromQDateTime(orvo_wf->dt_refresh), TDateTime::now())));
    const int choice = ComboBox1->currentIndex();
    Gauge1->setVisible(choice != 0);
    if (choice == 0) return;
    const bool due = TRefreshClock::tick(choice, orvo_wf->dt_count);
    if (const int l = TRefreshClock::limit(choice); l > 0) Gauge1->setMaximum(l);
    // QProgressBar ignores a value above its maximum, so the count is capped. At 201 counted
    // seconds with "1 min" chosen the bar shows 60 of 60.
    Gauge1->setValue(qMin(orvo_wf->dt_count, Gauge1->maximum()));
    // Comes last because it sets dt_count back to 0; the bar stays full until the next tick shows
    // 1.
    if (due) orvo_wf->timeRefresh();
}

void TORVO_PLEXA_FORM::panel_login_change()
{
    // The right flags have followed the login already (orvo_set hears every one).
    orvo_wf->LoginLogout();
    XiButton_todo->setEnabled(KVX->USR->CU.id != 0);
}

void TORVO_PLEXA_FORM::XiButton1Click()
{
    // Also restarts the count, so the next timed refresh is a whole interval away. The two lines
    // below show this at once instead of at the next tick.
    orvo_wf->allRefresh();
    Gauge1->setValue(0);
    XiButton1->setText(myTime->SecToGMS(0));
}

void TORVO_PLEXA_FORM::XiButton2Click()
{
    const QString address = KVX->CFG->V.S.strona_doc;
    if (mySystem->execute_www(address)) return;
    // Without a browser the desktop opens nothing and says nothing.
    ShowMessage(
        MessageKind::Warning,
        QStringLiteral("<b>Nie można otworzyć pomocy</b><br><br>System nie otworzył adresu:<br><b>%1</b>"
                       "<br><br>Sprawdź, czy jest zainstalowana przeglądarka internetowa, albo otwórz "
                       "ten adres samodzielnie.")
            .arg(MiniHtml::Escape(WebAddress(address))));
}

void TORVO_PLEXA_FORM::XiButton_todoClick()
{
    ShowTodo(parentWidget());
}

void TORVO_PLEXA_FORM::XiButton_setClick()
{
    // A reference, not a copy, so isAdminS further down is the flag as it stands after both menus
    // have closed.
    const TORVO_SUR& U = orvo_set->U;
    if (terminalMode()) {
        // The right flags follow the login and the logout by themselves.
        if (!KVX->USR->logowanie(0)) return;
        // A user without the admin flag gets no settings window but is still logged out below, so
        // the terminal is not left with that login.
        if (orvo_set->U.isAdmin && ShowSetupForm(parentWidget())) showCompanyName();
        KVX->USR->wyloguj();
        return;
    }
    // An answer that matches no entry falls through the switch and does nothing.
    switch (static_cast<SetMenuEntry>(KVX->D->TagPopUpEx(SetMenuTable(U), KVX->VCL->SysImageList()))) {
    case SetMenuEntry::Settings:
        // A company name saved there shows at once.
        if (ShowSetupForm(parentWidget())) showCompanyName();
        break;
    case SetMenuEntry::Users:
        KVX->USR->UsersList(QStringLiteral("Lista użytkownikow"));
        break;
    case SetMenuEntry::Procedures: {
        const int i = KVX->D->TagPopUpEx(ProceduresMenuTable(), KVX->VCL->SysImageList());
        // A negative answer means no procedure was chosen. Entry 0 opens procedure 1.
        if (i >= 0) orvo_wf->W.procedura(i + 1, U.isAdminS);
        break;
    }
    case SetMenuEntry::Dictionaries:
        ShowDictionaryBoard(parentWidget());
        break;
    case SetMenuEntry::DatabaseInfo:
        KVX->DBTool->DataBaseInfo();
        break;
    case SetMenuEntry::Backup:
        KVX->DBTool->DataBaseBackup();
        break;
    case SetMenuEntry::UserFolder:
        KVX->Open_Path_User_Folder();
        break;
    }
}

void TORVO_PLEXA_FORM::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        // Set before anything else: rejecting a box below lets the start code that was waiting on
        // it continue, and that code must find the flag set.
        m_closing = true;
        // A box still waiting for an answer would keep the program alive after
        // its window has gone.
        while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            box->reject();
            // One that insists on an answer stays; the end of the event loops below ends its wait.
            if (box->isVisible()) break;
        }
        // Stopped before the panels are closed, so that no timed refresh reaches a desktop being
        // taken down.
        Timer1->stop();
        clockTimer->stop();
        PGC->hide();
        if (m_desktopBuilt) orvo_wf->Close();
        if (title_bar) title_bar->BeforeClose();
        // The refresh choice is kept only once it was read at the start.
        if (m_choiceRestored)
            KVX->CFG->A.AppLIniFile->writeInteger(kSection, kRefreshKey, ComboBox1->currentIndex());
        // Gives up the name claimed in FormCreate, so that a new copy can start.
        KVX->OneInstanceMutexDestroy();
        // Windows of their own, such as the splash, must not keep the program running.
        QCoreApplication::exit(0);
    }
    QMainWindow::closeEvent(event);
}
