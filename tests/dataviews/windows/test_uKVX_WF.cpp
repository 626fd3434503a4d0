/*
 * Checks how a tab host creates windows from registered factories, docks them into numbered slots
 * and passes commands on to them. Each TestPanel writes what reaches it into a log shared with the
 * fixture, and a test compares that log step by step, emptying it with taken(). Registering only
 * fills a slot; docking creates the window and calls FormBuild, and only then do commands arrive.
 * Tab changes made by mouse or keyboard go through the events bound in SetUp, while docking,
 * focusing and refreshing from code are called on the host directly.
 */
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "look/WidgetTag.h"
#include "windows/uKVX_WF.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A dockable panel that writes down what reaches it, and whether it was on
// screen when it did.
class TestPanel : public QWidget, public IKVX_Form_Interface {
public:
    // The log is held by reference and has to outlive the panel.
    TestPanel(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}

    void FormBuild() override { m_log << m_name + u":build"_s; }
    int FormCommand(const QString& cmd, int n1, int n2) override
    {
        // The two numbers are written only when one of them is not 0, so "login" with 3 and 4
        // reads "C:login 3 4" and with zeros just "C:login". A window that is not on screen adds "
        // (hidden)".
        m_log << m_name + u':' + cmd + (n1 || n2 ? u" %1 %2"_s.arg(n1).arg(n2) : QString()) +
                     (isVisible() ? QString() : u" (hidden)"_s);
        // Any value other than -1 would do: it shows that the host hands back the window's own
        // answer and not its "nobody there".
        return 7;
    }
    QString FormCFG() override { return cfg; }

    QString cfg;

private:
    QString m_name;
    QStringList& m_log;
};

class TabHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        pgc.resize(600, 400);
        // Binds the tab events before any test docks a window; the tab widget is shown because the
        // log records visibility.
        host.PGCBindEvent();
        pgc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pgc));
        ExpectWholeTexts(pgc);
    }

    TFormClass panel(const QString& name)
    {
        // Only the recipe is made here. The host calls it when it docks the window, so a panel
        // that was registered but never docked does not exist.
        return {[this, name] { return new TestPanel(name, log); }, u"TestPanel"_s};
    }

    // Gives null for an empty slot and for a window that is not a TestPanel.
    TestPanel* window(int nr) const { return dynamic_cast<TestPanel*>(host.L[size_t(nr)].aF.data()); }

    void clickTab(int index)
    {
        QTabBar* bar = pgc.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // What reached the windows since the last call.
    QStringList taken() { return std::exchange(log, {}); }

    // Declared first, so it is destroyed last: panels still living in the tab widget keep a
    // reference to it. The host comes after the tab widget it points to.
    QStringList log;
    QTabWidget pgc;
    TKVX_WF host{&pgc};
};

} // namespace

TEST_F(TabHost, WindowBeingLeftHearsBeforeTheChangeAndTheNewOneRefreshesOnce)
{
    host.RegisterAndDock(1, panel(u"A"_s), u"Pulpit"_s, 3);
    host.RegisterAndDock(2, panel(u"B"_s), u"Kalendarz"_s, 4);
    EXPECT_EQ(taken(), (QStringList{u"A:build"_s, u"B:build"_s})) << "docking in code sends no tab command";
    host.PCChange();
    for (int nr : {1, 2})
        host.CommandNr(nr, u"start"_s, 0, 0);
    // A command by number also reaches a window on a hidden tab, which is why B gets its start
    // while A is in front.
    EXPECT_EQ(taken(), (QStringList{u"A:tabactive"_s, u"A:start"_s, u"B:start (hidden)"_s}));

    // Sends nothing by itself. Each window gets its refresh when its tab is next entered, A
    // included, although A is in front now.
    host.AllRefresh();
    clickTab(1);
    EXPECT_EQ(taken(), (QStringList{u"A:tabdeactive"_s, u"B:tabactive"_s, u"B:refresh"_s}));
    EXPECT_EQ(pgc.currentIndex(), 1);
    clickTab(0);
    EXPECT_EQ(taken(), (QStringList{u"B:tabdeactive"_s, u"A:tabactive"_s, u"A:refresh"_s}));
    QTest::keyClick(pgc.tabBar(), Qt::Key_Right);
    EXPECT_EQ(taken(), (QStringList{u"A:tabdeactive"_s, u"B:tabactive"_s})) << "refreshed once only";
    // B is the last tab, so the key has nowhere to go, and the click lands on the tab already in
    // front.
    QTest::keyClick(pgc.tabBar(), Qt::Key_Right);
    clickTab(1);
    EXPECT_EQ(taken(), QStringList()) << "no change, nothing sent";
    // Wraps round from the last tab to the first.
    QTest::keyClick(&pgc, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(taken(), (QStringList{u"B:tabdeactive"_s, u"A:tabactive"_s}));
    QTest::keyClick(&pgc, Qt::Key_Tab, Qt::ControlModifier);
    taken();

    host.AllRefreshGo();
    // Unlike AllRefresh(), this reaches the window in front at once. A's refresh stays pending
    // until SetFocus(1) brings it forward.
    EXPECT_EQ(taken(), (QStringList{u"B:tabactive"_s, u"B:refresh"_s}));
    host.SetFocus(1);
    // A change made from code sends no tabdeactive to B.
    EXPECT_EQ(taken(), (QStringList{u"A:tabactive"_s, u"A:refresh"_s}));
    EXPECT_TRUE(host.TabIsActive(1));
    EXPECT_FALSE(host.TabIsActive(2));
}

TEST_F(TabHost, NumberedCommandsReachOnlyWindowsThatExist)
{
    host.RegisterW(5, panel(u"C"_s), u"Raport"_s);
    EXPECT_EQ(host.CommandNr(5, u"login"_s, 0, 0), -1) << "registered, never docked";
    EXPECT_EQ(host.Command(u"login"_s, 0, 0), -1) << "no tab";
    EXPECT_EQ(host.CommandNr(6, u"login"_s, 0, 0), -1) << "not registered";
    EXPECT_EQ(host.CommandNr(0, u"time_refresh"_s, 0, 0), -1) << "slot 0 is never used";
    EXPECT_EQ(host.CommandNr(101, u"time_refresh"_s, 0, 0), -1);
    host.DockW(6, 0);
    EXPECT_EQ(pgc.count(), 0) << "an unregistered slot does not dock";

    host.DockW(5, 2);
    EXPECT_EQ(host.CommandNr(5, u"login"_s, 3, 4), 7);
    EXPECT_EQ(taken(), (QStringList{u"C:build"_s, u"C:login 3 4"_s}));
    EXPECT_EQ(pgc.tabText(0), u"Raport"_s);
    // The tab page carries the slot number in its tag, which ties a page to its window.
    EXPECT_EQ(GetTag(pgc.widget(0)), 5);
}

TEST_F(TabHost, WindowsDockIntoGivenTabsAndPanels)
{
    host.RegisterW(7, panel(u"T"_s), u"Raport MTBF"_s);
    QWidget* tab = host.addTab(u"nowa"_s);
    host.DockT(tab, 7, 2);
    EXPECT_EQ(pgc.tabText(0), u"Raport MTBF"_s);
    EXPECT_TRUE(window(7)->isVisible());
    EXPECT_EQ(window(7)->parentWidget(), tab);
    // Clicking the close button only emits a request with the tab's index; QTabWidget does not
    // remove the tab itself.
    QSignalSpy closing(&pgc, &QTabWidget::tabCloseRequested);
    auto* close = qobject_cast<QAbstractButton*>(pgc.tabBar()->tabButton(0, QTabBar::RightSide));
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing[0][0].toInt(), 0);

    host.RegisterW(8, panel(u"P"_s), u"Panel"_s);
    // Never shown, so the window docked in it receives its command but logs it as hidden.
    QWidget holder;
    host.DockPanel(&holder, 8);
    EXPECT_EQ(window(8)->parentWidget(), &holder);
    EXPECT_EQ(host.CommandNr(8, u"login"_s, 0, 0), 7);
    EXPECT_EQ(taken(), (QStringList{u"T:build"_s, u"P:build"_s, u"P:login (hidden)"_s}));
}

TEST_F(TabHost, DockingTwiceOnlyBuildsAgain)
{
    host.RegisterAndDock(3, panel(u"A"_s), u"Pulpit"_s, 1);
    TestPanel* first = window(3);
    host.DockW(3, 1);
    EXPECT_EQ(pgc.count(), 1);
    // The slot keeps its window: the second docking adds no tab and creates no new panel, it only
    // calls FormBuild again.
    EXPECT_EQ(window(3), first);
    EXPECT_EQ(taken(), (QStringList{u"A:build"_s, u"A:build"_s}));
}

TEST_F(TabHost, WindowWithoutTheInterfaceIsShownAndHearsNothing)
{
    host.RegisterAndDock(1, {[] { return new QLabel(u"zwykłe okno"_s); }, u"QLabel"_s}, QString(), 0);
    host.RegisterAndDock(2, panel(u"B"_s), u"  TPM/AM  "_s, 0);
    EXPECT_EQ(pgc.tabText(0), u"QLabel"_s) << "no caption: the class name";
    EXPECT_TRUE(host.L[1].docked);
    EXPECT_TRUE(host.L[1].aF->isVisible());
    // A plain widget is docked and shown, but without the interface there is nobody to answer, so
    // the result is the same -1 as for an empty slot.
    EXPECT_EQ(host.Command(u"refresh"_s, 0, 0), -1);
    EXPECT_EQ(host.CommandNr(1, u"refresh"_s, 0, 0), -1);
    EXPECT_EQ(host.GetCFG(), QString());

    window(2)->cfg = u"mode=Terminal;"_s;
    clickTab(1);
    EXPECT_EQ(host.GetCFG(), u"mode=Terminal;"_s);
    // The stored text says "Terminal", so the comparison ignores case. An empty search text must
    // not count as found.
    EXPECT_TRUE(host.TestCFG(u"TERMINAL"_s));
    EXPECT_FALSE(host.TestCFG(u"menu"_s));
    EXPECT_FALSE(host.TestCFG(QString()));
}

TEST_F(TabHost, WindowThatFailsToBuildLeavesNoTabBehind)
{
    struct Failing : TestPanel {
        using TestPanel::TestPanel;
        void FormBuild() override { throw std::runtime_error("brak tabeli"); }
    };
    host.RegisterW(4, {[this] { return new Failing(u"F"_s, log); }, u"Failing"_s}, u"Zły"_s);
    // The exception from FormBuild must not leave DockW, and the half-made docking is undone: no
    // window in the slot, no tab, no answer to commands.
    host.DockW(4, 0);
    EXPECT_FALSE(host.L[4].docked);
    EXPECT_TRUE(host.L[4].aF.isNull());
    EXPECT_EQ(pgc.count(), 0);
    EXPECT_EQ(host.CommandNr(4, u"start"_s, 0, 0), -1);
}

TEST_F(TabHost, NothingReachesAWindowAfterCloseAll)
{
    host.RegisterAndDock(1, panel(u"A"_s), u"Pulpit"_s, 0);
    host.RegisterAndDock(2, panel(u"B"_s), u"Kalendarz"_s, 0);
    // QPointers turn null when their widget is deleted, so they can be checked after the windows
    // are gone.
    const QPointer<QWidget> a = host.L[1].aF, b = host.L[2].aF;
    taken();
    host.closeAll();
    EXPECT_FALSE(host.PCChange());
    EXPECT_FALSE(host.PCBeforeChange());
    EXPECT_EQ(host.Command(u"refresh"_s, 0, 0), -1);
    EXPECT_EQ(host.CommandNr(1, u"stop"_s, 0, 0), -1);
    EXPECT_EQ(host.GetCFG(), QString());
    // Until the deferred deletion runs the tabs may still be there, so a click on one has to be
    // harmless too.
    if (pgc.count() > 1) clickTab(1);
    EXPECT_EQ(taken(), QStringList());

    // Carries out the pending deleteLater() calls now, as the test does not return to an event
    // loop that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(pgc.count(), 0) << "the tabs went with their windows";
}
