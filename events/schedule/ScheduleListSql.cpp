/*
 * Builds the SELECT behind the list of scheduled orders and puts it into a dataset. ScheduleSelect
 * supplies the columns and joins, and ScheduleStatement adds the base condition on the mode, then
 * one further condition for each filter item that is set. The conditions are joined by "and", so
 * every filter narrows the list further. SetScheduleListSql applies the finished statement.
 * Nothing is kept between calls: the statement is built anew from the current filters.
 */
#include "schedule/ScheduleListSql.h"

#include "FbDataSet.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "registers/ListStatement.h"
#include "registers/LookupColumn.h"

using namespace Qt::Literals::StringLiterals;

namespace schedule_list {

namespace {

// What the status list (item 2) keeps, entry by entry; the last keeps all.
const char* const kStatusLines[] = {
    "and H.p_status < 3",                                 // without the cancelled
    "and H.p_status =0",                                  // planned
    "and H.p_status =0 and H.timeA <= current_timestamp", // overdue
    "and H.p_status =1",                                  // in progress
    "and H.p_status <=1",                                 // planned and in progress
    "and H.p_status =2",                                  // finished
    "and H.p_status =3",                                  // cancelled
};

} // namespace

// The text ends after the joins, without a where, which ScheduleStatement supplies. Column aliases
// are what users of the dataset look fields up by, so renaming one here breaks them.
QString ScheduleSelect()
{
    using register_list::LookupColumn;
    // Used twice below, as gindex and as p_index; the department expression likewise serves
    // wydzial and p_wydzial. Keeping each in one variable keeps the two columns equal.
    const QString subjectIndex = LookupColumn(u"h.p_idi"_s, u"kp_dict"_s, u"L.fraza"_s);
    const QString subjectDepartment =
        LookupColumn(u"h.p_idw"_s, u"kp_dict"_s, u"L.fraza ||' [ '||  L.kod ||' ]'"_s);
    // The joins are left joins, so an order without an object or without one of the two persons
    // still appears, with nulls in those columns; a concatenation such as maszyna is then null as
    // a whole. RDB$RECORD_VERSION has to be named because Firebird does not include it in H.*.
    return u"select m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna,\n"
           u"m.abc as m_abc ,m.symbol2 as m_symbol, m.n_ewid as m_nrewid,m.n_udt as m_udt, m.n_fab as "
           u"m_nrfab,m.counter as m_count, m.opis as m_opis, m.rok as m_rok,s3.fraza as m_wydzial, "_s +
           // An order seldom has an index or a department for its subject
           // (most are for an object): each of their columns is a lookup.
           subjectIndex + u" as gindex  ,\n"_s + subjectDepartment +
           u" as wydzial, \n"
           u"u1.nazwisko ||' '||  u1.imie as po, u1.id as po_id ,\n"
           u"u2.nazwisko ||' '||  u2.imie as pw, u2.id as pw_id,\n"_s +
           LookupColumn(u"h.fp_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s) + u" as ptw,\n"_s +
           LookupColumn(u"h.ex_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s) +
           u" as ex_dodal,\n"_s +
           LookupColumn(u"h.pp_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s) + u" as ppw,\n"_s +
           LookupColumn(u"h.kategoria"_s, u"kp_dict"_s, u"L.fraza"_s) + u" as kategoriaS,\n"_s +
           // A planned order seldom has a failure or operation type, a tool
           // or an instrument: each of their columns is a lookup of its own.
           LookupColumn(u"h.a_typ"_s, u"kp_dict"_s, u"L.fraza"_s) + u" as Tawarii,"_s +
           LookupColumn(u"h.a_typ"_s, u"kp_dict"_s, u"L.id"_s) + u" as Tawarii_id,\n"_s +
           LookupColumn(u"h.e_typ"_s, u"kp_dict"_s, u"L.fraza"_s) + u" as Teksploatacji,"_s +
           LookupColumn(u"h.e_typ"_s, u"kp_dict"_s, u"L.id"_s) + u" as Teksploatacji_id,\n"_s +
           LookupColumn(u"h.id_t"_s, u"tools"_s, u"L.nazwa"_s) + u" as tool_nazwa,"_s +
           LookupColumn(u"h.id_t"_s, u"tools"_s, u"L.symbol"_s) + u" as tool_symbol,\n"_s +
           LookupColumn(u"h.id_op"_s, u"pp_karta"_s, u"L.nazwa"_s) + u" as op_nazwa,"_s +
           LookupColumn(u"h.id_op"_s, u"pp_karta"_s, u"L.symbol"_s) + u" as op_symbol,\n"_s + subjectIndex +
           u" as p_index,\n"_s + subjectDepartment + u" as p_wydzial,\n"_s +
           LookupColumn(u"h.file_id"_s, u"Zasoby"_s, u"L.nazwa"_s) +
           u" as lfile,\n"
           u"H.RDB$RECORD_VERSION AS ROW_VERSION,\n"
           u"H.* from ev H\n"
           u"left join maszyny M on M.id = H.id_m\n"
           u"left join kp_users U1 on u1.id = h.id_po\n"
           u"left join kp_users U2 on u2.id = h.id_pw\n"
           u"left join kp_dict S3 on s3.id = m.id_w\n"_s;
}

// The item numbers given to fc are those of the list's filter panel and must stay in step with it.
// Each bound value has a parameter name of its own, so any of the filters can be set together.
register_list::ListStatement ScheduleStatement(const TKVXC_DataView& dv, const TKVXC_Filtry& fc,
                                               const QString& orderBy)
{
    // The base condition must be there even with no filter set, because the conditions added below
    // begin with "and". Ticking item 3 widens the list from modes 7 and 8 to every mode above 6.
    register_list::ListStatement s(ScheduleSelect(), dv, u"H"_s,
                                   fc.Ticked(3) ? u"where H.mode >6"_s : u"where (H.mode =7  or H.mode=8)"_s);
    if (!orderBy.isEmpty()) s.orderBy(orderBy);
    s.addMarker(dv, u"H"_s);
    s.addPeriod(fc, 1, u"H.timeA"_s);
    // The index goes straight into kStatusLines: entry 2 gives the overdue orders, planned ones
    // whose timeA has passed. An index past the table, as for the entry that keeps all, or -1 adds
    // no condition.
    if (const int i = fc.ComboIndex(2); i >= 0 && i < int(std::size(kStatusLines)))
        s.add(QString::fromLatin1(kStatusLines[i]));
    // Entry 0 stands for any priority, so the list is one ahead of the stored values: entry 1
    // looks for p_prior 0, entry 3 for p_prior 2.
    if (const int i = fc.ComboIndex(4); i > 0) s.add(u"and h.p_prior = :prt"_s, u"prt"_s, i - 1);
    s.addFilterConditions(fc, {{5, u"and h.id_po =:pod"_s, u"pod"_s}});
    if (fc.Ticked(6)) s.add(u"and H.FZ = 1"_s);
    if (fc.Ticked(7)) s.add(u"and H.mode=8"_s);
    // Items 11 and 12 reach the orders through their object, and p_podmiot=0 keeps out those with
    // another kind of subject. Items 16 and 17 further down work the other way: there the
    // department or index is itself the subject.
    s.addFilterConditions(
        fc, {{10, u"and H.id_m=:id_m"_s, u"id_m"_s},
             {11, u"and H.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) and p_podmiot=0"_s,
              u"idw"_s},
             {12, u"and H.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) and p_podmiot=0"_s,
              u"ids"_s},
             {13, u"and H.id_m  in ( select id from maszyny  where maszyny.id_lp = :idlp)"_s, u"idlp"_s}});
    // Unlike the priority, the entry number is compared as it is: entry 2 looks for abc 2, and
    // entry 0 adds no condition.
    if (const int i = fc.ComboIndex(14); i > 0) s.add(u"and m.abc = :abc"_s, u"abc"_s, i);
    s.addFilterConditions(fc, {{16, u"and H.p_idw =:idpw  and p_podmiot=2"_s, u"idpw"_s},
                               {17, u"and H.p_idi = :idsx and p_podmiot=1"_s, u"idsx"_s},
                               {18, u"and H.p_idi =:idpl  and p_podmiot=6"_s, u"idpl"_s}});
    // Item 19 asks for another p_podmiot than items 11, 12 and 16 to 18 do, so together with one
    // of them it gives an empty list.
    if (fc.Ticked(19)) s.add(u"and H.p_podmiot = 3"_s);
    if (fc.Ticked(20)) s.add(u"and (H.p_cm = 1  and H.p_status=0 )"_s);
    return s;
}

// The entry point for callers that have a dataset; ScheduleStatement alone serves those that want
// the statement itself, to extend or inspect it before it is applied.
void SetScheduleListSql(fb::DataSet& ds, const TKVXC_DataView& dv, const TKVXC_Filtry& fc,
                        const QString& orderBy)
{
    ScheduleStatement(dv, fc, orderBy).applyTo(ds);
}

} // namespace schedule_list
