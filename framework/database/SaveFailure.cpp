#include "database/SaveFailure.h"

#include "FbError.h"
#include "look/MiniHtml.h"

using namespace Qt::Literals::StringLiterals;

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
    default:
        return MiniHtml::Escape(error.message()).replace(u'\n', u"<br>"_s);
    }
}

QString SaveFailureText(const fb::DbError& error)
{
    return u"Wpis nie został zapisany:<br>"_s + SaveFailureReason(error);
}
