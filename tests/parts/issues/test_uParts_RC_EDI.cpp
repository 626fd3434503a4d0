// The single issue editor on a real database: an add lowers the stock where
// it is stored, with the issue, so that two workstations' adds both count; an
// edit leaves the stock and is guarded against a change made meanwhile; a
// refused write is told and keeps the window open.

#include "Colours.h"
#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "issues/uParts_RCV.h"
#include "issues/uParts_RC_EDI.h"

#include <QLabel>
#include <vector>

namespace test_parts_rc_edi {

// The editor as the issue list opens it, shown.
struct ShownIssueEditor {
    // Sets the same fields the issue list does, before the window is shown and reads them. With
    // mode 0 the editor adds an issue of part id_c; with mode 1 it edits issue idd, and id_c may
    // be 0. An r_mode of 1 stands for opening from an event's list, where the reason is hidden.
    ShownIssueEditor(int mode, int idd, int id_c, int typ, int r_mode)
    {
        w.mode = mode;
        w.idd = idd;
        w.id_c = id_c;
        w.typ = typ;
        w.r_mode = r_mode;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    void ok() { QTest::mouseClick(w.XiButton_ok, Qt::LeftButton); }
    TParts_RC_EDI w;
};

// The part starts with 5 in stock at 7.25, from which the expected stocks are counted. stock() and
// issued() read the tables, so they show what was stored and not what the editor holds.
class IssueEditor : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        part = addPart(u"Pasek"_s, {{u"ile"_s, 5}, {u"cena"_s, 7.25}});
    }
    double stock() { return t.firstValue(u"select ile from czesci where id = %1"_s.arg(part)).toDouble(); }
    QVariant issued(int id, const QString& column)
    {
        return t.firstValue(u"select %1 from czesci_r where id = %2"_s.arg(column).arg(id));
    }
    int issues() { return number(u"select count(*) from czesci_r"_s); }

    int part = 0;
};

TEST_F(IssueEditor, AddingLowersTheStockAndEditingLeavesIt)
{
    int id = 0;
    {
        // The block closes the adding editor before the editing one opens; only the new issue's id
        // is carried over.
        ShownIssueEditor e(0, 0, part, 0, 0);
        ExpectWholeTexts(e.w);
        EXPECT_EQ(e.w.windowTitle(), slang(391));
        EXPECT_EQ(e.w.MultiEdit_czesc->vString(), u"Pasek"_s);
        // A new issue starts with a quantity of 1 and the part's own price.
        EXPECT_EQ(e.w.MultiEdit_ile->vFloat(), 1);
        EXPECT_EQ(e.w.MultiEdit_cena->vFloat(), 7.25);
        EXPECT_TRUE(e.w.Label_note->isHidden());
        EXPECT_FALSE(e.w.MultiEdit_powod->isHidden());
        EXPECT_EQ(e.w.Label_stan->text(), u"  stan: 5  "_s);
        e.w.MultiEdit_ile->writevfloat(2);
        typeInto(e.w.MultiEdit_powod, u"Naprawa tasmy"_s);
        e.ok();
        ASSERT_EQ(e.w.Tag, 10);
        EXPECT_FALSE(e.w.isVisible());
        id = e.w.idd_out;
    }
    EXPECT_EQ(issues(), 1);
    EXPECT_EQ(issued(id, u"ile"_s).toDouble(), 2);
    EXPECT_EQ(issued(id, u"cena"_s).toDouble(), 7.25);
    EXPECT_EQ(issued(id, u"rpodmiot"_s).toString(), u"Naprawa tasmy"_s);
    EXPECT_EQ(issued(id, u"ido"_s).toInt(), KVX->USR->CU.id);
    EXPECT_EQ(issued(id, u"id_p"_s).toInt(), 0);
    // 5 - 2 = 3.
    EXPECT_EQ(stock(), 3);

    // No part is given here: the editor finds it through the issue, and shows its symbol as well
    // as its name.
    ShownIssueEditor e(1, id, 0, 0, 0);
    ExpectWholeTexts(e.w);
    EXPECT_EQ(e.w.windowTitle(), slang(392));
    EXPECT_FALSE(e.w.Label_note->isHidden());
    EXPECT_EQ(e.w.MultiEdit_czesc->vString(), u"Pasek [ S-Pasek ]"_s);
    EXPECT_EQ(e.w.MultiEdit_ile->vFloat(), 2);
    e.w.MultiEdit_ile->writevfloat(4);
    e.ok();
    ASSERT_EQ(e.w.Tag, 10);
    EXPECT_EQ(e.w.idd_out, id);
    EXPECT_EQ(issued(id, u"ile"_s).toDouble(), 4);
    // The quantity went from 2 to 4, yet the stock stays 3 and does not drop to 1. Correcting an
    // issue does not move the stock again.
    EXPECT_EQ(stock(), 3);
}

TEST_F(IssueEditor, TwoWorkstationsAddingAtOnceBothLowerTheStock)
{
    script(u"UPDATE CZESCI SET ILE = 10 WHERE ID = %1;"_s.arg(part));
    // Both opened on stock 10; the other workstation's add has lowered the
    // stock and not yet committed when this one's OK is pressed.
    ShownIssueEditor mine(0, 0, part, 0, 0);
    // Started after the editor has opened, so the editor still shows 10 while the other add lowers
    // the stock.
    const auto other = issueOnAnotherWorkstation(part);
    MessageRecorder told;
    mine.ok();
    // If the two writes did not overlap, the figures below would be right without proving that the
    // editor waits.
    ASSERT_TRUE(other->met()) << "the two adds did not overlap";
    EXPECT_EQ(mine.w.Tag, 10);
    EXPECT_TRUE(told.shown.empty());
    EXPECT_EQ(issues(), 2);
    // 10 - 1 - 1 = 8. A stock written from the 10 the editor had loaded would end at 9.
    EXPECT_EQ(stock(), 8);
}

TEST_F(IssueEditor, ARefusedAddWritesNoStockAndSaysWhy)
{
    script(u"UPDATE CZESCI SET ILE = 10 WHERE ID = %1;"_s.arg(part));
    MessageRecorder messages;
    ShownIssueEditor e(0, 0, part, 0, 0);
    // The reason of 500 characters is what makes the write fail. It must still be whole in the
    // field afterwards, so that the user can shorten it and press OK again.
    e.w.MultiEdit_powod->writevstring(QString(500, u'x'));
    e.ok();
    EXPECT_NE(e.w.Tag, 10);
    EXPECT_EQ(e.w.idd_out, 0);
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.MultiEdit_powod->vString().size(), 500);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"nie została zapisana"_s))
        << qPrintable(messages.shown[0].second);
    // Issue and stock stand or fall together: no row is written, and the stock is still 10.
    EXPECT_EQ(issues(), 0);
    EXPECT_EQ(stock(), 10);
}

TEST_F(IssueEditor, AnEditOfAnIssueChangedOrDeletedMeanwhileIsRefusedAndKeepsWhatWasTyped)
{
    // Two rounds, one with the issue changed by someone else and one with it deleted. Each inserts
    // its own issue, since the second round leaves none behind.
    for (const QString& meanwhile :
         {u"UPDATE CZESCI_R SET ILE = 9 WHERE ID = %1;"_s, u"DELETE FROM CZESCI_R WHERE ID = %1;"_s}) {
        const int id = insert(u"insert into czesci_r (typ, id_c, ile, cena, data) values (1, :c, 1, 2, :d)"_s,
                              {part, QDateTime::currentDateTime()});
        MessageRecorder messages;
        ShownIssueEditor e(1, id, 0, 1, 1);
        // From an event's list: no reason.
        EXPECT_TRUE(e.w.MultiEdit_powod->isHidden());
        e.w.MultiEdit_ile->writevfloat(6);
        // Runs after the editor has loaded the issue and before OK, which is the gap the guard has
        // to notice.
        script(meanwhile.arg(id));
        e.ok();
        EXPECT_NE(e.w.Tag, 10) << qPrintable(meanwhile);
        EXPECT_TRUE(e.w.isVisible());
        EXPECT_EQ(e.w.MultiEdit_ile->vFloat(), 6);
        EXPECT_FALSE(messages.shown.empty());
        // True in both rounds: the changed issue keeps the other user's 9, and the deleted one is
        // not written anew.
        EXPECT_NE(issued(id, u"ile"_s).toDouble(), 6);
    }
}

// Tenths issued one by one leave the stock at the decimal a user counts:
// 5 - 3 x 0.1 is 4.7 and 0.3 - 0.1 - 0.2 is 0, not 4.700000000000001 and
// -2.8e-17 (a part "below zero" that shows as 0).
TEST_F(IssueEditor, IssuedTenthsLeaveTheStockExact)
{
    // The cases err on different sides in plain doubles: 0.3 - 0.1 - 0.2 ends just below zero,
    // while 1 - 0.7 - 0.2 - 0.1 ends about 2.8e-17 above it. Both must be stored as exactly 0.
    const struct {
        double start;
        std::vector<double> issued;
        double left;
    } cases[] = {{5, {0.1, 0.1, 0.1}, 4.7}, {0.3, {0.1, 0.2}, 0}, {1, {0.7, 0.2, 0.1}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        script(u"UPDATE CZESCI SET ILE = %1 WHERE ID = %2;"_s.arg(c.start).arg(part));
        for (const double quantity : c.issued) {
            // A new editor for each quantity, so each add starts from the stock the one before it
            // stored, and rounding errors would pile up.
            ShownIssueEditor e(0, 0, part, 0, 0);
            e.w.MultiEdit_ile->writevfloat(quantity);
            e.ok();
            ASSERT_EQ(e.w.Tag, 10);
            EXPECT_EQ(issued(e.w.idd_out, u"ile"_s).toDouble(), quantity);
        }
        EXPECT_EQ(stock(), c.left);
        // Asked of the database as well, because a tiny negative remainder would put the part
        // among those below zero.
        EXPECT_EQ(number(u"select count(*) from czesci where ile < 0"_s), 0);
    }
}

TEST_F(IssueEditor, AStockOfZeroOrLessIsShownWhiteOnRed)
{
    // Zero is the boundary: the warning colours start there and do not wait for a negative stock.
    script(u"UPDATE CZESCI SET ILE = 0 WHERE ID = %1;"_s.arg(part));
    ShownIssueEditor e(0, 0, part, 0, 0);
    const QPalette p = e.w.Label_stan->palette();
    EXPECT_EQ(p.color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(IssueEditor, ThePartsListAddsThroughTheEditorAndFindsTheNewIssue)
{
    QWidget panel;
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    l.GetData(part, 0);
    ModalDriver::whenModal<TParts_RC_EDI>([](TParts_RC_EDI* w) {
        w->MultiEdit_ile->writevfloat(3);
        click(w->XiButton_ok);
    });
    // The list opens the editor itself and returns the new issue's id, which the next load uses to
    // make that issue current. The stock is then 5 - 3 = 2.
    const int added = l.IED_Action(0, TEmbeddedIssueList::Add, part, 0, 0, u"Pasek"_s, {}, {});
    ASSERT_GT(added, 0);
    EXPECT_EQ(stock(), 2);
    // Cancelled: nothing to find.
    ModalDriver::whenModal<TParts_RC_EDI>([](TParts_RC_EDI* w) { click(w->XiButton_cancel); });
    // Puts the list on the added issue, so that Edit has a row to open. The 0 returned below
    // therefore comes from cancelling and not from an empty list.
    l.GetData(part, added);
    EXPECT_EQ(l.IED_Action(0, TEmbeddedIssueList::Edit, part, 0, 0, u"Pasek"_s, {}, {}), 0);
    EXPECT_EQ(stock(), 2);
}

} // namespace test_parts_rc_edi
