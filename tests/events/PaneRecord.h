#pragma once

#include "FbQuery.h"
#include "FbScript.h"
#include "TempDatabase.h"
#include "database/LoadedRowCheck.h"
#include "record/uORVOS_EVR.h"

#include <QString>
#include <gtest/gtest.h>

// The record an information pane filled from its list's current row `id`:
// a save of it goes through while no other workstation wrote the row, and is
// refused, keeping what the other one saved, once one has.
inline void ExpectPaneSavesOnlyOverTheRowItShows(TORVO_EV_AR& pane, int id, fb::Query& q, TempDatabase& t)
{
    ASSERT_EQ(pane.id, id);
    const TransactionRule::Result own = pane.InsertUpdateFO(q, id, 1, -1, -1);
    ASSERT_TRUE(own.ok()) << qPrintable(own.error->message());
    fb::RunScript(t.db(), QStringLiteral("update EV set NAME = 'Tam' where ID = %1;").arg(id));
    const TransactionRule::Result later = pane.InsertUpdateFO(q, id, 1, -1, -1);
    ASSERT_FALSE(later.ok());
    EXPECT_EQ(later.error->message(), kRowChangedMeanwhile);
    EXPECT_EQ(t.firstValue(QStringLiteral("select NAME from EV where ID = %1").arg(id)).toString(),
              QStringLiteral("Tam"));
}
