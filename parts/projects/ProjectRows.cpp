/*
 * Builds the SQL that reads projects, fetches a project's description and writes the history entry
 * of a status change. SelectSql and ListSql share the joins in selectOf and differ in the project
 * columns they ask for. Description reads in a transaction of its own, while AddStatusChange works
 * on the caller's query and leaves the commit to the caller.
 */
#include "projects/ProjectRows.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace project {

namespace {

// The left joins keep a project that has no group, person or machine; the joined columns are then
// null. Joining texts in SQL gives null when one part is null, so a machine without a symbol
// leaves maszyna null too. The text ends in a line break, ready for the caller's conditions.
QString selectOf(const QString& projectColumns)
{
    return u"select "_s + projectColumns +
           u", SG.fraza as grupa, uo.nazwisko ||' '||  uo.imie as po, m.id as maszyna_id, "
           u"m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna from projekty P\n"
           u"left join kp_users UO on uo.id = p.id_po\n"
           u"left join kp_dict SG on SG.id = p.id_g\n"
           u" left join maszyny M on M.id = p.id_m\n"_s;
}

} // namespace

QString SelectSql(const QString& extraColumns)
{
    return selectOf(extraColumns + u" P.*"_s);
}

QString ListSql()
{
    // The columns are named one by one to leave out opis. A further column that the projects
    // window is to show from its list has to be added here.
    return selectOf(u"P.id, P.m, P.status, P.nazwa, P.kopis, P.id_po, P.id_g, P.wz, P.wz_nazwa, P.wz_id, "
                    u"P.czas_pr, P.czas_pz, P.czas_d, P.czas_z, P.koszt, P.godzzin, P.id_m"_s);
}

QString Description(int id)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    // q is declared after tr and so is destroyed before the transaction it uses.
    fb::Query q(db, &tr);
    return myFib->GetString(q, id, u"projekty"_s, u"opis"_s);
}

QString StatusChangeText(const QString& from, const QString& to)
{
    return u"Zmiana statusu z \""_s + from + u"\" na  \""_s + to + u'"';
}

void AddStatusChange(fb::Query& q, int id, const QString& from, const QString& to)
{
    q.setSql(
        u"Insert into projekty_h (idp,czas,status,nazwa,opis ) Values ( :idp,:czas,:status,:nazwa,:opis )"_s);
    // Positions 0 to 4 follow the order of the names in the values list above.
    q.setParam(0, id);
    q.setParam(1, QDateTime::currentDateTime());
    q.setParam(2, 0);
    q.setParam(3, u"Zmiana statusu"_s);
    q.setParam(4, StatusChangeText(from, to));
    q.execute();
}

} // namespace project
