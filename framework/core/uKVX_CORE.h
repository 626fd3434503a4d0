#pragma once

#include "core/SingleCopyGuard.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_Debug.h"
#include "core/uKVX_FotoID.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QSystemTrayIcon;

Q_DECLARE_LOGGING_CATEGORY(lcStart)

// The framework root: the one object through which the program reaches the
// framework's services. It works out the installation's folders and settings
// files in its start pass and guards against a second copy of the program.
class TKVXCore : public QObject {
    Q_OBJECT
public:
    // Creates the services in their fixed order.
    TKVXCore();
    ~TKVXCore() override;

    // The start pass: formats, folders, settings files, diagnostic switches and
    // temp folder; with full also the dialog callbacks and database objects.
    // False, with StartError saying why, when the user folder cannot be made.
    bool Start(bool full);
    QString StartError;

    // True when this is the only copy; false after waking the copy that runs
    // (the caller then ends without showing a window).
    bool OneInstanceMutex(const QString& uniquestr);
    void OneInstanceMutexDestroy();

    void executeHelp(int i);
    // Opens the user folder in the desktop's file manager; says so when the desktop cannot.
    void Open_Path_User_Folder();
    void SetSimplyTrayIcon();
    void siply_tray_click();
    // Brings the program back from the tray or task bar to the front: the box
    // that waits for an answer when one is open, the main window otherwise.
    void App_Restore();
    // A time-stamped start-up event for crash reports.
    void add_start_info(const QString& ev);

    // Services, in the order they are created.
    std::unique_ptr<TKVX_LANG_CORE> LANG;
    QStringList config_info;
    QStringList start_info;
    std::unique_ptr<TKVX_Dialog> D;
    std::unique_ptr<TKVX_LDICT> LD;
    std::unique_ptr<TKVX_DBTool> DBTool;
    std::unique_ptr<TKVX_DBDB> DB;
    std::unique_ptr<TKVX_DIC> DIC;
    std::unique_ptr<TKVX_Config> CFG;
    std::unique_ptr<TKVX_VCL> VCL;
    std::unique_ptr<TKVX_USR> USR;
    std::unique_ptr<TKVX_DEBUGER> DEBUG;
    std::unique_ptr<TKVX_EUREKA> EUREKA;
    std::unique_ptr<TKVX_FotoID> FotoID;
    std::unique_ptr<THTMLProcessor> PH;
    QSystemTrayIcon* KVX_TrayIcon = nullptr; // owned by the application object

private:
    bool makeUserFolder();
    void readDiagnosticSwitches();
    void makeTempFolder();

    SingleCopyGuard m_guard;
};

// What a dockable window offers the tab host that docks it. A window
// implements it by inheriting it beside its widget class; the host finds it
// with dynamic_cast and sends nothing to a window without it.
class IKVX_Form_Interface {
public:
    virtual ~IKVX_Form_Interface() = default;
    // Builds, or builds again, the window's content.
    virtual void FormBuild() = 0;
    // A command word ("start", "tabactive", "refresh", ...) with two numbers;
    // words a window does not know it ignores. No sender reads the result.
    virtual int FormCommand(const QString& cmd, int n1, int n2) = 0;
    // A configuration text of the window.
    virtual QString FormCFG() = 0;
};

extern std::unique_ptr<TKVXCore> KVX;

// Creates KVX once at start-up, after the phrase table.
void CreateFrameworkRoot();
// The process-wide objects of the framework in the order the program makes
// them at start-up, the root last.
void CreateFrameworkObjects();

// Where the user folder lies, by "serwer.ini" [local] path: "APPLICATION" the
// program folder, "USER" the user's data folder, any other value (or none, when
// the application names a folder) the common data folder. Ends with '/'.
QString UserFolderFor(const QString& localPathRule, const QString& appUserFolder, const QString& exeFolder,
                      const QString& userDataFolder, const QString& commonDataFolder);

// The installation settings file (N + "Sets.ini") and the per-user one
// (N + "SetsLSets.ini") of an executable named N with any extension.
struct SettingsFileNames {
    QString SetIniFile;
    QString SetLIniFile;
    QString SetLIniFileEx;
};
SettingsFileNames SettingsFilesFor(const QString& userFolder, const QString& exeFileName);

// The most called operations of the system: phrase nr of the active language,
// and the phrase of a text marked with "^L" (other texts unchanged).
QString slang(int nr);
QString slangf(const QString& sx);
