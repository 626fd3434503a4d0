#pragma once

#include "uMES_DB.h"

#include <QString>
#include <vector>

struct ttusers {
    bool use = false;
    qint32 id = 0;
    QString uname;
};

struct ttaskrec {
    qint32 id = 0;
    QString tname;
    QString product;
};

// MES users and recent orders by id, read once and looked up in memory.
class TMES_DB_TUTable : public TMES_DB_BASE {
public:
    static constexpr int MaxUsers = 100001;
    static constexpr int MaxTasks = 999;
    // The id under which the MES system itself acts.
    static constexpr int MesSystemUser = 30001;

    // The users whose status is 0, at most MaxUsers of them.
    bool GetUsers();
    // The first MaxTasks rows of task_last_task.
    bool GetTask();
    // "" for 0, "DRAVO MES" for the MES system, "??" for an id not loaded.
    QString FindUserAsString(int id) const;
    // A task not cached is read from table task when fdb is set, and cached
    // while the cache has room; "" when there is none.
    QString FindTaskAsString(int id, bool fdb);

    std::vector<ttusers> t_users;
    std::vector<ttaskrec> t_task;
    int uidx = 0; // users loaded
    int tidx = 0; // tasks cached
};

extern std::unique_ptr<TMES_DB_TUTable> MES_DB_TUTable;
