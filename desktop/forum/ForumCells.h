#pragma once

#include <QString>

// The texts of the forum panel's topic cells, mini-HTML throughout.
namespace forum_cells {

// The anchors of the date cell and of the event cell.
inline const QString Comment = QStringLiteral("CM");
inline const QString Close = QStringLiteral("ZZ");
inline const QString Delete = QStringLiteral("DEL");
inline const QString Info = QStringLiteral("INFO");

// A stored note as mini-HTML. The note's own markup shows as such: the author
// line, the comment headers with their time in red, the line breaks, the
// indents of a comment's lines and the tag that ends a comment. Everything
// else is what users typed and shows as typed.
QString Note(const QString& stored);

// The kind's picture.
QString Kind(int ico);

// Date and time of the topic, the comment link, then the close link or the
// note that the topic is closed, and for an administrator the delete link.
QString When(const QString& date, const QString& time, bool closed, bool admin);

// The event a topic is about: object, kind, title and its information link.
QString Event(const QString& machine, int kind, const QString& title);

} // namespace forum_cells
