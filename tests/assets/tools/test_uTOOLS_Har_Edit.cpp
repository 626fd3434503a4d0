// The tool task editor through its controls on a real database: a new task
// planned, dated now and the logged-in user's; the status stored done or
// planned with its order group; the responsible user's picker by right; the
// required name; an edit's round trip; and saves the database refuses.

#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "core/uKVX_USR.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "tools/uTOOLS_Har_Edit.h"
#include "util/uKVXL_time.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

// Drives the tool task editor on a database with one tool and two users, and compares the stored
// ev row with a bar-separated string. SetUp logs in user 7 by overwriting the shared KVX->USR->CU,
// so TearDown has to put the kept user back. A test hands the window its mode and row through
// open(), fills the fields, presses the OK button and reads the outcome from Tag, idd_out and
// row(). Tasks made by addTask() belong to user 8, which tells them from what the logged-in user
// adds.
class ToolTaskEditor : public SignedInAssets {
protected:
    void SetUp() override
    {
        // The base goes first, because the script and the insert below already need its database.
        SignedInAssets::SetUp();
        script(u"INSERT INTO KP_USERS (ID, NAZWISKO, IMIE) VALUES (7, 'Nowak', 'Anna');\n"
               u"INSERT INTO KP_USERS (ID, NAZWISKO, IMIE) VALUES (8, 'Lis', 'Jan');"_s);
        // The exchange hands back the previous user while leaving an empty one, so no field of the
        // old user leaks into the tests. Id 7 is Nowak Anna from the script above, the name a new
        // task is expected to show.
        keptUser = std::exchange(KVX->USR->CU, TKVX_USER{});
        KVX->USR->CU.id = 7;
        KVX->USR->CU.zalogowany = true;
        tool = insert(u"insert into tools (nazwa, symbol) values ('Wykrojnik', 'W-1')"_s, {});
    }
    void TearDown() override
    {
        KVX->USR->CU = keptUser;
        SignedInAssets::TearDown();
    }

    // A task of the tool as the editor stores it, planned, for user 8.
    int addTask(const QString& name)
    {
        // ok 0, p_status 0 and gorder 30 belong together: it is the triple the editor itself
        // stores for a planned task.
        return insert(
            u"insert into ev (mode, id_t, name, timea, id_po, id_pw, p_podmiot, p_status, ok, gorder, "
            u"txt1, txt2) values (9, :t, :n, timestamp '2024-05-06 08:00:00', 8, 8, 4, 0, 0, 30, "
            u"'Sprawdzić krawędzie', '')"_s,
            {tool, name});
    }

    // The editor as the register opens it on the tool.
    void open(TTOOLS_Har_Edit& w, int mode, int idd)
    {
        // Mode, row and tool are set before show(), since the tests read the filled fields as soon
        // as the window is exposed. Mode 0 goes with idd 0 for a new task, mode 1 with the id of
        // the task to edit.
        w.mode = mode;
        w.idd = idd;
        w.id_tool = tool;
        w.tool = u"Wykrojnik  [W-1]"_s;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    static void type(TMultiEdit* me, const QString& text)
    {
        // Key clicks add to the text already there, so an edited task's old name has to be cleared
        // first.
        me->Fedit->clear();
        QTest::keyClicks(me->Fedit, text);
    }

    std::string row(int id)
    {
        // The column order here is the order of the expected strings, so a change to one needs the
        // same change to the others. An empty txt2 leaves a bar at the end, as in
        // "9|%1|Ostrzenie|0|0|30|4|7|7|Krawedzie|".
        return TempDatabase::rows(t.db(), u"select mode, id_t, name, ok, p_status, gorder, p_podmiot, id_po, "
                                          u"id_pw, txt1, txt2 from ev where id = %1"_s.arg(id))
            .join(u'\n')
            .toStdString();
    }

    int tool = 0;

private:
    TKVX_USER keptUser;
};

TEST_F(ToolTaskEditor, ANewTaskStartsPlannedNowForTheLoggedInUserAndItsStatusGivesItsOrderGroup)
{
    // The status decides three columns at once: planned gives ok 0, p_status 0, gorder 30, and
    // done gives 1, 2, 50. The 7|7 is the logged-in user in both id_po and id_pw; %1 takes the
    // tool's id.
    const struct {
        bool done;
        const char* stored;
    } cases[] = {{false, "9|%1|Ostrzenie|0|0|30|4|7|7|Krawedzie|"},
                 {true, "9|%1|Ostrzenie|1|2|50|4|7|7|Krawedzie|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        // Taken before the window is built, so the editor's own "now" cannot be earlier than this.
        const TDateTime before = TDateTime::now();
        TTOOLS_Har_Edit w;
        open(w, 0, 0);
        ExpectWholeTexts(w);
        EXPECT_EQ(w.MultiEdit_tools->vString(), u"Wykrojnik  [W-1]"_s);
        EXPECT_FALSE(w.MultiEdit_status->vBool());
        EXPECT_EQ(w.MultiEdit_status->Fedit->text(), slang(600));
        EXPECT_EQ(w.MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        type(w.MultiEdit_nazwa, u"Ostrzenie"_s);
        QTest::keyClicks(w.AdvMemo1, u"Krawedzie"_s);
        // A new task starts planned, so one click turns it to done.
        if (c.done) QTest::mouseClick(w.MultiEdit_status->button(), Qt::LeftButton);
        QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);

        // Both are asserted, not just expected, because the queries below look the row up by
        // idd_out.
        ASSERT_EQ(w.Tag, 10);
        ASSERT_GT(w.idd_out, 0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(row(w.idd_out), QString::fromUtf8(c.stored).arg(tool).toStdString());
        const QDateTime dated =
            t.firstValue(u"select timea from ev where id = %1"_s.arg(w.idd_out)).toDateTime();
        // The bounds are compared in whole seconds with one second to spare on either side, so a
        // fraction lost when the time is stored does not fail the test.
        EXPECT_GE(dated.toSecsSinceEpoch(), before.toQDateTime().toSecsSinceEpoch() - 1);
        EXPECT_LE(dated.toSecsSinceEpoch(), TDateTime::now().toQDateTime().toSecsSinceEpoch() + 1);
    }
}

TEST_F(ToolTaskEditor, OnlyThoseWithTheRightMayPickTheResponsibleUser)
{
    const int task = addTask(u"Ostrzenie"_s);
    const struct {
        bool adminS, poChange;
        int mode;
        bool picker;
    } cases[] = {
        {true, false, 0, true}, {false, true, 0, false}, {false, false, 0, false},
        {true, false, 1, true}, {false, true, 1, true},  {false, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adminS << c.poChange << c.mode);
        orvo_set->U.isAdminS = c.adminS;
        orvo_set->U.po_change = c.poChange;
        TTOOLS_Har_Edit w;
        open(w, c.mode, c.mode == 0 ? 0 : task);
        EXPECT_EQ(w.MultiEdit_pracownik->button()->isVisible(), c.picker);
        // Left without saving, so the one task serves all the edit cases.
        w.reject();
    }
}

TEST_F(ToolTaskEditor, AnEmptyNameIsRefusedWithItsPhraseAndNothingIsSaved)
{
    TTOOLS_Har_Edit w;
    open(w, 0, 0);
    // Three spaces, not an empty field: a name of blanks has to count as missing.
    type(w.MultiEdit_nazwa, u"   "_s);
    QString warning;
    // Set up before the click, because the box is modal and the click does not return until
    // something closes it. The text is read first, while the box still exists.
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        warning = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);
    EXPECT_EQ(warning, slang(709) + u"<br>"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.idd_out, 0);
    EXPECT_EQ(number(u"select count(*) from ev"_s), 0);
    w.reject();
}

TEST_F(ToolTaskEditor, ANameLongerThanItsColumnIsRefusedByItsCaptionAndOneAtItIsStoredWhole)
{
    TTOOLS_Har_Edit w;
    open(w, 0, 0);
    EXPECT_EQ(w.MultiEdit_nazwa->textLimit(), 400);
    // Written straight into the control, one character over the limit of 400, so that the check
    // made on saving is what meets it.
    w.MultiEdit_nazwa->writevstring(QString(401, u'z'));
    {
        MessageRecorder messages;
        QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"„"_s + w.MultiEdit_nazwa->accessibleName() +
                                                      u"” ma 401 znaków, a mieści 400"_s))
            << qPrintable(messages.shown[0].second);
    }
    // With an empty caption the expected message above would just hold empty quotes and could
    // still match, so the caption is checked by itself.
    EXPECT_FALSE(w.MultiEdit_nazwa->accessibleName().isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(number(u"select count(*) from ev"_s), 0);
    // Exactly 400 is still allowed; the same window saves it after the refusal.
    w.MultiEdit_nazwa->writevstring(QString(400, u'z'));
    QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);
    ASSERT_EQ(w.Tag, 10);
    EXPECT_EQ(number(u"select char_length(name) from ev"_s), 400);
}

TEST_F(ToolTaskEditor, AnEditShowsTheTaskAndWritesItBackOnItsOwnRow)
{
    const int task = addTask(u"Ostrzenie"_s);
    TTOOLS_Har_Edit w;
    open(w, 1, task);
    EXPECT_EQ(w.MultiEdit_nazwa->vString(), u"Ostrzenie"_s);
    // User 8 from the row, although user 7 is logged in: an edit must not take over the task.
    EXPECT_EQ(w.MultiEdit_pracownik->vString(), u"Lis Jan"_s);
    EXPECT_EQ(w.MultiEdit_data->vDate().toQDateTime(), QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    EXPECT_FALSE(w.MultiEdit_status->vBool());
    EXPECT_EQ(w.AdvMemo1->toPlainText(), u"Sprawdzić krawędzie"_s);

    type(w.MultiEdit_nazwa, u"Szlifowanie"_s);
    QTest::mouseClick(w.MultiEdit_status->button(), Qt::LeftButton);
    EXPECT_EQ(w.MultiEdit_status->Fedit->text(), slang(602));
    QTest::keyClicks(w.AdvMemo2, u"Naostrzono"_s);
    QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);

    EXPECT_EQ(w.Tag, 10);
    EXPECT_EQ(w.idd_out, task);
    // Still one row, so the save updated the task and did not insert a second one.
    EXPECT_EQ(number(u"select count(*) from ev"_s), 1);
    // The responsible user and the one who added it stay as they were.
    EXPECT_EQ(row(task),
              u"9|%1|Szlifowanie|1|2|50|4|8|8|Sprawdzić krawędzie|Naostrzono"_s.arg(tool).toStdString());
}

TEST_F(ToolTaskEditor, ASaveTheDatabaseRefusesKeepsTheWindowWithWhatWasTyped)
{
    const int task = addTask(u"Ostrzenie"_s);
    // The order matters, as the cases share one task: the first renames it, the second deletes it,
    // and the third adds a new task and so needs no row. The trigger in the third refuses just the
    // name typed here.
    const struct {
        int mode;
        const char* elsewhere;
        const char* reason;
    } cases[] = {
        {1, "update ev set name = 'Polerowanie' where id = %1;", "zmieniony na innym stanowisku"},
        {1, "delete from ev where id = %1;", "nie ma już w bazie"},
        {0,
         "create exception ex_no_task 'odmowa';\n"
         "set term ^;\ncreate trigger ev_no_task for ev before insert as begin "
         "if (new.name = 'Szlifowanie') then exception ex_no_task 'zadanie zablokowane'; end^\nset term ;^",
         "zadanie zablokowane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        TTOOLS_Har_Edit w;
        open(w, c.mode, c.mode == 0 ? 0 : task);
        type(w.MultiEdit_nazwa, u"Szlifowanie"_s);
        // Run after the editor has loaded the row and the name is typed, so the change comes from
        // elsewhere between loading and saving. The third script has no %1, and arg() leaves its
        // text as it is.
        script(QString::fromUtf8(c.elsewhere).arg(task));
        MessageRecorder messages;
        QTest::mouseClick(w.XiButton_ok, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(QString::fromUtf8(c.reason)))
            << qPrintable(messages.shown[0].second);
        EXPECT_TRUE(w.isVisible());
        // A successful edit puts the task's id here, so 0 shows that the refused save reported
        // nothing as stored.
        EXPECT_EQ(w.idd_out, 0);
        EXPECT_EQ(w.MultiEdit_nazwa->vString(), u"Szlifowanie"_s);
        EXPECT_EQ(number(u"select count(*) from ev where name = 'Szlifowanie'"_s), 0);
        w.reject();
    }
}
