// The three card texts through their grids: the definition, the fill data
// with its state, the diagnostic card; and the tolerant reading of texts
// written by the earlier program.

#include "TpmFixture.h"
#include "WidgetInput.h"
#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "tool/uTPM_tool.h"

#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_Card {

// The description is derived from the name, so two tasks with different names differ in both
// texts, and a row mixed up with another shows.
TTPM_Card_rec_rec task(const QString& name, int kind = 1, int timing = 2, bool bhp = false)
{
    TTPM_Card_rec_rec r;
    r.nazwa = name;
    r.opis = name + u" opis"_s;
    r.kto = u"Operator"_s;
    r.kto_id = 12;
    r.rodzaj = quint8(kind);
    r.kiedy = quint8(timing);
    r.bhp = bhp;
    return r;
}

// A definition text of n tasks.
QString definition(int n)
{
    QJsonObject o;
    // Rows count from 1 because the number is part of each key, as in name1; the number of rows
    // goes in with the settings.
    for (int i = 1; i <= n; ++i)
        TpmJson::WriteRow(o, i, task(u"Zadanie %1"_s.arg(i)));
    TTPM_card_set set;
    TpmJson::WriteCardSet(o, set, n);
    return TpmJson::Text(o);
}

// The same marks for n rows, with a different remark in each. No row count is written, so a reader
// has to take the number of rows from the card's definition.
QString fill(int n, bool ok, bool nok)
{
    QJsonObject o;
    for (int i = 1; i <= n; ++i) {
        o.insert(TpmJson::K("ok", i), ok);
        o.insert(TpmJson::K("nok", i), nok);
        o.insert(TpmJson::K("cmt", i), u"uwaga %1"_s.arg(i));
    }
    return TpmJson::Text(o);
}

class TpmCards : public ::testing::Test {
protected:
    // The grids take their colours and pictures from the toolkit, so it has to exist before any
    // card is built. No database is needed here.
    void SetUp() override { CreateTpmTool(); }
    QTableWidget grid;
};

TEST_F(TpmCards, DefinitionRoundTripsEveryKeyAndStopsAtTheFirstEmptyTask)
{
    TTPM_CardEdit edit(&grid);
    edit.CR[1] = task(u"Sprawdź olej"_s, 5, 1, true);
    edit.CR[2] = task(u"Wyczyść filtr"_s, 3, 6);
    edit.CR[4] = task(u"Za przerwą"_s); // after a gap: dropped
    edit.ECFG = {true, 101, 1, true, u"Uwagi"_s, u"Tekst uwag"_s, 102, 103};
    // The grid is filled before the text is written, because CRtoJS takes what the grid holds.
    edit.ToGrid();
    edit.CRtoJS();
    // Row 3 is empty, so the count stops at 2 and row 4 is left out although it has a name.
    EXPECT_EQ(edit.use_row_count, 2);
    const QJsonObject o = TpmJson::Parse(edit.js_conf);
    EXPECT_EQ(o.value(u"urc"_s).toInt(), 2);
    EXPECT_FALSE(o.contains(u"name4"_s));

    // A grid of its own, so nothing compared below can be left over from the first one.
    QTableWidget other;
    TTPM_CardEdit back(&other);
    back.js_conf = edit.js_conf;
    back.JStoCR();
    EXPECT_EQ(back.use_row_count, 2);
    for (int n : {1, 2}) {
        const TTPM_Card_rec_rec &a = edit.CR[n], &b = back.CR[n];
        EXPECT_EQ(std::tie(a.nazwa, a.opis, a.kto, a.kto_id, a.rodzaj, a.kiedy, a.bhp),
                  std::tie(b.nazwa, b.opis, b.kto, b.kto_id, b.rodzaj, b.kiedy, b.bhp))
            << "row " << n;
    }
    const TTPM_card_set &a = edit.ECFG, &b = back.ECFG;
    EXPECT_EQ(std::tie(a.foto_use, a.foto_id, a.period, a.uwagi_use, a.uwagi_caption, a.uwagi, a.foto2_id,
                       a.foto3_id),
              std::tie(b.foto_use, b.foto_id, b.period, b.uwagi_use, b.uwagi_caption, b.uwagi, b.foto2_id,
                       b.foto3_id));
    // The hidden columns hold the codes the text was written from.
    EXPECT_EQ(TpmGrid::Cell(&other, TTPM_CardEdit::cBhpCode, 1), u"1"_s);
    // Timing 6 is shown as picture 14. The cell next to it therefore can't be used to read the
    // timing back, and the hidden column keeps the 6.
    EXPECT_EQ(TpmGrid::Cell(&other, TTPM_CardEdit::cKiedyCode, 2), u"6"_s);
    EXPECT_EQ(TpmGrid::Cell(&other, TTPM_CardEdit::cKiedy, 2), TTPMtool::icoTostr(14));
}

TEST_F(TpmCards, DefinitionWithoutRowsOpensWithTwelveAndTheCardWithNone)
{
    // Empty, without a count, with a count of zero and unparseable: all four must behave alike,
    // the last one without an error.
    for (const QString& text : {QString(), u"{}"_s, u"{\"urc\":0}"_s, u"not json"_s}) {
        TTPM_CardEdit edit(&grid);
        edit.js_conf = text;
        edit.JStoCR();
        // The editor offers twelve blank rows to write in, while a card to be filled has nothing
        // to show.
        EXPECT_EQ(edit.use_row_count, 12) << text.toStdString();
        QTableWidget cardGrid;
        TTPM_Card card(1, &cardGrid);
        card.init(text, {});
        EXPECT_EQ(card.row_count, 0);
        // With no row left unmarked, an empty card counts as done.
        EXPECT_EQ(card.toJSdata(), TpmState::OK);
    }
}

TEST_F(TpmCards, MovingRowsStopsAtTheEnds)
{
    TTPM_CardEdit edit(&grid);
    edit.CR[1] = task(u"A"_s);
    edit.CR[2] = task(u"B"_s);
    edit.ToGrid();
    // Qt takes the row first and TpmGrid::Cell the column first, so this selects the same cell
    // that Cell(&grid, 7, 1) reads.
    grid.setCurrentCell(1, 7);
    edit.buttonAction(0); // row 1 up: nothing
    EXPECT_EQ(TpmGrid::Cell(&grid, 7, 1), u"A"_s);
    edit.buttonAction(1);
    EXPECT_EQ(TpmGrid::Cell(&grid, 7, 1), u"B"_s);
    EXPECT_EQ(TpmGrid::Cell(&grid, 7, 2), u"A"_s);
    // Only the contents change places; the number in column 0 belongs to the position.
    EXPECT_EQ(TpmGrid::Cell(&grid, 0, 2), u"2"_s);
    // Row 0 is the heading, so the last task row has the index kTpmCardRows itself.
    grid.setCurrentCell(kTpmCardRows, 7);
    edit.buttonAction(1); // the last row down: nothing
    EXPECT_EQ(grid.currentRow(), kTpmCardRows);
}

// The cell button of a row in the definition grid.
QPushButton* cellButton(QTableWidget& grid, int col, int row)
{
    // The button sits inside a holder widget, so the cell is asked for the holder and the holder
    // for its button. Null when the cell has no widget.
    QWidget* holder = grid.cellWidget(row, col);
    return holder ? holder->findChild<QPushButton*>() : nullptr;
}

// The definition grid shown, with the program's phrases for its menus.
class TpmDefinitionGrid : public TpmDatabase {
protected:
    QTableWidget grid;
};

TEST_F(TpmDefinitionGrid, CellButtonsActOnTheirRowAndTheTickBoxMarksIt)
{
    TTPM_CardEdit edit(&grid);
    for (int r = 1; r <= 3; ++r)
        edit.CR[r] = task(u"Zadanie %1"_s.arg(r));
    edit.ToGrid();
    grid.resize(1000, 600);
    grid.show();
    grid.activateWindow();
    // The key press further down needs the window active, which the window system grants only
    // after a while.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    using C = TTPM_CardEdit;

    // "Edit" selects its own row before the editor is asked for.
    std::vector<int> editedRows;
    // Notes the current row at the moment of the call. Row 1 is current before the click, so a 3
    // proves that the selection moved first.
    edit.onEditButton = [&] { editedRows.push_back(grid.currentRow()); };
    grid.setCurrentCell(1, C::cNazwa);
    click(cellButton(grid, C::cEdit, 3));
    EXPECT_EQ(editedRows, std::vector<int>{3});

    // The task and timing buttons write the chosen kind into their row only.
    pickEntry(5);
    click(cellButton(grid, C::cRodzaj, 2));
    EXPECT_EQ(TpmGrid::Cell(&grid, C::cRodzajCode, 2), u"5"_s);
    // Still the kind that task() gives by default.
    EXPECT_EQ(TpmGrid::Cell(&grid, C::cRodzajCode, 1), u"1"_s);
    pickEntry(4);
    click(cellButton(grid, C::cKiedy, 2));
    EXPECT_EQ(TpmGrid::Cell(&grid, C::cKiedyCode, 2), u"4"_s);
    EXPECT_EQ(TpmGrid::Cell(&grid, C::cKiedy, 2), TTPMtool::icoTostr(TTPMtool::KiedyImage(4)));

    // Space on the safety cell ticks it: the row is marked and stored so.
    grid.setCurrentCell(3, C::cBhp);
    // Keys go to the viewport and act on the current cell, the one set just above.
    QTest::keyClick(grid.viewport(), Qt::Key_Space);
    EXPECT_TRUE(TpmGrid::Checked(&grid, C::cBhp, 3));
    EXPECT_EQ(TpmGrid::Color(&grid, C::cBhp, 3), TPMtool->color_red);
    edit.CRtoJS();
    // The table is a child of the first grid, which deletes it.
    TTPM_CardEdit reread(new QTableWidget(&grid));
    reread.js_conf = edit.js_conf;
    reread.JStoCR();
    // The tick was made in the grid only, so finding it here shows that the text is written from
    // the cells. Row 2 keeps the kind and timing chosen by its buttons.
    EXPECT_TRUE(reread.CR[3].bhp);
    EXPECT_FALSE(reread.CR[2].bhp);
    EXPECT_EQ(reread.CR[2].rodzaj, 5);
    EXPECT_EQ(reread.CR[2].kiedy, 4);
}

TEST_F(TpmCards, FillDataByRowNumberAndTheState)
{
    // Data beyond the card is ignored, so 30 rows on a 24-row card give 24, and rows without data
    // stay unticked, so 3 on a 10-row card give 3.
    const struct {
        const char* name;
        int cardRows;
        QString data;
        int okRows; // rows read as OK
    } reads[] = {{"30 rows on a 24-row card", 24, fill(30, true, false), 24},
                 {"3 rows on a 10-row card", 10, fill(3, true, false), 3}};
    for (const auto& r : reads) {
        TTPM_Card card(2, &grid);
        card.init(definition(r.cardRows), r.data);
        card.fromJSdata();
        // One more than the tasks, for the heading in row 0.
        EXPECT_EQ(grid.rowCount(), r.cardRows + 1) << r.name;
        int ok = 0;
        for (int n = 1; n <= card.row_count; ++n)
            ok += TpmGrid::Checked(&grid, TTPM_Card::cOk, n);
        EXPECT_EQ(ok, r.okRows) << r.name;
        EXPECT_EQ(TpmGrid::Cell(&grid, TTPM_Card::cCmt, 1), u"uwaga 1"_s) << r.name;
    }

    // A single NOK decides the state even when every row is also ticked OK. Without one, a row
    // left unticked, like the third in "mixed", keeps the card from being OK.
    const struct {
        const char* name;
        QList<bool> ok, nok;
        int state;
    } states[] = {{"one NOK", {true, true, true}, {false, true, false}, TpmState::P},
                  {"all OK", {true, true, true}, {false, false, false}, TpmState::OK},
                  {"mixed", {true, true, false}, {false, false, false}, TpmState::NC}};
    for (const auto& s : states) {
        TTPM_Card card(2, &grid);
        card.init(definition(3), {});
        for (int n = 1; n <= 3; ++n) {
            // The lists count from 0 and the card's rows from 1.
            TpmGrid::SetCheck(&grid, TTPM_Card::cOk, n, s.ok[n - 1]);
            TpmGrid::SetCheck(&grid, TTPM_Card::cNok, n, s.nok[n - 1]);
        }
        // Does two things at once: it writes the grid into js_data, which is read back below, and
        // returns the state.
        EXPECT_EQ(card.toJSdata(), s.state) << s.name;
        // The text reads back the same.
        QTableWidget shown;
        TTPM_Card view(1, &shown);
        view.init(definition(3), card.js_data);
        view.fromJSdata();
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(view.CR[n].check_ok, s.ok[n - 1]) << s.name;
            EXPECT_EQ(TpmGrid::Color(&shown, TTPM_Card::cNok, n), s.nok[n - 1] ? TPMtool->color_red : clWhite)
                << s.name;
        }
    }

    TTPM_Card card(2, &grid);
    card.init(definition(4), {});
    // Marks every row as OK; the last of the four is checked, to catch a loop that ends one short.
    card.selectAll();
    EXPECT_EQ(card.toJSdata(), TpmState::OK);
    EXPECT_EQ(TpmGrid::Color(&grid, TTPM_Card::cOk, 4), TPMtool->color_green);
}

TEST_F(TpmCards, TextsOfTheEarlierProgramReadTheSame)
{
    // The same kinds of value in several spellings: whole numbers with a decimal point, numbers as
    // strings, and 1 or 0 for yes and no.
    const QJsonObject o = TpmJson::Parse(
        uR"({"urc":1.0,"name1":"Olej","kt1":7.0,"rz1":"3","kd1":2,"bhp1":1,"fotouse":0,"period":"2"})"_s);
    TTPM_Card_rows rows;
    TTPM_card_set set;
    EXPECT_EQ(TpmJson::ReadDefinition(o, rows, set), 1);
    EXPECT_EQ(rows[1].kto_id, 7);
    EXPECT_TRUE(rows[1].bhp);
    EXPECT_EQ(rows[1].rodzaj, 3);
    EXPECT_EQ(set.period, 2);
    EXPECT_FALSE(set.foto_use);
    EXPECT_EQ(rows[1].kto, QString()); // missing: empty
    // A list at the top level is no card, so it parses to an object without keys and the count
    // reads as 0.
    EXPECT_EQ(TpmJson::I(TpmJson::Parse(u"[1,2]"_s), u"urc"_s), 0);
}

// A kind out of its range reads as none.
TEST_F(TpmCards, TaskAndTimingKindsOutOfRangeReadAsNone)
{
    // 8 and 6 are the highest kinds kept. One above them, 9 and 7, already gives 0, and so do
    // negative numbers and large ones.
    const struct {
        int rz, kd;
        int rodzaj, kiedy;
    } cases[] = {{8, 6, 8, 6}, {9, 7, 0, 0}, {-1, -3, 0, 0}, {255, 300, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rz);
        const QJsonObject o =
            TpmJson::Parse(uR"({"urc":1,"name1":"Olej","rz1":%1,"kd1":%2})"_s.arg(c.rz).arg(c.kd));
        TTPM_Card_rows rows;
        TTPM_card_set set;
        TpmJson::ReadDefinition(o, rows, set);
        EXPECT_EQ(rows[1].rodzaj, c.rodzaj);
        EXPECT_EQ(rows[1].kiedy, c.kiedy);
    }
}

TEST_F(TpmCards, OnlyAnEmptyTextOrAnObjectIsReadable)
{
    // An empty or blank text is a card not yet written, which is no error.
    for (const QString& text : {QString(), u"  "_s, u"{}"_s, u"{\"urc\":1}"_s})
        EXPECT_TRUE(TpmJson::Readable(text)) << qPrintable(text);
    // Cut short, a list, plain words, and an object with a character after its end. Parsing alone
    // would not tell these from an empty card, so this check has to.
    for (const QString& text : {u"{\"urc\":1"_s, u"[1,2]"_s, u"nie karta"_s, u"{\"urc\":1}x"_s})
        EXPECT_FALSE(TpmJson::Readable(text)) << qPrintable(text);
}

TEST_F(TpmCards, DiagnosticCardEndsAtTheFirstEmptyProblemAndKeepsItsTexts)
{
    QPlainTextEdit m1, m2;
    TTPM_PPR edit(0, &grid, &m1, &m2);
    edit.init({});
    edit.fromJSdata();
    m1.setPlainText(u"Procedura"_s);
    m2.setPlainText(u"E01 brak"_s);
    // Column 1 holds the problem and column 2 the cause. Row 1 gets a cause without a problem, so
    // the card ends before it and the problem in row 2 is not counted.
    TpmGrid::SetCell(&grid, 2, 1, u"przyczyna bez problemu"_s);
    TpmGrid::SetCell(&grid, 1, 2, u"Problem 2"_s);
    edit.toJSdata();
    EXPECT_EQ(edit.use_row_count, 0);
    const QJsonObject o = TpmJson::Parse(edit.jsppr);
    EXPECT_EQ(o.value(u"urc"_s).toInt(), 0);
    // The two texts are stored even when no row is.
    EXPECT_EQ(o.value(u"me1"_s).toString(), u"Procedura"_s);
    EXPECT_EQ(o.value(u"me2"_s).toString(), u"E01 brak"_s);

    // Closes the gap: rows 1 and 2 now both have a problem, so the count rises from 0 to 2.
    TpmGrid::SetCell(&grid, 1, 1, u"Problem 1"_s);
    edit.toJSdata();
    EXPECT_EQ(edit.use_row_count, 2);
    QTableWidget shown;
    QPlainTextEdit v1, v2;
    TTPM_PPR view(1, &shown, &v1, &v2);
    view.init(edit.jsppr);
    view.fromJSdata();
    // The heading and the two rows that were stored, with no blank ones after them.
    EXPECT_EQ(shown.rowCount(), 3);
    EXPECT_EQ(TpmGrid::Cell(&shown, 1, 2), u"Problem 2"_s);
    EXPECT_EQ(v2.toPlainText(), u"E01 brak"_s);
}

} // namespace test_uTPM_Card
