// The history list's actions: adding, editing and deleting by kind, the
// menus of the view, the confirmations, the links of the data labels and the
// sums of issued parts.

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "history/uEV_Historia.h"
#include "launchers/ModuleWindows.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_FPEdit.h"
#include "record/uORVOS_EVT.h"
#include "reports/uEV_PR.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Procedury.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kProcedures = 5;
// Ticks of 500 ms the note on planned rows stays.
constexpr int kPlannedNoteTicks = 10;

// The values are the positions at which printMenu adds its entries, counted from 0, because the
// popup result is compared with them. Adding or moving an entry there means changing this list
// too.
enum PrintEntry {
    PrintList,
    PrintDetailedList,
    PrintSheet,
    PrintSheetWithoutParts,
    PrintExport,
    PrintExportTexts
};

// Returns the position of the chosen entry, counted from 0, or a negative number when none was
// chosen.
int popup(const TTagPUPTable& menu)
{
    return KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
}

// Failures, defects, operations and modernisations: the kinds with issued
// parts and an event sheet.
bool withParts(int kind)
{
    return kind == EventKind::Failure || kind == EventKind::Defect || kind == EventKind::Operation ||
           kind == EventKind::Modernisation;
}

// The issued parts of one event: their value and their count.
const QString kIssuesOfEvent =
    u"select sum( r.ile * r.cena)as sk, count(id) as poz  from czesci_r r where r.id_ev = :id_ev"_s;

QString positionsAndCost(int positions, double cost)
{
    return u"ilość pozycji: "_s + QString::number(positions) + u"     suma kosztów: "_s +
           myStr->MyFormatFloat(u"# ### ##0.00"_s, cost);
}

} // namespace

QString TEV_Historia::NoIssuesText()
{
    return u"Brak rozchodu części w widocznym zakresie"_s;
}

QString TEV_Historia::idSearchTable() const
{
    return u"ev"_s;
}

// Kinds from Inspection upwards count as planned, so this rests on the numeric order of EventKind.
// It reads the current row; callers check first that there is one.
bool TEV_Historia::plannedRow() const
{
    return DV.DSA->FBNI(1, u"mode"_s) >= EventKind::Inspection;
}

void TEV_Historia::plannedNote()
{
    // Set before the message, as it is a field of the shared dialog object and not an argument of
    // MSG_Info.
    KVX->D->msg_small_font = true;
    // 10 ticks of 500 ms keep the note up for 5 seconds.
    KVX->D->MSG_Info(slang(592), kPlannedNoteTicks);
}

// Handles adding and editing; any other command is ignored. Adding comes first because it needs no
// current row and so must work on an empty list.
void TEV_Historia::editRow(int nr)
{
    if (nr == dvaAdd) {
        // An id of 0 means nothing was added, and the list is then not reloaded.
        if (const int id = orvo_wf->W.EV.MultiAdd()) changed(id, false);
        return;
    }
    if (nr != dvaEdit) return;
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    const int id = dsa.ID(1);
    // Planned work is only shown here: it is edited in the schedule.
    if (plannedRow()) {
        plannedNote();
        orvo_wf->W.EV.info(id);
        return;
    }
    // A result of 0 does not say why nothing was saved, so the code after this block asks the
    // database whether the event still exists.
    if (const int saved = orvo_wf->W.EV.MultiEdit(id, dsa.FBNI(1, u"mode"_s))) {
        changed(saved, true);
        return;
    }
    // The editor does not open an event deleted on another workstation: the
    // list then drops its row.
    try {
        // A negative mode stands for an event that is no longer stored; only then is the list read
        // again.
        if (evtools->StoredMode(id) < 0) ds1_getData(true, 0);
    } catch (const fb::DbError&) {
        // Unreadable now: the list stays as it is.
    }
}

void TEV_Historia::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // Planned rows are refused before the delete procedure is called, so they cannot be removed
    // from this list.
    if (plannedRow()) {
        plannedNote();
        return;
    }
    // A refusal has been told to the user with its reason; the row stays.
    if (dsa.RecordDeleteProcedure(1, u"delete_ev"_s, u"name"_s, QString())) {
        // Both steps follow only a successful delete. The row is gone, so the list is reloaded
        // here and not through changed, which needs an id to return to.
        ds1_getData(true, 0);
        orvo_wf->data_change_flag = true;
    }
}

// Common end of adding, editing and confirming: reloads the list on the event and raises the flag
// that data has changed.
void TEV_Historia::changed(int id, bool freeze)
{
    ReloadOn(id, freeze);
    orvo_wf->data_change_flag = true;
}

void TEV_Historia::moreMenu()
{
    TTagPUPTable m;
    KVX->D->TagPUAdd(m, slangf(u"Procedury postępowania^L1131"_s), 27, true);
    // The menu has one entry, so 0 is the only choice to act on.
    if (popup(m) == 0) ShowProcedure(kProcedures, false, this);
}

void TEV_Historia::printMenu()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = !dsa.NoVisibleRecord(1);
    // The row test comes first, so the kind is not read when no row is visible. The sheet entries
    // are then disabled but still added, which keeps the later entries at their positions.
    const bool sheet = row && withParts(dsa.FBNI(1, u"mode"_s));
    TTagPUPTable m;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(m, slangf(u"lista prosta^L683"_s), 44, true);
    d.TagPUAdd(m, slangf(u"lista szczególowa^L684"_s), 44, true);
    d.TagPUAdd(m, slangf(u"Pozycja^L685"_s), 44, sheet);
    d.TagPUAdd(m, slangf(u"Pozycja bez części^L686"_s), 44, sheet);
    d.TagPUAdd(m, slangf(u"Eksport^L102"_s), 67, true);
    d.TagPUAdd(m, slang(102) + u" + "_s + slang(270), 67, true);
    const int chosen = popup(m);
    // Returns before the row events are disabled; past this point each path has to reach the
    // Enable at the end.
    if (chosen < 0 || !EV_PR) return;
    fb::DataSet& hist = *dsa.FDS;
    // The printouts read the rows by index; the row events wait meanwhile.
    dsa.Disable(1);
    switch (chosen) {
    case PrintList:
        EV_PR->hist_lista(hist);
        break;
    case PrintDetailedList:
        EV_PR->hist_lista2(hist);
        break;
    case PrintSheet: {
        // The rows the issue list shows, of this event, every one of them.
        partsReload(0);
        // The issue list may be absent or closed. The sheet then gets a null data set, and an open
        // one is fetched to its end first.
        fb::DataSet* rc = RCV ? &RCV->GetDataSet() : nullptr;
        if (rc && rc->active()) rc->fetchAll();
        EV_PR->pozycja(hist, hist.recNo(), rc && rc->active() ? rc : nullptr, RCV && RCV->isrecords);
        break;
    }
    case PrintSheetWithoutParts:
        EV_PR->pozycja(hist, hist.recNo(), nullptr, false);
        break;
    case PrintExport:
    case PrintExportTexts:
        // Both exports share one routine; the flag is true for the entry that adds the texts.
        EV_PR->export1(hist, chosen == PrintExportTexts);
        break;
    default:
        break;
    }
    // Pairs with the Disable above. The cases break and do not return, and a new one must do the
    // same or the row events stay off.
    dsa.Enable(1, false);
}

void TEV_Historia::rowMenu()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // An entry whose window is not registered is shown disabled, so the positions used in the
    // switch below stay the same.
    const auto registered = [](const char* w) { return orvo_wf->W.windows.Registered(QLatin1String(w)); };
    TTagPUPTable m;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(m, u"Filtry"_s, 18, true);
    d.TagPUAdd(m, slangf(u"Do schowka^L141"_s), 29, true);
    d.TagPUAdd(m, slangf(u"email^L843"_s), 29, registered(ModuleWindow::TMiniMail_Edit));
    d.TagPUAdd(m, slangf(u"nowy temat na forum^L842"_s), 29, registered(ModuleWindow::TMMForum_edit));
    const int kind = dsa.FBNI(1, u"mode"_s);
    const QString name = dsa.FBN(1, u"name"_s);
    // The case numbers are the positions of the entries added above: 0 filters, 1 clipboard, 2
    // mail, 3 forum. A new entry in between shifts those after it.
    switch (popup(m)) {
    case 0:
        fc->FF_Menu(*dsa.FDS);
        break;
    case 1:
        // Copies one line: name, kind text, start time and machine, separated by two spaces.
        QApplication::clipboard()->setText(name + u"  "_s + dsa.FBN(1, u"smode"_s) + u"  "_s +
                                           dsa.FBNDateTime(1, u"timea"_s) + u"  "_s +
                                           dsa.FBN(1, u"maszyna"_s));
        break;
    case 2:
        orvo_wf->W.MM.MiniMailAddEV(kind, dsa.ID(1), name);
        break;
    case 3:
        orvo_wf->W.MM.MForumAddEv(kind, dsa.ID(1), name);
        break;
    default:
        break;
    }
}

void TEV_Historia::barcode()
{
    // An id of 0 means no event was found, and the current row stays.
    if (const int id = evtools->find_ev_barcode(*DV.DSA->A[1].Q, false)) DV.FindWith1R(id);
}

void TEV_Historia::dataLink(const QString& anchor)
{
    if (!DV.DSA->NoVisibleRecord(1)) EVR.OpenInfoLink(anchor);
}

// Passes the tag on to the shared confirmation code; a nonzero result is the id of the saved
// event, and the list is then reloaded on it.
void TEV_Historia::Confirm(int tag)
{
    if (const int saved = TEV_FPEdit::ConfirmCurrent(this, tag, *DV.DSA, EVR)) changed(saved, true);
}

// Reads the issue list again for the current event and hands it find_id, the issue to look for, or
// 0 for none.
void TEV_Historia::partsReload(int find_id)
{
    if (!RCV) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    // Without an open list or a visible row, event 0 is requested, so the issues of the previous
    // event are not requested again.
    RCV->GetData(dsa.FDS->active() && !dsa.NoVisibleRecord(1) ? dsa.ID(1) : 0, find_id);
}

void TEV_Historia::issueAction(int command)
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!RCV || dsa.NoVisibleRecord(1)) return;
    // Only adding depends on the kind; the other commands go through for an event of any kind.
    if (command == TEmbeddedIssueList::Add && !withParts(dsa.FBNI(1, u"mode"_s))) {
        KVX->D->OK_Note(u"Cześći można dodać tylko dla <br>awarii, usterki, eksploatacji i modernizacji"_s);
        return;
    }
    const int found = RCV->IED_Action(1, command, 0, dsa.FBNI(1, u"id_m"_s), dsa.ID(1), QString(),
                                      dsa.FBN(1, u"maszyna"_s), dsa.FBN(1, u"name"_s));
    // A nonzero result is the issue to look for after the reload; with 0 the list is left as it
    // is.
    if (found != 0) partsReload(found);
}

// Runs the sum query once for each row of the list, all within one read transaction, and shows the
// totals in the label. The interface is blocked meanwhile.
void TEV_Historia::SumAllIssues()
{
    TKVXC_DSA& dsa = *DV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    Label_rcall->setText(u"sumaowanie ...."_s);
    // setText only schedules a repaint, which would wait until the loop is over; repaint draws the
    // note at once.
    Label_rcall->repaint();
    if (ds.active()) ds.fetchAll();
    // With a closed list the index stays -1, the loop below does not run and the label says there
    // are no issues.
    const int idColumn = ds.active() ? ds.fieldIndex(u"ID"_s) : -1;
    double sum = 0;
    int events = 0;
    int positions = 0;
    fb::Query& q = *dsa.A[1].Q;
    // Read by index: the current row stays where it was.
    const TransactionRule::Result r = TransactionRule::Run(
        *q.transaction(), TransactionRule::Access::Read, TransactionRule::OnError::RollBack, [&] {
            // The text is set once; inside the loop only the parameter changes.
            q.setSql(kIssuesOfEvent);
            for (int row = 0; idColumn >= 0 && row < ds.rowCount(); ++row) {
                q.setParam(0, ds.value(row, idColumn));
                q.execute();
                // An aggregate without grouping returns one row even when nothing matches, so no
                // end test is needed. The count is then 0 and the sum null, which reads as 0.
                const int poz = q.value(1).toInt();
                sum += q.value(0).toDouble();
                // Events with 2, 0 and 3 positions give 2 events and 5 positions.
                if (poz > 0) ++events;
                positions += poz;
                q.close();
            }
        });
    // After an error the partial sums are dropped, so the label does not show a total for only
    // part of the list.
    if (!r.ok()) {
        Label_rcall->setText(u"........"_s);
        ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return;
    }
    Label_rcall->setText(events == 0 ? NoIssuesText()
                                     : u"Rekordów z rozchodem: "_s + QString::number(events) + u"      "_s +
                                           positionsAndCost(positions, sum));
}
