// The double click on a calendar card: it shows the event, and with Shift it
// edits the event or turns a request into an event of a chosen kind.

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/uKVX_D.h"
#include "launchers/ModuleWindows.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_D_CAL_pp.h"
#include "uORVOS_WF.h"

using namespace ModuleWindow;

bool Tplan_cal_tool::dbclick(const Tplan_data_a& tc, int c, int r, bool shift) const
{
    const TPlan_data* d = tc.at(c, r);
    if (!d || !d->use || !orvo_wf) return false;
    TORVOS_Window_EV& EV = orvo_wf->W.EV;
    if (!shift) {
        EV.info(d->id);
        return false;
    }
    if (d->mode == EventKind::Request) return convertRequest(*d);
    // Inspections and the checks of tools and instruments have no editor here.
    return EV.MultiEdit(d->id, d->mode) != 0;
}

bool Tplan_cal_tool::convertRequest(const TPlan_data& d) const
{
    if (!orvo_set->U.historia_edit) {
        KVX->USR->nie_masz_uprawnien_msg();
        return false;
    }
    if (!KVX->D->YesNo(slang(639), false)) return false;
    const bool failure = d.ex != EventOrigin::OperationRequest;
    const int kinds[3] = {failure ? EventKind::Failure : EventKind::Operation,
                          failure ? EventKind::Defect : EventKind::Warning,
                          failure ? EventKind::Warning : EventKind::Modernisation};
    const TWindowRegistry& windows = orvo_wf->W.windows;
    TTagPUPTable menu;
    for (const int kind : kinds)
        KVX->D->TagPUAdd(menu, slang(500 + kind), 11,
                         windows.Registered(kind == EventKind::Warning ? TEV_OST : TEV_ExMd));
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    if (chosen < 0 || chosen >= 3) return false;
    // Another workstation may have converted it meanwhile: the reload shows
    // what it became.
    if (!StillARequest(d.id)) return true;
    TORVOS_Window_EV& EV = orvo_wf->W.EV;
    const int kind = kinds[chosen];
    // The editor notes which kind of request the event came from.
    const int saved =
        kind == EventKind::Warning
            ? EV.OST_Edit(1, d.id)
            : EV.EVEVEdit(quint8(kind),
                          quint8(failure ? EventOrigin::FailureRequest : EventOrigin::OperationRequest), 1,
                          d.id);
    EV.AfterAddRC(1);
    return saved != 0;
}
