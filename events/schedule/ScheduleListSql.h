#pragma once

#include "registers/ListStatement.h"

#include <QString>

class TKVXC_DataView;
class TKVXC_Filtry;
namespace fb {
class DataSet;
}

namespace schedule_list {

// The SELECT of the schedule list up to its WHERE: the entries with their
// object, people, dictionaries, tool, instrument and file resource.
QString ScheduleSelect();

// The schedule list's statement with its parameters: the one
// entry of the view's one-record mode, otherwise the planned orders and
// formal-legal activities (with the tool and instrument checks when the
// panel asks for them) that the marker boxes and the companion's filter
// items let through, the items' lines in their order, then ordered by the columns of
// orderBy when given.
register_list::ListStatement ScheduleStatement(const TKVXC_DataView& dv, const TKVXC_Filtry& fc,
                                               const QString& orderBy = {});
// That statement put into ds, parameters included.
void SetScheduleListSql(fb::DataSet& ds, const TKVXC_DataView& dv, const TKVXC_Filtry& fc,
                        const QString& orderBy = {});

} // namespace schedule_list
