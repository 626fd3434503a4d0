/*
 * Ties the window classes of this module to their ModuleWindow keys in the registry that orvo_wf
 * holds, so that other code can open a window by key without including its header. The one
 * function fills the registry in a single pass and then adds the issue list, which is embedded in
 * other windows and so has its own registration.
 */
#include "PartsWindows.h"

#include "issues/uPARTS_RC_Get.h"
#include "issues/uParts_RCV.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "log/uPARTS_LogView.h"
#include "messaging/uMMForum_edit.h"
#include "messaging/uMiniMail_Edit.h"
#include "messaging/uMiniMail_form.h"
#include "projects/uPROJECT_form.h"
#include "purchase/uPARTS_Purchase_form.h"
#include "register/uPARTS_Form.h"
#include "reports/uPARTS_ARC.h"
#include "reports/uPARTS_RaportRC.h"
#include "reports/uPARTS_RaportRC2.h"
#include "reports/uPARTS_SZ_Preview.h"
#include "repository/uPARTS_Repozytorium.h"
#include "uORVOS_WF.h"

// orvo_wf is used at once, so it must exist before this runs.
void RegisterPartsWindows()
{
    // Taken by reference: the entries have to land in the shared registry, not in a copy of it.
    TWindowRegistry& windows = orvo_wf->W.windows;
    windows.Register<TPARTS_Form>(ModuleWindow::TPARTS_Form, WindowContract::Window);
    windows.Register<TPARTS_LogView>(ModuleWindow::TPARTS_LogView, WindowContract::Window);
    windows.Register<TPARTS_RC_Get>(ModuleWindow::TPARTS_RC_Get, WindowContract::Window);
    windows.Register<TPARTS_Repozytorium>(ModuleWindow::TPARTS_Repozytorium, WindowContract::Window);
    windows.Register<TPARTS_Purchase_firm>(ModuleWindow::TPARTS_Purchase_firm, WindowContract::Window);
    windows.Register<TPROJECT_form>(ModuleWindow::TPROJECT_form, WindowContract::Window);
    windows.Register<TPARTS_SZ_Preview>(ModuleWindow::TPARTS_SZ_Preview, WindowContract::Window);
    windows.Register<TPARTS_RaportRC>(ModuleWindow::TPARTS_RaportRC, WindowContract::Window);
    windows.Register<TPARTS_RaportRC2>(ModuleWindow::TPARTS_RaportRC2, WindowContract::Window);
    // The part editor asks for this key while it is being built and greys its ARC button when the
    // key is absent.
    windows.Register<TPARTS_ARC>(ModuleWindow::TPARTS_ARC, WindowContract::Window);
    windows.Register<TMiniMail_form>(ModuleWindow::TMiniMail_form, WindowContract::Window);
    windows.Register<TMiniMail_Edit>(ModuleWindow::TMiniMail_Edit, WindowContract::Window);
    windows.Register<TMMForum_edit>(ModuleWindow::TMMForum_edit, WindowContract::Window);
    // The issue list the asset register and the event windows embed.
    RegisterIssueList();
}
