#pragma once

#include <QString>
#include <functional>

class TfrxReport;

// A blank A4 work order for one machine: its name and the date on top, and
// headed boxes left empty for handwriting.
namespace terminal_work_order {

// Makes the report; `show` previews it (tests write it to a file instead).
void Print(const QString& mname, const std::function<void(TfrxReport&)>& show);

} // namespace terminal_work_order
