#pragma once

#include <QString>

class TKVXC_DataView;
class TKVXC_Filtry;
namespace fb {
class DataSet;
}

namespace asset_lists {

// The two lists of objects: the register's reads the temporary location and
// the type's colour mode too, the picker's does not.
enum class ObjectList { Register, Picker };

// The SELECT of an object list up to its WHERE: the objects with their type,
// department, location and production line.
QString ObjectSelect(ObjectList list);

// Puts the list's statement into ds, parameters included: the one object of
// the view's one-record mode, otherwise every object the marker boxes and the
// active filter items (the companion's ten) let through, the items' lines in
// their order.
void SetObjectListSql(fb::DataSet& ds, ObjectList list, const TKVXC_DataView& dv, const TKVXC_Filtry& fc);

} // namespace asset_lists
