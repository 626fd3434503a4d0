#include "FirebirdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>
#include <filesystem>
#include <string>

namespace {

const QString kFirebirdRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/");
const QString kServerProgram = QStringLiteral("/usr/sbin/firebird");
// Making the security database and starting the server take seconds on a
// busy machine; a server that never comes up still fails well within ctest's limit.
constexpr int kStartTimeoutMs = 60000;
constexpr int kStopTimeoutMs = 2000;

int freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The inode of the socket listening on loopback at port, 0 when none.
quint64 listeningSocket(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) return 0;
    const QString local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    table.readLine(); // the heading
    while (!table.atEnd()) {
        const QList<QByteArray> f = table.readLine().simplified().split(' ');
        // sl local_address rem_address st ... inode (the tenth field)
        if (f.size() > 9 && QString::fromLatin1(f[1]) == local && f[3] == "0A") return f[9].toULongLong();
    }
    return 0;
}

bool listensOn(qint64 pid, int port)
{
    const quint64 inode = listeningSocket(port);
    if (inode == 0) return false;
    const std::string socket = "socket:[" + std::to_string(inode) + "]";
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (std::filesystem::read_symlink(fd.path(), error).string() == socket) return true;
    return false;
}

} // namespace

FirebirdServer::FirebirdServer()
{
    m_password = QStringLiteral("t%1").arg(QRandomGenerator::global()->bounded(10000000, 99999999));
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::databaseFolder() const
{
    return m_dir.path() + QStringLiteral("/db/");
}

QString FirebirdServer::serverFolder() const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(databaseFolder());
}

QString FirebirdServer::remoteName(const QString& fileName) const
{
    return serverFolder() + fileName;
}

bool FirebirdServer::addLogin(const QString& name, const QString& password)
{
    // The security database takes no connection from outside the server's
    // machine, and the server holds it: the statements go through a database
    // made for them alone.
    const QString scratch = remoteName(QStringLiteral("login.fdb"));
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), user(),
                                           QStringLiteral("-password"), m_password});
    isql.write(QStringLiteral("create database '%1';\n"
                              "create user %2 password '%3';\n"
                              "grant create database to user %2;\n"
                              "drop database;\nquit;\n")
                   .arg(scratch, name, password)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(kStartTimeoutMs) || isql.exitCode() != 0) {
        m_error = QStringLiteral("cannot make the login: ") + QString::fromUtf8(isql.readAll());
        return false;
    }
    return true;
}

bool FirebirdServer::writeConfig()
{
    QFile conf(m_dir.path() + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write firebird.conf");
        return false;
    }
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "ServerMode = Super\n"
                              "SecurityDatabase = %2/security3.fdb\n"
                              "IpcName = orvo_test_%1\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n")
                   .arg(m_port)
                   .arg(m_dir.path())
                   .toUtf8());
    return true;
}

bool FirebirdServer::prepareFolder()
{
    if (m_prepared) return true;
    if (!QFile::exists(kServerProgram)) {
        m_error = QStringLiteral("no Firebird server program at ") + kServerProgram;
        return false;
    }
    const QString dir = m_dir.path();
    QDir().mkpath(databaseFolder());
    for (const char* entry : {"plugins", "lib", "plugins.conf", "firebird.msg"})
        QFile::link(kFirebirdRoot + QLatin1String(entry), dir + QLatin1Char('/') + QLatin1String(entry));
    // The character-set module must lie in the server's own folder: loaded
    // through a linked folder it does not register its character sets.
    QDir().mkpath(dir + QStringLiteral("/intl"));
    for (const char* entry : {"libfbintl.so", "fbintl.conf"})
        QFile::copy(kFirebirdRoot + QStringLiteral("intl/") + QLatin1String(entry),
                    dir + QStringLiteral("/intl/") + QLatin1String(entry));
    m_port = freeLoopbackPort();
    if (!writeConfig()) return false;
    // The security database is made through the embedded engine of this folder.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir);
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), user()});
    isql.write(QStringLiteral("create database '%1/security3.fdb';\n"
                              "create user %2 password '%3' using plugin Srp;\ncommit;\nquit;\n")
                   .arg(dir, user(), m_password)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(kStartTimeoutMs) || !QFile::exists(dir + QStringLiteral("/security3.fdb"))) {
        m_error = QStringLiteral("cannot make the security database: ") + QString::fromUtf8(isql.readAll());
        return false;
    }
    m_prepared = true;
    return true;
}

bool FirebirdServer::start()
{
    if (isRunning()) return true;
    const bool first = !m_prepared;
    if (!prepareFolder()) return false;
    // A port found free may be taken by another test before the server binds
    // it: a first start tries again on another port; a restart keeps its port.
    for (int attempt = 0; attempt < (first ? 3 : 1); ++attempt) {
        if (attempt > 0) {
            m_port = freeLoopbackPort();
            if (!writeConfig()) return false;
        }
        if (launch()) return true;
    }
    return false;
}

bool FirebirdServer::launch()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_dir.path());
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(kServerProgram, {});
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("the server did not start");
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
        // Another test's server may hold the port: only this process's own
        // listening socket counts.
        if (listensOn(m_server.processId(), m_port)) return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the server does not listen: ") + QString::fromUtf8(m_server.readAll());
    stop();
    return false;
}

void FirebirdServer::stop()
{
    if (m_server.state() == QProcess::NotRunning) return;
    // Gone at once, as a crashed or restarted server would be: a polite request
    // keeps it waiting for its attachments.
    m_server.kill();
    m_server.waitForFinished(kStopTimeoutMs);
}

bool FirebirdServer::isRunning() const
{
    return m_server.state() != QProcess::NotRunning;
}
