/*
 * Runs the array of numbered data set slots against a temporary Firebird database and checks how
 * row moves reach the window, and how rows are read, marked, deleted, filtered, searched and
 * sorted. The fixture builds the tables, binds slot 1 to the table lista and opens its four rows,
 * while callbacks append to ids and trace. Reloading goes through one helper that mutes the slot
 * while it opens, so a test sees just the moves it makes itself. Delete tests must arrange the
 * answer to the question box before the call that opens it, because that call blocks until the box
 * closes.
 */
#include "FbDataSet.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "RowHolder.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "util/ColorValue.h"
#include "util/uKVXL_str.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The rows are picked for the tests: row 2 has a quote, a percent sign, a set marker and the zero
// date; row 3 has a null date and a child row that blocks its deletion; rows 2 and 4 share ilosc
// 3, so sorting needs a second key. "set term" changes the statement end to ^ so that procedure
// bodies can contain semicolons.
const QString kDsaSchema = uR"(
create table lista (id integer not null primary key, nazwa varchar(40), m integer default 0,
  ilosc integer, descr varchar(10), kiedy timestamp);
create table dziecko (id integer not null primary key, lista_id integer references lista(id));
insert into lista values (1, 'Śruba', 0, 5, 'b', '2024-03-05 14:07:09');
insert into lista values (2, 'O''Brien 100%', 1, 3, 'a', '1899-12-30 00:00:00');
insert into lista values (3, 'nakrętka', 0, 9, 'c', null);
insert into lista values (4, 'Podkładka', 1, 3, 'd', '2020-01-01 00:00:00');
insert into dziecko values (10, 3);
set term ^;
create procedure usun_liste (p integer) as begin delete from lista where id = :p; end^
create exception e_w_uzyciu 'Lista jest w użyciu w zleceniu'^
create procedure nie_usuwaj (p integer) as begin exception e_w_uzyciu; end^
set term ;^
)"_s;

// Answers the red question box: yes with the first button, no with the second;
// keeps the question.
void answer(bool yes, QString* question = nullptr)
{
    // Call this before the action that asks, since the modal box holds up the caller until a
    // button is clicked. The string behind question must live until then.
    ModalDriver::whenModal<TKVX_D_DBOX>([yes, question](TKVX_D_DBOX* box) {
        ExpectWholeTexts(*box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        if (question) *question = box->dset.tbody;
        QTest::mouseClick(yes ? box->firstButton() : box->secondButton(), Qt::LeftButton);
    });
}

class DatasetArray : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), kDsaSchema);
        dsa.DB = &t.db();
        dsa.onScrollName = [this](const QString& s) { trace << s; };
        // The callback notes the ID of the row that the slot reports, and slot 1 has no grid. The
        // tables must exist before the reload at the end opens the list.
        dsa.CreateDS(
            1, [this](fb::DataSet& ds) { ids << int(ds.field(u"ID"_s).asInteger()); }, nullptr, u"lista"_s);
        model.AddInteger(u"ID"_s, u"Id"_s, u"H"_s, 40);
        model.AddString(u"NAZWA"_s, u"Nazwa"_s, u"SLF"_s, 100, 0, 0);
        model.AddInteger(u"M"_s, u"M"_s, u""_s, 20);
        reload(u"select * from lista order by id"_s);
    }

    // What a window does on every reload.
    void reload(const QString& sql)
    {
        // Disable keeps the moves made by opening from reaching the callback. Enable with false
        // lifts that without reporting the current row; with true it would report it.
        dsa.Disable(1);
        dsa.FDS->setSelectSql(sql);
        model.CreateCalc_Open_Format(dsa.FDS);
        dsa.Enable(1, false);
    }

    int count(const QString& where)
    {
        // Asks the database itself, not the rows the slot has already fetched.
        return t.firstValue(u"select count(*) from lista where "_s + where).toInt();
    }

    // Declared first so that it is destroyed last: dsa keeps a pointer to its database.
    TempDatabase t;
    TKVXC_DSA dsa;
    TKVXC_DataObject model;
    QStringList trace;
    QList<int> ids;
};

} // namespace

TEST_F(DatasetArray, SlotIsNamedAndHoldsItsOwnTransactionsAndTheList)
{
    // Creating slot 1 also makes its data set the current one, FDS.
    EXPECT_EQ(dsa.FDS, dsa.A[1].DS.get());
    EXPECT_EQ(dsa.FDS->objectName(), u"ADS1"_s);
    EXPECT_EQ(dsa.A[1].table, u"lista"_s);
    EXPECT_NE(dsa.A[1].T.get(), dsa.A[1].TQ.get());
    EXPECT_EQ(dsa.FDS->rowCount(), 4);
    // IsIdInTable looks at the table's own id. The child row has id 10 and merely refers to 3, so
    // 3 is not found.
    EXPECT_TRUE(dsa.IsIdInTable(1, 3, u"dziecko"_s) == false);
    EXPECT_TRUE(dsa.IsIdInTable(1, 10, u"dziecko"_s));
}

TEST_F(DatasetArray, TheGridOfASlotShowsItsRowsAndItsMovesReachTheWindow)
{
    TKXDBGrid grid;
    QList<int> seen;
    dsa.CreateDS(
        2, [&](fb::DataSet& ds) { seen << int(ds.field(u"ID"_s).asInteger()); }, &grid, u"lista"_s);
    dsa.A[2].DS->setSelectSql(u"select id, nazwa from lista order by id"_s);
    // Opened without Disable, so landing on row 1 is reported at once. Making that row current in
    // the grid adds nothing, and the two key presses add 2 and 3.
    model.CreateCalc_Open_Format(dsa.A[2].DS.get());
    EXPECT_EQ(grid.model()->rowCount(), 4);
    grid.setCurrentIndex(grid.model()->index(0, 1));
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(dsa.ID(2), 3);
    EXPECT_TRUE(ids.isEmpty()); // slot 1 heard nothing
}

TEST_F(DatasetArray, RowChangesReachTheWindowOnlyWhenTheIdChanges)
{
    // The reload itself was disabled: nothing reached the window.
    EXPECT_TRUE(ids.isEmpty());
    // With true, the row the list stands on is passed on straight away.
    dsa.Enable(1, true);
    EXPECT_EQ(ids, QList<int>{1});
    trace.clear();

    // The move is still traced, but the callback is skipped because the ID is the same as before.
    dsa.FDS->setRecNo(0); // same row
    EXPECT_EQ(ids, QList<int>{1});
    EXPECT_EQ(trace, QStringList{u"master scroll:1"_s});

    dsa.FDS->next();
    EXPECT_EQ(ids, (QList<int>{1, 2}));
    EXPECT_EQ(trace.last(), u"scroll A:1 lp:2 ID2"_s);

    // A reopen that lands on the first row again after leaving it passes it on;
    // one that lands where the list already was does not.
    dsa.FDS->prior();
    reload(u"select * from lista order by id"_s);
    dsa.ScrollEvent(1);
    // The third entry comes from prior(), the fourth from ScrollEvent after the muted reload. The
    // open that follows runs with the slot enabled, yet lands on row 1 again and adds nothing.
    EXPECT_EQ(ids, (QList<int>{1, 2, 1, 1}));
    dsa.FDS->setSelectSql(u"select * from lista order by id"_s);
    model.CreateCalc_Open_Format(dsa.FDS);
    EXPECT_EQ(ids, (QList<int>{1, 2, 1, 1}));
}

TEST_F(DatasetArray, DisableNests)
{
    // Disables are counted. After two of them one Enable is not enough, so the moves to rows 2 and
    // 3 stay silent, and the first one reported is row 4.
    dsa.Disable(1);
    dsa.Disable(1);
    dsa.FDS->next();
    dsa.Enable(1, false);
    dsa.FDS->next();
    EXPECT_TRUE(ids.isEmpty());
    dsa.Enable(1, false);
    dsa.FDS->next();
    EXPECT_EQ(ids, QList<int>{4});
    // The count must not drop below zero, or the single Disable that follows would fail to mute
    // the move back to row 3.
    dsa.Enable(1, false); // more Enables than Disables change nothing
    dsa.Disable(1);
    dsa.FDS->prior();
    EXPECT_EQ(ids, QList<int>{4});
}

TEST_F(DatasetArray, FastScrollingRunsEveryActionAndTheDelayedOneOnce)
{
    // Qt calls slots in the order they were connected, and the array's own comes first. Inside the
    // action the spy is therefore one tick behind.
    QSignalSpy ticks(dsa.Timer1(), &QTimer::timeout);
    int delayed = 0;
    qsizetype ticksAtAction = -1;
    dsa.ScrollTimerSet(
        1,
        [&](QObject* sender) {
            EXPECT_EQ(sender, &dsa);
            ++delayed;
            ticksAtAction = ticks.count();
        },
        3);
    // Ten rows in one go, between two ticks of the timer.
    for (int i = 0; i < 10; ++i) {
        // Swings between rows 1 and 2, so the ID changes on every step and the callback runs ten
        // times. The delayed action waits until the moves have stopped.
        if (i % 2 == 0)
            dsa.FDS->next();
        else
            dsa.FDS->prior();
    }
    EXPECT_EQ(ids.size(), 10);
    QTRY_COMPARE_WITH_TIMEOUT(delayed, 1, 10000);
    // Three quiet ticks first, then the action on the fourth (which the spy,
    // connected after the array, has not counted yet).
    EXPECT_EQ(ticksAtAction, 3);
    // Lets at least five more ticks pass to show that the action does not repeat.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= ticksAtAction + 5, 10000);
    EXPECT_EQ(delayed, 1);

    // Once stopped, a further move does not start the timer again.
    dsa.ScrollTimerStop();
    dsa.FDS->next();
    EXPECT_FALSE(dsa.Timer1()->isActive());
}

TEST_F(DatasetArray, FieldReadingOnRowsEmptySetsAndSlotsNeverCreated)
{
    dsa.LocateId(1, 2);
    EXPECT_EQ(dsa.FBN(1, u"NAZWA"_s), u"O'Brien 100%"_s);
    EXPECT_EQ(dsa.FBNI(1, u"ILOSC"_s), 3);
    EXPECT_EQ(dsa.FBNIasS(1, u"ILOSC"_s), u"3"_s);
    EXPECT_TRUE(dsa.FBNL(1, u"M"_s));
    EXPECT_EQ(dsa.FBNDate(1, u"KIEDY"_s), u"------"_s); // the zero date
    EXPECT_EQ(dsa.FBNFloat(1, u"ILOSC"_s, u"0.00"_s), u"3.00"_s);
    EXPECT_EQ(dsa.ID(1), 2);
    // RecNo counts from 1, whereas setRecNo on the data set counts from 0.
    EXPECT_EQ(dsa.RecNo(1), 2);
    dsa.LocateId(1, 1);
    EXPECT_EQ(dsa.FBNDate(1, u"KIEDY"_s), u"2024-03-05"_s);
    EXPECT_EQ(dsa.FBNDateD(1, u"KIEDY"_s).date(), QDate(2024, 3, 5));
    EXPECT_FLOAT_EQ(dsa.FBNFloatS(1, u"ILOSC"_s), 5.0f);
    dsa.LocateId(1, 3);
    EXPECT_EQ(dsa.FBNDate(1, u"KIEDY"_s), u"------"_s); // null

    // With no rows, reading gives an empty text or 0.
    reload(u"select * from lista where id < 0"_s);
    EXPECT_TRUE(dsa.NoRecord(1));
    EXPECT_EQ(dsa.FBN(1, u"NAZWA"_s), QString());
    EXPECT_EQ(dsa.FBNI(1, u"ID"_s), 0);

    // Slot 5 was never created. Plain texts come back empty, and dates and formatted numbers as
    // dashes, the same dashes that stand for a null or zero date.
    const struct {
        QString got, expected;
    } never[] = {
        {dsa.FBN(5, u"X"_s), QString()},
        {dsa.FBNIasS(5, u"X"_s), QString()},
        {dsa.FBNDate(5, u"X"_s), u"------"_s},
        {dsa.FBNDateTime(5, u"X"_s), u"------"_s},
        {dsa.FBNFloat(5, u"X"_s, u"0"_s), u"------"_s},
    };
    for (const auto& c : never)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(dsa.FBNI(5, u"X"_s), 0);
    EXPECT_FALSE(dsa.FBNL(5, u"X"_s));
    EXPECT_EQ(dsa.FBNDateD(5, u"X"_s), TDateTime());
    dsa.Enable(5, true); // left alone
}

TEST_F(DatasetArray, MarkerToggleAndResetComeBackOnTheSameRowWithoutAScroll)
{
    dsa.LocateId(1, 2);
    ids.clear();
    // The order is fixed: the first call writes the marker, the reload fetches it, and
    // MarkerChange_end returns to the same row and lets moves through again. The callback hears
    // nothing in between.
    dsa.MarkerChange_before(1, u"M"_s); // 1 becomes 0
    reload(u"select * from lista order by id"_s);
    dsa.MarkerChange_end(1);
    EXPECT_EQ(dsa.ID(1), 2);
    EXPECT_EQ(dsa.FBNI(1, u"M"_s), 0);
    dsa.MarkerChange_before(1, u"M"_s); // and back
    reload(u"select * from lista order by id"_s);
    dsa.MarkerChange_end(1);
    EXPECT_EQ(dsa.FBNI(1, u"M"_s), 1);
    EXPECT_TRUE(ids.isEmpty());

    // The reset clears rows the list does not show as well.
    reload(u"select * from lista where id <= 2 order by id"_s);
    dsa.LocateId(1, 2);
    // Row 4 is marked too but lies outside this list, so a count of 0 shows that the whole table
    // was reset.
    dsa.MarkerReset_before(1, u"M"_s);
    reload(u"select * from lista where id <= 2 order by id"_s);
    dsa.MarkerChange_end(1);
    EXPECT_EQ(dsa.ID(1), 2);
    EXPECT_EQ(count(u"m <> 0"_s), 0);
    EXPECT_TRUE(ids.isEmpty());
    dsa.FDS->prior();
    EXPECT_EQ(ids, QList<int>{1}); // enabled again
}

TEST_F(DatasetArray, DeleteNeedsAYesAndTheDatabasesConsent)
{
    MessageRecorder messages;
    QString question;

    dsa.LocateId(1, 1);
    // The question names the row by the field passed in. After a no, nothing is deleted and no
    // message appears.
    answer(false, &question);
    EXPECT_FALSE(dsa.RecordDelete(1, u"NAZWA"_s));
    EXPECT_EQ(question, u"Usunąć rekord<br><b>Śruba</b>"_s);
    EXPECT_EQ(count(u"id = 1"_s), 1);

    dsa.LocateId(1, 3); // a child row still points at it
    answer(true);
    EXPECT_FALSE(dsa.RecordDelete(1, u"NAZWA"_s));
    EXPECT_EQ(count(u"id = 3"_s), 1);
    // The foreign key from dziecko stops the deletion. This is the one message so far, so the
    // earlier no was silent.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);

    dsa.LocateId(1, 1);
    answer(true);
    EXPECT_TRUE(dsa.RecordDelete(1, u"NAZWA"_s));
    EXPECT_EQ(count(u"id = 1"_s), 0);
}

TEST_F(DatasetArray, DeleteThroughAProcedure)
{
    MessageRecorder messages;
    QString question;
    dsa.LocateId(1, 2);
    answer(true, &question);
    // The procedure gets the row's ID as its parameter and does the deleting itself; the question
    // is worded as for a plain delete.
    EXPECT_TRUE(dsa.RecordDeleteProcedure(1, u"usun_liste"_s, u"NAZWA"_s, QString()));
    EXPECT_EQ(question, u"Usunąć rekord<br><b>O'Brien 100%</b>"_s);
    EXPECT_EQ(count(u"id = 2"_s), 0);

    dsa.LocateId(1, 3);
    answer(true);
    // The delete inside the procedure meets the same foreign key, and again the refusal becomes
    // one message and a false result.
    EXPECT_FALSE(dsa.RecordDeleteProcedure(1, u"usun_liste"_s, u"NAZWA"_s, QString()));
    EXPECT_EQ(count(u"id = 3"_s), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, slang(126));

    dsa.LocateId(1, 4);
    answer(false);
    EXPECT_FALSE(dsa.RecordDeleteProcedure(1, u"usun_liste"_s, u"NAZWA"_s, QString()));
    EXPECT_EQ(count(u"id = 4"_s), 1);
}

TEST_F(DatasetArray, RefusedDeletesTellWhyAndTheRowStays)
{
    MessageRecorder messages;
    const QString held = u"Wpis nie został usunięty:<br>rekord jest właśnie zmieniany na innym stanowisku"_s;
    // Keeps its change to row 1 pending for the length of the test, which is what makes both ways
    // of deleting that row fail.
    const RowHolder other(t, u"update lista set nazwa = 'inna' where id = 1"_s);
    const struct {
        const char* what;
        int id;
        std::function<bool()> remove;
        QString text;
    } cases[] = {
        {"held row", 1, [&] { return dsa.RecordDelete(1, u"NAZWA"_s); }, held},
        {"held row, procedure", 1,
         [&] { return dsa.RecordDeleteProcedure(1, u"usun_liste"_s, u"NAZWA"_s, QString()); }, held},
        {"procedure's exception", 4,
         [&] { return dsa.RecordDeleteProcedure(1, u"nie_usuwaj"_s, u"NAZWA"_s, QString()); },
         u"Wpis nie został usunięty:<br>Lista jest w użyciu w zleceniu"_s},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the size check below counts the messages of that case
        // alone.
        messages.shown.clear();
        dsa.LocateId(1, c.id);
        answer(true);
        EXPECT_FALSE(c.remove()) << c.what;
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning) << c.what;
        // The lead-in is the same throughout, and the reason after it is either the held-row text
        // or the text of the exception the procedure raised.
        EXPECT_EQ(messages.shown[0].second, c.text) << c.what;
        EXPECT_EQ(count(u"id = "_s + QString::number(c.id)), 1) << c.what;
        EXPECT_TRUE(dsa.LocateId(1, c.id)) << c.what;
    }
}

TEST_F(DatasetArray, MarkerChangesOnAHeldRowTellWhyAndTheMarkersStay)
{
    MessageRecorder messages;
    const QString held = u"Wpis nie został zapisany:<br>rekord jest właśnie zmieniany na innym stanowisku"_s;
    const RowHolder other(t, u"update lista set nazwa = 'inna' where id = 2"_s);
    dsa.LocateId(1, 2);
    // A refused change returns false, but the caller still reloads and calls MarkerChange_end,
    // which puts the list back on its row. The marker keeps its 1.
    EXPECT_FALSE(dsa.MarkerChange_before(1, u"M"_s));
    reload(u"select * from lista order by id"_s);
    dsa.MarkerChange_end(1);
    EXPECT_EQ(dsa.ID(1), 2);
    EXPECT_EQ(dsa.FBNI(1, u"M"_s), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].second, held);

    // The reset changes every row: the one held refuses it whole.
    dsa.LocateId(1, 1);
    EXPECT_FALSE(dsa.MarkerReset_before(1, u"M"_s));
    reload(u"select * from lista order by id"_s);
    dsa.MarkerChange_end(1);
    // Rows 2 and 4 were marked and both still are: although row 4 was free, the reset is not
    // applied in part.
    EXPECT_EQ(count(u"m <> 0"_s), 2);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].second, held);

    // A row nobody holds still changes.
    EXPECT_TRUE(dsa.MarkerChange_before(1, u"M"_s));
    // No reload is needed here, because the check asks the database and not the list.
    dsa.MarkerChange_end(1);
    EXPECT_EQ(count(u"id = 1 and m = 1"_s), 1);
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(DatasetArray, DeleteWithoutSlotTableOrRowAsksNothing)
{
    // No answer is arranged, so a question box would wait with nobody to click it. Slot 3 does not
    // exist and slot 2 has no table, and both give a message. An empty list gives false silently,
    // which is why there are two messages and not three.
    MessageRecorder messages;
    EXPECT_FALSE(dsa.RecordDelete(3, u"NAZWA"_s));
    dsa.CreateDS(2, nullptr, nullptr, QString());
    EXPECT_FALSE(dsa.RecordDeleteProcedure(2, u"usun_liste"_s, u"NAZWA"_s, QString()));
    reload(u"select * from lista where id < 0"_s);
    EXPECT_FALSE(dsa.RecordDelete(1, u"NAZWA"_s));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].second, u"DS nieaktywny"_s);
    EXPECT_EQ(messages.shown[1].second, u"nie zdefiniowana tabela"_s);
}

TEST_F(DatasetArray, LocalFilterTakesTheTextAsItIs)
{
    // The text may stand anywhere in a field, in either letter case, and % has no special meaning,
    // so it finds just row 2. Numbers are matched as text: "3" finds the ilosc of rows 2 and 4. An
    // unknown column is skipped, and if no known one is left nothing is filtered.
    const struct {
        QString text;
        QStringList fields;
        QList<int> ids;
    } cases[] = {
        {u"o'b"_s, {u"NAZWA"_s}, {2}},
        {u"100%"_s, {u"NAZWA"_s}, {2}},
        {u"%"_s, {u"NAZWA"_s}, {2}},
        {u"NAKRĘT"_s, {u"NAZWA"_s}, {3}},
        {u"3"_s, {u"NAZWA"_s, u"ILOSC"_s}, {2, 4}},
        {u"C"_s, {u"NAZWA"_s, u"DESCR"_s, u"BRAK"_s}, {3}},
        {u"x"_s, {u"NAZWA"_s}, {}},
        {QString(), {u"NAZWA"_s}, {1, 2, 3, 4}},
        // No column to look in (a column model without a filter column): nothing is hidden.
        {u"x"_s, {}, {1, 2, 3, 4}},
        {u"x"_s, {u"BRAK"_s}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        dsa.ExtFiltr(1, c.text, c.fields);
        QList<int> seen;
        for (int row = 0; row < dsa.FDS->rowCount(); ++row)
            seen << dsa.FDS->value(row, 0).toInt();
        EXPECT_EQ(seen, c.ids) << c.text.toStdString();
        // NoVisibleRecord follows the filter, while NoRecord looks at what was fetched and stays
        // false even when "x" hides all four rows.
        EXPECT_EQ(dsa.NoVisibleRecord(1), c.ids.isEmpty());
        EXPECT_FALSE(dsa.NoRecord(1));
    }
}

TEST_F(DatasetArray, SearchMovesAmongTheFetchedRows)
{
    // Mode 0 finds the text anywhere, 1 at the start, 2 as the whole field, each ignoring letter
    // case. The starting row is not searched: going back from row 2 does not find its own "o'b". A
    // failed search leaves the list where it was.
    const struct {
        int from;
        bool next;
        QString text;
        quint8 mode;
        bool found;
        int at;
    } cases[] = {
        {1, true, u"RĘT"_s, 0, true, 3},      {1, true, u"nak"_s, 1, true, 3},
        {1, true, u"RĘT"_s, 1, false, 1},     {1, true, u"podkładka"_s, 2, true, 4},
        {1, true, u"podkład"_s, 2, false, 1}, {4, false, u"o'b"_s, 0, true, 2},
        {2, false, u"o'b"_s, 0, false, 2},    {1, true, u"%"_s, 0, true, 2},
    };
    for (const auto& c : cases) {
        dsa.LocateId(1, c.from);
        EXPECT_EQ(dsa.ExtFind(1, c.next, c.text, u"NAZWA"_s, c.mode), c.found) << c.text.toStdString();
        EXPECT_EQ(dsa.ID(1), c.at) << c.text.toStdString();
    }
    EXPECT_FALSE(dsa.ExtFind(1, true, u"a"_s, u"BRAK"_s, 0));
}

TEST_F(DatasetArray, SortsByTheGridsOrderText)
{
    TKXDBGrid grid;
    // DESC belongs to the one field before it. "ILOSC,ID DESC" sorts ilosc upwards and the tied
    // rows by falling ID: 4 and 2 with 3, then 1 with 5, then 3 with 9.
    const struct {
        QString order;
        QList<int> ids;
    } cases[] = {
        {u"ILOSC DESC, NAZWA"_s, {3, 1, 2, 4}},
        {u"ILOSC,ID DESC"_s, {4, 2, 1, 3}},
        {u"DESCR"_s, {2, 1, 3, 4}}, // a name holding "desc" is a name
        {u"DESCR DESC"_s, {4, 3, 1, 2}},
    };
    for (const auto& c : cases) {
        grid.setOrderFields(c.order);
        dsa.LocalSort(1, &grid);
        QList<int> seen;
        for (int row = 0; row < dsa.FDS->rowCount(); ++row)
            seen << dsa.FDS->value(row, 0).toInt();
        EXPECT_EQ(seen, c.ids) << c.order.toStdString();
    }
    grid.setOrderFields(QString()); // no order: the rows stay as they are
    dsa.LocalSort(1, &grid);
    // Row 4 is still first, as the last sort by DESCR DESC left it.
    EXPECT_EQ(dsa.FDS->value(0, 0).toInt(), 4);
}

TEST_F(DatasetArray, CountLabelShowsAllFetchedRowsAndTheLoadTime)
{
    // Adds the ids 100 to 1329, which is 1230 rows, and with the four from the schema makes 1234,
    // enough to show the gap between thousands.
    fb::RunScript(t.db(), uR"(
set term ^;
execute block as declare i integer = 100; begin
  while (i < 1330) do begin insert into lista (id, nazwa) values (:i, 'x'); i = i + 1; end
end^
set term ;^
)"_s);
    // Must come before the reload, so that the time shown in the tooltip covers the loading.
    dsa.tpomiar_start(1);
    reload(u"select * from lista order by id"_s);
    dsa.ExtFiltr(1, u"Śruba"_s, {u"NAZWA"_s});
    HtmlLabel label;
    dsa.LabelCount(1, &label);
    // The filter leaves one row visible, but the label counts all rows fetched.
    EXPECT_EQ(label.miniHtml(), u"&nbsp; <b>1 234</b> rec."_s);
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::Window), ToQColor(0xB3FFB3));
    EXPECT_GE(dsa.A[1].tick_stop, 0);
    EXPECT_EQ(label.toolTip(), TmyStr().MyFormatFloat(u"# ###"_s, double(dsa.A[1].tick_stop)));

    reload(u"select * from lista where id < 0"_s);
    dsa.LabelCount(1, &label);
    EXPECT_EQ(label.miniHtml(), u"&nbsp; <b>0</b> rec."_s);
    EXPECT_EQ(label.palette().color(QPalette::Window), ToQColor(0x8A8AFF));
}

TEST_F(DatasetArray, CalculatedColumnsAskTheBoundHandler)
{
    // The column has to be in the model before the reload, because the columns are set up when the
    // list opens.
    model.AddCalc(u"PODWOJNA"_s, u"x2"_s, u""_s, kfInteger, 40, 0);
    // The handler is told which row is being worked out and reads ilosc from that row: for row 3
    // it is 9 x 2 = 18. Other fields get an empty value.
    dsa.BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        return field == u"PODWOJNA"_s ? ds.physicalValue(row, ds.fieldIndex(u"ILOSC"_s)).toInt() * 2
                                      : QVariant();
    });
    reload(u"select * from lista order by id"_s);
    dsa.LocateId(1, 3);
    EXPECT_EQ(dsa.FBNI(1, u"PODWOJNA"_s), 18);
}

TEST_F(DatasetArray, LocateIdExRunsTheActionOnceAndCloseAllFreesTheSlots)
{
    dsa.LocateIdEx(1, 4);
    EXPECT_EQ(ids, QList<int>{4});
    // LockId remembers the current ID, here 4, so LocateLockId finds its way back after the move
    // to row 1.
    dsa.LockId(1);
    dsa.LocateId(1, 1);
    EXPECT_TRUE(dsa.LocateLockId(1));
    EXPECT_EQ(dsa.ID(1), 4);
    EXPECT_FALSE(dsa.LocateId(1, 99));

    dsa.CloseAll();
    // After closing, FDS is null and the slot is marked unused, so reading from it gives the same
    // empty text as a slot never created.
    EXPECT_EQ(dsa.FDS, nullptr);
    EXPECT_FALSE(dsa.A[1].use);
    EXPECT_EQ(dsa.FBN(1, u"NAZWA"_s), QString());
}
