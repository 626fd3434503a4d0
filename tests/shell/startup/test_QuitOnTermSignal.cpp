// The end signals held back from the program's own threads.

#include "startup/QuitOnTermSignal.h"
#include "util/uKVXL.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The whole of a file that another process is writing, once `lastLine` is in it.
QByteArray readOnceWritten(const QString& path, const QByteArray& lastLine)
{
    QByteArray text;
    for (QDeadlineTimer deadline(20000); !text.contains(lastLine) && !deadline.hasExpired();
         QThread::msleep(20)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) text = file.readAll();
    }
    return text;
}

} // namespace

TEST(QuitOnTermSignal, ProgramsItStartsCanBeEndedBySignals)
{
    QuitOnTermSignal::HoldBack();
    QTemporaryDir dir;
    const QString status = dir.filePath(QStringLiteral("status"));
    // cp copies its own status, which says which signals it holds back.
    ASSERT_TRUE(mySystem->executeEx(QStringLiteral("/bin/cp"), {QStringLiteral("/proc/self/status"), status},
                                    dir.path()));
    const QByteArray text = readOnceWritten(status, "nonvoluntary_ctxt_switches");
    const auto match =
        QRegularExpression(QStringLiteral("SigBlk:\\s*([0-9a-f]+)")).match(QString::fromLatin1(text));
    ASSERT_TRUE(match.hasMatch()) << text.constData();
    const qulonglong blocked = match.captured(1).toULongLong(nullptr, 16);
    for (const int sig : kEndSignals)
        EXPECT_FALSE(blocked & (1ULL << (sig - 1))) << sigabbrev_np(sig);

    sigset_t held;
    sigemptyset(&held);
    for (const int sig : kEndSignals)
        sigaddset(&held, sig);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}
