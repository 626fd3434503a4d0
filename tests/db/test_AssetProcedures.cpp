// The asset register's tables and the procedures its windows call: what a
// delete removes and keeps, what a clone copies, the in-use answer for every
// table that points to an object, and the keys and values the database keeps.

#include "FbDatabase.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each record comes back as one text with its columns joined by '|', and a null column reads as
// empty text. So a cleared ID_M of record 1 shows as "1|" and a zero as "1|0", which lets the
// tests below tell null from 0.
QStringList rows(fb::Database& db, const QString& sql)
{
    return TempDatabase::rows(db, sql);
}

// The procedure is selectable, so it is read like a table with one column R. toInt() turns a null
// into 0 as well, so a null answer would count as "not in use" here.
int inUse(fb::Database& db, int idm)
{
    return TempDatabase::firstValue(db, u"select r from ID_MASZYNY_IN_USE(%1)"_s.arg(idm)).toInt();
}

} // namespace

// For every table that points to objects, one row pointing to an object makes
// the answer not 0; objects nobody points to stay at 0.
TEST(AssetProcedures, AnObjectIsInUseWhenAnyTablePointsToIt)
{
    // Each statement takes the object's number at %1; arg() replaces every occurrence of it, as in
    // the TPM_PM row, where the number is both the row's id and the reference. A new table that
    // points to objects needs a line here, or the in-use answer for it goes untested.
    const QString references[] = {
        u"INSERT INTO EV (MODE, ID_M) VALUES (0, %1)"_s,
        u"INSERT INTO EV_PDM (ID_M) VALUES (%1)"_s,
        u"INSERT INTO TPM_PM (ID, M_ID) VALUES (%1, %1)"_s,
        u"INSERT INTO TPM_PM_CMT (M_ID) VALUES (%1)"_s,
        u"INSERT INTO TPM_KAIZEN (M_ID) VALUES (%1)"_s,
        u"INSERT INTO MASZYNY_AP (ID_M, NAZWA) VALUES (%1, 'Sterownik')"_s,
        u"INSERT INTO MASZYNY_LICZNIKI (ID_M, STAN) VALUES (%1, 10)"_s,
        u"INSERT INTO MASZYNA_TLLOG (ID_M, MODE) VALUES (%1, 2)"_s,
        u"INSERT INTO MASZYNY_I (IDM, IDS) VALUES (%1, 7)"_s,
        u"INSERT INTO CZESCI_LM (IDM, IDC) VALUES (%1, 7)"_s,
        u"INSERT INTO TOOLS_L (IDM, IDN) VALUES (%1, 7)"_s,
        u"INSERT INTO ZASOBY_LM (IDM, IDZ) VALUES (%1, 7)"_s,
        u"INSERT INTO TOOLS (NAZWA, ZNM, ZNM_ID) VALUES ('Matryca', 1, %1)"_s,
        u"INSERT INTO PP_KARTA (NAZWA, ID_M) VALUES ('Suwmiarka', %1)"_s,
        u"INSERT INTO DOKUMENTY (NAZWA, ID_M) VALUES ('DTR', %1)"_s,
        u"INSERT INTO WYPADKI (NAZWA, ID_M) VALUES ('Skaleczenie', %1)"_s,
        u"INSERT INTO ORYZYKA (NUMER, ID_M) VALUES ('OR/1', %1)"_s,
        u"INSERT INTO EV_PLANP (ID_M) VALUES (%1)"_s,
        u"INSERT INTO CZESCI_R (ID_M, ID_C) VALUES (%1, 7)"_s,
        u"INSERT INTO PROJEKTY (NAZWA, ID_M) VALUES ('Modernizacja', %1)"_s,
    };
    // All the cases share one database, so rows of earlier cases stay in it. Each case therefore
    // gets a new object number, from 1 up to 20.
    TempDatabase t;
    fb::Database& db = t.db();
    int idm = 0;
    for (const QString& reference : references) {
        ++idm;
        fb::RunScript(db, u"INSERT INTO MASZYNY (ID, NAZWA) VALUES (%1, 'Obiekt');"_s.arg(idm));
        // Asked before the reference exists, so the change to a non-zero answer below can only
        // come from that one row.
        EXPECT_EQ(inUse(db, idm), 0) << reference.toStdString();
        fb::RunScript(db, reference.arg(idm) + u';');
        EXPECT_NE(inUse(db, idm), 0) << reference.toStdString();
    }
    // Each row pointed to its own object only.
    fb::RunScript(db, u"INSERT INTO MASZYNY (ID, NAZWA) VALUES (100, 'Wolny');"_s);
    // By now twenty tables hold rows pointing to objects 1 to 20. A procedure that only looked
    // whether a table has rows, without comparing the object's number, would fail here.
    EXPECT_EQ(inUse(db, 100), 0);
}

// Two objects get the same set of rows and one is deleted. The rows then fall into two groups:
// those that must be gone for object 1, and those that must stay with their reference cleared.
// Object 2 is the control for both.
TEST(AssetProcedures, DeletingAnObjectRemovesWhatIsItsOwnAndKeepsOtherRecords)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // Objects 1 and 2 alike; only 1 is deleted.
    for (int idm : {1, 2})
        fb::RunScript(db, uR"(
INSERT INTO MASZYNY (ID, NAZWA) VALUES (%1, 'Obiekt');
INSERT INTO EV (ID, MODE, ID_M) VALUES (%1, 0, %1);
INSERT INTO EV_DP (ID_EV, NAZWA) VALUES (%1, 'Zadanie');
INSERT INTO EV_PDM (ID_M) VALUES (%1);
INSERT INTO TPM_PM (ID, M_ID) VALUES (%1, %1);
INSERT INTO TPM_PM_CMT (M_ID, PM_ID) VALUES (%1, %1);
INSERT INTO MASZYNY_AP (ID_M, NAZWA) VALUES (%1, 'Napęd');
INSERT INTO MASZYNY_LICZNIKI (ID_M, STAN) VALUES (%1, 5);
INSERT INTO MASZYNA_TLLOG (ID_M, MODE) VALUES (%1, 2);
INSERT INTO MASZYNY_I (IDM, IDS) VALUES (%1, 8);
INSERT INTO CZESCI_LM (IDM, IDC) VALUES (%1, 8);
INSERT INTO TOOLS_L (IDM, IDN) VALUES (%1, 8);
INSERT INTO ZASOBY_LM (IDM, IDZ) VALUES (%1, 8);
INSERT INTO DOKUMENTY (NAZWA, ID_M) VALUES ('DTR', %1);
INSERT INTO TOOLS (ID, NAZWA, ZNM, ZNM_ID) VALUES (%1, 'Matryca', 1, %1);
INSERT INTO PP_KARTA (ID, NAZWA, ID_M) VALUES (%1, 'Suwmiarka', %1);
INSERT INTO WYPADKI (ID, NAZWA, ID_M) VALUES (%1, 'Skaleczenie', %1);
INSERT INTO ORYZYKA (ID, NUMER, ID_M) VALUES (%1, 'OR', %1);
INSERT INTO TPM_KAIZEN (ID, M_ID) VALUES (%1, %1);
INSERT INTO CZESCI_R (ID, ID_M, ID_C) VALUES (%1, %1, 8);
INSERT INTO PROJEKTY (ID, NAZWA, ID_M) VALUES (%1, 'Modernizacja', %1);
)"_s.arg(idm));

    // The script above gives the rows explicit ids equal to the object's number where a later
    // check needs them. Event 1 belongs to object 1, for example, so its task item can be found by
    // ID_EV = 1 even after the event itself is gone.
    fb::RunScript(db, u"EXECUTE PROCEDURE DELETE_MASZYNA(1);"_s);

    // Tables whose rows have no meaning without the object. EV_DP has no column for the object; it
    // is reached through the event, so the delete has to take the task items along with the
    // events.
    const QString owned[] = {
        u"select count(*) from MASZYNY where id = %1"_s,
        u"select count(*) from EV where id_m = %1"_s,
        u"select count(*) from EV_DP where id_ev = %1"_s,
        u"select count(*) from EV_PDM where id_m = %1"_s,
        u"select count(*) from TPM_PM where m_id = %1"_s,
        u"select count(*) from TPM_PM_CMT where m_id = %1"_s,
        u"select count(*) from MASZYNY_AP where id_m = %1"_s,
        u"select count(*) from MASZYNY_LICZNIKI where id_m = %1"_s,
        u"select count(*) from MASZYNA_TLLOG where id_m = %1"_s,
        u"select count(*) from MASZYNY_I where idm = %1"_s,
        u"select count(*) from CZESCI_LM where idm = %1"_s,
        u"select count(*) from TOOLS_L where idm = %1"_s,
        u"select count(*) from ZASOBY_LM where idm = %1"_s,
        u"select count(*) from DOKUMENTY where id_m = %1"_s,
    };
    for (const QString& count : owned) {
        // The pair of checks catches both mistakes: a table left out of the delete gives 1 for
        // object 1, and a delete without the right condition gives 0 for object 2.
        EXPECT_EQ(TempDatabase::firstValue(db, count.arg(1)).toInt(), 0) << count.toStdString();
        EXPECT_EQ(TempDatabase::firstValue(db, count.arg(2)).toInt(), 1) << count.toStdString();
    }
    // Records of their own stay, without the object.
    EXPECT_EQ(rows(db, u"select id, znm, znm_id from TOOLS order by id"_s),
              (QStringList{u"1|0|0"_s, u"2|1|2"_s}));
    // In these tables "no object" is null, seen as nothing after the bar: "1|" for the freed
    // record against "2|2" for the untouched one.
    for (const QString& table : {u"PP_KARTA"_s, u"WYPADKI"_s, u"ORYZYKA"_s})
        EXPECT_EQ(rows(db, u"select id, id_m from %1 order by id"_s.arg(table)),
                  (QStringList{u"1|"_s, u"2|2"_s}))
            << table.toStdString();
    // The same rule as above, null for no object; the table stands apart only because its column
    // is M_ID.
    EXPECT_EQ(rows(db, u"select id, m_id from TPM_KAIZEN order by id"_s), (QStringList{u"1|"_s, u"2|2"_s}));
    // Here "no object" is written as 0 and not as null. Code that looks for records without an
    // object has to use the value that fits the table.
    for (const QString& table : {u"CZESCI_R"_s, u"PROJEKTY"_s})
        EXPECT_EQ(rows(db, u"select id, id_m from %1 order by id"_s.arg(table)),
                  (QStringList{u"1|0"_s, u"2|2"_s}))
            << table.toStdString();
    // Object 2 is still pointed to from many tables, yet the answer is 1: it is a yes or no, not a
    // count of references.
    EXPECT_EQ(inUse(db, 2), 1);
}

namespace {

// A type with a row in every satellite table: a failure code, the four kinds
// of allowed entries and an inspection definition with one task.
void addTypeWithSatellites(fb::Database& db, int idt)
{
    // The database numbers the inspection definition, so the task finds its parent as the highest
    // ID among the type's definitions. That is the right one because the type has just been given
    // its only definition. The type's number is also part of the failure code, K1 or K2, so rows
    // of different types can be told apart.
    fb::RunScript(db, uR"(
INSERT INTO MASZYNA_TYP (ID, NAZWA) VALUES (%1, 'Typ %1');
INSERT INTO MASZYNA_TYP_KA (ID_T, KOD, OPIS) VALUES (%1, 'K%1', 'Przegrzanie');
INSERT INTO MASZYNA_TYP_IAL (IDT, IDS) VALUES (%1, 11);
INSERT INTO MASZYNA_TYP_IEL (IDT, IDS) VALUES (%1, 12);
INSERT INTO MASZYNA_TYP_CP (IDT, IDS) VALUES (%1, 13);
INSERT INTO MASZYNA_TYP_TPM (IDT, IDS) VALUES (%1, 14);
INSERT INTO MASZYNA_TYP_DP (ID_T, NAZWA) VALUES (%1, 'Miesięczny');
INSERT INTO MASZYNA_TYP_DPSC (ID_DP, NAZWA, ID_W, UWAGI)
  SELECT MAX(ID), 'Smarowanie', 3, 'co 30 dni' FROM MASZYNA_TYP_DP WHERE ID_T = %1;
)"_s.arg(idt));
}

// The satellite rows of a type, one text per table.
QStringList satellitesOf(fb::Database& db, int idt)
{
    // The texts leave out the type's own number, so the lists of two types can be compared
    // directly to prove a copy. The order of the list is that of the queries; within one table
    // nothing sorts the rows, which is enough while each table has one row per type.
    QStringList result;
    for (const QString& sql : {
             u"select kod || '/' || opis from MASZYNA_TYP_KA where id_t = %1"_s,
             u"select 'ial ' || ids from MASZYNA_TYP_IAL where idt = %1"_s,
             u"select 'iel ' || ids from MASZYNA_TYP_IEL where idt = %1"_s,
             u"select 'cp ' || ids from MASZYNA_TYP_CP where idt = %1"_s,
             u"select 'tpm ' || ids from MASZYNA_TYP_TPM where idt = %1"_s,
             u"select d.nazwa || ': ' || s.nazwa || '/' || s.id_w || '/' || s.uwagi from MASZYNA_TYP_DP d "
             "join MASZYNA_TYP_DPSC s on s.id_dp = d.id where d.id_t = %1"_s,
         })
        result += rows(db, sql.arg(idt));
    // A definition and its task make one text through the join, so a type from
    // addTypeWithSatellites gives 6 texts for 7 satellite tables. A definition without tasks, or
    // tasks without their definition, give no text at all.
    return result;
}

} // namespace

// The same delete is tried twice on type 1: first while an object has that type, then after the
// object is gone. Type 2 shows that the delete stays within its own type.
TEST(AssetProcedures, ATypeInUseIsNotDeletedAndAFreeOneGoesWithItsSatellites)
{
    TempDatabase t;
    fb::Database& db = t.db();
    addTypeWithSatellites(db, 1);
    addTypeWithSatellites(db, 2);
    const QStringList before = satellitesOf(db, 1);
    // Stops the test if the setup is incomplete: with an empty list the later comparison with the
    // state before would pass without proving anything.
    ASSERT_EQ(before.size(), 6);
    fb::RunScript(db, u"INSERT INTO MASZYNY (ID, NAZWA, ID_T) VALUES (1, 'Prasa', 1);"_s);

    // runStatement gives the kind of error, or nullopt when the statement went through. The
    // refusal arrives as Other and not as ForeignKey, so a caller cannot recognise it by the
    // foreign-key kind.
    EXPECT_EQ(TempDatabase::runStatement(db, u"EXECUTE PROCEDURE DELETE_MASZYNA_TYP(1)"_s),
              fb::ErrorKind::Other);
    EXPECT_EQ(TempDatabase::firstValue(db, u"select count(*) from MASZYNA_TYP where id = 1"_s).toInt(), 1);
    // A refused delete must leave everything as it was; satellites removed ahead of the refusal
    // would show here.
    EXPECT_EQ(satellitesOf(db, 1), before);

    // Object 1 was the only one of this type, so deleting it is what frees the type for the second
    // try.
    fb::RunScript(db, u"EXECUTE PROCEDURE DELETE_MASZYNA(1);"_s);
    EXPECT_EQ(TempDatabase::runStatement(db, u"EXECUTE PROCEDURE DELETE_MASZYNA_TYP(1)"_s), std::nullopt);
    EXPECT_EQ(TempDatabase::firstValue(db, u"select count(*) from MASZYNA_TYP where id = 1"_s).toInt(), 0);
    EXPECT_EQ(satellitesOf(db, 1), QStringList());
    // satellitesOf reaches the tasks by way of their definition and would not see tasks left
    // behind without one. They are counted here directly by ID_DP; type 1 was added first, so its
    // definition has number 1.
    EXPECT_EQ(
        TempDatabase::firstValue(db, u"select count(*) from MASZYNA_TYP_DPSC where id_dp = 1"_s).toInt(), 0);
    EXPECT_EQ(satellitesOf(db, 2).size(), 6);
}

// The clone procedure fills a type that already exists; it takes the source first and the target
// second, and does not create the type row itself.
TEST(AssetProcedures, ATypeCloneGetsTheSourcesSatellitesOnce)
{
    TempDatabase t;
    fb::Database& db = t.db();
    addTypeWithSatellites(db, 1);
    // The editor has stored the new type already.
    fb::RunScript(db, u"INSERT INTO MASZYNA_TYP (ID, NAZWA) VALUES (2, 'Kopia');"_s);

    fb::RunScript(db, u"EXECUTE PROCEDURE KLONUJ_TYP(1, 2);"_s);
    EXPECT_EQ(satellitesOf(db, 2), satellitesOf(db, 1));
    // Run again, it adds nothing: a link pair is one row.
    EXPECT_EQ(TempDatabase::runStatement(db, u"EXECUTE PROCEDURE KLONUJ_TYP(1, 2)"_s), std::nullopt);
    // The lists would differ if the second run had doubled a failure code, a link, the definition
    // or its task, because every extra row adds a text.
    EXPECT_EQ(satellitesOf(db, 2), satellitesOf(db, 1));
    // The source keeps its own rows; the copied definition is a row of its own.
    EXPECT_EQ(satellitesOf(db, 1).size(), 6);
    // One definition per type is left after both runs. The copy has its own row with ID_T = 2, so
    // a change to one type's definition does not reach the other's.
    EXPECT_EQ(rows(db, u"select id_t from MASZYNA_TYP_DP order by id"_s), (QStringList{u"1"_s, u"2"_s}));
}

// Works one level below the type clone: the tasks are copied from one definition to another, and
// the source definition is then deleted to show that the copies do not depend on it.
TEST(AssetProcedures, AnInspectionDefinitionIsClonedAndDeletedWithItsTasks)
{
    TempDatabase t;
    fb::Database& db = t.db();
    addTypeWithSatellites(db, 1);
    // Definition 1 comes from addTypeWithSatellites, and 'Roczny' gets 2 from the database as the
    // next number. The arguments of the clone call, source 1 and target 2, rely on that order of
    // inserts.
    fb::RunScript(db, uR"(
INSERT INTO MASZYNA_TYP_DPSC (ID_DP, NAZWA, ID_W) VALUES (1, 'Czyszczenie', 4);
INSERT INTO MASZYNA_TYP_DP (ID_T, NAZWA) VALUES (1, 'Roczny');
EXECUTE PROCEDURE KLONUJ_DP_SC(1, 2);
)"_s);
    const QString tasks = u"select nazwa || '/' || id_w from MASZYNA_TYP_DPSC where id_dp = %1 order by id"_s;
    // Sorted by id, so the copies must also have been stored in the order of the source's tasks.
    EXPECT_EQ(rows(db, tasks.arg(2)), (QStringList{u"Smarowanie/3"_s, u"Czyszczenie/4"_s}));

    // The definition goes with both of its tasks, while the two copies stay because their ID_DP is
    // 2.
    fb::RunScript(db, u"EXECUTE PROCEDURE DELETE_MASZYNA_DP(1);"_s);
    EXPECT_EQ(rows(db, u"select id from MASZYNA_TYP_DP"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, tasks.arg(1)), QStringList());
    EXPECT_EQ(rows(db, tasks.arg(2)).size(), 2);
}

TEST(AssetProcedures, AnInstrumentGoesWithItsCalibrationTasksOnly)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // ID_OP alone does not make an event a calibration of the instrument; MODE must be 10 as well.
    // Event 1 meets both conditions and goes, event 2 belongs to instrument 2, and event 3 has
    // ID_OP = 1 but MODE 0, so both of these stay.
    fb::RunScript(db, uR"(
INSERT INTO PP_KARTA (ID, NAZWA) VALUES (1, 'Suwmiarka');
INSERT INTO PP_KARTA (ID, NAZWA) VALUES (2, 'Mikrometr');
INSERT INTO EV (ID, MODE, ID_OP) VALUES (1, 10, 1);
INSERT INTO EV_DP (ID_EV, NAZWA) VALUES (1, 'Wzorcowanie');
INSERT INTO EV (ID, MODE, ID_OP) VALUES (2, 10, 2);
INSERT INTO EV (ID, MODE, ID_OP) VALUES (3, 0, 1);
EXECUTE PROCEDURE DELETE_PP_KARTA(1);
)"_s);
    EXPECT_EQ(rows(db, u"select id from PP_KARTA"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select id from EV order by id"_s), (QStringList{u"2"_s, u"3"_s}));
    // The only task item belonged to event 1, so an empty table shows that the delete goes down to
    // the lines of the events it removes.
    EXPECT_EQ(rows(db, u"select id from EV_DP"_s), QStringList());
}

TEST(AssetProcedures, AToolGoesWithItsHistoryLinksAndInspectionTasks)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // Both tools get the same rows, so what is left of tool 2 shows that each delete is limited to
    // one tool. Its inspection tasks are events with MODE 9 and the tool's number in ID_T.
    for (int id : {1, 2})
        fb::RunScript(db, uR"(
INSERT INTO TOOLS (ID, NAZWA) VALUES (%1, 'Matryca');
INSERT INTO TOOLS_H (ID_N, NAZWA) VALUES (%1, 'Naprawa');
INSERT INTO TOOLS_L (IDN, IDM) VALUES (%1, 5);
INSERT INTO EV (ID, MODE, ID_T) VALUES (%1, 9, %1);
)"_s.arg(id));
    // An event of another kind whose ID_T names the same number is not the tool's.
    fb::RunScript(db, u"INSERT INTO EV (ID, MODE, ID_T) VALUES (3, 7, 1);"_s);

    fb::RunScript(db, u"EXECUTE PROCEDURE DELETE_TOOL(1);"_s);
    EXPECT_EQ(rows(db, u"select id from TOOLS"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select id_n from TOOLS_H"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select idn from TOOLS_L"_s), QStringList{u"2"_s});
    // Event 1 is gone with tool 1. Event 2 belongs to the other tool, and event 3 has ID_T = 1
    // with MODE 7, so a delete that compared ID_T without MODE would wrongly take it.
    EXPECT_EQ(rows(db, u"select id from EV order by id"_s), (QStringList{u"2"_s, u"3"_s}));
}

TEST(AssetProcedures, AFileResourceGoesWithItsLinksAndNothingPointsToItAfterwards)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // File 1 stands in every kind of place that can name a file: both link tables, two of the
    // object's three TPMF columns, an instrument, a tool and an event. File 2 sits between them in
    // TPMF2 to show that each column is cleared on its own.
    fb::RunScript(db, uR"(
INSERT INTO ZASOBY (ID, NAZWA, PATH) VALUES (1, 'Instrukcja', 'dtr/prasa.pdf');
INSERT INTO ZASOBY (ID, NAZWA, PATH) VALUES (2, 'Rysunek', 'rys/prasa.dwg');
INSERT INTO ZASOBY_L (IDZ, IDS) VALUES (1, 19);
INSERT INTO ZASOBY_L (IDZ, IDS) VALUES (2, 19);
INSERT INTO ZASOBY_LM (IDZ, IDM) VALUES (1, 1);
INSERT INTO ZASOBY_LM (IDZ, IDM) VALUES (2, 1);
INSERT INTO MASZYNY (ID, NAZWA, TPMF1, TPMF2, TPMF3) VALUES (1, 'Prasa', 1, 2, 1);
INSERT INTO PP_KARTA (ID, NAZWA, ID_FILE) VALUES (1, 'Suwmiarka', 1);
INSERT INTO TOOLS (ID, NAZWA, FL_ID) VALUES (1, 'Matryca', 1);
INSERT INTO EV (ID, MODE, FILE_ID) VALUES (1, 0, 1);
EXECUTE PROCEDURE DELETE_ZASOBY(1);
)"_s);
    EXPECT_EQ(rows(db, u"select id from ZASOBY"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select idz from ZASOBY_L"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select idz from ZASOBY_LM"_s), QStringList{u"2"_s});
    // Null, 2, null: the columns that named file 1 are emptied and the one naming file 2 keeps its
    // value.
    EXPECT_EQ(rows(db, u"select tpmf1, tpmf2, tpmf3 from MASZYNY"_s), QStringList{u"|2|"_s});
    EXPECT_EQ(rows(db, u"select id_file from PP_KARTA"_s), QStringList{u""_s});
    EXPECT_EQ(rows(db, u"select fl_id from TOOLS"_s), QStringList{u""_s});
    // In the event table "no file" is 0, unlike the null left in the three tables above.
    EXPECT_EQ(rows(db, u"select file_id from EV"_s), QStringList{u"0"_s});
}

TEST(AssetProcedures, ARiskAssessmentIsClonedAndDeletedWithItsLines)
{
    TempDatabase t;
    fb::Database& db = t.db();
    fb::RunScript(db, uR"(
INSERT INTO ORYZYKA (ID, NUMER) VALUES (1, 'OR/1');
INSERT INTO ORYZYKA_LZ (ID_OR, TYP, ZRODLO, SKUTKI, W_P, W_Z, W_W, RPN, RS)
  VALUES (1, 'Mechaniczne', 'Wał', 'Uraz', 2, 3, 4, 24, 'średnie');
INSERT INTO ORYZYKA_LZ (ID_OR, TYP, ZRODLO, SKUTKI, W_P, W_Z, W_W, RPN, RS)
  VALUES (1, 'Termiczne', 'Grzałka', 'Oparzenie', 1, 1, 1, 1, 'niskie');
INSERT INTO ORYZYKA (ID, NUMER) VALUES (2, 'OR/2');
EXECUTE PROCEDURE KLONUJ_ORYZYKA_LZ(1, 2);
)"_s);
    // The query leaves out ID and ID_OR, the two columns in which a copy must differ from its
    // source, so equal results mean that all the other listed values were copied and in the same
    // order.
    const QString lines = u"select typ, zrodlo, skutki, w_p, w_z, w_w, rpn, rs from ORYZYKA_LZ "
                          "where id_or = %1 order by id"_s;
    EXPECT_EQ(rows(db, lines.arg(2)), rows(db, lines.arg(1)));
    // Two empty lists would be equal too; the count proves that both lines were really there to
    // compare.
    EXPECT_EQ(rows(db, lines.arg(2)).size(), 2);

    fb::RunScript(db, u"EXECUTE PROCEDURE DELETE_ORYZYKA(1);"_s);
    EXPECT_EQ(rows(db, u"select id from ORYZYKA"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, lines.arg(1)), QStringList());
    // The copies hang on assessment 2 and must outlast the source they were made from.
    EXPECT_EQ(rows(db, lines.arg(2)).size(), 2);
}

TEST(AssetProcedures, ADeletedFirmLeavesItsNameAsTypedText)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // Firm 1 is the producer of object 1 and the supplier of object 2, and firm 2 supplies object
    // 1. Both firm columns are thus cleared at least once, and one reference to another firm must
    // come through unchanged.
    fb::RunScript(db, uR"(
INSERT INTO FIRMY (ID, NAZWA, NAZWAS) VALUES (1, 'Fabryka Pras S.A.', 'FP');
INSERT INTO FIRMY (ID, NAZWA, NAZWAS) VALUES (2, 'Serwis Sp. z o.o.', 'SE');
INSERT INTO FIRMY_L (IDF, IDS) VALUES (1, 9);
INSERT INTO FIRMY_L (IDF, IDS) VALUES (2, 9);
INSERT INTO MASZYNY (ID, NAZWA, PRODUCENT, PROD_FID, DOSTAWCA, DOST_FID)
  VALUES (1, 'Prasa', 'Fabryka Pras S.A.', 1, 'Serwis Sp. z o.o.', 2);
INSERT INTO MASZYNY (ID, NAZWA, DOSTAWCA, DOST_FID) VALUES (2, 'Tokarka', 'Fabryka Pras S.A.', 1);
INSERT INTO PP_KARTA (ID, NAZWA, PRODUCENT, PRODUCENT_ID) VALUES (1, 'Suwmiarka', 'Fabryka Pras S.A.', 1);
INSERT INTO TOOLS (ID, NAZWA, FIRMA, FIRMA_ID) VALUES (1, 'Matryca', 'Fabryka Pras S.A.', 1);
EXECUTE PROCEDURE DELETE_FIRMA(1);
)"_s);
    EXPECT_EQ(rows(db, u"select id from FIRMY"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(db, u"select idf from FIRMY_L"_s), QStringList{u"2"_s});
    // Only the number turns to 0; the name beside it stays as plain text. For object 1 the
    // producer becomes "Fabryka Pras S.A.|0" while the supplier keeps its 2. Object 2 was stored
    // without a producer, so its name is null and its PROD_FID reads 0 as well.
    EXPECT_EQ(rows(db, u"select producent, prod_fid, dostawca, dost_fid from MASZYNY order by id"_s),
              (QStringList{u"Fabryka Pras S.A.|0|Serwis Sp. z o.o.|2"_s, u"|0|Fabryka Pras S.A.|0"_s}));
    EXPECT_EQ(rows(db, u"select producent, producent_id from PP_KARTA"_s),
              QStringList{u"Fabryka Pras S.A.|0"_s});
    EXPECT_EQ(rows(db, u"select firma, firma_id from TOOLS"_s), QStringList{u"Fabryka Pras S.A.|0"_s});
}

// Every link table holds a pair once: a second link of the same pair is
// refused, the same record with another partner is not.
TEST(AssetSchema, ALinkPairIsHeldOnce)
{
    // The columns are listed in pairs because the tables name them differently; both are inserted
    // as plain numbers, with no parent rows made for them.
    struct Link {
        const char* table;
        const char* first;
        const char* second;
    };
    TempDatabase t;
    fb::Database& db = t.db();
    for (const Link& l :
         {Link{"MASZYNY_I", "IDM", "IDS"}, Link{"CZESCI_LM", "IDC", "IDM"}, Link{"TOOLS_L", "IDN", "IDM"},
          Link{"ZASOBY_LM", "IDZ", "IDM"}, Link{"ZASOBY_L", "IDZ", "IDS"}, Link{"FIRMY_L", "IDF", "IDS"},
          Link{"MASZYNA_TYP_IAL", "IDT", "IDS"}, Link{"MASZYNA_TYP_IEL", "IDT", "IDS"},
          Link{"MASZYNA_TYP_CP", "IDT", "IDS"}, Link{"MASZYNA_TYP_TPM", "IDT", "IDS"}}) {
        // This arg() with three texts fills %1 to %3 in one go and leaves %4 and %5 open. Each
        // later arg() fills the lowest marker left, so insert.arg(1).arg(2) gives VALUES (1, 2).
        const QString insert = u"INSERT INTO %1 (%2, %3) VALUES (%4, %5)"_s.arg(
            QLatin1String(l.table), QLatin1String(l.first), QLatin1String(l.second));
        EXPECT_EQ(TempDatabase::runStatement(db, insert.arg(1).arg(2)), std::nullopt) << l.table;
        EXPECT_EQ(TempDatabase::runStatement(db, insert.arg(1).arg(2)), fb::ErrorKind::UniqueViolation)
            << l.table;
        EXPECT_EQ(TempDatabase::runStatement(db, insert.arg(1).arg(3)), std::nullopt) << l.table;
        // The pair (2, 1) is not the pair (1, 2) turned round: the columns mean different things.
        // With (1, 2) and (1, 3) that makes three rows, the number of distinct ids expected below.
        EXPECT_EQ(TempDatabase::runStatement(db, insert.arg(2).arg(1)), std::nullopt) << l.table;
        // The ids come from the table's generator.
        EXPECT_EQ(
            rows(db, u"select count(distinct id) from %1 where id is not null"_s.arg(QLatin1String(l.table))),
            QStringList{u"3"_s})
            << l.table;
    }
}

// The time of a counter change is the database's: given on neither insert
// nor update, and a value a writer passes does not stand.
TEST(AssetSchema, TheTimeOfACounterChangeIsTheDatabases)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // The first row gives no time and the second an old one; both must end up with the database's
    // own time.
    fb::RunScript(db, uR"(
INSERT INTO MASZYNY_LICZNIKI (ID_M, STAN, OSTAN, ID_P, DRAVO) VALUES (1, 120.5, 100, 3, 0);
INSERT INTO MASZYNY_LICZNIKI (ID_M, STAN, TCHANGE) VALUES (1, 130, '2001-01-01 00:00:00');
)"_s);
    // A margin of one day keeps the check independent of how long the test runs and still rules
    // out the year 2001. A null time also gives 'dawno', since the comparison is then not true.
    const QString recent =
        u"select id, iif(tchange > dateadd(-1 day to current_timestamp), 'teraz', 'dawno') "
        "from MASZYNY_LICZNIKI order by id"_s;
    EXPECT_EQ(rows(db, recent), (QStringList{u"1|teraz"_s, u"2|teraz"_s}));

    // The first update tries to set an old time on both rows, the second changes only the reading
    // of row 1. Row 2 is touched by the first one alone, so its 'teraz' shows that the passed
    // value was replaced.
    fb::RunScript(db, u"UPDATE MASZYNY_LICZNIKI SET TCHANGE = '2001-01-01 00:00:00';\n"
                      "UPDATE MASZYNY_LICZNIKI SET STAN = 140 WHERE ID = 1;"_s);
    EXPECT_EQ(rows(db, recent), (QStringList{u"1|teraz"_s, u"2|teraz"_s}));
}

// The parts change log takes the writer's statement as it stands, keeps
// fractional quantities and numbers its rows itself.
TEST(AssetSchema, APartChangeLogRowKeepsWhatTheWriterGives)
{
    TempDatabase t;
    fb::Database& db = t.db();
    fb::RunScript(db,
                  u"insert into CZESCI_LG ( CZAS, MODE, ID_U, ID_C,  B_ILE, B_IMIN, B_IOPT, B_CENA, B_CENA2, "
                  "B_USE, B_KAT,  A_ILE, A_IMIN, A_IOPT, A_CENA, A_CENA2, A_USE, A_KAT, CR) "
                  "values ('2024-03-01 10:00:00', 1, 4, 7,  2.5, 0.5, 1.25, 10, 12, 0, 3,  1.75, 0.5, 1.25, "
                  "11, 13, 1, 3, 'Łożysko 6204');"_s);
    // ID and M are not in the insert: the first is numbered from 1 and the second reads 0. The
    // quantities 2.5 and 1.75 would lose their fractions in whole-number columns.
    EXPECT_EQ(rows(db, u"select id, m, mode, id_c, b_ile, a_ile, b_iopt, a_use, cr from CZESCI_LG"_s),
              QStringList{u"1|0|1|7|2.5|1.75|1.25|1|Łożysko 6204"_s});
}

// A database the structure update has not brought up yet lacks the
// temporary-location log, the PdM examinations, the TPM tables and columns:
// the in-use test and the deletes work on what it has.
TEST(AssetProcedures, WorkOnADatabaseWithoutTheLaterTables)
{
    TempDatabase t;
    fb::Database& db = t.db();
    // Firebird refuses to drop a table or column that a procedure names directly in its body. A
    // direct reference to one of these would therefore break this setup, as well as the use of the
    // procedures on a database that lacks them.
    fb::RunScript(db, uR"(
DROP TABLE MASZYNA_TLLOG;
DROP TABLE EV_PDM;
DROP TABLE TPM_PM;
DROP TABLE TPM_PM_CMT;
DROP TABLE TPM_KAIZEN;
ALTER TABLE MASZYNY DROP TPMF1, DROP TPMF2, DROP TPMF3;
INSERT INTO MASZYNY (ID, NAZWA) VALUES (1, 'Prasa');
INSERT INTO MASZYNY (ID, NAZWA) VALUES (2, 'Tokarka');
INSERT INTO MASZYNY_AP (ID_M, NAZWA) VALUES (2, 'Napęd');
INSERT INTO ZASOBY (ID, NAZWA) VALUES (1, 'Instrukcja');
INSERT INTO PP_KARTA (ID, NAZWA, ID_FILE) VALUES (1, 'Suwmiarka', 1);
)"_s);
    EXPECT_EQ(inUse(db, 1), 0);
    // Only the MASZYNY_AP row points to object 2, so the test must still search the tables that
    // exist and not give up at the first one that is absent.
    EXPECT_EQ(inUse(db, 2), 1);
    EXPECT_EQ(TempDatabase::runStatement(db, u"EXECUTE PROCEDURE DELETE_MASZYNA(2)"_s), std::nullopt);
    EXPECT_EQ(rows(db, u"select id from MASZYNY"_s), QStringList{u"1"_s});
    EXPECT_EQ(rows(db, u"select count(*) from MASZYNY_AP"_s), QStringList{u"0"_s});
    // The three TPMF columns are gone, but the delete must still clear the references it can
    // reach, such as the instrument's ID_FILE checked below.
    EXPECT_EQ(TempDatabase::runStatement(db, u"EXECUTE PROCEDURE DELETE_ZASOBY(1)"_s), std::nullopt);
    EXPECT_EQ(rows(db, u"select count(*) from ZASOBY"_s), QStringList{u"0"_s});
    EXPECT_EQ(rows(db, u"select id_file from PP_KARTA"_s), QStringList{u""_s});
}
