#pragma once

#include "uORVOS_D_CAL_pp.h"

#include <vector>

namespace fb {
class Query;
}

// The names a card shows come from the tables an event points at: its object,
// person, index, tool and instrument card. A month's load reads the events
// alone and looks these names up for the events that get a card only: a busy
// month holds far more events than cards, and joining every event costs the
// server one lookup per table and event.
namespace CalendarCardNames {

// The event columns that point at those tables, read with the events.
inline constexpr char KeyColumns[] = "ev.id_m, ev.id_po, ev.p_idi, ev.id_t, ev.id_op";

// Reads through q, whose rows were read (its key columns among them) and whose
// transaction is still open, the names of rows, appends them to each row
// (null where a key points at nothing) and sets the name columns of f to where
// they now stand.
void Append(fb::Query& q, std::vector<TPlanRow>& rows, TPlanColumns& f);

} // namespace CalendarCardNames
