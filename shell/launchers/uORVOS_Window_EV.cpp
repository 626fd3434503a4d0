/*
 * Opens the maintenance-event windows through the window registry, passing inputs as named values
 * and reading results back by name once a window has closed. Editors return the saved id, or 0
 * when nothing was saved, while lists and viewers return nothing. MultiAdd and MultiEdit turn an
 * event kind into the matching editor. AfterRC is the state shared between steps: when its use
 * flag is set, AfterAddRC opens the part-issue window, so that call has to come after the editor's
 * launch has returned.
 */
#include "launchers/uORVOS_Window_EV.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/uKVX_D.h"
#include "launchers/ModuleWindows.h"
#include "launchers/WindowRegistry.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"

using namespace ModuleWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// The kinds MultiAdd offers, in its pop-up's order; the warning has an editor of its own.
struct AddEntry {
    const char* caption;
    quint8 kind;
};
// The pop-up's result is used as an index into this table, so position and kind are separate
// things: choosing index 1 gives kind 4, index 3 gives kind 2. Rows may be reordered freely, since
// menu and lookup both read this table.
constexpr AddEntry kAddEntries[] = {
    {"Awaria^L500", 0},      {"Usterka^L504", 4},      {"Eksploatacja^L501", 1},
    {"Ostrzeżenie^L502", 2}, {"Modernizacja^L505", 5},
};
constexpr quint8 kWarning = 2;

} // namespace

// With idOnlyOnSave true the id is returned whatever tag the window closed with; with false, only
// tag 10 lets it through and any other close gives 0. Choose by how the editor fills idd_out.
int TORVOS_Window_EV::edit(const char* window, int mode, int idd, bool idOnlyOnSave)
{
    const LaunchResult r =
        windows.Launch(window, BuildStep::None, {{"mode", mode}, {"idd", idd}}, {"idd_out"});
    // Some editors set idd_out only when they save, whatever tag they close with.
    return idOnlyOnSave || r.closedWith10() ? r.number("idd_out") : 0;
}

void TORVOS_Window_EV::open(const char* window, bool formBuild)
{
    windows.Launch(window, formBuild ? BuildStep::FormBuild : BuildStep::None, {});
}

int TORVOS_Window_EV::EVEVEdit(quint8 ev_mode, quint8 za_mode, int mode, int idd)
{
    const LaunchResult r = windows.Launch(
        TEV_ExMd, BuildStep::FormBuild,
        {{"idd", idd}, {"mode", mode}, {"ev_mode", ev_mode}, {"za_mode", za_mode}}, {"idd_out"});
    return r.closedWith10() ? r.number("idd_out") : 0;
}

int TORVOS_Window_EV::OST_Edit(int mode, int idd)
{
    return edit(TEV_OST, mode, idd, false);
}

int TORVOS_Window_EV::HR_Z_Edit(int mode, int idd)
{
    const int saved = edit(TEV_Harmonogram_Edit, mode, idd, true);
    AfterAddRC(2);
    return saved;
}

int TORVOS_Window_EV::HR_CFP_Edit(int mode, int idd)
{
    return edit(TEV_EHAR_CFP, mode, idd, true);
}

int TORVOS_Window_EV::ZgloszenieAwarii()
{
    return edit(TEV_ZA, 0, 0, false);
}

int TORVOS_Window_EV::ZgloszenieEksploatacji()
{
    return edit(TEV_ZAE, 0, 0, false);
}

TRequestOutcome TORVOS_Window_EV::RequestForObject(bool failure, int idm, const QString& mname)
{
    const LaunchResult r =
        windows.Launch(failure ? TEV_ZA : TEV_ZAE, BuildStep::None,
                       {{"mode", 0}, {"idd", 0}, {"fixed_object", idm}, {"fixed_object_name", mname}},
                       {"idd_out", "request_title"});
    TRequestOutcome out;
    out.saved = r.closedWith10();
    out.id = out.saved ? r.number("idd_out") : 0;
    // The title is read whatever the closing tag, so a caller can keep the typed text after a
    // cancel; only the id depends on saved.
    out.title = r.text("request_title");
    return out;
}

bool TORVOS_Window_EV::RequestAvailable(bool failure) const
{
    return windows.Registered(QLatin1String(failure ? TEV_ZA : TEV_ZAE));
}

void TORVOS_Window_EV::Historia()
{
    open(TEV_Historia, true);
}
void TORVOS_Window_EV::Harmonogram()
{
    open(TEV_Harmonogram, true);
}
void TORVOS_Window_EV::ZgloszeniaA()
{
    open(TEV_ZA_Form, false);
}
void TORVOS_Window_EV::ZgloszeniaAE()
{
    open(TEV_ZAE_Form, false);
}
void TORVOS_Window_EV::inspekcje()
{
    open(TEV_IC_Form, true);
}
void TORVOS_Window_EV::PlanPostojow()
{
    open(TEV_PP_Form, true);
}
void TORVOS_Window_EV::grafik()
{
    open(TEV_Harmonogram_grafik, false);
}
void TORVOS_Window_EV::logOP()
{
    open(TEV_LogOP, false);
}
void TORVOS_Window_EV::Legenda()
{
    open(TEV_legend, false);
}

void TORVOS_Window_EV::PdM(int idm, const QString& mname)
{
    windows.Launch(TEV_PdM, BuildStep::None, {{"mid", idm}, {"mname", mname}});
}

void TORVOS_Window_EV::info(int idd)
{
    windows.Launch(TEV_Info, BuildStep::None, {{"idd", idd}});
}

// One registered editor is enough, because MultiAdd passes the availability of each entry to the
// menu separately.
bool TORVOS_Window_EV::AddAvailable() const
{
    return windows.Registered(TEV_ExMd) || windows.Registered(TEV_OST);
}

int TORVOS_Window_EV::MultiAdd()
{
    TTagPUPTable menu;
    for (const AddEntry& e : kAddEntries)
        KVX->D->TagPUAdd(menu, QString::fromUtf8(e.caption), 11,
                         windows.Registered(e.kind == kWarning ? TEV_OST : TEV_ExMd));
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    int saved = 0;
    // An index outside the table, such as a negative one, opens no editor and leaves saved at 0.
    if (chosen >= 0 && chosen < int(std::size(kAddEntries))) {
        const quint8 kind = kAddEntries[chosen].kind;
        saved = kind == kWarning ? OST_Edit(0, 0) : EVEVEdit(kind, 0, 0, 0);
    }
    AfterAddRC(1);
    return saved;
}

int TORVOS_Window_EV::MultiEdit(int idd, int mode)
{
    if (idd == 0) return 0;
    const TORVO_SUR& U = orvo_set->U;
    const bool reactive = mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 5;
    const bool planned = mode == 7 || mode == 8;
    // Each group needs its own right: historia_edit for kinds 0, 1, 2, 4 and 5, harmonogram_edit
    // for 7 and 8. Other kinds pass unchecked, as no editor opens for them below.
    if ((reactive && !U.historia_edit) || (planned && !U.harmonogram_edit)) {
        KVX->USR->nie_masz_uprawnien_msg();
        return 0;
    }
    // Requests, inspections and the checks of tools and instruments are
    // edited from their own lists: nothing opens for them here.
    int saved = 0;
    // Tested before reactive, which also covers kind 2; in the other order a warning would open in
    // the general event editor.
    if (mode == kWarning)
        saved = OST_Edit(1, idd);
    else if (reactive)
        saved = EVEVEdit(quint8(mode), 0, 1, idd);
    else if (mode == 7)
        saved = HR_Z_Edit(1, idd);
    else if (mode == 8)
        saved = HR_CFP_Edit(1, idd);
    AfterAddRC(1);
    return saved;
}

void TORVOS_Window_EV::AfterAddRC(int typ)
{
    if (!AfterRC.use) return;
    // Cleared first: a nested or later call finds nothing left to issue.
    AfterRC.use = false;
    windows.Launch(TPARTS_RC_Get, BuildStep::FormBuild,
                   {{"id_m", AfterRC.id_m},
                    {"id_ev", AfterRC.id_ev},
                    {"id_p", 0},
                    {"rpodmiot", QString()},
                    {"mstr", AfterRC.name_m},
                    {"evstr", AfterRC.name_ev},
                    {"typ", typ}});
}
