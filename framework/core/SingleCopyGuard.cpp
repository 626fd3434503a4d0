/*
 * Decides by a lock file whether this process is the first copy, and passes a wake message between
 * copies over a local socket. The lock alone settles who is first; the socket only carries the
 * message, one line of UTF-8 each, which the first copy emits as wakeRequested.
 */
#include "core/SingleCopyGuard.h"

#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <unistd.h>

namespace {

constexpr int kWakeTimeoutMs = 2000;

} // namespace

SingleCopyGuard::SingleCopyGuard(QObject* parent) : QObject(parent) {}

SingleCopyGuard::~SingleCopyGuard()
{
    release();
}

QString SingleCopyGuard::keyFor(const QString& name)
{
    // The key becomes a file name and a socket name, so other characters turn into '_': "My App/2"
    // for user id 1000 gives "My_App_2-1000".
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return safe + QLatin1Char('-') + QString::number(getuid());
}

SingleCopyGuard::Result SingleCopyGuard::acquire(const QString& name, const QString& wakeMessage)
{
    release();
    const QString key = keyFor(name);
    m_lock = std::make_unique<QLockFile>(QDir::temp().filePath(key + QStringLiteral(".lock")));
    // The first copy runs for days: its lock never goes stale by age, only when
    // its process is gone.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        // Only the holder of the lock gets here, so the socket removed below cannot belong to a
        // running copy; it must go before listen, which fails on a name still in use.
        m_server = std::make_unique<QLocalServer>();
        QLocalServer::removeServer(key); // a socket left by a crashed copy
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readWakeMessage(socket); });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server->listen(key);
        return Result::FirstCopy;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // The lock can be neither taken nor tested: let the program run.
        m_lock.reset();
        return Result::Unavailable;
    }
    m_lock.reset();
    // The second copy blocks for at most two seconds per wait, and reports OtherCopyRuns even when
    // the message could not be delivered.
    QLocalSocket socket;
    socket.connectToServer(key);
    if (socket.waitForConnected(kWakeTimeoutMs)) {
        socket.write(wakeMessage.toUtf8() + '\n');
        socket.waitForBytesWritten(kWakeTimeoutMs);
        socket.disconnectFromServer();
    }
    return Result::OtherCopyRuns;
}

void SingleCopyGuard::readWakeMessage(QLocalSocket* socket)
{
    // A message may arrive in pieces; the part before its '\n' stays buffered until the rest
    // comes.
    while (socket->canReadLine())
        emit wakeRequested(QString::fromUtf8(socket->readLine()).trimmed());
}

void SingleCopyGuard::release()
{
    // The server closes while the lock is still held, so it cannot take away the socket of a copy
    // that starts next.
    m_server.reset();
    if (m_lock) m_lock->unlock();
    m_lock.reset();
}
