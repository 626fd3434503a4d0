/*
 * Logs on to a Firebird service manager and runs backups through it. attach must come before
 * backup, which throws without a connection; detach does nothing when there is none, and the
 * destructor calls it. Requests go out as parameter blocks made with IXpbBuilder, and a backup's
 * progress comes back through repeated queries on the same service handle.
 */
#include "FbService.h"

#include "FbClient.h"

#include <ibase.h>

using namespace Firebird;

namespace fb {

namespace {

// The service manager's connection name on a server or in the embedded engine.
QByteArray managerName(const QString& server)
{
    // An empty server gives service_mgr alone; srv/3051 gives srv/3051:service_mgr.
    const QByteArray manager = "service_mgr";
    return server.isEmpty() ? manager : server.toUtf8() + ':' + manager;
}

} // namespace

Service::Service(ConnectionParams params) : m_params(std::move(params)) {}

Service::~Service()
{
    detach();
}

void Service::attach(const QString& server)
{
    detach();
    detail::Status status;
    try {
        IXpbBuilder* spb = detail::util()->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(&status, isc_spb_user_name, m_params.user.toUtf8().constData());
        spb->insertString(&status, isc_spb_password, m_params.password.toUtf8().constData());
        // Marks the texts in the block as UTF-8, the encoding toUtf8 gives them.
        spb->insertTag(&status, isc_spb_utf8_filename);
        const QByteArray name = managerName(server);
        m_service = detail::provider()->attachServiceManager(
            &status, name.constData(), spb->getBufferLength(&status), spb->getBuffer(&status));
        // The buffer belongs to the builder, so the builder is disposed of only after the attach
        // has read it.
        spb->dispose();
    } catch (const FbException& e) {
        throw detail::ToConnectError(e);
    }
}

void Service::detach()
{
    if (m_service) detail::DetachOrRelease(m_service);
}

void Service::backup(const QString& database, const QString& backupFile,
                     const std::function<void(const QString& line)>& onLine)
{
    if (!m_service) throw DbError(ErrorKind::Connect, QStringLiteral("Brak połączenia z serwerem"));
    detail::guarded([&] {
        detail::Status status;
        IXpbBuilder* start = detail::util()->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0);
        start->insertTag(&status, isc_action_svc_backup);
        start->insertString(&status, isc_spb_dbname, database.toUtf8().constData());
        start->insertString(&status, isc_spb_bkp_file, backupFile.toUtf8().constData());
        start->insertInt(&status, isc_spb_options, isc_spb_bkp_ignore_limbo);
        // Without this tag the server would send no progress lines to hand to onLine.
        start->insertTag(&status, isc_spb_verbose);
        try {
            // This only starts the backup; the loop below follows it to its end.
            m_service->start(&status, start->getBufferLength(&status), start->getBuffer(&status));
        } catch (...) {
            start->dispose();
            throw;
        }
        start->dispose();

        // One line per call; the server answers an empty line once it is done,
        // and raises the backup's error on the call after its last line.
        const unsigned char items[] = {isc_info_svc_line};
        unsigned char buffer[16384];
        for (;;) {
            m_service->query(&status, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
            if (buffer[0] != isc_info_svc_line) return;
            // A reply is the item byte, a two-byte length with the low byte first, then the text:
            // length bytes 5 and 0 mean five bytes from buffer + 3.
            const int length = isc_portable_integer(buffer + 1, 2);
            if (length <= 0) return;
            if (onLine) onLine(QString::fromUtf8(reinterpret_cast<const char*>(buffer + 3), length));
        }
    });
}

} // namespace fb
