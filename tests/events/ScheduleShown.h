#pragma once

#include "EventEditorsFixture.h"
#include "editors/uKVXC_filtry.h"
#include "uEV_Harmonogram.h"

// The schedule list as its launcher opens it, over every period, on a user
// who writes the schedule; orders are added to the press unless said.
class ScheduleShown : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        orvo_set->U.zalogowany = true;
        orvo_set->U.harmonogram_edit = true;
    }
    void TearDown() override
    {
        if (w && w->isVisible()) w->close();
        w.reset();
        EventEditors::TearDown();
    }

    int order(const QString& name, const QDateTime& at, int object = kPress, int status = 0, int mode = 7)
    {
        const int id = myFib->InsertReturningID(
            q,
            QStringLiteral("insert into EV (MODE, NAME, ID_M, TIMEA, P_STATUS, P_PODMIOT, OK, M, GORDER) "
                           "values (:m, :n, :o, :t, :s, 0, 0, 0, 30)"),
            {mode, name, object, at, status});
        EXPECT_GT(id, 0) << qPrintable(name);
        return id;
    }

    // Shows the list and makes `id` its current row.
    void showOn(int id)
    {
        w = std::make_unique<TEV_Harmonogram>();
        w->FormBuild();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->fc->ob[1].rmd->SetState(5);
        w->DV.OnActionEvent(dvaReload);
        ASSERT_TRUE(w->DV.DSA->LocateId(1, id));
        ASSERT_EQ(w->EVR.f.nazwa, w->DV.DSA->FBN(1, QStringLiteral("name")));
    }

    std::unique_ptr<TEV_Harmonogram> w;
};
