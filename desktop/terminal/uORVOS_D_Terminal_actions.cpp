// What the terminal's buttons do: the requests and the confirmations, each
// for a user who logs in for it and is logged out after it, and the blank
// work order, which needs nobody.

#include "core/uKVX_CORE.h"
#include "lists/uKVXC_DSA.h"
#include "look/grid/StringGrid.h"
#include "record/EventCodes.h"
#include "record/uEV_FPEdit.h"
#include "record/uORVOS_EVR.h"
#include "terminal/TerminalWorkOrder.h"
#include "terminal/uORVOS_D_Terminal.h"
#include "tools/LoginOnDemand.h"
#include "uORVOS_WF.h"
#include "views/uORVOS_EVV.h"

#include <QPushButton>

namespace {

// While a login dialog or a window an action opened is up, the panel's
// buttons take no click; they come back however the action ends.
class ActionRunning {
public:
    ActionRunning(bool& flag, std::initializer_list<QWidget*> controls) : m_flag(flag)
    {
        m_flag = true;
        for (QWidget* w : controls) {
            m_controls.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
    }
    ~ActionRunning()
    {
        for (auto [w, enabled] : m_controls)
            w->setEnabled(enabled);
        m_flag = false;
    }
    ActionRunning(const ActionRunning&) = delete;
    ActionRunning& operator=(const ActionRunning&) = delete;

private:
    bool& m_flag;
    std::vector<std::pair<QWidget*, bool>> m_controls;
};

} // namespace

void TORVOS_D_Terminal::rowButton(int col, int row)
{
    if (m_acting || row < 0 || row >= int(machineIds.size())) return;
    if (col == ColFailure || col == ColOperation) {
        request(col == ColFailure, row);
    } else if (col == ColWorkOrder) {
        terminal_work_order::Print(m_name[row], showReport);
    }
}

void TORVOS_D_Terminal::request(bool failure, int row)
{
    const int machine = machineIds[size_t(row)];
    const QString name = m_name[row];
    {
        const ActionRunning running(m_acting, {sgm, XiButton_fp, XiButton_pp});
        LoginOnDemand login(LoginOnDemand::Ask::EveryTime);
        if (!login.userWith(&TORVO_SUR::add_za_zae) || !orvo_wf) return;
        if (!orvo_wf->W.EV.RequestForObject(failure, machine, name).saved) return;
    }
    get_current();
}

void TORVOS_D_Terminal::confirm(bool asPP)
{
    if (m_acting || !viewEVH) return;
    bool saved = false;
    {
        const ActionRunning running(m_acting, {sgm, XiButton_fp, XiButton_pp});
        LoginOnDemand login(LoginOnDemand::Ask::EveryTime);
        if (!login.user()) return;
        TORVO_EV_AR evr;
        // The window checks the right and tells the user when it is missing.
        saved = TEV_FPEdit::ConfirmCurrent(this, asPP ? 1 : 0, viewEVH->GetDSA(), evr) != 0;
    }
    if (saved) viewEVH->Get_Mode0(currentMachine());
    enableConfirmations();
}

bool TORVOS_D_Terminal::MayConfirm(int ok, int confirmed, int mode)
{
    return ok != 0 && confirmed == 0 &&
           (mode == EventKind::Failure || mode == EventKind::Operation || mode == EventKind::Defect);
}

void TORVOS_D_Terminal::enableConfirmations()
{
    bool fp = false;
    bool pp = false;
    if (viewEVH && !viewEVH->GetDSA().NoVisibleRecord(1)) {
        const TKVXC_DSA& dsa = viewEVH->GetDSA();
        const int ok = dsa.FBNI(1, u"ok"_qs);
        const int mode = dsa.FBNI(1, u"mode"_qs);
        fp = MayConfirm(ok, dsa.FBNI(1, u"fp"_qs), mode);
        pp = MayConfirm(ok, dsa.FBNI(1, u"pp"_qs), mode);
    }
    if (m_acting) return;
    XiButton_fp->setEnabled(fp);
    XiButton_pp->setEnabled(pp);
}
