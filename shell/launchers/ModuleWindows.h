#pragma once

// The module windows the launchers open, by the names of their classes; a
// module registers each of its windows under its name here.
namespace ModuleWindow {
// Asset register and side registers.
inline constexpr char TASSET_Form[] = "TASSET_Form";
inline constexpr char TASSET_Form_GET[] = "TASSET_Form_GET";
// The object editor; the asset register opens it, no launcher of the shell.
inline constexpr char TASSET_Edit[] = "TASSET_Edit";
inline constexpr char TASSET_AT[] = "TASSET_AT";
inline constexpr char TASSET_HAR_Analist[] = "TASSET_HAR_Analist";
inline constexpr char TASSET_Dokuments[] = "TASSET_Dokuments";
inline constexpr char TASSET_METER_Form[] = "TASSET_METER_Form";
inline constexpr char TASSET_QInfo[] = "TASSET_QInfo";
inline constexpr char TASSET_Counters[] = "TASSET_Counters";
inline constexpr char TASSET_Counters_Hist[] = "TASSET_Counters_Hist";
inline constexpr char TASSET_TYP[] = "TASSET_TYP";
// The task templates of inspections; no launcher of the shell opens it.
inline constexpr char TASSET_TYP_SL[] = "TASSET_TYP_SL";
// The apparatus editor of an object; opened from the object windows' apparatus lists.
inline constexpr char TASSET_Form_AP_Edit[] = "TASSET_Form_AP_Edit";
inline constexpr char TASSET_Wzory[] = "TASSET_Wzory";
inline constexpr char TASSET_Zasoby[] = "TASSET_Zasoby";
inline constexpr char TTOOLS_Form[] = "TTOOLS_Form";
inline constexpr char TFIRMY_Form[] = "TFIRMY_Form";
inline constexpr char TPERSONEL_UM_Form[] = "TPERSONEL_UM_Form";
inline constexpr char TSAFETY_FEMA_Form[] = "TSAFETY_FEMA_Form";
// The texts of the risk assessment; the settings window opens it.
inline constexpr char TSAFETY_FEMA_set[] = "TSAFETY_FEMA_set";
inline constexpr char TSAFETY_AC_Form[] = "TSAFETY_AC_Form";
// Maintenance events, schedules and KPI reports.
inline constexpr char TEV_ExMd[] = "TEV_ExMd";
inline constexpr char TEV_OST[] = "TEV_OST";
inline constexpr char TEV_Harmonogram_Edit[] = "TEV_Harmonogram_Edit";
inline constexpr char TEV_Harmonogram_Edit_CP[] = "TEV_Harmonogram_Edit_CP";
inline constexpr char TEV_EHAR_CFP[] = "TEV_EHAR_CFP";
inline constexpr char TEV_ZA[] = "TEV_ZA";
inline constexpr char TEV_ZAE[] = "TEV_ZAE";
inline constexpr char TEV_Historia[] = "TEV_Historia";
inline constexpr char TEV_Harmonogram[] = "TEV_Harmonogram";
inline constexpr char TEV_ZA_Form[] = "TEV_ZA_Form";
inline constexpr char TEV_ZAE_Form[] = "TEV_ZAE_Form";
inline constexpr char TEV_IC_Form[] = "TEV_IC_Form";
inline constexpr char TEV_PP_Form[] = "TEV_PP_Form";
inline constexpr char TEV_PP_Form_Edit[] = "TEV_PP_Form_Edit";
inline constexpr char TEV_Harmonogram_grafik[] = "TEV_Harmonogram_grafik";
inline constexpr char TEV_LogOP[] = "TEV_LogOP";
inline constexpr char TEV_legend[] = "TEV_legend";
inline constexpr char TEV_PdM[] = "TEV_PdM";
inline constexpr char TEV_PDM_Edit[] = "TEV_PDM_Edit";
inline constexpr char TEV_Info[] = "TEV_Info";
inline constexpr char TREPORTS_Host[] = "TREPORTS_Host";
// Spare parts, purchasing, projects and messaging.
inline constexpr char TPARTS_Form[] = "TPARTS_Form";
inline constexpr char TPARTS_Purchase_firm[] = "TPARTS_Purchase_firm";
inline constexpr char TPARTS_ARC[] = "TPARTS_ARC";
inline constexpr char TPARTS_RC_Get[] = "TPARTS_RC_Get";
inline constexpr char TPARTS_RaportRC[] = "TPARTS_RaportRC";
inline constexpr char TPARTS_RaportRC2[] = "TPARTS_RaportRC2";
inline constexpr char TPARTS_Repozytorium[] = "TPARTS_Repozytorium";
inline constexpr char TPARTS_SZ_Preview[] = "TPARTS_SZ_Preview";
inline constexpr char TPARTS_LogView[] = "TPARTS_LogView";
inline constexpr char TPROJECT_form[] = "TPROJECT_form";
inline constexpr char TMMForum_edit[] = "TMMForum_edit";
inline constexpr char TMiniMail_form[] = "TMiniMail_form";
inline constexpr char TMiniMail_Edit[] = "TMiniMail_Edit";
// TPM module: the registers of control cards and of initial-diagnostics
// cards as choosers (select_mode in, return_id and return_name out). The
// object editor opens them; no launcher of the shell does.
inline constexpr char TTPM_Karty_form_GET[] = "TTPM_Karty_form_GET";
inline constexpr char TTPM_PPR_form_GET[] = "TTPM_PPR_form_GET";
// The task library of the control cards and the read-only view of a
// machine's initial-diagnostics card.
inline constexpr char TTPM_Karty_Edit_Lib[] = "TTPM_Karty_Edit_Lib";
inline constexpr char TTPM_PPR_View[] = "TTPM_PPR_View";
// The TPM windows the entry layer (tpmwf) opens; each takes the machine
// record "MD" or the card slot "cdi" where it needs one. No launcher of the
// shell opens them.
inline constexpr char TTPM_CMT_Form[] = "TTPM_CMT_Form";
inline constexpr char TTPM_CMT_Add[] = "TTPM_CMT_Add";
inline constexpr char TTPM_CMT_MCV[] = "TTPM_CMT_MCV";
inline constexpr char TTPM_KAIZEN_Form[] = "TTPM_KAIZEN_Form";
inline constexpr char TTPM_KAIZEN_ADD[] = "TTPM_KAIZEN_ADD";
inline constexpr char TTPM_Kaizen_list[] = "TTPM_Kaizen_list";
inline constexpr char TTPM_Karty_form[] = "TTPM_Karty_form";
inline constexpr char TTPM_PPR_form[] = "TTPM_PPR_form";
inline constexpr char TTPM_PM_View[] = "TTPM_PM_View";
inline constexpr char TTPM_PM_List[] = "TTPM_PM_List";
inline constexpr char TTPM_PM_ROK[] = "TTPM_PM_ROK";
inline constexpr char TTPM_PM_Edit[] = "TTPM_PM_Edit";
// Desktop panels and calendars.
inline constexpr char TORVOS_Pilne[] = "TORVOS_Pilne";
} // namespace ModuleWindow
