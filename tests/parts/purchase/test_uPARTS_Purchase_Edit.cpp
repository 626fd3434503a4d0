// The order header and item editors on a real database: days only in the
// dates, the zero date for an emptied one, what a save keeps, the approval
// only for the chiefs where the setting asks for it, and neither editor
// overwriting what another workstation saved meanwhile.

#include "MessageRecorder.h"
#include "PurchaseFixture.h"
#include "ShownRowEditor.h"
#include "TwoWorkstations.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "look/WidgetTag.h"
#include "purchase/uPARTS_Purchase_Edit.h"
#include "purchase/uPARTS_Purchase_ZP_Edit.h"
#include "util/DateTimeValue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

namespace test_purchase_edit {

using HeaderEditor = ShownRowEditor<TPARTS_Purchase_Edit>;

// Each test puts an order straight into the table, opens an editor on it and compares the stored
// row afterwards. That way a value the editor merely displays is not mistaken for one it saved.
class OrderEditors : public Purchases {
protected:
    // The stored value as Firebird writes a timestamp: date and time to seconds.
    QString stamp(int order, const QString& column)
    {
        // Firebird adds fractions of a second to the text of a timestamp. "2025-03-04 00:00:00" is
        // 19 characters, so the cut removes just the fraction.
        return text(u"select cast(%1 as varchar(30)) from czesci_z where id = %2"_s.arg(column).arg(order))
            .left(19);
    }
};

TEST_F(OrderEditors, ASaveKeepsDaysOnlyWritesTheZeroDateForAnEmptyOneAndKeepsTheLinks)
{
    // The dates are stored with times of day, which lets the test see them cut off: 10:15 on 4
    // March must come back as midnight of the same day.
    const int order = addOrder(u"DT/3/2025"_s, 2,
                               {{u"tadd"_s, u"2025-03-04 10:15:00"_s},
                                {u"tbegin"_s, u"2025-03-05 08:30:00"_s},
                                {u"dostawca"_s, u"Hydro"_s},
                                {u"dostawca_id"_s, 7},
                                {u"id_uz"_s, nowak},
                                {u"zw"_s, 1}});
    {
        HeaderEditor e(1, order);
        ExpectWholeTexts(e.w);
        EXPECT_EQ(e.headerLine().trimmed(), u"Zamówienie nr DT/3/2025"_s);
        EXPECT_EQ(e.w.AdvMemo_dostawca->toPlainText(), u"Hydro"_s);
        EXPECT_EQ(e.w.ME_zatwierdzil->vString(), u"Nowak Anna"_s);
        // The field shows the person's name while the tag holds the id. That id is what must still
        // be in id_uz after the save.
        EXPECT_EQ(GetTag(e.w.ME_zatwierdzil), nowak);
        EXPECT_EQ(e.w.ME_status->Fedit->text(), u"Wysłane – oczekuje na realizację"_s);
        // Emptying a date that was set must store the zero date, not null and not the old value.
        e.w.ME_tbegin->writedate(TDateTime());
        e.w.ME_status->SetIDSList(5);
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
        EXPECT_EQ(e.w.idd_out, order);
    }
    EXPECT_EQ(stamp(order, u"tadd"_s), u"2025-03-04 00:00:00"_s);
    EXPECT_EQ(stamp(order, u"tbegin"_s), u"1899-12-30 00:00:00"_s);
    EXPECT_EQ(stamp(order, u"tend"_s), u"1899-12-30 00:00:00"_s);
    // Only the status was changed, from 2 to 5. The supplier's id, the approver and the approval
    // flag must come through the save as they were.
    EXPECT_EQ(
        text(u"select status || '|' || dostawca_id || '|' || id_uz || '|' || zw from czesci_z where id = %1"_s
                 .arg(order)),
        u"5|7|%1|1"_s.arg(nowak));
}

TEST_F(OrderEditors, WhereOnlyChiefsApproveTheOthersCannot)
{
    const int order = addOrder(u"DT/3/2025"_s, 0);
    // Approval is locked in one combination: the setting asks for a chief and the user is not one.
    // Without the setting, a user who is no chief may approve too.
    const struct {
        bool ask, chief, approves;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ask << c.chief);
        orvo_set->zakupy_ask = c.ask;
        orvo_set->U.isAdminS = c.chief;
        // The editor is opened after the setting and the right have been changed, with a new one
        // for each case.
        HeaderEditor e(1, order);
        ExpectWholeTexts(e.w);
        for (TMultiEdit* me : {e.w.ME_zw, e.w.ME_zatwierdzil, e.w.ME_zatw})
            EXPECT_EQ(me->isEnabled(), c.approves) << qPrintable(me->objectName());
        EXPECT_EQ(e.w.Label_ask->isVisible(), !c.approves);
        // The lock covers the three approval fields only. A user who may not approve can still
        // change the status and save the order.
        EXPECT_TRUE(e.w.ME_status->isEnabled());
        e.w.ME_status->SetIDSList(1);
        e.ok();
        EXPECT_TRUE(e.closedWithSave());
    }
    EXPECT_EQ(number(u"select status from czesci_z where id = %1"_s.arg(order)), 1);
}

TEST_F(OrderEditors, AHeaderOrAnItemChangedOnAnotherWorkstationIsNotOverwritten)
{
    const int order = addOrder(u"DT/3/2025"_s, 0);
    // Each entry names a table and a column, makes a fresh row and opens the editor on the field
    // that shows this column, zatw through ME_zatw and nazwa through ME_nazwa. Both workstations
    // therefore compete for the same value. The makers capture order by reference, so the array
    // must not outlive this test.
    const RowEditorKind kinds[] = {
        {"order header", u"czesci_z"_s, u"zatw"_s, [&] { return addOrder(u"DT/4/2025"_s, 1); },
         [](int id) { return OpenRowEditor::Edit(id, &TPARTS_Purchase_Edit::ME_zatw); }},
        {"order item", u"czesci_zp"_s, u"nazwa"_s, [&] { return addItem(order, u"Rura"_s, 1, 1); },
         [](int id) { return OpenRowEditor::Edit(id, &TPARTS_Purchase_ZP_Edit::ME_nazwa); }},
    };
    for (const RowEditorKind& kind : kinds)
        ExpectNoLostUpdate(t.db(), kind);
}

TEST_F(OrderEditors, ARefusedHeaderSaveIsToldAndTheEditorStaysOpen)
{
    const int order = addOrder(u"DT/3/2025"_s, 0);
    // The trigger fires on updates and is created once the order exists, so the save in the editor
    // is the first statement it stops.
    script(u"create exception no_orders 'Zamówienia zablokowane';\n"
           u"set term ^ ;\ncreate trigger czesci_z_block for czesci_z before update as\n"
           u"begin exception no_orders; end^\nset term ; ^\n"_s);
    MessageRecorder messages;
    HeaderEditor e(1, order);
    e.w.ME_status->SetIDSList(3);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.Tag, 0);
    // The count is asserted before the first message is read, since an empty list has no element
    // 0.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Zamówienia zablokowane"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(number(u"select status from czesci_z where id = %1"_s.arg(order)), 0);
}

// A text longer than its column, as a dictionary pick or a paste may bring,
// is refused with the field named and stays whole in the editor; nothing is
// cut and stored.
TEST_F(OrderEditors, ATextLongerThanItsColumnIsRefusedByName)
{
    const int order = addOrder(u"DT/3/2025"_s, 0);
    // The values are written by code, not typed. Payment and orderer exceed their limits by a
    // single character, 101 against 100 and 2001 against 2000, so they test the limit itself; the
    // currency is 60 against 50. The refusal must give the caption, the actual length and the
    // limit.
    const struct {
        const char* what;
        std::function<void(TPARTS_Purchase_Edit&)> write;
        QString refusal;
    } cases[] = {
        {"currency", [](TPARTS_Purchase_Edit& w) { w.ME_waluta->writevstring(QString(60, u'W')); },
         u"Pole „Waluta” ma 60 znaków, a mieści 50."_s},
        {"payment", [](TPARTS_Purchase_Edit& w) { w.ME_spp->writevstring(QString(101, u'P')); },
         u"Pole „Sposób płatności” ma 101 znaków, a mieści 100."_s},
        {"orderer block", [](TPARTS_Purchase_Edit& w) { w.AdvMemo_zam->setPlainText(QString(2001, u'Z')); },
         u"Pole „Zamawiający” ma 2001 znaków, a mieści 2000."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case keeps the count at one message.
        MessageRecorder messages;
        HeaderEditor e(1, order);
        c.write(e.w);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(c.refusal)) << qPrintable(messages.shown[0].second);
        // addOrder leaves spp and zam null, and in SQL joining a null makes the whole text null,
        // hence the coalesce. "PLN||" means that the currency is still the original one and the
        // other two are still empty.
        EXPECT_EQ(text(u"select waluta || '|' || coalesce(spp, '') || '|' || coalesce(zam, '') from czesci_z "
                       u"where id = %1"_s.arg(order)),
                  u"PLN||"_s);
    }
}

} // namespace test_purchase_edit
