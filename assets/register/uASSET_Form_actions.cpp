// The asset register's actions: the object editor, delete, the more-menu,
// the print menu, the grid menu, the anchors of the basic data and the
// apparatus buttons.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "import/uASSET_import.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "location/uASSET_TL_Edit.h"
#include "location/uASSET_TL_Log.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "register/uASSET_Edit.h"
#include "register/uASSET_Form.h"
#include "reports/uASSET_Form_PR.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Procedury.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEquipmentProcedure = 2;
// Position in fc->ob of the check box that vehicleFilterConfirmed reads; if the filter panel's
// order changes, this index has to change with it.
constexpr int kVehicleFilter = 8;

// The menus pass this result as an entry's last argument, so an entry for a window that is not
// registered still takes its place in the menu.
bool registered(const char* window)
{
    return orvo_wf->W.windows.Registered(QLatin1String(window));
}

// Gives the position of the chosen entry in the order the entries were added, counted from 0; a
// negative result means that nothing was chosen.
int popup(const TTagPUPTable& menu)
{
    return KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
}

} // namespace

// moreMenu compares the popup's result with the More constants, so the order here must match them.
// An entry that is not allowed is added with false and not left out, because leaving it out would
// shift each later entry by one and start the wrong action.
TTagPUPTable TASSET_Form::MoreMenu(const TORVO_SUR& U)
{
    using namespace ModuleWindow;
    TTagPUPTable m;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(m, slang(443), -1, true);
    // The counters need both the setting count_set and their window; the history below needs its
    // window only.
    d.TagPUAdd(m, slang(409), -1, U.count_set && registered(TASSET_Counters));
    d.TagPUAdd(m, slang(489), -1, registered(TASSET_Counters_Hist));
    d.TagPUAdd(m, slang(430), -1, registered(TASSET_Dokuments));
    d.TagPUAdd(m, slang(1131), -1, true);
    d.TagPUAdd(m, slang(497), -1, registered(TASSET_AT));
    d.TagPUAdd(m, slang(427), -1, registered(TASSET_HAR_Analist));
    d.TagPUAdd(m, u"Import"_s, -1, U.isAdmin);
    return m;
}

// The positions here are what printMenu compares with the Print constants. A new entry needs its
// constant at the same position, and the price entries stay in the list with false so that the
// ones after them keep their numbers.
TTagPUPTable TASSET_Form::PrintMenu(const TORVO_SUR& U)
{
    // The accounting entries only with the right to see prices.
    const std::pair<QString, bool> entries[] = {
        {slang(220), true},
        {slang(345), true},
        {slang(346), true},
        {slang(347), U.view_price},
        {slang(348), U.view_price},
        {slang(344), true},
        {slang(344) + u" - export"_s, true},
        {u"Check Lista"_s, true},
        {u"Export - full"_s, true},
        {u"Rezerwa"_s, true},
        {slang(906), true},
        {slang(399), true},
        {slang(913), true},
    };
    TTagPUPTable m;
    for (const auto& [caption, allowed] : entries)
        KVX->D->TagPUAdd(m, caption, -1, allowed);
    return m;
}

void TASSET_Form::barcode()
{
    DV.FindREan(u"maszyny"_s);
}

QString TASSET_Form::idSearchTable() const
{
    return u"maszyny"_s;
}

// Adding works on an empty list, while the other values of nr need a visible row. The editor's
// mode is counted from dvaAdd, so adding gives mode 0.
void TASSET_Form::editRow(int nr)
{
    if (nr != dvaAdd && DV.DSA->NoVisibleRecord(1)) return;
    int saved = 0;
    {
        // The block ends the editor's life before the list is reloaded, which is why the resulting
        // id is copied out of it first.
        TASSET_Edit editor(this);
        editor.mode = nr - dvaAdd;
        editor.idd = currentId();
        editor.exec();
        saved = editor.idd_out;
    }
    // A cancelled editor changed nothing: the list stays as it is.
    if (saved != 0) ReloadOn(saved, nr == dvaEdit);
}

// An object in use gets a warning of its own, and a No there ends the delete before the database
// is touched. An object not in use goes straight to the delete procedure. The list is read again
// only after a delete that succeeded.
void TASSET_Form::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    if (AFPP.machine_in_use(*dsa.A[1].Q, dsa.ID(1))) {
        // The message is markup, so the name is escaped; a name holding a < would otherwise break
        // the text around it.
        const QString warning = u"informacja o <b>"_s + MiniHtml::Escape(dsa.FBN(1, u"nazwa"_s)) +
                                u"</b> jest powiązana z innymi informacjami w bazie danych.<br>Wszystkie "
                                u"te informacje zostana skasowane wraz z obiektem<br>Za chwilę zostaniesz "
                                u"poproszony o potwierdzenie"_s;
        if (!KVX->D->YesNo(warning, true)) return;
    }
    // A refusal has been told to the user with its reason; the list stays.
    if (dsa.RecordDeleteProcedure(1, u"delete_maszyna"_s, u"nazwa"_s, QString())) ds1_getData(true, 0);
}

void TASSET_Form::moreMenu()
{
    const TORVO_SUR& U = orvo_set->U;
    const int id = currentId();
    switch (popup(MoreMenu(U))) {
    case MoreTypes:
        // With no current record there is no type to read, so 0 is passed in its place.
        orvo_wf->W.Asset.Typ(DV.DSA->NoRecord(1) ? 0 : DV.DSA->FBNI(1, u"id_t"_s));
        break;
    case MoreCounters:
        orvo_wf->W.Asset.set_counters();
        break;
    case MoreCounterHistory:
        orvo_wf->W.Asset.set_counters_history();
        break;
    case MoreDocuments:
        orvo_wf->W.Asset.Dokumenty();
        break;
    case MoreProcedures:
        ShowProcedure(kEquipmentProcedure, false, this);
        break;
    case MoreAssessment:
        orvo_wf->W.Asset.AnalizaTechniczna(id);
        break;
    case MoreScheduleAnalysis:
        orvo_wf->W.Asset.Asset_harmonogram();
        break;
    case MoreImport:
        importObjects();
        break;
    default:
        break;
    }
}

// A ticked vehicle filter is enough and nothing is asked. When it is not ticked, or the panel has
// no such check box, the user decides.
bool TASSET_Form::vehicleFilterConfirmed()
{
    const QCheckBox* vehicles = fc->ob[kVehicleFilter].cb;
    if (vehicles && vehicles->isChecked()) return true;
    return KVX->D->YesNo(slang(343), false);
}

void TASSET_Form::printMenu()
{
    const int chosen = popup(PrintMenu(orvo_set->U));
    // A negative number means the menu was closed without a choice. ASSET_Form_PR stays null until
    // CreateAssetPrints has run, and it is dereferenced just below, so both are checked here.
    if (chosen < 0 || !ASSET_Form_PR) return;
    // Asked before the switch, so that a No stops the printout and the export of vehicles alike.
    if ((chosen == PrintVehicles || chosen == PrintVehiclesExport) && !vehicleFilterConfirmed()) return;
    TASSET_Form_PR& pr = *ASSET_Form_PR;
    TKVXC_DSA& dsa = *DV.DSA;
    switch (chosen) {
    case PrintCard:
        pr.maszyna_print(dsa, TASSET_Form_PR::Card);
        break;
    case PrintRegister:
        pr.maszyna_print(dsa, TASSET_Form_PR::Equipment);
        break;
    case PrintAccounts:
        pr.maszyna_print(dsa, TASSET_Form_PR::Accounting);
        break;
    case PrintVehicles:
        pr.maszyna_print(dsa, TASSET_Form_PR::Vehicles);
        break;
    case PrintCheckList:
        pr.maszyna_print(dsa, TASSET_Form_PR::CheckList);
        break;
    case PrintRegisterExport:
        // The number picks the field set in TASSET_Form_PR::export1_fields: 1 adds the place, 2
        // the accounting data, 3 the vehicle data, 4 the full set.
        pr.export1(dsa, 1);
        break;
    case PrintAccountsExport:
        pr.export1(dsa, 2);
        break;
    case PrintVehiclesExport:
        pr.export1(dsa, 3);
        break;
    case PrintExportFull:
        pr.export1(dsa, 4);
        break;
    case PrintTpmSheets:
        pr.tpm(dsa);
        break;
    case PrintLabels:
        pr.maszyny_barcode(dsa);
        break;
    case PrintBoards:
        pr.tablica(dsa);
        break;
    default: // the reserve entry does nothing
        break;
    }
}

void TASSET_Form::importObjects()
{
    importMarked<TASSET_import>();
}

// Open can decline the object, and then the dialog is never run. Tag 10 is the mark of a saved
// dialog and has to be read before the block destroys the editor; with any other value the list is
// not reloaded.
void TASSET_Form::editTemporaryLocation()
{
    const int id = currentId();
    if (id == 0) return;
    bool saved = false;
    {
        TAsset_tl_edit editor(this);
        if (!editor.Open(id)) return;
        editor.exec();
        saved = editor.Tag == 10;
    }
    if (saved) ReloadOn(id, true);
}

void TASSET_Form::showTemporaryLocationLog()
{
    TAsset_tl_log log(this);
    log.FormBuild();
    log.exec();
}

void TASSET_Form::rowMenu()
{
    if (DV.DSA->NoVisibleRecord(1)) return;
    TTagPUPTable m;
    KVX->D->TagPUAdd(m, u"Filtry"_s, -1, true);
    KVX->D->TagPUAdd(m, u"Do schowka"_s, -1, true);
    KVX->D->TagPUAdd(m, u"Ocena techniczna"_s, -1, registered(ModuleWindow::TASSET_AT));
    // The cases are the positions of the three entries added above, so a new entry belongs at the
    // end or the cases must be renumbered.
    switch (popup(m)) {
    case 0:
        fc->FF_Menu(*DV.DSA->FDS);
        break;
    case 1:
        QApplication::clipboard()->setText(AFPP.AD.dt.clipbrd);
        break;
    case 2:
        orvo_wf->W.Asset.AnalizaTechniczna(currentId());
        break;
    default:
        break;
    }
}

// The anchor is compared in capitals, so \"fda\" and \"FDA\" do the same. The firms and the web
// address come from the record held in AFPP, but the file id is read from the list's current row,
// and a file id of 0 opens nothing.
void TASSET_Form::anchorClick(const QString& anchor)
{
    const Tasset_data_record& dt = AFPP.AD.dt;
    const QString a = anchor.toUpper();
    // The firms register opens nothing while it is not there.
    if (a == u"FDA")
        orvo_wf->W.Firmy(dt.dostawca_id);
    else if (a == u"FPA")
        orvo_wf->W.Firmy(dt.producent_id);
    else if (a == u"WWW")
        ctools->www_action(dt.www);
    else if (a == u"FIL") {
        if (const int file = DV.DSA->FBNI(1, u"file_id"_s)) ctools->Zasoby_action_ID(file);
    }
}

// A result of 0 means nothing to show, and the apparatus list is left as it is. Otherwise the list
// is read again for the same object and the cursor goes to the row whose id is the result, except
// after command 5.
void TASSET_Form::apparatusClick(int command)
{
    const int id = currentId();
    if (id == 0) return;
    const int result = AFPP.view_aparaty_edit(ADV, ADO, id, command);
    if (result == 0) return;
    AFPP.view_aparaty_getData(ADV, ADO, id);
    if (command != 5) ADV.DSA->LocateId(1, result);
}
