#pragma once

#include "AssetCompanionFixture.h"
#include "FbDataSet.h"
#include "core/uKVX_USR.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"

#include <utility>

// The object windows' world with a user logged in, so that the right flags a
// test sets are what the windows go by.
class SignedInAssets : public AssetCompanion {
protected:
    void SetUp() override
    {
        AssetCompanion::SetUp();
        loggedIn = std::exchange(KVX->USR->CU.zalogowany, true);
        orvo_set->U.zalogowany = true;
    }
    void TearDown() override
    {
        KVX->USR->CU.zalogowany = loggedIn;
        AssetCompanion::TearDown();
    }

private:
    bool loggedIn = false;
};

// The values of one column of a list's rows, sorted.
inline QStringList SortedColumn(const TKVXC_DSA& dsa, const QString& column)
{
    const fb::DataSet& ds = *dsa.FDS;
    QStringList values;
    for (int row = 0; row < ds.rowCount(); ++row)
        values << ds.value(row, ds.fieldIndex(column)).toString();
    values.sort();
    return values;
}

inline QStringList SortedColumn(const TKVXC_DataView& view, const QString& column)
{
    return SortedColumn(*view.DSA, column);
}
