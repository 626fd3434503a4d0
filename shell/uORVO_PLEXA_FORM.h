#pragma once

#include <QMainWindow>
#include <memory>

class Panel;
class QLabel;
class QPushButton;
class QTabWidget;
class TKVX_USR_LPANEL;

// The program's main window. Its creation runs the framework's start passes,
// the single-copy guard and the application's configuration; the desktop of
// docked panels and the status bar live here.
class TORVO_PLEXA_FORM : public QMainWindow {
    Q_OBJECT
public:
    enum class StartState { Running, SecondCopy, Failed };

    explicit TORVO_PLEXA_FORM(QWidget* parent = nullptr);
    ~TORVO_PLEXA_FORM() override;

    StartState startState() const { return m_startState; }

    bool no_iostance_controll = false; // the installation allows several copies

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildControls();
    void fillStatusBar();
    void XiButton2Click();
    void firstActivation();

    StartState m_startState = StartState::Running;
    bool m_shownOnce = false;

    QWidget* Panel2 = nullptr;
    Panel* Panel_l = nullptr; // hosts the login strip
    std::unique_ptr<TKVX_USR_LPANEL> panel_login;
    QPushButton* XiButton2 = nullptr;
    QTabWidget* PGC = nullptr;
    QLabel* asb1[8] = {};
};
