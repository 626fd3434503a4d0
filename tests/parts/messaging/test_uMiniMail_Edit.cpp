// Writing a mini-mail message: what is stored, what stops a message, a
// message the database refuses, and a reply's quote.

#include "AnswerBox.h"
#include "MessagingFixture.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/HtmlLabel.h"
#include "messaging/uMiniMail_Edit.h"

#include <QPlainTextEdit>

namespace test_minimail_edit {

// The tests fill in the message window, click OK and compare the row in mmail, or its absence. A
// message that was sent sets the Tag to 10; one that was stopped leaves it 0 with the window still
// up. What the window is about, an event or a reply, is given to it before it is shown.
class MiniMailEdit : public Messaging {
protected:
    // A recipient has two parts, the name as the field's text and the user's id as its tag. The
    // reply test reads the same two back.
    static void address(TMiniMail_Edit& w, int user)
    {
        w.ME_adresat->writevstring(KVX->USR->GetUserById(user));
        SetTag(w.ME_adresat, user);
    }
};

TEST_F(MiniMailEdit, StoresUnreadWithTheEventItIsAbout)
{
    TMiniMail_Edit w;
    w.mode = 1;
    w.mode_id = 44;
    w.mode_name = u"Wymiana <pasa>"_s;
    w.BuildForm();
    showNow(w);
    ExpectWholeTexts(w);
    EXPECT_TRUE(w.HTMLabel_link->isVisible());
    EXPECT_TRUE(w.HTMLabel_link->plainText().contains(u"info\nWymiana <pasa>"_s))
        << qPrintable(w.HTMLabel_link->plainText());

    address(w, kOther);
    w.AdvMemo->setPlainText(u"Wymieniony"_s);
    click(w.XiButton_ok);
    EXPECT_EQ(w.Tag, 10);
    // The window's mode 1 and mode_id 44 end up in link_mode and link; the column mode is a
    // different one and holds 0.
    EXPECT_EQ(rows(u"select id_n, id_o, body, mode, p, link, link_mode, link_name from mmail"_s),
              QStringList{u"7|8|Wymieniony|0|0|44|1|Wymiana <pasa>"_s});
    // Allows a minute between writing the message and reading the server's clock.
    EXPECT_LE(qAbs(value(u"select datediff(second from czas to localtimestamp) from mmail"_s).toInt()), 60);
}

// A text over the limit is cut only when the user agrees; the question says
// how long it is and how much is kept.
TEST_F(MiniMailEdit, ALongerTextIsSentCutOnlyOnceTheUserAgrees)
{
    TMiniMail_Edit w;
    showNow(w);
    address(w, kOther);
    w.AdvMemo->setPlainText(QString(100000, u'x'));
    QString asked;
    AnswerBox(false, &asked);
    click(w.XiButton_ok);
    // The full stop matters: 100000 contains 1000 as well, so without it the kept length would be
    // found even if the question left it out.
    EXPECT_TRUE(asked.contains(u"100000"_s) && asked.contains(u"1000."_s)) << qPrintable(asked);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Tag, 0);
    // Saying no leaves the whole text in the box, so the second click starts from all of it.
    EXPECT_EQ(w.AdvMemo->toPlainText().size(), 100000);
    EXPECT_EQ(count(u"select count(*) from mmail"_s), 0);

    AnswerBox(true);
    click(w.XiButton_ok);
    EXPECT_EQ(w.Tag, 10);
    EXPECT_EQ(rows(u"select char_length(body) from mmail"_s), QStringList{u"1000"_s});
}

TEST_F(MiniMailEdit, AMessageWithoutTextOrRecipientIsNotSent)
{
    // Text made up of spaces, tabs and line breaks counts as empty. Recipient 0 leaves the field
    // unaddressed.
    const struct {
        const char* text;
        int recipient;
        QString told;
    } cases[] = {{"", kOther, u"Wiadomość musi mieć tresć"_s},
                 {"  \n\t \n", kOther, u"Wiadomość musi mieć tresć"_s},
                 {"Cześć", 0, u"Wiadomość musi mieć Adresata"_s}};
    for (const auto& c : cases) {
        TMiniMail_Edit w;
        showNow(w);
        EXPECT_FALSE(w.HTMLabel_link->isVisible());
        if (c.recipient) address(w, c.recipient);
        w.AdvMemo->setPlainText(QString::fromUtf8(c.text));
        MessageRecorder told;
        click(w.XiButton_ok);
        ASSERT_EQ(told.shown.size(), 1u);
        EXPECT_EQ(told.shown[0].second, c.told);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tag, 0);
    }
    EXPECT_EQ(count(u"select count(*) from mmail"_s), 0);
}

TEST_F(MiniMailEdit, ARefusedMessageIsToldAndTheWindowKeepsTheText)
{
    // The trigger turns down any message, so this one passes the window's own checks and fails in
    // the database.
    refuse(u"MMAIL_NO"_s, u"mmail before insert"_s, u"1 = 1"_s, u"skrzynka pełna"_s);
    TMiniMail_Edit w;
    showNow(w);
    address(w, kOther);
    w.AdvMemo->setPlainText(u"Pilne"_s);
    MessageRecorder told;
    click(w.XiButton_ok);
    ASSERT_EQ(told.shown.size(), 1u);
    EXPECT_TRUE(told.shown[0].second.contains(u"skrzynka pełna"_s)) << qPrintable(told.shown[0].second);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Tag, 0);
    EXPECT_EQ(w.AdvMemo->toPlainText(), u"Pilne"_s);
}

TEST_F(MiniMailEdit, AReplyQuotesEveryLineThenAnEmptyOneAndKeepsItsRecipient)
{
    TMiniMail_Edit w;
    w.Reply(kOther, u"raz\ndwa\ntrzy"_s);
    showNow(w);
    ExpectWholeTexts(w);
    // Three quoted lines and an empty fourth, where the answer is to be typed; the split gives
    // that last entry because the text ends with a line break.
    EXPECT_EQ(w.AdvMemo->toPlainText().split(u'\n'),
              (QStringList{u">raz"_s, u">dwa"_s, u">trzy"_s, QString()}));
    // The recipient of a reply is fixed: the field is disabled and already holds the name and id
    // of user 8.
    EXPECT_FALSE(w.ME_adresat->isEnabled());
    EXPECT_EQ(w.ME_adresat->vString(), u"Lis Jan"_s);
    EXPECT_EQ(GetTag(w.ME_adresat), kOther);
}

} // namespace test_minimail_edit
