#pragma once

#include "launchers/uORVOS_Window.h"
#include "windows/uKVX_WF.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QTabWidget;

// What a picker window hands back to the code that opened it. Nothing clears
// it between picks: read it only after a pick that succeeded.
struct TRV {
    int rid = 0;
    QString rname;
    QString adr1; // firms only: street
    QString adr2; // firms only: postal code and town
    QString adr3; // firms only: telephone, fax and mail
    QString nip;  // firms only: tax number
};

// The desktop panels by class name. Each module registers its panel class
// when it is linked in; the factory docks only the classes that exist.
void RegisterDesktopPanelClass(const QString& className, const TFormClass& FC);
std::optional<TFormClass> DesktopPanelClass(const QString& className);

// The module factory: owns the window launchers, hosts the desktop panels as
// tabs of the main window, sends them the application's commands and keeps
// the refresh bookkeeping.
class TORVOS_MFactory {
public:
    TORVOS_MFactory() : W(*this) {}
    TORVOS_MFactory(const TORVOS_MFactory&) = delete;
    TORVOS_MFactory& operator=(const TORVOS_MFactory&) = delete;

    // The launchers through which every module window is opened.
    TORVOS_Window W;
    // Set by the main window before Init: the page control of the desktop tabs.
    QTabWidget* PGC = nullptr;
    // Set after an action that can change maintenance data; whoever refreshes
    // on it clears it.
    bool data_change_flag = false;
    std::unique_ptr<TKVX_WF> WF;
    TRV RV;
    QDateTime dt_refresh;
    qint32 dt_count = 0; // seconds counted by the main window's timer since dt_refresh

    // Makes the tab host over PGC, puts the active language's month names in
    // the house formats and docks the desktop panels of the installation's mode;
    // the office desktop makes each panel when its tab is first shown.
    void Init();
    void start();
    // The page-change logic once, for the tab shown first.
    void Init_end();
    void LoginLogout();
    void allRefresh();
    void timeRefresh();
    void Close();

private:
    void commandRange(int first, int last, const QString& cmd);
    void restartCount();
};

extern std::unique_ptr<TORVOS_MFactory> orvo_wf;

void CreateModuleFactory();
