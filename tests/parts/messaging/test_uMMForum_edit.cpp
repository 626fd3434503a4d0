// The forum entry editor: the note a topic and its comments are stored as,
// what an event adds, and the comment that finds its topic gone.

#include "AnswerBox.h"
#include "MessagingFixture.h"
#include "WriteHeldUntilMet.h"
#include "look/text/HtmlLabel.h"
#include "messaging/uMMForum_edit.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace test_forum_edit {

// The tests drive the editor window and read back the note it leaves in mforum. By default the
// window inserts a new topic; with mode 1 and a topic id in idd it appends a comment to that
// topic's note instead. Both fields are set before the window is shown. After a click on OK the
// Tag is 10 if the entry was stored and stays 0 if the window was kept open. Questions and
// refusals are met by AnswerBox and MessageRecorder, which have to be in place before the click.
class ForumEdit : public Messaging {
protected:
    // The note goes into the SQL between quotes as it is, so it must not contain an apostrophe.
    // The highest id is the new topic's because the database belongs to the test. Its author is
    // user 8, not the one signed in.
    int topic(const QString& note)
    {
        script(u"insert into mforum (ico, id_u, czas, z, note) values (0, 8, localtimestamp, 0, '"_s + note +
               u"')"_s);
        return value(u"select max(id) from mforum"_s).toInt();
    }
    QString note(int id)
    {
        return value(u"select note from mforum where id = "_s + QString::number(id)).toString();
    }

    // A comment on topic id written as a user does; the editor's tag.
    int comment(int id, const QString& text)
    {
        TMMForum_edit w;
        w.mode = 1;
        w.idd = id;
        showNow(w);
        w.Memo->setPlainText(text);
        click(w.XiButton_ok);
        return w.Tag;
    }
};

TEST_F(ForumEdit, ANewTopicKeepsFiveLinesOfItsTextUnderItsAuthor)
{
    TMMForum_edit w;
    showNow(w);
    ExpectWholeTexts(w);
    EXPECT_EQ(w.Label_text->text(), slang(841));
    EXPECT_EQ(w.ListBox_kind->currentRow(), 0);
    EXPECT_FALSE(w.HTMLabel_event->isVisible());
    w.Memo->insertPlainText(u"1\n2\n3\n4\n5"_s);
    EXPECT_FALSE(w.Label_warning->isVisible());
    // Lines six and seven bring up the warning; neither of them is in the note expected below.
    w.Memo->insertPlainText(u"\n<script>\n7"_s);
    EXPECT_TRUE(w.Label_warning->isVisible());
    w.ListBox_kind->setCurrentRow(3);
    AnswerBox(true);
    click(w.XiButton_ok);
    EXPECT_EQ(w.Tag, 10);
    // The author's line comes first, then each kept line with its own break and one more break at
    // the end. The chosen row 3 is stored as ico.
    EXPECT_EQ(
        rows(u"select ico, id_g, id_u, z, evuse, evmode, ev_id, cast(note as varchar(400)) from mforum"_s),
        QStringList{u"3|0|7|0|0|0|0|dodał $$1Nowak Anna$$2<br>1<br>2<br>3<br>4<br>5<br><br>"_s});
}

// The box takes all that is pasted; OK says how much of it would be stored
// and keeps the window open unless the user agrees to the cut.
TEST_F(ForumEdit, ALongerEntryIsStoredCutOnlyOnceTheUserAgrees)
{
    const struct {
        const char* what;
        QString text;
        QString kept;
        QString told; // in the question
    } cases[] = {
        {"seven lines", u"1\n2\n3\n4\n5\n6\n7"_s, u"1<br>2<br>3<br>4<br>5<br>"_s, u"7 wierszy"_s},
        {"a long line", QString(100000, u'y'), QString(3000, u'y') + u"<br>"_s, u"100000 znaków"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same database, and the checks below expect no rows and then a single
        // one.
        script(u"delete from mforum"_s);
        TMMForum_edit w;
        showNow(w);
        w.Memo->setPlainText(c.text);
        // Nothing is cut while typing or pasting, so the question can give the full length.
        EXPECT_EQ(w.Memo->toPlainText(), c.text);
        QString asked;
        AnswerBox(false, &asked);
        click(w.XiButton_ok);
        EXPECT_TRUE(asked.contains(c.told)) << qPrintable(asked);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tag, 0);
        EXPECT_EQ(count(u"select count(*) from mforum"_s), 0);

        // The same window is confirmed a second time, which also shows that saying no left its
        // text as it was.
        AnswerBox(true);
        click(w.XiButton_ok);
        EXPECT_EQ(w.Tag, 10);
        EXPECT_EQ(rows(u"select cast(note as varchar(4000)) from mforum"_s),
                  QStringList{u"dodał $$1Nowak Anna$$2<br>"_s + c.kept + u"<br>"_s});
    }
}

TEST_F(ForumEdit, ATopicAboutAnEventStoresTheEventAndShowsIt)
{
    TMMForum_edit w;
    w.ev_use = true;
    w.ev_mode = 4;
    w.ev_id = 31;
    w.ev_name = u"Wyciek <oleju>"_s;
    showNow(w);
    ExpectWholeTexts(w);
    ASSERT_TRUE(w.HTMLabel_event->isVisible());
    // The angle brackets show up in the plain text, so the event's name was not read as markup.
    EXPECT_EQ(w.HTMLabel_event->plainText(), evtools->ModeAsString(4) + u"\nWyciek <oleju>"_s);
    // Text that looks like the note's own marks or like HTML has to be stored just as typed.
    w.Memo->setPlainText(u"Sprawdzić uszczelkę $$3 & <b>"_s);
    click(w.XiButton_ok);
    EXPECT_EQ(rows(u"select evuse, evmode, ev_id, cast(note as varchar(400)) from mforum"_s),
              QStringList{u"1|4|31|dodał $$1Nowak Anna$$2<br>Sprawdzić uszczelkę $$3 & <b><br><br>"_s});
}

TEST_F(ForumEdit, EachCommentIsAppendedAsABlockOfItsOwn)
{
    const int id = topic(u"dodał $$1Lis Jan$$2<br>Temat<br><br>"_s);
    TMMForum_edit w;
    w.mode = 1;
    w.idd = id;
    showNow(w);
    ExpectWholeTexts(w);
    EXPECT_EQ(w.width(), TMMForum_edit::CommentWidth);
    EXPECT_FALSE(w.ListBox_kind->isVisible());
    EXPECT_EQ(w.Label_text->text(), slang(839));
    w.Memo->setPlainText(u"pierwszy\nwiersz dwa"_s);
    // Meanwhile another workstation comments on the same topic.
    script(u"update mforum set note = note || '<br>$$5 obcy</b>' where id = "_s + QString::number(id));
    click(w.XiButton_ok);
    EXPECT_EQ(w.Tag, 10);
    EXPECT_EQ(comment(id, u"drugi"_s), 10);

    // The separator is how a comment written by the editor begins, so two comments give three
    // pieces. The other workstation's text lacks $$3 and stays in the first piece.
    const QStringList blocks = note(id).split(u"<br>$$5$$3 "_s);
    ASSERT_EQ(blocks.size(), 3) << qPrintable(note(id));
    EXPECT_EQ(blocks[0], u"dodał $$1Lis Jan$$2<br>Temat<br><br><br>$$5 obcy</b>"_s);
    // A block holds the time, the author's name, then each line of the comment after its own $$5,
    // and a closing mark at the end.
    const QRegularExpression first(
        u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\$\\$4 Skomentował \\$\\$1Nowak Anna\\$\\$2<br>"
        u"\\$\\$5 pierwszy<br>\\$\\$5 wiersz dwa<br></b>$"_s);
    EXPECT_TRUE(first.match(blocks[1]).hasMatch()) << qPrintable(blocks[1]);
    EXPECT_TRUE(blocks[2].endsWith(u"Nowak Anna$$2<br>$$5 drugi<br></b>"_s)) << qPrintable(blocks[2]);
}

TEST_F(ForumEdit, TwoCommentsWrittenAtOnceOnTwoConnectionsBothStay)
{
    const int id = topic(u"dodał $$1Lis Jan$$2<br>Temat<br><br>"_s);
    // The other workstation has appended its comment and commits once this
    // workstation's comment has run into its open change.
    WriteHeldUntilMet other(
        t, u"mforum"_s,
        {u"update mforum set note = note || '<br>$$5 obcy</b>' where id = "_s + QString::number(id)});
    MessageRecorder told;
    const int tag = comment(id, u"mój"_s);
    // Without a real overlap the checks below would pass and prove nothing.
    ASSERT_TRUE(other.met()) << "the two comments did not overlap";
    EXPECT_EQ(tag, 10);
    EXPECT_TRUE(told.shown.empty());
    const QString stored = note(id);
    EXPECT_TRUE(stored.contains(u"<br>$$5 obcy</b>"_s)) << qPrintable(stored);
    // The comment of this workstation comes last, as it was appended after the other one had been
    // committed.
    EXPECT_TRUE(stored.endsWith(u"$$5 mój<br></b>"_s)) << qPrintable(stored);
}

TEST_F(ForumEdit, ACommentOnATopicDeletedMeanwhileIsToldAndWritesNothing)
{
    const int id = topic(u"x"_s);
    // The window is opened with the id of a topic that is already gone, so its save finds no row
    // to append to.
    script(u"delete from mforum"_s);
    MessageRecorder told;
    TMMForum_edit w;
    w.mode = 1;
    w.idd = id;
    showNow(w);
    w.Memo->setPlainText(u"za późno"_s);
    click(w.XiButton_ok);
    EXPECT_EQ(told.shown.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Tag, 0);
    // The comment must not turn into a new topic in place of the deleted one.
    EXPECT_EQ(count(u"select count(*) from mforum"_s), 0);
}

TEST_F(ForumEdit, AnEmptyOrRefusedEntryKeepsTheWindowOpen)
{
    // Refuses all inserts. The empty texts must still get the Stop message about the field, which
    // shows that they are turned back before the database is asked.
    refuse(u"MFORUM_NO"_s, u"mforum before insert"_s, u"1 = 1"_s, u"forum zamknięte"_s);
    const struct {
        QString text;
        MessageKind kind;
        QString told;
    } cases[] = {{QString(), MessageKind::Stop, u"Pole notatki jest puste"_s},
                 {u" \n \t\n"_s, MessageKind::Stop, u"Pole notatki jest puste"_s},
                 {u"Temat"_s, MessageKind::Warning, u"forum zamknięte"_s}};
    for (const auto& c : cases) {
        TMMForum_edit w;
        showNow(w);
        w.Memo->setPlainText(c.text);
        MessageRecorder told;
        click(w.XiButton_ok);
        ASSERT_EQ(told.shown.size(), 1u);
        EXPECT_EQ(told.shown[0].first, c.kind);
        EXPECT_TRUE(told.shown[0].second.contains(c.told)) << qPrintable(told.shown[0].second);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tag, 0);
    }
}

} // namespace test_forum_edit
