// The issue picker on a real database: each line is issued in one transaction
// (the issue, the stock lowered where it is stored, the repository row it was
// taken from and the event's log line), a refused line is named and stays
// with the lines after it, and repository mode sets parts aside without
// touching the stock.

#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "editors/uKVXC_filtry.h"
#include "issues/uPARTS_RC_Get.h"
#include "issues/uParts_RCV.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "repository/uPARTS_Repozytorium.h"
#include "util/uKVXL_ean.h"

#include <QLineEdit>

namespace test_parts_rc_get {

using Column = TPARTS_RC_Get::Column;

// The picker as a launcher builds it, shown and loaded.
struct ShownPicker {
    // The callback fills the public fields before FormBuild() runs, so the mode, ids and texts are
    // in place when the form is built; set afterwards, they could no longer shape it. The wait for
    // exposure and the pass of the event loop come before a test measures columns or clicks cells.
    explicit ShownPicker(const std::function<void(TPARTS_RC_Get&)>& inputs)
    {
        inputs(w);
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
    }
    // The part's row of the list double-clicked, as a user adds it.
    void pick(int part)
    {
        // A failed ASSERT here leaves only pick(), not the test that called it, so the lines have
        // to be checked by the test itself, as through lineParts().
        ASSERT_TRUE(w.DV.DSA->LocateId(1, part));
        w.DV.OnActionEvent(dvaSelect);
    }
    // Sets a line's quantity the way a user does, through the calculator behind the line's ColCalc
    // cell. The handler is registered before the click because a modal window holds the clicking
    // code until it is closed.
    void quantity(int line, const QString& typed)
    {
        ModalDriver::whenModal<CalculatorWindow>([typed](CalculatorWindow* calc) {
            // A character for which the calculator has no button is skipped without a failure, so
            // callers check the quantity or the stock that comes out of it.
            for (const QChar k : typed)
                if (QAbstractButton* key = ButtonCaptioned(calc, QString(k))) click(key);
            click(calc->okButton());
        });
        // visualRect() gives viewport coordinates, which is why the click goes to the viewport and
        // not to the grid. The line has to be scrolled into view for the click to hit it.
        const QModelIndex cell = w.sg1->model()->index(line, Column::ColCalc);
        QTest::mouseClick(w.sg1->viewport(), Qt::LeftButton, {}, w.sg1->visualRect(cell).center());
    }
    // The part ids in line order, repeats included, so a test can tell two lines of one part from
    // a single merged line.
    QList<int> lineParts() const
    {
        QList<int> ids;
        for (const auto& l : w.lines())
            ids << l.cid;
        return ids;
    }
    void ok() { click(w.XiButton_ok); }
    TPARTS_RC_Get w;
};

// Tests start from Pasek with 2 in stock at 7.25 and Filtr with 5 at 3.5, unless they script
// another stock. The expected figures follow from these: a Filtr stock of 4 is one piece issued, a
// Pasek stock of -1 is three. The helpers read the tables directly, so a result does not rest on
// what the picker displays.
class IssuePicker : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        pasek = addPart(u"Pasek"_s, {{u"ile"_s, 2}, {u"cena"_s, 7.25}});
        filtr = addPart(u"Filtr"_s, {{u"ile"_s, 5}, {u"cena"_s, 3.5}});
    }
    double stock(int part)
    {
        return t.firstValue(u"select ile from czesci where id = %1"_s.arg(part)).toDouble();
    }
    int count(const QString& table) { return number(u"select count(*) from "_s + table); }
    QStringList rows(const QString& sql) { return TempDatabase::rows(t.db(), sql); }
    // Sets a part aside directly in the table and returns the row's id; the stock is left as it
    // was. The price 4.5 differs from both parts' own prices, so an issue's price shows whether it
    // came from the repository row or from the part.
    int repoRow(int part, int ile)
    {
        return insert(u"insert into czesci_repo (idc, idu, czas, ile, cena) values (:c, :u, :t, :i, 4.5)"_s,
                      {part, KVX->USR->CU.id, QDateTime::currentDateTime(), ile});
    }
    // Takes repository row id out in the chooser the picker opens.
    static void takeFromRepository(TPARTS_RC_Get& w, int id)
    {
        // The chooser opens modally from the click below, so its handler must already be waiting.
        // If the row is not found, the ASSERT leaves the handler before OK is pressed.
        ModalDriver::whenModal<TPARTS_Repozytorium>([id](TPARTS_Repozytorium* r) {
            ASSERT_TRUE(r->DV.DSA->LocateId(1, id));
            click(r->XiButton_ok);
        });
        click(w.XiButton_repo);
    }
    // Inputs of an issue for event 31 on object 7. The object's name holds an ampersand and angle
    // brackets on purpose: shown as markup or as a menu caption without escaping, it would not
    // read back as typed.
    static void toEvent(TPARTS_RC_Get& w)
    {
        w.typ = 1;
        w.id_m = 7;
        w.id_ev = 31;
        w.mstr = u"Prasa & <P1>"_s;
        w.evstr = u"Wyciek"_s;
    }

    int pasek = 0;
    int filtr = 0;
};

// Follows one event issue from the picked lines to the three tables it changes: czesci_r, czesci
// and ev_log.
TEST_F(IssuePicker, AnEventIssueLowersTheStockAndLogsEachLineOnce)
{
    ShownPicker p(toEvent);
    ExpectWholeTexts(p.w);
    EXPECT_TRUE(p.w.HTMLabel_head->plainText().contains(u"Prasa & <P1>"_s));
    EXPECT_TRUE(p.w.XiButton_repo->isVisible());
    p.pick(pasek);
    p.pick(filtr);
    // Picking Pasek a second time adds no second line, and the part keeps its first place. Its
    // quantity is then set to 3 in the calculator, while Filtr keeps the quantity of 1 it was
    // added with.
    p.pick(pasek);
    EXPECT_EQ(p.lineParts(), (QList<int>{pasek, filtr}));
    // The line's buttons need no scrolling.
    EXPECT_LE(p.w.sg1->columnViewportPosition(Column::ColRemove) + p.w.sg1->columnWidth(Column::ColRemove),
              p.w.sg1->viewport()->width());
    p.quantity(0, u"3"_s);
    EXPECT_EQ(p.w.sg1->Cell(Column::ColQuantity, 0), u"3"_s);
    p.ok();
    ASSERT_EQ(p.w.Tag, 10);
    // 2 - 3 = -1: an issue larger than the stock is written and takes the stock below zero. For
    // Filtr it is 5 - 1 = 4.
    EXPECT_EQ(stock(pasek), -1);
    EXPECT_EQ(stock(filtr), 4);
    // Sorting by id shows that the lines are written in list order. An event issue carries its
    // object 7 and event 31 and has 0 as its project.
    EXPECT_EQ(rows(u"select typ, id_c, id_m, id_ev, id_p, ido, ile, cena from czesci_r order by id"_s),
              (QStringList{u"1|%1|7|31|0|%2|3|7.25"_s.arg(pasek).arg(KVX->USR->CU.id),
                           u"1|%1|7|31|0|%2|1|3.5"_s.arg(filtr).arg(KVX->USR->CU.id)}));
    // After several lines last_id is the issue of the last one written, here Filtr's.
    EXPECT_EQ(p.w.last_id, number(u"select id from czesci_r where id_c = %1"_s.arg(filtr)));
    // One log row for each line, its text made of the part's name, its symbol in brackets, three
    // spaces and the quantity.
    EXPECT_EQ(rows(u"select id_ev, typ, name, prx, id_user from ev_log order by id"_s),
              (QStringList{u"31|0|Pasek [S-Pasek]   3|[RC]|%1"_s.arg(KVX->USR->CU.id),
                           u"31|0|Filtr [S-Filtr]   1|[RC]|%1"_s.arg(KVX->USR->CU.id)}));
}

// Whole lines taken from a stock with decimals leave those decimals as they
// were: 1.3 - 1 is 0.3, not 0.30000000000000004.
TEST_F(IssuePicker, AWholeLineFromAStockWithDecimalsLeavesItExact)
{
    script(
        u"UPDATE CZESCI SET ILE = 1.3 WHERE ID = %1; UPDATE CZESCI SET ILE = 2.2 WHERE ID = %2;"_s.arg(pasek)
            .arg(filtr));
    ShownPicker p(toEvent);
    p.pick(pasek);
    p.pick(filtr);
    p.quantity(1, u"2"_s);
    p.ok();
    ASSERT_EQ(p.w.Tag, 10);
    // EXPECT_EQ compares the doubles exactly. EXPECT_DOUBLE_EQ would not do here, since it accepts
    // neighbouring values and 0.30000000000000004 is the next double after 0.3.
    EXPECT_EQ(stock(pasek), 0.3);
    EXPECT_EQ(stock(filtr), 0.2);
}

// An empty picker is accepted, not refused: Tag is 10 just as after a write, and only last_id,
// still 0, tells the caller that there is no new issue.
TEST_F(IssuePicker, OkWithoutLinesClosesWithTag10AndWritesNothing)
{
    ShownPicker p(toEvent);
    p.ok();
    EXPECT_EQ(p.w.Tag, 10);
    EXPECT_EQ(p.w.last_id, 0);
    EXPECT_EQ(count(u"czesci_r"_s), 0);
}

TEST_F(IssuePicker, AProjectIssueFromItsListWritesTheProjectAndNoLogLine)
{
    QWidget panel;
    TParts_RCV list(TEmbeddedIssueList::ProjectMode, &panel);
    QString head;
    // The issue list opens the picker itself and IED_Action() returns only when it is closed, so
    // picking, confirming and copying the head all happen in this handler.
    ModalDriver::whenModal<TPARTS_RC_Get>([this, &head](TPARTS_RC_Get* w) {
        head = w->HTMLabel_head->plainText();
        ASSERT_TRUE(w->DV.DSA->LocateId(1, filtr));
        w->DV.OnActionEvent(dvaSelect);
        click(w->XiButton_ok);
    });
    // The first argument becomes the issue's typ, 55 its id_p and the text its rpodmiot. The
    // returned number is the id of the new issue, which the row read below confirms.
    const int found = list.IED_Action(4, TEmbeddedIssueList::Add, 0, 0, 55, u"Linia 2"_s, {}, {});
    // The head names the project, not an event and an object it has none of.
    EXPECT_TRUE(head.contains(u"Projekt:"_s) && head.contains(u"Linia 2"_s)) << head.toStdString();
    EXPECT_FALSE(head.contains(u"Zdarzenie"_s) || head.contains(u"Obiekt"_s)) << head.toStdString();
    EXPECT_EQ(rows(u"select typ, id_ev, id_p, rpodmiot, id from czesci_r"_s),
              QStringList{u"4|0|55|Linia 2|%1"_s.arg(found)});
    EXPECT_EQ(count(u"ev_log"_s), 0);
    EXPECT_EQ(stock(filtr), 4);
}

// The quantity of 4 is more than the 2 in stock and is still set aside, with the part's own price
// 7.25. The stock must stay 2, because it is lowered only when the parts are issued.
TEST_F(IssuePicker, RepositoryModeSetsPartsAsideWithoutTouchingTheStock)
{
    ShownPicker p([](TPARTS_RC_Get& w) { w.repo_mode = true; });
    ExpectWholeTexts(p.w);
    EXPECT_FALSE(p.w.XiButton_repo->isVisible());
    EXPECT_TRUE(p.w.HTMLabel_head->plainText().contains(slangf(u"do repozytorium^L395"_s)));
    p.pick(pasek);
    p.quantity(0, u"4"_s);
    p.ok();
    ASSERT_EQ(p.w.Tag, 10);
    EXPECT_EQ(rows(u"select idc, idu, ile, cena from czesci_repo"_s),
              QStringList{u"%1|%2|4|7.25"_s.arg(pasek).arg(KVX->USR->CU.id)});
    EXPECT_EQ(stock(pasek), 2);
    // Neither count can be negative, so a sum of 0 means both tables are empty.
    EXPECT_EQ(count(u"czesci_r"_s) + count(u"ev_log"_s), 0);
}

// Two repository rows of one part stay two lines, unlike a part picked twice from the list. Each
// line has its own row to remove and its own quantity and price, which a merged line would lose.
TEST_F(IssuePicker, RepositoryRowsBecomeLinesAndLeaveOnlyWhenIssued)
{
    const int first = repoRow(pasek, 2);
    const int second = repoRow(pasek, 1);
    orvo_set->U.profil = 1;
    {
        // The inner block destroys the cancelled picker before the next one opens on the same two
        // rows.
        ShownPicker p(toEvent);
        takeFromRepository(p.w, first);
        takeFromRepository(p.w, second);
        EXPECT_EQ(p.lineParts(), (QList<int>{pasek, pasek}));
        // Cancelled: the rows stay set aside.
        click(p.w.XiButton_close);
    }
    EXPECT_EQ(count(u"czesci_repo"_s), 2);
    ShownPicker p(toEvent);
    takeFromRepository(p.w, first);
    takeFromRepository(p.w, second);
    p.ok();
    ASSERT_EQ(p.w.Tag, 10);
    // The quantities 2 and 1 and the price 4.5 come from the repository rows; the part's own price
    // of 7.25 is not used.
    EXPECT_EQ(rows(u"select id_c, ile, cena from czesci_r order by id"_s),
              (QStringList{u"%1|2|4.5"_s.arg(pasek), u"%1|1|4.5"_s.arg(pasek)}));
    EXPECT_EQ(count(u"czesci_repo"_s), 0);
    // 2 - 2 - 1 = -1: setting the rows aside had not lowered the stock, so the issue does it now.
    EXPECT_EQ(stock(pasek), -1);
}

// Both pickers take the row out before either is confirmed, so the second one holds a line whose
// row is gone by the time its OK is pressed.
TEST_F(IssuePicker, ARepositoryRowTakenInTwoPickersIsIssuedOnce)
{
    const int row = repoRow(filtr, 1);
    orvo_set->U.profil = 1;
    ShownPicker first(toEvent);
    ShownPicker second(toEvent);
    takeFromRepository(first.w, row);
    takeFromRepository(second.w, row);
    first.ok();
    EXPECT_EQ(first.w.Tag, 10);
    // Created after the first OK, so the single message counted below belongs to the second
    // picker.
    MessageRecorder messages;
    second.ok();
    EXPECT_NE(second.w.Tag, 10);
    EXPECT_TRUE(second.w.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Filtr"_s)) << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"repozytorium"_s)) << qPrintable(messages.shown[0].second);
    // The refused line leaves no trace in any of the tables: one issue, one log row and a stock of
    // 5 - 1 = 4, not 3.
    EXPECT_EQ(count(u"czesci_r"_s), 1);
    EXPECT_EQ(count(u"ev_log"_s), 1);
    EXPECT_EQ(stock(filtr), 4);
}

// Another workstation issues the same part on its own connection and holds
// the part's row until this picker's line has run into it: the line waits it
// out instead of refusing, and both issues lower the stock.
TEST_F(IssuePicker, TwoPickersIssuingAtOnceBothLowerTheStock)
{
    script(u"UPDATE CZESCI SET ILE = 10 WHERE ID = %1;"_s.arg(filtr));
    ShownPicker mine(toEvent);
    mine.pick(filtr);
    // Started once the line is picked and before OK, so that the other issue holds the part's row
    // when this picker tries to lower the stock.
    const auto other = issueOnAnotherWorkstation(filtr);
    MessageRecorder told;
    mine.ok();
    // Without this check the test could pass with the two issues merely running one after the
    // other, which proves nothing about waiting.
    ASSERT_TRUE(other->met()) << "the two issues did not overlap";
    EXPECT_EQ(mine.w.Tag, 10);
    EXPECT_TRUE(told.shown.empty());
    // 10 - 1 - 1 = 8. Writing back a stock computed from the 10 loaded earlier would give 9 and
    // lose one of the issues.
    EXPECT_EQ(stock(filtr), 8);
    EXPECT_EQ(count(u"czesci_r"_s), 2);
    // The other workstation's issue writes no log row, hence two issues but one entry.
    EXPECT_EQ(count(u"ev_log"_s), 1);
}

TEST_F(IssuePicker, ARefusedLineIsNamedAndStaysWithTheRestWhileTheLinesBeforeItAreWritten)
{
    const int uszczelka = addPart(u"Uszczelka"_s, {{u"ile"_s, 9}});
    // The trigger makes the database itself refuse Filtr's issue, with a text the message must
    // pass on. SET TERM changes the statement terminator for a while, because the trigger's body
    // contains semicolons.
    script(u"create exception e_rc 'część zablokowana';\nset term ^;\n"
           u"create trigger rc_odmowa for czesci_r before insert as\n"
           u"begin if (new.id_c = %1) then exception e_rc; end^\nset term ;^"_s.arg(filtr));
    QWidget panel;
    TParts_RCV list(TEmbeddedIssueList::EventMode, &panel);
    MessageRecorder messages;
    ModalDriver::whenModal<TPARTS_RC_Get>([&](TPARTS_RC_Get* w) {
        // The refused part stands in the middle, so the test covers a line written before it and a
        // line not reached after it.
        for (const int part : {pasek, filtr, uszczelka}) {
            ASSERT_TRUE(w->DV.DSA->LocateId(1, part));
            w->DV.OnActionEvent(dvaSelect);
        }
        click(w->XiButton_ok);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->lines().size(), 2);
        EXPECT_EQ(w->lines().first().cid, filtr);
        // Cancelled after the partial write: the host still finds what was written.
        click(w->XiButton_close);
    });
    const int found = list.IED_Action(1, TEmbeddedIssueList::Add, 0, 7, 31, {}, u"Prasa"_s, u"Wyciek"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Filtr"_s)) << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"część zablokowana"_s))
        << qPrintable(messages.shown[0].second);
    // The returned id is Pasek's, although the picker was closed by cancelling: what was already
    // written counts for the host.
    EXPECT_EQ(found, number(u"select id from czesci_r where id_c = %1"_s.arg(pasek)));
    EXPECT_EQ(count(u"czesci_r"_s), 1);
    // Pasek went from 2 to 1. Filtr's 5 and Uszczelka's 9 are untouched, one refused and the other
    // not tried.
    EXPECT_EQ(stock(pasek), 1);
    EXPECT_EQ(stock(filtr), 5);
    EXPECT_EQ(stock(uszczelka), 9);
    EXPECT_EQ(rows(u"select name from ev_log"_s), QStringList{u"Pasek [S-Pasek]   1"_s});
}

TEST_F(IssuePicker, SearchShowsAPartByItsIdCodeOrAValidPrintedCodeAndIgnoresOtherText)
{
    // A printed code made from a number that is not taken from a part's id. It can find its part
    // only through barkod2, whereas the code made from pasek leads to the part by its id.
    const QString printed = TCode_Ean().Ean13Create(987654);
    const int coded = addPart(u"Czujnik"_s, {{u"barkod2"_s, printed}});
    addPart(u"Wąż"_s, {{u"barkod2"_s, u"AB12"_s}});
    // AB12 is stored as the barkod2 of a part too, yet it must find nothing, since it is not a
    // valid printed code. This separates ignoring the text from simply not finding it.
    const struct {
        QString code;
        int shown; // 0: the whole list stays
    } scans[] = {{TCode_Ean().Ean13Create(pasek), pasek}, {printed, coded}, {u"AB12"_s, 0}};
    for (const auto& s : scans) {
        // A new picker for each scan, so that the single row left by one scan cannot pass for the
        // result of the next.
        ShownPicker p(toEvent);
        ModalDriver::whenModal<TKVX_D_BARCODE>([&](TKVX_D_BARCODE* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(), s.code);
            QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
        });
        // F4 works wherever the focus is in the window.
        p.w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p.w));
        QTest::keyClick(p.w.DV.dbgrid, Qt::Key_F4);
        const fb::DataSet& ds = *p.w.DV.DSA->FDS;
        if (s.shown) {
            EXPECT_TRUE(p.w.DV.id_1r_mode) << qPrintable(s.code);
            ASSERT_EQ(ds.rowCount(), 1) << qPrintable(s.code);
            EXPECT_EQ(p.w.DV.DSA->ID(1), s.shown);
        } else {
            EXPECT_FALSE(p.w.DV.id_1r_mode) << qPrintable(s.code);
            // The two parts of SetUp() and the two added here.
            EXPECT_EQ(ds.rowCount(), 4);
        }
    }
}

TEST_F(IssuePicker, WithdrawnPartsAreNotOffered)
{
    addPart(u"Stary"_s, {{u"not_use"_s, 1}});
    ShownPicker p(toEvent);
    // Both sides are in name order, so the check does not depend on how the picker sorts its list.
    EXPECT_EQ(SortedColumn(p.w.DV, u"nazwa"_s), (QStringList{u"Filtr"_s, u"Pasek"_s}));
}

TEST_F(IssuePicker, TheObjectFilterOffersTheIssuesObject)
{
    // Ties Filtr to object 7, the id_m that toEvent() sets. Pasek has no such row and must drop
    // out once the filter is applied.
    insert(u"insert into czesci_lm (idc, idm) values (:c, 7)"_s, {filtr});
    ShownPicker p(toEvent);
    ModalDriver::whenModal<QMenu>([](QMenu* m) {
        // The object's name reads as typed, its "&" no shortcut mark.
        ASSERT_EQ(MenuCaptions(m).size(), 2);
        EXPECT_EQ(m->actions()[0]->iconText(), u"Prasa & <P1>"_s);
        EXPECT_EQ(MenuCaptions(m)[1], u"Z listy obiektów"_s);
        ClickMenuItem(m, MenuCaptions(m)[0]);
    });
    // The menu opens inside this call, so its handler is registered first. OnChange() is then
    // called by hand, and the list is read only after it.
    p.w.fc->OnActionEvent(TPARTS_RC_Get::ItemObject, false);
    p.w.fc->OnChange(nullptr);
    EXPECT_EQ(SortedColumn(p.w.DV, u"nazwa"_s), QStringList{u"Filtr"_s});
}

} // namespace test_parts_rc_get
