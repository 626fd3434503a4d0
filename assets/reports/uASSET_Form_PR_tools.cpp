// The tool labels with the EAN-13 symbols of their barkod and the export of
// the tools list.

#include "core/uKVX_CORE.h"
#include "exports/ExportWholeList.h"
#include "exports/uKVXC_export.h"
#include "lists/uKVXC_DSA.h"
#include "reports/LabelSheet.h"
#include "reports/uASSET_Form_PR.h"
#include "reports/uKVXC_FRX.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace LabelBands;

// The fourth adds the id and the remarks, the tape (on A4, in one column) the
// id.
const std::array<LabelLayout, TASSET_Form_PR::ToolLabelLayouts> kToolLabels = {{
    {u" 53 x 11 mm"_s, 53, 11, 3, 100, 26, 7, {}, false, {}, NarrowBand, Column53},
    {u" 53 x 23 mm"_s, 53, 23, 3, 150, 34, 8, {}, false, {}, StandardBand, Column53},
    {u" 75 x 23 mm"_s, 75, 23, 2, 150, 50, 9, {}, false, {}, StandardBand, Column75},
    {u" 88 x 36 mm"_s, 88, 36, 2, 200, 30, 10, {}, true, u"uwagi"_s, StandardBand, Column88},
    {u"Etykiety 89 x 37 mm tasma"_s, 89, 37, 1, 180, 50, 10, {}, true, {}, TapeBand},
}};
// The tape's entry is written out whole; the others follow the phrase.
constexpr int kTapeLabel = 4;

} // namespace

// Builds the menu from the layouts' table and leaves the sheet itself to labels, which the object
// register uses too. A cancelled menu gives -1 and ends the call before any array is indexed.
void TASSET_Form_PR::tools_barcode(TKVXC_DSA& tools_dsa)
{
    QStringList entries;
    // Entries 0 to 3 become the phrase plus the size; entry 4 takes its text from the table alone.
    // kTapeLabel must follow the tape if the layouts are reordered.
    for (int i = 0; i < ToolLabelLayouts; ++i)
        entries << (i == kTapeLabel ? QString() : slang(399)) + kToolLabels[size_t(i)].menu;
    const int chosen = choose(entries);
    if (chosen < 0) return;
    // Same order as kToolLabels: choice 3 gives frxReport_tool_bar4 with the 88 x 36 layout.
    const std::array<TfrxReport*, ToolLabelLayouts> reports = {
        frxReport_tool_bar1.get(), frxReport_tool_bar2.get(), frxReport_tool_bar3.get(),
        frxReport_tool_bar4.get(), frxReport_tool_bar5.get()};
    labels(tools_dsa, *reports[size_t(chosen)], kToolLabels[size_t(chosen)], u"barkod"_s);
}

// Pairs the fields of the tools list with their column headings. It is static and needs no object,
// so tools_export can hand it over as a plain function.
void TASSET_Form_PR::tools_export_fields(TKVX_Exporter& e)
{
    // Fetched once for the four feature headings, which add only " 1", " 2", " num 1" or " num 2"
    // to it.
    const QString feature = slang(205);
    e.AddInt(u"id"_s, u"ID"_s);
    e.AddStr(u"sStatus"_s, u"Status"_s);
    e.AddStr(u"nazwa"_s, u"Nazwa^L210"_s);
    e.AddStr(u"symbol"_s, u"Symbol^L262"_s);
    e.AddStr(u"n_inw"_s, u"Numer ewidencyjny^L264"_s);
    e.AddStr(u"uwagi"_s, u"Uwagi^L352"_s);
    e.AddStr(u"lokalizacja"_s, u"Lokalizacja^L268"_s);
    e.AddStr(u"firma"_s, u"od Firmy"_s);
    e.AddInt(u"rok"_s, u"Rok produkcji^L274"_s);
    e.AddStr(u"cecha1"_s, feature + u" 1"_s);
    e.AddStr(u"cecha2"_s, feature + u" 2"_s);
    e.AddStr(u"cechan1"_s, feature + u" num 1"_s);
    e.AddStr(u"cechan2"_s, feature + u" num 2"_s);
    e.AddInt(u"trwalosc"_s, u"Trwałość (cykli)^L701"_s);
    // Exported as text: the 13 digits of an EAN-13 exceed a 32-bit integer, and a leading zero
    // would be lost in a number. This is the field the tool labels take their symbol from; kod
    // below is not used for them.
    e.AddStr(u"barkod"_s, u"Barcode EAN"_s);
    e.AddStr(u"kod"_s, u"Barcode 2"_s);
}

void TASSET_Form_PR::tools_export(TKVXC_DSA& tools_dsa)
{
    ExportWholeList(tools_dsa, &tools_export_fields);
}
