// The card filling window on a real database: the fill state, the slot
// text, the acknowledgement cycle, the remarks comment and the comment count,
// the view of a stored row, and saves that are refused or overtaken by
// another workstation.

#include "EventEditorsFixture.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TpmCardDefinition.h"
#include "TpmWindows.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "comments/uTPM_CMT_Add.h"
#include "entry/uTPM_WF.h"
#include "filling/uTPM_PM_Edit.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "tool/uTPM_tool.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// These tests drive the filling window through its own controls and then read what reached tpm_pm
// and tpm_pm_cmt. open() hands the window a slot (machine, year, month, day and zr) and a card,
// the test ticks boxes or types remarks, and ok() saves. A save that succeeds sets Tag to 10 and
// hides the window; a refused one leaves it open with the input kept and one message recorded. The
// current user and the rights are shared state, so a test sets them before it opens a window.
constexpr int kOtherUser = 8; // the second user of the fixture

} // namespace

// The members wrap the steps that the tests repeat. All windows opened through open() use the same
// machine and month, so zr, and the day for a shift, tell the slots apart.
class TpmFilling : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        CreateTpmTool().initDB();
        CreateTpmWF();
        RegisterTpmWindows();
        orvo_set->U.tpm_karty = true;
        orvo_set->U.tpm_karty_audyt = true;
        // The three-task card that open() uses when no other card is named; its tasks stand in
        // grid rows 1 to 3.
        card = addCard({u"Olej"_s, u"Filtr"_s, u"Pasy"_s});
    }

    // The definition goes into the SQL text between single quotes, so a task name must not contain
    // one. The new card's id is taken as the highest, which holds while the test is the one adding
    // cards.
    int addCard(const QStringList& tasks)
    {
        script(u"INSERT INTO TPM_KARTY (NAZWA, PERIOD, JSCFG) VALUES ('Karta', 0, '%1');"_s.arg(
            TpmCardDefinition(tasks)));
        return value(u"select max(id) from tpm_karty"_s).toInt();
    }

    // The filling window of a slot of the press, shown as the panel opens it.
    std::unique_ptr<TTPM_PM_Edit> open(int zr, int dz = 5, int cardId = 0)
    {
        TTPM_Card_SetPar cdi;
        cdi.rok = 2024;
        cdi.mc = 3;
        cdi.dz = quint16(dz);
        cdi.zr = quint16(zr);
        cdi.m_id = kPress;
        cdi.m_name = u"Prasa [ P1 ]"_s;
        cdi.card_id = cardId != 0 ? cardId : card;
        auto w = std::make_unique<TTPM_PM_Edit>();
        // The slot must be set before FormBuild, which builds the window's contents for it.
        w->setCdiValue(QVariant::fromValue(cdi));
        w->FormBuild();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    // Row 1 is the first task. Setting the item's state goes through the grid as a user's tick
    // does, without needing the cell's position on screen.
    static void tickBox(TTPM_PM_Edit& w, int row, int column)
    {
        w.sgc->item(row, column)->setCheckState(Qt::Checked);
    }
    // Uses the same row numbers as tickBox: row 1 is the first task.
    static void remark(TTPM_PM_Edit& w, int row, const QString& text)
    {
        TpmGrid::SetCell(w.sgc, TTPM_Card::cCmt, row, text);
    }
    // On a disabled button the click does nothing, which the test of unreadable cards relies on.
    static void ok(TTPM_PM_Edit& w) { click(w.XiButton_ok); }
    // The acknowledge button, answering its question with yes.
    void acknowledge(TTPM_PM_Edit& w)
    {
        // The answer is prepared before the click, because the question is asked while the click
        // is still being handled.
        answer(true);
        click(w.XiButton_ack);
    }
    // Several rows would be joined with a semicolon, so comparing with one row's text also proves
    // that the slot has no second row. The month and day are not part of the condition.
    QString slotRow(const QString& columns, int zr = 2)
    {
        return rows(u"select %1 from tpm_pm where m_id = 1 and zr = %2"_s.arg(columns).arg(zr)).join(u';');
    }

    int card = 0;
};

TEST_F(TpmFilling, TheStateFollowsTheTicksAndTheSlotIsNamedByItsCode)
{
    const int empty = addCard({});
    // State 1 means complete, 2 means some task is still open and 3 means at least one NOK. A card
    // with no tasks has nothing open and so counts as complete. zr also decides the form of the
    // code: 1 and 2 name a shift of a day, 4 a week and 8 the whole month.
    const struct {
        const char* name;
        int zr, dz, card; // card 0: the three tasks
        std::function<void(TTPM_PM_Edit&)> fill;
        int state;
        QString code;
    } cases[] = {
        {"one NOK among OKs", 2, 5, 0,
         [](TTPM_PM_Edit& w) {
             click(w.XiButton_all);
             // One NOK outweighs the OKs of the other tasks, giving 3 and not 2.
             tickBox(w, 2, TTPM_Card::cNok);
         },
         3, u"2024 03 05  zmiana 2"_s},
        {"all OK", 4, 0, 0, [](TTPM_PM_Edit& w) { click(w.XiButton_all); }, 1, u"2024 03  1 tydzień"_s},
        {"a card without tasks", 8, 0, empty, [](TTPM_PM_Edit&) {}, 1, u"2024 miesiąc:03"_s},
        {"two of three OK", 1, 31, 0,
         [](TTPM_PM_Edit& w) {
             // Rows 1 and 3 are ticked and row 2 stays open, so the card is saved with state 2.
             tickBox(w, 1, TTPM_Card::cOk);
             tickBox(w, 3, TTPM_Card::cOk);
         },
         2, u"2024 03 31  zmiana 1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(c.zr, c.dz, c.card);
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->card_code, c.code);
        EXPECT_TRUE(w->HTMLabel1->plainText().contains(c.code));
        c.fill(*w);
        ok(*w);
        EXPECT_EQ(w->Tag, 10);
        EXPECT_FALSE(w->isVisible());
        // The day is expected for shifts, zr up to 3, and 0 for a week or month. With zr 2 and day
        // 5 the row reads 3|0|7|5|0 followed by the new id, where 7 is the user who filled the
        // card.
        EXPECT_EQ(slotRow(u"state, astate, u_id, dz, mode, id"_s, c.zr),
                  u"%1|0|7|%2|0|%3"_s.arg(c.state).arg(c.zr <= 3 ? c.dz : 0).arg(w->new_id));
        // Never acknowledged: the zero date-time stands for "not set".
        EXPECT_EQ(slotRow(u"cast(czasack as date), czase"_s, c.zr), u"1899-12-30|"_s);
    }
}

TEST_F(TpmFilling, AcknowledgingWithdrawingAndAcknowledgingAgainKeepTheRulesOfWhoAndWhen)
{
    {
        auto w = open(2);
        // Acknowledging changes the window and its button text; the row is written by the OK that
        // follows.
        acknowledge(*w);
        EXPECT_EQ(w->XiButton_ack->text(), u"Karta potwierdzona (A)"_s);
        ok(*w);
    }
    // The first save leaves u2_id null: the one who filled the card is in u_id, and u2_id is for a
    // later editor.
    EXPECT_EQ(slotRow(u"astate, au_id, u2_id"_s), u"1|7|"_s);
    EXPECT_EQ(value(u"select count(*) from tpm_pm where czasack > dateadd(-1 minute to current_timestamp)"_s)
                  .toInt(),
              1);
    // The acknowledgement's time, set back to tell a kept time from a new one.
    script(u"update tpm_pm set czasack = '2024-03-05 10:00:00', czase = null;"_s);
    // The same script cleared czase, so finding it filled later shows that the save in between
    // wrote it.
    const QString first = u"2024-03-05 10:00:00"_s;
    const auto czasack = [this] {
        return value(u"select czasack from tpm_pm"_s).toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    };

    KVX->USR->CU.id = kOtherUser;
    {
        // Withdrawn by the other user: only the acknowledgement changes, so
        // the last editor stays.
        auto w = open(2);
        EXPECT_TRUE(w->HTMLabel2->plainText().contains(u"Potwierdził"_s));
        acknowledge(*w);
        EXPECT_EQ(w->XiButton_ack->text(), u"Potwierdź kartę (A)"_s);
        ok(*w);
    }
    // au_id takes the user who withdrew, so it names whoever last changed the acknowledgement and
    // not necessarily someone who confirmed the card.
    EXPECT_EQ(slotRow(u"astate, au_id, u2_id"_s), u"0|8|"_s);
    // Withdrawing keeps the time of the earlier acknowledgement; astate, not the time, says
    // whether the card is acknowledged.
    EXPECT_EQ(czasack(), first);
    EXPECT_EQ(value(u"select count(*) from tpm_pm where czase is not null"_s).toInt(), 1);

    KVX->USR->CU.id = kUser;
    {
        auto w = open(2);
        // au_id still holds 8 here, so the label has to go by astate before it names anyone.
        EXPECT_FALSE(w->HTMLabel2->plainText().contains(u"Potwierdził"_s));
        // Ticking changes the contents, which makes this user the last editor: u2_id becomes 7
        // while au_id stays 8.
        click(w->XiButton_all);
        ok(*w);
    }
    EXPECT_EQ(slotRow(u"astate, au_id, u2_id, state"_s), u"0|8|7|1"_s);
    EXPECT_EQ(czasack(), first);

    KVX->USR->CU.id = kOtherUser;
    {
        auto w = open(2);
        acknowledge(*w);
        ok(*w);
    }
    // Acknowledged again: by its user, now; the last editor stays.
    EXPECT_EQ(slotRow(u"astate, au_id, u2_id"_s), u"1|8|7"_s);
    EXPECT_NE(czasack(), first);
}

TEST_F(TpmFilling, WithoutTheAuditRightTheAcknowledgementIsNotOffered)
{
    // Set before opening. The right governs the acknowledgement alone, and the card can still be
    // saved.
    orvo_set->U.tpm_karty_audyt = false;
    auto w = open(2);
    EXPECT_FALSE(w->XiButton_ack->isEnabled());
    EXPECT_TRUE(w->XiButton_ok->isEnabled());
}

TEST_F(TpmFilling, RemarksMakeOneCommentThatLaterSavesRewriteAndCommentsCountWithTheCard)
{
    {
        auto w = open(2);
        // A comment of the card not saved yet belongs to the id it will get.
        ModalDriver::whenModal<TTPM_CMT_Add>([](TTPM_CMT_Add* a) {
            a->AdvMemo1->setPlainText(u"Hałas łożyska"_s);
            click(a->XiButton_ok);
        });
        click(w->XiButton_cmt_add);
        // The window counts the comment at once, although the slot has no row in tpm_pm yet.
        EXPECT_EQ(w->ccount, 1);
        remark(*w, 1, u"mało oleju"_s);
        remark(*w, 3, u"pęknięty"_s);
        ok(*w);
        // The count is 2: the comment typed in the dialog plus one that gathers both remarks.
        EXPECT_EQ(slotRow(u"id, ccount"_s), u"%1|2"_s.arg(w->new_id));
        // m2 separates the two kinds: 0 for a comment typed by the user, 1 for the one built from
        // the remarks. Both must carry the id the row was given on saving.
        EXPECT_EQ(rows(u"select mode, m2, pm_id, card from tpm_pm_cmt order by m2"_s),
                  (QStringList{u"1|0|%1|2024 03 05  zmiana 2"_s.arg(w->new_id),
                               u"1|1|%1|2024 03 05  zmiana 2"_s.arg(w->new_id)}));
    }
    // Tasks without a remark are left out, so Filtr in row 2 does not appear.
    EXPECT_EQ(value(u"select note from tpm_pm_cmt where m2 = 1"_s).toString(),
              u"Komentarze z listy zadań:\r\n\"Olej\"\r\nCMT:mało oleju\r\n\r\n"
              u"\"Pasy\"\r\nCMT:pęknięty\r\n\r\n"_s);
    {
        auto w = open(2);
        EXPECT_EQ(w->ccount, 2);
        EXPECT_EQ(TpmGrid::Cell(w->sgc, TTPM_Card::cCmt, 1), u"mało oleju"_s);
        // One remark is emptied and the other changed, so the comment must lose a paragraph as
        // well as take new text.
        remark(*w, 1, QString());
        remark(*w, 3, u"wymieniony"_s);
        ok(*w);
    }
    // The comment built from the remarks is found again by m2 = 1 and rewritten. A second one
    // would also push ccount to 3.
    EXPECT_EQ(value(u"select count(*) from tpm_pm_cmt where m2 = 1"_s).toInt(), 1);
    EXPECT_EQ(value(u"select note from tpm_pm_cmt where m2 = 1"_s).toString(),
              u"Komentarze z listy zadań:\r\n\"Pasy\"\r\nCMT:wymieniony\r\n\r\n"_s);
    EXPECT_EQ(slotRow(u"ccount"_s), u"2"_s);
}

TEST_F(TpmFilling, EditingShowsTheCardAsItIsNowAndTheViewTheDefinitionStoredWithTheRow)
{
    {
        auto w = open(2);
        tickBox(*w, 1, TTPM_Card::cOk);
        ok(*w);
    }
    const int id = value(u"select id from tpm_pm"_s).toInt();
    // The row carries its own copy of the definition, taken when it was first saved.
    const QString stored = value(u"select jscfg from tpm_pm"_s).toString();
    script(u"update tpm_karty set jscfg = '%1' where id = %2;"_s.arg(TpmCardDefinition({u"Nowe"_s}),
                                                                     QString::number(card)));
    {
        auto w = open(2);
        ASSERT_EQ(w->card->row_count, 1);
        EXPECT_EQ(TpmGrid::Cell(w->sgc, TTPM_Card::cNazwa, 1), u"Nowe"_s);
        // Ticks belong to a row number and not to a task's name: the tick given to Olej in row 1
        // now shows on Nowe.
        EXPECT_EQ(w->sgc->item(1, TTPM_Card::cOk)->checkState(), Qt::Checked);
        ok(*w);
    }
    // Saving under the new definition leaves the stored copy as it was, so the view below can
    // still show the three original tasks.
    EXPECT_EQ(value(u"select jscfg from tpm_pm"_s).toString(), stored);

    // Who edited and who acknowledged: each link opens its own user's card.
    script(u"update tpm_pm set u2_id = 8, au_id = 9, astate = 1;"_s);
    // The checks run inside a callback. If the window never opened they would be skipped without a
    // failure, so this flag is tested at the end.
    bool shown = false;
    // ppCard_view blocks until its window closes, so the checks and the closing click are set up
    // before the call.
    ModalDriver::whenModal<TTPM_PM_Edit>([&](TTPM_PM_Edit* w) {
        shown = true;
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->card->row_count, 3);
        EXPECT_EQ(TpmGrid::Cell(w->sgc, TTPM_Card::cNazwa, 2), u"Filtr"_s);
        EXPECT_EQ(w->card_code, u"2024 03 05  zmiana 2"_s);
        EXPECT_TRUE(w->HTMLabel1->plainText().contains(u"Prasa [ P1 ]"_s));
        EXPECT_TRUE(w->HTMLabel2->plainText().contains(u"Nowak Anna"_s));
        // The view must offer nothing that writes: saving, ticking, acknowledging and adding a
        // comment are off, while the two buttons below stay usable.
        for (QWidget* b : std::initializer_list<QWidget*>{w->XiButton_ok, w->XiButton_all, w->XiButton_ack,
                                                          w->XiButton_cmt_add})
            EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
        EXPECT_TRUE(w->XiButton_rl->isEnabled() && w->XiButton_cmt->isEnabled());
        QList<int> cards;
        // The hook that opens a user's card is replaced by one that notes the id. It captures a
        // local list, so the old hook is put back before that list goes out of scope.
        const auto kept = std::exchange(KVX->USR->windows.userInfo, [&](int user) { cards << user; });
        for (const char16_t* anchor : {u"DI", u"DU", u"DA"})
            emit w->HTMLabel2->linkClicked(QString::fromUtf16(anchor));
        KVX->USR->windows.userInfo = kept;
        // The three ids differ, so each anchor is tied to its column: DI to u_id 7, DU to u2_id 8
        // and DA to au_id 9.
        EXPECT_EQ(cards, (QList<int>{kUser, kOtherUser, 9}));
        // Closing the window lets ppCard_view return.
        click(w->XiButton_cancel);
    });
    tpmwf->ppCard_view(id);
    EXPECT_TRUE(shown);
}

TEST_F(TpmFilling, ARefusedSaveIsToldKeepsTheWindowAndLinksNoComment)
{
    MessageRecorder messages;
    {
        // Refused while not a task is ticked.
        refuse(u"TPM_PM_NO_INSERT"_s, u"TPM_PM before insert"_s, u"new.state = 2"_s, u"Zapis wstrzymany"_s);
        auto w = open(2);
        // A remark is not a tick, so the card still has state 2 and meets the trigger's condition.
        remark(*w, 1, u"mało oleju"_s);
        ok(*w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->Tag, 10);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Zapis wstrzymany"_s))
            << qPrintable(messages.shown[0].second);
        // The remark's comment must not remain when the row is refused, since it would point at a
        // card that does not exist.
        EXPECT_EQ(value(u"select count(*) from tpm_pm_cmt"_s).toInt(), 0);
        EXPECT_EQ(value(u"select count(*) from tpm_pm"_s).toInt(), 0);
        // What was typed is still there: ticked, the next OK saves it.
        click(w->XiButton_all);
        // With the three tasks ticked the state is 1, which the trigger lets through, so the same
        // window can save without being opened again.
        ok(*w);
        EXPECT_EQ(w->Tag, 10);
    }
    refuse(u"TPM_PM_NO_UPDATE"_s, u"TPM_PM before update"_s, u"1=1"_s, u"Karta zamknięta"_s);
    // The remark typed before the refusal reached the comment on the second try.
    EXPECT_EQ(value(u"select note from tpm_pm_cmt"_s).toString(),
              u"Komentarze z listy zadań:\r\n\"Olej\"\r\nCMT:mało oleju\r\n\r\n"_s);
    // Cleared so that the final count of 0 speaks for the refused update alone.
    script(u"delete from tpm_pm_cmt;"_s);
    auto w = open(2);
    remark(*w, 2, u"brudny"_s);
    // The slot now has a row, so this save is an update and meets the second trigger. Its comment
    // must be held back just as on the first save.
    ok(*w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(u"Karta zamknięta"_s));
    EXPECT_EQ(value(u"select count(*) from tpm_pm_cmt"_s).toInt(), 0);
}

// A definition or fill data that cannot be read would show as an empty
// checklist, which OK stores as complete: the window says which card it is and
// saves nothing.
TEST_F(TpmFilling, ACardWhoseTextCannotBeReadIsToldAndNotSaved)
{
    const int broken = addCard({});
    // The definition breaks off in the middle, so it cannot be parsed. The brackets in the name
    // check that the message escapes it for HTML.
    script(u"UPDATE TPM_KARTY SET NAZWA = 'Dzienna <prasa>', JSCFG = '{\"urc\":3,\"name1\"' WHERE ID = %1;"_s
               .arg(broken));
    {
        // The recorder exists before the window does, because the message comes while the window
        // is being opened.
        MessageRecorder messages;
        auto w = open(2, 5, broken);
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString told = messages.shown[0].second;
        EXPECT_TRUE(told.contains(u"„Dzienna &lt;prasa&gt;”"_s) && told.contains(u"Prasa [ P1 ]"_s) &&
                    told.contains(TTPM_PM_Edit::CardCode(2024, 3, 5, 2)))
            << qPrintable(told);
        EXPECT_FALSE(w->XiButton_ok->isEnabled());
        EXPECT_FALSE(w->XiButton_all->isEnabled());
        ok(*w);
        // An empty checklist would otherwise have been stored with state 1, like a card without
        // tasks.
        EXPECT_EQ(value(u"select count(*) from tpm_pm"_s).toInt(), 0);
    }
    // Stored confirmations that cannot be read are not written over either.
    script(u"insert into tpm_pm (m_id, rok, mc, dz, zr, state, astate, jsset) "
           u"values (1, 2024, 3, 5, 3, 2, 0, 'ok1: tak');"_s);
    MessageRecorder messages;
    // The definition is readable this time; what cannot be read is the jsset stored in the slot's
    // row.
    auto w = open(3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"„Karta”"_s)) << qPrintable(messages.shown[0].second);
    EXPECT_FALSE(w->XiButton_ok->isEnabled());
    // Both the state and the unreadable text stay exactly as they were.
    EXPECT_EQ(slotRow(u"state, jsset"_s, 3), u"2|ok1: tak"_s);
}

// Both workstations found the slot empty and save at once: the other one's
// first save has written its row and not yet committed when this one's runs.
// This one is told and keeps what was ticked; the slot has one row.
TEST_F(TpmFilling, TwoFirstSavesOfOneSlotAtOnceMakeOneRow)
{
    // Opened before the other row exists, so this window will try a first save.
    auto w = open(2);
    // A second connection is needed, since a transaction of its own is what hides the uncommitted
    // row from the window.
    auto other = t.connectAgain();
    fb::Transaction theirs(other.get());
    fb::Query insert(other.get(), &theirs);
    theirs.start();
    insert.setSql(
        u"insert into tpm_pm (m_id, rok, mc, dz, zr, state, astate) values (1, 2024, 3, 5, 2, 2, 0)"_s);
    insert.execute();

    MessageRecorder messages;
    tickBox(*w, 1, TTPM_Card::cOk);
    // The other transaction is still open here and commits on this same thread after the click
    // returns. The save therefore has to fail at once; if it waited for the other row, the test
    // would hang.
    ok(*w);
    theirs.commit();
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->Tag, 10);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the first 30 characters are compared, so the rest of the message may differ.
    EXPECT_TRUE(messages.shown[0].second.contains(TTPM_PM_Edit::SlotFilledMeanwhile.left(30)))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(w->sgc->item(1, TTPM_Card::cOk)->checkState(), Qt::Checked);
    // Both sides would store state 2, so the value does not tell whose row it is; a second row
    // would read "2;2".
    EXPECT_EQ(slotRow(u"state"_s), u"2"_s);

    // Saved again once theirs is committed: still one row, still told.
    ok(*w);
    // This try meets a committed row instead of a pending one, and has to end in the same refusal.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(slotRow(u"state"_s), u"2"_s);
}

TEST_F(TpmFilling, AnotherWorkstationsSaveOfTheSlotIsNeitherDoubledNorOverwritten)
{
    MessageRecorder messages;
    {
        auto w = open(2);
        // The other workstation fills the slot after this one found it empty.
        script(
            u"insert into tpm_pm (m_id, rok, mc, dz, zr, state, astate) values (1, 2024, 3, 5, 2, 2, 0);"_s);
        // The window still believes the slot is empty, so its OK is a first save although a
        // committed row is there.
        tickBox(*w, 1, TTPM_Card::cOk);
        ok(*w);
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(TTPM_PM_Edit::SlotFilledMeanwhile.left(30)))
            << qPrintable(messages.shown[0].second);
        EXPECT_EQ(w->sgc->item(1, TTPM_Card::cOk)->checkState(), Qt::Checked);
        EXPECT_EQ(slotRow(u"state"_s), u"2"_s);
    }
    // This window reads the existing row, so its save is an update, unlike the one above.
    auto w = open(2);
    // Changes the row behind the open window, which still holds state 2.
    script(u"update tpm_pm set state = 3;"_s);
    click(w->XiButton_all);
    ok(*w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(u"zmieniony na innym stanowisku"_s));
    // The window would have stored 1 for three OKs. The 3 shows that the other workstation's value
    // was kept.
    EXPECT_EQ(slotRow(u"state"_s), u"3"_s);
}
