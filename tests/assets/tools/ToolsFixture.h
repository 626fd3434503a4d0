#pragma once

#include "SignedInAssets.h"

#include <QDateTime>

// The tools windows' world: a user who may change tools and their tasks,
// and tools, links and tasks made from a few columns.
class ToolsWorld : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.tools = true;
        U.tools_har = true;
        U.enable_raporty = true;
        group = addDict(13, u"Wykrojniki"_s);
    }

    // A usable tool of the group; more columns as given.
    int tool(const QString& nazwa, const QVariantMap& more = {})
    {
        QVariantMap columns{
            {u"nazwa"_s, nazwa}, {u"symbol"_s, nazwa.left(3)}, {u"id_gr"_s, group}, {u"status"_s, 0}};
        columns.insert(more);
        const QStringList names = columns.keys();
        return insert(u"insert into tools ("_s + names.join(u',') + u") values (:"_s + names.join(u", :"_s) +
                          u")"_s,
                      columns.values());
    }
    void link(int toolId, int machine)
    {
        insert(u"insert into tools_l (idn, idm) values (:n, :m)"_s, {toolId, machine});
    }
    // A planned task of the tool, dated now.
    int task(int toolId, const QString& name)
    {
        return insert(u"insert into ev (mode, id_t, name, timea, p_status, gorder, p_podmiot) "
                      u"values (9, :t, :n, :a, 0, 30, 4)"_s,
                      {toolId, name, QDateTime::currentDateTime()});
    }
    int history(int toolId, const QString& nazwa)
    {
        return insert(u"insert into tools_h (id_n, nazwa, czas) values (:n, :z, :c)"_s,
                      {toolId, nazwa, QDateTime::currentDateTime()});
    }
    int count(const QString& sql) { return number(sql); }

    int group = 0;
};
