// The purchase orders window on a real database: the status filter, the
// item-name and symbol searches, the side grid by status, the items with
// their sum and their editor and delete, renumbering, the rights, the delete
// through the procedure, the tile that opens it and the order document read
// back from its PDF.

#include "DecodedEan13.h"
#include "MessageRecorder.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "PurchaseFixture.h"
#include "ShownRegister.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/Panel.h"
#include "look/text/HtmlLabel.h"
#include "purchase/uPARTS_Purchase_ZP_Edit.h"
#include "purchase/uPARTS_Purchase_form.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

namespace test_purchase_form {

using ShownOrders = ShownRegister<TPARTS_Purchase_firm>;

class PurchaseOrders : public Purchases {
protected:
    // Reads the item names from the data set behind the items grid, in that data set's order, so
    // it shows what was loaded and not what is painted.
    QStringList items(const ShownOrders& r) const
    {
        const fb::DataSet& ds = *r.w.PView->DSA->FDS;
        QStringList names;
        for (int row = 0; row < ds.rowCount(); ++row)
            names << ds.value(row, ds.fieldIndex(u"nazwa"_s)).toString();
        return names;
    }
};

TEST_F(PurchaseOrders, TheStatusFilterAndTheItemSearchesNarrowTheList)
{
    // One order for each status from 0 to 5, so an index into this list is also the order's
    // status.
    QList<int> byStatus;
    for (int status = 0; status <= 5; ++status)
        byStatus << addOrder(u"ZAM/%1"_s.arg(status), status);
    // "rura" stands in an item name of order 4 and in an item symbol of order 1. A search that
    // looked in the wrong column would therefore return the other order.
    addItem(byStatus[4], u"RURA 1/2"_s, 2, 10, u"R-12"_s);
    addItem(byStatus[4], u"Kolano"_s, 1, 5, u"K-1"_s);
    addItem(byStatus[1], u"Zawór"_s, 1, 5, u"ZR-rura"_s);

    ShownOrders r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Zakupy"_s);
    EXPECT_EQ(r.column(u"ID"_s).size(), 6);
    QComboBox* status = r.w.fc->ob[TPARTS_Purchase_firm::ItemStatus].combo;
    ChooseInList(status, u"Wszystkie nie zakończone"_s);
    // Not finished means statuses 0, 1 and 2. The rows are sorted first because their order in the
    // list does not matter here.
    EXPECT_EQ(sorted(r.column(u"STATUS"_s)), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    ChooseInList(status, u"Anulowane"_s);
    EXPECT_EQ(r.column(u"STATUS"_s), QStringList{u"5"_s});
    // Lifts the Anulowane filter, which would otherwise leave just the order with status 5 and
    // hide the two that the searches must find.
    ChooseInList(status, slang(239));

    // The name search finds the order by any letter case, and the order keeps
    // all its items.
    r.w.fc->ob[TPARTS_Purchase_firm::ItemName].edit->setText(u"rura"_s);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(byStatus[4])});
    r.w.GetItems(0);
    EXPECT_EQ(items(r), (QStringList{u"Kolano"_s, u"RURA 1/2"_s}));
    // The name is emptied first so that the symbol alone decides the next result.
    r.w.fc->ob[TPARTS_Purchase_firm::ItemName].edit->clear();
    r.w.fc->ob[TPARTS_Purchase_firm::ItemSymbol].edit->setText(u"RURA"_s);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(byStatus[1])});
}

TEST_F(PurchaseOrders, TheSideGridShowsTheDatesTheStatusHas)
{
    // Status 5 is the odd one: it shows the sent date like 2, 3 and 4, but no completed row.
    const struct {
        int status;
        bool sent, completed;
    } cases[] = {{0, false, false}, {2, true, false}, {3, true, true}, {4, true, true}, {5, true, false}};
    // Every order is given the same tbegin, even the one with status 0. So it is the status, not a
    // missing date, that keeps the sent row out of the side grid.
    for (const auto& c : cases)
        addOrder(u"ZAM/%1"_s.arg(c.status), c.status, {{u"tbegin"_s, u"2025-03-04 00:00:00"_s}});
    ShownOrders r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(
            r.w.DV.DSA->LocateId(1, number(u"select id from czesci_z where status = %1"_s.arg(c.status))));
        r.w.ReloadOn(r.w.DV.DSA->ID(1), true);
        EXPECT_EQ(r.sideValue(u"Zamówienie nr"_s), u"ZAM/%1"_s.arg(c.status));
        EXPECT_EQ(r.sideValue(u"Wysłano"_s) != u"<none>"_s, c.sent);
        EXPECT_EQ(r.sideValue(u"Zakończono"_s) != u"<none>"_s, c.completed);
        if (c.sent) {
            EXPECT_EQ(r.sideValue(u"Wysłano"_s), u"2025-03-04"_s);
        }
        if (c.completed) {
            // The test sets no end date, and the completed row then shows dashes instead of going
            // missing.
            EXPECT_EQ(r.sideValue(u"Zakończono"_s), u"------"_s);
        }
    }
}

TEST_F(PurchaseOrders, TheItemsPageSumsTheItemsAndEditsAndDeletesThem)
{
    const int empty = addOrder(u"ZAM/1"_s, 0, {{u"tadd"_s, QDateTime::currentDateTime().addSecs(-60)}});
    const int order = addOrder(u"ZAM/2"_s, 0);
    const int pipe = addItem(order, u"Rura"_s, 3, 2.5);
    addItem(order, u"Kolano"_s, 2, 1.25);
    ShownOrders r;
    r.select(empty);
    r.w.UpdateDetails();
    EXPECT_TRUE(items(r).isEmpty());
    // An order without items shows a sum of 0.00, not an empty label.
    EXPECT_EQ(r.w.Label_suma->text(), u"suma: 0.00"_s);
    r.select(order);
    r.w.UpdateDetails();
    // 3 x 2.50 = 7.50 and 2 x 1.25 = 2.50, together 10.00.
    EXPECT_EQ(r.w.Label_suma->text(), u"suma: 10.00"_s);
    EXPECT_EQ(r.w.HTMLabel_suma->plainText(), u"Suma: 10.00 PLN"_s);

    // The edit button works on the current item, so the pipe has to be current before the click.
    ASSERT_TRUE(r.w.PView->DSA->LocateId(1, pipe));
    ModalDriver::whenModal<TPARTS_Purchase_ZP_Edit>([](TPARTS_Purchase_ZP_Edit* e) {
        ExpectWholeTexts(*e);
        EXPECT_EQ(e->ME_nazwa->vString(), u"Rura"_s);
        // Without a name it stays open.
        e->ME_nazwa->writevstring(QString());
        click(e->XiButton_ok);
        ASSERT_TRUE(e->isVisible());
        typeInto(e->ME_nazwa, u"Rura 3/4"_s);
        e->ME_ile->writevint(4);
        click(e->XiButton_ok);
    });
    click(r.w.XiButton_pzEdit);
    EXPECT_EQ(
        TempDatabase::rows(t.db(), u"select nazwa, ile from czesci_zp where id = %1"_s.arg(pipe)).value(0),
        u"Rura 3/4|4"_s);
    // The pipe is now 4 x 2.50 = 10.00, and with the elbow's 2.50 the sum is 12.50. It must follow
    // the edit without the order being selected again.
    EXPECT_EQ(r.w.Label_suma->text(), u"suma: 12.50"_s);

    // The edit reloads the items, so the pipe is made current again before it is deleted.
    ASSERT_TRUE(r.w.PView->DSA->LocateId(1, pipe));
    // The answer to the confirmation is prepared before the click that asks for it.
    answer(true);
    click(r.w.XiButton_pzDelete);
    EXPECT_EQ(items(r), QStringList{u"Kolano"_s});
    EXPECT_EQ(r.w.Label_suma->text(), u"suma: 2.50"_s);
}

TEST_F(PurchaseOrders, RenumberingStoresAnyTextAndAnEmptyOneChangesNothing)
{
    const int order = addOrder(u"DT/1/2025"_s, 0);
    addOrder(u"DT/7/2025"_s, 0, {{u"tadd"_s, QDateTime::currentDateTime().addSecs(-60)}});
    // Read with a step of 0, which does not advance it, and compared further down to show that
    // renumbering by hand draws nothing from the counter.
    const qint64 counter = t.firstValue(u"select gen_id(purchase_nr, 0) from rdb$database"_s).toLongLong();
    ShownOrders r;
    r.select(order);
    // Row menu and text dialog are both modal, so both handlers are armed before the menu event.
    // The caption check also proves that renumbering is the menu's single entry.
    const auto renumber = [&](const QString& typed) {
        ModalDriver::whenModal<TKVX_D_GetText>([typed](TKVX_D_GetText* w) {
            auto* edit = w->findChild<QLineEdit*>();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        pickEntry(
            0, [](QMenu* menu) { EXPECT_EQ(MenuCaptions(menu), QStringList{u"Zmień numer zamówienia"_s}); });
        r.w.DV.OnActionEvent(dvaRowMenu);
    };
    renumber(QString());
    EXPECT_EQ(text(u"select nr from czesci_z where id = %1"_s.arg(order)), u"DT/1/2025"_s);
    // A number another order has is stored all the same.
    renumber(u"DT/7/2025"_s);
    EXPECT_EQ(text(u"select nr from czesci_z where id = %1"_s.arg(order)), u"DT/7/2025"_s);
    // The side grid shows the new number without the order being selected again.
    EXPECT_EQ(r.sideValue(u"Zamówienie nr"_s), u"DT/7/2025"_s);
    EXPECT_EQ(t.firstValue(u"select gen_id(purchase_nr, 0) from rdb$database"_s).toLongLong(), counter);

    // A refused write is told, and the number stays.
    script(u"create exception no_renumber 'Numer zablokowany';\n"
           u"set term ^ ;\ncreate trigger czesci_z_block for czesci_z before update as\n"
           u"begin exception no_renumber; end^\nset term ; ^\n"_s);
    MessageRecorder messages;
    renumber(u"X/1"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Numer zablokowany"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(text(u"select nr from czesci_z where id = %1"_s.arg(order)), u"DT/7/2025"_s);
}

TEST_F(PurchaseOrders, WithoutTheRightNothingWritesAndAddOnlyExplains)
{
    const int order = addOrder(u"ZAM/1"_s, 0);
    addItem(order, u"Rura"_s, 1, 1);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // The right is set before the window is built, and each pass builds a new one.
        orvo_set->U.zakupy = right;
        ShownOrders r;
        for (TXiButton* b :
             {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit, r.w.DV.fbutton_action_delete})
            EXPECT_EQ(b->isEnabled(), right);
        // isHidden tells whether the panel itself was hidden. isVisible would also be false when
        // the page it lies on is not the current one.
        EXPECT_EQ(!r.w.Panel_pz_buttons->isHidden(), right);
        // Without the right the list can still be read.
        EXPECT_EQ(r.column(u"NR"_s), QStringList{u"ZAM/1"_s});
        ModalDriver::whenModal<QMenu>([right](QMenu* menu) {
            EXPECT_EQ(menu->actions().value(0)->isEnabled(), right);
            menu->close();
        });
        r.w.DV.OnActionEvent(dvaRowMenu);
    }
    // The right is back on, so the add button can be clicked. It then just points to the order
    // wizard, and the count below stays at 1.
    orvo_set->U.zakupy = true;
    ShownOrders r;
    MessageRecorder messages;
    click(r.w.DV.fbutton_action_add);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"kreatora zamówienia"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(number(u"select count(*) from czesci_z"_s), 1);
}

TEST_F(PurchaseOrders, ADeleteTakesTheItemsAlong)
{
    const int order = addOrder(u"ZAM/1"_s, 0);
    addItem(order, u"Rura"_s, 1, 1);
    // A second order with an item of its own shows that the delete stops at the selected one.
    const int kept = addOrder(u"ZAM/2"_s, 0, {{u"tadd"_s, QDateTime::currentDateTime().addSecs(-60)}});
    addItem(kept, u"Kolano"_s, 1, 1);
    ShownOrders r;
    r.select(order);
    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(kept)});
    // All item rows are read, with no filter on an order, so an item left behind by the deleted
    // order would show up here.
    EXPECT_EQ(TempDatabase::rows(t.db(), u"select id_z from czesci_zp"_s),
              QStringList{QString::number(kept)});
}

TEST_F(PurchaseOrders, TheDocumentCarriesTheNumberItemsSumCurrencyAndBarCode)
{
    const int order = addOrder(u"DT/17/2025"_s, 0,
                               {{u"zam"_s, u"Zakład Główny\nul. Fabryczna 1"_s},
                                {u"zamp"_s, u"Płatnik SA"_s},
                                {u"dostawca"_s, u"Hydro sp. z o.o.\nNIP: 123"_s},
                                {u"spp"_s, u"Przelew 14 dni"_s},
                                {u"waluta"_s, u"EUR"_s},
                                {u"uwagid"_s, u"Dostawa do bramy 2"_s}});
    // The bar code is computed from the id, which exists only after the insert, so it is stored in
    // a second step.
    script(
        u"update czesci_z set id_ean = '%1' where id = %2"_s.arg(TCode_Ean().Ean13Create(order)).arg(order));
    addItem(order, u"Rura"_s, 3, 2.5);
    addItem(order, u"Kolano"_s, 2, 1.25);
    ShownOrders r;
    r.select(order);
    r.w.PageControl_main->setCurrentIndex(TPARTS_Purchase_firm::PagePreview);
    ExpectWholeTexts(r.w);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"zamowienie.pdf"_s);
    ASSERT_TRUE(SaveCheckedPdf(*r.w.frxReport1, pdf));
    // The pages are joined into one text, so it does not matter on which page a value is printed.
    const QString printed = PdfPageTexts(pdf).join(u' ');
    // 7.50 is the pipe's 3 x 2.50, and 10.00 is the sum over both items. The EUR comes from the
    // order itself, as the test sets no currency in the settings.
    for (const QString& expected :
         {u"Zamówienie nr DT/17/2025"_s, u"Zamawiający"_s, u"Zakład Główny"_s, u"Płatnik SA"_s,
          u"Hydro sp. z o.o."_s, u"Nowak Anna"_s, u"Przelew 14 dni"_s, u"Rura"_s, u"Kolano"_s, u"7.50"_s,
          u"10.00 EUR"_s, u"Dostawa do bramy 2"_s, TCode_Ean().Ean13Create(order)})
        EXPECT_TRUE(printed.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(printed);
    // The text check above covers just the printed digits. Here the bars are decoded from the
    // picture and must give the same code.
    TfrxPictureView* code = r.w.frxReport1->FindPicture(u"barcode"_s);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(DecodeEan13(code->picture), TCode_Ean().Ean13Create(order));
}

TEST_F(PurchaseOrders, TheTileOpensTheOrders)
{
    EXPECT_TRUE(orvo_wf->W.ActionAvailable(5));
    addOrder(u"ZAM/1"_s, 0);
    bool opened = false;
    // Armed before WAction, which does not return until the orders window has closed.
    ModalDriver::whenModal<TPARTS_Purchase_firm>([&](TPARTS_Purchase_firm* w) {
        opened = true;
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->DV.DSA->FDS->rowCount(), 1);
        w->close();
    });
    orvo_wf->W.WAction(5);
    EXPECT_TRUE(opened);
    // The flag is set after the window has been open, even though nothing was changed in it.
    EXPECT_TRUE(orvo_wf->data_change_flag);
}

} // namespace test_purchase_form
