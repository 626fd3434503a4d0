#pragma once

#include "AssetTypesFixture.h"
#include "FbDataSet.h"
#include "register/AssetListSql.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"

#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

// The register's list query: the object with its type, places and
// temporary location.
inline QString ObjectListSql(const QString& where)
{
    return asset_lists::ObjectSelect(asset_lists::ObjectList::Register) + where;
}

// The object windows' world: the configured framework over a database of its
// own, the shared helpers and the image module, and objects made from a few
// columns, read back through the register's own list query.
class AssetCompanion : public AssetTypes {
protected:
    static void SetUpTestSuite()
    {
        CreateTools();
        CreateImageResources();
    }

    static QString listSql(const QString& where) { return ObjectListSql(where); }

    // An object with these columns; its id.
    int addMachine(const QVariantMap& columns)
    {
        const QStringList names = columns.keys();
        return insert(u"insert into maszyny ("_s + names.join(u',') + u") values (:"_s +
                          names.join(u", :"_s) + u")"_s,
                      columns.values());
    }

    int addDictCode(int typ, const QString& fraza, const QString& kod)
    {
        return insert(u"insert into kp_dict (typ, fraza, kod, kolor) values (:t, :f, :k, 0)"_s,
                      {typ, fraza, kod});
    }

    // The object's row as the register reads it; ds stays on it.
    void readMachine(fb::DataSet& ds, int id)
    {
        ASSERT_TRUE(myFib->SelectSQL(ds, listSql(u"where M.id = :id"_s), {id}));
        ASSERT_EQ(ds.rowCount(), 1) << id;
        ds.first();
    }

    fb::Transaction readTr{&t.db()};
};
