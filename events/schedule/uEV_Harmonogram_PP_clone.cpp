/*
 * Checks whether the current schedule row may be copied, and makes the copy. CloneEV repeats only
 * the permission and empty-list tests of CleoneEVValidate, so the limits on kind and status hold
 * only for a caller that has run the validation first. Both read the row from slot 1 of the list,
 * and the clone is written through the query of that same slot.
 */
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_DSA.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "schedule/uEV_Harmonogram_series.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL_ean.h"

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

bool TEV_Harmonogram_PP::MayWrite()
{
    return orvo_set && orvo_set->U.harmonogram_edit;
}

bool TEV_Harmonogram_PP::CleoneEVValidate(TKVXC_DSA& dsa) const
{
    if (dsa.NoRecord(1)) return false;
    const int mode = dsa.FBNI(1, u"mode"_s);
    if (mode == EventKind::ToolCheck || mode == EventKind::InstrumentCheck) {
        // Shown for a whole picture of the schedule; their own registers edit them.
        ShowMessage(MessageKind::Note, slang(595));
        return false;
    }
    const int status = dsa.FBNI(1, u"p_status"_s);
    // Status limits only planned orders, and a finished one still passes. Rows of the other kinds
    // get here whatever their p_status is.
    if (mode == EventKind::PlannedOrder &&
        (status == PlannedStatus::InProgress || status == PlannedStatus::Cancelled)) {
        ShowMessage(MessageKind::Info, slang(720));
        return false;
    }
    if (!MayWrite()) {
        KVX->USR->nie_masz_uprawnien_msg();
        return false;
    }
    return true;
}

int TEV_Harmonogram_PP::CloneEV(TKVXC_DSA& dsa, TDateTime new_date, QString* failure) const
{
    if (!MayWrite()) {
        KVX->USR->nie_masz_uprawnien_msg();
        return 0;
    }
    if (dsa.NoRecord(1)) return 0;
    const int source = dsa.ID(1);
    const int fileId = dsa.FBNI(1, u"file_id"_s);
    fb::Query& q = *dsa.A[1].Q;
    int created = 0;
    // The clone, its code, its file and its log line in one unit: no clone is
    // ever left without them.
    const Result result = Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        q.setSql(u"execute procedure KLONUJ_S_ZLECENIA(:idz,:new_date,:html)"_s);
        q.setParam(u"idz"_s, source);
        q.setParam(u"new_date"_s, new_date.toQDateTime());
        q.setParam(u"html"_s, QString());
        q.execute();
        created = q.value(0).toInt();
        // A zero id means the procedure made no clone. Throwing inside the unit turns that into a
        // failed result, so everything is rolled back and the caller gets 0 with a reason.
        if (created == 0) throw fb::DbError(fb::ErrorKind::Other, u"Zlecenie źródłowe nie istnieje."_s);
        q.setSql(u"update EV set barcode = :barcode, file_id = :file_id where id = :id"_s);
        // The barcode is computed from the clone's own id, so it can be written only after the
        // procedure has returned one.
        q.setParam(u"barcode"_s, TCode_Ean().Ean13Create(created));
        q.setParam(u"file_id"_s, fileId);
        q.setParam(u"id"_s, created);
        q.execute();
        TORVO_EV_AR::ToLog(q, created, 0, SeriesLogText(new_date), u"[+SR]"_s);
    });
    if (result.ok()) return created;
    if (failure) *failure = SaveFailureText(*result.error);
    return 0;
}
