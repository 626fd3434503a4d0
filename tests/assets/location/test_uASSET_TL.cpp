// The temporary location of an object on a real database: the mode each
// save logs, the object's column and its log row written together or not
// at all, and the log window's period.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "editors/uKVXC_filtry.h"
#include "location/uASSET_TL_Edit.h"
#include "location/uASSET_TL_Log.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "register/uASSET_Form.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

// Runs its tests as user 7 with two entries of dictionary 38, Warsztat and Magazyn, as the places
// an object can be put. A test makes its object with object(), drives the editor or the log
// window, and reads the outcome back from the database: location() gives the column on the object,
// log() its rows in maszyna_tllog. Because the two are read separately, a save that wrote one
// without the other shows as a mismatch.
class TemporaryLocation : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        // The signed-in user's id lives in shared state, so the old value is kept here for
        // TearDown to put back. The fixed 7 is what the expected log rows carry as id_op.
        user = std::exchange(KVX->USR->CU.id, 7);
        workshop = addDict(38, u"Warsztat"_s);
        store = addDict(38, u"Magazyn"_s);
    }

    void TearDown() override
    {
        KVX->USR->CU.id = user;
        SignedInAssets::TearDown();
    }

    int object(int location)
    {
        return addMachine(
            {{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}, {u"status"_s, 0}, {u"id_tl"_s, location}});
    }
    // Null and 0 both come back as 0, so a test need not care which of them a cleared place is
    // stored as.
    int location(int id) { return number(u"select coalesce(id_tl, 0) from maszyny where id = %1"_s.arg(id)); }
    // The object's log: "location|mode|user|note", oldest first.
    std::string log(int id)
    {
        QStringList rows;
        // A transaction of its own for each call starts after the window's save has ended, so it
        // can see what that save committed. It only reads, hence the rollback at the end.
        fb::Transaction rt(&t.db());
        fb::Query rq(&t.db(), &rt);
        rt.start();
        rq.setSql(u"select id_tl, mode, id_op, note from maszyna_tllog where id_m = :id order by id"_s);
        rq.setParam(0, id);
        rq.execute();
        // The ids of the two places are known only at run time, so they are printed by name;
        // another id is printed as its number and stands out in a failure. A placement in the
        // workshop reads "Warsztat|2|7|do naprawy".
        for (; !rq.eof(); rq.next())
            rows << u"%1|%2|%3|%4"_s
                        .arg(rq.value(0).toInt() == workshop ? u"Warsztat"_s
                             : rq.value(0).toInt() == store  ? u"Magazyn"_s
                                                             : rq.value(0).toString())
                        .arg(rq.value(1).toInt())
                        .arg(rq.value(2).toInt())
                        .arg(rq.value(3).toString());
        rt.rollback();
        return rows.join(u'\n').toStdString();
    }

    int workshop = 0, store = 0;

private:
    int user = 0;
};

TEST_F(TemporaryLocation, TheLoggedLocationAndModeFollowTheChoiceAndTheLoadedPlace)
{
    // LogFor works on the two ids alone and needs no window or database row, so two different
    // non-zero numbers will do as places; 0 means no place.
    const int a = 5, b = 6;
    const struct {
        const char* what;
        int chosen, loaded;
        int location;
        TAsset_tl_edit::Mode mode;
    } cases[] = {
        {"clearing logs the place removed", 0, a, a, TAsset_tl_edit::Removal},
        {"a first placement", a, 0, a, TAsset_tl_edit::Placement},
        {"a move", b, a, b, TAsset_tl_edit::Change},
        {"OK on the same place", a, a, a, TAsset_tl_edit::Placement},
    };
    for (const auto& c : cases) {
        // For chosen 0 and loaded 5 the entry names 5, because a removal has to tell which place
        // was emptied. The other cases name the chosen place. In the stored rows of the next test
        // Removal appears as 0, Change as 1 and Placement as 2.
        const TAsset_tl_edit::LogEntry e = TAsset_tl_edit::LogFor(c.chosen, c.loaded);
        EXPECT_EQ(e.location, c.location) << c.what;
        EXPECT_EQ(e.mode, c.mode) << c.what;
    }
}

TEST_F(TemporaryLocation, EachSaveWritesTheObjectAndItsLogRowWhileCancelWritesNothing)
{
    // One object goes through the steps in order, and each step opens a new window on the place
    // the step before it left. Reordering the steps would change the expected modes.
    const int id = object(0);
    // What the user does in the window, and whether OK or Cancel ends it.
    const struct {
        const char* what;
        std::function<void(TAsset_tl_edit&)> act;
        bool ok;
        int location;
        QString logged; // the new log row, none for Cancel
    } steps[] = {
        {"placed",
         [](TAsset_tl_edit& w) {
             // The answer to the picker is set up before the click, since the click opens a modal
             // window and does not return until that window is closed.
             ChooseInDictionaryPicker(u"Warsztat"_s);
             click(w.MultiEdit_th->button());
         },
         true, workshop, u"Warsztat|2|7|do naprawy"_s},
        {"moved but cancelled",
         [](TAsset_tl_edit& w) {
             ChooseInDictionaryPicker(u"Magazyn"_s);
             click(w.MultiEdit_th->button());
         },
         false, workshop, QString()},
        {"chooser cancelled, OK",
         [](TAsset_tl_edit& w) {
             // Rejecting the picker has to leave the loaded place in the field. OK then saves
             // Warsztat over Warsztat, which still adds a log row, with mode 2 and not 1.
             ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* p) { p->reject(); });
             click(w.MultiEdit_th->button());
         },
         true, workshop, u"Warsztat|2|7|do naprawy"_s},
        {"moved",
         [](TAsset_tl_edit& w) {
             ChooseInDictionaryPicker(u"Magazyn"_s);
             click(w.MultiEdit_th->button());
         },
         true, store, u"Magazyn|1|7|do naprawy"_s},
        {"cleared", [](TAsset_tl_edit& w) { click(w.XiButton_x); }, true, 0, u"Magazyn|0|7|do naprawy"_s},
    };
    QStringList expected;
    for (const auto& s : steps) {
        TAsset_tl_edit w;
        ASSERT_TRUE(w.Open(id));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ExpectWholeTexts(w);
        s.act(w);
        // The note is filled in for the cancelled step too, so that step has both a new place and
        // a note that must not reach the database.
        w.MultiEdit1->writevstring(u"do naprawy"_s);
        click(s.ok ? w.XiButton_ok : w.XiButton_cancel);
        EXPECT_FALSE(w.isVisible()) << s.what;
        // Both buttons close the window, so its visibility cannot tell a save from a cancel; Tag
        // does, with 10 after OK and 0 after Cancel.
        EXPECT_EQ(w.Tag, s.ok ? 10 : 0) << s.what;
        // The expected log grows only on OK and is compared whole. After the five steps it has
        // four rows, and a save that altered or repeated an earlier row would fail as well.
        if (s.ok) expected << s.logged;
        EXPECT_EQ(location(id), s.location) << s.what;
        EXPECT_EQ(log(id), expected.join(u'\n').toStdString()) << s.what;
    }
}

TEST_F(TemporaryLocation, ARefusedSaveWritesNeitherAndKeepsTheWindowOpen)
{
    // The object starts in the workshop and both cases try to move it to Magazyn, so a
    // half-written save would show either as a changed column or as a log row.
    const int id = object(workshop);
    const struct {
        const char* what;
        QString script;
        QString reason;
    } cases[] = {
        {"the log refused", uR"(
create exception ex_refused 'odmowa';
set term ^;
create trigger tllog_refused for maszyna_tllog before insert as
begin exception ex_refused 'dziennik zablokowany'; end^
set term ;^
)"_s,
         u"dziennik zablokowany"_s},
        {"the object changed meanwhile", u"drop trigger tllog_refused;"_s, QString()},
    };
    for (const auto& c : cases) {
        TAsset_tl_edit w;
        ASSERT_TRUE(w.Open(id));
        // The script runs after Open(), when the editor has already loaded the object. The second
        // case's script drops the trigger made by the first, so the cases depend on this order.
        script(c.script);
        // An empty reason marks the case of a row changed after loading. Only the name is changed,
        // not the place, and that is already enough for the save to be refused.
        if (c.reason.isEmpty()) script(u"update maszyny set nazwa = 'Prasa 2';"_s);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ChooseInDictionaryPicker(u"Magazyn"_s);
        click(w.MultiEdit_th->button());
        MessageRecorder messages;
        click(w.XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_TRUE(messages.shown.front().second.contains(u"nie została zapisana"_s)) << c.what;
        // The second case has an empty reason, which is contained in every text, so its message is
        // checked by the line above alone.
        EXPECT_TRUE(messages.shown.front().second.contains(c.reason))
            << qPrintable(messages.shown.front().second);
        EXPECT_TRUE(w.isVisible()) << c.what;
        EXPECT_EQ(w.MultiEdit_th->vString(), u"Magazyn"_s) << c.what;
        EXPECT_EQ(location(id), workshop) << c.what;
        // In the first case it is the log insert that fails, so the object's new place must be
        // undone together with it.
        EXPECT_EQ(log(id), "") << c.what;
        w.close();
    }
}

TEST_F(TemporaryLocation, ANoteLongerThanItsColumnIsRefusedByNameAndOneAtItIsLoggedWhole)
{
    const int id = object(0);
    TAsset_tl_edit w;
    ASSERT_TRUE(w.Open(id));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.MultiEdit1->textLimit(), 400) << "typing stops at the column's length";
    ChooseInDictionaryPicker(u"Warsztat"_s);
    click(w.MultiEdit_th->button());
    // Setting the text from code gets past the limit on typing, which is how the length check at
    // saving is reached: 401 characters against a column of 400.
    w.MultiEdit1->writevstring(QString(401, u'n'));
    {
        MessageRecorder messages;
        click(w.XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"„Uwagi” ma 401 znaków, a mieści 400"_s))
            << qPrintable(messages.shown[0].second);
    }
    EXPECT_TRUE(w.isVisible());
    // The refused note stays whole in the field and is not cut to fit, so the user can decide what
    // to shorten.
    EXPECT_EQ(w.MultiEdit1->vString().size(), 401);
    EXPECT_EQ(location(id), 0);
    EXPECT_EQ(log(id), "");
    w.MultiEdit1->writevstring(QString(400, u'n'));
    click(w.XiButton_ok);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(log(id), (u"Warsztat|2|7|"_s + QString(400, u'n')).toStdString());
}

TEST_F(TemporaryLocation, TheLogShowsTheChangesOfItsPeriodOrAllWithThePeriodOff)
{
    const int id = object(store);
    const QString add =
        u"insert into maszyna_tllog (id_m, id_tl, id_op, mode, data, note) values (:m, :t, 0, :mode, :d, '')"_s;
    // The row of 2001 lies outside the current year and the next one is dated now, so the period
    // the window starts with shows just the second.
    insert(add, {id, workshop, 2, QDateTime(QDate(2001, 5, 1), QTime(10, 0))});
    insert(add, {id, store, 1, QDateTime::currentDateTime()});

    TAsset_tl_log w;
    w.FormBuild();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(1000, 640);
    QCoreApplication::processEvents();
    ExpectWholeTexts(w);
    // The period starts on the current year.
    EXPECT_EQ(SortedColumn(w.DV, u"TLNAME"_s), QStringList{u"Magazyn"_s});
    // The object's text is put together from its name and symbol, and mode 1 of the log row is
    // shown as the word Zamiana.
    EXPECT_EQ(w.DV.DSA->FBN(1, u"maszyna"_s), u"Prasa [ P1 ]"_s);
    EXPECT_EQ(w.DV.DSA->FBN(1, u"sStatus"_s), u"Zamiana"_s);

    w.fc->ob[TAsset_tl_log::ItemPeriod].rmd->SetState(5);
    // The list is read again after the period's state has changed; the row of 2001 then appears
    // beside the current one.
    w.ds1_getData(false, 0);
    EXPECT_EQ(SortedColumn(w.DV, u"TLNAME"_s), (QStringList{u"Magazyn"_s, u"Warsztat"_s}));
    w.close();
}

TEST_F(TemporaryLocation, TheRegistersFieldEditsTheCurrentObjectsPlaceAndLogOpensTheLog)
{
    const int id = object(workshop);
    for (const bool right : {false, true}) {
        orvo_set->U.asset_edit = right;
        TASSET_Form r;
        r.FormBuild();
        r.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
        // The fields beside the list describe the current object, so the test first makes sure
        // that the first row is the one it made.
        ASSERT_EQ(r.DV.DSA->ID(1), id);
        EXPECT_EQ(r.MultiEdit_th->vString(), u"Warsztat"_s);
        // Editing objects needs its right; reading the log does not.
        EXPECT_EQ(r.MultiEdit_th->isEnabled(), right);
        EXPECT_TRUE(r.XiButton_log->isEnabled());
        if (right) {
            ModalDriver::whenModal<TAsset_tl_edit>([](TAsset_tl_edit* w) {
                EXPECT_EQ(w->MultiEdit_th->vString(), u"Warsztat"_s);
                ChooseInDictionaryPicker(u"Magazyn"_s);
                click(w->MultiEdit_th->button());
                click(w->XiButton_ok);
            });
            click(r.MultiEdit_th->button());
            EXPECT_EQ(location(id), store);
            EXPECT_EQ(r.MultiEdit_th->vString(), u"Magazyn"_s);
            bool shown = false;
            // The checks inside the handler run only if the log window opens, so the flag proves
            // that it did. The list has one row, from the move just saved; the workshop was set
            // when the object was inserted and left no log row.
            ModalDriver::whenModal<TAsset_tl_log>([&](TAsset_tl_log* w) {
                shown = true;
                EXPECT_EQ(SortedColumn(w->DV, u"TLNAME"_s), QStringList{u"Magazyn"_s});
                w->close();
            });
            click(r.XiButton_log);
            EXPECT_TRUE(shown);
        }
        r.close();
    }
}
