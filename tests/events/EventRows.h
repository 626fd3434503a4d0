#pragma once

#include "EventsFixture.h"
#include "FbDataSet.h"
#include "record/uORVOS_EVR.h"
#include "settings/uORVOS_Setup.h"
#include "util/DateTimeValue.h"

#include <functional>

// The events fixture with the settings object, an object to hang events on
// and a way to store an event as its editor would.
class EventRows : public EventDatabase {
protected:
    static constexpr int kObject = 5;

    void SetUp() override
    {
        EventDatabase::SetUp();
        CreateSetup();
        keptRights = orvo_set->U;
        script(QStringLiteral("INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, SYMBOL2, N_EWID, N_FAB, ABC) "
                              "VALUES (5, 'Prasa', 'PR-1', 'PR-1', 'EW-9', 'FAB-7', 1);"));
    }

    void TearDown() override
    {
        orvo_set->U = keptRights;
        EventDatabase::TearDown();
    }

    // A new event of `kind` on the object, responsible and added by user 7,
    // with what `fill` sets; its id.
    int addEvent(int kind, const std::function<void(TORVO_EVFHRec&)>& fill = {})
    {
        TORVO_EV_AR ar;
        ar.f.mode = kind;
        ar.f.nazwa = QStringLiteral("Wyciek oleju");
        ar.f.maszyna_id = kObject;
        ar.f.pr_dodal_id = kUser;
        ar.f.pr_odpow_id = kUser;
        ar.f.timeA = TDateTime::fromDateAndTime(QDate(2026, 3, 2), QTime(8, 0));
        if (fill) fill(ar.f);
        const auto r = ar.InsertUpdateFO(q, 0, 0, -1, -1);
        EXPECT_TRUE(r.ok());
        return ar.id_out;
    }

    // The event as the information window loads it.
    TORVO_EV_AR load(int idd)
    {
        TORVO_EV_AR ar;
        fb::DataSet ds(KVX->DB->BaseDataBase.get(), &dsTr);
        EXPECT_TRUE(ar.SelectToFO(ds, idd));
        ar.id = idd;
        return ar;
    }

    fb::Transaction dsTr{mainDb.get()};
    TORVO_SUR keptRights;
};
