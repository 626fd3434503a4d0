// The main window: its refresh clock, its settings menu by right, and the
// real program reaching its main window.

#include "ApplicationPhrases.h"
#include "ConfiguredFramework.h"
#include "ProgramCopy.h"
#include "look/XiButton.h"
#include "uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "uORVO_PLEXA_FORM.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <array>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ClockCase {
    int choice;
    int dueAt; // the tick on which the refresh is due; 0 never within 700
    int countAfter100;
};

class RefreshClockChoice : public ::testing::TestWithParam<ClockCase> {};

} // namespace

TEST_P(RefreshClockChoice, CountsAndFallsDueAtItsLimit)
{
    const ClockCase c = GetParam();
    qint32 count = 0;
    int dueAt = 0;
    for (int tick = 1; tick <= 700 && dueAt == 0; ++tick) {
        if (TRefreshClock::tick(c.choice, count)) dueAt = tick;
        if (tick == 100) {
            EXPECT_EQ(count, c.countAfter100);
        }
    }
    EXPECT_EQ(dueAt, c.dueAt);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, RefreshClockChoice,
                         ::testing::Values(ClockCase{0, 0, 0},     // manual: nothing counts
                                           ClockCase{1, 600, 100}, // 10 min
                                           ClockCase{2, 300, 100}, // 5 min
                                           ClockCase{3, 60, 0},    // 1 min, due before the 100th tick
                                           ClockCase{7, 0, 100})); // outside the list: counts, no limit

TEST(MainWindowSetMenu, EntriesFollowTheRightFlags)
{
    const ApplicationPhrases phrases;
    struct Case {
        bool isAdmin, isAdminS;
        std::array<bool, 7> enabled;
    };
    const Case cases[] = {
        {false, false, {false, false, false, false, true, false, false}},
        {false, true, {false, false, true, true, true, true, true}},
        {true, true, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        TORVO_SUR U;
        U.isAdmin = c.isAdmin;
        U.isAdminS = c.isAdminS;
        const TTagPUPTable t = SetMenuTable(U);
        ASSERT_EQ(t.idx, 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(t.ItemEnabled[i], c.enabled[i]) << "entry " << i << " admin " << c.isAdmin;
    }
    const TTagPUPTable t = SetMenuTable(TORVO_SUR{});
    EXPECT_EQ(t.ItemNames[int(SetMenuEntry::Procedures)], u"Procedury postępowania"_s);
    EXPECT_EQ(t.ItemNames[int(SetMenuEntry::DatabaseInfo)], u"Lokalizacja baz danych"_s);
}

TEST(MainWindowSetMenu, ProceduresSubMenuHasSevenEnabledEntries)
{
    const ApplicationPhrases phrases;
    const TTagPUPTable t = ProceduresMenuTable();
    ASSERT_EQ(t.idx, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(t.ItemEnabled[i]) << i;
    EXPECT_EQ(t.ItemNames[0], u"Zarządzanie częściami zamiennymi"_s);
    EXPECT_EQ(t.ItemNames[6], u"Zarządzanie inwestycjami"_s);
}

using MainWindowProgram = ProgramInstallation;

TEST_F(MainWindowProgram, ReachesItsDesktopWithTheStatusBarFilled)
{
    ASSERT_NO_FATAL_FAILURE(placeDatabases());
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(u"pasek stanu: "_s)) << qPrintable(copy->output());
    const QString out = copy->output();
    const QString line = out.mid(out.indexOf(u"pasek stanu: "_s)).section(u'\n', 0, 0);
    EXPECT_TRUE(line.contains(u" | ID:"_s)) << qPrintable(line);
    EXPECT_FALSE(line.section(u" | "_s, 2).trimmed().isEmpty()) << qPrintable(line);
    ASSERT_TRUE(copy->waitUntilIdle());
    ::kill(pid_t(copy->process().processId()), SIGTERM);
    ASSERT_TRUE(copy->process().waitForFinished(RunningCopy::kTimeoutMs)) << qPrintable(copy->output());
    EXPECT_EQ(copy->process().exitCode(), 0) << qPrintable(copy->output());
}

namespace {

// The main window built as the program builds it, without showing it (the
// start proper waits for the first showing).
class MainWindowForm : public Configuration {
protected:
    void SetUp() override
    {
        Configuration::SetUp();
        // Several copies: the test takes no lock other test programs could meet.
        inst.writeFile(u"program/shell_testsSets.ini"_s, "[set]\ndci=1\n");
        RecreatePhraseTable();
        CreateModuleFactory();
        CreateSetup();
    }
    static TXiButton* button(QWidget& w, const QString& text)
    {
        for (auto* b : w.findChildren<TXiButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
};

} // namespace

TEST_F(MainWindowForm, ShowsItsStripAndALiveClockBeforeTheStart)
{
    TORVO_PLEXA_FORM w;
    ASSERT_EQ(w.startState(), TORVO_PLEXA_FORM::StartState::Running) << qPrintable(KVX->StartError);
    EXPECT_TRUE(w.no_iostance_controll);
    EXPECT_EQ(orvo_wf->PGC, w.findChild<QTabWidget*>());

    auto* choice = w.findChild<QComboBox*>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->count(), 4);
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_FALSE(w.findChild<QProgressBar*>()->isVisibleTo(&w));

    // Nobody is logged in yet; the module and TPM menus come with their modules.
    ASSERT_NE(button(w, u"My ToDo"_s), nullptr);
    EXPECT_FALSE(button(w, u"My ToDo"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"MENU"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"TPM"_s)->isEnabled());
    EXPECT_TRUE(button(w, u"SET"_s)->isEnabled());

    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s)
                    .match(w.findChild<QLabel*>(u"asb1_5"_s)->text())
                    .hasMatch());
    const QString date = w.findChild<QLabel*>(u"asb1_6"_s)->text();
    EXPECT_TRUE(date == QDate::currentDate().toString(u"yyyy-MM-dd"_s) ||
                date == QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd"_s))
        << qPrintable(date);
}
