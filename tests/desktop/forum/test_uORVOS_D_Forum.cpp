// The forum tab: which topics it lists for a kind, a period and the closed
// ones, how a row shows its topic, and who may comment, close and delete.

#include "AnswerBox.h"
#include "ModalDriver.h"
#include "StartPageFixture.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "forum/uORVOS_D_Forum.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace test_forum_panel {

// Signs in an administrator without the forum right before each test. Topics are written straight
// to the database, so the panel meets them when it next loads; a test that writes them before
// forum() finds them in the first list.
class ForumPanel : public StartPage {
protected:
    // The place of the forum right in the user's list of rights.
    static constexpr int kForumRight = 28;

    void SetUp() override
    {
        StartPage::SetUp();
        signIn(0, false);
    }

    // Profile as stored (0 the administrator, 2 a worker) with or without the forum right.
    void signIn(int profil, bool forum)
    {
        // Changes the user and works out the rights anew, but does not touch a panel already
        // shown. A test that wants the list drawn for the new user calls LoginLogout afterwards.
        KVX->USR->CU.profil = profil;
        KVX->USR->CU.uprawnienia[kForumRight] = forum;
        orvo_set->SetUprawnienia();
    }

    // A topic of kind ico written `age` seconds ago; its id.
    int topic(const QString& note, qint64 age, int ico = 0, int closed = 0, int event = 0)
    {
        // The time is counted back from the database's own clock, so the age holds whatever the
        // clock of the test says. The note is put between quotes as it stands and must hold no
        // single quote.
        script(u"insert into mforum (ico, id_u, czas, z, note, ev_id, evmode) values (%1, 8, dateadd(-%2 "
               u"second to "
               u"localtimestamp), %3, '%4', %5, 1)"_s.arg(ico)
                   .arg(age)
                   .arg(closed)
                   .arg(note)
                   .arg(event));
        // The highest id is that of the row just written, as long as ids rise and nobody else
        // writes meanwhile.
        return value(u"select max(id) from mforum"_s).toInt();
    }

    TORVOS_D_Forum& forum()
    {
        // The desk has to be docked before its panel number 6, the forum, can be shown.
        dock();
        TORVOS_D_Forum& f = shownPanel<TORVOS_D_Forum>(6);
        EXPECT_TRUE(f.isVisible());
        return f;
    }

    // The notes as plain text from the top row down, so a comparison checks the order of the
    // topics along with the choice.
    static QStringList notes(const TORVOS_D_Forum& f)
    {
        QStringList n;
        for (int row = 0; row < f.Grid->RowCount(); ++row)
            n << f.Grid->CellPlainText(TORVOS_D_Forum::ColNote, row);
        return n;
    }
    // The row that holds the topic's id, or -1 when the list does not show it.
    static int rowOf(const TORVOS_D_Forum& f, int id)
    {
        for (int row = 0; row < f.Grid->RowCount(); ++row)
            if (f.Grid->Ints(TORVOS_D_Forum::ColId, row) == id) return row;
        return -1;
    }
    // Makes the topic's row the current one. The links act on the current row, so this comes
    // before anchorClick.
    static void choose(TORVOS_D_Forum& f, int id)
    {
        f.Grid->setCurrentIndex(f.Grid->model()->index(rowOf(f, id), TORVOS_D_Forum::ColWhen));
    }

    // Sets up the reply to the next question and therefore has to come before the click that asks
    // it.
    static void answer(bool yes) { AnswerBox(yes); }

    static constexpr qint64 kDay = 24 * 3600;
};

TEST_F(ForumPanel, ThePeriodAndTheKindChooseTheTopicsNewestFirst)
{
    // One hour past seven days, so the seven-day period just misses it. The topics are written
    // oldest first, which means the order of writing cannot pass for newest first.
    topic(u"sprzed 7 dni i godziny"_s, 7 * kDay + 3600);
    topic(u"sprzed 6 dni"_s, 6 * kDay, 2);
    topic(u"sprzed 4 dni"_s, 4 * kDay);
    topic(u"sprzed 2 dni"_s, 2 * kDay, 2);
    TORVOS_D_Forum& f = forum();
    ExpectWholeTexts(*tabs.window());
    EXPECT_EQ(f.ListBox_kind->count(), 7);
    EXPECT_EQ(f.ListBox_kind->currentRow(), 0);
    // The period the panel opens with takes in two days and leaves out four.
    EXPECT_EQ(notes(f), QStringList{u"sprzed 2 dni"_s});

    f.ComboBox_period->setCurrentIndex(TORVOS_D_Forum::Days7);
    EXPECT_EQ(notes(f), (QStringList{u"sprzed 2 dni"_s, u"sprzed 4 dni"_s, u"sprzed 6 dni"_s}));
    // Row 0 stands for topics of any kind, so the rows do not match the kind numbers.
    f.ListBox_kind->setCurrentRow(3); // kind 2
    EXPECT_EQ(notes(f), (QStringList{u"sprzed 2 dni"_s, u"sprzed 6 dni"_s}));
    f.ListBox_kind->setCurrentRow(0);
    f.ComboBox_period->setCurrentIndex(TORVOS_D_Forum::AllTime);
    EXPECT_EQ(notes(f).size(), 4);
    EXPECT_EQ(notes(f).last(), u"sprzed 7 dni i godziny"_s);
}

TEST_F(ForumPanel, ClosedTopicsShowOnRequestMarkedAndWithoutTheCloseLink)
{
    topic(u"otwarty"_s, 3600);
    // Younger than the open topic, so it has to come first once closed topics are shown.
    const int closed = topic(u"zamknięty"_s, 60, 1, 1);
    TORVOS_D_Forum& f = forum();
    EXPECT_EQ(notes(f), QStringList{u"otwarty"_s});
    // ZZ is the link that closes a topic.
    EXPECT_TRUE(f.Grid->Cell(TORVOS_D_Forum::ColWhen, 0).contains(u"\"ZZ\""_s));
    EXPECT_EQ(f.Grid->CellColor(TORVOS_D_Forum::ColKind, 0), clNone);

    click(f.CheckBox_closed);
    EXPECT_EQ(notes(f), (QStringList{u"zamknięty"_s, u"otwarty"_s}));
    const int row = rowOf(f, closed);
    const QString when = f.Grid->Cell(TORVOS_D_Forum::ColWhen, row);
    // On a closed topic the text 836 is shown and the link is gone; the row is also coloured in
    // its kind column.
    EXPECT_TRUE(when.contains(slang(836)) && !when.contains(u"\"ZZ\""_s)) << qPrintable(when);
    EXPECT_EQ(f.Grid->CellColor(TORVOS_D_Forum::ColKind, row), 0xB7FFDE);
}

TEST_F(ForumPanel, ANoteShowsItsMarkupAndTypedTextAsTextAndAnEventOnlyWhenTiedToOne)
{
    script(u"insert into ev (id, mode, name, id_m) values (31, 1, 'Wymiana pasa', 0)"_s);
    topic(
        u"dodał $$1Lis Jan$$2<br><script> & &amp; $$3</b><br><BR>$$5$$3 2024-01-02 10:00:00$$4 Skomentował "_s
        u"$$1Nowak <i>Anna$$2<br>$$5 tak</b><br></b>"_s,
        60, 0, 0, 31);
    topic(u"bez zdarzenia"_s, 120);
    TORVOS_D_Forum& f = forum();
    // $$1 and $$2 turn into bold italics and their end, $$5 into an indent. The $$3 with a date
    // and $$4 after it becomes a red font, while the $$3 without a date stays as typed. <br> and
    // <BR> remain line breaks; other tags and ampersands are escaped, so a typed &amp; reads
    // &amp;amp;. The </b> at the very end is dropped.
    EXPECT_EQ(f.Grid->Cell(TORVOS_D_Forum::ColNote, 0),
              u"<b></b>dodał <b><i>Lis Jan</b></i><br>&lt;script&gt; &amp; &amp;amp; $$3&lt;/b&gt;<br><br>"_s
              u"<ind=\"30\"><font color=\"clred\"> 2024-01-02 10:00:00</font> Skomentował "_s
              u"<b><i>Nowak &lt;i&gt;Anna</b></i><br><ind=\"30\"> tak&lt;/b&gt;<br>"_s);
    // Taken back to plain text, the cell gives the characters as they were typed, with a break as
    // a new line.
    EXPECT_TRUE(notes(f)[0].contains(u"<script> & &amp; $$3</b>\n"_s)) << qPrintable(notes(f)[0]);
    EXPECT_TRUE(f.Grid->Cell(TORVOS_D_Forum::ColEvent, 0).contains(u"Wymiana pasa"_s));
    EXPECT_TRUE(f.Grid->Cell(TORVOS_D_Forum::ColEvent, 0).contains(u"\"INFO\""_s));
    EXPECT_EQ(f.Grid->Ints(TORVOS_D_Forum::ColEventId, 0), 31);
    // This topic was written with event 0, so it belongs to none.
    EXPECT_TRUE(f.Grid->Cell(TORVOS_D_Forum::ColEvent, 1).isEmpty());
    EXPECT_EQ(f.Grid->CellColor(TORVOS_D_Forum::ColNote, 1), clNone);
    EXPECT_EQ(f.Grid->RowColor(0), clNone);
}

TEST_F(ForumPanel, ItsFirstShowingAfterALoginReadsTheTopicsOnceAndALaterLoginAgain)
{
    // Every topic row read counts itself.
    script(u"create sequence forum_reads;\n"
           u"alter table mforum add reads computed by (gen_id(forum_reads, 1));"_s);
    // With a single topic, one load of the list raises the sequence by one, so the numbers below
    // are numbers of loads.
    topic(u"temat"_s, 60);
    // A step of 0 reads the sequence without moving it.
    const auto reads = [&] { return value(u"select gen_id(forum_reads, 0) from rdb$database"_s).toInt(); };
    dockDesk();
    orvo_wf->allRefresh(); // as the program's start does
    orvo_wf->LoginLogout();
    EXPECT_EQ(reads(), 0) << "the forum's tab is not shown yet";
    orvo_wf->WF->SetFocus(6);
    // The panel does its first load when it is shown, so the events have to run before the cast
    // and the checks.
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<TORVOS_D_Forum*>(orvo_wf->WF->Window(6));
    ASSERT_TRUE(f);
    EXPECT_EQ(notes(*f), QStringList{u"temat"_s});
    EXPECT_EQ(reads(), 1);
    orvo_wf->LoginLogout();
    EXPECT_EQ(reads(), 2) << "a login after the first read reads again";
}

TEST_F(ForumPanel, ALongTopicIsCutToItsOwnScrollingCellTheFirstOneToo)
{
    // Forty lines are higher than MaxRowHeight. Such a row stops at that height and gets a widget
    // of its own in the note's cell to scroll in; a short one is drawn by the grid without one.
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += u"wiersz<br>"_s;
    topic(lines, 60);
    topic(u"krótki"_s, 120);
    TORVOS_D_Forum& f = forum();
    EXPECT_EQ(f.Grid->RowHeight(0), TORVOS_D_Forum::MaxRowHeight);
    EXPECT_TRUE(f.Grid->indexWidget(f.Grid->model()->index(0, TORVOS_D_Forum::ColNote)));
    EXPECT_LT(f.Grid->RowHeight(1), TORVOS_D_Forum::MaxRowHeight);
    EXPECT_FALSE(f.Grid->indexWidget(f.Grid->model()->index(1, TORVOS_D_Forum::ColNote)));
}

TEST_F(ForumPanel, OnlyTheForumRightCommentsClosesOrAddsAndOnlyAnAdministratorDeletes)
{
    const int id = topic(u"temat"_s, 60);
    TORVOS_D_Forum& f = forum();
    // The third case is an administrator without the forum right, who may write all the same. The
    // worker with the right may write but sees no delete link.
    const struct {
        int profil;
        bool forum;
        bool deleteShown;
        bool writes;
    } cases[] = {{2, false, false, false}, {2, true, false, true}, {0, false, true, true}};
    for (const auto& c : cases) {
        signIn(c.profil, c.forum);
        // Draws the rows again for the new user; signIn alone would leave the old links standing.
        orvo_wf->LoginLogout();
        StandInWindow::reset();
        // Hidden so that a message seen below belongs to this round and not to the one before.
        if (KVX_D_MSG) KVX_D_MSG->hide();
        EXPECT_EQ(f.Grid->Cell(TORVOS_D_Forum::ColWhen, 0).contains(u"\"DEL\""_s), c.deleteShown) << c.profil;
        choose(f, id);
        f.anchorClick(u"CM"_s);
        click(f.Button_new);
        // One visit from the comment link CM and one from the button for a new topic. A user
        // without the right gets a message for it and no window.
        EXPECT_EQ(StandInWindow::visits().size(), c.writes ? 2u : 0u) << c.profil << c.forum;
        if (!c.writes) {
            ASSERT_TRUE(KVX_D_MSG);
            EXPECT_TRUE(KVX_D_MSG->isVisible());
        }
    }
    // A delete link drawn for an administrator is refused once he is one no longer.
    signIn(0, true);
    orvo_wf->LoginLogout();
    ASSERT_TRUE(f.Grid->Cell(TORVOS_D_Forum::ColWhen, 0).contains(u"\"DEL\""_s));
    // No LoginLogout follows, so the link is still drawn while the right is gone. The topic
    // survives because the right is looked at again when the link is used.
    signIn(2, true);
    choose(f, id);
    f.anchorClick(u"DEL"_s);
    EXPECT_EQ(value(u"select count(*) from mforum"_s).toInt(), 1);
}

TEST_F(ForumPanel, CloseAndDeleteAskFirstAndKeepTheListWhereItWas)
{
    // Ages of 60, 120 and 180 seconds put the three in this order in the list.
    const int first = topic(u"pierwszy"_s, 60);
    const int second = topic(u"drugi"_s, 120);
    const int third = topic(u"trzeci"_s, 180);
    TORVOS_D_Forum& f = forum();
    choose(f, first);
    answer(false);
    f.anchorClick(u"ZZ"_s);
    EXPECT_EQ(value(u"select z from mforum where id = "_s + QString::number(first)).toInt(), 0);
    answer(true);
    f.anchorClick(u"ZZ"_s);
    EXPECT_EQ(value(u"select z from mforum where id = "_s + QString::number(first)).toInt(), 1);
    // A closed topic leaves the list at once, since closed ones are not shown unless asked for.
    EXPECT_EQ(notes(f), (QStringList{u"drugi"_s, u"trzeci"_s}));

    choose(f, third);
    // The timed refresh must find the current topic again by its id, or the user's place would be
    // lost.
    f.FormCommand(u"time_refresh"_s, 0, 0);
    EXPECT_EQ(f.currentTopic(), third);
    answer(true);
    choose(f, second);
    f.anchorClick(u"DEL"_s);
    EXPECT_EQ(value(u"select count(*) from mforum where id = "_s + QString::number(second)).toInt(), 0);
    // The first topic is still in the table but closed, so the third is the one left to show.
    EXPECT_EQ(notes(f), QStringList{u"trzeci"_s});
}

} // namespace test_forum_panel
