#pragma once

class TKVXC_Filtry;
class TMultiFiltr;

namespace asset_lists {

// The choose button of an object list's filter item: item 2 picks a type from
// the type list, item 5 a location under its department. True when the item
// took a value (the window then reloads); other items have no chooser.
bool ChooseFilterValue(TKVXC_Filtry& fc, int nr);

// An object type picked from the type list into mf; true when one was chosen.
bool ChooseObjectType(TMultiFiltr& mf);

} // namespace asset_lists
