// The launchers of the asset, safety, spare-parts and messaging windows.

#include "core/uKVX_CORE.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "uORVOS_WF.h"

using namespace ModuleWindow;

// Shared by the pickers that return an id and a name. RV is written only after a close with tag
// 10, so a cancel leaves the previous choice there; a false result therefore means RV must not be
// read as a new selection. The next successful pick overwrites it.
bool TORVOS_Window_asset::pick(const char* window, const QString& label, int fid)
{
    const LaunchResult r = windows.Launch(window, BuildStep::FormBuild,
                                          {{"select_mode", true}, {"select_label", label}, {"find_id", fid}},
                                          {"return_id", "return_name"});
    if (!r.closedWith10()) return false;
    factory.RV.rid = r.number("return_id");
    factory.RV.rname = r.text("return_name");
    return true;
}

void TORVOS_Window_asset::Asset()
{
    windows.Launch(TASSET_Form, BuildStep::FormBuild, {});
}

bool TORVOS_Window_asset::Asset_get(int fid)
{
    return pick(TASSET_Form_GET, QStringLiteral("wybierz"), fid);
}

// The field's tag is both input and output: the id it holds goes to the picker as find_id, and the
// chosen id replaces it. After a cancel, text and tag both stay as they were, so they keep naming
// the same object.
bool TORVOS_Window_asset::AssetGetToMultiEdit(TMultiEdit* ME)
{
    if (!Asset_get(GetTag(ME))) return false;
    ME->writevstring(factory.RV.rname);
    SetTag(ME, factory.RV.rid);
    return true;
}

// Works like AssetGetToMultiEdit, but the filter carries its id in idd, and set_filtr takes text
// and id in one call.
bool TORVOS_Window_asset::AssetGetToMultiFiltr(TMultiFiltr* MF)
{
    if (!Asset_get(MF->idd)) return false;
    MF->set_filtr(factory.RV.rname, factory.RV.rid);
    return true;
}

void TORVOS_Window_asset::AnalizaTechniczna(int id)
{
    windows.Launch(TASSET_AT, BuildStep::None, {{"id_m", id}});
}

void TORVOS_Window_asset::Asset_harmonogram()
{
    windows.Launch(TASSET_HAR_Analist, BuildStep::None, {});
}

void TORVOS_Window_asset::Dokumenty()
{
    windows.Launch(TASSET_Dokuments, BuildStep::FormBuild, {});
}

void TORVOS_Window_asset::Opomiarowanie()
{
    windows.Launch(TASSET_METER_Form, BuildStep::FormBuild, {});
}

// Asks for the same window name QInfo launches, so the answer holds for that call.
bool TORVOS_Window_asset::QInfoAvailable() const
{
    return windows.Registered(QLatin1String(TASSET_QInfo));
}

void TORVOS_Window_asset::QInfo(int mid)
{
    windows.Launch(TASSET_QInfo, BuildStep::None, {{"mid", mid}});
}

void TORVOS_Window_asset::set_counters()
{
    windows.Launch(TASSET_Counters, BuildStep::None, {});
}

void TORVOS_Window_asset::set_counters_history()
{
    windows.Launch(TASSET_Counters_Hist, BuildStep::None, {});
}

void TORVOS_Window_asset::Tools()
{
    windows.Launch(TTOOLS_Form, BuildStep::FormBuild, {});
}

void TORVOS_Window_asset::Typ(int fid)
{
    windows.Launch(TASSET_TYP, BuildStep::BuildForm, {{"fid", fid}, {"get_mode", false}});
}

// Opens the same window as Typ, but with the AsSelect build step in place of BuildForm and
// get_mode. No outputs are requested here, so the closing tag is the only result taken from the
// launch.
bool TORVOS_Window_asset::Typ_Get(int fid)
{
    return windows.Launch(TASSET_TYP, BuildStep::AsSelect, {{"fid", fid}}).closedWith10();
}

void TORVOS_Window_asset::Wzory()
{
    windows.Launch(TASSET_Wzory, BuildStep::None, {});
}

void TORVOS_Window_asset::zasoby()
{
    windows.Launch(TASSET_Zasoby, BuildStep::FormBuild, {});
}

// Picks from the same window zasoby opens for browsing; select_mode, set in pick, makes the
// difference. Assets instead have a separate picker window.
bool TORVOS_Window_asset::zasoby_get(int fid)
{
    return pick(TASSET_Zasoby, slangf(QStringLiteral("Wybierz plik^L891")), fid);
}

void TORVOS_Window_Safety::FEMA()
{
    windows.Launch(TSAFETY_FEMA_Form, BuildStep::FormBuild, {});
}

void TORVOS_Window_Safety::wypadki()
{
    windows.Launch(TSAFETY_AC_Form, BuildStep::FormBuild, {});
}

void TORVOS_Window_parts::Parts(int fid)
{
    windows.Launch(TPARTS_Form, BuildStep::FormBuild, {{"find_id", fid}});
}

void TORVOS_Window_parts::Zamowienia(int fid)
{
    windows.Launch(TPARTS_Purchase_firm, BuildStep::FormBuild, {{"find_id", fid}});
}

void TORVOS_Window_parts::ARC(int idc, const QString& cname)
{
    windows.Launch(TPARTS_ARC, BuildStep::None, {{"idc", idc}, {"c_name", cname}});
}

// Launches the window AfterAddRC uses after an event, here with repo_mode alone and no event or
// object.
void TORVOS_Window_parts::GetRCtoRepo()
{
    windows.Launch(TPARTS_RC_Get, BuildStep::FormBuild, {{"repo_mode", true}});
}

void TORVOS_Window_parts::RaportRC()
{
    windows.Launch(TPARTS_RaportRC, BuildStep::None, {});
}

void TORVOS_Window_parts::RaportRC2()
{
    windows.Launch(TPARTS_RaportRC2, BuildStep::None, {});
}

// ret is not reset before the launch, so after false it still holds whatever an earlier take-out
// left. Read it only when this returns true.
bool TORVOS_Window_parts::Repo_Get()
{
    return windows.Launch(TPARTS_Repozytorium, BuildStep::FormBuild, {{"get_mode", true}}).closedWith10();
}

// The same window as Repo_Get without get_mode, and with no build step.
void TORVOS_Window_parts::Repo_View()
{
    windows.Launch(TPARTS_Repozytorium, BuildStep::None, {});
}

void TORVOS_Window_parts::SumaStanu()
{
    windows.Launch(TPARTS_SZ_Preview, BuildStep::None, {});
}

void TORVOS_Window_parts::ViewLog(int cid, const QString& cname)
{
    windows.Launch(TPARTS_LogView, BuildStep::FormBuild, {{"idc", cid}, {"c_name", cname}});
}

bool TORVOS_Window_MM::forum(int mode, int idd)
{
    return windows.Launch(TMMForum_edit, BuildStep::None, {{"mode", mode}, {"idd", idd}}).closedWith10();
}

bool TORVOS_Window_MM::MForumAdd()
{
    return forum(0, 0);
}

bool TORVOS_Window_MM::MForumAddCmt(int idd)
{
    return forum(1, idd);
}

// Two modes meet here: the window's own mode stays 0, as in MForumAdd, while the event's kind
// travels as ev_mode. Event 40 of kind 7 is passed as mode 0, ev_mode 7, ev_id 40.
void TORVOS_Window_MM::MForumAddEv(int mode, int id, const QString& ev_name)
{
    const LaunchResult r = windows.Launch(
        TMMForum_edit, BuildStep::None,
        {{"mode", 0}, {"ev_use", true}, {"ev_mode", mode}, {"ev_id", id}, {"ev_name", ev_name}});
    // Only raised here, never lowered, so a cancelled topic does not drop a refresh already asked
    // for.
    if (r.closedWith10()) factory.data_change_flag = true;
}

void TORVOS_Window_MM::MiniMail(int id)
{
    windows.Launch(TMiniMail_form, BuildStep::None, {{"id_odb", id}});
}

// Unlike in MForumAddEv, the event's kind is passed directly as mode, with its id as mode_id.
void TORVOS_Window_MM::MiniMailAddEV(int mode, int id, const QString& ev_name)
{
    windows.Launch(TMiniMail_Edit, BuildStep::BuildForm,
                   {{"mode", mode}, {"mode_id", id}, {"mode_name", ev_name}});
}
