// The module factory: which desktop panels each mode docks, and the commands
// the panels receive in the main window's order.

#include "ApplicationPhrases.h"
#include "core/uKVX_CORE.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What every panel heard, as "<class>:<command>".
QStringList heard;

template <int Slot> class SlotPanel : public QWidget, public IKVX_Form_Interface {
public:
    static QString name() { return u"panel%1"_s.arg(Slot); }
    void FormBuild() override { heard << name() + u":build"_s; }
    int FormCommand(const QString& cmd, int, int) override
    {
        heard << name() + u':' + cmd;
        return 0;
    }
    QString FormCFG() override { return QString(); }
};

template <int Slot> void bring(const char* className)
{
    RegisterDesktopPanelClass(QString::fromLatin1(className),
                              {[] { return new SlotPanel<Slot>(); }, SlotPanel<Slot>::name()});
}

void bringEveryPanel()
{
    bring<1>("TORVOS_D_Menu");
    bring<2>("TORVOS_D_CAL");
    bring<3>("TORVOS_D_CALYEAR");
    bring<4>("TORVOS_D_Table");
    bring<5>("TORVOS_D_TPM");
    bring<6>("TORVOS_D_Forum");
    bring<7>("TORVOS_D_Terminal");
}

class Factory : public ::testing::Test {
protected:
    Factory()
    {
        bringEveryPanel();
        CreateSetup();
        orvo_set->tm_use = orvo_set->tpm_terminal_use = orvo_set->forum_off = false;
        wf.PGC = &pages;
        heard.clear();
    }
    ~Factory() override { wf.Close(); }

    void userShowsTab(int index)
    {
        QTabBar* bar = pages.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    ApplicationPhrases phrases;
    QTabWidget pages;
    TORVOS_MFactory wf;
};

} // namespace

TEST_F(Factory, EachModeDocksItsSlots)
{
    struct Case {
        bool terminal, tpmTerminal, forumOff;
        QStringList docked;
    };
    const Case cases[] = {
        {false, false, false, {u"slot1"_s, u"slot2"_s, u"slot3"_s, u"slot4"_s, u"slot5"_s, u"slot6"_s}},
        {false, false, true, {u"slot1"_s, u"slot2"_s, u"slot3"_s, u"slot4"_s, u"slot5"_s}},
        {true, false, false, {u"slot5"_s}},
        {false, true, false, {u"slot5"_s}},
        {true, true, false, {u"slot5"_s}},
    };
    for (const Case& c : cases) {
        TORVOS_MFactory factory;
        QTabWidget host;
        factory.PGC = &host;
        orvo_set->tm_use = c.terminal;
        orvo_set->tpm_terminal_use = c.tpmTerminal;
        orvo_set->forum_off = c.forumOff;
        heard.clear();
        factory.Init();
        QStringList docked;
        for (int nr = 1; nr <= 100; ++nr)
            if (factory.WF->L[size_t(nr)].docked) docked << u"slot%1"_s.arg(nr);
        EXPECT_EQ(docked, c.docked) << c.terminal << c.tpmTerminal << c.forumOff;
        EXPECT_EQ(host.count(), c.docked.size());
        // Captions from the phrase table; the TPM panel's keeps its blanks in the
        // office, none on a terminal.
        if (c.tpmTerminal) {
            EXPECT_EQ(host.tabText(0), u"TPM/AM"_s);
        } else if (c.terminal) {
            EXPECT_EQ(host.tabText(0), u"Terminal"_s);
        } else {
            EXPECT_EQ(host.tabText(0), u"Aktywne menu"_s);
            EXPECT_EQ(host.tabText(4), u"  TPM/AM  "_s);
        }
        // The terminal's panel is its own class; the TPM terminal's is the TPM panel.
        if (c.terminal || c.tpmTerminal) {
            EXPECT_EQ(heard, QStringList({c.tpmTerminal ? u"panel5:build"_s : u"panel7:build"_s}));
        }
        // A forum that is off is never made and answers nothing.
        if (c.forumOff) {
            EXPECT_TRUE(factory.WF->L[6].use);
            EXPECT_EQ(factory.WF->CommandNr(6, u"login"_s, 0, 0), -1);
            EXPECT_FALSE(heard.contains(u"panel6:build"_s));
        }
        factory.Close();
    }
}

TEST_F(Factory, PanelsHearTheStartInTheMainWindowsOrder)
{
    wf.Init();
    wf.start();
    wf.Init_end();
    wf.allRefresh();
    const QStringList first = heard.filter(u"panel1:"_s);
    EXPECT_EQ(first, QStringList({u"panel1:build"_s, u"panel1:start"_s, u"panel1:tabactive"_s,
                                  u"panel1:tabactive"_s, u"panel1:refresh"_s}));
    // A hidden panel is made, started and loaded only when the user shows its tab.
    EXPECT_TRUE(heard.filter(u"panel3:"_s).isEmpty());
    EXPECT_TRUE(wf.WF->L[3].docked);
    heard.clear();
    userShowsTab(2);
    EXPECT_EQ(heard, QStringList({u"panel1:tabdeactive"_s, u"panel3:build"_s, u"panel3:start"_s,
                                  u"panel3:tabactive"_s, u"panel3:refresh"_s}));
    heard.clear();
    userShowsTab(0);
    EXPECT_EQ(heard, QStringList({u"panel3:tabdeactive"_s, u"panel1:tabactive"_s}));
}

TEST_F(Factory, LoginAndTheTimedRefreshReachEachPanelByItsFirstShowing)
{
    wf.Init();
    heard.clear();
    wf.LoginLogout();
    wf.LoginLogout();
    EXPECT_EQ(heard, QStringList({u"panel1:login"_s, u"panel1:login"_s}));
    heard.clear();
    wf.dt_count = 55;
    wf.timeRefresh();
    EXPECT_EQ(heard, QStringList({u"panel1:time_refresh"_s, u"panel1:tabactive"_s}));
    EXPECT_EQ(wf.dt_count, 0);
    EXPECT_LE(wf.dt_refresh.secsTo(QDateTime::currentDateTime()), 1);
    // A panel shown later hears the login it missed once, and loads once.
    heard.clear();
    userShowsTab(1);
    EXPECT_EQ(heard, QStringList({u"panel1:tabdeactive"_s, u"panel2:build"_s, u"panel2:login"_s,
                                  u"panel2:tabactive"_s, u"panel2:refresh"_s}));
    // A panel the program shows in code is made as well.
    heard.clear();
    pages.setCurrentIndex(3);
    EXPECT_EQ(heard, QStringList({u"panel4:build"_s, u"panel4:login"_s}));
}

TEST_F(Factory, MonthNamesFollowTheActiveLanguage)
{
    FormatSettings.LongMonthNames.fill(QString());
    wf.Init();
    for (quint8 m = 1; m <= 12; ++m)
        EXPECT_EQ(FormatSettings.LongMonthNames[m - 1], myTime->MonthAsStr(m));
    EXPECT_FALSE(FormatSettings.LongMonthNames[0].isEmpty());
}
