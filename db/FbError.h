#pragma once

#include <QList>
#include <QString>
#include <exception>

namespace fb {

// What went wrong, as the database's error codes tell it.
enum class ErrorKind {
    Other,
    LostConnection,  // the server or network went away; the attachment is dead
    ForeignKey,      // a row still referenced elsewhere, or a reference to nothing
    UniqueViolation, // a duplicate in a primary or unique key
    UpdateConflict,  // another transaction changed the row first
    Deadlock,        // a lock conflict that was not an update conflict
    Connect,         // the database could not be opened (file, login, server)
    TooLong,         // a text longer than its column
};

// An error raised by the access layer. Everything it calls that can fail
// throws this and nothing else.
class DbError : public std::exception {
public:
    DbError(ErrorKind kind, QString message, QList<qint64> codes = {});

    ErrorKind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    // The database's error codes (gds codes) in the order it reported them.
    const QList<qint64>& codes() const { return m_codes; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }
    // The server refused the log-on: an unknown user or a wrong password.
    bool loginRefused() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    ErrorKind m_kind;
    QString m_message;
    QList<qint64> m_codes;
    QByteArray m_what;
};

// The kind an error with these codes belongs to.
ErrorKind ClassifyErrorCodes(const QList<qint64>& codes);

} // namespace fb
