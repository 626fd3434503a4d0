#pragma once

#include <QString>

namespace fb {
class Query;
}

// What the projects window and its editors share about a project's rows.
namespace project {

// The statuses of a project: 0 planned, 1 running, 2 finished, 3 suspended,
// 4 abandoned; the in-memory list of their texts.
inline constexpr int StatusList = 6;
// The groups of projects.
inline constexpr int GroupDictionary = 31;
// The procedures opened from the project editor.
inline constexpr int Procedures = 7;

// The projects with their group, the responsible person's name and the
// linked object's name and symbol; the caller adds the where. extraColumns
// (with a trailing comma) go first in the select list.
QString SelectSql(const QString& extraColumns = {});
// The same without the description: a list reads no blob per row.
QString ListSql();
// The description of project id; empty when it cannot be read (the user has
// been told why).
QString Description(int id);

// The text of the history entry a status change writes.
QString StatusChangeText(const QString& from, const QString& to);
// That entry of project id, in the caller's transaction.
void AddStatusChange(fb::Query& q, int id, const QString& from, const QString& to);

} // namespace project
