/*
 * Opens, holds and closes one attachment to a database. connect() and create() close what is open,
 * build a new attachment through attach() and raise the generation. A loss enters through
 * reportError(), which drops the attachment and sets m_lost; the next attachment() call reads that
 * flag and, if allowed, attaches again. disconnect() clears the flag, so a deliberate close is not
 * followed by an automatic reconnection.
 */
#include "FbDatabase.h"

#include "FbClient.h"
#include "FbPreparedStatements.h"

#include <csignal>
#include <ibase.h>

using namespace Firebird;

namespace fb {

namespace {

// The client library puts its own SIGINT/SIGTERM handlers in place when its
// engine starts; they would shut the engine down behind the program's back
// (and crash it at exit). Whatever the program had installed stays.
class KeepSignalHandlers {
public:
    KeepSignalHandlers()
    {
        // A null new action makes sigaction only read the handler in place.
        sigaction(SIGINT, nullptr, &m_int);
        sigaction(SIGTERM, nullptr, &m_term);
    }
    ~KeepSignalHandlers()
    {
        sigaction(SIGINT, &m_int, nullptr);
        sigaction(SIGTERM, &m_term, nullptr);
    }
    KeepSignalHandlers(const KeepSignalHandlers&) = delete;
    KeepSignalHandlers& operator=(const KeepSignalHandlers&) = delete;

private:
    struct sigaction m_int = {};
    struct sigaction m_term = {};
};

Database::ErrorHook& errorHook()
{
    // Built at the first call, so a hook can be set even during static initialisation; all
    // databases share it.
    static Database::ErrorHook hook;
    return hook;
}

} // namespace

Database::Database(ConnectionParams params, QObject* parent) : QObject(parent), m_params(std::move(params)) {}

Database::~Database()
{
    disconnect();
}

void Database::setErrorHook(ErrorHook hook)
{
    errorHook() = std::move(hook);
}

bool Database::utf8() const
{
    return m_params.charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

IAttachment* Database::attach(bool create, int pageSize)
{
    // Lives until the function is left, so the handlers are put back after a failed attach too.
    const KeepSignalHandlers keep;
    detail::Status status;
    try {
        IXpbBuilder* dpb = detail::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, m_params.user.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, m_params.password.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, m_params.charset.toLatin1().constData());
        // Tells the engine that the file name is UTF-8, matching the toUtf8() conversion of m_name
        // below.
        dpb->insertTag(&status, isc_dpb_utf8_filename);
        if (create) {
            dpb->insertInt(&status, isc_dpb_page_size, pageSize);
            dpb->insertInt(&status, isc_dpb_sql_dialect, m_params.dialect);
            dpb->insertString(&status, isc_dpb_set_db_charset, m_params.charset.toLatin1().constData());
            // New databases have forced writes on by default, so only switching them off needs a
            // parameter.
            if (!m_params.forcedWrites) dpb->insertInt(&status, isc_dpb_force_write, 0);
        }
        const QByteArray name = m_name.toUtf8();
        IAttachment* att =
            create
                ? detail::provider()->createDatabase(&status, name.constData(), dpb->getBufferLength(&status),
                                                     dpb->getBuffer(&status))
                : detail::provider()->attachDatabase(&status, name.constData(), dpb->getBufferLength(&status),
                                                     dpb->getBuffer(&status));
        dpb->dispose();
        return att;
    } catch (const FbException& e) {
        throw detail::ToConnectError(e);
    }
}

void Database::connect()
{
    // The old attachment goes first: if attach() then throws, the object stays unconnected with
    // m_lost false, and attachment() reports the kind Connect.
    disconnect();
    m_attachment = attach(false, 0);
    ++m_generation;
    m_lost = false;
}

void Database::create(int pageSize)
{
    disconnect();
    m_attachment = attach(true, pageSize);
    ++m_generation;
    m_lost = false;
}

qint64 Database::allocatedSize()
{
    IAttachment* att = attachment();
    return detail::guarded([&] {
        detail::Status status;
        const unsigned char items[] = {isc_info_allocation, isc_info_page_size, isc_info_end};
        unsigned char buffer[64];
        att->getInfo(&status, sizeof items, items, sizeof buffer, buffer);
        qint64 pages = 0;
        qint64 pageSize = 0;
        // Each item in the reply is a tag byte, a two-byte length and the value. An unexpected tag
        // ends the reading, and a value not found stays 0, which makes the result 0. For example,
        // 1000 pages of 8192 bytes give 8192000.
        for (const unsigned char* p = buffer; p < buffer + sizeof buffer && *p != isc_info_end;) {
            const unsigned char item = *p++;
            const int length = isc_portable_integer(p, 2);
            p += 2;
            const qint64 value = isc_portable_integer(p, short(length));
            p += length;
            if (item == isc_info_allocation)
                pages = value;
            else if (item == isc_info_page_size)
                pageSize = value;
            else
                break;
        }
        return pages * pageSize;
    });
}

void Database::dropAttachment()
{
    if (!m_attachment) return;
    // Prepared statements belong to the attachment, so they are released while it still exists.
    detail::ReleasePrepared(*this);
    detail::DetachOrRelease(m_attachment);
    // Handles are outdated from the moment of the drop, not only after the next attach. Connecting
    // again at generation 1 gives 2 here and 3 once attached.
    ++m_generation;
}

void Database::disconnect()
{
    dropAttachment();
    m_lost = false;
}

void Database::reportError(const DbError& error)
{
    // Without an attachment there is nothing to drop, and the signal is not sent.
    if (error.kind() == ErrorKind::LostConnection && m_attachment) {
        dropAttachment();
        // Set before the signal, so that a slot calling attachment() can already reconnect.
        m_lost = true;
        emit connectionLost();
    }
    if (errorHook()) errorHook()(*this, error);
}

IAttachment* Database::attachment()
{
    if (m_attachment) return m_attachment;
    if (m_lost && m_autoReconnect) {
        try {
            m_attachment = attach(false, 0);
            ++m_generation;
            m_lost = false;
            // Sent once the new state is complete, so slots find the database connected.
            emit reconnected();
            return m_attachment;
        } catch (const DbError& e) {
            // Still unreachable: the caller's operation fails as a lost connection.
            throw DbError(ErrorKind::LostConnection, e.message(), e.codes());
        }
    }
    // Reached when the loss may not be repaired automatically, or when the database was never
    // opened or was closed on purpose.
    throw DbError(m_lost ? ErrorKind::LostConnection : ErrorKind::Connect,
                  QStringLiteral("Brak połączenia z bazą danych %1").arg(m_name));
}

void ShutdownClientLibrary()
{
    // Left to the library's own exit handler, the shutdown runs in its thread
    // while the process is already tearing down, and may crash there.
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

} // namespace fb
