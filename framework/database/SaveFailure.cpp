/*
 * Turns a database error into Polish text for the user. SaveFailureReason picks a fixed sentence
 * by the kind of error and falls back on the database's message; the other two functions put their
 * heading before that reason.
 */
#include "database/SaveFailure.h"

#include "FbError.h"
#include "look/text/MiniHtml.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kProcedureException = 335544517; // isc_except

// An exception a procedure raises comes as "exception <number>", "-<name>",
// "-<its text>" and where it was raised: only its text is meant for the user.
QString ProcedureExceptionText(const fb::DbError& error)
{
    // Example: "exception 5", "-E_STOCK", "-Brak towaru" gives "Brak towaru". With fewer than
    // three lines there is no text to take, and the empty answer makes the caller use the whole
    // message.
    const QStringList lines = error.message().split(u'\n');
    if (!error.hasCode(kProcedureException) || lines.size() < 3) return QString();
    return lines[2].mid(lines[2].startsWith(u'-') ? 1 : 0);
}

} // namespace

QString SaveFailureReason(const fb::DbError& error)
{
    switch (error.kind()) {
    case fb::ErrorKind::TooLong:
        return u"tekst jest dłuższy, niż pozwala baza danych"_s;
    case fb::ErrorKind::UniqueViolation:
        return u"taka wartość jest już zapisana w innym wpisie"_s;
    case fb::ErrorKind::ForeignKey:
        return u"wpis wskazuje na rekord, którego nie ma w bazie danych"_s;
    case fb::ErrorKind::UpdateConflict:
    case fb::ErrorKind::Deadlock:
        return u"rekord jest właśnie zmieniany na innym stanowisku"_s;
    case fb::ErrorKind::LostConnection:
        return u"utracono połączenie z bazą danych"_s;
    default: {
        // Escaping comes first; done after the replacement, it would turn the <br> tags into
        // visible text.
        const QString text = ProcedureExceptionText(error);
        return MiniHtml::Escape(text.isEmpty() ? error.message() : text).replace(u'\n', u"<br>"_s);
    }
    }
}

QString SaveFailureText(const fb::DbError& error)
{
    return u"Wpis nie został zapisany:<br>"_s + SaveFailureReason(error);
}

QString DeleteFailureText(const fb::DbError& error)
{
    return u"Wpis nie został usunięty:<br>"_s + SaveFailureReason(error);
}
