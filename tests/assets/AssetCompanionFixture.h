#pragma once

#include "AssetTypesFixture.h"
#include "FbDataSet.h"
#include "uORVOS_Res.h"
#include "uORVOS_Tools.h"

#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

// The register's list query: the object with its type, places and
// temporary location.
inline QString ObjectListSql(const QString& where)
{
    return u"select M.*, mt.nazwa as TYP, MT.cmode as c_mode,  s1.fraza as lokalizacja, "
           u"s2.fraza as liniap, s2.kod as kodlp, s3.fraza as wydzial, s3.kod as kodw, "
           u"mt.nazwa_c1 as nc1,mt.nazwa_c2 as nc2,mt.nazwa_c3 as nc3,mt.nazwa_c4 as nc4, "
           u"mt.nazwa_c5 as nc5,mt.nazwa_c6 as nc6,mt.nazwa_c7 as nc7,mt.nazwa_c8 as nc8, mt.cmode as "
           u"cmode "
           u", s4.fraza as tlname  from maszyny M\n"
           u"left join maszyna_typ MT on mt.id = m.id_t\n"
           u"left join kp_dict S1 on s1.id = m.id_l\n"
           u"left join kp_dict S2 on s2.id = m.id_lp\n"
           u"left join kp_dict S3 on s3.id = m.id_w\n"
           u"left join kp_dict S4 on s4.id = m.id_tl\n"_s +
           where;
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
