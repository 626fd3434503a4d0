// The conversion of a request into an event on the same row: the editor of
// the new kind opens on the request and writes the row when the user saves;
// cancelling it leaves the request as it was.

#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVT.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;

bool StillARequest(int idd)
{
    try {
        if (evtools->StoredMode(idd) == EventKind::Request) return true;
        ShowMessage(MessageKind::Warning,
                    u"Zgłoszenie zostało już zamienione lub usunięte na innym stanowisku."_s);
    } catch (const fb::DbError& e) {
        ShowMessage(MessageKind::Warning, u"Nie udało się odczytać zgłoszenia:<br>"_s + SaveFailureReason(e));
    }
    return false;
}

bool TORVO_EV_AR::ZAChange(fb::DataSet*, fb::Query*, bool zE, int new_mode, int idd)
{
    const QString question = slang(457)
                                 .replace(u"&&1"_s, zE ? slang(458) : slang(503))
                                 .replace(u"&&2"_s, evtools->ModeAsString(new_mode));
    if (!KVX->D->YesNo(question, false)) return false;
    // Its list is reloaded either way and shows what became of it.
    if (!StillARequest(idd)) return true;
    TORVOS_Window_EV& EV = orvo_wf->W.EV;
    switch (new_mode) {
    case EventKind::Failure:
    case EventKind::Defect:
    case EventKind::Modernisation:
        EV.EVEVEdit(quint8(new_mode), EventOrigin::FailureRequest, 1, idd);
        break;
    case EventKind::Operation:
        EV.EVEVEdit(quint8(new_mode), EventOrigin::OperationRequest, 1, idd);
        break;
    case EventKind::Warning:
        EV.OST_Edit(1, idd);
        break;
    default:
        break;
    }
    EV.AfterAddRC(1);
    return true;
}
