#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private Firebird server on loopback for the network path: its own port,
// configuration, security database and database folder, started and stopped by
// the test. Nothing listens beyond 127.0.0.1.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // False (with errorText) when the server could not be set up or started.
    bool start();
    void stop();
    bool isRunning() const;
    const QString& errorText() const { return m_error; }

    int port() const { return m_port; }
    static QString user() { return QStringLiteral("SYSDBA"); }
    QString password() const { return m_password; }
    // The server's folder for database files, ending with '/'.
    QString databaseFolder() const;
    // The connection text of a file in that folder: "127.0.0.1/port:/folder/name".
    QString remoteName(const QString& fileName) const;
    // The "serwer.ini" [sql] baza value naming the database folder.
    QString serverFolder() const;
    // Makes a login of an installation's own on the running server, allowed
    // to create databases, as the README has the administrator do it; false
    // (with errorText) when the server refused.
    bool addLogin(const QString& name, const QString& password);

private:
    bool prepareFolder();
    bool writeConfig();
    bool launch();

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_password;
    QString m_error;
    bool m_prepared = false;
};
