#pragma once

#include "EventEditorsFixture.h"
#include "ShownSchedule.h"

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
        schedule.reset();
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
        schedule = std::make_unique<ShownSchedule>();
        w = &schedule->w;
        schedule->select(id);
        ASSERT_EQ(w->EVR.f.nazwa, w->DV.DSA->FBN(1, QStringLiteral("name")));
    }

    std::unique_ptr<ShownSchedule> schedule;
    TEV_Harmonogram* w = nullptr;
};
