/*
 * Fills two in-memory lists, one of users and one of tasks, from the database and answers id
 * lookups by searching them from the front. A failed read returns before the list is cleared, so
 * the earlier entries stay usable. User names come only from what GetUsers loaded, while a task
 * lookup can fall back to the database and add its find to the list.
 */
#include "uMES_DB_TUTable.h"

#include "MesDbRead.h"

using namespace Qt::Literals::StringLiterals;

bool TMES_DB_TUTable::GetUsers()
{
    if (!IBQ) return false;
    const auto rows = MesReadRows(*IBQ, u"select u.id, u.nazwisko, u.imie from kp_users u where u.status=0"_s,
                                  {}, MaxUsers);
    if (!rows) return false;
    t_users.clear();
    for (const MesRecord& r : *rows)
        t_users.push_back({false, r.i(u"id"_s), r.s(u"nazwisko"_s) + u' ' + r.s(u"imie"_s)});
    uidx = int(t_users.size());
    return true;
}

bool TMES_DB_TUTable::GetTask()
{
    if (!IBQ) return false;
    const auto rows = MesReadRows(*IBQ, u"select id, tname, tproduct from task_last_task"_s, {}, MaxTasks);
    if (!rows) return false;
    t_task.clear();
    for (const MesRecord& r : *rows)
        t_task.push_back({r.i(u"id"_s), r.s(u"tname"_s), r.s(u"tproduct"_s)});
    tidx = int(t_task.size());
    return true;
}

QString TMES_DB_TUTable::FindUserAsString(int id) const
{
    if (id == 0) return QString();
    if (id == MesSystemUser) return u"DRAVO MES"_s;
    for (const ttusers& u : t_users)
        if (u.id == id) return u.uname;
    return u"??"_s;
}

QString TMES_DB_TUTable::FindTaskAsString(int id, bool fdb)
{
    for (const ttaskrec& t : t_task)
        if (t.id == id) return t.tname;
    if (!fdb || !IBQ) return QString();
    const auto rows = MesReadRows(*IBQ, u"select id, name, product from task where id = :id "_s, {id}, 1);
    if (!rows || rows->isEmpty()) return QString();
    const QString name = rows->first().s(u"name"_s);
    // With the cache full the name is still returned, but the next lookup of that id with fdb set
    // queries the database again.
    if (int(t_task.size()) < MaxTasks) {
        t_task.push_back({id, name, rows->first().s(u"product"_s)});
        tidx = int(t_task.size());
    }
    return name;
}
