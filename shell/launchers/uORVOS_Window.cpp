/*
 * Opens the program's windows for tiles, menus and choosers, mostly through the shared registry. A
 * tile's number is looked up in kActions, whose entry says which window must be registered, what
 * to call and whether to set data_change_flag afterwards. WMenu builds the module menu from the
 * user's rights and the registered windows, then runs the chosen entry. Launches through the
 * registry are modal, so the code after one runs when the window has closed.
 */
#include "launchers/uORVOS_Window.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_FotoID.h"
#include "core/uKVX_USR.h"
#include "dialogs/uKVX_D.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Procedury.h"
#include "uORVOS_WF.h"

using namespace ModuleWindow;

namespace {

// One tile or menu action: the window it opens (none for the procedures,
// which the shell holds) and whether maintenance data may have changed.
struct Action {
    int nr;
    // Has to be the window that run opens, since ActionAvailable judges by this name alone; null
    // needs no registration.
    const char* window;
    // Lets WAction set the factory's flag once run returns, whether or not the user changed
    // something.
    bool changesData;
    void (*run)(TORVOS_Window& W);
};

int currentUser()
{
    // 0 stands for nobody logged in.
    return KVX->USR->CU.zalogowany ? KVX->USR->CU.id : 0;
}

// Found by nr and not by position, so gaps such as 8 and 12 do no harm. Of two entries with the
// same number only the first would be reached.
constexpr Action kActions[] = {
    {1, TASSET_Form, false, [](TORVOS_Window& W) { W.Asset.Asset(); }},
    {2, TTOOLS_Form, true, [](TORVOS_Window& W) { W.Asset.Tools(); }},
    {3, TASSET_METER_Form, true, [](TORVOS_Window& W) { W.Asset.Opomiarowanie(); }},
    {4, TASSET_Dokuments, false, [](TORVOS_Window& W) { W.Asset.Dokumenty(); }},
    {5, TPARTS_Purchase_firm, true, [](TORVOS_Window& W) { W.Parts.Zamowienia(0); }},
    {6, TASSET_Zasoby, false, [](TORVOS_Window& W) { W.Asset.zasoby(); }},
    {7, TPERSONEL_UM_Form, false, [](TORVOS_Window& W) { W.Personel_umiejetnosci(); }},
    {9, TPARTS_Form, true, [](TORVOS_Window& W) { W.Parts.Parts(0); }},
    {10, TSAFETY_AC_Form, false, [](TORVOS_Window& W) { W.Safety.wypadki(); }},
    {11, TFIRMY_Form, false, [](TORVOS_Window& W) { W.Firmy(0); }},
    {13, TSAFETY_FEMA_Form, false, [](TORVOS_Window& W) { W.Safety.FEMA(); }},
    {14, TEV_ZA_Form, true, [](TORVOS_Window& W) { W.EV.ZgloszeniaA(); }},
    {15, TEV_Historia, true, [](TORVOS_Window& W) { W.EV.Historia(); }},
    {16, TASSET_Wzory, false, [](TORVOS_Window& W) { W.Asset.Wzory(); }},
    {17, TPROJECT_form, true, [](TORVOS_Window& W) { W.Projekty(); }},
    {20, TREPORTS_Host, false, [](TORVOS_Window& W) { W.Statystyki(); }},
    {21, TEV_Harmonogram, true, [](TORVOS_Window& W) { W.EV.Harmonogram(); }},
    {22, nullptr, false, [](TORVOS_Window& W) { W.procedura(kHandyContacts, orvo_set->U.isAdminS); }},
    {23, TMiniMail_form, true, [](TORVOS_Window& W) { W.MM.MiniMail(currentUser()); }},
    {24, TORVOS_Pilne, false, [](TORVOS_Window& W) { W.pilne(); }},
    {40, TEV_IC_Form, true, [](TORVOS_Window& W) { W.EV.inspekcje(); }},
    {140, TEV_ZAE_Form, true, [](TORVOS_Window& W) { W.EV.ZgloszeniaAE(); }},
};

const Action* action(int nr)
{
    for (const Action& a : kActions)
        if (a.nr == nr) return &a;
    return nullptr;
}

// The module menu's entries in their order.
enum MenuEntry { Add, Separator, Urgent, History, Schedule, YearChart, OperationLog, PdM, PhotoRepository };

} // namespace

TORVOS_Window::TORVOS_Window(TORVOS_MFactory& factory)
    : Asset(windows, factory), Parts(windows), EV(windows), Safety(windows), MM(windows, factory),
      factory(factory)
{
}

void TORVOS_Window::Firmy(int fid)
{
    // Opened without select_mode, and the result is dropped; Firmy_get is the variant that returns
    // a choice.
    windows.Launch(TFIRMY_Form, BuildStep::FormBuild, {{"find_id", fid}});
}

bool TORVOS_Window::Firmy_get(int fid)
{
    // A firm comes back with its address and tax number, for the callers
    // that print or fill them.
    const LaunchResult r = windows.Launch(
        TFIRMY_Form, BuildStep::FormBuild,
        {{"select_mode", true}, {"select_label", QStringLiteral("wybierz firmę")}, {"find_id", fid}},
        {"return_id", "return_name", "return_adr1", "return_adr2", "return_adr3", "return_nip"});
    // Without a choice factory.RV keeps its earlier content, so a caller must test the return
    // value before reading it.
    if (!r.closedWith10()) return false;
    // Filled by position: id, name, three address lines, tax number. The order has to match the
    // fields of RV.
    factory.RV = {r.number("return_id"), r.text("return_name"), r.text("return_adr1"),
                  r.text("return_adr2"), r.text("return_adr3"), r.text("return_nip")};
    return true;
}

void TORVOS_Window::Projekty()
{
    windows.Launch(TPROJECT_form, BuildStep::FormBuild, {});
}

void TORVOS_Window::Statystyki()
{
    windows.Launch(TREPORTS_Host, BuildStep::None, {});
}

void TORVOS_Window::Personel_umiejetnosci()
{
    windows.Launch(TPERSONEL_UM_Form, BuildStep::FormBuild, {});
}

void TORVOS_Window::pilne()
{
    windows.Launch(TORVOS_Pilne, BuildStep::None, {});
}

bool TORVOS_Window::ActionAvailable(int nr) const
{
    const Action* a = action(nr);
    // Number 22 has no window and is therefore available at all times; a number not in the table
    // never is.
    return a && (!a->window || windows.Registered(a->window));
}

void TORVOS_Window::WAction(int nr)
{
    // Also guards the lookup below: past this line the action exists and its pointer is not null.
    if (!ActionAvailable(nr)) return;
    const Action* a = action(nr);
    a->run(*this);
    if (a->changesData) factory.data_change_flag = true;
}

void TORVOS_Window::WMenu()
{
    const TORVO_SUR& U = orvo_set->U;
    // Profiles 1 and 5 both count as staff; 0 and 6 do not, nor does anyone who is not logged in.
    const bool staff = U.zalogowany && U.profil >= 1 && U.profil <= 5;
    TTagPUPTable menu;
    const auto add = [&menu](const char* caption, int image, bool enabled) {
        KVX->D->TagPUAdd(menu, QString::fromUtf8(caption), image, enabled);
    };
    // The calls must keep the order of MenuEntry, because the menu's answer is compared with those
    // values. The separator takes a place too: Add is 0, the separator 1, Urgent 2 and so on to
    // PhotoRepository, 8. A new entry needs its place in both.
    add("DODAJ^L396", 11, U.zalogowany && U.add_ev && EV.AddAvailable());
    add("-", 11, true);
    // This entry and the yearly chart depend on registration only; they stay enabled without a
    // login.
    add("Pilne i przeterminowane^L350", 28, windows.Registered(TORVOS_Pilne));
    add("historia^L687", 15, staff && windows.Registered(TEV_Historia));
    add("harmonogram^L688", 36, staff && windows.Registered(TEV_Harmonogram));
    add("Roczny grafik PM^L406", 36, windows.Registered(TEV_Harmonogram_grafik));
    add("LogOP^L1166", 29, staff && windows.Registered(TEV_LogOP));
    add("pdm^L1477", 29, staff && windows.Registered(TEV_PdM));
    // The photo repository is opened by FotoID and not through the registry, so its own member
    // decides here.
    add("Repozytorium zdjęć^L183", 19, staff && bool(KVX->FotoID->windows.repository));

    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    switch (chosen) {
    case Add:
        EV.MultiAdd();
        break;
    case Urgent:
        pilne();
        break;
    case History:
        EV.Historia();
        break;
    case Schedule:
        EV.Harmonogram();
        break;
    case YearChart:
        EV.grafik();
        break;
    case OperationLog:
        EV.logOP();
        break;
    case PdM:
        EV.PdM(0, QString());
        break;
    case PhotoRepository:
        KVX->FotoID->view_fr(0);
        break;
    // An answer outside the entries runs nothing and, as the test below fails too, refreshes
    // nothing.
    default:
        break;
    }
    // Adding an event and the urgent matters may change what the desktop shows.
    if (chosen == Add || chosen == Separator || chosen == Urgent) {
        factory.allRefresh();
        // Cleared after the refresh, which also drops a mark that WAction left earlier.
        factory.data_change_flag = false;
    }
}

void TORVOS_Window::BindProcedura(TXiButton* xi, int nr)
{
    // The click handler reads the number from the tag at the time of the click, so binding again
    // only needs to replace the tag.
    SetTag(xi, nr);
    KVX->VCL->XiButtonImgList(xi, 27);
    xi->setText(slangf(QStringLiteral("Procedury^L1130")));
    xi->setColorScheme(csSun);
    // Only ever widens: with a minimum of 120 a hint of 150 gives 150, while a hint of 90 leaves
    // 120.
    xi->setMinimumWidth(qMax(xi->minimumWidth(), xi->sizeHint().width()));
    // Bound once: a second binding only changes the number.
    const char* const boundKey = "orvoProcedureButton";
    // Going on would connect the button a second time, and one click would then open the procedure
    // twice.
    if (xi->property(boundKey).toBool()) return;
    xi->setProperty(boundKey, true);
    // With the button as context the connection ends when the button is destroyed. This object is
    // captured as well and has to outlive the button. The procedure opens without editing here,
    // unlike action 22, which passes the user's isAdminS.
    QObject::connect(xi, &QPushButton::clicked, xi, [this, xi] { procedura(GetTag(xi), false); });
}

void TORVOS_Window::procedura(int nr, bool edit)
{
    ShowProcedure(nr, edit, windows.Owner);
}
