#pragma once

#include <functional>

class TKVXC_DSA;
class TKVX_Exporter;

// Exports every row of a list view's slot-1 dataset (fetched to the end),
// the columns named by `fields`; the slot is disabled while the export
// window is up so the list cannot reload under it.
void ExportWholeList(TKVXC_DSA& dsa, const std::function<void(TKVX_Exporter&)>& fields);
