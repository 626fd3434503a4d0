// The stocktaking window on a real database, opened from the parts register:
// which parts it lists, the counts through the calculator, the save of each
// changed part with the issue of a shortfall in one transaction, and the
// parts it does not save (changed on another workstation, refused).

#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "core/uKVX_USR.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "issues/uParts_RC_IA.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"

#include <QLineEdit>
#include <QMenu>
#include <utility>

namespace test_parts_rc_ia {

// The tests put parts into a temporary database, open the register on them and drive the
// stocktaking window from inside its modal call. Counts go in through a row's calculator button
// and a click on the save button writes them. What the window shows is checked while it is up;
// stocks and issues are read back from the tables czesci and czesci_r. The parts are added before
// the register is shown, since the window lists what the register lists. User 7 comes back as ido
// in the expected issue rows.
constexpr int kUser = 7;
// Grid columns the tests use, with gaps for the ones they do not read. The same numbers serve
// Cell() and the grid's model, and row 0 is the header, so parts start at row 1.
enum Column { ColId = 1, ColName = 2, ColSymbol = 3, ColListed = 5, ColCounted = 6, ColCalc = 8 };
// Colours expected on the counted cell when the count is below or above the listed stock; an equal
// count is expected to have clNone.
constexpr TColor kLower = 0xCCCCFF;
constexpr TColor kHigher = 0x91FFCD;

class Stocktaking : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        orvo_set->U.parts_i = true;
        script(u"INSERT INTO KP_USERS (ID, NAZWISKO, IMIE) VALUES (7, 'Nowak', 'Anna');"_s);
        // One step sets user 7 and keeps the former id. It is reached through the shared KVX
        // pointer, so TearDown has to put it back or later tests would run as user 7.
        keptUser = std::exchange(KVX->USR->CU.id, kUser);
    }
    void TearDown() override
    {
        KVX->USR->CU.id = keptUser;
        SignedInParts::TearDown();
    }

    // The flag me is what gets the part listed; the price matters where an issue is expected, as
    // it is copied to the issue's cena.
    int consumable(const QString& name, double stock, double price = 0)
    {
        return addPart(name, {{u"me"_s, 1}, {u"ile"_s, stock}, {u"cena"_s, price}});
    }
    // The register's stocktaking with the window answered by drive.
    static void stocktake(ShownParts& r, std::function<void(TPARTS_RC_IA*)> drive)
    {
        // The expectations in drive run only if the window appears. Without this flag a window
        // that did not open would skip them all and the test would pass.
        bool opened = false;
        // Armed before stocktaking() is called, because that call holds the modal window and
        // returns once it is closed. For the same reason the callback can use the locals by
        // reference.
        ModalDriver::whenModal<TPARTS_RC_IA>([&](TPARTS_RC_IA* w) {
            opened = true;
            drive(w);
            // A complete save has closed the window already. One that is still up, also after a
            // failed ASSERT in drive, is cancelled here so that the modal call can return.
            if (w->isVisible()) click(w->XiButton_cancel);
        });
        r.w.stocktaking();
        EXPECT_TRUE(opened);
    }
    // Enters the count of the grid row through its "CALC" button, key by key.
    static void count(TPARTS_RC_IA* w, int row, const QString& typed)
    {
        // The calculator is modal too, so its driver is armed before the click below that opens
        // it. A count of 0.25 presses the keys 0, ., 2 and 5, then OK.
        ModalDriver::whenModal<CalculatorWindow>([typed](CalculatorWindow* calc) {
            for (const QChar k : typed) {
                QAbstractButton* key = ButtonCaptioned(calc, QString(k));
                EXPECT_TRUE(key) << qPrintable(QString(k));
                if (key) click(key);
            }
            click(calc->okButton());
        });
        const QModelIndex cell = w->sg1->model()->index(row, ColCalc);
        // A row outside the viewport has its rectangle outside as well, and the click would miss
        // the cell.
        w->sg1->scrollTo(cell);
        QTest::mouseClick(w->sg1->viewport(), Qt::LeftButton, {}, w->sg1->visualRect(cell).center());
    }
    static QStringList column(const TPARTS_RC_IA* w, int col)
    {
        QStringList cells;
        for (int row = 1; row < w->sg1->RowCount(); ++row)
            cells << w->sg1->Cell(col, row);
        return cells;
    }
    // The row of the part in the grid, 0 when it is not there.
    static int rowOf(const TPARTS_RC_IA* w, int id)
    {
        for (int row = 1; row < w->sg1->RowCount(); ++row)
            if (w->sg1->Cell(ColId, row) == QString::number(id)) return row;
        // Usable as "not found" because 0 is the header row.
        return 0;
    }
    QStringList rows(const QString& sql) { return TempDatabase::rows(t.db(), sql); }
    // One string per issue with the fields joined by bars, oldest id first. In
    // 3|id|0|0|0|7|3|2.5|text the typ is 3, ido is user 7, three pieces were issued at 2.5, and
    // the text is rpodmiot; an empty rpodmiot leaves a bar at the end.
    QStringList issues()
    {
        return rows(
            u"select typ, id_c, id_m, id_ev, id_p, ido, ile, cena, rpodmiot from czesci_r order by id"_s);
    }
    double stockOf(int id)
    {
        return t.firstValue(u"select ile from czesci where id = %1"_s.arg(id)).toDouble();
    }
    // The stock the register's list shows for the part.
    static double listedIn(const ShownParts& r, int id)
    {
        // Reads the data set the register has loaded, not the table as stockOf does, so a register
        // that was not reloaded after the save still shows the old stock here.
        const fb::DataSet& ds = *r.w.DV.DSA->FDS;
        for (int row = 0; row < ds.rowCount(); ++row)
            if (ds.value(row, ds.fieldIndex(u"id"_s)).toInt() == id)
                return ds.value(row, ds.fieldIndex(u"ile"_s)).toDouble();
        ADD_FAILURE() << "part " << id << " not listed";
        return -1;
    }

private:
    int keptUser = 0;
};

TEST_F(Stocktaking, TheMoreMenuOpensItOnTheListedConsumablesWithTheRight)
{
    const int oil = consumable(u"Olej"_s, 1234.5);
    // Flagged rpi instead of me: either flag is enough to be listed.
    const int tape = addPart(u"Taśma"_s, {{u"rpi"_s, 1}, {u"ile"_s, 3.0}});
    consumable(u"Smar"_s, 2);
    addPart(u"Wałek"_s, {{u"ile"_s, 5.0}}); // neither flag: not counted
    // Withdrawn: the register's filters leave it out, so the window does too.
    addPart(u"Stary smar"_s, {{u"me"_s, 1}, {u"not_use"_s, 1}, {u"ile"_s, 4.0}});
    ShownParts r;
    QStringList counted = r.names();
    ASSERT_EQ(counted.size(), 4);
    // What remains is the expected list in the register's own order, so the comparison with names
    // checks the order as well as the parts.
    counted.removeAll(u"Wałek"_s);

    QStringList names, ids, listed, newStock;
    // The drivers are nested in the order things open: the menu's callback arms the one for the
    // window before it clicks the item. The cells are copied out because the window is gone when
    // the checks below run.
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        ModalDriver::whenModal<TPARTS_RC_IA>([&](TPARTS_RC_IA* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->windowTitle(), u"Rozchód części przez inwentaryzację"_s);
            names = column(w, ColName);
            ids = column(w, ColId);
            listed = column(w, ColListed);
            newStock = column(w, ColCounted);
            // maxr counts the header too: three parts give 4, and the loop visits rows 1 to 3.
            EXPECT_EQ(w->maxr, 4);
            for (int row = 1; row < w->maxr; ++row)
                EXPECT_TRUE(w->sg1->HasButton(ColCalc, row)) << row;
            click(w->XiButton_cancel);
        });
        ClickMenuItem(menu, slangf(u"Rozchód części przez inwentaryzację^L951"_s));
    });
    r.w.DV.OnActionEvent(dvaMore);
    // In the register's order.
    EXPECT_EQ(names, counted);
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[int(names.indexOf(u"Olej"_s))], QString::number(oil));
    EXPECT_EQ(ids[int(names.indexOf(u"Taśma"_s))], QString::number(tape));
    EXPECT_EQ(listed[int(names.indexOf(u"Olej"_s))], u"1 234.5"_s);
    EXPECT_EQ(listed[int(names.indexOf(u"Smar"_s))], u"2"_s);
    // Before any count the new stock equals the listed one, so a part nobody counts reads as
    // unchanged.
    EXPECT_EQ(newStock, listed);

    // The menu is built once without the right and once with it, to show that the item follows the
    // right.
    orvo_set->U.parts_i = false;
    EXPECT_FALSE(TPARTS_Form::MoreMenu(orvo_set->U).ItemEnabled[TPARTS_Form::MoreStocktaking]);
    orvo_set->U.parts_i = true;
    EXPECT_TRUE(TPARTS_Form::MoreMenu(orvo_set->U).ItemEnabled[TPARTS_Form::MoreStocktaking]);
}

TEST_F(Stocktaking, ALowerCountIsIssuedAHigherOneOnlySetAndAnEqualOneLeft)
{
    // From 10 the filter goes to 7 and three are issued at 2.5; the gloves go to 12, which sets
    // the stock without an issue; the tape stays at 10. The wire goes from 0.5 to 0.25 and covers
    // a fraction typed on the calculator.
    const int filter = consumable(u"Filtr"_s, 10, 2.5);
    const int gloves = consumable(u"Rękawice"_s, 10, 4);
    const int tape = consumable(u"Taśma"_s, 10, 1);
    const int wire = consumable(u"Drut"_s, 0.5, 3);
    ShownParts r;
    stocktake(r, [&](TPARTS_RC_IA* w) {
        QTest::keyClicks(w->Edit_rpodmiot, u"Inwentaryzacja roczna"_s);
        count(w, rowOf(w, filter), u"7"_s);
        count(w, rowOf(w, gloves), u"12"_s);
        count(w, rowOf(w, tape), u"10"_s);
        count(w, rowOf(w, wire), u"0.25"_s);
        EXPECT_EQ(w->sg1->Cell(ColCounted, rowOf(w, filter)), u"7"_s);
        EXPECT_EQ(w->sg1->CellColor(ColCounted, rowOf(w, filter)), kLower);
        EXPECT_EQ(w->sg1->CellColor(ColCounted, rowOf(w, gloves)), kHigher);
        EXPECT_EQ(w->sg1->CellColor(ColCounted, rowOf(w, tape)), clNone);
        EXPECT_EQ(w->sg1->Cell(ColCounted, rowOf(w, wire)), u"0.25"_s);
        MessageRecorder messages;
        click(w->XiButton_save);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_FALSE(w->isVisible());
        // A Tag of 10 marks a save that left nothing over; a cancelled window has 0.
        EXPECT_EQ(w->Tag, 10);
    });
    // Both sides are sorted because the order in which the parts are saved is not part of this
    // test.
    EXPECT_EQ(sorted(issues()), sorted({u"3|%1|0|0|0|7|3|2.5|Inwentaryzacja roczna"_s.arg(filter),
                                        u"3|%1|0|0|0|7|0.25|3|Inwentaryzacja roczna"_s.arg(wire)}));
    EXPECT_EQ(rows(u"select count(*) from czesci_r where data is null"_s), QStringList{u"0"_s});
    EXPECT_EQ(stockOf(filter), 7);
    EXPECT_EQ(stockOf(gloves), 12);
    EXPECT_EQ(stockOf(tape), 10);
    EXPECT_EQ(stockOf(wire), 0.25);
    // The register shows the new stock.
    EXPECT_EQ(listedIn(r, filter), 7);
    EXPECT_EQ(listedIn(r, gloves), 12);
}

// Counts are weighed at four decimals: a count equal to the stock issues
// nothing, a shortfall is issued as its decimal (0.3 - 0.1 is 0.2).
TEST_F(Stocktaking, ACountIsComparedWithTheStockAtFourDecimals)
{
    const int oil = consumable(u"Olej"_s, 5, 2);
    // Three tenths issued: 4.700000000000001 as doubles sum them.
    for (int i = 0; i < 3; ++i)
        t.runStatement(t.db(), u"update czesci set ile = ile - :q where id = :id"_s, {0.1, oil});
    // As doubles 0.3 - 0.1 gives 0.19999999999999998, which rounds to 0.2 at four decimals.
    const int grease = consumable(u"Smar"_s, 0.3, 1);
    ShownParts r;
    stocktake(r, [&](TPARTS_RC_IA* w) {
        count(w, rowOf(w, oil), u"4.7"_s);
        count(w, rowOf(w, grease), u"0.1"_s);
        EXPECT_EQ(w->sg1->CellColor(ColCounted, rowOf(w, oil)), clNone);
        click(w->XiButton_save);
    });
    EXPECT_EQ(issues(), QStringList{u"3|%1|0|0|0|7|0.2|1|"_s.arg(grease)});
    // Compared in the database with a double literal, so an unrounded difference would not match
    // even if its text above looked like 0.2.
    EXPECT_EQ(number(u"select count(*) from czesci_r where ile = 0.2e0"_s), 1);
    EXPECT_EQ(stockOf(oil), 4.7);
    EXPECT_EQ(stockOf(grease), 0.1);
}

TEST_F(Stocktaking, AStockChangedMeanwhileIsNamedAndLeftToCountAgainWhileTheOthersAreSaved)
{
    const int filter = consumable(u"Filtr"_s, 10, 2.5);
    const int gloves = consumable(u"Rękawice"_s, 10, 4);
    ShownParts r;
    stocktake(r, [&](TPARTS_RC_IA* w) {
        count(w, rowOf(w, filter), u"7"_s);
        count(w, rowOf(w, gloves), u"8"_s);
        // An issue of one filter booked on another workstation.
        t.runStatement(t.db(), u"update czesci set ile = 9 where id = :id"_s, {filter});
        MessageRecorder messages;
        click(w->XiButton_save);
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->Tag, 10);
        // A failed ASSERT leaves this lambda alone, and stocktake then cancels the window.
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString told = messages.shown[0].second;
        EXPECT_TRUE(told.contains(u"<b>Filtr</b> [S-Filtr]: stan zmienił się na innym stanowisku"_s))
            << qPrintable(told);
        EXPECT_TRUE(told.contains(u"był 10, jest 9"_s)) << qPrintable(told);
        EXPECT_FALSE(told.contains(u"Rękawice"_s)) << qPrintable(told);
        // The filter keeps the other workstation's 9, while the gloves are saved on their own: 10
        // to 8 issues two at 4.
        EXPECT_EQ(stockOf(filter), 9);
        EXPECT_EQ(stockOf(gloves), 8);
        EXPECT_EQ(issues(), QStringList{u"3|%1|0|0|0|7|2|4|"_s.arg(gloves)});

        // The filter stays to be counted again at its present stock; the
        // gloves stand as saved, so another save books them no more.
        const int row = rowOf(w, filter);
        ASSERT_NE(row, 0);
        EXPECT_EQ(w->sg1->Cell(ColListed, row), u"9"_s);
        EXPECT_EQ(w->sg1->Cell(ColCounted, row), u"9"_s);
        EXPECT_EQ(w->sg1->Cell(ColListed, rowOf(w, gloves)), u"8"_s);
        // Counted from the present stock, 9 to 6 issues three; from the stale 10 it would have
        // been four.
        count(w, row, u"6"_s);
        // The recorder is still the one from the first save, so its message has to go before the
        // second is checked.
        messages.shown.clear();
        click(w->XiButton_save);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(w->Tag, 10);
    });
    // Not sorted: the gloves come first because they were issued by the first save and the filter
    // by the second.
    EXPECT_EQ(issues(),
              (QStringList{u"3|%1|0|0|0|7|2|4|"_s.arg(gloves), u"3|%1|0|0|0|7|3|2.5|"_s.arg(filter)}));
    EXPECT_EQ(stockOf(filter), 6);
    EXPECT_EQ(stockOf(gloves), 8);
}

TEST_F(Stocktaking, ARefusedIssueKeepsItsStockAndCancellingStillReloadsWhatWasSaved)
{
    const int filter = consumable(u"Filtr"_s, 10, 2.5);
    const int gloves = consumable(u"Rękawice"_s, 10, 4);
    // Refuses an issue of the filter and lets other parts through. The terminator is switched to ^
    // because the trigger's body contains semicolons.
    script(u"create exception ex_issue 'odmowa';\nset term ^;\ncreate trigger issue_no for czesci_r before "
           u"insert as begin if (new.id_c = %1) then exception ex_issue 'magazyn zamknięty'; end^\n"
           u"set term ;^\n"_s.arg(filter));
    ShownParts r;
    stocktake(r, [&](TPARTS_RC_IA* w) {
        count(w, rowOf(w, filter), u"7"_s);
        // A count above the stock writes no issue, so the gloves do not meet the trigger and are
        // saved.
        count(w, rowOf(w, gloves), u"15"_s);
        MessageRecorder messages;
        click(w->XiButton_save);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"<b>Filtr</b> [S-Filtr]: magazyn zamknięty"_s))
            << qPrintable(messages.shown[0].second);
        // Kept as typed for another try.
        EXPECT_EQ(w->sg1->Cell(ColCounted, rowOf(w, filter)), u"7"_s);
        EXPECT_EQ(w->sg1->CellColor(ColCounted, rowOf(w, filter)), kLower);
        EXPECT_TRUE(w->wrote);
        click(w->XiButton_cancel);
        // The Tag says cancelled although the gloves were written, so the register cannot go by
        // the Tag alone to reload; wrote is true at this point, and listedIn below expects the new
        // 15.
        EXPECT_EQ(w->Tag, 0);
    });
    EXPECT_EQ(stockOf(filter), 10) << "the stock goes with its issue";
    EXPECT_EQ(issues(), QStringList{});
    EXPECT_EQ(stockOf(gloves), 15);
    EXPECT_EQ(listedIn(r, gloves), 15);
}

TEST_F(Stocktaking, TwelveThousandConsumablesAreAllListed)
{
    // Inserted by one block on the server instead of 12000 separate calls. The first part, C0, has
    // a stock of 0 and must be listed too.
    script(u"set term ^;\n"
           "execute block as declare i integer = 0; begin\n"
           "  while (i < 12000) do begin\n"
           "    insert into czesci (nazwa, symbol, me, ile, not_use) values ('C' || :i, 'S', 1, :i, 0);\n"
           "    i = i + 1;\n"
           "  end\n"
           "end^\n"
           "set term ;^"_s);
    ShownParts r;
    stocktake(r, [&](TPARTS_RC_IA* w) {
        EXPECT_EQ(w->maxr, 12001);
        EXPECT_EQ(w->sg1->RowCount(), 12001);
        // One entry per part with no header, hence one less than maxr and RowCount().
        EXPECT_EQ(w->xdata().size(), 12000u);
        EXPECT_TRUE(w->sg1->HasButton(ColCalc, 12000));
    });
}

} // namespace test_parts_rc_ia
