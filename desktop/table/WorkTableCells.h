#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

// What the work table knows of one kind of open work on one object: how many
// events are open, and the newest (reactive kinds) or the oldest (planned
// kinds) of them.
struct WorkTableKind {
    int count = 0;
    int id = 0;
    QDateTime start; // timeA of that event, a wall-clock reading
};

// One object of the work table; kinds are indexed by the event kind 0..10.
struct WorkTableRow {
    QString symbol;
    QString name;
    std::array<WorkTableKind, 11> kinds{};
};

namespace work_table_cells {

// Objects with the newest request first, then those with the newest failure,
// then by name; objects without a request (or failure) after those with one.
void SortRows(std::vector<WorkTableRow>& rows);

} // namespace work_table_cells

// The texts of the work table's cells, as mini-HTML. `now` is passed in so
// that a re-render a second later moves the elapsed times on.
namespace work_table_cells {

// Background of a request cell ($BBGGRR).
inline constexpr unsigned RequestBackground = 0xF4F4FF;

// The event kind shown in a column, -1 for the margin, object and gap columns.
int KindOfColumn(int column);
bool IsPlannedKind(int kind);
// "<b>symbol</b><br>name", the object's texts escaped.
QString ObjectCell(const WorkTableRow& row);
// The cell of a kind: empty without open events; otherwise the start (or
// planned date), the time since it (or the days left or overdue), the id and
// how many more are open.
QString KindCell(int kind, const WorkTableKind& k, const QDateTime& now);

} // namespace work_table_cells
