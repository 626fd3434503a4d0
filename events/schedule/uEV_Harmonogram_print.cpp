// The schedule's printouts: the print menu, the work order of the current row
// and the work orders of every row on display. They read the list by index,
// so its current row and scroll position stay; its row events wait meanwhile.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/UMultiFiltr.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "reports/uEV_PR.h"
#include "schedule/uEV_Harmonogram.h"
#include "schedule/uEV_Harmonogram_PP.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum PrintEntry { PrintList, PrintExport, PrintSummary, PrintSummaryWithoutParts, PrintObjects };

} // namespace

const fb::DataSet& TEV_Harmonogram::tasksOf(int id, bool lock)
{
    HRPP.view_cp_getData(*CPDV, CPDO, id, MultiFiltr_C_kategoria->idd, lock);
    fb::DataSet& tasks = *CPDV->DSA->FDS;
    tasks.fetchAll();
    return tasks;
}

void TEV_Harmonogram::printMenu()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = dsa.FDS->active() && !dsa.NoVisibleRecord(1);
    const int subject = row ? dsa.FBNI(1, u"p_podmiot"_s) : -1;
    const bool group = subject == PlannedSubject::Index || subject == PlannedSubject::Department;
    TTagPUPTable menu;
    TKVX_Dialog& d = *KVX->D;
    d.TagPUAdd(menu, slang(630), 44, true);
    d.TagPUAdd(menu, u"Eksport"_s, 67, true);
    d.TagPUAdd(menu, slang(690), 44, row);
    d.TagPUAdd(menu, slang(691), 44, row);
    d.TagPUAdd(menu, slang(689), 44, row && group);
    const int chosen = d.TagPopUpEx(menu, KVX->VCL->SysImageList());
    if (chosen < 0 || !EV_PR) return;
    fb::DataSet& hr = *dsa.FDS;
    dsa.Disable(1);
    switch (chosen) {
    case PrintList:
        EV_PR->har_lista(hr);
        break;
    case PrintExport:
        EV_PR->har_export(hr);
        break;
    case PrintSummary:
    case PrintSummaryWithoutParts: {
        const fb::DataSet& tasks = tasksOf(dsa.ID(1), false);
        fb::DataSet* parts = nullptr;
        // The rows the issue list shows, of this order, every one of them.
        if (chosen == PrintSummary && RCV) {
            partsReload(0);
            parts = &RCV->GetDataSet();
            if (parts->active())
                parts->fetchAll();
            else
                parts = nullptr;
        }
        EV_PR->har_podsumowanie(hr, hr.recNo(), tasks, parts, parts && RCV->isrecords);
        break;
    }
    case PrintObjects: {
        fb::DataSet& objects = *dsa.A[kObjectsSlot].DS;
        if (!dsa.A[kObjectsSlot].T->active()) dsa.A[kObjectsSlot].T->start();
        if (!EV_PR->har_lm_wydzial(hr, hr.recNo(), objects, subject, dsa.FBNI(1, u"p_idw"_s),
                                   dsa.FBNI(1, u"p_idi"_s)))
            ShowMessage(MessageKind::Warning, u"Nie udało się odczytać listy obiektów zlecenia."_s);
        break;
    }
    default:
        break;
    }
    dsa.Enable(1, false);
}

void TEV_Harmonogram::PrintOrder()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!EV_PR || !dsa.FDS->active() || dsa.NoVisibleRecord(1)) return;
    fb::DataSet& hr = *dsa.FDS;
    dsa.Disable(1);
    EV_PR->print_zlecenie(hr, hr.recNo(), tasksOf(dsa.ID(1), false));
    dsa.Enable(1, false);
}

void TEV_Harmonogram::PrintSeries()
{
    TKVXC_DSA& dsa = *DV.DSA;
    fb::DataSet& hr = *dsa.FDS;
    if (!EV_PR || !hr.active() || dsa.NoRecord(1)) return;
    if (!KVX->D->YesNo(slang(934), false)) return;
    hr.fetchAll();
    if (hr.rowCount() > MaxSeries) {
        ShowMessage(MessageKind::Note, slang(935));
        return;
    }
    dsa.Disable(1);
    // The task view is held over the walk and shows the current order's tasks again after it.
    EV_PR->print_seria(hr, [this](int id) -> const fb::DataSet& { return tasksOf(id, true); });
    CPDV->DSA->Enable(1, false);
    loadTasks();
    dsa.Enable(1, false);
}
