// The new-order wizard on a real database: the grid proposed from the parts
// register's list and its totals, the header from the settings, the order
// written whole with its number and bar code or not at all, the supplier block
// from the firm register, two workstations saving at once, and the register's
// menu entry that opens it and then the orders window.

#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "PurchaseFixture.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "purchase/PurchaseOrders.h"
#include "purchase/uPARTS_Purchase_add.h"
#include "purchase/uPARTS_Purchase_form.h"
#include "side/uFIRMY_Form.h"
#include "util/uKVXL_ean.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace test_purchase_add {

using Col = TPARTS_Purchase_add::Column;

// The wizard on what the parts register lists, built and shown as the
// register's menu does it.
class ShownWizard {
public:
    // The wizard reads the register's own data set through DS, so DS is set before FormBuild, and
    // the ShownParts passed in has to outlive this object.
    explicit ShownWizard(const ShownParts& parts)
    {
        w.DS = parts.w.DV.DSA->FDS;
        w.FormBuild();
        w.show();
        // Waits until the window system has really shown the window, since the tests go on to send
        // it keys and clicks and to ask whether it is visible.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~ShownWizard() { w.hide(); }

    // Passes each value of the column through the grid's delegate, so callers compare the
    // displayed text and not the stored number: a price of 0.333 comes back as "0.33". The item's
    // EditRole gives the full value. Each row must already have an item in that column.
    QStringList column(int c) const
    {
        // As the grid shows them.
        const auto* delegate = static_cast<const QStyledItemDelegate*>(w.sg1->itemDelegate());
        QStringList values;
        for (int row = 0; row < w.sg1->rowCount(); ++row)
            values << delegate->displayText(w.sg1->item(row, c)->data(Qt::DisplayRole), QLocale());
        return values;
    }
    // Writes straight to the item, with no cell editor open, so the editor's range and
    // whole-number refusals play no part. That lets a test put in a 300-character name or a
    // quantity of 0.
    void set(int row, int c, const QVariant& value) { w.sg1->item(row, c)->setData(Qt::EditRole, value); }

    TPARTS_Purchase_add w;
};

// Fixture with two parts whose rows the tests address by number: row 0 is the elbow and row 1 the
// pipe, because the register lists by name and Kolano sorts before Rura.
class OrderWizard : public Purchases {
protected:
    void SetUp() override
    {
        Purchases::SetUp();
        // In the register's order: by name.
        elbow = addPart(u"Kolano"_s,
                        {{u"izp"_s, 3}, {u"cena"_s, 1.25}, {u"kodz"_s, u"K-1"_s}, {u"jm"_s, u"szt."_s}});
        // With izp 0 there is no wanted quantity, so the wizard proposes 1 for this part, while
        // the elbow keeps its 3.
        pipe = addPart(u"Rura"_s, {{u"izp"_s, 0}, {u"cena"_s, 2.5}, {u"jm"_s, u"m"_s}});
    }
    qint64 counter()
    {
        // gen_id with a step of 0 reads the generator without advancing it. Called after a save,
        // it gives the number that save drew, as long as nothing else has drawn one since.
        return t.firstValue(u"select gen_id(purchase_nr, 0) from rdb$database"_s).toLongLong();
    }

    int elbow = 0, pipe = 0;
};

TEST_F(OrderWizard, TheGridProposesTheWantedQuantityOrOneAndTotalsEveryRow)
{
    // The second and fourth lines are left empty. The header joins just the filled ones, so two
    // lines are expected with no blank line between them.
    orvo_set->snazwa_firmy1 = u"Zakład Główny"_s;
    orvo_set->snazwa_firmy2 = QString();
    orvo_set->snazwa_firmy3 = u"ul. Fabryczna 1"_s;
    orvo_set->snazwa_firmy4 = QString();
    ShownParts parts;
    ShownWizard z(parts);
    ExpectWholeTexts(z.w);
    EXPECT_EQ(z.w.windowTitle(), u"Kreator nowego zamówienia"_s);
    EXPECT_EQ(z.w.AdvMemo_zam->toPlainText(), u"Zakład Główny\nul. Fabryczna 1"_s);
    // The field carries two things: the user's full name as its text and the user's id in its tag.
    EXPECT_EQ(z.w.ME_osoba->vString(), KVX->USR->CU.usser_full);
    EXPECT_EQ(GetTag(z.w.ME_osoba), KVX->USR->CU.id);
    EXPECT_EQ(z.w.ME_waluta->vString(), orvo_set->zakupy_waluta);
    EXPECT_EQ(z.w.ME_spp->vString(), orvo_set->zakupy_mp);
    EXPECT_EQ(z.column(Col::ColId), (QStringList{QString::number(elbow), QString::number(pipe)}));
    // The elbow takes its izp of 3, and the pipe, with izp 0, falls back to 1.
    EXPECT_EQ(z.column(Col::ColQuantity), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(z.column(Col::ColPrice), (QStringList{u"1.25"_s, u"2.50"_s}));
    EXPECT_EQ(z.column(Col::ColValue), (QStringList{u"3.75"_s, u"2.50"_s}));
    // 3 x 1.25 = 3.75 and 1 x 2.50 = 2.50, together 6.25.
    EXPECT_EQ(z.w.Label_suma->text(), u"Suma: 6.25"_s);

    // The price of the second row: its value and a total over both rows.
    z.set(1, Col::ColPrice, 4.0);
    EXPECT_EQ(z.column(Col::ColValue), (QStringList{u"3.75"_s, u"4.00"_s}));
    // The elbow's 3.75 is untouched and the pipe is now 1 x 4.00, so the total is 7.75.
    EXPECT_EQ(z.w.Label_suma->text(), u"Suma: 7.75"_s);

    // A quantity typed in the spin editor of the first row.
    QTableWidgetItem* quantity = z.w.sg1->item(0, Col::ColQuantity);
    // Making the cell current is enough to open its editor, which is then found as a child of the
    // grid's viewport.
    z.w.sg1->setCurrentItem(quantity);
    auto* spin = z.w.sg1->viewport()->findChild<QSpinBox*>();
    ASSERT_NE(spin, nullptr);
    // Selecting the text first makes the typed digits replace the 3 instead of joining it.
    spin->selectAll();
    QTest::keyClicks(spin, u"10"_s);
    QTest::keyClick(spin, Qt::Key_Return);
    // The delegate commits the editor's value once the key is handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(z.column(Col::ColQuantity).value(0), u"10"_s);
    // 10 x 1.25 = 12.50, plus the pipe's 4.00 from the step before, makes 16.50.
    EXPECT_EQ(z.w.Label_suma->text(), u"Suma: 16.50"_s);
}

// A cell editor opened and left changes nothing, whatever its range and
// decimals; a value typed outside the column's range is refused with the
// column named, and the cell keeps its value.
TEST_F(OrderWizard, ACellEditorStoresOnlyWhatWasTypedWithinItsRange)
{
    // Both prices are ones a plain spin box would spoil: 12345.67 lies above the column's limit of
    // 9999 and would be clamped, and 0.333 has more decimals than the grid displays and would be
    // rounded.
    script(
        u"update czesci set cena = 12345.67 where id = %1;\nupdate czesci set cena = 0.333 where id = %2;"_s
            .arg(elbow)
            .arg(pipe));
    ShownParts parts;
    ShownWizard z(parts);
    // Reads the stored value through EditRole, not the rounded text that column() returns.
    const auto value = [&](int row, int c) { return z.w.sg1->item(row, c)->data(Qt::EditRole); };
    // Types into the cell's editor (nothing when empty) and clicks another cell.
    const auto edit = [&](int row, int c, const QString& typed) {
        z.w.sg1->setCurrentItem(z.w.sg1->item(row, c));
        // A closed editor can stay under the viewport until the event loop deletes it, so the
        // visible spin box is the one just opened.
        QAbstractSpinBox* spin = nullptr;
        for (QAbstractSpinBox* open : z.w.sg1->viewport()->findChildren<QAbstractSpinBox*>())
            if (open->isVisible()) spin = open;
        // Inside the lambda this returns from the lambda alone: the test is marked as failed, but
        // the caller carries on with its next step.
        ASSERT_NE(spin, nullptr);
        if (!typed.isEmpty()) {
            spin->selectAll();
            QTest::keyClicks(spin, typed);
        }
        // The Remarks cell of the same row is clicked, which takes the focus from the spin box and
        // so ends the edit without Return being pressed.
        const QModelIndex away = z.w.sg1->model()->index(row, Col::ColRemarks);
        QTest::mouseClick(z.w.sg1->viewport(), Qt::LeftButton, {}, z.w.sg1->visualRect(away).center());
        // Lets a queued commit and any refusal message happen before the caller looks at the cell.
        QCoreApplication::processEvents();
    };
    MessageRecorder messages;
    for (const int row : {0, 1})
        for (const int c : {int(Col::ColPrice), int(Col::ColQuantity)})
            edit(row, c, QString());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(value(0, Col::ColPrice).toDouble(), 12345.67);
    EXPECT_EQ(value(1, Col::ColPrice).toDouble(), 0.333);
    EXPECT_EQ(value(0, Col::ColQuantity).toInt(), 3);
    // The display rounds 0.333 to 0.33, although the check above has just found the full value
    // still in the cell.
    EXPECT_EQ(z.column(Col::ColPrice), (QStringList{u"12345.67"_s, u"0.33"_s}));

    // The cases run in order on one wizard, so cells carry over. The second row's quantity stays
    // at 1 through four refusals and then becomes 4, and its price ends at 2.125; the saved order
    // is checked against these values.
    const struct {
        int row, column;
        QString typed;
        QString refusal; // empty: taken
    } typed[] = {
        {0, Col::ColPrice, u"10000"_s, u"Wartość 10000 w kolumnie „Cena” jest poza zakresem od 0 do 9999."_s},
        {1, Col::ColQuantity, u"100000"_s,
         u"Wartość 100000 w kolumnie „Ilość” jest poza zakresem od 0 do 99999."_s},
        {1, Col::ColQuantity, u"-2"_s, u"Wartość -2 w kolumnie „Ilość”"_s},
        // A fraction typed for a whole number is not read as its digits.
        {1, Col::ColQuantity, u"0.333"_s, u"Wartość 0.333 w kolumnie „Ilość” nie jest liczbą całkowitą."_s},
        {1, Col::ColQuantity, u"2,5"_s, u"Wartość 2,5 w kolumnie „Ilość” nie jest liczbą całkowitą."_s},
        {1, Col::ColQuantity, u"4"_s, {}},
        {1, Col::ColPrice, u"2.125"_s, {}},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed.toStdString());
        // Taken afresh for each case, because an accepted case changes what the cell holds for the
        // next one.
        const QVariant before = value(c.row, c.column);
        messages.shown.clear();
        edit(c.row, c.column, c.typed);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(value(c.row, c.column).toString(), c.typed);
        } else {
            // Exactly one message is required, which also guards the index into the list on the
            // next line.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].second.contains(c.refusal)) << qPrintable(messages.shown[0].second);
            EXPECT_EQ(value(c.row, c.column), before);
        }
    }

    // The order keeps every price as it was or as typed, and the quantity typed.
    z.w.AdvMemo_dostawca->setPlainText(u"Hydro"_s);
    click(z.w.XiButton_save);
    ASSERT_GT(z.w.idd_out, 0);
    // Finds an item by its name within the new order, which works because the two names differ.
    // The stored price must equal the full value, so rounding to the displayed two decimals would
    // fail here.
    const auto stored = [&](const QString& name, const QString& column) {
        return t
            .firstValue(u"select %1 from czesci_zp where id_z = %2 and nazwa = '%3'"_s.arg(column)
                            .arg(z.w.idd_out)
                            .arg(name))
            .toDouble();
    };
    EXPECT_EQ(stored(u"Kolano"_s, u"cena"_s), 12345.67);
    EXPECT_EQ(stored(u"Rura"_s, u"cena"_s), 2.125);
    EXPECT_EQ(stored(u"Kolano"_s, u"ile"_s), 3);
    EXPECT_EQ(stored(u"Rura"_s, u"ile"_s), 4);
}

TEST_F(OrderWizard, TheOrderIsWrittenWholeNumberedFromTheCounterAndTheYear)
{
    // Both cases set the elbow's quantity to 0, and CheckBox2 decides whether that row is left out
    // or written with its 0. A successful save closes the wizard, so each case opens its own.
    const struct {
        const char* what;
        QString prefix;
        bool skipZero;
        QStringList items; // name|quantity, by name
    } cases[] = {
        {"a quantity 0 left out", u"DT"_s, true, {u"Rura|1"_s}},
        {"a quantity 0 written, no prefix", QString(), false, {u"Kolano|0"_s, u"Rura|1"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orvo_set->zakupy_nrp = c.prefix;
        ShownParts parts;
        ShownWizard z(parts);
        z.set(0, Col::ColQuantity, 0);
        z.set(1, Col::ColRemarks, u"pilne"_s);
        z.w.AdvMemo_dostawca->setPlainText(u"Hydro"_s);
        z.w.CheckBox2->setChecked(c.skipZero);
        const QDate today = QDate::currentDate();
        click(z.w.XiButton_save);
        ASSERT_FALSE(z.w.isVisible());
        EXPECT_EQ(z.w.Tag, 11);
        const int id = z.w.idd_out;
        ASSERT_GT(id, 0);
        // The number is prefix, counter and year joined by slashes: prefix DT with counter 1 in
        // 2025 gives DT/1/2025. With an empty prefix the leading slash stays, as in /2/2025. The
        // counter is read after the save, when it holds the value that save drew.
        EXPECT_EQ(text(u"select nr from czesci_z where id = %1"_s.arg(id)),
                  u"%1/%2/%3"_s.arg(c.prefix).arg(counter()).arg(today.year()));
        // The bar code is made from the order's id and not from its number.
        EXPECT_EQ(text(u"select id_ean from czesci_z where id = %1"_s.arg(id)), TCode_Ean().Ean13Create(id));
        // The columns are compared as one joined string, and in SQL a null in one of them makes
        // the whole string null, so this also proves that each is filled. A new order holds
        // 1899-12-30 in both tbegin and tend instead of null.
        EXPECT_EQ(
            text(u"select mode || '|' || status || '|' || id_ud || '|' || id_uz || '|' || zw || '|' || "
                 u"dostawca "
                 u"|| '|' || dostawca_id || '|' || spp || '|' || waluta || '|' || cast(tbegin as date) || "
                 u"'|' || "
                 u"cast(tend as date) || '|' || cast(tadd as date) from czesci_z where id = %1"_s.arg(id)),
            u"0|0|%1|0|0|Hydro|0|%2|%3|1899-12-30|1899-12-30|%4"_s.arg(KVX->USR->CU.id)
                .arg(orvo_set->zakupy_mp, orvo_set->zakupy_waluta, today.toString(u"yyyy-MM-dd"_s)));
        EXPECT_EQ(TempDatabase::rows(
                      t.db(), u"select nazwa, ile from czesci_zp where id_z = %1 order by nazwa"_s.arg(id)),
                  c.items);
        // The cast to numeric(9, 2) fixes the price's text at two decimals, so the comparison does
        // not hang on how a floating-point value is printed.
        EXPECT_EQ(text(u"select id_c || '|' || jm || '|' || cast(cena as numeric(9, 2)) || '|' || uwagi from "
                       u"czesci_zp where id_z = %1 and "
                       u"nazwa = 'Rura'"_s.arg(id)),
                  u"%1|m|2.50|pilne"_s.arg(pipe));
    }
}

TEST_F(OrderWizard, ARefusedItemRollsTheOrderBackAndTheWizardStaysOpen)
{
    ShownParts parts;
    ShownWizard z(parts);
    // The bad row is the second one. A save that committed row by row would leave the order and
    // its first item behind, and the two counts of 0 below show that neither remains.
    z.set(1, Col::ColName, QString(300, u'x'));
    z.w.AdvMemo_dostawca->setPlainText(u"Hydro"_s);
    MessageRecorder messages;
    click(z.w.XiButton_save);
    EXPECT_TRUE(z.w.isVisible());
    EXPECT_EQ(z.w.idd_out, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"pozycja 2"_s)) << qPrintable(messages.shown[0].second);
    EXPECT_EQ(number(u"select count(*) from czesci_z"_s), 0);
    EXPECT_EQ(number(u"select count(*) from czesci_zp"_s), 0);
    // Both rows are still in the grid, so the user can correct the text and save again.
    EXPECT_EQ(z.w.sg1->rowCount(), 2);

    // Without a supplier nothing is written either.
    z.w.AdvMemo_dostawca->clear();
    // The overlong name is still in the second row, yet the message is about the supplier, so that
    // check comes before the items are written.
    click(z.w.XiButton_save);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].second, u"Dostawca wymagany<br>"_s);
    EXPECT_EQ(number(u"select count(*) from czesci_z"_s), 0);
}

// A header text or an item's text longer than its column is refused by its
// caption, an item's with its row, and nothing is written.
TEST_F(OrderWizard, ATextLongerThanItsColumnIsRefusedByItsCaption)
{
    // The wizard takes its currency from the settings, so 61 characters here end up in ME_waluta,
    // which may hold 50.
    orvo_set->zakupy_waluta = QString(61, u'W');
    ShownParts parts;
    ShownWizard z(parts);
    z.w.AdvMemo_dostawca->setPlainText(u"Hydro"_s);
    z.set(1, Col::ColUnit, QString(21, u'j'));
    MessageRecorder messages;
    // The header and the second item are both too long at this point, but one save gives one
    // message, and the header's comes first. Once the currency is corrected, the second save gets
    // as far as the item's unit.
    click(z.w.XiButton_save);
    z.w.ME_waluta->writevstring(u"EUR"_s);
    click(z.w.XiButton_save);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Pole „Waluta” ma 61 znaków, a mieści 50."_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(
        messages.shown[1].second.startsWith(u"Pozycja 2 (Rura): Pole „j.m.” ma 21 znaków, a mieści 20."_s))
        << qPrintable(messages.shown[1].second);
    EXPECT_TRUE(z.w.isVisible());
    EXPECT_EQ(number(u"select count(*) from czesci_z"_s), 0);
}

TEST_F(OrderWizard, TwoWorkstationsSavingAtOnceGetTheirOwnOrders)
{
    // The other workstation's order is written but not yet committed.
    fb::Transaction theirs{&t.db()};
    // The query is bound to the other transaction, so what it inserts stays uncommitted until
    // theirs.commit().
    fb::Query q2{&t.db(), &theirs};
    theirs.start();
    q2.setSql(u"insert into czesci_z (nr, status, tadd) values ('ICH', 0, current_timestamp) returning id"_s);
    q2.execute();
    const int their = q2.value(0).toInt();
    q2.setSql(u"insert into czesci_zp (id_z, nazwa, ile) values (:z, 'Ich pozycja', 1)"_s);
    q2.setParam(0, their);
    q2.execute();

    ShownParts parts;
    ShownWizard z(parts);
    z.w.AdvMemo_dostawca->setPlainText(u"Hydro"_s);
    click(z.w.XiButton_save);
    // Committed after the wizard's save, so that the two transactions overlap. The save must
    // neither wait for the other order nor take its id or its items.
    theirs.commit();
    const int mine = z.w.idd_out;
    ASSERT_GT(mine, 0);
    EXPECT_NE(mine, their);
    EXPECT_EQ(
        TempDatabase::rows(t.db(), u"select nazwa from czesci_zp where id_z = %1 order by nazwa"_s.arg(mine)),
        (QStringList{u"Kolano"_s, u"Rura"_s}));
    EXPECT_EQ(TempDatabase::rows(t.db(), u"select nazwa from czesci_zp where id_z = %1"_s.arg(their)),
              QStringList{u"Ich pozycja"_s});
}

TEST_F(OrderWizard, TheSupplierBlockComesFromTheChosenFirm)
{
    TRV firm;
    firm.rname = u"Hydro sp. z o.o."_s;
    firm.adr1 = u"ul. Wodna 2"_s;
    firm.adr2 = u"00-100 Gdańsk"_s;
    firm.adr3 = u"tel. 58 000"_s;
    EXPECT_EQ(purchase::SupplierBlock(firm).split(u'\n'),
              (QStringList{firm.rname, firm.adr1, firm.adr2, firm.adr3}));
    // The NIP line goes in before adr3, not at the end, and a firm without a NIP gets no such
    // line, as the four-line block above shows.
    firm.nip = u"584-00-00-000"_s;
    EXPECT_EQ(purchase::SupplierBlock(firm).split(u'\n'),
              (QStringList{firm.rname, firm.adr1, firm.adr2, u"NIP: 584-00-00-000"_s, firm.adr3}));

    const int hydro =
        insert(u"insert into firmy (nazwa, nazwas, ulica, kod, miasto, nip) values ('Hydro sp. z o.o.', "
               u"'Hydro', 'ul. Wodna 2', '00-100', 'Gdańsk', '584')"_s,
               {});
    ShownParts parts;
    ShownWizard z(parts);
    z.w.AdvMemo_dostawca->setPlainText(u"Wpisany ręcznie"_s);
    // The driver is armed before the click because the click does not return until the modal
    // window has closed. Leaving the firm register by its close button must keep the typed text
    // and a dostawca_id of 0.
    ModalDriver::whenModal<TFIRMY_Form>([](TFIRMY_Form* w) { click(w->XiButton_close); });
    click(z.w.XiButton_firmy);
    EXPECT_EQ(z.w.AdvMemo_dostawca->toPlainText(), u"Wpisany ręcznie"_s);
    EXPECT_EQ(z.w.dostawca_id, 0);
    ModalDriver::whenModal<TFIRMY_Form>([hydro](TFIRMY_Form* w) {
        ASSERT_TRUE(w->DV.DSA->LocateId(1, hydro));
        click(w->XiButton_ok);
    });
    click(z.w.XiButton_firmy);
    const QStringList block = z.w.AdvMemo_dostawca->toPlainText().split(u'\n');
    // Name, two address lines, NIP and adr3: the same order as in the blocks built directly above,
    // with the NIP at index 3.
    ASSERT_EQ(block.size(), 5);
    EXPECT_EQ(block[0], u"Hydro sp. z o.o."_s);
    EXPECT_EQ(block[3], u"NIP: 584"_s);
    EXPECT_EQ(z.w.dostawca_id, hydro);
    // The save must write the id of the chosen firm along with the text of the block.
    click(z.w.XiButton_save);
    EXPECT_EQ(number(u"select dostawca_id from czesci_z where id = %1"_s.arg(z.w.idd_out)), hydro);
}

TEST_F(OrderWizard, TheRegistersMenuEntryOpensItAndThenTheOrdersOnTheNewOrder)
{
    // The entry depends on the zakupy right, so it is looked at with the right off and then on,
    // before a register is opened.
    orvo_set->U.zakupy = false;
    EXPECT_FALSE(TPARTS_Form::MoreMenu(orvo_set->U).ItemEnabled[TPARTS_Form::MoreOrderWizard]);
    orvo_set->U.zakupy = true;
    EXPECT_TRUE(TPARTS_Form::MoreMenu(orvo_set->U).ItemEnabled[TPARTS_Form::MoreOrderWizard]);
    ShownParts parts;
    for (const bool thenOrders : {true, false}) {
        SCOPED_TRACE(thenOrders);
        int saved = 0, shown = 0;
        // The drivers are nested the way the windows open: the menu opens the wizard, and the
        // wizard's save opens the orders. Each one is armed inside the handler of the window
        // before it, ahead of the click that needs it.
        ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
            ModalDriver::whenModal<TPARTS_Purchase_add>([&](TPARTS_Purchase_add* w) {
                EXPECT_EQ(w->sg1->rowCount(), 2);
                w->AdvMemo_dostawca->setPlainText(u"Hydro"_s);
                w->CheckBox1->setChecked(thenOrders);
                // Armed just for the pass in which the box is ticked. In the other pass no orders
                // window is expected, and shown stays 0.
                if (thenOrders)
                    ModalDriver::whenModal<TPARTS_Purchase_firm>([&](TPARTS_Purchase_firm* orders) {
                        shown = orders->DV.DSA->ID(1);
                        orders->close();
                    });
                click(w->XiButton_save);
                saved = w->idd_out;
            });
            ClickMenuItem(menu, slangf(u"Kreator zamówienia^L1059"_s));
        });
        parts.w.DV.OnActionEvent(dvaMore);
        ASSERT_GT(saved, 0);
        // The orders window must stand on the order just saved, not merely be open.
        EXPECT_EQ(shown, thenOrders ? saved : 0);
    }
    EXPECT_EQ(number(u"select count(*) from czesci_z"_s), 2);
}

} // namespace test_purchase_add
