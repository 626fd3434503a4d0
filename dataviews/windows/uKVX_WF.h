#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QTabWidget;
class TabChangeWatch;

// A window class as the tab host makes it: a factory and the class's name,
// which captions a tab registered without a caption of its own.
struct TFormClass {
    std::function<QWidget*()> create;
    QString name;
};

template <class W> TFormClass FormClassOf()
{
    return {[] { return new W(); }, QString::fromLatin1(W::staticMetaObject.className())};
}

// One slot of the tab host.
struct TWindowsArrayRecord {
    bool use = false;    // a window class is registered
    bool docked = false; // its window is docked as a tab
    QPointer<QWidget> aF;
    TFormClass aFormClass;
    QString aCaption;
    int TabIndex = 0; // the window's tab, recorded when docked
    bool go_refresh = false;
    // Docked later: the tab is there, its window comes on the tab's first
    // showing with image later_ico, and hears then the commands it missed.
    bool later = false;
    int later_ico = 0;
    QStringList missed;
};

// Hosts dockable windows as tabs of a page control. Windows are registered in
// slots 1..100, made on their first docking and reached only through
// IKVX_Form_Interface: the host sends "tabdeactive" to the window being left
// before a tab change the user makes, "tabactive" to the one shown after it
// (and "refresh" once when its slot is marked for reload); the owner sends
// its own commands to numbered slots. Changes made in code send nothing.
class TKVX_WF {
public:
    explicit TKVX_WF(QTabWidget* HostPGC);
    ~TKVX_WF();
    TKVX_WF(const TKVX_WF&) = delete;
    TKVX_WF& operator=(const TKVX_WF&) = delete;

    // From now on the user's tab changes run PCBeforeChange and PCChange.
    void PGCBindEvent();

    // Slot nr gets the class and the caption (through the phrase table; the
    // class name when empty). No window is made yet.
    void RegisterW(int nr, const TFormClass& FC, const QString& aCaption);
    // Docks slot nr as a new tab with image ico, making its window on first
    // use; a docked slot only builds its window again. A failure leaves the
    // slot undocked without a window.
    void DockW(int nr, int ico);
    // Docks slot nr as a new tab with image ico whose window is made when
    // the tab is first shown (or Window asks for it): a desktop of many tabs
    // shows its first one sooner. The commands sent to the slot meanwhile
    // reach the window once it is made, each once in the order they first
    // came; a missed refresh is the refresh of its first showing.
    void DockLater(int nr, int ico);
    // Slot nr's window, made now when it was docked later; nullptr for none.
    QWidget* Window(int nr);
    void RegisterAndDock(int nr, const TFormClass& FC, const QString& aCaption, int ico);
    // Docks slot nr into a tab made by addTab, which takes the slot's caption
    // and a close button (its click asks PGC's tabCloseRequested).
    void DockT(QWidget* Tab, int nr, int ico);
    QWidget* addTab(const QString& caption);
    // A window of slot nr's class (or of FC) built and shown filling p.
    void DockPanel(QWidget* p, quint8 nr);
    void DockPAnelClass(QWidget* p, const TFormClass& FC);

    // FormCommand of the active tab's window, or of slot nr's window; -1 when
    // there is none, it lacks the interface, or the host is closing.
    int Command(const QString& cmd, int n1, int n2);
    int CommandNr(int nr, const QString& cmd, int n1, int n2);
    // "tabdeactive" to the active tab's window; false once the host is closing.
    bool PCBeforeChange();
    // "tabactive" to the active tab's window, then "refresh" when its slot is
    // marked (the mark goes); false once the host is closing.
    bool PCChange();
    // Marks slots 1..100 for reload; AllRefreshGo reloads the shown one now.
    void AllRefresh();
    void AllRefreshGo();
    // FormCFG of the active tab's window; empty without one.
    QString GetCFG();
    // key occurs in GetCFG, letter case ignored.
    bool TestCFG(const QString& key);
    // Shows slot nr's tab and sends it "tabactive".
    void SetFocus(quint8 nr);
    bool TabIsActive(int nr) const;
    // Closes and frees every docked window; no command reaches a window after.
    void closeAll();

    QTabWidget* PGC;
    std::array<TWindowsArrayRecord, 101> L;
    bool lock_message = false;
    // Told true before a window recomputes on "refresh" and false after it,
    // so that the owner can lock what must not change meanwhile.
    std::function<void(bool running)> OnRefresh;

private:
    bool dock(int nr, QWidget* sheet, int ico);
    void buildLater(int nr);
    QWidget* activeWindow() const;

    std::array<QPointer<QWidget>, 101> m_ownSheets; // tabs made by DockW, which go with their window
    std::unique_ptr<TabChangeWatch> m_watch;
    QMetaObject::Connection m_laterShown;
};
