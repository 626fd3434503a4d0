// The history's and the schedule's selects look some dictionaries up only
// where the event names a row: the rows, their columns (names, types and
// values) and their order are those of the plain left joins, whatever the
// keys hold — null, a row that exists, a row deleted since, id 0.

#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "history/uEV_Historia_PP.h"
#include "registers/LookupColumn.h"
#include "schedule/ScheduleListSql.h"

#include <gtest/gtest.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The looked-up columns of the selects, each with the left join that gave it
// (a join that gives several columns comes with the first of them).
const struct {
    QString key, table, expression, joinedColumn, join;
} kLookups[] = {
    {u"h.fp_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s, u"u3.nazwisko ||' '||  u3.imie"_s,
     u"left join kp_users U3 on u3.id = h.fp_idp\n"_s},
    {u"h.ex_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s, u"u4.nazwisko ||' '||  u4.imie"_s,
     u"left join kp_users U4 on u4.id = h.ex_idp\n"_s},
    {u"h.pp_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s, u"u5.nazwisko ||' '||  u5.imie"_s,
     u"left join kp_users U5 on u5.id = h.pp_idp\n"_s},
    {u"h.kategoria"_s, u"kp_dict"_s, u"L.fraza"_s, u"SK.fraza"_s,
     u"left join kp_dict SK on SK.id = h.kategoria\n"_s},
    {u"h.file_id"_s, u"Zasoby"_s, u"L.nazwa"_s, u"Z.nazwa"_s, u"left join Zasoby Z on z.id = h.file_id\n"_s},
    {u"h.a_typ"_s, u"kp_dict"_s, u"L.fraza"_s, u"TA.fraza"_s, u"left join kp_dict TA on TA.id = h.a_typ\n"_s},
    {u"h.a_typ"_s, u"kp_dict"_s, u"L.id"_s, u"TA.id"_s, {}},
    {u"h.e_typ"_s, u"kp_dict"_s, u"L.fraza"_s, u"TE.fraza"_s, u"left join kp_dict TE on TE.id = h.e_typ\n"_s},
    {u"h.e_typ"_s, u"kp_dict"_s, u"L.id"_s, u"TE.id"_s, {}},
    {u"h.id_t"_s, u"tools"_s, u"L.nazwa"_s, u"ST.nazwa"_s, u"left join tools ST on ST.id = h.id_t\n"_s},
    {u"h.id_t"_s, u"tools"_s, u"L.symbol"_s, u"ST.symbol"_s, {}},
    {u"h.id_op"_s, u"pp_karta"_s, u"L.nazwa"_s, u"OP.nazwa"_s,
     u"left join pp_karta OP on OP.id = h.id_op\n"_s},
    {u"h.id_op"_s, u"pp_karta"_s, u"L.symbol"_s, u"OP.symbol"_s, {}},
    {u"h.p_idi"_s, u"kp_dict"_s, u"L.fraza"_s, u"S.fraza"_s, u"Left Join kp_dict S on s.id= H.p_idi \n"_s},
    {u"h.p_idw"_s, u"kp_dict"_s, u"L.fraza ||' [ '||  L.kod ||' ]'"_s, u"SW.fraza ||' [ '||  SW.kod ||' ]'"_s,
     u"left join kp_dict SW on SW.id = h.p_idw\n"_s},
};

// select with each looked-up column given by its left join instead; the
// number of columns looked up.
std::pair<QString, int> joined(QString select)
{
    int replaced = 0;
    for (const auto& l : kLookups) {
        const QString lookup = register_list::LookupColumn(l.key, l.table, l.expression);
        if (!select.contains(lookup)) continue;
        select.replace(lookup, l.joinedColumn);
        select += l.join;
        ++replaced;
    }
    return {select, replaced};
}

// Users 1-2, dictionary entries 1-3, file resources 1-2 (2 without a name),
// one object, tools 1-2 and instruments 1-2; then user 2, entry 3, resource
// 1, tool 2 and instrument 2 deleted. Each event's keys
// take one of: null, a row there, a row deleted, 0, a row never made.
const QString kFixture = uR"(
insert into kp_users (id, nazwisko, imie) values (1, 'Nowak', 'Anna');
insert into kp_users (id, nazwisko, imie) values (2, 'Lis', null);
insert into kp_dict (id, typ, kod, fraza) values (1, 5, 'W1', 'Wydział 1');
insert into kp_dict (id, typ, kod, fraza) values (2, 16, 'K', 'Kategoria');
insert into kp_dict (id, typ, kod, fraza) values (3, 16, 'X', 'Usunięta');
insert into zasoby (id, nazwa) values (1, 'plik.pdf');
insert into zasoby (id, nazwa) values (2, null);
insert into maszyny (id, nazwa, symbol, id_w) values (1, 'Prasa', 'P1', 1);
insert into tools (id, nazwa, symbol) values (1, 'Klucz', 'K1');
insert into tools (id, nazwa, symbol) values (2, 'Usunięty', null);
insert into pp_karta (id, nazwa, symbol) values (1, 'Karta', null);
insert into pp_karta (id, nazwa, symbol) values (2, 'Usunięta', 'U');
set term ^;
execute block as
  declare i integer = 0;
  declare keys varchar(20) = '';
begin
  while (i < 25) do
  begin
    -- Five kinds of key, shifted per column so that every mix comes up.
    insert into ev (id, mode, id_m, timea, name, fp_idp, ex_idp, pp_idp, kategoria, file_id, p_idi, p_idw,
      a_typ, e_typ, id_t, id_op)
    values (:i + 1, iif(mod(:i, 2) = 0, 7, 8), iif(mod(:i, 3) = 0, null, 1), timestamp '2026-01-01 00:00:00' + :i,
      'E' || :i,
      decode(mod(:i, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i + 1, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i + 2, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i + 3, 5), 0, null, 1, 2, 2, 3, 3, 0, 99),
      decode(mod(:i + 4, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i, 5), 0, null, 1, 1, 2, 3, 3, 0, 99),
      decode(mod(:i + 2, 5), 0, null, 1, 1, 2, 3, 3, 0, 99),
      decode(mod(:i + 1, 5), 0, null, 1, 2, 2, 3, 3, 0, 99),
      decode(mod(:i + 4, 5), 0, null, 1, 2, 2, 3, 3, 0, 99),
      decode(mod(:i + 3, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i, 5), 0, null, 1, 1, 2, 2, 3, 0, 99));
    i = i + 1;
  end
end^
set term ;^
delete from kp_users where id = 2;
delete from kp_dict where id = 3;
delete from zasoby where id = 1;
delete from tools where id = 2;
delete from pp_karta where id = 2;
)"_s;

// The columns' names and types, then each row's values, as one text per
// line (a null apart from an empty text).
QStringList result(fb::Database& db, const QString& sql)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    QStringList lines;
    QString header;
    for (int c = 0; c < q.fieldCount(); ++c) {
        const fb::FieldDef& def = q.fieldDef(c);
        header += u"%1:%2:%3 "_s.arg(def.name).arg(int(def.type)).arg(def.size);
    }
    lines << header;
    for (; !q.eof(); q.next()) {
        QString line;
        for (const QVariant& v : q.row())
            line += v.isValid() ? u"["_s + v.toString() + u"]"_s : u"null"_s;
        lines << line;
    }
    tra.commit();
    return lines;
}

} // namespace

TEST(EventListSelects, LookUpTheDictionariesAsTheLeftJoinsDo)
{
    TempDatabase t;
    fb::RunScript(t.db(), kFixture);
    const struct {
        const char* list;
        QString select;
        int lookups;
    } lists[] = {{"history", HistorySelect(), 5}, {"schedule", schedule_list::ScheduleSelect(), 15}};
    const QString rest = u"where H.id<>0 order by H.timeA desc"_s;
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        const auto [joinedSelect, lookups] = joined(l.select);
        EXPECT_EQ(lookups, l.lookups);
        const QStringList expected = result(t.db(), joinedSelect + rest);
        ASSERT_EQ(expected.size(), 26);
        EXPECT_EQ(result(t.db(), l.select + rest), expected);
    }
}
