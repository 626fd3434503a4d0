// The two structure-update windows, run through their buttons on a main
// database linked the way the program links it.

#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/maintenance/uKVX_CORE_DB_Updater.h"
#include "dialogs/maintenance/uKVX_D_SU_BOX.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text before the first ## is not run, so the script counts as three commands. The second
// fails because no table brak exists; the third works only if the first has made krok, so the
// expected results also show that a failure does not stop the run and that the order is kept.
const QString kScript = u"// krok 7\n##\ncreate table krok (id integer)\n##\ninsert into brak values (1)\n"
                        "##\ninsert into krok values (1)\n"_s;

class UpdateWindow : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no window opens on a core that
    // did not start or has no linked database. use_utf8 is set between the two Start calls; keep
    // that order.
    void SetUp() override
    {
        ASSERT_TRUE(core.Start(false));
        core.DB->use_utf8 = true;
        ASSERT_TRUE(core.Start(true));
        ASSERT_TRUE(core.DBTool->DB_Link(*core.DB->BaseDataBase, t.path(), QString()));
    }

    // Asks the system tables instead of trusting the window's log. Firebird stores unquoted
    // identifiers in upper case, so the script's krok has to be looked up as KROK.
    bool tableMade()
    {
        return t.firstValue(u"select count(*) from rdb$relations where rdb$relation_name = 'KROK'"_s)
                   .toInt() == 1;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Members are built from top to bottom and destroyed in reverse, so the core goes away before
    // the recorder, the database and the installation it was started with.
    TempInstallation inst;
    TempDatabase t;
    MessageRecorder messages;
    TKVXCore core;
};

} // namespace

TEST_F(UpdateWindow, BoxRunsTheScriptKeepsTheLogAndReportsTheRun)
{
    // Registered before the blocking call below, because StructureUpdateBox does not return until
    // the box closes; the checks run while it is open.
    ModalDriver::whenModal<TKVX_D_SU_BOX>([](TKVX_D_SU_BOX* box) {
        ExpectWholeTexts(*box);
        EXPECT_EQ(box->windowTitle(), u"Update Box"_s);
        EXPECT_TRUE(box->notice()->plainText().startsWith(u"Aktualizacja struktury bazy danych"_s));
        EXPECT_TRUE(box->notice()->plainText().contains(u"Database Structure Update"_s));
        // The points show as a list the user reads, never as the tags that wrote them.
        for (const QString& tag : {u"<ul>"_s, u"<li>"_s, u"</ul>"_s, u"<br>"_s})
            EXPECT_FALSE(box->notice()->plainText().contains(tag, Qt::CaseInsensitive)) << qPrintable(tag);
        EXPECT_EQ(box->notice()->plainText().count(u"• "_s), 6);
        EXPECT_EQ(box->scriptMemo()->toPlainText(), kScript);
        EXPECT_TRUE(box->scriptMemo()->isReadOnly());
        EXPECT_TRUE(box->logMemo()->toPlainText().isEmpty());
        EXPECT_EQ(box->cancelButton()->text(), u"Cancel"_s);
        click(box->runButton());
        // A block in the log is a dashed line, the command and its result. Three blocks appear:
        // the leading comment gets none, and the failed insert into brak is followed by a
        // successful one into krok.
        EXPECT_EQ(box->logMemo()->toPlainText(),
                  u"-------------\ncreate table krok (id integer)\n>Ok\n"
                  "-------------\ninsert into brak values (1)\n>Skip or error\n"
                  "-------------\ninsert into krok values (1)\n>Ok"_s);
        // After the run a second one is blocked, and the other button changes from Cancel to Close
        // since there is nothing left to cancel.
        EXPECT_FALSE(box->runButton()->isEnabled());
        EXPECT_EQ(box->cancelButton()->text(), u"Close"_s);
        click(box->cancelButton());
    });
    // True means that the script was run, not that it succeeded: one of its three commands failed.
    EXPECT_TRUE(core.D->StructureUpdateBox(kScript, u"Aktualizacja"_s));
    EXPECT_TRUE(tableMade());
}

TEST_F(UpdateWindow, BoxReportsARunOnlyWhenRunWasPressed)
{
    // Both scripts would create KROK if they were executed, so the single tableMade check covers
    // the cancelled case and the one without a separator alike.
    const struct {
        const char* name;
        QString script;
        bool run;
    } cases[] = {
        {"cancelled", kScript, false},
        {"no separator: nothing to run, still a run", u"create table krok (id integer)"_s, true},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_SU_BOX>([&c](TKVX_D_SU_BOX* box) {
            if (c.run) {
                click(box->runButton());
                // Without a ## the whole text counts as the part before the first separator. No
                // command is found and the log stays empty, yet the result is still true.
                EXPECT_TRUE(box->logMemo()->toPlainText().isEmpty()) << c.name;
                // However the box is closed now, the script was run.
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                click(box->cancelButton());
            }
        });
        EXPECT_EQ(core.D->StructureUpdateBox(c.script, QString()), c.run) << c.name;
        EXPECT_FALSE(tableMade()) << c.name;
    }
}

TEST_F(UpdateWindow, UpdaterRunsOnWykonajAndSaysHowManyCommandsFailed)
{
    // The cases share one database, so the second creates inny: another create of krok would fail
    // there and turn the expected Info into a Warning. In the first case only the insert into brak
    // fails, which gives 1 z 3.
    const struct {
        const char* name;
        QString script;
        MessageKind kind;
        QString message;
    } cases[] = {
        {"one fails", kScript, MessageKind::Warning,
         u"Aktualizacja bazy wykonana<br>Nie wykonano poleceń: <b>1</b> z 3<br>"
         "Możesz kontynuować pracę z programem"_s},
        {"none fails", u"##\ncreate table inny (id integer)"_s, MessageKind::Info,
         u"Aktualizacja bazy wykonana<br>Możesz kontynuować pracę z programem"_s},
    };
    for (const auto& c : cases) {
        // The recorder lives as long as the fixture; without clearing it, the second case would
        // find two messages instead of one.
        messages.shown.clear();
        ModalDriver::whenModal<TKVX_CORE_DB_Updater>([&c](TKVX_CORE_DB_Updater* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->windowTitle(), u"Aktualizacja bazy"_s);
            EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(w->scriptMemo()->toPlainText(), c.script);
            // Only the buttons close it.
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible()) << c.name;
            click(w->runButton());
        });
        // True also for the script with a failing command; the failure shows only in the kind and
        // text of the message.
        EXPECT_TRUE(core.DBTool->DatabaseStructureUpdate(u"Aktualizacja bazy"_s, c.script)) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].first, c.kind) << c.name;
        EXPECT_EQ(messages.shown[0].second, c.message) << c.name;
    }
    // KROK comes from the first case, whose create command stays in effect although a later
    // command failed.
    EXPECT_TRUE(tableMade());
}

TEST_F(UpdateWindow, UpdaterClosedWithZamknijWarnsAndRunsNothing)
{
    ModalDriver::whenModal<TKVX_CORE_DB_Updater>([](TKVX_CORE_DB_Updater* w) { click(w->closeButton()); });
    // Here false stands for a script that was not run, and the user gets a warning. The same
    // script would have made the table, so its absence proves that nothing ran.
    EXPECT_FALSE(core.DBTool->DatabaseStructureUpdate(u"Aktualizacja bazy"_s, kScript));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].second,
              u"Anulowałeś aktualizację bazy danych<br> prgram może pracować nieprawidłowo<br>"
              "Zamknij program i uruchom go ponownie celem wykonania aktulizacji"_s);
    EXPECT_FALSE(tableMade());
}
