#pragma once

#include "FbDatabase.h"

#include <QString>
#include <functional>

namespace Firebird {
class IService;
}

namespace fb {

// The service manager of a server (or of the embedded engine): work the server
// does on its own files, such as writing a backup.
class Service {
public:
    // Logs on with the user and password of params.
    explicit Service(ConnectionParams params);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // server: "host" or "host/port"; empty for the embedded engine, which reads
    // the files of this machine. Throws DbError.
    void attach(const QString& server);
    void detach(); // never throws
    bool attached() const { return m_service != nullptr; }

    // Has the server back up database (its path as the server sees it) into
    // backupFile (likewise), ignoring transactions in limbo, and hands each line
    // of its verbose output to onLine as it comes. Returns once the server has
    // finished; throws DbError when the backup fails.
    void backup(const QString& database, const QString& backupFile,
                const std::function<void(const QString& line)>& onLine);

private:
    ConnectionParams m_params;
    Firebird::IService* m_service = nullptr;
};

} // namespace fb
