#pragma once

#include "dialogs/uKVX_D_Windows.h"

#include <QMainWindow>
#include <memory>

class Panel;
class QComboBox;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTimer;
class TKVX_TitleBar;
class TKVX_USR_LPANEL;
class TXiButton;
struct TORVO_SUR;

// Seconds counted towards the next automatic refresh of the desktop, by the
// refresh choice: 0 "Manual", 1 "10 min", 2 "5 min", 3 "1 min".
class TRefreshClock {
public:
    // The seconds between timed refreshes; 0 when none is timed (manual or a
    // choice outside the list).
    static int limit(int choice);
    // One second has passed: counts it unless the choice is manual and says
    // whether the timed refresh is due now.
    static bool tick(int choice, qint32& count);
};

// The entries of the settings menu with what the user's right flags allow;
// the slot of each entry is its answer.
enum class SetMenuEntry { Settings, Users, Procedures, Dictionaries, DatabaseInfo, Backup, UserFolder };
TTagPUPTable SetMenuTable(const TORVO_SUR& U);
// The procedures sub-menu: entry i opens procedure i + 1.
TTagPUPTable ProceduresMenuTable();

// The program's main window. Its creation runs the framework's start passes,
// the single-copy guard and the application's configuration; the first
// activation connects and builds the desktop of docked panels.
class TORVO_PLEXA_FORM : public QMainWindow {
    Q_OBJECT
public:
    enum class StartState { Running, SecondCopy, Failed };

    explicit TORVO_PLEXA_FORM(QWidget* parent = nullptr);
    ~TORVO_PLEXA_FORM() override;

    StartState startState() const { return m_startState; }

    QString menu_ini_nr;               // "" for the main database, else "[n]"
    bool no_iostance_controll = false; // the installation allows several copies

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void buildControls();
    void buildChrome();
    void fillStatusBar();
    // The company panel from the settings as read now.
    void showCompanyName();
    void showClock();
    bool terminalMode() const;
    // Ends the program from inside the event loop; the rest of the start is skipped.
    void terminate();

    void Timer1Timer();
    void panel_login_change();
    void XiButton1Click();
    void XiButton2Click();
    void XiButton_todoClick();
    void XiButton_setClick();

    StartState m_startState = StartState::Running;
    bool m_shownOnce = false;
    bool m_closing = false;
    bool m_desktopBuilt = false;
    bool m_choiceRestored = false;

    Panel* panel_title_bar = nullptr;
    Panel* Panel2 = nullptr;
    Panel* Panel_l = nullptr; // hosts the login strip
    QLabel* asb1[8] = {};
    QTabWidget* PGC = nullptr;
    TXiButton* XiButton_set = nullptr;
    QWidget* Panel1 = nullptr;
    TXiButton* XiButton1 = nullptr;
    QTimer* Timer1 = nullptr;
    TXiButton* XiButton_todo = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    TXiButton* XiButton2 = nullptr;
    TXiButton* XiButton_menu = nullptr;
    TXiButton* XiButton_mtpm = nullptr;
    QTimer* clockTimer = nullptr; // the status bar's time and date
    std::unique_ptr<TKVX_TitleBar> title_bar;
    std::unique_ptr<TKVX_USR_LPANEL> panel_login;
};
