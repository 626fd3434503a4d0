/*
 * Turns the termination signals into a Qt signal in the event loop. HoldBack blocks them first,
 * because a signalfd receives only signals that are not delivered the usual way; the constructor
 * then opens the descriptor and lets a notifier watch it. The signal set comes from one function,
 * so blocking, reading and unblocking always agree.
 */
#include "startup/QuitOnTermSignal.h"

#include "core/uKVX_CORE.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t endSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, sig);
    return set;
}

// Runs in the child between fork and exec: async-signal-safe calls only.
void giveBack()
{
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

void QuitOnTermSignal::HoldBack()
{
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A blocked mask survives both fork and exec, so without this handler a started program would
    // ignore these requests to end.
    pthread_atfork(nullptr, nullptr, giveBack);
}

QuitOnTermSignal::QuitOnTermSignal(QObject* parent) : QObject(parent)
{
    const sigset_t set = endSignals();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        // Nothing could read them: they end the program as they would by default.
        qCWarning(lcStart) << "Sygnały zakończenia bez obsługi:" << strerror(errno);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        bool told = false;
        // Empties the descriptor, which does not block; several waiting signals lead to one
        // terminationRequested.
        while (::read(m_fd, &info, sizeof info) == sizeof info) {
            qCInfo(lcStart).noquote() << QStringLiteral("Sygnał zakończenia SIG%1")
                                             .arg(QLatin1String(sigabbrev_np(int(info.ssi_signo))));
            told = true;
        }
        if (told) emit terminationRequested();
    });
}

QuitOnTermSignal::~QuitOnTermSignal()
{
    // The notifier goes first, so that it never watches a closed descriptor.
    m_notifier.reset();
    if (m_fd >= 0) ::close(m_fd);
}
