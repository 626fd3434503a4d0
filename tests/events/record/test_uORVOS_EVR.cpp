// The event record: every column through insert, load and update, what an
// update leaves alone, the code and the calendar columns, new ids with
// several workstations, refused writes and the lost-update guard.

#include "DateTimes.h"
#include "EventsFixture.h"
#include "FbDataSet.h"
#include "database/LoadedRowCheck.h"
#include "record/uORVOS_EVR.h"
#include "util/DateTimeValue.h"

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

using R = TORVO_EVFHRec;
using Member = std::variant<int R::*, bool R::*, double R::*, QString R::*, TDateTime R::*>;

// Every column the record writes, with its field. MB and EX_G are written
// but never read back; CCOUNTM is always 0.
const std::pair<const char*, Member> kColumns[] = {
    {"TIMEA", &R::timeA},
    {"TIMEB", &R::timeB},
    {"TIMEE", &R::timeE},
    {"ID_M", &R::maszyna_id},
    {"ID_PW", &R::pr_dodal_id},
    {"ID_PO", &R::pr_odpow_id},
    {"GORDER", &R::gorder},
    {"FILE_ID", &R::file_id},
    {"ID_T", &R::id_tools},
    {"ID_OP", &R::id_opomiarowanie},
    {"MODE", &R::mode},
    {"OK", &R::ok},
    {"BW", &R::bazaWiedzy},
    {"MB", &R::mb},
    {"NAME", &R::nazwa},
    {"TXT1", &R::txt1},
    {"TXT2", &R::txt2},
    {"TXT3", &R::txt3},
    {"UWAGIW", &R::uwagiw},
    {"HWAIT", &R::hwait},
    {"HWORK", &R::hwork},
    {"HDOWN", &R::hdown},
    {"HSUSP", &R::hsusp},
    {"KOSZT", &R::koszt},
    {"CCOUNT", &R::count},
    {"KATEGORIA", &R::kategoria},
    {"STATE", &R::state},
    {"A_TYP", &R::a_typ},
    {"E_TYP", &R::e_typ},
    {"A_KOD", &R::a_kod},
    {"A_WAGA", &R::a_waga},
    {"P_PODMIOT", &R::p_podmiot},
    {"P_STATUS", &R::p_status},
    {"P_CM", &R::p_cm},
    {"P_COUNT", &R::p_count},
    {"P_IDI", &R::p_idi},
    {"P_IDW", &R::p_idw},
    {"P_PRIOR", &R::p_prior},
    {"P_WZ", &R::p_wz},
    {"FZ", &R::FZ},
    {"FZ_ID", &R::FZ_ID},
    {"FZ_NAME", &R::fz_name},
    {"EX", &R::EX},
    {"EX_TIME", &R::EX_Time},
    {"EX_IDP", &R::EX_IDP},
    {"EX_NAME", &R::EX_NAME},
    {"EX_PP", &R::ex_pp},
    {"EX_G", &R::ex_dravo},
    {"EX_PW", &R::ex_pw},
    {"EX_PR", &R::ex_pr},
    {"FP", &R::FP},
    {"FP_TIME", &R::FP_Time},
    {"FP_NAME", &R::FP_Name},
    {"FP_IDP", &R::FP_IDP},
    {"PP", &R::PP},
    {"PP_TIME", &R::PP_Time},
    {"PP_NAME", &R::PP_Name},
    {"PP_IDP", &R::PP_IDP},
};

bool notReadBack(const char* column)
{
    return qstrcmp(column, "MB") == 0 || qstrcmp(column, "EX_G") == 0;
}

// A value of its own for column i and save s, different for every column
// and for every save.
struct ColumnValue {
    int i;
    int s;
    void operator()(int R::*m, R& r) const { r.*m = 100 * s + i; }
    void operator()(bool R::*m, R& r) const { r.*m = (i + s) % 2 == 1; }
    void operator()(double R::*m, R& r) const { r.*m = 1000.5 * s + i; }
    void operator()(QString R::*m, R& r) const { r.*m = u"kolumna %1 zapis %2 ąę"_s.arg(i).arg(s); }
    void operator()(TDateTime R::*m, R& r) const { r.*m = at(2020 + s, 1 + i % 12, 1 + i % 28, i % 24, s); }
};

// The value as the database holds it, for "column = literal".
struct ColumnLiteral {
    const R& r;
    QString operator()(int R::*m) const { return QString::number(r.*m); }
    QString operator()(bool R::*m) const { return r.*m ? u"1"_s : u"0"_s; }
    QString operator()(double R::*m) const { return QString::number(r.*m, 'g', 17); }
    QString operator()(QString R::*m) const { return u"'"_s + r.*m + u"'"_s; }
    QString operator()(TDateTime R::*m) const
    {
        return u"timestamp '"_s + (r.*m).toQDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"'"_s;
    }
};

struct ColumnText {
    const R& r;
    template <class T> QString operator()(T R::*m) const
    {
        if constexpr (std::is_same_v<T, TDateTime>)
            return QString::number((r.*m).days(), 'g', 17);
        else if constexpr (std::is_same_v<T, QString>)
            return r.*m;
        else
            return QString::number(r.*m);
    }
};

R filled(int save)
{
    R r;
    int i = 0;
    for (const auto& [column, member] : kColumns)
        std::visit([&](auto m) { ColumnValue{++i, save}(m, r); }, member);
    return r;
}

class EventRecord : public EventDatabase {
protected:
    fb::Transaction dsTr{mainDb.get()};
    fb::DataSet ds{mainDb.get(), &dsTr};

    // The row as the database has it against the record, column by column.
    void expectStored(int id, const R& r)
    {
        for (const auto& [column, member] : kColumns) {
            const QString literal = std::visit(ColumnLiteral{r}, member);
            EXPECT_EQ(value(u"select count(*) from ev where id = %1 and %2 = %3"_s.arg(id).arg(
                                QLatin1String(column), literal))
                          .toInt(),
                      1)
                << column << " = " << literal.toStdString();
        }
        EXPECT_EQ(value(u"select ccountm from ev where id = %1"_s.arg(id)).toInt(), 0);
    }

    // The row loaded into a new record against r.
    void expectLoaded(int id, const R& r)
    {
        TORVO_EV_AR loaded;
        ASSERT_TRUE(loaded.SelectToFO(ds, id));
        for (const auto& [column, member] : kColumns) {
            if (!notReadBack(column)) {
                EXPECT_EQ(std::visit(ColumnText{loaded.f}, member), std::visit(ColumnText{r}, member))
                    << column;
            }
        }
    }
};

} // namespace

TEST_F(EventRecord, EveryColumnGoesThroughInsertLoadAndUpdate)
{
    TORVO_EV_AR ar;
    ar.f = filled(1);
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, -1, -1).ok());
    const int id = ar.id_out;
    ASSERT_GT(id, 0);
    expectStored(id, ar.f);
    expectLoaded(id, ar.f);

    ar.f = filled(2);
    ASSERT_TRUE(ar.InsertUpdateFO(q, id, 1, -1, -1).ok());
    EXPECT_EQ(ar.id_out, id);
    expectStored(id, ar.f);
    expectLoaded(id, ar.f);
    EXPECT_EQ(value(u"select count(*) from ev"_s).toInt(), 1);
}

// Costs and hours are written back as they were read, to the last cent: a
// single-precision step on the way would store 1234567.875.
TEST_F(EventRecord, AmountsComeBackAsStoredAfterALoadAndASave)
{
    const double amounts[] = {1234567.89, 99999999.99, 0.1, 8.33, -0.01};
    const char* columns[] = {"KOSZT", "HWAIT", "HWORK", "HDOWN", "HSUSP"};
    for (const double amount : amounts) {
        SCOPED_TRACE(amount);
        const QString literal = QString::number(amount, 'f', 2);
        script(u"DELETE FROM EV; INSERT INTO EV (ID, MODE, NAME, KOSZT, HWAIT, HWORK, HDOWN, HSUSP) "
               u"VALUES (5, 0, 'Awaria', %1, %1, %1, %1, %1);"_s.arg(literal));
        TORVO_EV_AR ar;
        ASSERT_TRUE(ar.SelectToFO(ds, 5));
        EXPECT_EQ(ar.f.koszt, amount);
        ASSERT_TRUE(ar.InsertUpdateFO(q, 5, 1, -1, -1).ok());
        for (const char* column : columns)
            EXPECT_EQ(value(u"select %1 from ev where id = 5"_s.arg(QLatin1String(column))).toDouble(),
                      amount)
                << column;
    }
}

// An update writes the record's columns only: the marker, the code and the
// photos stay; the calendar columns follow the report time in every write.
TEST_F(EventRecord, UpdateLeavesMarkerCodeAndPhotosAndMovesTheCalendarDay)
{
    TORVO_EV_AR ar;
    ar.f.nazwa = u"Wyciek oleju"_s;
    ar.f.timeA = at(2024, 3, 5, 14, 7);
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, -1, -1).ok());
    const int id = ar.id_out;
    EXPECT_EQ(rows(u"select m, rok, mc, dz from ev where id = %1"_s.arg(id)), QStringList{u"0|2024|3|5"_s});

    script(u"UPDATE EV SET M = 1, ID_F1 = 11, ID_F2 = 12 WHERE ID = %1;"_s.arg(id));
    const QString code = value(u"select barcode from ev where id = %1"_s.arg(id)).toString();
    ASSERT_TRUE(ar.SelectToFO(ds, id));
    EXPECT_EQ(ar.f.foto1_id, 11);
    EXPECT_EQ(ar.f.foto2_id, 12);
    ar.f.timeA = at(2025, 1, 31, 6, 0);
    ASSERT_TRUE(ar.InsertUpdateFO(q, id, 1, -1, -1).ok());
    EXPECT_EQ(rows(u"select m, barcode, id_f1, id_f2, rok, mc, dz from ev where id = %1"_s.arg(id)),
              QStringList{u"1|%1|11|12|2025|1|31"_s.arg(code)});
}

TEST_F(EventRecord, NewAndClonedRowsGetTheirCode)
{
    script(u"SET GENERATOR GEN_EV_ID TO 1233;"_s);
    TORVO_EV_AR ar;
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, -1, -1).ok());
    EXPECT_EQ(ar.id_out, 1234);
    ASSERT_TRUE(ar.InsertUpdateFO(q, 1234, 2, -1, -1).ok());
    EXPECT_EQ(ar.id_out, 1235);
    EXPECT_EQ(rows(u"select id, barcode from ev order by id"_s),
              (QStringList{u"1234|2000000012346"_s, u"1235|2000000012353"_s}));
}

// Two workstations save new events at the same time, and one of them has
// rows with ids above the generator's: each gets back the row it made.
TEST_F(EventRecord, EachWorkstationGetsTheIdOfItsOwnRow)
{
    auto otherDb = t.connectAgain();
    fb::Transaction otherTr(otherDb.get());
    fb::Query other(otherDb.get(), &otherTr);
    script(u"INSERT INTO EV (ID, MODE, NAME) VALUES (1000, 0, 'Import');"_s);

    TORVO_EV_AR here;
    TORVO_EV_AR there;
    here.f.nazwa = u"Tutaj"_s;
    there.f.nazwa = u"Tam"_s;
    ASSERT_TRUE(here.InsertUpdateFO(q, 0, 0, 0, -1).ok());
    ASSERT_TRUE(there.InsertUpdateFO(other, 0, 0, 0, -1).ok());
    ASSERT_TRUE(here.InsertUpdateFO(q, 0, 0, 0, -1).ok());
    EXPECT_EQ(value(u"select name from ev where id = %1"_s.arg(here.id_out)).toString(), u"Tutaj"_s);
    EXPECT_EQ(value(u"select name from ev where id = %1"_s.arg(there.id_out)).toString(), u"Tam"_s);
    EXPECT_EQ(rows(u"select e.name, l.prx from ev e join ev_log l on l.id_ev = e.id order by l.id"_s),
              (QStringList{u"Tutaj|[+]"_s, u"Tam|[+]"_s, u"Tutaj|[+]"_s}));
    EXPECT_EQ(value(u"select count(*) from ev where barcode is null"_s).toInt(), 1); // the imported row
}

TEST_F(EventRecord, RefusedWriteGivesTheReasonAndWritesNothingElse)
{
    TORVO_EV_AR ar;
    ar.f.nazwa = u"Przegląd"_s;
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, 0, -1).ok());
    const int first = ar.id_out;

    ar.f.nazwa = QString(401, u'x');
    const TransactionRule::Result inserted = ar.InsertUpdateFO(q, 0, 0, 0, -1);
    ASSERT_FALSE(inserted.ok());
    EXPECT_FALSE(inserted.error->message().isEmpty());
    EXPECT_EQ(ar.id_out, first);
    const TransactionRule::Result updated = ar.InsertUpdateFO(q, first, 1, 0, -1);
    ASSERT_FALSE(updated.ok());
    EXPECT_EQ(rows(u"select id, name from ev"_s), QStringList{u"%1|Przegląd"_s.arg(first)});
    EXPECT_EQ(value(u"select count(*) from ev_log"_s).toInt(), 1);
}

// Two workstations edit one event: the later save does not write over the
// earlier one, and a deleted event is not saved into nothing.
TEST_F(EventRecord, EditOfAnEventSavedOrDeletedElsewhereIsRefused)
{
    TORVO_EV_AR ar;
    ar.f.nazwa = u"Awaria prasy"_s;
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, -1, -1).ok());
    const int id = ar.id_out;

    auto otherDb = t.connectAgain();
    fb::Transaction otherTr(otherDb.get()), otherDsTr(otherDb.get());
    fb::Query other(otherDb.get(), &otherTr);
    fb::DataSet otherDs(otherDb.get(), &otherDsTr);
    TORVO_EV_AR here, there;
    ASSERT_TRUE(here.SelectToFO(ds, id));
    ASSERT_TRUE(there.SelectToFO(otherDs, id));
    there.f.nazwa = u"Tam"_s;
    ASSERT_TRUE(there.InsertUpdateFO(other, id, 1, -1, -1).ok());
    here.f.nazwa = u"Tutaj"_s;
    const TransactionRule::Result refused = here.InsertUpdateFO(q, id, 1, 0, -1);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->message(), kRowChangedMeanwhile);
    EXPECT_EQ(value(u"select name from ev where id = %1"_s.arg(id)).toString(), u"Tam"_s);
    EXPECT_EQ(value(u"select count(*) from ev_log"_s).toInt(), 0);

    // The workstation that saved may save again from the same record.
    there.f.nazwa = u"Tam 2"_s;
    EXPECT_TRUE(there.InsertUpdateFO(other, id, 1, -1, -1).ok());

    script(u"DELETE FROM EV WHERE ID = %1;"_s.arg(id));
    for (TORVO_EV_AR* record : {&here, &ar}) {
        const TransactionRule::Result gone = record->InsertUpdateFO(q, id, 1, -1, -1);
        ASSERT_FALSE(gone.ok());
        EXPECT_EQ(gone.error->message(), kRowGone);
    }
    EXPECT_EQ(value(u"select count(*) from ev"_s).toInt(), 0);
}

// A record filled from a list row that did not read the row's version
// cannot tell what it would write over: its save is refused, not written blind.
TEST_F(EventRecord, ASaveOfARecordLoadedWithoutItsVersionIsRefused)
{
    script(u"INSERT INTO EV (ID, MODE, NAME) VALUES (1, 1, 'Smarowanie');"_s);
    TORVO_EV_AR ar;
    ASSERT_TRUE(myFib->SelectSQL(ds, u"select H.*, '' as EX_dodal from ev H where H.id = 1"_s));
    ar.DataSetToFO(ds);
    ar.f.nazwa = u"Tutaj"_s;
    const TransactionRule::Result refused = ar.InsertUpdateFO(q, 1, 1, 1, -1);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->message(), kRowNotLoaded);
    EXPECT_EQ(rows(u"select name from ev"_s), QStringList{u"Smarowanie"_s});
    EXPECT_EQ(value(u"select count(*) from ev_log"_s).toInt(), 0);

    // The same row read with its version saves.
    ds.close();
    ASSERT_TRUE(myFib->SelectSQL(ds, u"select H.*, '' as EX_dodal, "_s +
                                         LoadedRowCheck::VersionColumn(u"H"_s) +
                                         u" from ev H where H.id = 1"_s));
    ar.DataSetToFO(ds);
    ar.f.nazwa = u"Tutaj"_s;
    ASSERT_TRUE(ar.InsertUpdateFO(q, 1, 1, 1, -1).ok());
    EXPECT_EQ(rows(u"select name from ev"_s), QStringList{u"Tutaj"_s});
}

// An event and its change-log line are one save: when the line is refused,
// a new event is not made and an edited one stays as it was, and the record
// saves as before once the line can be written.
TEST_F(EventRecord, AnEventIsSavedWithItsLogLineOrNotAtAll)
{
    TORVO_EV_AR ar;
    ar.f.nazwa = u"Awaria prasy"_s;
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, 0, -1).ok());
    const int id = ar.id_out;
    refuse(u"EV_LOG_REFUSED"_s, u"EV_LOG before insert"_s, u"1 = 1"_s, u"log zablokowany"_s);
    TORVO_EV_AR fresh;
    fresh.f.nazwa = u"Nowa"_s;
    fresh.from_za = true;
    const TransactionRule::Result added = fresh.InsertUpdateFO(q, 0, 0, 0, -1);
    ASSERT_FALSE(added.ok());
    EXPECT_TRUE(added.error->message().contains(u"log zablokowany"_s)) << qPrintable(added.error->message());
    EXPECT_TRUE(fresh.from_za) << "the next save still tells of the request";

    ar.ToF2();
    ar.f.nazwa = u"Wyciek oleju"_s;
    ASSERT_FALSE(ar.InsertUpdateFO(q, id, 1, 0, -1).ok());
    EXPECT_EQ(rows(u"select id, name from ev"_s), QStringList{u"%1|Awaria prasy"_s.arg(id)});
    EXPECT_EQ(value(u"select count(*) from ev_log"_s).toInt(), 1);

    script(u"drop trigger EV_LOG_REFUSED;"_s);
    ASSERT_TRUE(ar.InsertUpdateFO(q, id, 1, 0, -1).ok());
    EXPECT_EQ(rows(u"select e.name, l.prx from ev e join ev_log l on l.id_ev = e.id order by l.id"_s),
              (QStringList{u"Wyciek oleju|[+]"_s, u"Wyciek oleju|[E]"_s}));
}

TEST_F(EventRecord, LoadReadsFlagsLookupsAndAliasesAsTheyAre)
{
    script(
        u"INSERT INTO KP_DICT (ID, TYP, FRAZA, KOD) VALUES (50, 5, 'Wydział A', 'WA');\n"
        "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, SYMBOL2, N_EWID, N_FAB, ABC, COUNTER, ID_W) "
        "VALUES (3, 'Prasa', 'P1', 'S-2', 'EW-9', 'FAB-7', 1, 250.5, 50);\n"
        "INSERT INTO EV (ID, MODE, STATE, OK, EX, FP, PP, ID_M, ID_PO, ID_PW, FP_IDP, EX_IDP, A_WAGA, EX_PW) "
        "VALUES (1, 0, 8, 2, 0, 2, 1, 3, 7, 8, 7, 8, 3, 1);\n"
        "INSERT INTO EV (ID, MODE, EX) VALUES (2, 3, 2);"_s);
    TORVO_EV_AR ar;
    ASSERT_TRUE(ar.SelectToFO(ds, 1));
    EXPECT_TRUE(ar.f.ok);  // any non-zero
    EXPECT_FALSE(ar.f.FP); // only 1
    EXPECT_TRUE(ar.f.PP);
    EXPECT_EQ(ar.f.statusHTML, u"<FONT color=\"clgreen\"><b>Zakończono</b></font>"_s);
    EXPECT_EQ(ar.f.maszyna_str, u"Prasa [ P1 ]"_s);
    EXPECT_EQ(ar.f.maszyna_symbol, u"S-2"_s);
    EXPECT_EQ(ar.f.maszyna_nr_ewid, u"EW-9"_s);
    EXPECT_EQ(ar.f.maszyna_nr_fab, u"FAB-7"_s);
    EXPECT_EQ(ar.f.maszyna_wydzial, u"Wydział A"_s);
    EXPECT_FLOAT_EQ(ar.f.maszyna_count, 250.5f);
    EXPECT_EQ(ar.f.maszyna_abcStr, ctools->ABCasStr(1));
    EXPECT_EQ(ar.f.pr_odpow_str, u"Nowak Anna"_s);
    EXPECT_EQ(ar.f.pr_dodal_str, u"Lis Jan"_s);
    EXPECT_EQ(ar.f.FP_potwierdzajacy, u"Nowak Anna"_s);
    EXPECT_EQ(ar.f.ex_dodal_str, u"Lis Jan"_s);
    EXPECT_TRUE(ar.f.PP_potwierdzajacy.isEmpty()); // the load does not read it
    EXPECT_EQ(ar.f.a_wgaStr, u"KRYTYCZNA"_s);
    EXPECT_EQ(ar.f.ex_pw_str, u"Mechanik"_s);
    EXPECT_EQ(ar.f.timeAstr, u"-- -- --"_s);

    ASSERT_TRUE(ar.SelectToFO(ds, 2));
    EXPECT_EQ(ar.f.mode_str, u"Zgłoszenie eksploatacji"_s);
    EXPECT_TRUE(ar.f.statusHTML.isEmpty());

    // No such row: zeros and empty texts.
    ASSERT_TRUE(ar.SelectToFO(ds, 99));
    EXPECT_EQ(ar.f.mode, 0);
    EXPECT_TRUE(ar.f.maszyna_str.isEmpty());
    EXPECT_FALSE(ar.f.PP);
}

// A list with SQL of its own: an alias it lacks leaves the field as it was,
// a column of the event it lacks is an error.
TEST_F(EventRecord, ListRowsNeedTheEventColumnsOnly)
{
    script(u"INSERT INTO EV (ID, MODE, NAME) VALUES (1, 1, 'Smarowanie');"_s);
    TORVO_EV_AR ar;
    ar.f.maszyna_str = u"z poprzedniego wiersza"_s;
    ASSERT_TRUE(myFib->SelectSQL(ds, u"select H.*, '' as EX_dodal from ev H"_s));
    ar.DataSetToFO(ds);
    EXPECT_EQ(ar.f.nazwa, u"Smarowanie"_s);
    EXPECT_EQ(ar.f.maszyna_str, u"z poprzedniego wiersza"_s);

    ds.close();
    ASSERT_TRUE(myFib->SelectSQL(ds, u"select H.* from ev H"_s));
    EXPECT_THROW(ar.DataSetToFO(ds), fb::DbError);
}

TEST_F(EventRecord, ResetKeepsWhatOnlyALoadFills)
{
    TORVO_EV_AR ar;
    ar.f.ID = 4;
    ar.f.htotal = 2.5f;
    ar.f.maszyna_wydzial = u"Wydział"_s;
    ar.f.a_kodStr = u"[K1] Kod"_s;
    ar.f.nazwa = u"Awaria"_s;
    ar.f.maszyna_str = u"Prasa"_s;
    ar.f.timeA = at(2024, 1, 1, 0, 0);
    ar.f.PP = true;
    ar.f2.nazwa = u"przed"_s;
    ar.reset();
    EXPECT_EQ(ar.f.ID, 4);
    EXPECT_FLOAT_EQ(ar.f.htotal, 2.5f);
    EXPECT_EQ(ar.f.maszyna_wydzial, u"Wydział"_s);
    EXPECT_EQ(ar.f.a_kodStr, u"[K1] Kod"_s);
    EXPECT_TRUE(ar.f.nazwa.isEmpty());
    EXPECT_TRUE(ar.f.maszyna_str.isEmpty());
    EXPECT_TRUE(ar.f.timeA.isNull());
    EXPECT_FALSE(ar.f.PP);
    EXPECT_EQ(ar.f2.nazwa, u"przed"_s);
}
