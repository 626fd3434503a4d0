/*
 * Hosts module windows as tabs of a page control, in slots numbered 1 to 100. RegisterW stores how
 * to create a window, and DockW builds it at once while DockLater adds an empty tab that
 * buildLater fills when it is first needed. Each sheet carries its slot number as its tag, which
 * is how the active tab leads back to its slot. Commands reach windows through
 * IKVX_Form_Interface, and lock_message silences them all.
 */
#include "windows/uKVX_WF.h"

#include "core/uKVX_CORE.h"
#include "look/AlignLayout.h"
#include "look/ImageList.h"
#include "look/WidgetTag.h"
#include "look/uKVX_VCL.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(lcTabHost, "orvo.tabhost")

namespace {

// 0 is kept out of the range so that it can stand for "no slot" wherever a sheet is missing.
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 100;

bool validSlot(int nr)
{
    return nr >= kFirstSlot && nr <= kLastSlot;
}

// Null both for a null window and for one that does not implement the interface, so callers need
// one test only.
IKVX_Form_Interface* formOf(QWidget* w)
{
    return dynamic_cast<IKVX_Form_Interface*>(w);
}

// The window fills its holder, as a client-aligned control does.
void fillWith(QWidget* holder, QWidget* w)
{
    // Makes a former top-level window a plain child. setParent also hides it, which is why the
    // callers show it afterwards.
    w->setParent(holder, Qt::Widget);
    if (AlignLayout::of(holder))
        SetAlign(w, alClient);
    else
        holder->layout()->addWidget(w);
}

QWidget* buildWindow(const TFormClass& FC)
{
    QWidget* w = FC.create();
    if (auto* f = formOf(w)) f->FormBuild();
    return w;
}

} // namespace

// A tab bar tells only after a change. The user's gestures on the bar and the
// page control are handled here with the bar silent; when one changed the tab,
// the old tab comes back for a moment so that the window being left hears of
// it while it is still shown, and then the change is made for real.
class TabChangeWatch : public QObject {
public:
    TabChangeWatch(QTabWidget* pc, std::function<void()> before, std::function<void()> after)
        : m_pc(pc), m_before(std::move(before)), m_after(std::move(after))
    {
        pc->installEventFilter(this);
        pc->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // While a gesture is being delivered, further events it causes pass through unfiltered;
        // otherwise they would start a second tab change inside the first.
        if (m_inside || !m_pc || !isGesture(e->type())) return false;
        QTabBar* bar = m_pc->tabBar();
        const int was = bar->currentIndex();
        {
            const QScopedValueRollback inside(m_inside, true);
            // With the bar silent the page control does not hear of the new index, so the old page
            // stays up for m_before.
            const QSignalBlocker silent(bar);
            watched->event(e);
        }
        const int now = bar->currentIndex();
        if (now != was) {
            {
                const QSignalBlocker silent(bar);
                bar->setCurrentIndex(was);
            }
            m_before();
            // Now the signals run: currentChanged builds a window docked later, so m_after already
            // finds it in place.
            m_pc->setCurrentIndex(now);
            m_after();
        }
        // Delivered; an event the control ignored still goes on to its parent.
        return true;
    }

private:
    static bool isGesture(QEvent::Type t)
    {
        return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
               t == QEvent::MouseButtonDblClick || t == QEvent::Wheel || t == QEvent::KeyPress;
    }

    QPointer<QTabWidget> m_pc;
    std::function<void()> m_before;
    std::function<void()> m_after;
    bool m_inside = false;
};

TKVX_WF::TKVX_WF(QTabWidget* HostPGC) : PGC(HostPGC)
{
    PGC->setIconSize(KVX->VCL->SysImageList()->size());
    // Whoever shows a tab docked later, the user or the program, finds its window there.
    m_laterShown = QObject::connect(PGC, &QTabWidget::currentChanged, PGC, [this](int index) {
        // The index is -1 once the last tab is gone; the sheet is then null and nothing is built.
        const QWidget* sheet = PGC->widget(index);
        const int nr = sheet ? GetTag(sheet) : 0;
        if (validSlot(nr) && L[size_t(nr)].later) buildLater(nr);
    });
}

TKVX_WF::~TKVX_WF()
{
    // The page control may live longer than this object, and the connected lambda uses this.
    QObject::disconnect(m_laterShown);
}

void TKVX_WF::PGCBindEvent()
{
    // Covers the user's gestures only. A change made by the program sends no tab commands by
    // itself; SetFocus calls PCChange for that.
    m_watch = std::make_unique<TabChangeWatch>(
        PGC, [this] { PCBeforeChange(); }, [this] { PCChange(); });
}

void TKVX_WF::RegisterW(int nr, const TFormClass& FC, const QString& aCaption)
{
    if (!validSlot(nr)) return;
    TWindowsArrayRecord& s = L[size_t(nr)];
    s.aFormClass = FC;
    s.aCaption = aCaption.isEmpty() ? FC.name : KVX->LANG->frazaL(aCaption);
    s.use = true;
}

void TKVX_WF::DockW(int nr, int ico)
{
    if (!validSlot(nr) || !L[size_t(nr)].use) return;
    TWindowsArrayRecord& s = L[size_t(nr)];
    if (s.docked) {
        // A slot already docked gets no second tab, its window is only built anew. One still
        // waiting from DockLater has no window, and nothing happens.
        if (auto* f = formOf(s.aF)) f->FormBuild();
        return;
    }
    // Held here until docking succeeds: on failure the sheet is deleted, which also takes its tab
    // away; on success the page control owns it.
    auto sheet = std::make_unique<QWidget>();
    PGC->addTab(sheet.get(), s.aCaption);
    if (dock(nr, sheet.get(), ico)) m_ownSheets[size_t(nr)] = sheet.release();
}

void TKVX_WF::DockLater(int nr, int ico)
{
    if (!validSlot(nr) || !L[size_t(nr)].use || L[size_t(nr)].docked) return;
    TWindowsArrayRecord& s = L[size_t(nr)];
    auto* sheet = new QWidget;
    // Adding the first tab fires currentChanged while the sheet has no tag yet, so the handler
    // passes over it; the check at the end builds the window instead.
    s.TabIndex = PGC->addTab(sheet, s.aCaption); // the page control owns the sheet
    PGC->setTabIcon(s.TabIndex, KVX->VCL->SysImageList()->icon(ico));
    SetTag(sheet, nr);
    m_ownSheets[size_t(nr)] = sheet;
    s.docked = true;
    s.later = true;
    s.later_ico = ico;
    // The first tab is shown at once.
    if (PGC->currentWidget() == sheet) buildLater(nr);
}

QWidget* TKVX_WF::Window(int nr)
{
    if (!validSlot(nr)) return nullptr;
    // Asking for the window forces a waiting slot to be built. Null is left for a bad number, a
    // slot without a window or one that failed to dock.
    if (L[size_t(nr)].later) buildLater(nr);
    return L[size_t(nr)].aF;
}

void TKVX_WF::buildLater(int nr)
{
    TWindowsArrayRecord& s = L[size_t(nr)];
    // Cleared first, so that commands sent during the build, and the missed ones replayed below,
    // reach the window instead of being queued again.
    s.later = false;
    QPointer<QWidget> sheet = m_ownSheets[size_t(nr)];
    if (!sheet) return;
    if (!dock(nr, sheet, s.later_ico)) {
        // As a slot that failed to dock at once: no tab of its own stays.
        sheet->deleteLater();
        PGC->removeTab(PGC->indexOf(sheet));
        return;
    }
    // The list is emptied before the replay, which keeps the order of first arrival and passes 0
    // for both numbers.
    for (const QString& cmd : std::exchange(s.missed, {}))
        CommandNr(nr, cmd, 0, 0);
}

void TKVX_WF::RegisterAndDock(int nr, const TFormClass& FC, const QString& aCaption, int ico)
{
    RegisterW(nr, FC, aCaption);
    DockW(nr, ico);
}

void TKVX_WF::DockT(QWidget* Tab, int nr, int ico)
{
    // Tab must already be a page of PGC, for instance one from addTab, since its index is looked
    // up there.
    if (!validSlot(nr) || !dock(nr, Tab, ico)) return;
    const int index = PGC->indexOf(Tab);
    PGC->setTabText(index, L[size_t(nr)].aCaption);
    auto* close = new QToolButton(PGC->tabBar());
    close->setIcon(PGC->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    // The index is looked up at the click because tabs may have moved since. The button only asks;
    // closing is up to whoever listens to tabCloseRequested.
    QObject::connect(close, &QToolButton::clicked, PGC, [this, tab = QPointer<QWidget>(Tab)] {
        emit PGC->tabCloseRequested(PGC->indexOf(tab));
    });
    PGC->tabBar()->setTabButton(index, QTabBar::RightSide, close);
}

bool TKVX_WF::dock(int nr, QWidget* sheet, int ico)
{
    TWindowsArrayRecord& s = L[size_t(nr)];
    try {
        if (!s.aF) s.aF = s.aFormClass.create();
        if (auto* f = formOf(s.aF)) f->FormBuild();
        s.aF->setWindowTitle(s.aCaption);
        fillWith(sheet, s.aF);
        const int index = PGC->indexOf(sheet);
        PGC->setTabIcon(index, KVX->VCL->SysImageList()->icon(ico));
        SetTag(sheet, nr);
        s.aF->show();
        s.TabIndex = index;
        // Set only after every step that can throw, so a failed slot never counts as docked.
        s.docked = true;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcTabHost) << "slot" << nr << "not docked:" << e.what();
    } catch (...) {
        qCWarning(lcTabHost) << "slot" << nr << "not docked";
    }
    s.docked = false;
    // Frees a half-built window at once and leaves aF empty, so the next attempt creates a new
    // one. If create itself threw on a first attempt, there is nothing to free.
    const std::unique_ptr<QWidget> failed(s.aF.data());
    s.aF.clear();
    return false;
}

QWidget* TKVX_WF::addTab(const QString& caption)
{
    auto* sheet = new QWidget(PGC);
    PGC->addTab(sheet, caption);
    return sheet;
}

void TKVX_WF::DockPanel(QWidget* p, quint8 nr)
{
    if (!validSlot(nr) || !L[nr].aFormClass.create) return;
    QWidget* w = buildWindow(L[nr].aFormClass);
    fillWith(p, w);
    w->show();
    // The slot takes commands by number but is not marked docked, so SetFocus and closeAll pass
    // over it.
    L[nr].aF = w;
    L[nr].use = true;
}

void TKVX_WF::DockPAnelClass(QWidget* p, const TFormClass& FC)
{
    QWidget* w = buildWindow(FC);
    fillWith(p, w);
    w->show();
}

QWidget* TKVX_WF::activeWindow() const
{
    const QWidget* sheet = PGC->currentWidget();
    const int nr = sheet ? GetTag(sheet) : 0;
    return validSlot(nr) ? L[size_t(nr)].aF.data() : nullptr;
}

int TKVX_WF::Command(const QString& cmd, int n1, int n2)
{
    if (lock_message) return -1;
    auto* f = formOf(activeWindow());
    return f ? f->FormCommand(cmd, n1, n2) : -1;
}

int TKVX_WF::CommandNr(int nr, const QString& cmd, int n1, int n2)
{
    if (lock_message || !validSlot(nr) || !L[size_t(nr)].use) return -1;
    if (TWindowsArrayRecord& s = L[size_t(nr)]; s.later) {
        // Refreshes shrink to one flag that PCChange honours when the tab is shown; other commands
        // are kept once each. "refresh", "x", "x" leaves the flag and a single "x".
        if (cmd == u"refresh"_s || cmd == u"time_refresh"_s)
            s.go_refresh = true;
        else if (!s.missed.contains(cmd))
            s.missed << cmd;
        return -1;
    }
    auto* f = formOf(L[size_t(nr)].aF);
    return f ? f->FormCommand(cmd, n1, n2) : -1;
}

bool TKVX_WF::PCBeforeChange()
{
    if (lock_message) return false;
    Command(u"tabdeactive"_s, 0, 0);
    return true;
}

bool TKVX_WF::PCChange()
{
    if (lock_message) return false;
    Command(u"tabactive"_s, 0, 0);
    const QWidget* sheet = PGC->currentWidget();
    const int nr = sheet ? GetTag(sheet) : 0;
    if (validSlot(nr) && L[size_t(nr)].go_refresh) {
        // Cleared before the refresh, so that a request made while it runs is kept for the next
        // activation.
        L[size_t(nr)].go_refresh = false;
        if (OnRefresh) OnRefresh(true);
        Command(u"refresh"_s, 0, 0);
        if (OnRefresh) OnRefresh(false);
    }
    return true;
}

void TKVX_WF::AllRefresh()
{
    // Only marks the slots; each window refreshes when its tab next becomes active, which spreads
    // the work.
    for (int nr = kFirstSlot; nr <= kLastSlot; ++nr)
        L[size_t(nr)].go_refresh = true;
}

void TKVX_WF::AllRefreshGo()
{
    AllRefresh();
    PCChange();
}

QString TKVX_WF::GetCFG()
{
    if (lock_message) return QString();
    auto* f = formOf(activeWindow());
    return f ? f->FormCFG() : QString();
}

bool TKVX_WF::TestCFG(const QString& key)
{
    // Every text contains the empty one, so an empty key has to be refused first. The match is on
    // any part of the text, in any letter case.
    return !key.isEmpty() && GetCFG().contains(key, Qt::CaseInsensitive);
}

void TKVX_WF::SetFocus(quint8 nr)
{
    if (!validSlot(nr) || !L[nr].docked) return;
    PGC->setCurrentIndex(L[nr].TabIndex);
    // Called even when the tab was already current, so a refresh still due is carried out then
    // too.
    PCChange();
}

bool TKVX_WF::TabIsActive(int nr) const
{
    const QWidget* sheet = PGC->currentWidget();
    return sheet && GetTag(sheet) == nr;
}

void TKVX_WF::closeAll()
{
    // Stays set after the loop, so neither the closing windows nor later callers get commands
    // through.
    lock_message = true;
    for (int nr = kFirstSlot; nr <= kLastSlot; ++nr) {
        TWindowsArrayRecord& s = L[size_t(nr)];
        if (!s.docked) continue;
        s.docked = false;
        // Freed once the current event is over: closeAll may run inside a
        // handler of one of these windows.
        if (QWidget* w = s.aF) {
            w->close();
            w->deleteLater();
        }
        // Only sheets made here are freed; a tab handed in through DockT is left to its owner.
        if (QWidget* sheet = m_ownSheets[size_t(nr)]) sheet->deleteLater();
        s.aF.clear();
    }
}
