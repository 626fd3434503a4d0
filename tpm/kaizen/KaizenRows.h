#pragma once

// What the Kaizen windows share about a proposal row of tpm_kaizen: how it is
// read, how its status and subject are named and what a save asks of it.

#include <QList>
#include <QString>
#include <QStringList>

namespace kaizen {

// The longest text each of the four descriptions holds, and the internal note.
constexpr int TextLimit = 2000;
constexpr int NoteLimit = 5000;
// The shortest problem description a proposal is saved with; line breaks count.
constexpr int ShortestProblem = 8;
// Dictionary of the proposal groups and the in-memory list of the statuses.
constexpr int GroupDictionary = 46;
constexpr int StatusList = 12;

// The proposals with the names of their author, approver and group, and with
// the machine's name and symbol when withMachine; alias K, no where yet.
// columns (each followed by a comma) are read after the row's own.
QString SelectSql(bool withMachine, const QString& columns = {});
// The status of a proposal as the list names it; "????" outside the list.
QString StatusName(int status);
// What the register shows as the proposal's subject: "Wniosek ogólny" for a
// general one, else the machine.
QString SubjectText(int p, const QString& machine);
// A description, named by its caption, with the most characters it holds.
struct Description {
    QString caption, text;
    int limit = TextLimit;
};
// The reasons a proposal may not be saved, a description longer than its
// limit among them (it is never cut); empty when it may.
QStringList Refusals(const QString& name, const QString& problem, const QList<Description>& descriptions);
// The reasons in one warning; true when there were any.
bool ShowRefusals(const QStringList& reasons);

} // namespace kaizen
