#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// Keeps a second copy of the program from running beside the first. The first
// copy holds a lock file in the temp folder under the guard's name and listens on
// a local socket of the same name; a second copy finds the lock taken, sends the
// wake message through the socket and is told to end. A lock left by a copy that
// crashed is taken over, since its process is gone.
class SingleCopyGuard : public QObject {
    Q_OBJECT
public:
    enum class Result { FirstCopy, OtherCopyRuns, Unavailable };

    explicit SingleCopyGuard(QObject* parent = nullptr);
    ~SingleCopyGuard() override;

    // name: the guard's name; wakeMessage: what a second copy sends the first.
    Result acquire(const QString& name, const QString& wakeMessage);
    void release();
    bool isHeld() const { return m_lock && m_lock->isLocked(); }

    // The temp-folder key the name stands for (one per user, so that two users of
    // one machine do not lock each other out).
    static QString keyFor(const QString& name);

signals:
    // A second copy asked this one to come to the front.
    void wakeRequested(const QString& message);

private:
    void readWakeMessage(QLocalSocket* socket);

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
