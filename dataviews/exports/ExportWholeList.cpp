/*
 * Fetches the list to its end, then runs the exporter between disabling the slot and enabling it
 * again.
 */
#include "exports/ExportWholeList.h"

#include "FbDataSet.h"
#include "exports/uKVXC_export.h"
#include "lists/uKVXC_DSA.h"

void ExportWholeList(TKVXC_DSA& dsa, const std::function<void(TKVX_Exporter&)>& fields)
{
    fb::DataSet& list = *dsa.FDS;
    list.fetchAll();
    TKVX_Exporter e;
    e.DS = &list;
    e.show_time_selector = false;
    fields(e);
    dsa.Disable(1);
    e.Fire();
    dsa.Enable(1, false);
}
