// The parts change-log view on a real database: opened on one part it lists
// every part's rows until "this part" is ticked; the operation and quantity
// filters combine; the before and after panels show what each operation had.

#include "ModalDriver.h"
#include "PartsFixture.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "editors/uKVXC_filtry.h"
#include "log/uPARTS_LogView.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QMenu>

namespace test_parts_log_view {

// The tests write rows straight into czesci_lg, open the view on them through ShownLog and read
// back what its data set holds. A row's mode tells the operation: 0 is an add, 1 an edit, 2 a copy
// and 3 a delete. Filters are set on the view's own controls and take effect with a click on
// refresh, after which the ids listed are compared. The panel texts come from SideHtml, which is
// given a row and the side wanted.
class PartsLog : public SignedInParts {
protected:
    // A log row of part idc in this mode with the stock and first price before and after.
    int logRow(int idc, int mode, double bIle, double aIle, double bCena = 1, double aCena = 1)
    {
        // The columns imin, iopt and use differ before and after in all rows written here. An edit
        // with equal stock and prices is still left out by the quantity filter, so these three do
        // not count as quantities.
        return insert(
            u"insert into czesci_lg (czas, mode, id_u, id_c, cr, b_ile, a_ile, b_cena, a_cena, "
            u"b_cena2, a_cena2, b_imin, a_imin, b_iopt, a_iopt, b_use, a_use) values (:t, :m, 0, :c, "
            u":cr, :bi, :ai, :bc, :ac, 0, 0, 1, 2, 3, 4, 0, 1)"_s,
            {QDateTime::currentDateTime(), mode, idc, u"Część %1"_s.arg(idc), bIle, aIle, bCena, aCena});
    }
};

// The window as the parts launcher builds it, shown and loaded.
struct ShownLog {
    ShownLog(int idc, const QString& name)
    {
        // The part is set before the form is built and shown; its name ends up as the caption of
        // the "this part" box.
        w.idc = idc;
        w.c_name = name;
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    QList<int> ids() const
    {
        const fb::DataSet& ds = *w.DV.DSA->FDS;
        QList<int> i;
        for (int row = 0; row < ds.rowCount(); ++row)
            i << ds.value(row, ds.fieldIndex(u"id"_s)).toInt();
        // Sorted so that the tests check which rows are listed and not the view's order. Expected
        // lists are therefore written with the lowest id first.
        std::sort(i.begin(), i.end());
        return i;
    }
    void reload() { QTest::mouseClick(w.DV.fbutton_action_refresh, Qt::LeftButton); }

    TPARTS_LogView w;
};

TEST_F(PartsLog, OpenedOnAPartItListsEveryPartUntilThisPartIsTickedAndTheFiltersCombine)
{
    const int a = addPart(u"A"_s);
    const int b = addPart(u"B"_s);
    const int addA = logRow(a, 0, 0, 5);
    const int stockA = logRow(a, 1, 5, 7);
    const int copyB = logRow(b, 2, 0, 5);
    // An edit that leaves stock and price alone; the quantity filter has to drop it.
    const int nameB = logRow(b, 1, 5, 5);
    const int deleteB = logRow(b, 3, 5, 0);
    const int priceA = logRow(a, 1, 7, 7, 1, 2.5);
    ShownLog v(a, u"Część A"_s);
    ExpectWholeTexts(v.w);
    EXPECT_EQ(v.w.fc->ob[TPARTS_LogView::ItemPart].cb->text(), u"Część A"_s);
    EXPECT_EQ(v.ids(), (QList<int>{addA, stockA, copyB, nameB, deleteB, priceA}));

    // Operation 0 sets no operation filter. Added takes in copies as well, so it finds addA and
    // copyB. The quantity filter keeps edits that changed stock or price, stockA and priceA, which
    // is why it finds nothing together with Added.
    const struct {
        bool part;
        int operation;
        bool quantities;
        QList<int> expected;
    } cases[] = {
        {true, 0, false, {addA, stockA, priceA}},
        {false, TPARTS_LogView::OperationAdded, false, {addA, copyB}},
        {false, TPARTS_LogView::OperationEdited, false, {stockA, nameB, priceA}},
        {false, TPARTS_LogView::OperationDeleted, false, {deleteB}},
        {false, 0, true, {stockA, priceA}},
        {false, TPARTS_LogView::OperationAdded, true, {}},
        {true, TPARTS_LogView::OperationEdited, false, {stockA, priceA}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " " << c.operation << " " << c.quantities);
        // All three controls are set in each case because the view is shared and would otherwise
        // keep the filters of the case before.
        v.w.fc->ob[TPARTS_LogView::ItemPart].cb->setChecked(c.part);
        v.w.fc->ob[TPARTS_LogView::ItemOperation].combo->setCurrentIndex(c.operation);
        v.w.fc->ob[TPARTS_LogView::ItemQuantities].cb->setChecked(c.quantities);
        v.reload();
        EXPECT_EQ(v.ids(), c.expected);
    }
}

// The log is only read: its bar has the print button and none to add, edit,
// copy or delete a row.
TEST_F(PartsLog, ItsBarHasThePrintButtonAndNoneThatWrites)
{
    ShownLog v(addPart(u"A"_s), u"A"_s);
    const TKVXC_DataView& dv = v.w.DV;
    // A null pointer means that the button was not made at all, which is stricter than being
    // hidden.
    for (const QWidget* none :
         {dv.fbutton_action_add, dv.fbutton_action_edit, dv.fbutton_action_clone, dv.fbutton_action_delete})
        EXPECT_EQ(none, nullptr);
    ASSERT_NE(dv.fbutton_action_print, nullptr);
    EXPECT_TRUE(dv.fbutton_action_print->isVisible());
    EXPECT_EQ(dv.fbutton_action_print->text(), u"Print"_s);
}

TEST_F(PartsLog, AnAddShowsNothingBeforeItADeleteNothingAfterItAndAnEditBothSides)
{
    const int part = addPart(u"A"_s);
    const int add = logRow(part, 0, 0, 5);
    const int edit = logRow(part, 1, 5, 7);
    const int del = logRow(part, 3, 7, 0);
    ShownLog v(part, u"A"_s);
    const fb::DataSet& ds = *v.w.DV.DSA->FDS;
    const auto lines = [&](int id, bool after) {
        // Goes by physical rows because SideHtml is given the same row number.
        for (int row = 0; row < ds.physicalRowCount(); ++row)
            if (ds.physicalValue(row, ds.fieldIndex(u"id"_s)).toInt() == id)
                return int(TPARTS_LogView::SideHtml(ds, row, after).count(u"<br>"_s));
        // Matches none of the expected counts, so a row missing from the view fails the test.
        return -1;
    };
    // A full side has seven line breaks and an empty one has one: the add is empty before, the
    // delete after, and the edit has both sides full.
    const struct {
        int id;
        int before, after;
    } cases[] = {{add, 1, 7}, {edit, 7, 7}, {del, 7, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(lines(c.id, false), c.before) << c.id;
        EXPECT_EQ(lines(c.id, true), c.after) << c.id;
    }
}

TEST_F(PartsLog, TheRegistersMoreMenuOpensItOnTheCurrentPart)
{
    const int part = addPart(u"Łożysko"_s);
    ShownParts r;
    // Stays 0 if the view does not open, and the check against the part's id then fails.
    int idc = 0;
    QString name;
    // The view's driver is armed inside the menu's callback, ahead of the click that opens the
    // view, and reject() ends the view so that the action can return.
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        ModalDriver::whenModal<TPARTS_LogView>([&](TPARTS_LogView* w) {
            idc = w->idc;
            name = w->c_name;
            w->reject();
        });
        ClickMenuItem(menu, slangf(u"Log operacji^L990"_s));
    });
    r.w.DV.OnActionEvent(dvaMore);
    EXPECT_EQ(idc, part);
    EXPECT_EQ(name, u"Łożysko"_s);
}

} // namespace test_parts_log_view
