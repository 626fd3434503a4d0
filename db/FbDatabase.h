#pragma once

#include "FbError.h"

#include <QObject>
#include <QString>
#include <functional>

namespace Firebird {
class IAttachment;
}

namespace fb {

// How a database object logs on; taken when the object is made.
struct ConnectionParams {
    QString user;
    QString password;
    QString charset = QStringLiteral("UTF8"); // or "WIN1250"
    int dialect = 3;
    // Only for databases that are thrown away (the tests'): a database made
    // without forced writes leaves its pages to the system's cache.
    bool forcedWrites = true;
};

// One database: a file opened through the embedded engine ("/path/x.fdb") or on
// a server ("host:/path/x.fdb", "host/port:/path/x.fdb"). Transactions and
// queries made on it follow it through a reconnection.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(ConnectionParams params, QObject* parent = nullptr);
    ~Database() override;

    const ConnectionParams& params() const { return m_params; }
    void setDatabaseName(const QString& name) { m_name = name; }
    const QString& databaseName() const { return m_name; }

    void connect();    // throws DbError (kind Connect, or the server's)
    void disconnect(); // never throws
    bool connected() const { return m_attachment != nullptr; }

    // Makes a new database file at databaseName() with the connection's
    // character set as its default, and stays connected to it.
    void create(int pageSize = 8192);

    // After a lost connection the next use reconnects by itself.
    void setAutoReconnect(bool on) { m_autoReconnect = on; }
    bool autoReconnect() const { return m_autoReconnect; }
    // Changes each time a new attachment is made; handles of an older one are dead.
    quint64 generation() const { return m_generation; }

    // The bytes of the database file in use: its allocated pages times the page
    // size. Throws DbError.
    qint64 allocatedSize();

    // True when the connection uses UTF8 (else the Windows-1250 code page).
    bool utf8() const;

    // The layer reports every error here before raising it; a lost connection
    // drops the dead attachment.
    void reportError(const DbError& error);

    // Process-wide hook told of every error of every database (logging, a
    // message to the user); it cannot stop the error from reaching the caller.
    using ErrorHook = std::function<void(Database& db, const DbError& error)>;
    static void setErrorHook(ErrorHook hook);

    // Connected, reconnecting first when the connection was lost and automatic
    // reconnection is on. Throws a lost-connection error otherwise.
    Firebird::IAttachment* attachment();

signals:
    void connectionLost();
    void reconnected();

private:
    Firebird::IAttachment* attach(bool create, int pageSize);
    void dropAttachment();

    ConnectionParams m_params;
    QString m_name;
    Firebird::IAttachment* m_attachment = nullptr;
    bool m_autoReconnect = false;
    bool m_lost = false;
    quint64 m_generation = 0;
};

// Ends the client library's work in order (engine threads, attachments still
// open) while the program is still whole; called once, at the end of main.
void ShutdownClientLibrary();

} // namespace fb
