/*
 * Composes the SQL of the object register and of the object picker from one shared text, so that
 * both lists join and filter alike. ObjectSelect gives the columns and joins, and SetObjectListSql
 * appends a condition for each filter in use and then hands the statement with its parameters to
 * the data set.
 */
#include "register/AssetListSql.h"

#include "FbDataSet.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "registers/ListStatement.h"

using namespace Qt::Literals::StringLiterals;

namespace asset_lists {

QString ObjectSelect(ObjectList list)
{
    // The flag is used twice in the text: the register's s4.fraza column needs the S4 join at the
    // end, so the two must be changed together. Left joins keep objects that have no type or
    // place.
    const bool reg = list == ObjectList::Register;
    return u"select M.*, \n"
           u"mt.nazwa as TYP, MT.cmode as c_mode,  s1.fraza as lokalizacja, s2.fraza as liniap, s2.kod as "
           u"kodlp, \n"
           u"s3.fraza as wydzial, s3.kod as kodw, \n"
           u"mt.nazwa_c1 as nc1,mt.nazwa_c2 as nc2,mt.nazwa_c3 as nc3,mt.nazwa_c4 as nc4, \n"_s +
           (reg ? u"mt.nazwa_c5 as nc5,mt.nazwa_c6 as nc6,mt.nazwa_c7 as nc7,mt.nazwa_c8 as nc8, mt.cmode as "
                  u"cmode \n"
                  u", s4.fraza as tlname  from maszyny M\n"_s
                : u"mt.nazwa_c5 as nc5,mt.nazwa_c6 as nc6,mt.nazwa_c7 as nc7,mt.nazwa_c8 as nc8 \n"
                  u"from maszyny M\n"_s) +
           u"left join maszyna_typ MT on mt.id = m.id_t\n"
           u"left join kp_dict S1 on s1.id = m.id_l\n"
           u"left join kp_dict S2 on s2.id = m.id_lp\n"
           u"left join kp_dict S3 on s3.id = m.id_w\n"_s +
           (reg ? u"left join kp_dict S4 on s4.id = m.id_tl\n"_s : QString());
}

void SetObjectListSql(fb::DataSet& ds, ObjectList list, const TKVXC_DataView& dv, const TKVXC_Filtry& fc)
{
    const bool reg = list == ObjectList::Register;
    // Record 0 is left out, and because a WHERE is already there, each later line can begin with
    // "and".
    register_list::ListStatement s(ObjectSelect(list), dv, u"M"_s, u"where M.id<>0"_s);
    if (reg)
        s.addMarker(dv, u"M"_s);
    else if (dv.MisCheck())
        s.add(u"and M.M<>0"_s);
    // Each line with its parameter, in the items' order.
    if (const int i = fc.ComboIndex(1); i > 0) s.add(u"and M.status= :status"_s, u"status"_s, i - 1);
    // The last text of each entry repeats the parameter name in its condition; the two must match
    // for the value to be bound.
    s.addFilterConditions(fc, {{2, u"and id_t= :id_t"_s, u"id_t"_s},
                               {3,
                                reg ? u"and M.id in( select idm from maszyny_i L  where L.ids=:indeks1)"_s
                                    : u"and M.id in ( select  idm from maszyny_i L where L.ids =:indeks1 )"_s,
                                u"indeks1"_s},
                               {4, u"and M.id_w= :id_w"_s, u"id_w"_s},
                               {5, u"and M.id_l= :id_l"_s, u"id_l"_s},
                               {6, u"and M.id_lp= :id_lp"_s, u"id_lp"_s}});
    if (const int i = fc.ComboIndex(7); i > 0) s.add(u"and M.abc= :abc"_s, u"abc"_s, i - 1);
    if (fc.Ticked(8)) s.add(u"and M.p=1"_s);
    switch (fc.ComboIndex(9)) {
    case 1:
        s.add(u"and M.g_stat=0"_s);
        break;
    case 2:
        s.add(u"and M.g_stat=1"_s);
        break;
    case 3:
        // Narrows the previous choice to objects whose g_t already lies in the past; a row with an
        // empty g_t drops out, because the comparison is not true for NULL.
        s.add(u"and (M.g_stat=1  and   M.g_t < current_timestamp  )"_s);
        break;
    default:
        break;
    }
    // The picker filters the networked objects as the register does.
    if (fc.Ticked(10)) s.add(u"and M.iot=1"_s);
    // Comes last, once all conditions and parameters have been gathered.
    s.applyTo(ds);
}

} // namespace asset_lists
