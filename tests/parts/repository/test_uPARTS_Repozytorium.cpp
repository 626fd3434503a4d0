// The parts repository: viewing hides the choice, a chooser takes a row out
// only for a logged-in user of a low enough profile and leaves the row in the
// repository for the picker to issue, and anyone may delete a row.

#include "ColumnInView.h"
#include "PartsFixture.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "repository/uPARTS_Repozytorium.h"

namespace test_parts_repository {

// Opens the repository to view or to choose. For choosing, get_mode is set first and the form is
// built again with it before the window is shown.
struct ShownRepository {
    explicit ShownRepository(bool choose)
    {
        if (choose) {
            w.get_mode = true;
            w.FormBuild();
        }
        w.show();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
    }
    TPARTS_Repozytorium w;
};

class Repository : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        part = addPart(u"Pasek"_s, {{u"ile"_s, 5}, {u"cena"_s, 7.25}});
        // The quantity 3 and price 6.5 differ from the part's own 5 and 7.25, so a test can tell
        // which of the two records a value came from.
        row = insert(u"insert into czesci_repo (idc, idu, czas, ile, cena) values (:c, :u, :t, 3, 6.5)"_s,
                     {part, KVX->USR->CU.id, QDateTime::currentDateTime()});
        // Low enough to take out; the refusal test raises it to 5 and 7.
        orvo_set->U.profil = 1;
    }
    int rowsLeft() { return number(u"select count(*) from czesci_repo"_s); }

    int part = 0;
    int row = 0;
};

TEST_F(Repository, ViewingHidesTheChoiceAndADoubleClickTakesNothing)
{
    ShownRepository r(false);
    ExpectWholeTexts(r.w);
    EXPECT_FALSE(r.w.Panel_select->isVisible());
    EXPECT_EQ(SortedColumn(r.w.DV, u"nazwa"_s), QStringList{u"Pasek"_s});
    r.w.DV.OnActionEvent(dvaSelect);
    EXPECT_TRUE(r.w.isVisible());
    // Tag stays 0 while nothing is chosen and becomes 10 once a row is taken.
    EXPECT_EQ(r.w.Tag, 0);
}

// On a 1024 x 768 screen, as it opens and as large as the screen, the
// repository shows the quantity of a long list without scrolling sideways.
TEST_F(Repository, TheQuantityShowsWithoutScrollingSidewaysAt1024By768)
{
    // With the row from SetUp the list has 41 rows.
    for (int i = 0; i < 40; ++i)
        insert(u"insert into czesci_repo (idc, idu, czas, ile, cena) values (:c, :u, :t, 1, 6.5)"_s,
               {part, KVX->USR->CU.id, QDateTime::currentDateTime()});
    // The size it asks for: the offscreen screen is smaller than 1024 x 768.
    const QSize opening = TPARTS_Repozytorium().size();
    ShownRepository r(false);
    ASSERT_LE(opening.width(), 1024);
    ASSERT_LE(opening.height(), 768);
    for (const QSize size : {opening, QSize(1024, 768)})
        ExpectColumnInView(r.w, size, *r.w.DV.dbgrid, u"ile"_s);
}

TEST_F(Repository, TakingOutHandsTheRowToThePickerAndLeavesItInTheRepository)
{
    // The result lives in the shared register object, so it is emptied first; values left by an
    // earlier choice would otherwise pass for this one's.
    orvo_wf->W.Parts.ret = {};
    ShownRepository r(true);
    ExpectWholeTexts(r.w);
    EXPECT_TRUE(r.w.Panel_select->isVisible());
    ASSERT_TRUE(r.w.XiButton_ok->isEnabled());
    r.w.DV.OnActionEvent(dvaSelect);
    EXPECT_EQ(r.w.Tag, 10);
    const TRVC& ret = orvo_wf->W.Parts.ret;
    EXPECT_EQ(ret.cid, part);
    EXPECT_EQ(ret.cname, u"Pasek"_s);
    EXPECT_EQ(ret.csymbol, u"S-Pasek"_s);
    EXPECT_EQ(ret.ile, 3);
    EXPECT_EQ(ret.cena, 6.5);
    EXPECT_EQ(ret.repo_id, row);
    // The picker learns the row from repo_id and issues it later, so choosing alone must not
    // delete it.
    EXPECT_EQ(rowsLeft(), 1);
}

TEST_F(Repository, ProfileFiveOrNobodyLoggedInMayNotTakeOut)
{
    // The last case has a profile that would be enough, so only the missing login can refuse it.
    const struct {
        bool loggedIn;
        quint8 profil;
    } cases[] = {{true, 5}, {true, 7}, {false, 1}};
    for (const auto& c : cases) {
        orvo_set->U.zalogowany = c.loggedIn;
        orvo_set->U.profil = c.profil;
        ShownRepository r(true);
        EXPECT_FALSE(r.w.XiButton_ok->isEnabled()) << int(c.profil);
        // Sent straight to the list, past the disabled button: the refusal has to hold on this way
        // too.
        r.w.DV.OnActionEvent(dvaSelect);
        EXPECT_TRUE(r.w.isVisible());
        EXPECT_EQ(r.w.Tag, 0);
    }
}

TEST_F(Repository, AnEmptyListKeepsTheChooserOpen)
{
    // The user may choose here, so only the lack of a row keeps the window open.
    script(u"DELETE FROM CZESCI_REPO;"_s);
    ShownRepository r(true);
    click(r.w.XiButton_ok);
    EXPECT_TRUE(r.w.isVisible());
    EXPECT_EQ(r.w.Tag, 0);
}

TEST_F(Repository, TheUserFilterShowsOneUsersRowsAndAnyoneDeletes)
{
    // The same part under another user, so the user alone separates the two rows.
    const int other =
        insert(u"insert into czesci_repo (idc, idu, czas, ile, cena) values (:c, 999, :t, 1, 1)"_s,
               {part, QDateTime::currentDateTime()});
    // Logged out before the window opens, to show that deleting needs no login, unlike taking out.
    orvo_set->U.zalogowany = false;
    ShownRepository r(false);
    EXPECT_EQ(r.w.DV.DSA->FDS->rowCount(), 2);
    r.w.fc->ob[TPARTS_Repozytorium::ItemUser].mf->set_filtr(u"Inny"_s, 999);
    // Called by hand after the filter is set; the list is read again only then, and goes from two
    // rows to one.
    r.w.fc->OnChange(nullptr);
    ASSERT_EQ(r.w.DV.DSA->FDS->rowCount(), 1);
    EXPECT_EQ(r.w.DV.DSA->ID(1), other);
    ASSERT_TRUE(r.w.DV.fbutton_action_delete->isEnabled());
    // Set before the click, which runs the deletion together with its question.
    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(number(u"select count(*) from czesci_repo where id = %1"_s.arg(other)), 0);
    // The row from SetUp, hidden by the filter, must survive.
    EXPECT_EQ(rowsLeft(), 1);
}

} // namespace test_parts_repository
