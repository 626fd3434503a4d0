// The parts store's procedures and the start page's counter view: what a
// clone copies, what a delete removes, keeps and refuses, and how the view
// counts.

#include "FbDatabase.h"
#include "FbError.h"
#include "FbScript.h"
#include "TempDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace parts_procedures {

QStringList rows(fb::Database& db, const QString& sql)
{
    return TempDatabase::rows(db, sql);
}

const QString kCounters =
    u"select c_min, c_max, c_rep, ev_za, ev_zae, ev_a, ev_u, ev_e, ev_o, ev_m, cz_o from m_data"_s;

} // namespace parts_procedures

using namespace parts_procedures;

TEST(PartsCounters, AnEmptyDatabaseGivesOneRowOfZeros)
{
    TempDatabase t;
    EXPECT_EQ(rows(t.db(), kCounters), QStringList{u"0|0|0|0|0|0|0|0|0|0|0"_s});
}

// Each counter counts what it names and nothing of its neighbours: parts in
// use below a threshold they have, open requests by kind, open events by kind
// and the quantities of approved or sent orders.
TEST(PartsCounters, EachCounterCountsOnlyItsRows)
{
    TempDatabase t;
    fb::RunScript(t.db(), uR"(
INSERT INTO CZESCI (ID, NAZWA, ILE, IMIN, IOPT, NOT_USE) VALUES (1, 'Poniżej minimum', 1, 2, 5, 0);
INSERT INTO CZESCI (ID, NAZWA, ILE, IMIN, IOPT, NOT_USE) VALUES (2, 'Wycofana', 1, 2, 5, 1);
INSERT INTO CZESCI (ID, NAZWA, ILE, IMIN, IOPT, NOT_USE) VALUES (3, 'Bez minimum', -1, 0, 0, 0);
INSERT INTO CZESCI (ID, NAZWA, ILE, IMIN, IOPT, NOT_USE) VALUES (4, 'Na minimum', 2, 2, 5, 0);
INSERT INTO CZESCI (ID, NAZWA, ILE, IMIN, IOPT, NOT_USE) VALUES (5, 'Na optimum', 5, 2, 5, 0);
INSERT INTO CZESCI_REPO (IDC, ILE) VALUES (1, 1);
INSERT INTO CZESCI_REPO (IDC, ILE) VALUES (4, 3);
INSERT INTO EV (MODE, EX, OK) VALUES (3, 1, 0);
INSERT INTO EV (MODE, EX, OK) VALUES (3, 1, 0);
INSERT INTO EV (MODE, EX, OK) VALUES (3, 1, 1);
INSERT INTO EV (MODE, EX, OK) VALUES (3, 2, 0);
INSERT INTO EV (MODE, OK) VALUES (0, 0);
INSERT INTO EV (MODE, OK) VALUES (0, 1);
INSERT INTO EV (MODE, OK) VALUES (4, 0);
INSERT INTO EV (MODE, OK) VALUES (4, 0);
INSERT INTO EV (MODE, OK) VALUES (1, 0);
INSERT INTO EV (MODE, OK) VALUES (2, 0);
INSERT INTO EV (MODE, OK) VALUES (5, 0);
INSERT INTO EV (MODE, OK) VALUES (7, 0);
INSERT INTO CZESCI_Z (ID, STATUS) VALUES (1, 0);
INSERT INTO CZESCI_Z (ID, STATUS) VALUES (2, 1);
INSERT INTO CZESCI_Z (ID, STATUS) VALUES (3, 2);
INSERT INTO CZESCI_Z (ID, STATUS) VALUES (4, 3);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (1, 1, 100);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (2, 1, 4);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (2, 4, 2);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (3, 5, 10);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (4, 5, 1000);
)"_s);
    // c_min: part 1 only; c_max: parts 1 and 4 (below 5); awaited 4 + 2 + 10.
    EXPECT_EQ(rows(t.db(), kCounters), QStringList{u"1|2|2|2|1|1|2|1|1|1|16"_s});
}

// A clone gets the keywords and object links of its original, once, and
// nothing else; the original keeps its own.
TEST(PartsProcedures, CloningAPartCopiesItsKeywordsAndObjectLinks)
{
    TempDatabase t;
    fb::Database& db = t.db();
    fb::RunScript(db, uR"(
INSERT INTO CZESCI (ID, NAZWA) VALUES (1, 'Łożysko 6204');
INSERT INTO CZESCI (ID, NAZWA) VALUES (2, 'Łożysko 6204 (kopia)');
INSERT INTO CZESCI_L (IDC, IDS) VALUES (1, 10);
INSERT INTO CZESCI_L (IDC, IDS) VALUES (1, 11);
INSERT INTO CZESCI_LM (IDC, IDM) VALUES (1, 20);
INSERT INTO CZESCI_REPO (IDC, ILE) VALUES (1, 1);
INSERT INTO CZESCI_L (IDC, IDS) VALUES (2, 11);
EXECUTE PROCEDURE KLONUJ_CZESC(1, 2);
)"_s);
    EXPECT_EQ(rows(db, u"select idc, ids from czesci_l order by idc, ids"_s),
              (QStringList{u"1|10"_s, u"1|11"_s, u"2|10"_s, u"2|11"_s}));
    EXPECT_EQ(rows(db, u"select idc, idm from czesci_lm order by idc"_s),
              (QStringList{u"1|20"_s, u"2|20"_s}));
    EXPECT_EQ(rows(db, u"select idc from czesci_repo"_s), QStringList{u"1"_s});
}

// A part nothing in the store's history names goes with its keywords, object
// links and repository rows; one that issues or order items name is refused
// with the reason, and nothing of it goes.
TEST(PartsProcedures, DeletingAPartRemovesItsOwnRowsOrIsRefusedWhileHistoryNamesIt)
{
    const struct {
        const char* name;
        QString history; // rows naming part 1
        bool refused;
    } cases[] = {
        {"nothing names it", QString(), false},
        {"an issue names it", u"INSERT INTO CZESCI_R (ID_C, ILE) VALUES (1, 2);"_s, true},
        {"an order item names it", u"INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (1, 1, 2);"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDatabase t;
        fb::Database& db = t.db();
        fb::RunScript(db, uR"(
INSERT INTO CZESCI (ID, NAZWA) VALUES (1, 'Pasek klinowy');
INSERT INTO CZESCI (ID, NAZWA) VALUES (2, 'Filtr');
INSERT INTO CZESCI_L (IDC, IDS) VALUES (1, 10);
INSERT INTO CZESCI_L (IDC, IDS) VALUES (2, 10);
INSERT INTO CZESCI_LM (IDC, IDM) VALUES (1, 20);
INSERT INTO CZESCI_LM (IDC, IDM) VALUES (2, 20);
INSERT INTO CZESCI_REPO (IDC, ILE) VALUES (1, 1);
INSERT INTO CZESCI_REPO (IDC, ILE) VALUES (2, 1);
)"_s + c.history);
        QString refusal;
        try {
            fb::RunScript(db, u"EXECUTE PROCEDURE DELETE_CZESCI(1);"_s);
        } catch (const fb::DbError& e) {
            refusal = e.message();
        }
        const QString counts = u"select (select count(*) from czesci where id = %1), "
                               "(select count(*) from czesci_l where idc = %1), "
                               "(select count(*) from czesci_lm where idc = %1), "
                               "(select count(*) from czesci_repo where idc = %1) from rdb$database"_s;
        EXPECT_EQ(refusal.contains(u"wycofać z użycia"_s), c.refused) << refusal.toStdString();
        EXPECT_EQ(rows(db, counts.arg(1)), QStringList{c.refused ? u"1|1|1|1"_s : u"0|0|0|0"_s});
        EXPECT_EQ(rows(db, counts.arg(2)), QStringList{u"1|1|1|1"_s});
    }
}

TEST(PartsProcedures, DeletingAnOrderRemovesItsItemsOnly)
{
    TempDatabase t;
    fb::Database& db = t.db();
    fb::RunScript(db, uR"(
INSERT INTO CZESCI_Z (ID, NR) VALUES (1, 'ZAM/1/2026');
INSERT INTO CZESCI_Z (ID, NR) VALUES (2, 'ZAM/2/2026');
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (1, 5, 1);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (1, 6, 1);
INSERT INTO CZESCI_ZP (ID_Z, ID_C, ILE) VALUES (2, 5, 3);
EXECUTE PROCEDURE DELETE_ZAKUPY(1);
)"_s);
    EXPECT_EQ(rows(db, u"select id from czesci_z"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select id_z, ile from czesci_zp"_s), QStringList{u"2|3"_s});
}

// A project goes with its history; the parts issued to it stay in the store's
// history without it.
TEST(PartsProcedures, DeletingAProjectKeepsItsIssuesUnlinked)
{
    TempDatabase t;
    fb::Database& db = t.db();
    fb::RunScript(db, uR"(
INSERT INTO PROJEKTY (ID, NAZWA) VALUES (1, 'Nowa linia');
INSERT INTO PROJEKTY (ID, NAZWA) VALUES (2, 'Remont hali');
INSERT INTO PROJEKTY_H (IDP, NAZWA) VALUES (1, 'Start');
INSERT INTO PROJEKTY_H (IDP, NAZWA) VALUES (2, 'Start');
INSERT INTO CZESCI_R (ID, TYP, ID_C, ID_P, ILE) VALUES (1, 4, 7, 1, 2);
INSERT INTO CZESCI_R (ID, TYP, ID_C, ID_P, ILE) VALUES (2, 4, 7, 2, 1);
EXECUTE PROCEDURE DELETE_PROJEKT(1);
)"_s);
    EXPECT_EQ(rows(db, u"select id from projekty"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select idp from projekty_h"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select id, typ, id_p, ile from czesci_r order by id"_s),
              (QStringList{u"1|4|0|2"_s, u"2|4|2|1"_s}));
}

// Prices, stock and amounts keep their digits: no column is single precision.
TEST(PartsProcedures, NoColumnIsSinglePrecision)
{
    TempDatabase t;
    EXPECT_EQ(rows(t.db(),
                   u"select trim(r.rdb$relation_name) || '.' || trim(r.rdb$field_name) "
                   "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                   "where coalesce(r.rdb$system_flag, 0) = 0 and f.rdb$field_type = 10"_s),
              QStringList());
}

// The awaited quantities are a 64-bit sum: one order past 2^31 is shown, and
// the other counters with it.
TEST(PartsCounters, AwaitedQuantitiesPastTwoToThe31AreCounted)
{
    TempDatabase t;
    fb::RunScript(t.db(), uR"(
INSERT INTO CZESCI_Z (ID, STATUS) VALUES (1, 1);
INSERT INTO CZESCI_ZP (ID, ID_Z, ILE) VALUES (1, 1, 3000000000);
INSERT INTO CZESCI_ZP (ID, ID_Z, ILE) VALUES (2, 1, 3000000000);
)"_s);
    EXPECT_EQ(rows(t.db(), kCounters), QStringList{u"0|0|0|0|0|0|0|0|0|0|6000000000"_s});
}

// Stocks and quantities are kept at four decimals however they are written,
// from one workstation or two: the sums that doubles leave at 4.700000000000001
// or -2.8e-17 are stored as exactly 4.7 and 0.
TEST(PartsQuantities, EveryWriteKeepsFourDecimals)
{
    TempDatabase t;
    const std::unique_ptr<fb::Database> other = t.connectAgain();
    fb::Database* sides[] = {&t.db(), other.get()};
    const struct {
        const char* what;
        double start;
        std::vector<double> issued;
        double stored;
    } cases[] = {
        {"5 - 3 x 0.1", 5, {0.1, 0.1, 0.1}, 4.7},
        {"0.3 - 0.1 - 0.2", 0.3, {0.1, 0.2}, 0},
        {"0.1 + 0.2 taken from 0", 0, {-0.1, -0.2}, 0.3},
        {"a fifth decimal rounds at each write", 1, {0.00004, 0.00006}, 0.9999},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"INSERT INTO CZESCI (ID, ILE) VALUES (:id, :ile)"_s,
                                                {id, c.start}));
        for (size_t i = 0; i < c.issued.size(); ++i) {
            fb::Database& db = *sides[i % 2];
            ASSERT_FALSE(TempDatabase::runStatement(db, u"UPDATE CZESCI SET ILE = ILE - :q WHERE ID = :id"_s,
                                                    {c.issued[i], id}));
            ASSERT_FALSE(TempDatabase::runStatement(
                db, u"INSERT INTO CZESCI_R (ID_C, ILE) VALUES (:id, :ile)"_s, {id, c.issued[i] * 3}));
        }
        EXPECT_EQ(
            TempDatabase::firstValue(t.db(), u"SELECT ILE FROM CZESCI WHERE ID = %1"_s.arg(id)).toDouble(),
            c.stored);
    }
    // Issue and order quantities too: 0.3 - 0.1 written as it came is kept as 0.2.
    ASSERT_FALSE(TempDatabase::runStatement(t.db(), u"INSERT INTO CZESCI_ZP (ID, ILE) VALUES (1, :ile)"_s,
                                            {0.3 - 0.1}));
    EXPECT_EQ(TempDatabase::firstValue(t.db(), u"SELECT ILE FROM CZESCI_ZP WHERE ID = 1"_s).toDouble(), 0.2);
    EXPECT_EQ(TempDatabase::firstValue(t.db(), u"SELECT COUNT(*) FROM CZESCI_R WHERE ILE <> ROUND(ILE, 4)"_s)
                  .toInt(),
              0);
}
