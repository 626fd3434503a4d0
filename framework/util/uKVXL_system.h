#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMenu;
class QScreen;
class QWidget;

// Opening files, addresses and programs through the desktop, and placing windows
// on the screen. Monitor numbers index QGuiApplication::screens(); a number out of
// range means the primary screen.
class TmySystem {
public:
    // Opens a file, a folder or an address in the desktop's handler for it;
    // true when the desktop took it.
    bool execute(const QString& filename) const;
    // As execute; a program is started with params in the folder cdir
    // (params do not reach a document's handler).
    bool executeEx(const QString& filename, const QStringList& params, const QString& cdir) const;
    // Opens a web address in the browser; "http://" is assumed where it names no scheme.
    bool execute_www(const QString& adress) const;

    // Centres f's frame on monitor nrMonitor.
    void FormCenter(QWidget* f, int nrMonitor) const;
    // Gives f's frame the monitor's work area (the screen less panels and task bars).
    void FormMaxi(QWidget* f, int nrMonitor) const;
    // The height of a task bar at the top or bottom of the primary screen.
    int GetTaskBarHeight() const;
    void GoPopup(QMenu* pp) const;
    // Centres p in f's client area.
    void PanelCenterForm(QWidget* f, QWidget* p) const;
    // Waits dsec tenths of a second, keeping events flowing; with cur the
    // hourglass shows meanwhile.
    void WaitWithProcess(int dsec, bool cur) const;
};

// The address execute_www opens, as text: unchanged when it begins with "www",
// "http://" or "https://" in any letter case, otherwise with "http://" in front;
// empty for an empty address.
QString WebAddress(const QString& adress);
// What the desktop is asked to open for execute_www (empty for an empty address).
QUrl WebAddressUrl(const QString& adress);
// What the desktop is asked to open for a file, folder or address given to execute.
QUrl DesktopUrl(const QString& target);
// True when path is a file to start as a program (a native executable or a
// script with "#!") rather than a document to open.
bool IsProgram(const QString& path);
// The height of a task bar at the top or bottom of a screen with the given work
// area: the gap above the work area, else the gap below it, else 0.
int TaskBarHeight(const QRect& screen, const QRect& workArea);
// The screen of monitor number nrMonitor, the primary one when out of range.
QScreen* MonitorScreen(int nrMonitor);
