// The history companion: which events each filter item lets through, on a
// real database through the real filter panel; the statistics of a list
// against the KPI engine over the same events; what the summary page draws.

#include "EventsFixture.h"
#include "FbDataSet.h"
#include "editors/uKVXC_filtry.h"
#include "history/uEV_Historia_PP.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "record/uORVOS_EVT.h"
#include "reports/uREPORTS_HD.h"
#include "startup/uORVOS_Res.h"
#include "util/uKVXL_numberformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <functional>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two objects in two departments, locations and lines; object 1 carries
// keyword 300. Events 1 to 7 are what the history can list, 8 to 10 never.
const char* const kFixture = R"(
INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ABC, ID_W, ID_L, ID_LP) VALUES (1, 'Prasa', 'PR-1', 1, 100, 110, 120);
INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ABC, ID_W, ID_L, ID_LP) VALUES (2, 'Piec', 'PC-2', 2, 101, 111, 121);
INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (1, 1, 300);
INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, ID_PO, KATEGORIA, A_TYP, A_KOD, A_WAGA, BW, FZ, MB, PP, FP, NAME, TXT1,
  HWAIT, HWORK, HDOWN, HSUSP)
  VALUES (1, 0, 2, 0, '2026-03-02 08:00', 1, 7, 500, 600, 700, 2, 1, 0, 0, 0, 0, 'Wyciek', 'Wyciek oleju z pompy',
  1.5, 4, 6, 0.5);
INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, ID_PO, A_WAGA, BW, FZ, MB, PP, FP, NAME, TXT2,
  HWAIT, HWORK, HDOWN, HSUSP)
  VALUES (2, 4, 8, 1, '2026-03-10 12:00', 2, 8, 0, 0, 1, 1, 1, 1, 'Osłona', 'Luzna OSLONA', 0, 2, 2.25, 0);
INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, ID_PO, E_TYP, BW, FZ, MB, PP, FP, NAME, HWORK, HDOWN)
  VALUES (3, 1, 3, 1, '2026-04-05 10:00', 1, 7, 800, 0, 0, 0, 1, 0, 'Smarowanie', 3, 3);
INSERT INTO EV (ID, MODE, OK, TIMEA, ID_M, ID_PO, BW, FZ, MB, PP, FP, NAME)
  VALUES (4, 2, 0, '2025-12-20 09:00', 2, 7, 0, 0, 0, 0, 0, 'Hałas');
INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, ID_PO, BW, FZ, MB, PP, FP, NAME, HWORK, HDOWN, HSUSP)
  VALUES (5, 5, 3, 1, '2026-03-15 07:00', 1, 7, 0, 0, 0, 0, 1, 'Nowy napęd', 10, 12, 1);
INSERT INTO EV (ID, MODE, OK, P_STATUS, TIMEA, ID_M, PP, FP, NAME) VALUES (6, 7, 1, 2, '2026-03-20 07:00', 1, 1, 1, 'PM');
INSERT INTO EV (ID, MODE, OK, P_STATUS, TIMEA, ID_M, PP, FP, NAME) VALUES (7, 8, 1, 2, '2026-03-21 07:00', 2, 1, 1, 'UDT');
INSERT INTO EV (ID, MODE, OK, P_STATUS, TIMEA, ID_M, NAME) VALUES (8, 7, 0, 0, '2026-03-22 07:00', 1, 'PM plan');
INSERT INTO EV (ID, MODE, OK, TIMEA, ID_M, NAME) VALUES (9, 3, 0, '2026-03-23 07:00', 1, 'Zgłoszenie');
INSERT INTO EV (ID, MODE, OK, TIMEA, ID_M, NAME) VALUES (10, 6, 1, '2026-03-24 07:00', 1, 'Przegląd');
)";

// The history's filter panel as its window builds it, with no time limit.
class HistoryCompanion : public EventDatabase {
protected:
    // Runs once, before the suite's first fixture is built, so the image resources are there for
    // every panel the tests create.
    static void SetUpTestSuite() { CreateImageResources(); }

    void SetUp() override
    {
        EventDatabase::SetUp();
        script(QString::fromUtf8(kFixture));
        // The KPI test rewrites the shared criteria object, so a full copy is kept here and put
        // back by TearDown. Without it the changed values would stay in place for whatever runs
        // next.
        kept = *r_kryteria;
        host.resize(300, 900);
        panel = new Panel(&host);
        panel->resize(290, 900);
        fc = new TKVXC_Filtry(panel);
        // FiltrSet describes the items to the panel and Fire follows it. The helpers below index
        // fc->ob directly, so they may be used only after both calls. Item 8 is switched to state
        // 5 last; the "defaults" case shows the effect, since event 4 of December 2025 is listed
        // along with those of spring 2026.
        HFPP.FiltrSet(*fc);
        fc->Fire();
        fc->ob[8].rmd->SetState(5);
    }

    void TearDown() override
    {
        *r_kryteria = kept;
        EventDatabase::TearDown();
    }

    // The list the history would load now, opened.
    fb::DataSet& list()
    {
        // The same dataset serves every call, so an open one is closed before it takes the
        // statement built from the panel's present state. The transaction is started once and then
        // reused by the later calls.
        if (ds.active()) ds.close();
        if (!dsTr.active()) dsTr.start();
        HFPP.ListSelect(dv, *fc).applyTo(ds);
        ds.open();
        return ds;
    }

    std::set<int> ids()
    {
        fb::DataSet& d = list();
        // A set drops order and duplicates, so the tests built on it check only which events are
        // listed, not how they are sorted.
        std::set<int> r;
        for (int row = 0; row < d.rowCount(); ++row)
            r.insert(d.value(row, d.fieldIndex(u"ID"_s)).toInt());
        return r;
    }

    void tick(int item, bool on) { fc->ob[size_t(item)].cb->setChecked(on); }
    // The text is only a caption for the picked entry and the id does the filtering, so every pick
    // can use the same "x".
    void pick(int item, int id) { fc->ob[size_t(item)].mf->set_filtr(u"x"_s, id); }
    // Takes the position in the combo, not the stored value. Position 0 is what apply() uses for
    // no restriction, so state 2 is entry 3 and weight 2 is entry 3, each the value plus one.
    void choose(int item, int entry) { fc->ob[size_t(item)].combo->setCurrentIndex(entry); }

    // One setting of the filter panel and the events it lets through.
    struct FilterCase {
        int item;
        const char* setting;
        std::function<void()> set;
        std::set<int> expected;
    };
    // The expected sets follow from the columns in kFixture. Item 7 leaves the events with OK 0 (1
    // and 4), item 26 those with PP 0 (1, 4 and 5), item 27 those with FP 0 (1, 3 and 4). Weight 0
    // finds event 2 alone, so a null weight does not count as 0. A new event in the fixture can
    // change many of these sets at once. The lambdas refer to the fixture object and run only when
    // apply() calls them.
    std::vector<FilterCase> filterCases()
    {
        return {
            {0, "defaults", [] {}, {1, 2, 3, 4, 5}},
            {1, "off", [&] { tick(1, false); }, {2, 3, 4, 5}},
            {2, "off", [&] { tick(2, false); }, {1, 3, 4, 5}},
            {3, "off", [&] { tick(3, false); }, {1, 2, 4, 5}},
            {4, "off", [&] { tick(4, false); }, {1, 2, 3, 5}},
            {5, "off", [&] { tick(5, false); }, {1, 2, 3, 4}},
            {6, "on", [&] { tick(6, true); }, {1, 2, 3, 4, 5, 6, 7}},
            {6,
             "alone",
             [&] {
                 // Only box 6 stays ticked. Events 6 and 7 pass, of modes 7 and 8, both with OK 1
                 // and P_STATUS 2. Event 8 also has mode 7, but with both at 0 it stays out.
                 for (int i = 1; i <= 6; ++i)
                     tick(i, i == 6);
             },
             {6, 7}},
            {7, "on", [&] { tick(7, true); }, {1, 4}},
            {8,
             "March 2026",
             [&] {
                 TKFRMD& p = *fc->ob[8].rmd;
                 // The range works only once this flag is cleared; apply() sets it again before
                 // the next case. Events 1, 2 and 5 fall in March, while 3 is in April and 4 in
                 // December. Events 6 and 7 are March events too, but item 6 is off by default.
                 p.range_disable = false;
                 p.dtStart = TDateTime::fromDateAndTime(QDate(2026, 3, 1), QTime(0, 0));
                 p.dtStop = TDateTime::fromDateAndTime(QDate(2026, 3, 31), QTime(23, 59, 59));
             },
             {1, 2, 5}},
            {9, "object 1", [&] { pick(9, 1); }, {1, 3, 5}},
            {10, "department 101", [&] { pick(10, 101); }, {2, 4}},
            {11, "keyword 300", [&] { pick(11, 300); }, {1, 3, 5}},
            {12, "B", [&] { choose(12, 2); }, {2, 4}},
            {13, "category 500", [&] { pick(13, 500); }, {1}},
            {14, "user 8", [&] { pick(14, 8); }, {2}},
            {15, "on", [&] { tick(15, true); }, {1}},
            {16, "on", [&] { tick(16, true); }, {2}},
            {17, "type 600", [&] { pick(17, 600); }, {1}},
            {18, "code 700", [&] { pick(18, 700); }, {1}},
            {19, "type 800", [&] { pick(19, 800); }, {3}},
            {20, "state 2", [&] { choose(20, 3); }, {1}},
            {20, "state 8", [&] { choose(20, 9); }, {2}},
            {21, "weight 0", [&] { choose(21, 1); }, {2}},
            {21, "weight 2", [&] { choose(21, 3); }, {1}},
            {22, "location 110", [&] { pick(22, 110); }, {1, 3, 5}},
            {23, "line 121", [&] { pick(23, 121); }, {2, 4}},
            {24, "first description", [&] { fc->ob[24].edit->setText(u"OLEJU"_s); }, {1}},
            {24, "second description", [&] { fc->ob[24].edit->setText(u"oslona"_s); }, {2}},
            {25, "on", [&] { tick(25, true); }, {2}},
            {26, "on", [&] { tick(26, true); }, {1, 4, 5}},
            {27, "on", [&] { tick(27, true); }, {1, 3, 4}},
            {9,
             "object 1, open only",
             [&] {
                 // Two items together must narrow the list, not widen it: object 1 gives 1, 3 and
                 // 5, open only gives 1 and 4, and just event 1 is in both.
                 pick(9, 1);
                 tick(7, true);
             },
             {1}},
        };
    }

    // Every item back to its default, then the case's setting.
    void apply(const FilterCase& c)
    {
        // The cases share one panel, so whatever the previous case set has to be undone first. The
        // reset covers the panel only: the one-record mode in dv is left as it is, so a case that
        // turns it on must come last.
        fc->ob[8].rmd->range_disable = true;
        for (int i = 1; i <= 27; ++i) {
            // An item has only some of these controls and the pointers of the others are null,
            // hence the test before each. Check boxes go back to their configured default and not
            // to unticked, because the kinds 1 to 5 start ticked.
            Tkf_object& o = fc->ob[size_t(i)];
            if (o.cb) o.cb->setChecked(fc->cfg[size_t(i)].cb_default);
            if (o.mf) o.mf->reset_filtr();
            if (o.combo) o.combo->setCurrentIndex(0);
            if (o.edit) o.edit->clear();
        }
        c.set();
    }

    QWidget host;
    Panel* panel = nullptr;
    TKVXC_Filtry* fc = nullptr;
    TKVXC_DataView dv;
    // The dataset holds the address of this transaction, so the transaction must be declared
    // first: members are destroyed in reverse order, and ds is gone before it. Both read mainDb
    // while the fixture object is being constructed, which is before SetUp runs.
    fb::Transaction dsTr{mainDb.get()};
    fb::DataSet ds{mainDb.get(), &dsTr};
    Tr_kryteria kept;
};

} // namespace

TEST_F(HistoryCompanion, EachFilterItemSelectsItsEvents)
{
    for (const FilterCase& c : filterCases()) {
        // All cases run in one test, so the trace is what tells which item and setting a failure
        // belongs to. A failed EXPECT does not stop the cases after it.
        SCOPED_TRACE(testing::Message() << "item " << c.item << ": " << c.setting);
        apply(c);
        EXPECT_EQ(ids(), c.expected);
    }
}

TEST_F(HistoryCompanion, NoKindTickedListsNothing)
{
    for (int i = 1; i <= 6; ++i)
        tick(i, false);
    // With no kind ticked the statement still needs a valid condition on the mode, and it asks for
    // mode 100, which no event here has. The SQL text is checked as well as the result, because an
    // empty list alone could have another cause.
    const register_list::ListStatement s = HFPP.ListSelect(dv, *fc);
    EXPECT_TRUE(s.sql().contains(u"and( H.mode =100\n)"_s));
    EXPECT_TRUE(ids().empty());
}

TEST_F(HistoryCompanion, OneRecordModeShowsTheEventWhateverTheFilters)
{
    // Event 8 is one that no filter setting lets through, and its kind is not ticked by default.
    // Listing it, and it alone, shows that the panel's conditions are left out in this mode.
    dv.id_1r_mode = true;
    dv.id_1r = 8;
    tick(1, false);
    EXPECT_EQ(ids(), std::set<int>{8});
}

TEST_F(HistoryCompanion, ColumnModelOpensTheListWithItsCalculatedFields)
{
    TKVXC_DataObject model;
    HFPP.SetColumn(model);
    tick(6, true);
    if (!dsTr.active()) dsTr.start();
    HFPP.ListSelect(dv, *fc).applyTo(ds);
    // The handler is attached before the model opens the dataset, so the calculated fields are
    // filled from the first row on. There is no ds.open() here, because the model's call takes its
    // place.
    ds.setOnCalcFields(&TEV_Historia_PP::ev_calcfields);
    model.CreateCalc_Open_Format(&ds);
    ds.fetchAll();
    const auto at = [&](int id, const QString& field) {
        // Moves the dataset to the event and then reads the field from that record. If the id is
        // missing the test is marked as failed but goes on, and the value returned then belongs to
        // some other row.
        EXPECT_TRUE(ds.locate(u"ID"_s, id));
        return ds.field(field).value();
    };
    // The weight's gauge for failures and defects only.
    EXPECT_EQ(at(1, u"si_waga"_s).toInt(), 3);
    // The gauge is the weight plus one: weight 2 of event 1 gives 3 and weight 0 here gives 1.
    // That leaves 0 free to mean no gauge, as for event 3, an operation.
    EXPECT_EQ(at(2, u"si_waga"_s).toInt(), 1);
    EXPECT_EQ(at(3, u"si_waga"_s).toInt(), 0);
    EXPECT_TRUE(at(3, u"swaga"_s).toString().isEmpty());
    EXPECT_FALSE(at(1, u"swaga"_s).toString().isEmpty());
    // Net work is the work less the suspension: 4 - 0.5 = 3.5 hours.
    EXPECT_DOUBLE_EQ(at(1, u"awork"_s).toDouble(), 3.5);
    // A finished planned order and a formal-legal activity show the finished status.
    EXPECT_FALSE(at(6, u"sstatus"_s).toString().isEmpty());
    EXPECT_EQ(at(6, u"sstatus"_s), at(7, u"sstatus"_s));
    EXPECT_EQ(at(4, u"smode"_s).toString(), evtools->ModeAsString(2));
}

namespace {

// Collects the texts in the order in which the page draws them, and the comparisons below rely on
// that order. The predicate is asked only about text items, never about other shapes.
QStringList texts(const std::vector<THistoria_StatItem>& items,
                  const std::function<bool(const THistoria_StatItem&)>& which)
{
    QStringList r;
    for (const THistoria_StatItem& i : items)
        if (i.kind == THistoria_StatItem::Text && which(i)) r << i.text;
    return r;
}

// The items carry no name, so the tests recognise them by font size and position. Size 16 is used
// for the event counts; a change of the page's layout has to be followed here and in the lambdas
// below.
bool isCount(const THistoria_StatItem& i)
{
    return i.fontSize == 16;
}

} // namespace

TEST_F(HistoryCompanion, StatisticsAgreeWithTheKpiEngine)
{
    // A failure and a defect whose weights have no box, besides the fixture.
    script(u"INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, A_WAGA, NAME, HWORK, HDOWN, HWAIT) "
           u"VALUES (11, 0, 8, 1, '2026-05-01 07:00', 2, 7, 'Awaria 7', 2.5, 5, 1);\n"
           u"INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, A_WAGA, NAME, HWORK, HDOWN) "
           u"VALUES (12, 4, 0, 0, '2026-05-02 07:00', 1, -1, 'Usterka -1', 1, 1);"_s);
    // Item 6 brings in events 6 and 7. With 1 to 5 and the new 11 and 12 that makes the 9 records
    // expected.
    tick(6, true);
    HFPP.EVStatCountList(list());
    EXPECT_EQ(HFPP.evstat.records, 9);

    // The engine reads its condition from the shared criteria, so it is cleared, and the period is
    // made wide enough for every fixture event. Otherwise the two sides would count different
    // events.
    r_kryteria->sqlwhere.clear();
    r_kryteria->time_as_sec = 86400;
    TORVO_HD hd;
    hd.time_start = TDateTime::fromDateAndTime(QDate(2020, 1, 1), QTime(0, 0));
    hd.time_stop = TDateTime::fromDateAndTime(QDate(2030, 12, 31), QTime(23, 59, 59));
    hd.dOut.reset(0);
    ASSERT_TRUE(hd.GetAll(false));

    // The first index of a row is the event's mode: 0 failures, 1 operations, 2 warnings, 4
    // defects, 5 modernisations. Sums of hours are compared with a tolerance, since the two sides
    // may add them in a different order.
    const RRetDat::Row& mine = HFPP.evstat.z[0];
    const RRetDat::Row& kpi = hd.dOut.z[0];
    for (int b : {0, 1, 4, 5, 6})
        for (int s = 0; s <= 11; ++s)
            EXPECT_NEAR(mine[b][s], kpi[b][s], 1e-9) << "block " << b << " slot " << s;
    for (int s = 0; s <= 2; ++s)
        EXPECT_EQ(mine[2][s], kpi[2][s]) << "warnings slot " << s;
    // Weights 7 and -1 are in no box, and the open count is not touched.
    EXPECT_EQ(mine[0][3] + mine[0][4] + mine[0][5] + mine[0][6], 1);
    // Event 2 with weight 0 is the one defect in a box. The boxes start at slot 3 and the open
    // count is slot 2, so a weight of -1 simply added to 3 would land on the open count and make
    // it 2. It must stay 1, for event 12.
    EXPECT_EQ(mine[4][3] + mine[4][4] + mine[4][5] + mine[4][6], 1);
    EXPECT_EQ(mine[4][2], 1);
    EXPECT_EQ(mine[7][0], 1);
    EXPECT_EQ(mine[8][0], 1);

    // A count is followed by the number of open events in brackets, and the brackets are left out
    // when none is open. Failures are events 1 and 11 with 1 open, hence "2 [1]", while the one
    // operation is closed and shows "1".
    const std::vector<THistoria_StatItem> items = HFPP.EVStatItems();
    // Failures, defects, operations, modernisations, warnings.
    EXPECT_EQ(texts(items, isCount), (QStringList{u"2 [1]"_s, u"2 [1]"_s, u"1"_s, u"1"_s, u"1 [1]"_s}));
    // MTTR1 is total time per event, MTTR2 net work per event, as in the engine.
    const auto mttr = [&](int block) {
        return QStringList{u"MTTR1"_s, FormatFloat(u"0.0h"_s, kpi[block][15]), u"MTTR2"_s,
                           FormatFloat(u"0.0h"_s, kpi[block][16])};
    };
    const auto mttrTexts =
        texts(items, [](const THistoria_StatItem& i) { return i.at.x() >= 270 && i.fontSize == 9; });
    EXPECT_EQ(mttrTexts, mttr(0) + mttr(4));
    // MTTR1 of the failures is (6 + 5) / 2 = 5.5. MTTR2 takes the suspension off first: (3.5 +
    // 2.5) / 2 = 3.0. Each label comes before its value in the list, so the values are at 1 and 3.
    EXPECT_EQ(mttrTexts[1], u"5.5h"_s);
    EXPECT_EQ(mttrTexts[3], u"3.0h"_s);
    // Failures: weight 2 has one event, the other boxes none.
    EXPECT_EQ(texts(items, [](const THistoria_StatItem& i) { return i.fontSize == 11 && i.at.y() < 130; }),
              (QStringList{u"."_s, u"."_s, u"1"_s, u"."_s}));
    // Failure times: the waiting time of event 1 and 11 together.
    EXPECT_TRUE(texts(items, [](const THistoria_StatItem& i) {
                    return i.rightAligned && i.at.y() == 40;
                }).contains(u"2.50h"_s));

    QImage image(480, 650, QImage::Format_RGB32);
    // Red is no colour the counts below accept, so white pixels can come only from the page
    // painting its own background.
    image.fill(Qt::red);
    {
        // The inner block ends the painter before the pixels are read from the image.
        QPainter p(&image);
        HFPP.EVStatDraw(p);
    }
    int white = 0, black = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            white += c == Qt::white;
            black += c == Qt::black;
            blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_GT(white, image.width() * image.height() / 2);
    EXPECT_GT(black, 0);
    EXPECT_GT(blue, 0); // the MTTR values
}

TEST_F(HistoryCompanion, TheDatabaseCountsWhatTheLoadedListCountsUnderEveryFilter)
{
    // Weights without a box, a failure with no state, weight or times at
    // the same moment as event 1, a defect in the same minute as event 2.
    script(
        u"INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, A_WAGA, NAME, HWORK, HDOWN, HWAIT) "
        u"VALUES (11, 0, 8, 1, '2026-05-01 07:00', 2, 7, 'Awaria 7', 2.5, 5, 1);\n"
        u"INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, A_WAGA, NAME, HWORK, HDOWN) "
        u"VALUES (12, 4, 0, 0, '2026-05-02 07:00', 1, -1, 'Usterka -1', 1, 1);\n"
        u"INSERT INTO EV (ID, MODE, TIMEA, ID_M, NAME) VALUES (13, 0, '2026-03-02 08:00', 1, 'Bez danych');\n"
        u"INSERT INTO EV (ID, MODE, STATE, OK, TIMEA, ID_M, A_WAGA, NAME, HWORK, HSUSP) "
        u"VALUES (14, 4, 1, 1, '2026-03-10 12:00', 2, 3, 'Usterka 3', 0.1, 0.7);"_s);
    const auto all = [](const THistoria_StatItem&) { return true; };
    std::vector<FilterCase> cases = filterCases();
    // Goes last because apply() does not switch the one-record mode off again. Its expected set
    // stays empty, since this test compares the two counts and never looks at that field.
    cases.push_back({0,
                     "one record",
                     [&] {
                         dv.id_1r_mode = true;
                         dv.id_1r = 14;
                     },
                     {}});
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << ": " << c.setting);
        apply(c);
        HFPP.EVStatCountList(list());
        // Copied by value, as are the record count and the texts: the query below writes its
        // result into the same evstat, and a reference would compare it with itself.
        const RRetDat::Row loaded = HFPP.evstat.z[0];
        const int loadedRecords = HFPP.evstat.records;
        const QStringList drawn = texts(HFPP.EVStatItems(), all);
        // The same filters now go through the statement that lets the database do the counting.
        // The dataset is shared with list(), which closes it if it is still active when the next
        // case starts.
        ASSERT_TRUE(HFPP.EVStatCountQuery(ds, HFPP.StatisticsSelect(dv, *fc)));
        EXPECT_EQ(HFPP.evstat.records, loadedRecords);
        for (int b = 0; b < RRetDat::Blocks; ++b)
            for (int slot = 0; slot <= RRetDat::Work; ++slot)
                EXPECT_NEAR(HFPP.evstat.z[0][size_t(b)][size_t(slot)], loaded[size_t(b)][size_t(slot)], 1e-9)
                    << "block " << b << " slot " << slot;
        // The drawn texts must match as well, which covers the values derived from the slots, such
        // as the averages and the bracketed counts.
        EXPECT_EQ(texts(HFPP.EVStatItems(), all), drawn);
    }
}

TEST_F(HistoryCompanion, EmptyListLeavesTheLabelsEmpty)
{
    for (int i = 1; i <= 6; ++i)
        tick(i, false);
    // With no events the averages would have nothing to divide by. The page keeps its five count
    // items but with empty texts, and leaves out the time values and the MTTR lines altogether.
    HFPP.EVStatCountList(list());
    EXPECT_EQ(HFPP.evstat.records, 0);
    const std::vector<THistoria_StatItem> items = HFPP.EVStatItems();
    EXPECT_EQ(texts(items, isCount), QStringList(5, QString()));
    EXPECT_TRUE(texts(items, [](const THistoria_StatItem& i) { return i.rightAligned; }).isEmpty());
    EXPECT_TRUE(
        texts(items, [](const THistoria_StatItem& i) { return i.text.startsWith(u"MTTR"_s); }).isEmpty());
    // Four blocks of five time labels, each label alone.
    EXPECT_EQ(texts(items, [](const THistoria_StatItem& i) { return i.text == u"TWait"_s; }).size(), 4);
}
