/*
 * Builds the mini-HTML of a forum note as plain strings, without touching the database or a
 * widget. NewTopic and Comment both pass the text through Kept first, so a caller may hand over
 * the entry as typed.
 */
#include "messaging/ForumNote.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace forum_note {

namespace {

QStringList lines(const QString& text)
{
    return text.split(u'\n');
}

} // namespace

bool TooManyLines(const QString& text)
{
    // Five lines with a line break after the last split into six pieces, so they already count as
    // too many.
    return lines(text).size() > StoredLines;
}

QString Kept(const QString& text)
{
    // Lines are cut before characters, and the line breaks count: five lines of 700 characters
    // join to 3504 and are then cut to 3000.
    return lines(text).mid(0, StoredLines).join(u'\n').left(MaxText);
}

QString NewTopic(const QString& author, const QString& text)
{
    QString note = u"dodał $$1"_s + author + u"$$2<br>"_s;
    for (const QString& line : lines(Kept(text)))
        note += line + u"<br>"_s;
    return note + u"<br>"_s;
}

QString Comment(const QDateTime& when, const QString& author, const QString& text)
{
    QString block = u"<br>$$5$$3 "_s + when.toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"$$4 Skomentował $$1"_s +
                    author + u"$$2<br>"_s;
    for (const QString& line : lines(Kept(text)))
        block += u"$$5 "_s + line + u"<br>"_s;
    return block + u"</b>"_s;
}

} // namespace forum_note
