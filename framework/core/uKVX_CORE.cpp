#include "core/uKVX_CORE.h"

#include "core/uKVX_Debug_Class.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/HouseFont.h"
#include "look/PlainTextLabels.h"
#include "look/controls/DecimalKey.h"
#include "look/controls/HintPause.h"
#include "look/text/MiniHtml.h"
#include "phrases/CaptionsOnShow.h"
#include "phrases/uKVX_Lang.h"
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QSystemTrayIcon>
#include <QTime>
#include <QToolTip>
#include <QWidget>

Q_LOGGING_CATEGORY(lcStart, "orvo.start")

// Here, before KVX, so that it outlives the root, whose end unmaps its block.
std::unique_ptr<TKVX_DEBUG_map> KVX_DEBUG_map;
std::unique_ptr<TKVXCore> KVX;

namespace {

constexpr int kSpecialUserData = 26;
constexpr int kSpecialCommonData = 35;
constexpr int kHintHidePauseMs = 60000;

QString executableFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Hints stand out in lime, as users of the program know them.
void applyHintLook()
{
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(0x00, 0xFF, 0x00));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
}

} // namespace

QString UserFolderFor(const QString& localPathRule, const QString& appUserFolder, const QString& exeFolder,
                      const QString& userDataFolder, const QString& commonDataFolder)
{
    const QString rule = localPathRule.toUpper();
    QString folder;
    if (rule == QLatin1String("APPLICATION"))
        folder = exeFolder;
    else if (rule == QLatin1String("USER"))
        folder = userDataFolder + appUserFolder;
    else if (!rule.isEmpty() || !appUserFolder.isEmpty())
        folder = commonDataFolder + appUserFolder;
    else
        folder = exeFolder;
    return myFile->ForceBackslash(folder);
}

SettingsFileNames SettingsFilesFor(const QString& userFolder, const QString& exeFileName)
{
    SettingsFileNames names;
    const QString base = QFileInfo(exeFileName).completeBaseName();
    names.SetIniFile = userFolder + base + QStringLiteral("Sets.ini");
    const QFileInfo set(names.SetIniFile);
    names.SetLIniFile = set.path() + QLatin1Char('/') + set.completeBaseName() + QStringLiteral("LSets.ini");
    names.SetLIniFileEx = QFileInfo(names.SetLIniFile).fileName();
    return names;
}

TKVXCore::TKVXCore()
{
    LANG = std::make_unique<TKVX_LANG_CORE>();
    D = std::make_unique<TKVX_Dialog>(*this);
    LD = std::make_unique<TKVX_LDICT>(*LANG);
    DBTool = std::make_unique<TKVX_DBTool>(*this);
    DB = std::make_unique<TKVX_DBDB>(*this);
    DIC = std::make_unique<TKVX_DIC>(*LANG);
    CFG = std::make_unique<TKVX_Config>();
    VCL = std::make_unique<TKVX_VCL>();
    USR = std::make_unique<TKVX_USR>(*this);
    DEBUG = std::make_unique<TKVX_DEBUGER>(*this);
    EUREKA = std::make_unique<TKVX_EUREKA>(*this);
    FotoID = std::make_unique<TKVX_FotoID>(*this);
    PH = std::make_unique<THTMLProcessor>();
    connect(&m_guard, &SingleCopyGuard::wakeRequested, this, [this](const QString& message) {
        qCInfo(lcStart) << "Druga kopia programu prosi o przywrócenie okna:" << message;
        App_Restore();
    });
}

TKVXCore::~TKVXCore()
{
    DEBUG->stop();
}

bool TKVXCore::Start(bool full)
{
    TKVX_ConfigSet& S = CFG->S;
    TKVX_ConfigAfter& A = CFG->A;
    const TappVersion& V = CFG->V;

    ApplyHouseFormats();
    // The program's name is no application display name: Qt would append that
    // to every window title, and the main window's title already holds it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ApplyHouseFont();
        applyHintLook();
        InstallHintHidePause(kHintHidePauseMs);
        // A ',' typed into a number field is the house decimal point.
        InstallDecimalKey();
        // Labels show data as typed, never as markup.
        InstallPlainTextLabels();
        // A phrase marker in a caption handed to a window is looked up when it shows.
        InstallCaptionsOnShow();
    }

    config_info.clear();
    config_info << QStringLiteral("application: ") + V.S.AppName << QStringLiteral("version: ") + V.ProgramId;

    if (S.serwer_ini_name.isEmpty()) S.serwer_ini_name = QStringLiteral("serwer.ini");
    A.path_exe = MojKatalog();
    A.SerwerIniFileName = A.path_exe + S.serwer_ini_name;
    // The user-folder rule lives in the same file, so it is read even when the
    // application names the server folder itself.
    A.SerwerIni = std::make_unique<IniFile>(A.SerwerIniFileName, IniFile::Mode::WriteThrough);
    A.path_SerwerDataBase = S.set_serwer_path.isEmpty()
                                ? A.SerwerIni->readString(QStringLiteral("sql"), QStringLiteral("baza"))
                                : S.set_serwer_path;

    A.path_bin = A.path_exe + QStringLiteral("bin/");
    A.FileNameNoExt = QFileInfo(executableFileName()).completeBaseName();

    const QString rule = A.SerwerIni->readString(QStringLiteral("local"), QStringLiteral("path"));
    S.path_user_ini_controll = !rule.isEmpty();
    A.path_user_folder =
        UserFolderFor(rule, S.path_user_folder, A.path_exe, myFile->GetSpecialFolderPath(kSpecialUserData),
                      myFile->GetSpecialFolderPath(kSpecialCommonData));
    if (!makeUserFolder()) return false;
    A.local_database_path = A.path_user_folder + QStringLiteral("bazy/");

    config_info << QString() << QStringLiteral("serwerini: ") + A.path_exe + S.serwer_ini_name
                << QStringLiteral("serwer: ") + A.path_SerwerDataBase
                << QStringLiteral("path_user: ") + A.path_user_folder
                << QStringLiteral("local_database_path: ") + A.local_database_path;

    const SettingsFileNames names = SettingsFilesFor(A.path_user_folder, executableFileName());
    A.SetIniFile = names.SetIniFile;
    A.SetLIniFile = names.SetLIniFile;
    A.SetLIniFileEx = names.SetLIniFileEx;
    A.AppIniFile = std::make_unique<IniFile>(A.SetIniFile, IniFile::Mode::WriteThrough);
    // It may hold the database login and the automatic-login hash.
    A.AppIniFile->setOwnerOnly(true);
    A.AppLIniFile = std::make_unique<IniFile>(A.SetLIniFile, IniFile::Mode::WriteThrough);
    config_info << QStringLiteral("set_ini: ") + A.SetIniFile;

    readDiagnosticSwitches();
    makeTempFolder();
    config_info << QStringLiteral("temp: ") + A.path_temp_directory;

    A.console_active = S.use_console;
    if (A.console_active) DEBUG->Init();

    if (full) {
        D->RegisterDialogForComponents();
        // Nothing is connected yet: the main window does that.
        DB->CreateBaseDataBase();
    }
    add_start_info(full ? QStringLiteral("start pass 2") : QStringLiteral("start pass 1"));
    return true;
}

bool TKVXCore::makeUserFolder()
{
    const QString folder = CFG->A.path_user_folder;
    // A folder relative to wherever the program was started from is never what
    // the installation meant.
    if (QDir::isRelativePath(folder) || !QDir().mkpath(folder)) {
        StartError =
            QStringLiteral("Nie można utworzyć folderu danych programu:<br><b>%1</b><br>"
                           "Sprawdź uprawnienia do tego folderu i ustawienie [local] path w pliku %2.")
                .arg(MiniHtml::Escape(folder), CFG->S.serwer_ini_name);
        return false;
    }
    StartError.clear();
    return true;
}

void TKVXCore::readDiagnosticSwitches()
{
    TKVX_ConfigAfter& A = CFG->A;
    const QString path = A.path_exe + QStringLiteral("_kvx.ini");
    if (QFileInfo(path).isFile()) {
        A.dbg_inifile = std::make_unique<IniFile>(path, IniFile::Mode::WriteThrough);
        A.dbg_lock_splash =
            A.dbg_inifile->readBool(QStringLiteral("set"), QStringLiteral("lock_splash"), false);
        A.dbg_1stdatabase_test =
            A.dbg_inifile->readBool(QStringLiteral("set"), QStringLiteral("lock_emb_server"), false);
    } else {
        A.dbg_inifile.reset();
        A.dbg_lock_splash = false;
        A.dbg_1stdatabase_test = false;
    }
}

void TKVXCore::makeTempFolder()
{
    QString temp = myFile->f_FolderTemp() + QStringLiteral("velmor_temporary/");
    QDir().mkdir(temp);
    CFG->A.path_temp_directory = temp;
}

bool TKVXCore::OneInstanceMutex(const QString& uniquestr)
{
    const QString wakeMessage = executableFileName().toUpper();
    switch (m_guard.acquire(uniquestr, wakeMessage)) {
    case SingleCopyGuard::Result::OtherCopyRuns:
        add_start_info(QStringLiteral("druga kopia programu: obudzono działającą kopię"));
        return false;
    case SingleCopyGuard::Result::FirstCopy:
    case SingleCopyGuard::Result::Unavailable:
        break;
    }
    return true;
}

void TKVXCore::OneInstanceMutexDestroy()
{
    m_guard.release();
}

void TKVXCore::executeHelp(int i)
{
    switch (CFG->S.help_mode) {
    case 1:
        mySystem->execute(CFG->A.path_exe + CFG->S.help_pdf);
        break;
    case 2:
        D->HHelp->Go(i);
        break;
    case 3:
        if (CFG->S.help_run_execute) CFG->S.help_run_execute(i);
        break;
    default:
        break;
    }
}

void TKVXCore::Open_Path_User_Folder()
{
    const QString folder = CFG->A.path_user_folder;
    if (mySystem->execute(folder)) return;
    // Without a file manager the desktop opens nothing and says nothing.
    ShowMessage(
        MessageKind::Warning,
        QStringLiteral("<b>Nie można otworzyć folderu danych aplikacji</b><br><br>System nie otworzył "
                       "folderu:<br><b>%1</b><br><br>Sprawdź, czy jest zainstalowany menedżer plików, "
                       "albo otwórz ten folder samodzielnie.")
            .arg(MiniHtml::Escape(folder)));
}

void TKVXCore::SetSimplyTrayIcon()
{
    if (KVX_TrayIcon) return;
    KVX_TrayIcon = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
    KVX_TrayIcon->setToolTip(CFG->V.S.AppName);
    connect(KVX_TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) siply_tray_click();
            });
    KVX_TrayIcon->show();
}

void TKVXCore::siply_tray_click()
{
    App_Restore();
}

void TKVXCore::App_Restore()
{
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isMinimized()) w->showNormal();
        if (!main && w->inherits("QMainWindow")) main = w;
    }
    // A box waiting for an answer comes to the front, never the window it
    // blocks: raised over the box, that window would cover it, and a box raised
    // back over it may stay unpainted. Nor does a main window that the start has
    // not shown yet appear under a box of the start.
    QWidget* front = QApplication::activeModalWidget();
    if (!front && main) {
        // From the tray the main window is hidden: it comes back too.
        main->show();
        front = main;
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
    add_start_info(QStringLiteral("App_Restore"));
}

void TKVXCore::add_start_info(const QString& ev)
{
    const QString line = QTime::currentTime().toString(FormatSettings.LongTimeFormat) + QLatin1Char(' ') + ev;
    start_info << line;
    qCInfo(lcStart).noquote() << line;
}

void CreateFrameworkRoot()
{
    if (!KVX) KVX = std::make_unique<TKVXCore>();
}

void CreateFrameworkObjects()
{
    CreateUtilityObjects();
    CreatePhraseTable();
    CreateQueryHelpers();
    CreateDialogTool();
    CreateDtStTool();
    CreateFrameworkRoot();
}

QString slang(int nr)
{
    return KVX ? KVX->LANG->fraza(nr) : QString();
}

QString slangf(const QString& sx)
{
    return KVX ? KVX->LANG->frazaL(sx) : sx;
}
