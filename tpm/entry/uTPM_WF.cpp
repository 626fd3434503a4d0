/*
 * Opens the TPM windows by name through the window registry of orvo_wf, passing inputs as named
 * properties and reading back a close code, a tag or named outputs. The menu and the panel's
 * button codes both end in these openers, and each has a matching availability test. Printing goes
 * through the hooks in reports, with the card text read from the database just before the call.
 * Requests are saved first and then noted as a TPM comment. orvo_wf has to exist before a window
 * is launched; CanOpen is the test that copes without it.
 */
#include "entry/uTPM_WF.h"

#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Windows.h"
#include "entry/uTPM_WF_windows.h"
#include "launchers/ModuleWindows.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;
using namespace ModuleWindow;

std::unique_ptr<TTPM_WF> tpmwf;

namespace {

constexpr int kCardIcon = 26;

// Dereferences orvo_wf with no test of its own, so callers need the application object in place.
TWindowRegistry& windows()
{
    return orvo_wf->W.windows;
}

QVariant md(const TTPM_MaszynyDB_Mdata& MD)
{
    return QVariant::fromValue(MD);
}

} // namespace

bool TTPM_WF::CanOpen(const char* window) const
{
    // The order matters: windows() may run only once orvo_wf is known to be set.
    return orvo_wf && windows().Registered(QLatin1String(window));
}

void TTPM_WF::CmtForm()
{
    windows().Launch(TTPM_CMT_Form, BuildStep::None, {});
}

bool TTPM_WF::CmtAdd(int mode, int idm, int idpp, const QString& card)
{
    return windows()
        .Launch(TTPM_CMT_Add, BuildStep::None, {{"mode", mode}, {"idm", idm}, {"idpp", idpp}, {"card", card}})
        .closedWith10();
}

void TTPM_WF::CmtMCView(const TTPM_cmt_set& cs)
{
    windows().Launch(TTPM_CMT_MCV, BuildStep::FormBuild, {{"cs", QVariant::fromValue(cs)}});
}

void TTPM_WF::Kaizen_rorm()
{
    windows().Launch(TTPM_KAIZEN_Form, BuildStep::FormBuild, {});
}

bool TTPM_WF::kaizen_add(int idm, const QString& mnazwa)
{
    windows().Launch(TTPM_KAIZEN_ADD, BuildStep::None, {{"m_id", idm}, {"mname", mnazwa}});
    return false;
}

void TTPM_WF::kazien_list(int mid)
{
    windows().Launch(TTPM_Kaizen_list, BuildStep::None, {{"m_id", mid}});
}

void TTPM_WF::Card_editor()
{
    windows().Launch(TTPM_Karty_form, BuildStep::FormBuild, {});
}

// Shared by both card pickers. The id is the return value and the name is left in ret_name, which
// the next pick overwrites, so a caller has to read it straight away. Closing without the code 10
// gives 0 and clears the name, so no earlier choice remains.
int TTPM_WF::select(const char* window)
{
    const LaunchResult r = windows().Launch(window, BuildStep::FormBuild, {{"mode_select", 1}},
                                            {"Out_card_id", "out_card_name"});
    ret_name = r.closedWith10() ? r.text("out_card_name") : QString();
    return r.closedWith10() ? r.number("Out_card_id") : 0;
}

int TTPM_WF::Card_editor_select()
{
    return select(TTPM_Karty_form);
}

void TTPM_WF::Card_PPR_editor()
{
    windows().Launch(TTPM_PPR_form, BuildStep::FormBuild, {});
}

int TTPM_WF::Card_PPR_select()
{
    return select(TTPM_PPR_form);
}

void TTPM_WF::view_card_ppr(const TTPM_MaszynyDB_Mdata& MD)
{
    windows().Launch(TTPM_PPR_View, BuildStep::None, {{"MD", md(MD)}});
}

void TTPM_WF::view_card_info(const TTPM_MaszynyDB_Mdata& MD)
{
    windows().Launch(TTPM_PM_View, BuildStep::None, {{"MD", md(MD)}});
}

int TTPM_WF::PM_List(const TTPM_MaszynyDB_Mdata& MD)
{
    // TTPM_PM_List::FormBuild reads MD for its grid and caption, so MD must be among the launch
    // inputs. The list sets its Tag to 10 once a card has been edited or deleted, which tells the
    // caller to refresh.
    return windows().Launch(TTPM_PM_List, BuildStep::FormBuild, {{"MD", md(MD)}}).tag;
}

int TTPM_WF::PM_Rok(quint8 mode, const TTPM_MaszynyDB_Mdata& MD)
{
    return windows().Launch(TTPM_PM_ROK, BuildStep::None, {{"MD", md(MD)}, {"mode", int(mode)}}).tag;
}

bool TTPM_WF::ppCard_ack(const TTPM_Card_SetPar& cdi)
{
    return windows()
        .Launch(TTPM_PM_Edit, BuildStep::FormBuild, {{"cdi", QVariant::fromValue(cdi)}})
        .closedWith10();
}

void TTPM_WF::ppCard_view(int id)
{
    // For viewing, card_id carries the id of a filled card, as TTPM_PM_List::view passes it. In
    // ppCard_ack the same field names the card assigned to the machine, and the period and slot
    // fields say which filling is meant.
    TTPM_Card_SetPar cdi;
    cdi.card_id = id;
    windows().Launch(TTPM_PM_Edit, BuildStep::FormBuild,
                     {{"view_mode", 1}, {"cdi", QVariant::fromValue(cdi)}});
}

void TTPM_WF::RmPmView(int id, const QString& mname)
{
    // Built on the stack and run modally, without the registry. That is why ActionAvailable
    // answers true for code 4 without asking CanOpen.
    TTPM_RMPM_View w(id, mname, windows().Owner);
    w.exec();
}

void TTPM_WF::legenda()
{
    TTPM_Legend w(windows().Owner);
    w.exec();
}

QString TTPM_WF::cardText(const QString& table, int id) const
{
    // An id without a row, or a read the database refused, gives no text:
    // the card then prints without tasks.
    if (id == 0 || !TPMtool) return {};
    return myFib->GetString(TPMtool->Q(), id, table, u"jscfg"_s);
}

// MD is taken by value, here and in the other printers, so filling in jsconfig does not touch the
// caller's copy. The hook is tested first to spare a database read when nothing can print.
void TTPM_WF::printable_card_day_manual(TTPM_MaszynyDB_Mdata MD)
{
    if (!reports.card_day_manual) return;
    MD.jsconfig = cardText(u"tpm_karty"_s, MD.id_kkd);
    reports.card_day_manual(MD);
}

void TTPM_WF::printable_card_info(TTPM_MaszynyDB_Mdata MD)
{
    if (!reports.card_info) return;
    // Period 0 takes the daily card, 1 the weekly one and any other value the monthly one. Button
    // 31 arrives with period 1 and so prints id_kkw.
    const int card = MD.period == 0 ? MD.id_kkd : MD.period == 1 ? MD.id_kkw : MD.id_kkm;
    MD.jsconfig = cardText(u"tpm_karty"_s, card);
    reports.card_info(MD, MD.period);
}

void TTPM_WF::printable_card_manual(TTPM_MaszynyDB_Mdata MD)
{
    if (reports.card_mc_manual) reports.card_mc_manual(MD);
}

void TTPM_WF::printable_card_ppr(TTPM_MaszynyDB_Mdata MD)
{
    if (!reports.card_ppr) return;
    // Diagnostic cards have their own table, so id_ppr must not be looked up in tpm_karty.
    MD.jsconfig = cardText(u"tpm_karty_ppr"_s, MD.id_ppr);
    reports.card_ppr(MD);
}

QList<TTPM_MenuItem> TTPM_WF::MenuItems() const
{
    // The rights are refreshed on each call, so a login or logout since the last opening shows in
    // the menu.
    if (orvo_set) orvo_set->SetUprawnienia();
    const TORVO_SUR& U = orvo_set->U;
    const bool editor = U.zalogowany && (U.profil == 1 || U.profil == 2);
    // The position in this list is the code memumenu switches on. The separator takes position 2,
    // so the editors are 3 and 4; inserting an item means renumbering the cases there.
    return {{u"Komentarze i uwagi"_s, 28, CanOpen(TTPM_CMT_Form)},
            {u"Wnioski KAIZEN"_s, 28, CanOpen(TTPM_KAIZEN_Form)},
            {u"-"_s, 11, true},
            {u"Edytor kart kontrolnych^L1562"_s, 36, editor && CanOpen(TTPM_Karty_form)},
            {u"Edytor kart wstępnej diagnostyki^L1543"_s, 36, editor && CanOpen(TTPM_PPR_form)}};
}

void TTPM_WF::memumenu()
{
    TTagPUPTable menu;
    for (const TTPM_MenuItem& item : MenuItems())
        KVX->D->TagPUAdd(menu, slangf(item.caption), item.icon, item.enabled);
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case 0:
        CmtForm();
        break;
    case 1:
        Kaizen_rorm();
        break;
    case 3:
        Card_editor();
        break;
    case 4:
        Card_PPR_editor();
        break;
    default:
        break;
    }
}

// The cases mirror those of buttonActioon, and a new code has to be added to both. Codes 2 and 3
// also need a diagnostic card on the machine, not just the printer or the window.
bool TTPM_WF::ActionAvailable(int tag, const TTPM_MaszynyDB_Mdata& MD) const
{
    switch (tag) {
    case 1:
        return orvo_wf && orvo_wf->W.Asset.QInfoAvailable();
    case 2:
        return bool(reports.card_ppr) && MD.id_ppr != 0;
    case 3:
        return CanOpen(TTPM_PPR_View) && MD.id_ppr != 0;
    case 4:
        return true;
    case 5:
        return CanOpen(TTPM_PM_List);
    case 8:
        return CanOpen(TTPM_KAIZEN_ADD);
    case 30:
    case 31:
    case 32:
        return bool(reports.card_info);
    case 33:
    case 34:
    case 35:
        return CanOpen(TTPM_PM_View);
    case 40:
        return bool(reports.card_day_manual) || bool(reports.card_mc_manual);
    case 41:
        return bool(reports.card_day_manual);
    case 42:
        return bool(reports.card_mc_manual);
    default:
        return false;
    }
}

// MD is a private copy, so the period can be set on it before it is passed on.
int TTPM_WF::buttonActioon(int tag, TTPM_MaszynyDB_Mdata MD)
{
    switch (tag) {
    case 1:
        orvo_wf->W.Asset.QInfo(MD.id);
        break;
    case 2:
        printable_card_ppr(MD);
        break;
    case 3:
        view_card_ppr(MD);
        break;
    case 4:
        RmPmView(MD.id, MD.nazwa);
        break;
    case 5:
        return PM_List(MD);
    case 8:
        kaizen_add(MD.id, MD.nazwa);
        break;
    case 30:
    case 31:
    case 32:
        // The three codes map onto the periods 0 to 2: tag 32 gives 2, the monthly card. Codes 33
        // to 35 do the same for viewing, so 34 gives 1.
        MD.period = quint8(tag - 30);
        printable_card_info(MD);
        break;
    case 33:
    case 34:
    case 35:
        MD.period = quint8(tag - 33);
        view_card_info(MD);
        break;
    case 40: {
        TTagPUPTable menu;
        // The daily card is offered only when the machine has one. Closing the menu matches
        // neither index and prints nothing.
        KVX->D->TagPUAdd(menu, u"karta1"_s, kCardIcon, MD.id_kkd != 0);
        KVX->D->TagPUAdd(menu, u"karta2"_s, kCardIcon, true);
        const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
        if (chosen == 0) printable_card_day_manual(MD);
        if (chosen == 1) printable_card_manual(MD);
        break;
    }
    case 41:
        printable_card_day_manual(MD);
        break;
    case 42:
        printable_card_manual(MD);
        break;
    default:
        break;
    }
    return 0;
}

bool TTPM_WF::zglos_awarie(const TTPM_MaszynyDB_Mdata& MD)
{
    return request(true, MD);
}

bool TTPM_WF::zglos_eksploatacje(const TTPM_MaszynyDB_Mdata& MD)
{
    return request(false, MD);
}

bool TTPM_WF::request(bool failure, const TTPM_MaszynyDB_Mdata& MD)
{
    // The result depends on the request alone: false means nothing was saved and no comment is
    // tried.
    const TRequestOutcome r = orvo_wf->W.EV.RequestForObject(failure, MD.id, MD.nazwa);
    if (!r.saved) return false;
    TTPM_cmt_set cs;
    cs.mode = quint8(TpmCommentType::Request);
    cs.m_id = MD.id;
    cs.note = (failure ? u"zgłoszenie awarii: "_s : u"zgłoszenie eksploatacji: "_s) + r.title;
    // The tool may not have been created yet when a request is the first TPM action, and TPMtool
    // is dereferenced on the next line.
    CreateTpmTool();
    if (!TPMtool->ToCMT(TPMtool->Q(), cs)) {
        // The request is saved; only its note in the TPM comments is missing.
        ShowMessage(MessageKind::Warning,
                    u"Zgłoszenie zapisano, ale nie dodano komentarza TPM:<br>"_s +
                        (TPMtool->LastFailure() ? SaveFailureReason(*TPMtool->LastFailure()) : QString()));
    }
    return true;
}

TTPM_WF& CreateTpmWF()
{
    // Created on first use; later calls return the same object, so ret_name and the print hooks
    // are shared by all callers.
    if (!tpmwf) tpmwf = std::make_unique<TTPM_WF>();
    return *tpmwf;
}
