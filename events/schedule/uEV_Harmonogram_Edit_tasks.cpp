// The task page of the planned-order editor: the order's task list (or the
// temporary one of an order not saved yet) and what the buttons do to it.

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "schedule/uEV_Harmonogram_Edit.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// Says why the database refused a task operation; the view then shows what
// the table holds.
void tellRefused(const QString& what, const Result& r)
{
    if (r.ok()) return;
    ShowMessage(MessageKind::Warning, what + u"<br>"_s + SaveFailureText(*r.error));
}

} // namespace

// Lays out the button row and the task view, then connects them. The handlers read HEPP->id_coev
// when they run, not when the page is built, so they follow the list the order has at that moment.
void TEV_Harmonogram_Edit::buildTaskPage(QWidget* page)
{
    // The lambda below moves x on by each button's width plus 4, so the order of the calls is the
    // order on screen and a longer caption pushes the later buttons right.
    int x = 4;
    const auto button = [&](const char* name, const QString& caption, int tag) {
        TXiButton* b = KVX->VCL->CreateXIButton(page, csNeoSilver, 40, -1, tag, 0, alNone, caption);
        b->setObjectName(QLatin1String(name));
        // The width follows the caption but never drops below 40, which keeps a short one such as
        // "All" easy to hit.
        b->setGeometry(x, 4, std::max(b->sizeHint().width() + 8, 40), TMultiEdit::FieldHeight + 4);
        x += b->width() + 4;
        return b;
    };
    XiButton_status = button("XiButton_status", slang(679), 0);
    XiButton_cp_add = button("XiButton_cp_add", slangf(u"Dodaj^L150"_s), 0);
    XiButton_cp_edit = button("XiButton_cp_edit", slangf(u"Edytuj^L151"_s), 1);
    XiButton_cp_templates = button("XiButton_cp_templates", slang(424), 0);
    XiButton_cp_delete = button("XiButton_cp_delete", slangf(u"Usuń^L153"_s), 0);
    XiButton_cp_delete_all = button("XiButton_cp_delete_all", slang(239), 0);
    XiButton_cp_all = button("XiButton_cp_all", u"All"_s, 0);
    XiButton_cp_import = button("XiButton_cp_import", slang(675), 0);
    Panel_dv_cp = new Panel(page);
    Panel_dv_cp->setObjectName(u"Panel_dv_cp"_s);
    Panel_dv_cp->setGeometry(4, 34, 956, 202);

    // The view has to be created in CPDV before its action handler is set and before loadTasks
    // fills it.
    HEPP->view_cp_create(*CPDV, CPDO, Panel_dv_cp);
    const auto statusMenu = [this] { HEPP->cp_status_popup(*CPDV, CPDO, HEPP->id_coev); };
    // Action number 1 of the view opens the same status menu as the status button; other numbers
    // are ignored.
    CPDV->OnActionEvent = [statusMenu](int nr) {
        if (nr == 1) statusMenu();
    };
    connect(XiButton_status, &QPushButton::clicked, this, statusMenu);
    connect(XiButton_cp_add, &QPushButton::clicked, this, [this] { editTask(0); });
    connect(XiButton_cp_edit, &QPushButton::clicked, this, [this] { editTask(1); });
    connect(XiButton_cp_templates, &QPushButton::clicked, this, &TEV_Harmonogram_Edit::tasksFromTemplates);
    connect(XiButton_cp_delete, &QPushButton::clicked, this, &TEV_Harmonogram_Edit::deleteTask);
    connect(XiButton_cp_delete_all, &QPushButton::clicked, this, &TEV_Harmonogram_Edit::deleteAllTasks);
    connect(XiButton_cp_all, &QPushButton::clicked, this, [this] {
        TKVXC_DSA& dsa = *CPDV->DSA;
        // With no current row the menu gets 0 as the task id, so it still opens on an empty list.
        HEPP->cp_all_menuend(*CPDV, CPDO, dsa.NoRecord(1) ? 0 : dsa.ID(1));
    });
    connect(XiButton_cp_import, &QPushButton::clicked, this, &TEV_Harmonogram_Edit::importFromType);
}

// Enables the buttons to match the list's state, refills the view and, when current is not 0, puts
// the cursor back on that task. The other operations here end with it so that the view shows what
// the table holds.
void TEV_Harmonogram_Edit::loadTasks(int current)
{
    // Without a task list of its own (its number could not be drawn) an order
    // not saved yet takes no tasks.
    const bool usable = HEPP->id_coev != 0;
    for (TXiButton* b : {XiButton_status, XiButton_cp_add, XiButton_cp_edit, XiButton_cp_delete,
                         XiButton_cp_delete_all, XiButton_cp_all})
        b->setEnabled(usable);
    // Templates also need their picker window to be registered, so this button can stay disabled
    // while the others are enabled.
    XiButton_cp_templates->setEnabled(usable && orvo_wf->W.windows.Registered(ModuleWindow::TASSET_TYP_SL));
    if (!usable) return;
    HEPP->view_cp_getData(*CPDV, CPDO, HEPP->id_coev, 0, false);
    if (current != 0) CPDV->DSA->LocateId(1, current);
}

void TEV_Harmonogram_Edit::editTask(int tag)
{
    TKVXC_DSA& dsa = *CPDV->DSA;
    // Editing needs a current row; adding works on an empty list too.
    if (tag == 1 && dsa.NoRecord(1)) return;
    // For a new item idd is 0 and idd_ev decides the list it joins. For an edited one the dialog
    // replaces idd_ev with the list number read from the row.
    const LaunchResult r = orvo_wf->W.windows.Launch(
        ModuleWindow::TEV_Harmonogram_Edit_CP, BuildStep::None,
        {{"mode", tag}, {"idd", tag == 1 ? dsa.ID(1) : 0}, {"idd_ev", HEPP->id_coev}}, {"idd_out"});
    // Zero in idd_out means there is no saved item to go to, so the view is left as it is.
    // Otherwise the list is reloaded with the cursor on the saved item.
    if (const int saved = r.number("idd_out")) loadTasks(saved);
}

void TEV_Harmonogram_Edit::tasksFromTemplates()
{
    // The picker hands its choice back through this shared list, so it is emptied first; otherwise
    // ids left by an earlier selection could be copied into this order.
    KVX_DBIdList.reset();
    if (!orvo_wf->W.windows.Launch(ModuleWindow::TASSET_TYP_SL, BuildStep::None, {}).closedWith10()) return;
    if (KVX_DBIdList.count == 0) return;
    fb::Query& q = *EDB->Q;
    QStringList failed;
    // Templates are copied one at a time and a refusal does not stop the loop. With three picked
    // and the second refused, the third is still tried, and a single message at the end names the
    // second.
    for (int i = 0; i < KVX_DBIdList.count; ++i) {
        const int id = KVX_DBIdList.idarray[size_t(i)];
        const Result r =
            RunStatement(q, Access::Write, OnError::RollBack,
                         u"execute procedure copy_dcp_to_ev_dp(:idp,:ids)"_s, {HEPP->id_coev, id});
        // The name is escaped because the message is markup, and a character such as < in it would
        // otherwise be read as a tag.
        if (!r.ok())
            failed << u"<b>"_s + MiniHtml::Escape(myFib->GetString(q, id, u"maszyna_typ_dcp"_s, u"nazwa"_s)) +
                          u"</b>: "_s + SaveFailureText(*r.error);
    }
    if (!failed.isEmpty())
        ShowMessage(MessageKind::Warning, u"Nie dodano czynności:<br>"_s + failed.join(u"<br>"_s));
    // Reloaded even after refusals, since some of the templates may have been copied.
    loadTasks();
}

void TEV_Harmonogram_Edit::deleteTask()
{
    // The list asks about the item by its name and says why a refused delete was refused.
    if (CPDV->DSA->NoRecord(1)) return;
    CPDV->DSA->RecordDelete(1, u"nazwa"_s);
    loadTasks();
}

void TEV_Harmonogram_Edit::deleteAllTasks()
{
    if (!KVX->D->YesNo(slang(680), true)) return;
    // The delete goes by list number, so it takes the whole list and not just the current row. The
    // same statement serves a saved order and one still on its temporary list.
    tellRefused(u"Nie usunięto czynności."_s,
                RunStatement(*EDB->Q, Access::Write, OnError::RollBack,
                             u"delete from ev_dp where id_ev =:id_ev"_s, {HEPP->id_coev}));
    loadTasks();
}

void TEV_Harmonogram_Edit::importFromType()
{
    // The object field keeps the id of the chosen object in its tag, with 0 for none. The type,
    // and so the definitions offered, depends on it.
    const int idm = GetTag(MultiEdit_maszyna);
    if (idm == 0) {
        ShowMessage(MessageKind::Info, u"Nie wybrano maszyny ! "_s);
        return;
    }
    fb::Query& q = *EDB->Q;
    const int type = myFib->GetInteger(q, idm, u"maszyny"_s, u"id_t"_s);
    // Looking up the type may leave the transaction open. It is closed here so that it does not
    // stay open while the user takes time over the list below.
    if (q.transaction()->active()) q.transaction()->commit();
    const QString sql = myFib->SQL_SR(
        u"select MDP.id, MDP.nazwa as fraza from maszyna_typ_dp MDP where mdp.id_t =$ #"_s, type, u"$"_s);
    const int definition = KVX->DIC->GetIdFromSQL(sql, slang(675), QString(), u"mdp.nazwa"_s, QString());
    if (definition == 0) return;
    // The order takes the name of the chosen definition before the copy runs, whatever the copy's
    // outcome.
    MultiEdit_nazwa->writevstring(KVX->DIC->RET.Return_Field);
    tellRefused(u"Nie zaimportowano czynności."_s,
                RunStatement(q, Access::Write, OnError::RollBack,
                             u"execute procedure COPY_ALL_TYP_DCP_TO_EV_DP(:idp,:idt )"_s,
                             {HEPP->id_coev, definition}));
    loadTasks();
}
