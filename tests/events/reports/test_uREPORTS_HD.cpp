// The KPI engine against a checker written here from its formulas: plain
// loops over generated events, no SQL. Every kind, state, weight (null and
// out of range included), scope and period boundary, with part issues; the
// engine must agree slot by slot to the cent. Then the edge cases one by one.

#include "EventsFixture.h"
#include "FbDataSet.h"
#include "reports/uKVXC_VDS.h"
#include "reports/uREPORTS_HD.h"

#include <QDateTime>
#include <cmath>
#include <optional>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// One part issue of an event. A null price or quantity is stored as such, and partsCost() then
// leaves the whole issue out of the sum.
struct Issue {
    std::optional<double> cena;
    std::optional<double> ile;
};

// One row of EV with its issues. An empty optional is stored as NULL, and the checker has to give
// each null a meaning: without idm or timea the event is in no figure, an empty ok counts as 0, an
// empty amount adds nothing.
struct Event {
    int id = 0;
    int mode = 0;
    std::optional<int> ok, waga, pStatus, idm;
    std::optional<QDateTime> timea;
    std::optional<double> hwork, hwait, hdown, hsusp, koszt;
    std::vector<Issue> issues;
};

// idw is matched by target 2 and idlp by target 3. An object with inIndex also gets a row in
// MASZYNY_I, which target 1 goes by.
struct Object {
    int id, idw, idlp;
    bool inIndex;
};

// SetUp() inserts this table and inScope() reads it, so the database and the checker work from the
// same objects. The two groupings cross: 100 holds objects 1, 2 and 5, while 200 holds 1, 3 and 5,
// so a condition on the wrong column would give other figures.
const Object kObjects[] = {{1, 100, 200, true},  {2, 100, 201, false}, {3, 101, 200, true},
                           {4, 101, 201, false}, {5, 100, 200, true},  {6, 102, 202, false}};
constexpr int kIndex = 300;

// Gives local time, so the bounds handed to the checker and the times stored in EV are in the same
// zone.
QDateTime localAt(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// What the figures of one block are, by the engine's definitions.
struct Expected {
    // Slot 0 is the count, 1 and 2 the events with ok 1 and ok 0, 3 to 6 the weights 0 to 3, 7 to
    // 10 the sums of hdown, hwait, hwork and hsusp. Slot 11 is hwork less hsusp, 12 to 14 are
    // cost, parts and both together, 15 to 17 the averages per event.
    double slot[18] = {};
};

// The checker: the scope, the period [start, end) and the weight filter,
// then sums by kind as the definitions read (a null adds nothing).
class Checker {
public:
    // An event at start counts and one at end does not: midnight of 1 February is outside January
    // and inside February. With noW0 a null weight is dropped along with 0, as a null compared in
    // SQL is not true, while the out-of-range 7 and -1 stay in.
    Checker(const std::vector<Event>& events, int target, int selectId, QDateTime start, QDateTime end,
            bool noW0)
    {
        for (const Event& e : events)
            if (inScope(e, target, selectId) && e.timea && *e.timea >= start && *e.timea < end &&
                (!noW0 || (e.waga && *e.waga != 0)))
                add(e);
    }

    // Keyed by the event's mode, with 6 for the sum that derive() makes. Reading a block that got
    // no event creates it filled with zeros, which is what the engine must show for it.
    std::map<int, Expected> blocks;
    // Counts what passed the filters, also the modes 3, 6, 9 and 10 that add to no block.
    int records = 0;
    // Indexed by mode, of which 7 and 8 are used, hence nine places.
    int pmPlanned[9] = {}, pmDone[9] = {};
    double pmHours = 0, pmCost[9] = {}, pmPartsCost = 0;

    // Completes the sums, so it must run after the constructor and before the comparison. The
    // steps build on each other: block 6 first, then slot 11, then the averages that divide slots
    // 7 and 11 by the count.
    void derive(double baseSeconds)
    {
        // Block 6 joins blocks 0 and 4. Its slots 15 to 17 are sums of zeros at this point and are
        // set below from its own count, since averages of two blocks cannot be added.
        for (int s = 0; s < 18; ++s)
            blocks[6].slot[s] = blocks[0].slot[s] + blocks[4].slot[s];
        // Block 6 needs this too, because slot 11 of blocks 0 and 4 was still empty when they were
        // added up.
        for (int b : {0, 1, 2, 4, 5, 6})
            blocks[b].slot[11] = blocks[b].slot[9] - blocks[b].slot[10];
        // The other blocks keep zeros in slots 15 to 17, and the engine is held to that as well.
        // With no events the averages are 0 rather than a division by zero. A base of 31 days is
        // 744 hours, so four events give 186 in slot 17.
        for (int b : {0, 4, 6}) {
            Expected& x = blocks[b];
            const double n = x.slot[0];
            x.slot[15] = n ? x.slot[7] / n : 0;
            x.slot[16] = n ? x.slot[11] / n : 0;
            x.slot[17] = n ? baseSeconds / 3600.0 / n : 0;
        }
    }

private:
    // Finds the event's object and applies the one test that belongs to the target. An event
    // without an object is in no scope.
    static bool inScope(const Event& e, int target, int selectId)
    {
        if (!e.idm) return false;
        for (const Object& o : kObjects) {
            if (o.id != *e.idm) continue;
            switch (target) {
            case 0:
                return o.id == selectId;
            case 1:
                // The data has a single index, so any other id selects nothing.
                return o.inIndex && selectId == kIndex;
            case 2:
                return o.idw == selectId;
            default:
                return o.idlp == selectId;
            }
        }
        // Reached when the id has no row in kObjects. Target 0 compares ids alone, so events of
        // object 9 still belong to scope {0, 9}; the other targets need the object's row.
        return target == 0 && *e.idm == selectId;
    }

    // Price times quantity over the issues: 12.5 and 4 give 50. If either is null the product is
    // null in SQL and a sum skips it, so it is skipped here.
    static double partsCost(const Event& e)
    {
        double sum = 0;
        for (const Issue& i : e.issues)
            if (i.cena && i.ile) sum += *i.cena * *i.ile;
        return sum;
    }

    // Sends one event that passed the filters to its figures by mode: 0, 1, 2, 4 and 5 fill
    // blocks, 7 and 8 fill the pm figures, the rest are only counted as records.
    void add(const Event& e)
    {
        ++records;
        const auto v = [](const std::optional<double>& x) { return x.value_or(0); };
        if (e.mode == 0 || e.mode == 1 || e.mode == 4 || e.mode == 5 || e.mode == 2) {
            Expected& x = blocks[e.mode];
            const int ok = e.ok.value_or(0); // the insert trigger stores a null as 0
            // An ok of 2 is in neither count and so not in slot 0, yet its hours and costs are
            // still added below.
            if (ok == 1) ++x.slot[1];
            if (ok == 0) ++x.slot[2];
            x.slot[0] = x.slot[1] + x.slot[2];
            // Mode 2 is counted and nothing more; its hours and costs stay 0 even when the event
            // carries some.
            if (e.mode == 2) return;
            // Weight 2 goes to slot 5. A weight of 7, -1 or null gets no slot, though the event
            // remains in the count, so slots 3 to 6 may add up to less than slot 0.
            if ((e.mode == 0 || e.mode == 4) && e.waga && *e.waga >= 0 && *e.waga <= 3) ++x.slot[3 + *e.waga];
            x.slot[7] += v(e.hdown);
            x.slot[8] += v(e.hwait);
            x.slot[9] += v(e.hwork);
            x.slot[10] += v(e.hsusp);
            x.slot[12] += v(e.koszt);
            x.slot[13] += partsCost(e);
            // Taken anew from the running sums, so it is right after the last event whatever their
            // order.
            x.slot[14] = x.slot[12] + x.slot[13];
        }
        if (e.mode == 7 || e.mode == 8) {
            // An empty optional equals neither 0 nor 2, so a null status is neither planned nor
            // done. The cost below is added whatever the status is.
            if (e.pStatus == 0) ++pmPlanned[e.mode];
            if (e.pStatus == 2) ++pmDone[e.mode];
            pmCost[e.mode] += v(e.koszt);
            if (e.mode == 7) {
                pmHours += v(e.hwork);
                pmPartsCost += partsCost(e);
            }
        }
    }
};

// Hours and money with cents, sometimes null.
std::optional<double> amount(std::mt19937& rng, int maxCents)
{
    // One value in seven is null. The others are whole cents from 0 up to one cent below the
    // limit: 5000 gives 0.00 to 49.99.
    if (rng() % 7 == 0) return std::nullopt;
    return double(rng() % maxCents) / 100.0;
}

// Takes one of the listed values; a value listed twice comes up twice as often. The type has to be
// named at the call, as it cannot be deduced from a list that mixes numbers and nullopt.
template <class T> std::optional<T> pick(std::mt19937& rng, std::initializer_list<std::optional<T>> values)
{
    return *(values.begin() + rng() % values.size());
}

// A few thousand events over three months, crowded at the period edges.
std::vector<Event> generate()
{
    // The fixed seed draws the same events on every run, so a difference found once can be
    // repeated.
    std::mt19937 rng(20240301);
    // Pairs on both sides of the bounds the test uses. 31 January 23:59:59.5 must still count in
    // January, and noon of 10 February must count in the period up to that moment while one
    // millisecond later must not. The first and the last day of the quarter have a neighbour
    // outside it.
    const QDateTime edges[] = {localAt(2024, 1, 1),
                               localAt(2024, 1, 31, 23, 59, 59),
                               localAt(2024, 1, 31, 23, 59, 59, 500),
                               localAt(2024, 2, 1),
                               localAt(2024, 2, 29, 23, 59, 59, 999),
                               localAt(2024, 3, 1),
                               localAt(2024, 2, 10, 12),
                               localAt(2024, 2, 10, 12, 0, 0, 1),
                               localAt(2023, 12, 31, 23, 59, 59, 999),
                               localAt(2024, 4, 1)};
    std::vector<Event> events;
    for (int id = 1; id <= 3000; ++id) {
        Event e;
        e.id = id;
        // Runs from 0 to 10, so kinds that have no figures of their own are stored as well and
        // must not leak into the blocks.
        e.mode = int(rng() % 11);
        e.ok = pick<int>(rng, {0, 1, 1, 0, 2, std::nullopt});
        e.waga = pick<int>(rng, {0, 1, 2, 3, 0, 7, -1, std::nullopt});
        e.pStatus = pick<int>(rng, {0, 1, 2, 3, 2, std::nullopt});
        // Object 9 has no row in MASZYNY, and null means no object at all.
        e.idm = pick<int>(rng, {1, 2, 3, 4, 5, 6, 9, std::nullopt});
        // One event in forty has no time. Of the others a quarter stands on one of the edges, and
        // the rest fall on any second of the 91 days (31 + 29 + 31) from 1 January.
        if (rng() % 40 == 0)
            e.timea = std::nullopt;
        else if (rng() % 4 == 0)
            e.timea = edges[rng() % std::size(edges)];
        else
            e.timea = localAt(2024, 1, 1).addSecs(qint64(rng() % (91 * 86400)));
        e.hwork = amount(rng, 5000);
        e.hwait = amount(rng, 3000);
        e.hdown = amount(rng, 9000);
        e.hsusp = amount(rng, 1000);
        e.koszt = amount(rng, 5000000);
        // From none to three issues, with quantities of 0 to 11 and one in nine null.
        for (int n = int(rng() % 4); n > 0; --n)
            e.issues.push_back(
                {amount(rng, 100000), rng() % 9 == 0 ? std::nullopt : std::optional<double>(rng() % 12)});
        events.push_back(e);
    }
    return events;
}

// Gives each test the objects and fresh criteria. The scope reaches the engine through the global
// r_kryteria and not as an argument, so a test sets it with scope() before it calls GetAll() or
// GetKPareto().
class KpiEngine : public EventDatabase {
protected:
    void SetUp() override
    {
        EventDatabase::SetUp();
        // The global is swapped out and kept, so that nothing a test sets in it is seen by the
        // tests that follow.
        keptCriteria = std::exchange(r_kryteria, std::make_unique<Tr_kryteria>());
        QString objects;
        for (const Object& o : kObjects) {
            objects +=
                u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, ID_LP) VALUES (%1, 'M%1', 'S%1', %2, %3);\n"_s
                    .arg(o.id)
                    .arg(o.idw)
                    .arg(o.idlp);
            if (o.inIndex)
                objects += u"INSERT INTO MASZYNY_I (IDM, IDS) VALUES (%1, %2);\n"_s.arg(o.id).arg(kIndex);
        }
        script(objects);
    }

    void TearDown() override
    {
        r_kryteria = std::move(keptCriteria);
        EventDatabase::TearDown();
    }

    // Writes the events with two statements that are set once and executed for each row, all in
    // one transaction.
    void store(const std::vector<Event>& events)
    {
        fb::Transaction tra(&t.db());
        fb::Query ins(&t.db(), &tra);
        fb::Query issue(&t.db(), &tra);
        tra.start();
        ins.setSql(
            u"INSERT INTO EV (ID, MODE, OK, A_WAGA, P_STATUS, ID_M, TIMEA, HWORK, HWAIT, HDOWN, HSUSP, "
            "KOSZT, KATEGORIA) VALUES (:ID, :MODE, :OK, :A_WAGA, :P_STATUS, :ID_M, :TIMEA, :HWORK, :HWAIT, "
            ":HDOWN, :HSUSP, :KOSZT, 0)"_s);
        issue.setSql(u"INSERT INTO CZESCI_R (ID_EV, CENA, ILE) VALUES (:ID_EV, :CENA, :ILE)"_s);
        // An empty optional becomes an invalid QVariant, which stands for NULL.
        const auto nullable = [](const auto& x) { return x ? QVariant(*x) : QVariant(); };
        for (const Event& e : events) {
            // Parameters are bound by position, so this order must be that of the names in the
            // INSERT above. A new column has to be added in both places.
            const QVariant values[] = {e.id,
                                       e.mode,
                                       nullable(e.ok),
                                       nullable(e.waga),
                                       nullable(e.pStatus),
                                       nullable(e.idm),
                                       nullable(e.timea),
                                       nullable(e.hwork),
                                       nullable(e.hwait),
                                       nullable(e.hdown),
                                       nullable(e.hsusp),
                                       nullable(e.koszt)};
            for (int i = 0; i < int(std::size(values)); ++i)
                ins.setParam(i, values[i]);
            ins.execute();
            for (const Issue& i : e.issues) {
                issue.setParam(0, e.id);
                issue.setParam(1, nullable(i.cena));
                issue.setParam(2, nullable(i.ile));
                issue.execute();
            }
        }
        // Until the commit the rows are invisible to other transactions.
        tra.commit();
    }

    // The three fields belong together: the condition is made for the kind of scope alone, and the
    // id it is compared with travels apart in select_id. Changing one without the others would
    // select by the wrong column.
    void scope(int target, int selectId)
    {
        r_kryteria->target = target;
        r_kryteria->select_id = selectId;
        r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(target);
    }

    std::unique_ptr<Tr_kryteria> keptCriteria;
};

// Compares one result row with the checker, which must have gone through derive(). The checker is
// not const because reading a missing block creates it. Hours and money are sums of doubles added
// in different orders, so they may differ by less than half a cent; slots 0 to 6 are whole numbers
// and must be equal.
void expectSame(const TORVO_HD& hd, Checker& c)
{
    const RRetDat::Row& row = hd.dOut.z[hd.idz];
    for (int b : {0, 1, 2, 4, 5, 6})
        for (int s = 0; s < 18; ++s) {
            const double expected = c.blocks[b].slot[s];
            if (s <= 6)
                EXPECT_EQ(row[b][s], expected) << "block " << b << " slot " << s;
            else
                EXPECT_LT(std::abs(row[b][s] - expected), 0.005) << "block " << b << " slot " << s;
        }
    EXPECT_EQ(hd.dOut.records, c.records);
    // spm holds the figures of mode 7 and sfp those of mode 8, for which hours and parts are not
    // compared.
    EXPECT_EQ(hd.spm.pmp, c.pmPlanned[7]);
    EXPECT_EQ(hd.spm.pmok, c.pmDone[7]);
    EXPECT_LT(std::abs(hd.spm.pm_cp - c.pmHours), 0.005);
    EXPECT_LT(std::abs(hd.spm.pm_koszt - c.pmCost[7]), 0.005);
    EXPECT_LT(std::abs(hd.spm.pm_kosztC - c.pmPartsCost), 0.005);
    EXPECT_EQ(hd.sfp.pmp, c.pmPlanned[8]);
    EXPECT_EQ(hd.sfp.pmok, c.pmDone[8]);
    EXPECT_LT(std::abs(hd.sfp.pm_koszt - c.pmCost[8]), 0.005);
}

} // namespace

TEST_F(KpiEngine, AgreesWithTheCheckerForEveryScopePeriodAndWeightFilter)
{
    const std::vector<Event> events = generate();
    store(events);
    // The pairs cover each target. Id 9 has events but no object, and 202 holds object 6 alone.
    const struct {
        int target, selectId;
    } scopes[] = {{0, 1}, {0, 6}, {0, 9}, {1, kIndex}, {2, 100}, {2, 101}, {3, 200}, {3, 202}};
    // A period told twice: set gives it to the engine in the engine's own terms, start and end
    // give it to the checker.
    struct Period {
        const char* name;
        std::function<void(TORVO_HD&)> set;
        QDateTime start, end;
    };
    const Period periods[] = {
        {"January", [](TORVO_HD& hd) { hd.rok_mc(2024, 1); }, localAt(2024, 1, 1), localAt(2024, 2, 1)},
        {"leap February", [](TORVO_HD& hd) { hd.rok_mc(2024, 2); }, localAt(2024, 2, 1), localAt(2024, 3, 1)},
        {"a day", [](TORVO_HD& hd) { hd.rok_mc_dz(2024, 1, 31); }, localAt(2024, 1, 31), localAt(2024, 2, 1)},
        {"criteria up to a moment",
         [](TORVO_HD& hd) {
             // The stop moment itself belongs to the period, so the checker's open end lies one
             // millisecond after noon.
             r_kryteria->time_start = TDateTime::fromQDateTime(localAt(2024, 1, 15));
             r_kryteria->time_stop = TDateTime::fromQDateTime(localAt(2024, 2, 10, 12));
             hd.rok_mc_dz_k();
         },
         localAt(2024, 1, 15), localAt(2024, 2, 10, 12, 0, 0, 1)},
    };
    // The same engine serves all 128 combinations, so a figure left over from an earlier one would
    // show as a difference. Row 3 is used to see that results go to the row of idz.
    TORVO_HD hd;
    hd.idz = 3;
    // The same 31 days for all periods: the base comes from the criteria and is not worked out
    // from the period's length.
    const qint64 base = 31 * 86400;
    for (const auto& sc : scopes)
        for (const Period& p : periods)
            for (bool noW0 : {false, true})
                for (int correction : {0, 2}) {
                    SCOPED_TRACE(testing::Message()
                                 << "target " << sc.target << " id " << sc.selectId << ", " << p.name
                                 << ", no_w0 " << noW0 << ", correction " << correction);
                    scope(sc.target, sc.selectId);
                    r_kryteria->time_as_sec = base;
                    r_kryteria->podstawa_mtbf_mode = correction;
                    p.set(hd);
                    hd.dOut.reset(hd.idz);
                    ASSERT_TRUE(hd.GetAll(noW0));
                    Checker c(events, sc.target, sc.selectId, p.start, p.end, noW0);
                    // Correction 2 takes two thirds of the base: 2678400 seconds become 1785600,
                    // or 496 hours instead of 744.
                    c.derive(correction == 0 ? base : std::nearbyint(base / 3.0 * 2));
                    expectSame(hd, c);
                }
}

// Nothing is stored here, so each figure must be 0 with a dot for its text, and the count texts
// stay empty.
TEST_F(KpiEngine, EmptyPeriodGivesZerosAndDots)
{
    scope(0, 1);
    TORVO_HD hd;
    hd.rok_mc(2030, 5);
    hd.dOut.reset(0);
    ASSERT_TRUE(hd.GetAll(false));
    for (int b = 0; b <= 6; ++b) {
        for (int s = 0; s < RRetDat::Slots; ++s) {
            EXPECT_EQ(hd.dOut.z[0][b][s], 0);
            EXPECT_EQ(hd.dOut.zAsStr[0][b][s], u"."_s);
        }
        EXPECT_TRUE(hd.dOut.ccAsStr[0][b].isEmpty());
    }
    EXPECT_EQ(hd.dOut.records, 0);
}

// Figures of a month: the texts, weight 0 left out everywhere with no_w0,
// the last second of the month and the base corrections.
TEST_F(KpiEngine, MonthFiguresTextsAndBaseCorrections)
{
    // Event 1 has weight 0 and lies in the last half second of March; event 2 has weight 2 and
    // stands on the month's first moment. Event 3 is at midnight of 1 April. The parts of event 2
    // cost 50, so March comes to 1000.25 + 2500 + 50 = 3550.25, or 2550.00 without weight 0.
    script(u"INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN, HWORK, HSUSP, KOSZT) "
           "VALUES (1, 0, 1, 0, 1, '2024-03-31 23:59:59.5', 2, 1.5, 0.5, 1000.25);\n"
           "INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN, HWORK, HSUSP, KOSZT) "
           "VALUES (2, 0, 0, 2, 1, '2024-03-01 00:00:00', 4, 3, 0, 2500);\n"
           "INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN) VALUES (3, 4, 1, 1, 1, '2024-04-01 "
           "00:00:00', 9);\n"
           "INSERT INTO CZESCI_R (ID_EV, CENA, ILE) VALUES (2, 12.5, 4);"_s);
    scope(0, 1);
    // Corrections 1 and 2 take one and two thirds of the base of 100 seconds, rounded to 33 and
    // 67. For two events that is 0.0046 and 0.0093 hours, shown as 0.00h and 0.01h. The number in
    // brackets is the events with ok 0, which is event 2 in all four cases.
    const struct {
        int correction;
        bool noW0;
        double count, total, mtbf;
        QString countText, mtbfText, costText;
    } cases[] = {
        {0, false, 2, 6, 100 / 3600.0 / 2, u"2 [1]"_s, u"0.01h"_s, u"3 550.25"_s},
        {1, false, 2, 6, 33 / 3600.0 / 2, u"2 [1]"_s, u"0.00h"_s, u"3 550.25"_s},
        {2, false, 2, 6, 67 / 3600.0 / 2, u"2 [1]"_s, u"0.01h"_s, u"3 550.25"_s},
        {0, true, 1, 4, 100 / 3600.0, u"1 [1]"_s, u"0.03h"_s, u"2 550.00"_s},
    };
    TORVO_HD hd;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correction << " " << c.noW0);
        r_kryteria->podstawa_mtbf_mode = c.correction;
        hd.rok_mc(2024, 3);
        hd.dOut.reset(0);
        // Set by hand after reset() so that the thirds do not come out whole and the rounding can
        // be seen.
        hd.dOut.mtbf_podstawa = 100;
        ASSERT_TRUE(hd.GetAll(c.noW0));
        const RRetDat::Block& a = hd.dOut.z[0][0];
        EXPECT_EQ(a[0], c.count);
        EXPECT_DOUBLE_EQ(a[7], c.total);
        EXPECT_DOUBLE_EQ(a[17], c.mtbf);
        EXPECT_EQ(hd.dOut.ccAsStr[0][0], c.countText);
        EXPECT_EQ(hd.dOut.zAsStr[0][0][17], c.mtbfText);
        EXPECT_EQ(hd.dOut.zAsStr[0][0][14], c.costText);
        EXPECT_EQ(hd.dOut.z[0][4][0], 0); // the defect starts the next month
    }
}

TEST_F(KpiEngine, FutureBaseGivesNoNegativeMtbf)
{
    script(u"INSERT INTO EV (ID, MODE, OK, ID_M, TIMEA) VALUES (1, 0, 1, 1, '2024-03-05 10:00:00');"_s);
    scope(0, 1);
    // The base is one day below zero, which a plain division by the one event would turn into -24
    // hours.
    r_kryteria->time_as_sec = -86400;
    TORVO_HD hd;
    hd.rok_mc(2024, 3);
    hd.dOut.reset(0);
    ASSERT_TRUE(hd.GetAll(false));
    EXPECT_EQ(hd.dOut.z[0][0][17], 0);
}

TEST_F(KpiEngine, ParetoListsTheMostFrequentCategories)
{
    // Category n gets n failures, 78 in all, so the ten most frequent are 12 down to 3, and place
    // i holds category 13 - i. Categories 1 and 2 must drop out.
    QString sql;
    int id = 1;
    for (int category = 1; category <= 12; ++category) {
        sql += u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (%1, 16, 'Kat %1');\n"_s.arg(category);
        for (int n = 0; n < category; ++n, ++id)
            sql += u"INSERT INTO EV (ID, MODE, KATEGORIA, ID_M, TIMEA, HWORK) VALUES (%1, 0, %2, 1, "
                   "'2024-03-05 10:00:00', 1.25);\n"_s.arg(id)
                       .arg(category);
    }
    // Neither row may be counted: 500 has no category, and 501 is of mode 1, which would otherwise
    // raise category 12 to 13.
    sql +=
        u"INSERT INTO EV (ID, MODE, KATEGORIA, ID_M, TIMEA) VALUES (500, 0, 0, 1, '2024-03-05 10:00:00');\n"
        "INSERT INTO EV (ID, MODE, KATEGORIA, ID_M, TIMEA) VALUES (501, 1, 12, 1, '2024-03-05 10:00:00');"_s;
    script(sql);
    scope(0, 1);
    TORVO_HD hd;
    hd.rok_mc(2024, 3);
    ASSERT_TRUE(hd.GetKPareto());
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(hd.KTPareto[i].use);
        EXPECT_EQ(hd.KTPareto[i].awarii, 13 - i);
        EXPECT_EQ(hd.KTPareto[i].nazwa, u"Kat %1"_s.arg(13 - i));
    }
    // The hours are the sum of HWORK: 12 times 1.25.
    EXPECT_EQ(hd.KTPareto[1].alabel, u"\"Kat 12\"  A:12  Cn:15.00 h"_s);

    // Fewer categories in another month: the rest of the list is not in use.
    script(
        u"INSERT INTO EV (ID, MODE, KATEGORIA, ID_M, TIMEA) VALUES (600, 0, 3, 1, '2024-04-02 10:00:00');"_s);
    // The same engine is used again while its ten places are still filled from March, so those
    // past the first must be switched off.
    hd.rok_mc(2024, 4);
    ASSERT_TRUE(hd.GetKPareto());
    EXPECT_TRUE(hd.KTPareto[1].use);
    EXPECT_FALSE(hd.KTPareto[2].use);
}

// A report line takes the figures of its row; bars scale to the largest value.
TEST_F(KpiEngine, ReportLineLoadsItsRowAndBarsScaleToTheLargest)
{
    script(
        u"INSERT INTO EV (ID, MODE, OK, ID_M, TIMEA, KOSZT) VALUES (1, 0, 0, 1, '2024-03-05 10:00:00', 10);\n"
        "INSERT INTO EV (ID, MODE, OK, ID_M, TIMEA, KOSZT) VALUES (2, 1, 1, 1, '2024-03-05 10:00:00', 5.5);"_s);
    scope(0, 1);
    TORVO_HD hd;
    hd.rok_mc(2024, 3);
    hd.dOut.reset(0);
    ASSERT_TRUE(hd.GetAll(false));
    TORVO_HD_TOOLS mine;
    // VDS_load() fills the record that append() opened, and post() stores it. The caller may set
    // fields of its own in between, as with mc here.
    mine.vds->VDS->append();
    mine.vds->SInt(u"mc"_s, 3);
    mine.VDS_load(hd, 0);
    mine.vds->VDS->post();
    EXPECT_EQ(mine.vds->VDS->rowCount(), 1);
    EXPECT_EQ(mine.vds->VDS->field(u"a_c"_s).asInteger(), 1);
    EXPECT_EQ(mine.vds->VDS->field(u"a_cn"_s).asInteger(), 1);
    EXPECT_EQ(mine.vds->VDS->field(u"au_c"_s).asInteger(), 1);
    // The cost of the failure and of the operation together: 10 + 5.5.
    EXPECT_DOUBLE_EQ(mine.vds->VDS->field(u"auem_k_p"_s).asFloat(), 15.5);
    mine.VDS_reset();
    EXPECT_EQ(mine.vds->VDS->rowCount(), 0);

    // Bars count from 1. With 20 as the largest, 5 is 25 percent, and the negative value does not
    // affect the maximum.
    mine.ch_dat[1] = 5;
    mine.ch_dat[2] = 20;
    mine.ch_dat[3] = -4;
    mine.ch_dat_recalc(3);
    EXPECT_EQ(mine.ch_dat_max, 20);
    EXPECT_EQ(mine.ch_dat_p[1], 25);
    EXPECT_EQ(mine.ch_dat_p[2], 100);
    // With zeros only, the largest is 0 and must not be divided by.
    mine.ch_dat = {};
    mine.ch_dat_recalc(3);
    EXPECT_EQ(mine.ch_dat_p[2], 0);
}

// No fixture here, as no database is needed, so the test swaps the global criteria and puts them
// back itself.
TEST(KryteriaGuard, PutsTheScopeBackOnEveryWayOut)
{
    auto kept = std::exchange(r_kryteria, std::make_unique<Tr_kryteria>());
    r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(2);
    r_kryteria->select_id = 100;
    const auto expectDepartment = [] {
        EXPECT_EQ(r_kryteria->sqlwhere, Tr_kryteria::ScopeCondition(2));
        EXPECT_EQ(r_kryteria->select_id, 100);
    };
    // Walks two objects as a report does that computes figures for each. With fail it throws
    // during the first, before Restore() is reached, so only the guard's destructor can put the
    // department back.
    const auto perObject = [](bool fail) {
        KryteriaGuard guard;
        for (int id : {1, 5}) {
            guard.ForObject(id);
            EXPECT_EQ(r_kryteria->sqlwhere, Tr_kryteria::ScopeCondition(0));
            EXPECT_EQ(r_kryteria->select_id, id);
            if (fail) throw std::runtime_error("stopped");
        }
        guard.Restore();
        EXPECT_EQ(r_kryteria->select_id, 100);
    };
    // On this way Restore() has already run when the guard is destroyed, and the check after it
    // shows that the destructor leaves the restored scope as it was.
    perObject(false);
    expectDepartment();
    EXPECT_THROW(perObject(true), std::runtime_error);
    expectDepartment();
    r_kryteria = std::move(kept);
}
