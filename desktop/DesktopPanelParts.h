#pragma once

#include "database/uKVXL_FIB_rule.h"

#include <QObject>
#include <functional>

class TCalendarSelect;
class TMultiFiltr;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// What the desktop panels that list objects' work share: their dictionary
// filters and the way they read.
namespace desktop_panel {

// The dictionaries the panels filter objects by.
inline constexpr int Departments = 5;
inline constexpr int Indexes = 8;
inline constexpr int Lines = 7;

// The filter's value button picks from the dictionary and reloads when a
// value was chosen; its clear button reloads.
void BindDictionaryFilter(TMultiFiltr* f, int dictionary, QObject* context,
                          const std::function<void()>& reload);
// Runs the select in its own read transaction and hands the open query to
// `read`; the query is closed and the transaction ended afterwards, however
// the read went.
TransactionRule::Result ReadSelect(fb::Transaction& t, fb::Query& q, const TCalendarSelect& s,
                                   const std::function<void()>& read);

} // namespace desktop_panel
