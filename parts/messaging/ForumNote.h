#pragma once

#include <QDateTime>
#include <QString>

// The note of a forum topic: mini-HTML in which $$1 .. $$5 stand for the
// pieces of markup the forum panel puts in their place (author's name in bold
// italics, a comment's time in red, an indented line). A topic starts with
// its author and text; each comment is appended as a block of its own.
// Workstations share this shape, so the lines are stored as typed and the
// forum panel tells the note's own markup from them by where it stands.
namespace forum_note {

// Lines of an entry that are stored; the editor warns beyond them.
constexpr int StoredLines = 5;
// Characters of an entry that are stored.
constexpr int MaxText = 3000;

// Whether the entry has more lines than are stored.
bool TooManyLines(const QString& text);
// The part of an entry that is stored: its first lines, at most MaxText
// characters of them.
QString Kept(const QString& text);

// The note of a new topic by author (surname and first name).
QString NewTopic(const QString& author, const QString& text);

// The block a comment written at `when` by author appends to a note.
QString Comment(const QDateTime& when, const QString& author, const QString& text);

} // namespace forum_note
