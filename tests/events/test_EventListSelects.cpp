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

using namespace Qt::Literals::StringLiterals;

namespace {

// The looked-up columns of both selects, each with the left join that gave it.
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
};

// select with each looked-up column given by its left join instead.
QString joined(QString select)
{
    for (const auto& l : kLookups) {
        const QString lookup = register_list::LookupColumn(l.key, l.table, l.expression);
        EXPECT_TRUE(select.contains(lookup)) << qPrintable(l.joinedColumn);
        select.replace(lookup, l.joinedColumn);
        select += l.join;
    }
    return select;
}

// Users 1-2, dictionary entries 1-3, file resources 1-2 (2 without a name),
// one object; then user 2, entry 3 and resource 1 deleted. Each event's keys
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
set term ^;
execute block as
  declare i integer = 0;
  declare keys varchar(20) = '';
begin
  while (i < 25) do
  begin
    -- Five kinds of key, shifted per column so that every mix comes up.
    insert into ev (id, mode, id_m, timea, name, fp_idp, ex_idp, pp_idp, kategoria, file_id, p_idi, p_idw)
    values (:i + 1, iif(mod(:i, 2) = 0, 7, 8), iif(mod(:i, 3) = 0, null, 1), timestamp '2026-01-01 00:00:00' + :i,
      'E' || :i,
      decode(mod(:i, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i + 1, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i + 2, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i + 3, 5), 0, null, 1, 2, 2, 3, 3, 0, 99),
      decode(mod(:i + 4, 5), 0, null, 1, 1, 2, 2, 3, 0, 99),
      decode(mod(:i, 5), 0, null, 1, 1, 2, 3, 3, 0, 99),
      decode(mod(:i + 2, 5), 0, null, 1, 1, 2, 3, 3, 0, 99));
    i = i + 1;
  end
end^
set term ;^
delete from kp_users where id = 2;
delete from kp_dict where id = 3;
delete from zasoby where id = 1;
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
    } lists[] = {{"history", HistorySelect()}, {"schedule", schedule_list::ScheduleSelect()}};
    const QString rest = u"where H.id<>0 order by H.timeA desc"_s;
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        const QStringList expected = result(t.db(), joined(l.select) + rest);
        ASSERT_EQ(expected.size(), 26);
        EXPECT_EQ(result(t.db(), l.select + rest), expected);
    }
}
