#include "messaging/ForumNote.h"

#include "look/text/MiniHtml.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace forum_note {

namespace {

QStringList lines(const QString& text)
{
    return text.split(u'\n');
}

// Typed text made safe for the note: markup escaped, and every "$" written
// as its entity so that no typed "$$n" turns into a placeholder.
QString typed(const QString& text)
{
    return MiniHtml::Escape(text).replace(u'$', u"&#36;"_s);
}

// The stored lines, each made safe for the note's markup.
QStringList storedLines(const QString& text)
{
    QStringList kept = lines(Kept(text));
    for (QString& line : kept)
        line = typed(line);
    return kept;
}

} // namespace

bool TooManyLines(const QString& text)
{
    return lines(text).size() > StoredLines;
}

QString Kept(const QString& text)
{
    return lines(text).mid(0, StoredLines).join(u'\n').left(MaxText);
}

QString NewTopic(const QString& author, const QString& text)
{
    QString note = u"dodał $$1"_s + typed(author) + u"$$2<br>"_s;
    for (const QString& line : storedLines(text))
        note += line + u"<br>"_s;
    return note + u"<br>"_s;
}

QString Comment(const QDateTime& when, const QString& author, const QString& text)
{
    QString block = u"<br>$$5$$3 "_s + when.toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"$$4 Skomentował $$1"_s +
                    typed(author) + u"$$2<br>"_s;
    for (const QString& line : storedLines(text))
        block += u"$$5 "_s + line + u"<br>"_s;
    return block + u"</b>"_s;
}

} // namespace forum_note
