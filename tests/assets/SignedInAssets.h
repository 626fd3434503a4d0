#pragma once

#include "AssetCompanionFixture.h"
#include "FbDataSet.h"
#include "ModalDriver.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "register/uASSET_Form_GET.h"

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

// A list in order, to compare lists whose order does not matter.
inline QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Chooses this object in the asset picker when it opens.
inline void chooseObject(int id)
{
    ModalDriver::whenModal<TASSET_Form_GET>([id](TASSET_Form_GET* w) {
        ASSERT_TRUE(w->DV.DSA->LocateId(1, id));
        click(w->XiButton_ok);
    });
}
